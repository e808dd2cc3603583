#pragma once

// What the refinance, loan-comparison and lease-versus-buy equations share on
// the loan side: the periodic rate of a loan, its level-payment schedule and
// the conversions of their reals onto the money scale.

#include <cstdint>

#include "core/foundation/global_types.h"
#include "core/loans/simple_normal_amort_schedule.h"

namespace quandrel::advisor {

// The rate of one payment period of an annual rate in percent, paid with the
// payment-period code `frequency` (1 daily .. 10 annually) and compounded at
// the compounding position `compounding`, on the "Ordinary" basis.
double LoanPeriodicRate(double annualPct, int frequency, int compounding);

// Sets up and generates a level-payment ("Normal") schedule of `term` periods
// in arrears, without an initial charge, its last payment adjusted to settle
// the balance, on the "Ordinary" basis.
void GenerateLevelSchedule(SimpleNormalAmortSchedule& schedule, std::int32_t term, int frequency,
                           int compounding, double annualPct, double payment, double amount);

// The row that holds the first `periods` periods of a schedule: periods - 1,
// or the last row when the schedule was paid off sooner.
int RowOfPeriods(const SimpleNormalAmortSchedule& schedule, std::int32_t periods);

// A real on the four-decimal money scale; a value that is not finite or does
// not fit raises advisor error 125.
Currency AdvisorMoney(Extended value);

}  // namespace quandrel::advisor
