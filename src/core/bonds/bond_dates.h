#pragma once

// The order of a bond page's dates: when a date typed breaks it, the
// page's rule moves the other dates, and writes them only when every one
// stays a date of the calendar.

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/calculator/calculation_record.h"
#include "core/foundation/global_types.h"

namespace quandrel {

// A date a rule moved.
struct MovedDate {
  std::string_view id;
  DayNumber date;
};

// Writes the dates, or none of them with the note that they would leave the
// calendar; empty when written.
std::string PutDates(CalculationRecord& record, std::initializer_list<MovedDate> dates);

// The settlement, call and maturity dates of a callable bond.
struct CallableDates {
  std::string_view settlement;
  std::string_view call;
  std::string_view maturity;
};

// Settlement before the call date, the call date not after the maturity: a
// date that breaks the order moves the other dates to the day after (or
// before) it.
std::string KeepCallableDatesInOrder(CalculationRecord& record, const CallableDates& ids,
                                     std::string_view changed);

}  // namespace quandrel
