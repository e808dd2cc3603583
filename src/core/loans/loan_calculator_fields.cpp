#include "core/loans/loan_calculator_fields.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/finance/rate_equation.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/finance_exception.h"

namespace quandrel {

Currency MoneyOf(const CalculationRecord& record, std::string_view id) {
  try {
    return Currency::FromDouble(record.Real(id));
  } catch (const std::range_error&) {
    RaiseFinanceError(427);
  }
}

int PaymentCodeOf(const CalculationRecord& record) {
  return ChoicePosition(record, loan_field::PaymentPeriod) + 1;
}

bool InAdvance(const CalculationRecord& record) {
  return ChoicePosition(record, loan_field::PaymentMethod) == kInAdvancePosition;
}

Extended LoanPeriodicRate(double annualPercent, int paymentCode, int compoundingPosition) {
  RateEquation rate;
  return rate.PeriodicRate(paymentCode, compoundingPosition, ratebasis::Ordinary,
                           static_cast<Extended>(annualPercent) / 100.0L);
}

Extended AnnualPercentOf(Extended i, int paymentCode, int compoundingPosition) {
  const Extended p = RateEquation::PaymentsPerYearOf(paymentCode);
  const int c = PeriodsPerYear(compoundingPosition);
  if (c < 0) {
    return 100.0L * p * std::log1p(i);
  }
  if (c == 0) {
    return 100.0L * p * i;  // simple interest: the nominal rate
  }
  return 100.0L * c * std::expm1(p / c * std::log1p(i));
}

}  // namespace quandrel
