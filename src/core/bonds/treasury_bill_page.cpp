/*
 * Computes a Treasury bill page. Compute reads the dates, the price and the discount rate from the
 * record and solves whichever of price or discount rate is not given. It then derives the yield,
 * the bond-equivalent yield and the holding from the solved values and writes them all back.
 * KeepDatesInOrder keeps settlement strictly before maturity by moving the date that did not
 * change.
 */
#include "core/bonds/treasury_bill_page.h"

#include "core/bonds/bond_dates.h"
#include "core/bonds/bond_results.h"

namespace quandrel {
namespace {

namespace f = bond_field;

// Treasury bills count Act/360.
constexpr int kTBillBasis = 1;

}  // namespace

void TreasuryBillPage::Compute(CalculationRecord& r, const FixedIncomeEquation& fi, bool solveYield) {
  const DayNumber settlement = r.Date(f::TBSettlementDate);
  const DayNumber maturity = r.Date(f::TBMaturityDate);

  Extended price = NumberOf(r, f::TBPrice);
  Extended rate = NumberOf(r, f::TBDiscountRate);
  // The record holds rates in percent and the equation works in fractions, hence the /100 going in
  // and the *100 coming out.
  if (solveYield) {
    rate = 100 * fi.DiscountRate(settlement, maturity, kTBillBasis, 100, price);
  } else {
    price = fi.TBillPrice(settlement, maturity, rate / 100);
  }
  const Extended yield = 100 * fi.TBillYield(settlement, maturity, price);
  const Extended equivalent = 100 * fi.TBillEquivalentYield(settlement, maturity, rate / 100);
  // The holding uses the solved price, so it must come after the branch above.
  const BondHoldings holdings = HoldingsAt(r, kSolveFields, price, 0, false);

  r.SetResult(f::TBPrice, price);
  r.SetResult(f::TBDiscountRate, rate);
  r.SetResult(f::TBYield, yield);
  r.SetResult(f::TBEquivalentYield, equivalent);
  PutHoldings(r, kSolveFields, holdings);
}

std::string TreasuryBillPage::KeepDatesInOrder(CalculationRecord& record, std::string_view changed) {
  DayNumber s = record.Date(f::TBSettlementDate);
  DayNumber m = record.Date(f::TBMaturityDate);
  if (changed == f::TBSettlementDate) {
    // For example, settlement moved to day 500 with maturity at 480 gives maturity 501. Any other
    // changed field moves settlement instead.
    if (m <= s) {
      m = s + 1;
    }
  } else if (s >= m) {
    s = m - 1;
  }
  return PutDates(record, {{f::TBSettlementDate, s}, {f::TBMaturityDate, m}});
}

}  // namespace quandrel
