/*
 * Tests the period editor's functions against one calculated loan: the figures a row shows,
 * applying an edited row, copying a value over a range of periods, and the periods per year. SetUp
 * calculates the loan and copies its rows into a list the tests edit. Edits reach the model only
 * when a test assigns that list to EditableRows and calls Recalculate. Each refused edit must
 * leave the whole row list unchanged, and ErrorCode reports the schedule code it throws, or 0 when
 * nothing is thrown.
 */
#include "core/loans/amort_period_edit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/loans/amort_edit_fixture.h"
#include "core/loans/schedule_exception.h"

namespace quandrel {
namespace {

using RowList = AmortModel::RowList;

// Every test edits the copied rows rather than the model's, so the model keeps the calculated
// schedule until a test hands the edited list back.
class AmortPeriodEditTest : public testing::AmortEditTest {
 protected:
  void SetUp() override {
    AmortEditTest::SetUp();
    // The rows are copied only after the calculation; copied earlier, the list would have no
    // periods to edit.
    CalculateTwoYearLoan();
    rows = model.Rows();
  }

  // The page of a row with one change made.
  AmortPeriodEntry Entry(std::size_t row, const std::function<void(AmortPeriodEntry&)>& change) const {
    // Starting from the row's own page means the entry differs from the row only in what the
    // lambda sets, so each case tests exactly one change.
    AmortPeriodEntry entry = PeriodEntryOf(rows, row);
    change(entry);
    return entry;
  }

  RowList rows;
};

TEST_F(AmortPeriodEditTest, FiguresOfARowAsTheDialogShowsThem) {
  // Row 1 traced: interest is 5,000 x 1% = 50.00, principal is 235.37 - 50.00 = 185.37, and the
  // balance is 5,000 - 185.37 = 4,814.63.
  const AmortPeriodFigures figures = PeriodFigures(rows, 1, masks, facts);
  const std::pair<AmortFigure, const char*> expected[] = {
      {AmortFigure::Period, "1/01"},
      {AmortFigure::Date, "02/10/2026"},
      {AmortFigure::Payment, "$235.37"},
      {AmortFigure::Extra, "$0.00"},
      {AmortFigure::Principal, "$185.37"},
      {AmortFigure::Interest, "$50.00"},
      {AmortFigure::Balance, "$4,814.63"},
      {AmortFigure::Rate, "12.0000"},
      {AmortFigure::PeriodRate, "1.000000"},  // 12% a year compounded monthly
      {AmortFigure::AccrualRate, "12.0000"},
      {AmortFigure::AccruedInterest, "$0.00"},
      {AmortFigure::RunningPayment, "$235.37"},
      {AmortFigure::RunningPrincipal, "$185.37"},
      {AmortFigure::RunningInterest, "$50.00"},
      {AmortFigure::RunningAccruedInterest, "$0.00"},
      {AmortFigure::Advance, "$0.00"},
  };
  for (const auto& [figure, text] : expected) {
    EXPECT_EQ(figures.Text(figure), text) << AmortFigureCaption(figure);
  }
  EXPECT_TRUE(figures.accrualEqualsRate);
  EXPECT_TRUE(figures.calculatePayment);  // the payment was solved
  // Row 0 is the origination, whose advance is the whole amount; index rows.size() is one past the
  // last row and throws.
  EXPECT_EQ(PeriodFigures(rows, 0, masks, facts).Text(AmortFigure::Advance), "$5,000.00");
  EXPECT_THROW(PeriodFigures(rows, rows.size(), masks, facts), std::out_of_range);
}

TEST_F(AmortPeriodEditTest, AnExtraPaymentShortensTheLoanOnceRecalculated) {
  // Only the extra is set; the free flag survives, so Recalculate may still price the payment.
  ApplyPeriodEntry(rows, 5, Entry(5, [](AmortPeriodEntry& e) { e.extra = 1000; }));
  EXPECT_EQ(rows[5].Extra, 1000);
  EXPECT_TRUE(rows[5].PaymentIsFree);  // the payment itself was not touched
  model.EditableRows() = rows;
  model.Recalculate();
  ASSERT_LT(model.Rows().size(), 25u);
  EXPECT_EQ(model.Rows().back().Balance, 0);
  // The level payment is not lowered by the extra; the loan ends sooner instead, so every row from
  // 6 up to but not including the last keeps 235.37.
  for (std::size_t k = 6; k + 1 < model.Rows().size(); ++k) {
    EXPECT_EQ(model.Rows()[k].Payment, 235.37) << k;
  }
}

TEST_F(AmortPeriodEditTest, ASetPaymentIsFixedUnlessTheBoxSaysOtherwise) {
  // Clearing calculatePayment fixes the 300, while row 11 keeps the box set, so its 280 stays free
  // and is recomputed.
  ApplyPeriodEntry(rows, 10, Entry(10, [](AmortPeriodEntry& e) {
                     e.payment = 300;
                     e.calculatePayment = false;  // as the dialog clears it on an edit
                   }));
  ApplyPeriodEntry(rows, 11, Entry(11, [](AmortPeriodEntry& e) { e.payment = 280; }));
  EXPECT_FALSE(rows[10].PaymentIsFree);
  EXPECT_TRUE(rows[11].PaymentIsFree);
  // A new rate from period 3 on: the free payments are recomputed at it,
  // the fixed one stays.
  CopyPeriodValue(rows, AmortRowValue::Rate, 3, 24, 6, 0, 12);
  model.EditableRows() = rows;
  model.Recalculate();
  const RowList& after = model.Rows();
  // The free payments are repriced at the lower 6% and all share one value; the fixed 300 is kept
  // and the balance still reaches zero.
  EXPECT_LT(after[4].Payment, 235.37);
  EXPECT_EQ(after[9].Payment, after[4].Payment);
  EXPECT_EQ(after[10].Payment, 300);
  EXPECT_EQ(after.back().Balance, 0);
}

TEST_F(AmortPeriodEditTest, ADateLiesBetweenItsNeighbours) {
  const DayNumber previous = rows[4].Date;
  const DayNumber next = rows[6].Date;
  const DayNumber last = rows.back().Date;
  struct Case {
    std::size_t row;
    DayNumber date;
    bool taken;
  };
  // A date must lie strictly between its neighbours, so equal dates are refused; the last row has
  // no next row and is bounded only by MaxDate.
  const Case cases[] = {
      {5, previous + 1, true},
      {5, next - 1, true},
      {5, previous, false},
      {5, next, false},
      {5, previous - 10, false},
      {5, BadDate, false},
      {24, last + 3000, true},
      {24, FlexAmortSchedule::MaxDate(), true},
      {24, FlexAmortSchedule::MaxDate() + 1, false},
  };
  for (const Case& c : cases) {
    RowList edited = rows;
    const AmortPeriodEntry entry = PeriodEntryOf(edited, c.row);
    AmortPeriodEntry moved = entry;
    moved.date = c.date;
    const int code = testing::ErrorCode([&] { ApplyPeriodEntry(edited, c.row, moved); });
    if (c.taken) {
      EXPECT_EQ(code, 0) << c.row << " " << c.date;
      EXPECT_EQ(edited[c.row].Date, c.date);
    } else {
      EXPECT_EQ(code, amorteditcode::DateOrder) << c.row << " " << c.date;
      // A refused date leaves every row as it was, not just the edited one.
      EXPECT_EQ(edited, rows);
    }
  }
  try {
    AmortPeriodEntry entry = PeriodEntryOf(rows, 5);
    entry.date = previous;
    ApplyPeriodEntry(rows, 5, entry);
    FAIL();
  } catch (const EScheduleException& e) {
    EXPECT_STREQ(
        e.what(),
        "Date must be later than previous period's date,\n\r\n\rand it must be before next period's date.");
  }
}

TEST_F(AmortPeriodEditTest, ValuesMustFitTheirFieldsAndARefusedPageChangesNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(AmortPeriodEntry&)> change;
    int code;
  };
  // The payment field holds at most 999,999,999.99, so 1e9 and NaN give 535; the rate must stay
  // below 100 (538); negatives give 241. The last case pairs a good payment and date with a bad
  // rate: the whole page is refused.
  const Case cases[] = {
      {"largest payment", [](AmortPeriodEntry& e) { e.payment = 999999999.99; }, 0},
      {"payment too wide", [](AmortPeriodEntry& e) { e.payment = 1e9; }, 535},
      {"payment not a number", [nan](AmortPeriodEntry& e) { e.payment = nan; }, 535},
      {"negative extra", [](AmortPeriodEntry& e) { e.extra = -5; }, 241},
      {"advance too wide", [](AmortPeriodEntry& e) { e.advance = 2e9; }, 535},
      {"rate 99.9999", [](AmortPeriodEntry& e) { e.rate = 99.9999; }, 0},
      {"rate 100", [](AmortPeriodEntry& e) { e.rate = 100; }, 538},
      {"negative accrual",
       [](AmortPeriodEntry& e) {
         e.accrualEqualsRate = false;
         e.accrualRate = -1;
       },
       241},
      {"good payment, bad rate",
       [](AmortPeriodEntry& e) {
         e.payment = 400;
         e.date += 1;
         e.rate = 120;
       },
       538},
  };
  for (const Case& c : cases) {
    RowList edited = rows;
    const int code = testing::ErrorCode([&] { ApplyPeriodEntry(edited, 7, Entry(7, c.change)); });
    EXPECT_EQ(code, c.code) << c.what;
    // Only refused cases are compared, since accepted ones changed the rows.
    if (c.code != 0) {
      EXPECT_EQ(edited, rows) << c.what;
    }
  }
}

TEST_F(AmortPeriodEditTest, ARateCarriesTheAccrualRateOnlyWhenTheTwoWereEqual) {
  // Equal: the accrual rate follows.
  ApplyPeriodEntry(rows, 6, Entry(6, [](AmortPeriodEntry& e) { e.rate = 9; }));
  EXPECT_EQ(rows[6].NoteRate, 9);
  EXPECT_EQ(rows[6].AccrualRate, 9);
  // A rate change is marked where Recalc sees one: at the row and at the
  // row after it (back to 12%), not beyond.
  EXPECT_TRUE(rows[6].RateChanged);
  EXPECT_TRUE(rows[7].RateChanged);
  EXPECT_FALSE(rows[8].RateChanged);

  // Different (the box cleared): the accrual rate stays.
  ApplyPeriodEntry(rows, 8, Entry(8, [](AmortPeriodEntry& e) {
                     e.accrualEqualsRate = false;
                     e.accrualRate = 10;
                   }));
  EXPECT_FALSE(PeriodEntryOf(rows, 8).accrualEqualsRate);
  ApplyPeriodEntry(rows, 8, Entry(8, [](AmortPeriodEntry& e) { e.rate = 11; }));
  EXPECT_EQ(rows[8].NoteRate, 11);
  EXPECT_EQ(rows[8].AccrualRate, 10);
  // Checking the box makes them equal again.
  ApplyPeriodEntry(rows, 8, Entry(8, [](AmortPeriodEntry& e) { e.accrualEqualsRate = true; }));
  EXPECT_EQ(rows[8].AccrualRate, 11);

  // Within 0.001 counts as equal.
  rows[9].AccrualRate = 12.0009;
  WriteRowValue(rows[9], AmortRowValue::Rate, 7);
  EXPECT_EQ(rows[9].AccrualRate, 7);
  rows[10].AccrualRate = 12.002;
  WriteRowValue(rows[10], AmortRowValue::Rate, 7);
  EXPECT_EQ(rows[10].AccrualRate, 12.002);
}

TEST_F(AmortPeriodEditTest, TheOriginationRowKeepsWhatRecalcStartsFrom) {
  // Payment, advance and date of the origination row are refused with invalid_argument and no row
  // changes.
  for (const auto& change : std::vector<std::function<void(AmortPeriodEntry&)>>{
           [](AmortPeriodEntry& e) { e.payment = 10; }, [](AmortPeriodEntry& e) { e.advance = 10; },
           [](AmortPeriodEntry& e) { e.date -= 1; }}) {
    RowList edited = rows;
    EXPECT_THROW(ApplyPeriodEntry(edited, 0, Entry(0, change)), std::invalid_argument);
    EXPECT_EQ(edited, rows);
  }
  // Its rate prices the first period.
  ApplyPeriodEntry(rows, 0, Entry(0, [](AmortPeriodEntry& e) { e.rate = 6; }));
  EXPECT_EQ(rows[0].AccrualRate, 6);
  EXPECT_TRUE(rows[1].RateChanged);
}

TEST_F(AmortPeriodEditTest, CopyRangesRunFromTheFirstPaymentToTheLastRow) {
  // 25 rows: the origination and periods 1 to 24.
  struct Case {
    std::int32_t from, to;
    bool allowed;
  };
  // From must be at least 1, to at most 24, and from strictly below to, so 5 to 5 and 24 to 24 are
  // refused.
  const Case cases[] = {
      {1, 24, true}, {23, 24, true}, {1, 2, true},    {3, 2, false},  {0, 5, false},
      {5, 5, false}, {1, 25, false}, {24, 24, false}, {-1, 3, false}, {24, 25, false},
  };
  for (const Case& c : cases) {
    RowList copied = rows;
    const int code =
        testing::ErrorCode([&] { CopyPeriodValue(copied, AmortRowValue::Extra, c.from, c.to, 50, 0, 12); });
    EXPECT_EQ(code, c.allowed ? 0 : amorteditcode::CopyRange) << c.from << " to " << c.to;
    if (!c.allowed) {
      EXPECT_EQ(copied, rows);
    }
  }
  try {
    CopyPeriodValue(rows, AmortRowValue::Payment, 3, 2, 50, 0, 12);
    FAIL();
  } catch (const EScheduleException& e) {
    EXPECT_STREQ(e.what(), "'Copy From' and/or 'Copy To' are not within the range");
  }
}

TEST_F(AmortPeriodEditTest, CopiesGrowByTheIncreasePerPeriodAndPaymentsBecomeFixed) {
  // 12% a year over 12 periods is 1% a period: 100, 101, 102.01, then 103.0301 kept as 103.03.
  // Copied payments become fixed; rows outside 2 to 5 stay free.
  CopyPeriodValue(rows, AmortRowValue::Payment, 2, 5, 100, 12, 12);
  // 1% a month, compounded, kept in cents.
  EXPECT_EQ(rows[1].Payment, 235.37);
  EXPECT_EQ(rows[2].Payment, 100);
  EXPECT_EQ(rows[3].Payment, 101);
  EXPECT_EQ(rows[4].Payment, 102.01);
  EXPECT_EQ(rows[5].Payment, 103.03);
  EXPECT_EQ(rows[6].Payment, 235.37);
  EXPECT_FALSE(rows[2].PaymentIsFree);
  EXPECT_FALSE(rows[5].PaymentIsFree);
  EXPECT_TRUE(rows[6].PaymentIsFree);

  // Copying an advance leaves the payment free.
  CopyPeriodValue(rows, AmortRowValue::Advance, 10, 11, 2500, 0, 12);
  EXPECT_EQ(rows[11].Advance, 2500);
  EXPECT_TRUE(rows[11].PaymentIsFree);

  // All or nothing: a grown amount too wide, an increase of -100%.
  const RowList before = rows;
  // 900,000,000 growing 99.9999% a period soon passes the field (535); -100% gives 539; a rate of
  // 99 grows to 99.99 and then 100.98 (538). None of the three changes any row.
  EXPECT_EQ(
      testing::ErrorCode([&] { CopyPeriodValue(rows, AmortRowValue::Extra, 1, 24, 900000000, 99.9999, 1); }),
      535);
  EXPECT_EQ(testing::ErrorCode([&] { CopyPeriodValue(rows, AmortRowValue::Extra, 1, 24, 5, -100, 12); }),
            539);
  EXPECT_EQ(testing::ErrorCode([&] { CopyPeriodValue(rows, AmortRowValue::Rate, 1, 24, 99, 12, 12); }), 538);
  EXPECT_EQ(rows, before);
}

TEST_F(AmortPeriodEditTest, PeriodsPerYearFollowTheRowsPaymentPeriod) {
  EXPECT_EQ(AmortPeriodsPerYear(model), 12);
  Calculate(5000, 8, 8, Day(1, 10, 2026), Day(4, 10, 2026), 7);  // quarterly
  EXPECT_EQ(AmortPeriodsPerYear(model), 4);
  // "Half Monthly": a monthly loan paid every two weeks.
  model.Settings.SetChoice(amort_setting::Acceleration, 1);
  Calculate(5000, 24, 12, Day(1, 10, 2026), Day(2, 10, 2026));
  EXPECT_EQ(AmortPeriodsPerYear(model), 26);
  model.ClearSchedule();
  EXPECT_EQ(AmortPeriodsPerYear(model), 12);  // the page's without rows
}

}  // namespace
}  // namespace quandrel
