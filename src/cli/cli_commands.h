#pragma once

// The runner's commands, one function each. Every command checks its own
// words and throws EUsageError for bad usage; a numbered error of a
// calculation, or a data file that cannot be read, is part of the outcome.

#include "cli/cli_arguments.h"
#include "cli/cli_runner.h"

namespace quandrel {

// list: the calculators' titles, one per line (--json: an array).
CliOutcome ListCommand(const Invocation& run);

// fields "<calculator>": its pages' fields, options, lists and pages.
CliOutcome FieldsCommand(const Invocation& run);

// calc "<calculator>" LABEL=VALUE...: a fresh model, the inputs set in the
// order given (page=<caption> picks the page), one Calc, then its output.
CliOutcome CalcCommand(const Invocation& run);

// show FILE: the calculator whose data file it is reads it into a fresh
// model, which is then shown like a calculation.
CliOutcome ShowCommand(const Invocation& run);

}  // namespace quandrel
