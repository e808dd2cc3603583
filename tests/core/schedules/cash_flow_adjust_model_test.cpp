/*
 * Checks CashFlowAdjustModel, a dialog model that lists some of a caller's CompactRows and edits
 * either their amounts or their rates. The constructor fixes the mode, the spacing and the
 * payments per year. List picks the rows and numbers them by their position plus one: every row
 * for periodic spacing, or one row for each whole year for annual spacing. Offer, Copy and the
 * single-row setters then edit only the listed copies, and WriteBack alone writes them back into
 * the caller's list, matched by label. Refused ranges and values throw EFinCFException codes and
 * leave the listed values as they were.
 */
#include "core/schedules/cash_flow_adjust_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/foundation/date_arithmetic.h"
#include "core/schedules/cash_flow_rules.h"
#include "core/schedules/schedule_test_support.h"

namespace quandrel {
namespace {

using testing::Date;
using testing::ErrorCode;

// Twelve payments a year, as needed by amount mode.
constexpr int kMonthly = 12;

// Monthly rows from 15 January 2026, labelled as the schedules label them
// ("0/1", "1/1", ..., "12/2", ...), each with the amount 50 and the rate 6.
CompactRows MonthlyRows(int count) {
  CompactRows rows;
  const DayNumber start = Date(2026, 1, 15);
  for (int k = 0; k < count; ++k) {
    // Position k is k months after the start, so the number stored is the position.
    const DayNumber date = AddMonthsClipped(start, k, 0);
    rows.push_back({RowLabel(k, start, date, false, kCompactLabelCapacity), k, date, 50.0, 6.0});
  }
  return rows;
}

std::vector<std::int32_t> Numbers(const CashFlowAdjustModel& dialog) {
  std::vector<std::int32_t> numbers;
  for (const CompactRow& row : dialog.Rows()) {
    numbers.push_back(row.number);
  }
  return numbers;
}

std::vector<double> Values(const CashFlowAdjustModel& dialog) {
  std::vector<double> values;
  for (std::size_t i = 0; i < dialog.RowCount(); ++i) {
    values.push_back(dialog.Value(i));
  }
  return values;
}

// Compounded growth is compared within 1e-9, because repeated multiplication does not land on
// exact decimals.
void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], 1e-9) << "row " << i;
  }
}

TEST(AdjustListing, AnnualSpacingListsTheStartRowAndEveryTwelfthMonth) {
  const CompactRows caller = MonthlyRows(37);
  CashFlowAdjustModel dialog(AdjustMode::Amount, AdjustSpacing::Annual, kMonthly);
  dialog.List(caller);
  // 37 monthly rows are positions 0 to 36. The annual listing keeps positions 0, 12, 24 and 36,
  // numbered one higher.
  EXPECT_EQ(Numbers(dialog), (std::vector<std::int32_t>{1, 13, 25, 37}));
  EXPECT_EQ(dialog.Rows()[1].label, "12/2");
  EXPECT_EQ(dialog.Rows()[1].date, Date(2027, 1, 15));
  EXPECT_EQ(dialog.Rows()[3].date, Date(2029, 1, 15));
}

TEST(AdjustListing, PeriodicSpacingListsEveryRowNumberedFromOne) {
  const CompactRows caller = MonthlyRows(5);
  CashFlowAdjustModel dialog(AdjustMode::Rate, AdjustSpacing::Periodic);
  dialog.List(caller);
  EXPECT_EQ(Numbers(dialog), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  // Rate mode is built without payments per year, which reads back as 0.
  EXPECT_EQ(dialog.PaymentsPerYear(), 0);
  EXPECT_EQ(dialog.Rows()[2].label, caller[2].label);
}

TEST(AdjustListing, AnnualSpacingCountsWholeYearsFromTheLastRowListed) {
  // A year and five days on is a year; four months on is not.
  CompactRows caller{
      {"a", 0, Date(2026, 1, 15), 1, 0}, {"b", 1, Date(2026, 7, 20), 2, 0}, {"c", 2, Date(2027, 1, 20), 3, 0},
      {"d", 3, Date(2027, 6, 1), 4, 0},  {"e", 4, Date(2028, 1, 20), 5, 0},
  };
  // Counting starts at each row kept: c is a year and five days after a, d is under a year after
  // c, and e is a year after c.
  CashFlowAdjustModel dialog(AdjustMode::Amount, AdjustSpacing::Annual, 2);
  dialog.List(caller);
  EXPECT_EQ(Numbers(dialog), (std::vector<std::int32_t>{1, 3, 5}));
}

TEST(AdjustListing, AnEmptyListGivesAnEmptyDialog) {
  CashFlowAdjustModel dialog(AdjustMode::Amount, AdjustSpacing::Annual, kMonthly);
  dialog.List({});
  EXPECT_EQ(dialog.RowCount(), 0U);
  // Nothing listed gives a default offer, and every copy range is refused with 537.
  EXPECT_EQ(dialog.Offer(), CopyOffer{});
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { dialog.Copy(100, 0, 1, 1); }), 537);
}

TEST(AdjustListing, AmountModeNeedsThePaymentsPerYear) {
  // Amount growth needs a payment count, so 0 is refused at construction.
  EXPECT_THROW(CashFlowAdjustModel(AdjustMode::Amount, AdjustSpacing::Periodic, 0), std::invalid_argument);
}

TEST(AdjustCopy, OffersTheCurrentRowAndTheLastNumber) {
  CashFlowAdjustModel dialog(AdjustMode::Amount, AdjustSpacing::Annual, kMonthly);
  CompactRows caller = MonthlyRows(37);
  caller[12].amount = 75;
  dialog.List(caller);
  // The offer is the current row's amount, no increase, its number as Copy From and the last
  // listed number as Copy To. Position 12 is listed second, as number 13, with amount 75.
  EXPECT_EQ(dialog.Offer(), (CopyOffer{50, 0, 1, 37}));
  dialog.SetCurrentRow(1);
  EXPECT_EQ(dialog.Offer(), (CopyOffer{75, 0, 13, 37}));
  // Only indexes 0 to 3 exist among the four listed rows.
  EXPECT_THROW(dialog.SetCurrentRow(4), std::out_of_range);
}

TEST(AdjustCopy, AnnualSpacingGrowsByTheWholeIncreaseFromOneListedRowToTheNext) {
  CompactRows caller = MonthlyRows(37);
  CashFlowAdjustModel dialog(AdjustMode::Amount, AdjustSpacing::Annual, kMonthly);
  dialog.List(caller);
  // Each listed row is a year after the one before, so the full 5% applies at each step: 100, 105,
  // 110.25, 115.7625.
  dialog.Copy(100, 5, 1, 37);
  ExpectNear(Values(dialog), {100, 105, 110.25, 115.7625});

  // The listed rows map back to positions 0, 12, 24 and 36.
  dialog.WriteBack(caller);
  EXPECT_EQ(caller[0].amount, 100);
  EXPECT_NEAR(caller[12].amount, 105, 1e-9);
  EXPECT_NEAR(caller[24].amount, 110.25, 1e-9);
  EXPECT_NEAR(caller[36].amount, 115.7625, 1e-9);
  for (const int between : {1, 11, 13, 35}) {
    EXPECT_EQ(caller[between].amount, 50) << "position " << between;  // rows between keep theirs
  }
}

TEST(AdjustCopy, PeriodicSpacingGrowsByTheMonthlyShare) {
  CashFlowAdjustModel dialog(AdjustMode::Amount, AdjustSpacing::Periodic, kMonthly);
  dialog.List(MonthlyRows(6));
  // 12% / 12 is 1% per row. Numbers 2 to 5 are indexes 1 to 4, and the first and last rows keep
  // 50.
  dialog.Copy(100, 12, 2, 5);
  ExpectNear(Values(dialog), {50, 100, 101, 102.01, 103.0301, 50});
}

TEST(AdjustCopy, RateModeWritesTheRateToTheNumbersGiven) {
  CompactRows caller = MonthlyRows(8);
  CashFlowAdjustModel dialog(AdjustMode::Rate, AdjustSpacing::Periodic);
  dialog.List(caller);
  dialog.Copy(7, 25, 3, 5);  // an increase means nothing to a rate
  // Numbers 3 to 5 are indexes 2 to 4.
  EXPECT_EQ(Values(dialog), (std::vector<double>{6, 6, 7, 7, 7, 6, 6, 6}));
  dialog.WriteBack(caller);
  EXPECT_EQ(caller[2].rate, 7);
  EXPECT_EQ(caller[4].rate, 7);
  EXPECT_EQ(caller[5].rate, 6);
  EXPECT_EQ(caller[2].amount, 50);
}

TEST(AdjustCopy, RefusesNumbersThatAreNotListedAndChangesNothing) {
  CashFlowAdjustModel dialog(AdjustMode::Amount, AdjustSpacing::Annual, kMonthly);
  dialog.List(MonthlyRows(37));  // numbers 1, 13, 25, 37
  struct Case {
    std::int32_t from;
    std::int32_t to;
    bool allowed;
  };
  // Both ends must be listed numbers, with From not after To. A single row (13 to 13) is allowed.
  const Case cases[] = {
      {1, 37, true},  {13, 13, true}, {2, 13, false},  {1, 36, false},
      {13, 1, false}, {0, 13, false}, {25, 38, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << ".." << c.to);
    const auto problem = dialog.CopyRangeProblem(c.from, c.to);
    EXPECT_EQ(!problem.has_value(), c.allowed);
    if (!c.allowed) {
      ASSERT_TRUE(problem);
      EXPECT_EQ(problem->rfind(" 'Copy From' and/or 'Copy To' are not within the range.", 0), 0U);
      // The message gives the allowed span and, for annual spacing, how the numbers step.
      EXPECT_NE(problem->find("from 1 to 37 (one a year: 1, 13, ...)"), std::string::npos) << *problem;
      EXPECT_EQ(ErrorCode<EFinCFException>([&] { dialog.Copy(100, 0, c.from, c.to); }), 537);
      EXPECT_EQ(Values(dialog), (std::vector<double>{50, 50, 50, 50}));
    }
  }
}

TEST(AdjustCopy, RefusesValuesTheFieldCannotShowAndChangesNothing) {
  CashFlowAdjustModel amounts(AdjustMode::Amount, AdjustSpacing::Annual, kMonthly);
  amounts.List(MonthlyRows(37));
  // 999,999,999 fits; grown by 5% it does not.
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { amounts.Copy(999'999'999, 5, 1, 37); }), 535);
  // A −100% increase is refused with 539.
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { amounts.Copy(100, -100, 1, 37); }), 539);
  EXPECT_EQ(Values(amounts), (std::vector<double>{50, 50, 50, 50}));

  CashFlowAdjustModel rates(AdjustMode::Rate, AdjustSpacing::Annual);
  rates.List(MonthlyRows(37));
  // 100 is wider than the rate field, which ends at 99.9999.
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { rates.Copy(100, 0, 1, 37); }), 538);
  EXPECT_EQ(Values(rates), (std::vector<double>{6, 6, 6, 6}));
}

TEST(AdjustEdits, SetTheModesValueOrRefuseIt) {
  CashFlowAdjustModel amounts(AdjustMode::Amount, AdjustSpacing::Periodic, kMonthly);
  amounts.List(MonthlyRows(3));
  // SetValue writes the field of the model's mode: the amount here, and the rate in the rate model
  // below.
  amounts.SetValue(1, 1234.56);
  EXPECT_EQ(amounts.Rows()[1].amount, 1234.56);
  // 1e9 does not fit the amount field. The earlier 1,234.56 must survive the refusal.
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { amounts.SetAmount(1, 1e9); }), 535);
  EXPECT_EQ(amounts.Rows()[1].amount, 1234.56);
  // Index 3 is past the three listed rows.
  EXPECT_THROW(amounts.SetAmount(3, 1), std::out_of_range);

  CashFlowAdjustModel rates(AdjustMode::Rate, AdjustSpacing::Periodic);
  rates.List(MonthlyRows(3));
  rates.SetValue(2, 8.125);
  EXPECT_EQ(rates.Rows()[2].rate, 8.125);
  EXPECT_EQ(rates.Rows()[2].amount, 50);
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { rates.SetRate(2, -100); }), 538);
  EXPECT_EQ(rates.Rows()[2].rate, 8.125);
}

TEST(AdjustWriteBack, FindsTheCallersRecordsByTheirLabels) {
  const CompactRows listed = MonthlyRows(4);
  CashFlowAdjustModel dialog(AdjustMode::Amount, AdjustSpacing::Periodic, kMonthly);
  dialog.List(listed);
  dialog.SetAmount(1, 111);
  dialog.SetAmount(3, 333);

  // The caller's list in another order, with other dates and rates, and a
  // record the dialog never listed.
  CompactRows caller = listed;
  // After the reverse, positions 3, 2, 1, 0 sit at indexes 0 to 3, so "3/1" is at index 0 and
  // "1/1" at index 2.
  std::reverse(caller.begin(), caller.end());
  for (CompactRow& row : caller) {
    row.rate = 9;
    row.date += 1;
  }
  caller.push_back({"9/9", 9, 0, 5, 5});
  // Only the two edited amounts change. The caller's dates, rates and unlisted record stay, which
  // shows the match is made by label alone.
  CompactRows expected = caller;
  expected[2].amount = 111;  // "1/1"
  expected[0].amount = 333;  // "3/1"

  dialog.WriteBack(caller);
  EXPECT_EQ(caller, expected);
}

TEST(AdjustWriteBack, ACancelledDialogLeavesTheCallersListAsItWas) {
  const CompactRows original = MonthlyRows(13);
  CompactRows caller = original;
  CashFlowAdjustModel dialog(AdjustMode::Amount, AdjustSpacing::Annual, kMonthly);
  dialog.List(caller);
  dialog.Copy(100, 5, 1, 13);
  dialog.SetAmount(0, 42);
  EXPECT_EQ(caller, original);  // only WriteBack writes, and Cancel does not call it
}

}  // namespace
}  // namespace quandrel
