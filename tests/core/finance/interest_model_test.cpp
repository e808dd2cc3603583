/*
 * Checks the interest calculator model. An amount, day count, annual rate, compounding choice and
 * rate basis go into the Calculation record, and Calculate fills the future value, interest, APY
 * and daily periodic rate. FieldChanged keeps the start date, end date and day count consistent
 * with each other. Rate basis position 0 is Actual/360 and position 1 is Actual/365. Copy text and
 * report lines are compared byte for byte, and positions outside a choice list must raise
 * std::out_of_range.
 */
#include "core/finance/interest_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/shell_fixture.h"

namespace quandrel {
namespace {

namespace f = interest_field;

class InterestTest : public ::testing::Test, protected testing::ShellFixture {
 protected:
  InterestModel model{services};

  // Sets every input so no case depends on the one before, while leaving the dates as they are.
  void Enter(double amount, int days, double rate, int compounding, int basis) {
    model.Calculation.SetReal(f::Amount, amount);
    model.Calculation.SetInteger(f::Days, days);
    model.Calculation.SetReal(f::Rate, rate);
    model.Calculation.SetChoice(f::Compounding, compounding);
    model.Calculation.SetChoice(f::RateBasis, basis);
  }
  double Result(std::string_view id) const { return model.Calculation.Real(id); }
};

TEST_F(InterestTest, PublisherValues) {
  const CalculationRecord& r = model.Calculation;
  EXPECT_EQ(r.Real(f::Amount), 0);
  EXPECT_EQ(r.Date(f::StartDate), DateFromDMY(1, 1, 2026));
  EXPECT_EQ(r.Date(f::EndDate), DateFromDMY(1, 1, 2026));
  EXPECT_EQ(r.Text(f::StartDay), "Thursday");
  EXPECT_EQ(r.ChoiceText(f::Compounding), "Monthly");
  EXPECT_EQ(r.ChoiceText(f::RateBasis), "Actual/360");
  // The local default compounding differs from the calculation's own publisher value of Monthly.
  EXPECT_EQ(model.Options.localDefaults.ChoiceText("DefaultCompounding"), "Every 4 Weeks");
  EXPECT_EQ(model.Options.openWith, OpenWith::LastEntered);
  EXPECT_EQ(model.Options.defaultsFrom, DefaultsFrom::Publisher);
}

TEST_F(InterestTest, AnnualCompoundingOverAYearGivesTheNominalRate) {
  Enter(1000, 365, 5, compounding::Annually, 1);
  model.Calculate();
  EXPECT_DOUBLE_EQ(Result(f::FutureValue), 1050.00);
  EXPECT_DOUBLE_EQ(Result(f::Interest), 50.00);
  EXPECT_FLOAT_EQ(static_cast<float>(Result(f::APY)), 5.0f);
  // The daily rate here is interest per unit of amount per day, in percent: 50 / 1000 / 365 x 100
  // = 0.013699.
  EXPECT_FLOAT_EQ(static_cast<float>(Result(f::DailyRate)), static_cast<float>(50.0 / 1000 / 365 * 100));
}

TEST_F(InterestTest, SimpleAndContinuousInterest) {
  struct Case {
    int compounding, basis, days;
    double amount, rate, fv, daily;
  };
  const Case cases[] = {
      // Simple, Actual/360: PV (1 + n r / 360); the daily rate is r / 360.
      {compounding::Simple, 0, 90, 2500, 6, 2537.50, 6.0 / 360},
      {compounding::Simple, 1, 200, 1000, 7.3, 1040.00, 7.3 / 365},
      // Continuous: PV * 2.718281828^(n / Y * r); 10000 e^(0.08 * 180/360) = 10408.107741...
      {compounding::Continuous, 0, 180, 10000, 8, 10408.11, 408.11 / 10000 / 180 * 100},
  };
  for (const Case& c : cases) {
    Enter(c.amount, c.days, c.rate, c.compounding, c.basis);
    model.Calculate();
    EXPECT_NEAR(Result(f::FutureValue), c.fv, 1e-9) << c.compounding;
    EXPECT_NEAR(Result(f::Interest), c.fv - c.amount, 1e-9) << c.compounding;
    // Each expected daily rate equals the interest divided by amount and days, times 100; for
    // example 37.50 / 2500 / 90 x 100 = 6/360.
    EXPECT_FLOAT_EQ(static_cast<float>(Result(f::DailyRate)), static_cast<float>(c.daily)) << c.compounding;
  }
}

TEST_F(InterestTest, MonthlyCompoundingConvertsToTheDailyEquivalent) {
  // 6% compounded monthly over a 365-day year: 1000 (1.005)^12 after 365 days
  // on Actual/365 = 1061.68.
  Enter(1000, 365, 6, compounding::Monthly, 1);
  model.Calculate();
  // 1000 x 1.005^12 = 1061.678 is rounded to cents, which is why an exact double comparison holds.
  EXPECT_DOUBLE_EQ(Result(f::FutureValue), 1061.68);
  // On Actual/360 the same days earn 365/360 of the daily rate.
  Enter(1000, 360, 6, compounding::Monthly, 0);
  model.Calculate();
  EXPECT_DOUBLE_EQ(Result(f::FutureValue), 1061.68);
}

TEST_F(InterestTest, ZeroAmountOrDaysGiveNoYieldAndNoError) {
  // A zero amount, zero days or a negative amount each leave APY and the daily rate at zero
  // without raising.
  for (auto [amount, days] : {std::pair{0.0, 365}, std::pair{1000.0, 0}, std::pair{-500.0, 30}}) {
    Enter(amount, days, 5, compounding::Monthly, 0);
    EXPECT_NO_THROW(model.Calculate());
    EXPECT_EQ(Result(f::APY), 0) << amount << " " << days;
    EXPECT_EQ(Result(f::DailyRate), 0) << amount << " " << days;
  }
}

TEST_F(InterestTest, DamagedPositionsAreRefusedNotIndexed) {
  // Compounding position 12 and rate basis position 2 lie beyond their choice lists, so Calculate
  // must throw out_of_range rather than read past them.
  Enter(1000, 30, 5, 12, 0);
  EXPECT_THROW(model.Calculate(), std::out_of_range);
  Enter(1000, 30, 5, compounding::Monthly, 2);
  EXPECT_THROW(model.Calculate(), std::out_of_range);
}

TEST_F(InterestTest, DaysMoveTheOtherDate) {
  CalculationRecord& r = model.Calculation;
  const DayNumber start = DateFromDMY(1, 3, 2026);
  const DayNumber end = DateFromDMY(31, 3, 2026);
  struct Case {
    int days;
    DayNumber expectStart, expectEnd;
  };
  const Case cases[] = {
      {45, start, start + 45},  // the end date moves
      {-30, end - 30, end},     // the start date moves back from the end
      {0, start, end},          // nothing changes
  };
  for (const Case& c : cases) {
    r.SetDate(f::StartDate, start);
    r.SetDate(f::EndDate, end);
    r.SetInteger(f::Days, c.days);
    // An empty result from FieldChanged means the change was accepted.
    EXPECT_TRUE(model.FieldChanged(f::Days).empty());
    EXPECT_EQ(r.Date(f::StartDate), c.expectStart) << c.days;
    EXPECT_EQ(r.Date(f::EndDate), c.expectEnd) << c.days;
  }
  // -30 from 31 March is 1 March, a Sunday.
  r.SetDate(f::EndDate, end);
  r.SetInteger(f::Days, -30);
  model.FieldChanged(f::Days);
  EXPECT_EQ(r.Text(f::StartDay), "Sunday");
  // A count that would leave the calendar changes nothing.
  r.SetInteger(f::Days, 999999);
  // Counting 999999 days from 1 January 3000 would leave the calendar, so FieldChanged returns a
  // message and the end date keeps its value.
  r.SetDate(f::StartDate, DateFromDMY(1, 1, 3000));
  const DayNumber before = r.Date(f::EndDate);
  EXPECT_FALSE(model.FieldChanged(f::Days).empty());
  EXPECT_EQ(r.Date(f::EndDate), before);
}

TEST_F(InterestTest, DatesSetTheDays) {
  CalculationRecord& r = model.Calculation;
  r.SetDate(f::StartDate, DateFromDMY(15, 1, 2024));
  r.SetDate(f::EndDate, DateFromDMY(15, 3, 2024));
  // 15 January to 15 March 2024 is 16 + 29 + 15 = 60 days.
  model.FieldChanged(f::EndDate);
  EXPECT_EQ(r.Integer(f::Days), 60);  // 2024 is a leap year
  r.SetDate(f::EndDate, BadDate);
  model.FieldChanged(f::EndDate);
  EXPECT_EQ(r.Integer(f::Days), 60);  // an invalid date recomputes nothing
  // The end day name is cleared for the invalid date, while the day count stays as it was.
  EXPECT_EQ(r.Text(f::EndDay), "");
}

TEST_F(InterestTest, CopyTextByteForByte) {
  Enter(1000, 365, 5, compounding::Annually, 1);
  model.Calculation.SetDate(f::StartDate, DateFromDMY(1, 1, 2026));
  model.Calculation.SetDate(f::EndDate, DateFromDMY(1, 1, 2027));
  model.Calculate();
  model.SetTitle("Compound/Simple Interest Calculator 1");
  const std::string expected =
      "Compound/Simple Interest Calculator 1\r\n"
      "\r\n"
      "Amount?:                                  $1,000.00\r\n"
      "Number of Days? (#):                            365\r\n"
      "Annual Rate? (%):                            5.0000\r\n"
      "Start Date?:                    Thursday 01/01/2026\r\n"
      "End Date?:                        Friday 01/01/2027\r\n"
      "Compounding Period?:                       Annually\r\n"
      "Rate Basis?:                             Actual/365\r\n"
      "Interest for Term:                           $50.00\r\n"
      "Future Value:                             $1,050.00\r\n"
      "Annual Percentage Yield (APY):               5.0000\r\n"
      "Daily Periodic Rate:                       0.013699\r\n";
  // Amounts show a dollar sign and thousands separator, the rate shows four decimals and the daily
  // rate six, and each date is prefixed by its weekday name.
  EXPECT_EQ(model.CopyText(), expected);
}

TEST_F(InterestTest, ReportLinesUseTabsForTheColumns) {
  Enter(-2.5, 10, 0, compounding::Simple, 0);
  model.Calculate();
  const auto lines = model.ReportLines();
  // There are eleven report lines, one per field. A negative amount appears in parentheses, and
  // the start date's weekday sits before the tab with the date after it.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "\tAmount?:                          \t         ($2.50)");
  EXPECT_EQ(lines[3], "\tStart Date?:                Thursday\t01/01/2026");
  EXPECT_EQ(lines[5], "\tCompounding Period?:              \tSimple");
}

}  // namespace
}  // namespace quandrel
