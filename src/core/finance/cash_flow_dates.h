#pragma once

// The check of a list's dates that the NPV and IRR equations make before
// discounting it (internal).

#include "core/finance/cash_flows.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"

namespace quandrel::cashflowdates {

// 426 for an entry that is not a valid day, then 411 for an entry dated
// before entry 0; an empty list passes.
inline void CheckDates(const CashFlowList& list) {
  if (list.empty()) {
    return;
  }
  for (const CashFlow& flow : list) {
    if (!IsValidDate(flow.date)) {
      RaiseFinanceError(426);
    }
  }
  for (const CashFlow& flow : list) {
    if (flow.date < list.front().date) {
      RaiseFinanceError(411);
    }
  }
}

}  // namespace quandrel::cashflowdates
