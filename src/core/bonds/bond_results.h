#pragma once

// What every bond page's Calc shares: its numbers read for the equations,
// each result held to its field, and the holdings (a quantity of the
// security and what it is worth).

#include <string_view>

#include "core/bonds/bond_fields.h"
#include "core/calculator/calculation_record.h"
#include "core/foundation/global_types.h"

namespace quandrel {

// A real field as a number of the equations (an extended field whole).
Extended NumberOf(const CalculationRecord& record, std::string_view id);

// Every number on a page must fit its field; a computed value that does not
// raises 427 ("Result is out of range.").
void RequireFits(const FieldSpec& field, Extended value);

// A price found from a yield must leave something to pay (427 otherwise).
Extended PositivePrice(Extended price);

// The holdings after Calc: the quantity and its present value, and that
// value with the accrued interest (0 where the page shows none).
struct BondHoldings {
  Extended quantity = 0;
  Extended presentValue = 0;
  Extended withAccrual = 0;
};

// A quantity gives the present value (a whole number of bonds when
// `wholeQuantity`, half to the even neighbour); without one, a present value
// gives the quantity. Neither leaves both as they are.
BondHoldings HoldingsAt(const CalculationRecord& record, const BondPageFields& page, Extended price,
                        Extended dirtyPrice, bool wholeQuantity);

// Puts the holdings on the page, each held to its field first.
void PutHoldings(CalculationRecord& record, const BondPageFields& page, const BondHoldings& h);

}  // namespace quandrel
