/*
 * Builds a schedule where each payment is a fixed share of principal plus that period's interest,
 * so payments fall as the balance shrinks. The first row can also carry points and odd-day
 * interest; recalculation re-derives the share from row 0 and spreads any new advance over the
 * rows after it.
 */
#include "core/loans/fixed_principal_amort_schedule.h"

#include <cstddef>

#include "core/loans/flex_amortization_codes.h"
#include "core/loans/flex_amortization_money.h"

namespace quandrel {

using namespace flexcodes;

using flexmoney::Add;
using flexmoney::Cents;

void FixedPrincipalAmortSchedule::BuildFirstPaymentRow() {
  const FirstPeriodInterest interest = StartFirstRow();
  m_principalPerPeriod = FixedPrincipal();
  FlexAmortRow& prev = Rows[0];
  FlexAmortRow& row = Rows[1];
  row.Interest = interest.period;
  // Points and odd-day interest are added to the interest, so they raise the first payment on top
  // of the principal share.
  if (m_in.PointsPaidHow == kPointsWithFirst && m_pointsAmount > 0.0) {
    row.Interest = Add(row.Interest, m_pointsAmount);
  }
  if (m_in.OddDaysPaidWhen == kOddWithFirst && m_oddInterest > 0.0) {
    row.Interest = Add(row.Interest, m_oddInterest);
  }
  row.Payment = Add(m_principalPerPeriod, row.Interest);
  ApplyPaymentRule(prev, row);
  FinishRow(prev, row);
}

void FixedPrincipalAmortSchedule::PriceBuiltRow(FlexAmortRow& prev, FlexAmortRow& row) {
  row.Interest = PeriodInterest(prev, row);
  row.Payment = Add(m_principalPerPeriod, row.Interest);
  ApplyPaymentRule(prev, row);
}

void FixedPrincipalAmortSchedule::RecalcRowPayment(FlexAmortRow& prev, FlexAmortRow& row, bool /*isLast*/,
                                                   double& /*carried*/) {
  if (prev.Period == 0) {
    m_principalPerPeriod = FixedPrincipal();  // of what row 0 finances
  }
  // New money lent in a row is spread over the rows after it. The rows
  // after it include this one, so the count is never zero.
  if (prev.Period > 0 && prev.Advance > 0.0 && prev.PaymentIsFree) {
    // Example: 13 rows (row 0 plus 12) with prev.Period 4 give 13 - 4 - 1 = 8 rows, so a balance
    // of 8000 spreads as 1000 each.
    const std::size_t after = Rows.size() - static_cast<std::size_t>(prev.Period) - 1;
    if (after > 0) {
      m_principalPerPeriod = Cents(static_cast<Extended>(prev.Balance) / static_cast<Extended>(after));
    }
  }
  // Rows whose payment is not free keep the payment already set on them.
  if (row.PaymentIsFree) {
    row.Payment = Add(m_principalPerPeriod, row.Interest);
  }
}

void FixedPrincipalAmortSchedule::Recalc(const RowList* rows) {
  RecalcRows(rows);
}

}  // namespace quandrel
