/*
 * Shared helpers for the loan tests: Money makes a Currency from a double, D narrows an Extended
 * for EXPECT_NEAR, and named constants stand for the schedule inputs' period, compounding and
 * method codes.
 */
#pragma once

#include <functional>

#include "core/foundation/global_types.h"
#include "core/loans/loan_exception.h"
#include "core/loans/schedule_exception.h"
#include "support/error_code.h"

namespace quandrel::testing {

inline Currency Money(double amount) {
  return Currency::FromDouble(amount);
}

inline double D(Extended x) {
  return static_cast<double>(x);
}

// Payment-period codes (position + 1), compounding positions and methods.
inline constexpr int kMonthly = 6;
inline constexpr int kQuarterly = 8;
inline constexpr int kSemiannual = 9;
inline constexpr int kMonthlyCompounding = 6;
inline constexpr int kSemiannualCompounding = 9;
// Method codes, the same values as FlexAmortSchedule's kNormal through kRules78.
inline constexpr int kNormal = 0;
inline constexpr int kCanadian = 1;
inline constexpr int kFixedPrincipal = 2;
inline constexpr int kInterestOnly = 3;
inline constexpr int kNoInterest = 4;
inline constexpr int kRules78 = 5;

}  // namespace quandrel::testing
