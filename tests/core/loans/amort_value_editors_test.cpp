/*
 * Tests the balloon, one-time-fees and interest-only value editors: their captions, masks, and
 * which settings their fields write. It also tests CheckedAmortValue, which returns a value the
 * field can hold. Otherwise it throws EScheduleException, with code 250 for a negative value and
 * 251 for a value wider than the field's mask, not a number, or infinite. The error message quotes
 * the field's caption and its limit.
 */
#include "core/loans/amort_value_editors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/loans/amort_settings_model.h"
#include "core/loans/schedule_exception.h"
#include "support/error_code.h"

namespace quandrel {
namespace {

namespace s = amort_setting;

using quandrel::testing::ErrorCode;

// Finds the field spec by setting id, so the tests do not depend on the order of fields in an
// editor.
const FieldSpec& FieldOf(const AmortValueEditor& editor, std::string_view id) {
  return editor.fields[IndexOfField(editor.fields, id)];
}

TEST(AmortValueEditors, CaptionsMasksAndTheSettingsTheyEdit) {
  struct Expected {
    const AmortValueEditor* editor;
    const char* caption;
    std::string_view id;
    const char* fieldCaption;
    const char* mask;
  };
  const Expected expected[] = {
      {&BalloonEditor(), "Balloon Information", s::BalloonPeriod, "Balloon Period Number :", "iiii"},
      {&BalloonEditor(), "Balloon Information", s::BalloonAmount,
       "Final Balloon Amount :", "$###,###,###.##"},
      {&OneTimeFeesEditor(), "One Time Fees", s::OneTimeFees,
       "Total of all one time fees?:", "$###,###,###.##"},
      {&InterestOnlyEditor(), "Initial Interest Only", s::InterestOnlyPeriods,
       "Number of initial interest only periods?:", "iiii"},
  };
  const CalculationRecord settings = DefaultAmortSettings();
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.fieldCaption);
    EXPECT_EQ(e.editor->caption, e.caption);
    const FieldSpec& field = FieldOf(*e.editor, e.id);
    EXPECT_EQ(field.caption, e.fieldCaption);
    EXPECT_EQ(field.mask, e.mask);
    // The dialog writes the value where the settings record keeps it: an
    // amount in a real, a count in an integer.
    EXPECT_EQ(field.type, settings.Spec(e.id).type);
  }
  // The balloon editor has two fields and each of the others has one.
  EXPECT_EQ(BalloonEditor().fields.size(), 2U);
  EXPECT_EQ(OneTimeFeesEditor().fields.size(), 1U);
  EXPECT_EQ(InterestOnlyEditor().fields.size(), 1U);
}

TEST(AmortValueEditors, ValuesTheFieldsCanHoldAreKept) {
  const FieldSpec& periods = FieldOf(BalloonEditor(), s::BalloonPeriod);
  const FieldSpec& amount = FieldOf(BalloonEditor(), s::BalloonAmount);
  // The limits are accepted: 0 and 9999 (the four digits of "iiii"), and 999,999,999.99 for the
  // money mask.
  EXPECT_EQ(CheckedAmortValue(periods, 0).integer, 0);
  EXPECT_EQ(CheckedAmortValue(periods, 9999).integer, 9999);
  EXPECT_EQ(CheckedAmortValue(amount, 999'999'999.99).number, 999'999'999.99);
  EXPECT_EQ(CheckedAmortValue(amount, 1234.5678).number, 1234.5678);  // a stored amount, as it is
  // A negative zero comes back as a plain zero, without the sign bit.
  const double zero = CheckedAmortValue(amount, -0.0).number;
  EXPECT_EQ(zero, 0.0);
  EXPECT_FALSE(std::signbit(zero));  // the settings store would take -0 for a change
}

TEST(AmortValueEditors, ValuesTheEngineWouldRefuseAreNamed) {
  struct Case {
    const AmortValueEditor* editor;
    std::string_view id;
    double value;
    int code;
  };
  // NaN and infinity are reported as out of range (251), not as negative.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {&BalloonEditor(), s::BalloonPeriod, -1, 250},
      {&BalloonEditor(), s::BalloonPeriod, 10000, 251},  // wider than "iiii"
      {&BalloonEditor(), s::BalloonPeriod, 40000, 251},  // beyond the engine's 32,767 periods too
      {&BalloonEditor(), s::BalloonAmount, -0.01, 250},
      {&BalloonEditor(), s::BalloonAmount, 999'999'999.995, 251},  // shows as 1,000,000,000.00
      {&BalloonEditor(), s::BalloonAmount, nan, 251},
      {&OneTimeFeesEditor(), s::OneTimeFees, -250, 250},
      {&OneTimeFeesEditor(), s::OneTimeFees, 1e15, 251},
      {&InterestOnlyEditor(), s::InterestOnlyPeriods, -12, 250},
      {&InterestOnlyEditor(), s::InterestOnlyPeriods, std::numeric_limits<double>::infinity(), 251},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.value));
    EXPECT_EQ(ErrorCode<EScheduleException>([&] { CheckedAmortValue(FieldOf(*c.editor, c.id), c.value); }),
              c.code);
  }

  // Returns the exception's text, or an empty string when nothing is thrown, so a value that is
  // wrongly accepted fails the comparison.
  const auto message = [](const FieldSpec& field, double value) {
    try {
      CheckedAmortValue(field, value);
    } catch (const EScheduleException& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  // Each message has a reason line, two carriage returns, and then a sentence naming the field by
  // its quoted caption.
  EXPECT_EQ(message(FieldOf(InterestOnlyEditor(), s::InterestOnlyPeriods), -1),
            "Value can't be negative.\r\rThe field \"Number of initial interest only periods?:\" takes 0 or "
            "more.");
  EXPECT_EQ(message(FieldOf(BalloonEditor(), s::BalloonPeriod), 10000),
            "Value is out of range.\r\rThe field \"Balloon Period Number :\" can hold at most 9999.");
  // The limit is given in the mask's grouping, 999,999,999.99, rather than as the raw number.
  EXPECT_EQ(message(FieldOf(OneTimeFeesEditor(), s::OneTimeFees), 2e9),
            "Value is out of range.\r\rThe field \"Total of all one time fees?:\" can hold at most "
            "999,999,999.99.");
}

}  // namespace
}  // namespace quandrel
