#pragma once

// The six groups of the main window: each a group box of buttons and a menu
// of the menu bar (the four calculator groups as submenus of "Calculators").

#include <cstdint>
#include <span>
#include <string_view>

namespace quandrel {

enum class CalculatorGroup : std::uint8_t { Finance, Depreciation, Loan, Schedules, General, Advisors };

struct CalculatorGroupInfo {
  CalculatorGroup group;
  std::string_view title;    // the group box's title, as designed (padded)
  std::string_view menu;     // the menu bar item that holds the group's items
  std::string_view submenu;  // the submenu under it; empty when the items are direct
  std::string_view objectName;
};

// The groups in their layout order.
std::span<const CalculatorGroupInfo> CalculatorGroups();
// The order of the submenus under "Calculators".
std::span<const CalculatorGroup> CalculatorSubmenuOrder();
const CalculatorGroupInfo& GroupInfo(CalculatorGroup group);

}  // namespace quandrel
