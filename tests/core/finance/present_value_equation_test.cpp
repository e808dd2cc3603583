/*
 * Tests PresentValueEquation's static AnnuityPV, LumpSumPV and ContinuousPV. AnnuityPV takes the
 * periods, timing, payment, future value and rate per period. These return present values as
 * positive amounts, where a spreadsheet gives negative ones. Refused rates surface as
 * EFinanceException codes.
 */
#include "core/finance/present_value_equation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/foundation/finance_exception.h"
#include "support/error_code.h"

namespace quandrel {
namespace {

using testing::ErrorCode;

// Narrows Extended to double so that the gtest near-comparisons accept it.
double D(Extended x) {
  return static_cast<double>(x);
}

TEST(PresentValueEquation, AnnuityAndLumpSums) {
  // Spreadsheet help: PV(8%/12, 240, 500) = -59,777.15.
  EXPECT_NEAR(D(PresentValueEquation::AnnuityPV(240, 0, 500, 0, 0.08L / 12)), 59777.14585118802, 1e-9);
  // Payments at the start of each period are worth (1 + i) more.
  EXPECT_NEAR(D(PresentValueEquation::AnnuityPV(240, 1, 500, 0, 0.08L / 12)),
              59777.14585118802 * (1 + 0.08 / 12), 1e-8);
  // With a future value only, it is the lump sum.
  EXPECT_NEAR(D(PresentValueEquation::AnnuityPV(10, 0, 0, 1000, 0.05L)), 1000 / std::pow(1.05, 10), 1e-10);
  EXPECT_NEAR(D(PresentValueEquation::LumpSumPV(10, false, 1000, 0.05L)), 1000 / std::pow(1.05, 10), 1e-10);
  // A true flag discounts by simple interest: 1000 / (1 + 10 × 0.05) = 1000 / 1.5.
  EXPECT_NEAR(D(PresentValueEquation::LumpSumPV(10, true, 1000, 0.05L)), 1000 / 1.5, 1e-10);
  // Zero periods return the amount unchanged.
  EXPECT_EQ(PresentValueEquation::LumpSumPV(0, false, 1000, 0.05L), 1000.0L);
  // The ten-digit e: 1000 * 2.718281828^-0.5.
  EXPECT_NEAR(D(PresentValueEquation::ContinuousPV(1000, 0.05L, 10)), 1000 * std::pow(2.718281828, -0.5),
              1e-10);
}

TEST(PresentValueEquation, RefusesRatesWithoutAValue) {
  // AnnuityPV refuses a rate of zero or below with 407.
  EXPECT_EQ(ErrorCode<EFinanceException>([] { PresentValueEquation::AnnuityPV(12, 0, 100, 0, 0); }), 407);
  EXPECT_EQ(ErrorCode<EFinanceException>([] { PresentValueEquation::AnnuityPV(12, 0, 100, 0, -0.01L); }),
            407);
  // Rates that make the lump-sum discount factor zero give 425. In simple mode 1 + 4 × -0.25 = 0,
  // and compounded 1 + (-1) = 0.
  EXPECT_EQ(ErrorCode<EFinanceException>([] { PresentValueEquation::LumpSumPV(4, true, 100, -0.25L); }), 425);
  EXPECT_EQ(ErrorCode<EFinanceException>([] { PresentValueEquation::LumpSumPV(4, false, 100, -1); }), 425);
}

}  // namespace
}  // namespace quandrel
