// The ".pvs" loader of the Present Value of a Series calculator
// (PvSeriesModel), with its round trip (schedule_file_round_trip.h). Seeds:
// fuzz/corpus/pvs.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>

#include "core/schedules/pv_series_model.h"
#include "fuzz_support.h"
#include "schedule_file_round_trip.h"

namespace {

using quandrel::PvSeriesModel;

namespace f = quandrel::pv_series_field;

// Two years of quarterly amounts at 5%.
std::unique_ptr<PvSeriesModel> Calculated() {
  auto model = std::make_unique<PvSeriesModel>(quandrel::fuzz::Services());
  model->InitCalculation();
  model->Calculation.SetReal(f::Amount, 250);
  model->Calculation.SetInteger(f::TotalPeriods, 8);
  model->Calculation.SetChoice(f::Frequency, 7);  // quarterly
  model->Calculation.SetReal(f::Rate, 5);
  try {
    model->Calculate();
  } catch (const std::exception& e) {
    quandrel::fuzz::Fail(std::string("the prepared inputs calculate (") + e.what() + ")");
  }
  return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return quandrel::fuzz::ScheduleFileRoundTrip<PvSeriesModel>(std::span<const std::uint8_t>(data, size),
                                                              "pvs", &Calculated);
}
