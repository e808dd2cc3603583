/*
 * Tests AmortScheduleRows, a table view over an AmortModel's rows: the columns of its Full and
 * Grid layouts, cell text, the markers on grid labels, fiscal-year tabs and totals lines. The
 * fixture calculates a 1,000 loan at 12% over 12 monthly payments with payment optimizing off.
 * Tests then edit rows, change the year-ending month or the locale, and read cells by heading
 * through ColumnOf. Views are built once and still follow later changes to the model, so clearing
 * or recalculating it changes their row counts and tabs.
 */
#include "core/loans/amort_schedule_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/foundation/date_arithmetic.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

namespace f = amort_field;
namespace s = amort_setting;
using Layout = AmortScheduleRows::Layout;

// The columns of each layout by heading.
std::size_t ColumnOf(const ScheduleRows& rows, std::string_view heading) {
  // Finds a column by linear search over its heading; a missing heading records a failure and
  // returns column 0 so the test goes on.
  for (std::size_t c = 0; c < rows.ColumnCount(); ++c) {
    if (rows.Column(c).heading == heading) {
      return c;
    }
  }
  ADD_FAILURE() << "no column " << heading;
  return 0;
}

// Headings in column order, for comparing whole layouts at once.
std::vector<std::string_view> Headings(const ScheduleRows& rows) {
  std::vector<std::string_view> headings;
  for (const ScheduleColumn& column : rows.Columns()) {
    headings.push_back(column.heading);
  }
  return headings;
}

// 1,000 at 12% (1% a month), 12 monthly payments from 1 April 2003: the
// level payment is 88.85, the first month's interest 10.00, and the last
// payment 88.84 repays the loan with 66.19 of interest in all.
class AmortScheduleRowsTest : public ::testing::Test, protected testing::ShellFixture {
 protected:
  AmortModel model{services};

  void SetUp() override {
    // Payment 0 with optimizing off: Calculate gives the 88.85 level payment the cells test
    // expects.
    CalculationRecord& r = model.Calculation;
    r.SetReal(f::Amount, 1000);
    r.SetInteger(f::InitialPeriods, 12);
    r.SetReal(f::AnnualRate, 12);
    r.SetReal(f::Payment, 0);
    r.SetDate(f::OriginationDate, DateFromDMY(1, 3, 2003));
    r.SetDate(f::FirstPaymentDate, DateFromDMY(1, 4, 2003));
    SetSettingFlag(model.Settings, s::OptimizePayments, false);
    model.Calculate();
  }
  // Sets the month that closes each fiscal year; the tabs test changes it between calls on one
  // view.
  void YearEnding(int month) { model.Settings.SetInteger(s::YearEnding, month); }
};

TEST_F(AmortScheduleRowsTest, TheRowsAreAViewOfTheModelsRows) {
  // Default layout; it is the Full layout, since Advance, Balance and Rate are found in it.
  const AmortScheduleRows rows(model);
  EXPECT_EQ(rows.RowCount(), 13u);  // the origination and 12 payments
  EXPECT_EQ(rows.CellText(12, ColumnOf(rows, "Balance")), "$0.00");

  // Clearing the model empties the existing view's rows and tabs, and recalculating with 6 periods
  // gives 7 rows.
  model.ClearSchedule();
  EXPECT_EQ(rows.RowCount(), 0u);
  EXPECT_TRUE(rows.YearTabs().empty());

  model.Calculation.SetInteger(f::InitialPeriods, 6);
  model.Calculate();
  EXPECT_EQ(rows.RowCount(), 7u);
}

TEST_F(AmortScheduleRowsTest, TheDefinitionGivesTheRunnersColumnsOverTheModel) {
  // The definition's schedule spec builds its view through source; its columns, types and row
  // values must agree with that view.
  const ScheduleSpec& schedule = AmortModel::Definition().mapping.schedule;
  ASSERT_NE(schedule.source, nullptr);
  const std::unique_ptr<ScheduleRows> rows = schedule.source(model);
  ASSERT_EQ(rows->ColumnCount(), schedule.columns.size());
  for (std::size_t c = 0; c < schedule.columns.size(); ++c) {
    EXPECT_EQ(rows->Column(c).heading, schedule.columns[c].heading);
    EXPECT_EQ(rows->Column(c).type, schedule.columns[c].type);
  }
  EXPECT_EQ(Headings(*rows),
            (std::vector<std::string_view>{"Pmt", "Date", "Payment", "Extra", "Advance", "Interest",
                                           "Principal", "Balance", "Rate", "Cum Interest"}));
  EXPECT_EQ(rows->AllValues(), schedule.rows(model));
  // The Grid layout has six columns with "#/Yr" for the label, unlike Full's ten.
  EXPECT_EQ(Headings(AmortScheduleRows(model, Layout::Grid)),
            (std::vector<std::string_view>{"#/Yr", "Date", "Payment", "Principal", "Interest", "Balance"}));
}

// Wraps a double as a field value to feed ColumnText.
FieldValue Number(double value) {
  FieldValue v;
  v.number = value;
  return v;
}

struct CellCase {
  Layout layout;
  std::size_t row;
  std::string_view column;
  const char* text;
};

TEST_F(AmortScheduleRowsTest, CellsShowTheLoansFigures) {
  const AmortScheduleRows full(model, Layout::Full);
  const AmortScheduleRows grid(model, Layout::Grid);
  // Row 1: interest 1% of 1,000 = 10.00, principal 88.85 − 10.00 = 78.85, balance 921.15; row 2
  // adds 9.21 of interest for cumulative 19.21.
  const CellCase cases[] = {
      {Layout::Full, 0, "Pmt", "Init/1"},
      {Layout::Full, 0, "Date", "03/01/2003"},
      {Layout::Full, 0, "Advance", "$1,000.00"},
      {Layout::Full, 0, "Balance", "$1,000.00"},
      {Layout::Full, 1, "Pmt", "1/01"},
      {Layout::Full, 1, "Date", "04/01/2003"},
      {Layout::Full, 1, "Payment", "$88.85"},
      {Layout::Full, 1, "Extra", "$0.00"},
      {Layout::Full, 1, "Interest", "$10.00"},
      {Layout::Full, 1, "Principal", "$78.85"},
      {Layout::Full, 1, "Balance", "$921.15"},
      {Layout::Full, 1, "Rate", "12.0000"},
      {Layout::Full, 2, "Cum Interest", "$19.21"},
      {Layout::Full, 12, "Date", "03/01/2004"},
      {Layout::Full, 12, "Payment", "$88.84"},
      {Layout::Full, 12, "Cum Interest", "$66.19"},
      // The grid marks the origination's advance and shows its own principal.
      {Layout::Grid, 0, "#/Yr", "Init/1\u00B0"},
      {Layout::Grid, 0, "Principal", "$0.00"},
      {Layout::Grid, 1, "#/Yr", "1/01"},
      {Layout::Grid, 1, "Payment", "$88.85"},
      {Layout::Grid, 1, "Principal", "$78.85"},
      {Layout::Grid, 1, "Interest", "$10.00"},
      {Layout::Grid, 12, "Balance", "$0.00"},
  };
  // Each case reads from the view of its layout.
  for (const CellCase& c : cases) {
    const AmortScheduleRows& rows = c.layout == Layout::Full ? full : grid;
    EXPECT_EQ(rows.CellText(c.row, ColumnOf(rows, c.column)), c.text) << "row " << c.row << " " << c.column;
  }
}

TEST_F(AmortScheduleRowsTest, TheGridAddsTheExtraAndTakesTheAdvanceFromThePrincipal) {
  // An extra 100 with payment 3, 500 lent again with payment 6, and the rate
  // down to 9% from payment 9.
  auto& edited = model.EditableRows();
  // Row 3 gains an extra, row 6 an advance, and rows 9 on a lower rate, so each gets its own
  // marker.
  edited[3].Extra = 100;
  edited[6].Advance = 500;
  for (std::size_t k = 9; k < edited.size(); ++k) {
    edited[k].NoteRate = 9;
    edited[k].AccrualRate = 9;
  }
  model.Recalculate();
  const AmortScheduleRows grid(model, Layout::Grid);
  const AmortScheduleRows full(model, Layout::Full);
  const std::size_t label = ColumnOf(grid, "#/Yr");
  const std::size_t payment = ColumnOf(grid, "Payment");
  const std::size_t principal = ColumnOf(grid, "Principal");
  const auto& r = model.Rows();

  EXPECT_EQ(grid.CellText(3, label), "3/01\u2020");
  // Compared through ColumnText so the expected text is formatted as the column formats money.
  EXPECT_EQ(grid.CellText(3, payment), grid.ColumnText(payment, Number(r[3].Payment + 100)));
  EXPECT_EQ(grid.CellText(6, label), "6/01\u00B0");
  // The Grid principal of a row with an advance is net of it: 500 less than the model's principal.
  EXPECT_DOUBLE_EQ(grid.Value(6, principal).number, r[6].Principal - 500);
  EXPECT_EQ(grid.CellText(9, label), "9/01\u2021");
  // Row 10 has no mark because its rate matches row 9's; only the change is marked.
  EXPECT_EQ(grid.CellText(10, label), "10/01");
  EXPECT_EQ(full.CellText(9, ColumnOf(full, "Rate")), "9.0000");
}

TEST(AmortScheduleRowsMarksTest, MarkersFollowTheLabelInOrderAndTheLabelIsCutToTenCharacters) {
  struct Case {
    const char* label;
    bool rateChanged;
    double extra;
    double advance;
    const char* shown;
  };
  // Markers come in the order rate change, extra, advance, and an extra or advance counts only
  // above 0.001 in size. "1234/12" plus three marks makes 10 characters; "12345/12" has 8, so the
  // advance mark falls past 10 and is cut.
  const Case cases[] = {
      {"4/01", false, 0, 0, "4/01"},
      {"4/01", true, 0, 0, "4/01\u2021"},
      {"4/01", false, -25, 0, "4/01\u2020"},  // an extra of either sign
      {"4/01", false, 0.001, 0.001, "4/01"},  // not above 0.001
      {"4/01", false, 0, -50, "4/01"},        // only money lent
      {"4/01", true, 1, 1, "4/01\u2021\u2020\u00B0"},
      {"1234/12", true, 1, 1, "1234/12\u2021\u2020\u00B0"},
      {"12345/12", true, 1, 1, "12345/12\u2021\u2020"},
  };
  for (const Case& c : cases) {
    FlexAmortRow row;
    row.SetLabel(c.label);
    row.RateChanged = c.rateChanged;
    row.Extra = c.extra;
    row.Advance = c.advance;
    EXPECT_EQ(AmortScheduleRows::MarkedLabel(row), c.shown) << c.label;
  }
}

TEST_F(AmortScheduleRowsTest, MoneyAndDatesFollowTheLocale) {
  // German-style facts: comma decimals, point thousands, euro after the amount with a space,
  // day.month.year dates.
  LocaleFacts germany;
  germany.decimalSeparator = ",";
  germany.thousandsSeparator = ".";
  germany.currencySymbol = "\u20AC";
  germany.currencyPosition = CurrencyPosition::AfterWithSpace;
  germany.negativeMoney = NegativeMoneyForm::MinusFirst;
  germany.shortDatePicture = "dd.mm.yyyy";
  germany.countryCode = 49;
  const FieldMasks germanMasks(germany);
  const ModelServices german{settings, germanMasks, germany};
  AmortModel loan(german);
  // Copying the record and settings gives the same loan, so only the formatting differs from the
  // fixture's.
  loan.Calculation = model.Calculation;
  loan.Settings = model.Settings;
  loan.Calculate();

  const AmortScheduleRows rows(loan);
  EXPECT_EQ(rows.CellText(0, ColumnOf(rows, "Advance")), "1.000,00 \u20AC");
  EXPECT_EQ(rows.CellText(1, ColumnOf(rows, "Date")), "01.04.2003");
  EXPECT_EQ(rows.CellText(1, ColumnOf(rows, "Balance")), "921,15 \u20AC");
  EXPECT_EQ(rows.CellText(1, ColumnOf(rows, "Rate")), "12,0000");
}

struct TabsCase {
  int yearEnding;
  std::vector<YearTab> tabs;
};

TEST_F(AmortScheduleRowsTest, YearTabsAreTheFiscalYearsOfTheYearEndingMonth) {
  // Rows: the origination in March 2003, payments April 2003 to March 2004.
  const TabsCase cases[] = {
      // Calendar years: 2003 holds the origination and nine payments.
      {12, {{"03", {0, 10}}, {"04", {10, 3}}}},
      // June: the fiscal year 2003 ends with June 2003, "04" runs from July
      // 2003 to June 2004.
      {6, {{"03", {0, 4}}, {"04", {4, 9}}}},
      // February: March 2003 already belongs to the fiscal year 2004.
      {2, {{"04", {0, 12}}, {"05", {12, 1}}}},
      // March: the last payment closes the fiscal year 2004.
      {3, {{"03", {0, 1}}, {"04", {1, 12}}}},
  };
  // One view serves all cases; its tabs follow each change of the year-ending month.
  const AmortScheduleRows rows(model);
  for (const TabsCase& c : cases) {
    YearEnding(c.yearEnding);
    EXPECT_EQ(rows.YearTabs(), c.tabs) << "year ending " << c.yearEnding;
  }
}

TEST_F(AmortScheduleRowsTest, AYearWithoutPaymentsHasAnEmptyTab) {
  // Annual payments from 1 March 2005: the fiscal years 2003 and 2004
  // (ending with June) hold only the origination, then nothing.
  model.Calculation.SetChoice(f::PaymentPeriod, 9);  // "Annually"
  // The first payment is two years after origination, leaving a fiscal year with no rows.
  model.Calculation.SetChoice(f::Compounding, 10);
  model.Calculation.SetInteger(f::InitialPeriods, 3);
  model.Calculation.SetDate(f::FirstPaymentDate, DateFromDMY(1, 3, 2005));
  model.Calculate();
  YearEnding(6);
  const AmortScheduleRows rows(model);
  // The empty tab for "04" starts at row 1, the row that follows it, with a count of 0.
  EXPECT_EQ(
      rows.YearTabs(),
      (std::vector<YearTab>{{"03", {0, 1}}, {"04", {1, 0}}, {"05", {1, 1}}, {"06", {2, 1}}, {"07", {3, 1}}}));
}

struct TotalsCase {
  Layout layout;
  // The range of one fiscal year's rows, or nullopt for the whole loan.
  std::optional<RowRange> year;
  double annual[3];   // payment, principal, interest
  double running[3];  // the same, cumulative
};

TEST_F(AmortScheduleRowsTest, TotalsOfAYearAndOfTheWholeLoan) {
  // Fiscal 2003: 3 × 88.85 = 266.55 paid, 238.92 of principal and 27.63 of interest; 2004 pays 8 ×
  // 88.85 + 88.84 = 799.64.
  const TotalsCase cases[] = {
      // The fiscal year 2003 ending with June: three payments.
      {Layout::Full, RowRange{0, 4}, {266.55, 238.92, 27.63}, {266.55, 238.92, 27.63}},
      {Layout::Grid, RowRange{0, 4}, {266.55, 238.92, 27.63}, {266.55, 238.92, 27.63}},
      // 2004: the other nine, which end the loan.
      {Layout::Full, RowRange{4, 9}, {799.64, 761.08, 38.56}, {1066.19, 1000, 66.19}},
      // A year without rows: no annual amounts, the running totals so far.
      {Layout::Full, RowRange{4, 0}, {0, 0, 0}, {266.55, 238.92, 27.63}},
      {Layout::Full, RowRange{0, 0}, {0, 0, 0}, {0, 0, 0}},
      // "All": the loan's totals in both lines.
      {Layout::Full, std::nullopt, {1066.19, 1000, 66.19}, {1066.19, 1000, 66.19}},
      {Layout::Grid, std::nullopt, {1066.19, 1000, 66.19}, {1066.19, 1000, 66.19}},
  };
  for (const TotalsCase& c : cases) {
    const AmortScheduleRows rows(model, c.layout);
    const std::size_t columns[] = {ColumnOf(rows, "Payment"), ColumnOf(rows, "Principal"),
                                   ColumnOf(rows, "Interest")};
    // Builds the expected line with payment, principal and interest in that order, each tied to
    // its column's index in this layout.
    const auto line = [&columns](std::string_view label, const double(&values)[3]) {
      TotalsLine expected{.label = label, .totals = {}};
      for (std::size_t k = 0; k < 3; ++k) {
        expected.totals.push_back({.column = columns[k], .value = values[k]});
      }
      return expected;
    };
    // Totals always gives two lines here: the annual line first, then the running one.
    const std::vector<TotalsLine> totals = rows.Totals(c.year);
    ASSERT_EQ(totals.size(), 2u);
    const TotalsLine annual = line("Annual Totals:", c.annual);
    const TotalsLine running = line("Running Totals:", c.running);
    const std::string which =
        c.year ? std::to_string(c.year->first) + "+" + std::to_string(c.year->count) : "All";
    EXPECT_EQ(totals[0].label, annual.label) << which;
    EXPECT_EQ(totals[1].label, running.label) << which;
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(totals[0].totals[k].column, annual.totals[k].column) << which;
      EXPECT_DOUBLE_EQ(totals[0].totals[k].value, annual.totals[k].value) << which << " annual " << k;
      EXPECT_DOUBLE_EQ(totals[1].totals[k].value, running.totals[k].value) << which << " running " << k;
    }
  }
  // Written as the column writes money.
  const AmortScheduleRows rows(model);
  // A total written through its column's text gives money text, e.g. 1066.19 becomes "$1,066.19".
  EXPECT_EQ(rows.ColumnText(rows.Totals(std::nullopt)[0].totals[0].column,
                            Number(rows.Totals(std::nullopt)[0].totals[0].value)),
            "$1,066.19");
}

}  // namespace
}  // namespace quandrel
