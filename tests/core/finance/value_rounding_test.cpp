#include "core/finance/value_rounding.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/foundation/finance_exception.h"
#include "support/error_code.h"

namespace quandrel {
namespace {

using testing::ErrorCode;

double D(Extended x) {
  return static_cast<double>(x);
}

TEST(CentsRule, MoreThanFortyFiveHundredthsOfACentRoundsAwayFromZero) {
  struct Case {
    double value;  // windows hand the equations doubles
    double expected;
  };
  const Case cases[] = {
      {1.0046, 1.01},   {1.0045, 1.00},   {-1.0046, -1.01}, {-1.0045, -1.00},        {1.0044, 1.00},
      {2.675, 2.68},    {0.009, 0.01},    {0.004, 0.00},    {12682.50301, 12682.50}, {1051.267496, 1051.27},
      {99.999, 100.00}, {-0.0051, -0.01}, {0.0, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(D(CentsRound(c.value)), c.expected, 1e-12) << c.value;
  }
}

TEST(RoundToPlaces, RoundsThroughSeventeenCharactersOfText) {
  EXPECT_NEAR(D(RoundToPlaces(2, 123.456L)), 123.46, 1e-15);
  EXPECT_NEAR(D(RoundToPlaces(4, -0.123456L)), -0.1235, 1e-15);
  EXPECT_EQ(RoundToPlaces(0, 1234.5L), 1234.0L);  // the nearest even whole number on a tie
  // "1234567.1234567890" has 18 characters: the last decimal is cut.
  EXPECT_EQ(RoundToPlaces(10, 1234567.123456789L), RoundToPlaces(9, 1234567.123456789L));
  // A whole part longer than the limit is kept whole, not cut into a smaller number.
  EXPECT_EQ(RoundToPlaces(2, 1e20L), 1e20L);
  EXPECT_EQ(
      ErrorCode<EFinanceException>([] { RoundToPlaces(2, std::numeric_limits<Extended>::quiet_NaN()); }),
      401);
  EXPECT_EQ(ErrorCode<EFinanceException>([] { RoundToPlaces(2, std::numeric_limits<Extended>::infinity()); }),
            401);
}

}  // namespace
}  // namespace quandrel
