/*
 * Sums the 35 net-worth amounts group by group with business money arithmetic, then adds the four
 * asset totals and the two liability totals and takes their difference. Every sum and difference
 * is worked out before the first result member is written, so a sum that raises leaves all nine
 * earlier results as they were.
 */
#include "core/business/net_worth_equation.h"

#include <span>

#include "core/business/money_sum.h"

namespace quandrel {
namespace {

// GroupSum takes a subspan of the 35-element array, so the groups must lie end to end and stop
// exactly at kAmountCount; this check fails the build if a group's first or count is changed out
// of step.
static_assert(net_worth::kLiquid.first == net_worth::kRetirement.first + net_worth::kRetirement.count &&
                  net_worth::kInvestment.first == net_worth::kLiquid.first + net_worth::kLiquid.count &&
                  net_worth::kPersonal.first == net_worth::kInvestment.first + net_worth::kInvestment.count &&
                  net_worth::kShortTerm.first == net_worth::kPersonal.first + net_worth::kPersonal.count &&
                  net_worth::kLongTerm.first == net_worth::kShortTerm.first + net_worth::kShortTerm.count &&
                  net_worth::kAmountCount == net_worth::kLongTerm.first + net_worth::kLongTerm.count,
              "the net-worth groups follow each other and cover every amount");

// A group's amounts are the slice [first, first + count) of the array: kInvestment{11, 9} sums
// elements 11 to 19.
Currency GroupSum(const NetWorthAmounts& amounts, net_worth::Group group) {
  return BusinessMoneySum(std::span<const double>(amounts).subspan(group.first, group.count));
}

}  // namespace

void NetWorthEquation::Calculate(const NetWorthAmounts& amounts) {
  const Currency retirement = GroupSum(amounts, net_worth::kRetirement);
  const Currency liquid = GroupSum(amounts, net_worth::kLiquid);
  const Currency investment = GroupSum(amounts, net_worth::kInvestment);
  const Currency personal = GroupSum(amounts, net_worth::kPersonal);
  const Currency shortTerm = GroupSum(amounts, net_worth::kShortTerm);
  const Currency longTerm = GroupSum(amounts, net_worth::kLongTerm);

  // Starts from a default Currency and adds retirement, liquid, investment and personal in that
  // order, each step through AddBusinessMoney.
  Currency assets;
  for (const Currency total : {retirement, liquid, investment, personal}) {
    assets = AddBusinessMoney(assets, total);
  }
  const Currency liabilities = AddBusinessMoney(shortTerm, longTerm);
  // With assets of 1,000 and liabilities of 250 this gives 750.
  const Currency netWorth = SubtractBusinessMoney(assets, liabilities);

  // Only reached once every total above has been formed.
  RetirementTotal = retirement.ToDouble();
  LiquidTotal = liquid.ToDouble();
  InvestmentTotal = investment.ToDouble();
  PersonalTotal = personal.ToDouble();
  TotalAssets = assets.ToDouble();
  ShortTermTotal = shortTerm.ToDouble();
  LongTermTotal = longTerm.ToDouble();
  TotalLiabilities = liabilities.ToDouble();
  NetWorth = netWorth.ToDouble();
}

}  // namespace quandrel
