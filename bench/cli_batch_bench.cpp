// The batch command in-process over 10,000 mixed lines (interest, loan, IRR
// with dated flows, straight-line depreciation, purchasing power), its
// answers written to a stream that keeps nothing; and each kind of line on
// its own, to see where the time of a line goes.

#include <benchmark/benchmark.h>

#include <array>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/cli_runner.h"

namespace {

using namespace quandrel;

class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

constexpr std::size_t kKinds = 5;

// Line k of kind `kind`, its figures varied with k so that no two lines of a
// kind are the same calculation.
std::string Line(std::size_t kind, std::size_t k) {
  const std::string n = std::to_string(k % 97);
  const std::string id = ", \"id\": " + std::to_string(k) + "}";
  switch (kind) {
    case 0:
      return R"j({"calculator": "Compound/Simple Interest Calculator", "inputs": {"Amount": 1)j" + n +
             R"j(00, "Number of Days": 365, "Annual Rate": 5.)j" + n +
             R"j(, "Compounding Period": "Annually"}, "options": {"today": "2026-01-01"})j" + id;
    case 1:
      return R"j({"calculator": "Loan Calculator", "inputs": {"Amount of Loan": 2)j" + n +
             R"j(0000, "Annual Rate": 6, "Total Periods": 360}, "options": {"today": "2026-01-01"})j" + id;
    case 2:
      return R"j({"calculator": "Internal Rate of Return Calculator", "inputs": {"Initial Investment": -1)j" +
             n +
             R"j(00, "Initial Investment Date": "2026-01-01", "option:Use exact day calculation method? (XIRR)": true,)j" +
             R"j( "flows": [[300, "2026-06-01"], [400, "2027-01-01"], [500, "2027-06-01"], [6)j" + n +
             R"j(, "2028-01-01"]]}, "options": {"today": "2026-01-01"})j" + id;
    case 3:
      return R"j({"calculator": "Straight Line Depreciation Calculator", "inputs": {"Book Value": 1)j" + n +
             R"j(000, "Salvage Value": 1000, "Recovery Period (Yrs.)": 7, "Business Use": 100, "Placed Into Service": "2026-03-15"},)j" +
             R"j( "options": {"today": "2026-01-01", "locale": "en_GB"})j" + id;
    default:
      return R"j({"calculator": "Purchasing Power Calculator", "inputs": {"Initial Amount": 1)j" + n +
             R"j(00, "First Year (yyyy)": 19)j" + std::to_string(70 + k % 20) +
             R"j(, "Last Year (yyyy)": 2020}, "options": {"today": "2026-01-01"})j" + id;
  }
}

std::string Lines(std::size_t count, std::size_t onlyKind = kKinds) {
  std::string text;
  for (std::size_t k = 0; k < count; ++k) {
    text += Line(onlyKind < kKinds ? onlyKind : k % kKinds, k) + "\n";
  }
  return text;
}

void RunBatch(benchmark::State& state, const std::string& input, std::size_t count) {
  NullBuffer nothing;
  std::ostream out(&nothing);
  std::ostringstream err;
  const std::vector<std::string> args{"batch"};
  for (auto _ : state) {
    std::istringstream in(input);
    if (RunCommandLine(args, in, out, err) != kExitSuccess) {
      state.SkipWithError(("a line failed: " + err.str().substr(0, 300)).c_str());
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * count), benchmark::Counter::kIsRate);
}

void BM_BatchMixed(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  RunBatch(state, Lines(count), count);
}
BENCHMARK(BM_BatchMixed)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each kind alone: 0 interest, 1 loan, 2 IRR, 3 straight line, 4 purchasing
// power.
void BM_BatchKind(benchmark::State& state) {
  const auto kind = static_cast<std::size_t>(state.range(0));
  constexpr std::size_t kCount = 1000;
  RunBatch(state, Lines(kCount, kind), kCount);
}
BENCHMARK(BM_BatchKind)->DenseRange(0, kKinds - 1)->Unit(benchmark::kMillisecond);

}  // namespace
