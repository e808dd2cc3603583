#pragma once

// Calculators, pages and fields as the runner names them: a calculator by
// its title, settings key, data-file kind or a part of one title; the pages
// of a model; a field by the label output gives it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator/calculation_record.h"
#include "core/calculator/calculator_model.h"
#include "core/catalog/model_catalog.h"

namespace quandrel {

// The calculator a typed name names: its title or settings key exactly, the
// kind of its data files ("npv"), its title as a label, or a part of one
// title only ("interest"). EUsageError naming the candidates otherwise.
const CatalogEntry& FindCalculator(std::string_view typed);

struct Page {
  std::string caption;
  CalculationRecord* record = nullptr;
  // The page's place among the pages (the model's active page when it is
  // the one named), and the record's fields it shows: all of them, or for a
  // record spanning several pages the ones on this page.
  int index = 0;
  std::vector<std::size_t> fields;
};

// The model's pages in order: its declared pages, or the one Calculator page.
std::vector<Page> PagesOf(const CatalogEntry& entry, CalculatorModel& model);

// One page holding the fields of every page of a record, in page order (an
// advisor's inputs are set in one call).
Page EveryPageOf(const std::vector<Page>& pages);

// The label of a field as output shows it: the caption without "&"; a field
// without a caption (a weekday name) goes by its settings name.
std::string FieldLabel(const CalculationRecord& record, std::size_t i);
std::vector<std::string> FieldLabels(const CalculationRecord& record);
// The labels of a page's fields, in its order.
std::vector<std::string> FieldLabels(const Page& page);
// Every field of a record, in order.
std::vector<std::size_t> AllFields(const CalculationRecord& record);

}  // namespace quandrel
