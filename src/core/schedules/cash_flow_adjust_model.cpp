/*
 * Holds the rows an adjust dialog edits, amounts or rates depending on the mode, taken from the
 * caller's compact row list. List picks every caller row (periodic) or one row per year (annual)
 * and numbers each by its caller position, counting from 1. SetValue and Copy edit only the listed
 * rows, Offer and CopyRangeProblem support the copy prompt, and WriteBack returns the edited
 * values to the caller's rows matched by label. The mode fixes which field Value, SetValue, Copy
 * and WriteBack touch.
 */
#include "core/schedules/cash_flow_adjust_model.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/fin_cf_exception.h"
#include "core/schedules/cash_flow_rules.h"

namespace quandrel {
namespace {

// The record is dated a year after the last one listed: later, and
// DateDifference gives a whole year (with any months and days beyond it).
bool YearAfter(DayNumber listed, DayNumber candidate) {
  // DateDifference must report exactly one whole year: a row one year and two months later
  // qualifies, but one eleven months later does not.
  return IsValidDate(listed) && IsValidDate(candidate) && candidate > listed &&
         DateDifference(listed, candidate).years == 1;
}

}  // namespace

CashFlowAdjustModel::CashFlowAdjustModel(AdjustMode mode, AdjustSpacing spacing, int paymentsPerYear)
    : m_mode(mode), m_spacing(spacing), m_paymentsPerYear(mode == AdjustMode::Amount ? paymentsPerYear : 0) {
  if (mode == AdjustMode::Amount && paymentsPerYear < 1) {
    throw std::invalid_argument("CashFlowAdjustModel: amount mode needs the payments per year");
  }
}

void CashFlowAdjustModel::List(const CompactRows& caller) {
  CompactRows listed;
  for (std::size_t i = 0; i < caller.size(); ++i) {
    // The first caller row is always taken; in annual spacing each later row is compared with the
    // last row taken, not with its caller neighbour.
    const bool take = m_spacing == AdjustSpacing::Periodic || listed.empty() ||
                      YearAfter(listed.back().date, caller[i].date);
    if (take) {
      CompactRow row = caller[i];
      // Numbers are 1-based caller positions and rise through the list, which IndexOfNumber relies
      // on.
      row.number = static_cast<std::int32_t>(i + 1);
      listed.push_back(std::move(row));
    }
  }
  m_rows = std::move(listed);
  // A new list makes the first listed row current.
  m_current = 0;
}

void CashFlowAdjustModel::SetCurrentRow(std::size_t row) {
  if (row >= m_rows.size()) {
    throw std::out_of_range("CashFlowAdjustModel: no listed row " + std::to_string(row));
  }
  m_current = row;
}

double CashFlowAdjustModel::Value(std::size_t row) const {
  const CompactRow& r = m_rows.at(row);
  return m_mode == AdjustMode::Amount ? r.amount : r.rate;
}

void CashFlowAdjustModel::SetValue(std::size_t row, double value) {
  if (m_mode == AdjustMode::Amount) {
    SetAmount(row, value);
  } else {
    SetRate(row, value);
  }
}

void CashFlowAdjustModel::SetAmount(std::size_t row, double amount) {
  CompactRow& r = m_rows.at(row);
  CheckCompactAmount(amount);
  r.amount = amount;
}

void CashFlowAdjustModel::SetRate(std::size_t row, double rate) {
  CompactRow& r = m_rows.at(row);
  CheckCompactRate(rate);
  r.rate = rate;
}

CopyOffer CashFlowAdjustModel::Offer() const {
  if (m_rows.empty()) {
    return {};
  }
  // The current row's value, a zero second value, and the numbers of the current and last listed
  // rows as the offered range.
  return {Value(m_current), 0.0, m_rows[m_current].number, m_rows.back().number};
}

double CashFlowAdjustModel::GrowthFactor(double increasePercent) const {
  // Periodic spacing spreads the annual increase over the payments per year; annual spacing
  // applies the whole increase at each listed row.
  return CopyGrowthFactor(increasePercent, m_spacing == AdjustSpacing::Periodic ? m_paymentsPerYear : 1);
}

std::optional<std::size_t> CashFlowAdjustModel::IndexOfNumber(std::int32_t number) const {
  // The numbers rise through the list.
  const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), number,
                                   [](const CompactRow& r, std::int32_t n) { return r.number < n; });
  // The lower_bound search is valid only because the numbers ascend; an unlisted number yields
  // nullopt.
  if (it == m_rows.end() || it->number != number) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(it - m_rows.begin());
}

std::optional<std::string> CashFlowAdjustModel::CopyRangeProblem(std::int32_t copyFrom,
                                                                 std::int32_t copyTo) const {
  // A range is accepted only when both numbers are listed and copyFrom is not after copyTo.
  if (IndexOfNumber(copyFrom) && IndexOfNumber(copyTo) && copyFrom <= copyTo) {
    return std::nullopt;
  }
  std::string message = CashFlowErrorMessage(cashflowerror::CopyRange);
  if (m_rows.empty()) {
    return message + "\r\rThere are no rows to copy to.";
  }
  message += "\r\rUse numbers of rows listed, from " + std::to_string(m_rows.front().number) + " to " +
             std::to_string(m_rows.back().number);
  if (m_spacing == AdjustSpacing::Annual && m_rows.size() > 1) {
    // With monthly rows in annual spacing this reads "(one a year: 1, 13, ...)".
    message += " (one a year: " + std::to_string(m_rows[0].number) + ", " + std::to_string(m_rows[1].number) +
               (m_rows.size() > 2 ? ", ...)" : ")");
  }
  message += ", with 'Copy From' not after 'Copy To'.";
  return message;
}

void CashFlowAdjustModel::Copy(double value, double increasePercent, std::int32_t copyFrom,
                               std::int32_t copyTo) {
  if (const auto problem = CopyRangeProblem(copyFrom, copyTo)) {
    throw EFinCFException(cashflowerror::CopyRange, *problem);
  }
  const std::size_t first = *IndexOfNumber(copyFrom);
  const std::size_t last = *IndexOfNumber(copyTo);
  // Rates are copied flat to every row in the range; the increase applies only to amounts.
  if (m_mode == AdjustMode::Rate) {
    CheckCompactRate(value);
    for (std::size_t i = first; i <= last; ++i) {
      m_rows[i].rate = value;
    }
    return;
  }
  const double factor = GrowthFactor(increasePercent);
  // Every amount is worked out and checked before a row is written.
  std::vector<double> amounts;
  amounts.reserve(last - first + 1);
  double next = value;
  for (std::size_t i = first; i <= last; ++i) {
    CheckCompactAmount(next);
    amounts.push_back(next);
    // Each row gets the previous amount times the factor: -1000 with 1.03 gives -1000, -1030,
    // -1060.90.
    next *= factor;
  }
  for (std::size_t i = first; i <= last; ++i) {
    m_rows[i].amount = amounts[i - first];
  }
}

void CashFlowAdjustModel::WriteBack(CompactRows& caller) const {
  // A schedule's labels name its rows one to one; a label the caller's list
  // holds twice gets the value at each place.
  std::unordered_map<std::string_view, std::vector<std::size_t>> byLabel;
  for (std::size_t i = 0; i < caller.size(); ++i) {
    byLabel[caller[i].label].push_back(i);
  }
  for (const CompactRow& row : m_rows) {
    const auto it = byLabel.find(row.label);
    // A listed row whose label the caller no longer holds is skipped.
    if (it == byLabel.end()) {
      continue;
    }
    for (const std::size_t i : it->second) {
      if (m_mode == AdjustMode::Amount) {
        caller[i].amount = row.amount;
      } else {
        caller[i].rate = row.rate;
      }
    }
  }
}

}  // namespace quandrel
