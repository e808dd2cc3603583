#pragma once

// The annual percentage rate of a loan: the rate that equates the net amount
// advanced at origination with the dated payments, measured in unit periods
// (whole periods of a frequency chosen from the payment dates, plus a
// fraction of a period that earns simple interest).
//
// The flow list is built by the amortization model from its rows; what
// follows only chooses the unit period, measures the flows and solves.

#include <cstdint>
#include <vector>

#include "core/finance/cash_flows.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/global_types.h"

namespace quandrel {

// Unit periods are frequency codes, the compounding positions 1..10 of
// choice_lists.h (compounding::Daily .. compounding::Annually).

// One flow of the APR: flow 0 is the net advance at the origination date
// (negative), flows 1..n the payments less any new advance, in row order.
// The measures start at 0 and are filled by MeasureAprFlows.
struct AprFlow {
  DayNumber Date = 0;
  double Amount = 0;
  // Unit periods per year; used only when the list holds exactly two flows
  // (365 for a flow measured in days).
  double UnitsPerYear = 0;
  // Whole unit periods from the origination date to Date.
  double WholeUnits = 0;
  // The part of a unit period beyond WholeUnits (0 up to below 1).
  double Fraction = 0;
  // Days from the origination date to Date, for a flow measured in days.
  std::int32_t Days = 0;

  friend bool operator==(const AprFlow&, const AprFlow&) = default;
};
using AprFlowList = std::vector<AprFlow>;

namespace apr {
// A fractional part at or below one day of a year counts as none.
inline constexpr Extended kOneDayOfYear = 1.0L / 365;
}  // namespace apr

// The unit period (a frequency code 1..10) of a list of at least two flows:
// 1. for each frequency from weekly to annually, the pairs of consecutive
//    flows exactly one period apart (PeriodsBetween with an integer part of
//    1 and a fractional part below one day of a year) are counted; the first
//    frequency whose count exceeds N div 2 is the unit period;
// 2. otherwise the frequency with the highest count (the lowest code on a
//    tie), when that count is above 0;
// 3. otherwise the average interval in whole days chooses (0-3 daily, 4-10
//    weekly, 11-14 biweekly, 15 twice monthly, 16-28 every 4 weeks, 29-45
//    monthly, 46-75 bimonthly, 76-135 quarterly, 136-272 semiannually,
//    above that annually).
// Payments twice a month also make many 14-day intervals; whenever steps 1
// or 2 would choose biweekly and the pairs exactly a half-month apart (under
// the loan's twice-monthly payment days) are at least as many, the unit
// period is twice monthly, so such a loan is measured in half-months.
// Fewer than two flows raise finance error 410.
int ChooseAprUnitPeriod(const AprFlowList& flows, int twiceMonthlyRule);

// Fills UnitsPerYear, WholeUnits, Fraction and Days of flows 1..n for the
// unit period `unitPeriod`. Every measure starts from the origination date
// (flow 0's date); fractions of the week-based and multi-month unit periods
// are days over the nominal days of the unit period (months counting 30
// days). A daily unit period measures each flow in days (UnitsPerYear 365,
// Days and WholeUnits the days). A list of exactly two flows is measured on
// its own (a single payment; `unitPeriod` is not used): a term of a year or
// more is the whole years (UnitsPerYear 1) and the rest as a part of a
// year, whole months over 12 or else its days over 365; a term under a year
// is one unit period of the term itself, 12 / its months when the payment
// falls on the origination date's day of the month (or both are month ends),
// otherwise 365 / its days. A single payment due on or before the
// origination date has no term: finance error 410.
void MeasureAprFlows(AprFlowList& flows, int unitPeriod, int twiceMonthlyRule);

// The unit-period list the solver sums.
UnitPeriodFlowList ToUnitPeriodFlows(const AprFlowList& flows);

struct AprResult {
  Extended Rate = 0;   // percent
  int UnitPeriod = 0;  // frequency code
};

// Chooses the unit period, measures the flows and solves for the rate
// (IrrEquation::SolveUnitPeriod, starting from `guess`, a fraction). Finance
// error 410 when no rate is found, when the list holds fewer than two flows,
// and for a single payment due on the origination date (no time to earn a
// rate over). The flows keep their measures.
AprResult ComputeAprOfFlows(AprFlowList& flows, int twiceMonthlyRule, double guess);

}  // namespace quandrel
