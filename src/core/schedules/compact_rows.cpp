/*
 * Checks that amounts and rates fit the fixed digits of the adjust fields, and fills a numbered
 * range of compact rows with a copied amount or rate. Values are rounded to the decimals shown
 * before the limit is compared. Each Copy function checks the range, then every value, and only
 * then writes, so a refused copy leaves the rows unchanged.
 */
#include "core/schedules/compact_rows.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/foundation/fin_cf_exception.h"
#include "core/schedules/cash_flow_rules.h"

namespace quandrel {
namespace {

// The magnitude a value shows with `decimals` places is below 10^whole.
bool FitsDigits(double value, int wholeDigits, int decimals) {
  if (!std::isfinite(value)) {
    return false;
  }
  const double scale = std::pow(10.0, decimals);
  // Because the value is rounded first, 999,999,999.994 shows as 999,999,999.99 and fits nine
  // whole digits, while 999,999,999.995 shows as 1,000,000,000.00 and does not.
  const double shown = std::round(std::fabs(value) * scale) / scale;
  return shown < std::pow(10.0, wholeDigits);
}

[[noreturn]] void RaiseAmountOutOfRange() {
  throw EFinCFException(cashflowerror::OutOfRange, CashFlowErrorMessage(cashflowerror::OutOfRange) +
                                                       "\r\rAn amount can be at most 999,999,999.99.");
}

}  // namespace

bool CompactAmountFits(double amount) {
  return FitsDigits(amount, 9, 2);
}

bool CompactRateFits(double rate) {
  return FitsDigits(rate, 2, 4);
}

void CheckCompactAmount(double amount) {
  if (!CompactAmountFits(amount)) {
    RaiseAmountOutOfRange();
  }
}

void CheckCompactRate(double rate) {
  if (!CompactRateFits(rate)) {
    RaiseCashFlowError(cashflowerror::RateOutOfRange);
  }
}

double CopyGrowthFactor(double annualIncreasePercent, int stepsPerYear) {
  if (!std::isfinite(annualIncreasePercent) || annualIncreasePercent <= -100.0) {
    RaiseCashFlowError(cashflowerror::IncreaseOutOfRange);
  }
  // An increase of 0 returns here, before the steps per year are looked at, so only a nonzero
  // increase needs at least 1 step.
  if (annualIncreasePercent == 0.0) {
    return 1.0;
  }
  if (stepsPerYear < 1) {
    throw std::invalid_argument("CopyGrowthFactor: steps per year must be at least 1");
  }
  // An increase of 12% a year over 12 payments gives 1 + 12 / 12 / 100 = 1.01.
  return 1.0 + annualIncreasePercent / stepsPerYear / 100.0;
}

std::optional<std::string> PeriodCopyRangeProblem(std::int32_t copyFrom, std::int32_t copyTo,
                                                  std::size_t rowCount) {
  // The count is widened to 64 bits so that rows - 2 cannot wrap for 0 or 1 rows. With 10 rows,
  // Copy From may be 1..8 and Copy To 2..9, so the last row is never a target.
  const auto rows = static_cast<std::int64_t>(rowCount);
  const bool allowed =
      copyFrom >= 1 && copyFrom <= rows - 2 && copyTo >= 2 && copyTo <= rows - 1 && copyFrom < copyTo;
  if (allowed) {
    return std::nullopt;
  }
  return CashFlowErrorMessage(cashflowerror::CopyRange);
}

void CopyAmountToPeriods(CompactRows& rows, std::int32_t copyFrom, std::int32_t copyTo, double amount,
                         double annualGrowthPercent, int paymentsPerYear) {
  if (PeriodCopyRangeProblem(copyFrom, copyTo, rows.size())) {
    RaiseCashFlowError(cashflowerror::CopyRange);
  }
  const double factor = CopyGrowthFactor(annualGrowthPercent, paymentsPerYear);
  // Every amount is worked out and checked before a row is written.
  std::vector<double> amounts;
  amounts.reserve(static_cast<std::size_t>(copyTo - copyFrom + 1));
  double next = amount;
  for (std::int32_t k = copyFrom; k <= copyTo; ++k) {
    // The factor applies after each row: 100 at 1.01 gives 100, 101, 102.01. An amount that grows
    // past the field raises 535 before anything is written.
    CheckCompactAmount(next);
    amounts.push_back(next);
    next *= factor;
  }
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    rows[static_cast<std::size_t>(copyFrom - 1) + i].amount = amounts[i];
  }
}

void CopyRateToPeriods(CompactRows& rows, std::int32_t copyFrom, std::int32_t copyTo, double rate) {
  if (PeriodCopyRangeProblem(copyFrom, copyTo, rows.size())) {
    RaiseCashFlowError(cashflowerror::CopyRange);
  }
  CheckCompactRate(rate);
  for (std::int32_t k = copyFrom; k <= copyTo; ++k) {
    rows[static_cast<std::size_t>(k - 1)].rate = rate;
  }
}

}  // namespace quandrel
