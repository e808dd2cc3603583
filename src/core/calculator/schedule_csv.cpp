/*
 * Writes a schedule as CSV text. ScheduleCsv takes the schedule spec from the model's definition
 * and asks its rows function for the row values. ScheduleRowsCsv then writes the heading line and
 * one line per row, turning each cell into plain text through PlainValue and passing it through
 * CsvCell for quoting.
 */
#include "core/calculator/schedule_csv.h"

#include <cstddef>

#include "core/calculator/calculator_definition.h"
#include "core/calculator/plain_value.h"

namespace quandrel {

std::string CsvCell(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    return std::string(text);
  }
  std::string cell = "\"";
  for (const char c : text) {
    cell += c;
    // Each quote is doubled inside the quoted cell, so a"b is written as "a""b".
    if (c == '"') {
      cell += '"';
    }
  }
  return cell + "\"";
}

std::string ScheduleRowsCsv(std::span<const ScheduleColumn> columns,
                            const std::vector<std::vector<FieldValue>>& rows) {
  std::string csv;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    csv += (c == 0 ? "" : ",") + CsvCell(columns[c].heading);
  }
  csv += "\n";
  for (const auto& row : rows) {
    // A row shorter than the headings gives a line with fewer cells, and values past the last
    // column are never written.
    for (std::size_t c = 0; c < columns.size() && c < row.size(); ++c) {
      // Only the column's type is set on this FieldSpec, so PlainValue sees no mask.
      FieldSpec field;
      field.type = columns[c].type;
      csv += (c == 0 ? "" : ",") + CsvCell(PlainValue(field, row[c]));
    }
    csv += "\n";
  }
  return csv;
}

std::string ScheduleCsv(const CalculatorModel& model) {
  const ScheduleSpec& schedule = model.Definition().mapping.schedule;
  // A schedule without a rows function yields an empty string, with no heading line either.
  return schedule.rows == nullptr ? std::string() : ScheduleRowsCsv(schedule.columns, schedule.rows(model));
}

}  // namespace quandrel
