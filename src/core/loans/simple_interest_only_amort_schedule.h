#pragma once

// The simple interest-only schedule: the principal left to the end.

#include "core/loans/simple_amort_schedule_base.h"

namespace quandrel {

class SimpleInterestOnlyAmortSchedule : public SimpleAmortScheduleBase {
 public:
  void BuildRows() override;
};

}  // namespace quandrel
