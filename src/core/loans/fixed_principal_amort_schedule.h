#pragma once

// The flexible schedule that pays the same principal every period.

#include "core/loans/flex_amort_schedule.h"

namespace quandrel {

class FixedPrincipalAmortSchedule : public FlexAmortSchedule {
 public:
  int MethodCode() const override { return kFixedPrincipal; }
  void BuildFirstPaymentRow() override;
  void Recalc(const RowList* rows) override;

 protected:
  void PriceBuiltRow(FlexAmortRow& prev, FlexAmortRow& row) override;
  void RecalcRowPayment(FlexAmortRow& prev, FlexAmortRow& row, bool isLast, double& carried) override;
};

}  // namespace quandrel
