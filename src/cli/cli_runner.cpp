/*
 * Turns the words after the program name into an exit status and the text written to standard
 * output and standard error. The stream form first decides how a failure should look: one JSON
 * line when the command is batch, a JSON object when --json appears anywhere, plain text
 * otherwise. It then parses the invocation and gives a batch the streams directly. Every other
 * command goes through Dispatch, which answers help and version before choosing list, fields, calc
 * or show. A usage error becomes exit status 2 in that form, and any other exception becomes exit
 * status 1 as a plain line on standard error.
 */
#include "cli/cli_runner.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <string>

#include "cli/cli_arguments.h"
#include "cli/cli_batch.h"
#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_text.h"
#include "cli/usage_error.h"
#include "core/foundation/program_version.h"

namespace quandrel {

// The same text answers --help and the word help, and it follows the "no command given" message on
// standard error when no command is given.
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

  quandrel-cli batch [FILE | -] [--today DATE] [--locale NAME]
      Many calculations: one JSON object a line from FILE (or standard input
      when FILE is - or not given), each answered on one line of standard
      output, as soon as it is done, with what calc --json gives for it plus
      "line" (its line number) and "id" (when the line has one). A line is
      {"calculator": "...", "inputs": {"<label>": value, ...},
       "options": {"today": "yyyy-mm-dd", "locale": "...", "page": "..."},
       "id": "..."}; numbers are numbers, true/false are Yes/No and a list is
      an array of items. Every line starts fresh; a bad line is answered with
      its error and the others go on; blank lines are passed over.
      Example:  echo '{"calculator": "interest", "inputs": {"Amount": 1000,
                  "Number of Days": 365, "Annual Rate": 5}, "id": 1}' |
                  quandrel-cli batch --today 2026-01-01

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
  --version        the program's name and release number

Exit status: 0 done; 1 the calculation raised a numbered error, or a data file
could not be read (the message on standard error and in the JSON); 2 bad
usage, an unknown calculator or label, or a value that does not parse. A batch
exits 0 when every line was answered without an error, 1 when any line had
one, and 2 only when it cannot run at all (FILE cannot be read, bad options).
)";
}

namespace {

// Runs every command except batch, which RunCommandLine takes before this is reached. Help is
// checked before version, so --help --version prints the help text.
CliOutcome Dispatch(const Invocation& run) {
  if (run.help || (!run.words.empty() && run.words.front() == "help")) {
    return CliOutcome{kExitSuccess, HelpText(), {}};
  }
  if (run.version) {
    return CliOutcome{kExitSuccess, "quandrel-cli " + std::string(kProgramVersion) + "\n", {}};
  }
  if (run.words.empty()) {
    // With no words at all, the help goes to standard error with exit status 2, not to standard
    // output.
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
  // Batch is listed because it is a command of the program even though it is not chosen here; the
  // thrown usage error is turned into exit status 2 by the caller.
  throw EUsageError("unknown command " + Quoted(command) +
                    "; the commands are list, fields, calc, show and batch");
}

// Whether the command is batch, told before the options are checked so that
// a bad option of a batch is answered in its JSON too.
bool NamesBatch(std::span<const std::string> args) {
  // The first word that does not start with '-' decides. The values of --today and --locale are
  // stepped over so that they are not taken for the command: {"--locale", "de_DE", "batch"} skips
  // "de_DE" and returns true at "batch". A flag with no value, such as --json, is simply passed
  // over.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--today" || args[i] == "--locale") {
      ++i;  // its value
    } else if (!args[i].starts_with('-')) {
      return args[i] == "batch";
    }
  }
  return false;
}

}  // namespace

CliOutcome RunCommandLine(std::span<const std::string> args) {
  // The input stream is empty, so a batch that reads standard input sees no lines and answers
  // nothing.
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const int exitCode = RunCommandLine(args, in, out, err);
  // The collected text is moved out of the streams rather than copied.
  return CliOutcome{exitCode, std::move(out).str(), std::move(err).str()};
}

int RunCommandLine(std::span<const std::string> args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  // A usage failure is JSON too with --json, and for a batch, which answers
  // in JSON, on one line.
  OutputForm failureForm = OutputForm::Text;
  // Batch wins over --json: a batch answers one JSON object per line, so its usage failure must
  // also fit on one line.
  if (NamesBatch(args)) {
    failureForm = OutputForm::JsonLine;
  } else if (std::find(args.begin(), args.end(), "--json") != args.end()) {
    failureForm = OutputForm::Json;
  }
  CliOutcome outcome;
  try {
    const Invocation run = ParseInvocation(args);
    // Help and version take priority over batch, so "batch --help" prints the help text instead of
    // reading lines.
    if (!run.help && !run.version && !run.words.empty() && run.words.front() == "batch") {
      // The batch writes each answer itself as soon as it is done and returns its own status, so
      // nothing of `outcome` is written for it.
      return BatchCommand(run, in, out, err);
    }
    outcome = Dispatch(run);
  } catch (const EUsageError& error) {
    outcome = FailureOutcome(Failure{std::nullopt, error.what(), {}}, kExitUsage, failureForm);
  } catch (const std::exception& error) {
    // Other failures are always plain text on standard error with exit status 1, even with --json.
    outcome = CliOutcome{kExitCalculationError, {}, std::string("quandrel-cli: ") + error.what() + "\n"};
  }
  // For the commands other than batch, nothing is written until the command has ended.
  out << outcome.out;
  err << outcome.err;
  return outcome.exitCode;
}

}  // namespace quandrel
