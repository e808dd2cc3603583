#pragma once

// The Net Present Value calculator's window: the shared cash-flow window
// over NpvModel.

#include "core/finance/npv_model.h"
#include "gui/calculator/cash_flow_calculator_window.h"

namespace quandrel {

class NpvWindow : public CashFlowCalculatorWindow {
  Q_OBJECT

 public:
  explicit NpvWindow(CalculatorContext& context, QWidget* parent = nullptr);

  NpvModel& NPV() { return static_cast<NpvModel&>(Model()); }
};

}  // namespace quandrel
