/*
 * Turns the words after the program name into an Invocation, keeping plain words in order and
 * settling each "--" option as it is met. Options that carry a value take it after "=" or from the
 * next word. The today and locale values are checked at once, so a bad value fails before any
 * command runs. Every refusal is an EUsageError.
 */
#include "cli/cli_arguments.h"

#include <string_view>

#include "cli/cli_text.h"
#include "cli/usage_error.h"
#include "cli/value_parse.h"
#include "core/foundation/named_locales.h"

namespace quandrel {

DayNumber ParseTodayOption(const std::string& text, std::string_view option) {
  const auto day = ParseCommandLineDate(text);
  if (!day) {
    // The option text is part of the message, so the same check can name a command-line flag or a
    // batch request's member.
    throw EUsageError(std::string(option) + " " + Quoted(text) +
                      " is not a date written yyyy-mm-dd (1600 to 3999)");
  }
  return *day;
}

void CheckLocaleOption(const std::string& name, std::string_view option) {
  if (!NamedLocaleFacts(name)) {
    std::string known;
    for (const std::string_view n : NamedLocaleNames()) {
      known += (known.empty() ? "" : ", ") + std::string(n);
    }
    throw EUsageError(std::string(option) + " " + Quoted(name) + " is not known; the locales are " + known);
  }
}

Invocation ParseInvocation(std::span<const std::string> args) {
  Invocation run;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A word shorter than two characters or not starting with "--" is a plain word, unless it is
    // exactly "-h". So "-" and "-x" are kept in words.
    if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      if (arg == "-h") {
        run.help = true;
        continue;
      }
      run.words.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = arg;
    std::optional<std::string> value;
    // The word is split at its first "=", so the value keeps any later "=". For flags that take no
    // value, the part after "=" is never read.
    if (const std::size_t equals = arg.find('='); equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    // A value given with "=" wins. Otherwise the next word is consumed by advancing i, whatever it
    // holds, so "--locale en_US" does not leave "en_US" as a word. At the end of the list there is
    // nothing to take, and it throws.
    const auto takeValue = [&]() -> std::string {
      if (value) {
        return *value;
      }
      if (i + 1 >= args.size()) {
        throw EUsageError(name + " needs a value");
      }
      return args[++i];
    };
    if (name == "--help") {
      run.help = true;
    } else if (name == "--json") {
      run.form = OutputForm::Json;
    } else if (name == "--csv") {
      run.form = OutputForm::Csv;
    } else if (name == "--version") {
      run.version = true;
    } else if (name == "--today") {
      run.today = ParseTodayOption(takeValue());
    } else if (name == "--locale") {
      run.localeName = takeValue();
      CheckLocaleOption(run.localeName);
    } else {
      // The whole word is quoted, "=value" included.
      throw EUsageError("unknown option " + Quoted(arg) + " (see --help)");
    }
  }
  return run;
}

}  // namespace quandrel
