// The dated IRR and the bond price and yield next to QuantLib's, in one
// process on the same inputs: CashFlows::yield on a leg of simple cash flows
// (Actual/365 Fixed, compounded annually: the same effective annual rate as
// IrrEquation::SolveDated), and BondFunctions::cleanPrice and ::yield of a fixed
// rate bond under 30/360 Bond Basis, compounded semiannually. Built only
// when QuantLib is found (bench/CMakeLists.txt).

#include <benchmark/benchmark.h>

#include <ql/cashflows/simplecashflow.hpp>
#include <ql/instruments/bonds/fixedratebond.hpp>
#include <ql/pricingengines/bond/bondfunctions.hpp>
#include <ql/settings.hpp>
#include <ql/time/calendars/nullcalendar.hpp>
#include <ql/time/daycounters/actual365fixed.hpp>
#include <ql/time/daycounters/thirty360.hpp>
#include <ql/time/schedule.hpp>

#include "core/bonds/fixed_income_equation.h"
#include "core/finance/cash_flows.h"
#include "core/finance/irr_equation.h"
#include "core/foundation/date_arithmetic.h"
#include "dated_flows.h"

namespace {

namespace ql = QuantLib;
using quandrel::CashFlowList;
using quandrel::DateFromDMY;
using quandrel::DayNumber;

// The lists of irr_bench.cpp: 1,000 weekly returns on 100,000, and 99 weekly
// returns of 45 to 49 on 10,000 (an IRR of -51.2%).
using quandrel::bench::LosingFlows;
using quandrel::bench::WeeklyFlows;

// Converts one of the engine's day numbers to a QuantLib date through its day, month and year; the
// month number is cast straight onto ql::Month, whose January is 1, so a month of 2 becomes
// February.
ql::Date QlDate(DayNumber day) {
  const quandrel::DayMonthYear dmy = quandrel::DMYFromDate(day);
  return ql::Date(dmy.day, static_cast<ql::Month>(dmy.month), dmy.year);
}

// One flow list in the shape CashFlows::yield wants: the flows after the first in leg, the value
// they must be discounted to in npv, and the date they are discounted back to in start.
struct QlFlows {
  ql::Leg leg;
  ql::Real npv = 0;  // what entry 0 pays
  ql::Date start;
};

// Entry 0 becomes the target value with its sign flipped (an investment of -100,000 becomes an npv
// of 100,000) and each later entry a SimpleCashFlow on its own date; the list must hold at least
// one entry, since front() is read unchecked.
QlFlows ToQuantLib(const CashFlowList& list) {
  QlFlows flows;
  flows.start = QlDate(list.front().date);
  flows.npv = -list.front().amount;
  for (std::size_t k = 1; k < list.size(); ++k) {
    flows.leg.push_back(ql::ext::make_shared<ql::SimpleCashFlow>(list[k].amount, QlDate(list[k].date)));
  }
  return flows;
}

// Solves for the rate at which the leg, discounted from start by Actual/365 Fixed with annual
// compounding, is worth npv; false leaves out any flow dated on start itself, both date arguments
// are start, and the search stops at an accuracy of 1e-10 or after 1,000 iterations, starting from
// a guess of 0.05.
ql::Rate QlIrr(const QlFlows& flows) {
  return ql::CashFlows::yield(flows.leg, flows.npv, ql::Actual365Fixed(), ql::Compounded, ql::Annual, false,
                              flows.start, flows.start, 1e-10, 1000, 0.05);
}

void BM_DatedIrr1000Weekly_Quandrel(benchmark::State& state) {
  const CashFlowList list = WeeklyFlows(1000);
  for (auto _ : state) {
    benchmark::DoNotOptimize(quandrel::IrrEquation::SolveDated(list, 0));
  }
  // The counter is worked out once after the timed loop, so its extra solve adds nothing to the
  // measured time.
  state.counters["irr%"] = quandrel::IrrEquation::SolveDated(list, 0);
}
BENCHMARK(BM_DatedIrr1000Weekly_Quandrel)->Unit(benchmark::kMicrosecond);

void BM_DatedIrr1000Weekly_QuantLib(benchmark::State& state) {
  const QlFlows flows = ToQuantLib(WeeklyFlows(1000));
  for (auto _ : state) {
    benchmark::DoNotOptimize(QlIrr(flows));
  }
  // QuantLib gives the rate as a decimal (0.05 for 5%), so it is scaled by 100 for the irr%
  // counter.
  state.counters["irr%"] = QlIrr(flows) * 100;
}
BENCHMARK(BM_DatedIrr1000Weekly_QuantLib)->Unit(benchmark::kMicrosecond);

void BM_DatedIrr100AtMinus51_Quandrel(benchmark::State& state) {
  const CashFlowList list = LosingFlows();
  for (auto _ : state) {
    benchmark::DoNotOptimize(quandrel::IrrEquation::SolveDated(list, 0));
  }
  state.counters["irr%"] = quandrel::IrrEquation::SolveDated(list, 0);
}
BENCHMARK(BM_DatedIrr100AtMinus51_Quandrel)->Unit(benchmark::kMicrosecond);

void BM_DatedIrr100AtMinus51_QuantLib(benchmark::State& state) {
  const QlFlows flows = ToQuantLib(LosingFlows());
  for (auto _ : state) {
    benchmark::DoNotOptimize(QlIrr(flows));
  }
  state.counters["irr%"] = QlIrr(flows) * 100;
}
BENCHMARK(BM_DatedIrr100AtMinus51_QuantLib)->Unit(benchmark::kMicrosecond);

// The bond of bond_bench.cpp: 4.5% semiannual coupons to 15 February 2040,
// settled 10 March 2010, 30/360 (NASD), yield 5.25%, clean price 88.75.
const DayNumber kSettlement = DateFromDMY(10, 3, 2010);
const DayNumber kMaturity = DateFromDMY(15, 2, 2040);

// The constructor sets QuantLib's process-wide evaluation date to the settlement date, so it holds
// for every later QuantLib call in the process; the schedule is built backward from maturity in
// unadjusted semiannual steps, putting coupons on 15 February and 15 August, with 15 February 2010
// the coupon date before settlement that interest accrues from.
struct QlBond {
  QlBond() {
    ql::Settings::instance().evaluationDate() = QlDate(kSettlement);
    const ql::Schedule schedule(ql::Date(15, ql::February, 2010), QlDate(kMaturity),
                                ql::Period(ql::Semiannual), ql::NullCalendar(), ql::Unadjusted,
                                ql::Unadjusted, ql::DateGeneration::Backward, false);
    bond =
        ql::ext::make_shared<ql::FixedRateBond>(0, 100.0, schedule, std::vector<ql::Rate>{0.045}, dayCounter);
  }
  // Bond Basis is QuantLib's 30/360 rule matching the NASD basis code passed to
  // FixedIncomeEquation.
  ql::Thirty360 dayCounter{ql::Thirty360::BondBasis};
  ql::ext::shared_ptr<ql::FixedRateBond> bond;
};

void BM_BondCleanPrice30YearSemiannual_Quandrel(benchmark::State& state) {
  const quandrel::FixedIncomeEquation fi;
  quandrel::Extended yield = 0.0525L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(yield);
    // 0 and 9 are the kNasd basis and kSemiannual frequency codes of bond_bench.cpp.
    benchmark::DoNotOptimize(fi.CleanPrice(kSettlement, kMaturity, 0, 9, 100, yield, 0.045L));
  }
  state.counters["price"] =
      static_cast<double>(fi.CleanPrice(kSettlement, kMaturity, 0, 9, 100, yield, 0.045L));
}
BENCHMARK(BM_BondCleanPrice30YearSemiannual_Quandrel);

void BM_BondCleanPrice30YearSemiannual_QuantLib(benchmark::State& state) {
  // The bond and its schedule are built before the loop, so only the pricing call is timed.
  const QlBond q;
  ql::Rate yield = 0.0525;
  for (auto _ : state) {
    benchmark::DoNotOptimize(yield);
    // The settlement date is passed explicitly, so clean price and accrued interest are measured
    // from 10 March 2010.
    benchmark::DoNotOptimize(ql::BondFunctions::cleanPrice(*q.bond, yield, q.dayCounter, ql::Compounded,
                                                           ql::Semiannual, QlDate(kSettlement)));
  }
  state.counters["price"] = ql::BondFunctions::cleanPrice(*q.bond, yield, q.dayCounter, ql::Compounded,
                                                          ql::Semiannual, QlDate(kSettlement));
}
BENCHMARK(BM_BondCleanPrice30YearSemiannual_QuantLib);

void BM_BondYield30YearSemiannual_Quandrel(benchmark::State& state) {
  const quandrel::FixedIncomeEquation fi;
  quandrel::Extended price = 88.75L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(price);
    benchmark::DoNotOptimize(fi.YieldToMaturity(kSettlement, kMaturity, 0, 9, 100, price, 0.045L));
  }
  state.counters["yield%"] =
      static_cast<double>(fi.YieldToMaturity(kSettlement, kMaturity, 0, 9, 100, price, 0.045L)) * 100;
}
BENCHMARK(BM_BondYield30YearSemiannual_Quandrel);

void BM_BondYield30YearSemiannual_QuantLib(benchmark::State& state) {
  // As with the price, the bond is built untimed; the loop times only the yield search for a clean
  // price of 88.75.
  const QlBond q;
  ql::Real price = 88.75;
  for (auto _ : state) {
    benchmark::DoNotOptimize(price);
    benchmark::DoNotOptimize(ql::BondFunctions::yield(*q.bond, price, q.dayCounter, ql::Compounded,
                                                      ql::Semiannual, QlDate(kSettlement)));
  }
  state.counters["yield%"] = ql::BondFunctions::yield(*q.bond, price, q.dayCounter, ql::Compounded,
                                                      ql::Semiannual, QlDate(kSettlement)) *
                             100;
}
BENCHMARK(BM_BondYield30YearSemiannual_QuantLib);

}  // namespace
