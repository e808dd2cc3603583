#pragma once

// The Affordable House calculator: the loan a share of the buyer's income
// carries, and with the cash available the price of house it buys.

#include "core/calculator/calculator_model.h"
#include "core/loans/affordable_house_equation.h"
#include "core/loans/loan_calculator_fields.h"

namespace quandrel {

namespace affordable_field {
inline constexpr std::string_view Income = "AnnualIncome";
inline constexpr std::string_view Cash = "CashAvailable";
using loan_field::DefaultRate;
using loan_field::Rate;
inline constexpr std::string_view TotalPeriods = "TotalPeriods";
inline constexpr std::string_view TaxesAndInsurance = "TaxesAndInsurance";
inline constexpr std::string_view Maintenance = "Maintenance";
inline constexpr std::string_view PercentOfIncome = "PercentOfIncome";
inline constexpr std::string_view AmountFinanced = "AmountFinanced";
inline constexpr std::string_view HousePrice = "AffordableAmount";
inline constexpr std::string_view Conclusion = "Conclusion";
}  // namespace affordable_field

class AffordableHouseModel : public CalculatorModel {
 public:
  static const CalculatorDefinition& Definition();

  explicit AffordableHouseModel(const ModelServices& services);

  // The lines end with the result sentence, which ends the text.
  std::string CopyText() const override;

 protected:
  void Compute() override;
};

}  // namespace quandrel
