#pragma once

// The flexible schedule of level payments ("Normal").

#include "core/loans/flex_amort_schedule.h"

namespace quandrel {

class NormalAmortSchedule : public FlexAmortSchedule {
 public:
  int MethodCode() const override { return kNormal; }
  void Recalc(const RowList* rows) override;

 protected:
  void PriceBuiltRow(FlexAmortRow& prev, FlexAmortRow& row) override;
};

}  // namespace quandrel
