/*
 * Checks that the library's own exp2, nearbyint, trunc, llround and int64 conversions give exactly
 * the standard library's results, sign of zero included. One test feeds 200000 seeded random
 * values spread over many binary magnitudes, in both signs. The other feeds a fixed list of edge
 * values, each also negated.
 */
#include "core/foundation/library_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace quandrel {
namespace {

// Every value must be the library's own, bit for bit (a zero with its
// sign): the dated sums, the cents rule and the schedules' money rely on it
// to give the same results as before.
void ExpectSameValue(Extended actual, Extended expected, Extended x) {
  // A NaN never compares equal to itself, so a NaN result is only checked to be NaN.
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << static_cast<double>(x);
  } else {
    EXPECT_EQ(actual, expected) << static_cast<double>(x);
    // EXPECT_EQ treats 0 and -0 as equal, so the sign bit is compared on its own.
    EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << static_cast<double>(x);
  }
}

void ExpectLibraryValue(Extended x) {
  ExpectSameValue(LibraryExp2(x), std::exp2(x), x);
  ExpectSameValue(LibraryNearbyInt(x), std::nearbyint(x), x);
  ExpectSameValue(LibraryTrunc(x), std::trunc(x), x);
  // Amounts and cents near halves, where the rounding decides.
  const Extended scaled = x * 10000;
  ExpectSameValue(LibraryNearbyInt(scaled), std::nearbyint(scaled), scaled);
  ExpectSameValue(LibraryTrunc(scaled), std::trunc(scaled), scaled);
  // Shifting by a half either way puts the integer conversions right on ties. For example, x = 2
  // gives 2.5, which nearbyint rounds to 2 under the default mode but llround rounds to 3.
  for (const Extended v : {x, scaled, x + 0.5L, x - 0.5L}) {
    // Conversions are compared only below 2^62 in magnitude, where the int64 result is defined.
    // NaN and infinities fail this test and are skipped.
    if (std::fabs(v) < 0x1p62L) {
      EXPECT_EQ(LibraryTruncToInt64(v), static_cast<std::int64_t>(v)) << static_cast<double>(v);
      EXPECT_EQ(LibraryLlround(v), std::llround(v)) << static_cast<double>(v);
      EXPECT_EQ(LibraryNearbyIntToInt64(v), static_cast<std::int64_t>(std::nearbyint(v)))
          << static_cast<double>(v);
    }
  }
}

TEST(LibraryMath, MatchesTheLibraryOverEveryMagnitude) {
  // The fixed seed makes every run try the same inputs, so a failure can be reproduced.
  std::mt19937_64 random(2079);
  std::uniform_real_distribution<double> exponent(-80, 70);
  std::uniform_real_distribution<double> mantissa(1, 2);
  for (int n = 0; n < 200000; ++n) {
    const Extended magnitude =
        std::ldexp(static_cast<Extended>(mantissa(random)), static_cast<int>(exponent(random)));
    // A full 64-bit significand, not only a double's.
    const Extended x = magnitude * (1 + static_cast<Extended>(random()) * 0x1p-130L);
    // Alternating signs tests negative inputs as often as positive ones.
    ExpectLibraryValue(n % 2 == 0 ? x : -x);
  }
}

TEST(LibraryMath, MatchesTheLibraryAtTheEdgesOfItsRange) {
  const Extended infinity = std::numeric_limits<Extended>::infinity();
  // The edges are zero, values around 2^62 to 2^64 where int64 conversion ends, decimals not exact
  // in binary, tiny powers of two, halves at ties, large exponents for exp2, infinities, NaN and
  // the smallest denormal.
  const Extended edges[] = {0,
                            0x1p62L + 0.5L,
                            0x1p63L,
                            0x1p63L + 2,
                            0x1p64L,
                            0.005L,
                            0.015L,
                            1.005L,
                            0.49999999999999999L,
                            0x1p-65L,
                            0x1p-66L,
                            std::nextafter(0x1p-65L, 0.0L),
                            0.5L,
                            1.5L,
                            2.5L,
                            -0.5L,
                            16000,
                            std::nextafter(16000.0L, 0.0L),
                            16383.5L,
                            16384,
                            -16381.5L,
                            -16446,
                            -20000,
                            1e300L,
                            infinity,
                            -infinity,
                            std::numeric_limits<Extended>::quiet_NaN(),
                            std::numeric_limits<Extended>::denorm_min()};
  for (const Extended x : edges) {
    ExpectLibraryValue(x);
    ExpectLibraryValue(-x);
  }
}

}  // namespace
}  // namespace quandrel
