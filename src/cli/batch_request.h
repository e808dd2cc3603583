#pragma once

// One line of a batch as a request: a JSON object
//   {"calculator": "...", "inputs": {"<label>": value, ...},
//    "options": {"today": "yyyy-mm-dd", "locale": "en_GB", "page": "..."},
//    "id": "row 7"}
// with "inputs", "options" and "id" optional. An input is what calc takes as
// LABEL=VALUE: a number stands for its plain decimal text, a string for the
// text as typed, true and false for Yes and No; an array is the items of a
// list input, each an item's text, a number, an array of its parts or an
// object of its parts by their names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json_reader.h"

namespace quandrel {

struct BatchInput {
  std::string name;
  // The value as typed; empty for a list.
  std::string text;
  // The array given for a list input, its items as written.
  std::optional<JsonValue> list;
};

struct BatchRequest {
  // The "id" as JSON text (a string literal or a number as written); empty
  // when the line has none.
  std::string idJson;
  std::string calculator;
  std::vector<BatchInput> inputs;  // in the order written
  std::optional<std::string> today;
  std::optional<std::string> locale;
  std::optional<std::string> page;
  // Why the line cannot be run; empty when it can. The id is read first, so
  // a line refused for anything else still has it.
  std::string error;
};

// Reads one line of a batch. Never throws for what the line holds.
BatchRequest ReadBatchRequest(std::string_view line);

// The text a JSON scalar stands for as a typed value: a number's plain
// decimal text (an exponent written out), a string as it is, true and false
// as Yes and No. EUsageError for null, an array or an object, naming `what`.
std::string TypedText(const JsonValue& value, std::string_view what);

}  // namespace quandrel
