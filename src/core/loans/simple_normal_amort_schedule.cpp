/*
 * Builds level-payment rows, each adding the period's interest to the balance before subtracting
 * the fixed payment, and stops once the balance is paid off.
 */
#include "core/loans/simple_normal_amort_schedule.h"

#include <cstddef>
#include <cstdint>

namespace quandrel {

void SimpleNormalAmortSchedule::BuildRows() {
  const Extended i = RowPeriodicRate();
  const bool chargeWithFirst = InitialChargeMode() == kChargeWithFirst;
  m_built.clear();
  m_built.reserve(static_cast<std::size_t>(Term()));
  // A financed initial charge is lent with the amount and bears interest.
  double balance = Amount() + (chargeWithFirst ? 0.0 : InitialCharge());
  for (std::int32_t period = 1; period <= Term(); ++period) {
    AmortRow row = StartRow(period, i);
    row.Payment = Payment();
    if (period == 1) {
      row.LoanAdvance = Amount();
    }
    // Paid in advance, the first payment falls at the start of the loan, so no interest has
    // accrued on it yet.
    if (period > 1 || !InAdvance()) {
      row.Interest = PeriodInterest(balance, i);
    }
    // An initial charge taken with the first payment counts as that period's interest and raises
    // its payment by the same sum, so the principal paid is unchanged.
    if (period == 1 && chargeWithFirst) {
      row.Interest += InitialCharge();
      row.Payment += InitialCharge();
    }
    row.Principal = row.Payment - row.Interest;
    row.Balance = balance + row.Interest - row.Payment;
    Accumulate(row, m_built.empty() ? nullptr : &m_built.back());
    m_built.push_back(row);
    balance = row.Balance;
    if (balance <= kBinaryNoise) {
      break;
    }
  }
  CommitRows(m_built);
}

}  // namespace quandrel
