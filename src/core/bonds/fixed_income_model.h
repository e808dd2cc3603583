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

#include "core/bonds/bond_fields.h"
#include "core/bonds/fixed_income_equation.h"
#include "core/calculator/calculator_model.h"

namespace quandrel {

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
  // The active page's copy lines, or its report lines.
  std::vector<std::string> PageLines(bool report) const;

  FixedIncomeEquation m_fixedIncome;
  std::string m_notice;
  Extended m_discountAmount = 0;
};

}  // namespace quandrel
