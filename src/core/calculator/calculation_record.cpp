/*
 * Holds a calculator's field values parallel to its field table and guards every typed access.
 * Each getter and setter looks the field up by id, checks the field's declared type against the
 * accessor, and reads or writes one member of FieldValue. Real values pass through SetResult,
 * which rounds them to the field's precision and refuses non-finite ones. Date setters keep linked
 * weekday texts current.
 */
#include "core/calculator/calculation_record.h"

#include <cmath>
#include <stdexcept>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"

namespace quandrel {

// Example: 0.1 kept in a Single field becomes 0.100000001490116, the nearest float; every other
// type returns the value unchanged.
double KeptAs(FieldType type, double value) {
  return type == FieldType::Single ? static_cast<double>(static_cast<float>(value)) : value;
}

CalculationRecord::CalculationRecord(std::span<const FieldSpec> fields)
    : m_fields(fields), m_values(fields.size()) {
  // Captions start as the table's captions, one per field in table order, and the values start
  // zeroed, so indexes into both match the table.
  Captions.reserve(fields.size());
  for (const FieldSpec& field : fields) {
    Captions.emplace_back(field.caption);
  }
}

std::size_t CalculationRecord::Checked(std::string_view id, FieldType type) const {
  const std::size_t index = IndexOf(id);
  Check(index, type);
  return index;
}

// A Double request accepts any real field (Double, Single or ExtendedReal), so Real and SetResult
// work on all three. Every other type must match exactly, and a mismatch throws std::logic_error.
void CalculationRecord::Check(std::size_t index, FieldType type) const {
  const FieldType actual = m_fields[index].type;
  const auto real = [](FieldType t) {
    return t == FieldType::Double || t == FieldType::Single || t == FieldType::ExtendedReal;
  };
  const bool realPair = type == FieldType::Double && real(actual);
  if (actual != type && !realPair) {
    throw std::logic_error("Field \"" + std::string(m_fields[index].id) + "\" is not of the type asked for.");
  }
}

double CalculationRecord::Real(std::string_view id) const {
  const std::size_t i = Checked(id, FieldType::Double);
  return m_values[i].number;
}

// Goes through SetResult, so a double set here is rounded and range-checked like a computed one.
void CalculationRecord::SetReal(std::string_view id, double value) {
  SetResult(id, value);
}

void CalculationRecord::SetResult(std::string_view id, Extended value) {
  const std::size_t i = Checked(id, FieldType::Double);
  const double kept = KeptAs(m_fields[i].type, static_cast<double>(value));
  // Tested after rounding: a value such as 1e39 is finite as a double but becomes infinity in a
  // Single field, so it raises 427 here before anything is stored.
  if (!std::isfinite(kept)) {
    RaiseFinanceError(427);
  }
  m_values[i].number = kept;
  // An extended field keeps both the double form in number and the whole value in extended.
  if (m_fields[i].type == FieldType::ExtendedReal) {
    m_values[i].extended = value;
  }
}

std::int32_t CalculationRecord::Integer(std::string_view id) const {
  const std::size_t i = Checked(id, FieldType::Int32);
  return m_values[i].integer;
}

void CalculationRecord::SetInteger(std::string_view id, std::int32_t value) {
  const std::size_t i = Checked(id, FieldType::Int32);
  m_values[i].integer = value;
}

DayNumber CalculationRecord::Date(std::string_view id) const {
  const std::size_t i = Checked(id, FieldType::Date);
  return m_values[i].integer;
}

void CalculationRecord::SetDate(std::string_view id, DayNumber value) {
  const std::size_t i = Checked(id, FieldType::Date);
  m_values[i].integer = value;
  for (std::size_t k = 0; k < m_fields.size(); ++k) {
    // Only weekday fields linked to this date's id change; an invalid date gives them an empty
    // name.
    if (m_fields[k].kind == FieldKind::Weekday && m_fields[k].linked == m_fields[i].id) {
      m_values[k].text = IsValidDate(value) ? DayName(value) : std::string();
    }
  }
}

bool CalculationRecord::Flag(std::string_view id) const {
  const std::size_t i = Checked(id, FieldType::Boolean);
  return m_values[i].integer != 0;
}

void CalculationRecord::SetFlag(std::string_view id, bool on) {
  const std::size_t i = Checked(id, FieldType::Boolean);
  m_values[i].integer = on ? 1 : 0;
}

Extended CalculationRecord::ExtendedValue(std::string_view id) const {
  const std::size_t i = Checked(id, FieldType::ExtendedReal);
  return m_values[i].extended;
}

void CalculationRecord::SetExtended(std::string_view id, Extended value) {
  const std::size_t i = Checked(id, FieldType::ExtendedReal);
  // Checked before either member changes, so a raise leaves the field as it was.
  if (!std::isfinite(value)) {
    RaiseFinanceError(427);
  }
  m_values[i].extended = value;
  m_values[i].number = static_cast<double>(value);
}

const std::string& CalculationRecord::Text(std::string_view id) const {
  const std::size_t i = Checked(id, FieldType::Text);
  return m_values[i].text;
}

void CalculationRecord::SetText(std::string_view id, std::string value) {
  const std::size_t i = Checked(id, FieldType::Text);
  m_values[i].text = std::move(value);
}

std::int32_t CalculationRecord::Choice(std::string_view id) const {
  const std::size_t i = Checked(id, FieldType::Choice);
  return m_values[i].integer;
}

void CalculationRecord::SetChoice(std::string_view id, std::int32_t position) {
  const std::size_t i = Checked(id, FieldType::Choice);
  m_values[i].integer = position;
}

std::string CalculationRecord::ChoiceText(std::string_view id) const {
  const std::size_t i = Checked(id, FieldType::Choice);
  const auto items = ItemsOf(m_fields[i]);
  const std::int32_t position = m_values[i].integer;
  // A negative or too large position, such as one from a damaged record, yields an empty text
  // instead of indexing past the items.
  if (position < 0 || static_cast<std::size_t>(position) >= items.size()) {
    return {};
  }
  return std::string(items[static_cast<std::size_t>(position)]);
}

void CalculationRecord::RefreshWeekdayNames() {
  for (std::size_t k = 0; k < m_fields.size(); ++k) {
    if (m_fields[k].kind == FieldKind::Weekday) {
      const DayNumber date = m_values[IndexOf(m_fields[k].linked)].integer;
      m_values[k].text = IsValidDate(date) ? DayName(date) : std::string();
    }
  }
}

void CalculationRecord::CopyValuesFrom(const CalculationRecord& other) {
  // Records match only when they share the same field table object, compared by address rather
  // than by contents; the captions are left as they are.
  if (other.m_fields.data() != m_fields.data() || other.m_values.size() != m_values.size()) {
    throw std::logic_error("Calculation records of different calculators.");
  }
  m_values = other.m_values;
}

int ChoicePosition(const CalculationRecord& record, std::string_view id) {
  const std::int32_t position = record.Choice(id);
  // Unlike ChoiceText, which returns an empty text, this throws, so a caller that goes on to index
  // by the position never gets a bad one.
  if (position < 0 || static_cast<std::size_t>(position) >= ItemsOf(record.Spec(id)).size()) {
    throw std::out_of_range("Position " + std::to_string(position) + " of \"" + std::string(id) +
                            "\" is out of range.");
  }
  return position;
}

}  // namespace quandrel
