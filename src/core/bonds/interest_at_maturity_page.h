/*
 * Declares, as compile-time tables, the fields, solving set and display rows of a page for a
 * security that pays all its interest at maturity, together with two static hooks. kFields gives
 * each field its stored caption, its help number and the fields a change to it rewrites. kRows
 * lays out the same field names for display, so a field added to or renamed in one table has to be
 * matched in the other. Compute solves the price or the yield on a CalculationRecord through a
 * FixedIncomeEquation, and KeepDatesInOrder adjusts the dates after one of them changes.
 */
#pragma once

// The "Interest Paid at Maturity/CD" page of the Fixed Income/Bond
// Calculator: price and yield of a security that pays all its interest at
// maturity (a certificate of deposit), its accrued interest and the
// interest at maturity, and the value of a holding.

#include <string>
#include <string_view>

#include "core/bonds/bond_fields.h"
#include "core/bonds/bond_page_row.h"
#include "core/bonds/fixed_income_equation.h"
#include "core/calculator/calculation_record.h"

namespace quandrel {

class InterestAtMaturityPage {
 public:
  static constexpr std::string_view kCaption = "Interest Paid at Maturity/CD";

 private:
  // The fields each rule rewrites.
  static constexpr std::string_view kIssueRewrites[] = {bond_field::MatSettlementDate,
                                                        bond_field::MatMaturityDate};
  // The three date lists mirror each other: each date names the other two, because moving one date
  // can force either of the others to move.
  static constexpr std::string_view kSettlementRewrites[] = {bond_field::MatIssueDate,
                                                             bond_field::MatMaturityDate};
  static constexpr std::string_view kMaturityRewrites[] = {bond_field::MatIssueDate,
                                                           bond_field::MatSettlementDate};
  // Quantity and present value each rewrite the other and the plus-accrual result, since the
  // holding's value follows from whichever of the two was entered.
  static constexpr std::string_view kQuantityRewrites[] = {bond_field::MatPresentValue,
                                                           bond_field::MatPlusAccrual};
  static constexpr std::string_view kPresentValueRewrites[] = {bond_field::MatQuantity,
                                                               bond_field::MatPlusAccrual};

 public:
  // Every entry is placed with OnPage(2). The inputs carry a StoredAs caption, while the three
  // price results and the plus-accrual money result carry none.
  static constexpr FieldSpec kFields[] = {
      PriceInput(bond_field::MatPrice, 2415).StoredAs("Mat Current Price?:").OnPage(2),
      YieldInput(bond_field::MatYield, "Yield-to-Maturity (%):", 2416)
          .StoredAs("Mat Yield-to-Maturity (%):")
          .OnPage(2),
      DateInput(bond_field::MatIssueDate, "Issue Date?:")
          .Help(2417)
          .Rewrites(kIssueRewrites)
          .StoredAs("Mat Issue Date?:")
          .OnPage(2),
      WithMaskKind(RateInput(bond_field::MatRate, "Rate? (%):", bond_mask::Rate), MaskedField::Rate)
          .Help(2418)
          .StoredAs("Mat Rate? (%):")
          .OnPage(2),
      SettlementInput(bond_field::MatSettlementDate, kSettlementRewrites)
          .StoredAs("Mat Settlement Date?:")
          .OnPage(2),
      ChoiceOf(bond_field::MatDayCount, "Day Count Method?:", kBondDayCountItems)
          .Help(2409)
          .StoredAs("Mat Day Count Method?:")
          .OnPage(2),
      LaterDateInput(bond_field::MatMaturityDate, "Maturity Date?:", 2406, kMaturityRewrites)
          .StoredAs("Mat Maturity Date?:")
          .OnPage(2),
      PriceResult(bond_field::MatDirtyPrice, "Dirty Price:").OnPage(2),
      PriceResult(bond_field::MatAccruedInterest, "Accrued Interest:").OnPage(2),
      PriceResult(bond_field::MatInterestAtMaturity, "Interest @ Maturity:").OnPage(2),
      QuantityInput(bond_field::MatQuantity, "Present Value of ", kQuantityRewrites)
          .StoredAs("Mat Quantity")
          .OnPage(2),
      PresentValueInput(bond_field::MatPresentValue, "securities", kPresentValueRewrites)
          .StoredAs("Mat PV Summary")
          .OnPage(2),
      MoneyResult(bond_field::MatPlusAccrual, "plus accrual").OnPage(2),
  };

  // Accrued interest and interest at maturity are not in this set, though both are results shown
  // in kRows.
  static constexpr BondPageFields kSolveFields{bond_field::MatPrice,      bond_field::MatYield,
                                               bond_field::MatQuantity,   bond_field::MatPresentValue,
                                               bond_field::MatDirtyPrice, bond_field::MatPlusAccrual};

  // Blank rows split the rows into price and yield, terms, per-unit results and holding. Present
  // value appears twice: in the Holdings row beside the quantity, and in the WithAccrual row
  // beside the plus-accrual amount.
  static constexpr BondPageRow kRows[] = {
      {BondRow::Price, bond_field::MatPrice},
      {BondRow::Rate, bond_field::MatYield},
      {BondRow::Blank},
      {BondRow::Date, bond_field::MatIssueDate},
      {BondRow::Date, bond_field::MatSettlementDate},
      {BondRow::Date, bond_field::MatMaturityDate},
      {BondRow::CouponRate, bond_field::MatRate},
      {BondRow::Choice, bond_field::MatDayCount},
      {BondRow::Blank},
      {BondRow::Price, bond_field::MatDirtyPrice},
      {BondRow::Price, bond_field::MatAccruedInterest},
      {BondRow::Price, bond_field::MatInterestAtMaturity},
      {BondRow::Blank},
      {BondRow::Holdings, bond_field::MatQuantity, bond_field::MatPresentValue},
      {BondRow::WithAccrual, bond_field::MatPresentValue, bond_field::MatPlusAccrual},
  };

  // Solves for the price or the yield and puts the page's results on the
  // record.
  static void Compute(CalculationRecord& r, const FixedIncomeEquation& fi, bool solveYield);

  // Issue on or before the settlement, settlement before maturity.
  static std::string KeepDatesInOrder(CalculationRecord& record, std::string_view changed);
};

}  // namespace quandrel
