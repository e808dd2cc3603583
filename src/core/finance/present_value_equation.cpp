/*
 * Three present-value formulas; each passes its result through Finite before returning it.
 */
#include "core/finance/present_value_equation.h"

#include <cmath>

#include "core/finance/value_math.h"
#include "core/foundation/finance_exception.h"

namespace quandrel {
namespace {

using valuemath::Finite;
using valuemath::Growth;
using valuemath::kE10;

}  // namespace

Extended PresentValueEquation::AnnuityPV(std::int32_t n, int due, Extended pmt, Extended fv, Extended i) {
  if (!(i > 0.0L)) {
    RaiseFinanceError(407);
  }
  const Extended periods = n;
  // With due = 1 and n = 1, the bracket is (1 - 1) / i + 1 = 1, so a single payment at the start
  // is worth pmt.
  return Finite(pmt * ((1.0L - std::pow(1.0L + i, due - periods)) / i + due) +
                fv / std::pow(1.0L + i, periods));
}

Extended PresentValueEquation::ContinuousPV(Extended fv, Extended r, Extended t) {
  return Finite(fv * std::pow(kE10, -(r * t)));
}

Extended PresentValueEquation::LumpSumPV(std::int32_t n, bool simple, Extended fv, Extended i) {
  const Extended periods = n;
  if (simple) {
    // A negative rate can push this to zero or below, for example i = -0.1 with n = 10.
    const Extended divisor = 1.0L + i * periods;
    if (!(divisor > 0.0L)) {
      RaiseFinanceError(425);
    }
    return Finite(fv / divisor);
  }
  return Finite(fv / Growth(i, periods));
}

}  // namespace quandrel
