/*
 * Builds and computes a future-value savings schedule. Initialize validates the inputs before
 * changing anything, generates rows 0..n with dates stepped from the start date, and stores the
 * inputs. Calculate and Recalculate both hand a row list to Compute, which fills in each row's
 * interest, balance, tax, inflation and real balance. Compute works on its own list and assigns
 * Rows and the totals only at its end, so a raise partway through leaves the earlier rows and
 * totals in place. SetRowDeposit edits a single row ahead of a later Calculate.
 */
#include "core/schedules/future_value_schedule.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/foundation/choice_lists.h"
#include "core/schedules/cash_flow_rules.h"

namespace quandrel {
namespace {

// Currency counts units of 1/10000, so 100 units make 0.01.
constexpr Currency kOneCent = Currency::FromUnits(100);

}  // namespace

void FutureValueSchedule::Initialize(std::int32_t periods, DayNumber startDate, Extended inflationRatePercent,
                                     Extended taxRatePercent, int timing, int rateBasis, int compounding,
                                     int paymentPeriod, Extended annualRatePercent, Currency regularDeposit,
                                     Currency initialDeposit) {
  CheckCashFlowChoices(paymentPeriod, compounding, rateBasis, timing);
  CheckTwiceMonthlyRule(TwiceMonthlyRule);
  CheckFinite(inflationRatePercent);
  CheckFinite(taxRatePercent);
  CheckFinite(annualRatePercent);
  // Requires at least two periods, which gives at least three rows.
  if (periods <= 1) {
    RaiseCashFlowError(530);
  }
  // Raises only when both deposits are under a cent. A negative regular deposit, meaning a
  // withdrawal, passes this check as long as the initial deposit is at least a cent.
  if (initialDeposit < kOneCent && regularDeposit < kOneCent) {
    RaiseCashFlowError(531);
  }
  if (annualRatePercent < 0.01L) {
    RaiseCashFlowError(509);
  }
  // Only the initial deposit must be non-negative; regular deposits may be withdrawals.
  if (initialDeposit < Currency()) {
    RaiseCashFlowError(cashflowerror::NegativeStart);
  }
  CheckStartDate(startDate);
  CheckPeriodsFit(startDate, periods);

  DateMath dateMath;
  dateMath.SetBaseDate(startDate);
  // Creates periods + 1 rows, so 12 periods give 13 rows. Row 0 holds the start date and the
  // initial deposit.
  RowList rows(static_cast<std::size_t>(periods) + 1);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    FVRow& row = rows[k];
    // Each date is stepped from the previous row's date, using a DateMath based on the start date.
    row.Date =
        k == 0 ? startDate : NextScheduleDate(dateMath, paymentPeriod, rows[k - 1].Date, TwiceMonthlyRule);
    row.Deposit = (k == 0 ? initialDeposit : regularDeposit).ToDouble();
    row.Rate = static_cast<double>(annualRatePercent);
    row.PaymentPeriod = static_cast<std::uint8_t>(paymentPeriod);
    row.Compounding = static_cast<std::uint8_t>(compounding);
  }
  LabelRows(rows, false, kFVLabelCapacity);

  m_startDate = startDate;
  // Converts percent to a fraction, so 5 becomes 0.05.
  m_inflationRate = inflationRatePercent / 100.0L;
  m_taxRate = taxRatePercent / 100.0L;
  m_timing = timing;
  m_rateBasis = rateBasis;
  m_compounding = compounding;
  m_paymentPeriod = paymentPeriod;
  m_dateMath = dateMath;
  Rows = std::move(rows);
  // The results stay zero until a computation runs.
  m_finalBalance = m_totalDeposits = m_totalInterest = Currency();
  m_totalTaxes = m_totalInflation = m_finalRealBalance = Currency();
  m_finalDate = 0;
  m_years = 0;
}

void FutureValueSchedule::Calculate() {
  // Passes a copy of Rows. Their dates are stepped again from the start date, but their deposits
  // and rates are kept.
  Compute(Rows, false);
}

void FutureValueSchedule::SetRowDeposit(int row, Currency amount) {
  if (row < 0 || row > LastRowIndex()) {
    RaiseCashFlowError(514);
  }
  // Stored as entered; Compute rounds it with ScheduleMoney.
  Rows[static_cast<std::size_t>(row)].Deposit = amount.ToDouble();
}

void FutureValueSchedule::Recalculate(const RowList& editedRows) {
  if (editedRows.empty()) {
    RaiseCashFlowError(517);
  }
  // Every row is checked before any copy is made, so a bad row raises with Rows untouched.
  CheckRowDates(editedRows);
  RowList rows;
  rows.reserve(editedRows.size());
  for (const FVRow& edited : editedRows) {
    CheckFinite(edited.Deposit);
    CheckFinite(edited.Rate);
    CopyRow(edited, &rows.emplace_back());
  }
  Compute(std::move(rows), true);
}

void FutureValueSchedule::Compute(RowList rows, bool keepDates) {
  if (rows.empty()) {
    RaiseCashFlowError(517);
  }
  // n is the last row index. A single-row list gives n = 0, so only row 0 is computed.
  const std::size_t n = rows.size() - 1;
  if (!keepDates) {
    DateMath dateMath;
    dateMath.SetBaseDate(m_startDate);
    rows[0].Date = m_startDate;
    for (std::size_t k = 1; k <= n; ++k) {
      rows[k].Date = NextScheduleDate(dateMath, m_paymentPeriod, rows[k - 1].Date, TwiceMonthlyRule);
    }
    m_dateMath = dateMath;
  }
  LabelRows(rows, false, kFVLabelCapacity);

  // Under simple compounding, interest is earned on cumulative deposits rather than on the
  // balance, so interest does not earn interest.
  const bool simple = m_compounding == compounding::Simple;
  const Extended periodsPerYear = RateEquation::PaymentsPerYearOf(m_paymentPeriod);
  // The interest of one period on an amount, rounded to 1/10000.
  auto interestOn = [&](Currency amount, std::int32_t span, DayNumber rateDate, double ratePercent) {
    // GrowOverSpan leaves its result in m_fv, and only its Interest is used here.
    GrowOverSpan(m_rate, m_fv, m_paymentPeriod, m_compounding, m_rateBasis, amount.ToExtended(), span,
                 rateDate, ratePercent);
    return ScheduleMoney(m_fv.Interest);
  };

  Currency totalTaxes;
  Currency totalInflation;
  Currency yearToDate;
  // Year-to-date interest is taxed in the row after which the calendar year
  // changes; the last row compares with itself, so the final partial year is
  // not taxed.
  auto taxOf = [&](std::size_t k) {
    // next is clamped to n, so row n compares with itself and is never taxed. For example, with
    // 120.00 interest so far this year and a 25% tax rate, the year's last row gets a tax of
    // -30.00 and yearToDate starts again from zero.
    const std::size_t next = std::min(k + 1, n);
    if (CalendarYear(rows[k].Date) == CalendarYear(rows[next].Date)) {
      return Currency();
    }
    // Negated, so positive interest gives a non-positive tax that lowers the real balance.
    const Currency tax = ScheduleMoney(-yearToDate.ToExtended() * m_taxRate);
    totalTaxes = AddMoney(totalTaxes, tax);
    yearToDate = Currency();
    return tax;
  };
  auto store = [](FVRow& row, Currency deposit, Currency interest, Currency cumulativeDeposits,
                  Currency cumulativeInterest, Currency balance, Currency tax, Currency inflation,
                  Currency real) {
    row.Deposit = deposit.ToDouble();
    row.Interest = interest.ToDouble();
    row.CumulativeDeposits = cumulativeDeposits.ToDouble();
    row.CumulativeInterest = cumulativeInterest.ToDouble();
    row.Balance = balance.ToDouble();
    row.Tax = tax.ToDouble();
    row.InflationAdjustment = inflation.ToDouble();
    row.RealBalance = real.ToDouble();
  };

  // Row 0: the initial deposit; paid in advance it earns one period's
  // interest (one day's for the Actual bases).
  Currency deposit = ScheduleMoney(rows[0].Deposit);
  // Stays zero for end-of-period timing, so row 0 then earns nothing.
  Currency interest;
  if (m_timing == 1) {
    interest = interestOn(deposit, 1, rows[0].Date, rows[0].Rate);
  }
  Currency balance = AddMoney(deposit, interest);
  Currency cumulativeDeposits = deposit;
  Currency cumulativeInterest = interest;
  yearToDate = interest;
  Currency tax = taxOf(0);
  // The real balance starts as the balance plus this row's tax; row 0 has no inflation adjustment.
  Currency real = AddMoney(balance, tax);
  store(rows[0], deposit, interest, cumulativeDeposits, cumulativeInterest, balance, tax, Currency(), real);

  for (std::size_t k = 1; k <= n; ++k) {
    const FVRow& previous = rows[k - 1];
    FVRow& row = rows[k];
    const Currency previousBalance = balance;
    const Currency previousReal = real;
    // PeriodSpan measures the span between the two rows' dates for the rate basis.
    const std::int32_t span = PeriodSpan(m_rateBasis, previous.Date, row.Date);
    deposit = ScheduleMoney(row.Deposit);
    // With start-of-period timing, the deposit is added before interest and earns this period's
    // interest.
    if (m_timing == 1) {
      // A withdrawal never takes more than the balance.
      if (AddMoney(previousBalance, deposit) <= Currency()) {
        // For example, with a previous balance of 100.00 and a deposit of -150.00, the sum is
        // -50.00, so the deposit becomes -100.00 and the base is zero.
        deposit = -previousBalance;
      }
      const Currency base =
          simple ? AddMoney(cumulativeDeposits, deposit) : AddMoney(previousBalance, deposit);
      // Uses the previous row's rate, with the current row's date.
      interest = interestOn(base, span, row.Date, previous.Rate);
      balance = AddMoney(AddMoney(previousBalance, deposit), interest);
    } else {
      const Currency base = simple ? cumulativeDeposits : previousBalance;
      interest = interestOn(base, span, row.Date, previous.Rate);
      balance = AddMoney(previousBalance, interest);
      if (AddMoney(balance, deposit) <= Currency()) {
        deposit = -balance;
      }
      balance = AddMoney(balance, deposit);
    }
    cumulativeDeposits = AddMoney(cumulativeDeposits, deposit);
    cumulativeInterest = AddMoney(cumulativeInterest, interest);
    yearToDate = AddMoney(yearToDate, interest);
    tax = taxOf(k);
    // One period's share of annual inflation applied to the previous real balance. For example, 3%
    // a year, paid monthly, on 1200.00 gives -(0.03/12) × 1200 = -3.00.
    const Currency inflation = ScheduleMoney(-(m_inflationRate / periodsPerYear) * previousReal.ToExtended());
    totalInflation = AddMoney(totalInflation, inflation);
    // The real balance is the previous real balance plus the change in the nominal balance, plus
    // tax and inflation. Taxes and inflation therefore carry forward in the real balance but never
    // reduce the nominal one.
    real = AddMoney(AddMoney(AddMoney(AddMoney(balance, -previousBalance), previousReal), tax), inflation);
    store(row, deposit, interest, cumulativeDeposits, cumulativeInterest, balance, tax, inflation, real);
  }

  // For example, 24 monthly periods give 2 years.
  const Extended years = static_cast<Extended>(n) / periodsPerYear;
  const DayNumber finalDate = rows[n].Date;
  Rows = std::move(rows);
  m_finalBalance = balance;
  m_totalDeposits = cumulativeDeposits;
  m_totalInterest = cumulativeInterest;
  m_totalTaxes = totalTaxes;
  m_totalInflation = totalInflation;
  m_finalRealBalance = real;
  m_finalDate = finalDate;
  m_years = years;
}

}  // namespace quandrel
