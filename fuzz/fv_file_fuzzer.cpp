// The ".fv" loader of the Future Value Schedule (FutureValueModel), with its
// round trip (schedule_file_round_trip.h). Seeds: fuzz/corpus/fv.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>

#include "core/schedules/future_value_model.h"
#include "fuzz_support.h"
#include "schedule_file_round_trip.h"

namespace {

using quandrel::FutureValueModel;

namespace f = quandrel::future_value_field;

// Quarterly deposits for five years, with a tax rate and inflation.
std::unique_ptr<FutureValueModel> Calculated() {
  auto model = std::make_unique<FutureValueModel>(quandrel::fuzz::Services());
  model->InitCalculation();
  model->Calculation.SetReal(f::PresentValue, 2000);
  model->Calculation.SetReal(f::Deposit, 250);
  model->Calculation.SetInteger(f::TotalPeriods, 20);
  model->Calculation.SetChoice(f::PaymentPeriod, 7);  // quarterly
  model->Calculation.SetReal(f::AnnualRate, 5);
  model->Calculation.SetReal(f::TaxRate, 25);
  model->Calculation.SetReal(f::InflationRate, 2);
  try {
    model->Calculate();
  } catch (const std::exception& e) {
    quandrel::fuzz::Fail(std::string("the prepared inputs calculate (") + e.what() + ")");
  }
  return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return quandrel::fuzz::ScheduleFileRoundTrip<FutureValueModel>(std::span<const std::uint8_t>(data, size),
                                                                 "fv", &Calculated);
}
