#pragma once

// The Accelerated Payment calculator: what paying an extra amount every
// period from a given period on saves, and when the loan is paid off.

#include "core/calculator/calculator_model.h"
#include "core/loans/accelerated_payment_equation.h"
#include "core/loans/loan_calculator_fields.h"

namespace quandrel {

namespace accelerated_field {
using namespace loan_field;
inline constexpr std::string_view IncreaseStart = "IncreaseStartPeriod";
inline constexpr std::string_view ExtraAmount = "ExtraAmount";
inline constexpr std::string_view PeriodsToPayOff = "PeriodsToPayOff";
inline constexpr std::string_view InterestSaved = "InterestSaved";
}  // namespace accelerated_field

class AcceleratedPaymentModel : public CalculatorModel {
 public:
  static const CalculatorDefinition& Definition();

  explicit AcceleratedPaymentModel(const ModelServices& services);

 protected:
  // Continuous and simple compounding have no periods to run the loan by:
  // loan error 710.
  void Compute() override;

 private:
  AcceleratedPaymentEquation m_accelerated;
};

}  // namespace quandrel
