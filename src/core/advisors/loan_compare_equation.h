#pragma once

// advisor::LoanCompareEquation: two loans side by side up to the year the
// property is sold. Each loan's payment, points, interest paid up to the
// sale and total cost; the conclusion names the cheaper loan.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/advisors/conclusion_text.h"
#include "core/foundation/global_types.h"
#include "core/foundation/locale_facts.h"

namespace quandrel::advisor {

struct LoanCompareLoan {
  Currency Amount;
  std::int16_t Payments = 0;
  int Frequency = 6;    // payment-period code (PaymentPeriods position + 1)
  int Compounding = 6;  // CompoundingPeriods position
  float Rate = 0;       // percent
  float PointsPct = 0;  // percent of the amount
  int PointsAre = 2;    // 2 "With First", 3 "Amortized"
};

struct LoanCompareResult {
  double Payment = 0;
  double Points = 0;
  double InterestPaid = 0;
  double TotalCost = 0;
};

class LoanCompareEquation {
 public:
  static constexpr int kPointsAmortized = 3;

  // The locale facts write the amounts of the conclusion.
  explicit LoanCompareEquation(LocaleFacts facts);

  // Stores the inputs, calculates and composes the conclusion. Errors (110
  // to 113, and the loan and schedule errors of impossible loans) stop at
  // once; the results then keep what was filled before the error.
  void SetInputs(const LoanCompareLoan& loan1, const LoanCompareLoan& loan2, std::int16_t soldAfterYears);
  void Calculate();
  void Compose();

  const std::array<LoanCompareLoan, 2>& Loans() const { return m_loans; }
  std::int16_t SoldAfterYears() const { return m_soldAfterYears; }

  // Loan 1 and loan 2.
  std::array<LoanCompareResult, 2> Results{};

  // The payments each loan has had by the sale: the smaller of its payments
  // per year times the years and its number of payments.
  std::int32_t PaymentsPaid(int loan) const;
  // Whether the property is sold before the loan is paid off.
  bool SoldBeforeEnd(int loan) const;

  const ConclusionText& Text() const { return m_text; }
  const std::vector<std::string>& Conclusion() const { return m_conclusion; }

 private:
  std::string Money(double amount) const;
  std::int32_t PaymentsToSale(int loan) const;

  LocaleFacts m_facts;
  std::array<LoanCompareLoan, 2> m_loans{};
  std::int16_t m_soldAfterYears = 0;
  ConclusionText m_text{1024, 1024, 1024, 1024};
  std::vector<std::string> m_conclusion;
};

}  // namespace quandrel::advisor
