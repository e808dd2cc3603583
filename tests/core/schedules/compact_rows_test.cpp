/*
 * Checks the free functions behind compact-row editing. It covers whether a value fits the amount
 * or the rate field, the per-payment growth factor taken from an annual increase, the range check
 * for copying into periods, and the copying of an amount or a rate into a range. Copy From and
 * Copy To are numbers from 1 that map to positions From−1 to To−1, and the last row can never be
 * reached. Each refusal throws an EFinCFException code and leaves every row unchanged.
 */
#include "core/schedules/compact_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/schedules/schedule_test_support.h"

namespace quandrel {
namespace {

using testing::ErrorCode;

constexpr int kMonthly = 12;
// The exact text every refused period range must give, leading space included.
const std::string kRangeMessage = " 'Copy From' and/or 'Copy To' are not within the range.";

// `count` rows at positions 0.., each with the amount 50 and the rate 6.
CompactRows Rows(std::size_t count) {
  // Labels are the position's digits, and every date is 0.
  CompactRows rows;
  for (std::size_t i = 0; i < count; ++i) {
    rows.push_back({std::to_string(i), static_cast<std::int32_t>(i), 0, 50.0, 6.0});
  }
  return rows;
}

std::vector<double> Amounts(const CompactRows& rows) {
  std::vector<double> amounts;
  for (const CompactRow& row : rows) {
    amounts.push_back(row.amount);
  }
  return amounts;
}

TEST(CompactRowFields, HoldWhatTheirMasksShow) {
  struct Case {
    double value;
    bool amountFits;
    bool rateFits;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Amounts may show up to 999,999,999.99 with two decimals, and rates up to 99.9999 with four. A
  // value that rounds past these limits does not fit, and NaN and infinity never fit.
  const Case cases[] = {
      {0, true, true},
      {999'999'999.99, true, false},
      {-999'999'999.99, true, false},
      {999'999'999.995, false, false},  // shows as 1,000,000,000.00
      {99.9999, true, true},
      {-99.9999, true, true},
      {99.99995, true, false},  // shows as 100.0000
      {nan, false, false},
      {inf, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CompactAmountFits(c.value), c.amountFits);
    EXPECT_EQ(CompactRateFits(c.value), c.rateFits);
  }
}

TEST(CopyGrowthFactor, IsOneWithoutIncreaseAndRefusesMinusOneHundredPercent) {
  // The factor is 1 + increase / 100 / payments per year: 12% over 12 gives 1.01, 5% over 1 gives
  // 1.05, and −99% gives 0.01.
  EXPECT_EQ(CopyGrowthFactor(0, kMonthly), 1.0);
  EXPECT_EQ(CopyGrowthFactor(0, 0), 1.0);  // no division when there is nothing to grow
  EXPECT_DOUBLE_EQ(CopyGrowthFactor(12, kMonthly), 1.01);
  EXPECT_DOUBLE_EQ(CopyGrowthFactor(5, 1), 1.05);
  EXPECT_NEAR(CopyGrowthFactor(-99, 1), 0.01, 1e-15);
  // −100% would make the factor 0, and NaN has no factor. Both are refused with 539.
  EXPECT_EQ(ErrorCode<EFinCFException>([] { CopyGrowthFactor(-100, 1); }), 539);
  EXPECT_EQ(ErrorCode<EFinCFException>([] { CopyGrowthFactor(std::nan(""), 1); }), 539);
  // An increase with no payments per year is refused, while a zero increase returns 1 before any
  // division, as the line above checks.
  EXPECT_THROW(CopyGrowthFactor(5, 0), std::invalid_argument);
}

TEST(PeriodCopyRange, AllowsFromOneToTheRowBeforeTheLast) {
  struct Case {
    std::int32_t from;
    std::int32_t to;
    std::size_t rows;
    bool allowed;
  };
  const Case cases[] = {
      {1, 9, 10, true},                       // positions 0..8: every row but the last
      {8, 9, 10, true},                       // Copy From at rows - 2
      {1, 2, 3, true},                        // the smallest schedule a copy can reach
      {0, 5, 10, false},                      // Copy From below 1
      {1, 10, 10, false},                     // Copy To past rows - 1
      {9, 9, 10, false},                      // Copy From past rows - 2
      {5, 5, 10, false},                      // Copy From not below Copy To
      {6, 5, 10, false},  {1, 1, 10, false},  // Copy To below 2
      {1, 2, 2, false},                       // too few rows for any range
      {1, 2, 0, false},   {-5, 3, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << ".." << c.to << " of " << c.rows);
    const auto problem = PeriodCopyRangeProblem(c.from, c.to, c.rows);
    EXPECT_EQ(!problem.has_value(), c.allowed);
    if (problem) {
      EXPECT_EQ(*problem, kRangeMessage);
    }
  }
}

TEST(CopyAmountToPeriods, GrowsByThePeriodicShareOfTheAnnualIncrease) {
  CompactRows rows = Rows(6);
  // Numbers 2 to 5 are positions 1 to 4. The first gets 100, and each later one is 1.01 times the
  // one before.
  CopyAmountToPeriods(rows, 2, 5, 100, 12, kMonthly);
  // Positions 1..4; 12% a year is 1% a month.
  const std::vector<double> expected{50, 100, 101, 102.01, 103.0301, 50};
  const std::vector<double> amounts = Amounts(rows);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(amounts[i], expected[i], 1e-9) << "position " << i;
  }
  EXPECT_EQ(rows[2].rate, 6.0);  // rates untouched
}

TEST(CopyAmountToPeriods, WithoutGrowthWritesTheSameAmount) {
  CompactRows rows = Rows(5);
  // Numbers 1 to 4 are positions 0 to 3, all given −250.5 with no growth.
  CopyAmountToPeriods(rows, 1, 4, -250.5, 0, kMonthly);
  EXPECT_EQ(Amounts(rows), (std::vector<double>{-250.5, -250.5, -250.5, -250.5, 50}));
}

TEST(CopyAmountToPeriods, RefusesAndChangesNothing) {
  struct Case {
    const char* what;
    std::int32_t from;
    std::int32_t to;
    double amount;
    double growth;
    int code;
  };
  // Every amount is checked before any row is written: 999,999,999 × 1.01 is too wide even though
  // the first amount fits, yet the rows must still equal a fresh list.
  const Case cases[] = {
      {"range past the row before the last", 1, 6, 100, 0, 537},
      {"range reversed", 4, 2, 100, 0, 537},
      {"amount wider than its field", 1, 3, 1e9, 0, 535},
      {"amount not a number", 1, 3, std::nan(""), 0, 535},
      // The first amount fits; the one grown from it does not.
      {"growth past the field", 1, 3, 999'999'999.0, 12, 535},
      {"growth of -100%", 1, 3, 100, -100, 539},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CompactRows rows = Rows(6);
    EXPECT_EQ(ErrorCode<EFinCFException>(
                  [&] { CopyAmountToPeriods(rows, c.from, c.to, c.amount, c.growth, kMonthly); }),
              c.code);
    EXPECT_EQ(rows, Rows(6));
  }
}

TEST(CopyRateToPeriods, WritesTheRangeOrRefusesIt) {
  CompactRows rows = Rows(6);
  // Numbers 3 to 5 are positions 2 to 4. Amounts stay as they were.
  CopyRateToPeriods(rows, 3, 5, 7);
  EXPECT_EQ(rows[1].rate, 6.0);
  EXPECT_EQ(rows[2].rate, 7.0);
  EXPECT_EQ(rows[4].rate, 7.0);
  EXPECT_EQ(rows[5].rate, 6.0);
  EXPECT_EQ(Amounts(rows), Amounts(Rows(6)));

  const CompactRows before = rows;
  // Copy From 0 fails the range check (537). 100 and NaN fail the rate field (538). None of them
  // writes a row.
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { CopyRateToPeriods(rows, 0, 3, 7); }), 537);
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { CopyRateToPeriods(rows, 1, 3, 100); }), 538);
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { CopyRateToPeriods(rows, 1, 3, std::nan("")); }), 538);
  EXPECT_EQ(rows, before);
}

}  // namespace
}  // namespace quandrel
