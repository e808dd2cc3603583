#pragma once

// The flexible amortization engine as it was before its row work was made
// cheaper (a copy in namespace quandrel::reference, on the same row, input
// and result records): the comparison tests hold FlexAmortSchedule to its rows.

// Money arithmetic of the flexible amortization rows. Row amounts are reals
// (the stored layout keeps them as doubles) that always hold an exact value
// of the four-decimal money scale: every sum and difference goes through
// Currency, so a schedule of thousands of rows carries no binary drift.

#include <cmath>
#include <cstdint>

#include "core/foundation/global_types.h"
#include "core/loans/loan_money.h"
#include "core/loans/schedule_exception.h"

namespace quandrel::reference::flexmoney {

// Beyond this a real no longer holds cents.
inline constexpr Extended kLargestAmount = 9e14L;

// x on the money scale; a value that is not finite or too large raises 240.
// The values converted here are row amounts and rounded interest, which lie
// on the scale already but for binary noise, so the nearest unit is taken
// directly (a half unit, which they never hold, would go away from zero);
// this is the engine's innermost step and avoids the rounding-mode switch
// of the general conversion.
inline Currency Money(Extended x) {
  if (!(std::fabs(x) <= kLargestAmount)) {
    RaiseScheduleError(240);
  }
  const Extended units = x * static_cast<Extended>(Currency::kUnitsPerWhole);
  return Currency::FromUnits(static_cast<std::int64_t>(units < 0.0L ? units - 0.5L : units + 0.5L));
}
inline Currency Money(double x) {
  return Money(static_cast<Extended>(x));
}
// x as the nearest value of the money scale.
inline double Snap(Extended x) {
  return Money(x).ToDouble();
}
// x rounded to cents (halves away from zero).
inline double Cents(Extended x) {
  return RoundMoney(Money(x)).ToDouble();
}
inline double Add(double a, double b) {
  return (Money(a) + Money(b)).ToDouble();
}
inline double Sub(double a, double b) {
  return (Money(a) - Money(b)).ToDouble();
}

}  // namespace quandrel::reference::flexmoney
