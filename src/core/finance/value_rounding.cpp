/*
 * Rounds values to cents with a tenth-of-a-cent test, and rounds to a number of decimals by
 * formatting, cutting the text and parsing it back.
 */
#include "core/finance/value_rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/foundation/finance_exception.h"
#include "core/foundation/library_math.h"

namespace quandrel {

Extended CentsRound(Extended x) {
  const Extended whole = LibraryTrunc(x);
  const Extended cents = 100.0L * (x - whole);
  Extended k = LibraryTrunc(cents);
  const Extended rest = cents - k;
  const Extended tenth = LibraryNearbyInt(10.0L * rest);  // ties to even
  if (std::fabs(tenth) >= 5.0L) {
    k += rest < 0.0L ? -1.0L : 1.0L;
  }
  // Example: a remainder of 0.46 of a cent makes a tenth of 5 and rounds away from zero, while
  // exactly 0.45 makes 4.5, which rounds to even 4 and stays.
  return whole + k / 100.0L;
}

Extended RoundToPlaces(int places, Extended x) {
  if (!std::isfinite(x)) {
    RaiseFinanceError(401);
  }
  constexpr std::size_t kMaxChars = 17;
  char buffer[128];
  // Places are held to 0..40; a value whose fixed text does not fit the 128-character buffer makes
  // to_chars fail and raises 401.
  const int precision = places < 0 ? 0 : (places > 40 ? 40 : places);
  std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, precision);
  if (written.ec != std::errc()) {
    RaiseFinanceError(401);
  }
  std::string text(buffer, written.ptr);
  const std::size_t point = text.find('.');
  const std::size_t wholeChars = point == std::string::npos ? text.size() : point;
  text.resize(std::max(std::min(text.size(), kMaxChars), wholeChars));
  Extended result = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), result);
  if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
    RaiseFinanceError(401);
  }
  return result;
}

}  // namespace quandrel
