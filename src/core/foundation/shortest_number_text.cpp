/*
 * Turns a float or double into the shortest text that reads back as the same value. Both overloads
 * share one template that chooses a notation from the value's magnitude and lets std::to_chars
 * find the fewest digits.
 */
#include "core/foundation/shortest_number_text.h"

#include <charconv>

namespace quandrel {

namespace {

template <class Real>
std::string ShortestText(Real value) {
  char buffer[512];
  const Real magnitude = value < 0 ? -value : value;
  // Zero and NaN fail this range test and take the general form, which gives "0" and "nan". Inside
  // the range, 100000 comes out as "100000" instead of the "1e+05" the general form would give.
  const bool plain = magnitude >= static_cast<Real>(1e-4) && magnitude < static_cast<Real>(1e16);
  const auto result = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                            : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string ShortestNumberText(double value) {
  return ShortestText(value);
}
std::string ShortestNumberText(float value) {
  return ShortestText(value);
}

}  // namespace quandrel
