/*
 * Computes future values of lump sums, annuities and continuous growth, each passed through Store,
 * which records the present value, rounds the future value to cents after a finiteness check and
 * sets Interest as their difference. AnnualPercentageYield reads the PV and Interest left by the
 * last value operation, along with YearDays and TermDays set by the caller, so it must follow one
 * of those operations. RememberedGrowth keeps the last rate, span and growth factor between calls.
 */
#include "core/finance/future_value_equation.h"

#include <cmath>

#include "core/finance/value_math.h"
#include "core/finance/value_rounding.h"
#include "core/foundation/finance_exception.h"

namespace quandrel {
namespace {

using valuemath::Finite;
using valuemath::Growth;
using valuemath::kE10;

// A magnitude below this counts as zero in the future-value operations.
constexpr Extended kZero = 0.0001L;

}  // namespace

// Interest is taken from the rounded FV, so it matches the value that is returned and shown, not
// the unrounded product.
Extended FutureValueEquation::Store(Extended pv, Extended fv) {
  PV = pv;
  FV = CentsRound(Finite(fv));
  Interest = FV - PV;
  return FV;
}

Extended FutureValueEquation::AnnuityFV(std::int32_t n, int due, Extended pv, Extended pmt, Extended i) {
  if (n == 0) {
    return Store(pv, pv);
  }
  const Extended periods = n;
  const Extended g = Growth(i, periods);
  // (g - 1) / i, by expm1 so that a tiny rate keeps its interest; at a zero
  // rate it is the number of periods (the limit of the expression).
  const Extended annuity = i == 0.0L ? periods : std::expm1(periods * std::log1p(i)) / i;
  // due is 0 or 1, so 1 + i*due adds one period of interest only for payments at the start; e.g.
  // pmt 100, i 0.01, n 2, due 1 gives 100 * 2.01 * 1.01 = 203.01, added to pv*g.
  return Store(pv, pv * g + pmt * annuity * (1.0L + i * due));
}

Extended FutureValueEquation::ContinuousFV(Extended pv, Extended t, Extended r) {
  // An amount, rate or time below kZero in magnitude returns pv unchanged, with zero interest.
  if (std::fabs(pv) < kZero || std::fabs(r) < kZero || std::fabs(t) < kZero) {
    return Store(pv, pv);
  }
  return Store(pv, pv * std::pow(kE10, t * r));
}

Extended FutureValueEquation::LumpSumFV(std::int32_t n, bool simple, Extended pv, Extended i) {
  // These thresholds differ from kZero: an amount under one cent or a rate under 1e-7 leaves pv
  // unchanged.
  if (std::fabs(pv) < 0.01L || std::fabs(i) < 0.0000001L || n == 0) {
    return Store(pv, pv);
  }
  const Extended periods = n;
  // Simple interest grows linearly; e.g. pv 1000, n 30, i 0.0001 gives 1000 * 1.003 = 1003.
  return Store(pv, simple ? pv * (1.0L + periods * i) : pv * RememberedGrowth(i, periods));
}

Extended FutureValueEquation::RememberedGrowth(Extended i, Extended n) {
  // The signbit test tells 0.0 from -0.0, which compare equal; if Growth throws, the flag stays
  // false and the stale entry is not reused.
  if (!(m_growthValid && m_growthRate == i && std::signbit(m_growthRate) == std::signbit(i) &&
        m_growthPeriods == n)) {
    m_growthValid = false;
    m_growth = Growth(i, n);
    m_growthRate = i;
    m_growthPeriods = n;
    m_growthValid = true;
  }
  return m_growth;
}

Extended FutureValueEquation::LumpSumFVFractional(bool simple, Extended pv, Extended t, Extended i) {
  if (std::fabs(pv) < kZero || std::fabs(i) < kZero || std::fabs(t) < kZero) {
    return Store(pv, pv);
  }
  return Store(pv, simple ? pv * (1.0L + t * i) : pv * Growth(i, t));
}

Extended FutureValueEquation::AnnualPercentageYield() const {
  // The negated comparison also refuses a NaN PV.
  if (TermDays <= 0 || !(PV > 0.0L)) {
    RaiseFinanceError(422);
  }
  // E.g. YearDays 365 and TermDays 180 raise 1 + Interest/PV to the power 365/180.
  const Extended exponent = static_cast<Extended>(YearDays) / TermDays;
  return Finite((Growth(Interest / PV, exponent) - 1.0L) * 100.0L);
}

}  // namespace quandrel
