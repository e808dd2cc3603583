/*
 * Keeps the numbered periodic entries behind the cash-flow grid: Build steps their dates from the
 * initial date with DateMath, Assign takes them from a loaded list, and ToList rejoins them with
 * entry 0 for the equations. Build and Assign mark the grid as built and Discard unmarks it; each
 * single-entry access goes through Entry's range check against the current count.
 */
#include "core/finance/cash_flows.h"

#include <stdexcept>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/date_math.h"
#include "core/foundation/finance_exception.h"

namespace quandrel {
namespace {

constexpr int kPaymentPeriodCount = 10;
constexpr int kTwiceMonthlyRuleCount = 13;

}  // namespace

std::optional<std::string> TotalPeriodsProblem(std::int64_t value) {
  if (value >= 0 && value <= kMaxTotalPeriods) {
    return std::nullopt;
  }
  return std::string("'Total Periods' must be between 0 and 32,767.");
}

void CashFlowEntries::Build(DayNumber initialDate, int frequency, std::int32_t n, int twiceMonthlyRule,
                            Amounts amounts) {
  if (const auto problem = TotalPeriodsProblem(n)) {
    throw std::out_of_range(*problem);
  }
  if (frequency < 0 || frequency >= kPaymentPeriodCount) {
    throw std::out_of_range("Payment period position " + std::to_string(frequency) + " is out of range.");
  }
  if (!IsValidDate(initialDate)) {
    throw std::out_of_range("The initial date is not a calendar date.");
  }
  if (twiceMonthlyRule < 0 || twiceMonthlyRule >= kTwiceMonthlyRuleCount) {
    twiceMonthlyRule = 0;  // a damaged setting steps by the first rule
  }
  // Built into a separate vector and moved in last, so a throw above leaves the old entries and
  // the Keep branch can still read them.
  std::vector<CashFlowEntry> built(static_cast<std::size_t>(n));
  DateMath dates;
  dates.SetBaseDate(initialDate);
  DayNumber date = initialDate;
  // The date rules take compounding positions: the payment position plus 1.
  const int step = frequency + 1;
  for (std::int32_t k = 1; k <= n; ++k) {
    // Once a step returns BadDate the date is no longer stepped, so every later entry stays
    // BadDate.
    if (date != BadDate) {
      date = dates.NextDate(step, date, 0, twiceMonthlyRule);
    }
    CashFlowEntry& entry = built[static_cast<std::size_t>(k - 1)];
    entry.number = k;
    entry.date = date;
    // Count() is still the old count here: going from 5 to 8 entries keeps amounts 1..5 and leaves
    // 6..8 at 0.
    if (amounts == Amounts::Keep && k <= Count()) {
      entry.amount = m_entries[static_cast<std::size_t>(k - 1)].amount;
    }
  }
  m_entries = std::move(built);
  m_built = true;
}

void CashFlowEntries::Assign(const CashFlowList& list) {
  std::vector<CashFlowEntry> assigned;
  // The empty check keeps size() - 1 from wrapping; a one-entry list gives no entries.
  assigned.reserve(list.empty() ? 0 : list.size() - 1);
  for (std::size_t k = 1; k < list.size(); ++k) {
    assigned.push_back({static_cast<std::int32_t>(k), list[k].date, list[k].amount});
  }
  m_entries = std::move(assigned);
  m_built = true;
}

void CashFlowEntries::Discard() {
  m_entries.clear();
  m_built = false;
}

const CashFlowEntry& CashFlowEntries::Entry(std::int32_t k) const {
  if (k < 1 || k > Count()) {
    RaiseFinanceError(414);
  }
  return m_entries[static_cast<std::size_t>(k - 1)];
}

void CashFlowEntries::SetAmount(std::int32_t k, double amount) {
  // Called only for its range check, which raises 414 before the write.
  Entry(k);
  m_entries[static_cast<std::size_t>(k - 1)].amount = amount;
}

void CashFlowEntries::SetDate(std::int32_t k, DayNumber date) {
  Entry(k);
  if (!IsValidDate(date)) {
    RaiseFinanceError(426);
  }
  m_entries[static_cast<std::size_t>(k - 1)].date = date;
}

void CashFlowEntries::ClearAmounts() {
  for (CashFlowEntry& entry : m_entries) {
    entry.amount = 0;
  }
}

std::int32_t CashFlowEntries::EntryAt(std::int32_t row, int side) const {
  if (row < 1 || side < 0 || side > 1) {
    return 0;
  }
  // Computed in 64 bits so a huge row cannot overflow; row 3, side 1 gives entry 6, or 0 when only
  // 5 entries exist.
  const std::int64_t k = 2 * static_cast<std::int64_t>(row) - 1 + side;
  return k <= Count() ? static_cast<std::int32_t>(k) : 0;
}

CashFlowList CashFlowEntries::ToList(DayNumber initialDate, double initialAmount) const {
  CashFlowList list;
  list.reserve(m_entries.size() + 1);
  list.push_back({initialDate, initialAmount});
  for (const CashFlowEntry& entry : m_entries) {
    list.push_back({entry.date, entry.amount});
  }
  return list;
}

}  // namespace quandrel
