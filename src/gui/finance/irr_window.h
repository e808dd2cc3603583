#pragma once

// The Internal Rate of Return calculator's window: the shared cash-flow
// window over IrrModel, with the status line that says what rate the IRR is.

#include "core/finance/irr_model.h"
#include "gui/calculator/cash_flow_calculator_window.h"

namespace quandrel {

class IrrWindow : public CashFlowCalculatorWindow {
  Q_OBJECT

 public:
  explicit IrrWindow(CalculatorContext& context, QWidget* parent = nullptr);

  IrrModel& IRR() { return static_cast<IrrModel&>(Model()); }
};

}  // namespace quandrel
