/*
 * Solves the interest-at-maturity page for its yield or its price, then derives the accrued
 * interest, the interest at maturity per 100, the dirty price and the holdings, and writes them
 * all to the record. KeepDatesInOrder moves the dates the user did not change so that issue <=
 * settlement < maturity.
 */
#include "core/bonds/interest_at_maturity_page.h"

#include "core/bonds/bond_dates.h"
#include "core/bonds/bond_results.h"

namespace quandrel {
namespace {

namespace f = bond_field;

}  // namespace

void InterestAtMaturityPage::Compute(CalculationRecord& r, const FixedIncomeEquation& fi, bool solveYield) {
  const DayNumber issue = r.Date(f::MatIssueDate);
  const DayNumber settlement = r.Date(f::MatSettlementDate);
  const DayNumber maturity = r.Date(f::MatMaturityDate);
  // Rates and yields are percentages in the record and fractions in the equations, e.g. 5.75
  // becomes 0.0575.
  const Extended rate = r.Real(f::MatRate) / 100;
  const int basis = ChoicePosition(r, f::MatDayCount);

  Extended price = NumberOf(r, f::MatPrice);
  Extended yield = NumberOf(r, f::MatYield);
  if (solveYield) {
    yield = 100 * fi.YieldAtMaturity(issue, settlement, basis, price, rate, maturity);
  } else {
    price = PositivePrice(fi.PriceAtMaturity(settlement, maturity, basis, yield / 100, rate, issue));
  }
  // Settled on its issue date, a security has accrued nothing yet.
  const Extended accrued = issue < settlement ? fi.InterestToDate(issue, settlement, basis, 100, rate) : 0;
  // The interest per 100 over the whole term from issue to maturity.
  const Extended atMaturity = fi.InterestToDate(issue, maturity, basis, 100, rate);
  const Extended dirtyPrice = price + accrued;
  const BondHoldings holdings = HoldingsAt(r, kSolveFields, price, dirtyPrice, false);

  r.SetResult(f::MatPrice, price);
  r.SetResult(f::MatYield, yield);
  r.SetResult(f::MatDirtyPrice, dirtyPrice);
  r.SetResult(f::MatAccruedInterest, accrued);
  r.SetResult(f::MatInterestAtMaturity, atMaturity);
  PutHoldings(r, kSolveFields, holdings);
}

std::string InterestAtMaturityPage::KeepDatesInOrder(CalculationRecord& record, std::string_view changed) {
  DayNumber i = record.Date(f::MatIssueDate);
  DayNumber s = record.Date(f::MatSettlementDate);
  DayNumber m = record.Date(f::MatMaturityDate);
  // For example, with I=10, S=5, M=8, a change to the issue date gives S=10 and M=11.
  if (changed == f::MatIssueDate) {
    if (i > s) {
      s = i;
    }
    if (m <= s) {
      m = s + 1;
    }
  } else if (changed == f::MatSettlementDate) {
    if (i > s) {
      i = s;
    }
    if (m <= s) {
      m = s + 1;
    }
  } else {
    // A changed maturity pulls settlement back to the day before it, and then the issue date back
    // to settlement if needed.
    if (s >= m) {
      s = m - 1;
    }
    if (i > s) {
      i = s;
    }
  }
  return PutDates(record, {{f::MatIssueDate, i}, {f::MatSettlementDate, s}, {f::MatMaturityDate, m}});
}

}  // namespace quandrel
