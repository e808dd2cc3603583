/*
 * Tests how ScheduleRows turns a row source's values into cell text. ValueRows supplies fixed
 * FieldValue rows through RowCount and Value, and the base class formats each cell from its
 * column's type and mask, the FieldMasks and the LocaleFacts it was built with. The same values
 * are checked under the US facts and a hand-built German set. The file also checks column
 * metadata, the empty default year tabs and totals, and the free functions YearTabLabel and
 * YearTabsOfRows that split rows into per-year tabs.
 */
#include "core/calculator/schedule_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/foundation/date_arithmetic.h"

namespace quandrel {
namespace {

// One column of every kind a schedule declares.
constexpr ScheduleColumn kColumns[] = {
    {.heading = "Label", .type = FieldType::Text},
    {.heading = "Date", .type = FieldType::Date},
    {.heading = "Money",
     .type = FieldType::Double,
     .mask = "$###,###,###.##",
     .maskKind = MaskedField::Money},
    {.heading = "Rate", .type = FieldType::Double, .mask = "##.####", .maskKind = MaskedField::Rate},
    {.heading = "Plain", .type = FieldType::Double},
    {.heading = "Count", .type = FieldType::Int32, .mask = "iii,iii"},
    {.heading = "Number", .type = FieldType::Int32},
    {.heading = "Extended", .type = FieldType::ExtendedReal, .mask = "#,###.######"},
};
// These indexes follow the order of kColumns, so kLabel is 0 and kExtended is 7; reordering one
// without the other makes every case read a different column than its text expects.
enum Column : std::size_t { kLabel, kDate, kMoney, kRate, kPlain, kCount, kNumber, kExtended };

// Rows held as values, as a model would hold them.
class ValueRows : public ScheduleRows {
 public:
  // The rows are moved into the member; the base gets the shared kColumns table with masks built
  // from the same facts, so grouping and currency agree in each test.
  ValueRows(std::vector<std::vector<FieldValue>> rows, const FieldMasks& masks, const LocaleFacts& facts)
      : ScheduleRows(kColumns, masks, facts), m_rows(std::move(rows)) {}

  std::size_t RowCount() const override { return m_rows.size(); }
  // Neither index is checked, so a caller must keep row below RowCount() and column below the
  // eight entries of kColumns.
  FieldValue Value(std::size_t row, std::size_t column) const override { return m_rows[row][column]; }

 private:
  std::vector<std::vector<FieldValue>> m_rows;
};

// Sets only the member a Double column reads; Whole does the same for the integer member that
// Int32 and Date columns read.
FieldValue Number(double value) {
  FieldValue v;
  v.number = value;
  return v;
}
FieldValue Whole(std::int32_t value) {
  FieldValue v;
  v.integer = value;
  return v;
}

// Builds one row in kColumns order; the date goes through Whole because the Date column reads the
// integer member, and the extended value sits in its own member.
std::vector<FieldValue> Row(std::string label, DayNumber date, double money, double rate, double plain,
                            std::int32_t count, std::int32_t number, Extended extended) {
  FieldValue text;
  text.text = std::move(label);
  FieldValue longReal;
  longReal.extended = extended;
  return {text,          Whole(date),  Number(money), Number(rate),
          Number(plain), Whole(count), Whole(number), longReal};
}

// The "de" cases expect exactly these facts: comma decimals, period grouping, the euro after the
// amount with a space, a leading minus for negative money and a day-first date picture.
LocaleFacts Germany() {
  LocaleFacts f;
  f.decimalSeparator = ",";
  f.thousandsSeparator = ".";
  f.currencySymbol = "\u20AC";
  f.currencyPosition = CurrencyPosition::AfterWithSpace;
  f.negativeMoney = NegativeMoneyForm::MinusFirst;
  f.shortDatePicture = "dd.mm.yyyy";
  f.countryCode = 49;
  return f;
}

// One expected cell: the locale's rows to read, the row and column, and the exact text.
struct CellCase {
  const char* locale;
  std::size_t row;
  Column column;
  const char* text;
};

TEST(ScheduleRowsTest, CellsAreWrittenUnderTheirColumnsMasksAndTheLocale) {
  // Row 0 exercises grouping and rounding up; row 1 has negatives that round to zero, a zero count
  // and a tiny extended value.
  const std::vector<std::vector<FieldValue>> values = {
      Row("1/01", DateFromDMY(1, 4, 2003), 1234567.891, 12.5, 1234.5, 1234567, -42, 3.14159265358979L),
      Row("Init/1", DateFromDMY(31, 12, 2074), -0.004, 0, -1234.567, 0, 7, -0.0000001L),
  };
  const LocaleFacts us = LocaleFacts::UnitedStates();
  const LocaleFacts de = Germany();
  const FieldMasks usMasks(us);
  const FieldMasks deMasks(de);
  const ValueRows usRows(values, usMasks, us);
  const ValueRows deRows(values, deMasks, de);

  // For example, 1234567.891 under "$###,###,###.##" rounds to $1,234,567.89, 12.5 under "##.####"
  // pads to 12.5000, and 3.14159265358979 under six decimals becomes 3.141593; -0.004 shows as
  // $0.00.
  const CellCase cases[] = {
      {"us", 0, kLabel, "1/01"},
      {"us", 0, kDate, "04/01/2003"},
      {"us", 0, kMoney, "$1,234,567.89"},
      {"us", 0, kRate, "12.5000"},
      {"us", 0, kPlain, "1,234.50"},  // no mask: two decimals, grouped
      {"us", 0, kCount, "1,234,567"},
      {"us", 0, kNumber, "-42"},  // no mask: plain digits
      {"us", 0, kExtended, "3.141593"},
      {"us", 1, kDate, "12/31/2074"},
      {"us", 1, kMoney, "$0.00"},  // rounds to zero: no sign
      {"us", 1, kPlain, "-1,234.57"},
      {"us", 1, kExtended, "0.000000"},
      // The money mask and the date picture follow the locale; the rate mask
      // is kept (only its separators change) since the schedule does not ask.
      {"de", 0, kLabel, "1/01"},
      {"de", 0, kDate, "01.04.2003"},
      {"de", 0, kMoney, "1.234.567,89 \u20AC"},
      {"de", 0, kRate, "12,5000"},
      {"de", 0, kPlain, "1.234,50"},
      {"de", 0, kCount, "1.234.567"},
      {"de", 1, kMoney, "0,00 \u20AC"},
  };
  // The locale is picked by comparing the string, and a failure prints the locale, row and column
  // so one bad cell can be found among the cases.
  for (const CellCase& c : cases) {
    const ValueRows& rows = std::string(c.locale) == "us" ? usRows : deRows;
    EXPECT_EQ(rows.CellText(c.row, c.column), c.text)
        << c.locale << " row " << c.row << " column " << c.column;
  }
  // ColumnText formats a value under a column with no row involved; the two negative forms differ
  // by locale, parentheses for the US and a leading minus under MinusFirst.
  EXPECT_EQ(usRows.ColumnText(kMoney, Number(-5)), "($5.00)");
  EXPECT_EQ(deRows.ColumnText(kMoney, Number(-5)), "-5,00 \u20AC");
}

// ValueRows overrides only RowCount and Value, so the counts, headings, tabs and totals checked
// here come from ScheduleRows itself.
TEST(ScheduleRowsTest, ColumnsValuesAndNoTabsOrTotalsByDefault) {
  const LocaleFacts us = LocaleFacts::UnitedStates();
  const FieldMasks masks(us);
  const std::vector<std::vector<FieldValue>> values = {
      Row("a", 1, 1, 1, 1, 1, 1, 1),
      Row("b", 2, 2, 2, 2, 2, 2, 2),
  };
  const ValueRows rows(values, masks, us);
  EXPECT_EQ(rows.ColumnCount(), std::size(kColumns));
  EXPECT_EQ(rows.Column(kRate).heading, "Rate");
  EXPECT_EQ(rows.AllValues(), values);
  EXPECT_TRUE(rows.YearTabs().empty());
  // Totals stay empty both with no range and with a one-row range, since nothing here asks for
  // totals.
  EXPECT_TRUE(rows.Totals(std::nullopt).empty());
  EXPECT_TRUE(rows.Totals(RowRange{.first = 0, .count = 1}).empty());
}

TEST(ScheduleRowsTest, YearTabLabelsAreTheLastTwoDigits) {
  // A century gives "00" for both 2100 and 1600, so a label alone does not tell two such years
  // apart.
  const std::pair<int, const char*> cases[] = {
      {2003, "03"}, {1999, "99"}, {2100, "00"}, {2074, "74"}, {1600, "00"}};
  for (const auto& [year, label] : cases) {
    EXPECT_EQ(YearTabLabel(year), label) << year;
  }
}

TEST(ScheduleRowsTest, YearTabsCoverEveryYearOfTheSpanEvenWithoutRows) {
  // Years of rows 0..6; 2028 has no row.
  const std::vector<int> years = {2025, 2026, 2026, 2027, 2029, 2029, 2030};
  // Rows here are sorted by year, which lets each tab be one contiguous {first, count} range of
  // row indexes.
  const auto yearOf = [&years](std::size_t row) { return years[row]; };

  // The year 2028 has no row, so its tab starts at the next row, 4, with a count of 0, and 2029
  // then starts at that same row.
  EXPECT_EQ(
      YearTabsOfRows(years.size(), 2025, 2030, yearOf),
      (std::vector<YearTab>{
          {"25", {0, 1}}, {"26", {1, 2}}, {"27", {3, 1}}, {"28", {4, 0}}, {"29", {4, 2}}, {"30", {6, 1}}}));
  // Rows outside the span belong to no tab.
  EXPECT_EQ(YearTabsOfRows(years.size(), 2026, 2027, yearOf),
            (std::vector<YearTab>{{"26", {1, 2}}, {"27", {3, 1}}}));
  // A span whose first year is after its last gives no tabs at all.
  EXPECT_TRUE(YearTabsOfRows(years.size(), 2030, 2029, yearOf).empty());
  // With zero rows each year of the span still gets a tab, every one starting at 0 with a count of
  // 0.
  EXPECT_EQ(YearTabsOfRows(0, 2025, 2026, yearOf), (std::vector<YearTab>{{"25", {0, 0}}, {"26", {0, 0}}}));
}

}  // namespace
}  // namespace quandrel
