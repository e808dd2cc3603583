/*
 * Writes one field's value into JSON according to the field's type. PartField dresses a list
 * item's part as a FieldSpec so that its values go through the same writer.
 */
#include "cli/cli_field_values.h"

#include <cstddef>

#include "cli/value_parse.h"
#include "core/foundation/date_arithmetic.h"

namespace quandrel {

FieldSpec PartField(const ListItemPart& part) {
  FieldSpec field;
  field.type = part.type;
  field.mask = part.mask;
  return field;
}

// Each type reads its own member of FieldValue: number for Double and Single, extended for
// ExtendedReal, integer for Int32, Boolean, Date and Choice, and text for Text. On a check box an
// index of 1 is true and 0 is false. An index outside the items, such as 3 with three items, is
// written as null.
void WriteValue(JsonWriter& json, const FieldSpec& field, const FieldValue& value) {
  switch (field.type) {
    case FieldType::Double:
      json.Number(value.number);
      return;
    case FieldType::Single:
      json.SingleNumber(static_cast<float>(value.number));
      return;
    case FieldType::ExtendedReal:
      json.Number(static_cast<double>(value.extended));
      return;
    case FieldType::Int32:
      json.Integer(value.integer);
      return;
    case FieldType::Boolean:
      json.Boolean(value.integer != 0);
      return;
    case FieldType::Date:
      if (IsValidDate(value.integer)) {
        json.String(IsoDateText(value.integer));
      } else {
        json.Null();
      }
      return;
    case FieldType::Choice: {
      const auto items = ItemsOf(field);
      if (value.integer < 0 || static_cast<std::size_t>(value.integer) >= items.size()) {
        json.Null();
      } else if (IsCheckBox(field)) {
        json.Boolean(value.integer == 1);
      } else {
        json.String(items[static_cast<std::size_t>(value.integer)]);
      }
      return;
    }
    case FieldType::Text:
      json.String(value.text);
      return;
  }
}

}  // namespace quandrel
