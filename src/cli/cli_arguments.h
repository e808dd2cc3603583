#pragma once

// The command line as the runner takes it: the command and its words, the
// output form (--json, --csv), the date that stands for today (--today), the
// locale of the copied lines (--locale), --help and --version. Options may stand
// anywhere; "--" ends them, and "-h" is --help.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/global_types.h"

namespace quandrel {

// JsonLine is the JSON object on one line, as a batch answers each line.
enum class OutputForm : std::uint8_t { Text, Json, Csv, JsonLine };

struct Invocation {
  std::vector<std::string> words;  // the command and its arguments
  OutputForm form = OutputForm::Text;
  std::optional<DayNumber> today;
  std::string localeName = "en_US";
  bool help = false;
  bool version = false;
};

// The date a today option names; EUsageError naming `option` when it is
// not one.
DayNumber ParseTodayOption(const std::string& text, std::string_view option = "--today");
// Checks that a locale option names a known locale; EUsageError naming
// `option` and listing the locales if not.
void CheckLocaleOption(const std::string& name, std::string_view option = "--locale");

// The words after the program name as one invocation. EUsageError for an
// unknown option, an option without its value, a --today that is not a date
// or a --locale that is not known.
Invocation ParseInvocation(std::span<const std::string> args);

}  // namespace quandrel
