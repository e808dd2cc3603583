/*
 * Reads the page's dates, amounts and day-count choice from the record, solves for whichever of
 * price or discount rate is missing, then gives yields to the call and to maturity from that
 * price, the holding's value and a sentence stating the discount in the locale's money.
 */
#include "core/bonds/discount_bond_page.h"

#include "core/bonds/bond_dates.h"
#include "core/bonds/bond_results.h"
#include "core/foundation/text_format.h"

namespace quandrel {
namespace {

namespace f = bond_field;

}  // namespace

void DiscountBondPage::Compute(CalculationRecord& r, const FixedIncomeEquation& fi, bool solveYield,
                               const LocaleFacts& facts) {
  const DayNumber settlement = r.Date(f::DiscSettlementDate);
  const DayNumber call = r.Date(f::DiscCallDate);
  const DayNumber maturity = r.Date(f::DiscMaturityDate);
  const Extended redemption = r.Real(f::DiscRedemption);
  const Extended callPrice = r.Real(f::DiscCallPrice);
  const int basis = ChoicePosition(r, f::DiscDayCount);

  Extended price = NumberOf(r, f::DiscPrice);
  Extended rate = NumberOf(r, f::DiscRate);
  // The entered price gives the rate, or the entered rate, a percent, is divided by 100 to give
  // the price; 5 becomes 0.05.
  if (solveYield) {
    rate = 100 * fi.DiscountRate(settlement, maturity, basis, redemption, price);
  } else {
    price = fi.DiscountPrice(settlement, maturity, basis, redemption, rate / 100);
  }
  // Both yields use the price that was just solved or entered, so they follow whichever side was
  // computed.
  const Extended yieldToCall = 100 * fi.DiscountYield(settlement, call, basis, callPrice, price);
  const Extended yieldToMaturity = 100 * fi.DiscountYield(settlement, maturity, basis, redemption, price);
  const BondHoldings holdings = HoldingsAt(r, kSolveFields, price, 0, false);
  // A redemption of 1000 and a price of 950 give 50.
  const Extended discount = redemption - price;

  r.SetResult(f::DiscPrice, price);
  r.SetResult(f::DiscRate, rate);
  r.SetResult(f::DiscYieldToCall, yieldToCall);
  r.SetResult(f::DiscYieldToMaturity, yieldToMaturity);
  PutHoldings(r, kSolveFields, holdings);
  r.SetText(f::DiscAmount,
            "The discount expressed as an amount is: " + FormatLine("%0.8m", {discount}, facts));
}

std::string DiscountBondPage::KeepDatesInOrder(CalculationRecord& record, std::string_view changed) {
  return KeepCallableDatesInOrder(record, {f::DiscSettlementDate, f::DiscCallDate, f::DiscMaturityDate},
                                  changed);
}

}  // namespace quandrel
