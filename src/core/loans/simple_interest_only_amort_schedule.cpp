/*
 * Builds interest-only rows: each payment is one period's interest on the unchanged amount and
 * principal stays 0. All Term rows are built with no early stop, so the final balance is the full
 * amount.
 */
#include "core/loans/simple_interest_only_amort_schedule.h"

#include <cstddef>
#include <cstdint>

namespace quandrel {

void SimpleInterestOnlyAmortSchedule::BuildRows() {
  const Extended i = RowPeriodicRate();
  m_built.clear();
  m_built.reserve(static_cast<std::size_t>(Term()));
  const double balance = Amount();
  for (std::int32_t period = 1; period <= Term(); ++period) {
    AmortRow row = StartRow(period, i);
    row.Interest = PeriodInterest(balance, i);
    row.Payment = row.Interest;
    row.Balance = balance;
    Accumulate(row, m_built.empty() ? nullptr : &m_built.back());
    m_built.push_back(row);
  }
  CommitRows(m_built);
}

}  // namespace quandrel
