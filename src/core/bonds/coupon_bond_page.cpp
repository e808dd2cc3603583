/*
 * Works out the Bond w/Coupons page: Compute reads its dates, rates and list choices and solves
 * either the yield from the price or the price from the yield with FixedIncomeEquation. It then
 * derives the yield to call, current yield, coupon period, accrued interest, dirty price,
 * durations, price sensitivity and holdings, writes them all, and returns a note when a yield
 * search found nothing. KeepDatesInOrder hands the page's three date ids to
 * KeepCallableDatesInOrder.
 */
#include "core/bonds/coupon_bond_page.h"

#include "core/bonds/bond_dates.h"
#include "core/bonds/bond_results.h"
#include "core/foundation/finance_exception.h"

namespace quandrel {
namespace {

namespace f = bond_field;

// A yield below this percentage was not found.
constexpr Extended kYieldNotFound = 0.000001L;

// A yield search that may find nothing: then the yield stays 0.
template <class Search>
Extended YieldOrZero(Search search) {
  // Only code 415 becomes a yield of 0; every other finance error goes on to the caller.
  try {
    return search();
  } catch (const EFinanceException& e) {
    if (e.Code() != 415) {
      throw;
    }
    return 0;
  }
}

// The notes of the page when a yield search found nothing.
std::string CouponBondNotice(Extended yieldToMaturity, Extended yieldToCall, Extended redemption,
                             Extended callPrice, Extended price) {
  constexpr std::string_view kPremium =
      "The calculation results in a negative yield.\r\n"
      "This is due to the fact the bond is selling\r\n"
      "at a premium and the short amount of time\r\n";
  // The checks run in order, so a premium over the redemption explains a missing yield to maturity
  // before the call is looked at: a redemption of 100, a price of 105 and a yield of 0 give the
  // first note.
  if (yieldToMaturity < kYieldNotFound && redemption < price) {
    return "NOTE: Yield-to-Maturity is not calculated.\r\n" + std::string(kPremium) +
           "remaining until the maturity date.";
  }
  if (yieldToCall < kYieldNotFound && callPrice < price) {
    return "NOTE: Yield-to-Call is not calculated.\r\n" + std::string(kPremium) +
           "remaining until the call date.";
  }
  // A missing yield with no premium, such as a price below both the redemption and the call price,
  // gets the general note.
  if (yieldToMaturity < kYieldNotFound || yieldToCall < kYieldNotFound) {
    return "NOTE: Either the yield-to-call or the\r\n"
           "yield-to-maturity has not been calculated, or both.";
  }
  return {};
}

}  // namespace

std::string CouponBondPage::Compute(CalculationRecord& r, const FixedIncomeEquation& fi, bool solveYield) {
  const DayNumber settlement = r.Date(f::SettlementDate);
  const DayNumber call = r.Date(f::CallDate);
  const DayNumber maturity = r.Date(f::MaturityDate);
  const Extended redemption = r.Real(f::Redemption);
  const Extended callPrice = r.Real(f::CallPrice);
  // Rates on the page are percentages and the equations take fractions, so 5 becomes 0.05; yields
  // found are multiplied back by 100.
  const Extended coupon = r.Real(f::CouponRate) / 100;
  const int frequency = ChoicePosition(r, f::Frequency) + kFirstCouponCompounding;
  const int basis = ChoicePosition(r, f::DayCount);

  // Both are read; the one not solved for is kept as typed and written back unchanged.
  Extended price = NumberOf(r, f::Price);
  Extended yield = NumberOf(r, f::Yield);
  if (solveYield) {
    // A yield the search cannot find stays 0; the notes tell why.
    yield = 100 * YieldOrZero([&] {
              return fi.YieldToMaturity(settlement, maturity, basis, frequency, redemption, price, coupon);
            });
  } else {
    price =
        PositivePrice(fi.CleanPrice(settlement, maturity, basis, frequency, redemption, yield / 100, coupon));
  }
  // The yield to call is searched in either mode, from the typed price or the computed one.
  const Extended yieldToCall =
      100 * YieldOrZero(
                [&] { return fi.YieldToCall(settlement, call, basis, frequency, callPrice, price, coupon); });
  const Extended currentYield = 100 * FixedIncomeEquation::CurrentYield(price, coupon, redemption);

  // The coupon period of the settlement. On a coupon date that day's coupon
  // is paid and nothing has accrued.
  const BondCouponPeriod period = fi.CouponPeriod(settlement, maturity, frequency);
  // The interest of the whole period (the coupon rate must not be zero).
  const Extended periodInterest =
      fi.AccruedInterest(period.Previous, period.Next, basis, frequency, redemption, coupon, period.Next);
  const Extended accrued =
      period.Previous < settlement
          ? fi.AccruedInterest(period.Previous, settlement, basis, frequency, redemption, coupon, maturity)
          : 0;
  // Without a yield the price with its accrued interest is still known.
  const Extended dirtyPrice =
      yield > 0 ? fi.DirtyPrice(settlement, maturity, basis, frequency, redemption, yield / 100, coupon)
                : price + accrued;

  Extended macaulay = 0;
  Extended modified = 0;
  Extended priceChange = 0;
  Extended percentChange = 0;
  // A yield of 0, as after a failed search, leaves both durations and both price changes at 0.
  if (yield > 0) {
    macaulay = fi.MacaulayDuration(settlement, maturity, basis, frequency, yield / 100, coupon);
    modified = fi.ModifiedDuration(settlement, maturity, basis, frequency, yield / 100, coupon);
    priceChange = FixedIncomeEquation::PriceSensitivity(r.Integer(f::BasisPoints), modified) * price;
    percentChange = priceChange / price * 100;
  }
  // Passing true rounds a typed quantity to whole bonds, so 2.5 bonds become 2.
  const BondHoldings holdings = HoldingsAt(r, kSolveFields, price, dirtyPrice, true);

  // Every equation above runs before the first write, so an equation error leaves these fields as
  // they were.
  r.SetResult(f::Price, price);
  r.SetResult(f::Yield, yield);
  r.SetResult(f::YieldToCall, yieldToCall);
  r.SetResult(f::DirtyPrice, dirtyPrice);
  r.SetResult(f::CurrentYield, currentYield);
  r.SetResult(f::AccruedInterest, accrued);
  r.SetDate(f::PreviousCoupon, period.Previous);
  r.SetResult(f::InterestThisPeriod, periodInterest);
  r.SetDate(f::NextCoupon, period.Next);
  r.SetResult(f::Duration, macaulay);
  r.SetResult(f::RemainingCoupons, period.Remaining);
  r.SetResult(f::ModifiedDuration, modified);
  r.SetResult(f::PriceChange, priceChange);
  r.SetResult(f::PercentChange, percentChange);
  PutHoldings(r, kSolveFields, holdings);
  return CouponBondNotice(yield, yieldToCall, redemption, callPrice, price);
}

std::string CouponBondPage::KeepDatesInOrder(CalculationRecord& record, std::string_view changed) {
  return KeepCallableDatesInOrder(record, {f::SettlementDate, f::CallDate, f::MaturityDate}, changed);
}

}  // namespace quandrel
