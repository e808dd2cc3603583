#pragma once

// batch [FILE|-]: many calculations in one run, for scripts and
// spreadsheets. Each line of the input (FILE, or standard input when FILE is
// "-" or not given) is one JSON request (batch_request.h); each is answered
// by one line on the output as soon as it is done: the object calc --json
// gives for it, on one line, beginning with "line" (the input line's number)
// and "id" (when the line has one). Every line is its own fresh run (its own
// settings, locale and today), so nothing one line sets reaches the next.
// A line that cannot run is answered with its error and the batch goes on;
// blank lines are passed over, though counted.

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/cli_arguments.h"
#include "cli/cli_runner.h"

namespace quandrel {

// Runs the batch: --today and --locale given to it are the default of every
// line; a line's "options" override them. Exit status 0 when every line was
// answered without an error, 1 when any line had one (or the answers could
// not be written), 2 when the batch cannot run (a FILE that cannot be read,
// bad words or options given to batch). EUsageError for the last before any
// line is read.
int BatchCommand(const Invocation& run, std::istream& in, std::ostream& out, std::ostream& err);

// The answer to one line of text (without its line end) numbered `number`,
// as the batch writes it: one JSON object and a line end. `failed` tells
// whether the line had an error; what calc would print on standard error is
// added to `err`, each line naming the input line.
std::string BatchAnswer(std::string_view text, std::size_t number, const Invocation& batch, bool& failed,
                        std::string& err);

}  // namespace quandrel
