#pragma once

// The Balloon Payment calculator: a loan whose last payment is a balloon.
// The amount, rate, balloon period, payment or balloon amount left at zero
// is solved from the others.

#include "core/calculator/calculator_model.h"
#include "core/loans/balloon_payment_equation.h"
#include "core/loans/loan_calculator_fields.h"

namespace quandrel {

namespace balloon_field {
using namespace loan_field;
inline constexpr std::string_view BalloonPeriod = "BalloonPeriod";
inline constexpr std::string_view Payment = "Payment";
inline constexpr std::string_view BalloonAmount = "BalloonAmount";
inline constexpr std::string_view TotalInterest = "TotalInterest";
}  // namespace balloon_field

class BalloonPaymentModel : public CalculatorModel {
 public:
  static const CalculatorDefinition& Definition();

  explicit BalloonPaymentModel(const ModelServices& services);

 protected:
  // Solves for the value left at zero (with none, the one solved last);
  // the schedule errors of the balloon searches pass on.
  void Compute() override;

 private:
  // Kept for the window's life: it remembers the unknown.
  BalloonPaymentEquation m_balloon;
};

}  // namespace quandrel
