#pragma once

// The simple schedule that pays the same principal every period.

#include <cstdint>

#include "core/loans/simple_amort_schedule_base.h"

namespace quandrel {

class SimpleFixedPrincipalAmortSchedule : public SimpleAmortScheduleBase {
 public:
  // Also sets PrincipalPerPeriod: amount / term rounded to cents.
  void SetInputs(std::int32_t term, int paymentPeriod, double initialCharge, bool usRule, int adjustMode,
                 int initialChargeMode, int rateBasis, bool inAdvance, int method, int compounding,
                 double annualRate, double payment, double amount) override;
  void BuildRows() override;

  double PrincipalPerPeriod() const { return m_principalPerPeriod; }

 private:
  double m_principalPerPeriod = 0;
};

}  // namespace quandrel
