/*
 * Finds the annual rate at which a cash-flow sum is zero. SolveForZero wraps the sum so that a
 * finance error becomes NaN, runs secant rounds from fixed start values and, if none converges,
 * falls back to sampling plus bisection; it returns the root as a percent or raises 410.
 * SolveDated feeds it a dated discount sum after checking the dates, and SolveUnitPeriod feeds it
 * UnitPeriodSum. SetInputs stores a borrowed list pointer; Calculate fills the summary, solves,
 * and clears the pointer once solved.
 */
#include "core/finance/irr_equation.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <stdexcept>

#include "core/finance/cash_flow_dates.h"
#include "core/finance/cash_flow_summary.h"
#include "core/finance/dated_discount_sum.h"
#include "core/foundation/finance_exception.h"

namespace quandrel {
namespace {

using cashflowdates::CheckDates;

// The search of the nine rounds; nothing when every round fails.
template <class Sum>
std::optional<Extended> SecantRounds(const Sum& f, Extended start) {
  using namespace irr_solver;
  for (std::size_t round = 0; round < kStartGuesses.size(); ++round) {
    // Round 0 uses the caller-derived start and rounds 1 to 8 use the table, so kStartGuesses[0]
    // goes unused when the start came from the guess.
    Extended x = round == 0 ? start : kStartGuesses[round];
    Extended c = 0;
    int count = 0;
    do {
      // Clamping keeps every evaluated rate above -1.
      c = x > -1 ? x : kRateFloor;  // NaN continues from the floor too
      const Extended f0 = f(c);
      const Extended f1 = f(c + kStep);
      const Extended slope = f1 - f0;
      if (slope != 0) {
        // The slope comes from a fixed step kStep at c, not from the previous iterate.
        x = c - f0 * kStep / slope;
      } else {
        // A flat sum cannot step; setting count to the limit makes the increment below end the
        // round as a failure.
        count = kIterationLimit;
      }
      ++count;
    } while (!(std::fabs(x - c) < kStep) && count <= kIterationLimit);
    if (std::fabs(x - c) < kStep && count <= kIterationLimit) {
      return x;
    }
  }
  return std::nullopt;
}

// The fallback when every round failed: the sum sampled on (-0.999, 10]
// (evenly in log(1 + x), so that rates near -100% are sampled as finely as
// large ones); the sign change nearest the start value is narrowed by
// bisection until it is shorter than the step.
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
    // Samples are evenly spaced in log1p and mapped back by expm1; the last one is set to exactly
    // kHighestRate.
    const Extended x = i == kSamples ? kHighestRate : std::expm1(low + (high - low) * i / kSamples);
    const Extended fx = f(x);
    if (!std::isfinite(fx)) {
      // A non-finite value breaks the chain, so no sign change is claimed across it.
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
    // The strict comparison keeps the earlier, lower-rate candidate on ties.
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
  // Up to 200 halvings, ending once the bracket is narrower than kStep.
  for (int i = 0; i < 200 && b - a >= kStep; ++i) {
    const Extended m = (a + b) / 2;
    const Extended fm = f(m);
    if (fm == 0) {
      return m;
    }
    // A midpoint with the same sign as at a means the root lies in [m, b].
    if ((fm < 0) == (fa < 0)) {
      a = m;
      fa = fm;
    } else {
      b = m;
    }
  }
  return (a + b) / 2;
}

// The result is scaled to a percent; e.g. a root of 0.0875 becomes 8.75.
template <class Sum>
double SolveForZero(const Sum& sum, double guess) {
  // A rate where the sum cannot be formed (a power that does not exist) is
  // no root: the search treats it as a value that is not finite.
  const auto f = [&sum](Extended x) {
    try {
      return sum(x);
    } catch (const EFinanceException&) {
      return std::numeric_limits<Extended>::quiet_NaN();
    }
  };
  // A guess below 0.001 in magnitude, including 0, or a non-finite guess falls back to 0.1.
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
  return static_cast<double>(*root * 100);
}

}  // namespace

void IrrEquation::ClearResults() {
  IRR = 0;
  TotalOutflows = Currency();
  TotalInflows = Currency();
  NetFlow = Currency();
  SpanYears = 0;
}

void IrrEquation::SetInputs(int paymentsPerYear, const CashFlowList& list, bool exactDays, double offset,
                            double guess) {
  PaymentsPerYear = paymentsPerYear;
  m_list = &list;
  ExactDays = exactDays;
  Offset = offset;
  Guess = guess;
  // Clearing here keeps results from an earlier list from showing after new inputs.
  ClearResults();
}

void IrrEquation::Calculate() {
  // m_list is null before SetInputs and after a successful Calculate, so a second Calculate
  // without new inputs throws.
  if (m_list == nullptr || m_list->empty()) {
    throw std::logic_error("IrrEquation::Calculate needs a list of at least one cash flow.");
  }
  const CashFlowSummary summary = SummarizeCashFlows(*m_list);
  TotalOutflows = summary.outflows;
  TotalInflows = summary.inflows;
  NetFlow = summary.net;
  SpanYears = summary.spanYears;
  try {
    // On any failure IRR is reset and the exception rethrown; the summary fields set above stay
    // filled.
    IRR = SolveDated(*m_list, Guess);
  } catch (...) {
    IRR = 0;
    throw;
  }
  m_list = nullptr;
}

double IrrEquation::SolveDated(const CashFlowList& list, double guess) {
  if (list.empty()) {
    RaiseFinanceError(410);
  }
  CheckDates(list);  // 426 and 411 before any search
  // The year fractions once; the sum is evaluated many times.
  const DatedDiscountSum sum(list);
  return SolveForZero(sum, guess);
}

Extended IrrEquation::UnitPeriodSum(const UnitPeriodFlowList& list, int paymentIndex, Extended x) {
  if (list.empty()) {
    RaiseFinanceError(410);
  }
  // More than two entries share one rate divisor taken from the payment index; one or two entries
  // each divide by their own unitsPerYear.
  const bool byPayments = list.size() > 2;
  Extended perYear = 0;
  if (byPayments) {
    if (paymentIndex < 1 || paymentIndex > 10) {
      RaiseFinanceError(410);
    }
    perYear = RateEquation::PaymentsPerYearOf(paymentIndex);
  }
  Extended sum = 0;
  // k is unsigned; stopping at 1 avoids wrapping, and a single-entry list skips the loop because
  // size - 1 is 0.
  for (std::size_t k = list.size() - 1; k >= 1; --k) {
    const UnitPeriodFlow& flow = list[k];
    const Extended c = byPayments ? perYear : static_cast<Extended>(flow.unitsPerYear);
    // An entry whose unitsPerYear truncates to 365 is discounted by whole days at x/365, ignoring
    // c and the fraction.
    if (std::trunc(flow.unitsPerYear) != 365) {
      if (!(c > 0)) {
        RaiseFinanceError(410);
      }
      const Extended r = x / c;
      // Whole units compound and the leftover fraction is discounted linearly; e.g. r 0.01, 2
      // units and fraction 0.5 divide the amount by 1.01^2 * 1.005.
      sum += static_cast<Extended>(flow.amount) *
             PowerEquation::Power(-static_cast<Extended>(flow.wholeUnits), 1 + r) /
             (1 + static_cast<Extended>(flow.fraction) * r);
    } else {
      sum += static_cast<Extended>(flow.amount) *
             PowerEquation::Power(-static_cast<Extended>(flow.days), 1 + x / 365);
    }
  }
  // Entry 0 is added undiscounted.
  return sum + static_cast<Extended>(list.front().amount);
}

double IrrEquation::SolveUnitPeriod(const UnitPeriodFlowList& list, int paymentIndex, double guess) {
  // Summing once at rate 0 lets an empty list or a bad index raise 410 directly, rather than
  // inside the search, where a finance error only counts as a non-finite value.
  UnitPeriodSum(list, paymentIndex, 0);  // refuses a list it cannot sum
  const auto f = [&list, paymentIndex](Extended x) { return UnitPeriodSum(list, paymentIndex, x); };
  return SolveForZero(f, guess);
}

}  // namespace quandrel
