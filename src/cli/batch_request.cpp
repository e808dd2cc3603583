/*
 * Turns one JSON line of a batch into a BatchRequest. ReadBatchRequest parses the line and takes
 * the id before anything else. It then walks the members in their written order, passing "inputs"
 * to ReadInputs and "options" to ReadOptions. Every refusal on the way, a JSON parse error
 * included, becomes an EUsageError that ReadBatchRequest catches into request.error. TypedText,
 * with NumberText for numbers, gives each scalar the text a user would type for it.
 */
#include "cli/batch_request.h"

#include <charconv>

#include "cli/cli_text.h"
#include "cli/json_writer.h"
#include "cli/usage_error.h"

namespace quandrel {
namespace {

std::string NumberText(const JsonValue& value) {
  if (value.text.find_first_of("eE") == std::string::npos) {
    return value.text;  // as written: 5.25 stays 5.25
  }
  // An exponent, which typed numbers do not take: the shortest plain
  // decimal that reads back as the same value (1e3 is 1000).
  char buffer[400];
  // With fixed format and no precision, to_chars writes the shortest plain digits that read back
  // as value.number, so 2.5e-1 becomes 0.25; a result longer than the buffer is refused as too
  // large.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.number, std::chars_format::fixed);
  if (result.ec != std::errc()) {
    throw EUsageError("the number " + value.text + " is too large");
  }
  return std::string(buffer, result.ptr);
}

// Only a string is taken; `shape` goes into the message to show the form the option expects.
std::string OptionText(const JsonValue& value, std::string_view name, std::string_view shape) {
  if (value.kind != JsonValue::Kind::String) {
    throw EUsageError("the option " + Quoted(name) + " is " + std::string(JsonKindName(value.kind)) +
                      ", not a string (" + std::string(shape) + ")");
  }
  return value.text;
}

void ReadOptions(const JsonValue& options, BatchRequest& request) {
  if (options.kind != JsonValue::Kind::Object) {
    throw EUsageError("\"options\" is " + std::string(JsonKindName(options.kind)) +
                      ", not an object such as {\"today\": \"2026-01-01\", \"locale\": \"en_GB\"}");
  }
  for (const auto& [name, value] : options.members) {
    if (name == "today") {
      request.today = OptionText(value, name, "yyyy-mm-dd");
    } else if (name == "locale") {
      request.locale = OptionText(value, name, "such as \"en_GB\"");
    } else if (name == "page") {
      // A number page is kept as its written text, so 2 stays "2"; anything else must be a string.
      request.page =
          value.kind == JsonValue::Kind::Number ? value.text : OptionText(value, name, "its caption");
    } else {
      throw EUsageError("unknown option " + Quoted(name) +
                        "; the options are \"today\", \"locale\" and \"page\"");
    }
  }
}

void ReadInputs(const JsonValue& inputs, BatchRequest& request) {
  if (inputs.kind != JsonValue::Kind::Object) {
    throw EUsageError("\"inputs\" is " + std::string(JsonKindName(inputs.kind)) +
                      ", not an object of labels and values such as {\"Amount\": 1000}");
  }
  request.inputs.reserve(inputs.members.size());
  for (const auto& [name, value] : inputs.members) {
    // Inputs stand for LABEL=VALUE, where an equals sign inside the label has no place, so such a
    // label is refused.
    if (name.find('=') != std::string::npos) {
      throw EUsageError(Quoted(name) + ": a label cannot hold \"=\"");
    }
    // An array is kept whole for a list input, with text left empty; every other kind goes through
    // TypedText.
    BatchInput input{name, {}, std::nullopt};
    if (value.kind == JsonValue::Kind::Array) {
      input.list = value;
    } else {
      input.text = TypedText(value, name);
    }
    request.inputs.push_back(std::move(input));
  }
}

}  // namespace

std::string TypedText(const JsonValue& value, std::string_view what) {
  switch (value.kind) {
    case JsonValue::Kind::Number:
      return NumberText(value);
    case JsonValue::Kind::String:
      return value.text;
    case JsonValue::Kind::Boolean:
      return value.boolean ? "Yes" : "No";
    case JsonValue::Kind::Null:
      throw EUsageError(Quoted(what) +
                        ": null is not a value; leave the label out to keep the publisher's value");
    case JsonValue::Kind::Array:
      throw EUsageError(Quoted(what) + ": an array is taken by a list input only");
    case JsonValue::Kind::Object:
      // An object breaks out to the throw after the switch, which also catches any kind the switch
      // does not name.
      break;
  }
  throw EUsageError(Quoted(what) + ": an object is not a value (a number, a string, true or false)");
}

BatchRequest ReadBatchRequest(std::string_view line) {
  BatchRequest request;
  try {
    JsonValue document;
    try {
      document = ReadJson(line);
    } catch (const EJsonError& error) {
      throw EUsageError(std::string("the line is not JSON: ") + error.what());
    }
    if (document.kind != JsonValue::Kind::Object) {
      throw EUsageError("the line is " + std::string(JsonKindName(document.kind)) +
                        ", not a JSON object {\"calculator\": ..., \"inputs\": {...}}");
    }
    if (const JsonValue* id = document.Find("id")) {
      if (id->kind == JsonValue::Kind::String) {
        // A string id is quoted again so idJson is JSON text; a number keeps its text as written,
        // so 7.50 stays 7.50.
        request.idJson = JsonQuoted(id->text);
      } else if (id->kind == JsonValue::Kind::Number) {
        request.idJson = id->text;
      } else {
        throw EUsageError("\"id\" is " + std::string(JsonKindName(id->kind)) + ", not a string or a number");
      }
    }
    // Set only by a string "calculator" member and checked after the loop, so an error thrown on
    // any member is reported first.
    bool named = false;
    for (const auto& [name, value] : document.members) {
      if (name == "calculator") {
        if (value.kind != JsonValue::Kind::String) {
          throw EUsageError("\"calculator\" is " + std::string(JsonKindName(value.kind)) +
                            ", not a string naming a calculator");
        }
        request.calculator = value.text;
        named = true;
      } else if (name == "inputs") {
        ReadInputs(value, request);
      } else if (name == "options") {
        ReadOptions(value, request);
      } else if (name != "id") {
        throw EUsageError("unknown member " + Quoted(name) +
                          "; a line has \"calculator\", \"inputs\", \"options\" and \"id\"");
      }
    }
    if (!named) {
      throw EUsageError("the line names no \"calculator\"");
    }
  } catch (const EUsageError& error) {
    // The request comes back with whatever was filled before the throw, such as inputs read ahead
    // of a bad "options", so callers go by error first.
    request.error = error.what();
  }
  return request;
}

}  // namespace quandrel
