/*
 * Entry point of the command-line tool. It parses the words into an Invocation, sends the first
 * word to one of four commands, and turns every exception into an outcome with an exit code and an
 * error text, so nothing is thrown past it. HelpText is the one text shown for help, and it is
 * also appended when no command is given.
 */
#include "core/cli/cli_runner.h"

#include <exception>
#include <string>

#include "core/cli/cli_arguments.h"
#include "core/cli/cli_commands.h"
#include "core/cli/cli_output.h"
#include "core/cli/cli_text.h"
#include "core/cli/usage_error.h"

namespace quandrel {

std::string HelpText() {
  return R"(quandrel-cli: the Quandrel calculators from the command line.

Usage:
  quandrel-cli list
      The calculators, one per line, by the names the other commands take.
      Example:  quandrel-cli list

  quandrel-cli fields "<calculator>" [--json]
      Its fields in page order (label, input or result, type, the items of a
      choice), its options, its list-valued inputs and its pages.
      Example:  quandrel-cli fields "Compound/Simple Interest Calculator"

  quandrel-cli calc "<calculator>" LABEL=VALUE... [--json | --csv]
      Starts from the publisher's values (nothing is read from or written to
      your settings), sets the inputs, runs Calc once and prints the copy
      text, or with --json one object {"calculator", "fields", "error"}.
      Example:  quandrel-cli calc interest "Amount=1000" "Number of Days=365" \
                  "Annual Rate=5" "Compounding Period=Annually" \
                  "Rate Basis=Actual/365" --json

  quandrel-cli show FILE [--json | --csv]
      Reads a data file of the suite (recognised by its header) and prints its
      calculation, or its rows as CSV with a header line.
      Example:  quandrel-cli show Last.npv --csv

Labels are the captions as the copy text prints them; case, blanks and
punctuation are ignored ("annualrate" finds "Annual Rate? (%):"). A caption
that stands several times is picked with <caption>#n (from 1). Options-page
items are set as option:<caption>=VALUE, settings by their value names
(setting:<name>=VALUE), grids as NAME=ITEM;ITEM;... and the page of a
calculator with several pages as page=<caption>. A calculator's name may be
shortened to a part that names only it ("interest").

Values: plain numbers with a point (1234.56, -30; no separators or symbols),
dates as yyyy-mm-dd or mm/dd/yyyy, choices by item text or by position from
0, check boxes as Yes or No.

Options:
  --json           one JSON object: numbers as numbers, dates as yyyy-mm-dd,
                   choices as item texts, check boxes as true/false
  --csv            rows as CSV with a header line (fields when no rows)
  --today DATE     the date that "today" stands for (yyyy-mm-dd)
  --locale NAME    the text of copied lines: en_US (default), en_GB, en_CA,
                   de_DE, fr_FR
  --help           this text

Exit status: 0 done; 1 the calculation raised a numbered error, or a data file
could not be read (the message on standard error and in the JSON); 2 bad
usage, an unknown calculator or label, or a value that does not parse.
)";
}

CliOutcome RunCommandLine(std::span<const std::string> args) {
  // --json is found by a plain scan before parsing, because the parse itself may throw a usage
  // error that still has to be written as JSON. Any word that is exactly "--json" counts, even one
  // after "--".
  bool json = false;
  for (const std::string& arg : args) {
    json = json || arg == "--json";
  }
  try {
    const Invocation run = ParseInvocation(args);
    // --help, -h or the word help wins over any command; any other words are ignored.
    if (run.help || (!run.words.empty() && run.words.front() == "help")) {
      return CliOutcome{kExitSuccess, HelpText(), {}};
    }
    if (run.words.empty()) {
      // No command is bad usage; the help goes to the error stream, not to standard output.
      return CliOutcome{kExitUsage, {}, "quandrel-cli: no command given.\n\n" + HelpText()};
    }
    const std::string& command = run.words.front();
    if (command == "list") {
      return ListCommand(run);
    }
    if (command == "fields") {
      return FieldsCommand(run);
    }
    if (command == "calc") {
      return CalcCommand(run);
    }
    if (command == "show") {
      return ShowCommand(run);
    }
    throw EUsageError("unknown command " + Quoted(command) +
                      "; the commands are list, fields, calc and show");
  } catch (const EUsageError& error) {
    return UsageFailure(error.what(), json);
  } catch (const std::exception& error) {
    CliOutcome outcome;
    outcome.exitCode = kExitCalculationError;
    outcome.err = std::string("quandrel-cli: ") + error.what() + "\n";
    return outcome;
  }
}

}  // namespace quandrel
