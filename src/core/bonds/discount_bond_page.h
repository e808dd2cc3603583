#pragma once

// The "Discounted or Zero Coupon Bond" page of the Fixed Income/Bond
// Calculator: price and discount rate of a bond sold below its redemption
// value, its yields to the call and to maturity, and the value of a holding.

#include <string>
#include <string_view>

#include "core/bonds/bond_fields.h"
#include "core/bonds/bond_page_row.h"
#include "core/bonds/fixed_income_equation.h"
#include "core/calculator/calculation_record.h"
#include "core/foundation/locale_facts.h"

namespace quandrel {

class DiscountBondPage {
 public:
  static constexpr std::string_view kCaption = "Discounted or Zero Coupon Bond";

 private:
  // The fields each rule rewrites.
  static constexpr std::string_view kSettlementRewrites[] = {bond_field::DiscCallDate,
                                                             bond_field::DiscMaturityDate};
  static constexpr std::string_view kCallRewrites[] = {bond_field::DiscSettlementDate,
                                                       bond_field::DiscMaturityDate};
  static constexpr std::string_view kMaturityRewrites[] = {bond_field::DiscSettlementDate,
                                                           bond_field::DiscCallDate};
  static constexpr std::string_view kQuantityRewrites[] = {bond_field::DiscPresentValue};
  static constexpr std::string_view kPresentValueRewrites[] = {bond_field::DiscQuantity};

 public:
  static constexpr FieldSpec kFields[] = {
      PriceInput(bond_field::DiscPrice, 2413).StoredAs("Disc Current Price?:").OnPage(1),
      YieldInput(bond_field::DiscRate, "Discount Rate (%):", 2414)
          .StoredAs("Disc Discount Rate (%):")
          .OnPage(1),
      SettlementInput(bond_field::DiscSettlementDate, kSettlementRewrites)
          .StoredAs("Disc Settlement Date?:")
          .OnPage(1),
      AmountInput(bond_field::DiscRedemption, "Redemption Value (Par)?:", 2407)
          .StoredAs("Disc Redemption Value (Par)?:")
          .OnPage(1),
      LaterDateInput(bond_field::DiscCallDate, "Call Date?:", 2404, kCallRewrites)
          .StoredAs("Disc Call Date?:")
          .OnPage(1),
      AmountInput(bond_field::DiscCallPrice, "Call Price?:", 2405).StoredAs("Disc Call Price?:").OnPage(1),
      LaterDateInput(bond_field::DiscMaturityDate, "Maturity Date?:", 2406, kMaturityRewrites)
          .StoredAs("Disc Maturity Date?:")
          .OnPage(1),
      ChoiceOf(bond_field::DiscDayCount, "Day Count Method?:", kBondDayCountItems)
          .Help(2409)
          .StoredAs("Disc Day Count Method?:")
          .OnPage(1),
      YieldResult(bond_field::DiscYieldToCall, "Yield-to-Call (%):").OnPage(1),
      YieldResult(bond_field::DiscYieldToMaturity, "Yield-to-Maturity (%):").OnPage(1),
      QuantityInput(bond_field::DiscQuantity, "Present Value of ", kQuantityRewrites)
          .StoredAs("Disc Quantity")
          .OnPage(1),
      PresentValueInput(bond_field::DiscPresentValue, "Bonds ", kPresentValueRewrites)
          .StoredAs("Disc PV Summary")
          .OnPage(1),
      // "The discount expressed as an amount is: " and the amount.
      Sentence(bond_field::DiscAmount).OnPage(1),
  };

  static constexpr BondPageFields kSolveFields{bond_field::DiscPrice, bond_field::DiscRate,
                                               bond_field::DiscQuantity, bond_field::DiscPresentValue};

  static constexpr BondPageRow kRows[] = {
      {BondRow::Price, bond_field::DiscPrice},
      {BondRow::Rate, bond_field::DiscRate},
      {BondRow::ReportBlank},
      {BondRow::Date, bond_field::DiscSettlementDate},
      {BondRow::Date, bond_field::DiscCallDate},
      {BondRow::Date, bond_field::DiscMaturityDate},
      {BondRow::Amount, bond_field::DiscRedemption},
      {BondRow::Amount, bond_field::DiscCallPrice},
      {BondRow::Choice, bond_field::DiscDayCount},
      {BondRow::Blank},
      {BondRow::Rate, bond_field::DiscYieldToCall},
      {BondRow::Rate, bond_field::DiscYieldToMaturity},
      {BondRow::Blank},
      {BondRow::Holdings, bond_field::DiscQuantity, bond_field::DiscPresentValue},
      {BondRow::Value, bond_field::DiscPresentValue},
  };

  // Solves for the price or the discount rate and puts the page's results
  // on the record, the discount as an amount in the locale's money.
  static void Compute(CalculationRecord& r, const FixedIncomeEquation& fi, bool solveYield,
                      const LocaleFacts& facts);

  // As the coupon page: settlement before the call date, the call date not
  // after the maturity.
  static std::string KeepDatesInOrder(CalculationRecord& record, std::string_view changed);
};

}  // namespace quandrel
