/*
 * Tests for the strict JSON reader. ReadJson turns text into a JsonValue tree with kind, text,
 * number, boolean, items and members, and refuses anything else by throwing EJsonError with a
 * message and a byte offset. Accepted strings, numbers and containers are checked for their
 * values. Refused documents are checked for a message fragment and the exact offset. Nesting is
 * checked against its depth limit, and a document built by JsonWriter must read back through
 * ReadJson to the same values.
 */
#include "cli/json_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/json_writer.h"

namespace quandrel {
namespace {

// Documents the reader takes, with what it reads from them.
TEST(JsonReaderTest, ReadsStrictJson) {
  // Each case pairs a JSON string literal with the bytes the reader must produce once every escape
  // is resolved.
  struct Case {
    std::string text;
    std::string stringValue;  // the first string found, as UTF-8
  };
  const Case strings[] = {
      {R"("plain")", "plain"},
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("\u00e9\u20AC")", "\xC3\xA9\xE2\x82\xAC"},
      // A surrogate pair is one code point: U+1F600 in four bytes.
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
      {"\"\xE2\x82\xAC raw\"", "\xE2\x82\xAC raw"},
      {R"("\u0000")", std::string(1, '\0')},
      {" \t\r\n\"x\" \r\n", "x"},
  };
  // Every case must read as one String value; the last case shows that blanks, tabs and line ends
  // around the value are skipped.
  for (const Case& c : strings) {
    const JsonValue value = ReadJson(c.text);
    EXPECT_EQ(value.kind, JsonValue::Kind::String) << c.text;
    EXPECT_EQ(value.text, c.stringValue) << c.text;
  }

  struct Number {
    std::string text;
    double value;
  };
  // "-0" is compared with 0 through EXPECT_EQ, which negative zero also passes, so the sign of
  // zero is not checked here.
  const Number numbers[] = {{"0", 0},          {"-0", 0},      {"1000", 1000}, {"5.25", 5.25},
                            {"-1.5e3", -1500}, {"2E-2", 0.02}, {"1e+2", 100}};
  for (const Number& n : numbers) {
    const JsonValue value = ReadJson(n.text);
    EXPECT_EQ(value.kind, JsonValue::Kind::Number) << n.text;
    EXPECT_EQ(value.number, n.value) << n.text;
    // The text member keeps the number as spelled, so "1e+2" stays "1e+2" while number holds 100.
    EXPECT_EQ(value.text, n.text);  // as written
  }

  // The empty name "" is a member name like any other; "c" is absent, so Find returns nullptr for
  // it.
  const JsonValue doc = ReadJson(R"({"b": [true, false, null, {}], "a": {"x": []}, "": 1})");
  ASSERT_EQ(doc.members.size(), 3u);
  // members keeps document order rather than sorting, so "b" comes before "a".
  EXPECT_EQ(doc.members[0].name, "b");  // document order
  EXPECT_EQ(doc.members[1].name, "a");
  // Find is dereferenced without a check because the ASSERT above fixed the three members.
  const JsonValue& b = *doc.Find("b");
  ASSERT_EQ(b.items.size(), 4u);
  EXPECT_TRUE(b.items[0].boolean);
  EXPECT_EQ(b.items[1].kind, JsonValue::Kind::Boolean);
  EXPECT_FALSE(b.items[1].boolean);
  // Null is tested through IsNull, boolean items through their boolean member.
  EXPECT_TRUE(b.items[2].IsNull());
  EXPECT_EQ(b.items[3].kind, JsonValue::Kind::Object);
  EXPECT_EQ(doc.Find("")->number, 1);
  EXPECT_EQ(doc.Find("c"), nullptr);
}

// Whatever else a document holds is refused with what is wrong and where.
TEST(JsonReaderTest, RefusesWhatIsNotStrictJson) {
  // says is a fragment the message must contain; offset is the byte position EJsonError::Offset
  // must report.
  struct Case {
    std::string text;
    std::string_view says;
    std::size_t offset;
  };
  const Case cases[] = {
      {"", "where a value should follow", 0},
      {"   ", "where a value should follow", 3},
      {"{", "a member name or \"}\"", 1},
      {R"({"a" 1})", "\":\" after a member name", 5},
      {R"({"a": 1,})", "expected a member name", 8},
      {R"([1,])", "expected a value", 3},
      {R"([1 2])", "\",\" or \"]\"", 3},
      {R"({a: 1})", "member name in double quotes", 1},
      {R"({"a": 1} x)", "text after the end", 9},
      {R"(01)", "cannot begin with 0", 0},
      {R"(-)", "expected a digit", 1},
      {R"(1.)", "after the decimal point", 2},
      {R"(1e)", "in the exponent", 2},
      {R"(.5)", "expected a value", 0},
      {R"(+1)", "expected a value", 0},
      {R"(1e999)", "out of range", 0},
      {R"(NaN)", "expected a value", 0},
      {R"(tru)", "expected a value", 0},
      {R"("abc)", "not closed", 0},
      {"\"a\tb\"", "control character", 2},
      {R"("\x")", "unknown escape", 1},
      {R"("\u12")", "four hexadecimal digits", 3},
      {R"("\u12G4")", "four hexadecimal digits", 5},
      {R"("\udc00")", "low surrogate without its high", 1},
      {R"("\ud800")", "high surrogate without its low", 1},
      {R"("\ud800\u0041")", "high surrogate without its low", 1},
      {"\"\xFF\"", "not UTF-8", 1},
      {"\"\xC0\xAF\"", "not UTF-8", 1},          // an overlong "/"
      {"\"\xED\xA0\x80\"", "not UTF-8", 1},      // a surrogate in UTF-8
      {"\"\xF4\x90\x80\x80\"", "not UTF-8", 1},  // above U+10FFFF
      {"\"\xE2\x82\"", "not UTF-8", 1},          // cut short
      {R"({"a": 1, "b": 2, "a": 3})", "\"a\" stands twice", 0},
      {"\xEF\xBB\xBF{}", "expected a value", 0},  // the batch passes over a byte order mark, not the reader
  };
  // ADD_FAILURE runs only if ReadJson returns; a throw of any other type escapes the loop and
  // fails the test.
  for (const Case& c : cases) {
    try {
      ReadJson(c.text);
      ADD_FAILURE() << "read: " << c.text;
    } catch (const EJsonError& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << c.text << ": " << error.what();
      EXPECT_EQ(error.Offset(), c.offset) << c.text << ": " << error.what();
    }
  }
}

// Exactly kJsonMaxDepth levels of brackets are accepted and one more is refused; the optional
// second argument sets a smaller limit, here 3.
TEST(JsonReaderTest, NestingIsLimited) {
  const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_NO_THROW(ReadJson(nested(kJsonMaxDepth)));
  EXPECT_THROW(ReadJson(nested(kJsonMaxDepth + 1)), EJsonError);
  EXPECT_NO_THROW(ReadJson(nested(3), 3));
  EXPECT_THROW(ReadJson(nested(4), 3), EJsonError);
  // Far deeper than the stack could follow: refused at the limit, at once.
  EXPECT_THROW(ReadJson(std::string(1'000'000, '[')), EJsonError);
  EXPECT_THROW(ReadJson(std::string(1'000'000, '{')), EJsonError);
}

// What the runner's writer writes, the reader reads back to the same values.
TEST(JsonReaderTest, ReadsWhatTheWriterWrites) {
  // Both layouts must read back the same. The last check ties OneLine to text with no line break
  // and Indented to text with at least one.
  for (const JsonLayout layout : {JsonLayout::Indented, JsonLayout::OneLine}) {
    JsonWriter json(layout);
    json.BeginObject();
    json.Key("text");
    // The string mixes quotes, a control byte, a newline and a multi-byte character, so the
    // writer's escaping and the reader's unescaping are both exercised.
    json.String("a \"quoted\" \x01 line\nand \xE2\x82\xAC");
    json.Key("numbers");
    json.BeginArray();
    json.Number(0.1);
    json.Number(1e300);
    json.Integer(-42);
    json.EndArray();
    json.Key("empty");
    json.BeginObject();
    json.EndObject();
    json.EndObject();
    const JsonValue doc = ReadJson(json.Text());
    EXPECT_EQ(doc.Find("text")->text, "a \"quoted\" \x01 line\nand \xE2\x82\xAC");
    const JsonValue& numbers = *doc.Find("numbers");
    ASSERT_EQ(numbers.items.size(), 3u);
    // Exact equality on 0.1 and 1e300 holds only if the writer emits digits that read back to the
    // same double.
    EXPECT_EQ(numbers.items[0].number, 0.1);
    EXPECT_EQ(numbers.items[1].number, 1e300);
    EXPECT_EQ(numbers.items[2].number, -42);
    EXPECT_EQ(layout == JsonLayout::OneLine, json.Text().find('\n') == std::string::npos);
  }
}

}  // namespace
}  // namespace quandrel
