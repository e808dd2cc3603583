#pragma once

// The codes of the flexible amortization settings, as the engine and the
// ".amo" file hold them (FlexAmortInputs). Internal to the engine's sources.

#include "core/foundation/choice_lists.h"

namespace quandrel::flexcodes {

// Payment periods and compounding.
inline constexpr int kDailyPayments = 1;
inline constexpr int kBiWeeklyPayments = 3;
inline constexpr int kMonthlyPayments = 6;
inline constexpr int kLastPaymentPeriod = 10;
inline constexpr int kLastCompounding = compounding::Simple;
// Loan acceleration.
inline constexpr int kHalfMonthly = 1;
inline constexpr int kPrepaidPrincipal = 2;
// Last period adjusting.
inline constexpr int kIncreasePayment = 1;
inline constexpr int kReduceInterest = 2;
// Points paid how.
inline constexpr int kPointsWithOrigination = 1;
inline constexpr int kPointsWithFirst = 2;
inline constexpr int kPointsAmortized = 3;
// Odd days interest paid when.
inline constexpr int kOddNone = 0;
inline constexpr int kOddWithOrigination = 1;
inline constexpr int kOddWithFirst = 2;
inline constexpr int kOddAmortized = 3;
// Odd days interest calculation.
inline constexpr int kOddProrated = 1;
inline constexpr int kOddSimple360 = 2;
inline constexpr int kOddSimple365 = 3;
inline constexpr int kOddCompound360 = 4;
inline constexpr int kOddCompound365 = 5;
// Short period interest paid how and calculation.
inline constexpr int kShortNoReduction = 0;
inline constexpr int kShortReduceFirst = 1;
inline constexpr int kShortReduceAll = 2;
inline constexpr int kShortSimple360 = 2;
inline constexpr int kShortSimple365 = 3;

}  // namespace quandrel::flexcodes
