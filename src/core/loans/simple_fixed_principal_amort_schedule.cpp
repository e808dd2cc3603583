/*
 * Builds a schedule that repays the same rounded principal each period, with interest charged on
 * the balance before that period's payment, so the payments fall as the balance does.
 */
#include "core/loans/simple_fixed_principal_amort_schedule.h"

#include <cstddef>

#include "core/foundation/global_types.h"
#include "core/loans/loan_money.h"

namespace quandrel {

void SimpleFixedPrincipalAmortSchedule::SetInputs(std::int32_t term, int paymentPeriod, double initialCharge,
                                                  bool usRule, int adjustMode, int initialChargeMode,
                                                  int rateBasis, bool inAdvance, int method, int compounding,
                                                  double annualRate, double payment, double amount) {
  SimpleAmortScheduleBase::SetInputs(term, paymentPeriod, initialCharge, usRule, adjustMode,
                                     initialChargeMode, rateBasis, inAdvance, method, compounding, annualRate,
                                     payment, amount);
  // Runs after the base call has stored and checked the inputs, including the term. Example: 1000
  // over 3 periods gives 333.33 a period, which leaves 0.01 after the last row for AdjustLastRow.
  m_principalPerPeriod = static_cast<double>(RoundMoney(static_cast<Extended>(amount) / term));
}

void SimpleFixedPrincipalAmortSchedule::BuildRows() {
  const Extended i = RowPeriodicRate();
  m_built.clear();
  m_built.reserve(static_cast<std::size_t>(Term()));
  double balance = Amount();
  for (std::int32_t period = 1; period <= Term(); ++period) {
    AmortRow row = StartRow(period, i);
    row.Interest = PeriodInterest(balance, i);
    row.Principal = m_principalPerPeriod;
    row.Payment = m_principalPerPeriod + row.Interest;
    row.Balance = balance - m_principalPerPeriod;
    Accumulate(row, m_built.empty() ? nullptr : &m_built.back());
    m_built.push_back(row);
    balance = row.Balance;
    // Stops early once the balance is paid off. A principal rounded up can instead carry the last
    // balance below zero: 1000 over 6 at 166.67 leaves 166.65 after period 5 and -0.02 after
    // period 6.
    if (balance <= kBinaryNoise) {
      break;
    }
  }
  CommitRows(m_built);
}

}  // namespace quandrel
