// Feeds arbitrary bytes to the batch's line reader and request reader, as a
// batch file or piped input would. Besides "no crash, no sanitizer report,
// no exception out of a reader", it checks: lines are numbered one by one and
// never hold a line end or more than the limit; a request either names its
// error or a calculator; an id is JSON; and every document the JSON reader
// takes is written back by the runner's writer and read again to the same
// values.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/batch_line_reader.h"
#include "cli/batch_request.h"
#include "cli/json_reader.h"
#include "cli/json_writer.h"
#include "fuzz_support.h"

namespace {

using quandrel::JsonValue;
using quandrel::fuzz::Check;

// A small limit, so that long lines are met often.
constexpr std::size_t kLimit = 512;

void Write(quandrel::JsonWriter& json, const JsonValue& value) {
  switch (value.kind) {
    case JsonValue::Kind::Null:
      json.Null();
      break;
    case JsonValue::Kind::Boolean:
      json.Boolean(value.boolean);
      break;
    case JsonValue::Kind::Number:
      json.Number(value.number);
      break;
    case JsonValue::Kind::String:
      json.String(value.text);
      break;
    case JsonValue::Kind::Array:
      json.BeginArray();
      for (const JsonValue& item : value.items) {
        Write(json, item);
      }
      json.EndArray();
      break;
    case JsonValue::Kind::Object:
      json.BeginObject();
      for (const quandrel::JsonMember& member : value.members) {
        json.Key(member.name);
        Write(json, member.value);
      }
      json.EndObject();
      break;
  }
}

bool Same(const JsonValue& a, const JsonValue& b) {
  if (a.kind != b.kind || a.boolean != b.boolean || a.items.size() != b.items.size() ||
      a.members.size() != b.members.size()) {
    return false;
  }
  if (a.kind == JsonValue::Kind::Number ? a.number != b.number
                                        : (a.kind == JsonValue::Kind::String && a.text != b.text)) {
    return false;
  }
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    if (!Same(a.items[i], b.items[i])) {
      return false;
    }
  }
  for (std::size_t i = 0; i < a.members.size(); ++i) {
    if (a.members[i].name != b.members[i].name || !Same(a.members[i].value, b.members[i].value)) {
      return false;
    }
  }
  return true;
}

void CheckRoundTrip(std::string_view text) {
  JsonValue value;
  try {
    value = quandrel::ReadJson(text);
  } catch (const quandrel::EJsonError& error) {
    Check(error.Offset() <= text.size(), "a JSON error points past the text");
    return;
  }
  for (const quandrel::JsonLayout layout : {quandrel::JsonLayout::OneLine, quandrel::JsonLayout::Indented}) {
    quandrel::JsonWriter json(layout);
    Write(json, value);
    Check(layout != quandrel::JsonLayout::OneLine || json.Text().find('\n') == std::string::npos,
          "a one-line document holds a line end");
    Check(Same(quandrel::ReadJson(json.Text()), value), "a document written back reads differently");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  quandrel::BatchLineReader reader(in, kLimit);
  quandrel::BatchLine line;
  std::size_t expected = 0;
  while (reader.Next(line)) {
    Check(line.number == ++expected, "lines are not numbered one by one");
    Check(line.text.size() <= kLimit, "a line longer than the limit");
    Check(line.text.find('\n') == std::string_view::npos, "a line holds its line end");
    Check(!line.tooLong || line.text.empty(), "a line too long keeps text");
    if (line.tooLong) {
      continue;
    }
    const quandrel::BatchRequest request = quandrel::ReadBatchRequest(line.text);
    if (!request.idJson.empty()) {
      const JsonValue id = quandrel::ReadJson(request.idJson);
      Check(id.kind == JsonValue::Kind::String || id.kind == JsonValue::Kind::Number,
            "an id of another kind");
    }
    if (request.error.empty()) {
      for (const quandrel::BatchInput& input : request.inputs) {
        Check(input.name.find('=') == std::string::npos, "a label holding \"=\" was taken");
        Check(input.list.has_value() == (input.list && input.list->kind == JsonValue::Kind::Array),
              "a list that is not an array");
      }
    }
    CheckRoundTrip(line.text);
  }
  Check(!reader.Failed(), "reading a string stream failed");
  return 0;
}
