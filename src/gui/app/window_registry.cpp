#include "gui/app/window_registry.h"

#include "core/advisors/break_even_model.h"
#include "core/business/gross_profit_model.h"
#include "core/business/purchasing_power_model.h"
#include "core/business/weighted_average_model.h"
#include "core/catalog/model_catalog.h"
#include "core/finance/irr_model.h"
#include "core/finance/npv_model.h"
#include "core/loans/amort_model.h"
#include "core/schedules/annuity_model.h"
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
  const CalculatorDefinition* definition;
  CalculatorWindow* (*make)(CalculatorContext& context, QWidget* owner);
};

}  // namespace

void RegisterCalculators(CalculatorLauncher& launcher) {
  // The calculators whose windows add to the generic one, by their
  // definitions themselves, so that a misspelt one cannot compile (a
  // settings key misspelt here used to give the generic window silently).
  const OwnWindow ownWindows[] = {
      {&NpvModel::Definition(), &MakeWindow<NpvWindow>},
      {&IrrModel::Definition(), &MakeWindow<IrrWindow>},
      {&GrossProfitModel::Definition(), &MakeWindow<GrossProfitWindow>},
      {&WeightedAverageModel::Definition(), &MakeWindow<WeightedAverageWindow>},
      {&PurchasingPowerModel::Definition(), &MakeWindow<PurchasingPowerWindow>},
      {&AnnuityModel::Definition(), &MakeWindow<AnnuityWindow>},
      {&BreakEvenModel::Definition(), &MakeWindow<BreakEvenWindow>},
      {&AmortModel::Definition(), &MakeWindow<AmortWindow>},
  };
  for (const CalculatorDefinition& definition : ModelCatalog()) {
    CalculatorLauncher::Factory factory = [&definition](CalculatorContext& context, QWidget* owner) {
      return new CalculatorWindow(definition.create(context.services), context, owner);
    };
    for (const OwnWindow& own : ownWindows) {
      if (own.definition == &definition) {
        factory = own.make;
      }
    }
    launcher.Register(definition.title, std::move(factory));
  }
}

}  // namespace quandrel
