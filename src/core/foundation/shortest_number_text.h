#pragma once

// The shortest text that reads back as the same value: amounts and rates in
// plain decimals (100000, not 1e+05), only the very large and very small in
// exponent form. A float gives its own shortest text (0.1f is "0.1").

#include <string>

namespace quandrel {

std::string ShortestNumberText(double value);
std::string ShortestNumberText(float value);

}  // namespace quandrel
