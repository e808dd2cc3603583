/*
 * Runs the shared business-file round trip for the item-list calculators. It supplies a factory of
 * fresh models that have had InitCalculation, a step that fills items 1 and 2 with their
 * descriptions, and a reader of each model's items.
 */
#pragma once

// The ".grs" and ".avg" loaders with their round trip (business_round_trip.h).

#include <memory>
#include <vector>

#include "business_round_trip.h"
#include "core/business/item_list_calculator_model.h"

namespace quandrel::fuzz {

inline void PrepareItems(ItemListCalculatorModel& model) {
  model.SetItem(1, 12, 4.25, 7.5);
  model.SetItem(2, 3, 120, 199.99);
  model.SetItemDescription(1, "Paper");
  model.SetItemDescription(2, "Toner");
}

template <class Model>
void RunItemListFileInput(const std::uint8_t* data, std::size_t size, std::string_view extension) {
  // The vector owns every model the factory makes, so each reference the factory returns stays
  // valid until the run ends. unique_ptr keeps each model at a fixed address when the vector
  // grows.
  std::vector<std::unique_ptr<Model>> models;
  RunBusinessFileInput<Model>(
      data, size, extension,
      [&]() -> Model& {
        models.push_back(std::make_unique<Model>(Services()));
        models.back()->InitCalculation();
        return *models.back();
      },
      [](Model& model) { PrepareItems(model); }, [](const Model& model) { return model.Items(); });
}

}  // namespace quandrel::fuzz
