#pragma once

// The command line as the runner takes it: the command and its words, the
// output form (--json, --csv), the date that stands for today (--today), the
// locale of the copied lines (--locale) and --help. Options may stand
// anywhere; "--" ends them, and "-h" is --help.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/foundation/global_types.h"

namespace quandrel {

enum class OutputForm : std::uint8_t { Text, Json, Csv };

struct Invocation {
  std::vector<std::string> words;  // the command and its arguments
  OutputForm form = OutputForm::Text;
  std::optional<DayNumber> today;
  std::string localeName = "en_US";
  bool help = false;
};

// The words after the program name as one invocation. EUsageError for an
// unknown option, an option without its value, a --today that is not a date
// or a --locale that is not known.
Invocation ParseInvocation(std::span<const std::string> args);

}  // namespace quandrel
