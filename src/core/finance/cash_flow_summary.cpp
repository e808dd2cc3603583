/*
 * Totals a dated cash-flow list in one forward pass and finds the end of its span in one backward
 * scan.
 */
#include "core/finance/cash_flow_summary.h"

#include <cmath>

namespace quandrel {

CashFlowSummary SummarizeCashFlows(const CashFlowList& list) {
  CashFlowSummary summary;
  if (list.empty()) {
    return summary;
  }
  DayNumber last = list.back().date;
  bool found = false;
  for (auto it = list.rbegin(); it != list.rend() && !found; ++it) {
    if (std::fabs(it->amount) > 0.01) {
      last = it->date;
      found = true;
    }
  }
  for (const CashFlow& flow : list) {
    const Currency amount = Currency::FromDouble(flow.amount);
    summary.net += amount;
    // The sign test uses the unrounded amount, so 0.00001 counts as an inflow though it rounds to
    // a zero Currency.
    if (flow.amount > 0) {
      summary.inflows += amount;
    } else {
      summary.outflows += amount;
    }
  }
  summary.spanYears = static_cast<double>(last - list.front().date) / 365.0;
  return summary;
}

}  // namespace quandrel
