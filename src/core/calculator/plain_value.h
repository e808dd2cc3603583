#pragma once

// One field's value as plain text, the same wherever it is written out as
// text (CSV cells, the runner's listings): numbers as their shortest text
// that reads back to the same value, dates as yyyy-mm-dd, choices as their
// item texts, check boxes as their words ("Yes"/"No"); empty for no value
// (a number that is not finite, a value outside its items or calendar).

#include <string>

#include "core/calculator/calculation_record.h"
#include "core/calculator/field_table.h"
#include "core/foundation/global_types.h"

namespace quandrel {

std::string PlainValue(const FieldSpec& field, const FieldValue& value);

// A date as ISO text (yyyy-mm-dd); empty for a bad date.
std::string IsoDateText(DayNumber day);

}  // namespace quandrel
