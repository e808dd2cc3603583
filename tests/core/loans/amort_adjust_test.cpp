/*
 * Tests AmortAdjustList, the editable list of one value (payment, extra, rate or accrual rate)
 * drawn from a calculated schedule. Periodic spacing lists every row; Annual spacing lists the
 * rows that fall at the current row's place in each loan year. Edits go through SetValue, SetDate
 * or Copy, which grows a value from one listed period to the next. WriteBack then applies the
 * edits to a row list, all or nothing. CheckAmortAdjustable must pass first: the loan must be
 * calculated and not use Rule-of-78s.
 */
#include "core/loans/amort_adjust.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/loans/amort_edit_fixture.h"
#include "core/loans/schedule_exception.h"

namespace quandrel {
namespace {

using RowList = AmortModel::RowList;

class AmortAdjustTest : public testing::AmortEditTest {
 protected:
  // 36 monthly payments from 15 July 2026: the loan's years begin in July.
  void CalculateMidYearLoan() { Calculate(10000, 36, 9, Day(6, 15, 2026), Day(7, 15, 2026)); }

  // Builds a list from the model's current rows. Periods per year come from the model, so Annual
  // spacing follows the loan's payment frequency.
  AmortAdjustList List(AmortAdjustValue what, AdjustSpacing spacing, std::size_t current) const {
    return AmortAdjustList(model.Rows(), what, spacing, current, AmortPeriodsPerYear(model));
  }
  // The schedule row behind each line, in line order.
  static std::vector<std::size_t> ListedRows(const AmortAdjustList& list) {
    std::vector<std::size_t> listed;
    for (const AmortAdjustLine& line : list.Lines()) {
      listed.push_back(line.row);
    }
    return listed;
  }
  static std::size_t LineOf(const AmortAdjustList& list, std::size_t row) {
    for (std::size_t i = 0; i < list.LineCount(); ++i) {
      if (list.Lines()[i].row == row) {
        return i;
      }
    }
    throw std::out_of_range("row not listed");
  }
  // Returns the message of an EScheduleException, or an empty string when nothing is thrown. Other
  // exceptions pass through.
  static std::string Message(const std::function<void()>& action) {
    try {
      action();
    } catch (const EScheduleException& e) {
      return e.what();
    }
    return {};
  }
};

TEST_F(AmortAdjustTest, RefusedWithoutAScheduleAndForRuleOf78Loans) {
  EXPECT_EQ(Message([&] { CheckAmortAdjustable(model); }), "Loan is not calculated.");
  EXPECT_EQ(testing::ErrorCode([&] { CheckAmortAdjustable(model); }), amorteditcode::NotCalculated);
  CalculateTwoYearLoan();
  EXPECT_EQ(testing::ErrorCode([&] { CheckAmortAdjustable(model); }), 0);
  // A calculated schedule with the Rule-of-78s method, to show that having a schedule is not
  // enough.
  Calculate(5000, 24, 12, Day(1, 10, 2026), Day(2, 10, 2026), 5, FlexAmortSchedule::kRules78);
  ASSERT_TRUE(model.HasSchedule());
  EXPECT_EQ(Message([&] { CheckAmortAdjustable(model); }),
            "Payments and rates cannot be adjusted\r\rwhen Rule-of-78s is selected");
  EXPECT_EQ(testing::ErrorCode([&] { CheckAmortAdjustable(model); }), amorteditcode::Rules78);
}

TEST_F(AmortAdjustTest, AnnualListingTakesTheCurrentRowsPlaceInTheLoansYear) {
  CalculateMidYearLoan();
  // The origination row plus 36 payments.
  ASSERT_EQ(model.Rows().size(), 37u);
  // Period 8 falls in February: every February payment is listed.
  const AmortAdjustList february = List(AmortAdjustValue::Payment, AdjustSpacing::Annual, 8);
  EXPECT_EQ(ListedRows(february), (std::vector<std::size_t>{8, 20, 32}));
  EXPECT_EQ(february.CurrentLine(), 0u);
  for (const AmortAdjustLine& line : february.Lines()) {
    EXPECT_EQ(DMYFromDate(line.date).month, 2) << line.label;
  }
  // The label is period/loan year. Row 20 falls in the loan's second year, whose periods run from
  // 13 to 24, so it reads "20/02".
  EXPECT_EQ(february.Lines()[1].label, "20/02");
  // From a later year the same rows, the current one in the middle.
  const AmortAdjustList again = List(AmortAdjustValue::Rate, AdjustSpacing::Annual, 20);
  EXPECT_EQ(ListedRows(again), (std::vector<std::size_t>{8, 20, 32}));
  // The listed rows do not depend on which year the current row is in; only the current line
  // moves.
  EXPECT_EQ(again.CurrentLine(), 1u);
  // The origination row stands with the anniversaries of the loan.
  EXPECT_EQ(ListedRows(List(AmortAdjustValue::Extra, AdjustSpacing::Annual, 0)),
            (std::vector<std::size_t>{0, 12, 24, 36}));
  // Periodic spacing lists all 37 rows, whatever the current row.
  EXPECT_EQ(List(AmortAdjustValue::Payment, AdjustSpacing::Periodic, 5).LineCount(), 37u);
  // A current row past the rows is the last row.
  EXPECT_EQ(ListedRows(List(AmortAdjustValue::Payment, AdjustSpacing::Annual, 99)),
            (std::vector<std::size_t>{0, 12, 24, 36}));
}

// With this choice the loan has 26 periods a year, so the listed rows are 26 apart: 3, then 29.
TEST_F(AmortAdjustTest, AnnualListingOfABiweeklyLoanTakesEvery26thRow) {
  model.Settings.SetChoice(amort_setting::Acceleration, 1);  // "Half Monthly"
  CalculateMidYearLoan();
  const std::vector<std::size_t> listed = ListedRows(List(AmortAdjustValue::Extra, AdjustSpacing::Annual, 3));
  ASSERT_GE(listed.size(), 2u);
  EXPECT_EQ(listed[0], 3u);
  EXPECT_EQ(listed[1], 29u);
}

TEST_F(AmortAdjustTest, WhatCanBeEditedInWhichAdjustment) {
  CalculateTwoYearLoan();
  struct Case {
    AmortAdjustValue what;
    AdjustSpacing spacing;
    bool origination;  // the origination row's value
    bool dates;        // the payment rows' dates
  };
  const Case cases[] = {
      {AmortAdjustValue::Payment, AdjustSpacing::Periodic, false, true},
      {AmortAdjustValue::Extra, AdjustSpacing::Periodic, false, true},
      {AmortAdjustValue::Rate, AdjustSpacing::Periodic, true, false},
      {AmortAdjustValue::AccrualRate, AdjustSpacing::Periodic, true, false},
      {AmortAdjustValue::Payment, AdjustSpacing::Annual, false, false},
  };
  for (const Case& c : cases) {
    const AmortAdjustList list = List(c.what, c.spacing, 0);
    const std::string what(AmortAdjustHeading(c.what));
    EXPECT_EQ(list.ValueEditable(0), c.origination) << what;
    EXPECT_FALSE(list.DateEditable(0)) << what;
    EXPECT_TRUE(list.ValueEditable(1)) << what;
    EXPECT_EQ(list.DateEditable(1), c.dates) << what;
  }
  AmortAdjustList payments = List(AmortAdjustValue::Payment, AdjustSpacing::Periodic, 0);
  // Editing a value that is not editable is a program fault, so it throws invalid_argument rather
  // than a schedule error with a code.
  EXPECT_THROW(payments.SetValue(0, 10), std::invalid_argument);
  EXPECT_EQ(testing::ErrorCode([&] { payments.SetValue(3, 1e9); }), 535);
  EXPECT_EQ(testing::ErrorCode([&] { payments.SetValue(3, -1); }), 241);
  EXPECT_EQ(
      testing::ErrorCode([&] { List(AmortAdjustValue::Rate, AdjustSpacing::Periodic, 0).SetValue(3, 100); }),
      538);
  // Refused values do not mark the line as edited.
  EXPECT_FALSE(payments.Lines()[3].valueEdited);
}

TEST_F(AmortAdjustTest, CopyGrowsFromOneListedPeriodToTheNext) {
  CalculateMidYearLoan();
  const double payment = model.Rows()[8].Payment;

  AmortAdjustList annual = List(AmortAdjustValue::Payment, AdjustSpacing::Annual, 8);
  // The offer is the current value with zero growth, from the first listed period to the last:
  // rows 8 to 32.
  EXPECT_EQ(annual.Offer(), (CopyOffer{payment, 0, 8, 32}));
  annual.Copy(300, 5, 1, 36);  // from and to need not be listed periods
  EXPECT_EQ(annual.Lines()[0].value, 300);
  // Growth compounds once per listed line: 300 × 1.05 = 315, then 315 × 1.05 = 330.75.
  EXPECT_EQ(annual.Lines()[1].value, 315);
  EXPECT_DOUBLE_EQ(annual.Lines()[2].value, 330.75);

  AmortAdjustList periodic = List(AmortAdjustValue::Extra, AdjustSpacing::Periodic, 0);
  // Row 0 cannot take an extra payment, so the offer starts at period 1.
  EXPECT_EQ(periodic.Offer(), (CopyOffer{0, 0, 1, 36}));  // the origination row offers period 1
  // In a periodic list the yearly 12% is split over 12 periods, giving 1% a line: 100, 101,
  // 102.01.
  periodic.Copy(100, 12, 2, 4);
  EXPECT_EQ(periodic.Lines()[1].value, 0);
  EXPECT_EQ(periodic.Lines()[2].value, 100);
  EXPECT_EQ(periodic.Lines()[3].value, 101);
  EXPECT_DOUBLE_EQ(periodic.Lines()[4].value, 102.01);
  EXPECT_FALSE(periodic.Lines()[5].valueEdited);
}

TEST_F(AmortAdjustTest, CopyRangesOutsideThePeriodsAreRefused) {
  CalculateMidYearLoan();
  AmortAdjustList annual = List(AmortAdjustValue::Payment, AdjustSpacing::Annual, 8);
  const std::vector<AmortAdjustLine> before = annual.Lines();
  struct Case {
    std::int32_t from, to;
  };
  // Refused ranges are: from the origination row, past the last row, a reversed range, a range
  // holding no listed period (rows 8, 20 and 32 are listed) and a negative start.
  for (const Case c : {Case{0, 36}, Case{1, 37}, Case{20, 8}, Case{9, 19}, Case{-3, 2}}) {
    EXPECT_EQ(testing::ErrorCode([&] { annual.Copy(300, 0, c.from, c.to); }), amorteditcode::CopyRange)
        << c.from << " to " << c.to;
  }
  // At 50% growth the third listed line would be 900,000,000 × 1.5 × 1.5 = 2,025,000,000.
  EXPECT_EQ(testing::ErrorCode([&] { annual.Copy(900000000, 50, 1, 36); }), 535);  // the third grows too wide
  EXPECT_EQ(testing::ErrorCode([&] { annual.Copy(300, -100, 1, 36); }), 539);
  // A refused copy leaves every line as it was.
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(annual.Lines()[i].value, before[i].value);
  }
  EXPECT_EQ(Message([&] { annual.Copy(300, 0, 9, 19); }),
            "'Copy From' and/or 'Copy To' are not within the range\r\rNo period listed lies from 9 to 19.");
}

TEST_F(AmortAdjustTest, OkWritesWhatWasEditedAndPaymentsWrittenAreFixed) {
  CalculateTwoYearLoan();
  RowList rows = model.Rows();
  AmortAdjustList payments = List(AmortAdjustValue::Payment, AdjustSpacing::Periodic, 0);
  payments.SetValue(6, 400);
  payments.WriteBack(rows);
  EXPECT_EQ(rows[6].Payment, 400);
  // A written payment is no longer free, so the recalculation keeps it. Rows not edited stay free.
  EXPECT_FALSE(rows[6].PaymentIsFree);
  EXPECT_TRUE(rows[5].PaymentIsFree);  // listed, not touched
  EXPECT_TRUE(rows[7].PaymentIsFree);

  AmortAdjustList rates = List(AmortAdjustValue::Rate, AdjustSpacing::Periodic, 0);
  rates.Copy(8, 0, 12, 24);
  rates.WriteBack(rows);
  EXPECT_EQ(rows[12].NoteRate, 8);
  // The accrual rate follows only because it equalled the old note rate. RateChanged marks just
  // the row where the rate changes.
  EXPECT_EQ(rows[12].AccrualRate, 8);  // it was the note rate
  EXPECT_TRUE(rows[12].RateChanged);
  EXPECT_FALSE(rows[13].RateChanged);
  EXPECT_EQ(rows[11].NoteRate, 12);

  AmortAdjustList accrual = List(AmortAdjustValue::AccrualRate, AdjustSpacing::Periodic, 0);
  accrual.SetValue(3, 14);
  accrual.WriteBack(rows);
  EXPECT_EQ(rows[3].AccrualRate, 14);
  // An accrual-rate edit leaves the note rate alone.
  EXPECT_EQ(rows[3].NoteRate, 12);
}

TEST_F(AmortAdjustTest, ARateAdjustedOnceAYearHoldsForThatYear) {
  CalculateTwoYearLoan();
  RowList rows = model.Rows();
  // Period 1 and period 13 listed: 9% from period 13 to the end, 10% for
  // the first year; extra payments set once a year stay in their periods.
  AmortAdjustList rates = List(AmortAdjustValue::Rate, AdjustSpacing::Annual, 1);
  rates.SetValue(LineOf(rates, 13), 9);
  rates.SetValue(LineOf(rates, 1), 10);
  // In an annual list, a rate holds from its listed row up to the next listed row. Row 0 keeps
  // 12%.
  rates.WriteBack(rows);
  for (const auto& [row, rate] : std::vector<std::pair<std::size_t, double>>{
           {0, 12}, {1, 10}, {2, 10}, {12, 10}, {13, 9}, {18, 9}, {24, 9}}) {
    EXPECT_EQ(rows[row].NoteRate, rate) << "row " << row;
    EXPECT_EQ(rows[row].AccrualRate, rate) << "row " << row;
  }
  EXPECT_TRUE(rows[13].RateChanged);
  EXPECT_FALSE(rows[14].RateChanged);

  AmortAdjustList extra = List(AmortAdjustValue::Extra, AdjustSpacing::Annual, 1);
  extra.SetValue(LineOf(extra, 13), 100);
  extra.WriteBack(rows);
  EXPECT_EQ(rows[13].Extra, 100);
  // Unlike a rate, an extra payment is written only to the listed row itself.
  EXPECT_EQ(rows[14].Extra, 0);
}

TEST_F(AmortAdjustTest, ExtraPaymentsAdjustedShortenTheLoan) {
  CalculateTwoYearLoan();
  AmortAdjustList extra = List(AmortAdjustValue::Extra, AdjustSpacing::Periodic, 3);
  // Six periods, 3 through 8, at 200 each make the 1200 checked below.
  extra.Copy(200, 0, 3, 8);
  // Writes straight into the model's rows, so Recalculate sees the extra payments.
  extra.WriteBack(model.EditableRows());
  model.Recalculate();
  EXPECT_LT(model.Rows().size(), 25u);
  EXPECT_EQ(model.Rows().back().Balance, 0);
  EXPECT_EQ(model.ExtraThrough(8), 1200);
}

TEST_F(AmortAdjustTest, EditedDatesMustStayInSequence) {
  CalculateTwoYearLoan();
  const RowList original = model.Rows();
  struct Case {
    std::vector<std::pair<std::size_t, DayNumber>> dates;
    const char* message;  // after "Date sequence error.\r\r"; nothing when taken
  };
  const DayNumber d4 = original[4].Date;
  const DayNumber d6 = original[6].Date;
  const DayNumber d7 = original[7].Date;
  const Case cases[] = {
      {{{5, d4 - 1}}, "Period 5/01 must be dated after period 4/01."},
      {{{5, d4}}, "Period 5/01 must be dated after period 4/01."},
      {{{5, d6 + 2}}, "Period 6/01 must be dated after period 5/01."},
      {{{5, d6 + 2}, {6, d7 - 1}}, nullptr},
      {{{6, d4 + 1}, {5, d4 + 2}}, "Period 6/01 must be dated after period 5/01."},
      {{{24, FlexAmortSchedule::MaxDate() + 1}}, "Period 24/02 can be dated no later than 1 January 2079."},
  };
  for (const Case& c : cases) {
    RowList rows = original;
    AmortAdjustList list = List(AmortAdjustValue::Payment, AdjustSpacing::Periodic, 0);
    // Set in every case, so a refused date shows that WriteBack also drops value edits.
    list.SetValue(10, 500);
    for (const auto& [row, date] : c.dates) {
      list.SetDate(row, date);
    }
    const std::string message = Message([&] { list.WriteBack(rows); });
    if (c.message == nullptr) {
      EXPECT_EQ(message, "");
      EXPECT_EQ(rows[5].Date, d6 + 2);
      EXPECT_EQ(rows[10].Payment, 500);
    } else {
      EXPECT_EQ(message, std::string("Date sequence error.\r\r") + c.message);
      // A date error leaves every row unchanged, value edits included.
      EXPECT_EQ(rows, original);
    }
  }
  // A rate list has no editable dates, so SetDate on it is a program fault.
  EXPECT_THROW(List(AmortAdjustValue::Rate, AdjustSpacing::Periodic, 0).SetDate(5, d4 + 1),
               std::invalid_argument);
}

}  // namespace
}  // namespace quandrel
