/*
 * Validates the two dates and the two amounts, then derives the gain, the percentage return and a
 * yearly rate that simply divides that percentage by the term in 365-day years.
 */
#include "core/finance/roi_equation.h"

#include <cmath>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"

namespace quandrel {

void RoiEquation::SetInputs(DayNumber start, DayNumber end, double finalValue, double initialInvestment) {
  StartDate = start;
  EndDate = end;
  FinalValue = finalValue;
  InitialInvestment = initialInvestment;
  Validate();
}

void RoiEquation::Validate() const {
  const DayNumber start = StartDate;
  const DayNumber end = EndDate;
  if (!IsValidDate(start) || !IsValidDate(end)) {
    RaiseFinanceError(426);
  }
  if (start >= end) {
    RaiseFinanceError(411);
  }
  if (std::fabs(FinalValue) < 0.0001 || std::fabs(InitialInvestment) < 0.0001) {
    RaiseFinanceError(405);
  }
}

void RoiEquation::Calculate() {
  Validate();
  Gain = FinalValue - InitialInvestment;
  ROI = Gain / InitialInvestment * 100.0;
  TermYears = static_cast<float>(EndDate - StartDate) / 365.0f;
  // Example: 1000 grown to 1500 over 1827 days is 5.0055 years, 50% and 9.989% a year; Validate
  // keeps the term above zero and the investment away from zero, so neither division is by zero.
  AnnualizedROI = ROI / static_cast<double>(TermYears);
}

}  // namespace quandrel
