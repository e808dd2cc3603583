/*
 * Converts an Extended amount into Currency's fixed-point units, refusing any value out of the
 * int64 range, and rounds an amount to whole cents with halves going to the even cent.
 */
#include "core/foundation/global_types.h"

#include <cfenv>

#include "core/foundation/library_math.h"

namespace quandrel {

Currency Currency::FromExtended(Extended x) {
  const Extended scaled = x * static_cast<Extended>(kUnitsPerWhole);
  // 2^63 bounds the representable counts; nearbyint keeps the default
  // round-to-nearest-even mode.
  constexpr Extended kLimit = 9223372036854775807.0L;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= kLimit) {
    throw std::range_error("Amount is out of range.");
  }
  return FromUnits(LibraryNearbyIntToInt64(scaled));
}

Currency Currency::RoundedToCents() const {
  constexpr std::int64_t kUnitsPerCent = kUnitsPerWhole / 100;
  std::int64_t cents = m_units / kUnitsPerCent;  // truncated toward zero
  const std::int64_t rest = m_units % kUnitsPerCent;
  const std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
  // For a cent of 100 units, 250 units leaves rest 50, twice 100 equals one cent, and cents 2 is
  // even, so it stays 2 cents; 350 units rounds up to 4.
  if (twice > kUnitsPerCent || (twice == kUnitsPerCent && (cents % 2) != 0)) {
    cents += (m_units < 0) ? -1 : 1;
  }
  return FromUnits(cents * kUnitsPerCent);
}

}  // namespace quandrel
