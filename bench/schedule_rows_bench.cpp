// The schedule row source over a 20,000-row daily loan: the text of every
// cell (what a grid scrolled through all of it, or a copy of the whole
// schedule, asks for), the values of every cell (what the command-line
// runner prints), and the year tabs and totals of every year.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/system_facts.h"
#include "core/loans/amort_schedule_rows.h"

namespace {

using namespace quandrel;

// 250,000 at 5% (Actual/Actual, compounded daily) repaid by 19,999 daily
// payments of 36.50 from 2 January 2020: the origination and 19,999
// payments, 2020 to 2074.
struct DailyLoan {
  MemorySettingsBackend backend;
  FixedSystemFacts system{"Ann Smith", "", std::filesystem::temp_directory_path() / "quandrel-bench"};
  SettingsStore settings{backend, system};
  LocaleFacts facts = LocaleFacts::UnitedStates();
  FieldMasks masks{facts};
  ModelServices services{settings, masks, facts};
  AmortModel loan{services};

  DailyLoan() {
    namespace f = amort_field;
    namespace s = amort_setting;
    CalculationRecord& r = loan.Calculation;
    r.SetReal(f::Amount, 250000);
    r.SetInteger(f::InitialPeriods, 19999);
    r.SetReal(f::AnnualRate, 5);
    r.SetReal(f::Payment, 36.50);
    r.SetDate(f::OriginationDate, DateFromDMY(1, 1, 2020));
    r.SetDate(f::FirstPaymentDate, DateFromDMY(2, 1, 2020));
    r.SetChoice(f::PaymentPeriod, 0);  // "Daily"
    r.SetChoice(f::Compounding, 1);    // "Daily"
    loan.Settings.SetChoice(s::RateBasis, 5);
    SetSettingFlag(loan.Settings, s::ForcePaymentCalc, false);
    SetSettingFlag(loan.Settings, s::OptimizePayments, false);
    loan.Calculate();
  }
};

void Report(benchmark::State& state, const ScheduleRows& rows) {
  state.counters["rows"] = static_cast<double>(rows.RowCount());
  state.counters["cells/s"] = benchmark::Counter(
      static_cast<double>(rows.RowCount() * rows.ColumnCount()) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}

void BM_CellTextOfEveryRow(benchmark::State& state, AmortScheduleRows::Layout layout) {
  const DailyLoan daily;
  const AmortScheduleRows rows(daily.loan, layout);
  for (auto _ : state) {
    std::size_t characters = 0;
    for (std::size_t r = 0; r < rows.RowCount(); ++r) {
      for (std::size_t c = 0; c < rows.ColumnCount(); ++c) {
        characters += rows.CellText(r, c).size();
      }
    }
    benchmark::DoNotOptimize(characters);
  }
  Report(state, rows);
}
BENCHMARK_CAPTURE(BM_CellTextOfEveryRow, Full, AmortScheduleRows::Layout::Full)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CellTextOfEveryRow, Grid, AmortScheduleRows::Layout::Grid)
    ->Unit(benchmark::kMillisecond);

void BM_ValuesOfEveryRow(benchmark::State& state) {
  const DailyLoan daily;
  const AmortScheduleRows rows(daily.loan);
  for (auto _ : state) {
    auto values = rows.AllValues();
    benchmark::DoNotOptimize(values.data());
  }
  Report(state, rows);
}
BENCHMARK(BM_ValuesOfEveryRow)->Unit(benchmark::kMillisecond);

void BM_YearTabsAndTheirTotals(benchmark::State& state) {
  const DailyLoan daily;
  const AmortScheduleRows rows(daily.loan);
  for (auto _ : state) {
    const std::vector<YearTab> tabs = rows.YearTabs();
    double interest = 0;
    for (const YearTab& tab : tabs) {
      interest += rows.Totals(tab.rows).front().totals.back().value;
    }
    benchmark::DoNotOptimize(interest);
  }
  state.counters["tabs"] = static_cast<double>(rows.YearTabs().size());
}
BENCHMARK(BM_YearTabsAndTheirTotals)->Unit(benchmark::kMicrosecond);

}  // namespace
