// The ".npv" loader of the Net Present Value calculator, with its round trip
// (cash_flow_round_trip.h). Seeds: fuzz/corpus/npv.

#include <cstddef>
#include <cstdint>

#include "cash_flow_round_trip.h"
#include "core/finance/npv_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quandrel::fuzz::RunCashFlowFileInput<quandrel::NpvModel>(data, size, "npv");
  return 0;
}
