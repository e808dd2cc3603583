/*
 * Each later row pays the entered level payment, its interest is priced from the previous row, and
 * the payment rule then applies.
 */
#include "core/loans/normal_amort_schedule.h"

namespace quandrel {

void NormalAmortSchedule::PriceBuiltRow(FlexAmortRow& prev, FlexAmortRow& row) {
  row.Payment = m_in.Payment.ToDouble();
  row.Interest = PeriodInterest(prev, row);
  ApplyPaymentRule(prev, row);
}

void NormalAmortSchedule::Recalc(const RowList* rows) {
  RecalcRows(rows);
}

}  // namespace quandrel
