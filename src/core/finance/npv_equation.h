#pragma once

// Net present value of a list of dated cash flows (cash_flows.h).
//
// The list belongs to the caller; an equation object keeps a pointer to it
// only from setting its inputs to computing.

#include "core/finance/cash_flows.h"
#include "core/finance/power_equation.h"
#include "core/foundation/global_types.h"

namespace quandrel {

class NpvEquation {
 public:
  // Inputs: the exponent offset of the first periodic flow (1.0 in every
  // use) and the rate as a fraction (periodic in periodic mode, effective
  // annual in dated mode).
  double Offset = 1.0;
  double DiscountRate = 0;
  bool Dated = false;
  // Results.
  Extended NPV = 0;
  Currency TotalOutflows;
  Currency TotalInflows;
  Currency NetFlow;
  double SpanYears = 0;

  // Selects periodic or dated mode and clears the results.
  void SetPeriodic(const CashFlowList& list, double offset, double periodicRate);
  void SetDated(const CashFlowList& list, double annualRate);
  // Fills the summary, then the NPV. On an error the NPV is 0, the summary
  // stays filled and the error passes on. Without inputs set (or with an
  // empty list) raises std::logic_error.
  void Calculate();

  // sum of amount_k / (1 + x)^((date_k - date_0) / 365). An entry dated
  // before entry 0 raises 411; a rate of -100% or less raises 425.
  static Extended DatedNPV(const CashFlowList& list, Extended x);
  // amount_0 + sum for k >= 1 of amount_k / (1 + i)^(k - 1 + a); a rate of
  // -100% or less raises 425.
  static Extended PeriodicNPV(const CashFlowList& list, Extended a, Extended i);

 private:
  void ClearResults();

  const CashFlowList* m_list = nullptr;
  PowerEquation m_power;
};

}  // namespace quandrel
