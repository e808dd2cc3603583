/*
 * Tests for the budget and net-worth calculators: each fills a fixed-size array of amounts, calls
 * Calculate and checks the public group totals and derived figures it leaves on the object.
 * Several cases set amount k to k + 1, so each group total is a sum of consecutive whole numbers
 * and shows which slots the group covers. Results are compared with EXPECT_EQ against exact
 * decimals, which relies on Calculate rounding to a four-decimal scale. Invalid input must raise
 * EGeneralBusinessException with code 608 and leave the totals from the previous successful call
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/business/budget_equation.h"
#include "core/business/general_business_exception.h"
#include "core/business/net_worth_equation.h"
#include "support/error_code.h"

namespace quandrel {
namespace {

using testing::ErrorCode;

// Savings count in OtherExpensesTotal and TotalExpenses but are excluded from OtherLessSavings and
// ExpensesLessSavings.
TEST(BudgetEquation, SavingsCountAsAnExpenseButNotInTheLessSavingsTotals) {
  BudgetAmounts amounts{};
  amounts[budget::kSalaries] = 1000;
  amounts[budget::kSavings] = 500;
  BudgetEquation budget;
  budget.Calculate(amounts);
  EXPECT_EQ(budget.TotalIncome, 1000);
  EXPECT_EQ(budget.IncomeLessLoanAdvances, 1000);
  EXPECT_EQ(budget.OtherExpensesTotal, 500);
  EXPECT_EQ(budget.OtherLessSavings, 0);
  EXPECT_EQ(budget.TotalExpenses, 500);
  EXPECT_EQ(budget.ExpensesLessSavings, 0);
  // SurplusDeficit is TotalIncome minus TotalExpenses (savings included): 1000 - 500 = 500.
  EXPECT_EQ(budget.SurplusDeficit, 500);
}

TEST(BudgetEquation, EveryGroupTotalsItsOwnAmounts) {
  // Amount k (in window order) is k + 1, so each group total is a sum of
  // consecutive whole numbers.
  BudgetAmounts amounts{};
  for (std::size_t k = 0; k < amounts.size(); ++k) {
    amounts[k] = static_cast<double>(k + 1);
  }
  BudgetEquation budget;
  budget.Calculate(amounts);
  EXPECT_EQ(budget.TotalIncome, 21);             // 1..6
  EXPECT_EQ(budget.IncomeLessLoanAdvances, 15);  // less the loan advances, 6
  EXPECT_EQ(budget.ShelterTotal, 70);            // 7..13
  EXPECT_EQ(budget.TransportationTotal, 80);     // 14..18
  EXPECT_EQ(budget.HealthTotal, 82);             // 19..22
  EXPECT_EQ(budget.FoodClothingTotal, 72);       // 23..25
  EXPECT_EQ(budget.RecreationTotal, 171);        // 26..31
  EXPECT_EQ(budget.OtherExpensesTotal, 207);     // 32..37
  EXPECT_EQ(budget.OtherLessSavings, 170);       // less the savings, 37
  EXPECT_EQ(budget.TotalExpenses, 682);
  EXPECT_EQ(budget.ExpensesLessSavings, 645);
  // This is TotalIncome minus TotalExpenses, 21 - 682. Using IncomeLessLoanAdvances would give 15
  // - 682 = -667 instead.
  EXPECT_EQ(budget.SurplusDeficit, -661);
}

TEST(BudgetEquation, SumsAreExactOnTheFourDecimalScale) {
  BudgetAmounts amounts{};
  amounts[0] = 0.1;
  amounts[1] = 0.2;
  // Each amount is rounded to four decimals before summing, and -0.00004 becomes 0, so 0.1 + 0.2 +
  // 1.2346 + 0 compares exactly with 1.5346.
  amounts[2] = 1.23456;   // 1.2346
  amounts[3] = -0.00004;  // 0
  BudgetEquation budget;
  budget.Calculate(amounts);
  // In binary reals 0.1 + 0.2 is 0.30000000000000004.
  EXPECT_EQ(budget.TotalIncome, 1.5346);
}

TEST(BudgetEquation, AnAmountThatIsNotMoneyIsRefusedAndTheResultsStay) {
  BudgetAmounts amounts{};
  amounts[budget::kSalaries] = 100;
  BudgetEquation budget;
  budget.Calculate(amounts);
  for (const double bad :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
    BudgetAmounts badAmounts{};
    badAmounts[20] = bad;
    // Slot 20 falls in the health group. The refused call must not overwrite the totals from the
    // earlier 100 salary run.
    EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { budget.Calculate(badAmounts); }), 608) << bad;
    EXPECT_EQ(budget.TotalIncome, 100);
    EXPECT_EQ(budget.SurplusDeficit, 100);
  }
  // Each amount fits, their sum does not.
  BudgetAmounts large{};
  large[6] = 9.0e14;
  large[7] = 9.0e14;
  // Slots 6 and 7 are both shelter amounts. Each one passes on its own, but their total of 1.8e15
  // is refused with the same code.
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { budget.Calculate(large); }), 608);
}

TEST(NetWorthEquation, GroupsAssetsAndLiabilities) {
  NetWorthAmounts amounts{};
  for (std::size_t k = 0; k < amounts.size(); ++k) {
    amounts[k] = static_cast<double>(k + 1);
  }
  NetWorthEquation worth;
  worth.Calculate(amounts);
  EXPECT_EQ(worth.RetirementTotal, 15);   // 1..5
  EXPECT_EQ(worth.LiquidTotal, 51);       // 6..11
  EXPECT_EQ(worth.InvestmentTotal, 144);  // 12..20
  EXPECT_EQ(worth.PersonalTotal, 141);    // 21..26
  EXPECT_EQ(worth.TotalAssets, 351);
  EXPECT_EQ(worth.ShortTermTotal, 145);  // 27..31
  EXPECT_EQ(worth.LongTermTotal, 134);   // 32..35
  EXPECT_EQ(worth.TotalLiabilities, 279);
  // NetWorth is TotalAssets minus TotalLiabilities, 351 - 279.
  EXPECT_EQ(worth.NetWorth, 72);
}

TEST(NetWorthEquation, LiabilitiesAboveAssetsGiveANegativeWorthAndBadAmountsAreRefused) {
  NetWorthAmounts amounts{};
  // kPersonal and kLongTerm are pairs, and .first gives the index of the group's first slot.
  amounts[net_worth::kPersonal.first] = 250000.10;  // principal residence
  amounts[net_worth::kLongTerm.first] = 300000.20;  // residential mortgage
  NetWorthEquation worth;
  worth.Calculate(amounts);
  EXPECT_EQ(worth.TotalAssets, 250000.10);
  EXPECT_EQ(worth.TotalLiabilities, 300000.20);
  EXPECT_EQ(worth.NetWorth, -50000.10);

  // A NaN in the first retirement slot is refused, and the negative worth from the last valid call
  // stays.
  amounts[0] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { worth.Calculate(amounts); }), 608);
  EXPECT_EQ(worth.NetWorth, -50000.10);
}

}  // namespace
}  // namespace quandrel
