#pragma once

// One field's value as the runner writes it: in JSON (numbers as numbers, a
// single-precision field as its float's shortest text, dates as yyyy-mm-dd,
// choices as their item texts, check boxes as true/false, a value outside
// its items or calendar as null) and as plain text for CSV cells.

#include <string>

#include "cli/json_writer.h"
#include "core/calculator/calculation_record.h"
#include "core/calculator/calculator_definition.h"
#include "core/calculator/field_table.h"
#include "core/calculator/plain_value.h"

namespace quandrel {

// A part of a list item as a field of its type and mask, for parsing,
// comparing and writing it.
FieldSpec PartField(const ListItemPart& part);

void WriteValue(JsonWriter& json, const FieldSpec& field, const FieldValue& value);

}  // namespace quandrel
