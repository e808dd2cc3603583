/*
 * Tests NpvEquation's two static sums and its stateful path. DatedNPV discounts each flow by its
 * day count over a 365-day year. PeriodicNPV discounts the first entry zero periods and each later
 * entry one more period. It ignores the day parts. The instance path takes its inputs through
 * SetDated or SetPeriodic and fills NPV and the totals when Calculate runs. Failures are read as
 * EFinanceException codes through ErrorCode.
 */
#include "core/finance/npv_equation.h"

#include <gtest/gtest.h>

#include "core/foundation/finance_exception.h"
#include "support/error_code.h"

namespace quandrel {
namespace {

using testing::ErrorCode;

// 1100 due in 365 days at 10% is worth 1100 / 1.1 = 1000, which cancels the -1000 paid on day 0.
TEST(DatedNPV, DiscountsByExactDaysOnA365DayYear) {
  EXPECT_NEAR(static_cast<double>(NpvEquation::DatedNPV({{0, -1000}, {365, 1100}}, 0.1L)), 0, 1e-12);
  // 1100 / 1.1^2 = 909.0909...
  EXPECT_NEAR(static_cast<double>(NpvEquation::DatedNPV({{0, -1000}, {730, 1100}}, 0.1L)), -90.909090909,
              1e-8);
  // Days that go backwards (10, then 9) give 411. A rate of -100% gives 425, since the discount
  // factor would be zero.
  EXPECT_EQ(ErrorCode<EFinanceException>([] { NpvEquation::DatedNPV({{10, -1000}, {9, 1100}}, 0.1L); }), 411);
  EXPECT_EQ(ErrorCode<EFinanceException>([] {
              NpvEquation::DatedNPV({{0, -1000}, {365, 1100}}, -1.0L);
            }),
            425);
}

TEST(PeriodicNPV, FirstFlowOnePeriodAfterTheInitialAmount) {
  // Both day parts are zero, yet 1100 is still discounted one period: -1000 + 1100 / 1.1 = 0.
  EXPECT_NEAR(static_cast<double>(NpvEquation::PeriodicNPV({{0, -1000}, {0, 1100}}, 1.0L, 0.1L)), 0, 1e-12);
  // -100 + 60/1.1 + 60/1.21 = 4.1322314...
  EXPECT_NEAR(static_cast<double>(NpvEquation::PeriodicNPV({{0, -100}, {0, 60}, {0, 60}}, 1.0L, 0.1L)),
              4.132231405, 1e-8);
}

TEST(NpvEquation, CalculateKeepsTheSummaryWhenTheSumFails) {
  const CashFlowList list{{50, -1000}, {10, 1100}};
  NpvEquation npv;
  npv.SetDated(list, 0.1);
  // The dates 50 then 10 are out of order, so the sum throws 411.
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { npv.Calculate(); }), 411);
  // After the failure NPV stays 0, but TotalInflows already holds 1100 as 11,000,000 units, at
  // four decimal places.
  EXPECT_EQ(npv.NPV, 0);
  EXPECT_EQ(npv.TotalInflows.Units(), 11000000);
  const CashFlowList good{{0, -1000}, {0, 1100}};
  // The same object then accepts periodic inputs and calculates normally.
  npv.SetPeriodic(good, 1.0, 0.1);
  npv.Calculate();
  EXPECT_NEAR(static_cast<double>(npv.NPV), 0, 1e-12);
}

}  // namespace
}  // namespace quandrel
