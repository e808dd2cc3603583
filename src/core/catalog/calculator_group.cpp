/*
 * Holds the fixed table of the main window's six groups in layout order, plus a separate order for
 * the calculator submenus. The accessors return spans over these static arrays, so callers can
 * keep them for the life of the program.
 */
#include "core/catalog/calculator_group.h"

#include <algorithm>
#include <stdexcept>

namespace quandrel {
namespace {

using G = CalculatorGroup;

// Titles keep their padding spaces as designed. Groups whose items sit directly on their menu have
// an empty submenu.
constexpr CalculatorGroupInfo kGroups[] = {
    {G::Finance, " Finance ", "Calculators", "Finance Calculators", "gbFinance"},
    {G::Depreciation, " Depreciation ", "Calculators", "Depreciation Calculators", "gbDepreciation"},
    {G::Loan, " Loan ", "Calculators", "Loan Calculators", "gbLoan"},
    {G::Schedules, " Schedules - Cash Flows", "Schedules", "", "gbSchedules"},
    {G::General, " General ", "Calculators", "General Purpose Calculators", "gbGeneral"},
    {G::Advisors, " Advisors ", "Advisors", "", "gbAdvisors"},
};

// The submenus under Calculators are in alphabetical order, unlike the layout order of kGroups.
constexpr CalculatorGroup kSubmenuOrder[] = {G::Depreciation, G::Finance, G::General, G::Loan};

}  // namespace

std::span<const CalculatorGroupInfo> CalculatorGroups() {
  return kGroups;
}

std::span<const CalculatorGroup> CalculatorSubmenuOrder() {
  return kSubmenuOrder;
}

const CalculatorGroupInfo& GroupInfo(CalculatorGroup group) {
  // A linear search of the table; a group value missing from it throws out_of_range rather than
  // returning a default.
  const auto* found = std::find_if(std::begin(kGroups), std::end(kGroups),
                                   [group](const CalculatorGroupInfo& info) { return info.group == group; });
  if (found == std::end(kGroups)) {
    throw std::out_of_range("unknown calculator group");
  }
  return *found;
}

}  // namespace quandrel
