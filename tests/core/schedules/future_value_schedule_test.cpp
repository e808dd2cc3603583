/*
 * Tests the FutureValueSchedule computation on its own, without the page model. Computed feeds an
 * FVInputs set to Initialize and runs Calculate, and each test checks the rows and the totals
 * derived from them. Recalculate reruns the arithmetic over a row list the caller has edited,
 * while Calculate rebuilds the rows from the initialized inputs but keeps deposits set through
 * SetRowDeposit. Bad inputs, calls before Initialize and out-of-range rows throw EFinCFException
 * with a numeric code. A failed recomputation leaves the rows and results untouched.
 */
#include "core/schedules/future_value_schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/foundation/choice_lists.h"
#include "core/schedules/schedule_test_support.h"

namespace quandrel {
namespace {

using testing::Date;
using testing::ErrorCode;
using testing::kMonthlyPayments;
using testing::Money;

// The defaults are 12 monthly periods from 1 January 2024: 1,000 initial and 100 regular at 12%
// compounded monthly, in arrears (timing 0), on the ordinary basis, with no tax or inflation.
// Tests change only the fields they need.
struct FVInputs {
  int periods = 12;
  DayNumber start = Date(2024, 1, 1);
  double inflation = 0;
  double tax = 0;
  int timing = 0;
  int basis = ratebasis::Ordinary;
  int compounding = compounding::Monthly;
  int payment = kMonthlyPayments;
  double rate = 12;
  double regular = 100;
  double initial = 1000;
};

FutureValueSchedule Computed(const FVInputs& in) {
  FutureValueSchedule schedule;
  // Amounts go to Initialize as Money and everything else as plain numbers, in this argument
  // order.
  schedule.Initialize(in.periods, in.start, in.inflation, in.tax, in.timing, in.basis, in.compounding,
                      in.payment, in.rate, Money(in.regular), Money(in.initial));
  schedule.Calculate();
  return schedule;
}

// 1,000 now and 100 a month at 12% compounded monthly: each period's interest
// is the cents-rounded growth of the balance.
TEST(FVSchedule, GrowsDepositsInArrearsAndInAdvance) {
  const FutureValueSchedule arrears = Computed({});
  // Twelve periods give rows 0 to 12.
  ASSERT_EQ(arrears.LastRowIndex(), 12);
  EXPECT_EQ(arrears.Rows[1].Interest, 10.00);
  EXPECT_EQ(arrears.Rows[1].Balance, 1110.00);
  EXPECT_EQ(arrears.FinalBalance(), Money(2395.08));
  // The series' future value, 1000 * 1.01^12 + 100 * (1.01^12 - 1) / 0.01,
  // is 2,395.0753; the schedule rounds each period to cents.
  EXPECT_NEAR(arrears.FinalBalance().ToDouble(), 2395.0753, 0.01);
  EXPECT_EQ(arrears.TotalDeposits(), Money(2200));
  // The interest is the final balance less the 2,200 deposited: 2,395.08 − 2,200 = 195.08. With no
  // tax or inflation, the real balance equals the balance.
  EXPECT_EQ(arrears.TotalInterest(), Money(195.08));
  EXPECT_EQ(arrears.FinalRealBalance(), Money(2395.08));
  EXPECT_EQ(arrears.FinalDate(), Date(2025, 1, 1));
  EXPECT_EQ(arrears.Years(), 1.0L);

  FVInputs advance;
  // Timing 1 is advance: every row, row 0 included, earns interest before the next deposit.
  advance.timing = 1;
  const FutureValueSchedule due = Computed(advance);
  EXPECT_EQ(due.Rows[0].Interest, 10.00);
  EXPECT_EQ(due.Rows[0].Balance, 1010.00);
  EXPECT_EQ(due.Rows[1].Interest, 11.10);
  EXPECT_EQ(due.Rows[1].Balance, 1121.10);
  // Annuity-due future value 1000 * 1.01^13 + 100 * 1.01 * (1.01^12 - 1) / 0.01 = 2,419.0261.
  EXPECT_EQ(due.FinalBalance(), Money(2419.03));
}

TEST(FVSchedule, RowsCarryDatesLabelsAndYearNumbers) {
  FVInputs in;
  in.start = Date(2024, 1, 31);  // a month end: the schedule keeps to month ends
  in.periods = 13;
  const FutureValueSchedule schedule = Computed(in);
  // 2024 is a leap year, so February ends on the 29th.
  EXPECT_EQ(schedule.Rows[1].Date, Date(2024, 2, 29));
  EXPECT_EQ(schedule.Rows[2].Date, Date(2024, 3, 31));
  EXPECT_EQ(schedule.Rows[0].Label, "0/1");
  EXPECT_EQ(schedule.Rows[3].Label, "3/1");
  EXPECT_EQ(schedule.Rows[12].Label, "12/2");  // 31 January 2025, a whole year on
  EXPECT_EQ(schedule.Rows[11].YearNumber, 1);  // 31 December 2024
  EXPECT_EQ(schedule.Rows[12].YearNumber, 2);
  for (const FVRow& row : schedule.Rows) {
    EXPECT_EQ(row.Rate, 12.0);
    EXPECT_EQ(row.PaymentPeriod, kMonthlyPayments);
    EXPECT_EQ(row.Compounding, compounding::Monthly);
  }
}

// Start 1 November 2023, 4 monthly periods, tax 25%, inflation 6% a year:
// interest 10.00 (December), 11.10, 12.21, 13.33; the year changes after the
// December row, which is taxed on the year's 10.00; the 2024 interest is not.
TEST(FVSchedule, TaxesInterestAtTheYearEndAndAdjustsForInflation) {
  FVInputs in;
  in.start = Date(2023, 11, 1);
  in.periods = 4;
  in.tax = 25;
  in.inflation = 6;
  const FutureValueSchedule s = Computed(in);
  // Row 1 is December 2023, taxed at 25% of its 10.00 interest, which gives −2.50.
  const double tax[] = {0, -2.50, 0, 0, 0};
  // Each period loses half a percent of the previous real balance (to 1/10000).
  const double inflation[] = {0, -5.00, -5.5125, -6.0404, -6.5713};
  // At k = 1 the real balance is 1,000 + 110 − 2.50 − 5.00 = 1,102.50. At k = 2, 0.5% of 1,102.50
  // is 5.5125, so it becomes 1,102.50 + 111.10 − 5.5125 = 1,208.0875.
  const double real[] = {1000, 1102.50, 1208.0875, 1314.2571, 1421.0158};
  for (int k = 0; k <= 4; ++k) {
    EXPECT_EQ(s.Rows[k].Tax, tax[k]) << k;
    EXPECT_DOUBLE_EQ(s.Rows[k].InflationAdjustment, inflation[k]) << k;
    EXPECT_DOUBLE_EQ(s.Rows[k].RealBalance, real[k]) << k;
  }
  // The balances are 1,110, 1,221.10, 1,333.31 and 1,446.64. The inflation total is 5 + 5.5125 +
  // 6.0404 + 6.5713 = 23.1242.
  EXPECT_EQ(s.FinalBalance(), Money(1446.64));
  EXPECT_EQ(s.TotalTaxes(), Money(-2.50));
  EXPECT_EQ(s.TotalInflation(), Money(-23.1242));
  EXPECT_EQ(s.FinalRealBalance(), Money(1421.0158));
}

TEST(FVSchedule, AWithdrawalNeverOverdrawsTheBalance) {
  for (int timing : {0, 1}) {
    FVInputs in;
    in.periods = 4;
    in.regular = -600;
    in.timing = timing;
    const FutureValueSchedule s = Computed(in);
    // Withdrawing 600 a month from 1,000 runs the account dry by row 2 under either timing, and
    // the balance never goes below zero.
    EXPECT_EQ(s.FinalBalance(), Currency()) << timing;
    for (const FVRow& row : s.Rows) {
      EXPECT_GE(row.Balance, 0.0) << row.Label;
    }
    // Only what was deposited and earned can be withdrawn, so deposits and interest cancel out.
    EXPECT_EQ(s.TotalDeposits() + s.TotalInterest(), Currency()) << timing;
  }
  FVInputs arrears;
  arrears.periods = 4;
  arrears.regular = -600;
  const FutureValueSchedule s = Computed(arrears);
  // Row 1 leaves 1,000 + 10 − 600 = 410. Once the balance is zero, later withdrawals are cut to
  // zero.
  EXPECT_EQ(s.Rows[2].Deposit, -414.10);  // 410 + 4.10 interest is all that is left
  EXPECT_EQ(s.Rows[3].Deposit, 0.0);
}

// One period's interest on the same 1,000 under each compounding and basis.
TEST(FVSchedule, PeriodInterestFollowsCompoundingAndBasis) {
  struct Case {
    const char* name;
    int compounding;
    int basis;
    double rowOneInterest;
    double rowTwoInterest;
  };
  // Continuous row 2 is 1,110.05 × 0.0100502 ≈ 11.156, giving 11.16. For Actual/365, 31 days give
  // about 1.0193%, or 10.19, and 29 days on 1,110.19 give 10.58.
  const Case cases[] = {
      // Simple: 1% of the deposits so far (1,000, then 1,100), not of the balance.
      {"simple", compounding::Simple, ratebasis::Ordinary, 10.00, 11.00},
      // Continuous: 1000 * (e^(0.12/12) - 1) with the ten-digit e.
      {"continuous", compounding::Continuous, ratebasis::Ordinary, 10.05, 11.16},
      // Actual/365, monthly compounding: 1.01^(12 * days / 365) over 31 and 29 days.
      {"actual 365", compounding::Monthly, ratebasis::Actual365, 10.19, 10.58},
  };
  for (const Case& c : cases) {
    FVInputs in;
    in.periods = 2;
    in.compounding = c.compounding;
    in.basis = c.basis;
    const FutureValueSchedule s = Computed(in);
    EXPECT_EQ(s.Rows[1].Interest, c.rowOneInterest) << c.name;
    EXPECT_EQ(s.Rows[2].Interest, c.rowTwoInterest) << c.name;
  }
}

TEST(FVSchedule, EditedRowsAreRecomputedWithTheirOwnDepositsRatesAndDates) {
  FutureValueSchedule s = Computed({});
  FutureValueSchedule::RowList edited;
  // CopyRowsTo fills the list for editing. Recalculate then uses each row's own deposit, rate and
  // date.
  s.CopyRowsTo(&edited);
  edited[1].Deposit = 0;
  edited[1].Rate = 24;  // 2% a month from row 1 on
  const DayNumber movedDate = Date(2024, 3, 15);
  edited[2].Date = movedDate;
  s.Recalculate(edited);
  // Row 1's deposit of 0 leaves 1,000 + 10. Its rate of 24% then gives row 2 2% of 1,010.
  EXPECT_EQ(s.Rows[1].Balance, 1010.00);
  EXPECT_EQ(s.Rows[2].Interest, 20.20);  // the previous row's rate applies
  EXPECT_EQ(s.Rows[2].Date, movedDate);
  // This is 2,200 less row 1's 100.
  EXPECT_EQ(s.TotalDeposits(), Money(2100));

  // A deposit set this way survives Calculate: row 12 keeps 500 while the moved date goes back.
  s.SetRowDeposit(12, Money(500));
  s.Calculate();  // a plain computation restores the payment dates
  EXPECT_EQ(s.Rows[2].Date, Date(2024, 3, 1));
  EXPECT_EQ(s.Rows[12].Deposit, 500.0);
}

TEST(FVSchedule, RefusesBadInputsWithTheirCodes) {
  struct Case {
    const char* name;
    FVInputs inputs;
    int code;
  };
  std::vector<Case> cases;
  // Each case starts from the defaults, applies one change, and records the code Computed must
  // throw for it.
  auto add = [&](const char* name, auto change, int code) {
    FVInputs in;
    change(in);
    cases.push_back({name, in, code});
  };
  add(
      "one period", [](FVInputs& in) { in.periods = 1; }, 530);
  add(
      "no periods", [](FVInputs& in) { in.periods = 0; }, 530);
  add(
      "no deposits", [](FVInputs& in) { in.regular = in.initial = 0; }, 531);
  add(
      "only a withdrawal", [](FVInputs& in) { in.regular = -100, in.initial = 0; }, 531);
  add(
      "rate of 0.005%", [](FVInputs& in) { in.rate = 0.005; }, 509);
  add(
      "negative initial deposit", [](FVInputs& in) { in.initial = -5; }, 536);
  add(
      "payment period 11", [](FVInputs& in) { in.payment = 11; }, 512);
  add(
      "compounding 12", [](FVInputs& in) { in.compounding = 12; }, 512);
  add(
      "basis 6", [](FVInputs& in) { in.basis = 6; }, 512);
  add(
      "timing 2", [](FVInputs& in) { in.timing = 2; }, 512);
  add(
      "rate not a number", [](FVInputs& in) { in.rate = std::nan(""); }, 512);
  add(
      "bad start date", [](FVInputs& in) { in.start = BadDate; }, 533);
  add(
      "past the calendar", [](FVInputs& in) { in.start = Date(3999, 6, 1); }, 534);
  add(
      "more days than the calendar", [](FVInputs& in) { in.periods = 2'000'000'000; }, 534);
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorCode<EFinCFException>([&] { Computed(c.inputs); }), c.code) << c.name;
  }

  FutureValueSchedule s;
  // Before Initialize, both computations throw 517.
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { s.Calculate(); }), 517);
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { s.Recalculate({}); }), 517);
  s = Computed({});
  // Rows run from 0 to 12, so both 13 and −1 are refused with 514, carrying the message checked
  // below.
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { s.SetRowDeposit(13, Money(1)); }), 514);
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { s.SetRowDeposit(-1, Money(1)); }), 514);
  try {
    s.SetRowDeposit(13, Money(1));
  } catch (const EFinCFException& e) {
    EXPECT_STREQ(e.what(), "Period number is either beyond\r\rterm of loan or it is negative.");
  }
}

TEST(FVSchedule, AFailedRecomputationKeepsTheRowsAndResults) {
  FutureValueSchedule s = Computed({});
  const FutureValueSchedule::RowList before = s.Rows;
  FutureValueSchedule::RowList edited = s.Rows;
  // Both edited lists are refused: a date earlier than the row before (512) and an amount too
  // large (535). The schedule keeps its rows and its 2,395.08.
  edited[5].Date = edited[3].Date;  // out of order
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { s.Recalculate(edited); }), 512);
  edited = s.Rows;
  edited[7].Deposit = 1e300;  // beyond any amount the schedule holds
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { s.Recalculate(edited); }), 535);
  EXPECT_EQ(s.Rows, before);
  EXPECT_EQ(s.FinalBalance(), Money(2395.08));
}

}  // namespace
}  // namespace quandrel
