/*
 * Defines the CalendarDate check out of line, deferring to IsValidDate.
 */
#include "core/io/record_layout.h"

#include "core/foundation/date_arithmetic.h"

namespace quandrel {

bool CalendarDate::operator()(DayNumber day) const {
  return IsValidDate(day);
}

}  // namespace quandrel
