/*
 * Declares the flexible schedule of fixed principal without interest, reported under method code
 * kNoInterest.
 */
#pragma once

// The flexible schedule of a fixed principal without interest.

#include "core/loans/fixed_principal_amort_schedule.h"

namespace quandrel {

class NoInterestAmortSchedule : public FixedPrincipalAmortSchedule {
 public:
  int MethodCode() const override { return kNoInterest; }
  void BuildOriginationRow() override;
  void BuildFirstPaymentRow() override;
  void Recalc(const RowList* rows) override;

 protected:
  void PriceBuiltRow(FlexAmortRow& prev, FlexAmortRow& row) override;
  void RecalcRowPayment(FlexAmortRow& prev, FlexAmortRow& row, bool isLast, double& carried) override;
  // Unlike its base, this method answers true here for extra payments.
  bool ExtraAlwaysPrepaid() const override { return true; }
};

}  // namespace quandrel
