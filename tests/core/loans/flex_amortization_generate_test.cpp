#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/foundation/date_arithmetic.h"
#include "core/loans/flex_amort_schedule.h"
#include "core/loans/loan_test_support.h"
#include "core/loans/normal_amort_schedule.h"

// Whole schedules of the flexible engine. The expected rows were worked
// independently in exact decimal arithmetic by the engine's rules (interest =
// the future value rounded by the cents rule, less the balance), not taken
// from this code's output.

namespace quandrel {
namespace {

using namespace quandrel::testing;

DayNumber Day(int year, int month, int day) {
  return DateFromDMY(day, month, year);
}

DayNumber Iso(const char* text) {
  int y = 0, m = 0, d = 0;
  std::sscanf(text, "%d-%d-%d", &y, &m, &d);
  return Day(y, m, d);
}

// 1,000 at 12% a year, monthly payments compounded monthly, Ordinary basis,
// six payments; the payment is solved unless given.
FlexAmortInputs SmallLoan() {
  FlexAmortInputs in;
  in.Term = 6;
  in.OriginationDate = Day(2024, 1, 1);
  in.FirstPaymentDate = Day(2024, 2, 1);
  in.Amount = Money(1000);
  in.AnnualRate = 12;
  in.PaymentPeriod = 6;
  in.Compounding = 6;
  return in;
}

// 10,000 of SmallLoan over 12 payments, lent on 12 January: a short first
// period of 20 days.
FlexAmortInputs ShortFirstLoan() {
  FlexAmortInputs in = SmallLoan();
  in.Amount = Money(10000);
  in.Term = 12;
  in.OriginationDate = Day(2024, 1, 12);
  return in;
}

std::unique_ptr<FlexAmortSchedule> Generated(const FlexAmortInputs& in) {
  auto schedule = FlexAmortSchedule::Create(in.Method);
  schedule->SetInputs(in);
  schedule->Generate();
  return schedule;
}

struct ExpectedRow {
  int period;
  const char* date;
  double payment, interest, principal, balance, negAm;
};

void ExpectRows(const FlexAmortSchedule& schedule, const std::vector<ExpectedRow>& expected) {
  ASSERT_EQ(schedule.Rows.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const FlexAmortRow& row = schedule.Rows[k];
    const ExpectedRow& e = expected[k];
    SCOPED_TRACE("row " + std::to_string(k));
    EXPECT_EQ(row.Period, e.period);
    EXPECT_EQ(row.Date, Iso(e.date));
    EXPECT_NEAR(row.Payment, e.payment, 1e-9);
    EXPECT_NEAR(row.Interest, e.interest, 1e-9);
    EXPECT_NEAR(row.Principal, e.principal, 1e-9);
    EXPECT_NEAR(row.Balance, e.balance, 1e-9);
    EXPECT_NEAR(row.NegAm, e.negAm, 1e-9);
  }
}

// ---------------------------------------------------------------------------
// The ordinary mortgage against independent figures.

TEST(FlexAmortScheduleGenerate, ThirtyYearMortgageMatchesThePaymentFormulaAndTheDecimalReplay) {
  FlexAmortInputs in = SmallLoan();
  in.Term = 360;
  in.Amount = Money(200000);
  in.AnnualRate = 6;
  const auto schedule = Generated(in);

  // PMT(0.5%, 360, 200000) = 1199.1010503... -> 1199.10.
  EXPECT_EQ(schedule->Unknown(), 4);
  EXPECT_EQ(schedule->Inputs().Payment, Money(1199.10));
  ASSERT_EQ(schedule->Rows.size(), 361u);
  const FlexAmortResults& r = schedule->Results();
  // Replayed in exact decimals: 231,677.42 of interest and a last payment
  // of 1,200.52 (the rounded payment leaves 1.42).
  EXPECT_NEAR(r.TotalInterest, 231677.42, 1e-6);
  EXPECT_NEAR(r.FinalBalance, 1.42, 1e-9);
  EXPECT_NEAR(r.FinalAdjustment, 1.42, 1e-9);
  EXPECT_NEAR(r.LastPayment, 1200.52, 1e-9);
  EXPECT_NEAR(r.CumPayments, 359 * 1199.10 + 1200.52, 1e-6);
  EXPECT_NEAR(r.CumPrincipal, 200000, 1e-6);
  // A spreadsheet's cumulative interest (CUMIPMT with the unrounded payment)
  // is 360 x 1199.1010503 - 200000 = 231,676.38; the cents differ only by
  // the rounding of the payment and of each interest.
  EXPECT_NEAR(r.TotalInterest, 231676.38, 360 * 0.005);
  EXPECT_EQ(r.LastPeriod, 360);
  EXPECT_EQ(r.LastDate, Day(2054, 1, 1));
  EXPECT_EQ(r.LastYear, 30);
}

TEST(FlexAmortScheduleGenerate, ThirtyYearMortgageRowsCarryDatesLabelsAndRunningTotals) {
  FlexAmortInputs in = SmallLoan();
  in.Term = 360;
  in.Amount = Money(200000);
  in.AnnualRate = 6;
  const auto schedule = Generated(in);
  const auto& rows = schedule->Rows;
  EXPECT_EQ(rows[0].LabelText(), "Init/1");
  EXPECT_EQ(rows[1].LabelText(), "1/01");
  EXPECT_EQ(rows[12].LabelText(), "12/01");
  EXPECT_EQ(rows[13].LabelText(), "13/02");
  EXPECT_EQ(rows[13].Date, Day(2025, 2, 1));
  EXPECT_EQ(rows[13].Year, 2);
  EXPECT_NEAR(rows[1].Interest, 1000.00, 1e-9);
  EXPECT_NEAR(rows[2].Interest, 999.00, 1e-9);  // 199,800.90 x 0.5% = 999.0045: a 0.45 remainder stays down
  EXPECT_NEAR(rows[358].Balance, 2381.74, 1e-9);
  EXPECT_NEAR(rows[359].Interest, 11.91, 1e-9);
  EXPECT_NEAR(rows[360].Interest, 5.97, 1e-9);
  EXPECT_NEAR(rows[360].Balance, 0, 1e-9);
  for (std::size_t k = 1; k < rows.size(); ++k) {
    EXPECT_NEAR(rows[k].CumInterest, rows[k - 1].CumInterest + rows[k].Interest, 1e-6);
    EXPECT_TRUE(rows[k].PaymentIsFree);  // the payment was the unknown
  }
}

// ---------------------------------------------------------------------------
// First periods and odd-days interest.

TEST(FlexAmortScheduleGenerate, LongFirstPeriodChargesOddDaysAsPaidWhenSays) {
  // First payment a month and ten days after origination: 10 odd days,
  // "Simple 360": 1000 x 12% / 360 x 10 = 3.33.
  struct Case {
    int paidWhen;
    double oddInterest;
    std::vector<ExpectedRow> rows;  // rows 0 and 1
  };
  // Rows 2 to 6 are the same whenever the first payment repays 162.55.
  const std::vector<ExpectedRow> regularTail = {{2, "2024-03-11", 172.55, 8.37, 164.18, 673.27, 0},
                                                {3, "2024-04-11", 172.55, 6.73, 165.82, 507.45, 0},
                                                {4, "2024-05-11", 172.55, 5.07, 167.48, 339.97, 0},
                                                {5, "2024-06-11", 172.55, 3.40, 169.15, 170.82, 0},
                                                {6, "2024-07-11", 172.53, 1.71, 170.82, 0, 0}};
  std::vector<Case> cases = {
      {1,  // with origination
       3.33,
       {{0, "2024-01-01", 3.33, 3.33, 0, 1000, 0}, {1, "2024-02-11", 172.55, 10.00, 162.55, 837.45, 0}}},
      {2,  // with the first payment
       3.33,
       {{0, "2024-01-01", 0, 0, 0, 1000, 0}, {1, "2024-02-11", 175.88, 13.33, 162.55, 837.45, 0}}},
      {0,  // "None": no odd interest at all
       0,
       {{0, "2024-01-01", 0, 0, 0, 1000, 0}, {1, "2024-02-11", 172.55, 10.00, 162.55, 837.45, 0}}},
  };
  for (Case& c : cases) {
    c.rows.insert(c.rows.end(), regularTail.begin(), regularTail.end());
  }
  // Amortized: financed, and the payment recomputed on 1,003.33.
  cases.push_back({3,
                   3.33,
                   {{0, "2024-01-01", 0, 0, 3.33, 1003.33, 0},
                    {1, "2024-02-11", 173.12, 10.03, 163.09, 840.24, 0},
                    {2, "2024-03-11", 173.12, 8.40, 164.72, 675.52, 0},
                    {3, "2024-04-11", 173.12, 6.76, 166.36, 509.16, 0},
                    {4, "2024-05-11", 173.12, 5.09, 168.03, 341.13, 0},
                    {5, "2024-06-11", 173.12, 3.41, 169.71, 171.42, 0},
                    {6, "2024-07-11", 173.13, 1.71, 171.42, 0, 0}}});
  for (const Case& c : cases) {
    SCOPED_TRACE("paid when " + std::to_string(c.paidWhen));
    FlexAmortInputs in = SmallLoan();
    in.FirstPaymentDate = Day(2024, 2, 11);
    in.OddDaysCalc = 2;
    in.OddDaysPaidWhen = static_cast<std::uint8_t>(c.paidWhen);
    const auto schedule = Generated(in);
    const FlexAmortResults& r = schedule->Results();
    EXPECT_EQ(r.FirstPeriodKind, FlexAmortSchedule::kLongFirst);
    EXPECT_EQ(r.WholePeriods, 1);
    EXPECT_EQ(r.OddDays, 10);
    EXPECT_NEAR(r.OddInterest, c.oddInterest, 1e-9);
    EXPECT_EQ(schedule->Inputs().Payment, Money(c.paidWhen == 3 ? 173.12 : 172.55));
    EXPECT_NEAR(schedule->Rows[0].Fraction, 1.0 / 3.0, 1e-12);
    EXPECT_EQ(schedule->Rows[0].Days, 10);
    ExpectRows(*schedule, c.rows);
  }
}

TEST(FlexAmortScheduleGenerate, OddDaysInterestByEachCalculation) {
  // 10,000 at 12%, 10 odd days before a regular month.
  struct Case {
    int calc;
    double odd;
  };
  const Case cases[] = {
      {1, 33.22},  // prorated: 10000 x (1.01^(1/3) - 1) = 33.2228
      {2, 33.33},  // 10000 x 0.12 / 360 x 10
      {3, 32.88},  // 10000 x 0.12 / 365 x 10 = 32.877
      {4, 33.22},  // daily rate of 1% a month over 30 days: 1.01^(10/30)
      {5, 32.77},  // 365-day year: 1.01^(120/365) - 1 = 0.3276698%
      {0, 0.00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("calc " + std::to_string(c.calc));
    FlexAmortInputs in = SmallLoan();
    in.Amount = Money(10000);
    in.Term = 12;
    in.FirstPaymentDate = Day(2024, 2, 11);
    in.OddDaysCalc = static_cast<std::uint8_t>(c.calc);
    const auto schedule = Generated(in);
    EXPECT_NEAR(schedule->Results().OddInterest, c.odd, 1e-9);
    EXPECT_NEAR(schedule->Rows[0].Interest, c.odd, 1e-9);
  }
}

TEST(FlexAmortScheduleGenerate, ShortFirstPeriodReducedFirstPaymentAndInAdvance) {
  // Origination 12 January, first payment 1 February: 20 days, 2/3 of a
  // month. "Prorated", its interest is 10000 x (1.01^(2/3) - 1) = 66.56; a
  // full month would have been 100.00, so "Reduce First" lowers the payment
  // by 33.44.
  FlexAmortInputs in = SmallLoan();
  in.Amount = Money(10000);
  in.Term = 12;
  in.OriginationDate = Day(2024, 1, 12);
  in.ShortPeriodPaidHow = 1;
  in.ShortPeriodCalc = 1;
  auto schedule = Generated(in);
  EXPECT_EQ(schedule->Results().FirstPeriodKind, FlexAmortSchedule::kShortFirst);
  EXPECT_EQ(schedule->Inputs().Payment, Money(888.49));
  const FlexAmortRow& first = schedule->Rows[1];
  EXPECT_NEAR(first.Interest, 66.56, 1e-9);
  EXPECT_NEAR(first.Payment, 888.49 - 33.44, 1e-9);
  EXPECT_NEAR(first.Principal, 788.49, 1e-9);  // as in a regular first month
  EXPECT_EQ(first.Days, 20);
  EXPECT_NEAR(first.Fraction, 2.0 / 3.0, 1e-12);
  EXPECT_NEAR(schedule->Results().FirstPayment, 855.05, 1e-9);

  in.ShortPeriodPaidHow = 0;  // no reduction: the full payment
  schedule = Generated(in);
  EXPECT_NEAR(schedule->Rows[1].Payment, 888.49, 1e-9);
  EXPECT_NEAR(schedule->Rows[1].Interest, 66.56, 1e-9);

  // Payment in advance: the first payment is made at origination and bears
  // no interest; the payment is the annuity-due payment.
  in = SmallLoan();
  in.Amount = Money(10000);
  in.Term = 12;
  in.FirstPaymentDate = in.OriginationDate;
  schedule = Generated(in);
  EXPECT_EQ(schedule->Inputs().Payment, Money(879.69));
  EXPECT_EQ(schedule->Rows[1].Date, Day(2024, 1, 1));
  EXPECT_EQ(schedule->Rows[1].Fraction, 0.0);
  EXPECT_NEAR(schedule->Rows[1].Interest, 0, 1e-9);
  EXPECT_NEAR(schedule->Rows[1].Balance, 10000 - 879.69, 1e-9);
  EXPECT_NEAR(schedule->Rows[2].Interest, 91.20, 1e-9);
}

TEST(FlexAmortScheduleGenerate, AReductionLargerThanThePaymentLeavesNothingToPay) {
  // Annual payments with the first due a month after origination: the
  // interest not accrued is larger than the payment itself.
  FlexAmortInputs in = SmallLoan();
  in.Amount = Money(10000);
  in.Payment = Money(50);
  in.ForcePaymentCalc = false;
  in.PaymentPeriod = 10;
  in.Compounding = 10;
  in.ShortPeriodPaidHow = 1;
  const auto schedule = Generated(in);
  EXPECT_EQ(schedule->Results().FirstPeriodKind, FlexAmortSchedule::kShortFirst);
  EXPECT_EQ(schedule->Rows[1].Payment, 0.0);
  EXPECT_GT(schedule->Rows[1].NegAm, 0.0);
}

// 10,000 at 12% over 12 monthly payments, lent on 12 January 2024 with the
// first payment on 1 February: a short first period of 20 days (2/3 of a
// month), under each short period calculation and each way of paying it.
// Worked in exact decimals from the rules:
// - the short period's interest: "Prorated" 10000 x (1.01^(2/3) - 1) = 66.56,
//   "Simple 360" 10000 x 0.12 x 20/360 = 66.67, "Simple 365" ... x 20/365 =
//   65.75; a full month is 100.00, so the saving is 33.44, 33.33 or 34.25;
// - "Reduce First" takes the saving off the first payment;
// - "Reduce All" takes off every payment the level payment that repays the
//   saving, due on the first payment date, over the 12 payments:
//   PMT(12, 1%, saving / 1.01) = 2.94, 2.93 or 3.01;
// - the later rows: interest = balance x 1.01 rounded by the cents rule, less
//   the balance; the last payment takes what is left.
// On the Actual/365 basis (simple interest by the calendar, the loan
// equation's rate 12% x 30/365) the basis counts the short period's days
// itself: 10000 x 0.12 x 20/365 = 65.75 whatever the calculation, against a
// full period of 31 days (101.92).
TEST(FlexAmortScheduleGenerate, ShortFirstPeriodUnderEachCalculationAndEachWayOfPayingIt) {
  struct Row {
    double interest, payment, balance;
  };
  struct Case {
    int basis, calc, paidHow;
    double entered;  // 0: the payment is solved
    double payment;  // the payment as solved or entered
    Row first, second;
    double lastInterest, lastPayment;
  };
  const Case cases[] = {
      // Ordinary, payment solved (888.49 for a regular first month).
      {0, 1, 0, 0, 888.49, {66.56, 888.49, 9178.07}, {91.78, 888.49, 8381.36}, 8.43, 851.16},
      {0, 1, 1, 0, 888.49, {66.56, 855.05, 9211.51}, {92.12, 888.49, 8415.14}, 8.80, 888.47},
      {0, 1, 2, 0, 888.49, {66.56, 885.55, 9181.01}, {91.81, 885.55, 8387.27}, 8.77, 885.50},
      {0, 2, 0, 0, 888.49, {66.67, 888.49, 9178.18}, {91.78, 888.49, 8381.47}, 8.43, 851.28},
      {0, 2, 1, 0, 888.49, {66.67, 855.16, 9211.51}, {92.12, 888.49, 8415.14}, 8.80, 888.47},
      {0, 2, 2, 0, 888.49, {66.67, 885.56, 9181.11}, {91.81, 885.56, 8387.36}, 8.77, 885.50},
      {0, 3, 0, 0, 888.49, {65.75, 888.49, 9177.26}, {91.77, 888.49, 8380.54}, 8.42, 850.25},
      {0, 3, 1, 0, 888.49, {65.75, 854.24, 9211.51}, {92.12, 888.49, 8415.14}, 8.80, 888.47},
      {0, 3, 2, 0, 888.49, {65.75, 885.48, 9180.27}, {91.80, 885.48, 8386.59}, 8.77, 885.43},
      // Ordinary, 900.00 entered: the loan is repaid early in the last payment.
      {0, 1, 0, 900, 900.00, {66.56, 900.00, 9166.56}, {91.67, 900.00, 8358.23}, 7.10, 716.70},
      {0, 1, 1, 900, 900.00, {66.56, 866.56, 9200.00}, {92.00, 900.00, 8392.00}, 7.47, 754.00},
      {0, 1, 2, 900, 900.00, {66.56, 897.06, 9169.50}, {91.70, 897.06, 8364.14}, 7.44, 751.04},
      {0, 2, 0, 900, 900.00, {66.67, 900.00, 9166.67}, {91.67, 900.00, 8358.34}, 7.10, 716.82},
      {0, 2, 1, 900, 900.00, {66.67, 866.67, 9200.00}, {92.00, 900.00, 8392.00}, 7.47, 754.00},
      {0, 2, 2, 900, 900.00, {66.67, 897.07, 9169.60}, {91.70, 897.07, 8364.23}, 7.44, 751.05},
      {0, 3, 0, 900, 900.00, {65.75, 900.00, 9165.75}, {91.66, 900.00, 8357.41}, 7.09, 715.79},
      {0, 3, 1, 900, 900.00, {65.75, 865.75, 9200.00}, {92.00, 900.00, 8392.00}, 7.47, 754.00},
      {0, 3, 2, 900, 900.00, {65.75, 896.99, 9168.76}, {91.69, 896.99, 8363.46}, 7.44, 750.97},
      // Actual/365: the same interest under every calculation.
      {4, 1, 1, 0, 887.72, {65.75, 851.55, 9214.20}, {87.85, 887.72, 8414.33}, 9.06, 897.86},
      {4, 2, 0, 0, 887.72, {65.75, 887.72, 9178.03}, {87.51, 887.72, 8377.82}, 8.65, 857.53},
      {4, 2, 1, 0, 887.72, {65.75, 851.55, 9214.20}, {87.85, 887.72, 8414.33}, 9.06, 897.86},
      {4, 3, 2, 0, 887.72, {65.75, 884.54, 9181.21}, {87.54, 884.54, 8384.21}, 9.03, 894.68},
      {4, 3, 2, 900, 900.00, {65.75, 896.82, 9168.93}, {87.42, 896.82, 8359.53}, 7.58, 751.20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("basis " + std::to_string(c.basis) + " calculation " + std::to_string(c.calc) + " paid " +
                 std::to_string(c.paidHow) + " entered " + std::to_string(c.entered));
    FlexAmortInputs in = ShortFirstLoan();
    in.RateBasis = static_cast<std::uint8_t>(c.basis);
    in.Compounding = c.basis == 0 ? 6 : 11;
    in.ShortPeriodCalc = static_cast<std::uint8_t>(c.calc);
    in.ShortPeriodPaidHow = static_cast<std::uint8_t>(c.paidHow);
    if (c.entered > 0) {
      in.Payment = Money(c.entered);
      in.ForcePaymentCalc = false;
    }
    const auto schedule = Generated(in);
    ASSERT_EQ(schedule->Results().FirstPeriodKind, FlexAmortSchedule::kShortFirst);
    EXPECT_EQ(schedule->Inputs().Payment, Money(c.payment));
    ASSERT_EQ(schedule->Rows.size(), 13u);
    const Row* expected[] = {&c.first, &c.second};
    for (std::size_t k = 1; k <= 2; ++k) {
      const FlexAmortRow& row = schedule->Rows[k];
      SCOPED_TRACE("row " + std::to_string(k));
      EXPECT_NEAR(row.Interest, expected[k - 1]->interest, 1e-9);
      EXPECT_NEAR(row.Payment, expected[k - 1]->payment, 1e-9);
      EXPECT_NEAR(row.Balance, expected[k - 1]->balance, 1e-9);
    }
    EXPECT_EQ(schedule->Rows[1].Days, 20);
    EXPECT_NEAR(schedule->Results().FirstPayment, c.first.payment, 1e-9);
    const FlexAmortRow& last = schedule->Rows.back();
    EXPECT_EQ(last.Period, 12);
    EXPECT_NEAR(last.Interest, c.lastInterest, 1e-9);
    EXPECT_NEAR(last.Payment, c.lastPayment, 1e-9);
    EXPECT_NEAR(last.Balance, 0.0, 1e-9);
  }
}

TEST(FlexAmortScheduleGenerate, ReduceAllKeepsTheRegularPaymentSoASecondCalcBuildsTheSameRows) {
  // The payment solved is the regular one (888.49) and the rows pay it less
  // the spread saving (885.56); calculating again with that payment as
  // entered, solved or not, spreads the saving once, not twice.
  FlexAmortInputs in = ShortFirstLoan();
  in.ShortPeriodPaidHow = 2;
  const auto first = Generated(in);
  EXPECT_EQ(first->Inputs().Payment, Money(888.49));
  EXPECT_NEAR(first->Rows[5].Payment, 885.56, 1e-9);
  for (const bool force : {true, false}) {
    SCOPED_TRACE(force);
    FlexAmortInputs again = first->Inputs();
    again.ForcePaymentCalc = force;
    const auto second = Generated(again);
    EXPECT_EQ(second->Inputs().Payment, Money(888.49));
    ASSERT_EQ(second->Rows.size(), first->Rows.size());
    for (std::size_t k = 0; k < first->Rows.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_NEAR(second->Rows[k].Payment, first->Rows[k].Payment, 1e-9);
      EXPECT_NEAR(second->Rows[k].Balance, first->Rows[k].Balance, 1e-9);
    }
  }
}

TEST(FlexAmortScheduleGenerate, AShortPeriodDearerThanAFullOneLeavesThePayments) {
  // Semiannual payments on the Ordinary/365 basis: a period is 180/365 of a
  // year, 10000 x 0.12 x 180/365 = 591.78 (payment 2,880.49 over four).
  // From 2 January to 30 June 2024 is 179/180 of a period but 180 calendar
  // days: "Simple 360" charges 10000 x 0.12 x 180/360 = 600.00, more than a
  // full period, and no payment is raised for it; "Prorated" charges
  // 10000 x (1.0591780...^(179/180) - 1) = 588.40 and "Reduce First" takes
  // the 3.38 saved off the first payment.
  FlexAmortInputs in = SmallLoan();
  in.Amount = Money(10000);
  in.Term = 4;
  in.OriginationDate = Day(2024, 1, 2);
  in.FirstPaymentDate = Day(2024, 6, 30);
  in.PaymentPeriod = 9;
  in.Compounding = 9;
  in.RateBasis = 1;
  for (int paidHow = 0; paidHow <= 2; ++paidHow) {
    SCOPED_TRACE(paidHow);
    in.ShortPeriodPaidHow = static_cast<std::uint8_t>(paidHow);
    const auto schedule = Generated(in);
    EXPECT_EQ(schedule->Results().FirstPeriodKind, FlexAmortSchedule::kShortFirst);
    EXPECT_EQ(schedule->Inputs().Payment, Money(2880.49));
    EXPECT_NEAR(schedule->Rows[1].Interest, 600.00, 1e-9);
    EXPECT_NEAR(schedule->Rows[1].Payment, 2880.49, 1e-9);
    EXPECT_NEAR(schedule->Rows[2].Payment, 2880.49, 1e-9);
  }
  in.ShortPeriodCalc = 1;
  in.ShortPeriodPaidHow = 1;
  const auto schedule = Generated(in);
  EXPECT_NEAR(schedule->Rows[1].Interest, 588.40, 1e-9);
  EXPECT_NEAR(schedule->Rows[1].Payment, 2880.49 - 3.38, 1e-9);
}

TEST(FlexAmortScheduleGenerate, ExtraWholePeriodsOfALongFirstPeriodAreOddDaysOnEveryBasis) {
  // Two months and three days before the first payment: the odd days are
  // the 30 days of the extra month plus 3 (Ordinary) and the calendar days
  // to one month before the first payment (Actual).
  FlexAmortInputs in = SmallLoan();
  in.FirstPaymentDate = Day(2024, 3, 4);
  in.OddDaysCalc = 2;
  auto schedule = Generated(in);
  EXPECT_EQ(schedule->Results().WholePeriods, 2);
  EXPECT_EQ(schedule->Rows[0].Days, 33);
  EXPECT_NEAR(schedule->Results().OddInterest, 11.00, 1e-9);  // 1000 x 0.12 / 360 x 33
  in.RateBasis = 3;
  schedule = Generated(in);
  EXPECT_EQ(schedule->Rows[0].Days, 34);  // 1 January to 4 February
  EXPECT_EQ(schedule->Rows[1].Days, 29);  // 4 February to 4 March 2024
}

// ---------------------------------------------------------------------------
// Points.

TEST(FlexAmortScheduleGenerate, PointsArePaidOnceAsTheSettingSays) {
  struct Case {
    int how;
    Currency payment;
    std::vector<ExpectedRow> rows;
  };
  const std::vector<Case> cases = {
      {1,
       Money(172.55),
       {{0, "2024-01-01", 20.00, 20.00, 0, 1000, 0},
        {1, "2024-02-01", 172.55, 10.00, 162.55, 837.45, 0},
        {2, "2024-03-01", 172.55, 8.37, 164.18, 673.27, 0},
        {3, "2024-04-01", 172.55, 6.73, 165.82, 507.45, 0},
        {4, "2024-05-01", 172.55, 5.07, 167.48, 339.97, 0},
        {5, "2024-06-01", 172.55, 3.40, 169.15, 170.82, 0},
        {6, "2024-07-01", 172.53, 1.71, 170.82, 0, 0}}},
      {2,
       Money(172.55),
       {{0, "2024-01-01", 0, 0, 0, 1000, 0},
        {1, "2024-02-01", 192.55, 30.00, 162.55, 837.45, 0},
        {2, "2024-03-01", 172.55, 8.37, 164.18, 673.27, 0},
        {3, "2024-04-01", 172.55, 6.73, 165.82, 507.45, 0},
        {4, "2024-05-01", 172.55, 5.07, 167.48, 339.97, 0},
        {5, "2024-06-01", 172.55, 3.40, 169.15, 170.82, 0},
        {6, "2024-07-01", 172.53, 1.71, 170.82, 0, 0}}},
      {3,  // financed: the payment is solved on 1,020
       Money(176.00),
       {{0, "2024-01-01", 0, 0, 20.00, 1020.00, 0},
        {1, "2024-02-01", 176.00, 10.20, 165.80, 854.20, 0},
        {2, "2024-03-01", 176.00, 8.54, 167.46, 686.74, 0},
        {3, "2024-04-01", 176.00, 6.87, 169.13, 517.61, 0},
        {4, "2024-05-01", 176.00, 5.18, 170.82, 346.79, 0},
        {5, "2024-06-01", 176.00, 3.47, 172.53, 174.26, 0},
        {6, "2024-07-01", 176.00, 1.74, 174.26, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("points paid how " + std::to_string(c.how));
    FlexAmortInputs in = SmallLoan();
    in.PointsPercent = 2;
    in.PointsPaidHow = static_cast<std::uint8_t>(c.how);
    const auto schedule = Generated(in);
    EXPECT_NEAR(schedule->Results().PointsAmount, 20.00, 1e-9);
    EXPECT_EQ(schedule->Inputs().Payment, c.payment);
    ExpectRows(*schedule, c.rows);
  }
}

TEST(FlexAmortScheduleGenerate, PointsOnAnAmountStillToBeSolvedAreDropped) {
  FlexAmortInputs in = SmallLoan();
  in.Amount = Currency{};
  in.Payment = Money(172.55);
  in.PointsPercent = 2;
  const auto schedule = Generated(in);
  EXPECT_EQ(schedule->Unknown(), 1);
  EXPECT_EQ(schedule->Results().PointsAmount, 0.0);
  EXPECT_NEAR(schedule->Inputs().Amount.ToDouble(), 1000.00, 0.011);
  for (const FlexAmortRow& row : schedule->Rows) {
    EXPECT_FALSE(row.PaymentIsFree);  // the payment was not the unknown
  }
}

// ---------------------------------------------------------------------------
// Interest-only start, negative amortization, the US Rule.

TEST(FlexAmortScheduleGenerate, InterestOnlyPeriodsComeBeforeTheLevelPayments) {
  // Three interest-only months, then PMT(1%, 9, 10000) = 1,167.40.
  FlexAmortInputs in = SmallLoan();
  in.Amount = Money(10000);
  in.Term = 12;
  in.InterestOnlyPeriods = 3;
  const auto schedule = Generated(in);
  EXPECT_EQ(schedule->Inputs().Payment, Money(1167.40));
  ExpectRows(*schedule, {{0, "2024-01-01", 0, 0, 0, 10000, 0},
                         {1, "2024-02-01", 100.00, 100.00, 0, 10000, 0},
                         {2, "2024-03-01", 100.00, 100.00, 0, 10000, 0},
                         {3, "2024-04-01", 100.00, 100.00, 0, 10000, 0},
                         {4, "2024-05-01", 1167.40, 100.00, 1067.40, 8932.60, 0},
                         {5, "2024-06-01", 1167.40, 89.33, 1078.07, 7854.53, 0},
                         {6, "2024-07-01", 1167.40, 78.55, 1088.85, 6765.68, 0},
                         {7, "2024-08-01", 1167.40, 67.66, 1099.74, 5665.94, 0},
                         {8, "2024-09-01", 1167.40, 56.66, 1110.74, 4555.20, 0},
                         {9, "2024-10-01", 1167.40, 45.55, 1121.85, 3433.35, 0},
                         {10, "2024-11-01", 1167.40, 34.33, 1133.07, 2300.28, 0},
                         {11, "2024-12-01", 1167.40, 23.00, 1144.40, 1155.88, 0},
                         {12, "2025-01-01", 1167.44, 11.56, 1155.88, 0, 0}});
}

TEST(FlexAmortScheduleGenerate,
     PaymentBelowTheInterestAmortizesNegativelyAndTheUSRuleStopsInterestOnInterest) {
  FlexAmortInputs in = SmallLoan();
  in.Amount = Money(10000);
  in.Payment = Money(50);
  in.ForcePaymentCalc = false;
  in.LastPeriodAdjust = 0;
  auto schedule = Generated(in);
  EXPECT_EQ(schedule->Unknown(), 0);
  ExpectRows(*schedule, {{0, "2024-01-01", 0, 0, 0, 10000, 0},
                         {1, "2024-02-01", 50, 100.00, -50.00, 10050.00, 50.00},
                         {2, "2024-03-01", 50, 100.50, -50.50, 10100.50, 50.50},
                         {3, "2024-04-01", 50, 101.01, -51.01, 10151.51, 51.01},
                         {4, "2024-05-01", 50, 101.52, -51.52, 10203.03, 51.52},
                         {5, "2024-06-01", 50, 102.03, -52.03, 10255.06, 52.03},
                         {6, "2024-07-01", 50, 102.55, -52.55, 10307.61, 52.55}});
  EXPECT_NEAR(schedule->Rows[6].UnpaidInterest, 307.61, 1e-9);

  // Under the US Rule the unpaid interest earns none: 100.00 every month.
  in.USRule = true;
  in.Compounding = 6;
  schedule = Generated(in);
  ExpectRows(*schedule, {{0, "2024-01-01", 0, 0, 0, 10000, 0},
                         {1, "2024-02-01", 50, 100.00, -50.00, 10050.00, 50.00},
                         {2, "2024-03-01", 50, 100.00, -50.00, 10100.00, 50.00},
                         {3, "2024-04-01", 50, 100.00, -50.00, 10150.00, 50.00},
                         {4, "2024-05-01", 50, 100.00, -50.00, 10200.00, 50.00},
                         {5, "2024-06-01", 50, 100.00, -50.00, 10250.00, 50.00},
                         {6, "2024-07-01", 50, 100.00, -50.00, 10300.00, 50.00}});
  EXPECT_NEAR(schedule->Rows[6].UnpaidInterest, 300.00, 1e-9);
}

// ---------------------------------------------------------------------------
// Balloon, half-monthly acceleration, the last row.

TEST(FlexAmortScheduleGenerate, BalloonLoanEndsAtTheBalloonPeriodWithTheBalanceDue) {
  // 100,000 at 6% over 30 years, a balloon of 94,000 due with payment 60:
  // the payment is solved so that the balance before the balloon plus its
  // interest is what is due.
  FlexAmortInputs in = SmallLoan();
  in.Amount = Money(100000);
  in.AnnualRate = 6;
  in.Term = 360;
  in.BalloonPeriod = 60;
  in.BalloonAmount = Money(94000);
  in.ForcePaymentCalc = false;
  in.LastPeriodAdjust = 0;  // a balloon always settles the last row
  const auto schedule = Generated(in);
  EXPECT_EQ(schedule->Unknown(), 4);
  EXPECT_EQ(schedule->Inputs().Payment, Money(594.52));
  ASSERT_EQ(schedule->Rows.size(), 61u);
  const FlexAmortRow& before = schedule->Rows[59];
  const FlexAmortRow& last = schedule->Rows[60];
  EXPECT_EQ(last.Date, Day(2029, 1, 1));
  EXPECT_NEAR(last.Payment, before.Balance + last.Interest, 1e-9);
  EXPECT_NEAR(last.Balance, 0, 1e-9);
  EXPECT_NEAR(last.Payment, 94000, 0.5);
  // Optimizing leaves a balloon loan alone: its last balance is the balloon.
  in.OptimizePayments = true;
  const auto optimized = Generated(in);
  EXPECT_EQ(optimized->Inputs().Payment, Money(594.52));
  EXPECT_EQ(optimized->Rows, schedule->Rows);
  // The interest of every row is the cents-rounded 0.5% of the balance.
  for (std::size_t k = 1; k < schedule->Rows.size(); ++k) {
    const double b = schedule->Rows[k - 1].Balance;
    EXPECT_NEAR(schedule->Rows[k].Interest, std::round(b * 0.005 * 100) / 100, 0.0100001);
  }
}

TEST(FlexAmortScheduleGenerate, HalfMonthlyTurnsMonthlyPaymentsIntoBiWeeklyHalves) {
  // 166,791.61 is the amount 1,000.00 a month repays in 360 months at 6%.
  FlexAmortInputs in = SmallLoan();
  in.Amount = Money(166791.61);
  in.AnnualRate = 6;
  in.Term = 360;
  in.Acceleration = 1;
  in.OddDaysPaidWhen = 0;
  const auto schedule = Generated(in);
  const auto& rows = schedule->Rows;
  EXPECT_NEAR(rows[1].Payment, 500.00, 1e-9);
  EXPECT_EQ(rows[2].Date - rows[1].Date, 14);
  EXPECT_EQ(rows[1].RowPaymentPeriod, 3);
  EXPECT_LT(rows.back().Period, 720);
  EXPECT_NEAR(rows.back().Balance, 0, 1e-9);
  EXPECT_EQ(schedule->Inputs().Payment, Money(1000));  // the monthly payment solved

  // Odd-days interest amortized: the monthly payment is solved again on the
  // larger balance (PMT(0.5%, 360, 166791.61 + odd interest)) and halved.
  in.OddDaysPaidWhen = 3;
  const auto amortized = Generated(in);
  const double odd = amortized->Results().OddInterest;
  EXPECT_GT(odd, 0.0);
  const double monthly = (166791.61 + odd) * 0.005 / (1 - std::pow(1.005, -360));
  EXPECT_NEAR(amortized->Inputs().Payment.ToDouble(), monthly, 0.005);
  EXPECT_NEAR(amortized->Rows[1].Payment, std::round(amortized->Inputs().Payment.ToDouble() * 50) / 100,
              1e-9);
  EXPECT_LT(amortized->Rows.back().Period, 720);
}

TEST(FlexAmortScheduleGenerate, LastPaymentSettlesTheFinalBalance) {
  // 1,000 at 12% with a payment of 173.08: the sixth payment would overpay
  // by 3.27 (worked in decimals).
  FlexAmortInputs in = SmallLoan();
  in.Payment = Money(173.08);
  in.ForcePaymentCalc = false;
  struct Case {
    int adjust;
    double lastPayment, lastInterest, lastBalance, finalAdjustment;
  };
  const Case cases[] = {
      {0, 173.08, 1.68, -3.27, 0},
      {1, 169.81, 1.68, 0, -3.27},
      {2, 169.81, 1.68, 0, -3.27},  // an overpayment always lowers the payment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("adjust " + std::to_string(c.adjust));
    in.LastPeriodAdjust = static_cast<std::uint8_t>(c.adjust);
    const auto schedule = Generated(in);
    const FlexAmortRow& last = schedule->Rows.back();
    EXPECT_EQ(last.Period, 6);
    EXPECT_NEAR(schedule->Results().FinalBalance, -3.27, 1e-9);
    EXPECT_NEAR(last.Payment, c.lastPayment, 1e-9);
    EXPECT_NEAR(last.Interest, c.lastInterest, 1e-9);
    EXPECT_NEAR(last.Balance, c.lastBalance, 1e-9);
    EXPECT_NEAR(schedule->Results().FinalAdjustment, c.finalAdjustment, 1e-9);
    EXPECT_NEAR(last.Principal, last.Payment - last.Interest, 1e-9);
  }

  // Underpaid by 0.11 with 172.53: "Increase Payment" adds it, "Reduce
  // Interest" takes it from the last interest.
  in.Payment = Money(172.53);
  in.LastPeriodAdjust = 1;
  auto schedule = Generated(in);
  const double owed = schedule->Results().FinalBalance;
  EXPECT_GT(owed, 0.0);
  EXPECT_NEAR(schedule->Rows.back().Payment, 172.53 + owed, 1e-9);
  in.LastPeriodAdjust = 2;
  schedule = Generated(in);
  EXPECT_NEAR(schedule->Rows.back().Payment, 172.53, 1e-9);
  EXPECT_NEAR(schedule->Results().FinalAdjustment, -owed, 1e-9);
  EXPECT_NEAR(schedule->Results().TotalInterest, schedule->Rows.back().CumInterest, 1e-9);
}

// ---------------------------------------------------------------------------
// Dates.

TEST(FlexAmortScheduleGenerate, PaymentDatesFollowTheMonthEndAndWeekendRules) {
  struct Case {
    const char* first;
    int lastDayOfMonth, weekend;
    std::vector<const char*> dates;  // rows 1..
  };
  const std::vector<Case> cases = {
      {"2024-04-30", 1, 0, {"2024-04-30", "2024-05-31", "2024-06-30", "2024-07-31"}},
      {"2024-04-30", 0, 0, {"2024-04-30", "2024-05-30", "2024-06-30", "2024-07-30"}},
      {"2024-01-31", 1, 0, {"2024-01-31", "2024-02-29", "2024-03-31", "2024-04-30"}},
      // 1 June 2024 is a Saturday, 1 September a Sunday: "Force Monday".
      {"2024-05-01", 0, 3, {"2024-05-01", "2024-06-03", "2024-07-01", "2024-08-01"}},
      // "Closest Day": Saturday back to Friday 31 May, then 1 July again.
      {"2024-05-01", 0, 1, {"2024-05-01", "2024-05-31", "2024-07-01", "2024-08-01"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    FlexAmortInputs in = SmallLoan();
    in.Term = 4;
    in.OriginationDate = AddDaysMonthsYears(Iso(c.first), 0, -1, 0);
    in.FirstPaymentDate = Iso(c.first);
    in.LastDayOfMonth = static_cast<std::uint8_t>(c.lastDayOfMonth);
    in.WeekendAdjust = static_cast<std::uint8_t>(c.weekend);
    in.OddDaysPaidWhen = 0;
    const auto schedule = Generated(in);
    ASSERT_EQ(schedule->Rows.size(), c.dates.size() + 1);
    for (std::size_t k = 0; k < c.dates.size(); ++k) {
      EXPECT_EQ(schedule->Rows[k + 1].Date, Iso(c.dates[k])) << "row " << k + 1;
    }
  }
}

TEST(FlexAmortScheduleGenerate, TwiceMonthlyPaymentsFollowTheirDays) {
  struct Case {
    int rule;
    const char* first;
    std::vector<const char*> dates;
  };
  const std::vector<Case> cases = {
      {0, "2024-01-15", {"2024-01-15", "2024-02-01", "2024-02-15", "2024-03-01"}},
      {2, "2024-01-15", {"2024-01-15", "2024-01-31", "2024-02-15", "2024-02-29"}},
      {12, "2024-01-12", {"2024-01-12", "2024-01-26", "2024-02-09", "2024-02-23"}},  // 2nd & 4th Friday
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    FlexAmortInputs in = SmallLoan();
    in.Term = 4;
    in.PaymentPeriod = 4;
    in.Compounding = 4;
    in.TwiceMonthlyDays = static_cast<std::uint8_t>(c.rule);
    in.FirstPaymentDate = Iso(c.first);
    in.OriginationDate = in.FirstPaymentDate - 15;
    in.OddDaysPaidWhen = 0;
    const auto schedule = Generated(in);
    ASSERT_EQ(schedule->Rows.size(), c.dates.size() + 1);
    for (std::size_t k = 0; k < c.dates.size(); ++k) {
      EXPECT_EQ(schedule->Rows[k + 1].Date, Iso(c.dates[k])) << "row " << k + 1;
      EXPECT_EQ(schedule->Rows[k + 1].Days, 15);
    }
  }
}

TEST(FlexAmortScheduleGenerate, InterestForAPartOfAPeriodUsesTheSameRule) {
  // Half a month on 9,211.51 at 1% a month: 9211.51 x (1.01^0.5 - 1) = 45.94.
  const auto schedule = Generated([] {
    FlexAmortInputs in = SmallLoan();
    in.Amount = Money(10000);
    in.Term = 12;
    return in;
  }());
  FlexAmortRow row = schedule->Rows[1];
  EXPECT_NEAR(schedule->InterestForPeriod(row, row.Date + 15, 15, 0.5), 45.94, 1e-9);
  EXPECT_NEAR(row.PeriodicRate, 0.01, 1e-15);
}

TEST(FlexAmortScheduleGenerate, NoRowMayBeDatedAfterTheFirstOf2079) {
  // Daily payments from 2 January 2026: payment 19,358 falls on 1 January
  // 2079, the last allowed date. A payment of 10 a day is below the interest,
  // so the schedule runs its whole term and the last payment settles it.
  FlexAmortInputs in = SmallLoan();
  in.PaymentPeriod = 1;
  in.Compounding = 1;
  in.Amount = Money(100000);
  in.AnnualRate = 5;
  in.Payment = Money(10);
  in.ForcePaymentCalc = false;
  in.OriginationDate = Day(2026, 1, 1);
  in.FirstPaymentDate = Day(2026, 1, 2);
  in.Term = 19358;
  const auto schedule = Generated(in);
  EXPECT_EQ(schedule->Rows.back().Date, Day(2079, 1, 1));
  EXPECT_EQ(schedule->Rows.back().Period, 19358);
  EXPECT_EQ(schedule->Rows.back().LabelText(), "19358/53");
  EXPECT_NEAR(schedule->Rows.back().Balance, 0, 1e-9);
  EXPECT_NEAR(schedule->Results().CumPrincipal, 100000, 1e-6);

  in.Term = 19359;
  EXPECT_EQ(ErrorCode<EScheduleException>([&] { Generated(in); }), 221);
  in.Term = 12;
  in.FirstPaymentDate = Day(2079, 1, 2);
  EXPECT_EQ(ErrorCode<EScheduleException>([&] { Generated(in); }), 221);
}

// ---------------------------------------------------------------------------
// Rate bases and compounding.

TEST(FlexAmortScheduleGenerate, ActualBasesChargeInterestByCalendarDays) {
  FlexAmortInputs in = SmallLoan();
  in.Amount = Money(10000);
  in.Term = 12;
  in.RateBasis = 3;  // Actual/360, monthly compounding: a daily rate of 1.01^(1/30) - 1
  const auto schedule = Generated(in);
  const auto& rows = schedule->Rows;
  EXPECT_EQ(rows[1].Days, 31);
  EXPECT_EQ(rows[2].Days, 29);                  // February 2024
  EXPECT_NEAR(rows[1].Interest, 103.35, 1e-9);  // 10000 x (1.01^(31/30) - 1) = 103.350
  const double b = rows[1].Balance;
  EXPECT_NEAR(rows[2].Interest, std::round(b * (std::pow(1.01, 29.0 / 30.0) - 1) * 100) / 100, 1e-9);
  EXPECT_EQ(schedule->Inputs().Payment, Money(888.49));  // solved on Ordinary/360
}

TEST(FlexAmortScheduleGenerate, CanadianCompoundsSemiannually) {
  // 12% compounded semiannually is 1.06^(1/6) - 1 = 0.975879% a month.
  FlexAmortInputs in = SmallLoan();
  in.Method = 1;
  in.Compounding = 9;
  in.Amount = Money(10000);
  in.Term = 12;
  const auto schedule = Generated(in);
  EXPECT_NEAR(schedule->Rows[1].Interest, 97.59, 1e-9);
  EXPECT_EQ(schedule->Inputs().Payment, Money(887.13));
  EXPECT_NEAR(schedule->Rows.back().Balance, 0, 1e-9);
}

// ---------------------------------------------------------------------------
// Solving the unknown.

TEST(FlexAmortScheduleGenerate, SolvesEachUnknownAndTheScheduleReproducesIt) {
  const FlexAmortInputs base = [] {
    FlexAmortInputs in = SmallLoan();
    in.Amount = Money(10000);
    in.Term = 12;
    in.Payment = Money(888.49);
    in.ForcePaymentCalc = false;
    return in;
  }();
  FlexAmortInputs in = base;
  in.Amount = Currency{};
  auto schedule = Generated(in);
  EXPECT_EQ(schedule->Unknown(), 1);
  EXPECT_EQ(schedule->Inputs().Amount, Money(10000.02));  // 888.49 x 11.2550775

  in = base;
  in.Term = 0;
  schedule = Generated(in);
  EXPECT_EQ(schedule->Unknown(), 2);
  EXPECT_EQ(schedule->Inputs().Term, 12);
  EXPECT_EQ(schedule->Results().LastPeriod, 12);

  in = base;
  in.AnnualRate = 0;
  schedule = Generated(in);
  EXPECT_EQ(schedule->Unknown(), 3);
  EXPECT_NEAR(schedule->Inputs().AnnualRate, 12.0, 0.001);

  // With interest-only periods the solved term counts them too.
  in = base;
  in.Term = 0;
  in.Payment = Money(1167.40);
  in.InterestOnlyPeriods = 3;
  schedule = Generated(in);
  EXPECT_EQ(schedule->Inputs().Term, 12);
  EXPECT_NEAR(schedule->Rows.back().Balance, 0, 1e-9);
  EXPECT_EQ(schedule->Rows.back().Period, 12);
}

TEST(FlexAmortScheduleGenerate, OnePaymentLoanChargesSimpleDailyInterest) {
  // 10,000 for 91 days at 12% on the 360-day year: 10000 x 0.12/360 x 91.
  FlexAmortInputs in = SmallLoan();
  in.Amount = Money(10000);
  in.Term = 1;
  in.FirstPaymentDate = Day(2024, 4, 1);
  auto schedule = Generated(in);
  ASSERT_EQ(schedule->Rows.size(), 2u);
  EXPECT_NEAR(schedule->Rows[1].Interest, 303.33, 1e-9);
  EXPECT_EQ(schedule->Inputs().Payment, Money(10303.33));
  EXPECT_NEAR(schedule->Rows[1].Balance, 0, 1e-9);

  // The same date for both (in advance) leaves no time for interest: the
  // payment is the amount, not a division by zero.
  in.FirstPaymentDate = in.OriginationDate;
  schedule = Generated(in);
  EXPECT_EQ(schedule->Inputs().Payment, Money(10000));
  in.Amount = Currency{};
  in.Payment = Money(5000);
  schedule = Generated(in);
  EXPECT_EQ(schedule->Inputs().Amount, Money(5000));
}

TEST(FlexAmortScheduleGenerate, AFailedSolveStandsWhenTheValueIsMissingAndIsIgnoredWhenItWasEntered) {
  // Twelve payments of 100 cannot repay 10,000 at any positive rate.
  FlexAmortInputs in = SmallLoan();
  in.Amount = Money(10000);
  in.Term = 12;
  in.Payment = Money(100);
  in.AnnualRate = 0;
  in.ForcePaymentCalc = false;
  bool raised = false;
  try {
    Generated(in);
  } catch (const ECodedError&) {
    raised = true;  // no schedule is built with a rate of zero standing for "unknown"
  }
  EXPECT_TRUE(raised);

  // The same rate remembered as the unknown, but entered this time: the
  // solve fails and the schedule is built from the values as entered.
  in.AnnualRate = 12;
  in.Unknown = 3;
  in.ForcePaymentCalc = true;
  const auto schedule = Generated(in);
  EXPECT_EQ(schedule->Inputs().AnnualRate, 12.0);
  EXPECT_EQ(schedule->Inputs().Payment, Money(100));
  EXPECT_NEAR(schedule->Rows[1].Interest, 100.00, 1e-9);
}

TEST(FlexAmortScheduleGenerate, TwoUnknownsRaiseTheLoanError) {
  FlexAmortInputs in = SmallLoan();
  in.Amount = Currency{};
  EXPECT_EQ(ErrorCode<ELoanException>([&] { Generated(in); }), 708);
}

// ---------------------------------------------------------------------------
// Payment optimization.

TEST(FlexAmortScheduleGenerate, OptimizerFindsTheCentThatKeepsTheLastPaymentBelowTheOthers) {
  // The rounded payment 1,199.10 leaves 1.42 for the last payment; a cent
  // more on each of 360 payments overpays by 8.38 in the last one
  // (0.01 x the 360-month annuity factor of 1004.5 less 1.42 ...), worked
  // in decimals: 1,190.73.
  FlexAmortInputs in = SmallLoan();
  in.Term = 360;
  in.Amount = Money(200000);
  in.AnnualRate = 6;
  in.OptimizePayments = true;
  const auto schedule = Generated(in);
  EXPECT_EQ(schedule->Inputs().Payment, Money(1199.11));
  EXPECT_FALSE(schedule->Optimizing());
  ASSERT_EQ(schedule->Rows.size(), 361u);
  EXPECT_NEAR(schedule->Rows[1].Payment, 1199.11, 1e-9);
  EXPECT_NEAR(schedule->Rows.back().Payment, 1190.73, 1e-9);
  EXPECT_NEAR(schedule->Results().FinalAdjustment, -8.38, 1e-9);

  // An entered payment far off is walked to the same cent.
  FlexAmortInputs far = in;
  far.Payment = Money(1500);
  far.Unknown = 4;  // remembered; nothing is solved without Force Calculation
  far.ForcePaymentCalc = false;
  const auto walked = Generated(far);
  EXPECT_EQ(walked->Inputs().Payment, Money(1199.11));
  EXPECT_EQ(walked->Rows.size(), 361u);
}

TEST(FlexAmortScheduleGenerate, OptimizerGivesUpWhenItsStepsCannotReachThePayment) {
  // 50 million over a year needs about 4.4 million a month; from a payment
  // of 1 the five steps of 1000 tries add at most 111,110: error 236.
  FlexAmortInputs in = SmallLoan();
  in.Term = 12;
  in.Amount = Money(50000000);
  in.Payment = Money(1);
  in.Unknown = 4;
  in.ForcePaymentCalc = false;
  in.OptimizePayments = true;
  NormalAmortSchedule schedule;
  schedule.SetInputs(in);
  EXPECT_EQ(ErrorCode<EScheduleException>([&] { schedule.Generate(); }), 236);
  EXPECT_FALSE(schedule.Optimizing());
}

// ---------------------------------------------------------------------------
// The other amortizing methods.

TEST(FlexAmortScheduleGenerate, FixedPrincipalNoInterestInterestOnlyAndRuleOf78) {
  FlexAmortInputs in = SmallLoan();
  in.Amount = Money(1200);
  in.Term = 4;

  in.Method = FlexAmortSchedule::kFixedPrincipal;
  auto schedule = Generated(in);
  EXPECT_NEAR(schedule->PrincipalPerPeriod(), 300.00, 1e-9);
  ExpectRows(*schedule, {{0, "2024-01-01", 0, 0, 0, 1200, 0},
                         {1, "2024-02-01", 312.00, 12.00, 300, 900, 0},
                         {2, "2024-03-01", 309.00, 9.00, 300, 600, 0},
                         {3, "2024-04-01", 306.00, 6.00, 300, 300, 0},
                         {4, "2024-05-01", 303.00, 3.00, 300, 0, 0}});

  in.Method = FlexAmortSchedule::kNoInterest;
  in.AnnualRate = 0;
  in.PointsPercent = 1;
  in.PointsPaidHow = 2;  // with the first payment, as interest
  schedule = Generated(in);
  ExpectRows(*schedule, {{0, "2024-01-01", 0, 0, 0, 1200, 0},
                         {1, "2024-02-01", 312.00, 12.00, 300, 900, 0},
                         {2, "2024-03-01", 300, 0, 300, 600, 0},
                         {3, "2024-04-01", 300, 0, 300, 300, 0},
                         {4, "2024-05-01", 300, 0, 300, 0, 0}});

  in.Method = FlexAmortSchedule::kInterestOnly;
  in.AnnualRate = 12;
  schedule = Generated(in);
  // Points with the first payment are charged once: 12 of points + 12.
  ExpectRows(*schedule, {{0, "2024-01-01", 0, 0, 0, 1200, 0},
                         {1, "2024-02-01", 24.00, 24.00, 0, 1200, 0},
                         {2, "2024-03-01", 12.00, 12.00, 0, 1200, 0},
                         {3, "2024-04-01", 12.00, 12.00, 0, 1200, 0},
                         {4, "2024-05-01", 1212.00, 12.00, 1200, 0, 0}});

  // Rule of 78 with PMT(1%, 4, 1200) = 307.5373 -> 307.54: the finance
  // charge 4 x 307.54 - 1200 = 30.16 is split 4/10, 3/10, 2/10, 1/10
  // (12.06, 9.05, 6.03, 3.02); the points paid with the first payment are
  // added to its interest and payment, and only they.
  in.Method = FlexAmortSchedule::kRules78;
  schedule = Generated(in);
  EXPECT_EQ(schedule->Inputs().Payment, Money(307.54));
  ExpectRows(*schedule, {{0, "2024-01-01", 0, 0, 0, 1200, 0},
                         {1, "2024-02-01", 319.54, 24.06, 295.48, 904.52, 0},
                         {2, "2024-03-01", 307.54, 9.05, 298.49, 606.03, 0},
                         {3, "2024-04-01", 307.54, 6.03, 301.51, 304.52, 0},
                         {4, "2024-05-01", 307.54, 3.02, 304.52, 0, 0}});
}

// ---------------------------------------------------------------------------
// Input checks and readers.

TEST(FlexAmortScheduleGenerate, RefusesWhatItCannotSchedule) {
  struct Case {
    const char* what;
    int method;
    void (*change)(FlexAmortInputs&);
    int code;
  };
  const Case cases[] = {
      {"first payment before origination", 0, [](FlexAmortInputs& in) { in.FirstPaymentDate -= 40; }, 218},
      {"US Rule with daily compounding", 0,
       [](FlexAmortInputs& in) {
         in.USRule = true;
         in.Compounding = 1;
       },
       504},
      {"Canadian compounding", 1, [](FlexAmortInputs&) {}, 202},
      {"Canadian payments", 1,
       [](FlexAmortInputs& in) {
         in.Compounding = 9;
         in.PaymentPeriod = 8;
       },
       203},
      {"Rule of 78 on an Actual basis", 5, [](FlexAmortInputs& in) { in.RateBasis = 3; }, 223},
      {"Rule of 78 compounding", 5, [](FlexAmortInputs& in) { in.Compounding = 9; }, 224},
      {"optimizing fixed principal", 2, [](FlexAmortInputs& in) { in.OptimizePayments = true; }, 228},
      {"balloon with fixed principal", 2, [](FlexAmortInputs& in) { in.BalloonPeriod = 3; }, 235},
      {"balloon after interest only", 0,
       [](FlexAmortInputs& in) {
         in.BalloonPeriod = 3;
         in.BalloonAmount = Money(500);
         in.InterestOnlyPeriods = 1;
       },
       231},
      {"half monthly on quarterly payments", 0,
       [](FlexAmortInputs& in) {
         in.Acceleration = 1;
         in.PaymentPeriod = 8;
         in.Compounding = 8;
       },
       216},
      {"fixed principal with no amortizing term", 2,
       [](FlexAmortInputs& in) {
         in.InterestOnlyPeriods = 6;
         in.Payment = Money(100);
         in.ForcePaymentCalc = false;
       },
       234},
      {"bad date", 0, [](FlexAmortInputs& in) { in.OriginationDate = BadDate; }, 243},
      {"unknown setting", 0, [](FlexAmortInputs& in) { in.OddDaysPaidWhen = 7; }, 244},
      {"unknown basis", 0, [](FlexAmortInputs& in) { in.RateBasis = 6; }, 242},
      {"negative amount", 0, [](FlexAmortInputs& in) { in.Amount = Money(-5); }, 241},
      {"rate not a number", 0, [](FlexAmortInputs& in) { in.AnnualRate = std::nan(""); }, 240},
      {"term beyond 16 bits", 0, [](FlexAmortInputs& in) { in.Term = 40000; }, 239},
      {"half monthly doubling past 16 bits", 0,
       [](FlexAmortInputs& in) {
         in.Acceleration = 1;
         in.Term = 20000;
         in.PaymentPeriod = 6;
       },
       239},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlexAmortInputs in = SmallLoan();
    c.change(in);
    EXPECT_EQ(ErrorCode<EScheduleException>([&] {
                auto schedule = FlexAmortSchedule::Create(c.method);
                schedule->SetInputs(in);
                schedule->Generate();
              }),
              c.code);
  }
  EXPECT_EQ(ErrorCode<EScheduleException>([] { FlexAmortSchedule::Create(6); }), 215);
}

TEST(FlexAmortScheduleGenerate, AFailedSetInputsKeepsThePreviousInputs) {
  NormalAmortSchedule schedule;
  schedule.SetInputs(SmallLoan());
  FlexAmortInputs bad = SmallLoan();
  bad.FirstPaymentDate = bad.OriginationDate - 1;
  EXPECT_EQ(ErrorCode<EScheduleException>([&] { schedule.SetInputs(bad); }), 218);
  schedule.Generate();
  EXPECT_EQ(schedule.Rows.size(), 7u);
}

TEST(FlexAmortScheduleGenerate, ReadersCheckTheRowIndex) {
  const auto schedule = Generated(SmallLoan());
  EXPECT_NEAR(schedule->InterestAt(1), 10.00, 1e-9);
  EXPECT_NEAR(schedule->PaymentAt(1), 172.55, 1e-9);
  EXPECT_NEAR(schedule->PrincipalAt(1), 162.55, 1e-9);
  EXPECT_NEAR(schedule->CumInterestAt(6), schedule->Results().TotalInterest, 1e-9);
  EXPECT_NEAR(schedule->CumPrincipalAt(6), 1000, 1e-9);
  EXPECT_NEAR(schedule->CumPaymentsAt(2), 345.10, 1e-9);
  EXPECT_EQ(schedule->LastPeriod(), 6);
  EXPECT_EQ(schedule->LastRowIndex(), 6);
  for (int k : {-1, 7}) {
    EXPECT_EQ(ErrorCode<EScheduleException>([&] { schedule->InterestAt(k); }), 214);
    EXPECT_EQ(ErrorCode<EScheduleException>([&] { schedule->CumInterestAt(k); }), 214);
  }
  // A row whose Period is not its index is out of step.
  NormalAmortSchedule copy;
  copy.Rows = schedule->Rows;
  copy.Rows[3].Period = 9;
  EXPECT_EQ(ErrorCode<EScheduleException>([&] { copy.CumPaymentsAt(3); }), 225);
  EXPECT_NEAR(copy.PaymentAt(3), 172.55, 1e-9);
  EXPECT_EQ(ErrorCode<EScheduleException>([&] { schedule->CopyRowsTo(nullptr); }), 220);
  NormalAmortSchedule::RowList rows(2);
  schedule->CopyRowsTo(&rows);
  EXPECT_EQ(rows, schedule->Rows);
}

}  // namespace
}  // namespace quandrel
