#pragma once

// The simple schedule of level payments with semiannual compounding and
// monthly payments (Canadian).

#include <cstdint>

#include "core/loans/simple_normal_amort_schedule.h"

namespace quandrel {

class SimpleCanadianAmortSchedule : public SimpleNormalAmortSchedule {
 public:
  // Requires semiannual compounding (else 202) and monthly payments (else 203).
  void SetInputs(std::int32_t term, int paymentPeriod, double initialCharge, bool usRule, int adjustMode,
                 int initialChargeMode, int rateBasis, bool inAdvance, int method, int compounding,
                 double annualRate, double payment, double amount) override;
};

}  // namespace quandrel
