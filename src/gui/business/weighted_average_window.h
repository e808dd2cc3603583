/*
 * Declares the weighted average calculator window, which adds only a constructor to the item-list
 * base.
 */
#pragma once

#include "core/business/weighted_average_model.h"
#include "gui/calculator/item_list_calculator_window.h"

namespace quandrel {

class WeightedAverageWindow : public ItemListCalculatorWindow {
  Q_OBJECT

 public:
  explicit WeightedAverageWindow(CalculatorContext& context, QWidget* parent = nullptr);
};

}  // namespace quandrel
