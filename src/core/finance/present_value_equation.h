#pragma once

// Present values of lump sums and annuities. Rates are periodic fractions;
// "due" is 0 for payments at the end of each period and 1 for payments at
// the beginning.

#include <cstdint>

#include "core/foundation/global_types.h"

namespace quandrel {

class PresentValueEquation {
 public:
  // pmt * ((1 - (1 + i)^(due - n)) / i + due) + fv / (1 + i)^n; a rate not
  // above 0 raises 407.
  static Extended AnnuityPV(std::int32_t n, int due, Extended pmt, Extended fv, Extended i);
  // fv * 2.718281828^(-(r * t)), with the ten-digit constant for e.
  static Extended ContinuousPV(Extended fv, Extended r, Extended t);
  // fv / (1 + i * n) for simple interest, fv / (1 + i)^n compound. A rate that
  // makes the divisor zero or negative raises 425.
  static Extended LumpSumPV(std::int32_t n, bool simple, Extended fv, Extended i);
};

}  // namespace quandrel
