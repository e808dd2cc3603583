#include "core/loans/loan_calculator_fields.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/finance/rate_equation.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/finance_exception.h"

namespace quandrel {

int PositionOf(const CalculationRecord& record, std::string_view id) {
  const std::int32_t position = record.Choice(id);
  if (position < 0 || static_cast<std::size_t>(position) >= ItemsOf(record.Spec(id)).size()) {
    throw std::out_of_range("Position " + std::to_string(position) + " of \"" + std::string(id) +
                            "\" is out of range.");
  }
  return position;
}

Currency MoneyOf(const CalculationRecord& record, std::string_view id) {
  try {
    return Currency::FromDouble(record.Real(id));
  } catch (const std::range_error&) {
    RaiseFinanceError(427);
  }
}

int PaymentCodeOf(const CalculationRecord& record) {
  return PositionOf(record, loan_field::PaymentPeriod) + 1;
}

bool InAdvance(const CalculationRecord& record) {
  return PositionOf(record, loan_field::PaymentMethod) == kInAdvancePosition;
}

Extended LoanPeriodicRate(double annualPercent, int paymentCode, int compoundingPosition) {
  TequRate rate;
  return rate.PeriodicRate(paymentCode, compoundingPosition, ratebasis::Ordinary,
                           static_cast<Extended>(annualPercent) / 100.0L);
}

Extended AnnualPercentOf(Extended i, int paymentCode, int compoundingPosition) {
  const Extended p = TequRate::PaymentsPerYearOf(paymentCode);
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
