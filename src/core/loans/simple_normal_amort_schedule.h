#pragma once

// The simple schedule of level payments ("Normal").

#include "core/loans/simple_amort_schedule_base.h"

namespace quandrel {

class SimpleNormalAmortSchedule : public SimpleAmortScheduleBase {
 public:
  void BuildRows() override;
};

}  // namespace quandrel
