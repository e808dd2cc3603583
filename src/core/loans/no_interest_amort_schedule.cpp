/*
 * Makes the fixed-principal flexible schedule run without interest: each row's note and accrual
 * rates are zero. The only interest is the points, booked on the origination row or on the first
 * payment row depending on how they are paid. Every row otherwise pays the fixed principal per
 * period.
 */
#include "core/loans/no_interest_amort_schedule.h"

#include "core/loans/flex_amortization_codes.h"
#include "core/loans/flex_amortization_money.h"

namespace quandrel {

using namespace flexcodes;

using flexmoney::Add;

// The base builds the row first and its values are then overwritten. The whole advance stays as
// balance, and the row's payment is the points, or zero.
void NoInterestAmortSchedule::BuildOriginationRow() {
  FlexAmortSchedule::BuildOriginationRow();
  FlexAmortRow& row = Rows[0];
  // No interest: no odd-days interest, and points only when paid in cash.
  m_oddInterest = 0.0;
  row.Balance = row.Advance;
  row.Principal = 0.0;
  row.Interest = m_in.PointsPaidHow == kPointsWithOrigination ? m_pointsAmount : 0.0;
  row.Payment = row.Interest;
  row.CumPayments = row.Payment;
  row.CumPrincipal = 0.0;
  row.CumInterest = row.Interest;
  row.NoteRate = 0.0;
  row.AccrualRate = 0.0;
}

// Sets m_principalPerPeriod, which PriceBuiltRow reuses as every later payment, so this row must
// be built before those rows.
void NoInterestAmortSchedule::BuildFirstPaymentRow() {
  StartFirstRow();
  m_principalPerPeriod = FixedPrincipal();
  FlexAmortRow& prev = Rows[0];
  FlexAmortRow& row = Rows[1];
  row.NoteRate = 0.0;
  row.AccrualRate = 0.0;
  row.Interest = 0.0;
  row.Payment = m_principalPerPeriod;
  if (m_in.PointsPaidHow == kPointsWithFirst && m_pointsAmount > 0.0) {
    row.Interest = m_pointsAmount;
    row.Payment = Add(row.Payment, m_pointsAmount);
  }
  UpdateNegAm(prev, row);
  FinishRow(prev, row);
}

void NoInterestAmortSchedule::PriceBuiltRow(FlexAmortRow& /*prev*/, FlexAmortRow& row) {
  row.NoteRate = 0.0;
  row.AccrualRate = 0.0;
  row.Interest = 0.0;
  row.Payment = m_principalPerPeriod;
}

// The interest is set before the base recalculation runs, so the first row keeps its charges and
// later rows have none.
void NoInterestAmortSchedule::RecalcRowPayment(FlexAmortRow& prev, FlexAmortRow& row, bool isLast,
                                               double& carried) {
  // No interest; the first payment still carries points paid with it.
  row.Interest = prev.Period == 0 ? FirstRowCharges() : 0.0;
  FixedPrincipalAmortSchedule::RecalcRowPayment(prev, row, isLast, carried);
}

void NoInterestAmortSchedule::Recalc(const RowList* rows) {
  RecalcRows(rows);
}

}  // namespace quandrel
