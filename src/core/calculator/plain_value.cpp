/*
 * Turns one field value into plain text according to its field type. Numbers go through
 * ShortestNumberText, dates through IsoDateText, and choices and check boxes through the field's
 * items, with empty text for a value that cannot be shown.
 */
#include "core/calculator/plain_value.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/shortest_number_text.h"

namespace quandrel {

namespace {

std::string RealText(double value) {
  // A zero is passed as positive 0.0, so -0.0 prints as 0.
  return std::isfinite(value) ? ShortestNumberText(value == 0 ? 0.0 : value) : std::string();
}

}  // namespace

std::string IsoDateText(DayNumber day) {
  if (!IsValidDate(day)) {
    return {};
  }
  const DayMonthYear dmy = DMYFromDate(day);
  // Room for any three ints, though a valid date needs 11 bytes.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", dmy.year, dmy.month, dmy.day);
  return buffer;
}

std::string PlainValue(const FieldSpec& field, const FieldValue& value) {
  switch (field.type) {
    case FieldType::Double:
      return RealText(value.number);
    case FieldType::Single: {
      const auto single = static_cast<float>(value.number);
      // The value is rounded to float first, so a Single field prints the float's shortest text
      // rather than the double's.
      return std::isfinite(single) ? ShortestNumberText(single == 0 ? 0.0f : single) : std::string();
    }
    case FieldType::ExtendedReal:
      return RealText(static_cast<double>(value.extended));
    case FieldType::Int32:
      return std::to_string(value.integer);
    case FieldType::Date:
      return IsoDateText(value.integer);
    case FieldType::Choice: {
      const auto items = ItemsOf(field);
      if (value.integer < 0 || static_cast<std::size_t>(value.integer) >= items.size()) {
        return {};
      }
      // A choice that is a check box prints "Yes" for position 1 and "No" for 0, whatever its two
      // items say.
      if (IsCheckBox(field)) {
        return value.integer == 1 ? "Yes" : "No";
      }
      return std::string(items[static_cast<std::size_t>(value.integer)]);
    }
    case FieldType::Boolean: {
      const auto words = ItemsOf(field);
      // A nonzero value prints the second word and zero prints the first; without exactly two
      // words the result is empty.
      return std::string(words.size() == 2 ? words[value.integer != 0 ? 1 : 0] : "");
    }
    case FieldType::Text:
      return value.text;
  }
  return {};
}

}  // namespace quandrel
