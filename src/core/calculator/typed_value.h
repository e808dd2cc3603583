#pragma once

// The rules a number typed for a field must meet, kept once for every place
// a number is typed: the window's entry fields and the command-line runner.
// Each place reads the text in its own way (the window in the locale's form
// under the mask it shows, the runner in plain form) and words a refusal in
// its own messages; what is refused, and in which order, is decided here:
//
//   1. a number at all;
//   2. when the digits as typed are known, the field's designed mask: no
//      minus where it holds no negative values, at most its whole digits
//      (leading zeros are none) and at most its decimals (trailing zeros
//      are none; a mask without decimals holds whole numbers only);
//   3. an integer field: a whole number, within 32 bits, within the field's
//      range; a real field: finite once rounded to the field's type (a
//      single-precision field overflows past 3.4e38);
//   4. a single-precision field with a number mask: the value it keeps is
//      the one typed, shown at the mask's decimals (999999999 would be kept
//      as 1000000000, wider than its picture; 1234567.89 as 1234567.88).
//
// The window's entry field already reads its text under the mask it shows,
// which a locale may have put in place of the designed one, so the window
// checks no digits again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/calculator/calculation_record.h"
#include "core/calculator/field_table.h"

namespace quandrel {

enum class TypedValueProblem : std::uint8_t {
  None,
  NotANumber,    // the text holds no number
  Negative,      // a negative number where the mask holds none
  WholeDigits,   // more whole digits than the mask holds
  Decimals,      // more decimals than the mask holds
  NotWhole,      // a fraction for an integer field
  TooLarge,      // beyond the field's type: outside 32 bits, or infinite once kept
  OutsideRange,  // an integer outside the field's range
  NotKept,       // a single-precision field would keep another value at its decimals
};

// The digits of a number as it was typed: whole digits without leading
// zeros, decimals without trailing zeros ("0012.500" has 2 and 1).
struct TypedDigits {
  std::size_t whole = 0;
  std::size_t decimals = 0;
};

// A number as read from the typed text.
struct TypedNumber {
  // Nothing: the text was not a number.
  std::optional<double> value;
  // Nothing: the digits are not known, or the text was already held to a
  // mask when it was read; the mask rules are then not applied.
  std::optional<TypedDigits> digits;
};

// What the field allows, for a message that names it.
struct TypedValueLimits {
  // The designed mask is a number mask; the three facts below are its own.
  bool masked = false;
  int wholeDigits = 0;
  int decimals = 0;
  bool signAllowed = true;
  IntegerRange range{};
};

struct TypedValueCheck {
  TypedValueProblem problem = TypedValueProblem::None;
  TypedValueLimits limits{};
  // The value as the field keeps it (an integer in `integer`, a real rounded
  // to the field's type in `number`, an extended one also in `extended`);
  // set only when there is no problem, and for NotKept the value the field
  // would keep.
  FieldValue value{};

  bool Fits() const { return problem == TypedValueProblem::None; }
};

// The plain form of a number: blanks around it, an optional sign, digits,
// an optional point and decimals; no separators, currency symbol or
// exponent. Its value (never negative zero) and its digits, or no value.
TypedNumber ReadPlainNumber(std::string_view text);

// Whether a computed value fits the field's designed number mask: at most its
// whole digits once rounded to its decimals (a negative value is shown in
// the field's own way, so the sign does not count). A field without a number
// mask holds any finite value.
bool FitsPicture(const FieldSpec& field, double value);

// The first field of a record holding a value that no user could have typed
// and no calculation could have left on the page: a number wider than its
// picture (or not finite), a count outside its range, a date outside the
// calendar, a position outside its items, a check box other than 0 or 1.
// Nothing when every value fits. Loaders hold what they read to this, as the
// window holds what is typed.
std::optional<std::string_view> FirstValueThatDoesNotFit(const CalculationRecord& record);

// Checks a number typed for a field of a number type (Double, Single,
// ExtendedReal or Int32) against the rules above; the first rule broken is
// the problem.
TypedValueCheck CheckTypedNumber(const FieldSpec& field, const TypedNumber& typed);

}  // namespace quandrel
