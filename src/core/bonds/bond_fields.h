/*
 * Collects, as constexpr data, the string ids that fields are looked up by, the page numbers, the
 * masks and list items, and builders that start from MoneyInput, RateInput, NumberResult or
 * DateInput and chain Solvable, Help, Publisher and Rewrites onto the result to give a FieldSpec.
 * The price and yield builders also set a mask kind through WithMaskKind. A page uses the ids to
 * declare its fields and, through a BondPageFields, to tell the shared holdings code which fields
 * hold its price, yield, quantity and present values.
 */
#pragma once

// What the pages of the Fixed Income/Bond Calculator share in their fields:
// the fields' names, the pages' order, the masks and lists, and the shapes
// of the fields every page has (a price and a yield Calc solves between,
// the settlement and later dates, the holdings).

#include <span>
#include <string_view>

#include "core/calculator/field_table.h"
#include "core/foundation/choice_lists.h"

namespace quandrel {

namespace bond_field {
// Page 0, "Bond w/Coupons".
inline constexpr std::string_view Price = "Price";
// The constant names and the field ids can differ, as here and for Frequency, so a lookup by text
// must use the string, not the constant's name.
inline constexpr std::string_view Yield = "YieldToMaturity";
inline constexpr std::string_view SettlementDate = "SettlementDate";
inline constexpr std::string_view CouponRate = "CouponRate";
inline constexpr std::string_view CallDate = "CallDate";
inline constexpr std::string_view CallPrice = "CallPrice";
inline constexpr std::string_view MaturityDate = "MaturityDate";
inline constexpr std::string_view Redemption = "Redemption";
inline constexpr std::string_view Frequency = "CouponFrequency";
inline constexpr std::string_view DayCount = "DayCount";
inline constexpr std::string_view YieldToCall = "YieldToCall";
inline constexpr std::string_view DirtyPrice = "DirtyPrice";
inline constexpr std::string_view CurrentYield = "CurrentYield";
inline constexpr std::string_view AccruedInterest = "AccruedInterest";
inline constexpr std::string_view PreviousCoupon = "PreviousCouponDate";
inline constexpr std::string_view InterestThisPeriod = "InterestThisPeriod";
inline constexpr std::string_view NextCoupon = "NextCouponDate";
inline constexpr std::string_view Duration = "Duration";
inline constexpr std::string_view RemainingCoupons = "RemainingCoupons";
inline constexpr std::string_view ModifiedDuration = "ModifiedDuration";
inline constexpr std::string_view BasisPoints = "BasisPoints";
inline constexpr std::string_view PriceChange = "PriceChange";
inline constexpr std::string_view PercentChange = "PercentChange";
inline constexpr std::string_view Quantity = "Quantity";
inline constexpr std::string_view PresentValue = "PresentValue";
inline constexpr std::string_view PlusAccrual = "PlusAccrual";
// Page 1, "Discounted or Zero Coupon Bond".
inline constexpr std::string_view DiscPrice = "DiscPrice";
// Pages 1 to 3 prefix every id with Disc, Mat or TB, so no two pages share an id, even for the
// same kind of field.
inline constexpr std::string_view DiscRate = "DiscRate";
inline constexpr std::string_view DiscSettlementDate = "DiscSettlementDate";
inline constexpr std::string_view DiscRedemption = "DiscRedemption";
inline constexpr std::string_view DiscCallDate = "DiscCallDate";
inline constexpr std::string_view DiscCallPrice = "DiscCallPrice";
inline constexpr std::string_view DiscMaturityDate = "DiscMaturityDate";
inline constexpr std::string_view DiscDayCount = "DiscDayCount";
inline constexpr std::string_view DiscYieldToCall = "DiscYieldToCall";
inline constexpr std::string_view DiscYieldToMaturity = "DiscYieldToMaturity";
inline constexpr std::string_view DiscQuantity = "DiscQuantity";
inline constexpr std::string_view DiscPresentValue = "DiscPresentValue";
inline constexpr std::string_view DiscAmount = "DiscAmount";
// Page 2, "Interest Paid at Maturity/CD".
inline constexpr std::string_view MatPrice = "MatPrice";
inline constexpr std::string_view MatYield = "MatYieldToMaturity";
inline constexpr std::string_view MatIssueDate = "MatIssueDate";
inline constexpr std::string_view MatRate = "MatRate";
inline constexpr std::string_view MatSettlementDate = "MatSettlementDate";
inline constexpr std::string_view MatDayCount = "MatDayCount";
inline constexpr std::string_view MatMaturityDate = "MatMaturityDate";
inline constexpr std::string_view MatDirtyPrice = "MatDirtyPrice";
inline constexpr std::string_view MatAccruedInterest = "MatAccruedInterest";
inline constexpr std::string_view MatInterestAtMaturity = "MatInterestAtMaturity";
inline constexpr std::string_view MatQuantity = "MatQuantity";
inline constexpr std::string_view MatPresentValue = "MatPresentValue";
inline constexpr std::string_view MatPlusAccrual = "MatPlusAccrual";
// Page 3, "US T-bill".
inline constexpr std::string_view TBPrice = "TBPrice";
inline constexpr std::string_view TBDiscountRate = "TBDiscountRate";
inline constexpr std::string_view TBSettlementDate = "TBSettlementDate";
inline constexpr std::string_view TBMaturityDate = "TBMaturityDate";
inline constexpr std::string_view TBYield = "TBYieldToMaturity";
inline constexpr std::string_view TBEquivalentYield = "TBEquivalentYield";
inline constexpr std::string_view TBQuantity = "TBQuantity";
inline constexpr std::string_view TBPresentValue = "TBPresentValue";
// Options page.
inline constexpr std::string_view DefaultCouponRate = "DefaultCouponRate";
inline constexpr std::string_view DefaultRedemption = "DefaultRedemption";
inline constexpr std::string_view DefaultFrequency = "DefaultCouponFrequency";
inline constexpr std::string_view DefaultDayCount = "DefaultDayCount";
inline constexpr std::string_view DaysToSettlement = "DaysToSettlement";
}  // namespace bond_field

// The pages, in their order on the window.
namespace bond_page {
// The numbers run from 0 to 3 in the order of the page comments above, and Count, 4, is one past
// the last page.
inline constexpr int Coupon = 0;
inline constexpr int Discount = 1;
inline constexpr int AtMaturity = 2;
inline constexpr int TBill = 3;
inline constexpr int Count = 4;
}  // namespace bond_page

// ---- Masks and lists ------------------------------------------------------------

namespace bond_mask {
// Eight digits after the point, matching the eight decimals that a BondRow::Price line copies.
inline constexpr std::string_view Price = "$###,###,###.########";
// Eleven digits after the point, the eleven decimals of a BondRow::Rate line.
inline constexpr std::string_view Yield = "#,###.###########";
inline constexpr std::string_view Rate = "##.####";
// Nine whole digits and one decimal, so a quantity may be fractional until a page's Calc rounds it
// with HoldingsAt.
inline constexpr std::string_view Quantity = "###,###,###.#";
}  // namespace bond_mask

// Both item sets wrap a ChoiceList id; the coupon page reads the chosen positions of its frequency
// and day count fields with ChoicePosition.
inline constexpr ChoiceItems kCouponFrequencyItems{ChoiceList::CouponFrequencies};
inline constexpr ChoiceItems kBondDayCountItems{ChoiceList::BondDayCountBases};
// Passed as DateInput's third argument: 3 for the settlement and 3 + 1 = 4 for the call and
// maturity dates.
inline constexpr int kPublisherDaysToSettlement = 3;

// The ids of a page's fields that Calc solves between, and of its holdings:
// the quantity and its present value, with the accrued interest where the
// page shows it.
struct BondPageFields {
  std::string_view price;
  std::string_view yield;
  std::string_view quantity;
  std::string_view presentValue;
  // dirtyPrice and withAccrual default to empty; PutHoldings skips the withAccrual field when it
  // is empty, so a page with no holding that includes accrued interest leaves it out.
  std::string_view dirtyPrice{};
  std::string_view withAccrual{};
};

// ---- Field shapes ------------------------------------------------------------------

constexpr FieldSpec WithMaskKind(FieldSpec field, MaskedField kind) {
  // The field arrives by value, so the caller's spec is untouched and the changed copy is
  // returned, which lets the builders below wrap a generic spec in one constexpr expression.
  field.maskKind = kind;
  return field;
}
// A price to eight decimals, typed or solved for.
constexpr FieldSpec PriceInput(std::string_view id, int help) {
  // Every price field gets the caption "Current Price?:" whatever its page; only the id and the
  // help number vary.
  return WithMaskKind(MoneyInput(id, "Current Price?:", bond_mask::Price), MaskedField::LongMoney)
      .Solvable()
      .Help(help);
}
// Same mask and LongMoney kind as PriceInput, but built from MoneyResult and not marked Solvable.
constexpr FieldSpec PriceResult(std::string_view id, std::string_view caption) {
  return WithMaskKind(MoneyResult(id, caption, bond_mask::Price), MaskedField::LongMoney);
}
// A yield or discount rate in percent, typed or solved for.
constexpr FieldSpec YieldInput(std::string_view id, std::string_view caption, int help,
                               FieldType type = FieldType::ExtendedReal) {
  // The type defaults to ExtendedReal, which NumberOf reads whole through ExtendedValue; any other
  // type is read as a double and widened.
  return WithMaskKind(RateInput(id, caption, bond_mask::Yield, type), MaskedField::LongDecimal)
      .Solvable()
      .Help(help);
}
constexpr FieldSpec YieldResult(std::string_view id, std::string_view caption) {
  return WithMaskKind(NumberResult(id, caption, bond_mask::Yield, FieldType::ExtendedReal),
                      MaskedField::LongDecimal);
}
constexpr FieldSpec DateResult(std::string_view id, std::string_view caption) {
  // Built from DateInput, then switched to the result kind and marked NotStored.
  return DateInput(id, caption).With(&FieldSpec::kind, FieldKind::Result).NotStored();
}
constexpr FieldSpec SettlementInput(std::string_view id, std::span<const std::string_view> rewrites) {
  // Help number 2402 is shared by every settlement field built here.
  return DateInput(id, "Settlement Date?:", kPublisherDaysToSettlement).Help(2402).Rewrites(rewrites);
}
// Call and maturity dates start the day after the settlement.
constexpr FieldSpec LaterDateInput(std::string_view id, std::string_view caption, int help,
                                   std::span<const std::string_view> rewrites) {
  return DateInput(id, caption, kPublisherDaysToSettlement + 1).Help(help).Rewrites(rewrites);
}
constexpr FieldSpec AmountInput(std::string_view id, std::string_view caption, int help) {
  // AmountInput and QuantityInput pass 100 to Publisher; PresentValueInput does not call it.
  return MoneyInput(id, caption).Publisher(100).Help(help);
}
constexpr FieldSpec QuantityInput(std::string_view id, std::string_view caption,
                                  std::span<const std::string_view> rewrites) {
  // A quantity counts bonds rather than money, so it is built from RateInput with the quantity
  // mask and a Double type.
  return RateInput(id, caption, bond_mask::Quantity, FieldType::Double)
      .Publisher(100)
      .Help(2411)
      .Rewrites(rewrites);
}
constexpr FieldSpec PresentValueInput(std::string_view id, std::string_view caption,
                                      std::span<const std::string_view> rewrites) {
  // The present value uses MoneyInput's own mask, unlike the prices, which use bond_mask::Price.
  return MoneyInput(id, caption).Help(2412).Rewrites(rewrites);
}

}  // namespace quandrel
