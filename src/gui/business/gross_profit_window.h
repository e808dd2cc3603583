#pragma once

#include "core/business/gross_profit_model.h"
#include "gui/calculator/item_list_calculator_window.h"

namespace quandrel {

class GrossProfitWindow : public ItemListCalculatorWindow {
  Q_OBJECT

 public:
  explicit GrossProfitWindow(CalculatorContext& context, QWidget* parent = nullptr);
};

}  // namespace quandrel
