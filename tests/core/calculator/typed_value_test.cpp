#include "core/calculator/typed_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string_view>

namespace quandrel {
namespace {

using P = TypedValueProblem;

FieldSpec Number(std::string_view mask, FieldType type = FieldType::Double, IntegerRange range = {}) {
  FieldSpec field;
  field.type = type;
  field.mask = mask;
  field.range = range;
  return field;
}

const FieldSpec kMoney = Number("$###,###,###.##");
const FieldSpec kRate = Number("##.####", FieldType::Single);
const FieldSpec kUnsigned = Number("999,999");
const FieldSpec kDays = Number("iii,iii", FieldType::Int32);
const FieldSpec kPeriods = Number("ii,iii", FieldType::Int32, kInt16Range);
const FieldSpec kCount = Number("", FieldType::Int32);
const FieldSpec kSingle = Number("", FieldType::Single);
const FieldSpec kDouble = Number("");
const FieldSpec kExtended = Number("", FieldType::ExtendedReal);

// 2^128, just past the largest float, and the largest float itself.
constexpr std::string_view kPastFloat = "340282366920938463463374607431768211456";
constexpr std::string_view kLargestFloat = "340282346638528859811704183484516925440";

TEST(TypedValueTest, TypedTextMeetsTheRulesInOrder) {
  struct Case {
    const FieldSpec& field;
    std::string_view text;
    TypedValueProblem problem;
    double kept = 0;  // the value the field keeps when it fits
  };
  const Case cases[] = {
      // A number at all: the plain form only.
      {kMoney, "1000", P::None, 1000},
      {kMoney, " -1234.56 ", P::None, -1234.56},
      {kMoney, "+.5", P::None, 0.5},
      {kMoney, "", P::NotANumber},
      {kMoney, "-", P::NotANumber},
      {kMoney, ".", P::NotANumber},
      {kMoney, "1,000", P::NotANumber},
      {kMoney, "$5", P::NotANumber},
      {kMoney, "1e3", P::NotANumber},
      {kMoney, "nan", P::NotANumber},
      {kMoney, "1.2.3", P::NotANumber},
      {kMoney, "--1", P::NotANumber},
      // The mask's whole digits: leading zeros are none.
      {kMoney, "999999999.99", P::None, 999999999.99},
      {kMoney, "1000000000", P::WholeDigits},
      {kMoney, "0000000001", P::None, 1},
      {kRate, "99.9999", P::None, static_cast<double>(99.9999f)},
      {kRate, "100", P::WholeDigits},
      // Its decimals: trailing zeros are none.
      {kMoney, "1.005", P::Decimals},
      {kMoney, "1.500", P::None, 1.5},
      {kRate, "5.1234", P::None, static_cast<double>(5.1234f)},
      {kRate, "5.12345", P::Decimals},
      {kDays, "36.5", P::Decimals},
      {kDays, "365.0", P::None, 365},
      // Its sign: a mask of "9" places holds no negative values; -0 is 0.
      {kUnsigned, "-1", P::Negative},
      {kUnsigned, "-0", P::None, 0},
      {kUnsigned, "-1234567.5", P::Negative},  // the sign is checked first
      {kDays, "-30", P::None, -30},
      {kDays, "1234567.5", P::WholeDigits},  // whole digits before decimals
      // Integers: whole, within 32 bits, within the field's range.
      {kCount, "2.5", P::NotWhole},
      {kCount, "3000000000.5", P::NotWhole},
      {kCount, "2147483647", P::None, 2147483647},
      {kCount, "-2147483648", P::None, -2147483648.0},
      {kCount, "2147483648", P::TooLarge},
      {kCount, "-2147483649", P::TooLarge},
      {kPeriods, "32767", P::None, 32767},
      {kPeriods, "-32768", P::None, -32768},
      {kPeriods, "32768", P::OutsideRange},
      {kPeriods, "-32769", P::OutsideRange},
      {kDays, "1000000", P::WholeDigits},  // the mask before the range
      // Reals: finite once rounded to the field's type.
      {kSingle, kLargestFloat, P::None, 340282346638528859811704183484516925440.0},
      {kSingle, kPastFloat, P::TooLarge},
      {kDouble, kPastFloat, P::None, 340282366920938463463374607431768211456.0},
      {kExtended, kPastFloat, P::None, 340282366920938463463374607431768211456.0},
  };
  for (const Case& c : cases) {
    const TypedValueCheck check = CheckTypedNumber(c.field, ReadPlainNumber(c.text));
    EXPECT_EQ(check.problem, c.problem) << '"' << c.text << "\" for mask \"" << c.field.mask << '"';
    if (c.problem == P::None) {
      const double kept =
          c.field.type == FieldType::Int32 ? static_cast<double>(check.value.integer) : check.value.number;
      EXPECT_EQ(kept, c.kept) << c.text;
    }
  }
}

// The window's entry field reads its text under the mask it shows (a
// locale's may replace the designed one), so a value it hands over is held
// to the type and range only.
TEST(TypedValueTest, ValuesReadUnderTheShownMaskAreNotHeldToTheDesignedOne) {
  struct Case {
    const FieldSpec& field;
    std::optional<double> value;
    TypedValueProblem problem;
  };
  const Case cases[] = {
      {kMoney, std::nullopt, P::NotANumber},
      {kMoney, 1e12, P::None},
      {kMoney, 1.005, P::None},
      {kUnsigned, -1, P::None},
      {kDays, 1e7, P::None},
      {kDays, 2.5, P::NotWhole},
      {kDays, 3e9, P::TooLarge},
      {kPeriods, 40000, P::OutsideRange},
      {kRate, 1e39, P::TooLarge},
      {kRate, HUGE_VAL, P::TooLarge},
      {kMoney, HUGE_VAL, P::TooLarge},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckTypedNumber(c.field, {c.value, std::nullopt}).problem, c.problem)
        << c.value.value_or(0) << " for mask \"" << c.field.mask << '"';
  }
}

TEST(TypedValueTest, RefusalsNameTheFieldsLimits) {
  const TypedValueCheck digits = CheckTypedNumber(kMoney, ReadPlainNumber("1.005"));
  EXPECT_TRUE(digits.limits.masked);
  EXPECT_EQ(digits.limits.wholeDigits, 9);
  EXPECT_EQ(digits.limits.decimals, 2);
  EXPECT_TRUE(digits.limits.signAllowed);
  EXPECT_FALSE(CheckTypedNumber(kUnsigned, ReadPlainNumber("-1")).limits.signAllowed);

  const TypedValueCheck range = CheckTypedNumber(kPeriods, ReadPlainNumber("40000"));
  EXPECT_EQ(range.limits.range.low, -32768);
  EXPECT_EQ(range.limits.range.high, 32767);
  EXPECT_FALSE(CheckTypedNumber(kCount, ReadPlainNumber("1")).limits.masked);
  // A date picture is no number mask: it sets no limits.
  EXPECT_FALSE(CheckTypedNumber(Number("mm/dd/yyyy"), ReadPlainNumber("123456789")).limits.masked);
}

TEST(TypedValueTest, KeptValuesFollowTheFieldsType) {
  const TypedValueCheck single = CheckTypedNumber(kRate, ReadPlainNumber("0.1"));
  EXPECT_EQ(single.value.number, static_cast<double>(0.1f));
  const TypedValueCheck extended = CheckTypedNumber(kExtended, ReadPlainNumber("0.1"));
  EXPECT_EQ(extended.value.number, 0.1);
  EXPECT_EQ(extended.value.extended, static_cast<Extended>(0.1));
  EXPECT_EQ(CheckTypedNumber(kDouble, ReadPlainNumber("0.1")).value.extended, 0);
  EXPECT_FALSE(std::signbit(CheckTypedNumber(kDouble, ReadPlainNumber("-0.00")).value.number));
}

TEST(TypedValueTest, PlainNumbersCountTheirTypedDigits) {
  struct Case {
    std::string_view text;
    std::size_t whole;
    std::size_t decimals;
  };
  const Case cases[] = {
      {"0012.500", 2, 1}, {"-0.05", 0, 2}, {"+.5", 0, 1}, {"  1000\t", 4, 0}, {"7.", 1, 0}, {"0", 0, 0},
  };
  for (const Case& c : cases) {
    const TypedNumber typed = ReadPlainNumber(c.text);
    ASSERT_TRUE(typed.value && typed.digits) << c.text;
    EXPECT_EQ(typed.digits->whole, c.whole) << c.text;
    EXPECT_EQ(typed.digits->decimals, c.decimals) << c.text;
  }
}

}  // namespace
}  // namespace quandrel
