#pragma once

// A record's values in the settings store: how each field type is read and
// written under a value name of the current key, and the publisher's values
// of a record. Every record that is stored (a last calculation, the local
// defaults, a dialog's settings) goes through these.

#include <cstddef>
#include <functional>
#include <string>

#include "core/calculator/calculation_record.h"
#include "core/foundation/settings_store.h"

namespace quandrel {

// Reads one field's value under `name` into `value`. A missing value keeps
// `value` and is a success. A damaged value is a failure and keeps `value`:
// one of another type (a text where a number belongs; integers and booleans
// read as each other), one stored damaged (the settings file's damaged-value
// mark), or one the field cannot hold (a position outside its items, a date
// outside the calendar, a count outside its range, a real that is not
// finite). A check box reads a stored boolean, and also the 0/1 integer of
// older settings.
bool ReadStoredValue(const SettingsStore& settings, const FieldSpec& field, const std::string& name,
                     FieldValue& value);
// Writes one field's value: reals as reals, counts, dates and positions as
// integers, check boxes as booleans, texts as strings.
void WriteStoredValue(SettingsStore& settings, const FieldSpec& field, const std::string& name,
                      const FieldValue& value);

// The value name a field is stored under in a record.
using StoredName = std::function<std::string(const FieldSpec& field)>;

// Reads every stored field of the record (weekday names follow their dates),
// one value at a time: a missing value keeps the field's value, a damaged one
// (see ReadStoredValue) takes the field's value in `fallback`, a record of
// the same fields, and the rest of the record stands. Returns the number of
// damaged values.
std::size_t ReadStoredRecord(const SettingsStore& settings, CalculationRecord& record,
                             const StoredName& nameOf, const CalculationRecord& fallback);
// Writes every stored field of the record.
void WriteStoredRecord(SettingsStore& settings, const CalculationRecord& record, const StoredName& nameOf);

// The publisher's values of every field (dates are today plus the field's
// publisher's value), weekday names refreshed.
void PutPublisherValues(CalculationRecord& record);

// A value as the field of the type keeps it, copied between fields of
// possibly different records.
void AssignValue(const FieldSpec& target, FieldValue& to, const FieldValue& from);

}  // namespace quandrel
