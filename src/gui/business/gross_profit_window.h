#pragma once

#include "core/business/gross_profit_buffer.h"
#include "gui/business/item_list_calculator_window.h"

namespace quandrel {

class TcalcGrossProfit : public ItemListCalculatorWindow {
  Q_OBJECT

 public:
  explicit TcalcGrossProfit(CalculatorContext& context, QWidget* parent = nullptr);
};

}  // namespace quandrel
