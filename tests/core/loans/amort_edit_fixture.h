#pragma once

// A loan calculated through the Amortization Schedule's model, for the tests
// of the row edits behind Period Details and the Adjustments Form.

#include <gtest/gtest.h>

#include "core/loans/amort_model.h"
#include "support/amort_loan_entry.h"
#include "support/model_test_fixture.h"

namespace quandrel::testing {

class AmortEditTest : public ModelTest {
 protected:
  AmortModel model{services};

  static DayNumber Day(int month, int day, int year) { return DateFromDMY(day, month, year); }

  void Calculate(double amount, int periods, double rate, DayNumber origination, DayNumber firstPayment,
                 int paymentPosition = 5, int method = 0) {
    CalculateSolvedLoan(model, amount, periods, rate, origination, firstPayment, paymentPosition, method);
  }
  void CalculateTwoYearLoan() { testing::CalculateTwoYearLoan(model); }
};

}  // namespace quandrel::testing
