#include "gui/business/gross_profit_window.h"

namespace quandrel {

GrossProfitWindow::GrossProfitWindow(CalculatorContext& context, QWidget* parent)
    : ItemListCalculatorWindow(std::make_unique<GrossProfitModel>(context.services), context, parent) {}

}  // namespace quandrel
