// The ".avg" loader of the Weighted Average Calculator, with its round trip
// (business_round_trip.h). Seeds: fuzz/corpus/avg.

#include <cstddef>
#include <cstdint>

#include "core/business/weighted_average_model.h"
#include "item_list_file_fuzzers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quandrel::fuzz::RunItemListFileInput<quandrel::WeightedAverageModel>(data, size, "avg");
  return 0;
}
