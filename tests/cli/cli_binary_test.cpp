// Runs the built quandrel-cli as a script would and checks what it prints
// against the same models computed here, in-process.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_output.h"
#include "cli/output_json.h"
#include "cli/value_parse.h"
#include "core/calculator/calculator_model.h"
#include "core/calculator/schedule_csv.h"
#include "core/catalog/example_inputs.h"
#include "core/catalog/model_catalog.h"
#include "core/foundation/coded_error.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/locale_facts.h"
#include "core/foundation/masks.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/settings_store.h"
#include "core/foundation/system_facts.h"

namespace quandrel {
namespace {

using testing::Json;
using testing::JsonReader;

// exitCode stays -1 when the program could not be started or did not exit normally.
struct Ran {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Single-quotes a word for the shell. Each embedded quote becomes '\'' (close, escaped quote,
// reopen), so it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

// The folder is named by process id, so test processes running at once keep separate files. It is
// created again on each call because some tests remove it when they finish.
std::filesystem::path Scratch() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quandrel-cli-binary-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

// Runs the program with the arguments; `input`, when given, is piped to its
// standard input.
Ran RunCli(const std::vector<std::string>& args, const std::optional<std::string>& input = std::nullopt) {
  // Standard error goes to a file because popen captures standard output only.
  const std::filesystem::path errFile = Scratch() / "stderr.txt";
  std::string command = ShellQuoted(QUANDREL_CLI_PATH);
  if (input) {
    const std::filesystem::path inFile = Scratch() / "stdin.txt";
    std::ofstream(inFile, std::ios::binary) << *input;
    // Input reaches the program through cat from a file, because this pipe is opened for reading
    // only.
    command = "cat " + ShellQuoted(inFile.string()) + " | " + command;
  }
  for (const std::string& arg : args) {
    command += " " + ShellQuoted(arg);
  }
  command += " 2>" + ShellQuoted(errFile.string());
  Ran ran;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return ran;
  }
  char buffer[4096];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    ran.out.append(buffer, read);
  }
  // pclose waits for the program to finish and returns its status.
  const int status = ::pclose(pipe);
  // A program killed by a signal counts as -1, which no test expects.
  ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The file is read after pclose, once the program has finished writing it.
  std::ifstream errStream(errFile);
  std::stringstream err;
  err << errStream.rdbuf();
  ran.err = err.str();
  return ran;
}

// The models in-process, with the settings and facts the runner uses.
struct InProcess {
  explicit InProcess(DayNumber day) : today(day) {}
  // Members are initialized in declaration order, so each member taking another by reference must
  // be declared below it.
  FixedTodayScope today;
  MemorySettingsBackend backend;
  FixedSystemFacts system{"", "", {}};
  SettingsStore settings{backend, system};
  LocaleFacts facts = LocaleFacts::UnitedStates();
  FieldMasks masks{facts};
  ModelServices services{settings, masks, facts};
};

// A field's value as the JSON should hold it.
void ExpectValue(const Json& json, const FieldSpec& field, const FieldValue& value,
                 const std::string& label) {
  // Each type is compared in its own form. Single is compared as float, so float rounding does not
  // break the match, and ExtendedReal is narrowed to double. Boolean and check-box Choice values
  // become JSON booleans, a Date becomes ISO text, and any other Choice becomes the item text at
  // the value's index.
  switch (field.type) {
    case FieldType::Double:
      EXPECT_EQ(json.number, value.number) << label;
      break;
    case FieldType::Single:
      EXPECT_EQ(static_cast<float>(json.number), static_cast<float>(value.number)) << label;
      break;
    case FieldType::ExtendedReal:
      EXPECT_EQ(json.number, static_cast<double>(value.extended)) << label;
      break;
    case FieldType::Boolean:
      EXPECT_EQ(json.boolean, value.integer != 0) << label;
      break;
    case FieldType::Int32:
      EXPECT_EQ(json.number, value.integer) << label;
      break;
    case FieldType::Date:
      EXPECT_EQ(json.text, IsoDateText(value.integer)) << label;
      break;
    case FieldType::Choice:
      if (IsCheckBox(field)) {
        EXPECT_EQ(json.boolean, value.integer == 1) << label;
      } else {
        EXPECT_EQ(json.text, ItemsOf(field)[static_cast<std::size_t>(value.integer)]) << label;
      }
      break;
    case FieldType::Text:
      EXPECT_EQ(json.text, value.text) << label;
      break;
  }
}

// Compares the page in the JSON with the model's record, field by field in
// page order.
void ExpectPage(const Json& fields, const CalculationRecord& record, bool advisor) {
  // A record spanning several pages is shown by its first page's fields, an
  // advisor's by its last (the results).
  std::uint8_t page = 0;
  // For an advisor, page becomes the highest page number among the fields; otherwise it stays 0.
  for (std::size_t i = 0; advisor && i < record.Size(); ++i) {
    page = std::max(page, record.Fields()[i].page);
  }
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < record.Size(); ++i) {
    if (record.Fields()[i].page == page) {
      shown.push_back(i);
    }
  }
  // The JSON may hold more members than the page. Only the first shown.size() are matched, by
  // position, and each member's name labels its failures.
  ASSERT_GE(fields.members.size(), shown.size());
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const std::size_t i = shown[k];
    ExpectValue(fields.members[k].second, record.Fields()[i], record.Value(i), fields.members[k].first);
  }
}

// Matches the --today value that the runs pass.
const DayNumber kToday = DateFromDMY(1, 1, 2026);

// Every calculator of the catalog, with its publisher's values and with its
// example typed as LABEL=VALUE, gives the page of its model computed here
// from the same values.
TEST(CliBinaryTest, EveryCalculatorAnswersAsItsModel) {
  // Each entry runs twice, first with its defaults and then with its example. Each run gets a
  // fresh InProcess, so no settings carry over.
  for (const CatalogEntry& entry : ModelCatalog()) {
    SCOPED_TRACE(std::string(entry.title));
    for (const bool withExample : {false, true}) {
      std::vector<std::string> args{"calc", std::string(entry.title), "--json", "--today", "2026-01-01"};
      InProcess here(kToday);
      const auto model = entry.create(here.services);
      if (withExample) {
        for (const ExampleInput& input : entry.example) {
          args.push_back(std::string(input.label) + "=" + std::string(input.text));
        }
        testing::ApplyExample(entry, *model);
      }
      // A coded error in-process means the runner must exit 1 and report the same code in its JSON
      // and on standard error.
      std::optional<int> code;
      try {
        model->Calculate();
      } catch (const ECodedError& error) {
        code = error.Code();
      }

      const Ran ran = RunCli(args);
      ASSERT_EQ(ran.exitCode, code ? 1 : 0) << ran.err;
      const Json doc = JsonReader::Parse(ran.out);
      EXPECT_EQ(doc["calculator"].text, entry.title);
      if (code) {
        EXPECT_EQ(doc["error"]["code"].number, *code);
        EXPECT_NE(ran.err.find("error " + std::to_string(*code)), std::string::npos) << ran.err;
      } else {
        EXPECT_TRUE(doc["error"].IsNull()) << ran.out;
        ExpectPage(doc["fields"], model->Calculation, entry.mapping.advisor);
      }
      if (withExample) {
        // Defaults may fail to calculate; the example must not.
        EXPECT_FALSE(code.has_value()) << "the example should calculate";
      }
    }
  }
}

// What an amount of one year is worth in another, from the shipped consumer
// price index changes: the product of (1 + rate) keeps its value, the
// product of (1 - rate) is what is left of it.
TEST(CliBinaryTest, PurchasingPowerFollowsTheShippedPriceIndex) {
  // Rates are keyed by year, read from lines of the form year,percent.
  std::map<int, double> rates;
  std::ifstream csv(std::filesystem::path(QUANDREL_SHIPPED_DATA) / "cpi" / "us_cpi_u_dec_to_dec.csv");
  ASSERT_TRUE(csv) << "the shipped price index";
  std::string line;
  std::getline(csv, line);  // the heading
  while (std::getline(csv, line)) {
    const std::size_t comma = line.find(',');
    ASSERT_NE(comma, std::string::npos) << line;
    rates[std::stoi(line.substr(0, comma))] = std::stod(line.substr(comma + 1));
  }
  const struct {
    double amount;
    int first;
    int last;
  } cases[] = {{1000, 1960, 1962}, {1000, 1970, 1979}, {25000, 1980, 2006}, {10, 1999, 1999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.last));
    double equal = c.amount;
    double actual = c.amount;
    // Rates are percents. 1000 under rates of 1.5 and 2.0 keeps a value of 1000 × 1.015 × 1.02 =
    // 1035.3 and leaves 1000 × 0.985 × 0.98 = 965.3.
    for (int year = c.first; year <= c.last; ++year) {
      ASSERT_EQ(rates.count(year), 1U);
      equal *= 1 + rates[year] / 100;
      actual *= 1 - rates[year] / 100;
    }
    const Ran ran = RunCli(
        {"calc", "Purchasing Power Calculator", "--json", "Initial Amount=" + std::to_string(c.amount),
         "First Year (yyyy)=" + std::to_string(c.first), "Last Year (yyyy)=" + std::to_string(c.last)});
    ASSERT_EQ(ran.exitCode, 0) << ran.err;
    const Json fields = JsonReader::Parse(ran.out)["fields"];
    // The remainder can be small, so its tolerance scales with the starting amount instead of the
    // result.
    EXPECT_NEAR(fields["Value Equal to Initial Amount:"].number, equal, 1e-9 * equal);
    EXPECT_NEAR(fields["Actual Value of Initial Amount:"].number, actual, 1e-9 * c.amount);
  }
}

// The economic order quantity against the textbook square root
// sqrt(2 x order cost x yearly units / yearly carrying cost of a unit), the
// unit's price being the price over the units it buys.
TEST(CliBinaryTest, EoqIsTheSquareRootFormula) {
  const struct {
    double orderCost;
    double units;
    double price;
    int lot;
    double rate;
  } cases[] = {
      {50, 1000, 10, 1, 20}, {75, 12000, 4.5, 1, 18}, {120, 5200, 250, 10, 12}, {8.25, 365, 0.4, 1, 35}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.orderCost) + " " + std::to_string(c.units));
    // First case: a price of 10 per unit at 20% gives a carrying cost of 2, and sqrt(2 × 50 × 1000
    // / 2) = 223.61, the figure the plain-text run below looks for.
    const double unitPrice = c.price / c.lot;
    const double carrying = unitPrice * c.rate / 100;
    const double eoq = std::sqrt(2 * c.orderCost * c.units / carrying);
    const Ran ran = RunCli(
        {"calc", "Economic Ordering Quantity Calculator", "--json",
         "Cost to Write PO=" + std::to_string(c.orderCost), "Annual Units Used=" + std::to_string(c.units),
         "Purchase Price=" + std::to_string(c.price), "Price is Per # of Units=" + std::to_string(c.lot),
         "Annual Interest Rate=" + std::to_string(c.rate)});
    ASSERT_EQ(ran.exitCode, 0) << ran.err;
    const Json fields = JsonReader::Parse(ran.out)["fields"];
    EXPECT_NEAR(fields["Per Unit Carrying Cost:"].number, carrying, 1e-6 * carrying);
    EXPECT_NEAR(fields["Economic Ordering Quantity:"].number, eoq, 1e-6 * eoq);
    EXPECT_NEAR(fields["Price Per Unit:"].number, unitPrice, 1e-9);
  }
  // Written out: 223.61 units, ordered as 224.
  const Ran ran = RunCli({"calc", "Economic Ordering Quantity Calculator", "Cost to Write PO=50",
                          "Annual Units Used=1000", "Purchase Price=10", "Price is Per # of Units=1",
                          "Annual Interest Rate=20"});
  ASSERT_EQ(ran.exitCode, 0) << ran.err;
  // Without --json the runner prints text, so the figures are looked for as substrings.
  EXPECT_NE(ran.out.find("223.61"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("Order 224 units."), std::string::npos) << ran.out;
}

// The schedule's rows as --csv prints them are the rows the window exports.
TEST(CliBinaryTest, ScheduleCsvIsTheWindowsExport) {
  InProcess here(kToday);
  const CatalogEntry* entry = FindCatalogEntry("Annuity Schedule");
  ASSERT_NE(entry, nullptr);
  const auto model = entry->create(here.services);
  // The model is set by field names; the runner gets the same values through their labels, with
  // the choice given as its item text.
  model->Calculation.SetReal("PresentValue", 25000);
  model->Calculation.SetReal("Withdrawal", -1200);
  model->Calculation.SetReal("AnnualRate", 4.5);
  model->Calculation.SetChoice("Frequency", 7);  // quarterly
  model->Calculate();
  const Ran ran = RunCli({"calc", "Annuity Schedule", "--csv", "--today", "2026-01-01", "Present Value=25000",
                          "Deposit / Withdrawal (-)=-1200", "Initial Annual Rate (%)=4.5",
                          "Cash Flow Frequency=Quarterly"});
  ASSERT_EQ(ran.exitCode, 0) << ran.err;
  // The whole output must equal ScheduleCsv byte for byte; the prefix check pins the first heading
  // columns on their own.
  EXPECT_EQ(ran.out, ScheduleCsv(*model));
  EXPECT_EQ(ran.out.substr(0, 25), "Per/Yr,Date,Deposit / Wit");
}

// An advisor in one call: the inputs of every page, each cost page's grid as
// a list named by its page; the answer is the Results page as Calc captions
// it, and the conclusion.
TEST(CliBinaryTest, BreakEvenAdvisorInOneCall) {
  // List values are separated by semicolons: fixed costs of 600 and 400, component costs of 4 and
  // 2.
  const Ran ran = RunCli({"calc", "Break Even Advisor", "--json", "Enter the selling price per unit=10",
                          "Fixed Costs=600;400", "Variable Costs=0", "Component Costs=4;2"});
  ASSERT_EQ(ran.exitCode, 0) << ran.err;
  const Json doc = JsonReader::Parse(ran.out);
  EXPECT_EQ(doc["page"].text, "Results");
  const Json& fields = doc["fields"];
  // (600 + 400) / (10 - 6) = 250 units, 2,500.00 of sales.
  EXPECT_EQ(fields["Units to Break Even  (#):"].number, 250);
  EXPECT_EQ(fields["Sales @ Break-Even:"].number, 2500);
  // Fixed costs of 1000 against sales of 2500 make 40%; component costs of 6 × 250 = 1500 make
  // 60%.
  EXPECT_NEAR(fields["$1,000.00 in fixed costs as % of sales:"].number, 40, 1e-6);
  EXPECT_NEAR(fields["$1,500.00 in material costs as % of sales:"].number, 60, 1e-6);
  ASSERT_EQ(doc["conclusion"].items.size(), 4U);
  EXPECT_EQ(doc["conclusion"].items[1].text, "the number of units needed to break even.");
}

TEST(CliBinaryTest, CopyTextIsTheModelsWithPlainLineEnds) {
  InProcess here(kToday);
  const CatalogEntry* entry = FindCatalogEntry("Compound/Simple Interest Calculator");
  ASSERT_NE(entry, nullptr);
  const auto model = entry->create(here.services);
  model->Calculation.SetReal("Amount", 1000);
  model->Calculation.SetInteger("NumberOfDays", 365);
  model->FieldChanged("NumberOfDays");
  model->Calculation.SetReal("AnnualRate", 5);
  model->Calculate();
  std::string expected = model->CopyText();
  // Turns each CRLF into LF. The next search starts at the replaced spot, which now holds the LF.
  for (std::size_t at = expected.find("\r\n"); at != std::string::npos; at = expected.find("\r\n", at)) {
    expected.replace(at, 2, "\n");
  }
  // The short name "interest" selects the calculator; with neither --json nor --csv the output is
  // the copy text.
  const Ran ran = RunCli(
      {"calc", "interest", "--today", "2026-01-01", "Amount=1000", "Number of Days=365", "Annual Rate=5"});
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  EXPECT_EQ(ran.out, expected);
}

TEST(CliBinaryTest, FailuresGiveTheirExitStatusAndMessage) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string says;
  };
  // The explicit length of 10 keeps the bytes after the embedded zero byte, which would otherwise
  // end the string.
  const std::filesystem::path damaged = Scratch() / "damaged.npv";
  std::ofstream(damaged, std::ios::binary) << std::string("\x7f\x00\x01garbage", 10);
  const std::filesystem::path huge = Scratch() / "huge.bin";
  {
    std::ofstream stream(huge, std::ios::binary);
    // A 1 MiB file filled with 0xff bytes.
    stream << std::string(1 << 20, '\xff');
  }
  // Exit 2 covers bad values, unknown labels or commands, and a missing file; exit 1 covers a
  // calculation error and a file that is not a data file.
  const Case cases[] = {
      {{"calc", "interest", "amount=ten"}, 2, "\"ten\" is not a plain number"},
      {{"calc", "interest", "nosuchlabel=1"}, 2, "\"nosuchlabel\" matches no field"},
      {{"calc", "interest", "rate=1"}, 2, "Did you mean"},
      {{"calc", "interest", "amount=999999999", "number of days=999999", "annual rate=99",
        "compounding period=1"},
       1,
       "error 427 (EFinanceException): Result is out of range."},
      {{"show", damaged.string()}, 1, "not a data file"},
      {{"show", huge.string(), "--csv"}, 1, "not a data file"},
      {{"show", (Scratch() / "missing.npv").string()}, 2, "no such file"},
      {{"bogus"}, 2, "unknown command"},
  };
  for (const Case& c : cases) {
    const Ran ran = RunCli(c.args);
    EXPECT_EQ(ran.exitCode, c.exitCode) << c.says << "\n" << ran.err;
    EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
  }
  std::filesystem::remove_all(Scratch());
}

TEST(CliBinaryTest, HelpAndListSpeakToANewcomer) {
  const Ran help = RunCli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Usage:"), std::string::npos);
  EXPECT_NE(help.out.find("Example:  quandrel-cli calc"), std::string::npos);
  const Ran list = RunCli({"list"});
  EXPECT_EQ(list.exitCode, 0);
  // list must print every catalog title in catalog order, one per line, and nothing else.
  std::string expected;
  for (const CatalogEntry& entry : ModelCatalog()) {
    expected += std::string(entry.title) + "\n";
  }
  EXPECT_EQ(list.out, expected);
}

// A batch piped through standard input: one answer a line, in order, each
// the calculation of its line; a bad line is answered and the rest go on.
TEST(CliBinaryTest, BatchAnswersLinesPipedThroughStandardInput) {
  const std::string input =
      R"({"calculator": "interest", "inputs": {"Amount": 1000, "Number of Days": 365, "Annual Rate": 5,)"
      R"( "Compounding Period": "Annually", "Rate Basis": "Actual/365"}, "id": "a"})"
      "\r\n"
      "{not json\n"
      "\n"
      R"({"calculator": "npv", "inputs": {"Initial Amount": -1000, "Discount Rate": 8, "flows":)"
      R"( [[300, "2026-06-01"], [400, "2027-01-01"]]},)"
      R"( "id": 3})"
      "\n";
  const Ran ran = RunCli({"batch", "--today", "2026-01-01"}, input);
  // One bad line makes the batch exit 1 while the other lines are still answered.
  EXPECT_EQ(ran.exitCode, 1) << ran.err;
  std::vector<Json> answers;
  std::istringstream lines(ran.out);
  for (std::string line; std::getline(lines, line);) {
    answers.push_back(JsonReader::Parse(line));
  }
  ASSERT_EQ(answers.size(), 3u) << ran.out;
  EXPECT_EQ(answers[0]["line"].number, 1);
  EXPECT_EQ(answers[0]["id"].text, "a");
  // 1000 at 5% for 365 days, compounded annually on Actual/365, is one whole year, so the result
  // is 1050.00.
  EXPECT_NEAR(answers[0]["fields"]["Future Value:"].number, 1050.00, 0.005);
  EXPECT_EQ(answers[1]["line"].number, 2);
  EXPECT_NE(answers[1]["error"]["message"].text.find("not JSON"), std::string::npos);
  EXPECT_EQ(answers[2]["line"].number, 4);
  EXPECT_EQ(answers[2]["id"].number, 3);
  // The model's own NPV, as calc gives it.
  const Ran calc = RunCli({"calc", "npv", "Initial Amount=-1000", "Discount Rate=8",
                           "flows=300@2026-06-01;400@2027-01-01", "--today", "2026-01-01", "--json"});
  ASSERT_EQ(calc.exitCode, 0) << calc.err;
  EXPECT_EQ(answers[2]["fields"]["Net Present Value:"].number,
            JsonReader::Parse(calc.out)["fields"]["Net Present Value:"].number);
  EXPECT_NE(ran.err.find("quandrel-cli: line 2: "), std::string::npos) << ran.err;

  const Ran version = RunCli({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "quandrel-cli 5.7.0\n");
  std::filesystem::remove_all(Scratch());
}

// The cash-flow grid as a list value: the runner's IRR and NPV are the
// models' own for the same flows.
TEST(CliBinaryTest, CashFlowsAsAListValue) {
  for (std::string_view title : {"Internal Rate of Return Calculator", "Net Present Value Calculator"}) {
    SCOPED_TRACE(std::string(title));
    const CatalogEntry* entry = FindCatalogEntry(title);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->mapping.lists.size(), 1u);
    InProcess here(kToday);
    const auto model = entry->create(here.services);
    // The two titles differ in their first letter, so 'I' marks the IRR calculator.
    const bool irr = title.front() == 'I';
    model->Calculation.SetReal(irr ? "InitialInvestment" : "InitialAmount", -1000);
    if (!irr) {
      model->Calculation.SetReal("DiscountRate", 8);
    }
    std::vector<ListItem> items;
    const std::pair<double, DayNumber> flows[] = {
        {300, DateFromDMY(1, 1, 2027)}, {400, DateFromDMY(1, 1, 2028)}, {500, DateFromDMY(1, 1, 2029)}};
    for (auto [amount, date] : flows) {
      FieldValue a;
      a.number = amount;
      FieldValue d;
      d.integer = date;
      items.push_back({a, d});
    }
    // The catalog's single list mapping loads the flows into the model; the runner receives the
    // same flows as flows=.
    entry->mapping.lists[0].apply(*model, items);
    model->Calculate();

    // The field names are given in lower case as labels, so the runner must match them either way.
    std::vector<std::string> args{"calc",
                                  std::string(title),
                                  "--json",
                                  "--today",
                                  "2026-01-01",
                                  irr ? "initialinvestment=-1000" : "initialamount=-1000",
                                  "flows=300@2027-01-01;400@2028-01-01;500@2029-01-01"};
    if (!irr) {
      args.push_back("discountrate=8");
    }
    const Ran ran = RunCli(args);
    ASSERT_EQ(ran.exitCode, 0) << ran.err;
    const Json doc = JsonReader::Parse(ran.out);
    EXPECT_TRUE(doc["error"].IsNull()) << ran.out;
    // Compared as a non-advisor, so page 0's fields are checked.
    ExpectPage(doc["fields"], model->Calculation, false);
  }
}

// The bond calculator through the runner, on the worked examples of the
// spreadsheet functions' documentation: PRICE, YIELD, interest paid at
// maturity (ACCRINTM, per 100 of par), TBILLPRICE, TBILLYIELD and TBILLEQ.
TEST(CliBinaryTest, BondPagesGiveThePublishedExamples) {
  struct Case {
    std::vector<std::string> args;
    std::string label;
    double expected;
    double tolerance;
  };
  // Inputs shared by every case on the default coupon page.
  const std::vector<std::string> coupon{"Settlement Date=2008-02-15", "Coupon Rate=5.75"};
  // Each case sets the field it reads back to 0.
  const Case cases[] = {
      {{"Maturity Date=2017-11-15", "Call Date=2017-11-15", "Yield-to-Maturity=6.5", "Current Price=0"},
       "Current Price?:",
       94.63436162,
       5e-9},
      {{"Maturity Date=2016-11-15", "Call Date=2016-11-15", "Current Price=95.04287", "Yield-to-Maturity=0"},
       "Yield-to-Maturity (%):",
       6.5,
       1e-4},
      {{"page=Interest Paid at Maturity/CD", "Issue Date=2008-04-01", "Settlement Date=2008-05-01",
        "Maturity Date=2008-06-15", "Rate=10", "Day Count Method=Act/365", "Yield-to-Maturity=10",
        "Current Price=0"},
       "Interest @ Maturity:",
       2.054794521,
       1e-9},
      {{"page=US T-bill", "Settlement Date=2008-03-31", "Maturity Date=2008-06-01", "Discount Rate=9",
        "Current Price=0"},
       "Current Price?:",
       98.45,
       1e-9},
      {{"page=US T-bill", "Settlement Date=2008-03-31", "Maturity Date=2008-06-01", "Current Price=98.45",
        "Discount Rate=0"},
       "Yield-to-Maturity (%):",
       9.1417,
       1e-4},
      {{"page=US T-bill", "Settlement Date=2008-03-31", "Maturity Date=2008-06-01", "Discount Rate=9.14",
        "Current Price=0"},
       "Bond Equivalent Yield?:",
       9.4151,
       1e-4},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"calc", "Fixed Income/Bond Calculator", "--json", "--today", "2026-01-01"};
    // rfind at position 0 tests for a "page=" prefix; cases without one use the coupon page and
    // get the shared inputs put first.
    const bool couponPage = c.args.front().rfind("page=", 0) != 0;
    if (couponPage) {
      args.insert(args.end(), coupon.begin(), coupon.end());
    }
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.label + " " + c.args.front());
    const Ran ran = RunCli(args);
    ASSERT_EQ(ran.exitCode, 0) << ran.err << ran.out;
    const Json doc = JsonReader::Parse(ran.out);
    EXPECT_NEAR(doc["fields"][c.label].number, c.expected, c.tolerance) << ran.out;
  }
}

}  // namespace
}  // namespace quandrel
