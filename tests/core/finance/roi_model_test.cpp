/*
 * Tests of the return-on-investment model. They cover the default fields and the gain, percentage,
 * annualized return and years for given amounts and dates. They also check that refused inputs
 * leave earlier results intact, the copied text and report lines, and saving the last calculation
 * under its captions. Each test writes inputs through Enter, calls Calculate and reads the results
 * by field id.
 */
#include "core/finance/roi_model.h"

#include <gtest/gtest.h>

#include "core/foundation/finance_exception.h"
#include "support/error_code.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

namespace f = roi_field;

using quandrel::testing::ErrorCode;

// The fixture base is constructed before the member, so services exists when model is built;
// settings from the same base is read back in the round-trip test.
class ROITest : public ::testing::Test, protected testing::ShellFixture {
 protected:
  RoiModel model{services};

  // Writes only the four inputs, so the results stay those of the last successful Calculate.
  void Enter(double invested, DayNumber start, double returned, DayNumber end) {
    model.Calculation.SetReal(f::Invested, invested);
    model.Calculation.SetDate(f::StartDate, start);
    model.Calculation.SetReal(f::Returned, returned);
    model.Calculation.SetDate(f::EndDate, end);
  }
  double Result(std::string_view id) const { return model.Calculation.Real(id); }
};

// With no stored defaults, the start and end dates are expected to be 1 and 2 January 2026 and the
// amount invested zero.
TEST_F(ROITest, PublisherDatesAreTodayAndTomorrow) {
  EXPECT_EQ(model.Calculation.Date(f::StartDate), DateFromDMY(1, 1, 2026));
  EXPECT_EQ(model.Calculation.Date(f::EndDate), DateFromDMY(2, 1, 2026));
  EXPECT_EQ(model.Calculation.Real(f::Invested), 0);
  EXPECT_TRUE(model.Definition().localDefaults.empty());
  EXPECT_TRUE(model.Definition().globalDefaults.empty());
}

TEST_F(ROITest, GainAndReturnWithoutCompounding) {
  struct Case {
    double invested, returned;
    int days;
    double gain, percent, annualized, years;
  };
  // Annualized is the percentage divided by the years, without compounding: 73 days is 73 / 365 =
  // 0.2 years, so 15% becomes 75%.
  const Case cases[] = {
      {1000, 1100, 730, 100, 10, 5, 2},     // two years: 10% is 5% a year
      {1000, 900, 365, -100, -10, -10, 1},  // a loss
      {2000, 2300, 73, 300, 15, 75, 0.2},   // a fifth of a year: 15% is 75% a year
  };
  const DayNumber start = DateFromDMY(1, 1, 2026);
  for (const Case& c : cases) {
    Enter(c.invested, start, c.returned, start + c.days);
    model.Calculate();
    EXPECT_DOUBLE_EQ(Result(f::Gain), c.gain) << c.days;
    EXPECT_NEAR(Result(f::Percentage), c.percent, 1e-9) << c.days;
    EXPECT_NEAR(Result(f::Annualized), c.annualized, 1e-4) << c.days;
    EXPECT_NEAR(Result(f::TotalYears), c.years, 1e-6) << c.days;
  }
}

TEST_F(ROITest, RefusedInputsKeepThePreviousResults) {
  const DayNumber start = DateFromDMY(1, 1, 2026);
  // A successful calculation first sets Gain to 100, the value that every refused case must leave
  // behind.
  Enter(1000, start, 1100, start + 730);
  model.Calculate();
  struct Case {
    double invested, returned;
    DayNumber end;
    int code;
  };
  // The second case has both amounts zero and the end before the start, yet expects 411, so the
  // date check runs before the amount check.
  const Case cases[] = {
      {1000, 1100, start, 411},    // the same day
      {0, 0, start - 1, 411},      // dates are checked first
      {0, 1100, start + 30, 405},  // nothing invested
      {1000, 0, start + 30, 405},  // nothing returned
  };
  for (const Case& c : cases) {
    Enter(c.invested, start, c.returned, c.end);
    EXPECT_EQ(ErrorCode<EFinanceException>([&] { model.Calculate(); }), c.code);
    EXPECT_DOUBLE_EQ(Result(f::Gain), 100);
  }
}

TEST_F(ROITest, CopyTextByteForByte) {
  Enter(1000, DateFromDMY(1, 1, 2026), 1100, DateFromDMY(1, 1, 2028));
  model.Calculate();
  model.SetTitle("Return on Investment (ROI) 2");
  // Lines end in CR LF and the title is followed by a blank line; values are right-aligned to one
  // column, and amounts carry a dollar sign and thousands separators.
  const std::string expected =
      "Return on Investment (ROI) 2\r\n"
      "\r\n"
      "Amount Invested?:                             $1,000.00\r\n"
      "Start Date?:                                 01/01/2026\r\n"
      "Amount Returned?:                             $1,100.00\r\n"
      "End Date?:                                   01/01/2028\r\n"
      "Gain or Loss:                                   $100.00\r\n"
      "Percentage Gain or Loss (%):                       10.0\r\n"
      "Annualized Return on Investment (%):                5.0\r\n"
      "Total Years:                                       2.00\r\n";
  EXPECT_EQ(model.CopyText(), expected);

  Enter(1000, DateFromDMY(1, 1, 2026), 900, DateFromDMY(1, 1, 2027));
  model.Calculate();
  const auto lines = model.ReportLines();
  // Report lines have no title: four inputs then four results, each a caption and a value
  // separated by tabs, with a loss shown in parentheses.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[3], "\tEnd Date?:                            \t      01/01/2027");
  EXPECT_EQ(lines[4], "\tGain or Loss:                         \t       ($100.00)");
}

TEST_F(ROITest, LastCalculationRoundTripsUnderTheCaptions) {
  Enter(1500, DateFromDMY(3, 2, 2020), 1750, DateFromDMY(3, 2, 2025));
  // Only inputs are saved, keyed by their captions including the accelerator ampersands; Gain or
  // Loss is not written.
  model.SaveLastCalculation();
  settings.SetCurrentKey("Return on Investment (ROI)");
  EXPECT_EQ(settings.ReadReal("Amount &Invested?:", 0), 1500);
  EXPECT_EQ(settings.ReadDate("End Da&te?:", BadDate), DateFromDMY(3, 2, 2025));
  EXPECT_FALSE(settings.ValueExists("Gain or Loss:"));

  // A second model on the same services loads the saved values back into an equal record.
  RoiModel other{services};
  ASSERT_TRUE(other.LoadLastCalculation());
  EXPECT_EQ(other.Calculation, model.Calculation);
}

}  // namespace
}  // namespace quandrel
