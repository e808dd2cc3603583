/*
 * Tests AmortChartRowIndexes and AmortChartPoints: which schedule rows become yearly chart points,
 * and what each chart kind reads from those rows. Table tests fix the row choice for several
 * schedule lengths and payment frequencies, and fix how Percent handles zero, tiny and NaN
 * figures. Fixture tests calculate real loans through AmortEditTest and compare every point of the
 * Amount, Percent and RunningTotals charts with the row it comes from. Row 0 is the origination
 * row and is never charted on its own.
 */
#include "core/loans/amort_chart_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/loans/amort_edit_fixture.h"

namespace quandrel {
namespace {

using testing::AmortEditTest;

// Row 0 is origination, so payments are rows 1 to rows-1. A point is each row whose index is a
// multiple of perYear, plus the last row when it ends a partial year. With 26 rows monthly,
// payments run 1..25, whole years end at 12 and 24, and 25 opens a third year, so it is added. A
// perYear of zero or below gives no points instead of dividing by it.
TEST(AmortChartRowIndexes, TheRowThatEndsEachYearOfPayments) {
  struct Case {
    std::size_t rows;
    int perYear;
    std::vector<std::size_t> indexes;
  };
  const Case cases[] = {
      {0, 12, {}},             // no schedule
      {1, 12, {}},             // only the origination row
      {13, 12, {12}},          // one whole year
      {7, 12, {6}},            // under a year: its last row as year 1
      {19, 12, {12, 18}},      // 18 months: the last year from its last row
      {25, 12, {12, 24}},      // whole years end on their own rows
      {26, 12, {12, 24, 25}},  // one payment into the third year
      {5, 1, {1, 2, 3, 4}},    // annual payments: every row
      {53, 26, {26, 52}},      // biweekly
      {10, 0, {}},             // no periods a year: nothing to count by
      {10, -4, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AmortChartRowIndexes(c.rows, c.perYear), c.indexes)
        << c.rows << " rows, " << c.perYear << " a year";
  }
}

// Principal is what is left of payment plus extra after interest, so interest and principal always
// add up to the total paid, which the percent cases rely on.
FlexAmortRow Row(double payment, double extra, double interest) {
  FlexAmortRow row;
  row.Payment = payment;
  row.Extra = extra;
  row.Interest = interest;
  row.Principal = payment + extra - interest;
  return row;
}

// Percent divides by payment plus extra, so Row(100, 50, 30) gives 30/150 = 20% interest and 80%
// principal, and interest of 125 on 100 gives 125% and -25%. A total of zero, or a fraction of a
// cent, gives 0 for all three figures. A NaN interest counts as 0, while principal (150 of 200)
// still gives 75%.
TEST(AmortChartPoints, PercentOfWhatTheRowPaysWithoutDividingByZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    FlexAmortRow row;
    AmortChartPoint percent;
  };
  FlexAmortRow damaged = Row(200, 0, 50);
  damaged.Interest = nan;
  const Case cases[] = {
      {"regular payment", Row(200, 0, 50), {1, 25, 75, 100}},
      {"the extra payment is part of the payment", Row(100, 50, 30), {1, 20, 80, 100}},
      {"interest above the payment", Row(100, 0, 125), {1, 125, -25, 100}},
      {"nothing paid: no allocation", Row(0, 0, 40), {1, 0, 0, 0}},
      {"a fraction of a cent paid", Row(0.001, 0, 0), {1, 0, 0, 0}},
      {"a figure that is no number counts as 0", damaged, {1, 0, 75, 100}},
  };
  for (const Case& c : cases) {
    // The default first row stands in for origination, so the one payment row at index 1 is both
    // the last row and year 1, which gives exactly one point.
    const std::vector<FlexAmortRow> rows{FlexAmortRow{}, c.row};
    const std::vector<AmortChartPoint> points = AmortChartPoints(rows, 12, AmortChartKind::Percent);
    ASSERT_EQ(points.size(), 1U) << c.name;
    EXPECT_NEAR(points[0].interest, c.percent.interest, 1e-9) << c.name;
    EXPECT_NEAR(points[0].principal, c.percent.principal, 1e-9) << c.name;
    EXPECT_EQ(points[0].payment, c.percent.payment) << c.name;
    for (const double figure : {points[0].interest, points[0].principal, points[0].payment}) {
      EXPECT_TRUE(std::isfinite(figure)) << c.name;
    }
  }
}

// Fixture that checks all three chart kinds of a calculated loan, row by row, against the schedule
// indexes the caller says end each year.
class AmortChartLoanTest : public AmortEditTest {
 protected:
  // The points of every chart of the loan, checked against the rows they
  // come from (one a year, numbered from 1).
  void ExpectPointsFromRows(const std::vector<std::size_t>& rowOfYear) {
    const AmortModel::RowList& rows = model.Rows();
    const auto amount = AmortChartPoints(model, AmortChartKind::Amount);
    const auto percent = AmortChartPoints(model, AmortChartKind::Percent);
    const auto totals = AmortChartPoints(model, AmortChartKind::RunningTotals);
    ASSERT_EQ(amount.size(), rowOfYear.size());
    ASSERT_EQ(percent.size(), rowOfYear.size());
    ASSERT_EQ(totals.size(), rowOfYear.size());
    for (std::size_t i = 0; i < rowOfYear.size(); ++i) {
      const FlexAmortRow& row = rows.at(rowOfYear[i]);
      const int year = static_cast<int>(i) + 1;
      SCOPED_TRACE(::testing::Message() << "year " << year << ", row " << rowOfYear[i]);
      // Amount charts the row's own figures, with payment plus extra as the total. Running totals
      // use the Cum fields in the same way.
      EXPECT_EQ(amount[i], (AmortChartPoint{year, row.Interest, row.Principal, row.Payment + row.Extra}));
      EXPECT_EQ(totals[i],
                (AmortChartPoint{year, row.CumInterest, row.CumPrincipal, row.CumPayments + row.CumExtra}));
      EXPECT_EQ(percent[i].year, year);
      EXPECT_EQ(percent[i].payment, 100);
      // Interest is divided by Payment alone here. This matches the charted total only while the
      // row's Extra is 0.
      EXPECT_NEAR(percent[i].interest, row.Interest / row.Payment * 100, 1e-9);
      // The looser tolerance allows for the rounding of two separate divisions.
      EXPECT_NEAR(percent[i].interest + percent[i].principal, 100, 1e-6);
      // The running totals add up as the rows do.
      EXPECT_NEAR(totals[i].interest + totals[i].principal, totals[i].payment, 0.005);
    }
  }
};

// 200,000 at 6% over 360 months gives 361 rows including origination. Years end at rows 12, 24,
// ..., 360, a whole number of years, so no extra point for a partial year.
TEST_F(AmortChartLoanTest, ThirtyYearMonthlyLoanHasAPointAYearFromEveryTwelfthRow) {
  Calculate(200000, 360, 6, Day(1, 15, 2026), Day(2, 15, 2026));
  ASSERT_EQ(model.Rows().size(), 361U);
  std::vector<std::size_t> rowOfYear;
  for (std::size_t year = 1; year <= 30; ++year) {
    rowOfYear.push_back(year * 12);
  }
  ExpectPointsFromRows(rowOfYear);

  const auto amount = AmortChartPoints(model, AmortChartKind::Amount);
  // 1,199.10 a month: interest falls and principal grows year by year.
  EXPECT_NEAR(amount.front().payment, 1199.10, 0.005);
  EXPECT_GT(amount.front().interest, amount.front().principal);
  EXPECT_LT(amount.back().interest, amount.back().principal);
  for (std::size_t i = 1; i < amount.size(); ++i) {
    // Interest must fall strictly from each year to the next, not just from the first year to the
    // last.
    EXPECT_LT(amount[i].interest, amount[i - 1].interest) << "year " << amount[i].year;
  }
  // By the last payment the whole amount is repaid.
  const auto totals = AmortChartPoints(model, AmortChartKind::RunningTotals);
  EXPECT_NEAR(totals.back().principal, 200000, 0.005);
  EXPECT_NEAR(totals.back().payment, model.Rows().back().CumPayments, 0.005);
}

// 18 monthly payments give 19 rows, so the points are row 12 and the last row, 18, as in the {19,
// 12} table case.
TEST_F(AmortChartLoanTest, EighteenMonthLoanEndsWithItsPartialYear) {
  Calculate(9000, 18, 9, Day(3, 1, 2026), Day(4, 1, 2026));
  ASSERT_EQ(model.Rows().size(), 19U);
  ExpectPointsFromRows({12, 18});
  const auto totals = AmortChartPoints(model, AmortChartKind::RunningTotals);
  EXPECT_NEAR(totals.back().principal, 9000, 0.005);
}

TEST_F(AmortChartLoanTest, QuarterlyLoanCountsFourRowsAYear) {
  // The paymentPosition argument 7 selects quarterly payments. Ten payments give points at rows 4
  // and 8, then row 10 for the partial third year.
  Calculate(20000, 10, 8, Day(1, 1, 2026), Day(4, 1, 2026), /*quarterly*/ 7);
  ASSERT_EQ(model.Rows().size(), 11U);
  ExpectPointsFromRows({4, 8, 10});
}

// The fixture's model is never calculated, so it has no rows and every kind yields nothing.
TEST_F(AmortChartLoanTest, NoScheduleNoPoints) {
  for (const AmortChartKind kind :
       {AmortChartKind::Amount, AmortChartKind::Percent, AmortChartKind::RunningTotals}) {
    EXPECT_TRUE(AmortChartPoints(model, kind).empty());
  }
}

}  // namespace
}  // namespace quandrel
