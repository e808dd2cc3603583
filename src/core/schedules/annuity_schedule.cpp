/*
 * Builds and recomputes an annuity's period-by-period schedule. SetInputs checks and stores the
 * inputs and clears earlier results; Calculate generates rows from them, and Recalculate reworks a
 * row list the user edited. Both computations send every period through ComputeRow, which applies
 * the withdrawal and the interest in the order the timing selects and advances a Running set of
 * totals. Both finish in Commit, the only place Rows and the result fields are written. Rows are
 * built in a local list, so an error raised before Commit leaves the previous schedule and results
 * in place.
 */
#include "core/schedules/annuity_schedule.h"

#include <cstddef>
#include <utility>

#include "core/foundation/date_arithmetic.h"
#include "core/schedules/cash_flow_rules.h"

namespace quandrel {
namespace {

constexpr Currency kOneCent = Currency::FromUnits(100);
// A balance at or below a tenth of a cent counts as spent in a recomputation.
constexpr Currency kSpent = Currency::FromUnits(10);
// Cumulative deposits above this mean the balance is growing.
constexpr Currency kGrowingTotal = Currency::FromWhole(99'999'999);

// Absolute value, so a withdrawal (negative) and a deposit (positive) are measured against a cent
// alike.
Currency Magnitude(Currency c) {
  return c < Currency() ? -c : c;
}

}  // namespace

// The running totals carried from row to row.
struct AnnuitySchedule::Running {
  Currency Balance;
  Currency CumulativeWithdrawals;
  Currency CumulativeInterest;
  Extended CumulativeAfterTax = 0;
};

// With 12 payments a year this gives 99 * 12 = 1188 periods after the starting row.
std::int32_t AnnuitySchedule::MaxPeriods() const {
  return kAnnuityMaxYears * RateEquation::PaymentsPerYearOf(m_paymentPeriod);
}

void AnnuitySchedule::SetInputs(DayNumber startDate, int paymentPeriod, int rateBasis, int timing,
                                int compounding, Extended taxRatePercent, Extended annualIncreasePercent,
                                Extended annualRatePercent, Currency withdrawal, Currency startingBalance) {
  // Every check runs before any member is written, so a raised error leaves the earlier inputs and
  // results as they were.
  CheckCashFlowChoices(paymentPeriod, compounding, rateBasis, timing);
  CheckTwiceMonthlyRule(TwiceMonthlyRule);
  CheckFinite(taxRatePercent);
  CheckFinite(annualIncreasePercent);
  CheckFinite(annualRatePercent);
  CheckStartDate(startDate);
  if (startingBalance < Currency()) {
    RaiseCashFlowError(cashflowerror::NegativeStart);
  }
  // Nothing to compute: neither the starting balance nor the amount moved each period reaches a
  // cent.
  if (startingBalance < kOneCent && Magnitude(withdrawal) < kOneCent) {
    RaiseCashFlowError(531);
  }
  m_hasInputs = true;
  m_startDate = startDate;
  m_paymentPeriod = paymentPeriod;
  m_rateBasis = rateBasis;
  m_timing = timing;
  m_compounding = compounding;
  // Only the tax rate is kept as a fraction (25 becomes 0.25); the increase and interest rate stay
  // in percent.
  m_taxRate = taxRatePercent / 100.0L;
  m_increasePercent = annualIncreasePercent;
  m_annualRatePercent = annualRatePercent;
  m_withdrawal = withdrawal;
  m_startingBalance = startingBalance;
  Rows.clear();
  m_totalWithdrawn = m_totalAfterTax = m_totalInterest = Currency();
  m_periods = 0;
  m_years = 0;
  m_lastDate = 0;
  m_lastDateText.clear();
  m_status.clear();
}

void AnnuitySchedule::ComputeRow(const AnnuityRow& previous, AnnuityRow& row, Running& state) {
  // The interest for this row runs over the span from the previous row's date, at the previous
  // row's rate, the rate in force since then.
  const std::int32_t span = PeriodSpan(m_rateBasis, previous.Date, row.Date);
  auto interestOn = [&](Currency amount) {
    GrowOverSpan(m_rate, m_fv, m_paymentPeriod, m_compounding, m_rateBasis, amount.ToExtended(), span,
                 row.Date, previous.Rate);
    return ScheduleMoney(m_fv.Interest);
  };
  // A withdrawal that would overdraw is cut to the balance: a balance of 300 with a withdrawal of
  // -500 gives -300 and leaves exactly zero.
  Currency withdrawal = ScheduleMoney(row.Withdrawal);
  Currency interest;
  // Timing 1 takes the withdrawal first and earns interest on what remains; any other timing earns
  // interest on the full balance, then withdraws.
  if (m_timing == 1) {
    // A withdrawal never takes more than the balance.
    if (AddMoney(state.Balance, withdrawal) < Currency()) {
      withdrawal = -state.Balance;
    }
    state.Balance = AddMoney(state.Balance, withdrawal);
    interest = interestOn(state.Balance);
    state.Balance = AddMoney(state.Balance, interest);
  } else {
    interest = interestOn(state.Balance);
    state.Balance = AddMoney(state.Balance, interest);
    if (AddMoney(state.Balance, withdrawal) < Currency()) {
      withdrawal = -state.Balance;
    }
    state.Balance = AddMoney(state.Balance, withdrawal);
  }
  state.CumulativeWithdrawals = AddMoney(state.CumulativeWithdrawals, withdrawal);
  state.CumulativeInterest = AddMoney(state.CumulativeInterest, interest);
  const Extended w = withdrawal.ToExtended();
  // After-tax amounts accumulate in Extended and are rounded only in Commit: -1000 at a 0.25 tax
  // rate adds -750.
  state.CumulativeAfterTax += w - w * m_taxRate;

  // The totals are carried in Currency; the row only receives copies as doubles.
  row.Withdrawal = withdrawal.ToDouble();
  row.Interest = interest.ToDouble();
  row.CumulativeWithdrawals = state.CumulativeWithdrawals.ToDouble();
  row.CumulativeInterest = state.CumulativeInterest.ToDouble();
  row.Balance = state.Balance.ToDouble();
  row.CumulativeAfterTax = static_cast<double>(state.CumulativeAfterTax);
}

void AnnuitySchedule::Calculate() {
  if (!m_hasInputs) {
    RaiseCashFlowError(517);
  }
  const std::int32_t limit = MaxPeriods();
  // Annual increase per period: 3% with 12 payments a year gives 0.0025 a period.
  const Extended growth = m_increasePercent / 100.0L / RateEquation::PaymentsPerYearOf(m_paymentPeriod);
  const auto paymentPeriod = static_cast<std::uint8_t>(m_paymentPeriod);
  const auto compounding = static_cast<std::uint8_t>(m_compounding);
  const auto rate = static_cast<double>(m_annualRatePercent);

  RowList rows;
  // Row 0 carries only the date, rate and starting balance; it has no withdrawal or interest.
  AnnuityRow& start = rows.emplace_back();
  start.Date = m_startDate;
  start.Rate = rate;  // the rate that applies from the start, for recomputations
  start.Balance = m_startingBalance.ToDouble();
  start.PaymentPeriod = paymentPeriod;
  start.Compounding = compounding;

  // Date stepping starts fresh from the start date, so nothing from an earlier run carries into
  // the new dates.
  m_dateMath = DateMath();
  m_dateMath.SetBaseDate(m_startDate);
  Running state;
  state.Balance = m_startingBalance;
  // The first period's withdrawal is already increased once.
  Currency withdrawal = m_withdrawal;
  std::int32_t k = 0;
  // The do-while always builds at least one period row, which keeps rows.size() - 2 valid further
  // down.
  do {
    ++k;
    // With -1000 and 0.0025 growth, the first period withdraws -1002.50 and the second about
    // -1005.01.
    withdrawal = ScheduleMoney((1.0L + growth) * withdrawal.ToExtended());
    AnnuityRow row;
    row.Date = NextScheduleDate(m_dateMath, m_paymentPeriod, rows.back().Date, TwiceMonthlyRule);
    row.Withdrawal = withdrawal.ToDouble();
    row.Rate = rate;
    row.PaymentPeriod = paymentPeriod;
    row.Compounding = compounding;
    ComputeRow(rows.back(), row, state);
    rows.push_back(std::move(row));
  } while (state.Balance > Currency() && k < limit);
  LabelRows(rows, false, kAnnuityLabelCapacity);

  // The balance before the last period, used to detect a balance that rose in the final step.
  const Currency previousBalance = ScheduleMoney(rows[rows.size() - 2].Balance);
  std::string status;
  Currency totalInterest;
  // Total interest is set only on a normal ending; in the growing and beyond-term cases it stays
  // zero.
  if (state.CumulativeWithdrawals > kGrowingTotal || state.Balance > previousBalance) {
    status = kAnnuityStillGrowing;
  } else if (k >= limit && state.Balance > Currency()) {
    status = kAnnuityBeyondTerm;
  } else {
    totalInterest = state.CumulativeInterest;
  }
  Commit(std::move(rows), state, totalInterest, std::move(status));
}

void AnnuitySchedule::Recalculate(const RowList& editedRows) {
  if (editedRows.empty()) {
    RaiseCashFlowError(517);
  }
  // All rows are checked before any computation, so a bad row raises before anything changes.
  CheckRowDates(editedRows);
  RowList rows;
  rows.reserve(editedRows.size());
  for (const AnnuityRow& edited : editedRows) {
    CheckFinite(edited.Withdrawal);
    CheckFinite(edited.Rate);
    CheckFinite(edited.Balance);
    // The computation works on copies; the caller's edited list is not modified.
    CopyRow(edited, &rows.emplace_back());
  }
  const std::int32_t limit = MaxPeriods();

  // Row 0: the starting balance with row 0's own withdrawal (a reset or an
  // adjustment of all rows can place one there) taken from it. The stored
  // balance is not used when the inputs are known: it already carries the
  // withdrawal of an earlier recomputation.
  AnnuityRow& first = rows.front();
  // Example without inputs: a stored balance of 9000 and a withdrawal of -1000 give a starting
  // balance of 10000.
  const Currency startingBalance =
      m_hasInputs ? m_startingBalance
                  : AddMoney(ScheduleMoney(first.Balance), -ScheduleMoney(first.Withdrawal));
  Running state;
  Currency withdrawal = ScheduleMoney(first.Withdrawal);
  // The same overdraw cut as in ComputeRow.
  if (AddMoney(startingBalance, withdrawal) < Currency()) {
    withdrawal = -startingBalance;
  }
  state.Balance = AddMoney(startingBalance, withdrawal);
  state.CumulativeWithdrawals = withdrawal;
  state.CumulativeAfterTax = withdrawal.ToExtended() - withdrawal.ToExtended() * m_taxRate;
  first.Withdrawal = withdrawal.ToDouble();
  first.Interest = 0;
  first.CumulativeWithdrawals = withdrawal.ToDouble();
  first.CumulativeInterest = 0;
  first.Balance = state.Balance.ToDouble();
  first.CumulativeAfterTax = static_cast<double>(state.CumulativeAfterTax);

  // The edited rows, up to the first one that spends the balance.
  std::size_t last = 0;
  Running beforeLast = state;
  // beforeLast keeps the totals from before the newest row, so that row can be redone without
  // counting it twice.
  while (last + 1 < rows.size() && state.Balance > kSpent) {
    beforeLast = state;
    ++last;
    ComputeRow(rows[last - 1], rows[last], state);
  }
  // Drops the rows after the one that spent the balance; when money is left, no rows are removed.
  rows.resize(last + 1);

  // Money left at the end of the edited rows: continue at the regular
  // withdrawal (the last edited row's may have been cut to what was left).
  if (state.Balance > kSpent && last < static_cast<std::size_t>(limit)) {
    m_dateMath = DateMath();
    // Appended dates step from row 0's date.
    m_dateMath.SetBaseDate(rows.front().Date);
    // With only row 0 there is no earlier row to copy, so the extension starts directly from row
    // 0.
    if (last >= 1) {
      rows[last].Withdrawal = rows[last - 1].Withdrawal;
      rows[last].Rate = rows[last - 1].Rate;
      state = beforeLast;
      ComputeRow(rows[last - 1], rows[last], state);
    }
    // Appended rows repeat the previous withdrawal unchanged; no annual increase is applied here,
    // unlike Calculate.
    while (state.Balance > kSpent && last < static_cast<std::size_t>(limit)) {
      const AnnuityRow& previous = rows[last];
      AnnuityRow row;
      row.Date = NextScheduleDate(m_dateMath, m_paymentPeriod, previous.Date, TwiceMonthlyRule);
      row.Withdrawal = previous.Withdrawal;
      row.Rate = previous.Rate;
      row.PaymentPeriod = static_cast<std::uint8_t>(m_paymentPeriod);
      row.Compounding = static_cast<std::uint8_t>(m_compounding);
      ComputeRow(previous, row, state);
      rows.push_back(std::move(row));
      ++last;
    }
  }
  LabelRows(rows, false, kAnnuityLabelCapacity);

  const bool limitPassed = last >= static_cast<std::size_t>(limit) && state.Balance > kSpent;
  // The balance still rising in the final row means the withdrawals are not using it up.
  const bool growing = last >= 1 && state.Balance > ScheduleMoney(rows[last - 1].Balance);
  std::string status;
  if (state.CumulativeWithdrawals > kGrowingTotal || limitPassed || growing) {
    // Both flags use the "!!" texts of an edited schedule. Total interest is passed whatever the
    // status.
    status = limitPassed ? kAnnuityBeyondTermEdited : kAnnuityStillGrowingEdited;
  }
  Commit(std::move(rows), state, state.CumulativeInterest, std::move(status));
}

// Every derived value is computed before the first member is assigned, so a failure here changes
// nothing.
void AnnuitySchedule::Commit(RowList rows, const Running& state, Currency totalInterest, std::string status) {
  const Currency afterTax = ScheduleMoney(state.CumulativeAfterTax);
  // Row 0 is not a period: 181 rows give 180 periods, and 15 years at 12 a year.
  const auto periods = static_cast<std::int32_t>(rows.size() - 1);
  const DayNumber lastDate = rows.back().Date;
  std::string lastDateText = DayName(lastDate);
  Rows = std::move(rows);
  m_totalWithdrawn = state.CumulativeWithdrawals;
  m_totalAfterTax = afterTax;
  m_totalInterest = totalInterest;
  m_periods = periods;
  m_years = static_cast<Extended>(periods) / RateEquation::PaymentsPerYearOf(m_paymentPeriod);
  m_lastDate = lastDate;
  m_lastDateText = std::move(lastDateText);
  m_status = std::move(status);
}

}  // namespace quandrel
