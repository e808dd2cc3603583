/*
 * Gives the schedule tests short helpers for building Currency amounts and day numbers, plus the
 * shared payment indices and compounding positions.
 */
#pragma once

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/fin_cf_exception.h"
#include "core/foundation/global_types.h"
#include "support/error_code.h"

namespace quandrel::testing {

inline Currency Money(double amount) {
  return Currency::FromDouble(amount);
}

// Takes the year first but passes the parts to DateFromDMY in day, month, year order.
inline DayNumber Date(int year, int month, int day) {
  return DateFromDMY(day, month, year);
}

// Payment indices (payment position + 1) and compounding positions used below.
inline constexpr int kMonthlyPayments = 6;
inline constexpr int kDailyPayments = 1;
inline constexpr int kAnnualPayments = 10;
inline constexpr int kTwiceMonthlyPayments = 4;

}  // namespace quandrel::testing
