/*
 * Holds the steps that every bond page's Calc shares: NumberOf reads a field as a number for the
 * equations, PositivePrice and RequireFits raise 427 for a price or result that cannot stand, and
 * HoldingsAt works out the holdings that PutHoldings then checks and writes.
 */
#include "core/bonds/bond_results.h"

#include <cmath>

#include "core/calculator/typed_value.h"
#include "core/foundation/finance_exception.h"

namespace quandrel {
namespace {

// Half to the even neighbour: 2.5 is 2, 3.5 is 4.
Extended RoundHalfEven(Extended x) {
  const Extended whole = std::floor(x);
  const Extended fraction = x - whole;
  if (fraction != 0.5L) {
    return fraction < 0.5L ? whole : whole + 1;
  }
  // At exactly half, the parity of the floor decides: -2.5 has the floor -3, which is odd, so it
  // becomes -2.
  return std::fmod(whole, 2.0L) == 0 ? whole : whole + 1;
}

}  // namespace

Extended NumberOf(const CalculationRecord& record, std::string_view id) {
  return record.Spec(id).type == FieldType::ExtendedReal ? record.ExtendedValue(id)
                                                         : static_cast<Extended>(record.Real(id));
}

void RequireFits(const FieldSpec& field, Extended value) {
  // Held to the field's type as SetResult holds it; FitsPicture refuses a
  // value that is not finite.
  if (!FitsPicture(field, KeptAs(field.type, static_cast<double>(value)))) {
    RaiseFinanceError(427);
  }
}

Extended PositivePrice(Extended price) {
  // Written as a negated test so that a NaN price, for which every comparison is false, also
  // raises 427.
  if (!(price > 0)) {
    RaiseFinanceError(427);
  }
  return price;
}

BondHoldings HoldingsAt(const CalculationRecord& record, const BondPageFields& page, Extended price,
                        Extended dirtyPrice, bool wholeQuantity) {
  BondHoldings h{static_cast<Extended>(record.Real(page.quantity)),
                 static_cast<Extended>(record.Real(page.presentValue)), 0};
  // A positive quantity wins even when a present value is also typed; that value is then
  // recomputed from the price.
  if (h.quantity > 0) {
    if (wholeQuantity) {
      h.quantity = RoundHalfEven(h.quantity);
    }
    h.presentValue = price * h.quantity;
    h.withAccrual = dirtyPrice * h.quantity;
  } else if (h.presentValue > 0) {
    h.quantity = h.presentValue / price;
    h.withAccrual = dirtyPrice * h.quantity;
  }
  return h;
}

void PutHoldings(CalculationRecord& record, const BondPageFields& page, const BondHoldings& h) {
  // Every check runs before the first SetResult, so a value that does not fit leaves all the
  // holdings fields as they were.
  RequireFits(record.Spec(page.quantity), h.quantity);
  RequireFits(record.Spec(page.presentValue), h.presentValue);
  if (!page.withAccrual.empty()) {
    RequireFits(record.Spec(page.withAccrual), h.withAccrual);
  }
  record.SetResult(page.quantity, h.quantity);
  record.SetResult(page.presentValue, h.presentValue);
  if (!page.withAccrual.empty()) {
    record.SetResult(page.withAccrual, h.withAccrual);
  }
}

}  // namespace quandrel
