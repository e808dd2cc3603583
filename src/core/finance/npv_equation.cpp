/*
 * Computes the net present value of a cash-flow list that the caller owns. SetPeriodic or SetDated
 * stores a pointer to the list, the rate and the mode, and clears old results. Calculate then
 * fills the totals from SummarizeCashFlows and the NPV from DatedNPV or PeriodicNPV, which can
 * also be called on their own.
 */
#include "core/finance/npv_equation.h"

#include <cstddef>
#include <stdexcept>

#include "core/finance/cash_flow_dates.h"
#include "core/finance/cash_flow_summary.h"
#include "core/finance/dated_discount_sum.h"
#include "core/foundation/finance_exception.h"

namespace quandrel {
namespace {

using cashflowdates::CheckDates;

}  // namespace

// Offset, DiscountRate and Dated are inputs, so they keep the values just set.
void NpvEquation::ClearResults() {
  NPV = 0;
  TotalOutflows = Currency();
  TotalInflows = Currency();
  NetFlow = Currency();
  SpanYears = 0;
}

void NpvEquation::SetPeriodic(const CashFlowList& list, double offset, double periodicRate) {
  m_list = &list;
  Offset = offset;
  DiscountRate = periodicRate;
  Dated = false;
  ClearResults();
}

void NpvEquation::SetDated(const CashFlowList& list, double annualRate) {
  m_list = &list;
  DiscountRate = annualRate;
  Dated = true;
  ClearResults();
}

void NpvEquation::Calculate() {
  if (m_list == nullptr || m_list->empty()) {
    throw std::logic_error("NpvEquation::Calculate needs a list of at least one cash flow.");
  }
  const CashFlowSummary summary = SummarizeCashFlows(*m_list);
  TotalOutflows = summary.outflows;
  TotalInflows = summary.inflows;
  NetFlow = summary.net;
  SpanYears = summary.spanYears;
  try {
    NPV = Dated ? DatedNPV(*m_list, DiscountRate) : PeriodicNPV(*m_list, Offset, DiscountRate);
  } catch (...) {
    NPV = 0;
    throw;
  }
  // The pointer is dropped only after success, so another Calculate needs a new Set call first or
  // it raises logic_error.
  m_list = nullptr;
}

Extended NpvEquation::DatedNPV(const CashFlowList& list, Extended x) {
  CheckDates(list);
  // The negated test refuses NaN as well as rates of -100% or less.
  if (!(x > -1)) {
    RaiseFinanceError(425);
  }
  return DatedDiscountSum::Evaluate(list, x);
}

Extended NpvEquation::PeriodicNPV(const CashFlowList& list, Extended a, Extended i) {
  if (list.empty()) {
    return 0;
  }
  if (!(i > -1)) {
    RaiseFinanceError(425);
  }
  const Extended base = 1 + i;
  // Entry 0 is not discounted. With offset 1, entry k is divided by (1 + i)^k; for example, i =
  // 0.1 and k = 2 give amount / 1.21.
  Extended sum = list.front().amount;
  for (std::size_t k = 1; k < list.size(); ++k) {
    sum +=
        static_cast<Extended>(list[k].amount) / PowerEquation::Power(static_cast<Extended>(k - 1) + a, base);
  }
  return sum;
}

}  // namespace quandrel
