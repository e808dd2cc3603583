// The ".mac" loader of the MACRS Depreciation Calculator (versions 1.1 and
// 1.0), with its round trip (depreciation_round_trip.h). Seeds:
// fuzz/corpus/mac.

#include <cstddef>
#include <cstdint>

#include "core/depreciation/macrs_model.h"
#include "core/foundation/date_arithmetic.h"
#include "depreciation_round_trip.h"

namespace {

// A qualified 7-year machine with all four check boxes set, so that a 1.0
// file, which leaves them as they are, is seen to leave them.
void Prepare(quandrel::MacrsModel& model) {
  namespace f = quandrel::macrs_field;
  quandrel::CalculationRecord& r = model.Calculation;
  r.SetReal(f::BookValue, 12500);
  r.SetReal(f::RecoveryPeriod, 7);
  r.SetDate(f::DateInService, quandrel::DateFromDMY(1, 5, 2025));
  r.SetFlag(f::Qualified, true);
  r.SetFlag(f::Listed, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quandrel::fuzz::RunDepreciationFileInput<quandrel::MacrsModel>(data, size, "mac", &Prepare);
  return 0;
}
