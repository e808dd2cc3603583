#pragma once

// The Loan calculator: amount, term, rate and payment of a loan, the one
// left at zero solved from the other three, and the interest for the term.

#include "core/calculator/calculator_model.h"
#include "core/loans/loan_calculator_fields.h"
#include "core/loans/loan_equation.h"

namespace quandrel {

namespace loan_calc_field {
using namespace loan_field;
inline constexpr std::string_view Payment = "Payment";
inline constexpr std::string_view Interest = "InterestForTerm";
}  // namespace loan_calc_field

class LoanModel : public CalculatorModel {
 public:
  static const CalculatorDefinition& Definition();

  explicit LoanModel(const ModelServices& services);

 protected:
  // Solves for the value left at zero; with none left, for the one solved
  // last (finance error 418 when there is none yet); two zeros raise 708.
  void Compute() override;

 private:
  // Kept for the window's life: it remembers the unknown.
  LoanEquation m_loan;
};

}  // namespace quandrel
