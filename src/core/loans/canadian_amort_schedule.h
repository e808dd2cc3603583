#pragma once

// The flexible schedule of level payments with semiannual compounding and
// monthly payments required (Canadian).

#include "core/loans/normal_amort_schedule.h"

namespace quandrel {

class CanadianAmortSchedule : public NormalAmortSchedule {
 public:
  int MethodCode() const override { return kCanadian; }
  // Requires semiannual compounding (202) and monthly payments (203) first.
  void SetInputs(const FlexAmortInputs& inputs) override;
};

}  // namespace quandrel
