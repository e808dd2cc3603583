#pragma once

// The flexible interest-only schedule: the principal with the last payment.

#include "core/loans/flex_amort_schedule.h"

namespace quandrel {

class InterestOnlyAmortSchedule : public FlexAmortSchedule {
 public:
  int MethodCode() const override { return kInterestOnly; }
  void BuildFirstPaymentRow() override;
  void BuildRows() override;
  void Recalc(const RowList* rows) override;

 protected:
  void PriceBuiltRow(FlexAmortRow& prev, FlexAmortRow& row) override;
  void RecalcRowPayment(FlexAmortRow& prev, FlexAmortRow& row, bool isLast, double& carried) override;
  void RecalcFinish() override;
  // Clears the last row's extra payment and adds a positive remaining
  // balance to its payment.
  void SettleLastRow();
};

}  // namespace quandrel
