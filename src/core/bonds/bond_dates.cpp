/*
 * Keeps a callable bond's settlement, call and maturity dates in order: KeepCallableDatesInOrder
 * moves the other dates around the one typed, and PutDates writes all of them or none.
 */
#include "core/bonds/bond_dates.h"

#include "core/foundation/date_arithmetic.h"

namespace quandrel {
namespace {

constexpr std::string_view kCalendarNote = "The dates would leave the calendar (1600 to 3999).";

}  // namespace

std::string PutDates(CalculationRecord& record, std::initializer_list<MovedDate> dates) {
  for (const MovedDate& moved : dates) {
    // Only a date that differs from the page is checked, so a date left where it was never blocks
    // the write.
    if (moved.date != record.Date(moved.id) && !IsValidDate(moved.date)) {
      return std::string(kCalendarNote);
    }
  }
  for (const MovedDate& moved : dates) {
    record.SetDate(moved.id, moved.date);
  }
  return {};
}

std::string KeepCallableDatesInOrder(CalculationRecord& record, const CallableDates& ids,
                                     std::string_view changed) {
  DayNumber s = record.Date(ids.settlement);
  DayNumber c = record.Date(ids.call);
  DayNumber m = record.Date(ids.maturity);
  if (changed == ids.settlement) {
    if (c <= s) {
      // For example, a settlement typed as day 500 with the call on day 480 moves the call to day
      // 501.
      c = s + 1;
    }
    if (m <= s) {
      m = s + 1;
    }
  } else if (changed == ids.call) {
    if (s >= c) {
      s = c - 1;
    }
    if (m < c) {
      m = c + 1;
    }
  } else {
    if (s >= m) {
      s = m - 1;
    }
    if (c > m) {
      c = m - 1;
    }
    // A maturity before both dates leaves the settlement before the call.
    if (s >= c) {
      s = c - 1;
    }
  }
  return PutDates(record, {{ids.settlement, s}, {ids.call, c}, {ids.maturity, m}});
}

}  // namespace quandrel
