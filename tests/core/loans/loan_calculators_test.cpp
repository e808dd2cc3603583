// The six loan calculators on their records: what each solves, the
// unknown the Loan and Balloon calculators remember, the choices Remaining
// Balance rewrites, the errors that leave the record as entered, and the
// copy texts byte for byte.

#include <gtest/gtest.h>

#include <string>

#include "core/foundation/finance_exception.h"
#include "core/loans/accelerated_payment_model.h"
#include "core/loans/affordable_house_model.h"
#include "core/loans/balloon_payment_model.h"
#include "core/loans/bridge_loan_model.h"
#include "core/loans/loan_model.h"
#include "core/loans/loan_test_support.h"
#include "core/loans/remaining_balance_model.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

using testing::ErrorCode;

constexpr int kQuarterly = 7;  // payment-period position
constexpr int kAdvance = 1;
constexpr int kCanadian = 1;
constexpr int kNoInterest = 4;
constexpr int kRuleOf78 = 5;

// The examples several tests start from.
void EnterAffordableExample(CalculationRecord& r) {
  namespace f = affordable_field;
  r.SetReal(f::Income, 60000);
  r.SetReal(f::Cash, 20000);
  r.SetReal(f::Rate, 6);
  r.SetInteger(f::TotalPeriods, 360);
  r.SetReal(f::TaxesAndInsurance, 3000);
  r.SetReal(f::Maintenance, 1200);
  r.SetReal(f::PercentOfIncome, 28);
}

void EnterBalloonExample(CalculationRecord& r) {
  namespace f = balloon_field;
  r.SetReal(f::Amount, 100000);
  r.SetReal(f::Rate, 6);
  r.SetInteger(f::BalloonPeriod, 60);
  r.SetReal(f::Payment, 599.55);
  r.SetReal(f::BalloonAmount, 0);
}

void EnterBridgeExample(CalculationRecord& r) {
  namespace f = bridge_field;
  r.SetReal(f::PurchasePrice, 300000);
  r.SetReal(f::Cash, 50000);
  r.SetReal(f::FirstMortgage, 200000);
  r.SetInteger(f::FirstTerm, 360);
  r.SetReal(f::FirstRate, 6.5);
  r.SetReal(f::SecondRate, 9.25);
}

class LoanCalculatorTest : public ::testing::Test, protected testing::ShellFixture {};

// ---- Loan calculator -------------------------------------------------------------

class LoanTest : public LoanCalculatorTest {
 protected:
  LoanModel model{services};

  void Enter(double amount, int periods, double rate, double payment) {
    namespace f = loan_calc_field;
    model.Calculation.SetReal(f::Amount, amount);
    model.Calculation.SetInteger(f::TotalPeriods, periods);
    model.Calculation.SetReal(f::Rate, rate);
    model.Calculation.SetReal(f::Payment, payment);
  }
  double Real(std::string_view id) const { return model.Calculation.Real(id); }
};

// A 30-year 6% mortgage of 100,000.00 pays 599.55 a month (100000 x 0.005 /
// (1 - 1.005^-360) = 599.5505) and 115,838.00 of interest; each of the four
// solved from the other three.
TEST_F(LoanTest, SolvesTheValueLeftAtZero) {
  namespace f = loan_calc_field;
  struct Case {
    double amount;
    int periods;
    double rate, payment;
    std::string_view solved;
    double expected;
  };
  const Case cases[] = {
      {100000, 360, 6, 0, f::Payment, 599.55},
      {0, 360, 6, 599.55, f::Amount, 99999.9124},  // the rounded-down payment carries a little less
      {100000, 0, 6, 599.55, f::TotalPeriods, 360},
      // The payment rounded to cents is a hair below the exact 599.5505:
      // 5.99999%.
      {100000, 360, 0, 599.55, f::Rate, 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.solved));
    LoanModel fresh{services};
    namespace lf = loan_calc_field;
    fresh.Calculation.SetReal(lf::Amount, c.amount);
    fresh.Calculation.SetInteger(lf::TotalPeriods, c.periods);
    fresh.Calculation.SetReal(lf::Rate, c.rate);
    fresh.Calculation.SetReal(lf::Payment, c.payment);
    fresh.Calculate();
    EXPECT_EQ(fresh.SolvedField(), c.solved);
    const CalculationRecord& r = fresh.Calculation;
    const double got = c.solved == lf::TotalPeriods ? r.Integer(c.solved) : r.Real(c.solved);
    EXPECT_NEAR(got, c.expected, 0.00005);
  }
  Enter(100000, 360, 6, 0);
  model.Calculate();
  EXPECT_DOUBLE_EQ(Real(f::Interest), 115838.00);
}

TEST_F(LoanTest, RemembersTheUnknownAndRefusesTwoOrNone) {
  namespace f = loan_calc_field;
  // Never solved: nothing to solve again.
  Enter(100000, 360, 6, 599.55);
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { model.Calculate(); }), 418);
  EXPECT_TRUE(model.SolvedField().empty());

  Enter(100000, 360, 6, 0);
  model.Calculate();
  // All four filled: the payment is solved again for the new amount.
  model.Calculation.SetReal(f::Amount, 200000);
  model.Calculate();
  EXPECT_EQ(model.SolvedField(), f::Payment);
  EXPECT_DOUBLE_EQ(Real(f::Payment), 1199.10);

  // Two zeros: 708, the record as entered and the mark of the last Calc.
  Enter(0, 360, 6, 0);
  const CalculationRecord before = model.Calculation;
  EXPECT_EQ(ErrorCode<ELoanException>([&] { model.Calculate(); }), 708);
  EXPECT_EQ(model.Calculation, before);
  EXPECT_EQ(model.SolvedField(), f::Payment);

  model.Reset();
  EXPECT_TRUE(model.SolvedField().empty());
}

TEST_F(LoanTest, ConvertsTheRateByTheCompounding) {
  namespace f = loan_calc_field;
  // Simple interest on monthly payments is compounded monthly.
  Enter(100000, 360, 6, 0);
  model.Calculation.SetChoice(f::Compounding, compounding::Simple);
  model.Calculate();
  EXPECT_DOUBLE_EQ(Real(f::Payment), 599.55);

  // 8% compounded quarterly on monthly payments: i = 1.02^(1/3) - 1; the
  // rate solved back from the payment is 8% again.
  Enter(100000, 360, 8, 0);
  model.Calculation.SetChoice(f::Compounding, compounding::Quarterly);
  model.Calculate();
  EXPECT_DOUBLE_EQ(Real(f::Payment), 730.09);
  Enter(100000, 360, 0, 730.09);
  model.Calculate();
  EXPECT_NEAR(Real(f::Rate), 8.0, 0.0005);

  // Payments in advance: one payment fewer earns interest.
  Enter(100000, 360, 6, 0);
  model.Calculation.SetChoice(f::Compounding, compounding::Monthly);
  model.Calculation.SetChoice(f::PaymentMethod, kAdvance);
  model.Calculate();
  EXPECT_DOUBLE_EQ(Real(f::Payment), 596.57);
}

TEST_F(LoanTest, AResultWiderThanItsFieldIsRefused) {
  namespace f = loan_calc_field;
  // Without interest a dollar a month takes 100,000 periods, more than the
  // field holds.
  Enter(100000, 0, 6, 1);
  model.Calculation.SetChoice(f::AmortizingMethod, kNoInterest);
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { model.Calculate(); }), 427);
  EXPECT_EQ(model.Calculation.Integer(f::TotalPeriods), 0);
  // The payment equal to the interest never repays the loan.
  Enter(100000, 0, 6, 500);
  model.Calculation.SetChoice(f::AmortizingMethod, 0);
  EXPECT_EQ(ErrorCode<ELoanException>([&] { model.Calculate(); }), 702);
}

// ---- Accelerated Payment ------------------------------------------------------------

TEST_F(LoanCalculatorTest, AcceleratedPaymentSavesInterest) {
  namespace f = accelerated_field;
  AcceleratedPaymentModel model{services};
  CalculationRecord& r = model.Calculation;
  r.SetReal(f::Amount, 100000);
  r.SetInteger(f::TotalPeriods, 360);
  r.SetReal(f::Rate, 6);
  r.SetInteger(f::IncreaseStart, 1);
  r.SetReal(f::ExtraAmount, 100);
  model.Calculate();
  // 699.55 a month repays the loan in 252 months; the interest falls from
  // 115,838.00 to about 75,938 (each month's interest rounded to cents).
  EXPECT_EQ(r.Integer(f::PeriodsToPayOff), 252);
  EXPECT_NEAR(r.Real(f::InterestSaved), 39899.98, 0.05);

  for (const int compounding : {compounding::Continuous, compounding::Simple}) {
    r.SetChoice(f::Compounding, compounding);
    EXPECT_EQ(ErrorCode<ELoanException>([&] { model.Calculate(); }), 710) << compounding;
  }
  r.SetChoice(f::Compounding, compounding::Monthly);
  r.SetChoice(f::AmortizingMethod, kRuleOf78);
  EXPECT_EQ(ErrorCode<ELoanException>([&] { model.Calculate(); }), 714);
  r.SetChoice(f::AmortizingMethod, 0);
  r.SetReal(f::ExtraAmount, 0);
  EXPECT_EQ(ErrorCode<ELoanException>([&] { model.Calculate(); }), 716);
}

// ---- Affordable House ----------------------------------------------------------------

TEST_F(LoanCalculatorTest, AffordableHouseFromIncome) {
  namespace f = affordable_field;
  AffordableHouseModel model{services};
  CalculationRecord& r = model.Calculation;
  EnterAffordableExample(r);
  model.Calculate();
  // (28% of 60,000 - 3,000 - 1,200) / 12 = 1,050.00 a month for 360 months
  // at 0.5%: 1050 x (1 - 1.005^-360) / 0.005 = 175,131.195.
  // Money keeps four decimals.
  EXPECT_DOUBLE_EQ(r.Real(f::AmountFinanced), 175131.1951);
  EXPECT_DOUBLE_EQ(r.Real(f::HousePrice), 195131.1951);
  EXPECT_EQ(r.Text(f::Conclusion), "Available cash is  10.2% of house price.");

  // No periods and no cash: no loan, no house, and no 0/0 in the sentence.
  r.SetInteger(f::TotalPeriods, 0);
  r.SetReal(f::Cash, 0);
  model.Calculate();
  EXPECT_EQ(r.Real(f::HousePrice), 0);
  EXPECT_EQ(r.Text(f::Conclusion), "Available cash is   0.0% of house price.");

  r.SetReal(f::Income, 0);
  EXPECT_EQ(ErrorCode<ELoanException>([&] { model.Calculate(); }), 717);
}

// ---- Balloon Payment -----------------------------------------------------------------

TEST_F(LoanCalculatorTest, BalloonPaymentSolvesAndRemembers) {
  namespace f = balloon_field;
  BalloonPaymentModel model{services};
  CalculationRecord& r = model.Calculation;
  EnterBalloonExample(r);
  model.Calculate();
  // What the schedule owes at payment 60: the balance after 59 payments
  // plus the 60th month's interest, each month's interest the balance's
  // future value rounded by the schedules' cents rule.
  EXPECT_EQ(model.SolvedField(), f::BalloonAmount);
  EXPECT_DOUBLE_EQ(r.Real(f::BalloonAmount), 93653.98);
  EXPECT_DOUBLE_EQ(r.Real(f::TotalInterest), 59 * 599.55 + 93653.98 - 100000);

  // The period solved back from that balloon: the balloon settles the loan
  // at payment 60, not before.
  r.SetInteger(f::BalloonPeriod, 0);
  model.Calculate();
  EXPECT_EQ(model.SolvedField(), f::BalloonPeriod);
  EXPECT_EQ(r.Integer(f::BalloonPeriod), 60);

  // The payment solved back from that balloon.
  r.SetReal(f::Payment, 0);
  model.Calculate();
  EXPECT_EQ(model.SolvedField(), f::Payment);
  EXPECT_NEAR(r.Real(f::Payment), 599.55, 0.011);

  // The rate from a payment rounded to cents: what is owed moves in cent
  // steps as the rate moves, and the rate at the step nearest the balloon
  // stands (the 6% the payment 1,234.3323 was solved at).
  r.SetReal(f::Payment, 1234.33);
  r.SetInteger(f::BalloonPeriod, 60);
  r.SetReal(f::BalloonAmount, 50000);
  r.SetReal(f::Rate, 0);
  model.Calculate();
  EXPECT_EQ(model.SolvedField(), f::Rate);
  EXPECT_NEAR(r.Real(f::Rate), 6.0, 0.0001);

  // Both balloon inputs 0 and no payment: two unknowns.
  r.SetInteger(f::BalloonPeriod, 0);
  r.SetReal(f::BalloonAmount, 0);
  r.SetReal(f::Payment, 0);
  const CalculationRecord before = r;
  EXPECT_EQ(ErrorCode<EScheduleException>([&] { model.Calculate(); }), 211);
  EXPECT_EQ(r, before);
  EXPECT_EQ(model.SolvedField(), f::Rate);
}

// ---- Remaining Balance ---------------------------------------------------------------

class RemainingBalanceTest : public LoanCalculatorTest {
 protected:
  RemainingBalanceModel model{services};

  void Enter(double amount, int periods, double rate, int after, int method) {
    namespace f = remaining_field;
    model.Calculation.SetReal(f::Amount, amount);
    model.Calculation.SetInteger(f::TotalPeriods, periods);
    model.Calculation.SetReal(f::Rate, rate);
    model.Calculation.SetInteger(f::BalanceAfter, after);
    model.Calculation.SetChoice(f::AmortizingMethod, method);
  }
};

TEST_F(RemainingBalanceTest, ReadsTheBalanceAfterThePayment) {
  namespace f = remaining_field;
  struct Case {
    int method;
    double balance, payment;
  };
  // 10,000.00 over 24 months at 12%: 470.73 a month; after payment 12 the
  // level loan owes the 12 payments left, 470.73 x (1 - 1.01^-12) / 0.01 =
  // 5,298.2 (to the cent as the rows round it).
  const Case cases[] = {
      {0, 5298.22, 470.73},
      {2, 4999.96, 416.67},   // the principal falls 416.67 a payment
      {3, 10000.00, 100.00},  // interest only: the whole amount is owed
      // The Rule of 78: the finance charge 24 x 470.73 - 10,000 = 1,297.52 is
      // earned by (24 + 23 + ... + 13) / 300 in the first year: 1,297.52 x
      // 222 / 300 = 960.1648, so 10,000 - 12 x 470.73 + 960.1648 is owed.
      {kRuleOf78, 5311.4048, 470.73},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    Enter(10000, 24, 12, 12, c.method);
    model.Calculate();
    EXPECT_NEAR(model.Calculation.Real(f::RemainingBalance), c.balance, 1e-9);
    EXPECT_DOUBLE_EQ(model.Calculation.Real(f::Payment), c.payment);
  }
}

TEST_F(RemainingBalanceTest, CanadianSetsItsChoicesAndErrorsKeepTheRecord) {
  namespace f = remaining_field;
  Enter(100000, 360, 6, 12, kCanadian);
  model.Calculation.SetChoice(f::PaymentPeriod, kQuarterly);
  model.Calculate();
  EXPECT_EQ(model.Calculation.ChoiceText(f::PaymentPeriod), "Monthly");
  EXPECT_EQ(model.Calculation.ChoiceText(f::Compounding), "Semiannually");
  // i = 1.03^(1/6) - 1 a month.
  EXPECT_DOUBLE_EQ(model.Calculation.Real(f::Payment), 594.82);
  EXPECT_NEAR(model.Calculation.Real(f::RemainingBalance), 98755.03, 1e-9);

  struct Failure {
    int method, after, code;
  };
  const Failure failures[] = {
      {kNoInterest, 12, 215},
      {0, 0, 201},    // before the first payment
      {0, 361, 201},  // beyond the schedule
      {kRuleOf78, 361, 201},
  };
  for (const Failure& c : failures) {
    SCOPED_TRACE(c.after);
    Enter(100000, 360, 6, c.after, c.method);
    model.Calculation.SetChoice(f::PaymentPeriod, kQuarterly);
    const CalculationRecord before = model.Calculation;
    EXPECT_EQ(ErrorCode<EScheduleException>([&] { model.Calculate(); }), c.code);
    EXPECT_EQ(model.Calculation, before);
  }
}

// ---- Bridge Loan ---------------------------------------------------------------------

TEST_F(LoanCalculatorTest, BridgeLoanCoversTheGap) {
  namespace f = bridge_field;
  BridgeLoanModel model{services};
  CalculationRecord& r = model.Calculation;
  EnterBridgeExample(r);
  model.Calculate();
  // 200,000 at 6.5% for 30 years: 1,264.14 a month; the 50,000 second
  // mortgage pays its interest only, 50000 x 0.0925 / 12 = 385.4167.
  EXPECT_DOUBLE_EQ(r.Real(f::FirstPayment), 1264.14);
  EXPECT_DOUBLE_EQ(r.Real(f::SecondPayment), 385.4167);
  EXPECT_DOUBLE_EQ(r.Real(f::BothPayments), 1649.5567);
  EXPECT_DOUBLE_EQ(r.Real(f::SecondMortgage), 50000);

  r.SetReal(f::Cash, 100000);
  EXPECT_EQ(ErrorCode<ELoanException>([&] { model.Calculate(); }), 715);
}

// ---- Copy text -----------------------------------------------------------------------

TEST_F(LoanCalculatorTest, CopyTextsByteForByte) {
  LoanModel loan{services};
  {
    namespace f = loan_calc_field;
    loan.Calculation.SetReal(f::Amount, 100000);
    loan.Calculation.SetInteger(f::TotalPeriods, 360);
    loan.Calculation.SetReal(f::Rate, 6.125);
    loan.Calculation.SetReal(f::Payment, 0);
  }
  loan.Calculate();
  loan.SetTitle("Loan Calculator 1");
  EXPECT_EQ(loan.CopyText(),
            "Loan Calculator 1\r\n\r\n"
            "Amount of Loan?:              $100,000.00\r\n"
            "Total Periods? (#):                   360\r\n"
            "Annual Rate? (%):                    6.13\r\n"
            "Periodic Payment?:                $607.61\r\n"
            "Payment Period?:                  Monthly\r\n"
            "Compounding Period?:              Monthly\r\n"
            "Payment Method?:                  Arrears\r\n"
            "Amortizing Method?:                Normal\r\n"
            "Interest For Term:            $118,739.60\r\n");
  // The report keeps four decimals of the rate.
  EXPECT_EQ(loan.ReportLines()[2], "\tAnnual Rate? (%):       \t          6.1250");

  AcceleratedPaymentModel accelerated{services};
  {
    namespace f = accelerated_field;
    CalculationRecord& r = accelerated.Calculation;
    r.SetReal(f::Amount, 100000);
    r.SetInteger(f::TotalPeriods, 360);
    r.SetReal(f::Rate, 6);
    r.SetInteger(f::IncreaseStart, 13);
    r.SetReal(f::ExtraAmount, 50);
  }
  accelerated.Calculate();
  accelerated.SetTitle("Accelerated Payment 1");
  const std::string acceleratedText = accelerated.CopyText();
  EXPECT_EQ(acceleratedText.substr(0, acceleratedText.find("Extra")),
            "Accelerated Payment 1\r\n\r\n"
            "Amount of Loan?:              $100,000.00\r\n"
            "Total Periods? (#):                   360\r\n"
            "Annual Rate? (%):                    6.00\r\n"
            "Increase Starts at Period? (#):        13\r\n");

  AffordableHouseModel house{services};
  EnterAffordableExample(house.Calculation);
  house.Calculate();
  house.SetTitle("Affordable House  Calculator 1");
  EXPECT_EQ(house.CopyText(),
            "Affordable House  Calculator 1\r\n\r\n"
            "Buyers Annual Income?:                       $60,000.00\r\n"
            "Cash Available?:                             $20,000.00\r\n"
            "Annual Rate? (%):                                  6.00\r\n"
            "Total Periods? (#):                                 360\r\n"
            "Est. Taxes & Insurance?:                      $3,000.00\r\n"
            "Est. Maintenance?:                            $1,200.00\r\n"
            "Percent of Income for Payments? (%):              28.00\r\n"
            "Amount Financed:                            $175,131.20\r\n"
            "Affordable Amount:                          $195,131.20\r\n"
            "\r\n\tAvailable cash is  10.2% of house price.");

  BalloonPaymentModel balloon{services};
  EnterBalloonExample(balloon.Calculation);
  balloon.Calculate();
  balloon.SetTitle("Balloon Payment 1");
  EXPECT_EQ(balloon.CopyText(),
            "Balloon Payment 1\r\n\r\n"
            "Amount of Loan?:              $100,000.00\r\n"
            "Annual Rate? (%):                    6.00\r\n"
            "Balloon Due at Payment No.?:           60\r\n"
            "Periodic Payment?:                $599.55\r\n"
            "Final Balloon Payment?:        $93,653.98\r\n"
            "Payment Period?:                  Monthly\r\n"
            "Compounding Period?:              Monthly\r\n"
            "Payment Method?:                  Arrears\r\n"
            "Total Interest:                $29,027.43\r\n");

  RemainingBalanceModel remaining{services};
  {
    namespace f = remaining_field;
    CalculationRecord& r = remaining.Calculation;
    r.SetReal(f::Amount, 10000);
    r.SetInteger(f::TotalPeriods, 24);
    r.SetReal(f::Rate, 12);
    r.SetInteger(f::BalanceAfter, 12);
  }
  remaining.Calculate();
  remaining.SetTitle("Remaining Balance 1");
  EXPECT_EQ(remaining.CopyText(),
            "Remaining Balance 1\r\n\r\n"
            "Amount of Loan?:               $10,000.00\r\n"
            "Total Periods? (#):                    24\r\n"
            "Annual Rate? (%):                   12.00\r\n"
            "Balance AFTER Payment? (#):            12\r\n"
            "Payment Period?:                  Monthly\r\n"
            "Compounding Period?:              Monthly\r\n"
            "Payment Method?:                  Arrears\r\n"
            "Amortizing Method?:                Normal\r\n"
            "Remaining Balance:              $5,298.22\r\n"
            "Periodic Payment:                 $470.73\r\n");

  BridgeLoanModel bridge{services};
  EnterBridgeExample(bridge.Calculation);
  bridge.Calculate();
  bridge.SetTitle("Bridge Loan Calculator 1");
  EXPECT_EQ(bridge.CopyText(),
            "Bridge Loan Calculator 1\r\n\r\n"
            "Purchase Price?:                         $300,000.00\r\n"
            "Cash Available?:                          $50,000.00\r\n"
            "First Mortgage?:                         $200,000.00\r\n"
            "First Term? (Months) (#):                        360\r\n"
            "First Interest Rate? (%):                     6.5000\r\n"
            "Second Interest Rate? (%):                    9.2500\r\n"
            "First Payment:                             $1,264.14\r\n"
            "Second Payment:                              $385.42\r\n"
            "Both Payments Total:                       $1,649.56\r\n"
            "Second Mortgage:                          $50,000.00\r\n");
}

}  // namespace
}  // namespace quandrel
