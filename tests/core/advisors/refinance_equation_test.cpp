/*
 * Tests the refinance advisor. Each case copies a shared 150,000 mortgage, changes some inputs,
 * passes them to SetInputs on the fixture's equation, then reads back the computed figures and the
 * advice paragraphs. Figures are compared exactly where they are whole cents, and within a
 * tolerance where discounting leaves fractions of a cent. The text checks cover whole paragraphs,
 * single sentences found inside the second paragraph, the bottom-line wording on its own, and the
 * error code SetInputs raises for each bad input. Several tests call SetInputs again on the same
 * equation, so every result must be recomputed from the latest inputs alone.
 */
#include "core/advisors/refinance_equation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "advisor_test_support.h"
#include "core/advisors/advisor_exception.h"
#include "core/foundation/date_arithmetic.h"

// Expected figures are worked from the rules and checked with an independent
// script in exact decimals: level payments rounded to cents, interest per
// period by the cents rule, interest discounted period by period at the
// discount rate's monthly rate, the payment difference invested with the
// growth of each period taxed when the interest is deductible.

namespace quandrel::advisor {
namespace {

using advisor_test::ErrorCode;
using advisor_test::WrappedLines;

// 150,000 left over 300 months at 8 %, refinanced at 6 % over 360 months with
// 1 point paid up front and 2,000 of closing costs; sold after 5 years.
RefinanceInputs Mortgage() {
  // This is the baseline shared by every test; each test copies it and overrides only the inputs
  // its case needs.
  RefinanceInputs in;
  in.AssetName = "House";
  in.Deductible = 1;  // not deductible
  in.PointsAre = RefinanceEquation::kPointsWithFirst;
  in.SoldAfterYears = 5;
  in.TaxBracket = 28;
  in.CurrentBalance = 150000;
  in.PeriodsRemaining = 300;
  in.CurrentRate = 8;
  in.NewAmount = 150000;
  in.NewPayments = 360;
  in.NewRate = 6;
  // 1 % of the 150,000 new amount gives the 1,500 of points checked below, paid up front because
  // of PointsAre.
  in.PointsPct = 1;
  in.MiscClosingCosts = 2000;
  return in;
}

class Refinance : public ::testing::Test {
 protected:
  // Members are constructed in declaration order, so m_today exists before m_equation is built and
  // outlives it.
  FixedTodayScope m_today{DateFromDMY(15, 3, 2024)};
  // The loop tests reuse this one equation across SetInputs calls, so each call must replace all
  // earlier results.
  RefinanceEquation m_equation{FieldMasks(), LocaleFacts::UnitedStates()};
};

TEST_F(Refinance, SavingsWithoutTaxesOrDiscounting) {
  m_equation.SetInputs(Mortgage());
  const RefinanceEquation& e = m_equation;
  // Sold after 5 years at 12 payments a year gives 60 periods, the span over which both loans'
  // costs are summed.
  EXPECT_EQ(e.Horizon, 60);
  EXPECT_DOUBLE_EQ(e.CurrentPayment, 1157.72);
  EXPECT_DOUBLE_EQ(e.NewPayment, 899.33);
  // This is the current loan's interest over the 60 months. 57,874.44 less the new loan's
  // 43,541.08 of interest gives the 14,333.36 interest difference below.
  EXPECT_NEAR(e.CurrentCost, 57874.44, 1e-6);
  // 43,541.08 of interest, the points and the closing costs.
  EXPECT_NEAR(e.NewCost, 47041.08, 1e-6);
  EXPECT_NEAR(e.InterestDifference, 14333.36, 1e-6);
  EXPECT_NEAR(e.CurrentPrincipalPaid, 11588.76, 1e-6);
  EXPECT_NEAR(e.NewPrincipalPaid, 10418.72, 1e-6);
  // 1 % of 150,000.
  EXPECT_DOUBLE_EQ(e.PointsAmount, 1500);
  // Without a discount rate the invested payment difference earns nothing,
  // and equal loan amounts leave nothing to invest.
  EXPECT_EQ(e.PaymentInvestmentGain, 0);
  EXPECT_EQ(e.AmountInvestmentGain, 0);
  EXPECT_EQ(e.LostDeductionTax, 0);
  // 14,333.36 of interest difference, less 1,500 of points and 2,000 of closing costs, gives
  // 10,833.36.
  EXPECT_NEAR(e.NetSavings, 10833.36, 1e-6);

  const std::string p1 =
      "     By the time you sell after 5 years, you'll have paid down $11,588.76 under your current loan, or "
      "$10,418.72 under the possible refinancing. The amounts used in this analysis are NOT discounted since "
      "no "
      "discount rate was entered. ";
  const std::string p2 =
      "     Your current financing will cost you $57,874.44. The possible refinancing will cost you "
      "$47,041.08. The "
      "cost for the possible financing includes $1,500.00 for points and $2,000.00 in miscellaneous closing "
      "costs. So considering just the differences between the two loans: after tax considerations, and other "
      "related closing costs you will SAVE $10,833.36.";
  const std::string p3 = "     Bottom line? Your total net SAVINGS will be $10,833.36. Why are you waiting? ";
  // Without a discount rate the first paragraph ends with a trailing space.
  EXPECT_EQ(e.Text().Paragraph(0), p1);
  EXPECT_EQ(e.Text().Paragraph(1), p2);
  EXPECT_EQ(e.Text().Paragraph(2), p3);
  // Conclusion is the three paragraphs wrapped into lines, built the same way WrappedLines builds
  // them.
  EXPECT_EQ(e.Conclusion(), WrappedLines({p1, p2, p3}));
  // The first wrapped line breaks at the space before "current".
  EXPECT_EQ(e.Conclusion()[0],
            "     By the time you sell after 5 years, you'll have paid down $11,588.76 under your");
}

// The same loans with deductible interest at 28 % and a 6 % discount rate.
TEST_F(Refinance, SavingsAfterTaxesDiscountedWithTheLowerPaymentInvested) {
  RefinanceInputs in = Mortgage();
  // 0 makes the interest deductible, the reverse of the baseline's 1.
  in.Deductible = 0;
  in.DiscountRate = 6;
  m_equation.SetInputs(in);
  const RefinanceEquation& e = m_equation;
  EXPECT_NEAR(e.CurrentCost, 35994.1126, 0.001);
  EXPECT_NEAR(e.NewCost, 30154.2693, 0.001);
  // The points are taken after tax: 1,500 × (1 − 0.28) = 1,080.
  EXPECT_DOUBLE_EQ(e.PointsAmount, 1080);
  EXPECT_NEAR(e.InterestDifference, 12388.6712, 0.001);
  // This is the tax on the interest difference: 12,388.6712 × 0.28 = 3,468.8279.
  EXPECT_NEAR(e.LostDeductionTax, 3468.8279, 0.001);
  EXPECT_NEAR(e.PaymentInvestmentGain, 1347.5478, 0.001);
  // CurrentCost − NewCost = 5,839.8433. Less the 3,468.8279 lost deduction and plus the 1,347.5478
  // payment gain, that is 3,718.5632, inside the tolerance.
  EXPECT_NEAR(e.NetSavings, 3718.5631, 0.001);
  EXPECT_EQ(
      e.Text().Paragraph(0),
      "     By the time you sell after 5 years, you'll have paid down $11,588.76 under your current loan, or "
      "$10,418.72 under the possible refinancing. The amounts used in this analysis are discounted to "
      "today's dollars. The assumed discount rate is 6%.");
  EXPECT_EQ(
      e.Text().Paragraph(1),
      "     Your current financing will cost you $35,994.11. The possible refinancing will cost you "
      "$30,154.27. The cost for the possible financing includes $1,080.00 for points and $2,000.00 in "
      "miscellaneous closing costs. (After tax considerations.) So considering just the differences between "
      "the two loans: after tax considerations, and other related closing costs you will SAVE $5,839.84. "
      "However, the interest savings will increase your taxes by $3,468.83 due to the lost deduction.  Now, "
      "since the payments are LESS under the proposed refinancing than it is under the current financing, "
      "you could invest this difference. If the difference in the payments is invested, you will have an "
      "estimated gain of $1,347.55 from the additional investment income.");
  EXPECT_EQ(e.Text().Paragraph(2),
            "     Bottom line? Your total net SAVINGS will be $3,718.56. Why are you waiting? ");
}

// A 5 % loan with 120 months left against a 7 % loan over 360 months with 2
// amortized points and a prepayment penalty; sold after 10 years.
TEST_F(Refinance, LossWithAmortizedPoints) {
  RefinanceInputs in = Mortgage();
  in.CurrentBalance = 100000;
  in.PeriodsRemaining = 120;
  in.CurrentRate = 5;
  in.NewAmount = 100000;
  in.NewRate = 7;
  in.PointsPct = 2;
  in.PointsAre = RefinanceEquation::kPointsAmortized;
  in.MiscClosingCosts = 0;
  in.PrepaymentPenalty = 1000;
  in.SoldAfterYears = 10;
  m_equation.SetInputs(in);
  const RefinanceEquation& e = m_equation;
  // Amortized points are added to the loan: 100,000 plus 2 % is 102,000, and the 678.61 payment is
  // worked on that amount.
  EXPECT_DOUBLE_EQ(e.NewAmount(), 102000);
  EXPECT_DOUBLE_EQ(e.NewPayment, 678.61);
  EXPECT_NEAR(e.CurrentCost, 27278.52, 1e-6);
  // 66,961.62 of interest and the penalty: the new loan is paid off early at the sale.
  EXPECT_NEAR(e.NewCost, 67961.62, 1e-6);
  // The current loan's 120 months end at the 120-month horizon, so its whole balance is paid down.
  EXPECT_NEAR(e.CurrentPrincipalPaid, 100000, 1e-6);
  // 27,278.52 − 67,961.62 = −40,683.10, and the 2,000 of amortized points makes it −42,683.10.
  EXPECT_NEAR(e.NetSavings, -42683.10, 1e-6);
  EXPECT_EQ(
      e.Text().Paragraph(1),
      "     Your current financing will cost you $27,278.52. The possible refinancing will cost you "
      "$67,961.62.  You will LOSE ($40,683.10).  To this, you must add $2,000.00 in points which are being "
      "amortized for a total loss of ($42,683.10). ");
  EXPECT_EQ(
      e.Text().Paragraph(2),
      "     Bottom line? Your total LOSS will be ($42,683.10). We do not recommend you assume the possible "
      "refinancing.");
}

// Borrowing 20,000 more at 5 % to replace 100,000 at 9 %, investing the
// difference; 4 % discount rate.
TEST_F(Refinance, LargerLoanThatCostsLessWithBothInvestments) {
  RefinanceInputs in = Mortgage();
  in.CurrentBalance = 100000;
  in.PeriodsRemaining = 240;
  in.CurrentRate = 9;
  in.NewAmount = 120000;
  in.NewRate = 5;
  in.PointsPct = 0;
  in.MiscClosingCosts = 0;
  in.DiscountRate = 4;
  // 1 chooses to invest the extra 20,000 borrowed; the second half of the test sets it to 0.
  in.InvestDifference = 1;
  m_equation.SetInputs(in);
  const RefinanceEquation& e = m_equation;
  EXPECT_NEAR(e.CurrentCost, 38710.1664, 0.001);
  EXPECT_NEAR(e.NewCost, 26141.5797, 0.001);
  // This is the cost of carrying only the 100,000 the current loan covers, as the paragraph's
  // "looking at just" sentences report it.
  EXPECT_NEAR(e.SameBalanceCost, 21784.665, 0.001);
  EXPECT_NEAR(e.PaymentInvestmentGain, 1318.3247, 0.001);
  // 20,000 grown 60 months at 4 % and discounted back.
  EXPECT_NEAR(e.AmountInvestmentGain, 3619.9364, 0.001);
  // The 12,568.5867 cost difference plus both gains, 1,318.3247 and 3,619.9364, gives 17,506.8478.
  EXPECT_NEAR(e.NetSavings, 17506.8478, 0.001);
  EXPECT_EQ(
      e.Text().Paragraph(1),
      "     Looking at just the difference between the two loans, your current financing will cost you "
      "$38,710.17. The possible refinancing will cost you $26,141.58. Therefore, with no other "
      "considerations, the possible refinancing will cost $12,568.59 less than the current financing. This "
      "is even considering that you would be borrowing $20,000.00 more under the proposed financing. You "
      "have selected to invest the additional amount borrowed. This will give you a gain of $3,619.94 Now, "
      "since the payments are LESS under the proposed refinancing than it is under the current financing, "
      "you could invest this difference. If the difference in the payments is invested, you will have an "
      "estimated gain of $1,318.32 from the additional investment income. By taking out a larger loan, you "
      "are borrowing extra capital that may be invested. Discounted to today's dollars, you will have a "
      "GAIN of $3,619.94 from the extra amount borrowed. (This may or may not be enough to cover the "
      "incremental borrowing costs.)");

  // Choosing not to invest the extra amount drops its gain.
  in.InvestDifference = 0;
  // Reusing the equation also checks that the earlier amount gain is not carried over.
  m_equation.SetInputs(in);
  EXPECT_EQ(m_equation.AmountInvestmentGain, 0);
  EXPECT_NE(
      m_equation.Text().Paragraph(1).find(" You have choosen not to invest the additional amount borrowed."),
      std::string::npos);
  EXPECT_EQ(m_equation.Text().Paragraph(1).find("By taking out a larger loan"), std::string::npos);
}

// Borrowing 50,000 more costs more; on the current balance alone the new
// rate saves (5.5 % against 6 %) or still loses (6 % against 5 %).
TEST_F(Refinance, LargerLoanThatCostsMoreComparedOnTheSameBalance) {
  struct Case {
    float currentRate, newRate;
    double currentCost, newCost, sameBalanceCost;
    std::string sentence;
  };
  // The second case's SameBalanceCost equals the first case's CurrentCost. Both are 100,000 at 6 %
  // over 360 months with no points or closing costs. The savings and losses are the differences to
  // CurrentCost: 29,027.43 − 26,527.97 and 29,027.43 − 24,038.04.
  const Case cases[] = {
      {6, 5.5f, 29027.43, 39791.94, 26527.97,
       " Therefore, with no other considerations, the possible refinancing will cost $10,764.51 more than "
       "the "
       "current financing. However, if you refinance: looking at just the $100,000.00 that your current "
       "mortgage "
       "covers, you'd be paying $26,527.97, after allowing for taxes and closing costs.  Therefore, when "
       "comparing the same amount of financing, you will save $2,499.46 as a result of taking out the "
       "proposed "
       "loan."},
      {5, 6, 24038.04, 43541.08, 29027.43,
       " Therefore, with no other considerations, the possible refinancing will cost $19,503.04 more than "
       "the "
       "current financing. Furthermore, even looking at just the $100,000.00 that your current mortgage "
       "covers, "
       "you'd be paying $29,027.43. This is still a loss of $4,989.39."},
  };
  for (const Case& c : cases) {
    RefinanceInputs in = Mortgage();
    in.CurrentBalance = 100000;
    // NewAmount stays at the baseline's 150,000, which is 50,000 above this balance.
    in.PeriodsRemaining = 360;
    in.CurrentRate = c.currentRate;
    in.NewRate = c.newRate;
    in.PointsPct = 0;
    in.MiscClosingCosts = 0;
    m_equation.SetInputs(in);
    EXPECT_NEAR(m_equation.CurrentCost, c.currentCost, 1e-6);
    EXPECT_NEAR(m_equation.NewCost, c.newCost, 1e-6);
    EXPECT_NEAR(m_equation.SameBalanceCost, c.sameBalanceCost, 1e-6);
    // No discount rate: the extra 50,000 invested earns nothing.
    EXPECT_EQ(m_equation.AmountInvestmentGain, 0);
    const std::string& p2 = m_equation.Text().Paragraph(1);
    const std::string opening =
        "     Looking at just the difference between the two loans, your current financing "
        "will cost you ";
    EXPECT_EQ(p2.substr(0, opening.size()), opening);
    // Only the end of the paragraph is compared, since the middle holds the figures already
    // checked above.
    EXPECT_EQ(p2.substr(p2.size() - c.sentence.size()), c.sentence) << p2;
  }
}

// The remaining sentences of the second paragraph, each with the inputs that
// call for it.
TEST_F(Refinance, SentenceBranchesOfTheComparison) {
  struct Case {
    const char* what;
    std::function<void(RefinanceInputs&)> change;
    std::string sentence;
  };
  // Each entry alters the baseline through its lambda and expects its sentence somewhere inside
  // paragraph 1.
  const Case cases[] = {
      {"points only", [](RefinanceInputs& in) { in.MiscClosingCosts = 0; },
       ". The cost for the possible financing includes $1,500.00 for points. So considering"},
      {"closing costs only", [](RefinanceInputs& in) { in.PointsPct = 0; },
       ". The cost for the possible financing includes $2,000.00 in miscellaneous closing costs. So "
       "considering"},
      {"savings less amortized points",
       [](RefinanceInputs& in) { in.PointsAre = RefinanceEquation::kPointsAmortized; },
       "closing costs you will SAVE $11,897.91. However, the points which are being amortized will reduce "
       "the "
       "savings by another $1,500.00. So net savings after amortized points will be $10,397.91."},
      {"loss with points paid up front, after taxes",
       [](RefinanceInputs& in) {
         in.CurrentRate = 6;
         // At these rates refinancing loses. With the interest deductible, the points are reported
         // after tax: 1,500 × 0.72 = 1,080.
         in.NewRate = 6.5f;
         in.Deductible = 0;
       },
       "  You will LOSE ($6,260.46).  This includes $1,080.00 in points, payable at the time you refinance "
       "the "
       "loan. (These values are after the impact of taxes.) "},
      {"higher payments give up investment income",
       [](RefinanceInputs& in) {
         in.CurrentBalance = 100000;
         in.PeriodsRemaining = 360;
         in.CurrentRate = 6;
         in.NewAmount = 100000;
         // 180 new payments against 360 remaining raise the payment, so the payment difference
         // becomes a lost investment.
         in.NewPayments = 180;
         in.NewRate = 5;
         in.PointsPct = 0;
         in.MiscClosingCosts = 0;
         in.DiscountRate = 5;
       },
       " Now, since the payments are GREATER under the  proposed refinancing than they are under the current "
       "financing, you will LOSE an investment opportunity. That is, rather than pay a higher payment, you "
       "could "
       "forgo the refinancing and invest the difference. As a result of paying the higher amount, you will "
       "give up "
       "an estimated ($1,193.06) in investment income."},
      {"smaller loan",
       [](RefinanceInputs& in) {
         // The new loan is 10,000 below the balance. That 10,000 grows 60 months at 0.5 % a month
         // by 3,488.50, untaxed since the baseline's interest is not deductible. Dividing by
         // 1.005^60 ≈ 1.3489 gives 2,586.28.
         in.NewAmount = 140000;
         in.PointsPct = 0;
         in.MiscClosingCosts = 0;
         in.DiscountRate = 6;
       },
       " By taking out a smaller loan, you are in effect, spending an extra $10,000.00 up front to pay down "
       "your "
       "balance. If you had invested this money, it would have earned you in today's dollars: $2,586.28."},
      {"larger loan costing more with amortized points",
       [](RefinanceInputs& in) {
         in.CurrentBalance = 100000;
         in.PeriodsRemaining = 360;
         in.CurrentRate = 6;
         in.NewRate = 5.5f;
         in.PointsAre = RefinanceEquation::kPointsAmortized;
         // The sentence's second figure adds the points: 11,162.41 + 1,500 = 12,662.41.
         in.MiscClosingCosts = 0;
       },
       " Therefore, with no other considerations, the possible refinancing will cost $11,162.41 more than "
       "the "
       "current financing plus the $1,500.00 in points which were being amortized as part of the possible "
       "financing. So the possible financing PLUS the amortized points will cost $12,662.41 more than the "
       "current "
       "financing."},
  };
  for (const Case& c : cases) {
    RefinanceInputs in = Mortgage();
    c.change(in);
    m_equation.SetInputs(in);
    EXPECT_NE(m_equation.Text().Paragraph(1).find(c.sentence), std::string::npos)
        << c.what << "\n"
        << m_equation.Text().Paragraph(1);
  }
}

// Loans of different lengths up to a sale after 15 years (180 months), the
// payment difference invested at 5 %: the current loan ends first (120
// months against 360), or the new one does (360 against 120).
TEST_F(Refinance, PaymentDifferenceInvestedWhenOneLoanEndsFirst) {
  struct Case {
    std::int16_t periodsRemaining;
    float currentRate;
    std::int16_t newPayments;
    float newRate;
    double gain, netSavings;
  };
  // In the first case the current loan ends at 120 months, inside the horizon, and the new 7 %
  // payment is lower, so the gain is positive. In the second case the new loan's payment is
  // higher, so the gain is negative while NetSavings stays positive.
  const Case cases[] = {
      {120, 5, 360, 7, 7862.8994, -36118.8406},
      {360, 6, 120, 5, -9877.9394, 23658.6672},
  };
  for (const Case& c : cases) {
    RefinanceInputs in = Mortgage();
    in.CurrentBalance = 100000;
    in.NewAmount = 100000;
    in.PeriodsRemaining = c.periodsRemaining;
    in.CurrentRate = c.currentRate;
    in.NewPayments = c.newPayments;
    in.NewRate = c.newRate;
    in.PointsPct = 0;
    in.MiscClosingCosts = 0;
    in.DiscountRate = 5;
    in.SoldAfterYears = 15;
    m_equation.SetInputs(in);
    // Sold after 15 years at 12 payments a year gives 180 periods in both cases.
    EXPECT_EQ(m_equation.Horizon, 180);
    EXPECT_NEAR(m_equation.PaymentInvestmentGain, c.gain, 0.001) << c.periodsRemaining;
    EXPECT_NEAR(m_equation.NetSavings, c.netSavings, 0.001) << c.periodsRemaining;
  }
}

TEST_F(Refinance, BottomLineThresholds) {
  struct Case {
    double savings;
    std::string text;
  };
  // The boundaries the cases pin down: ±0.004 counts as no difference while ±0.01 does not, 499.99
  // still hardly seems worth it, and 500.00 earns the recommendation. The no-difference text,
  // unlike the others, has no leading indent.
  const Case cases[] = {
      {0.004,
       "Bottom line? There seems to be no difference between these two loans. It hardly seems worth the "
       "trouble."},
      {-0.004,
       "Bottom line? There seems to be no difference between these two loans. It hardly seems worth the "
       "trouble."},
      {0.01, "     Bottom line? Your total net SAVINGS will be $0.01. It hardly seems worth the trouble."},
      {499.99,
       "     Bottom line? Your total net SAVINGS will be $499.99. It hardly seems worth the trouble."},
      {500.00, "     Bottom line? Your total net SAVINGS will be $500.00. Why are you waiting? "},
      {-0.01,
       "     Bottom line? Your total LOSS will be ($0.01). We do not recommend you assume the possible "
       "refinancing."},
  };
  for (const Case& c : cases) {
    // BottomLine is called directly with a savings figure, so no inputs are set for these cases.
    EXPECT_EQ(m_equation.BottomLine(c.savings), c.text) << c.savings;
  }
}

TEST_F(Refinance, InputChecksInOrder) {
  struct Case {
    const char* what;
    std::function<void(RefinanceInputs&)> change;
    int code;
  };
  // A code of 0 expects SetInputs to succeed: 480 monthly payments, 40 years, is the longest term
  // accepted.
  const Case cases[] = {
      {"40 years of current payments", [](RefinanceInputs& in) { in.PeriodsRemaining = 480; }, 0},
      {"41 years of current payments", [](RefinanceInputs& in) { in.PeriodsRemaining = 492; }, 114},
      {"41 years of new payments", [](RefinanceInputs& in) { in.NewPayments = 492; }, 115},
      {"different frequencies", [](RefinanceInputs& in) { in.NewFrequency = 8, in.NewPayments = 120; }, 116},
      {"no current periods", [](RefinanceInputs& in) { in.PeriodsRemaining = 0; }, 117},
      {"no new payments", [](RefinanceInputs& in) { in.NewPayments = 0; }, 118},
      {"no current rate", [](RefinanceInputs& in) { in.CurrentRate = 0; }, 119},
      {"no new rate", [](RefinanceInputs& in) { in.NewRate = 0; }, 120},
      {"no years", [](RefinanceInputs& in) { in.SoldAfterYears = 0; }, 121},
      {"negative years", [](RefinanceInputs& in) { in.SoldAfterYears = -1; }, 121},
  };
  for (const Case& c : cases) {
    RefinanceInputs in = Mortgage();
    c.change(in);
    // Each case starts from the unaltered baseline, so only its own change can raise the code.
    EXPECT_EQ(ErrorCode([&] { m_equation.SetInputs(in); }), c.code) << c.what;
  }
}

// A loan with nothing left owing has no schedule beyond its first row: the
// costs up to the sale are read from the rows there are.
TEST_F(Refinance, NothingOwingCostsNothing) {
  RefinanceInputs in = Mortgage();
  in.CurrentBalance = 0;
  in.NewAmount = 0;
  in.PointsPct = 0;
  in.MiscClosingCosts = 0;
  // With zero balances and no points or closing costs there is nothing to pay, so NetSavings of 0
  // falls in the no-difference band of BottomLine.
  m_equation.SetInputs(in);
  EXPECT_EQ(m_equation.CurrentCost, 0);
  EXPECT_EQ(m_equation.NewCost, 0);
  EXPECT_EQ(m_equation.NetSavings, 0);
  EXPECT_EQ(m_equation.Text().Paragraph(2),
            "Bottom line? There seems to be no difference between these two loans. It hardly seems worth the "
            "trouble.");
}

}  // namespace
}  // namespace quandrel::advisor
