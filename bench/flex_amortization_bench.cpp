// The flexible amortization engine: a 30-year monthly loan generated, the
// same with its payment optimized (every try rebuilds all 361 rows), and a
// daily-payment loan running to the last allowed date (19,358 rows),
// generated and recalculated.
//
// Each benchmark reports "allocs", the heap allocations per iteration: the
// rebuilds reuse the row storage, so the count stays a small constant rather
// than growing with the rows or the optimizer's tries.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/foundation/date_arithmetic.h"
#include "core/loans/flex_amort_schedule.h"
#include "core/loans/normal_amort_schedule.h"

// The replaced global allocation functions below pair malloc with free;
// GCC, seeing them inlined into library code, takes the pair for a
// mismatched new/delete.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using quandrel::Currency;
using quandrel::DateFromDMY;
using quandrel::FlexAmortInputs;
using quandrel::NormalAmortSchedule;

FlexAmortInputs Mortgage() {
  FlexAmortInputs in;
  in.Term = 360;
  in.OriginationDate = DateFromDMY(1, 1, 2024);
  in.FirstPaymentDate = DateFromDMY(1, 2, 2024);
  in.Amount = Currency::FromWhole(200000);
  in.AnnualRate = 6.5;
  return in;
}

// Daily payments from 2 January 2026; the 19,358th falls on 1 January 2079.
FlexAmortInputs DailyToTheLimit() {
  FlexAmortInputs in;
  in.Term = 19358;
  in.PaymentPeriod = 1;
  in.Compounding = 1;
  in.RateBasis = 5;  // Actual/Actual: a daily rate by calendar year
  in.OriginationDate = DateFromDMY(1, 1, 2026);
  in.FirstPaymentDate = DateFromDMY(2, 1, 2026);
  in.Amount = Currency::FromWhole(250000);
  in.AnnualRate = 5;
  return in;
}

void Report(benchmark::State& state, long long before, const NormalAmortSchedule& schedule) {
  const long long allocations = g_allocations.load() - before;
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["rows"] = static_cast<double>(schedule.Rows.size());
}

void BM_Generate360Monthly(benchmark::State& state) {
  NormalAmortSchedule schedule;
  schedule.SetInputs(Mortgage());
  schedule.Generate();  // the row storage exists from here on
  const long long before = g_allocations.load();
  for (auto _ : state) {
    schedule.Generate();
    benchmark::DoNotOptimize(schedule.Results().TotalInterest);
  }
  Report(state, before, schedule);
}
BENCHMARK(BM_Generate360Monthly)->Unit(benchmark::kMicrosecond);

void BM_Optimize360Monthly(benchmark::State& state) {
  FlexAmortInputs in = Mortgage();
  in.OptimizePayments = true;
  NormalAmortSchedule schedule;
  schedule.SetInputs(in);
  schedule.Generate();
  const long long before = g_allocations.load();
  for (auto _ : state) {
    schedule.Generate();
    benchmark::DoNotOptimize(schedule.Inputs().Payment);
  }
  Report(state, before, schedule);
}
BENCHMARK(BM_Optimize360Monthly)->Unit(benchmark::kMicrosecond);

void BM_GenerateDailyTo2079(benchmark::State& state) {
  NormalAmortSchedule schedule;
  schedule.SetInputs(DailyToTheLimit());
  schedule.Generate();
  const long long before = g_allocations.load();
  for (auto _ : state) {
    schedule.Generate();
    benchmark::DoNotOptimize(schedule.Results().TotalInterest);
  }
  Report(state, before, schedule);
}
BENCHMARK(BM_GenerateDailyTo2079)->Unit(benchmark::kMillisecond);

void BM_RecalcDailyTo2079(benchmark::State& state) {
  NormalAmortSchedule built;
  built.SetInputs(DailyToTheLimit());
  built.Generate();
  NormalAmortSchedule::RowList edited = built.Rows;
  edited[100].Extra = 5000;  // a prepayment early on
  for (std::size_t k = 5000; k < edited.size(); ++k) {
    edited[k].NoteRate = 6;  // and a rate change later
    edited[k].AccrualRate = 6;
  }
  NormalAmortSchedule schedule;
  schedule.SetInputs(built.Inputs());
  schedule.Recalc(&edited);
  const long long before = g_allocations.load();
  for (auto _ : state) {
    schedule.Recalc(&edited);
    benchmark::DoNotOptimize(schedule.Results().TotalInterest);
  }
  Report(state, before, schedule);
}
BENCHMARK(BM_RecalcDailyTo2079)->Unit(benchmark::kMillisecond);

}  // namespace
