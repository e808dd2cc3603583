/*
 * Parses one JSON text into a JsonValue tree by recursive descent. A Reader holds a view of the
 * text, a byte position and a nesting limit. Document reads one value and allows only blanks after
 * it, while Value branches on the first character into Object, Array, String, Number or one of the
 * words null, true and false. Every failure throws EJsonError, whose message gives a byte position
 * counted from 1 and which also carries the offset counted from 0. Objects keep their members in
 * text order and reject repeated names. Strings come out as UTF-8, with escapes resolved and raw
 * bytes checked as UTF-8 sequences.
 */
#include "cli/json_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <tuple>

#include "cli/utf8_sequence.h"

namespace quandrel {
namespace {

// Holds only a view of the text, so the text must outlive the Reader; ReadJson keeps both within
// one call.
class Reader {
 public:
  Reader(std::string_view text, std::size_t maxDepth) : m_text(text), m_maxDepth(maxDepth) {}

  // Blanks after the value are allowed, but anything else is not: "1 \n" reads as 1, while "1 2"
  // fails at byte 3.
  JsonValue Document() {
    JsonValue value = Value(0);
    Blanks();
    if (m_pos != m_text.size()) {
      Fail("text after the end of the JSON value");
    }
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const { FailAt(why, m_pos); }
  // The message counts bytes from 1, so a failure at offset 0 reads "at byte 1".
  [[noreturn]] void FailAt(const std::string& why, std::size_t at) const {
    throw EJsonError(why + " at byte " + std::to_string(at + 1), at);
  }

  bool AtEnd() const { return m_pos >= m_text.size(); }
  unsigned char Current() const { return static_cast<unsigned char>(m_text[m_pos]); }

  // Only the four JSON whitespace characters count as blanks.
  void Blanks() {
    while (!AtEnd() && (Current() == ' ' || Current() == '\t' || Current() == '\n' || Current() == '\r')) {
      ++m_pos;
    }
  }

  // The next character after blanks; fails at the end of the text.
  char Next(const char* expected) {
    Blanks();
    if (AtEnd()) {
      Fail(std::string("the line ends where ") + expected + " should follow");
    }
    return m_text[m_pos];
  }

  // The position moves past `c` only on a match; on a mismatch the failure points at the
  // unexpected character.
  void Expect(char c, const char* expected) {
    if (Next(expected) != c) {
      Fail(std::string("expected ") + expected);
    }
    ++m_pos;
  }

  // `depth` is the number of containers already open, and it is checked before a new one is
  // entered. With maxDepth 2, [[1]] is read, but in [[[1]]] the third '[' is met at depth 2 and
  // fails; maxDepth 0 rejects any object or array.
  JsonValue Value(std::size_t depth) {
    const char c = Next("a value");
    if (c == '{' || c == '[') {
      if (depth >= m_maxDepth) {
        Fail("arrays and objects nest deeper than " + std::to_string(m_maxDepth) + " levels");
      }
      return c == '{' ? Object(depth + 1) : Array(depth + 1);
    }
    JsonValue value;
    if (c == '"') {
      value.kind = JsonValue::Kind::String;
      value.text = String();
      return value;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      return Number();
    }
    // The words are matched as prefixes, so in "nullx" the word null is read and the caller then
    // fails at the 'x'.
    for (const auto& [word, kind, truth] : {std::tuple{"null", JsonValue::Kind::Null, false},
                                            std::tuple{"true", JsonValue::Kind::Boolean, true},
                                            std::tuple{"false", JsonValue::Kind::Boolean, false}}) {
      const std::string_view w(word);
      if (m_text.substr(m_pos, w.size()) == w) {
        m_pos += w.size();
        value.kind = kind;
        value.boolean = truth;
        return value;
      }
    }
    Fail("expected a value (a string, number, object, array, true, false or null)");
  }

  JsonValue Object(std::size_t depth) {
    JsonValue value;
    value.kind = JsonValue::Kind::Object;
    // Kept so that a repeated name is reported at the object's opening brace, since by then the
    // position is past the whole object.
    const std::size_t start = m_pos;
    ++m_pos;  // '{'
    if (Next("a member name or \"}\"") == '}') {
      ++m_pos;
      return value;
    }
    while (true) {
      if (Next("a member name") != '"') {
        Fail("expected a member name in double quotes");
      }
      std::string name = String();
      Expect(':', "\":\" after a member name");
      // The members share the object's depth, which Value raised by one before calling Object.
      value.members.push_back(JsonMember{std::move(name), Value(depth)});
      if (Next("\",\" or \"}\"") == ',') {
        ++m_pos;
        continue;
      }
      Expect('}', "\",\" or \"}\" after a member");
      break;
    }
    // Duplicate names: sorted, so that a wide object costs n log n.
    std::vector<std::string_view> names;
    names.reserve(value.members.size());
    for (const auto& member : value.members) {
      names.emplace_back(member.name);
    }
    // The views point into the members' names, which stay unchanged until this function returns.
    // For {"a":1,"b":2,"a":3}, the sorted names are a, a, b, and adjacent_find stops at the first
    // "a".
    std::sort(names.begin(), names.end());
    if (const auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end()) {
      FailAt("the member name \"" + std::string(*twice) + "\" stands twice in one object", start);
    }
    return value;
  }

  JsonValue Array(std::size_t depth) {
    JsonValue value;
    value.kind = JsonValue::Kind::Array;
    ++m_pos;  // '['
    if (Next("a value or \"]\"") == ']') {
      ++m_pos;
      return value;
    }
    while (true) {
      value.items.push_back(Value(depth));
      if (Next("\",\" or \"]\"") == ',') {
        ++m_pos;
        continue;
      }
      Expect(']', "\",\" or \"]\" after an item");
      return value;
    }
  }

  // Checks the JSON number grammar first, then converts the exact text with from_chars, which does
  // not depend on the locale. The text is kept beside the value, so "-0.5e2" keeps its spelling
  // with number -50. A lone "-" fails with "expected a digit", and "1." fails for its missing
  // fraction digits.
  JsonValue Number() {
    const std::size_t start = m_pos;
    const auto digits = [&] {
      const std::size_t from = m_pos;
      while (!AtEnd() && Current() >= '0' && Current() <= '9') {
        ++m_pos;
      }
      return m_pos - from;
    };
    if (Current() == '-') {
      ++m_pos;
    }
    const std::size_t wholeStart = m_pos;
    const std::size_t whole = digits();
    if (whole == 0) {
      Fail("expected a digit");
    }
    // "0" and "0.5" pass, but "012" fails at its 0.
    if (whole > 1 && m_text[wholeStart] == '0') {
      FailAt("a number cannot begin with 0 followed by digits", wholeStart);
    }
    if (!AtEnd() && Current() == '.') {
      ++m_pos;
      if (digits() == 0) {
        Fail("expected a digit after the decimal point");
      }
    }
    if (!AtEnd() && (Current() == 'e' || Current() == 'E')) {
      ++m_pos;
      if (!AtEnd() && (Current() == '+' || Current() == '-')) {
        ++m_pos;
      }
      if (digits() == 0) {
        Fail("expected a digit in the exponent");
      }
    }
    JsonValue value;
    value.kind = JsonValue::Kind::Number;
    value.text = std::string(m_text.substr(start, m_pos - start));
    const auto result =
        std::from_chars(value.text.data(), value.text.data() + value.text.size(), value.number);
    // A number too large for a double, such as 1e400, makes from_chars report an error, and the
    // isfinite test also rejects any infinite result.
    if (result.ec != std::errc() || !std::isfinite(value.number)) {
      FailAt("the number " + value.text + " is out of range", start);
    }
    return value;
  }

  // Reads exactly four digits in either case and moves past them; "00e9" gives 0xE9.
  unsigned Hex4() {
    if (m_pos + 4 > m_text.size()) {
      Fail("a \\u escape needs four hexadecimal digits");
    }
    unsigned code = 0;
    for (int k = 0; k < 4; ++k) {
      const char h = m_text[m_pos];
      unsigned digit = 0;
      if (h >= '0' && h <= '9') {
        digit = static_cast<unsigned>(h - '0');
      } else if (h >= 'a' && h <= 'f') {
        digit = static_cast<unsigned>(h - 'a' + 10);
      } else if (h >= 'A' && h <= 'F') {
        digit = static_cast<unsigned>(h - 'A' + 10);
      } else {
        Fail("a \\u escape needs four hexadecimal digits");
      }
      code = code * 16 + digit;
      ++m_pos;
    }
    return code;
  }

  // Encodes one code point in one to four bytes, according to its size: 0xE9 becomes 0xC3 0xA9.
  static void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // The code point of an escape after "\u": a pair of surrogates makes one.
  std::uint32_t Escaped() {
    // String has already consumed the backslash and the 'u', so `start` is the backslash, where
    // every surrogate failure is reported.
    const std::size_t start = m_pos - 2;
    const unsigned first = Hex4();
    if (first >= 0xDC00 && first <= 0xDFFF) {
      FailAt("a \\u escape of a low surrogate without its high one", start);
    }
    if (first < 0xD800 || first > 0xDBFF) {
      return first;
    }
    if (m_text.substr(m_pos, 2) != "\\u") {
      FailAt("a \\u escape of a high surrogate without its low one", start);
    }
    m_pos += 2;
    const unsigned second = Hex4();
    if (second < 0xDC00 || second > 0xDFFF) {
      FailAt("a \\u escape of a high surrogate without its low one", start);
    }
    return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
  }

  std::string String() {
    const std::size_t start = m_pos;
    ++m_pos;  // '"'
    std::string out;
    while (true) {
      if (AtEnd()) {
        FailAt("a string that is not closed", start);
      }
      const unsigned char c = Current();
      if (c == '"') {
        ++m_pos;
        return out;
      }
      if (c < 0x20) {
        Fail("a control character in a string (write it as an escape)");
      }
      if (c >= 0x80) {
        // A multi-byte sequence is copied unchanged once Utf8SequenceLength has measured it; a
        // length of 0 means the bytes at this position do not form a UTF-8 sequence.
        const std::size_t length = Utf8SequenceLength(m_text, m_pos);
        if (length == 0) {
          Fail("a byte that is not UTF-8");
        }
        out.append(m_text.substr(m_pos, length));
        m_pos += length;
        continue;
      }
      if (c != '\\') {
        out += static_cast<char>(c);
        ++m_pos;
        continue;
      }
      ++m_pos;
      if (AtEnd()) {
        FailAt("a string that is not closed", start);
      }
      const char e = m_text[m_pos++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u':
          AppendUtf8(out, Escaped());
          break;
        default:
          // After the escape letter is read, the position is one past it, so `m_pos - 2` points
          // back at the backslash.
          FailAt("an unknown escape in a string", m_pos - 2);
      }
    }
  }

  std::string_view m_text;
  std::size_t m_maxDepth;
  std::size_t m_pos = 0;
};

}  // namespace

// A linear search that returns the first member with this name, or null when there is none.
// Objects read by ReadJson cannot hold a name twice.
const JsonValue* JsonValue::Find(std::string_view name) const {
  for (const auto& member : members) {
    if (member.name == name) {
      return &member.value;
    }
  }
  return nullptr;
}

// Gives the wording that messages use for each kind; "a value" is returned only for a kind outside
// the listed ones.
std::string_view JsonKindName(JsonValue::Kind kind) {
  switch (kind) {
    case JsonValue::Kind::Null:
      return "null";
    case JsonValue::Kind::Boolean:
      return "true or false";
    case JsonValue::Kind::Number:
      return "a number";
    case JsonValue::Kind::String:
      return "a string";
    case JsonValue::Kind::Array:
      return "an array";
    case JsonValue::Kind::Object:
      return "an object";
  }
  return "a value";
}

// The whole text must be exactly one JSON value, with nothing but blanks around it. Containers may
// nest at most `maxDepth` levels.
JsonValue ReadJson(std::string_view text, std::size_t maxDepth) {
  return Reader(text, maxDepth).Document();
}

}  // namespace quandrel
