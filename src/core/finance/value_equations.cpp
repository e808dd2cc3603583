/*
 * Present values of lump sums, continuous discounting and annuities, and future values that are
 * rounded to cents and kept, with the interest they imply, in FutureValueEquation's PV, FV and
 * Interest. Every present and future value passes through Finite, so an overflow raises 427.
 * AnnualPercentageYield reads the Interest and PV that the last future-value call stored, together
 * with the YearDays and TermDays the caller sets, so it has to follow one of those calls.
 */
#include "core/finance/value_equations.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/foundation/finance_exception.h"
#include "core/foundation/library_math.h"

namespace quandrel {
namespace {

// A magnitude below this counts as zero in the future-value operations.
constexpr Extended kZero = 0.0001L;
// e to ten digits; the continuous operations raise it to a power instead of calling std::exp, so
// their results follow this constant.
constexpr Extended kE10 = 2.718281828L;

// (1 + i)^n for a real n; a rate of -100% or less per period has none.
Extended Growth(Extended i, Extended n) {
  if (!(1.0L + i > 0.0L)) {
    RaiseFinanceError(425);
  }
  return std::pow(1.0L + i, n);
}

Extended Finite(Extended x) {
  if (!std::isfinite(x)) {
    RaiseFinanceError(427);
  }
  return x;
}

}  // namespace

Extended CentsRound(Extended x) {
  const Extended whole = LibraryTrunc(x);
  const Extended cents = 100.0L * (x - whole);
  Extended k = LibraryTrunc(cents);
  const Extended rest = cents - k;
  const Extended tenth = LibraryNearbyInt(10.0L * rest);  // ties to even
  if (std::fabs(tenth) >= 5.0L) {
    k += rest < 0.0L ? -1.0L : 1.0L;
  }
  // Example: 12.3456 has 34.56 cents, a remainder of 0.56 whose tenth rounds to 6, so it becomes
  // 12.35; -1.236 goes to -1.24 the same way, away from zero.
  return whole + k / 100.0L;
}

Extended RoundToPlaces(int places, Extended x) {
  if (!std::isfinite(x)) {
    RaiseFinanceError(401);
  }
  constexpr std::size_t kMaxChars = 17;
  char buffer[128];
  const int precision = places < 0 ? 0 : (places > 40 ? 40 : places);
  std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, precision);
  if (written.ec != std::errc()) {
    RaiseFinanceError(401);
  }
  std::string text(buffer, written.ptr);
  const std::size_t point = text.find('.');
  const std::size_t wholeChars = point == std::string::npos ? text.size() : point;
  // Example: 1e20 with 2 places is 24 characters with a 21-digit whole part, so it is cut to 21
  // and the decimals go; 1234.5 with 20 places is cut to 1234.500000000000.
  text.resize(std::max(std::min(text.size(), kMaxChars), wholeChars));
  Extended result = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), result);
  if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
    RaiseFinanceError(401);
  }
  return result;
}

Extended PresentValueEquation::AnnuityPV(std::int32_t n, int due, Extended pmt, Extended fv, Extended i) {
  if (!(i > 0.0L)) {
    RaiseFinanceError(407);
  }
  const Extended periods = n;
  // Example: n = 3, i = 0.1, pmt = 100, fv = 0, due = 0 gives 100 * (1 - 1.1^-3) / 0.1 = 248.69;
  // due = 1 makes the exponent 1 - n and adds one whole payment.
  return Finite(pmt * ((1.0L - std::pow(1.0L + i, due - periods)) / i + due) +
                fv / std::pow(1.0L + i, periods));
}

Extended PresentValueEquation::ContinuousPV(Extended fv, Extended r, Extended t) {
  return Finite(fv * std::pow(kE10, -(r * t)));
}

Extended PresentValueEquation::LumpSumPV(std::int32_t n, bool simple, Extended fv, Extended i) {
  const Extended periods = n;
  if (simple) {
    const Extended divisor = 1.0L + i * periods;
    if (!(divisor > 0.0L)) {
      RaiseFinanceError(425);
    }
    return Finite(fv / divisor);
  }
  return Finite(fv / Growth(i, periods));
}

Extended FutureValueEquation::Store(Extended pv, Extended fv) {
  PV = pv;
  // Only FV is rounded; PV is kept as given, so Interest carries PV's fractions of a cent.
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
  // Example: n = 12, i = 0.01, pmt = 100, pv = 0 gives 100 * 12.6825 = 1268.25 with end payments,
  // and 1.01 times that, 1280.93, with due = 1.
  return Store(pv, pv * g + pmt * annuity * (1.0L + i * due));
}

Extended FutureValueEquation::ContinuousFV(Extended pv, Extended t, Extended r) {
  if (std::fabs(pv) < kZero || std::fabs(r) < kZero || std::fabs(t) < kZero) {
    return Store(pv, pv);
  }
  return Store(pv, pv * std::pow(kE10, t * r));
}

Extended FutureValueEquation::LumpSumFV(std::int32_t n, bool simple, Extended pv, Extended i) {
  // These thresholds differ from the 0.0001 used elsewhere: a pv under a cent or a rate under
  // 0.0000001 leaves the value unchanged.
  if (std::fabs(pv) < 0.01L || std::fabs(i) < 0.0000001L || n == 0) {
    return Store(pv, pv);
  }
  const Extended periods = n;
  return Store(pv, simple ? pv * (1.0L + periods * i) : pv * RememberedGrowth(i, periods));
}

Extended FutureValueEquation::RememberedGrowth(Extended i, Extended n) {
  if (!(m_growthValid && m_growthRate == i && std::signbit(m_growthRate) == std::signbit(i) &&
        m_growthPeriods == n)) {
    // Cleared before Growth, so a 425 raised here leaves no remembered factor.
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
  if (TermDays <= 0 || !(PV > 0.0L)) {
    RaiseFinanceError(422);
  }
  const Extended exponent = static_cast<Extended>(YearDays) / TermDays;
  // Example: PV 1000, Interest 50, TermDays 182, YearDays 365 gives 1.05^(365/182) - 1, which is
  // 10.28%.
  return Finite((Growth(Interest / PV, exponent) - 1.0L) * 100.0L);
}

}  // namespace quandrel
