// The amortizing methods other than level payments: interest only, fixed
// principal, no interest and the Rule of 78.

#include <cstddef>

#include "core/foundation/choice_lists.h"
#include "core/loans/flex_amortization.h"
#include "core/loans/flex_amortization_codes.h"
#include "core/loans/flex_amortization_money.h"
#include "core/loans/schedule_exception.h"

namespace quandrel {

using namespace flexcodes;

using flexmoney::Add;
using flexmoney::Cents;
using flexmoney::Sub;

// ------------------------------------------------------- interest only ----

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

// ----------------------------------------------------- fixed principal ----

void FixedPrincipalAmortSchedule::BuildFirstPaymentRow() {
  const FirstPeriodInterest interest = StartFirstRow();
  m_principalPerPeriod = FixedPrincipal();
  FlexAmortRow& prev = Rows[0];
  FlexAmortRow& row = Rows[1];
  row.Interest = interest.period;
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
    const std::size_t after = Rows.size() - static_cast<std::size_t>(prev.Period) - 1;
    if (after > 0) {
      m_principalPerPeriod = Cents(static_cast<Extended>(prev.Balance) / static_cast<Extended>(after));
    }
  }
  if (row.PaymentIsFree) {
    row.Payment = Add(m_principalPerPeriod, row.Interest);
  }
}

void FixedPrincipalAmortSchedule::Recalc(const RowList* rows) {
  RecalcRows(rows);
}

// --------------------------------------------------------- no interest ----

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

void NoInterestAmortSchedule::RecalcRowPayment(FlexAmortRow& prev, FlexAmortRow& row, bool isLast,
                                               double& carried) {
  // No interest; the first payment still carries points paid with it.
  row.Interest = prev.Period == 0 ? FirstRowCharges() : 0.0;
  FixedPrincipalAmortSchedule::RecalcRowPayment(prev, row, isLast, carried);
}

void NoInterestAmortSchedule::Recalc(const RowList* rows) {
  RecalcRows(rows);
}

// --------------------------------------------------------- Rule of 78 ----

void Rule78AmortSchedule::SetInputs(const FlexAmortInputs& inputs) {
  FlexAmortSchedule::SetInputs(inputs);
  if (inputs.RateBasis != ratebasis::Ordinary) {
    RaiseScheduleError(223);
  }
  if (inputs.Compounding != inputs.PaymentPeriod) {
    RaiseScheduleError(224);
  }
}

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

void Rule78AmortSchedule::Recalc(const RowList* rows) {
  if (rows == nullptr) {
    RaiseScheduleError(229);
  }
  Rows = *rows;
  RaiseScheduleError(237);
}

}  // namespace quandrel
