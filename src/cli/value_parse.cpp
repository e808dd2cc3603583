#include "cli/value_parse.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "cli/cli_text.h"
#include "cli/json_writer.h"
#include "cli/label_match.h"
#include "cli/usage_error.h"
#include "core/calculator/plain_value.h"
#include "core/calculator/typed_value.h"
#include "core/foundation/date_arithmetic.h"

namespace quandrel {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads a run of 1..maxDigits digits at text[pos]; advances pos.
std::optional<int> ReadDigits(std::string_view text, std::size_t& pos, std::size_t minDigits,
                              std::size_t maxDigits) {
  const std::size_t start = pos;
  while (pos < text.size() && IsDigit(text[pos]) && pos - start < maxDigits) {
    ++pos;
  }
  if (pos - start < minDigits || (pos < text.size() && IsDigit(text[pos]))) {
    return std::nullopt;
  }
  int value = 0;
  std::from_chars(text.data() + start, text.data() + pos, value);
  return value;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos < text.size() && text[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

std::optional<DayNumber> DateOf(int day, int month, int year) {
  if (year < 1600 || year > 3999 || !IsValidDate(day, month, year)) {
    return std::nullopt;
  }
  return DateFromDMY(day, month, year);
}

std::string ItemList(std::span<const std::string_view> items) {
  std::string list;
  for (std::size_t i = 0; i < items.size(); ++i) {
    list += (i == 0 ? "" : ", ") + std::to_string(i) + " \"" + std::string(items[i]) + "\"";
  }
  return list;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// Why a typed number is refused, after its quoted text.
std::string TypedNumberMisfit(const FieldSpec& field, const TypedValueCheck& check) {
  const TypedValueLimits& limits = check.limits;
  const std::string outside =
      "is outside " + std::to_string(limits.range.low) + " to " + std::to_string(limits.range.high);
  const auto misfit = [&field](const std::string& why) {
    return "does not fit: " + why + " (" + Quoted(field.mask) + ")";
  };
  switch (check.problem) {
    case TypedValueProblem::None:
      break;
    case TypedValueProblem::NotANumber:
      return "is not a plain number (digits with an optional sign and point, such as " +
             std::string(field.type == FieldType::Int32 ? "-30" : "1234.56") + ")";
    case TypedValueProblem::Negative:
      return misfit("the field holds no negative values");
    case TypedValueProblem::WholeDigits:
      return misfit("the field holds at most " + std::to_string(limits.wholeDigits) + " whole digits");
    case TypedValueProblem::Decimals:
      return misfit(limits.decimals == 0
                        ? "the field holds whole numbers only"
                        : "the field holds at most " + std::to_string(limits.decimals) + " decimals");
    case TypedValueProblem::NotWhole:
      return "is not a whole number";
    case TypedValueProblem::TooLarge:
      // An integer beyond 32 bits is outside the field's range as well.
      return field.type == FieldType::Int32 ? outside : "is too large for the field";
    case TypedValueProblem::OutsideRange:
      return outside;
    case TypedValueProblem::NotKept: {
      JsonWriter kept;
      kept.SingleNumber(static_cast<float>(check.value.number));
      return "cannot be kept exactly: the field holds single precision and would keep " + kept.Text();
    }
  }
  return {};
}

}  // namespace

std::optional<double> ParsePlainNumber(std::string_view text) {
  return ReadPlainNumber(text).value;
}

std::optional<DayNumber> ParseCommandLineDate(std::string_view text) {
  text = Trimmed(text);
  std::size_t pos = 0;
  if (text.size() >= 5 && text[4] == '-') {
    const auto year = ReadDigits(text, pos, 4, 4);
    if (!year || !Expect(text, pos, '-')) {
      return std::nullopt;
    }
    const auto month = ReadDigits(text, pos, 1, 2);
    if (!month || !Expect(text, pos, '-')) {
      return std::nullopt;
    }
    const auto day = ReadDigits(text, pos, 1, 2);
    if (!day || pos != text.size()) {
      return std::nullopt;
    }
    return DateOf(*day, *month, *year);
  }
  const auto month = ReadDigits(text, pos, 1, 2);
  if (!month || !Expect(text, pos, '/')) {
    return std::nullopt;
  }
  const auto day = ReadDigits(text, pos, 1, 2);
  if (!day || !Expect(text, pos, '/')) {
    return std::nullopt;
  }
  const auto year = ReadDigits(text, pos, 4, 4);
  if (!year || pos != text.size()) {
    return std::nullopt;
  }
  return DateOf(*day, *month, *year);
}

std::int32_t ParseChoice(std::span<const std::string_view> items, bool checkBox, std::string_view text) {
  const std::string_view typed = Trimmed(text);
  if (checkBox) {
    const std::string word = NormalizeLabel(typed);
    if (word == "yes" || word == "true") {
      return 1;
    }
    if (word == "no" || word == "false") {
      return 0;
    }
    throw EUsageError(Quoted(typed) + " is not Yes or No");
  }
  // The item text: exactly (case aside), then ignoring blanks and punctuation.
  const std::string normalized = NormalizeLabel(typed);
  int found = -1;
  int count = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!normalized.empty() && NormalizeLabel(items[i]) == normalized) {
      if (found < 0 || items[i] == typed) {
        found = static_cast<int>(i);
      }
      ++count;
    }
  }
  if (count == 1 || (count > 1 && items[static_cast<std::size_t>(found)] == typed)) {
    return found;
  }
  if (count > 1) {
    throw EUsageError(Quoted(typed) +
                      " matches more than one item; type the item exactly or give its position (" +
                      ItemList(items) + ")");
  }
  // A zero-based position.
  std::size_t position = 0;
  const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), position);
  if (!typed.empty() && error == std::errc{} && end == typed.data() + typed.size()) {
    if (position < items.size()) {
      return static_cast<std::int32_t>(position);
    }
    throw EUsageError("position " + std::string(typed) + " is outside the items (0 to " +
                      std::to_string(items.size() - 1) + ": " + ItemList(items) + ")");
  }
  throw EUsageError(Quoted(typed) + " is none of the items (" + ItemList(items) + ")");
}

FieldValue ParseFieldValue(const FieldSpec& field, std::string_view text) {
  FieldValue value;
  switch (field.type) {
    case FieldType::Double:
    case FieldType::Single:
    case FieldType::ExtendedReal:
    case FieldType::Int32: {
      const TypedValueCheck check = CheckTypedNumber(field, ReadPlainNumber(text));
      if (check.Fits()) {
        return check.value;
      }
      throw EUsageError(Quoted(text) + " " + TypedNumberMisfit(field, check));
    }
    case FieldType::Date: {
      const auto day = ParseCommandLineDate(text);
      if (!day) {
        throw EUsageError(Quoted(text) +
                          " is not a date of the calendar written yyyy-mm-dd or mm/dd/yyyy (1600 to 3999)");
      }
      value.integer = *day;
      return value;
    }
    case FieldType::Choice:
      value.integer = ParseChoice(ItemsOf(field), IsCheckBox(field), text);
      return value;
    case FieldType::Boolean:
      value.integer = ParseChoice(ItemsOf(field), true, text);
      return value;
    case FieldType::Text:
      value.text = std::string(text);
      return value;
  }
  return value;
}

}  // namespace quandrel
