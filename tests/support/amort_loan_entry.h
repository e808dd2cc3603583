#pragma once

// A loan entered and calculated through the Amortization Schedule's model,
// for the tests of its row edits and of the dialogs that make them.

#include "core/foundation/date_arithmetic.h"
#include "core/loans/amort_model.h"
#include "support/amort_test_loan.h"

namespace quandrel::testing {

// Calculates a loan whose payment is solved (so every payment is free to be
// recomputed), monthly unless another payment period position is given,
// compounded as often as it is paid, without optimizing. `method` is the
// amortizing method's code.
inline void CalculateSolvedLoan(AmortModel& model, double amount, int periods, double rate,
                                DayNumber origination, DayNumber firstPayment, int paymentPosition = 5,
                                int method = 0) {
  EnterAmortLoan(model, amount, periods, rate, origination, firstPayment);
  CalculationRecord& page = model.Calculation;
  page.SetChoice(amort_field::PaymentPeriod, paymentPosition);
  page.SetChoice(amort_field::Compounding, paymentPosition + 1);
  page.SetChoice(amort_field::Method, method);
  model.Calculate();
}

// 5,000 at 12% over 24 monthly payments from 10 February 2026: 235.37 a
// month, 1% of the balance as each month's interest.
inline void CalculateTwoYearLoan(AmortModel& model) {
  CalculateSolvedLoan(model, 5000, 24, 12, DateFromDMY(10, 1, 2026), DateFromDMY(10, 2, 2026));
}

}  // namespace quandrel::testing
