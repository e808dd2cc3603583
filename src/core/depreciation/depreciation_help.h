#pragma once

// The help topics of the four depreciation calculators and the popup
// contexts of their fields (data/help/topics.txt and data/help/CSHelp.txt).
// A field that means the same in several calculators shares its context.

namespace quandrel::depreciation_help {

// The calculators' pages: each Help button's topic, and its Options page's.
inline constexpr int kOverviewTopic = 260;
inline constexpr int kMacrsTopic = 261;
inline constexpr int kStraightLineTopic = 262;
inline constexpr int kSumOfYearsTopic = 263;
inline constexpr int kDecliningBalanceTopic = 264;
inline constexpr int kMacrsOptionsTopic = 265;
inline constexpr int kStraightLineOptionsTopic = 266;
inline constexpr int kSumOfYearsOptionsTopic = 267;
inline constexpr int kDecliningBalanceOptionsTopic = 268;

// Field popups.
inline constexpr int kAsset = 2611;
inline constexpr int kBookValue = 2612;
inline constexpr int kSalvageValue = 2613;
inline constexpr int kRecoveryPeriod = 2614;
inline constexpr int kBusinessUse = 2615;
inline constexpr int kInService = 2616;
inline constexpr int kSection179 = 2617;
inline constexpr int kMethod = 2618;
inline constexpr int kConvention = 2619;
inline constexpr int kQualified = 2620;
inline constexpr int kListed = 2621;
inline constexpr int kAuto = 2622;
inline constexpr int kElectricAuto = 2623;
inline constexpr int kAcceleration = 2624;

}  // namespace quandrel::depreciation_help
