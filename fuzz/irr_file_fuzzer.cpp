// The ".irr" loader of the Internal Rate of Return calculator, with its round
// trip (cash_flow_round_trip.h). Seeds: fuzz/corpus/irr.

#include <cstddef>
#include <cstdint>

#include "cash_flow_round_trip.h"
#include "core/finance/irr_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quandrel::fuzz::RunCashFlowFileInput<quandrel::IrrModel>(data, size, "irr");
  return 0;
}
