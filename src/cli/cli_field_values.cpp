#include "core/cli/cli_field_values.h"

#include <cstddef>

#include "core/cli/value_parse.h"
#include "core/foundation/date_arithmetic.h"

namespace quandrel {

FieldSpec PartField(const ListItemPart& part) {
  FieldSpec field;
  field.type = part.type;
  field.mask = part.mask;
  return field;
}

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

std::string PlainValue(const FieldSpec& field, const FieldValue& value) {
  switch (field.type) {
    case FieldType::Double:
    case FieldType::Single:
    case FieldType::ExtendedReal:
    case FieldType::Int32: {
      JsonWriter json;
      WriteValue(json, field, value);
      return json.Text() == "null" ? std::string() : json.Text();
    }
    case FieldType::Date:
      return IsoDateText(value.integer);
    case FieldType::Choice: {
      const auto items = ItemsOf(field);
      if (value.integer < 0 || static_cast<std::size_t>(value.integer) >= items.size()) {
        return {};
      }
      if (IsCheckBox(field)) {
        return value.integer == 1 ? "Yes" : "No";
      }
      return std::string(items[static_cast<std::size_t>(value.integer)]);
    }
    case FieldType::Boolean: {
      const auto words = ItemsOf(field);
      return std::string(words.size() == 2 ? words[value.integer != 0 ? 1 : 0] : "");
    }
    case FieldType::Text:
      return value.text;
  }
  return {};
}

}  // namespace quandrel
