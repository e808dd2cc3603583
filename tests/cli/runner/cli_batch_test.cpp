// The batch command in-process: its answers read with the tests' own JSON
// reader and compared with what calc --json answers for the same inputs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/batch_line_reader.h"
#include "cli/cli_runner.h"
#include "cli/output_json.h"
#include "core/foundation/program_version.h"

namespace quandrel {
namespace {

using testing::Json;
using testing::JsonReader;

struct BatchRun {
  int exitCode = -1;
  std::vector<Json> answers;  // one per output line
  std::string out;
  std::string err;
};

BatchRun RunBatch(const std::string& input,
                  std::vector<std::string> args = {"batch", "--today", "2026-01-01"}) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  BatchRun run;
  run.exitCode = RunCommandLine(args, in, out, err);
  run.out = out.str();
  run.err = err.str();
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    run.answers.push_back(JsonReader::Parse(line));
  }
  return run;
}

Json CalcJson(std::vector<std::string> args, int expectedExit) {
  args.insert(args.begin(), "calc");
  args.emplace_back("--json");
  const CliOutcome outcome = RunCommandLine(args);
  EXPECT_EQ(outcome.exitCode, expectedExit) << outcome.err;
  return JsonReader::Parse(outcome.out);
}

bool SameJson(const Json& a, const Json& b) {
  if (a.kind != b.kind || a.boolean != b.boolean || a.number != b.number || a.text != b.text ||
      a.items.size() != b.items.size() || a.members.size() != b.members.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    if (!SameJson(a.items[i], b.items[i])) {
      return false;
    }
  }
  for (std::size_t i = 0; i < a.members.size(); ++i) {
    if (a.members[i].first != b.members[i].first || !SameJson(a.members[i].second, b.members[i].second)) {
      return false;
    }
  }
  return true;
}

// The answer without its "line" and "id", which calc does not give.
Json WithoutLineAndId(const Json& answer) {
  Json rest = answer;
  std::erase_if(rest.members,
                [](const auto& member) { return member.first == "line" || member.first == "id"; });
  return rest;
}

// Each good line is answered with exactly calc --json's object for the same
// inputs, on one line, after "line" and "id".
TEST(CliBatchTest, AnswersAreCalcJsonWithLineAndId) {
  struct Case {
    std::string line;
    std::vector<std::string> calc;
    int exit = kExitSuccess;
  };
  const Case cases[] = {
      {R"({"calculator": "Compound/Simple Interest Calculator", "inputs": {"Amount": 1000, "Number of Days": 365,
           "Annual Rate": 5, "Compounding Period": "Annually"}, "options": {"today": "2026-01-01"}, "id": "r1"})",
       {"Compound/Simple Interest Calculator", "Amount=1000", "Number of Days=365", "Annual Rate=5",
        "Compounding Period=Annually", "--today", "2026-01-01"}},
      // An exponent is written out (1.5e3 is 1500); the batch's --today is
      // the default.
      {R"({"calculator": "interest", "inputs": {"amount": 1.5e3, "Rate Basis": 1}, "id": 7})",
       {"interest", "amount=1500", "Rate Basis=1", "--today", "2026-01-01"}},
      // A loan solving for its payment.
      {R"({"calculator": "Loan Calculator", "inputs": {"Amount of Loan": 200000, "Annual Rate": 6,
           "Total Periods": 360}})",
       {"Loan Calculator", "Amount of Loan=200000", "Annual Rate=6", "Total Periods=360", "--today",
        "2026-01-01"}},
      // Flows as item texts, as arrays of parts and as objects of parts; a
      // check box option as true.
      {R"({"calculator": "npv", "inputs": {"Initial Amount": -1000, "Discount Rate": 8,
           "flows": ["300@2026-06-01", [400, "2027-01-01"], {"amount": 500, "DATE": "2027-06-01"}],
           "option:Use exact day calculation method?": true}})",
       {"npv", "Initial Amount=-1000", "Discount Rate=8",
        "flows=300@2026-06-01;400@2027-01-01;500@2027-06-01", "option:Use exact day calculation method?=Yes",
        "--today", "2026-01-01"}},
      {R"({"calculator": "irr", "inputs": {"Initial Investment": -1000, "flows": [[300, "2026-06-01"],
           [900, "2027-01-01"]]}, "options": {"locale": "de_DE"}})",
       {"irr", "Initial Investment=-1000", "flows=300@2026-06-01;900@2027-01-01", "--today", "2026-01-01",
        "--locale", "de_DE"}},
      // A page of a calculator with several (whose publisher's values leave
      // two unknowns: error 409, as calc says).
      {R"({"calculator": "Fixed Income/Bond Calculator", "options": {"page": "US T-bill"}})",
       {"Fixed Income/Bond Calculator", "page=US T-bill", "--today", "2026-01-01"},
       kExitCalculationError},
      // A numbered error is calc's answer too: the page as kept, the error.
      {R"({"calculator": "interest", "inputs": {"amount": 999999999, "numberofdays": 999999,
           "annualrate": 99, "compoundingperiod": "Daily"}, "id": "bad"})",
       {"interest", "amount=999999999", "numberofdays=999999", "annualrate=99", "compoundingperiod=Daily",
        "--today", "2026-01-01"},
       kExitCalculationError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string line = c.line;
    std::erase(line, '\n');
    const BatchRun run = RunBatch(line);
    EXPECT_EQ(run.exitCode, c.exit) << run.err;
    ASSERT_EQ(run.answers.size(), 1u) << run.out;
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);  // one line
    const Json& answer = run.answers[0];
    ASSERT_FALSE(answer.members.empty());
    EXPECT_EQ(answer.members[0].first, "line");
    EXPECT_EQ(answer["line"].number, 1);
    const Json expected = CalcJson(c.calc, c.exit);
    EXPECT_TRUE(SameJson(WithoutLineAndId(answer), expected)) << run.out;
  }
  // The id comes back as it was given: a string, or a number as written.
  EXPECT_EQ(RunBatch(R"({"calculator": "interest", "id": "row 7"})").answers.at(0)["id"].text, "row 7");
  const BatchRun numbered = RunBatch(R"({"calculator": "interest", "id": 12345678901234567890})");
  EXPECT_NE(numbered.out.find("\"id\": 12345678901234567890,"), std::string::npos) << numbered.out;
}

// Every bad line gets its own answer with its error, and the lines after it
// still run; the exit status says that a line failed.
TEST(CliBatchTest, BadLinesAreAnsweredAndTheRestGoOn) {
  struct Case {
    std::string line;
    std::string_view says;
    int code = 0;  // a numbered error's code; 0 for a usage error
  };
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  const Case cases[] = {
      {"not json", "the line is not JSON"},
      {R"({"calculator": "interest", "inputs": {"Amount": 1000})", "the line is not JSON"},
      {R"({"calculator": "interest",})", "expected a member name"},
      {R"([1, 2])", "is an array, not a JSON object"},
      {R"({"calculator": "no such calculator"})", "matches no calculator"},
      {R"({"calculator": 5})", "\"calculator\" is a number, not a string"},
      {R"({"inputs": {"Amount": 1}})", "names no \"calculator\""},
      {R"({"calculator": "interest", "extra": 1})", "unknown member \"extra\""},
      {R"({"calculator": "interest", "calculator": "npv"})", "stands twice"},
      {R"({"calculator": "interest", "inputs": {"bogus": 1}})", "matches no field"},
      {R"({"calculator": "interest", "inputs": {"Amount": "12a"}})", "\"12a\" is not a plain number"},
      {R"({"calculator": "interest", "inputs": {"Amount": 1e400}})", "out of range"},
      {R"({"calculator": "interest", "inputs": {"Annual Rate": 150}})", "at most 2 whole digits"},
      {R"({"calculator": "interest", "inputs": {"Amount": null}})", "null is not a value"},
      {R"({"calculator": "interest", "inputs": {"Amount": [1000]}})", "this calculator has none"},
      {R"({"calculator": "interest", "inputs": {"Amount": {"a": 1}}})", "an object is not a value"},
      {R"({"calculator": "interest", "inputs": {"a=b": 1}})", "cannot hold \"=\""},
      {R"({"calculator": "interest", "inputs": [1]})", "\"inputs\" is an array"},
      {R"({"calculator": "npv", "inputs": {"flows": [[1, "2026-01-01", 3]]}})", "3 parts, not 2"},
      {R"({"calculator": "npv", "inputs": {"flows": [{"Amount": 1}]}})", "has no \"Date\""},
      {R"({"calculator": "npv", "inputs": {"flows": ["1@2026-01-01;2@2026-02-01"]}})", "its own string"},
      {R"({"calculator": "npv", "inputs": {"flows": [["1@2", "2026-01-01"]]}})", "separate items"},
      {R"({"calculator": "interest", "options": {"today": "tomorrow"}})",
       "the option \"today\" \"tomorrow\""},
      {R"({"calculator": "interest", "options": {"today": 20260101}})", "is a number, not a string"},
      {R"({"calculator": "interest", "options": {"locale": "xx_YY"}})", "the locales are"},
      {R"({"calculator": "interest", "options": {"colour": "red"}})", "unknown option \"colour\""},
      {R"({"calculator": "interest", "options": {"page": "Results"}})", "matches no page"},
      {R"({"calculator": "interest", "id": [1]})", "\"id\" is an array"},
      {R"({"calculator": "interest", "inputs": {"a": )" + deep + "}}", "nest deeper than"},
      {"{\"calculator\": \"inter\xff\"}", "not UTF-8"},
      {R"({"calculator": "inter\ud800est"})", "surrogate"},
      {R"({"calculator": "interest", "inputs": {"amount": 999999999, "numberofdays": 999999,
           "annualrate": 99, "compoundingperiod": "Daily"}})",
       "Result is out of range.", 427},
  };
  const std::string good = R"({"calculator": "interest", "inputs": {"Amount": 1000}, "id": "good"})";
  std::string input;
  for (const Case& c : cases) {
    std::string line = c.line;
    std::erase(line, '\n');
    input += line + "\n" + good + "\n";
  }
  const BatchRun run = RunBatch(input);
  EXPECT_EQ(run.exitCode, kExitCalculationError);
  ASSERT_EQ(run.answers.size(), 2 * std::size(cases)) << run.out;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.line);
    const Json& bad = run.answers[2 * i];
    EXPECT_EQ(bad["line"].number, static_cast<double>(2 * i + 1));
    EXPECT_NE(bad["error"]["message"].text.find(c.says), std::string::npos) << bad["error"]["message"].text;
    if (c.code == 0) {
      EXPECT_TRUE(bad["error"]["code"].IsNull());
      EXPECT_EQ(bad.members.size(), 2u);  // "line" and "error", as a usage failure in JSON
    } else {
      EXPECT_EQ(bad["error"]["code"].number, c.code);
      EXPECT_EQ(bad["error"]["family"].text, "EFinanceException");
    }
    const Json& after = run.answers[2 * i + 1];
    EXPECT_EQ(after["line"].number, static_cast<double>(2 * i + 2));
    EXPECT_EQ(after["id"].text, "good");
    EXPECT_TRUE(after["error"].IsNull());
  }
  // Standard error names the line of each message.
  EXPECT_NE(run.err.find("quandrel-cli: line 1: the line is not JSON"), std::string::npos) << run.err;
  // A bad line keeps its id when the id itself was good.
  const BatchRun kept = RunBatch(R"({"id": "r9", "calculator": "nope"})");
  EXPECT_EQ(kept.answers.at(0)["id"].text, "r9");
  EXPECT_EQ(kept.exitCode, kExitCalculationError);
}

// Every line is a fresh run: a locale, a today or a page of one line is
// not there on the next.
TEST(CliBatchTest, NothingOfOneLineReachesTheNext) {
  const std::string input =
      R"({"calculator": "interest", "inputs": {"Number of Days": 10},)"
      R"( "options": {"today": "2024-02-01", "locale": "de_DE"}})"
      "\n"
      R"({"calculator": "interest", "inputs": {"Number of Days": 10}})"
      "\n"
      R"({"calculator": "Fixed Income/Bond Calculator", "options": {"page": "US T-bill"}})"
      "\n"
      R"({"calculator": "Fixed Income/Bond Calculator"})"
      "\n";
  const BatchRun run = RunBatch(input);
  ASSERT_EQ(run.answers.size(), 4u);
  EXPECT_TRUE(run.answers[0]["error"].IsNull());
  EXPECT_TRUE(run.answers[1]["error"].IsNull());
  // The first line's today and locale (German weekday names) were its own.
  EXPECT_EQ(run.answers[0]["fields"]["End Day"].text, "Sonntag");
  EXPECT_EQ(run.answers[0]["fields"]["End Date?:"].text, "2024-02-11");
  const Json alone = CalcJson({"interest", "Number of Days=10", "--today", "2026-01-01"}, kExitSuccess);
  EXPECT_TRUE(SameJson(WithoutLineAndId(run.answers[1]), alone)) << run.out;
  EXPECT_EQ(run.answers[1]["fields"]["End Day"].text, "Sunday");
  EXPECT_EQ(run.answers[1]["fields"]["End Date?:"].text, "2026-01-11");
  EXPECT_EQ(run.answers[2]["page"].text, "US T-bill");
  EXPECT_EQ(run.answers[3]["page"].text, "Bond w/Coupons");

  // The same calculation repeated gives the same answer every time.
  const std::string line =
      R"({"calculator": "npv", "inputs": {"Initial Amount": -1000, "flows": ["300@2026-06-01"]}})";
  const BatchRun repeated = RunBatch(line + "\n" + line + "\n" + line + "\n");
  ASSERT_EQ(repeated.answers.size(), 3u);
  EXPECT_TRUE(repeated.answers[0]["error"].IsNull());
  EXPECT_TRUE(SameJson(WithoutLineAndId(repeated.answers[0]), WithoutLineAndId(repeated.answers[2])));
}

// Blank lines get no answer but count; CR LF line ends are line ends; a
// byte order mark before the first line is passed over; the last line needs
// no line end.
TEST(CliBatchTest, BlankLinesCountAndCrLfEndsLines) {
  const std::string good = R"({"calculator": "interest", "inputs": {"Amount": 1000}})";
  const BatchRun run = RunBatch("\xEF\xBB\xBF" + good + "\r\n\r\n   \n\t\r\n" + good + "\r\n\n" + good);
  ASSERT_EQ(run.exitCode, kExitSuccess) << run.err;
  ASSERT_EQ(run.answers.size(), 3u) << run.out;
  EXPECT_EQ(run.answers[0]["line"].number, 1);
  EXPECT_EQ(run.answers[1]["line"].number, 5);
  EXPECT_EQ(run.answers[2]["line"].number, 7);
  EXPECT_TRUE(SameJson(WithoutLineAndId(run.answers[0]), WithoutLineAndId(run.answers[2])));

  const BatchRun empty = RunBatch("");
  EXPECT_EQ(empty.exitCode, kExitSuccess);
  EXPECT_TRUE(empty.out.empty());
}

// A line longer than the limit is refused, read to its end without being
// kept, and the batch goes on; a line of exactly the limit is read.
TEST(CliBatchTest, OverlongLineIsRefusedAndSkipped) {
  const std::string good = R"({"calculator": "interest", "inputs": {"Amount": 1000}})";
  const std::string atLimit = good + std::string(kBatchLineLimit - good.size(), ' ');
  const std::string overLimit = good + std::string(kBatchLineLimit - good.size() + 1, ' ');
  const BatchRun run = RunBatch(atLimit + "\r\n" + overLimit + "\n" + std::string(3 * kBatchLineLimit, 'x') +
                                "\n" + good + "\n");
  EXPECT_EQ(run.exitCode, kExitCalculationError);
  ASSERT_EQ(run.answers.size(), 4u) << run.err;
  EXPECT_TRUE(run.answers[0]["error"].IsNull());
  for (const std::size_t i : {1u, 2u}) {
    EXPECT_EQ(run.answers[i]["line"].number, static_cast<double>(i + 1));
    EXPECT_NE(run.answers[i]["error"]["message"].text.find("longer than 1048576 bytes"), std::string::npos);
  }
  EXPECT_EQ(run.answers[3]["line"].number, 4);
  EXPECT_TRUE(run.answers[3]["error"].IsNull());
}

// The reader's limit at its edges, with a small limit: a line end, CR LF
// or none at all after exactly the limit, and one byte more.
TEST(CliBatchTest, LineReaderKeepsItsLimit) {
  std::istringstream in("abcd\nabcd\r\nabcde\nab\rcd\nabcde\r\nabcd");
  BatchLineReader reader(in, 4);
  struct Expected {
    std::string_view text;
    bool tooLong;
  };
  const Expected expected[] = {{"abcd", false}, {"abcd", false}, {"", true},
                               {"", true},      {"", true},      {"abcd", false}};
  BatchLine line;
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    ASSERT_TRUE(reader.Next(line)) << i;
    EXPECT_EQ(line.number, i + 1);
    EXPECT_EQ(line.text, expected[i].text) << i;
    EXPECT_EQ(line.tooLong, expected[i].tooLong) << i;
  }
  EXPECT_FALSE(reader.Next(line));
  EXPECT_FALSE(reader.Failed());
}

// A source that hands out one line per read and notes, before each, how
// many answers the batch had written: each answer must be out before the
// next line is read.
class LineByLineSource : public std::streambuf {
 public:
  LineByLineSource(std::vector<std::string> lines, const std::ostringstream& out)
      : m_lines(std::move(lines)), m_out(out) {}
  std::vector<std::size_t> answersBeforeLine;

 protected:
  int_type underflow() override {
    if (m_next == m_lines.size()) {
      return traits_type::eof();
    }
    const std::string written = m_out.str();
    answersBeforeLine.push_back(static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n')));
    m_current = m_lines[m_next++];
    setg(m_current.data(), m_current.data(), m_current.data() + m_current.size());
    return traits_type::to_int_type(m_current[0]);
  }

 private:
  std::vector<std::string> m_lines;
  const std::ostringstream& m_out;
  std::size_t m_next = 0;
  std::string m_current;
};

TEST(CliBatchTest, EachAnswerIsWrittenBeforeTheNextLineIsRead) {
  const std::string good = R"({"calculator": "interest", "inputs": {"Amount": 1000}})"
                           "\n";
  std::ostringstream out;
  std::ostringstream err;
  LineByLineSource source({good, "bad\n", good}, out);
  std::istream in(&source);
  const std::vector<std::string> args{"batch"};
  EXPECT_EQ(RunCommandLine(args, in, out, err), kExitCalculationError);
  EXPECT_EQ(source.answersBeforeLine, (std::vector<std::size_t>{0, 1, 2}));
}

// The lines come from standard input (no FILE, or "-") or from a file, with
// the same answers; the batch itself fails with exit status 2 only when it
// cannot run.
TEST(CliBatchTest, StandardInputOrFileAndTheBatchsOwnFailures) {
  const std::string input =
      R"({"calculator": "interest", "inputs": {"Amount": 1000}, "id": 1})"
      "\n"
      R"({"calculator": "Economic Ordering Quantity Calculator", "inputs": {"Cost to Write PO": 50,)"
      R"( "Annual Units Used": 1000, "Purchase Price": 10, "Annual Interest Rate": 10}, "id": 2})"
      "\n";
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quandrel-cli-batch-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "lines.jsonl";
  std::ofstream(file, std::ios::binary) << input;

  const BatchRun fromStdin = RunBatch(input);
  ASSERT_EQ(fromStdin.exitCode, kExitSuccess) << fromStdin.err;
  EXPECT_EQ(fromStdin.answers.size(), 2u);
  EXPECT_EQ(RunBatch(input, {"batch", "-", "--today", "2026-01-01"}).out, fromStdin.out);
  // Given a file, standard input is not read.
  const BatchRun fromFile = RunBatch("not json\n", {"batch", file.string(), "--today", "2026-01-01"});
  EXPECT_EQ(fromFile.exitCode, kExitSuccess);
  EXPECT_EQ(fromFile.out, fromStdin.out);

  struct Case {
    std::vector<std::string> args;
    std::string_view says;
  };
  const Case cases[] = {
      {{"batch", (folder / "missing.jsonl").string()}, "no such file"},
      {{"batch", folder.string()}, "it is a folder"},
      {{"batch", "a", "b"}, "batch takes one file"},
      {{"batch", "--csv"}, "--csv is not for batch"},
      {{"batch", "--today", "tomorrow"}, "--today"},
      {{"batch", "--bogus"}, "unknown option"},
  };
  for (const Case& c : cases) {
    const BatchRun run = RunBatch(input, c.args);
    EXPECT_EQ(run.exitCode, kExitUsage) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    ASSERT_EQ(run.answers.size(), 1u) << c.says;  // the failure as one JSON line, without "line"
    EXPECT_FALSE(run.answers[0].Has("line"));
    EXPECT_NE(run.answers[0]["error"]["message"].text.find(c.says), std::string::npos);
  }
  std::filesystem::remove_all(folder);
}

TEST(CliBatchTest, VersionAndHelp) {
  const CliOutcome version = RunCommandLine(std::vector<std::string>{"--version"});
  EXPECT_EQ(version.exitCode, kExitSuccess);
  EXPECT_EQ(version.out, "quandrel-cli " + std::string(kProgramVersion) + "\n");
  EXPECT_EQ(version.out, "quandrel-cli 5.7.0\n");
  const CliOutcome help = RunCommandLine(std::vector<std::string>{"--help"});
  EXPECT_NE(help.out.find("--version"), std::string::npos);
  EXPECT_NE(help.out.find("quandrel-cli batch --today"), std::string::npos);
  EXPECT_NE(help.out.find("Example:  echo"), std::string::npos);
}

}  // namespace
}  // namespace quandrel
