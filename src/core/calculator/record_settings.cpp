/*
 * Moves record values between the settings store and a CalculationRecord. ReadStoredValue checks a
 * stored value's type and range before replacing a field's value. ReadStoredRecord runs that check
 * over each stored field and falls back field by field, and WriteStoredRecord writes the stored
 * fields back. PutPublisherValues fills a record from its table. Both whole-record fillers end
 * with RefreshWeekdayNames, since weekday fields are never read themselves.
 */
#include "core/calculator/record_settings.h"

#include <cmath>

#include "core/foundation/date_arithmetic.h"

namespace quandrel {
namespace {

// With three items, positions 0 to 2 are valid; -1 and 3 are not.
bool IsValidPosition(const FieldSpec& field, std::int64_t position) {
  return position >= 0 && static_cast<std::size_t>(position) < ItemsOf(field).size();
}

// Integers and booleans are the same number in the settings; every other
// type must be the field's own.
bool StoredTypeFits(const FieldSpec& field, SettingsValueType stored) {
  switch (field.type) {
    case FieldType::Double:
    case FieldType::Single:
    case FieldType::ExtendedReal:
      return stored == SettingsValueType::Real;
    case FieldType::Int32:
    case FieldType::Date:
    case FieldType::Choice:
    case FieldType::Boolean:
      return stored == SettingsValueType::Integer || stored == SettingsValueType::Boolean;
    case FieldType::Text:
      return stored == SettingsValueType::String;
  }
  return false;
}

}  // namespace

bool ReadStoredValue(const SettingsStore& settings, const FieldSpec& field, const std::string& name,
                     FieldValue& value) {
  if (!settings.ValueExists(name)) {
    return true;
  }
  if (!StoredTypeFits(field, settings.ValueType(name))) {
    return false;
  }
  switch (field.type) {
    case FieldType::Double:
    case FieldType::Single:
    case FieldType::ExtendedReal: {
      // NaN as the default makes a value that cannot be read as a real fail the isfinite check.
      const double read = settings.ReadReal(name, std::nan(""));
      if (!std::isfinite(read)) {
        return false;
      }
      // number goes through KeptAs for the field's type; extended takes the read value only for an
      // ExtendedReal field and is 0 otherwise.
      value.number = KeptAs(field.type, read);
      value.extended = field.type == FieldType::ExtendedReal ? static_cast<Extended>(read) : 0;
      return true;
    }
    case FieldType::Int32: {
      // The current value is the default, and a read outside the field's range fails, for example
      // 40000 in a kInt16Range field.
      const std::int32_t read = settings.ReadInteger(name, value.integer);
      if (!field.range.Holds(read)) {
        return false;
      }
      value.integer = read;
      return true;
    }
    case FieldType::Date: {
      const DayNumber read = settings.ReadDate(name, BadDate);
      if (!IsValidDate(read)) {
        return false;
      }
      value.integer = read;
      return true;
    }
    case FieldType::Choice: {
      // A default of -1 lies outside every item list, so an unreadable position fails.
      const std::int32_t read = settings.ReadInteger(name, -1);
      if (!IsValidPosition(field, read)) {
        return false;
      }
      value.integer = read;
      return true;
    }
    case FieldType::Boolean:
      // This read does not fail here; its default is the field's current value.
      value.integer = settings.ReadBoolean(name, value.integer != 0) ? 1 : 0;
      return true;
    case FieldType::Text:
      value.text = settings.ReadString(name, value.text);
      return true;
  }
  return true;
}

void WriteStoredValue(SettingsStore& settings, const FieldSpec& field, const std::string& name,
                      const FieldValue& value) {
  switch (field.type) {
    case FieldType::Double:
    case FieldType::Single:
      settings.WriteReal(name, value.number);
      break;
    case FieldType::ExtendedReal:
      // An ExtendedReal field writes its extended value narrowed to double, not its number.
      settings.WriteReal(name, static_cast<double>(value.extended));
      break;
    case FieldType::Int32:
    case FieldType::Choice:
      settings.WriteInteger(name, value.integer);
      break;
    case FieldType::Boolean:
      settings.WriteBoolean(name, value.integer != 0);
      break;
    case FieldType::Date:
      settings.WriteDate(name, value.integer);
      break;
    case FieldType::Text:
      settings.WriteString(name, value.text);
      break;
  }
}

std::size_t ReadStoredRecord(const SettingsStore& settings, CalculationRecord& record,
                             const StoredName& nameOf, const CalculationRecord& fallback) {
  std::size_t damaged = 0;
  const auto fields = record.Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!fields[i].stored || fields[i].kind == FieldKind::Weekday) {
      continue;  // weekday names follow their dates
    }
    // On failure the field takes fallback's value at the same index, so fallback must list the
    // same fields in the same order.
    if (!ReadStoredValue(settings, fields[i], nameOf(fields[i]), record.Value(i))) {
      record.Value(i) = fallback.Value(i);
      ++damaged;
    }
  }
  // Runs after every field has been read, so each weekday name matches its date's final value,
  // including a fallback date.
  record.RefreshWeekdayNames();
  return damaged;
}

void WriteStoredRecord(SettingsStore& settings, const CalculationRecord& record, const StoredName& nameOf) {
  const auto fields = record.Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].stored) {
      WriteStoredValue(settings, fields[i], nameOf(fields[i]), record.Value(i));
    }
  }
}

void PutPublisherValues(CalculationRecord& record) {
  const auto fields = record.Fields();
  // Today is read once, so every date field counts from the same day.
  const DayNumber today = Today();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldSpec& field = fields[i];
    FieldValue value;
    switch (field.type) {
      case FieldType::Double:
      case FieldType::Single:
        value.number = KeptAs(field.type, field.publisher);
        break;
      case FieldType::ExtendedReal:
        value.number = field.publisher;
        value.extended = static_cast<Extended>(field.publisher);
        break;
      case FieldType::Int32:
      case FieldType::Choice:
      case FieldType::Boolean:
        value.integer = static_cast<std::int32_t>(field.publisher);
        break;
      case FieldType::Date:
        // A publisher value of 30 sets the date 30 days after today.
        value.integer = today + static_cast<DayNumber>(field.publisher);
        break;
      case FieldType::Text:
        break;
    }
    record.Value(i) = std::move(value);
  }
  record.RefreshWeekdayNames();
}

void AssignValue(const FieldSpec& target, FieldValue& to, const FieldValue& from) {
  // Only number is converted for the target's type; extended, integer and text are copied
  // unchanged.
  to.number = KeptAs(target.type, from.number);
  to.extended = from.extended;
  to.integer = from.integer;
  to.text = from.text;
}

}  // namespace quandrel
