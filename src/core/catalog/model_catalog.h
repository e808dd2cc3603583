#pragma once

// The catalog: one line a button of the main window, each with the
// calculator it opens (catalog_line.h). The main window builds its buttons
// and calculator menus from the lines; the launcher registers, the runner
// lists and drives, and the help router reaches every calculator written.
// A calculator joins the suite by its definition and its one line here.

#include <functional>
#include <span>
#include <string_view>

#include "core/calculator/calculator_definition.h"
#include "core/catalog/catalog_line.h"

namespace quandrel {

using CatalogEntry = CalculatorDefinition;

// Every line, group by group in button order; lines of calculators still to
// be written included.
std::span<const CatalogLine> CatalogLines();

// Every calculator written, in the runner's order (CatalogLine::listed).
std::span<const std::reference_wrapper<const CalculatorDefinition>> ModelCatalog();

// The calculator with exactly this title or settings key; nullptr when there
// is none.
const CalculatorDefinition* FindCatalogEntry(std::string_view name);

// The line of a button ("Interest"); nullptr when there is none.
const CatalogLine* FindCatalogLine(std::string_view button);
// The line that opens a calculator; nullptr for one the catalog does not hold.
const CatalogLine* CatalogLineOf(const CalculatorDefinition& definition);

}  // namespace quandrel
