#pragma once

// What the fields command lists: each page's fields in page order (label;
// input, result, input or result, memo or weekday; number, integer, date,
// text, yes/no or a choice with its items by position; the designed mask),
// the Options-page items (option:<caption>), the list-valued inputs, the
// schedule's columns and the pages, as text or as one JSON object.

#include <span>
#include <string>

#include "cli/cli_arguments.h"
#include "cli/cli_calculators.h"
#include "core/calculator/calculation_record.h"
#include "core/catalog/model_catalog.h"

namespace quandrel {

// The listing of a calculator whose model has these pages and this options
// record; JSON (ended by a line end) for OutputForm::Json, text otherwise.
std::string FieldListing(const CatalogEntry& entry, std::span<const Page> pages,
                         const CalculationRecord& options, OutputForm form);

}  // namespace quandrel
