#pragma once

// The Fixed Income/Bond Calculator: price and yield of four kinds of
// security, each on a page of its own that shares the one calculation
// record: coupon bonds, discounted or zero-coupon bonds, securities that pay
// their interest at maturity (certificates of deposit) and US Treasury
// bills. On every page the price or the yield (the discount rate) is left at
// zero and Calc solves for it; the page's other results follow.

#include <string>
#include <string_view>
#include <vector>

#include "core/bonds/fixed_income_equation.h"
#include "core/calculator/calculator_model.h"

namespace quandrel {

namespace bond_field {
// Page 0, "Bond w/Coupons".
inline constexpr std::string_view Price = "Price";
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
inline constexpr int Coupon = 0;
inline constexpr int Discount = 1;
inline constexpr int AtMaturity = 2;
inline constexpr int TBill = 3;
inline constexpr int Count = 4;
}  // namespace bond_page

class FixedIncomeModel : public CalculatorModel {
 public:
  // What the last Calc solved for, on whichever page it ran.
  static constexpr int kSolvedNothing = 0;
  static constexpr int kSolvedPrice = 7;
  static constexpr int kSolvedYield = 8;

  static const CalculatorDefinition& Definition();

  explicit FixedIncomeModel(const ModelServices& services);

  // 0 before the window's first Calc, kSolvedPrice or kSolvedYield after it;
  // shared by the four pages, changed only by a Calc that succeeds (Reset
  // keeps it).
  int SolvedFor() const;
  // The active page's price field when the last Calc solved a price, its
  // yield (discount rate) field when it solved a yield; empty before.
  std::string_view SolvedField() const override;
  // After a Calc of the coupon page: the note that a yield could not be
  // found (lines divided by CR LF); empty when both yields were found or the
  // Calc was on another page.
  std::string CalculationNotice() const override;
  // Redemption value minus price of the last Calc of the discount page.
  Extended DiscountAmount() const { return m_discountAmount; }

  // The publisher's values, with each page's settlement moved off a weekend.
  void InitCalculation() override;
  // The day count of every page but the T-bill's from the global setting,
  // the coupon rate from the global annual rate, and "Monthly" coupons.
  void ApplyGlobalDefaults() override;
  // The coupon rate, frequency and day counts from the local defaults, and
  // the dates from the days to settlement.
  void ApplyLocalDefaults() override;
  // Reset keeps what the last Calc solved for.
  void Reset() override;

  // Keeps each page's dates in order, and holdings and present values in
  // step.
  std::string FieldChanged(std::string_view id) override;

  // The active page's copy text and report.
  std::string CopyText() const override;
  std::vector<std::string> ReportLines() const override;
  void PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const override;

 protected:
  // The active page: solves for its price or its yield and fills its
  // results.
  void Compute() override;

 private:
  // Moves the settlement dates of the publisher's values off a weekend and
  // the call and maturity dates past them.
  void PutOpeningDates();
  // The pages' computations: each leaves its results on the record; the
  // coupon page returns the note of a yield it could not find.
  std::string ComputeCouponBond(bool solveYield);
  void ComputeDiscountBond(bool solveYield);
  void ComputeAtMaturity(bool solveYield);
  void ComputeTBill(bool solveYield);
  // The active page's copy lines, or its report lines.
  std::vector<std::string> PageLines(bool report) const;

  FixedIncomeEquation m_fixedIncome;
  std::string m_notice;
  Extended m_discountAmount = 0;
};

}  // namespace quandrel
