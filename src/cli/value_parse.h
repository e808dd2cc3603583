#pragma once

// Values typed on the command line: plain C-locale numbers ("1234.5",
// "-30"), dates as yyyy-mm-dd or mm/dd/yyyy, choices by item text or by
// zero-based position, check boxes as Yes/No/True/False. A number meets the
// rules every typed number meets (core/calculator/typed_value.h): it fits
// the field's designed mask (whole digits, decimals, sign), an integer is
// whole and within the field's range, a real stays finite in its type.

#include <optional>
#include <span>
#include <string_view>

#include "core/calculator/calculation_record.h"
#include "core/calculator/field_table.h"
#include "core/calculator/plain_value.h"
#include "core/foundation/global_types.h"

namespace quandrel {

// A plain number (ReadPlainNumber): an optional sign, digits, an optional
// point and decimals (no exponent, no separators, no currency symbol);
// nothing otherwise.
std::optional<double> ParsePlainNumber(std::string_view text);

// yyyy-mm-dd or mm/dd/yyyy (one or two digits for the month and day, four
// for the year), a date of the calendar 1600 to 3999; nothing otherwise.
std::optional<DayNumber> ParseCommandLineDate(std::string_view text);

// The position of a typed choice: an item text (case, blanks and
// punctuation ignored), a zero-based position, or for a check box
// Yes/No/True/False. EUsageError naming the items otherwise.
std::int32_t ParseChoice(std::span<const std::string_view> items, bool checkBox, std::string_view text);

// The field's value from the typed text. EUsageError with the reason (the
// caller adds which field) when it does not parse or does not fit.
FieldValue ParseFieldValue(const FieldSpec& field, std::string_view text);

}  // namespace quandrel
