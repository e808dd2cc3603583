// The ".grs" loader of the Gross Profit Calculator, with its round trip
// (business_round_trip.h). Seeds: fuzz/corpus/grs.

#include <cstddef>
#include <cstdint>

#include "core/business/gross_profit_model.h"
#include "item_list_file_fuzzers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quandrel::fuzz::RunItemListFileInput<quandrel::GrossProfitModel>(data, size, "grs");
  return 0;
}
