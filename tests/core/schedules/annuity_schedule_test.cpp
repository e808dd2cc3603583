/*
 * Checks AnnuitySchedule, which takes its starting inputs through SetInputs, builds dated rows
 * with Calculate, and rebuilds from a caller's edited row list with Recalculate. The Computed
 * helper fills every input from AnnuityInputs, sets TwiceMonthlyRule and then runs SetInputs and
 * Calculate, so each test changes only the fields it cares about. The tests trace balances,
 * interest, withdrawals, labels, dates, totals and the status text through schedules that run out
 * of money or stop at the 99-year limit. They also check the EFinCFException codes for refused
 * inputs, and that a refused recomputation leaves the rows as they were.
 */
#include "core/schedules/annuity_schedule.h"

#include <gtest/gtest.h>

#include <string>

#include "core/foundation/choice_lists.h"
#include "core/foundation/date_arithmetic.h"
#include "core/schedules/schedule_test_support.h"

namespace quandrel {
namespace {

using testing::Date;
using testing::ErrorCode;
using testing::kDailyPayments;
using testing::kMonthlyPayments;
using testing::kTwiceMonthlyPayments;
using testing::Money;

// Defaults: 100,000 from 1 January 2024 at 6% compounded monthly, with 1,000 taken each month.
// Withdrawals are negative amounts, so a positive value is a deposit.
struct AnnuityInputs {
  DayNumber start = Date(2024, 1, 1);
  int payment = kMonthlyPayments;
  int basis = ratebasis::Ordinary;
  // 0 takes the withdrawal at the end of the period and 1 at its start, as the arrears and advance
  // cases below show; 3 is refused with code 512.
  int timing = 0;
  int compounding = compounding::Monthly;
  double tax = 0;
  double increase = 0;
  double rate = 6;
  double withdrawal = -1000;
  double balance = 100000;
};

// The twice-monthly rule is set on the object before the inputs are given and the rows are built.
// Amounts pass through Money, and the schedule is returned by value so each test owns its copy.
AnnuitySchedule Computed(const AnnuityInputs& in, int twiceMonthlyRule = 0) {
  AnnuitySchedule schedule;
  schedule.TwiceMonthlyRule = twiceMonthlyRule;
  schedule.SetInputs(in.start, in.payment, in.basis, in.timing, in.compounding, in.tax, in.increase, in.rate,
                     Money(in.withdrawal), Money(in.balance));
  schedule.Calculate();
  return schedule;
}

class AnnuityScheduleTest : public ::testing::Test {
 protected:
  // Each test starts from the same weekday names, because LastDateText is compared with a weekday
  // name.
  void SetUp() override { ResetWeekdayNames(); }
};

// 100,000 at 6% compounded monthly paying 1,000 a month in arrears lasts
// n = -ln(1 - 100000 * 0.005 / 1000) / ln 1.005 = 138.98 months: 139
// withdrawals, the last cut to what is left.
TEST_F(AnnuityScheduleTest, PaysOutUntilTheMoneyRunsOut) {
  AnnuityInputs in;
  // 25% tax makes the after-tax total 138,975.89 × 0.75 = 104,231.9175.
  in.tax = 25;
  const AnnuitySchedule s = Computed(in);
  EXPECT_EQ(s.Rows[0].Balance, 100000.0);
  EXPECT_EQ(s.Rows[0].Label, "0/1");
  // 100,000 × 6% / 12 = 500 interest, then 100,000 + 500 − 1,000 = 99,500.
  EXPECT_EQ(s.Rows[1].Interest, 500.00);
  EXPECT_EQ(s.Rows[1].Balance, 99500.00);
  // Row 0 holds only the starting balance, so 139 periods take rows 1 to 139.
  EXPECT_EQ(s.Periods(), 139);
  ASSERT_EQ(s.LastRowIndex(), 139);
  EXPECT_EQ(s.Rows[138].Withdrawal, -1000.0);
  EXPECT_EQ(s.Rows[139].Withdrawal, -975.89);
  EXPECT_EQ(s.Rows[139].Balance, 0.0);
  // Everything paid out beyond the 100,000 start is interest: 138,975.89 − 100,000 = 38,975.89.
  EXPECT_EQ(s.TotalWithdrawn(), Money(-138975.89));
  EXPECT_EQ(s.TotalInterest(), Money(38975.89));
  EXPECT_EQ(s.TotalWithdrawnAfterTax(), Money(-104231.9175));
  EXPECT_EQ(s.Status(), "");
  EXPECT_EQ(s.Years(), 139.0L / 12);
  // 139 months after 1 January 2024 is 11 years and 7 months.
  EXPECT_EQ(s.LastDate(), Date(2035, 8, 1));
  EXPECT_EQ(s.LastDateText(), "Wednesday");
  // Labels are "row/year". Rows 0 to 11 fall in year 1, so row 12 (1 January 2025) starts year 2.
  EXPECT_EQ(s.Rows[12].Label, "12/2");
  EXPECT_EQ(s.Rows[12].YearNumber, 2);

  AnnuityInputs advance;
  advance.timing = 1;
  const AnnuitySchedule due = Computed(advance);
  EXPECT_EQ(due.Rows[1].Interest, 495.00);  // on 100,000 less the first withdrawal
  // In advance the 1,000 leaves first: 99,000 + 495 = 99,495.
  EXPECT_EQ(due.Rows[1].Balance, 99495.00);
}

TEST_F(AnnuityScheduleTest, WithdrawalsGrowByTheAnnualIncrease) {
  AnnuityInputs in;
  // 1,000 × 1.002 = 1,002, × 1.002 = 1,004.004, and so on.
  in.increase = 2.4;  // 0.2% a month, the first withdrawal included
  const AnnuitySchedule s = Computed(in);
  EXPECT_EQ(s.Rows[1].Withdrawal, -1002.0);
  EXPECT_EQ(s.Rows[2].Withdrawal, -1004.004);
  EXPECT_EQ(s.Rows[3].Withdrawal, -1006.012);  // 1006.012008 to 1/10000
}

TEST_F(AnnuityScheduleTest, StatusTellsWhyTheScheduleStopped) {
  struct Case {
    const char* name;
    double withdrawal;
    const char* status;
  };
  // The first period's interest is 500. Taking 100, or depositing 100, lets the balance grow,
  // while taking 500.01 shrinks it too slowly to end inside 99 years.
  const Case cases[] = {
      {"withdrawal below the interest", -100, kAnnuityStillGrowing},
      {"a deposit", 100, kAnnuityStillGrowing},
      // Just above the first period's 500 interest: the balance shrinks, but
      // would last about 2,169 months.
      {"slow decline", -500.01, kAnnuityBeyondTerm},
  };
  for (const Case& c : cases) {
    AnnuityInputs in;
    in.withdrawal = c.withdrawal;
    const AnnuitySchedule s = Computed(in);
    EXPECT_EQ(s.Status(), c.status) << c.name;
    // Each status case is cut off at 99 years of monthly rows: 99 × 12 = 1,188.
    EXPECT_EQ(s.Periods(), 99 * 12) << c.name;
    EXPECT_EQ(s.Years(), 99.0L) << c.name;
    EXPECT_EQ(s.TotalInterest(), Currency()) << c.name;  // only set for an annuity that ends
    EXPECT_GT(s.Rows.back().Balance, 0.0) << c.name;
  }
}

TEST_F(AnnuityScheduleTest, ADailyScheduleStopsAtNinetyNineYears) {
  AnnuityInputs in;
  in.payment = kDailyPayments;
  in.compounding = compounding::Daily;
  in.withdrawal = -1;
  const AnnuitySchedule s = Computed(in);
  // 36,135 is 99 × 365, so a daily schedule is limited by that count and not by calendar years.
  EXPECT_EQ(s.MaxPeriods(), 36135);
  EXPECT_EQ(s.Periods(), 36135);
  // 2024 is a leap year, so row 366 is the first day of 2025 and of year 2.
  EXPECT_EQ(s.Rows[366].Label, "366/2");  // 1 January 2025
  // "36135/99" does not fit the seven characters of the label: the row
  // number stands alone.
  EXPECT_EQ(s.Rows.back().Label, "36135");
  EXPECT_EQ(s.Rows.back().Date, Date(2024, 1, 1) + 36135);
}

TEST_F(AnnuityScheduleTest, TwiceMonthlyDatesFollowTheChosenDays) {
  AnnuityInputs in;
  in.start = Date(2024, 1, 15);
  in.payment = kTwiceMonthlyPayments;
  in.compounding = compounding::TwiceMonthly;
  const AnnuitySchedule s = Computed(in, 2);  // "15th & Last Day"
  EXPECT_EQ(s.Rows[1].Date, Date(2024, 1, 31));
  EXPECT_EQ(s.Rows[2].Date, Date(2024, 2, 15));
  // The 15th and the last day of the month. The last day of February 2024 is the 29th, a leap day.
  EXPECT_EQ(s.Rows[3].Date, Date(2024, 2, 29));
}

TEST_F(AnnuityScheduleTest, RecomputingUnchangedRowsGivesTheSameSchedule) {
  AnnuitySchedule s = Computed({});
  const AnnuitySchedule::RowList generated = s.Rows;
  // Feeding the generated rows straight back must reproduce the rows, the totals, the period count
  // and the status.
  s.Recalculate(generated);
  EXPECT_EQ(s.Rows, generated);
  EXPECT_EQ(s.TotalInterest(), Money(38975.89));
  EXPECT_EQ(s.Periods(), 139);
  EXPECT_EQ(s.Status(), "");
}

TEST_F(AnnuityScheduleTest, EditedRatesLengthenOrShortenTheSchedule) {
  AnnuitySchedule s = Computed({});
  AnnuitySchedule::RowList edited = s.Rows;
  // Rows 100 onwards earn 7% instead of 6%.
  for (std::size_t k = 100; k < edited.size(); ++k) {
    edited[k].Rate = 7;
  }
  s.Recalculate(edited);
  // The cut last row takes the regular 1,000 again and one row is added.
  EXPECT_EQ(s.Periods(), 140);
  EXPECT_EQ(s.Rows[139].Withdrawal, -1000.0);
  // Total withdrawn is 139 × 1,000 + 683.56, so interest is 139,683.56 − 100,000 = 39,683.56. Row
  // 140 falls in year 12 (rows 132 to 143).
  EXPECT_EQ(s.Rows[140].Withdrawal, -683.56);
  EXPECT_EQ(s.Rows[140].Rate, 7.0);
  EXPECT_EQ(s.Rows[140].Date, Date(2035, 9, 1));
  EXPECT_EQ(s.Rows[140].Label, "140/12");
  EXPECT_EQ(s.Rows[140].Balance, 0.0);
  EXPECT_EQ(s.TotalWithdrawn(), Money(-139683.56));
  EXPECT_EQ(s.TotalInterest(), Money(39683.56));

  s = Computed({});
  edited = s.Rows;
  // Rows 50 onwards earn nothing.
  for (std::size_t k = 50; k < edited.size(); ++k) {
    edited[k].Rate = 0;
  }
  s.Recalculate(edited);
  // Without interest after row 50 the money is gone at row 122; the rows
  // after it are dropped.
  EXPECT_EQ(s.Periods(), 122);
  EXPECT_EQ(s.Rows.back().Withdrawal, -677.43);
  // 121 × 1,000 + 677.43 = 121,677.43 withdrawn, less the 100,000 start, gives 21,677.43 interest.
  EXPECT_EQ(s.TotalInterest(), Money(21677.43));
  EXPECT_EQ(s.Status(), "");
}

TEST_F(AnnuityScheduleTest, AWithdrawalOnTheStartRowIsTakenOnceFromTheStartingBalance) {
  AnnuitySchedule s = Computed({});
  AnnuitySchedule::RowList edited = s.Rows;
  for (AnnuityRow& row : edited) {
    // Row 0 gets a withdrawal, which comes out of the 100,000 before row 1 earns 6%/12 on 99,000,
    // which is 495.
    row.Withdrawal = -1000;  // a reset of every row, the start row included
  }
  s.Recalculate(edited);
  EXPECT_EQ(s.Rows[0].Balance, 99000.0);
  EXPECT_EQ(s.Rows[0].CumulativeWithdrawals, -1000.0);
  EXPECT_EQ(s.Rows[1].Interest, 495.00);
  const AnnuitySchedule::RowList once = s.Rows;
  // Recomputing the result again must not take row 0's withdrawal twice.
  s.Recalculate(once);
  EXPECT_EQ(s.Rows, once);
}

TEST_F(AnnuityScheduleTest, ARecomputationThatReachesTheLimitSaysSo) {
  AnnuityInputs growing;
  growing.withdrawal = -100;
  AnnuitySchedule s = Computed(growing);
  // The first year's rows alone: the schedule is extended to the limit.
  s.Recalculate(AnnuitySchedule::RowList(s.Rows.begin(), s.Rows.begin() + 13));
  EXPECT_EQ(s.Status(), kAnnuityBeyondTermEdited);
  EXPECT_EQ(s.Periods(), 1188);
  EXPECT_EQ(s.Rows.back().Withdrawal, -100.0);
  EXPECT_GT(s.TotalInterest(), Currency());  // always set by a recomputation
}

TEST_F(AnnuityScheduleTest, RefusesBadInputsWithTheirCodes) {
  struct Case {
    const char* name;
    AnnuityInputs inputs;
    int code;
  };
  // Builds the default inputs with one change applied.
  auto with = [](auto change) {
    AnnuityInputs in;
    change(in);
    return in;
  };
  const Case cases[] = {
      {"nothing to pay out", with([](AnnuityInputs& in) { in.balance = 0, in.withdrawal = 0; }), 531},
      {"negative balance", with([](AnnuityInputs& in) { in.balance = -1; }), 536},
      {"payment period 0", with([](AnnuityInputs& in) { in.payment = 0; }), 512},
      {"timing 3", with([](AnnuityInputs& in) { in.timing = 3; }), 512},
      {"bad start", with([](AnnuityInputs& in) { in.start = BadDate; }), 533},
      {"past the calendar", with([](AnnuityInputs& in) { in.start = Date(3990, 1, 1); }), 534},
  };
  for (const Case& c : cases) {
    // Each case goes through Computed, so the refusal comes from SetInputs or Calculate.
    EXPECT_EQ(ErrorCode<EFinCFException>([&] { Computed(c.inputs); }), c.code) << c.name;
  }
  // A schedule that was never given inputs refuses both calculations with 517. Copying its rows
  // into a real list is accepted, but a null target is refused with 520.
  AnnuitySchedule s;
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { s.Calculate(); }), 517);
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { s.Recalculate({}); }), 517);
  AnnuitySchedule::RowList list;
  s.CopyRowsTo(&list);
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { s.CopyRowsTo(nullptr); }), 520);

  s = Computed({});
  const AnnuitySchedule::RowList before = s.Rows;
  AnnuitySchedule::RowList edited = s.Rows;
  // Row 10 is dated before row 9. The refusal (512) must leave the rows and the period count of
  // the last good schedule.
  edited[10].Date = edited[9].Date - 1;
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { s.Recalculate(edited); }), 512);
  EXPECT_EQ(s.Rows, before);
  EXPECT_EQ(s.Periods(), 139);
}

}  // namespace
}  // namespace quandrel
