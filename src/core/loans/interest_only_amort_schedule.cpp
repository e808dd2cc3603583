#include "core/loans/interest_only_amort_schedule.h"

#include "core/loans/flex_amortization_money.h"

namespace quandrel {

using flexmoney::Add;
using flexmoney::Sub;

void InterestOnlyAmortSchedule::BuildFirstPaymentRow() {
  // The shared first row already carries points paid with it once, in the
  // interest and in the payment; the payment is then that interest.
  FlexAmortSchedule::BuildFirstPaymentRow();
  FlexAmortRow& prev = Rows[0];
  FlexAmortRow& row = Rows[1];
  row.Payment = row.Interest;
  row.NegAm = 0.0;
  row.UnpaidInterest = 0.0;
  FinishRow(prev, row);
  if (m_in.Term <= 1) {
    SettleLastRow();
  }
}

void InterestOnlyAmortSchedule::BuildRows() {
  FlexAmortSchedule::BuildRows();
  SettleLastRow();
}

void InterestOnlyAmortSchedule::PriceBuiltRow(FlexAmortRow& prev, FlexAmortRow& row) {
  row.Interest = PeriodInterest(prev, row);
  row.Payment = row.Interest;
}

void InterestOnlyAmortSchedule::SettleLastRow() {
  if (Rows.size() < 2) {
    return;
  }
  FlexAmortRow& last = Rows.back();
  if (last.Extra != 0.0) {
    last.Principal = Sub(last.Principal, last.Extra);
    last.CumPrincipal = Sub(last.CumPrincipal, last.Extra);
    last.CumExtra = Sub(last.CumExtra, last.Extra);
    last.Balance = Add(last.Balance, last.Extra);
    last.Extra = 0.0;
  }
  const double x = last.Balance;
  if (x > 0.0) {
    last.Payment = Add(last.Payment, x);
    last.Principal = Add(last.Principal, x);
    last.CumPayments = Add(last.CumPayments, x);
    last.CumPrincipal = Add(last.CumPrincipal, x);
    last.Balance = 0.0;
  }
}

void InterestOnlyAmortSchedule::RecalcRowPayment(FlexAmortRow& /*prev*/, FlexAmortRow& row, bool /*isLast*/,
                                                 double& /*carried*/) {
  if (row.PaymentIsFree) {
    row.Payment = row.Interest;
  }
}

void InterestOnlyAmortSchedule::RecalcFinish() {
  SettleLastRow();
}

void InterestOnlyAmortSchedule::Recalc(const RowList* rows) {
  RecalcRows(rows);
}

}  // namespace quandrel
