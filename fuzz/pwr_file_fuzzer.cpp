// The ".pwr" loader of the Purchasing Power Calculator, with its round trip
// (business_round_trip.h). Seeds: fuzz/corpus/pwr. The models read no
// shipped table: the rates a file holds are what counts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "business_round_trip.h"
#include "core/business/purchasing_power_model.h"

namespace {

using quandrel::PurchasingPowerModel;

std::array<double, quandrel::kInflationYears> RatesOf(const PurchasingPowerModel& model) {
  std::array<double, quandrel::kInflationYears> rates{};
  for (std::size_t i = 0; i < rates.size(); ++i) {
    rates[i] = model.Rates()[i].Rate;
  }
  return rates;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace f = quandrel::purchasing_power_field;
  std::vector<std::unique_ptr<PurchasingPowerModel>> models;
  quandrel::fuzz::RunBusinessFileInput<PurchasingPowerModel>(
      data, size, "pwr",
      [&]() -> PurchasingPowerModel& {
        models.push_back(
            std::make_unique<PurchasingPowerModel>(quandrel::fuzz::Services(), std::filesystem::path()));
        models.back()->InitCalculation();
        return *models.back();
      },
      [](PurchasingPowerModel& model) {
        model.Calculation.SetReal(f::Amount, 1000);
        model.Calculation.SetInteger(f::FirstYear, 2000);
        model.Calculation.SetInteger(f::LastYear, 2002);
        model.SetRate(2000, 3.4);
        model.SetRate(2001, 1.6);
        model.SetRate(2002, 2.4);
      },
      &RatesOf);
  return 0;
}
