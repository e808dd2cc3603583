#pragma once

// The small editors of the Amortization Schedule's Adjustments menu:
// "Balloon Information", "One Time Fees" and "Initial Interest Only". Each
// edits values of the loan settings (amort_settings_model.h; a field's id is the
// setting's) under its own captions and masks.
//
// A value the engine would refuse is refused when it is typed, with the
// field named after the message (amortization family):
//   250 "Value can't be negative." - every one of them is a count or an
//       amount of 0 or more;
//   251 "Value is out of range." - wider than the field's mask, beyond the
//       engine's 32,767 periods, or not a number.

#include <span>
#include <string_view>

#include "core/calculator/calculation_record.h"
#include "core/calculator/field_table.h"

namespace quandrel {

struct AmortValueEditor {
  std::string_view name;     // the role ("Balloon"), for widget names
  std::string_view caption;  // the dialog's caption
  int helpTopic;
  std::span<const FieldSpec> fields;
};

const AmortValueEditor& BalloonEditor();
const AmortValueEditor& OneTimeFeesEditor();
const AmortValueEditor& InterestOnlyEditor();

// The value as the settings record keeps it (a count in `integer`, an
// amount in `number`), or EScheduleException 250 or 251 followed by CR CR
// and the field's rule.
FieldValue CheckedAmortValue(const FieldSpec& field, double value);

}  // namespace quandrel
