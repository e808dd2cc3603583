/*
 * Tests two calculators that read a list of BusinessItem rows and stop at the first row whose
 * quantity is zero. GrossProfitEquation writes each counted row's cost and sale totals, sums them,
 * and turns the profit into a margin on sales and a return on cost. A zero base gives a percentage
 * of zero. WeightedAverageEquation averages unit prices weighted by quantity and tracks the lowest
 * and highest unit values. Both refuse non-finite or overflowing input with error code 608 and
 * keep the results of the previous call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "core/business/general_business_exception.h"
#include "core/business/gross_profit_equation.h"
#include "core/business/weighted_average_equation.h"
#include "support/error_code.h"

namespace quandrel {
namespace {

using testing::ErrorCode;

// Builds a row from its quantity and unit prices, with both totals set to -1.
BusinessItem Item(std::int32_t quantity, double unitCost, double unitSale) {
  BusinessItem item;
  item.Quantity = quantity;
  item.UnitCost = unitCost;
  item.UnitSale = unitSale;
  // Marks totals the walk must not touch.
  item.ItemCost = -1;
  item.ItemSale = -1;
  return item;
}

TEST(GrossProfitEquation, TotalsTheItemsBeforeTheFirstZeroQuantity) {
  std::vector<BusinessItem> items = {Item(10, 2.5, 4), Item(5, 10, 12), Item(0, 7, 9), Item(3, 1, 1)};
  GrossProfitEquation profit;
  profit.Calculate(items);
  EXPECT_EQ(items[0].ItemCost, 25);
  EXPECT_EQ(items[0].ItemSale, 40);
  EXPECT_EQ(items[1].ItemCost, 50);
  EXPECT_EQ(items[1].ItemSale, 60);
  // The stopping item gets its own totals, 0 x its prices; later items are left alone.
  EXPECT_EQ(items[2].ItemCost, 0);
  EXPECT_EQ(items[2].ItemSale, 0);
  EXPECT_EQ(items[3].ItemCost, -1);
  EXPECT_EQ(items[3].ItemSale, -1);

  // Only the first two rows count: cost 25 + 50 = 75, sale 40 + 60 = 100, quantity 10 + 5 = 15.
  EXPECT_EQ(profit.TotalCost, 75);
  EXPECT_EQ(profit.TotalSale, 100);
  EXPECT_EQ(profit.GrossProfit, 25);
  EXPECT_EQ(profit.TotalQuantity, 15);
  EXPECT_DOUBLE_EQ(profit.MarginPct, 25);           // 25 / 100
  EXPECT_DOUBLE_EQ(profit.ReturnPct, 100.0 / 3.0);  // 25 / 75
}

TEST(GrossProfitEquation, PercentagesOfAZeroBaseAreZero) {
  struct Case {
    std::vector<BusinessItem> items;
    double margin;
    double returnPct;
  };
  const Case cases[] = {
      {{Item(4, 0, 5), Item(2, 0, 1)}, 100, 0},  // no cost: profit is all of the sales
      {{Item(3, 2, 0)}, 0, -100},                // no sales
      {{Item(0, 2, 3)}, 0, 0},                   // nothing counted
      {{}, 0, 0},
  };
  // Each case uses a new equation, so no totals carry over from the case before.
  for (Case c : cases) {
    GrossProfitEquation profit;
    profit.Calculate(c.items);
    EXPECT_DOUBLE_EQ(profit.MarginPct, c.margin);
    EXPECT_DOUBLE_EQ(profit.ReturnPct, c.returnPct);
  }
}

// The first call leaves totals 6, 8 and 2, which must survive all three refusals below.
TEST(GrossProfitEquation, ValuesBeyondRangeAreRefusedBeforeAnythingIsWritten) {
  GrossProfitEquation profit;
  std::vector<BusinessItem> good = {Item(2, 3, 4)};
  profit.Calculate(good);

  const std::int32_t most = std::numeric_limits<std::int32_t>::max();
  // Two largest 32-bit quantities sum past the int32 range.
  std::vector<BusinessItem> tooMany = {Item(most, 1, 1), Item(most, 1, 1)};
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { profit.Calculate(tooMany); }), 608);
  EXPECT_EQ(tooMany[0].ItemCost, -1);

  std::vector<BusinessItem> notANumber = {Item(1, 1, 1),
                                          Item(1, std::numeric_limits<double>::quiet_NaN(), 1)};
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { profit.Calculate(notANumber); }), 608);
  EXPECT_EQ(notANumber[0].ItemCost, -1);

  // The largest int32 times 1e308 overflows a double even though each input is finite.
  std::vector<BusinessItem> overflow = {Item(most, 1e308, 1)};
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { profit.Calculate(overflow); }), 608);

  EXPECT_EQ(profit.TotalCost, 6);
  EXPECT_EQ(profit.TotalSale, 8);
  EXPECT_EQ(profit.TotalQuantity, 2);
}

TEST(WeightedAverageEquation, AveragesWeightedByQuantity) {
  const std::vector<BusinessItem> items = {Item(10, 2, 3), Item(30, 4, 5), Item(0, 1, 1), Item(7, 0.5, 9)};
  WeightedAverageEquation average;
  average.Calculate(items);
  // The row with zero quantity ends the walk, so the last row's 0.5 and 9 never reach the totals
  // or the extremes. Cost 140 over 40 units gives 3.5; sale 180 over 40 gives 4.5.
  EXPECT_EQ(average.TotalCost, 140);  // 20 + 120
  EXPECT_EQ(average.TotalSale, 180);  // 30 + 150
  EXPECT_DOUBLE_EQ(average.AvgCost, 3.5);
  EXPECT_DOUBLE_EQ(average.AvgSale, 4.5);
  EXPECT_EQ(average.LowestCost, 2);
  EXPECT_EQ(average.LowestSale, 3);
  EXPECT_EQ(average.HighestCost, 4);
  EXPECT_EQ(average.HighestSale, 5);
}

// A zero first row counts nothing, yet its unit prices seed the lowest values while the highest
// values stay 0.
TEST(WeightedAverageEquation, EmptyFirstRowKeepsItsUnitValuesAsLowest) {
  const std::vector<BusinessItem> items = {Item(0, 6, 8), Item(5, 1, 1)};
  WeightedAverageEquation average;
  average.Calculate(items);
  EXPECT_EQ(average.TotalCost, 0);
  EXPECT_EQ(average.TotalSale, 0);
  EXPECT_EQ(average.AvgCost, 0);
  EXPECT_EQ(average.AvgSale, 0);
  EXPECT_EQ(average.LowestCost, 6);
  EXPECT_EQ(average.LowestSale, 8);
  EXPECT_EQ(average.HighestCost, 0);
  EXPECT_EQ(average.HighestSale, 0);
}

// Quantities 3 and -3 sum to 0, so no average is divided out and both stay 0.
TEST(WeightedAverageEquation, QuantitiesSummingBelowOneGiveNoAverage) {
  // A return (negative quantity) cancels the purchase: no division by 0.
  const std::vector<BusinessItem> items = {Item(3, 2, 5), Item(-3, 2, 5)};
  WeightedAverageEquation average;
  average.Calculate(items);
  EXPECT_EQ(average.TotalCost, 0);
  EXPECT_EQ(average.AvgCost, 0);
  EXPECT_EQ(average.AvgSale, 0);

  WeightedAverageEquation empty;
  empty.Calculate({});
  EXPECT_EQ(empty.LowestCost, 0);
  EXPECT_EQ(empty.AvgSale, 0);

  // An infinite unit cost is refused, and TotalSale keeps 2 x 3 = 6 from the call before.
  const std::vector<BusinessItem> bad = {Item(1, std::numeric_limits<double>::infinity(), 1)};
  average.Calculate(std::vector<BusinessItem>{Item(2, 1, 3)});
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { average.Calculate(bad); }), 608);
  EXPECT_EQ(average.TotalSale, 6);
}

}  // namespace
}  // namespace quandrel
