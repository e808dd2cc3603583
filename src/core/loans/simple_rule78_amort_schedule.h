#pragma once

// The simple schedule whose finance charge is split by the Rule of 78.

#include "core/loans/simple_amort_schedule_base.h"

namespace quandrel {

class SimpleRule78AmortSchedule : public SimpleAmortScheduleBase {
 public:
  void BuildRows() override;
};

}  // namespace quandrel
