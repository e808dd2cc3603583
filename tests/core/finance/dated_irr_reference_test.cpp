// The dated NPV and IRR against their earlier form (reference_dated_irr.h)
// on random flow lists: the sums must agree to the last bit and the search
// must end on the same root, or fail with the same error.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/finance/finance_test_support.h"
#include "core/finance/npv_irr_equations.h"
#include "core/finance/reference_dated_irr.h"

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

  TCashFlowList Next() {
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
    TCashFlowList list{{date, -scale}};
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

void ExpectSame(const Outcome& actual, const Outcome& expected, const TCashFlowList& list) {
  EXPECT_EQ(actual.code, expected.code) << "flows: " << list.size();
  // The same bits: NaN only where the reference gives NaN.
  if (std::isnan(expected.value)) {
    EXPECT_TRUE(std::isnan(actual.value)) << "flows: " << list.size();
  } else {
    EXPECT_EQ(actual.value, expected.value) << "flows: " << list.size();
  }
}

TEST(DatedIrrAgainstReference, SolveDatedFindsTheSameRootOrTheSameError) {
  RandomFlows random(0x51ab1e);
  for (int n = 0; n < 2000; ++n) {
    const TCashFlowList list = random.Next();
    const double guess = random.Guess();
    ExpectSame(OutcomeOf([&] { return TequIRR::SolveDated(list, guess); }),
               OutcomeOf([&] { return reference::SolveDated(list, guess); }), list);
  }
}

TEST(DatedIrrAgainstReference, DatedNpvIsTheSameSum) {
  RandomFlows random(0xd15c0);
  for (int n = 0; n < 3000; ++n) {
    const TCashFlowList list = random.Next();
    for (int r = 0; r < 4; ++r) {
      const long double x = random.Rate();
      ExpectSame(OutcomeOf([&] { return TequNPV::DatedNPV(list, x); }),
                 OutcomeOf([&] { return reference::DatedNPV(list, x); }), list);
    }
  }
}

TEST(DatedIrrAgainstReference, RatesAndListsAtTheEdges) {
  const long double infinity = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const DayNumber d = DateFromDMY(1, 1, 2000);
  const TCashFlowList lists[] = {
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
  for (const TCashFlowList& list : lists) {
    for (const long double x : rates) {
      ExpectSame(OutcomeOf([&] { return TequNPV::DatedNPV(list, x); }),
                 OutcomeOf([&] { return reference::DatedNPV(list, x); }), list);
    }
    for (const double guess : {0.0, 0.1, -0.9, 5.0}) {
      ExpectSame(OutcomeOf([&] { return TequIRR::SolveDated(list, guess); }),
                 OutcomeOf([&] { return reference::SolveDated(list, guess); }), list);
    }
  }
}

}  // namespace
}  // namespace quandrel
