#pragma once

// Future values of lump sums and annuities, rounded by the cents rule
// (value_rounding.h). Rates are periodic fractions; "due" is 0 for payments
// at the end of each period and 1 for payments at the beginning.

#include <cstdint>

#include "core/foundation/global_types.h"

namespace quandrel {

class FutureValueEquation {
 public:
  Extended PV = 0;
  Extended FV = 0;
  Extended Interest = 0;
  std::int32_t YearDays = 0;
  std::int32_t TermDays = 0;

  // Each operation stores PV, computes FV, rounds it by the cents rule, sets
  // Interest = FV - PV and returns FV. A value too large for the screen
  // raises 427.
  Extended AnnuityFV(std::int32_t n, int due, Extended pv, Extended pmt, Extended i);
  Extended ContinuousFV(Extended pv, Extended t, Extended r);
  Extended LumpSumFV(std::int32_t n, bool simple, Extended pv, Extended i);
  Extended LumpSumFVFractional(bool simple, Extended pv, Extended t, Extended i);

  // ((1 + Interest / PV)^(YearDays / TermDays) - 1) * 100; TermDays or PV not
  // above 0 raises 422.
  Extended AnnualPercentageYield() const;

 private:
  Extended Store(Extended pv, Extended fv);
  // (1 + i)^n, remembered for the next call with the same i and n: a
  // schedule grows every row over the same span at the same rate.
  Extended RememberedGrowth(Extended i, Extended n);

  bool m_growthValid = false;
  Extended m_growthRate = 0;
  Extended m_growthPeriods = 0;
  Extended m_growth = 0;
};

}  // namespace quandrel
