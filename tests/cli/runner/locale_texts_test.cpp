// The weekday names of every locale the runner offers, whole wherever the
// runner shows them: the weekday fields of --json and the copy text.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/output_json.h"
#include "core/foundation/named_locales.h"

namespace quandrel {
namespace {

using testing::JsonReader;

// The names as each language writes them, Sunday first: written out here,
// not read from the program.
using WeekNames = std::array<std::string, 7>;
const WeekNames kEnglish = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const std::map<std::string, WeekNames> kWeekdaysOfLocale = {
    {"en_US", kEnglish},
    {"en_GB", kEnglish},
    {"en_CA", kEnglish},
    {"de_DE", {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"}},
    {"fr_FR", {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"}},
};

// Each locale's date picture for 2 to 8 June 2024 (2 June was a Sunday).
std::string DateInLocale(const std::string& locale, int day) {
  const std::string dd = "0" + std::to_string(day);
  if (locale == "en_US") {
    return "06/" + dd + "/2024";
  }
  if (locale == "en_CA") {
    return "2024-06-" + dd;
  }
  if (locale == "de_DE") {
    return dd + ".06.2024";
  }
  return dd + "/06/2024";
}

CliOutcome RunWords(const std::vector<std::string>& words) {
  return RunCommandLine(words);
}

TEST(LocaleTextsTest, EveryWeekdayNameOfEveryOfferedLocaleIsShownWhole) {
  std::vector<std::string> offered;
  for (const std::string_view name : NamedLocaleNames()) {
    offered.emplace_back(name);
  }
  std::vector<std::string> known;
  for (const auto& entry : kWeekdaysOfLocale) {
    known.push_back(entry.first);
  }
  std::sort(offered.begin(), offered.end());
  ASSERT_EQ(offered, known) << "a locale is offered whose names this test does not know";

  for (const auto& [locale, names] : kWeekdaysOfLocale) {
    for (int weekday = 0; weekday < 7; ++weekday) {
      const int day = 2 + weekday;
      const std::string today = "2024-06-0" + std::to_string(day);
      const std::string& name = names[static_cast<std::size_t>(weekday)];
      SCOPED_TRACE(locale + " " + today + " " + name);

      // Start and end dates open as today: both weekday fields show its name.
      const CliOutcome json = RunWords({"calc", "interest", "--json", "--today", today, "--locale", locale});
      ASSERT_EQ(json.exitCode, kExitSuccess) << json.err;
      const auto doc = JsonReader::Parse(json.out);
      EXPECT_EQ(doc["fields"]["Start Day"].text, name);
      EXPECT_EQ(doc["fields"]["End Day"].text, name);

      // The copy text: the name whole, right before the date, on both lines.
      const CliOutcome text = RunWords({"calc", "interest", "--today", today, "--locale", locale});
      ASSERT_EQ(text.exitCode, kExitSuccess) << text.err;
      const std::string shown = " " + name + " " + DateInLocale(locale, day) + "\n";
      const std::size_t first = text.out.find(shown);
      ASSERT_NE(first, std::string::npos) << text.out;
      EXPECT_NE(text.out.find(shown, first + 1), std::string::npos) << text.out;
    }
  }
}

}  // namespace
}  // namespace quandrel
