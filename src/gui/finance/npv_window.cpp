#include "gui/finance/npv_window.h"

namespace quandrel {

TcalcNetPV::TcalcNetPV(CalculatorContext& context, QWidget* parent)
    : CashFlowCalculatorWindow(std::make_unique<TbufNPV>(context.services), context, parent) {}

}  // namespace quandrel
