/*
 * Computes the economic order quantity from five inputs held as fields. SetInputs stores the
 * inputs, then Calculate checks them in a fixed order and derives the unit price and carrying
 * cost. It writes all four results only after every check has passed, so a raised error leaves the
 * earlier results in place.
 */
#include "core/business/eoq_equation.h"

#include <cmath>
#include <limits>

#include "core/business/general_business_exception.h"

namespace quandrel {

void EoqEquation::SetInputs(double orderCost, double annualUnits, double price, std::int32_t lotSize,
                            Extended carryingRatePct) {
  OrderCost = orderCost;
  AnnualUnits = annualUnits;
  Price = price;
  LotSize = lotSize;
  CarryingRatePct = carryingRatePct;
}

std::int32_t EoqEquation::Calculate() {
  if (LotSize <= 0) {
    RaiseGeneralBusinessError(business_error::kTooManyUnknowns);
  }
  if (!std::isfinite(OrderCost) || !std::isfinite(AnnualUnits) || !std::isfinite(Price) ||
      !std::isfinite(CarryingRatePct)) {
    RaiseGeneralBusinessError(business_error::kOutOfRange);
  }
  if (OrderCost < 0 || AnnualUnits < 0 || Price < 0 || CarryingRatePct < 0) {
    RaiseGeneralBusinessError(business_error::kNegativeOrderInput);
  }
  // Example: a Price of 100 for a LotSize of 10 gives a unit price of 10. A 20 percent rate then
  // gives a carrying cost of 2, and with 1000 units and an order cost of 50 the EOQ is
  // sqrt(50000), about 223.6, or 22 lots.
  const Extended unitPrice = static_cast<Extended>(Price) / LotSize;
  const Extended carryingCost = CarryingRatePct / 100 * unitPrice;
  if (carryingCost == 0) {
    RaiseGeneralBusinessError(business_error::kZeroCarryingCost);
  }
  const Extended eoq =
      std::sqrt(2 * static_cast<Extended>(AnnualUnits) * static_cast<Extended>(OrderCost) / carryingCost);
  // std::nearbyint rounds halves to the even neighbour in the default mode.
  const Extended lots = std::nearbyint(eoq / LotSize);
  const auto eoqValue = static_cast<double>(eoq);
  if (!std::isfinite(eoqValue) ||
      !(lots <= static_cast<Extended>(std::numeric_limits<std::int32_t>::max()))) {
    RaiseGeneralBusinessError(business_error::kOutOfRange);
  }
  UnitPrice = static_cast<double>(unitPrice);
  UnitCarryingCost = static_cast<double>(carryingCost);
  EOQ = eoqValue;
  Lots = static_cast<std::int32_t>(lots);
  return Lots;
}

}  // namespace quandrel
