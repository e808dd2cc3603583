// Every value given to the runner reaches the calculation exactly or is
// refused (exit status 2, naming what disagrees): never dropped, replaced or
// cut while the run reports success. Each case here was seen to succeed
// with a value lost before the runner held the user's values as the last
// word.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/output_json.h"

namespace quandrel {
namespace {

using testing::Json;
using testing::JsonReader;

constexpr int kExitSuccess = 0;
constexpr int kExitUsage = 2;

CliOutcome Calc(const std::string& calculator, std::vector<std::string> inputs) {
  std::vector<std::string> words{"calc", calculator, "--json", "--today", "2026-01-01"};
  words.insert(words.end(), inputs.begin(), inputs.end());
  return RunCommandLine(words);
}

bool Mentions(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Every rotation of the inputs, forwards and backwards: each input comes
// first, last and between the others.
std::vector<std::vector<std::string>> Orders(const std::vector<std::string>& inputs) {
  std::vector<std::vector<std::string>> orders;
  for (std::size_t r = 0; r < inputs.size(); ++r) {
    std::vector<std::string> order = inputs;
    std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(r), order.end());
    orders.push_back(order);
    std::reverse(order.begin(), order.end());
    orders.push_back(order);
  }
  return orders;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) {
    text += " [" + word + "]";
  }
  return text;
}

// Naming the payment period, the total periods or the initial date used to
// zero the flows given or replace their dates with generated ones.
TEST(CliGivenValuesTest, CashFlowsGivenAreKeptWithThePeriodsTheirDateAndFrequency) {
  // -15000 now, 8000 in a year and 9200 in two at 10 %:
  // 8000 / 1.1 + 9200 / 1.21 - 15000 = -123.9669...; the spans are 365 and
  // 730 days, so the exact-day sum is the same.
  const std::vector<std::string> inputs{"Total Periods? (#):=2",     "Payment Period?:=Annually",
                                        "Initial Date?:=2021-01-01", "Initial Amount=-15000",
                                        "Discount Rate=10",          "flows=8000@2022-01-01;9200@2023-01-01"};
  for (const std::string exactDays : {"No", "Yes"}) {
    for (std::vector<std::string> order : Orders(inputs)) {
      order.push_back("option:Use exact day calculation method?=" + exactDays);
      const CliOutcome outcome = Calc("Net Present Value Calculator", order);
      ASSERT_EQ(outcome.exitCode, kExitSuccess) << Joined(order) << outcome.err;
      const Json json = JsonReader::Parse(outcome.out);
      EXPECT_NEAR(json["fields"]["Net Present Value:"].number, -123.97, 0.005) << Joined(order);
      const auto& flows = json["fields"]["flows"].items;
      ASSERT_EQ(flows.size(), 2U) << Joined(order);
      EXPECT_EQ(flows[0]["Amount"].number, 8000);
      EXPECT_EQ(flows[0]["Date"].text, "2022-01-01");
      EXPECT_EQ(flows[1]["Amount"].number, 9200);
      EXPECT_EQ(flows[1]["Date"].text, "2023-01-01");
    }
  }

  // A flow as wide as the grid's cells (twelve whole digits), as a file may
  // hold it, reaches the calculation too, whose totals then do not fit
  // their fields (427); one wider than the cells is refused.
  const CliOutcome wide = Calc("Net Present Value Calculator", {"flows=-210000000000.25@2027-01-01"});
  EXPECT_EQ(wide.exitCode, 1) << wide.err;
  const Json wideAnswer = JsonReader::Parse(wide.out);
  EXPECT_EQ(wideAnswer["error"]["code"].number, 427);
  EXPECT_EQ(wideAnswer["fields"]["flows"].items.at(0)["Amount"].number, -210000000000.25);
  EXPECT_EQ(Calc("Net Present Value Calculator", {"flows=1000000000000@2027-01-01"}).exitCode, kExitUsage);
}

TEST(CliGivenValuesTest, ExactDayIrrOfTheDatesGivenWhateverTheOrder) {
  // -1000 on 2021-01-01 and 1200 a year (365 days) later: 20 %.
  const std::vector<std::string> inputs{"Initial Investment=-1000", "Initial Investment Date?:=2021-01-01",
                                        "Periodic Cash Flow?:=Monthly", "Total Periods? (#):=1",
                                        "flows=1200@2022-01-01"};
  for (std::vector<std::string> order : Orders(inputs)) {
    order.push_back("option:Use exact day calculation method?=Yes");
    const CliOutcome outcome = Calc("Internal Rate of Return Calculator", order);
    ASSERT_EQ(outcome.exitCode, kExitSuccess) << Joined(order) << outcome.err;
    const Json json = JsonReader::Parse(outcome.out);
    EXPECT_NEAR(json["fields"]["Internal Rate of Return (IRR) (%):"].number, 20, 1e-6) << Joined(order);
  }
}

TEST(CliGivenValuesTest, ValuesThatDisagreeAreRefusedInEveryOrderNamingBoth) {
  struct Case {
    std::string calculator;
    std::vector<std::string> inputs;
    // Two texts the refusal names: one of each value that disagrees.
    std::string first;
    std::string second;
  };
  const std::vector<Case> cases = {
      {"Net Present Value Calculator",
       {"Total Periods? (#):=5", "flows=8000@2021-01-01;9200@2022-01-01"},
       "Total Periods",
       "flows"},
      {"Compound/Simple Interest Calculator",
       {"Number of Days=31", "Start Date=2026-03-01", "End Date=2026-06-01", "Amount=1000"},
       "Date",
       "Days"},
      {"MACRS Depreciation Calculator",
       {"Is Asset Electric Auto=Yes", "Is Asset an Auto=No"},
       "Electric",
       "an Auto"},
      {"Fixed Income/Bond Calculator", {"Present value of=5000", "bonds=10"}, "Present value of", "bonds"},
  };
  for (const Case& c : cases) {
    for (const std::vector<std::string>& order : Orders(c.inputs)) {
      const CliOutcome outcome = Calc(c.calculator, order);
      EXPECT_EQ(outcome.exitCode, kExitUsage) << c.calculator << Joined(order) << "\n" << outcome.out;
      EXPECT_TRUE(Mentions(outcome.err, c.first) && Mentions(outcome.err, c.second))
          << c.calculator << Joined(order) << "\n"
          << outcome.err;
      EXPECT_TRUE(Mentions(outcome.err, "disagree")) << outcome.err;
    }
  }
}

TEST(CliGivenValuesTest, ValuesThatAgreeAreTakenInEveryOrder) {
  // 92 days from 2026-03-01 is 2026-06-01.
  for (const std::vector<std::string>& order :
       Orders({"Number of Days=92", "Start Date=2026-03-01", "End Date=2026-06-01", "Amount=1000"})) {
    const CliOutcome outcome = Calc("Compound/Simple Interest Calculator", order);
    ASSERT_EQ(outcome.exitCode, kExitSuccess) << Joined(order) << outcome.err;
    const Json json = JsonReader::Parse(outcome.out);
    EXPECT_EQ(json["fields"]["End Date?:"].text, "2026-06-01");
    EXPECT_EQ(json["fields"]["Number of Days? (#):"].number, 92);
  }
  for (const std::vector<std::string>& order :
       Orders({"Is Asset Electric Auto=Yes", "Is Asset an Auto=Yes"})) {
    EXPECT_NE(Calc("MACRS Depreciation Calculator", order).exitCode, kExitUsage) << Joined(order);
  }
}

TEST(CliGivenValuesTest, ListItemsTheCalculationWouldNotUseAreRefused) {
  struct Case {
    std::string calculator;
    std::string input;
    std::string why;  // a text the refusal holds
  };
  const std::vector<Case> refused = {
      {"Gross Profit Calculator", "items=2@10@15;0@0@0;3@20@30", "ends the list"},
      {"Weighted Average Calculator", "items=2@10@15;0@0@0;3@20@30", "ends the list"},
      {"Gross Profit Calculator", "items=2@10@15;0@5@5", "ends the list"},
      {"Break Even Advisor", "Fixed Costs=1000;0;500", "ends the list"},
      {"Purchasing Power Calculator", "rates=2001@2.5;2002@3;2001@4", "given twice"},
  };
  for (const Case& c : refused) {
    const CliOutcome outcome = Calc(c.calculator, {c.input});
    EXPECT_EQ(outcome.exitCode, kExitUsage) << c.input << "\n" << outcome.out;
    EXPECT_TRUE(Mentions(outcome.err, c.why)) << outcome.err;
  }

  // A rate of a year the calculation does not read would be kept in the
  // table but never used.
  const CliOutcome outside = Calc("Purchasing Power Calculator",
                                  {"First Year (yyyy)=2000", "Last Year (yyyy)=2010", "rates=2005@3;1990@4"});
  EXPECT_EQ(outside.exitCode, kExitUsage) << outside.out;
  EXPECT_TRUE(Mentions(outside.err, "item 2 (1990@4) is not among the items the calculation uses"))
      << outside.err;

  // Zeros after the last item are what the grid holds past the list.
  const CliOutcome trailing = Calc("Gross Profit Calculator", {"items=2@10@15;3@20@30;0@0@0"});
  ASSERT_EQ(trailing.exitCode, kExitSuccess) << trailing.err;
  const Json answer = JsonReader::Parse(trailing.out);
  const auto& items = answer["fields"]["items"].items;
  ASSERT_EQ(items.size(), 2U);
  EXPECT_EQ(items[1]["Quantity"].number, 3);
  EXPECT_EQ(items[1]["Unit Price"].number, 30);
}

TEST(CliGivenValuesTest, AFieldNamedTwiceIsRefusedInCalcAndInBatch) {
  const CliOutcome twice = Calc("Compound/Simple Interest Calculator", {"Amount=1000", "Amount?:=2000"});
  EXPECT_EQ(twice.exitCode, kExitUsage);
  EXPECT_TRUE(Mentions(twice.err, "give it once")) << twice.err;

  std::istringstream in(
      "{\"calculator\": \"interest\", \"inputs\": {\"Amount\": 1000, \"Amount?:\": 2000}}\n"
      "{\"calculator\": \"interest\", \"inputs\": {\"Amount\": 1000}}\n");
  std::ostringstream out;
  std::ostringstream err;
  const std::vector<std::string> words{"batch", "--today", "2026-01-01"};
  EXPECT_EQ(RunCommandLine(words, in, out, err), 1);
  std::istringstream lines(out.str());
  std::string first;
  std::string second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_TRUE(Mentions(JsonReader::Parse(first)["error"]["message"].text, "give it once")) << first;
  EXPECT_TRUE(JsonReader::Parse(second)["error"].IsNull()) << second;
}

TEST(CliGivenValuesTest, ANumberASingleFieldCannotKeepIsRefusedNotRounded) {
  // A single-precision float keeps 999999999 as 1000000000, one digit wider
  // than the field's nine, and 16777217 as 16777216.
  for (const std::string units : {"999999999", "16777217"}) {
    const CliOutcome outcome =
        Calc("Economic Ordering Quantity Calculator", {"Annual Units Used=" + units, "Purchase Price=10"});
    EXPECT_EQ(outcome.exitCode, kExitUsage) << units << "\n" << outcome.out;
    EXPECT_TRUE(Mentions(outcome.err, "cannot be kept exactly")) << outcome.err;
  }
  const CliOutcome kept = Calc("Economic Ordering Quantity Calculator", {"Annual Units Used=16777216"});
  EXPECT_NE(kept.exitCode, kExitUsage) << kept.err;
}

}  // namespace
}  // namespace quandrel
