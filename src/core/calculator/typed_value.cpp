/*
 * Reads typed numbers and holds numbers to a field's limits. ReadPlainNumber accepts only plain
 * decimal text and records how many significant whole and decimal digits were typed.
 * CheckTypedNumber then applies, in the header's order, the mask limits from LimitsOf, the integer
 * or real type rules and, for single precision, the rounding check. FitsPicture and
 * FirstValueThatDoesNotFit apply the same mask width, type by type, to values that were computed
 * or loaded.
 */
#include "core/calculator/typed_value.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/mask_format.h"

namespace quandrel {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Only spaces and tabs count as blanks around a number.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// The digits of a plain number without its sign.
TypedDigits DigitsOf(std::string_view unsignedText) {
  // With no point, substr(0, npos) takes the whole text and the decimals stay empty.
  const std::size_t point = unsignedText.find('.');
  std::string_view whole = unsignedText.substr(0, point);
  std::string_view decimals =
      point == std::string_view::npos ? std::string_view{} : unsignedText.substr(point + 1);
  // Leading and trailing zeros are not counted: "0012.500" gives 2 whole digits and 1 decimal, and
  // "0.0" gives 0 and 0.
  while (!whole.empty() && whole.front() == '0') {
    whole.remove_prefix(1);
  }
  while (!decimals.empty() && decimals.back() == '0') {
    decimals.remove_suffix(1);
  }
  return {whole.size(), decimals.size()};
}

TypedValueLimits LimitsOf(const FieldSpec& field) {
  TypedValueLimits limits;
  limits.range = field.range;
  // A field without a mask keeps masked false, so only its range applies.
  if (field.mask.empty()) {
    return limits;
  }
  try {
    const NumberMask mask = ParseNumberMask(field.mask);
    limits.masked = true;
    limits.wholeDigits = mask.wholeDigits;
    limits.decimals = mask.decimals;
    limits.signAllowed = mask.signAllowed;
  } catch (const std::invalid_argument&) {
    // Not a number mask: it sets no limits.
  }
  return limits;
}

}  // namespace

TypedNumber ReadPlainNumber(std::string_view text) {
  text = Trimmed(text);
  std::string_view body = text;
  // One leading sign is allowed. The body must then hold at least one digit and at most one point,
  // so ".5" and "5." pass, while ".", "1.2.3" and "1,000" are refused.
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    body.remove_prefix(1);
  }
  bool digit = false;
  bool point = false;
  for (const char c : body) {
    if (IsDigit(c)) {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return {};
    }
  }
  if (!digit) {
    return {};
  }
  // std::from_chars accepts a leading minus but not a plus, so only a plus is removed before
  // parsing.
  const std::string_view number = text.front() == '+' ? text.substr(1) : text;
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The parse must consume the whole text and give a finite value.
  if (error != std::errc{} || end != number.data() + number.size() || !std::isfinite(value)) {
    return {};
  }
  // Text such as "-0" or "-0.00" becomes positive zero.
  return {value == 0 ? 0.0 : value, DigitsOf(body)};  // no negative zero
}

TypedValueCheck CheckTypedNumber(const FieldSpec& field, const TypedNumber& typed) {
  TypedValueCheck check;
  check.limits = LimitsOf(field);
  const TypedValueLimits& limits = check.limits;
  // refuse records the problem and returns the check together with its limits, so a message can
  // name the limit that was broken.
  const auto refuse = [&check](TypedValueProblem problem) {
    check.problem = problem;
    return check;
  };

  if (!typed.value) {
    return refuse(TypedValueProblem::NotANumber);
  }
  const double number = *typed.value;
  // The mask rules apply only when the digits are known and the field has a number mask. A reader
  // that already held the text to a mask passes no digits.
  if (typed.digits && limits.masked) {
    if (number < 0 && !limits.signAllowed) {
      return refuse(TypedValueProblem::Negative);
    }
    if (typed.digits->whole > static_cast<std::size_t>(limits.wholeDigits)) {
      return refuse(TypedValueProblem::WholeDigits);
    }
    if (typed.digits->decimals > static_cast<std::size_t>(limits.decimals)) {
      return refuse(TypedValueProblem::Decimals);
    }
  }

  // Integer tests run in order: fraction first, then the 32-bit bounds, then the field's range. As
  // a result, the cast to int32 happens only for a whole value within bounds.
  if (field.type == FieldType::Int32) {
    if (number != std::floor(number)) {
      return refuse(TypedValueProblem::NotWhole);
    }
    if (number < -2147483648.0 || number > 2147483647.0) {
      return refuse(TypedValueProblem::TooLarge);
    }
    const auto whole = static_cast<std::int32_t>(number);
    if (!limits.range.Holds(whole)) {
      return refuse(TypedValueProblem::OutsideRange);
    }
    check.value.integer = whole;
    return check;
  }
  // KeptAs rounds the number to the field's type. A Single past about 3.4e38 becomes infinite
  // there and is refused as TooLarge.
  const double kept = KeptAs(field.type, number);
  if (!std::isfinite(kept)) {
    return refuse(TypedValueProblem::TooLarge);
  }
  if (field.type == FieldType::Single && limits.masked) {
    // Compares the kept and typed values at the mask's decimals. For example, 1234567.89 is kept
    // as 1234567.88, whose rounded hundredths differ, so the result is NotKept.
    const double scale = std::pow(10.0, limits.decimals);
    if (!FitsPicture(field, kept) || std::round(kept * scale) != std::round(number * scale)) {
      check.value.number = kept;  // named in the message
      return refuse(TypedValueProblem::NotKept);
    }
  }
  check.value.number = kept;
  if (field.type == FieldType::ExtendedReal) {
    // An extended field keeps the typed number at extended precision, beside its double rounding
    // in number.
    check.value.extended = static_cast<Extended>(number);
  }
  return check;
}

bool FitsPicture(const FieldSpec& field, double value) {
  if (!std::isfinite(value)) {
    return false;
  }
  const TypedValueLimits limits = LimitsOf(field);
  if (!limits.masked) {
    return true;
  }
  // The sign is dropped and the value rounded to the mask's decimals before its width is measured.
  // With 2 whole digits and 2 decimals, 99.994 shows as 99.99 and fits, while 99.996 rounds to
  // 100.00 and does not.
  const double scale = std::pow(10.0, limits.decimals);
  const double shown = std::round(std::fabs(value) * scale) / scale;
  return shown < std::pow(10.0, limits.wholeDigits);
}

std::optional<std::string_view> FirstValueThatDoesNotFit(const CalculationRecord& record) {
  // Fields are checked in record order, and the id of the first that fails is returned.
  for (std::size_t i = 0; i < record.Size(); ++i) {
    const FieldSpec& field = record.Fields()[i];
    const FieldValue& value = record.Value(i);
    bool fits = true;
    switch (field.type) {
      case FieldType::Double:
      case FieldType::Single:
        fits = FitsPicture(field, value.number);
        break;
      case FieldType::ExtendedReal:
        fits = FitsPicture(field, static_cast<double>(value.extended));
        break;
      case FieldType::Int32:
        fits = field.range.Holds(value.integer);
        break;
      case FieldType::Date:
        fits = IsValidDate(value.integer);
        break;
      case FieldType::Choice:
        // A choice is a zero-based position among its field's items.
        fits = value.integer >= 0 && static_cast<std::size_t>(value.integer) < ItemsOf(field).size();
        break;
      case FieldType::Boolean:
        fits = value.integer == 0 || value.integer == 1;
        break;
      // Any text is accepted.
      case FieldType::Text:
        break;
    }
    if (!fits) {
      return field.id;
    }
  }
  return std::nullopt;
}

}  // namespace quandrel
