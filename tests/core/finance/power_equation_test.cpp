/*
 * Tests PowerEquation's static Power and IntPower. Both take the exponent first and the base
 * second, and IntPower takes a whole exponent and raises by repeated squaring. Inputs with no real
 * result raise EFinanceException codes instead of returning infinity or NaN.
 */
#include "core/finance/power_equation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/foundation/finance_exception.h"
#include "support/error_code.h"

namespace quandrel {
namespace {

using testing::ErrorCode;

// Each case reads Power(a, b) as b^a. For example {3, -2, -8} is (-2)^3, and {-2, 2, 0.25} is
// 2^-2.
TEST(PowerEquation, PowerTakesTheExponentFirst) {
  struct Case {
    Extended a, b, expected;
  };
  const Case cases[] = {
      {0, 0, 1},  {2, 0, 0},     {3, -2, -8},        {-2, 2, 0.25L},
      {0, -5, 1}, {0.5L, 16, 4}, {-0.5L, 16, 0.25L}, {10, 1.5L, 57.6650390625L},
      {2, -3, 9}, {1.5L, 4, 8},  {-3, -2, -0.125L},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(static_cast<double>(PowerEquation::Power(c.a, c.b)), static_cast<double>(c.expected), 1e-15)
        << "Power(" << static_cast<double>(c.a) << ", " << static_cast<double>(c.b) << ")";
  }
}

TEST(PowerEquation, IntPowerBySquaring) {
  EXPECT_EQ(PowerEquation::IntPower(0, 7.5L), 1.0L);
  // 2^31 is 2147483648.
  EXPECT_EQ(PowerEquation::IntPower(31, 2.0L), 2147483648.0L);
  EXPECT_EQ(PowerEquation::IntPower(-3, 2.0L), 0.125L);
  EXPECT_EQ(PowerEquation::IntPower(5, -1.0L), -1.0L);
  // Even the most negative 64-bit exponent on base 1 gives 1.
  EXPECT_EQ(PowerEquation::IntPower(std::numeric_limits<std::int64_t>::min(), 1.0L), 1.0L);
  // Repeated squaring of an exactly representable factor stays exact.
  EXPECT_EQ(PowerEquation::IntPower(12, 1.5L), 129.746337890625L);
}

TEST(PowerEquation, UndefinedPowersRaiseInsteadOfProducingInfinityOrNaN) {
  // A zero base with a negative exponent gives 423.
  EXPECT_EQ(ErrorCode<EFinanceException>([] { PowerEquation::Power(-2, 0); }), 423);
  EXPECT_EQ(ErrorCode<EFinanceException>([] { PowerEquation::Power(-0.5L, 0); }), 423);
  EXPECT_EQ(ErrorCode<EFinanceException>([] { PowerEquation::IntPower(-1, 0.0L); }), 423);
  // A negative base with a fractional exponent gives 424.
  EXPECT_EQ(ErrorCode<EFinanceException>([] { PowerEquation::Power(0.5L, -4); }), 424);
  EXPECT_EQ(ErrorCode<EFinanceException>([] { PowerEquation::Power(3e9L, -2); }),
            424);  // whole, but beyond 32 bits
  // A positive base accepts the exponent beyond 32 bits, so ErrorCode reports 0.
  EXPECT_EQ(ErrorCode<EFinanceException>([] { PowerEquation::Power(3e9L, 1); }), 0);
}

}  // namespace
}  // namespace quandrel
