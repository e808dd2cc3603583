#pragma once

// The compact row record: one schedule row as the adjust dialog and the
// Period Detail copy buttons of the annuity, future value and present value
// calculators see it (label, position, date, amount and rate), and the copy
// that fills a range of rows with one amount (growing from row to row) or
// one rate.
//
// Amounts and rates written here must fit the fields that show them: an
// amount at most nine whole digits once rounded to cents
// ("$###,###,###.##"), a rate at most two whole digits once rounded to four
// decimals ("##.####"). A copy that would leave anything else raises its
// schedule error (EFinCFException) and changes no row.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/global_types.h"

namespace quandrel {

inline constexpr std::size_t kCompactLabelCapacity = 12;
inline constexpr std::string_view kCompactAmountMask = "$###,###,###.##";
inline constexpr std::string_view kCompactRateMask = "##.####";

struct CompactRow {
  std::string label;        // the row's label text, at most 12 characters
  std::int32_t number = 0;  // the row's position in the schedule, 0 for the start row
  DayNumber date = 0;
  double amount = 0;  // deposit, withdrawal or payment
  double rate = 0;    // annual, percent

  friend bool operator==(const CompactRow&, const CompactRow&) = default;
};

using CompactRows = std::vector<CompactRow>;

// The value is finite and fits the amount field, or the rate field.
bool CompactAmountFits(double amount);
bool CompactRateFits(double rate);

// Raises 535 (with what the amount field holds) unless the amount fits, or
// 538 unless the rate fits.
void CheckCompactAmount(double amount);
void CheckCompactRate(double rate);

// What the amount is multiplied by from one copied row to the next: 1 for
// an increase of 0, otherwise 1 + increase / stepsPerYear / 100. An increase
// of -100% or less (or not a number) raises 539; stepsPerYear below 1 with
// an increase other than 0 is a programming error (std::invalid_argument).
double CopyGrowthFactor(double annualIncreasePercent, int stepsPerYear);

// ---- Period Detail ----------------------------------------------------------
// "Copy From" and "Copy To" count the rows from 1: the rows written are those
// at positions copyFrom - 1 to copyTo - 1, the start row being position 0.
// Copy From must lie from 1 to rows - 2, Copy To from 2 to rows - 1, and
// Copy From below Copy To, so the last row is never written by a copy.

// The message of 537 when the range is refused; nothing when it is allowed.
std::optional<std::string> PeriodCopyRangeProblem(std::int32_t copyFrom, std::int32_t copyTo,
                                                  std::size_t rowCount);

// Writes the amount to each row of the range, multiplying it by
// CopyGrowthFactor(annualGrowthPercent, paymentsPerYear) from one row to the
// next. All or nothing: 537 for a refused range, 539 for the growth, 535 for
// an amount (the first or one grown) that does not fit.
void CopyAmountToPeriods(CompactRows& rows, std::int32_t copyFrom, std::int32_t copyTo, double amount,
                         double annualGrowthPercent, int paymentsPerYear);

// Writes the rate to each row of the range: 537 for a refused range, 538 for
// a rate that does not fit.
void CopyRateToPeriods(CompactRows& rows, std::int32_t copyFrom, std::int32_t copyTo, double rate);

}  // namespace quandrel
