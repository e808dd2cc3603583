#pragma once

// One line of the catalog: a button of the main window with its menu item
// and hint, and the calculator it opens. A line without a definition stands
// for a calculator still to be written: its button and menu item are shown
// disabled. Adding that calculator is filling in its definition and its
// place in the runner's list.

#include <cstdint>
#include <string_view>

#include "core/calculator/calculator_definition.h"
#include "core/catalog/calculator_group.h"

namespace quandrel {

// The preferences a calculator window gets besides button hints and the two
// position flags.
enum class ExtraHintFlags : std::uint8_t { None, ShowHints, ShowHintsAndToolbarHints };

struct CatalogLine {
  CalculatorGroup group;
  // The calculator; null while it is not written.
  const CalculatorDefinition* definition = nullptr;
  // The calculator's place in the runner's list (1, 2, ...), in the order
  // the calculators joined the suite: a new one takes the next number. 0 for
  // a line without a calculator.
  int listed = 0;
  // The name of the button, its menu item and its window: "btn", "mi" and
  // "calc" are prefixed to it ("Interest").
  std::string_view button;
  // The button caption ("&" marks the accelerator).
  std::string_view caption;
  std::string_view menuItem;
  // The hint of the button and its menu item; "\r" is a line break.
  std::string_view hint;
  ExtraHintFlags extraHints = ExtraHintFlags::None;
};

}  // namespace quandrel
