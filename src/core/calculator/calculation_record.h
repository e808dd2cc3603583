#pragma once

// The model's image of a page: every field of the page in page order, with
// its caption as shown and its value.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator/field_table.h"
#include "core/foundation/global_types.h"

namespace quandrel {

// One field's value. Reals use `number` (an extended field `extended`);
// integers, dates, choice positions and check boxes (0 or 1) use `integer`;
// texts, weekday names and memos use `text`.
struct FieldValue {
  double number = 0;
  std::int32_t integer = 0;
  std::string text;
  Extended extended = 0;
  friend bool operator==(const FieldValue&, const FieldValue&) = default;
};

class CalculationRecord {
 public:
  CalculationRecord() = default;
  explicit CalculationRecord(std::span<const FieldSpec> fields);

  std::span<const FieldSpec> Fields() const { return m_fields; }
  std::size_t Size() const { return m_values.size(); }
  std::size_t IndexOf(std::string_view id) const { return IndexOfField(m_fields, id); }
  const FieldSpec& Spec(std::string_view id) const { return m_fields[IndexOf(id)]; }

  // The caption of every field, as displayed (the window may change one).
  std::vector<std::string> Captions;

  const FieldValue& Value(std::size_t index) const { return m_values.at(index); }
  FieldValue& Value(std::size_t index) { return m_values.at(index); }

  double Real(std::string_view id) const;
  // A double held as SetResult holds it.
  void SetReal(std::string_view id, double value);
  // A computed value, held to the field's type: rounded through float for a
  // single field, kept whole for an extended one. A value the field cannot
  // hold (beyond its range, or not a number) raises finance error 427
  // ("Result is out of range.") instead of reaching the page as infinity,
  // and the field keeps its value. The one rule that holds a computed value
  // to its field.
  void SetResult(std::string_view id, Extended value);
  std::int32_t Integer(std::string_view id) const;
  void SetInteger(std::string_view id, std::int32_t value);
  DayNumber Date(std::string_view id) const;
  // Also refreshes the weekday field that shows this date.
  void SetDate(std::string_view id, DayNumber value);
  // A check box.
  bool Flag(std::string_view id) const;
  void SetFlag(std::string_view id, bool on);
  // An extended field, kept whole; SetExtended raises 427 for a value that
  // is not finite.
  Extended ExtendedValue(std::string_view id) const;
  void SetExtended(std::string_view id, Extended value);
  const std::string& Text(std::string_view id) const;
  void SetText(std::string_view id, std::string value);
  std::int32_t Choice(std::string_view id) const;
  void SetChoice(std::string_view id, std::int32_t position);
  // The displayed text of a choice; empty for a position outside its items.
  std::string ChoiceText(std::string_view id) const;

  // Refreshes every weekday field from its date (an empty name for a bad date).
  void RefreshWeekdayNames();

  // Copies the values (not the captions) of a record of the same calculator.
  void CopyValuesFrom(const CalculationRecord& other);

  friend bool operator==(const CalculationRecord& a, const CalculationRecord& b) {
    return a.Captions == b.Captions && a.m_values == b.m_values;
  }

 private:
  void Check(std::size_t index, FieldType type) const;
  // The index of the field `id`, which must be of the type asked for.
  std::size_t Checked(std::string_view id, FieldType type) const;

  std::span<const FieldSpec> m_fields;
  std::vector<FieldValue> m_values;
};

// The position of a choice field; a position outside its items (a damaged
// record) raises std::out_of_range, so it is never used as an index.
int ChoicePosition(const CalculationRecord& record, std::string_view id);

// Rounds a value the way a field of the type keeps it.
double KeptAs(FieldType type, double value);

}  // namespace quandrel
