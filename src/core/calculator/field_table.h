#pragma once

// A calculator's fields, declared once as data. The same table drives the
// window transfer, the settings values, the copy and report labels and the
// command-line runner.
//
// The makers at the end build the common shapes (money input, money result,
// rate, count, date, choice, check box, local default), so that a table
// states only what is particular to a field:
//
//   constexpr FieldSpec kFields[] = {
//       MoneyInput(f::Invested, "Amount &Invested?:").Help(2181),
//       DateInput(f::StartDate, "&Start Date?:").Help(2182),
//       MoneyResult(f::Gain, "Gain or Loss:"),
//   };

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/foundation/choice_lists.h"
#include "core/foundation/masks.h"
#include "core/foundation/settings_store.h"

namespace quandrel {

enum class FieldKind : std::uint8_t {
  Input,     // typed by the user
  Result,    // computed, read-only
  Choice,    // a drop-down list; the value is the position
  Weekday,   // the weekday name shown beside a date field (display only)
  Memo,      // read-only text of several lines (a written conclusion)
  Solved,    // typed, or computed when it is the unknown the calculator solves for
  Sentence,  // a computed line of text shown centred below the fields, without a caption
};

enum class FieldType : std::uint8_t {
  Double,  // 8-byte real
  Single,  // 4-byte real: values are rounded through float when set
  Int32,
  Date,  // day number
  Text,
  Choice,        // position in the field's items
  Boolean,       // a check box; stored as a boolean
  ExtendedReal,  // 80-bit real, kept whole in the record (FieldValue::extended)
};

// The values an integer field can hold (a 16-bit count, say). Typed values
// outside it are refused, and a stored one fails the load.
struct IntegerRange {
  std::int32_t low = std::numeric_limits<std::int32_t>::min();
  std::int32_t high = std::numeric_limits<std::int32_t>::max();
  constexpr bool Holds(std::int64_t value) const { return value >= low && value <= high; }
};
inline constexpr IntegerRange kInt16Range{-32768, 32767};

// The items a choice shows: a contiguous slice of a list. A boolean field's
// items are the two words its copy text and the runner use ("No"/"Yes" or
// "False"/"True").
struct ChoiceItems {
  ChoiceList list = ChoiceList::NoYes;
  std::size_t first = 0;
  std::size_t count = std::numeric_limits<std::size_t>::max();  // to the end of the list
};

struct FieldSpec {
  // The code's name of the field ("Amount"); stable, also used by the
  // command-line runner.
  std::string_view id{};
  // The label caption as shown, accelerator "&" included; empty for a
  // weekday field.
  std::string_view caption{};
  FieldKind kind = FieldKind::Input;
  FieldType type = FieldType::Double;
  // The designed (United States) mask, and the kind of mask the locale may
  // replace it with.
  std::string_view mask{};
  std::optional<MaskedField> maskKind{};
  // The publisher's value (numbers, choice positions, 0/1 of a check box); a
  // date takes today plus this many days.
  double publisher = 0;
  // The settings value name when it is not the caption, and whether the
  // value is stored with the last calculation at all.
  std::string_view settingsName{};
  bool stored = true;
  // The label of copy and report lines when it is not the caption without
  // its accelerator.
  std::string_view copyLabel{};
  ChoiceItems items{};
  // For a weekday field: the id of its date field. For a local default: the
  // id of the calculation field it defaults.
  std::string_view linked{};
  int helpContext = 0;
  // The first year of the two-digit-year window of a date field.
  int twoDigitYearWindow = 1980;
  // The values an integer field can hold.
  IntegerRange range{};
  // The page the field is on, for a record that spans several pages (0 is
  // the first page of the calculator).
  std::uint8_t page = 0;
  // On the Options page: the group box an option is shown in ("Other
  // Option(s)"); empty for the "Local Defaults" group.
  std::string_view group{};
  // A Calc that fails keeps this field as the calculation left it (totals
  // shown even when the result cannot be found); every other field returns
  // to what it was before the Calc.
  bool keptOnFailure = false;
  // The fields a change of this one rewrites through the model's
  // linked-field rule (days move a date); empty when it has no rule.
  std::span<const std::string_view> rewrites{};
  // The check box this field is enabled by: shown disabled while it is not
  // checked; empty for a field always enabled.
  std::string_view enabledWhile{};
  // The most characters a text field holds (what its file field keeps); 0
  // for no limit.
  std::size_t maxLength = 0;

  std::string_view SettingsName() const { return settingsName.empty() ? caption : settingsName; }
  std::string CopyLabel() const {
    return copyLabel.empty() ? StripAccelerator(caption) : std::string(copyLabel);
  }
  bool IsNumber() const {
    return type == FieldType::Double || type == FieldType::Single || type == FieldType::ExtendedReal;
  }
  // Shown read-only: results, weekday names, memos and sentences.
  bool IsReadOnly() const {
    return kind == FieldKind::Result || kind == FieldKind::Weekday || kind == FieldKind::Memo ||
           kind == FieldKind::Sentence;
  }
  // Typed by the user (inputs, choices, check boxes and solvable fields).
  bool IsTyped() const { return !IsReadOnly(); }

  // Chained refinements of a made field.
  template <class Member, class Value>
  constexpr FieldSpec With(Member FieldSpec::*member, Value value) const {
    FieldSpec f = *this;
    f.*member = value;
    return f;
  }
  constexpr FieldSpec Help(int context) const { return With(&FieldSpec::helpContext, context); }
  constexpr FieldSpec Publisher(double value) const { return With(&FieldSpec::publisher, value); }
  constexpr FieldSpec Mask(std::string_view designed) const { return With(&FieldSpec::mask, designed); }
  constexpr FieldSpec NotStored() const { return With(&FieldSpec::stored, false); }
  constexpr FieldSpec StoredAs(std::string_view name) const { return With(&FieldSpec::settingsName, name); }
  constexpr FieldSpec OnPage(std::uint8_t index) const { return With(&FieldSpec::page, index); }
  constexpr FieldSpec InGroup(std::string_view name) const { return With(&FieldSpec::group, name); }
  constexpr FieldSpec KeptOnFailure() const { return With(&FieldSpec::keptOnFailure, true); }
  constexpr FieldSpec MaxLength(std::size_t characters) const {
    return With(&FieldSpec::maxLength, characters);
  }
  constexpr FieldSpec EnabledWhile(std::string_view checkBox) const {
    return With(&FieldSpec::enabledWhile, checkBox);
  }
  // An input the calculator solves for when it is left at zero.
  constexpr FieldSpec Solvable() const { return With(&FieldSpec::kind, FieldKind::Solved); }
  constexpr FieldSpec Rewrites(std::span<const std::string_view> ids) const {
    return With(&FieldSpec::rewrites, ids);
  }
  constexpr FieldSpec Range(IntegerRange values) const { return With(&FieldSpec::range, values); }
  constexpr FieldSpec YearWindow(int firstYear) const {
    return With(&FieldSpec::twoDigitYearWindow, firstYear);
  }
  constexpr FieldSpec Relabelled(std::string_view shown) const { return With(&FieldSpec::caption, shown); }
  constexpr FieldSpec CopyLabelled(std::string_view label) const {
    return With(&FieldSpec::copyLabel, label);
  }
};

// ---- Makers of the common shapes ----------------------------------------------

inline constexpr std::string_view kMoneyMask = "$###,###,###.##";
inline constexpr std::string_view kDateMask = "mm/dd/yyyy";

// A money amount typed by the user (the locale's money mask replaces the
// designed one).
constexpr FieldSpec MoneyInput(std::string_view id, std::string_view caption,
                               std::string_view mask = kMoneyMask) {
  return {
      .id = id, .caption = caption, .type = FieldType::Double, .mask = mask, .maskKind = MaskedField::Money};
}
// A computed money amount; not stored with the last calculation.
constexpr FieldSpec MoneyResult(std::string_view id, std::string_view caption,
                                std::string_view mask = kMoneyMask) {
  return {.id = id,
          .caption = caption,
          .kind = FieldKind::Result,
          .type = FieldType::Double,
          .mask = mask,
          .maskKind = MaskedField::Money,
          .stored = false};
}
// A rate or other real typed in its designed mask (single precision unless
// asked for otherwise).
constexpr FieldSpec RateInput(std::string_view id, std::string_view caption, std::string_view mask,
                              FieldType type = FieldType::Single) {
  return {.id = id, .caption = caption, .type = type, .mask = mask};
}
// A computed real in its designed mask; not stored.
constexpr FieldSpec NumberResult(std::string_view id, std::string_view caption, std::string_view mask,
                                 FieldType type = FieldType::Double) {
  return {
      .id = id, .caption = caption, .kind = FieldKind::Result, .type = type, .mask = mask, .stored = false};
}
// A whole number typed in its mask, within its range.
constexpr FieldSpec CountInput(std::string_view id, std::string_view caption, std::string_view mask,
                               IntegerRange range = {}) {
  return {.id = id, .caption = caption, .type = FieldType::Int32, .mask = mask, .range = range};
}
// A date typed by the user; its publisher's value is today plus `daysFromToday`.
constexpr FieldSpec DateInput(std::string_view id, std::string_view caption, double daysFromToday = 0) {
  return {.id = id,
          .caption = caption,
          .type = FieldType::Date,
          .mask = kDateMask,
          .maskKind = MaskedField::Date,
          .publisher = daysFromToday};
}
// The weekday name shown beside a date field, stored under its own name.
constexpr FieldSpec WeekdayOf(std::string_view id, std::string_view dateId, std::string_view settingsName) {
  return {.id = id,
          .kind = FieldKind::Weekday,
          .type = FieldType::Text,
          .settingsName = settingsName,
          .linked = dateId};
}
// A drop-down list of a list's items; the value is the position.
constexpr FieldSpec ChoiceOf(std::string_view id, std::string_view caption, ChoiceItems items,
                             double publisherPosition = 0) {
  return {.id = id,
          .caption = caption,
          .kind = FieldKind::Choice,
          .type = FieldType::Choice,
          .publisher = publisherPosition,
          .items = items};
}
// A check box; its words in copy text and the runner are those of `words`.
constexpr FieldSpec CheckBox(std::string_view id, std::string_view caption, bool publisher = false,
                             ChoiceList words = ChoiceList::NoYes) {
  return {.id = id,
          .caption = caption,
          .type = FieldType::Boolean,
          .publisher = publisher ? 1.0 : 0.0,
          .items = ChoiceItems{words}};
}
// Read-only text of several lines; not stored.
constexpr FieldSpec Memo(std::string_view id, std::string_view caption) {
  return {.id = id, .caption = caption, .kind = FieldKind::Memo, .type = FieldType::Text, .stored = false};
}
// A computed sentence shown centred below the fields ("Available cash is
// 25.0% of house price."); not stored.
constexpr FieldSpec Sentence(std::string_view id) {
  return {.id = id, .kind = FieldKind::Sentence, .type = FieldType::Text, .stored = false};
}
// The local default on the Options page of the calculation field `field`:
// the same shape under its own id, with the field's caption.
constexpr FieldSpec LocalDefaultOf(const FieldSpec& field, std::string_view id) {
  FieldSpec f = field;
  f.id = id;
  f.kind = field.type == FieldType::Choice ? FieldKind::Choice : FieldKind::Input;
  f.linked = field.id;
  f.stored = true;
  f.rewrites = {};
  f.keptOnFailure = false;
  return f;
}

// ---- Queries --------------------------------------------------------------------

// The items of a choice field (the two words of a boolean one).
std::span<const std::string_view> ItemsOf(const FieldSpec& field);

// A choice whose two items are No/Yes or False/True: a check box.
bool IsCheckBox(const FieldSpec& field);

// How a global default reaches a calculation field: the setting, and an
// optional mapping of the stored number onto the field's value.
struct GlobalDefaultSpec {
  std::string_view target{};
  Setting setting{};
  double (*map)(double) = nullptr;
};

// The index of a field in a table; std::logic_error for an unknown id.
std::size_t IndexOfField(std::span<const FieldSpec> fields, std::string_view id);

}  // namespace quandrel
