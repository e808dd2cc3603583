/*
 * Runs the command line in-process on the Amortization Schedule calculator and reads its --json
 * output with the strict test reader. The tests check solved fields, schedule rows, warnings and
 * errors. Most of them start from ExampleLoan's words and insert extra settings just before the
 * trailing --json. The last test saves a loan file through AmortModel and then reads it back with
 * show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/output_json.h"
#include "core/loans/amort_model.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

using testing::Json;
using testing::JsonReader;

const std::string kAmort = "Amortization Schedule";

// Takes the words by value so that callers can pass brace lists, and returns the exit code
// together with standard output and standard error.
CliOutcome RunWords(std::vector<std::string> words) {
  return RunCommandLine(words);
}

// 5,000 repaid by 24 monthly payments of 230 (the rate solved): the Truth in
// Lending example whose APR is 9.69%.
std::vector<std::string> ExampleLoan() {
  // Index 0 is the command and 1 the calculator, and indexes 2 to 9 hold one Name=value setting
  // each, so tests can replace a setting by index. --json stays last because every insert goes in
  // at end() - 1.
  return {"calc",
          kAmort,
          "Amount of Loan=5000",
          "Initial Periods=24",
          "Annual Rate=0",
          "Periodic Payment=230",
          "Origination Date=1978-01-10",
          "1st Payment Date=1978-02-10",
          "Optimize Payments=False",
          "Force Payment Calculation=False",
          "--json"};
}

// The schedule has 25 rows: an initial row marked Init/1, then the 24 payments, the last of which
// leaves a zero balance. The 24th monthly payment comes 23 months after 1978-02-10, which is
// 1980-01-10.
TEST(AmortScheduleCli, CalcGivesTheScheduleAndTheAprDetail) {
  const CliOutcome outcome = RunWords(ExampleLoan());
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const Json doc = JsonReader::Parse(outcome.out);
  EXPECT_TRUE(doc["error"].IsNull());
  EXPECT_FALSE(doc.Has("warnings"));
  const Json& fields = doc["fields"];
  EXPECT_NEAR(fields["Initial Rate? (%):"].number, 9.69, 0.005);
  EXPECT_NEAR(fields["Disclosed Rate (APR) (%):"].number, 9.69, 0.005);
  EXPECT_EQ(fields["Payments Per Year:"].number, 12);
  EXPECT_EQ(fields["Number of Regular Periods:"].number, 24);
  EXPECT_EQ(fields["Last Payment Date:"].text, "1980-01-10");
  const Json& schedule = doc["schedule"];
  ASSERT_EQ(schedule.items.size(), 25u);
  EXPECT_EQ(schedule.items[0]["Pmt"].text, "Init/1");
  EXPECT_EQ(schedule.items[1]["Payment"].number, 230);
  EXPECT_EQ(schedule.items[24]["Balance"].number, 0);
}

TEST(AmortScheduleCli, FieldsGoByThePageCaptionsAndByTheirValueNames) {
  // The page says "Amount of  Loan", "Initial Rate", "Payment Period" and
  // "Compounding Period"; the settings keep the values under "Amount of
  // Loan", "Annual Rate" ... and both name the same fields.
  std::vector<std::string> byPage = ExampleLoan();
  std::vector<std::string> byValueName = ExampleLoan();
  // Indexes 2, 4 and 6 replace Amount of Loan, Annual Rate and Origination Date with page
  // spellings, including a doubled space and a space before the equals sign.
  const std::pair<std::size_t, std::string> pageNames[] = {
      {2, "Amount of  Loan=5000"}, {4, "Initial Rate=0"}, {6, "Origination Date =1978-01-10"}};
  for (const auto& [at, word] : pageNames) {
    byPage[at] = word;
  }
  // Both lists get the same three extra settings, so the two runs differ only in how the fields
  // are named.
  byPage.insert(byPage.end() - 1, {"Payment Period=Monthly", "Compounding Period=Monthly", "Points=0"});
  byValueName.insert(byValueName.end() - 1,
                     {"Payment Period=Monthly", "Compounding Period=Monthly", "Points=0"});
  const CliOutcome page = RunWords(byPage);
  const CliOutcome stored = RunWords(byValueName);
  ASSERT_EQ(page.exitCode, 0) << page.err;
  // The whole output text must match, not just the fields checked elsewhere.
  EXPECT_EQ(page.out, stored.out);
}

// The run still exits with 0: code 410 shows on standard error and as the single entry in
// warnings, the APR figures become null and the schedule is kept.
TEST(AmortScheduleCli, AnAprThatCannotBeFoundIsAWarningWithNullFigures) {
  // One payment due on the day of the advance: the schedule stands, but
  // there is no time to earn a rate over.
  const CliOutcome outcome =
      RunWords({"calc", kAmort, "Amount of Loan=1000", "Initial Periods=1", "Annual Rate=10",
                "Origination Date=2026-01-01", "1st Payment Date=2026-01-01", "--json"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_NE(outcome.err.find("warning: error 410"), std::string::npos) << outcome.err;
  const Json doc = JsonReader::Parse(outcome.out);
  EXPECT_TRUE(doc["error"].IsNull());
  ASSERT_EQ(doc["warnings"].items.size(), 1u);
  EXPECT_EQ(doc["warnings"].items[0]["code"].number, 410);
  EXPECT_EQ(doc["warnings"].items[0]["message"].text, "Sorry, can't derive IRR.");
  const Json& fields = doc["fields"];
  EXPECT_TRUE(fields["Disclosed Rate (APR) (%):"].IsNull());
  EXPECT_TRUE(fields["Total of Payments:"].IsNull());
  EXPECT_EQ(fields["Periodic Payment?:"].number, 1000);  // the schedule's own fields stay
  // That is the initial row plus the single payment.
  EXPECT_EQ(doc["schedule"].items.size(), 2u);
}

// Two points on 5000 come to 100, which is added to the first payment as 230 + 100. The points and
// the fees raise the APR by more than half a point over the plain loan's 9.69.
TEST(AmortScheduleCli, SettingsGoByTheirValueNames) {
  // Points paid with the first payment (code 2) and 150 of fees.
  std::vector<std::string> words = ExampleLoan();
  words.insert(words.end() - 1, {"Points=2", "Points Paid How=2", "Total One Time Fees=150"});
  const CliOutcome outcome = RunWords(words);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const Json doc = JsonReader::Parse(outcome.out);
  const Json& fields = doc["fields"];
  EXPECT_EQ(fields["Total One Time Fees:"].number, 150);
  EXPECT_EQ(fields["First Payment Amount:"].number, 230 + 100);
  EXPECT_GT(fields["Disclosed Rate (APR) (%):"].number, 9.69 + 0.5);
}

// Here the first payment date comes before the origination date. The run exits with 1, the
// failure's code is in error.code, and no warnings member is written.
TEST(AmortScheduleCli, CalcFailuresStayErrors) {
  const CliOutcome outcome =
      RunWords({"calc", kAmort, "Amount of Loan=1000", "Initial Periods=12", "Annual Rate=10",
                "Origination Date=2026-02-01", "1st Payment Date=2026-01-01", "--json"});
  EXPECT_EQ(outcome.exitCode, 1);
  const Json doc = JsonReader::Parse(outcome.out);
  EXPECT_EQ(doc["error"]["code"].number, 218);
  EXPECT_FALSE(doc.Has("warnings"));
}

// Builds and calculates the loan in-process and saves it under a fixed temporary folder, which
// create_directories simply reuses if it already exists. EXPECT_EQ compares the parsed double
// exactly, so show must print a payment that converts to the same double as 235.37.
TEST(AmortScheduleCli, ShowReadsALoanFile) {
  testing::ShellFixture fixture;
  AmortModel model(fixture.services);
  model.Calculation.SetReal(amort_field::Amount, 5000);
  model.Calculation.SetInteger(amort_field::InitialPeriods, 24);
  model.Calculation.SetReal(amort_field::AnnualRate, 12);
  model.Calculate();
  const auto folder = std::filesystem::temp_directory_path() / "quandrel-amo-cli-tests";
  std::filesystem::create_directories(folder);
  const auto path = folder / "loan.amo";
  model.SaveToFile(path);

  const CliOutcome outcome = RunWords({"show", path.string(), "--json"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const Json doc = JsonReader::Parse(outcome.out);
  EXPECT_EQ(doc["calculator"].text, kAmort);
  EXPECT_EQ(doc["fields"]["Periodic Payment?:"].number, 235.37);
  EXPECT_EQ(doc["schedule"].items.size(), 25u);
  EXPECT_NEAR(doc["fields"]["Disclosed Rate (APR) (%):"].number, 12, 0.01);
}

}  // namespace
}  // namespace quandrel
