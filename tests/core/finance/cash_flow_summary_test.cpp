#include "core/finance/cash_flow_summary.h"

#include <gtest/gtest.h>

namespace quandrel {
namespace {

TEST(CashFlowSummaryTest, RoundsEachAmountAndEndsTheSpanAtTheLastRealFlow) {
  const CashFlowList list{{100, -1000}, {465, 600}, {830, 600}, {1195, 0.005}};
  const CashFlowSummary s = SummarizeCashFlows(list);
  EXPECT_EQ(s.outflows.Units(), -10000000);
  EXPECT_EQ(s.inflows.Units(), 12000050);  // 0.005 counts as 50 ten-thousandths
  EXPECT_EQ(s.net.Units(), 2000050);
  EXPECT_DOUBLE_EQ(s.spanYears, 2.0);  // ends at day 830, not at the 0.005
}

}  // namespace
}  // namespace quandrel
