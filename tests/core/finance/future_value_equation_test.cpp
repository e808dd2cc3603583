/*
 * Exercises the annuity, lump-sum, fractional and continuous future values of FutureValueEquation.
 * Each call leaves PV and Interest set on the object, and AnnualPercentageYield then works from
 * that state.
 */
#include "core/finance/future_value_equation.h"
#include "core/finance/value_rounding.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/foundation/finance_exception.h"
#include "support/error_code.h"

namespace quandrel {
namespace {

using testing::ErrorCode;

// Narrows Extended to double so EXPECT_NEAR can compare it.
double D(Extended x) {
  return static_cast<double>(x);
}

TEST(FutureValueEquation, AnnuityMatchesTheSpreadsheetExamples) {
  struct Case {
    int n, due;
    Extended pv, pmt, i;
    double fv;
  };
  const Case cases[] = {
      {12, 0, 0, 1000, 0.01L, 12682.50},       // FV(1%, 12, -1000)
      {35, 1, 0, 2000, 0.11L / 12, 82846.25},  // FV(11%/12, 35, -2000, , 1)
      {10, 1, 500, 200, 0.005L, 2581.40},      // FV(0.5%, 10, -200, -500, 1)
  };
  for (const Case& c : cases) {
    FutureValueEquation fv;
    // Payments are entered as positive amounts where the spreadsheet uses negatives. A due value
    // of 1 means payments fall at the start of each period.
    EXPECT_NEAR(D(fv.AnnuityFV(c.n, c.due, c.pv, c.pmt, c.i)), c.fv, 1e-9) << c.fv;
    EXPECT_EQ(fv.PV, c.pv);
    // Interest is the future value less the present value, so for an annuity it includes the
    // payments themselves.
    EXPECT_NEAR(D(fv.Interest), c.fv - D(c.pv), 1e-9);
  }
}

TEST(FutureValueEquation, ZeroPeriodsAndZeroRates) {
  FutureValueEquation fv;
  // With zero periods, the present value is only rounded to cents.
  EXPECT_EQ(fv.AnnuityFV(0, 0, 1234.56L, 100, 0.01L), CentsRound(1234.56L));
  EXPECT_NEAR(D(fv.Interest), 0, 1e-12);
  // A zero rate is the sum of what was put in, not a division by zero.
  EXPECT_NEAR(D(fv.AnnuityFV(12, 1, 100, 50, 0)), 700, 1e-12);
  // A tiny rate keeps its tiny interest.
  EXPECT_NEAR(D(fv.AnnuityFV(12, 0, 0, 1000000, 1e-12L)), 12000000.00, 1e-6);

  // Too small a present value or rate: no growth, the value is only rounded.
  EXPECT_NEAR(D(fv.LumpSumFV(10, false, 0.009L, 0.05L)), 0.01, 1e-15);
  // 0.009 at 5% over ten periods is returned as 0.01, and Interest is measured against the
  // unrounded 0.009.
  EXPECT_NEAR(D(fv.Interest), 0.001, 1e-15);
  EXPECT_NEAR(D(fv.LumpSumFV(10, false, 100, 1e-8L)), 100, 1e-15);
}

TEST(FutureValueEquation, LumpSumsContinuousAndFractional) {
  FutureValueEquation fv;
  EXPECT_NEAR(D(fv.LumpSumFV(365, false, 1000, 0.05L / 365)), 1051.27, 1e-9);
  // The true flag gives simple growth: 1000 (1 + 10 x 0.05) = 1500, and likewise 1000 (1 + 2.5 x
  // 0.1) = 1250 below.
  EXPECT_NEAR(D(fv.LumpSumFV(10, true, 1000, 0.05L)), 1500, 1e-9);
  EXPECT_NEAR(D(fv.LumpSumFVFractional(false, 1000, 2.5L, 0.1L)), D(CentsRound(1000 * std::pow(1.1L, 2.5L))),
              1e-9);
  EXPECT_NEAR(D(fv.LumpSumFVFractional(true, 1000, 2.5L, 0.1L)), 1250, 1e-9);
  // The expected value uses e truncated to 2.718281828, as written.
  EXPECT_NEAR(D(fv.ContinuousFV(1000, 2, 0.05L)), D(CentsRound(1000 * std::pow(2.718281828L, 0.1L))), 1e-9);
  EXPECT_NEAR(D(fv.ContinuousFV(1000, 0.00005L, 0.05L)), 1000, 1e-12);
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { fv.LumpSumFVFractional(false, 1000, 0.5L, -2); }), 425);
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { fv.LumpSumFV(100000, false, 1e300L, 1e30L); }), 427);
}

TEST(FutureValueEquation, AnnualPercentageYield) {
  FutureValueEquation fv;
  fv.LumpSumFV(365, false, 1000, 0.05L / 365);  // 1,051.27
  fv.YearDays = 365;
  fv.TermDays = 365;
  // AnnualPercentageYield needs LumpSumFV to run first for PV and Interest. 51.27 of interest on
  // 1000 over 365 of 365 days is 5.127%.
  EXPECT_NEAR(D(fv.AnnualPercentageYield()), 5.127, 1e-12);
  fv.TermDays = 730;  // the same interest over two years
  EXPECT_NEAR(D(fv.AnnualPercentageYield()), (std::sqrt(1.05127) - 1) * 100, 1e-10);
  fv.TermDays = 0;
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { fv.AnnualPercentageYield(); }), 422);
  fv.TermDays = 365;
  fv.PV = 0;
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { fv.AnnualPercentageYield(); }), 422);
}

}  // namespace
}  // namespace quandrel
