#pragma once

// A strict JSON reader for what the runner is given (the lines of a batch):
// one document of RFC 8259, UTF-8 only, every escape including \u surrogate
// pairs, no duplicate member names, numbers that fit a double, and a limit on
// how deep arrays and objects nest so that no input can exhaust the stack.
// Every fault is an EJsonError saying what and at which byte.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quandrel {

// The deepest nesting of arrays and objects a document may have.
inline constexpr std::size_t kJsonMaxDepth = 32;

class EJsonError : public std::runtime_error {
 public:
  EJsonError(const std::string& what, std::size_t offset) : std::runtime_error(what), m_offset(offset) {}
  // The byte, from 0, at which the document went wrong.
  std::size_t Offset() const { return m_offset; }

 private:
  std::size_t m_offset;
};

struct JsonMember;

struct JsonValue {
  enum class Kind : std::uint8_t { Null, Boolean, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  // A string's text (UTF-8, escapes resolved); a number's text as written.
  std::string text;
  std::vector<JsonValue> items;
  std::vector<JsonMember> members;  // in document order

  bool IsNull() const { return kind == Kind::Null; }
  // The member of that name, or nullptr.
  const JsonValue* Find(std::string_view name) const;
};

struct JsonMember {
  std::string name;
  JsonValue value;
};

// The JSON kind as a message names it: "a string", "an object", ...
std::string_view JsonKindName(JsonValue::Kind kind);

// Reads one document: blanks may stand around it, nothing else.
JsonValue ReadJson(std::string_view text, std::size_t maxDepth = kJsonMaxDepth);

}  // namespace quandrel
