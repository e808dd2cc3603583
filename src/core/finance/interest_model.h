/*
 * Declares the interest calculator model and the string ids of its fields; InterestModel uses
 * these ids as keys to read inputs from its calculation record and to write results back.
 */
#pragma once

// The Compound/Simple Interest calculator: interest, future value, APY and
// the daily rate of an amount over a number of days.

#include "core/calculator/calculator_model.h"
#include "core/finance/future_value_equation.h"
#include "core/finance/rate_equation.h"

namespace quandrel {

namespace interest_field {
inline constexpr std::string_view Amount = "Amount";
inline constexpr std::string_view Days = "NumberOfDays";
inline constexpr std::string_view Rate = "AnnualRate";
inline constexpr std::string_view StartDay = "StartDay";
inline constexpr std::string_view StartDate = "StartDate";
inline constexpr std::string_view EndDay = "EndDay";
inline constexpr std::string_view EndDate = "EndDate";
inline constexpr std::string_view Compounding = "Compounding";
inline constexpr std::string_view RateBasis = "RateBasis";
inline constexpr std::string_view Interest = "InterestForTerm";
inline constexpr std::string_view FutureValue = "FutureValue";
inline constexpr std::string_view APY = "APY";
inline constexpr std::string_view DailyRate = "DailyPeriodicRate";
}  // namespace interest_field

// Its FutureValueEquation carries PV, Interest and the term from the value step to the APY step
// within one Compute.
class InterestModel : public CalculatorModel {
 public:
  // Returns the same static definition that the constructor passes to CalculatorModel.
  static const CalculatorDefinition& Definition();

  explicit InterestModel(const ModelServices& services);

 protected:
  void Compute() override;

 private:
  RateEquation m_rate;
  FutureValueEquation m_fv;
};

}  // namespace quandrel
