#pragma once

// The Remaining Balance calculator: the level payment of a loan and what is
// still owed after a given payment, read from its simple schedule.

#include "core/calculator/calculator_model.h"
#include "core/loans/loan_calculator_fields.h"

namespace quandrel {

namespace remaining_field {
using namespace loan_field;
inline constexpr std::string_view BalanceAfter = "BalanceAfterPayment";
inline constexpr std::string_view RemainingBalance = "RemainingBalance";
inline constexpr std::string_view Payment = "Payment";
}  // namespace remaining_field

class RemainingBalanceModel : public CalculatorModel {
 public:
  static const CalculatorDefinition& Definition();

  explicit RemainingBalanceModel(const ModelServices& services);

 protected:
  // "Canadian" sets monthly payments and semiannual compounding first; "No
  // Interest" has no schedule (215); a payment number outside the schedule
  // raises 201.
  void Compute() override;
};

}  // namespace quandrel
