/*
 * Reference annuity schedule used by the comparison tests. Each row's interest comes from
 * GrowOverSpan, which turns the annual percent into a per-period rate by payment period,
 * compounding and rate basis. It then grows the balance over the span between two row dates and
 * cents-rounds the result. SetInputs must come before Calculate, which makes rows until the
 * balance is gone or the period cap is reached. Recalculate replays edited rows and extends them
 * while money remains. Both thread a Running state through ComputeRow row by row, then publish the
 * rows, totals and status together in Commit.
 */
#pragma once

// The annuity schedule as it was computed before its row work was made
// cheaper: every row converts its rate, rounds through the C library, finds
// its calendar year and builds its label from the dates alone. The
// comparison tests hold AnnuitySchedule and the shared schedule rules to these
// results.

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/finance/future_value_equation.h"
#include "core/finance/rate_equation.h"
#include "core/finance/value_rounding.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/date_math.h"
#include "core/foundation/finance_exception.h"
#include "core/schedules/annuity_schedule.h"
#include "core/schedules/cash_flow_rows.h"
#include "core/schedules/cash_flow_rules.h"

namespace quandrel::reference {

// ---- rates and growth (finance) ----

inline Extended PowerViaLog(Extended base, Extended exponent) {
  // The negated test also rejects a NaN base; log needs a positive base, and anything else raises
  // 425.
  if (!(base > 0.0L)) {
    RaiseFinanceError(425);
  }
  // base^exponent through exp and log, for example 1.01^12 = exp(12 × 0.00995) ≈ 1.1268.
  return std::exp(std::log(base) * exponent);
}

// Turns a nominal rate x compounded m times a year into an equivalent rate compounded A times a
// year: A((1 + x/m)^(m/A) − 1). For example, x = 0.12, m = 12 and A = 12 give 0.12 back. m of −1
// gives the continuous effective rate e^x − 1, and any other non-positive m returns x unchanged.
inline Extended ConvertFromCompounding(Extended A, int m, Extended x) {
  if (m > 0) {
    return A * (PowerViaLog(1.0L + x / m, m / A) - 1.0L);
  }
  if (m == -1) {
    return std::exp(x) - 1.0L;
  }
  return x;
}

inline bool IsOrdinaryBasis(int b) {
  return b >= ratebasis::Ordinary && b <= ratebasis::Ordinary360;
}

inline Extended PeriodicRate(int p, int c, int b, Extended x) {
  const int y = b == ratebasis::ActualActual ? 360 : YearLength(b);
  const int periods = RateEquation::PaymentsPerYearOf(p);
  const Extended A = IsOrdinaryBasis(b) ? periods : y;
  const int m = PeriodsPerYear(c);
  const Extended r = ConvertFromCompounding(A, m, x);
  if (b == ratebasis::ActualActual) {
    return m == 0 ? x : r;
  }
  // Ordinary splits by the number of payments. The other ordinary bases split by the period's days
  // over the basis year. All remaining bases take one day of that year.
  const Extended share = b == ratebasis::Ordinary ? 1.0L / periods
                         : IsOrdinaryBasis(b) ? static_cast<Extended>(RateEquation::DaysPerPeriodOf(p)) / y
                                              : 1.0L / y;
  // Continuous and simple compounding skip r: they give e^(x·share) − 1 and x·share.
  if (m == -1) {
    return std::exp(x * share) - 1.0L;
  }
  if (m == 0) {
    return x * share;
  }
  return r * share;
}

// Only Actual/Actual uses the date. The annual rate is divided by the days CalendarYearDays
// reports for that date's year, after the same compounding conversion.
inline Extended PeriodicRateOnDate(int p, int c, DayNumber date, int b, Extended x) {
  if (b != ratebasis::ActualActual) {
    return PeriodicRate(p, c, b, x);
  }
  const int y = RateEquation::CalendarYearDays(date);
  const int m = PeriodsPerYear(c);
  if (m == -1) {
    return std::exp(x / y) - 1.0L;
  }
  if (m == 0) {
    return x / y;
  }
  return ConvertFromCompounding(y, m, x) / y;
}

inline Extended CentsRound(Extended x) {
  const Extended whole = std::trunc(x);
  const Extended cents = 100.0L * (x - whole);
  Extended k = std::trunc(cents);
  const Extended rest = cents - k;
  const Extended tenth = std::nearbyint(10.0L * rest);
  if (std::fabs(tenth) >= 5.0L) {
    k += rest < 0.0L ? -1.0L : 1.0L;
  }
  return whole + k / 100.0L;
}

// Rejects NaN and infinities with 427 before they reach rounding.
inline Extended Finite(Extended x) {
  if (!std::isfinite(x)) {
    RaiseFinanceError(427);
  }
  return x;
}

// The interest GrowOverSpan leaves in FutureValueEquation: FV cents-rounded, less PV.
inline Extended GrownInterest(Extended pv, Extended fv) {
  return CentsRound(Finite(fv)) - pv;
}

// Interest on amount over span at the annual percent, computed as the cents-rounded grown value
// less amount. Too small an amount, rate or span returns only the amount's own rounding
// difference.
inline Extended GrowOverSpan(int paymentPeriod, int compounding, int rateBasis, Extended amount,
                             std::int32_t span, DayNumber rateDate, Extended annualRatePercent) {
  const Extended r = annualRatePercent / 100.0L;
  // Continuous growth uses the span's year fraction and e^(t·r), with thresholds of 0.0001 on
  // amount, rate and time.
  if (compounding == compounding::Continuous) {
    const Extended t = RateEquation::YearFractionOnDate(span, paymentPeriod, rateBasis, rateDate);
    if (std::fabs(amount) < 0.0001L || std::fabs(r) < 0.0001L || std::fabs(t) < 0.0001L) {
      return GrownInterest(amount, amount);
    }
    return GrownInterest(amount, amount * std::pow(2.718281828L, t * r));
  }
  const Extended i = PeriodicRateOnDate(paymentPeriod, compounding, rateDate, rateBasis, r);
  // An amount under a cent, a periodic rate under 1e-7 or an empty span grows nothing.
  if (std::fabs(amount) < 0.01L || std::fabs(i) < 0.0000001L || span == 0) {
    return GrownInterest(amount, amount);
  }
  const Extended periods = span;
  if (compounding == compounding::Simple) {
    return GrownInterest(amount, amount * (1.0L + periods * i));
  }
  // A periodic rate at or below −100% would put pow on a non-positive base, so it raises 425.
  if (!(1.0L + i > 0.0L)) {
    RaiseFinanceError(425);
  }
  // Compound growth, for example 1,000 over 1 period at 0.01 gives 1,010.00 − 1,000 = 10.
  return GrownInterest(amount, amount * std::pow(1.0L + i, periods));
}

// ---- schedule rules ----

inline Currency ScheduleMoney(Extended x) {
  // Money must be finite and within ±9e14; anything else raises OutOfRange before Currency sees
  // it.
  if (!std::isfinite(x) || std::fabs(x) > 9.0e14L) {
    RaiseCashFlowError(cashflowerror::OutOfRange);
  }
  return Currency::FromExtended(x);
}

inline Currency AddMoney(Currency a, Currency b) {
  // Adds in integer units with the GCC/Clang overflow builtin, then applies the same 9e14 cap
  // scaled to units.
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a.Units(), b.Units(), &sum) ||
      std::fabs(static_cast<Extended>(sum)) > 9.0e14L * Currency::kUnitsPerWhole) {
    RaiseCashFlowError(cashflowerror::OutOfRange);
  }
  return Currency::FromUnits(sum);
}

inline DayNumber NextScheduleDate(DateMath& dateMath, int paymentPeriod, DayNumber date,
                                  int twiceMonthlyRule) {
  // Dates must strictly advance. An invalid or non-increasing next date raises PastLastDate, so
  // the row loops cannot stall on one date.
  const DayNumber next = dateMath.NextDate(paymentPeriod, date, 0, twiceMonthlyRule);
  if (!IsValidDate(next) || next <= date) {
    RaiseCashFlowError(cashflowerror::PastLastDate);
  }
  return next;
}

inline int CalendarYear(DayNumber date) {
  return DMYFromDate(date).year;
}

inline std::string RowLabel(int row, DayNumber start, DayNumber date, bool padYear, std::size_t capacity) {
  // The label year is the whole years elapsed since the start, plus one, so row 12 on the first
  // anniversary is year 2. padYear makes it two digits, and a label over capacity drops the year.
  const int year = DateDifference(start, date).years + 1;
  std::string yearText = std::to_string(year);
  if (padYear && yearText.size() < 2) {
    yearText.insert(0, "0");
  }
  std::string label = std::to_string(row) + "/" + yearText;
  if (label.size() > capacity) {
    label = std::to_string(row);
  }
  return label;
}

template <class RowList>
void LabelRows(RowList& rows, bool padYear, std::size_t capacity) {
  if (rows.empty()) {
    return;
  }
  const DayNumber start = rows.front().Date;
  std::int32_t year = 1;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // YearNumber steps at each calendar-year change instead, so it can lead the label's year: a
    // mid-March start reaches YearNumber 2 in January while labels still show year 1.
    if (k > 0 && CalendarYear(rows[k].Date) != CalendarYear(rows[k - 1].Date)) {
      ++year;
    }
    rows[k].YearNumber = year;
    rows[k].Label = RowLabel(static_cast<int>(k), start, rows[k].Date, padYear, capacity);
  }
}

// ---- the schedule ----

class AnnuitySchedule {
 public:
  using RowList = std::vector<AnnuityRow>;
  // Row 0 is the starting balance, then one row per period; Commit replaces the whole list.
  RowList Rows;
  // Passed to the date stepping for each next date; SetInputs checks it.
  int TwiceMonthlyRule = 0;

  // Validates every input before storing any, so a failure keeps the previous inputs and rows, and
  // only a success clears Rows. The tax rate is stored as a fraction, while the increase and the
  // annual rate stay as percents.
  void SetInputs(DayNumber startDate, int paymentPeriod, int rateBasis, int timing, int compounding,
                 Extended taxRatePercent, Extended annualIncreasePercent, Extended annualRatePercent,
                 Currency withdrawal, Currency startingBalance) {
    CheckCashFlowChoices(paymentPeriod, compounding, rateBasis, timing);
    CheckTwiceMonthlyRule(TwiceMonthlyRule);
    CheckFinite(taxRatePercent);
    CheckFinite(annualIncreasePercent);
    CheckFinite(annualRatePercent);
    CheckStartDate(startDate);
    if (startingBalance < Currency()) {
      RaiseCashFlowError(cashflowerror::NegativeStart);
    }
    // At least one of the starting balance and the withdrawal's magnitude must reach 100 units, or
    // 531 is raised.
    if (startingBalance < Currency::FromUnits(100) && Magnitude(withdrawal) < Currency::FromUnits(100)) {
      RaiseCashFlowError(531);
    }
    m_hasInputs = true;
    m_startDate = startDate;
    m_paymentPeriod = paymentPeriod;
    m_rateBasis = rateBasis;
    m_timing = timing;
    m_compounding = compounding;
    m_taxRate = taxRatePercent / 100.0L;
    m_increasePercent = annualIncreasePercent;
    m_annualRatePercent = annualRatePercent;
    m_withdrawal = withdrawal;
    m_startingBalance = startingBalance;
    Rows.clear();
  }

  void Calculate() {
    if (!m_hasInputs) {
      RaiseCashFlowError(517);
    }
    // The period cap is kAnnuityMaxYears times the payments per year.
    const std::int32_t limit = MaxPeriods();
    // The annual increase is spread evenly over payments, so 6% with monthly payments grows each
    // withdrawal by 0.5%.
    const Extended growth = m_increasePercent / 100.0L / RateEquation::PaymentsPerYearOf(m_paymentPeriod);
    const auto paymentPeriod = static_cast<std::uint8_t>(m_paymentPeriod);
    const auto compounding = static_cast<std::uint8_t>(m_compounding);
    const auto rate = static_cast<double>(m_annualRatePercent);
    RowList rows;
    AnnuityRow& start = rows.emplace_back();
    start.Date = m_startDate;
    start.Rate = rate;
    start.Balance = m_startingBalance.ToDouble();
    start.PaymentPeriod = paymentPeriod;
    start.Compounding = compounding;
    // A fresh DateMath based on the start date, so date stepping does not carry over from an
    // earlier run.
    m_dateMath = DateMath();
    m_dateMath.SetBaseDate(m_startDate);
    Running state;
    state.Balance = m_startingBalance;
    Currency withdrawal = m_withdrawal;
    std::int32_t k = 0;
    do {
      ++k;
      // The withdrawal grows before its first use, so row 1 already holds the increased amount.
      withdrawal = ScheduleMoney((1.0L + growth) * withdrawal.ToExtended());
      AnnuityRow row;
      row.Date = reference::NextScheduleDate(m_dateMath, m_paymentPeriod, rows.back().Date, TwiceMonthlyRule);
      row.Withdrawal = withdrawal.ToDouble();
      row.Rate = rate;
      row.PaymentPeriod = paymentPeriod;
      row.Compounding = compounding;
      ComputeRow(rows.back(), row, state);
      rows.push_back(std::move(row));
    } while (state.Balance > Currency() && k < limit);
    reference::LabelRows(rows, false, kAnnuityLabelCapacity);
    // The do-while guarantees at least two rows here, so the row before last exists.
    const Currency previousBalance = ScheduleMoney(rows[rows.size() - 2].Balance);
    std::string status;
    Currency totalInterest;
    // Cumulative withdrawals past 99,999,999, or a final balance above the one before, mark the
    // balance as still growing. Reaching the cap with money left marks it beyond term. Only when
    // neither applies is the interest total reported; otherwise it stays zero.
    if (state.CumulativeWithdrawals > Currency::FromWhole(99'999'999) || state.Balance > previousBalance) {
      status = kAnnuityStillGrowing;
    } else if (k >= limit && state.Balance > Currency()) {
      status = kAnnuityBeyondTerm;
    } else {
      totalInterest = state.CumulativeInterest;
    }
    Commit(std::move(rows), state, totalInterest, std::move(status));
  }

  // Every edited row must have a finite withdrawal, rate and balance and pass CheckRowDates. Row 0
  // is re-seeded from the stored starting balance, or, with no inputs set, from its own balance
  // less its withdrawal.
  void Recalculate(const RowList& editedRows) {
    if (editedRows.empty()) {
      RaiseCashFlowError(517);
    }
    CheckRowDates(editedRows);
    RowList rows;
    rows.reserve(editedRows.size());
    for (const AnnuityRow& edited : editedRows) {
      CheckFinite(edited.Withdrawal);
      CheckFinite(edited.Rate);
      CheckFinite(edited.Balance);
      rows.push_back(edited);
    }
    const std::int32_t limit = MaxPeriods();
    AnnuityRow& first = rows.front();
    const Currency startingBalance =
        m_hasInputs ? m_startingBalance
                    : reference::AddMoney(ScheduleMoney(first.Balance), -ScheduleMoney(first.Withdrawal));
    Running state;
    Currency withdrawal = ScheduleMoney(first.Withdrawal);
    // A withdrawal larger than the balance is clamped so the balance stops at zero.
    if (reference::AddMoney(startingBalance, withdrawal) < Currency()) {
      withdrawal = -startingBalance;
    }
    state.Balance = reference::AddMoney(startingBalance, withdrawal);
    state.CumulativeWithdrawals = withdrawal;
    state.CumulativeAfterTax = withdrawal.ToExtended() - withdrawal.ToExtended() * m_taxRate;
    first.Withdrawal = withdrawal.ToDouble();
    first.Interest = 0;
    first.CumulativeWithdrawals = withdrawal.ToDouble();
    first.CumulativeInterest = 0;
    first.Balance = state.Balance.ToDouble();
    first.CumulativeAfterTax = static_cast<double>(state.CumulativeAfterTax);
    // A balance of 10 units or less counts as spent and ends the schedule.
    const Currency spent = Currency::FromUnits(10);
    std::size_t last = 0;
    Running beforeLast = state;
    // beforeLast keeps the state from before the final computed row, so that row can be redone.
    while (last + 1 < rows.size() && state.Balance > spent) {
      beforeLast = state;
      ++last;
      ComputeRow(rows[last - 1], rows[last], state);
    }
    // Rows beyond the point where the balance ran out are dropped.
    rows.resize(last + 1);
    // If money is left and the cap is not reached, the last row is redone with its predecessor's
    // withdrawal and rate. New rows with those same values follow until the balance is spent or
    // the cap is hit.
    if (state.Balance > spent && last < static_cast<std::size_t>(limit)) {
      m_dateMath = DateMath();
      m_dateMath.SetBaseDate(rows.front().Date);
      if (last >= 1) {
        rows[last].Withdrawal = rows[last - 1].Withdrawal;
        rows[last].Rate = rows[last - 1].Rate;
        state = beforeLast;
        ComputeRow(rows[last - 1], rows[last], state);
      }
      while (state.Balance > spent && last < static_cast<std::size_t>(limit)) {
        const AnnuityRow& previous = rows[last];
        AnnuityRow row;
        row.Date = reference::NextScheduleDate(m_dateMath, m_paymentPeriod, previous.Date, TwiceMonthlyRule);
        row.Withdrawal = previous.Withdrawal;
        row.Rate = previous.Rate;
        row.PaymentPeriod = static_cast<std::uint8_t>(m_paymentPeriod);
        row.Compounding = static_cast<std::uint8_t>(m_compounding);
        ComputeRow(previous, row, state);
        rows.push_back(std::move(row));
        ++last;
      }
    }
    reference::LabelRows(rows, false, kAnnuityLabelCapacity);
    // Edited runs use their own status texts, and limitPassed takes priority when both apply.
    const bool limitPassed = last >= static_cast<std::size_t>(limit) && state.Balance > spent;
    const bool growing = last >= 1 && state.Balance > ScheduleMoney(rows[last - 1].Balance);
    std::string status;
    if (state.CumulativeWithdrawals > Currency::FromWhole(99'999'999) || limitPassed || growing) {
      status = limitPassed ? kAnnuityBeyondTermEdited : kAnnuityStillGrowingEdited;
    }
    // Edited runs report the interest total whatever the status.
    Commit(std::move(rows), state, state.CumulativeInterest, std::move(status));
  }

  Currency TotalWithdrawn() const { return m_totalWithdrawn; }
  Currency TotalWithdrawnAfterTax() const { return m_totalAfterTax; }
  Currency TotalInterest() const { return m_totalInterest; }
  std::int32_t Periods() const { return m_periods; }
  Extended Years() const { return m_years; }
  DayNumber LastDate() const { return m_lastDate; }
  const std::string& LastDateText() const { return m_lastDateText; }
  const std::string& Status() const { return m_status; }
  std::int32_t MaxPeriods() const {
    return kAnnuityMaxYears * RateEquation::PaymentsPerYearOf(m_paymentPeriod);
  }

 private:
  // Totals carried from row to row: after-tax as Extended, the others in Currency.
  struct Running {
    Currency Balance;
    Currency CumulativeWithdrawals;
    Currency CumulativeInterest;
    Extended CumulativeAfterTax = 0;
  };

  static Currency Magnitude(Currency c) { return c < Currency() ? -c : c; }

  // Interest is earned over the span between the two dates at the previous row's rate. Timing 1
  // takes the withdrawal first and earns interest on what remains; any other timing earns interest
  // first. The withdrawal is clamped so the balance never goes negative.
  void ComputeRow(const AnnuityRow& previous, AnnuityRow& row, Running& state) {
    const std::int32_t span = PeriodSpan(m_rateBasis, previous.Date, row.Date);
    auto interestOn = [&](Currency amount) {
      return ScheduleMoney(GrowOverSpan(m_paymentPeriod, m_compounding, m_rateBasis, amount.ToExtended(),
                                        span, row.Date, previous.Rate));
    };
    Currency withdrawal = ScheduleMoney(row.Withdrawal);
    Currency interest;
    if (m_timing == 1) {
      if (reference::AddMoney(state.Balance, withdrawal) < Currency()) {
        withdrawal = -state.Balance;
      }
      state.Balance = reference::AddMoney(state.Balance, withdrawal);
      interest = interestOn(state.Balance);
      state.Balance = reference::AddMoney(state.Balance, interest);
    } else {
      interest = interestOn(state.Balance);
      state.Balance = reference::AddMoney(state.Balance, interest);
      if (reference::AddMoney(state.Balance, withdrawal) < Currency()) {
        withdrawal = -state.Balance;
      }
      state.Balance = reference::AddMoney(state.Balance, withdrawal);
    }
    state.CumulativeWithdrawals = reference::AddMoney(state.CumulativeWithdrawals, withdrawal);
    state.CumulativeInterest = reference::AddMoney(state.CumulativeInterest, interest);
    const Extended w = withdrawal.ToExtended();
    // After-tax adds each withdrawal less its tax share.
    state.CumulativeAfterTax += w - w * m_taxRate;
    row.Withdrawal = withdrawal.ToDouble();
    row.Interest = interest.ToDouble();
    row.CumulativeWithdrawals = state.CumulativeWithdrawals.ToDouble();
    row.CumulativeInterest = state.CumulativeInterest.ToDouble();
    row.Balance = state.Balance.ToDouble();
    row.CumulativeAfterTax = static_cast<double>(state.CumulativeAfterTax);
  }

  // Every local is computed before any member changes, so a ScheduleMoney failure on the after-tax
  // total leaves the previous results in place.
  void Commit(RowList rows, const Running& state, Currency totalInterest, std::string status) {
    const Currency afterTax = ScheduleMoney(state.CumulativeAfterTax);
    const auto periods = static_cast<std::int32_t>(rows.size() - 1);
    const DayNumber lastDate = rows.back().Date;
    std::string lastDateText = DayName(lastDate);
    Rows = std::move(rows);
    m_totalWithdrawn = state.CumulativeWithdrawals;
    m_totalAfterTax = afterTax;
    m_totalInterest = totalInterest;
    m_periods = periods;
    // Years is periods over payments per year, so 18 monthly periods give 1.5.
    m_years = static_cast<Extended>(periods) / RateEquation::PaymentsPerYearOf(m_paymentPeriod);
    m_lastDate = lastDate;
    m_lastDateText = std::move(lastDateText);
    m_status = std::move(status);
  }

  DateMath m_dateMath;
  bool m_hasInputs = false;
  DayNumber m_startDate = 0;
  int m_paymentPeriod = 6;
  int m_rateBasis = 0;
  int m_timing = 0;
  int m_compounding = 6;
  Extended m_taxRate = 0;
  Extended m_increasePercent = 0;
  Extended m_annualRatePercent = 0;
  Currency m_withdrawal;
  Currency m_startingBalance;
  Currency m_totalWithdrawn;
  Currency m_totalAfterTax;
  Currency m_totalInterest;
  std::int32_t m_periods = 0;
  Extended m_years = 0;
  DayNumber m_lastDate = 0;
  std::string m_lastDateText;
  std::string m_status;
};

}  // namespace quandrel::reference
