/*
 * Holds computed values to schedule columns and turns schedule cells into text. The ScheduleRows
 * constructor works out each column's format once, as a date picture or a parsed number mask,
 * taking the locale's replacement mask where the program's masks give one. ColumnText writes a
 * value with that format and the locale facts. CellText and AllValues read cells through the
 * subclass's Value. FitsColumn checks a real against its column's mask in the same way FitsPicture
 * checks a field.
 */
#include "core/calculator/schedule_rows.h"

#include <cstdlib>

#include "core/calculator/typed_value.h"
#include "core/foundation/date_arithmetic.h"
#include "core/io/code_page_1252.h"

namespace quandrel {
namespace {

// The masks of number columns that declare none.
constexpr std::string_view kPlainRealMask = "###,###,###.##";
// The mask an integer column gets when it has none, written as plain digits.
constexpr std::string_view kPlainIntegerMask = "i";

bool IsReal(FieldType type) {
  return type == FieldType::Double || type == FieldType::Single || type == FieldType::ExtendedReal;
}

bool IsInteger(FieldType type) {
  return type == FieldType::Int32 || type == FieldType::Choice || type == FieldType::Boolean;
}

}  // namespace

bool FitsColumn(const ScheduleColumn& column, const FieldValue& value) {
  if (IsReal(column.type)) {
    // A column that accumulates is held to kScheduleMoneyRange even when it declares a narrower
    // mask, because a Calc may widen it. Any other real column uses its own mask, or the plain
    // real mask when it has none.
    const std::string_view mask =
        column.accumulates ? kScheduleMoneyRange : (column.mask.empty() ? kPlainRealMask : column.mask);
    // The value is checked as a Double field under that mask, whatever the column's own real type
    // is.
    const FieldSpec shape{.type = FieldType::Double, .mask = mask};
    return FitsPicture(shape, value.number);
  }
  switch (column.type) {
    case FieldType::Date:
      return IsValidDate(value.integer);
    case FieldType::Text:
      return !HoldsControlByte(value.text);
    default:
      // Integer, choice and boolean columns accept any value.
      return true;
  }
}

ScheduleRows::ScheduleRows(std::span<const ScheduleColumn> columns, const FieldMasks& masks,
                           const LocaleFacts& facts)
    : m_columns(columns), m_facts(facts) {
  m_formats.reserve(columns.size());
  for (const ScheduleColumn& column : columns) {
    ColumnFormat format;
    if (column.type == FieldType::Date) {
      // A date column takes the locale's date mask when the masks replace dates. Otherwise it
      // takes its own mask, or the designed date picture when it has none.
      format.datePicture =
          masks.ReplacementMask(MaskedField::Date)
              .value_or(std::string(column.mask.empty() ? kDesignedDatePicture : column.mask));
    } else if (IsReal(column.type) || IsInteger(column.type)) {
      std::string mask(column.mask);
      // Only a column that names a mask kind can have its mask replaced. A result that is still
      // empty falls back to the plain mask of the column's type.
      if (column.maskKind) {
        mask = masks.ReplacementMask(*column.maskKind).value_or(mask);
      }
      if (mask.empty()) {
        mask = IsReal(column.type) ? kPlainRealMask : kPlainIntegerMask;
      }
      format.number = ParseNumberMask(mask);
    }
    // A format is pushed for every column, text columns included, so m_formats[column] lines up
    // with m_columns. Only number columns carry a parsed mask, and ColumnText dereferences it only
    // for those types.
    m_formats.push_back(std::move(format));
  }
}

std::string ScheduleRows::CellText(std::size_t row, std::size_t column) const {
  return ColumnText(column, Value(row, column));
}

std::string ScheduleRows::ColumnText(std::size_t column, const FieldValue& value) const {
  const ColumnFormat& format = m_formats[column];
  switch (m_columns[column].type) {
    case FieldType::Date:
      return DateText(format.datePicture, value.integer);
    case FieldType::Text:
      return value.text;
    case FieldType::ExtendedReal:
      // An extended value is narrowed to double before it is formatted.
      return FormatMaskedNumber(static_cast<double>(value.extended), *format.number, m_facts);
    case FieldType::Double:
    case FieldType::Single:
      return FormatMaskedNumber(value.number, *format.number, m_facts);
    case FieldType::Int32:
    case FieldType::Choice:
    case FieldType::Boolean:
      return FormatMaskedNumber(value.integer, *format.number, m_facts);
  }
  return {};
}

std::vector<YearTab> ScheduleRows::YearTabs() const {
  // The base class answers no tabs; a schedule with year tabs overrides this.
  return {};
}

std::vector<TotalsLine> ScheduleRows::Totals(std::optional<RowRange>) const {
  // The base class answers no totals; a schedule with totals overrides this.
  return {};
}

std::vector<std::vector<FieldValue>> ScheduleRows::AllValues() const {
  // Values are fetched one cell at a time through the virtual Value, which builds a full copy of
  // every row.
  std::vector<std::vector<FieldValue>> rows(RowCount());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    rows[r].reserve(ColumnCount());
    for (std::size_t c = 0; c < ColumnCount(); ++c) {
      rows[r].push_back(Value(r, c));
    }
  }
  return rows;
}

std::string YearTabLabel(int year) {
  // abs keeps the label at two digits for a negative year. For 2003, lastTwo is 3, which is
  // written as '0' then '3', giving "03".
  const int lastTwo = std::abs(year) % 100;
  return {static_cast<char>('0' + lastTwo / 10), static_cast<char>('0' + lastTwo % 10)};
}

}  // namespace quandrel
