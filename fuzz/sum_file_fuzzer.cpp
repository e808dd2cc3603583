// The ".sum" loader of the Sum-of-Years Depreciation Calculator, with its round trip
// (depreciation_round_trip.h). Seeds: fuzz/corpus/sum.

#include <cstddef>
#include <cstdint>

#include "core/depreciation/sum_of_years_model.h"
#include "core/foundation/date_arithmetic.h"
#include "depreciation_round_trip.h"

namespace {

// Fills the page with a complete set of inputs: an asset of 6000 with 500 salvage over a recovery
// period of 4, used 75% for business, and a date in service.
void Prepare(quandrel::SumOfYearsModel& model) {
  namespace f = quandrel::book_value_field;
  quandrel::CalculationRecord& r = model.Calculation;
  r.SetText(f::Asset, "Copier");
  r.SetReal(f::BookValue, 6000);
  r.SetReal(f::SalvageValue, 500);
  r.SetReal(f::RecoveryPeriod, 4);
  r.SetInteger(f::BusinessUsePct, 75);
  r.SetDate(f::DateInService, quandrel::DateFromDMY(1, 9, 2025));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Prepare is handed to the shared depreciation round trip, with "sum" as the extension.
  quandrel::fuzz::RunDepreciationFileInput<quandrel::SumOfYearsModel>(data, size, "sum", &Prepare);
  return 0;
}
