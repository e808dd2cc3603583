// The MACRS Depreciation Calculator against the percentage tables of IRS
// Publication 946, "How To Depreciate Property", Appendix A: Table A-1 (3-,
// 5-, 7-, 10-, 15- and 20-year property, half-year convention), Table A-2
// (the same classes, mid-quarter convention, placed in service in the first
// quarter) and Table A-7a (nonresidential real property, 39 years,
// mid-month convention), row by row, each schedule computed by the model
// from its page as a user types it and presses Calc.
//
// The tables print each year's deduction as a percentage of the unadjusted
// basis, rounded to two decimals (three for 20-year property and real
// property), and the IRS adjusts the last digit of some rows so that each
// column sums to 100 %; a row may therefore differ from the exact schedule by
// a little more than half of the printed unit.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/depreciation/macrs_model.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

namespace f = macrs_field;

constexpr double kBasis = 100000.0;
constexpr double kTwoDecimals = 0.011;  // percentage points
constexpr double kThreeDecimals = 0.0011;

DepreciationRows Calculate(int method, int convention, int month, float period) {
  testing::ShellFixture fixture;
  MacrsModel model(fixture.services);
  CalculationRecord& r = model.Calculation;
  r.SetText(f::Asset, "Table column");
  r.SetReal(f::BookValue, kBasis);
  r.SetInteger(f::BusinessUsePct, 100);
  r.SetDate(f::DateInService, DateFromDMY(15, month, 2025));
  r.SetReal(f::RecoveryPeriod, period);
  r.SetReal(f::Section179, 0);
  r.SetChoice(f::Method, method);
  r.SetChoice(f::Convention, convention);
  model.Calculate();
  return model.Rows();
}

struct Column {
  const char* name;
  int method;
  float period;
  double tolerance;
  std::vector<double> percent;
};

void ExpectColumn(const Column& column, int convention, int month) {
  SCOPED_TRACE(column.name);
  const DepreciationRows rows = Calculate(column.method, convention, month, column.period);
  ASSERT_EQ(rows.size(), column.percent.size());
  double total = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_NEAR(rows[i].Depreciation / kBasis * 100.0, column.percent[i], column.tolerance)
        << "year " << i + 1;
    EXPECT_EQ(rows[i].YearLabel, std::to_string(2025 + i));
    total += rows[i].Depreciation;
  }
  EXPECT_NEAR(total, kBasis, 1e-6);
  EXPECT_NEAR(rows.back().AdjustedBasis, 0.0, 1e-6);
}

// Table A-1: 200 % declining balance for 3 to 10 years, 150 % for 15 and 20.
const Column kHalfYear[] = {
    {"3-year", depmethod::DB200, 3, kTwoDecimals, {33.33, 44.45, 14.81, 7.41}},
    {"5-year", depmethod::DB200, 5, kTwoDecimals, {20.00, 32.00, 19.20, 11.52, 11.52, 5.76}},
    {"7-year", depmethod::DB200, 7, kTwoDecimals, {14.29, 24.49, 17.49, 12.49, 8.93, 8.92, 8.93, 4.46}},
    {"10-year",
     depmethod::DB200,
     10,
     kTwoDecimals,
     {10.00, 18.00, 14.40, 11.52, 9.22, 7.37, 6.55, 6.55, 6.56, 6.55, 3.28}},
    {"15-year",
     depmethod::DB150,
     15,
     kTwoDecimals,
     {5.00, 9.50, 8.55, 7.70, 6.93, 6.23, 5.90, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91, 2.95}},
    {"20-year", depmethod::DB150, 20, kThreeDecimals, {3.750, 7.219, 6.677, 6.177, 5.713, 5.285, 4.888,
                                                       4.522, 4.462, 4.461, 4.462, 4.461, 4.462, 4.461,
                                                       4.462, 4.461, 4.462, 4.461, 4.462, 4.461, 2.231}},
};

TEST(MacrsCalculatorIrsTables, TableA1HalfYearConvention) {
  // Any month: the half-year convention takes half a year in the first year.
  for (const Column& column : kHalfYear) {
    for (const int month : {1, 7, 12}) {
      SCOPED_TRACE(month);
      ExpectColumn(column, irsconvention::HalfYear, month);
    }
  }
}

// Table A-2: placed in service in the first quarter, 10.5 of 12 months in
// the first year. (The second year of 20-year property is 7.008: the copy of
// the table read shows it cut to "7.00", but only 7.008 makes the column sum
// to 100.000, and it is 7.5 % of the 93.4375 % left after the first year.)
const Column kMidQuarterFirst[] = {
    {"3-year", depmethod::DB200, 3, kTwoDecimals, {58.33, 27.78, 12.35, 1.54}},
    {"5-year", depmethod::DB200, 5, kTwoDecimals, {35.00, 26.00, 15.60, 11.01, 11.01, 1.38}},
    {"7-year", depmethod::DB200, 7, kTwoDecimals, {25.00, 21.43, 15.31, 10.93, 8.75, 8.74, 8.75, 1.09}},
    {"10-year",
     depmethod::DB200,
     10,
     kTwoDecimals,
     {17.50, 16.50, 13.20, 10.56, 8.45, 6.76, 6.55, 6.55, 6.56, 6.55, 0.82}},
    {"15-year",
     depmethod::DB150,
     15,
     kTwoDecimals,
     {8.75, 9.13, 8.21, 7.39, 6.65, 5.99, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91, 5.90, 0.74}},
    {"20-year", depmethod::DB150, 20, kThreeDecimals, {6.563, 7.008, 6.482, 5.996, 5.546, 5.130, 4.746,
                                                       4.459, 4.459, 4.459, 4.459, 4.460, 4.459, 4.460,
                                                       4.459, 4.460, 4.459, 4.460, 4.459, 4.460, 0.557}},
};

TEST(MacrsCalculatorIrsTables, TableA2MidQuarterConventionFirstQuarter) {
  for (const Column& column : kMidQuarterFirst) {
    for (const int month : {1, 2, 3}) {
      SCOPED_TRACE(month);
      ExpectColumn(column, irsconvention::MidQuarter, month);
    }
  }
}

// Table A-7a, by month placed in service: the first recovery year, each of
// years 2 to 39, and year 40.
constexpr double kFirstYear[12] = {2.461, 2.247, 2.033, 1.819, 1.605, 1.391,
                                   1.177, 0.963, 0.749, 0.535, 0.321, 0.107};
constexpr double kFullYear = 2.564;
constexpr double kLastYear[12] = {0.107, 0.321, 0.535, 0.749, 0.963, 1.177,
                                  1.391, 1.605, 1.819, 2.033, 2.247, 2.461};

TEST(MacrsCalculatorIrsTables, TableA7aThirtyNineYearsMidMonth) {
  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE("month " + std::to_string(month));
    const DepreciationRows rows = Calculate(depmethod::StraightLine, irsconvention::MidMonth, month, 39.0f);
    ASSERT_EQ(rows.size(), 40u);
    // The printed first years step by a rounded twelfth of the full year
    // (0.214 % a month), which puts January 0.004 above 11.5 months of
    // 2.564 %; the schedule rounds its convention factor to three decimals
    // and its rate to five, which moves a row by up to 0.001 more.
    EXPECT_NEAR(rows.front().Depreciation / kBasis * 100.0, kFirstYear[month - 1], 0.006);
    for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
      EXPECT_NEAR(rows[i].Depreciation / kBasis * 100.0, kFullYear, kThreeDecimals) << "year " << i + 1;
    }
    EXPECT_NEAR(rows.back().Depreciation / kBasis * 100.0, kLastYear[month - 1], 0.006);
    EXPECT_NEAR(rows.back().AdjustedBasis, 0.0, 1e-6);
  }
}

}  // namespace
}  // namespace quandrel
