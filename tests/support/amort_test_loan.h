#pragma once

#include "core/foundation/global_types.h"
#include "core/loans/amort_model.h"

namespace quandrel::testing {

// A monthly loan with monthly compounding whose payment is the unknown;
// payments are neither optimized nor recomputed after a zero payment.
inline void EnterAmortLoan(AmortModel& loan, double amount, int periods, double rate, DayNumber origination,
                           DayNumber firstPayment) {
  CalculationRecord& r = loan.Calculation;
  r.SetReal(amort_field::Amount, amount);
  r.SetInteger(amort_field::InitialPeriods, periods);
  r.SetReal(amort_field::AnnualRate, rate);
  r.SetReal(amort_field::Payment, 0);
  r.SetDate(amort_field::OriginationDate, origination);
  r.SetDate(amort_field::FirstPaymentDate, firstPayment);
  SetSettingFlag(loan.Settings, amort_setting::OptimizePayments, false);
  SetSettingFlag(loan.Settings, amort_setting::RecalcPmtAfterZero, false);
}

}  // namespace quandrel::testing
