#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/foundation/date_arithmetic.h"
#include "core/loans/flex_amort_schedule.h"
#include "core/loans/loan_test_support.h"
#include "core/loans/normal_amort_schedule.h"
#include "core/loans/rule78_amort_schedule.h"

// Recalculation of edited rows. Expected rows were replayed independently in
// exact decimals: each row's interest is the previous balance grown by the
// previous row's rate and rounded by the cents rule, less that balance; a
// recomputed payment is PMT of the balance over the payments left.

namespace quandrel {
namespace {

using namespace quandrel::testing;

DayNumber Day(int year, int month, int day) {
  return DateFromDMY(day, month, year);
}

// 10,000 at 12% over 12 months from 1 January 2024: 888.49 a month.
FlexAmortInputs Loan() {
  FlexAmortInputs in;
  in.Term = 12;
  in.OriginationDate = Day(2024, 1, 1);
  in.FirstPaymentDate = Day(2024, 2, 1);
  in.Amount = Money(10000);
  in.AnnualRate = 12;
  return in;
}

struct Built {
  FlexAmortInputs solved;
  NormalAmortSchedule::RowList rows;
};

Built Generate(const FlexAmortInputs& in) {
  auto schedule = FlexAmortSchedule::Create(in.Method);
  schedule->SetInputs(in);
  schedule->Generate();
  return {schedule->Inputs(), schedule->Rows};
}

std::unique_ptr<FlexAmortSchedule> Recalculated(const FlexAmortInputs& in,
                                                const NormalAmortSchedule::RowList& rows) {
  auto schedule = FlexAmortSchedule::Create(in.Method);
  schedule->SetInputs(in);
  schedule->Recalc(&rows);
  return schedule;
}

struct ExpectedRow {
  int period;
  double payment, extra, interest, principal, balance;
};

void ExpectRows(const FlexAmortSchedule& schedule, const std::vector<ExpectedRow>& expected) {
  ASSERT_EQ(schedule.Rows.size(), expected.size() + 1);  // expected from row 1
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const FlexAmortRow& row = schedule.Rows[k + 1];
    const ExpectedRow& e = expected[k];
    SCOPED_TRACE("row " + std::to_string(k + 1));
    EXPECT_EQ(row.Period, e.period);
    EXPECT_NEAR(row.Payment, e.payment, 1e-9);
    EXPECT_NEAR(row.Extra, e.extra, 1e-9);
    EXPECT_NEAR(row.Interest, e.interest, 1e-9);
    EXPECT_NEAR(row.Principal, e.principal, 1e-9);
    EXPECT_NEAR(row.Balance, e.balance, 1e-9);
  }
}

TEST(FlexAmortScheduleRecalc, AnUneditedScheduleRecalculatesToItself) {
  // A long first period on an Actual basis and a short one with points: the
  // days, fractions and odd interest survive the round trip.
  FlexAmortInputs long_ = Loan();
  long_.FirstPaymentDate = Day(2024, 2, 11);
  long_.RateBasis = 4;
  FlexAmortInputs short_ = Loan();
  short_.OriginationDate = Day(2024, 1, 12);
  short_.PointsPercent = 1;
  short_.PointsPaidHow = 2;
  FlexAmortInputs fixedPrincipal = long_;
  fixedPrincipal.Method = FlexAmortSchedule::kFixedPrincipal;
  fixedPrincipal.OddDaysPaidWhen = 2;
  FlexAmortInputs interestOnly = short_;
  interestOnly.Method = FlexAmortSchedule::kInterestOnly;
  FlexAmortInputs noInterest = short_;
  noInterest.Method = FlexAmortSchedule::kNoInterest;
  noInterest.AnnualRate = 0;
  FlexAmortInputs halfMonthly = Loan();
  halfMonthly.Acceleration = 1;
  halfMonthly.InterestOnlyPeriods = 2;
  // The short first period under each calculation and each way of paying
  // it: its interest and the payments it lowered come back unchanged.
  FlexAmortInputs reduceAll = short_;
  reduceAll.ShortPeriodPaidHow = 2;
  reduceAll.ShortPeriodCalc = 3;
  FlexAmortInputs reduceAllEntered = reduceAll;
  reduceAllEntered.PointsPercent = 0;
  reduceAllEntered.Payment = Money(900);
  reduceAllEntered.ForcePaymentCalc = false;
  reduceAllEntered.ShortPeriodCalc = 2;
  FlexAmortInputs proratedActual = reduceAll;
  proratedActual.RateBasis = 3;
  proratedActual.ShortPeriodCalc = 1;
  FlexAmortInputs reduceFirst = short_;
  reduceFirst.ShortPeriodCalc = 3;
  FlexAmortInputs fixedShort = reduceAll;
  fixedShort.Method = FlexAmortSchedule::kFixedPrincipal;
  FlexAmortInputs canadianShort = reduceAll;
  canadianShort.Method = FlexAmortSchedule::kCanadian;
  canadianShort.Compounding = 9;
  canadianShort.ShortPeriodCalc = 2;
  int index = 0;
  for (const FlexAmortInputs& in :
       {long_, short_, Loan(), fixedPrincipal, interestOnly, noInterest, halfMonthly, reduceAll,
        reduceAllEntered, proratedActual, reduceFirst, fixedShort, canadianShort}) {
    SCOPED_TRACE(index++);
    const Built built = Generate(in);
    const auto schedule = Recalculated(built.solved, built.rows);
    EXPECT_EQ(schedule->Rows, built.rows);
  }
}

TEST(FlexAmortScheduleRecalc, AnExtraPaymentShortensTheLoan) {
  Built built = Generate(Loan());
  built.rows[3].Extra = 2000;
  const auto schedule = Recalculated(built.solved, built.rows);
  // The tenth payment would overpay by 393.61 and is reduced by it.
  ExpectRows(*schedule, {{1, 888.49, 0, 100.00, 788.49, 9211.51},
                         {2, 888.49, 0, 92.12, 796.37, 8415.14},
                         {3, 888.49, 2000, 84.15, 2804.34, 5610.80},
                         {4, 888.49, 0, 56.11, 832.38, 4778.42},
                         {5, 888.49, 0, 47.78, 840.71, 3937.71},
                         {6, 888.49, 0, 39.38, 849.11, 3088.60},
                         {7, 888.49, 0, 30.89, 857.60, 2231.00},
                         {8, 888.49, 0, 22.31, 866.18, 1364.82},
                         {9, 888.49, 0, 13.65, 874.84, 489.98},
                         {10, 494.88, 0, 4.90, 489.98, 0}});
  EXPECT_NEAR(schedule->Rows[3].CumExtra, 2000, 1e-9);
  EXPECT_NEAR(schedule->Results().FinalAdjustment, -393.61, 1e-9);
  EXPECT_EQ(schedule->Results().LastPeriod, 10);
}

TEST(FlexAmortScheduleRecalc, ARateChangeRecomputesTheFreePaymentsAfterIt) {
  // From row 5 on the note rate is 18%: row 6 is the first period charged
  // at 1.5%, and its payment is PMT(1.5%, 7, 5977.91) = 905.99.
  Built built = Generate(Loan());
  for (std::size_t k = 5; k < built.rows.size(); ++k) {
    built.rows[k].NoteRate = 18;
    built.rows[k].AccrualRate = 18;
  }
  const auto schedule = Recalculated(built.solved, built.rows);
  ExpectRows(*schedule, {{1, 888.49, 0, 100.00, 788.49, 9211.51},
                         {2, 888.49, 0, 92.12, 796.37, 8415.14},
                         {3, 888.49, 0, 84.15, 804.34, 7610.80},
                         {4, 888.49, 0, 76.11, 812.38, 6798.42},
                         {5, 888.49, 0, 67.98, 820.51, 5977.91},
                         {6, 905.99, 0, 89.67, 816.32, 5161.59},
                         {7, 905.99, 0, 77.42, 828.57, 4333.02},
                         {8, 905.99, 0, 65.00, 840.99, 3492.03},
                         {9, 905.99, 0, 52.38, 853.61, 2638.42},
                         {10, 905.99, 0, 39.58, 866.41, 1772.01},
                         {11, 905.99, 0, 26.58, 879.41, 892.60},
                         {12, 905.99, 0, 13.39, 892.60, 0}});
  EXPECT_TRUE(schedule->Rows[5].RateChanged);
  EXPECT_FALSE(schedule->Rows[6].RateChanged);

  // Payments that are not free keep their amounts; the last row settles.
  for (FlexAmortRow& row : built.rows) {
    row.PaymentIsFree = false;
  }
  const auto fixed = Recalculated(built.solved, built.rows);
  EXPECT_NEAR(fixed->Rows[6].Payment, 888.49, 1e-9);
  EXPECT_NEAR(fixed->Rows.back().Balance, 0, 1e-9);
  EXPECT_GT(fixed->Results().FinalAdjustment, 0.0);
}

TEST(FlexAmortScheduleRecalc, AnAdvanceIsRepaidOverTheRest) {
  Built built = Generate(Loan());
  built.rows[4].Advance = 5000;
  const auto schedule = Recalculated(built.solved, built.rows);
  ExpectRows(*schedule, {{1, 888.49, 0, 100.00, 788.49, 9211.51},
                         {2, 888.49, 0, 92.12, 796.37, 8415.14},
                         {3, 888.49, 0, 84.15, 804.34, 7610.80},
                         {4, 888.49, 0, 76.11, 812.38, 11798.42},
                         {5, 1541.94, 0, 117.98, 1423.96, 10374.46},
                         {6, 1541.94, 0, 103.75, 1438.19, 8936.27},
                         {7, 1541.94, 0, 89.36, 1452.58, 7483.69},
                         {8, 1541.94, 0, 74.84, 1467.10, 6016.59},
                         {9, 1541.94, 0, 60.17, 1481.77, 4534.82},
                         {10, 1541.94, 0, 45.35, 1496.59, 3038.23},
                         {11, 1541.94, 0, 30.38, 1511.56, 1526.67},
                         {12, 1541.94, 0, 15.27, 1526.67, 0}});
}

TEST(FlexAmortScheduleRecalc, ASkippedPaymentIsMadeUpWhenAskedTo) {
  // Payment 3 skipped (edited to 0, no longer free): its interest is left
  // unpaid, and with "Recalc Pmt After 0 Pmt" the next payment is
  // PMT(1%, 9, 8499.29) = 992.21.
  FlexAmortInputs in = Loan();
  in.RecalcPmtAfterZero = true;
  Built built = Generate(in);
  built.rows[3].Payment = 0;
  built.rows[3].PaymentIsFree = false;
  const auto schedule = Recalculated(built.solved, built.rows);
  ExpectRows(*schedule, {{1, 888.49, 0, 100.00, 788.49, 9211.51},
                         {2, 888.49, 0, 92.12, 796.37, 8415.14},
                         {3, 0, 0, 84.15, -84.15, 8499.29},
                         {4, 992.21, 0, 84.99, 907.22, 7592.07},
                         {5, 992.21, 0, 75.92, 916.29, 6675.78},
                         {6, 992.21, 0, 66.76, 925.45, 5750.33},
                         {7, 992.21, 0, 57.50, 934.71, 4815.62},
                         {8, 992.21, 0, 48.16, 944.05, 3871.57},
                         {9, 992.21, 0, 38.72, 953.49, 2918.08},
                         {10, 992.21, 0, 29.18, 963.03, 1955.05},
                         {11, 992.21, 0, 19.55, 972.66, 982.39},
                         {12, 992.21, 0, 9.82, 982.39, 0}});
  EXPECT_NEAR(schedule->Rows[3].NegAm, 84.15, 1e-9);
  EXPECT_NEAR(schedule->Rows[3].UnpaidInterest, 84.15, 1e-9);
  EXPECT_NEAR(schedule->Rows[4].NegAm, -84.15, 1e-9);  // paid down first
  EXPECT_NEAR(schedule->Rows[4].UnpaidInterest, 0, 1e-9);
}

TEST(FlexAmortScheduleRecalc, PrepaidPrincipalPaysTheNextPrincipalWithEachPayment) {
  // Each extra is the principal the built schedule had in the next row
  // (796.37, 804.34, ...); the seventh payment finishes the loan and its
  // extra is dropped, its payment cut to what is owed (127.21 + 1.27).
  FlexAmortInputs in = Loan();
  in.Acceleration = 2;
  Built built = Generate(in);
  const auto schedule = Recalculated(built.solved, built.rows);
  ExpectRows(*schedule, {{1, 888.49, 796.37, 100.00, 1584.86, 8415.14},
                         {2, 888.49, 804.34, 84.15, 1608.68, 6806.46},
                         {3, 888.49, 812.38, 68.07, 1632.80, 5173.66},
                         {4, 888.49, 820.51, 51.74, 1657.26, 3516.40},
                         {5, 888.49, 828.71, 35.16, 1682.04, 1834.36},
                         {6, 888.49, 837.00, 18.34, 1707.15, 127.21},
                         {7, 128.48, 0, 1.27, 127.21, 0}});
  EXPECT_NEAR(schedule->Results().CumPrincipal, 10000, 1e-9);
}

TEST(FlexAmortScheduleRecalc, RowsAreAppendedWhenTheEditedLoanRunsLonger) {
  // A loan paid off in 11 of its 12 payments (1,000 a month, the eleventh
  // reduced) is edited to 700 a month in rows 2 to 10: the list ends before
  // the term with a last payment unlike the others, so a row is added with
  // that payment, and the twelfth settles the rest.
  FlexAmortInputs in = Loan();
  in.Payment = Money(1000);
  in.ForcePaymentCalc = false;
  Built built = Generate(in);
  ASSERT_EQ(built.rows.size(), 12u);
  const double eleventh = built.rows[11].Payment;
  EXPECT_LT(eleventh, 1000.0);
  for (std::size_t k = 2; k <= 10; ++k) {
    built.rows[k].Payment = 700;
  }
  const auto schedule = Recalculated(built.solved, built.rows);
  ASSERT_EQ(schedule->Rows.size(), 13u);
  EXPECT_NEAR(schedule->Rows[11].Payment, eleventh, 1e-9);
  EXPECT_EQ(schedule->Rows[12].Date, Day(2025, 1, 1));
  EXPECT_EQ(schedule->Rows[12].LabelText(), "12/01");
  EXPECT_NEAR(schedule->Rows[12].Balance, 0, 1e-9);
  EXPECT_NEAR(schedule->Results().CumPrincipal, 10000, 1e-9);
}

TEST(FlexAmortScheduleRecalc, AppendedRowsStopAtTheLastAllowedDate) {
  // Annual payments from 2076: the edited loan would need rows after
  // 1 January 2079; they are not added and no error is raised.
  FlexAmortInputs in = Loan();
  in.PaymentPeriod = 10;
  in.Compounding = 10;
  in.Term = 10;
  in.OriginationDate = Day(2075, 1, 1);
  in.FirstPaymentDate = Day(2076, 1, 1);
  in.Payment = Money(5000);
  in.ForcePaymentCalc = false;
  in.LastPeriodAdjust = 0;
  Built built = Generate(in);
  ASSERT_EQ(built.rows.size(), 4u);  // 2076, 2077, 2078 (the 2079 one raised nothing: paid off)
  built.rows[1].Payment = 100;
  built.rows[2].Payment = 100;
  const auto schedule = Recalculated(built.solved, built.rows);
  ASSERT_EQ(schedule->Rows.size(), 5u);
  EXPECT_EQ(schedule->Rows.back().Date, Day(2079, 1, 1));
  EXPECT_GT(schedule->Rows.back().Balance, 0.0);
}

TEST(FlexAmortScheduleRecalc, FixedPrincipalSpreadsAnAdvanceEvenInTheLastRow) {
  FlexAmortInputs in = Loan();
  in.Method = FlexAmortSchedule::kFixedPrincipal;
  in.Amount = Money(1200);
  in.Term = 4;
  Built built = Generate(in);
  built.rows[2].Advance = 600;  // 600 owed after the 2nd payment becomes 1,200 over 2 rows
  auto schedule = Recalculated(built.solved, built.rows);
  EXPECT_NEAR(schedule->Rows[2].Balance, 1200, 1e-9);
  EXPECT_NEAR(schedule->PrincipalPerPeriod(), 600, 1e-9);
  EXPECT_NEAR(schedule->Rows[3].Payment, 600 + 12.00, 1e-9);
  EXPECT_NEAR(schedule->Rows[4].Payment, 600 + 6.00, 1e-9);
  EXPECT_NEAR(schedule->Rows[4].Balance, 0, 1e-9);

  // An advance in the last row has no rows after it to spread over: it is
  // settled by the last payment instead of dividing by zero.
  built = Generate(in);
  built.rows[4].Advance = 600;
  schedule = Recalculated(built.solved, built.rows);
  EXPECT_NEAR(schedule->PrincipalPerPeriod(), 300, 1e-9);
  EXPECT_NEAR(schedule->Rows[4].Payment, 300 + 3.00 + 600, 1e-9);
  EXPECT_NEAR(schedule->Rows[4].Balance, 0, 1e-9);
}

TEST(FlexAmortScheduleRecalc, InterestOnlyAndNoInterestRecalculate) {
  FlexAmortInputs in = Loan();
  in.Method = FlexAmortSchedule::kInterestOnly;
  in.Term = 4;
  Built built = Generate(in);
  built.rows[2].Extra = 4000;  // paid down: later interest on 6,000
  auto schedule = Recalculated(built.solved, built.rows);
  EXPECT_NEAR(schedule->Rows[3].Interest, 60.00, 1e-9);
  EXPECT_NEAR(schedule->Rows[3].Payment, 60.00, 1e-9);
  EXPECT_NEAR(schedule->Rows[4].Payment, 60.00 + 6000, 1e-9);
  EXPECT_NEAR(schedule->Rows[4].Balance, 0, 1e-9);

  in = Loan();
  in.Method = FlexAmortSchedule::kNoInterest;
  in.AnnualRate = 0;
  in.Term = 4;
  in.Acceleration = 2;
  built = Generate(in);
  schedule = Recalculated(built.solved, built.rows);
  // 2,500 of principal and 2,500 prepaid each time: two payments.
  ASSERT_EQ(schedule->Rows.size(), 3u);
  EXPECT_NEAR(schedule->Rows[1].Extra, 2500, 1e-9);
  EXPECT_NEAR(schedule->Rows[2].Balance, 0, 1e-9);
  EXPECT_NEAR(schedule->Results().TotalInterest, 0, 1e-9);
}

TEST(FlexAmortScheduleRecalc, RefusesWhatItCannotRecalculate) {
  FlexAmortInputs in = Loan();
  in.Method = FlexAmortSchedule::kRules78;
  const Built built = Generate(in);
  Rule78AmortSchedule rules78;
  rules78.SetInputs(built.solved);
  EXPECT_EQ(ErrorCode<EScheduleException>([&] { rules78.Recalc(&built.rows); }), 237);
  EXPECT_EQ(rules78.Rows, built.rows);  // copied before refusing

  NormalAmortSchedule normal;
  normal.SetInputs(Loan());
  EXPECT_EQ(ErrorCode<EScheduleException>([&] { normal.Recalc(nullptr); }), 229);
  const NormalAmortSchedule::RowList none;
  EXPECT_EQ(ErrorCode<EScheduleException>([&] { normal.Recalc(&none); }), 229);
}

}  // namespace
}  // namespace quandrel
