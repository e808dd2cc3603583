#pragma once

#include "core/business/weighted_average_buffer.h"
#include "gui/business/item_list_calculator_window.h"

namespace quandrel {

class TcalcWtAvg : public ItemListCalculatorWindow {
  Q_OBJECT

 public:
  explicit TcalcWtAvg(CalculatorContext& context, QWidget* parent = nullptr);
};

}  // namespace quandrel
