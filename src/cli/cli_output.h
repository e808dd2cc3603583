#pragma once

// What a run prints: a calculation (or a loaded file) as its copy text, as
// one JSON object or as CSV rows, and the failures of a run with their exit
// status, on standard error and, with --json, as a JSON error object.

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_arguments.h"
#include "cli/cli_calculators.h"
#include "cli/cli_runner.h"
#include "core/calculator/calculator_model.h"
#include "core/catalog/model_catalog.h"

namespace quandrel {

// A failure the run reports: a numbered error of a family, or a data file
// that cannot be read.
struct Failure {
  std::optional<int> code;
  std::string message;
  std::string family;
};

// The failure an exception stands for: its message with plain line ends,
// and for a numbered error its code and family.
Failure FailureOf(const std::exception& error);

// What one calculation (or one loaded file) shows.
struct Shown {
  const CatalogEntry* entry = nullptr;
  CalculatorModel* model = nullptr;
  const Page* page = nullptr;
  bool manyPages = false;
  std::optional<Failure> failure{};
  std::string file{};  // the data file shown, if any
  // What the page's linked fields could not follow (the window's notes).
  std::vector<std::string> notes{};
  // A detail whose figures could not be computed: the calculation stands,
  // the figures are null and the error is a warning.
  std::vector<Failure> warnings{};
  bool detailMissing = false;
};

// The outcome of a calculation or a loaded file in the chosen form: notes,
// warnings and a failure on standard error (a failure ends with exit status
// 1), and on standard output the copy text, the JSON object or the CSV rows
// (the fields as Label,Value lines when the calculator has no rows).
CliOutcome Present(const Shown& shown, OutputForm form);

// A data file that cannot be read (exit status 1, family EDataFileError);
// with --json also an object naming the file, with no calculator or fields.
CliOutcome FileFailure(const std::string& file, const std::string& message, OutputForm form);

// A failure that ends a run before anything was calculated: the message on
// standard error and, in a JSON form, as {"error": {...}}.
CliOutcome FailureOutcome(const Failure& failure, int exitCode, OutputForm form);

// Bad usage (exit status 2): the message on standard error and, with --json,
// as {"error": {...}}.
CliOutcome UsageFailure(const std::string& message, bool json);

// A text with CR, CR LF or LF CR line breaks given plain LF ones.
std::string PlainLineEnds(std::string_view text);

}  // namespace quandrel
