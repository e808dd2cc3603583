// The dated IRR search on long flow lists and on a list with a large negative
// rate, the dated NPV per flow, and the rebuild of the entries behind the
// cash-flow grid at the largest Total Periods.

#include <benchmark/benchmark.h>

#include "core/finance/cash_flows.h"
#include "core/finance/irr_equation.h"
#include "core/finance/npv_equation.h"
#include "core/foundation/date_arithmetic.h"
#include "dated_flows.h"

namespace {

using namespace quandrel;

using bench::LosingFlows;
using bench::WeeklyFlows;

void BM_SolveDated(benchmark::State& state) {
  const CashFlowList list = WeeklyFlows(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(IrrEquation::SolveDated(list, 0));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SolveDated)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SolveDated100FlowsAtMinus51Percent(benchmark::State& state) {
  const CashFlowList list = LosingFlows();
  for (auto _ : state) {
    benchmark::DoNotOptimize(IrrEquation::SolveDated(list, 0));
  }
}
BENCHMARK(BM_SolveDated100FlowsAtMinus51Percent)->Unit(benchmark::kMicrosecond);

// "per_flow" is the time of one discounted flow.
void BM_DatedNPV(benchmark::State& state) {
  const CashFlowList list = WeeklyFlows(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(NpvEquation::DatedNPV(list, 0.08L));
  }
  state.counters["per_flow"] =
      benchmark::Counter(static_cast<double>(list.size()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DatedNPV)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Rebuilding 32,767 entries keeping their amounts (a change of the initial
// date), and the list Calc hands to the equations.
void BM_RebuildEntries(benchmark::State& state) {
  CashFlowEntries entries;
  entries.Build(DateFromDMY(1, 1, 2026), 5, kMaxTotalPeriods, 0, CashFlowEntries::Amounts::Zero);
  for (auto _ : state) {
    entries.Build(DateFromDMY(2, 1, 2026), 5, kMaxTotalPeriods, 0, CashFlowEntries::Amounts::Keep);
    benchmark::DoNotOptimize(entries.ToList(DateFromDMY(2, 1, 2026), -1000));
  }
}
BENCHMARK(BM_RebuildEntries)->Unit(benchmark::kMillisecond);

}  // namespace
