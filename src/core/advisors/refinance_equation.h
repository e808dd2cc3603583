#pragma once

// advisor::RefinanceEquation: keeping a current loan against refinancing it, up
// to the year the property is sold. It weighs the interest of both loans
// (after taxes when the interest is deductible, discounted when a discount
// rate is given), the points, closing costs and prepayment penalty, what the
// difference in payments and in loan amounts could earn invested, and the
// deduction lost with the interest saved; then writes the conclusion in three
// paragraphs.

#include <cstdint>
#include <string>
#include <vector>

#include "core/advisors/conclusion_text.h"
#include "core/foundation/locale_facts.h"
#include "core/foundation/masks.h"

namespace quandrel::advisor {

struct RefinanceInputs {
  std::string AssetName;
  int Deductible = 0;  // Deductibility position: 0 "Deductible", 1 "Not Deductible"
  int PointsAre = 2;   // 2 "With First", 3 "Amortized" (the PointsTimings2 position + 2)
  std::int16_t SoldAfterYears = 0;
  float TaxBracket = 0;      // percent
  float DiscountRate = 0;    // percent
  int InvestDifference = 0;  // NoYes position
  // The current loan.
  std::string CurrentLender;
  double CurrentBalance = 0;
  std::int16_t PeriodsRemaining = 0;
  float CurrentRate = 0;     // percent
  int CurrentFrequency = 6;  // payment-period code (PaymentPeriods position + 1)
  // The possible loan.
  std::string PossibleLender;
  double NewAmount = 0;
  std::int16_t NewPayments = 0;
  float NewRate = 0;  // percent
  int NewFrequency = 6;
  float PointsPct = 0;  // percent of the new amount
  double MiscClosingCosts = 0;
  double PrepaymentPenalty = 0;
};

class RefinanceEquation {
 public:
  static constexpr int kPointsWithFirst = 2;
  static constexpr int kPointsAmortized = 3;

  // The masks and locale facts write the amounts of the conclusion.
  RefinanceEquation(FieldMasks masks, LocaleFacts facts);

  // Stores the inputs, calculates and writes the conclusion. Errors (114 to
  // 121, and the loan and schedule errors of impossible loans) stop at once;
  // the results then keep what was filled before the error.
  void SetInputs(const RefinanceInputs& inputs);
  void Calculate();

  const RefinanceInputs& Inputs() const { return m_in; }
  // The new amount as computed: with amortized points, the points are borrowed too.
  double NewAmount() const { return m_newAmount; }

  double CurrentPayment = 0;
  double NewPayment = 0;
  double SameBalancePayment = 0;
  double CurrentCost = 0;
  double NewCost = 0;
  double SameBalanceCost = 0;
  double InterestDifference = 0;
  double PaymentInvestmentGain = 0;
  double AmountInvestmentGain = 0;
  double LostDeductionTax = 0;
  double CurrentPrincipalPaid = 0;
  double NewPrincipalPaid = 0;
  double NetSavings = 0;
  double PointsAmount = 0;
  std::int16_t Horizon = 0;  // periods up to the sale

  // The bottom line (the third paragraph) for a net saving.
  std::string BottomLine(double netSavings) const;

  const ConclusionText& Text() const { return m_text; }
  // The conclusion as the Results page shows it.
  const std::vector<std::string>& Conclusion() const { return m_conclusion; }

 private:
  void ClearResults();
  void CheckInputs() const;
  void LoanCosts();
  void PaymentDifferenceGain();
  void AmountDifferenceGain();
  void Compose();
  void ComposeSavings(double c, double n, double p, bool taxed);
  void ComposeLargerLoan(double c, double n, double p, bool taxed);
  void ComposeInvestments();
  std::string Money(double amount) const;
  bool IsDeductible() const { return m_in.Deductible == 0; }

  FieldMasks m_masks;
  LocaleFacts m_facts;
  RefinanceInputs m_in;
  double m_newAmount = 0;
  int m_paymentsPerYear = 12;
  ConclusionText m_text{1024, 2048, 1024};
  std::vector<std::string> m_conclusion;
};

}  // namespace quandrel::advisor
