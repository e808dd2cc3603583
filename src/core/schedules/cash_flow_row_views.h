#pragma once

// What the cash-flow schedule calculators show of their rows and hold a
// loaded file's rows to: the year tabs, made from the rows' year numbers,
// and the check that every row is one a schedule could have computed.

#include <cstddef>
#include <span>
#include <vector>

#include "core/calculator/schedule_rows.h"
#include "core/foundation/date_arithmetic.h"
#include "core/schedules/cash_flow_rows.h"

namespace quandrel {

// A tab per calendar year of the rows: year number 1 is the calendar year
// of the start row, and tab i holds the rows whose year number is i.
template <class RowList>
std::vector<YearTab> YearTabsByYearNumber(const RowList& rows) {
  if (rows.empty()) {
    return {};
  }
  const int firstYear = DMYFromDate(rows.front().Date).year;
  const auto yearOf = [&rows, firstYear](std::size_t row) { return firstYear + rows[row].YearNumber - 1; };
  return YearTabsOfRows(rows.size(), yearOf(0), yearOf(rows.size() - 1), yearOf);
}

// Every cell of every row within its column (`cellOf(row record, column)`)
// and the year numbers as the labelling counts them.
template <class RowList, class CellOf>
bool RowsFitTheirColumns(std::span<const ScheduleColumn> columns, const RowList& rows, CellOf cellOf) {
  return !FirstRowThatDoesNotFit(columns, rows.size(), [&rows, &cellOf](std::size_t row, std::size_t column) {
    return cellOf(rows[row], column);
  }) && YearNumbersFollow(rows);
}

}  // namespace quandrel
