// The Future Value Schedule calculator model: the schedule of the inputs
// against hand-worked periods and a running computation of interest, taxes
// and inflation, edited rows recomputed, the year tabs, the copy texts and
// the ".fv" file (its layout byte by byte, its bounds, all-or-nothing loads).

#include "core/schedules/future_value_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/io/binary_reader.h"
#include "core/report/printer_font.h"
#include "core/report/recording_canvas.h"
#include "core/schedules/cash_flow_rows.h"
#include "core/schedules/pv_series_model.h"
#include "support/model_test_fixture.h"

namespace quandrel {
namespace {

namespace f = future_value_field;
using testing::Bytes;
using testing::ErrorCode;

// These are positions in the choice lists rather than codes: the file test reads kMonthlyPosition
// back from the header's payment-period field, and arrears is position 0.
constexpr int kMonthlyPosition = 5;  // payment periods: Monthly
constexpr int kAdvance = 1;          // payment methods: Advance

// The model is built once per test on the fixture's services, and the file tests also use the
// fixture's folder and settings.
class FutureValueModelTest : public testing::ModelTest {
 protected:
  // 1,000 now and 100 at the end of each month for 12 months at 12%
  // compounded monthly, from 15 January 2026.
  void HundredAMonth() {
    // InitCalculation comes first, so fields this helper does not set (tax, inflation, payment
    // method) go back to their initial values. Tests that call the helper twice depend on that.
    model.InitCalculation();
    CalculationRecord& r = model.Calculation;
    r.SetReal(f::PresentValue, 1000);
    r.SetReal(f::Deposit, 100);
    r.SetInteger(f::TotalPeriods, 12);
    r.SetReal(f::AnnualRate, 12);
    r.SetDate(f::StartDate, DateFromDMY(15, 1, 2026));
    r.SetChoice(f::PaymentPeriod, kMonthlyPosition);
    r.SetChoice(f::Compounding, compounding::Monthly);
  }

  FutureValueModel model{services};
};

// The cents rule of the interest: two decimals, a remainder above 0.45 of a
// cent going up.
double Cents(double x) {
  // Adding 1e-9 before the floor keeps a product that lands just under a whole cent from losing
  // it. The remainder rule then turns 10.0046 into 10.01 but leaves 10.0045 at 10.00, since 0.45
  // is not above 0.45 + 1e-9.
  const double cents = std::floor(x * 100 + 1e-9);
  return (cents + (x * 100 - cents > 0.45 + 1e-9 ? 1 : 0)) / 100;
}

// Rounds to four decimals, with halves going away from zero; it is used for the tax and inflation
// amounts of the running computation.
double Round4(double x) {
  return std::round(x * 10000) / 10000;
}

// In arrears, row 0 holds the starting 1,000 with no interest. Row 1 earns 1% of 1,000 = 10 and
// adds the 100 deposit, giving 1,110. TotalInvested is 1,000 + 12 × 100 = 2,200, and the ending
// date falls exactly twelve months on.
TEST_F(FutureValueModelTest, TheFirstPeriodInArrearsAndInAdvance) {
  HundredAMonth();
  model.Calculate();
  ASSERT_EQ(model.Rows().size(), 13U);
  EXPECT_DOUBLE_EQ(model.Rows()[0].Balance, 1000.0);
  EXPECT_DOUBLE_EQ(model.Rows()[1].Interest, 10.0);
  EXPECT_DOUBLE_EQ(model.Rows()[1].Balance, 1110.0);
  // The whole year: 1,000 (1.01)^12 + 100 ((1.01)^12 - 1) / 0.01, within the
  // cents each month rounds.
  const double growth = std::pow(1.01, 12);
  EXPECT_NEAR(model.Calculation.Real(f::FutureValue), 1000 * growth + 100 * (growth - 1) / 0.01, 0.05);
  EXPECT_DOUBLE_EQ(model.Calculation.Real(f::TotalInvested), 2200.0);
  EXPECT_EQ(model.Calculation.Date(f::EndingDate), DateFromDMY(15, 1, 2027));
  EXPECT_NEAR(model.Calculation.Real(f::TotalYears), 1.0, 1e-6);

  HundredAMonth();
  // In advance, row 0 earns interest too: 1% of 1,000 = 10 gives 1,010. Row 1 then earns 1% of
  // 1,010 + 100 = 11.10, for 1,121.10.
  model.Calculation.SetChoice(f::PaymentMethod, kAdvance);
  model.Calculate();
  EXPECT_DOUBLE_EQ(model.Rows()[0].Interest, 10.0);
  EXPECT_DOUBLE_EQ(model.Rows()[0].Balance, 1010.0);
  EXPECT_DOUBLE_EQ(model.Rows()[1].Interest, 11.1);
  EXPECT_DOUBLE_EQ(model.Rows()[1].Balance, 1121.1);
}

TEST_F(FutureValueModelTest, OnePeriodIsRefusedAndChangesNothing) {
  HundredAMonth();
  model.Calculate();
  const FutureValueModel::RowList rows = model.Rows();
  const double futureValue = model.Calculation.Real(f::FutureValue);
  model.Calculation.SetInteger(f::TotalPeriods, 1);
  // Too few periods (530) and no money at all (531) both throw before anything changes, so the
  // rows and future value of the last good computation stay as they were.
  EXPECT_EQ(ErrorCode([&] { model.Calculate(); }), 530);
  EXPECT_EQ(model.Rows(), rows);
  EXPECT_EQ(model.Calculation.Real(f::FutureValue), futureValue);
  model.Calculation.SetInteger(f::TotalPeriods, 12);
  model.Calculation.SetReal(f::PresentValue, 0);
  model.Calculation.SetReal(f::Deposit, 0);
  EXPECT_EQ(ErrorCode([&] { model.Calculate(); }), 531);
  EXPECT_EQ(model.Rows(), rows);
}

// Two and a half years of monthly deposits with a 28% marginal tax rate and
// 3% inflation, against a running computation: the year's interest is taxed
// in the last row of each calendar year but the final one, the inflation
// loss each month is 0.25% of the previous net value, and the net value
// moves with the balance, the tax and the loss.
TEST_F(FutureValueModelTest, TaxesAndInflationAgreeWithARunningComputation) {
  // The same 1,000 and 100 a month at 1% a month, stretched to 30 months from mid-June. The run
  // crosses two calendar year ends and finishes in a December that is still not taxed.
  HundredAMonth();
  model.Calculation.SetInteger(f::TotalPeriods, 30);
  model.Calculation.SetDate(f::StartDate, DateFromDMY(15, 6, 2026));
  model.Calculation.SetReal(f::TaxRate, 28);
  model.Calculation.SetReal(f::InflationRate, 3);
  model.Calculate();
  const auto& rows = model.Rows();
  ASSERT_EQ(rows.size(), 31U);

  // Row k is dated the 15th, k months after June 2026: the year changes
  // after rows 6 (December 2026) and 18 (December 2027).
  const auto yearEndsAfter = [](int k) { return k == 6 || k == 18; };
  // balance and real both start at the opening 1,000. yearInterest builds up from the last taxed
  // row and is cleared when tax is charged.
  double balance = 1000;
  double real = 1000;
  double yearInterest = 0;
  double taxes = 0;
  double loss = 0;
  for (int k = 1; k <= 30; ++k) {
    const double previousBalance = balance;
    const double previousReal = real;
    // Each row's interest is 1% of the previous balance, kept to cents, and the 100 deposit is
    // added in arrears.
    const double interest = Cents(balance * 0.01);
    balance = balance + interest + 100;
    yearInterest += interest;
    double tax = 0;
    if (yearEndsAfter(k)) {
      tax = -Round4(yearInterest * 0.28);
      yearInterest = 0;
    }
    // Inflation works on the previous row's net value. At k = 1 it is 0.0025 × 1,000 = 2.5, so
    // real becomes 1,000 + 110 − 2.5 = 1,107.5.
    const double inflation = -Round4(0.03 / 12 * previousReal);
    real = balance - previousBalance + previousReal + tax + inflation;
    taxes += tax;
    loss += inflation;
    // Each tolerance follows the rounding its amount goes through: half a cent for interest, the
    // fourth decimal for tax and inflation, and a cent for the accumulated net value.
    EXPECT_NEAR(rows[k].Interest, interest, 0.005) << k;
    EXPECT_NEAR(rows[k].Tax, tax, 0.0001) << k;
    EXPECT_NEAR(rows[k].InflationAdjustment, inflation, 0.0002) << k;
    EXPECT_NEAR(rows[k].RealBalance, real, 0.01) << k;
  }
  EXPECT_LT(rows[6].Tax, 0.0);
  EXPECT_LT(rows[18].Tax, 0.0);
  EXPECT_EQ(rows[30].Tax, 0.0);  // the final partial year is not taxed
  const CalculationRecord& r = model.Calculation;
  EXPECT_NEAR(r.Real(f::FutureValue), balance, 0.01);
  EXPECT_NEAR(r.Real(f::TaxesPaid), taxes, 0.01);
  EXPECT_NEAR(r.Real(f::InflationLoss), loss, 0.01);
  EXPECT_NEAR(r.Real(f::NetFutureValue), real, 0.01);
  // 1,000 plus 30 deposits of 100.
  EXPECT_DOUBLE_EQ(r.Real(f::TotalInvested), 4000.0);
}

TEST_F(FutureValueModelTest, YearTabOneHoldsTheRowsOfTheStartingYear) {
  HundredAMonth();
  model.Calculation.SetInteger(f::TotalPeriods, 24);
  model.Calculation.SetDate(f::StartDate, DateFromDMY(15, 3, 2026));
  model.Calculate();
  const FutureValueScheduleRows rows(model);
  // The tabs group rows by the calendar year of their dates, labelled with the year's last two
  // digits.
  const std::vector<YearTab> tabs = rows.YearTabs();
  // The last row (15 March 2028) is in the third year.
  ASSERT_EQ(tabs.size(), 3U);
  ASSERT_EQ(model.Rows().back().YearNumber, 3);
  EXPECT_EQ(tabs[0].label, "26");
  // Row 0 (15 March) and the deposits of April to December 2026.
  EXPECT_EQ(tabs[0].rows, (RowRange{.first = 0, .count = 10}));
  // Tab 1 holds rows 10 to 21 (January to December 2027) and tab 2 holds rows 22 to 24 (January to
  // March 2028). Together, 10 + 12 + 3 covers all 25 rows.
  EXPECT_EQ(tabs[1].rows, (RowRange{.first = 10, .count = 12}));
  EXPECT_EQ(tabs[2].label, "28");
  EXPECT_EQ(tabs[2].rows, (RowRange{.first = 22, .count = 3}));
  // Column 0 is the label, 1 the date as month/day/year, 2 the deposit, and 4 the rate to four
  // decimals.
  EXPECT_EQ(rows.CellText(3, 0), "3/1");
  EXPECT_EQ(rows.CellText(1, 1), "04/15/2026");
  EXPECT_EQ(rows.CellText(1, 2), "100.00");
  EXPECT_EQ(rows.CellText(1, 4), "12.0000");
  // A tab gets a single totals line, whose first total is the tab's deposits: 12 × 100.
  const std::vector<TotalsLine> year = rows.Totals(tabs[1].rows);
  ASSERT_EQ(year.size(), 1U);
  EXPECT_DOUBLE_EQ(year[0].totals[0].value, 1200.0);
}

TEST_F(FutureValueModelTest, EditedRowsAreRecomputedAndResetPutsThePageValuesBack) {
  HundredAMonth();
  model.Calculate();
  FutureValueModel::RowList edited = model.Rows();
  // Row 0's Deposit is the opening amount, so raising it to 5,000 changes every later balance when
  // Recompute runs.
  edited[0].Deposit = 5000;
  edited[6].Deposit = -100000;  // a withdrawal of more than there is
  model.Recompute(edited);
  EXPECT_DOUBLE_EQ(model.Rows()[0].Deposit, 5000.0);
  EXPECT_DOUBLE_EQ(model.Rows()[6].Balance, 0.0);  // cut to the balance, never below
  // The withdrawal is cut to the previous balance plus this row's interest, so the row's balance
  // lands on exactly zero.
  EXPECT_DOUBLE_EQ(model.Rows()[6].Deposit, -model.Rows()[5].Balance - model.Rows()[6].Interest);

  // ResetDeposits puts the page's regular deposit into every row, including row 0. TotalInvested
  // therefore becomes 13 × 100 = 1,300 rather than 1,000 + 1,200.
  model.ResetDeposits();
  for (const FVRow& row : model.Rows()) {
    EXPECT_DOUBLE_EQ(row.Deposit, 100.0);  // row 0's initial deposit too
  }
  EXPECT_DOUBLE_EQ(model.Calculation.Real(f::TotalInvested), 1300.0);

  const double interestBefore = model.Calculation.Real(f::InterestEarned);
  edited = model.Rows();
  for (std::size_t k = 6; k < edited.size(); ++k) {
    // A rate of 18 from row 6 on raises the interest. FixRates then writes the page rate of 12
    // back into every row and recomputes, bringing the interest back to within half a cent of its
    // earlier value.
    edited[k].Rate = 18;
  }
  model.Recompute(edited);
  EXPECT_GT(model.Calculation.Real(f::InterestEarned), interestBefore);
  model.FixRates();
  for (const FVRow& row : model.Rows()) {
    EXPECT_DOUBLE_EQ(row.Rate, 12.0);
  }
  EXPECT_NEAR(model.Calculation.Real(f::InterestEarned), interestBefore, 0.005);
}

// Entering the Schedule page computes afresh: edits are replaced. The
// adjust dialogs see every row's label, position, date, deposit and rate.
TEST_F(FutureValueModelTest, TheSchedulePageComputesAfreshAndTheAdjustDialogsSeeEveryRow) {
  HundredAMonth();
  model.Calculate();
  FutureValueModel::RowList edited = model.Rows();
  edited[3].Deposit = 900;
  model.Recompute(edited);
  // The compact list has one entry per row and carries row 3's edited deposit. Row 0's amount is
  // the opening balance, 1,000.
  const CompactRows compact = model.CompactRowList();
  ASSERT_EQ(compact.size(), 13U);
  EXPECT_EQ(
      compact[3],
      (CompactRow{.label = "3/1", .number = 3, .date = DateFromDMY(15, 4, 2026), .amount = 900, .rate = 12}));
  EXPECT_DOUBLE_EQ(compact[0].amount, 1000.0);
  // ShowSchedule recomputes from the page values. That drops the 900 and restores a total of 1,000
  // + 12 × 100 = 2,200.
  model.ShowSchedule();
  EXPECT_DOUBLE_EQ(model.Rows()[3].Deposit, 100.0);
  EXPECT_DOUBLE_EQ(model.Calculation.Real(f::TotalInvested), 2200.0);
}

TEST_F(FutureValueModelTest, CopyTexts) {
  HundredAMonth();
  model.Calculate();
  const std::string summary = model.CopyText();
  // The title is 21 characters, then a CR LF and an empty line.
  EXPECT_EQ(summary.substr(0, 25), "Future Value Schedule\r\n\r\n");
  // Fields come in pairs joined by a tab, each half padded to 45 characters with the value
  // right-aligned. For example: 14 characters of label, 22 spaces, and the 9 of $1,000.00. A tab
  // plus the last half is 46 characters.
  EXPECT_NE(summary.find("Present Value:                      $1,000.00\t"
                         "Total Periods? (#):                        12\r\n"),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("Rate Basis?:                         Ordinary\t"
                         "Payment Method?:                      Arrears\r\n"),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("Starting Day:                        Thursday\r\n"), std::string::npos) << summary;
  // The last line has no line end.
  EXPECT_EQ(summary.substr(summary.size() - 46), "\tTotal Years Invested:                    1.00");

  // With the schedule shown, CopyText adds the account block, the column headings, one line per
  // row and the preparer, with empty lines between the blocks.
  settings.SetAccountFirstName("Ann");
  settings.SetAccountLastName("Lee");
  settings.SetAccountCity("Springfield");
  settings.SetPreparer("Bo Ray");
  model.SetScheduleShown(true);
  const std::string schedule = model.CopyText();
  EXPECT_NE(schedule.find(
                "Total Years Invested:                    1.00\r\n\r\n"
                "Prepared For:                         Ann Lee\r\n"
                "                                  Springfield\r\n\r\n"
                "Per/Yr\t      Date\t         Amount\t       Interest\t  Rate\t Running Interest\t"
                " Running Amount\t         Amount\t     Taxes Paid\t Inflation Loss\t         Net FV\r\n\r\n"
                "0/1  \t01/15/2026\t      $1,000.00\t          $0.00\t 12.00\t            $0.00\t"),
            std::string::npos)
      << schedule;
  EXPECT_NE(schedule.find("\r\n\r\nPrepared By:                           Bo Ray\r\n"), std::string::npos);
  // One line a row between the headings and the preparer.
  const std::size_t first = schedule.find("0/1  \t");
  const std::size_t last = schedule.find("\r\n\r\nPrepared By:");
  std::size_t lines = 0;
  for (std::size_t at = schedule.find("\r\n", first); at != std::string::npos && at <= last;
       at = schedule.find("\r\n", at + 2)) {
    ++lines;
  }
  EXPECT_EQ(lines, model.Rows().size());
}

// The texts on a page that hold `text`.
std::vector<RecordedText> TextsOn(const RecordingCanvas& canvas, int page, std::string_view text) {
  // Matches by substring, so a longer text that contains the label is found as well.
  std::vector<RecordedText> found;
  for (const RecordedText& t : canvas.Texts()) {
    if (t.page == page && t.text.find(text) != std::string::npos) {
      found.push_back(t);
    }
  }
  return found;
}

// The text right-aligned at `right` on the line of `on`.
std::string TextAt(const RecordingCanvas& canvas, const RecordedText& on, double right) {
  // Returns the first text on exactly the same top whose right edge is at `right`, or an empty
  // string. A missing value then fails the comparison instead of throwing.
  for (const RecordedText& t : canvas.Texts()) {
    if (t.page == on.page && std::abs(t.top - on.top) < 1e-9 && std::abs(t.Right() - right) < 1e-6) {
      return t.text;
    }
  }
  return {};
}

TEST_F(FutureValueModelTest, TheSummaryReportPairsTheTenLines) {
  HundredAMonth();
  model.Calculate();
  RecordingCanvas canvas;
  model.PrintReport(canvas, FontSpec{}, 8.5);
  const std::vector<RecordedText> basis = TextsOn(canvas, 1, "Rate Basis?:");
  ASSERT_EQ(basis.size(), 1U);
  // Labels start half an inch in. The left value of each pair is right-aligned at 3.75 inches and
  // the right value at 7.75.
  EXPECT_NEAR(basis[0].x, 0.5, 1e-9);
  EXPECT_EQ(TextAt(canvas, basis[0], 3.75), "Ordinary");
  EXPECT_EQ(TextAt(canvas, basis[0], 7.75), "Arrears");
  const std::vector<RecordedText> periods = TextsOn(canvas, 1, "Present Value:");
  ASSERT_EQ(periods.size(), 1U);
  EXPECT_EQ(TextAt(canvas, periods[0], 3.75), "$1,000.00");
  EXPECT_EQ(TextAt(canvas, periods[0], 7.75), "12");
  // An empty line between the inputs and the results.
  const double rates = TextsOn(canvas, 1, "Marginal Tax Rate? (%):")[0].top;
  EXPECT_NEAR(TextsOn(canvas, 1, "Future Value:")[0].top - rates, 2 * kLineHeight, 1e-9);
}

// Two years of months from 15 January 2026: the first page the inputs and
// results, the account block at 8.5 inches; then the rows with each calendar
// year's totals and the running totals through the row before: 2026 holds
// the initial 1,000 and eleven deposits, 2027 twelve, 2028 the last one.
TEST_F(FutureValueModelTest, TheScheduleReportTotalsEachCalendarYear) {
  HundredAMonth();
  model.Calculation.SetInteger(f::TotalPeriods, 24);
  model.Calculate();
  settings.SetAccountFirstName("Ann");
  settings.SetPreparer("Bo Ray");
  model.SetAccountShown(true);
  RecordingCanvas canvas;
  // The summary and the account block print on page 1, with the block at the given 8.5 inches. The
  // rows start on page 2.
  model.PrintSchedule(canvas, FontSpec{}, 8.5);
  ASSERT_EQ(TextsOn(canvas, 1, "FUTURE VALUE SCHEDULE").size(), 1U);
  ASSERT_EQ(TextsOn(canvas, 1, "Initial Balance:").size(), 1U);
  ASSERT_EQ(TextsOn(canvas, 1, "Prepared For:").size(), 1U);
  EXPECT_NEAR(TextsOn(canvas, 1, "Prepared For:")[0].top, 8.5, 1e-9);
  EXPECT_TRUE(TextsOn(canvas, 1, "Per/Yr").empty());

  std::vector<std::string> annualDeposits;
  std::vector<std::string> runningDeposits;
  std::vector<std::string> labels;
  // Each later page repeats the column heading once. Totals are read at the deposit column's right
  // edge, 4.15 inches, and row labels at 0.8 inches with their padding stripped.
  for (int page = 2; page <= canvas.Pages(); ++page) {
    ASSERT_EQ(TextsOn(canvas, page, "Per/Yr").size(), 1U) << page;
    for (const RecordedText& t : TextsOn(canvas, page, "Annual Totals:")) {
      annualDeposits.push_back(TextAt(canvas, t, 4.15));
    }
    for (const RecordedText& t : TextsOn(canvas, page, "Running Totals:")) {
      runningDeposits.push_back(TextAt(canvas, t, 4.15));
    }
    for (const RecordedText& t : canvas.Texts()) {
      if (t.page == page && std::abs(t.Right() - 0.8) < 1e-6 && t.text != "Per/Yr") {
        labels.push_back(t.text.substr(t.text.find_first_not_of(' ')));
      }
    }
  }
  // 2026 holds row 0's 1,000 and the deposits of February to December, and row 24 (15 January
  // 2028) is the only 2028 row. Each running total adds that year's total to the one before.
  EXPECT_EQ(annualDeposits, (std::vector<std::string>{"$2,100.00", "$1,200.00", "$100.00"}));
  EXPECT_EQ(runningDeposits, (std::vector<std::string>{"$2,100.00", "$3,300.00", "$3,400.00"}));
  ASSERT_EQ(labels.size(), 25U);
  EXPECT_EQ(labels.front(), "0/1");
  EXPECT_EQ(labels.back(), "24/3");
}

TEST_F(FutureValueModelTest, TheFileHoldsTheLayoutAndLoadsAllOrNothing) {
  HundredAMonth();
  model.Calculation.SetReal(f::TaxRate, 28);
  model.Calculation.SetReal(f::InflationRate, 2.5);
  model.Calculate();
  const std::filesystem::path path = folder / "plan.fv";
  model.SaveToFile(path);
  const Bytes bytes = ReadBytes(path);
  // The file is a 144-byte header followed by one 96-byte record per row, 13 records here.
  ASSERT_EQ(bytes.size(), 144 + 96 * 13U);
  BinaryReader header(bytes);
  // The name field takes 17 bytes, as the patch offsets below show. The version bytes therefore
  // sit at 17 and 18, and after skipping 5 bytes the present value starts at offset 24.
  EXPECT_EQ(header.ReadString(16), "FV");
  EXPECT_EQ(header.ReadUInt8(), 1);
  EXPECT_EQ(header.ReadUInt8(), 0);
  header.Skip(5);
  EXPECT_EQ(header.ReadDouble(), 1000.0);
  // The total periods are an int16 at offset 32. The payment period is at 50 and the rate basis at
  // 68, the offsets the damages patch.
  EXPECT_EQ(header.ReadInt16(), 12);
  header.Skip(2);
  EXPECT_EQ(header.ReadSingle(), 28.0F);
  EXPECT_EQ(header.ReadSingle(), 2.5F);
  EXPECT_EQ(header.ReadInt32(), DateFromDMY(15, 1, 2026));
  EXPECT_EQ(header.ReadInt16(), 0);  // arrears
  EXPECT_EQ(header.ReadInt16(), kMonthlyPosition);
  EXPECT_EQ(header.ReadInt16(), compounding::Monthly);
  header.Skip(2);
  EXPECT_EQ(header.ReadDouble(), 100.0);
  EXPECT_EQ(header.ReadSingle(), 12.0F);
  EXPECT_EQ(header.ReadInt16(), 0);  // ordinary
  // The weekday field starts at 70 and its first character is at 71.
  EXPECT_EQ(header.ReadString(15), "Thursday");
  header.Skip(2);
  // The results run from offset 88 to 144, where row 0 begins: three doubles, the years as a
  // single, the ending date, then three more doubles.
  EXPECT_EQ(header.ReadDouble(), model.Calculation.Real(f::FutureValue));
  EXPECT_EQ(header.ReadDouble(), 2200.0);
  EXPECT_EQ(header.ReadDouble(), model.Calculation.Real(f::InterestEarned));
  EXPECT_EQ(header.ReadSingle(), 1.0F);
  EXPECT_EQ(header.ReadInt32(), DateFromDMY(15, 1, 2027));
  EXPECT_EQ(header.ReadDouble(), model.Calculation.Real(f::TaxesPaid));
  EXPECT_EQ(header.ReadDouble(), model.Calculation.Real(f::InflationLoss));
  EXPECT_EQ(header.ReadDouble(), model.Calculation.Real(f::NetFutureValue));
  EXPECT_EQ(ReadFVRow(header), model.Rows()[0]);

  FutureValueModel other(services);
  other.InitCalculation();
  // Loading into a second model and saving again reproduces the file byte for byte.
  other.LoadFromFile(path);
  EXPECT_EQ(other.Rows(), model.Rows());
  EXPECT_EQ(other.Calculation.Real(f::NetFutureValue), model.Calculation.Real(f::NetFutureValue));
  EXPECT_EQ(other.Calculation.Integer(f::TotalPeriods), 12);
  other.SaveToFile(folder / "again.fv");
  EXPECT_EQ(ReadBytes(folder / "again.fv"), bytes);

  // A page saved before its first Calc has no rows, and loads.
  FutureValueModel fresh(services);
  fresh.InitCalculation();
  // A model with no rows writes only the header.
  fresh.SaveToFile(folder / "empty.fv");
  EXPECT_EQ(ReadBytes(folder / "empty.fv").size(), 144U);
  other.LoadFromFile(folder / "empty.fv");
  EXPECT_TRUE(other.Rows().empty());

  // Periods typed after the Calc: the file holds the 12 periods its rows
  // make, and loads.
  model.Calculation.SetInteger(f::TotalPeriods, 24);
  // The saved periods follow the rows, not the typed field, so this file matches the first save.
  model.SaveToFile(folder / "typed.fv");
  EXPECT_EQ(ReadBytes(folder / "typed.fv"), bytes);
  model.Calculation.SetInteger(f::TotalPeriods, 12);

  struct Damage {
    const char* what;
    Bytes bytes;
  };
  // Each call copies the good file before patching, so every damage differs from it in one field
  // only.
  const auto patched = [&bytes](std::size_t offset, auto value) {
    Bytes b = bytes;
    std::memcpy(&b[offset], &value, sizeof value);  // little-endian, as the file
    return b;
  };
  // Gives the offset of a field inside row k's 96-byte record. Below, the rate double is at 32,
  // the balance at 56, the compounding byte at 89, the year number at 92, and the label's first
  // character at 1.
  const auto row = [](std::size_t k, std::size_t offset) { return 144 + 96 * k + offset; };
  Bytes annuityName = bytes;
  // A length byte of 7 followed by seven letters overwrites the start of the name field.
  const char annuity[] =
      "\x07"
      "Annuity";
  std::memcpy(annuityName.data(), annuity, 8);
  // A present value of a series file, as that calculator saves it.
  PvSeriesModel series(services);
  series.InitCalculation();
  series.Calculation.SetReal(pv_series_field::Amount, 100);
  series.Calculation.SetInteger(pv_series_field::TotalPeriods, 12);
  series.Calculation.SetReal(pv_series_field::Rate, 12);
  series.Calculate();
  series.SaveToFile(folder / "series.pvs");
  const Bytes seriesFile = ReadBytes(folder / "series.pvs");
  // halfRow drops the last 48 bytes, half of row 12. oneRowMore repeats row 12, and trailing
  // appends a single zero byte.
  Bytes halfRow(bytes.begin(), bytes.end() - 48);
  Bytes oneRowLess(bytes.begin(), bytes.end() - 96);
  Bytes oneRowMore = bytes;
  oneRowMore.insert(oneRowMore.end(), bytes.end() - 96, bytes.end());
  Bytes trailing = bytes;
  trailing.push_back(0);
  const Damage damages[] = {{"another type name", annuityName},
                            {"a present value of a series file", seriesFile},
                            {"version 1.1", patched(18, std::uint8_t{1})},
                            {"version 2.0", patched(17, std::uint8_t{2})},
                            {"a header cut short", Bytes(bytes.begin(), bytes.begin() + 100)},
                            {"half a row", halfRow},
                            {"a row less than the periods give", oneRowLess},
                            {"a row more than the periods give", oneRowMore},
                            {"one byte over", trailing},
                            {"periods that do not give the rows", patched(32, std::int16_t{11})},
                            {"negative periods", patched(32, std::int16_t{-1})},
                            {"a payment period outside its list", patched(50, std::int16_t{40})},
                            {"a rate basis outside its list", patched(68, std::int16_t{6})},
                            {"a present value that is not a number", patched(24, std::nan(""))},
                            {"a control byte in the starting day", patched(71, std::uint8_t{0x09})},
                            {"a row's rate of 1000%", patched(row(3, 32), 1000.0)},
                            {"a balance of 10^15", patched(row(4, 56), 1e15)},
                            {"a first year number of 0", patched(row(0, 92), std::int32_t{0})},
                            {"a year number that jumps", patched(row(12, 92), std::int32_t{1} << 30)},
                            {"a compounding code of 12", patched(row(1, 89), std::uint8_t{12})},
                            {"a control byte in a row label", patched(row(1, 1), std::uint8_t{0x09})}};
  // The model is first set to values that differ from the file: a present value of 5,000 and no
  // tax. Any field taken from a damaged file before it is refused would then show.
  HundredAMonth();
  model.Calculation.SetReal(f::PresentValue, 5000);
  model.Calculate();
  const FutureValueModel::RowList rowsBefore = model.Rows();
  for (const Damage& d : damages) {
    WriteBytes(folder / "damaged.fv", d.bytes);
    // Every damage must raise 412 and leave the rows, the present value and the tax rate as they
    // were.
    EXPECT_EQ(ErrorCode([&] { model.LoadFromFile(folder / "damaged.fv"); }), 412) << d.what;
    EXPECT_EQ(model.Rows(), rowsBefore) << d.what;
    EXPECT_EQ(model.Calculation.Real(f::PresentValue), 5000.0) << d.what;
    EXPECT_EQ(model.Calculation.Real(f::TaxRate), 0.0) << d.what;
  }
}

}  // namespace
}  // namespace quandrel
