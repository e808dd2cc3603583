/*
 * Drives PaymentRequiredModel through its CalculationRecord. The Enter helper sets the five
 * inputs, and Calculate fills the required payment, total invested, gain, total years and years to
 * double. CopyText and ReportLines format the same record. The defaults and the saved calculation
 * pass through the settings that ShellFixture shares with every model built on its services. A
 * refused input raises an EFinanceException code. A choice position outside the model's lists
 * raises std::out_of_range.
 */
#include "core/finance/payment_required_model.h"

#include <gtest/gtest.h>

#include "core/foundation/finance_exception.h"
#include "support/error_code.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

namespace f = pmt_req_field;

using quandrel::testing::ErrorCode;

// This is a position in the model's ten-entry payment list. The defaults test shows position 0 as
// Daily and position 7 as Quarterly.
constexpr int kMonthlyPayment = 5;  // payment position of Monthly

class PmtReqTest : public ::testing::Test, protected testing::ShellFixture {
 protected:
  PaymentRequiredModel model{services};

  // Choices are list positions, not names. The rate is an annual percent, so 12 means 12%.
  void Enter(double fv, int periods, int payment, int compounding, double rate) {
    model.Calculation.SetReal(f::FutureValue, fv);
    model.Calculation.SetInteger(f::TotalPeriods, periods);
    model.Calculation.SetChoice(f::PaymentPeriod, payment);
    model.Calculation.SetChoice(f::Compounding, compounding);
    model.Calculation.SetReal(f::Rate, rate);
  }
  double Result(std::string_view id) const { return model.Calculation.Real(id); }
};

TEST_F(PmtReqTest, ListsAndPublisherValues) {
  const CalculationRecord& r = model.Calculation;
  EXPECT_EQ(r.ChoiceText(f::PaymentPeriod), "Monthly");
  EXPECT_EQ(r.ChoiceText(f::Compounding), "Monthly");
  // Continuous and the ten payment periods; no Simple.
  const auto compoundings = ItemsOf(r.Spec(f::Compounding));
  // 11 entries are Continuous followed by the ten payment periods, ending at Annually.
  ASSERT_EQ(compoundings.size(), 11u);
  EXPECT_EQ(compoundings.front(), "Continuous");
  EXPECT_EQ(compoundings.back(), "Annually");
  EXPECT_EQ(ItemsOf(r.Spec(f::PaymentPeriod)).size(), 10u);
}

TEST_F(PmtReqTest, DepositsThatReachTheTarget) {
  struct Case {
    int compounding;
    double payment, invested, gain, doubling;
  };
  const Case cases[] = {
      // i = 1% a month: 10000 * 0.01 / (1.01^12 - 1) = 788.4879 (kept to
      // 1/10000); twelve of them 9461.8548. Doubling ln 2 / (12 ln 1.01).
      {compounding::Monthly, 788.4879, 9461.8548, 538.1452, 5.8050597},
      // Continuous: i = e^(0.12 / 12) - 1; doubling at one compounding a
      // second, ln 2 / (31536000 ln(1 + 0.12 / 31536000)).
      {compounding::Continuous, 788.2679, 9459.2148, 540.7852, 5.7762265},
  };
  // Each case is a 10,000 target, 12 monthly payments and 12%. Only the compounding varies, so the
  // total years is 1 in both cases.
  for (const Case& c : cases) {
    Enter(10000, 12, kMonthlyPayment, c.compounding, 12);
    model.Calculate();
    // A 1e-9 tolerance works because the payment is kept to four decimals. The totals follow from
    // it exactly: 12 × 788.4879 = 9461.8548 and 10000 - 9461.8548 = 538.1452.
    EXPECT_NEAR(Result(f::Payment), c.payment, 1e-9) << c.compounding;
    EXPECT_NEAR(Result(f::TotalInvested), c.invested, 1e-9) << c.compounding;
    EXPECT_NEAR(Result(f::Gain), c.gain, 1e-9) << c.compounding;
    EXPECT_NEAR(Result(f::TotalYears), 1.0, 1e-6) << c.compounding;
    EXPECT_NEAR(Result(f::YearsToDouble), c.doubling, 1e-5) << c.compounding;
  }
}

TEST_F(PmtReqTest, ErrorsInTheirOrder) {
  struct Case {
    double fv;
    int periods;
    double rate;
    int code;
  };
  // The order of checks shows in the first case. With rate, target and periods all zero, the zero
  // rate (407) is reported first. Next comes a target of zero or below (406), and then zero
  // periods (404).
  const Case cases[] = {
      {0, 0, 0, 407},
      {0, 0, 5, 406},
      {-100, 12, 5, 406},
      {1000, 0, 5, 404},
  };
  for (const Case& c : cases) {
    Enter(c.fv, c.periods, kMonthlyPayment, compounding::Monthly, c.rate);
    EXPECT_EQ(ErrorCode<EFinanceException>([&] { model.Calculate(); }), c.code);
  }
  // A damaged position is refused, not indexed.
  Enter(1000, 12, 10, compounding::Monthly, 5);
  EXPECT_THROW(model.Calculate(), std::out_of_range);
  // compounding::Simple has no position in this eleven-entry list, so it is refused the same way
  // as payment position 10.
  Enter(1000, 12, kMonthlyPayment, compounding::Simple, 5);
  EXPECT_THROW(model.Calculate(), std::out_of_range);
}

TEST_F(PmtReqTest, CopyTextByteForByte) {
  Enter(10000, 12, kMonthlyPayment, compounding::Monthly, 12);
  model.Calculate();
  model.SetTitle("Payment Required Calculator 1");
  // Each line is a label padded left and a value right-aligned to a fixed width, ending in CRLF. A
  // title and a blank line come first. The payment 788.4879 prints as $788.49 and the doubling
  // 5.8050597 as 5.81.
  const std::string expected =
      "Payment Required Calculator 1\r\n"
      "\r\n"
      "Future Value?:                 $10,000.00\r\n"
      "Total Periods? (#):                    12\r\n"
      "Payment Period?:                  Monthly\r\n"
      "Compounding Period?:              Monthly\r\n"
      "Annual Rate? (%):                   12.00\r\n"
      "Required Payment :                $788.49\r\n"
      "Total Invested:                 $9,461.85\r\n"
      "Gain:                             $538.15\r\n"
      "Total Years:                         1.00\r\n"
      "Years To Double:                     5.81\r\n";
  EXPECT_EQ(model.CopyText(), expected);

  // The choice changes without recalculating. ReportLines gives ten tab-separated lines, the five
  // inputs and five results, with no title.
  model.Calculation.SetChoice(f::Compounding, compounding::Continuous);
  const auto lines = model.ReportLines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[1], "\tTotal Periods? (#):     \t              12");
  EXPECT_EQ(lines[3], "\tCompounding Period?:    \tContinuous");
}

TEST_F(PmtReqTest, DefaultsAndStoredValues) {
  // The local defaults are list positions. ApplyLocalDefaults copies them into the calculation
  // fields.
  model.Options.localDefaults.SetChoice(f::DefaultCompounding, compounding::Quarterly);
  model.Options.localDefaults.SetChoice(f::DefaultPaymentPeriod, 7);
  model.Options.localDefaults.SetReal(f::DefaultRate, 4.25);
  model.ApplyLocalDefaults();
  EXPECT_EQ(model.Calculation.ChoiceText(f::Compounding), "Quarterly");
  EXPECT_EQ(model.Calculation.ChoiceText(f::PaymentPeriod), "Quarterly");
  EXPECT_EQ(model.Calculation.Real(f::Rate), 4.25);

  // A global "Simple" has no place in this list: the field keeps its value.
  settings.SetInteger(Setting::DefaultCompounding, compounding::Simple);
  // Global payment period 0 lands on Daily and the global rate replaces 4.25. The unmatched global
  // Simple is skipped.
  settings.SetInteger(Setting::DefaultPaymentPeriod, 0);
  settings.SetReal(Setting::DefaultAnnualRate, 6.5);
  model.ApplyGlobalDefaults();
  EXPECT_EQ(model.Calculation.ChoiceText(f::Compounding), "Quarterly");
  EXPECT_EQ(model.Calculation.ChoiceText(f::PaymentPeriod), "Daily");
  EXPECT_EQ(model.Calculation.Real(f::Rate), 6.5);

  // The total periods are a 16-bit count: a stored count beyond it is
  // dropped (the publisher's count, never a wrapped one); the rest loads.
  model.Calculation.SetInteger(f::TotalPeriods, 360);
  // SaveLastCalculation writes to the shared settings, so a second model on the same services
  // reads the 360 back.
  model.SaveLastCalculation();
  PaymentRequiredModel other{services};
  ASSERT_TRUE(other.LoadLastCalculation());
  EXPECT_EQ(other.Calculation.Integer(f::TotalPeriods), 360);
  settings.SetCurrentKey("Payment Required Calculator");
  // The stored entry's name carries the label's "&". 40,000 is above 32,767, so it does not fit
  // the 16-bit count.
  settings.WriteInteger("&Total Periods? (#):", 40000);
  PaymentRequiredModel third{services};
  EXPECT_TRUE(third.LoadLastCalculation());
  // The dropped count falls back to what a freshly built model holds.
  EXPECT_EQ(third.Calculation.Integer(f::TotalPeriods),
            PaymentRequiredModel{services}.Calculation.Integer(f::TotalPeriods));
  // The rate 6.5 and Daily were part of the calculation saved earlier, and they still load.
  EXPECT_EQ(third.Calculation.Real(f::Rate), 6.5);
  EXPECT_EQ(third.Calculation.ChoiceText(f::PaymentPeriod), "Daily");
}

}  // namespace
}  // namespace quandrel
