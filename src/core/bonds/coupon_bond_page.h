#pragma once

// The "Bond w/Coupons" page of the Fixed Income/Bond Calculator: price and
// yield-to-maturity of a bond that pays coupons, its yield-to-call, accrued
// interest, coupon dates, durations and price sensitivity, and the value of
// a holding.

#include <string>
#include <string_view>

#include "core/bonds/bond_fields.h"
#include "core/bonds/bond_page_row.h"
#include "core/bonds/fixed_income_equation.h"
#include "core/calculator/calculation_record.h"

namespace quandrel {

class CouponBondPage {
 public:
  static constexpr std::string_view kCaption = "Bond w/Coupons";

  // CouponFrequencies positions are the compounding positions from Monthly on.
  static constexpr int kFirstCouponCompounding = compounding::Monthly;
  static constexpr int kSemiannualPosition = compounding::Semiannually - kFirstCouponCompounding;
  static constexpr int kMonthlyPosition = 0;

  // The fields the Options page's local defaults are made from.
  static constexpr FieldSpec kCouponRateField =
      WithMaskKind(RateInput(bond_field::CouponRate, "Coupon Rate? (%):", bond_mask::Rate), MaskedField::Rate)
          .Publisher(5)
          .Help(2403);
  static constexpr FieldSpec kRedemptionField =
      AmountInput(bond_field::Redemption, "Redemption Value (Par)?:", 2407);
  static constexpr FieldSpec kFrequencyField =
      ChoiceOf(bond_field::Frequency, "Coupon Frequency?:", kCouponFrequencyItems, kSemiannualPosition)
          .Help(2408);
  static constexpr FieldSpec kDayCountField =
      ChoiceOf(bond_field::DayCount, "Day Count Method?:", kBondDayCountItems).Help(2409);

 private:
  // The fields each rule rewrites.
  static constexpr std::string_view kSettlementRewrites[] = {bond_field::CallDate, bond_field::MaturityDate};
  static constexpr std::string_view kCallRewrites[] = {bond_field::SettlementDate, bond_field::MaturityDate};
  static constexpr std::string_view kMaturityRewrites[] = {bond_field::SettlementDate, bond_field::CallDate};
  static constexpr std::string_view kQuantityRewrites[] = {bond_field::PresentValue, bond_field::PlusAccrual};
  static constexpr std::string_view kPresentValueRewrites[] = {bond_field::Quantity, bond_field::PlusAccrual};

  static constexpr std::string_view kPriceChangeMask = "$###.########";
  // The percent sign stands beside the field.
  static constexpr std::string_view kPercentChangeMask = "###.#";
  static constexpr std::string_view kYearsMask = "##.####";
  // A monthly bond can have thousands of coupons left.
  static constexpr std::string_view kCouponCountMask = "##,###.####";
  static constexpr std::string_view kBasisPointsMask = "iiii";

 public:
  static constexpr FieldSpec kFields[] = {
      PriceInput(bond_field::Price, 2400),
      YieldInput(bond_field::Yield, "Yield-to-Maturity (%):", 2401),
      SettlementInput(bond_field::SettlementDate, kSettlementRewrites),
      kCouponRateField,
      LaterDateInput(bond_field::CallDate, "Call Date?:", 2404, kCallRewrites),
      AmountInput(bond_field::CallPrice, "Callable at this Amount?:", 2405),
      LaterDateInput(bond_field::MaturityDate, "Maturity Date?:", 2406, kMaturityRewrites),
      kRedemptionField,
      kFrequencyField,
      kDayCountField,
      YieldResult(bond_field::YieldToCall, "Yield-to-Call (%):"),
      PriceResult(bond_field::DirtyPrice, "Dirty Price:"),
      YieldResult(bond_field::CurrentYield, "Current Yield? (%):"),
      PriceResult(bond_field::AccruedInterest, "Accrued Interest:"),
      DateResult(bond_field::PreviousCoupon, "Previous Coupon Date:"),
      PriceResult(bond_field::InterestThisPeriod, "Interest this period:"),
      DateResult(bond_field::NextCoupon, "Next Coupon Date:"),
      NumberResult(bond_field::Duration, "Duration:", kYearsMask, FieldType::Single),
      NumberResult(bond_field::RemainingCoupons, "Remaining Coupons:", kCouponCountMask, FieldType::Single),
      NumberResult(bond_field::ModifiedDuration, "Modified Duration:", kYearsMask, FieldType::Single),
      // "Approximate price change per" N "basis point change": the price
      // change, "or" the percent change.
      CountInput(bond_field::BasisPoints, "Approximate price change per", kBasisPointsMask, kInt16Range)
          .Publisher(100)
          .StoredAs("Basis change")
          .Help(2410),
      WithMaskKind(MoneyResult(bond_field::PriceChange, "basis point change", kPriceChangeMask),
                   MaskedField::LongMoney),
      NumberResult(bond_field::PercentChange, "or", kPercentChangeMask),
      // "Present value of " N "bonds ", and with the accrued interest.
      QuantityInput(bond_field::Quantity, "Present value of ", kQuantityRewrites).StoredAs("Quantity"),
      PresentValueInput(bond_field::PresentValue, "bonds ", kPresentValueRewrites).StoredAs("PV Summary"),
      MoneyResult(bond_field::PlusAccrual, "plus accrual"),
  };

  static constexpr BondPageFields kSolveFields{bond_field::Price,      bond_field::Yield,
                                               bond_field::Quantity,   bond_field::PresentValue,
                                               bond_field::DirtyPrice, bond_field::PlusAccrual};

  static constexpr BondPageRow kRows[] = {
      {BondRow::Price, bond_field::Price},
      {BondRow::Rate, bond_field::Yield},
      {BondRow::ReportBlank},
      {BondRow::Date, bond_field::SettlementDate},
      {BondRow::Date, bond_field::CallDate},
      {BondRow::Date, bond_field::MaturityDate},
      {BondRow::CouponRate, bond_field::CouponRate},
      {BondRow::Amount, bond_field::Redemption},
      {BondRow::Amount, bond_field::CallPrice},
      {BondRow::Choice, bond_field::Frequency},
      {BondRow::Choice, bond_field::DayCount},
      {BondRow::Blank},
      {BondRow::Rate, bond_field::YieldToCall},
      {BondRow::Price, bond_field::DirtyPrice},
      {BondRow::Rate, bond_field::CurrentYield},
      {BondRow::Price, bond_field::AccruedInterest},
      {BondRow::Price, bond_field::InterestThisPeriod},
      {BondRow::Date, bond_field::PreviousCoupon},
      {BondRow::Date, bond_field::NextCoupon},
      {BondRow::Count, bond_field::RemainingCoupons},
      {BondRow::Years, bond_field::Duration},
      {BondRow::Years, bond_field::ModifiedDuration},
      {BondRow::Blank},
      {BondRow::Blank},
      {BondRow::BasisPoints, bond_field::BasisPoints, bond_field::PriceChange},
      {BondRow::PriceMove, bond_field::PriceChange, bond_field::PercentChange},
      {BondRow::Blank},
      {BondRow::Blank},
      {BondRow::Holdings, bond_field::Quantity, bond_field::PresentValue},
      {BondRow::WithAccrual, bond_field::PresentValue, bond_field::PlusAccrual},
  };

  // Solves for the price or the yield and puts the page's results on the
  // record; returns the note when a yield search found nothing (lines
  // divided by CR LF), empty otherwise.
  static std::string Compute(CalculationRecord& r, const FixedIncomeEquation& fi, bool solveYield);

  // Keeps the settlement before the call date and the call date not after
  // the maturity once `changed` moved; the note when that would leave the
  // calendar.
  static std::string KeepDatesInOrder(CalculationRecord& record, std::string_view changed);
};

}  // namespace quandrel
