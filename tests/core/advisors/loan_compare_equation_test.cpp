/*
 * Tests the loan comparison equation by giving it two loans and a holding period in years through
 * SetInputs, then checking each loan's Results (payment, points, interest, total cost), the
 * generated paragraphs and the wrapped conclusion. Every test builds its loans with the local Loan
 * helper and uses one fixture equation made with United States locale facts. One test checks that
 * bad inputs are rejected with error codes in a fixed order of checks.
 */
#include "core/advisors/loan_compare_equation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "advisor_test_support.h"
#include "core/advisors/advisor_exception.h"

// Expected figures are worked from the rules and checked with an independent
// script in exact decimals (level payments rounded to cents, interest per
// period by the cents rule).

namespace quandrel::advisor {
namespace {

using advisor_test::ErrorCode;
using advisor_test::WrappedLines;

// Builds a LoanCompareLoan from plain numbers, turning the amount into Currency; in these tests
// pointsAre 2 goes with points paid up front and 3 with amortized points, as the expected text
// shows.
LoanCompareLoan Loan(double amount, std::int16_t payments, int frequency, int compounding, float rate,
                     float points, int pointsAre) {
  LoanCompareLoan loan;
  loan.Amount = Currency::FromDouble(amount);
  loan.Payments = payments;
  loan.Frequency = frequency;
  loan.Compounding = compounding;
  loan.Rate = rate;
  loan.PointsPct = points;
  loan.PointsAre = pointsAre;
  return loan;
}

// The expected paragraphs read frequency 6 as monthly and 8 as quarterly.
constexpr int kMonthly = 6;
constexpr int kQuarterly = 8;

class LoanCompare : public ::testing::Test {
 protected:
  // The locale facts give the dollar sign and comma grouping seen in the expected text.
  LoanCompareEquation m_equation{LocaleFacts::UnitedStates()};
};

// Two 30-year loans of 100,000 sold after 5 years (the cumulative interest of
// period 60): 6 % with a point paid up front against 5.5 % with 2 amortized
// points (102,000 borrowed).
TEST_F(LoanCompare, SoldEarlyWithAmortizedPoints) {
  // Loan 1 pays its 1 % point (1,000) up front, so its total cost is 29,027.43 + 1,000 =
  // 30,027.43; loan 2 borrows 102,000, so its payment is higher than a 5.5 % payment on 100,000
  // would be.
  m_equation.SetInputs(Loan(100000, 360, kMonthly, kMonthly, 6, 1, 2),
                       Loan(100000, 360, kMonthly, kMonthly, 5.5f, 2, 3), 5);
  const auto& r = m_equation.Results;
  EXPECT_DOUBLE_EQ(r[0].Payment, 599.55);
  EXPECT_DOUBLE_EQ(r[0].Points, 1000);
  EXPECT_NEAR(r[0].InterestPaid, 29027.43, 1e-6);
  EXPECT_NEAR(r[0].TotalCost, 30027.43, 1e-6);
  EXPECT_DOUBLE_EQ(r[1].Payment, 579.14);
  EXPECT_DOUBLE_EQ(r[1].Points, 2000);
  EXPECT_NEAR(r[1].InterestPaid, 27058.57, 1e-6);
  // The amortized points are inside the payments: the cost is the interest.
  EXPECT_NEAR(r[1].TotalCost, 27058.57, 1e-6);
  // Five years of monthly payments: 5 × 12 = 60.
  EXPECT_EQ(m_equation.PaymentsPaid(0), 60);
  // 60 payments made out of 360 means loan 2 is still running at the sale.
  EXPECT_TRUE(m_equation.SoldBeforeEnd(1));

  // The savings line is 30,027.43 − 27,058.57 = 2,968.86, and the note appears because loan 2's
  // points are amortized and the sale comes before the end.
  const std::vector<std::string> paragraphs = {
      "     First, your monthly payment for loan 1 will be $599.55 and the monthly payment for loan 2 will "
      "be "
      "$579.14.",
      "     After 60 monthly payments for loan 1 and 60 monthly payments for loan 2 or 5 years, you'll have "
      "paid "
      "$29,027.43 in interest alone for loan 1 and another $1,000.00 in points will have been paid at the "
      "time "
      "the loan was taken out. For loan 2 you'll have paid $27,058.57 in interest and $2,000.00 in points is "
      "being paid off as part of the regular payment since the points are being amortized in addition to the "
      "original principal amount. The previous interest amount for this loan includes interest on the "
      "points. ",
      "     Since loan 2 will save you $2,968.86 before tax considerations, that seems to be the loan that "
      "you "
      "should consider as being the best value.",
      "     Note: Since the property is sold prior to both loans being paid off and since one or more of the "
      "loans "
      "includes points that are being amortized, the balance of the points that are not paid are NOT "
      "accounted "
      "for in the above analysis. This may or may not be of material significance.",
  };
  // Checking paragraph by paragraph shows which one differs when a test fails.
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    EXPECT_EQ(m_equation.Text().Paragraph(p), paragraphs[p]);
  }
  // The conclusion must be exactly the paragraphs as wrapped by the test support helper.
  EXPECT_EQ(m_equation.Conclusion(), WrappedLines(paragraphs));
}

// Both loans run to their end before the sale after 15 years: the interest is
// all payments less the amount. Loan 2 pays quarterly on a rate compounded
// monthly, (1 + 0.07 / 12)^3 - 1 a quarter.
TEST_F(LoanCompare, PaidOffBeforeTheSaleLoanOneCheaper) {
  // Both loans run ten years, so over 15 years each is paid off: 555.10 × 120 − 50,000 = 16,612.00
  // and 1,751.81 × 40 − 50,000 = 20,072.40, plus 500 of points for loan 2; the savings are
  // 20,572.40 − 16,612.00 = 3,960.40.
  m_equation.SetInputs(Loan(50000, 120, kMonthly, kMonthly, 6, 0, 2),
                       Loan(50000, 40, kQuarterly, kMonthly, 7, 1, 2), 15);
  const auto& r = m_equation.Results;
  EXPECT_DOUBLE_EQ(r[0].Payment, 555.10);
  EXPECT_NEAR(r[0].InterestPaid, 16612.00, 1e-6);
  EXPECT_NEAR(r[0].TotalCost, 16612.00, 1e-6);
  EXPECT_DOUBLE_EQ(r[1].Payment, 1751.81);
  EXPECT_NEAR(r[1].InterestPaid, 20072.40, 1e-6);
  EXPECT_NEAR(r[1].TotalCost, 20572.40, 1e-6);
  EXPECT_EQ(
      m_equation.Text().Paragraph(0),
      "     First, your monthly payment for loan 1 will be $555.10 and the quarterly payment for loan 2 will "
      "be $1,751.81.");
  EXPECT_EQ(
      m_equation.Text().Paragraph(1),
      "     After 120 monthly payments for loan 1 and 40 quarterly payments for loan 2 or 15 years, you'll "
      "have paid $16,612.00 in interest alone for loan 1 and another $0.00 in points will have been paid at "
      "the time the loan was taken out. For loan 2 you'll have paid $20,072.40 in interest and $500.00 in "
      "points will have been paid at the time the loan was taken out. ");
  EXPECT_EQ(m_equation.Text().Paragraph(2),
            "     Since loan 1 will save you $3,960.40 before tax considerations, that seems to be the loan "
            "that you "
            "should consider as being the best value.");
  // Nothing is sold before its end: no note.
  EXPECT_EQ(m_equation.Text().Paragraph(3), "");
}

// With equal costs the text names loan 2 as the better value and a saving of $0.00.
TEST_F(LoanCompare, EqualCostsNameLoanTwo) {
  const LoanCompareLoan loan = Loan(100000, 360, kMonthly, kMonthly, 6, 1, 2);
  m_equation.SetInputs(loan, loan, 5);
  EXPECT_EQ(
      m_equation.Text().Paragraph(2),
      "     Since loan 2 will save you $0.00 before tax considerations, that seems to be the loan that you "
      "should consider as being the best value.");
  // Points paid up front: no note even though the property is sold early.
  EXPECT_EQ(m_equation.Text().Paragraph(3), "");
}

// Some cases break more than one input, and each expects the code of the earliest check. For
// example, "no amount" also zeroes the payments but expects 110, and "no rate" also zeroes the
// years but expects 112. This fixes the order as amount, payments, rate, years, and treats
// negative payments or rates like zero.
TEST_F(LoanCompare, InputChecksInOrder) {
  struct Case {
    const char* what;
    std::function<void(LoanCompareLoan&, LoanCompareLoan&, std::int16_t&)> change;
    int code;
  };
  const Case cases[] = {
      {"no amount", [](auto&, auto& b, auto&) { b.Amount = Currency(), b.Payments = 0; }, 110},
      {"no payments", [](auto& a, auto&, auto&) { a.Payments = 0, a.Rate = 0; }, 111},
      {"negative payments", [](auto&, auto& b, auto&) { b.Payments = -12; }, 111},
      {"no rate", [](auto&, auto& b, auto& years) { b.Rate = 0, years = 0; }, 112},
      {"negative rate", [](auto& a, auto&, auto&) { a.Rate = -1; }, 112},
      {"no years", [](auto&, auto&, auto& years) { years = 0; }, 113},
  };
  for (const Case& c : cases) {
    // Each case starts from fresh copies of a valid loan, so changes never carry over to the next
    // case.
    LoanCompareLoan a = Loan(100000, 360, kMonthly, kMonthly, 6, 1, 2);
    LoanCompareLoan b = a;
    std::int16_t years = 5;
    c.change(a, b, years);
    // The case name is streamed into the failure message so a mismatch names the case.
    EXPECT_EQ(ErrorCode([&] { m_equation.SetInputs(a, b, years); }), c.code) << c.what;
  }
}

}  // namespace
}  // namespace quandrel::advisor
