// The dated NPV and IRR against their earlier form (reference_dated_irr.h)
// on random flow lists: the sums must agree to the rounding of Extended
// (a few units in the last place of the largest term), and the search must
// end on the same root to 1e-12 or fail with the same error.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/finance/irr_equation.h"
#include "core/finance/npv_equation.h"
#include "core/finance/reference_dated_irr.h"
#include "core/foundation/finance_exception.h"
#include "support/error_code.h"

namespace quandrel {
namespace {

// A value, or the code of the finance error raised instead.
struct Outcome {
  long double value = 0;
  int code = 0;
};

template <class Action>
Outcome OutcomeOf(Action action) {
  try {
    return {static_cast<long double>(action()), 0};
  } catch (const EFinanceException& e) {
    return {0, e.Code()};
  }
}

// The shapes of list the calculators meet, and the ones that strain the
// search: returns too small to recover the investment (rates near -100%),
// sign changes, flows on whole years, the same date repeated, spans from
// days to centuries.
class RandomFlows {
 public:
  explicit RandomFlows(std::uint64_t seed) : m_random(seed) {}

  CashFlowList Next() {
    // Mostly short lists (a search without a root samples the sum thousands
    // of times), some long ones.
    const int size = Uniform(0, 19);
    const int count = size == 0 ? Uniform(1, 4) : size == 19 ? Uniform(100, 300) : Uniform(2, 30);
    const int spacing = Uniform(0, 6);
    const int signs = Uniform(0, 7);
    const double scale = std::pow(10.0, Uniform(0, 6));
    // How much of the investment comes back, from almost nothing (now and
    // then) to tenfold.
    const double recovered = std::pow(10.0, Uniform(0, 7) == 0 ? Real(-4, -2) : Real(-2, 1));
    DayNumber date = DateFromDMY(1, 1, 1900) + Uniform(0, 80000);
    CashFlowList list{{date, -scale}};
    for (int k = 1; k < count; ++k) {
      date += Gap(spacing);
      if (date > kLastDayNumber) {
        break;
      }
      double amount = scale * recovered / count * Real(0.2, 1.8);
      if (signs == 1 && Uniform(0, 4) == 0) {
        amount = -amount * Real(0.5, 3);  // a further investment
      } else if (signs == 2) {
        amount = Real(-1, 1) * scale;  // no pattern at all
      } else if (signs == 3 && Uniform(0, 9) == 0) {
        amount = 0;
      }
      list.push_back({date, amount});
    }
    if (Uniform(0, 9) == 0) {
      list.back().amount = scale * Real(0.5, 3);  // a large final return
    }
    return list;
  }

  double Guess() {
    switch (Uniform(0, 3)) {
      case 0:
        return 0;
      case 1:
        return Real(-0.0009, 0.0009);  // too small: the default start
      case 2:
        return Real(-0.99, 0);
      default:
        return Real(0, 3);
    }
  }

  long double Rate() {
    switch (Uniform(0, 4)) {
      case 0:
        return -1 + std::pow(10.0L, static_cast<long double>(Real(-15, -1)));  // near -100%
      case 1:
        return 0;
      case 2:
        return std::pow(10.0L, static_cast<long double>(Real(1, 4)));  // very large
      default:
        return static_cast<long double>(Real(-0.9, 2));
    }
  }

 private:
  int Gap(int spacing) {
    switch (spacing) {
      case 0:
        return 1;  // daily
      case 1:
        return 7;
      case 2:
        return Uniform(28, 31);  // monthly, irregular
      case 3:
        return 365 * Uniform(0, 2);  // whole years, some on the same date
      case 4:
        return Uniform(0, 400);  // irregular
      case 5:
        return Uniform(300, 5000);  // centuries in all
      default:
        return Uniform(0, 3);  // a few days in all
    }
  }
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
  double Real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }

  std::mt19937_64 m_random;
};

// NaN only where the reference gives NaN, an infinity only where it gives
// the same infinity, and otherwise a value within the tolerance.
void ExpectClose(const Outcome& actual, const Outcome& expected, long double tolerance,
                 const CashFlowList& list) {
  EXPECT_EQ(actual.code, expected.code) << "flows: " << list.size();
  if (std::isnan(expected.value)) {
    EXPECT_TRUE(std::isnan(actual.value)) << "flows: " << list.size();
  } else if (std::isinf(expected.value)) {
    EXPECT_EQ(actual.value, expected.value) << "flows: " << list.size();
  } else {
    EXPECT_LE(std::fabs(actual.value - expected.value), tolerance)
        << "flows: " << list.size() << " expected " << static_cast<double>(expected.value);
  }
}

// SolveDated gives the rate in percent.
constexpr long double kRootTolerance = 1e-12L * 100;

// The search takes a secant step smaller than 1e-6 as its end. At rates of
// millions of percent the sum barely moves with the rate, and whether a step
// that small comes about depends on the last bits of the sums: there one
// search may fail (410) where the other settles on a root.
constexpr long double kUnsettledRootPercent = 1e8L;

void ExpectSameRoot(const CashFlowList& list, double guess) {
  const Outcome actual = OutcomeOf([&] { return IrrEquation::SolveDated(list, guess); });
  const Outcome expected = OutcomeOf([&] { return reference::SolveDated(list, guess); });
  const auto unsettled = [](const Outcome& found, const Outcome& failed) {
    return found.code == 0 && failed.code == 410 && std::fabs(found.value) > kUnsettledRootPercent;
  };
  if (unsettled(actual, expected) || unsettled(expected, actual)) {
    return;
  }
  ExpectClose(actual, expected, kRootTolerance, list);
}

// Each term may differ by a unit or two in its last place and each partial
// sum by its rounding: a unit of the sum of the terms' magnitudes per flow,
// and a few more.
void ExpectSameSum(const CashFlowList& list, long double x) {
  const Outcome expected = OutcomeOf([&] { return reference::DatedNPV(list, x); });
  long double tolerance = 0;
  if (expected.code == 0) {
    CashFlowList magnitudes = list;
    for (CashFlow& flow : magnitudes) {
      flow.amount = std::fabs(flow.amount);
    }
    const long double magnitude = reference::DatedNPV(magnitudes, x);
    tolerance = (8 + static_cast<long double>(list.size())) * 0x1p-63L * magnitude;
  }
  ExpectClose(OutcomeOf([&] { return NpvEquation::DatedNPV(list, x); }), expected, tolerance, list);
}

TEST(DatedIrrAgainstReference, SolveDatedFindsTheSameRootOrTheSameError) {
  RandomFlows random(0x51ab1e);
  for (int n = 0; n < 2000; ++n) {
    const CashFlowList list = random.Next();
    const double guess = random.Guess();
    ExpectSameRoot(list, guess);
  }
}

TEST(DatedIrrAgainstReference, DatedNpvIsTheSameSum) {
  RandomFlows random(0xd15c0);
  for (int n = 0; n < 3000; ++n) {
    const CashFlowList list = random.Next();
    for (int r = 0; r < 4; ++r) {
      const long double x = random.Rate();
      ExpectSameSum(list, x);
    }
  }
}

TEST(DatedIrrAgainstReference, RatesAndListsAtTheEdges) {
  const long double infinity = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const DayNumber d = DateFromDMY(1, 1, 2000);
  const CashFlowList lists[] = {
      {{d, -1000}},
      {{d, -1000}, {d, 1000}},
      {{d, -1000}, {d + 365, 1100}, {d + 730, 0}},
      {{d, -1000}, {d + 1, 1000.01}},
      {{0, -1}, {kLastDayNumber, 1e9}},
      {{d, 1000}, {d + 100, 1000}},  // no sign change
      {{d, -1000}, {d - 1, 1100}},   // out of order: 411
      {{d, -1000}, {-5, 1100}},      // not a date: 426
  };
  const long double rates[] = {0, -0.999L, -1, -2, 1e-30L, 1e30L, infinity, nan, 0.1L};
  for (const CashFlowList& list : lists) {
    for (const long double x : rates) {
      ExpectSameSum(list, x);
    }
    for (const double guess : {0.0, 0.1, -0.9, 5.0}) {
      ExpectSameRoot(list, guess);
    }
  }
}

}  // namespace
}  // namespace quandrel
