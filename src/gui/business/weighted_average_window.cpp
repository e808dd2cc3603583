/*
 * Creates a WeightedAverageModel from the context's services and hands it to the item-list base
 * window.
 */
#include "gui/business/weighted_average_window.h"

namespace quandrel {

WeightedAverageWindow::WeightedAverageWindow(CalculatorContext& context, QWidget* parent)
    : ItemListCalculatorWindow(std::make_unique<WeightedAverageModel>(context.services), context, parent) {}

}  // namespace quandrel
