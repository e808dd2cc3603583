#include "core/finance/extended_exp2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace quandrel {
namespace {

// Units in the last place of Extended between two finite values.
long double UlpsApart(Extended actual, Extended expected) {
  const Extended ulp = std::nextafter(expected, std::numeric_limits<Extended>::infinity()) - expected;
  return std::fabs(actual - expected) / ulp;
}

// 2^x computed at 300 bits and rounded to Extended, for x exactly as written.
TEST(ExtendedExp2, IsWithinOneUnitOfTheExactPower) {
  struct Case {
    Extended x;
    Extended power;
  };
  const Case cases[] = {
      {0x999999999999999Ap-65L, 0x9D9623DFFC19470Ep-63L},
      {-0x999999999999999Ap-65L, 0xCFEFC5E67299EB90p-64L},
      {0x8000000000000000p-70L, 0x80B1ED4FD999AB6Cp-63L},
      {-0x88FCD6E9B9CB1AFAp-59L, 0xEB011860FD260B7Bp-81L},
      {0xF6E978D4FDF3B646p-57L, 0xAF94F4D6AA62FD5Bp60L},
      {-0xF9E0000000000000p-54L, 0xB504F333F9DE6484p-1063L},
      {0xDBE6FECEBDEDD5BFp-97L, 0x80000000261B2DE8p-63L},
      {0xFE00000000000000p-65L, 0xB487A58CF4A9C180p-63L},
      {-0x8200000000000000p-64L, 0xB40AAEA2654B9841p-64L},
      {0x8555555555555554p-58L, 0xA14517CC6B9456ECp-30L},
      {-0xAF10000000000000p-54L, 0xD744FCCAD69D6AF4p-764L},
      {0xADF85458A2BB465Dp-62L, 0xD2969E37C40C6AABp-61L},
  };
  for (const Case& c : cases) {
    EXPECT_LE(UlpsApart(ExtendedExp2(c.x), c.power), 1) << static_cast<double>(c.x);
  }
}

TEST(ExtendedExp2, IsExactOnWholeNumbersAndStaysCloseToTheLibrary) {
  for (int n = -999; n <= 999; ++n) {
    EXPECT_EQ(ExtendedExp2(n), std::ldexp(1.0L, n)) << n;
  }
  // The library's exp2 is itself within about a unit of the exact power.
  std::mt19937_64 random(365);
  std::uniform_real_distribution<double> exponent(-999.99, 999.99);
  long double worst = 0;
  for (int k = 0; k < 200000; ++k) {
    // A full 64-bit significand, not only a double's; every eighth near
    // zero, where the result is 1 plus a few units.
    Extended x = static_cast<Extended>(exponent(random)) * (1 + static_cast<Extended>(random()) * 0x1p-120L);
    if (k % 8 == 0) {
      x *= 0x1p-40L;
    }
    worst = std::max(worst, UlpsApart(ExtendedExp2(x), std::exp2(x)));
  }
  EXPECT_LE(worst, 2);
}

TEST(ExtendedExp2, IsTheLibrarysPowerOutsideItsRange) {
  const Extended infinity = std::numeric_limits<Extended>::infinity();
  for (const Extended x : {1000.0L, -1000.0L, 5000.5L, -16500.0L, 20000.0L, infinity, -infinity}) {
    EXPECT_EQ(ExtendedExp2(x), std::exp2(x)) << static_cast<double>(x);
  }
  EXPECT_TRUE(std::isnan(ExtendedExp2(std::numeric_limits<Extended>::quiet_NaN())));
  // Halfway between 64ths, where the whole number of 64ths may be taken
  // either way.
  for (const Extended x : {1.0L / 128, -1.0L / 128, 3.0L / 128 + 0x1p-60L, 999.0L + 127.0L / 128}) {
    EXPECT_LE(UlpsApart(ExtendedExp2(x), std::exp2(x)), 2) << static_cast<double>(x);
  }
}

}  // namespace
}  // namespace quandrel
