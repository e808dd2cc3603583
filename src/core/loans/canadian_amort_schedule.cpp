/*
 * Narrows the normal flexible schedule to semiannual compounding and monthly payments, rejecting
 * any other input before the base class stores it.
 */
#include "core/loans/canadian_amort_schedule.h"

#include "core/foundation/choice_lists.h"
#include "core/loans/flex_amortization_codes.h"
#include "core/loans/schedule_exception.h"

namespace quandrel {

using namespace flexcodes;

void CanadianAmortSchedule::SetInputs(const FlexAmortInputs& inputs) {
  if (inputs.Compounding != compounding::Semiannually) {
    RaiseScheduleError(202);
  }
  if (inputs.PaymentPeriod != kMonthlyPayments) {
    RaiseScheduleError(203);
  }
  NormalAmortSchedule::SetInputs(inputs);
}

}  // namespace quandrel
