#pragma once

// The flow lists the dated IRR and NPV are measured on, shared by
// irr_bench.cpp and the peers benchmark so both run the same inputs.

#include <cstdint>

#include "core/finance/cash_flows.h"
#include "core/foundation/date_arithmetic.h"

namespace quandrel::bench {

// An investment of 100,000 followed by weekly returns with a small seasonal
// swing.
inline CashFlowList WeeklyFlows(std::int64_t count) {
  const DayNumber start = DateFromDMY(1, 1, 2000);
  CashFlowList list{{start, -100000}};
  for (std::int64_t k = 1; k <= count; ++k) {
    list.push_back({start + static_cast<DayNumber>(7 * k), 400.0 + static_cast<double>(k % 13) * 10});
  }
  return list;
}

// A losing investment: 10,000 returning 45 to 49 a week for 99 weeks, an
// IRR of -51.2% that the secant search reaches in 19 steps (38 sums).
inline CashFlowList LosingFlows() {
  const DayNumber start = DateFromDMY(1, 1, 2020);
  CashFlowList list{{start, -10000}};
  for (int k = 1; k < 100; ++k) {
    list.push_back({start + 7 * k, 45.0 + k % 5});
  }
  return list;
}

}  // namespace quandrel::bench
