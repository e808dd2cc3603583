#pragma once

// The catalog: every calculator's definition, in the order of the main
// window's groups. The command-line runner drives every calculator through
// it alone; the main window, the launcher and the help router read it too.
// A calculator is added to the suite by one line here (and its definition).

#include <functional>
#include <span>
#include <string_view>

#include "core/calculator/calculator_definition.h"

namespace quandrel {

using CatalogEntry = CalculatorDefinition;

// Every calculator that exists, in the order of the main window's groups.
std::span<const std::reference_wrapper<const CalculatorDefinition>> ModelCatalog();

// The calculator with exactly this title or settings key; nullptr when there
// is none.
const CalculatorDefinition* FindCatalogEntry(std::string_view name);

}  // namespace quandrel
