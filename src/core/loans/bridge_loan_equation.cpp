/*
 * Validates a bridge loan's inputs, then derives the first mortgage's level payment at a monthly
 * rate from its annual percentage, the second mortgage as the remaining gap, and that mortgage's
 * interest-only payment. SetInputs must come before Calculate, and each stores nothing until all
 * its checks pass.
 */
#include "core/loans/bridge_loan_equation.h"

#include <cmath>

#include "core/loans/loan_exception.h"
#include "core/loans/loan_money.h"

namespace quandrel {
namespace {

// The bridge loan is monthly, compounded monthly, on the ordinary basis.
constexpr int kRateBasis = 0;
constexpr int kCompounding = 6;
constexpr int kPaymentPeriod = 6;

// Anything within 0.0001 of zero counts as missing, so a rate of 0.00005 raises 708.
bool IsZero(Extended x) {
  return std::fabs(x) < 0.0001L;
}

}  // namespace

void BridgeLoanEquation::SetInputs(std::int32_t firstTerm, double secondRate, double firstRate,
                                   Currency firstMortgage, Currency cashAvailable, Currency purchasePrice) {
  // Checks run in order 719, 708, 720, so an input of -0.00005 raises 708 rather than the
  // negative-input error.
  if (!std::isfinite(firstRate) || !std::isfinite(secondRate)) {
    RaiseLoanError(719);
  }
  if (IsZero(purchasePrice.ToExtended()) || IsZero(cashAvailable.ToExtended()) ||
      IsZero(firstMortgage.ToExtended()) || IsZero(firstRate) || IsZero(secondRate) || firstTerm == 0) {
    RaiseLoanError(708);
  }
  if (purchasePrice < Currency() || cashAvailable < Currency() || firstMortgage < Currency() ||
      firstRate < 0 || secondRate < 0 || firstTerm < 0) {
    RaiseLoanError(720);
  }
  m_firstTerm = firstTerm;
  m_secondRate = secondRate;
  m_firstRate = firstRate;
  m_firstMortgage = firstMortgage;
  m_cashAvailable = cashAvailable;
  m_purchasePrice = purchasePrice;
}

void BridgeLoanEquation::Calculate() {
  const Extended i1 = m_rate.PeriodicRate(kPaymentPeriod, kCompounding, kRateBasis, m_firstRate / 100.0);
  const Currency firstPayment = m_loan.LevelPayment(m_firstTerm, static_cast<double>(i1), m_firstMortgage);
  // With the example inputs, 400000 - 60000 - 280000 gives a second mortgage of 60000.
  const Currency secondMortgage = m_purchasePrice - m_cashAvailable - m_firstMortgage;
  if (secondMortgage <= Currency()) {
    RaiseLoanError(715);
  }
  // Interest only, and not rounded to cents.
  const Currency secondPayment =
      LoanMoney(static_cast<Extended>(m_secondRate) / 100.0L / 12.0L * secondMortgage.ToExtended());
  // Results are stored only after the 715 check, so a failure leaves the previous results in
  // place.
  m_firstPayment = firstPayment;
  m_secondMortgage = secondMortgage;
  m_secondPayment = secondPayment;
  m_bothPayments = firstPayment + secondPayment;
}

}  // namespace quandrel
