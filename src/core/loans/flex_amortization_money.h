#pragma once

// Money arithmetic of the flexible amortization rows. Row amounts are reals
// (the stored layout keeps them as doubles) that always hold an exact value
// of the four-decimal money scale: every sum and difference goes through
// Currency, so a schedule of thousands of rows carries no binary drift.

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/foundation/global_types.h"
#include "core/foundation/library_math.h"
#include "core/loans/loan_money.h"
#include "core/loans/schedule_exception.h"

namespace quandrel::flexmoney {

// Beyond this a real no longer holds cents.
inline constexpr Extended kLargestAmount = 9e14L;

// x on the money scale; a value that is not finite or too large raises 240.
// The values converted here are row amounts and rounded interest, which lie
// on the scale already but for binary noise, so the nearest unit is taken
// directly (a half unit, which they never hold, would go away from zero);
// this is the engine's innermost step and avoids the rounding-mode switch
// of the general conversion (and, through LibraryTruncToInt64, the one of
// the conversion to an integer).
inline Currency Money(Extended x) {
  if (!(std::fabs(x) <= kLargestAmount)) {
    RaiseScheduleError(240);
  }
  const Extended units = x * static_cast<Extended>(Currency::kUnitsPerWhole);
  return Currency::FromUnits(LibraryTruncToInt64(units < 0.0L ? units - 0.5L : units + 0.5L));
}
// A row amount, the commonest case: below 2^40 in magnitude the same
// units come from integer arithmetic on the double's bits. x * 10000 is exact
// in Extended (10000 = 625 * 2^4, and 53 + 10 bits fit its 64-bit
// significand) and so is adding the half there, so the conversion above
// rounds the exact product half away from zero, as this does.
inline Currency Money(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  constexpr int kBiasPlus52 = 1075;  // x = significand * 2^(exponent - 1075)
  if (exponent >= kBiasPlus52 - 52 + 40) {
    return Money(static_cast<Extended>(x));  // 2^40 and more, infinities, NaN
  }
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  if (exponent != 0) {
    significand |= std::uint64_t{1} << 52;
  }
  // |x| * 10000 = significand * 625 * 2^shift, shift < 0 below 2^40.
  const std::uint64_t scaled = significand * 625;
  const int shift = (exponent == 0 ? 1 : exponent) - kBiasPlus52 + 4;
  const std::uint64_t units = shift < -63 ? 0 : (scaled + (std::uint64_t{1} << (-shift - 1))) >> -shift;
  const auto signedUnits = static_cast<std::int64_t>(units);
  return Currency::FromUnits((bits >> 63) != 0 ? -signedUnits : signedUnits);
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

}  // namespace quandrel::flexmoney
