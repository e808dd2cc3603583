#pragma once

// The dated sum of the NPV and the IRR: for each flow, amount / (1 + x)^t
// with t = (date - date of entry 0) / 365, added in list order.
//
// Each term follows PowerEquation::Power(t, 1 + x): the amount itself at t = 0,
// divided by a whole power by repeated squaring when t is a whole number of
// years, and otherwise amount * 2^(-t * log2(1 + x)). The logarithm depends
// on the rate alone, so it is taken once per rate instead of once per flow;
// the power is ExtendedExp2's, as exact as the library's and several times
// faster. Each term is the quotient by the power to within a unit or two in
// the last place of Extended.

#include <cstdint>
#include <vector>

#include "core/finance/cash_flows.h"
#include "core/foundation/global_types.h"

namespace quandrel {

class DatedDiscountSum {
 public:
  // The year fractions of a list, for evaluating its sum at many rates. The
  // caller has checked the dates (none before entry 0); the list must not be
  // empty.
  explicit DatedDiscountSum(const CashFlowList& list);

  // The sum at rate x (any value: a base 1 + x at or below zero gives what
  // the power gives there, including its error 424).
  Extended operator()(Extended x) const;

  // The sum at one rate, without keeping the fractions.
  static Extended Evaluate(const CashFlowList& list, Extended x);

 private:
  struct Term {
    double amount;  // as the flow holds it: loads in one step
    Extended years;
    // The years when they are whole (0 for entry 0's date), else -1.
    std::int32_t wholeYears;
  };
  static Term TermOf(const CashFlow& flow, DayNumber start);

  std::vector<Term> m_terms;
  Extended m_longestYears = 0;  // the largest of the terms' years
};

}  // namespace quandrel
