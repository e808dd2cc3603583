#pragma once

// The flexible schedule whose finance charge is split by the Rule of 78.

#include "core/loans/flex_amort_schedule.h"

namespace quandrel {

class Rule78AmortSchedule : public FlexAmortSchedule {
 public:
  int MethodCode() const override { return kRules78; }
  // Also requires the "Ordinary" basis (223) and compounding equal to the
  // payment period (224).
  void SetInputs(const FlexAmortInputs& inputs) override;
  void BuildFirstPaymentRow() override;
  // A Rule of 78 loan cannot be recalculated: 237 after copying the rows.
  void Recalc(const RowList* rows) override;

 private:
  // Row k's share of the finance charge, in cents.
  double Rule78Interest(std::int32_t k) const;

 protected:
  void PriceBuiltRow(FlexAmortRow& prev, FlexAmortRow& row) override;
};

}  // namespace quandrel
