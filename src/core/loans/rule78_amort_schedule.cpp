/*
 * Builds the flexible schedule that splits the total finance charge by the Rule of 78: period k of
 * n gets (n - k + 1) / (n(n + 1)/2) of it. SetInputs accepts only the ordinary basis with
 * compounding equal to the payment period, and Recalc always ends in error 237.
 */
#include "core/loans/rule78_amort_schedule.h"

#include <cstdint>

#include "core/foundation/choice_lists.h"
#include "core/loans/flex_amortization_codes.h"
#include "core/loans/flex_amortization_money.h"
#include "core/loans/schedule_exception.h"

namespace quandrel {

using namespace flexcodes;

using flexmoney::Add;
using flexmoney::Cents;

void Rule78AmortSchedule::SetInputs(const FlexAmortInputs& inputs) {
  FlexAmortSchedule::SetInputs(inputs);
  if (inputs.RateBasis != ratebasis::Ordinary) {
    RaiseScheduleError(223);
  }
  if (inputs.Compounding != inputs.PaymentPeriod) {
    RaiseScheduleError(224);
  }
}

// With n = 12 the digits are 78: period 1 gets 12/78 of the total interest and period 12 gets
// 1/78. A term of zero or less gives 0.
double Rule78AmortSchedule::Rule78Interest(std::int32_t k) const {
  const Extended n = m_in.Term;
  if (!(n > 0.0L)) {
    return 0.0;
  }
  const Extended digits = n * (n + 1.0L) / 2.0L;
  return Cents((n - k + 1.0L) * static_cast<Extended>(m_totalInterest) / digits);
}

void Rule78AmortSchedule::BuildFirstPaymentRow() {
  StartFirstRow();
  FlexAmortRow& prev = Rows[0];
  FlexAmortRow& row = Rows[1];
  // The level payment already holds the Rule-of-78 share of the finance
  // charge; what is paid with the first payment besides it (points, odd
  // days) is added to both the interest and the payment.
  row.Interest = Rule78Interest(1);
  if (m_in.OddDaysPaidWhen == kOddWithFirst && m_oddInterest > 0.0) {
    row.Interest = Add(row.Interest, m_oddInterest);
    row.Payment = Add(row.Payment, m_oddInterest);
  }
  if (m_in.PointsPaidHow == kPointsWithFirst && m_pointsAmount > 0.0) {
    row.Interest = Add(row.Interest, m_pointsAmount);
    row.Payment = Add(row.Payment, m_pointsAmount);
  }
  ApplyPaymentRule(prev, row);
  FinishRow(prev, row);
}

void Rule78AmortSchedule::PriceBuiltRow(FlexAmortRow& prev, FlexAmortRow& row) {
  row.Payment = m_in.Payment.ToDouble();
  row.Interest = Rule78Interest(row.Period);
  ApplyPaymentRule(prev, row);
}

// A null list raises 229. Otherwise the rows are copied in before 237 is raised.
void Rule78AmortSchedule::Recalc(const RowList* rows) {
  if (rows == nullptr) {
    RaiseScheduleError(229);
  }
  Rows = *rows;
  RaiseScheduleError(237);
}

}  // namespace quandrel
