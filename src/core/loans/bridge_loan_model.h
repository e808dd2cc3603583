#pragma once

// The Bridge Loan calculator: the second mortgage that closes the gap
// between a purchase price and the cash and first mortgage at hand, and the
// monthly payments of both mortgages.

#include "core/calculator/calculator_model.h"
#include "core/loans/bridge_loan_equation.h"

namespace quandrel {

namespace bridge_field {
inline constexpr std::string_view PurchasePrice = "PurchasePrice";
inline constexpr std::string_view Cash = "CashAvailable";
inline constexpr std::string_view FirstMortgage = "FirstMortgage";
inline constexpr std::string_view FirstTerm = "FirstTerm";
inline constexpr std::string_view FirstRate = "FirstRate";
inline constexpr std::string_view SecondRate = "SecondRate";
inline constexpr std::string_view FirstPayment = "FirstPayment";
inline constexpr std::string_view SecondPayment = "SecondPayment";
inline constexpr std::string_view BothPayments = "BothPayments";
inline constexpr std::string_view SecondMortgage = "SecondMortgage";
// Local defaults.
inline constexpr std::string_view DefaultFirstRate = "DefaultFirstRate";
inline constexpr std::string_view DefaultSecondRate = "DefaultSecondRate";
}  // namespace bridge_field

class BridgeLoanModel : public CalculatorModel {
 public:
  static const CalculatorDefinition& Definition();

  explicit BridgeLoanModel(const ModelServices& services);

 protected:
  void Compute() override;
};

}  // namespace quandrel
