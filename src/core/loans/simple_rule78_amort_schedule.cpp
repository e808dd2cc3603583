/*
 * Splits the finance charge (all payments less the amount) over the periods by the Rule of 78. An
 * opening row 0 holds the amount as its balance, and each later row works from the row before.
 */
#include "core/loans/simple_rule78_amort_schedule.h"

#include <cstddef>
#include <cstdint>

#include "core/foundation/global_types.h"

namespace quandrel {

void SimpleRule78AmortSchedule::BuildRows() {
  const Extended i = RowPeriodicRate();
  const Extended n = Term();
  const Extended financeCharge = n * Payment() - Amount();
  const Extended sumOfDigits = n * (n + 1) / 2;
  m_built.clear();
  m_built.reserve(static_cast<std::size_t>(Term()) + 1);
  AmortRow opening = StartRow(0, i);
  opening.Year = 0;
  opening.Balance = Amount();
  m_built.push_back(opening);
  for (std::int32_t period = 1; period <= Term(); ++period) {
    AmortRow row = StartRow(period, i);
    row.Year = 0;
    // Period k takes (n - k + 1) of n(n+1)/2 parts. With n = 12, 1000 lent and payments of 90, the
    // charge is 80, so the first period gets 80 × 12 / 78 ≈ 12.31.
    row.Interest = static_cast<double>((n - period + 1) * financeCharge / sumOfDigits);
    row.Payment = Payment();
    row.Principal = row.Payment - row.Interest;
    row.Balance = m_built.back().Balance + row.Interest - row.Payment;
    Accumulate(row, &m_built.back());
    m_built.push_back(row);
    if (row.Balance <= kBinaryNoise) {
      break;
    }
  }
  CommitRows(m_built);
}

}  // namespace quandrel
