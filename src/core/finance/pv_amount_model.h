#pragma once

// The Present Value of an Amount calculator: one future sum discounted back
// over a number of days.

#include "core/calculator/calculator_model.h"

namespace quandrel {

namespace pv_amount_field {
inline constexpr std::string_view FutureValue = "FutureValue";
inline constexpr std::string_view Days = "NumberOfDays";
inline constexpr std::string_view PresentDate = "PresentValueDate";
inline constexpr std::string_view FutureDate = "FutureValueDate";
inline constexpr std::string_view Rate = "AnnualDiscountRate";
inline constexpr std::string_view Compounding = "CompoundingFrequency";
inline constexpr std::string_view RateBasis = "RateBasis";
inline constexpr std::string_view PresentValue = "PresentValue";
inline constexpr std::string_view TotalYears = "TotalYears";
// Local defaults.
inline constexpr std::string_view DefaultCompounding = "DefaultCompoundingFrequency";
inline constexpr std::string_view DefaultRate = "DefaultAnnualDiscountRate";
}  // namespace pv_amount_field

// The number of days is a 16-bit count; a span of dates outside it is
// refused (finance error 428), never wrapped.
inline constexpr IntegerRange kPVAmountDaysRange{-32767, 32767};

class PvAmountModel : public CalculatorModel {
 public:
  static const CalculatorDefinition& Definition();

  explicit PvAmountModel(const ModelServices& services);

 protected:
  // Refuses a zero future value (406) and a day count outside its range
  // (428). A zero rate or zero days give the future value itself.
  void Compute() override;
};

}  // namespace quandrel
