// The ".dec" loader of the Declining Balance Depreciation Calculator, with
// its round trip (depreciation_round_trip.h). Seeds: fuzz/corpus/dec.

#include <cstddef>
#include <cstdint>

#include "core/depreciation/declining_balance_model.h"
#include "core/foundation/date_arithmetic.h"
#include "depreciation_round_trip.h"

namespace {

void Prepare(quandrel::DecliningBalanceModel& model) {
  namespace f = quandrel::declining_balance_field;
  quandrel::CalculationRecord& r = model.Calculation;
  r.SetText(f::Asset, "Press");
  r.SetReal(f::BookValue, 6000);
  r.SetReal(f::SalvageValue, 500);
  r.SetReal(f::RecoveryPeriod, 4);
  r.SetInteger(f::AccelerationPct, 150);
  r.SetDate(f::DateInService, quandrel::DateFromDMY(1, 9, 2025));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quandrel::fuzz::RunDepreciationFileInput<quandrel::DecliningBalanceModel>(data, size, "dec", &Prepare);
  return 0;
}
