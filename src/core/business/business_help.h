#pragma once

// The help topics of the general business calculators' windows, and the
// field help contexts of their pages.

namespace quandrel::business_help {

inline constexpr int kEoqTopic = 280;
inline constexpr int kGrossProfitTopic = 281;
inline constexpr int kPurchasingPowerTopic = 282;
inline constexpr int kWeightedAverageTopic = 283;
// The Options page, as every calculator's.
inline constexpr int kOptionsTopic = 301;

}  // namespace quandrel::business_help
