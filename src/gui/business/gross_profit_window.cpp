#include "gui/business/gross_profit_window.h"

namespace quandrel {

TcalcGrossProfit::TcalcGrossProfit(CalculatorContext& context, QWidget* parent)
    : ItemListCalculatorWindow(std::make_unique<TbufGrossProfit>(context.services), context, parent) {}

}  // namespace quandrel
