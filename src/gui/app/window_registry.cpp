#include "gui/app/window_registry.h"

#include <string_view>

#include "core/catalog/model_catalog.h"
#include "gui/advisors/break_even_window.h"
#include "gui/business/gross_profit_window.h"
#include "gui/business/purchasing_power_window.h"
#include "gui/business/weighted_average_window.h"
#include "gui/finance/irr_window.h"
#include "gui/finance/npv_window.h"
#include "gui/loans/amort_window.h"
#include "gui/schedules/annuity_window.h"
#include "gui/shell/calculator_launcher.h"

namespace quandrel {
namespace {

template <class Window>
CalculatorWindow* MakeWindow(CalculatorContext& context, QWidget* owner) {
  return new Window(context, owner);
}

struct OwnWindow {
  std::string_view key;
  CalculatorWindow* (*make)(CalculatorContext& context, QWidget* owner);
};

// The calculators whose windows add to the generic one, by settings key.
const OwnWindow kOwnWindows[] = {
    {"Net Present Value Calculator", &MakeWindow<NpvWindow>},
    {"Internal Rate of Return Calculator", &MakeWindow<IrrWindow>},
    {"Gross Profit Calculator", &MakeWindow<GrossProfitWindow>},
    {"Weighted Average Calculator", &MakeWindow<WeightedAverageWindow>},
    {"Purchasing Power Calculator", &MakeWindow<PurchasingPowerWindow>},
    {"Annuity Schedule", &MakeWindow<AnnuityWindow>},
    {"Break Even Advisor", &MakeWindow<BreakEvenWindow>},
    {"Amortization Schedule", &MakeWindow<AmortWindow>},
};

}  // namespace

void RegisterCalculators(CalculatorLauncher& launcher) {
  for (const CalculatorDefinition& definition : ModelCatalog()) {
    CalculatorLauncher::Factory factory = [&definition](CalculatorContext& context, QWidget* owner) {
      return new CalculatorWindow(definition.create(context.services), context, owner);
    };
    for (const OwnWindow& own : kOwnWindows) {
      if (own.key == definition.Key()) {
        factory = own.make;
      }
    }
    launcher.Register(definition.title, std::move(factory));
  }
}

}  // namespace quandrel
