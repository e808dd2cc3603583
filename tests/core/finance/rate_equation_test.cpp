/*
 * Tests RateEquation. Its static conversions move a nominal rate from one compounding frequency to
 * another, where -1 means continuous and 0 simple. PeriodicRate and SimplePeriodicRate turn an
 * annual rate into a rate per payment period for a payment index, compounding index and basis, and
 * record DaysInYear on the object. Basis 5 needs a date, so the OnDate variants use the calendar
 * year of that date. YearFraction turns a count into years on the same bases.
 */
#include "core/finance/rate_equation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"
#include "support/error_code.h"

namespace quandrel {
namespace {

using testing::ErrorCode;

// In these lists compounding 0 is continuous and 11 is simple. Bases run from 0 to 5.
constexpr int kMonthlyPayment = 6;  // payment index p
constexpr int kMonthly = 6;         // compounding index c
constexpr int kContinuous = 0;
constexpr int kSimple = 11;

double D(Extended x) {
  return static_cast<double>(x);
}

TEST(RateEquation, ConvertsBetweenCompoundingFrequencies) {
  // 6% compounded monthly is 6.16778...% effective; and back.
  const Extended effective = RateEquation::ConvertFromCompounding(1, 12, 0.06L);
  EXPECT_NEAR(D(effective), 0.061677811864499569, 1e-15);
  EXPECT_NEAR(D(RateEquation::ConvertToCompounding(1, 12, effective)), 0.06, 1e-15);
  // The spreadsheet help examples: EFFECT(5.25%, 4) = 5.3543% and NOMINAL(5.3543%, 4) = 5.25%.
  EXPECT_NEAR(D(RateEquation::ConvertFromCompounding(1, 4, 0.0525L)), 0.0535426673707580566, 1e-15);
  EXPECT_NEAR(D(RateEquation::ConvertToCompounding(1, 4, 0.053543L)), 0.0525003198683558643, 1e-15);
  // 12% monthly as a nominal rate with 2 periods a year: 2 * (1.01^6 - 1).
  EXPECT_NEAR(D(RateEquation::ConvertFromCompounding(2, 12, 0.12L)), 2 * (std::pow(1.01, 6) - 1), 1e-15);
}

TEST(RateEquation, ContinuousAndSimpleCompounding) {
  for (Extended A : {1.0L, 12.0L, 365.0L}) {
    // With C = -1 the result is e^r - 1 or ln(1 + r) for every A shown. With C = 0 the rate is
    // returned unchanged.
    EXPECT_NEAR(D(RateEquation::ConvertFromCompounding(A, -1, 0.05L)), std::expm1(0.05), 1e-16);
    EXPECT_NEAR(D(RateEquation::ConvertToCompounding(A, -1, 0.05L)), std::log(1.05), 1e-16);
    EXPECT_EQ(RateEquation::ConvertFromCompounding(A, 0, 0.05L), 0.05L);
    EXPECT_EQ(RateEquation::ConvertToCompounding(A, 0, 0.05L), 0.05L);
  }
}

TEST(RateEquation, RatesOfMinusOneHundredPercentHaveNoEquivalent) {
  // Each of these rates makes the growth factor zero or negative. 1 - 12 / 12 = 0, 1 - 13 / 12 <
  // 0, and ln(1 - 1) is undefined. All three give 425.
  EXPECT_EQ(ErrorCode<EFinanceException>([] { RateEquation::ConvertFromCompounding(1, 12, -12.0L); }), 425);
  EXPECT_EQ(ErrorCode<EFinanceException>([] { RateEquation::ConvertToCompounding(12, 1, -13.0L); }), 425);
  EXPECT_EQ(ErrorCode<EFinanceException>([] { RateEquation::ConvertToCompounding(1, -1, -1.0L); }), 425);
}

TEST(RateEquation, PeriodicRateByCompoundingAndBasis) {
  const Extended x = 0.0825L;
  struct Case {
    int p, c, b;
    double expected;
    int daysInYear;
  };
  const double monthlyNominal = D(x);  // monthly payments, monthly compounding: R = x
  // Bases 1 and 2 scale a daily rate by 30 days on 365 or 360. Bases 3 and 4 are rates per day.
  // Basis 5 without a date gives the full annual equivalent and a DaysInYear of 360.
  const Case cases[] = {
      {kMonthlyPayment, kMonthly, 0, monthlyNominal / 12, 360},
      {kMonthlyPayment, kMonthly, 1, monthlyNominal * 30 / 365, 365},
      {kMonthlyPayment, kMonthly, 2, monthlyNominal * 30 / 360, 360},
      // Actual bases: a daily rate from the rate converted to 360 or 365 periods.
      {kMonthlyPayment, kMonthly, 3, 360 * (std::pow(1 + 0.0825 / 12, 12.0 / 360) - 1) / 360, 360},
      {kMonthlyPayment, kMonthly, 4, 365 * (std::pow(1 + 0.0825 / 12, 12.0 / 365) - 1) / 365, 365},
      // Quarterly payments, monthly compounding, ordinary: the quarterly-equivalent nominal rate / 4.
      {8, kMonthly, 0, 4 * (std::pow(1 + 0.0825 / 12, 3) - 1) / 4, 360},
      {kMonthlyPayment, kContinuous, 0, std::expm1(0.0825 / 12), 360},
      {kMonthlyPayment, kContinuous, 1, std::expm1(0.0825 / 365 * 30), 365},
      {kMonthlyPayment, kContinuous, 4, std::expm1(0.0825 / 365), 365},
      {kMonthlyPayment, kContinuous, 5, std::expm1(0.0825), 360},
      {kMonthlyPayment, kSimple, 0, 0.0825 / 12, 360},
      {kMonthlyPayment, kSimple, 2, 0.0825 / 360 * 30, 360},
      {kMonthlyPayment, kSimple, 3, 0.0825 / 360, 360},
      {kMonthlyPayment, kSimple, 5, 0.0825, 360},
  };
  for (const Case& c : cases) {
    // A fresh object per case, because DaysInYear is left over from the previous call.
    RateEquation rate;
    EXPECT_NEAR(D(rate.PeriodicRate(c.p, c.c, c.b, x)), c.expected, 1e-15)
        << "p=" << c.p << " c=" << c.c << " b=" << c.b;
    EXPECT_EQ(rate.DaysInYear, c.daysInYear);
  }
}

TEST(RateEquation, SimplePeriodicRate) {
  RateEquation rate;
  EXPECT_NEAR(D(rate.SimplePeriodicRate(kMonthlyPayment, 0, 0.12L)), 0.01, 1e-18);
  // Payment index 2 is weekly: 7 days at 0.12 / 365 on basis 1.
  EXPECT_NEAR(D(rate.SimplePeriodicRate(2, 1, 0.12L)), 0.12 / 365 * 7, 1e-18);  // weekly
  EXPECT_EQ(rate.DaysInYear, 365);
  EXPECT_NEAR(D(rate.SimplePeriodicRate(kMonthlyPayment, 3, 0.12L)), 0.12 / 360, 1e-18);
  EXPECT_EQ(rate.DaysInYear, 360);
  // Basis 5 returns the whole annual rate and sets DaysInYear to 365, not the 360 that
  // PeriodicRate gives.
  EXPECT_EQ(rate.SimplePeriodicRate(kMonthlyPayment, 5, 0.12L), 0.12L);
  EXPECT_EQ(rate.DaysInYear, 365);
}

TEST(RateEquation, ActualActualUsesTheCalendarYearOfTheDate) {
  RateEquation rate;
  const DayNumber leapDay = DateFromDMY(15, 7, 2024);
  const DayNumber plainDay = DateFromDMY(15, 7, 2023);
  // 2024 has 366 days, so the monthly-compounded 0.5% is spread over 366 days: e^(12 / 366 × ln
  // 1.005) - 1.
  EXPECT_NEAR(D(rate.PeriodicRateOnDate(kMonthlyPayment, kMonthly, leapDay, 5, 0.06L)),
              std::expm1(12.0 / 366 * std::log1p(0.005)), 1e-19);
  EXPECT_EQ(rate.DaysInYear, 366);
  EXPECT_NEAR(D(rate.PeriodicRateOnDate(kMonthlyPayment, kContinuous, plainDay, 5, 0.06L)),
              std::expm1(0.06 / 365), 1e-17);
  EXPECT_EQ(rate.DaysInYear, 365);
  EXPECT_NEAR(D(rate.PeriodicRateOnDate(kMonthlyPayment, kSimple, leapDay, 5, 0.06L)), 0.06 / 366, 1e-18);
  // Other bases ignore the date.
  EXPECT_EQ(rate.PeriodicRateOnDate(kMonthlyPayment, kMonthly, leapDay, 0, 0.06L),
            rate.PeriodicRate(kMonthlyPayment, kMonthly, 0, 0.06L));
  // A BadDate on basis 5 gives 426.
  EXPECT_EQ(ErrorCode<EFinanceException>(
                [&] { rate.PeriodicRateOnDate(kMonthlyPayment, kMonthly, BadDate, 5, 0.06L); }),
            426);
}

TEST(RateEquation, YearFractions) {
  // Basis 0 counts periods, so 18 months is 1.5 years. Bases 1 and 2 count 30 days per period over
  // 365 or 360. Bases 3 and 4 count days, so 73 / 365 = 0.2. Basis 5 without a date returns -1.
  EXPECT_EQ(RateEquation::YearFraction(18, kMonthlyPayment, 0), 1.5L);
  EXPECT_NEAR(D(RateEquation::YearFraction(12, kMonthlyPayment, 1)), 360.0 / 365, 1e-18);
  EXPECT_EQ(RateEquation::YearFraction(12, kMonthlyPayment, 2), 1.0L);
  EXPECT_EQ(RateEquation::YearFraction(180, kMonthlyPayment, 3), 0.5L);
  EXPECT_NEAR(D(RateEquation::YearFraction(73, kMonthlyPayment, 4)), 0.2, 1e-18);
  EXPECT_EQ(RateEquation::YearFraction(10, kMonthlyPayment, 5), -1.0L);
  // 183 days in leap year 2024 is 183 / 366 = 0.5. Other bases ignore the date.
  EXPECT_EQ(RateEquation::YearFractionOnDate(183, kMonthlyPayment, 5, DateFromDMY(1, 3, 2024)), 0.5L);
  EXPECT_EQ(RateEquation::YearFractionOnDate(18, kMonthlyPayment, 0, DateFromDMY(1, 3, 2024)), 1.5L);
}

TEST(RateEquation, PositionsOutsideTheTablesAreRefused) {
  RateEquation rate;
  // Payment index 0 is refused, compounding 12 is past Simple at 11, and basis 6 is past 5.
  EXPECT_THROW(rate.PeriodicRate(0, kMonthly, 0, 0.05L), std::out_of_range);
  EXPECT_THROW(rate.PeriodicRate(kMonthlyPayment, 12, 0, 0.05L), std::out_of_range);
  EXPECT_THROW(rate.PeriodicRate(kMonthlyPayment, kMonthly, 6, 0.05L), std::out_of_range);
}

}  // namespace
}  // namespace quandrel
