/*
 * Builds the budget totals. Each group of amounts is summed as Currency, the six expense totals
 * are added up, and loan advances and savings are subtracted to give the "less" figures. The
 * surplus or deficit is income minus all expenses. Every result is converted to double and stored
 * only after all the arithmetic has finished, so a sum that raises part-way leaves every field as
 * it was.
 */
#include "core/business/budget_equation.h"

#include <span>

#include "core/business/money_sum.h"

namespace quandrel {
namespace {

// These checks guarantee that GroupSum's subspans stay inside the array and that each amount falls
// in exactly one group. Resizing a group means shifting the first position of every group after
// it.
static_assert(budget::kShelter.first == budget::kIncome.first + budget::kIncome.count &&
                  budget::kTransportation.first == budget::kShelter.first + budget::kShelter.count &&
                  budget::kHealth.first == budget::kTransportation.first + budget::kTransportation.count &&
                  budget::kFoodClothing.first == budget::kHealth.first + budget::kHealth.count &&
                  budget::kRecreation.first == budget::kFoodClothing.first + budget::kFoodClothing.count &&
                  budget::kOtherExpenses.first == budget::kRecreation.first + budget::kRecreation.count &&
                  budget::kAmountCount == budget::kOtherExpenses.first + budget::kOtherExpenses.count,
              "the budget groups follow each other and cover every amount");
// Loan advances is the last income amount and savings the last other-expense amount, so both are
// already inside their group totals. The "less" results take them back out.
static_assert(budget::kLoanAdvances == budget::kIncome.first + budget::kIncome.count - 1 &&
              budget::kSavings == budget::kAmountCount - 1);

// first and count come straight from a budget::Group; the static asserts above keep the subspan in
// bounds.
Currency GroupSum(const BudgetAmounts& amounts, budget::Group group) {
  return BusinessMoneySum(std::span<const double>(amounts).subspan(group.first, group.count));
}

}  // namespace

void BudgetEquation::Calculate(const BudgetAmounts& amounts) {
  const Currency income = GroupSum(amounts, budget::kIncome);
  const Currency shelter = GroupSum(amounts, budget::kShelter);
  const Currency transportation = GroupSum(amounts, budget::kTransportation);
  const Currency health = GroupSum(amounts, budget::kHealth);
  const Currency foodClothing = GroupSum(amounts, budget::kFoodClothing);
  const Currency recreation = GroupSum(amounts, budget::kRecreation);
  const Currency other = GroupSum(amounts, budget::kOtherExpenses);
  const Currency loanAdvances = BusinessMoney(amounts[budget::kLoanAdvances]);
  const Currency savings = BusinessMoney(amounts[budget::kSavings]);

  Currency expenses;
  for (const Currency total : {shelter, transportation, health, foodClothing, recreation, other}) {
    expenses = AddBusinessMoney(expenses, total);
  }
  const Currency incomeLessLoanAdvances = SubtractBusinessMoney(income, loanAdvances);
  // Savings is subtracted from both the other-expenses total and the grand total, because it is
  // counted in each.
  const Currency otherLessSavings = SubtractBusinessMoney(other, savings);
  const Currency expensesLessSavings = SubtractBusinessMoney(expenses, savings);
  // For example, income 5000 and expenses 4200 give 800. A negative result is a deficit. Loan
  // advances and savings are not taken out of this figure.
  const Currency surplus = SubtractBusinessMoney(income, expenses);

  TotalIncome = income.ToDouble();
  IncomeLessLoanAdvances = incomeLessLoanAdvances.ToDouble();
  ShelterTotal = shelter.ToDouble();
  TransportationTotal = transportation.ToDouble();
  HealthTotal = health.ToDouble();
  FoodClothingTotal = foodClothing.ToDouble();
  RecreationTotal = recreation.ToDouble();
  OtherExpensesTotal = other.ToDouble();
  OtherLessSavings = otherLessSavings.ToDouble();
  TotalExpenses = expenses.ToDouble();
  ExpensesLessSavings = expensesLessSavings.ToDouble();
  SurplusDeficit = surplus.ToDouble();
}

}  // namespace quandrel
