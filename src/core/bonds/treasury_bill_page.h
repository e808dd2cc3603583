#pragma once

// The "US T-bill" page of the Fixed Income/Bond Calculator: price and
// discount rate of a Treasury bill, its yield and bond-equivalent yield,
// and the value of a holding.

#include <string>
#include <string_view>

#include "core/bonds/bond_fields.h"
#include "core/bonds/bond_page_row.h"
#include "core/bonds/fixed_income_equation.h"
#include "core/calculator/calculation_record.h"

namespace quandrel {

class TreasuryBillPage {
 public:
  static constexpr std::string_view kCaption = "US T-bill";

 private:
  // The fields each rule rewrites.
  static constexpr std::string_view kSettlementRewrites[] = {bond_field::TBMaturityDate};
  static constexpr std::string_view kMaturityRewrites[] = {bond_field::TBSettlementDate};
  static constexpr std::string_view kQuantityRewrites[] = {bond_field::TBPresentValue};
  static constexpr std::string_view kPresentValueRewrites[] = {bond_field::TBQuantity};

 public:
  static constexpr FieldSpec kFields[] = {
      PriceInput(bond_field::TBPrice, 2419).StoredAs("TB Current Price?:").OnPage(3),
      YieldInput(bond_field::TBDiscountRate, "Discount Rate? (%):", 2420, FieldType::Double)
          .StoredAs("TB Discount Rate? (%):")
          .OnPage(3),
      SettlementInput(bond_field::TBSettlementDate, kSettlementRewrites)
          .StoredAs("TB Settlement Date?:")
          .OnPage(3),
      LaterDateInput(bond_field::TBMaturityDate, "Maturity Date?:", 2406, kMaturityRewrites)
          .StoredAs("TB Maturity Date?:")
          .OnPage(3),
      YieldResult(bond_field::TBYield, "Yield-to-Maturity (%):").OnPage(3),
      YieldResult(bond_field::TBEquivalentYield, "Bond Equivalent Yield?:").OnPage(3),
      QuantityInput(bond_field::TBQuantity, "Present Value of ", kQuantityRewrites)
          .StoredAs("TB Quantity")
          .OnPage(3),
      PresentValueInput(bond_field::TBPresentValue, "T bills", kPresentValueRewrites)
          .StoredAs("TB Present Value of ")
          .OnPage(3),
  };

  static constexpr BondPageFields kSolveFields{bond_field::TBPrice, bond_field::TBDiscountRate,
                                               bond_field::TBQuantity, bond_field::TBPresentValue};

  static constexpr BondPageRow kRows[] = {
      {BondRow::Price, bond_field::TBPrice},
      {BondRow::Rate, bond_field::TBDiscountRate},
      {BondRow::Blank},
      {BondRow::Date, bond_field::TBSettlementDate},
      {BondRow::Date, bond_field::TBMaturityDate},
      {BondRow::Rate, bond_field::TBYield},
      {BondRow::Rate, bond_field::TBEquivalentYield},
      {BondRow::Blank},
      {BondRow::Holdings, bond_field::TBQuantity, bond_field::TBPresentValue},
      {BondRow::Value, bond_field::TBPresentValue},
  };

  // Solves for the price or the discount rate and puts the page's results
  // on the record.
  static void Compute(CalculationRecord& r, const FixedIncomeEquation& fi, bool solveYield);

  // Settlement before maturity.
  static std::string KeepDatesInOrder(CalculationRecord& record, std::string_view changed);
};

}  // namespace quandrel
