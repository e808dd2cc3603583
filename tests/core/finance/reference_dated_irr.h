/*
 * Reference dated NPV and IRR that the comparison tests check the current equations against. Each
 * cash flow is discounted by (1 + rate) raised to its distance in days from the first flow divided
 * by 365. Power and IntPower do the raising, and CheckDates validates the dates first. SolveDated
 * builds that sum as a function of the rate and hands it to SolveForZero. SolveForZero turns
 * finance errors into NaN, tries SecantRounds from several start guesses, falls back to
 * BracketedRoot and returns the root as a percentage.
 */
#pragma once

// The dated NPV and IRR as they were computed before the discounting was
// reorganised for speed: a power per flow and per evaluation. The comparison
// tests hold the current equations to these results.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/finance/cash_flows.h"
#include "core/finance/irr_equation.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"

namespace quandrel::reference {

// Returns x raised to the whole power n by repeated squaring: for n = 6 the inner loop squares to
// x^2 and multiplies it in, then squares to x^4 and multiplies again, giving x^6. Zero raised to a
// negative power raises 423.
inline Extended IntPower(std::int64_t n, Extended x) {
  if (n == 0) {
    return 1.0L;
  }
  if (n < 0 && x == 0.0L) {
    RaiseFinanceError(423);
  }
  // Takes the magnitude as -(n+1)+1 in unsigned arithmetic, so even the most negative int64 gets
  // its magnitude; a negative n is inverted at the end.
  std::uint64_t count = n < 0 ? static_cast<std::uint64_t>(-(n + 1)) + 1u : static_cast<std::uint64_t>(n);
  Extended base = x;
  Extended result = 1.0L;
  while (count > 0) {
    while (count % 2 == 0) {
      base *= base;
      count /= 2;
    }
    result *= base;
    --count;
  }
  return n < 0 ? 1.0L / result : result;
}

// Returns b raised to the power a, with the exponent as the first argument: Power(2, 1.1) goes
// through IntPower and gives 1.21. An exponent of zero gives 1 even for a zero base. A zero base
// under a positive exponent gives 0 before any integer test.
inline Extended Power(Extended a, Extended b) {
  if (a == 0.0L) {
    return 1.0L;
  }
  if (b == 0.0L && a > 0.0L) {
    return 0.0L;
  }
  constexpr Extended kMaxInt32 = 2147483647.0L;
  // Whole exponents within 32-bit int range take the exact IntPower path, so a negative base is
  // allowed there. A NaN exponent fails the trunc comparison and falls through.
  if (std::trunc(a) == a && std::fabs(a) <= kMaxInt32) {
    return IntPower(static_cast<std::int64_t>(a), b);
  }
  if (b == 0.0L) {
    RaiseFinanceError(423);
  }
  // Fractional exponents need log2 of the base, so a negative or NaN base or exponent raises 424;
  // a zero base under a negative fractional exponent has already raised 423.
  if (b < 0.0L || std::isnan(b) || std::isnan(a)) {
    RaiseFinanceError(424);
  }
  return std::exp2(a * std::log2(b));
}

template <class Sum>
std::optional<Extended> SecantRounds(const Sum& f, Extended start) {
  using namespace irr_solver;
  // Round 0 starts from the caller's guess; later rounds start from the fixed table, so its first
  // entry is never used as a round start.
  for (std::size_t round = 0; round < kStartGuesses.size(); ++round) {
    Extended x = round == 0 ? start : kStartGuesses[round];
    Extended c = 0;
    int count = 0;
    do {
      // Rates at or below -1 are replaced by kRateFloor, so the discount base 1 + c stays
      // positive.
      c = x > -1 ? x : kRateFloor;
      const Extended f0 = f(c);
      const Extended f1 = f(c + kStep);
      const Extended slope = f1 - f0;
      if (slope != 0) {
        // Newton step using the difference quotient: the derivative is slope / kStep, so the step
        // is f0 divided by it. A flat slope sets count to the limit, so the increment below ends
        // this round as failed.
        x = c - f0 * kStep / slope;
      } else {
        count = kIterationLimit;
      }
      ++count;
    } while (!(std::fabs(x - c) < kStep) && count <= kIterationLimit);
    // Only a step smaller than kStep within the iteration limit counts as converged; a NaN step
    // never compares smaller, so that round runs out.
    if (std::fabs(x - c) < kStep && count <= kIterationLimit) {
      return x;
    }
  }
  return std::nullopt;
}

template <class Sum>
std::optional<Extended> BracketedRoot(const Sum& f, Extended start) {
  using namespace irr_solver;
  constexpr int kSamples = 512;
  const Extended low = std::log1p(kRateFloor);
  const Extended high = std::log1p(kHighestRate);
  std::optional<Extended> best;
  Extended bestA = 0;
  Extended bestB = 0;
  Extended previousX = 0;
  Extended previousF = 0;
  bool havePrevious = false;
  for (int i = 0; i <= kSamples; ++i) {
    // Samples are evenly spaced in log(1 + rate) between kRateFloor and kHighestRate, so 1 + rate
    // grows by a constant factor per step; the last sample is set exactly to kHighestRate.
    const Extended x = i == kSamples ? kHighestRate : std::expm1(low + (high - low) * i / kSamples);
    const Extended fx = f(x);
    if (!std::isfinite(fx)) {
      // A non-finite value breaks the chain, so no sign change is read across it.
      havePrevious = false;
      continue;
    }
    std::optional<Extended> candidate;
    Extended a = x;
    Extended b = x;
    if (fx == 0) {
      candidate = x;
    } else if (havePrevious && previousF != 0 && (previousF < 0) != (fx < 0)) {
      a = previousX;
      b = x;
      candidate = (a + b) / 2;
    }
    // Among exact zeros and sign-change intervals, the candidate closest to the start guess wins;
    // on a tie the earlier one is kept.
    if (candidate && (!best || std::fabs(*candidate - start) < std::fabs(*best - start))) {
      best = candidate;
      bestA = a;
      bestB = b;
    }
    previousX = x;
    previousF = fx;
    havePrevious = true;
  }
  if (!best) {
    return std::nullopt;
  }
  Extended a = bestA;
  Extended b = bestB;
  Extended fa = f(a);
  // Bisects the chosen interval until it is narrower than kStep or 200 halvings pass. An
  // exact-zero sample has a equal to b, so it is returned unchanged.
  for (int i = 0; i < 200 && b - a >= kStep; ++i) {
    const Extended m = (a + b) / 2;
    const Extended fm = f(m);
    if (fm == 0) {
      return m;
    }
    if ((fm < 0) == (fa < 0)) {
      a = m;
      fa = fm;
    } else {
      b = m;
    }
  }
  return (a + b) / 2;
}

template <class Sum>
double SolveForZero(const Sum& sum, double guess) {
  // Finance errors inside the sum become NaN, so both searches treat them as bad points instead of
  // unwinding.
  const auto f = [&sum](Extended x) {
    try {
      return sum(x);
    } catch (const EFinanceException&) {
      return std::numeric_limits<Extended>::quiet_NaN();
    }
  };
  // A guess that is tiny, infinite or NaN is replaced by the first table guess.
  const Extended start =
      std::fabs(static_cast<Extended>(guess)) >= irr_solver::kSmallestGuess && std::isfinite(guess)
          ? static_cast<Extended>(guess)
          : irr_solver::kStartGuesses[0];
  std::optional<Extended> root = SecantRounds(f, start);
  if (!root) {
    root = BracketedRoot(f, start);
  }
  if (!root || !std::isfinite(*root)) {
    RaiseFinanceError(410);
  }
  // Roots are rates as fractions and the result is a percentage, so a root of 0.1 returns 10.
  return static_cast<double>(*root * 100);
}

// Every date is checked for validity before any order check, so a bad date raises 426 even when
// some flow also precedes the first one, which would raise 411. An empty list passes.
inline void CheckDates(const CashFlowList& list) {
  if (list.empty()) {
    return;
  }
  for (const CashFlow& flow : list) {
    if (!IsValidDate(flow.date)) {
      RaiseFinanceError(426);
    }
  }
  for (const CashFlow& flow : list) {
    if (flow.date < list.front().date) {
      RaiseFinanceError(411);
    }
  }
}

inline Extended DatedNPV(const CashFlowList& list, Extended x) {
  CheckDates(list);
  // The comparison is negated so that a NaN rate also raises 425.
  if (!(x > -1)) {
    RaiseFinanceError(425);
  }
  Extended sum = 0;
  const Extended base = 1 + x;
  for (const CashFlow& flow : list) {
    // Years use a 365-day year: a flow 730 days after the first is divided by (1 + x)^2, while the
    // first flow has 0 years and is not discounted.
    const Extended years = static_cast<Extended>(flow.date - list.front().date) / 365;
    sum += static_cast<Extended>(flow.amount) / Power(years, base);
  }
  return sum;
}

inline double SolveDated(const CashFlowList& list, double guess) {
  if (list.empty()) {
    RaiseFinanceError(410);
  }
  CheckDates(list);
  // The year fractions do not change during the search, so they are computed once. Errors raised
  // by Power inside the lambda become NaN through SolveForZero.
  std::vector<Extended> years(list.size());
  for (std::size_t k = 0; k < list.size(); ++k) {
    years[k] = static_cast<Extended>(list[k].date - list.front().date) / 365;
  }
  const auto f = [&list, &years](Extended x) {
    const Extended base = 1 + x;
    Extended sum = 0;
    for (std::size_t k = 0; k < list.size(); ++k) {
      sum += static_cast<Extended>(list[k].amount) / Power(years[k], base);
    }
    return sum;
  };
  return SolveForZero(f, guess);
}

}  // namespace quandrel::reference
