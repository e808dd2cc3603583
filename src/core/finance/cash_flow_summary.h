#pragma once

// The totals of a list of dated cash flows (cash_flows.h) that the NPV and
// IRR equations report.

#include "core/finance/cash_flows.h"
#include "core/foundation/global_types.h"

namespace quandrel {

// The totals of a list. Every amount is rounded to a Currency (amount *
// 10000 to the nearest integer) and added to the net sum and to the inflows
// (amount > 0) or the outflows (amount <= 0). The span runs from entry 0 to
// the last entry whose magnitude exceeds 0.01 (the last entry when none
// does), in 365-day years.
struct CashFlowSummary {
  Currency outflows;
  Currency inflows;
  Currency net;
  double spanYears = 0;
};
// An empty list gives zeros.
CashFlowSummary SummarizeCashFlows(const CashFlowList& list);

}  // namespace quandrel
