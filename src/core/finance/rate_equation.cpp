/*
 * Turns a nominal annual rate into the rate of one payment period, or of one day, under a payment
 * index, a compounding index and a rate basis, and measures spans of periods or days in years.
 * ConvertFromCompounding restates a rate compounded m times a year as a nominal rate with A
 * periods a year; PeriodicRate and ComputePeriodicRateOnDate then scale it by the basis's share of
 * a year. PeriodicRateOnDate puts a one-entry memo in front of ComputePeriodicRateOnDate, and each
 * periodic-rate method leaves the year length it used in DaysInYear.
 */
#include "core/finance/rate_equation.h"

#include <cmath>

#include "core/foundation/choice_lists.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"

namespace quandrel {
namespace {

// The compounding count that stands for continuous compounding in the conversions below; 0 stands
// for simple interest.
constexpr int kContinuous = -1;

// base^exponent computed as exp(ln(base) * exponent), the way the rate
// conversions are defined. A base at or below zero means a rate of -100% or
// less per period, which has no equivalent rate.
Extended PowerViaLog(Extended base, Extended exponent) {
  if (!(base > 0.0L)) {
    RaiseFinanceError(425);
  }
  return std::exp(std::log(base) * exponent);
}

bool IsActualBasis(int b) {
  return b == ratebasis::Actual360 || b == ratebasis::Actual365;
}
bool IsOrdinaryBasis(int b) {
  return b >= ratebasis::Ordinary && b <= ratebasis::Ordinary360;
}

// Y(b), taking 'actualActualDays' for Actual/Actual.
int YearDays(int b, int actualActualDays) {
  return b == ratebasis::ActualActual ? actualActualDays : YearLength(b);
}

}  // namespace

// Payment indexes start at 1 while the payment-period lists start at 0, hence p - 1 here and in
// DaysPerPeriodOf.
int RateEquation::PaymentsPerYearOf(int p) {
  return PaymentsPerYear(p - 1);
}
int RateEquation::DaysPerPeriodOf(int p) {
  return DaysPerPaymentPeriod(p - 1);
}

int RateEquation::CalendarYearDays(DayNumber date) {
  if (!IsValidDate(date)) {
    RaiseFinanceError(426);
  }
  return IsLeapYear(DMYFromDate(date).year) ? 366 : 365;
}

Extended RateEquation::ConvertFromCompounding(Extended A, int m, Extended x) {
  if (m > 0) {
    // Example: x = 0.12 compounded monthly (m = 12) with A = 1 gives 1.01^12 - 1 = 0.126825, the
    // effective annual rate.
    return A * (PowerViaLog(1.0L + x / m, m / A) - 1.0L);
  }
  if (m == kContinuous) {
    return std::exp(x) - 1.0L;
  }
  return x;
}

Extended RateEquation::ConvertToCompounding(Extended A, int m, Extended x) {
  if (m > 0) {
    // Example: undoing the above, A = 1, m = 12, x = 0.126825 gives 12 * (1.126825^(1/12) - 1) =
    // 0.12.
    return m * (PowerViaLog(1.0L + x / A, A / m) - 1.0L);
  }
  if (m == kContinuous) {
    if (!(1.0L + x > 0.0L)) {
      RaiseFinanceError(425);
    }
    return std::log(1.0L + x);
  }
  return x;
}

Extended RateEquation::SimplePeriodicRate(int p, int b, Extended x) {
  const int y = YearDays(b, 365);
  DaysInYear = y;
  if (b == ratebasis::Ordinary) {
    return x / PaymentsPerYearOf(p);
  }
  if (IsOrdinaryBasis(b)) {
    return x / y * DaysPerPeriodOf(p);
  }
  if (IsActualBasis(b)) {
    return x / y;
  }
  return x;
}

Extended RateEquation::PeriodicRate(int p, int c, int b, Extended x) {
  const int y = YearDays(b, 360);
  const int periods = PaymentsPerYearOf(p);
  const Extended A = IsOrdinaryBasis(b) ? periods : y;
  DaysInYear = y;
  const int m = PeriodsPerYear(c);
  const Extended r = ConvertFromCompounding(A, m, x);
  if (b == ratebasis::ActualActual) {
    // Actual/Actual gets no share here; the daily rate of a real calendar year comes from
    // ComputePeriodicRateOnDate, which does not call this branch.
    return m == 0 ? x : r;
  }
  // Share of a year one payment period (or one day) spans under this basis.
  const Extended share = b == ratebasis::Ordinary ? 1.0L / periods
                         : IsOrdinaryBasis(b)     ? static_cast<Extended>(DaysPerPeriodOf(p)) / y
                                                  : 1.0L / y;
  if (m == kContinuous) {
    return std::exp(x * share) - 1.0L;
  }
  if (m == 0) {
    return x * share;
  }
  // Example: Ordinary basis, a payment index with 12 payments a year, quarterly compounding (m =
  // 4), x = 0.08: r = 12 * (1.02^(1/3) - 1) = 0.079473, times 1/12 gives 0.0066227 a month.
  return r * share;
}

Extended RateEquation::PeriodicRateOnDate(int p, int c, DayNumber date, int b, Extended x) {
  const bool actualActual = b == ratebasis::ActualActual;
  // The same rate bit for bit: -0 and +0 differ in a simple rate's sign.
  if (m_memo.valid && m_memo.p == p && m_memo.c == c && m_memo.b == b && m_memo.x == x &&
      std::signbit(m_memo.x) == std::signbit(x) &&
      (!actualActual || (date >= m_memo.firstDay && date <= m_memo.lastDay))) {
    DaysInYear = m_memo.daysInYear;
    return m_memo.rate;
  }
  // Cleared before computing, so a finance error raised by the computation leaves no stale memo
  // behind.
  m_memo.valid = false;
  const Extended rate = ComputePeriodicRateOnDate(p, c, date, b, x);
  m_memo = RateMemo{true, p, c, b, x, 0, 0, DaysInYear, rate};
  // Only Actual/Actual depends on the date, so only it records the calendar year the rate holds
  // for; the other bases leave the bounds at 0, and the date test skips them.
  if (actualActual) {
    const int year = DMYFromDate(date).year;
    m_memo.firstDay = DateFromDMY(1, 1, year);
    m_memo.lastDay = DateFromDMY(31, 12, year);
  }
  return rate;
}

Extended RateEquation::ComputePeriodicRateOnDate(int p, int c, DayNumber date, int b, Extended x) {
  if (b != ratebasis::ActualActual) {
    return PeriodicRate(p, c, b, x);
  }
  const int y = CalendarYearDays(date);
  DaysInYear = y;
  const int m = PeriodsPerYear(c);
  if (m == kContinuous) {
    return std::exp(x / y) - 1.0L;
  }
  if (m == 0) {
    return x / y;
  }
  // Example: x = 0.0732 simple in a leap year gives y = 366 and a daily rate of 0.0002.
  return ConvertFromCompounding(y, m, x) / y;
}

Extended RateEquation::YearFraction(std::int32_t n, int p, int b) {
  const Extended count = n;
  switch (b) {
    case ratebasis::Ordinary:
      return count / PaymentsPerYearOf(p);
    case ratebasis::Ordinary365:
      return count * DaysPerPeriodOf(p) / 365.0L;
    case ratebasis::Ordinary360:
      return count * DaysPerPeriodOf(p) / 360.0L;
    case ratebasis::Actual360:
      return count / 360.0L;
    case ratebasis::Actual365:
      return count / 365.0L;
    default:
      // Actual/Actual lands here, because its year length depends on a date, which only
      // YearFractionOnDate takes.
      return -1.0L;
  }
}

Extended RateEquation::YearFractionOnDate(std::int32_t n, int p, int b, DayNumber date) {
  if (b != ratebasis::ActualActual) {
    return YearFraction(n, p, b);
  }
  // Example: 183 days with a date in a leap year give 183 / 366 = 0.5.
  return static_cast<Extended>(n) / CalendarYearDays(date);
}

}  // namespace quandrel
