#include "core/advisors/advisor_loans.h"

#include <algorithm>
#include <stdexcept>

#include "core/advisors/advisor_exception.h"
#include "core/finance/rate_equation.h"
#include "core/foundation/choice_lists.h"

namespace quandrel::advisor {

double LoanPeriodicRate(double annualPct, int frequency, int compounding) {
  RateEquation rate;
  return static_cast<double>(
      rate.PeriodicRate(frequency, compounding, ratebasis::Ordinary, static_cast<Extended>(annualPct) / 100));
}

void GenerateLevelSchedule(SimpleNormalAmortSchedule& schedule, std::int32_t term, int frequency,
                           int compounding, double annualPct, double payment, double amount) {
  constexpr int kNormal = 0;
  constexpr int kNoInitialChargeMode = 0;
  schedule.SetInputs(term, frequency, 0.0, false, SimpleAmortScheduleBase::kAdjustPayment,
                     kNoInitialChargeMode, ratebasis::Ordinary, false, kNormal, compounding, annualPct / 100,
                     payment, amount);
  schedule.Generate();
}

int RowOfPeriods(const SimpleNormalAmortSchedule& schedule, std::int32_t periods) {
  return std::min(static_cast<int>(periods) - 1, schedule.LastRowIndex());
}

Currency AdvisorMoney(Extended value) {
  try {
    return Currency::FromExtended(value);
  } catch (const std::range_error&) {
    RaiseAdvisorError(advisor_error::kOutOfRange);
  }
}

}  // namespace quandrel::advisor
