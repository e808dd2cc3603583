#include "core/schedules/cash_flow_rules.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "core/finance/future_value_equation.h"
#include "core/finance/rate_equation.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/coded_error.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/date_math.h"
#include "core/foundation/fin_cf_exception.h"
#include "core/foundation/library_math.h"

namespace quandrel {
namespace {

// The days of a payment period of whole days (Daily, Weekly, Bi-Weekly,
// Every Four Weeks), else 0.
int FixedStepDays(int paymentPeriod) {
  switch (paymentPeriod) {
    case 1:
      return 1;
    case 2:
      return 7;
    case 3:
      return 14;
    case 5:
      return 28;
    default:
      return 0;
  }
}

// The largest magnitude kept, in currency units: just inside the 64-bit count
// of ten-thousandths.
constexpr Extended kMaxMoney = 9.0e14L;

}  // namespace

std::string CashFlowErrorMessage(int code) {
  return std::string(FinCFErrors().Message(code));
}

void RaiseCashFlowError(int code) {
  RaiseFinCFError(code);
}

void CheckCashFlowChoices(int paymentPeriod, int compounding, int rateBasis, int timing) {
  const bool valid = paymentPeriod >= 1 && paymentPeriod <= 10 && compounding >= compounding::Continuous &&
                     compounding <= compounding::Simple && rateBasis >= ratebasis::Ordinary &&
                     rateBasis <= ratebasis::ActualActual && (timing == 0 || timing == 1);
  if (!valid) {
    RaiseCashFlowError(512);
  }
}

void CheckTwiceMonthlyRule(int rule) {
  if (rule < 0 || rule > 12) {
    RaiseCashFlowError(512);
  }
}

void CheckStartDate(DayNumber date) {
  if (!IsValidDate(date)) {
    RaiseCashFlowError(cashflowerror::BadStartDate);
  }
}

void CheckFinite(Extended x) {
  if (!std::isfinite(x)) {
    RaiseCashFlowError(512);
  }
}

Currency ScheduleMoney(Extended x) {
  if (!std::isfinite(x) || std::fabs(x) > kMaxMoney) {
    RaiseCashFlowError(cashflowerror::OutOfRange);
  }
  // Currency::FromExtended's rounding, without the library call (the range
  // is already checked, well inside what a Currency holds).
  return Currency::FromUnits(LibraryNearbyIntToInt64(x * static_cast<Extended>(Currency::kUnitsPerWhole)));
}

Currency AddMoney(Currency a, Currency b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a.Units(), b.Units(), &sum) ||
      std::fabs(static_cast<Extended>(sum)) > kMaxMoney * Currency::kUnitsPerWhole) {
    RaiseCashFlowError(cashflowerror::OutOfRange);
  }
  return Currency::FromUnits(sum);
}

std::int32_t PeriodSpan(int rateBasis, DayNumber d0, DayNumber d1) {
  return rateBasis > ratebasis::Ordinary360 ? d1 - d0 : 1;
}

Extended GrowOverSpan(RateEquation& rate, FutureValueEquation& fv, int paymentPeriod, int compounding,
                      int rateBasis, Extended amount, std::int32_t span, DayNumber rateDate,
                      Extended annualRatePercent) {
  const Extended r = annualRatePercent / 100.0L;
  if (compounding == compounding::Continuous) {
    const Extended t = RateEquation::YearFractionOnDate(span, paymentPeriod, rateBasis, rateDate);
    return fv.ContinuousFV(amount, t, r);
  }
  const Extended i = rate.PeriodicRateOnDate(paymentPeriod, compounding, rateDate, rateBasis, r);
  return fv.LumpSumFV(span, compounding == compounding::Simple, amount, i);
}

DayNumber NextScheduleDate(DateMath& dateMath, int paymentPeriod, DayNumber date, int twiceMonthlyRule) {
  // Daily and weekly steps are whole days, as NextDate takes them without a
  // weekend rule; it would also look up the month of the result, which only
  // its weekend adjustment reads and these schedules never ask for.
  const int days = FixedStepDays(paymentPeriod);
  const DayNumber next = days > 0
                             ? (IsValidDate(date) && date <= kLastDayNumber - days ? date + days : BadDate)
                             : dateMath.NextDate(paymentPeriod, date, 0, twiceMonthlyRule);
  if (!IsValidDate(next) || next <= date) {
    RaiseCashFlowError(cashflowerror::PastLastDate);
  }
  return next;
}

void CheckPeriodsFit(DayNumber start, std::int64_t periods) {
  if (periods > static_cast<std::int64_t>(kLastDayNumber) - start) {
    RaiseCashFlowError(cashflowerror::PastLastDate);
  }
}

int CalendarYear(DayNumber date) {
  return DMYFromDate(date).year;
}

std::string RowLabel(int row, DayNumber start, DayNumber date, bool padYear, std::size_t capacity) {
  return RowLabelOfYear(row, DateDifference(start, date).years + 1, padYear, capacity);
}

std::string RowLabelOfYear(int row, int year, bool padYear, std::size_t capacity) {
  std::string label;
  SetRowLabelOfYear(label, row, year, padYear, capacity);
  return label;
}

void SetRowLabelOfYear(std::string& label, int row, int year, bool padYear, std::size_t capacity) {
  // The same text as to_string and concatenation, written in place: a
  // schedule labels tens of thousands of rows.
  std::array<char, 40> text{};
  char* end = std::to_chars(text.data(), text.data() + 16, row).ptr;
  const std::size_t rowLength = static_cast<std::size_t>(end - text.data());
  *end++ = '/';
  if (padYear && year >= 0 && year < 10) {
    *end++ = '0';
  }
  end = std::to_chars(end, text.data() + text.size(), year).ptr;
  std::size_t length = static_cast<std::size_t>(end - text.data());
  if (length > capacity) {
    length = rowLength;
  }
  label.resize(length);
  for (std::size_t i = 0; i < length; ++i) {
    label[i] = text[i];
  }
}

// ---- RowYearCounter ------------------------------------------------------------

RowYearCounter::RowYearCounter(DayNumber start) : m_start(start), m_startDay(DMYFromDate(start)) {
  m_startValid = m_startDay.IsValid();
  if (m_startValid) {
    m_startDay = MonthEndAsNextMonth(m_startDay);
  }
}

DayMonthYear RowYearCounter::DayOf(DayNumber date) {
  // Most rows lie in the month of the row before or the next one.
  if (m_haveLast && date >= m_lastDate && IsValidDate(date)) {
    const std::int64_t day = static_cast<std::int64_t>(m_last.day) + (date - m_lastDate);
    const int length = DaysInMonth(m_last.month, m_last.year);
    if (day <= length) {
      m_last.day = static_cast<int>(day);
    } else {
      const int month = m_last.month == 12 ? 1 : m_last.month + 1;
      const int year = m_last.month == 12 ? m_last.year + 1 : m_last.year;
      const std::int64_t nextDay = day - length;
      m_last = nextDay <= DaysInMonth(month, year) ? DayMonthYear{static_cast<int>(nextDay), month, year}
                                                   : DMYFromDate(date);
    }
  } else {
    m_last = DMYFromDate(date);
  }
  m_lastDate = date;
  m_haveLast = m_last.IsValid();
  return m_last;
}

int RowYearCounter::WholeYearsFromStart(DayNumber date, const DayMonthYear& day) const {
  if (!m_startValid || !day.IsValid() || date < m_start) {
    return DateDifference(m_start, date).years;
  }
  // DateDifference's years: the last day of a month counts as day 0 of the
  // next, and a day and month before the start's borrow a year.
  const DayMonthYear later = MonthEndAsNextMonth(day);
  const bool beforeAnniversary =
      later.month < m_startDay.month || (later.month == m_startDay.month && later.day < m_startDay.day);
  return later.year - m_startDay.year - (beforeAnniversary ? 1 : 0);
}

DayMonthYear RowYearCounter::MonthEndAsNextMonth(DayMonthYear day) {
  if (day.day == DaysInMonth(day.month, day.year)) {
    day.day = 0;
    if (++day.month > 12) {
      day.month = 1;
      ++day.year;
    }
  }
  return day;
}

}  // namespace quandrel
