#pragma once

// The rows a schedule calculator shows, as one interface that every
// schedule, depreciation and amortization window, its copy and print, and
// the command-line runner read: how many rows and columns, each column's
// heading and type, each cell's value and its text, the rows of each year
// tab and the totals shown under them.
//
// A ScheduleRows is a view over the rows its model holds: it keeps no copy
// of them and writes a cell's text only when asked, so a grid of tens of
// thousands of rows costs only the cells on screen. It must not outlive the
// model it was made from, and what it answers follows the model's rows as
// they are now (after Calc, Recalc or Load the window tells its view).

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator/calculation_record.h"
#include "core/calculator/field_table.h"
#include "core/foundation/locale_facts.h"
#include "core/foundation/mask_format.h"
#include "core/foundation/masks.h"

namespace quandrel {

// One column of a schedule.
struct ScheduleColumn {
  std::string_view heading{};
  // The type of the column's values: Double (a real in FieldValue::number),
  // Int32 or Date (FieldValue::integer), Text (FieldValue::text).
  FieldType type = FieldType::Double;
  // The designed (United States) mask of a number column ("$###,###,###.##",
  // "##.####", "iii,iii"), and the kind of mask the locale may replace it
  // with, as for a field. A real column without a mask is written with two
  // decimals and thousands separators, an integer one as plain digits. A
  // date column is written with the date picture (the locale's where the
  // locale replaces dates), a text column as it is.
  std::string_view mask{};
  std::optional<MaskedField> maskKind{};
  // The column's values are what the schedule builds up from row to row (a
  // balance, a running total, the interest on a growing balance, a payment
  // that grows): a Calc may leave them wider than the mask, up to what the
  // schedule's money holds (kScheduleMoneyRange), and they are shown whole.
  bool accumulates = false;
};

// What a schedule's money can hold (Currency, below 10^15 in magnitude): the
// range of a column that accumulates.
inline constexpr std::string_view kScheduleMoneyRange = "###,###,###,###,###.##";

// Whether a value is one the column can show, as a schedule computes it: a
// real within the column's designed mask (the plain "###,###,###.##" its
// cells are written with when it has none; kScheduleMoneyRange for a column
// that accumulates), a date of the calendar, a text without control bytes; an
// integer column holds any value.
bool FitsColumn(const ScheduleColumn& column, const FieldValue& value);

// The first of rowCount rows with a cell that does not fit its column, the
// cells given by cellOf(row, column) as FieldValues; nothing when every cell
// fits. A loader holds the rows it read to this before it keeps them, so
// that no row shows a value no schedule could have computed.
template <class CellOf>
std::optional<std::size_t> FirstRowThatDoesNotFit(std::span<const ScheduleColumn> columns,
                                                  std::size_t rowCount, CellOf&& cellOf) {
  for (std::size_t row = 0; row < rowCount; ++row) {
    for (std::size_t column = 0; column < columns.size(); ++column) {
      if (!FitsColumn(columns[column], cellOf(row, column))) {
        return row;
      }
    }
  }
  return std::nullopt;
}

// A run of consecutive rows: rows first .. first + count - 1.
struct RowRange {
  std::size_t first = 0;
  std::size_t count = 0;

  std::size_t End() const { return first + count; }
  bool Contains(std::size_t row) const { return row >= first && row < End(); }
  friend bool operator==(const RowRange&, const RowRange&) = default;
};

// The text of the tab that shows every row.
inline constexpr std::string_view kAllYearsTab = "All";

// One year tab: its label (the last two digits of its year, "03") and the
// rows it shows. A year without rows has a tab that shows none.
struct YearTab {
  std::string label;
  RowRange rows;
  friend bool operator==(const YearTab&, const YearTab&) = default;
};

// One value of a line of totals, under the column it adds up.
struct ColumnTotal {
  std::size_t column = 0;
  double value = 0;
  friend bool operator==(const ColumnTotal&, const ColumnTotal&) = default;
};

// A line of totals shown under the rows ("Annual Totals:").
struct TotalsLine {
  std::string_view label{};
  std::vector<ColumnTotal> totals;
  friend bool operator==(const TotalsLine&, const TotalsLine&) = default;
};

class ScheduleRows {
 public:
  ScheduleRows(const ScheduleRows&) = delete;
  ScheduleRows& operator=(const ScheduleRows&) = delete;
  virtual ~ScheduleRows() = default;

  virtual std::size_t RowCount() const = 0;

  std::span<const ScheduleColumn> Columns() const { return m_columns; }
  std::size_t ColumnCount() const { return m_columns.size(); }
  const ScheduleColumn& Column(std::size_t column) const { return m_columns[column]; }

  // The value of a cell, in the member of FieldValue its column's type uses.
  // Row and column must be within the counts.
  virtual FieldValue Value(std::size_t row, std::size_t column) const = 0;

  // The text of a cell: its value written under its column's mask with the
  // locale's separators, currency and date picture (a value that rounds to
  // zero without a minus sign). Row and column must be within the counts.
  virtual std::string CellText(std::size_t row, std::size_t column) const;

  // A value written as the column writes its cells (for totals).
  std::string ColumnText(std::size_t column, const FieldValue& value) const;

  // The year tabs after "All", in order; their rows follow each other.
  // None (the default) for a schedule without year tabs.
  virtual std::vector<YearTab> YearTabs() const;

  // The totals shown under the rows of one year tab (`year`, one of
  // YearTabs()), or under every row (no year: the "All" tab). None (the
  // default) for a schedule without totals.
  virtual std::vector<TotalsLine> Totals(std::optional<RowRange> year) const;

  // Every row's values, row by row (what the command-line runner prints).
  std::vector<std::vector<FieldValue>> AllValues() const;

 protected:
  // The columns are the schedule's constant table; the masks and the facts
  // are the program's, and must outlive the rows.
  ScheduleRows(std::span<const ScheduleColumn> columns, const FieldMasks& masks, const LocaleFacts& facts);

 private:
  // How one column writes its values, worked out once.
  struct ColumnFormat {
    std::optional<NumberMask> number;
    std::string datePicture;
  };

  std::span<const ScheduleColumn> m_columns;
  const LocaleFacts& m_facts;
  std::vector<ColumnFormat> m_formats;
};

// The label of a year tab: the year's last two digits ("03" for 2003).
std::string YearTabLabel(int year);

// The tabs of the years firstYear .. lastYear over rows whose years never
// decrease (`yearOf(row)`, for rows 0 .. rowCount - 1): tab k shows the rows
// of year firstYear + k, every year in the span has its tab, and rows
// before firstYear or after lastYear belong to no tab. No tabs when lastYear
// is before firstYear.
template <class YearOf>
std::vector<YearTab> YearTabsOfRows(std::size_t rowCount, int firstYear, int lastYear, YearOf yearOf) {
  std::vector<YearTab> tabs;
  std::size_t row = 0;
  while (row < rowCount && yearOf(row) < firstYear) {
    ++row;
  }
  for (int year = firstYear; year <= lastYear; ++year) {
    YearTab tab{.label = YearTabLabel(year), .rows = {.first = row, .count = 0}};
    while (row < rowCount && yearOf(row) == year) {
      ++row;
    }
    tab.rows.count = row - tab.rows.first;
    tabs.push_back(std::move(tab));
  }
  return tabs;
}

}  // namespace quandrel
