#include "gui/business/weighted_average_window.h"

namespace quandrel {

TcalcWtAvg::TcalcWtAvg(CalculatorContext& context, QWidget* parent)
    : ItemListCalculatorWindow(std::make_unique<TbufWtAvg>(context.services), context, parent) {}

}  // namespace quandrel
