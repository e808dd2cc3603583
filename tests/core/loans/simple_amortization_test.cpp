/*
 * Tests the simple amortization schedules, one class per amortizing method over
 * SimpleAmortScheduleBase, by calling SetInputs, then Generate, then reading the rows and the
 * per-row readers. SetInputs takes its settings positionally, and SetMonthly wraps it for the
 * common loan of 1,000 over 12 months. The cases cover how each adjust mode settles the last
 * payment, interest by compounding and rate basis, the payment shape of each method, the error
 * codes for bad inputs and reader targets, and that a refused input or a failed build leaves the
 * previous state in place.
 */
#include "core/loans/simple_amort_schedule_base.h"
#include "core/loans/simple_canadian_amort_schedule.h"
#include "core/loans/simple_fixed_principal_amort_schedule.h"
#include "core/loans/simple_interest_only_amort_schedule.h"
#include "core/loans/simple_normal_amort_schedule.h"
#include "core/loans/simple_rule78_amort_schedule.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/foundation/date_arithmetic.h"
#include "core/loans/loan_test_support.h"

namespace quandrel {
namespace {

using namespace quandrel::testing;

// The three ways of settling what is left after the last payment; the first test traces each.
constexpr int kLeave = SimpleAmortScheduleBase::kLeaveBalance;
constexpr int kAdjust = SimpleAmortScheduleBase::kAdjustPayment;
constexpr int kReduceInterest = SimpleAmortScheduleBase::kReduceInterest;

// 1,000 over 12 months at 12% compounded monthly: the level payment is 88.85.
void SetMonthly(SimpleAmortScheduleBase& schedule, double payment, int adjustMode, bool inAdvance = false,
                int term = 12, double amount = 1000, double rate = 0.12, int method = kNormal) {
  // Argument order as this file uses it: term, payment period, a 0 never varied here, US Rule
  // flag, adjust mode, another 0, rate basis, in-advance flag, method, compounding, rate as a
  // fraction, payment, amount.
  schedule.SetInputs(term, kMonthly, 0, false, adjustMode, 0, 0, inAdvance, method, kMonthlyCompounding, rate,
                     payment, amount);
}

// The expected figures below are worked with decimal arithmetic by the cents
// rule, independently of this code.
TEST(SimpleNormalAmortSchedule, SettlesTheLastPaymentByTheAdjustMode) {
  struct Case {
    double payment;
    int adjustMode;
    double finalBalance, lastPayment, lastInterest, lastBalance, totalInterest;
  };
  // At 88.86 the payments overpay by 0.13: kLeave keeps -0.13 as the last balance, while kAdjust
  // and kReduceInterest both cut the last payment to 88.86 - 0.13 = 88.73. At 88.84, 0.11 is left:
  // kAdjust adds it to the payment (88.95), but kReduceInterest takes it off the last interest
  // (0.88 - 0.11 = 0.77), so total interest drops from 66.19 to 66.08. FinalBalance is the balance
  // before settling in every mode.
  const Case cases[] = {
      {88.86, kLeave, -0.13, 88.86, 0.88, -0.13, 66.19},  // a cent high: overpaid
      {88.86, kAdjust, -0.13, 88.73, 0.88, 0, 66.19},
      {88.86, kReduceInterest, -0.13, 88.73, 0.88, 0, 66.19},  // overpaid always cuts the payment
      {88.84, kAdjust, 0.11, 88.95, 0.88, 0, 66.19},           // a cent low: the rest is paid
      {88.84, kReduceInterest, 0.11, 88.84, 0.77, 0, 66.08},
  };
  for (const Case& c : cases) {
    SimpleNormalAmortSchedule schedule;
    SetMonthly(schedule, c.payment, c.adjustMode);
    schedule.Generate();
    // Twelve payments are rows 0 to 11: this method has no origination row, unlike Rule of 78
    // below.
    ASSERT_EQ(schedule.LastRowIndex(), 11);
    const AmortRow& last = schedule.Rows.back();
    EXPECT_NEAR(schedule.FinalBalance(), c.finalBalance, 1e-9) << c.payment << " " << c.adjustMode;
    EXPECT_NEAR(last.Payment, c.lastPayment, 1e-9) << c.payment << " " << c.adjustMode;
    EXPECT_NEAR(last.Interest, c.lastInterest, 1e-9) << c.payment << " " << c.adjustMode;
    EXPECT_NEAR(last.Balance, c.lastBalance, 1e-9) << c.payment << " " << c.adjustMode;
    EXPECT_NEAR(schedule.TotalInterest(), c.totalInterest, 1e-9) << c.payment << " " << c.adjustMode;
    // Whatever the adjustment, the rows stay consistent: payments = principal + interest.
    EXPECT_NEAR(last.CumPayments, last.CumPrincipal + last.CumInterest, 1e-9);
    // Principal repaid plus what remains must give back the 1,000 lent in every mode, e.g.
    // 1,000.13 + (-0.13) under kLeave.
    EXPECT_NEAR(last.CumPrincipal + last.Balance, 1000, 1e-9);
  }
}

TEST(SimpleNormalAmortSchedule, RowsCarryPeriodsYearsAndTheAdvance) {
  SimpleNormalAmortSchedule schedule;
  SetMonthly(schedule, 88.86, kAdjust);
  schedule.Generate();
  const AmortRow& first = schedule.Rows.front();
  EXPECT_EQ(first.Period, 1);
  // Year is 0 for periods 1 to 11 and 1 for period 12, so LastYear is 1.
  EXPECT_EQ(first.Year, 0);
  EXPECT_EQ(schedule.Rows[10].Year, 0);
  EXPECT_EQ(schedule.Rows[11].Year, 1);  // period 12 of a monthly loan
  EXPECT_EQ(schedule.LastYear(), 1);
  EXPECT_EQ(schedule.LastPeriod(), 12);
  // The whole amount is advanced on the first row and nothing on later rows.
  EXPECT_DOUBLE_EQ(first.LoanAdvance, 1000);
  EXPECT_DOUBLE_EQ(schedule.Rows[1].LoanAdvance, 0);
  // First row traced: 1% of 1,000 is 10.00 interest, 88.86 - 10.00 = 78.86 principal, 1,000 -
  // 78.86 = 921.14 balance.
  EXPECT_NEAR(first.Interest, 10.00, 1e-9);
  EXPECT_NEAR(first.Principal, 78.86, 1e-9);
  EXPECT_NEAR(first.Balance, 921.14, 1e-9);
  EXPECT_NEAR(D(first.PeriodicRate), 0.01, 1e-18);
  EXPECT_NEAR(D(first.AnnualRate), 0.12, 1e-18);

  // In advance the first payment carries no interest.
  SetMonthly(schedule, 88.86, kAdjust, true);
  schedule.Generate();
  // With no interest the whole 88.86 is principal: 1,000 - 88.86 = 911.14.
  EXPECT_EQ(schedule.Rows.front().Interest, 0.0);
  EXPECT_NEAR(schedule.Rows.front().Balance, 911.14, 1e-9);

  // A payment that repays the loan early stops the schedule there.
  SetMonthly(schedule, 600, kLeave);
  schedule.Generate();
  // The term of 12 is not reached; under kLeave the overpayment stays as a negative last balance.
  EXPECT_EQ(schedule.LastPeriod(), 2);
  EXPECT_NEAR(schedule.LastBalance(), -185.90, 1e-9);  // 1000 + 10 - 600 = 410; 410 + 4.10 - 600
}

TEST(SimpleNormalAmortSchedule, InterestByCompoundingAndBasis) {
  struct Case {
    const char* what;
    int compounding;
    int basis;
    double rate;
    double interest;  // of the first month on 1,000
  };
  // Compounding 0 and 11 and basis 4 are the cases' named conventions; simple and monthly
  // compounding agree on the first month, since one period at 1% is 10.00 either way.
  const Case cases[] = {
      {"monthly, ordinary", kMonthlyCompounding, 0, 0.12, 10.00},
      // 1000 * (2.718281828^0.01 - 1) = 10.0502
      {"continuous", 0, 0, 0.12, 10.05},
      // a daily rate over the month's 30 days: 1000 * (1.01^(360/365) - 1) = 9.8623
      {"monthly, actual/365", kMonthlyCompounding, 4, 0.12, 9.86},
      {"simple", 11, 0, 0.12, 10.00},
      {"zero rate", kMonthlyCompounding, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SimpleNormalAmortSchedule schedule;
    // Only the first row's interest is read; paid in arrears it depends on the amount and rate,
    // not on the payment of 50.
    schedule.SetInputs(12, kMonthly, 0, false, kLeave, 0, c.basis, false, kNormal, c.compounding, c.rate, 50,
                       1000);
    schedule.Generate();
    EXPECT_NEAR(schedule.InterestAt(0), c.interest, 1e-9) << c.what;
  }
}

TEST(SimpleCanadianAmortSchedule, SemiannualCompoundingAndMonthlyPaymentsOnly) {
  // 100,000 at 6% compounded semiannually, 300 monthly payments of 639.81.
  SimpleCanadianAmortSchedule schedule;
  schedule.SetInputs(300, kMonthly, 0, false, kAdjust, 0, 0, false, kCanadian, kSemiannualCompounding, 0.06,
                     639.81, 100000);
  schedule.Generate();
  EXPECT_NEAR(schedule.InterestAt(0), 493.86, 1e-9);  // 100,000 * (1.03^(1/6) - 1)
  EXPECT_EQ(schedule.LastPeriod(), 300);
  // 639.81 is a little above the exact level payment, so 300 payments overpay by 1.82, which
  // kAdjust takes off the last one: 639.81 - 1.82 = 637.99.
  EXPECT_NEAR(schedule.FinalBalance(), -1.82, 1e-9);  // the payment was rounded up
  EXPECT_NEAR(schedule.PaymentAt(299), 637.99, 1e-9);

  // 203 for a payment period other than monthly, 202 for compounding other than semiannual.
  EXPECT_EQ(ErrorCode<EScheduleException>([&] {
              schedule.SetInputs(300, kQuarterly, 0, false, kAdjust, 0, 0, false, kCanadian,
                                 kSemiannualCompounding, 0.06, 1900, 100000);
            }),
            203);
  EXPECT_EQ(ErrorCode<EScheduleException>([&] {
              schedule.SetInputs(300, kMonthly, 0, false, kAdjust, 0, 0, false, kCanadian,
                                 kMonthlyCompounding, 0.06, 639.81, 100000);
            }),
            202);
  // The refused inputs left the previous ones in place.
  EXPECT_EQ(schedule.Compounding(), kSemiannualCompounding);
  EXPECT_EQ(schedule.PaymentPeriod(), kMonthly);
}

TEST(SimpleInterestOnlyAmortSchedule, PrincipalStaysUntilTheEnd) {
  SimpleInterestOnlyAmortSchedule schedule;
  SetMonthly(schedule, 0, kAdjust, false, 12, 1000, 0.12, kInterestOnly);
  schedule.Generate();
  ASSERT_EQ(schedule.LastRowIndex(), 11);
  // The input payment is 0; the method sets each payment to the interest on the unchanged 1,000,
  // 1% or 10.00, and the last one adds the principal: 1,010.00, with 12 × 10 = 120 interest in
  // all.
  EXPECT_NEAR(schedule.PaymentAt(0), 10.00, 1e-9);
  EXPECT_EQ(schedule.PrincipalAt(5), 0.0);
  EXPECT_NEAR(schedule.PaymentAt(11), 1010.00, 1e-9);
  EXPECT_NEAR(schedule.CumPrincipalAt(11), 1000, 1e-9);
  EXPECT_NEAR(schedule.CumInterestAt(11), 120, 1e-9);

  // Under kLeave and in advance the principal is not repaid with the last payment, so 1,000
  // remains.
  SetMonthly(schedule, 0, kLeave, true, 12, 1000, 0.12, kInterestOnly);
  schedule.Generate();
  EXPECT_NEAR(schedule.InterestAt(0), 10.00, 1e-9);  // charged in the first row in advance too
  EXPECT_NEAR(schedule.LastBalance(), 1000, 1e-9);
}

TEST(SimpleFixedPrincipalAmortSchedule, TheResidualCentGoesToTheLastPayment) {
  SimpleFixedPrincipalAmortSchedule schedule;
  schedule.SetInputs(3, kMonthly, 0, false, kAdjust, 0, 0, false, kFixedPrincipal, kMonthlyCompounding, 0.12,
                     0, 1000);
  // 1,000 / 3 is rounded to the cent, and SetInputs already sets it before any Generate.
  EXPECT_DOUBLE_EQ(schedule.PrincipalPerPeriod(), 333.33);
  schedule.Generate();
  ASSERT_EQ(schedule.LastRowIndex(), 2);
  EXPECT_NEAR(schedule.PaymentAt(0), 343.33, 1e-9);  // 333.33 + 10.00
  EXPECT_NEAR(schedule.PaymentAt(1), 340.00, 1e-9);  // 333.33 + 1% of 666.67
  // Three times 333.33 repays 999.99; FinalBalance reports the 0.01 left, which kAdjust adds to
  // the last payment, so the last balance is exactly 0.
  EXPECT_NEAR(schedule.PaymentAt(2), 336.67, 1e-9);  // 333.33 + 3.33 + the residual 0.01
  EXPECT_NEAR(schedule.FinalBalance(), 0.01, 1e-9);
  EXPECT_EQ(schedule.LastBalance(), 0.0);

  // 100 / 3: the residual of 100 - 3 x 33.33 is a cent even when binary sums
  // leave it a hair below.
  schedule.SetInputs(3, kMonthly, 0, false, kAdjust, 0, 0, false, kFixedPrincipal, kMonthlyCompounding, 0, 0,
                     100);
  schedule.Generate();
  EXPECT_NEAR(schedule.PaymentAt(2), 33.34, 1e-9);
  // 2 / 3 = 0.666...: rounded to 0.67, so the loan is repaid in the third row.
  schedule.SetInputs(3, kMonthly, 0, false, kAdjust, 0, 0, false, kFixedPrincipal, kMonthlyCompounding, 0, 0,
                     2);
  // 2 / 3 rounds up to 0.67, so after two payments 2 - 1.34 = 0.66 remains and the third payment
  // is 0.66, below the per-period principal.
  schedule.Generate();
  EXPECT_NEAR(schedule.PaymentAt(2), 0.66, 1e-9);
}

TEST(SimpleRule78AmortSchedule, SplitsTheFinanceChargeBySumOfDigits) {
  // 1,000 repaid with 12 payments of 90: a finance charge of 80 over 78 digits.
  SimpleRule78AmortSchedule schedule;
  SetMonthly(schedule, 90, kAdjust, false, 12, 1000, 0.12, kRules78);
  schedule.Generate();
  // Row 0 is the origination (Period 0, balance 1,000, no interest) and rows 1 to 12 are the
  // payments, hence index 12.
  ASSERT_EQ(schedule.LastRowIndex(), 12);
  EXPECT_EQ(schedule.Rows[0].Period, 0);
  EXPECT_DOUBLE_EQ(schedule.Rows[0].Balance, 1000);
  EXPECT_EQ(schedule.InterestAt(0), 0.0);
  // The digits 1 to 12 sum to 78; row 1 takes 12/78 of the 80 charge and row 12 takes 1/78, and
  // each row's principal is the payment less its share.
  EXPECT_NEAR(schedule.InterestAt(1), 80.0 * 12 / 78, 1e-12);
  EXPECT_NEAR(schedule.InterestAt(12), 80.0 / 78, 1e-12);
  EXPECT_NEAR(schedule.PrincipalAt(1), 90 - 80.0 * 12 / 78, 1e-12);
  EXPECT_NEAR(schedule.CumInterestAt(12), 80, 1e-9);
  EXPECT_NEAR(schedule.FinalBalance(), 0, 1e-9);
  // All rows stay in Year 0, period 12 included.
  for (const AmortRow& row : schedule.Rows) {
    EXPECT_EQ(row.Year, 0);
  }
}

TEST(SimpleAmortScheduleBase, RefusesInputsItCannotHold) {
  struct Case {
    const char* what;
    std::int32_t term;
    int paymentPeriod, compounding, basis, method;
    bool usRule;
    double amount;
    int code;
  };
  // 204 for daily compounding under the US Rule, 239 for a term of 0 or past 32767, 242 for a
  // payment period, compounding or basis outside its list, 215 for an unknown method, 240 for an
  // amount that is not a number.
  const Case cases[] = {
      {"daily compounding under the US Rule", 12, kMonthly, 1, 0, kNormal, true, 1000, 204},
      {"term 0", 0, kMonthly, kMonthlyCompounding, 0, kNormal, false, 1000, 239},
      {"term beyond 16 bits", 32768, kMonthly, kMonthlyCompounding, 0, kNormal, false, 1000, 239},
      {"payment period 11", 12, 11, kMonthlyCompounding, 0, kNormal, false, 1000, 242},
      {"compounding 12", 12, kMonthly, 12, 0, kNormal, false, 1000, 242},
      {"rate basis 6", 12, kMonthly, kMonthlyCompounding, 6, kNormal, false, 1000, 242},
      {"method 6", 12, kMonthly, kMonthlyCompounding, 0, 6, false, 1000, 215},
      {"an amount that is not a number", 12, kMonthly, kMonthlyCompounding, 0, kNormal, false, std::nan(""),
       240},
  };
  for (const Case& c : cases) {
    // A new schedule for each case, so no refusal can leave state behind for the next.
    SimpleNormalAmortSchedule schedule;
    EXPECT_EQ(ErrorCode<EScheduleException>([&] {
                schedule.SetInputs(c.term, c.paymentPeriod, 0, c.usRule, kLeave, 0, c.basis, false, c.method,
                                   c.compounding, 0.12, 88.85, c.amount);
              }),
              c.code)
        << c.what;
  }
  // The US Rule allows compounding as often as payments, or less often.
  SimpleNormalAmortSchedule schedule;
  schedule.SetInputs(12, kMonthly, 0, true, kLeave, 0, 0, false, kNormal, kMonthlyCompounding, 0.12, 88.85,
                     1000);
  schedule.SetInputs(12, kMonthly, 0, true, kLeave, 0, 0, false, kNormal, kSemiannualCompounding, 0.12, 88.85,
                     1000);
  // A balance that runs away is refused, not shown as infinity.
  schedule.SetInputs(32767, kMonthly, 0, false, kLeave, 0, 0, false, kNormal, kMonthlyCompounding, 1.2, -1e12,
                     1e12);
  // SetInputs accepts a 120% rate over 32767 months with a negative payment; only Generate, as the
  // balance outgrows what money can hold, raises 240.
  EXPECT_EQ(ErrorCode<EScheduleException>([&] { schedule.Generate(); }), 240);
}

TEST(SimpleAmortScheduleBase, ReadersAndCopiesCheckTheirTargets) {
  SimpleNormalAmortSchedule schedule;
  SetMonthly(schedule, 88.85, kAdjust);
  schedule.Generate();
  // -1 and 12 lie just outside rows 0 to 11; the cumulative readers, BalanceAt, InterestAt and
  // InterestPresentValue raise 201 there, while PaymentAt and PrincipalAt raise 214.
  for (int k : {-1, 12}) {
    EXPECT_EQ(ErrorCode<EScheduleException>([&] { schedule.InterestAt(k); }), 201) << k;
    EXPECT_EQ(ErrorCode<EScheduleException>([&] { schedule.CumInterestAt(k); }), 201) << k;
    EXPECT_EQ(ErrorCode<EScheduleException>([&] { schedule.CumPaymentsAt(k); }), 201) << k;
    EXPECT_EQ(ErrorCode<EScheduleException>([&] { schedule.CumPrincipalAt(k); }), 201) << k;
    EXPECT_EQ(ErrorCode<EScheduleException>([&] { schedule.BalanceAt(k); }), 201) << k;
    EXPECT_EQ(ErrorCode<EScheduleException>([&] { schedule.InterestPresentValue(k); }), 201) << k;
    EXPECT_EQ(ErrorCode<EScheduleException>([&] { schedule.PaymentAt(k); }), 214) << k;
    EXPECT_EQ(ErrorCode<EScheduleException>([&] { schedule.PrincipalAt(k); }), 214) << k;
  }
  // A null target raises 220 for the row list copy and 219 for a single row.
  EXPECT_EQ(ErrorCode<EScheduleException>([&] { schedule.CopyRowsTo(nullptr); }), 220);
  EXPECT_EQ(ErrorCode<EScheduleException>([&] { schedule.CopyRow(schedule.Rows[0], nullptr); }), 219);

  // The target starts with 30 rows and must equal the 12 schedule rows afterwards, so CopyRowsTo
  // replaces the list rather than overwriting it in place.
  SimpleNormalAmortSchedule::RowList copy(30);
  schedule.CopyRowsTo(&copy);
  EXPECT_EQ(copy, schedule.Rows);

  // A failed build keeps the rows it had.
  const SimpleNormalAmortSchedule::RowList before = schedule.Rows;
  // Same runaway inputs as above; after 240 the rows must equal the earlier copy.
  schedule.SetInputs(32767, kMonthly, 0, false, kLeave, 0, 0, false, kNormal, kMonthlyCompounding, 1.2, -1e12,
                     1e12);
  EXPECT_EQ(ErrorCode<EScheduleException>([&] { schedule.Generate(); }), 240);
  EXPECT_EQ(schedule.Rows, before);
}

TEST(SimpleAmortScheduleBase, InterestPresentValueDiscountsEachRowsInterest) {
  // Today is fixed for this scope, so the result does not depend on the date the test runs.
  const FixedTodayScope today(DateFromDMY(15, 3, 2024));
  SimpleNormalAmortSchedule schedule;
  SetMonthly(schedule, 88.85, kAdjust);
  schedule.Generate();
  // Without a discount rate the present value is the plain sum.
  EXPECT_NEAR(D(schedule.InterestPresentValue(5)), schedule.CumInterestAt(5), 1e-9);
  // At 12% a year compounded monthly the interest of row j is discounted
  // j + 1 months at 1%.
  schedule.DiscountRate = 12;
  double expected = 0;
  // Row j is discounted j + 1 months, so row 0's interest is divided by 1.01 and row 5's by
  // 1.01^6.
  for (int j = 0; j <= 5; ++j) {
    expected += schedule.InterestAt(j) / std::pow(1.01, j + 1);
  }
  EXPECT_NEAR(D(schedule.InterestPresentValue(5)), expected, 0.0001);
}

}  // namespace
}  // namespace quandrel
