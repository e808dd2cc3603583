/*
 * Defines the three Adjustments-menu editors as constant tables of fields, and checks a typed
 * value against one field before the settings record keeps it. Each editor getter returns a
 * reference to a static table, so its span of fields stays valid for the program's whole run.
 * CheckedAmortValue refuses in a fixed order: a negative value first (250), then anything the
 * field's picture cannot hold or a count the typed-number check rejects (251). The 251 message
 * names the largest value the field holds.
 */
#include "core/loans/amort_value_editors.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/calculator/typed_value.h"
#include "core/foundation/locale_facts.h"
#include "core/foundation/mask_format.h"
#include "core/foundation/text_format.h"
#include "core/loans/amort_settings_model.h"
#include "core/loans/schedule_exception.h"

namespace quandrel {
namespace {

namespace s = amort_setting;

// The engine's longest schedule.
constexpr IntegerRange kPeriods{0, 32767};
// Largest takes the smaller of what this mask can show and kPeriods.high.
constexpr std::string_view kCountMask = "iiii";

constexpr FieldSpec kBalloonFields[] = {
    CountInput(s::BalloonPeriod, "Balloon Period Number :", kCountMask, kPeriods).Help(3048),
    MoneyInput(s::BalloonAmount, "Final Balloon Amount :").Help(3049),
};
constexpr FieldSpec kOneTimeFeesFields[] = {
    MoneyInput(s::OneTimeFees, "Total of all one time fees?:").Help(3033),
};
constexpr FieldSpec kInterestOnlyFields[] = {
    CountInput(s::InterestOnlyPeriods, "Number of initial interest only periods?:", kCountMask, kPeriods)
        .Help(3034),
};

constexpr AmortValueEditor kBalloon{"Balloon", "Balloon Information", 3032, kBalloonFields};
constexpr AmortValueEditor kOneTimeFees{"OneTimeFees", "One Time Fees", 3033, kOneTimeFeesFields};
constexpr AmortValueEditor kInterestOnly{"InterestOnly", "Initial Interest Only", 3034, kInterestOnlyFields};

// Codes of ScheduleErrors; the message looked up for the code begins each refusal.
constexpr int kNegative = 250;
constexpr int kOutOfRange = 251;

[[noreturn]] void Refuse(int code, const FieldSpec& field, const std::string& rule) {
  throw EScheduleException(code, std::string(ScheduleErrors().Message(code)) + "\r\rThe field \"" +
                                     std::string(field.caption) + "\" " + rule);
}

// The most the field holds: every place of its mask filled, within its
// range, written as the mask writes it without the currency symbol.
std::string Largest(const FieldSpec& field) {
  const NumberMask mask = ParseNumberMask(field.mask);
  // Every place is filled: 4 whole digits and 2 decimals give 10^4 - 10^-2 = 9999.99.
  double largest = std::pow(10.0, mask.wholeDigits) - std::pow(10.0, -mask.decimals);
  if (field.type == FieldType::Int32) {
    largest = std::min(largest, static_cast<double>(field.range.high));
  }
  // Fixed United States separators, so the limit in the message reads the same under any locale.
  return FormatFixed(largest, mask.decimals, mask.grouping, LocaleFacts::UnitedStates());
}

}  // namespace

const AmortValueEditor& BalloonEditor() {
  return kBalloon;
}

const AmortValueEditor& OneTimeFeesEditor() {
  return kOneTimeFees;
}

const AmortValueEditor& InterestOnlyEditor() {
  return kInterestOnly;
}

FieldValue CheckedAmortValue(const FieldSpec& field, double value) {
  // Checked before the width, so a negative value gets 250 even when it is also too wide.
  if (value < 0) {
    Refuse(kNegative, field, "takes 0 or more.");
  }
  const auto refuseTooWide = [&field] {
    Refuse(kOutOfRange, field, "can hold at most " + Largest(field) + ".");
  };
  if (!FitsPicture(field, value)) {  // also a value that is not a number
    refuseTooWide();
  }
  // Counts go through the typed-number check, whose value is what the record keeps; amounts are
  // kept as a number.
  if (field.type == FieldType::Int32) {
    const TypedValueCheck check = CheckTypedNumber(field, TypedNumber{value, std::nullopt});
    if (!check.Fits()) {
      refuseTooWide();
    }
    return check.value;
  }
  FieldValue kept;
  kept.number = KeptAs(field.type, value) + 0.0;  // never -0
  return kept;
}

}  // namespace quandrel
