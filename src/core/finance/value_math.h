#pragma once

// The steps the present- and future-value equations share (internal).

#include <cmath>

#include "core/foundation/finance_exception.h"
#include "core/foundation/global_types.h"

namespace quandrel::valuemath {

inline constexpr Extended kE10 = 2.718281828L;

// (1 + i)^n for a real n; a rate of -100% or less per period has none.
inline Extended Growth(Extended i, Extended n) {
  if (!(1.0L + i > 0.0L)) {
    RaiseFinanceError(425);
  }
  return std::pow(1.0L + i, n);
}

inline Extended Finite(Extended x) {
  if (!std::isfinite(x)) {
    RaiseFinanceError(427);
  }
  return x;
}

}  // namespace quandrel::valuemath
