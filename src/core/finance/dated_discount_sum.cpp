#include "core/finance/dated_discount_sum.h"

#include <algorithm>
#include <cmath>

#include "core/finance/extended_exp2.h"
#include "core/finance/power_equation.h"
#include "core/foundation/finance_exception.h"
#include "core/foundation/library_math.h"

namespace quandrel {
namespace {

constexpr std::int32_t kDaysPerYear = 365;

// log2(base) where PowerEquation::Power would take it (a positive base).
Extended Log2OfBase(Extended base) {
  return base > 0 ? std::log2(base) : 0;
}

// amount / 2^exponent beyond ExtendedExp2's working range: the quotient by
// the library's power (an overflow to infinity discounts to 0, a zero power
// gives the infinity or NaN of the division).
Extended DiscountedFar(Extended amount, Extended exponent) {
  return amount / LibraryExp2(exponent);
}

// ExtendedExp2's working range, less a margin for the rounding of the
// product that bounds the exponents of a whole list.
constexpr Extended kListInRange = kExtendedExp2Range - 1;

// amount / 2^exponent: amount * 2^-exponent in the working range. Inlined
// into the loop over the flows, where it is the whole cost.
[[gnu::always_inline]] inline Extended DiscountedByLog(Extended amount, Extended exponent) {
  if (std::fabs(exponent) < kExtendedExp2Range) {
    return amount * ExtendedExp2InRange(-exponent);
  }
  return DiscountedFar(amount, exponent);
}

// amount / PowerEquation::Power(years, base), taking the same branch the power
// takes for years >= 0.
[[gnu::noinline]] Extended Discounted(Extended amount, Extended years, std::int32_t wholeYears, Extended base,
                                      Extended log2Base) {
  if (wholeYears == 0) {
    return amount;  // the power is 1
  }
  if (base == 0) {
    return amount / 0.0L;  // the power of zero is 0
  }
  if (wholeYears > 0) {
    return amount / PowerEquation::IntPower(wholeYears, base);
  }
  if (!(base > 0)) {
    RaiseFinanceError(424);
  }
  return DiscountedByLog(amount, years * log2Base);
}

}  // namespace

DatedDiscountSum::Term DatedDiscountSum::TermOf(const CashFlow& flow, DayNumber start) {
  const std::int32_t days = flow.date - start;
  // A day count that is not a multiple of 365 lies at least 1/365 from a
  // whole number of years, far more than the rounding of the quotient.
  return Term{flow.amount, static_cast<Extended>(days) / kDaysPerYear,
              days % kDaysPerYear == 0 ? days / kDaysPerYear : -1};
}

DatedDiscountSum::DatedDiscountSum(const CashFlowList& list) {
  m_terms.reserve(list.size());
  for (const CashFlow& flow : list) {
    m_terms.push_back(TermOf(flow, list.front().date));
    m_longestYears = std::max(m_longestYears, m_terms.back().years);
  }
}

Extended DatedDiscountSum::operator()(Extended x) const {
  const Extended base = 1 + x;
  const Extended log2Base = Log2OfBase(base);
  Extended sum = 0;
  // The common case inline: a base the power takes, and no exponent that
  // can leave its working range, so the range is not checked flow by flow.
  if (base > 0 && m_longestYears * std::fabs(log2Base) < kListInRange) {
    const Extended negativeLog2Base = -log2Base;
    for (const Term& term : m_terms) {
      if (term.wholeYears < 0) {
        sum += term.amount * ExtendedExp2InRange(term.years * negativeLog2Base);
      } else {
        sum += Discounted(term.amount, term.years, term.wholeYears, base, log2Base);  // day 0, whole years
      }
    }
    return sum;
  }
  for (const Term& term : m_terms) {
    sum += Discounted(term.amount, term.years, term.wholeYears, base, log2Base);
  }
  return sum;
}

Extended DatedDiscountSum::Evaluate(const CashFlowList& list, Extended x) {
  const Extended base = 1 + x;
  const Extended log2Base = Log2OfBase(base);
  const bool positiveBase = base > 0;
  Extended sum = 0;
  for (const CashFlow& flow : list) {
    const Term term = TermOf(flow, list.front().date);
    if (term.wholeYears < 0 && positiveBase) {
      sum += DiscountedByLog(term.amount, term.years * log2Base);
    } else {
      sum += Discounted(term.amount, term.years, term.wholeYears, base, log2Base);
    }
  }
  return sum;
}

}  // namespace quandrel
