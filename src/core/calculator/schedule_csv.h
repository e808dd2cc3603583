#pragma once

// A calculator's schedule as CSV, the same from the window's export and the
// runner's --csv: the column headings, then a line a row with plain numbers
// and ISO dates (PlainValue), cells quoted only where they must be.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator/calculation_record.h"
#include "core/calculator/calculator_model.h"
#include "core/calculator/schedule_rows.h"

namespace quandrel {

// One CSV cell: the text as it is, or quoted with its quotes doubled when it
// holds a comma, a quote or a line end.
std::string CsvCell(std::string_view text);

// The headings and the rows, one value per column.
std::string ScheduleRowsCsv(std::span<const ScheduleColumn> columns,
                            const std::vector<std::vector<FieldValue>>& rows);

// The model's schedule as its definition declares it; empty for a
// calculator without a schedule.
std::string ScheduleCsv(const CalculatorModel& model);

}  // namespace quandrel
