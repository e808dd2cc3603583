/*
 * Builds the Net Present Value window by giving the shared cash-flow window an NpvModel over the
 * context's services.
 */
#include "gui/finance/npv_window.h"

namespace quandrel {

NpvWindow::NpvWindow(CalculatorContext& context, QWidget* parent)
    : CashFlowCalculatorWindow(std::make_unique<NpvModel>(context.services), context, parent) {}

}  // namespace quandrel
