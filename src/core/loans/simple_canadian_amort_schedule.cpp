/*
 * Restricts the level-payment schedule to semiannual compounding and monthly payments. It checks
 * both codes, then hands every input unchanged to the Normal schedule's SetInputs, and the Normal
 * BuildRows builds the rows.
 */
#include "core/loans/simple_canadian_amort_schedule.h"

#include "core/loans/schedule_exception.h"

namespace quandrel {
namespace {

constexpr int kSemiannualCompounding = 9;
constexpr int kMonthlyPayments = 6;

}  // namespace

void SimpleCanadianAmortSchedule::SetInputs(std::int32_t term, int paymentPeriod, double initialCharge,
                                            bool usRule, int adjustMode, int initialChargeMode, int rateBasis,
                                            bool inAdvance, int method, int compounding, double annualRate,
                                            double payment, double amount) {
  // Compounding is checked before the payment period, so inputs wrong in both raise 202.
  if (compounding != kSemiannualCompounding) {
    RaiseScheduleError(202);
  }
  if (paymentPeriod != kMonthlyPayments) {
    RaiseScheduleError(203);
  }
  SimpleNormalAmortSchedule::SetInputs(term, paymentPeriod, initialCharge, usRule, adjustMode,
                                       initialChargeMode, rateBasis, inAdvance, method, compounding,
                                       annualRate, payment, amount);
}

}  // namespace quandrel
