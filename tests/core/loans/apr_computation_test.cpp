#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"
#include "core/loans/apr.h"
#include "loan_test_support.h"

namespace quandrel {
namespace {

using testing::ErrorCode;

DayNumber Day(int month, int day, int year) {
  return DateFromDMY(day, month, year);
}

// Twice-monthly payment days: positions of the "Twice Monthly Days" list.
constexpr int k1stAnd15th = 0;
constexpr int k1stAnd16th = 1;

// A loan of level payments with an optional odd first and last payment: the
// advance (amount, date), then the payment dates and amounts.
struct Loan {
  double amount = 0;
  DayNumber advance = 0;
  std::vector<DayNumber> dates;
  double payment = 0;
  double firstPayment = 0;  // 0: the regular payment
  double lastPayment = 0;   // 0: the regular payment

  AprFlowList Flows() const {
    AprFlowList flows{{.Date = advance, .Amount = -amount}};
    for (std::size_t k = 0; k < dates.size(); ++k) {
      double p = payment;
      if (k == 0 && firstPayment != 0)
        p = firstPayment;
      if (k + 1 == dates.size() && lastPayment != 0)
        p = lastPayment;
      flows.push_back({.Date = dates[k], .Amount = p});
    }
    return flows;
  }
};

std::vector<DayNumber> MonthlyDates(DayNumber first, int count, int months = 1) {
  std::vector<DayNumber> dates;
  for (int k = 0; k < count; ++k)
    dates.push_back(AddMonthsClipped(first, k * months, 0));
  return dates;
}
std::vector<DayNumber> DayStepDates(DayNumber first, int count, int days) {
  std::vector<DayNumber> dates;
  for (int k = 0; k < count; ++k)
    dates.push_back(first + k * days);
  return dates;
}
// The 1st and the 16th of every month, from the 1st of `month`.
std::vector<DayNumber> SemimonthlyDates(int month, int year, int count, int secondDay) {
  std::vector<DayNumber> dates;
  for (int k = 0; k < count; ++k) {
    const DayNumber first = AddMonthsClipped(Day(month, 1, year), k / 2, 0);
    dates.push_back(k % 2 == 0 ? first : first + secondDay - 1);
  }
  return dates;
}

// A first payment on its own date, then a series.
std::vector<DayNumber> Then(DayNumber first, std::vector<DayNumber> rest) {
  rest.insert(rest.begin(), first);
  return rest;
}

// The worked examples of the Truth in Lending rules for closed-end credit
// (Regulation Z, Appendix J, paragraph (c)(1) to (c)(5): single advance
// transactions), with the example's own amounts, dates, unit period, t and f
// of the first payment and the rate it prints. The appendix equation
// A = sum P_k / ((1 + f_k i) (1 + i)^t_k), APR = 100 w i, solved
// independently by bisection with those measures, gives each printed rate to
// the hundredth. Three examples of (c)(5) are given by their term, without
// dates in the text we could check: their dates here are ours, chosen to
// give that term (marked below).
struct AppendixJCase {
  const char* name;
  Loan loan;
  int twiceMonthlyRule;
  int unitPeriod;        // of a list of payments (a single payment is measured on its own)
  double unitsPerYear;   // of a single payment (0: a list of payments)
  double firstWhole;     // t of the first payment
  double firstFraction;  // f of the first payment
  double apr;            // percent, as printed
};

std::vector<AppendixJCase> AppendixJCases() {
  return {
      // (c)(1) otherwise regular.
      {"(c)(1)(i) monthly, regular first period",
       {.amount = 5000,
        .advance = Day(1, 10, 1978),
        .dates = MonthlyDates(Day(2, 10, 1978), 24),
        .payment = 230},
       k1stAnd15th,
       compounding::Monthly,
       0,
       1,
       0,
       9.69},
      {"(c)(1)(ii) monthly, long first period (1 month and 19 days)",
       {.amount = 6000,
        .advance = Day(2, 10, 1978),
        .dates = MonthlyDates(Day(4, 1, 1978), 36),
        .payment = 200},
       k1stAnd15th,
       compounding::Monthly,
       0,
       1,
       19.0 / 30,
       11.82},
      {"(c)(1)(iii) semimonthly, short first period (6 days)",
       {.amount = 5000,
        .advance = Day(2, 23, 1978),
        .dates = SemimonthlyDates(3, 1978, 24, 16),
        .payment = 219.17},
       k1stAnd16th,
       compounding::TwiceMonthly,
       0,
       0,
       6.0 / 15,
       10.34},
      {"(c)(1)(iv) quarterly, long first period (1 quarter and 39 days)",
       {.amount = 10000,
        .advance = Day(5, 23, 1978),
        .dates = MonthlyDates(Day(10, 1, 1978), 40, 3),
        .payment = 385},
       k1stAnd15th,
       compounding::Quarterly,
       0,
       1,
       39.0 / 90,
       8.97},
      {"(c)(1)(v) weekly, long first period (4 weeks and 4 days)",
       {.amount = 500,
        .advance = Day(3, 20, 1978),
        .dates = DayStepDates(Day(4, 21, 1978), 30, 7),
        .payment = 17.60},
       k1stAnd15th,
       compounding::Weekly,
       0,
       4,
       4.0 / 7,
       14.96},
      // (c)(2) an irregular first payment.
      {"(c)(2)(i) monthly, regular first period, irregular first payment",
       {.amount = 5000,
        .advance = Day(1, 10, 1978),
        .dates = MonthlyDates(Day(2, 10, 1978), 24),
        .payment = 230,
        .firstPayment = 250},
       k1stAnd15th,
       compounding::Monthly,
       0,
       1,
       0,
       10.08},
      {"(c)(2)(ii) every 4 weeks, long first period (4 weeks and 5 days), irregular first payment",
       {.amount = 400,
        .advance = Day(3, 18, 1978),
        .dates = Then(Day(4, 20, 1978), DayStepDates(Day(5, 18, 1978), 11, 28)),
        .payment = 38.31,
        .firstPayment = 39.50},
       k1stAnd15th,
       compounding::Every4Weeks,
       0,
       1,
       5.0 / 28,
       28.50},
      // (c)(3) an irregular final payment.
      {"(c)(3)(i) monthly, regular first period, irregular final payment",
       {.amount = 5000,
        .advance = Day(1, 10, 1978),
        .dates = MonthlyDates(Day(2, 10, 1978), 24),
        .payment = 230,
        .lastPayment = 280},
       k1stAnd15th,
       compounding::Monthly,
       0,
       1,
       0,
       10.50},
      {"(c)(3)(ii) every 2 weeks, short first period (8 days), irregular final payment",
       {.amount = 200,
        .advance = Day(4, 3, 1978),
        .dates = DayStepDates(Day(4, 11, 1978), 20, 14),
        .payment = 9.50,
        .lastPayment = 30},
       k1stAnd15th,
       compounding::BiWeekly,
       0,
       0,
       8.0 / 14,
       12.22},
      // (c)(4) irregular first and final payments.
      {"(c)(4)(i) monthly, regular first period, irregular first and final payments",
       {.amount = 5000,
        .advance = Day(1, 10, 1978),
        .dates = MonthlyDates(Day(2, 10, 1978), 24),
        .payment = 230,
        .firstPayment = 250,
        .lastPayment = 280},
       k1stAnd15th,
       compounding::Monthly,
       0,
       1,
       0,
       10.90},
      {"(c)(4)(ii) every 2 months, short first period (1 month and 22 days), irregular first and final "
       "payments",
       {.amount = 8000,
        .advance = Day(1, 10, 1978),
        .dates = Then(Day(3, 1, 1978), MonthlyDates(Day(5, 1, 1978), 19, 2)),
        .payment = 465,
        .firstPayment = 449.36,
        .lastPayment = 200},
       k1stAnd15th,
       compounding::BiMonthly,
       0,
       0,
       52.0 / 60,
       7.30},
      // (c)(5) a single advance and a single payment.
      {"(c)(5)(i) single payment, term under a year in days (255)",
       {.amount = 1000, .advance = Day(1, 3, 1978), .dates = {Day(9, 15, 1978)}, .payment = 1080},
       k1stAnd15th,
       0,
       365.0 / 255,
       1,
       0,
       11.45},
      // Dates ours: the example's term is 6 months.
      {"(c)(5)(ii) single payment, term under a year in whole months (6)",
       {.amount = 1000, .advance = Day(1, 3, 1978), .dates = {Day(7, 3, 1978)}, .payment = 1044},
       k1stAnd15th,
       0,
       2,
       1,
       0,
       8.80},
      // Dates ours: the example's term is 1 year and 6 months.
      {"(c)(5)(iii) single payment, term over a year (1 year and 6 months)",
       {.amount = 1000, .advance = Day(1, 3, 1978), .dates = {Day(7, 3, 1979)}, .payment = 1135.19},
       k1stAnd15th,
       0,
       1,
       1,
       6.0 / 12,
       8.76},
      // Dates ours: the example's term is 2 years.
      {"(c)(5)(iv) single payment, term of whole years (2)",
       {.amount = 1000, .advance = Day(1, 3, 1978), .dates = {Day(1, 3, 1980)}, .payment = 1240},
       k1stAnd15th,
       0,
       1,
       2,
       0,
       11.36},
  };
}

TEST(AprAppendixJ, EveryExampleToTheHundredthOfAPercentagePoint) {
  for (const AppendixJCase& c : AppendixJCases()) {
    SCOPED_TRACE(c.name);
    AprFlowList flows = c.loan.Flows();
    const AprResult result = ComputeAprOfFlows(flows, c.twiceMonthlyRule, 0.1);
    if (flows.size() > 2) {
      EXPECT_EQ(result.UnitPeriod, c.unitPeriod);
    } else {
      EXPECT_NEAR(flows[1].UnitsPerYear, c.unitsPerYear, 1e-12);
    }
    EXPECT_DOUBLE_EQ(flows[1].WholeUnits, c.firstWhole);
    EXPECT_NEAR(flows[1].Fraction, c.firstFraction, 1e-12);
    EXPECT_NEAR(static_cast<double>(result.Rate), c.apr, 0.005);
    EXPECT_EQ(std::lround(static_cast<double>(result.Rate) * 100), std::lround(c.apr * 100));
  }
}

TEST(AprAppendixJ, SinglePaymentTermIsItsUnitPeriodInMonthsOrDays) {
  // Under a year and not whole months: 365 / its days. 8 months and 12 days
  // (255 days): 365 / 255 unit periods a year, not 12 / 8.4.
  AprFlowList shortTerm{{.Date = Day(1, 3, 1978), .Amount = -1000},
                        {.Date = Day(9, 15, 1978), .Amount = 1080}};
  MeasureAprFlows(shortTerm, compounding::Monthly, k1stAnd15th);
  EXPECT_NEAR(shortTerm[1].UnitsPerYear, 365.0 / 255, 1e-12);
  EXPECT_DOUBLE_EQ(shortTerm[1].WholeUnits, 1);
  EXPECT_EQ(shortTerm[1].Days, 255);

  // A year or more: the rest beyond the whole years is its days over 365
  // when it is not whole months. 1 year, then 3 January to 15 July 1978
  // (193 days): 1,000 (1 + 193/365 i)(1 + i) = 1,200, i = 12.5387%
  // (bisection).
  AprFlowList longTerm{{.Date = Day(1, 3, 1978), .Amount = -1000},
                       {.Date = Day(7, 15, 1979), .Amount = 1200}};
  const AprResult l = ComputeAprOfFlows(longTerm, k1stAnd15th, 0.1);
  EXPECT_DOUBLE_EQ(longTerm[1].UnitsPerYear, 1);
  EXPECT_DOUBLE_EQ(longTerm[1].WholeUnits, 1);
  EXPECT_NEAR(longTerm[1].Fraction, 193.0 / 365, 1e-12);
  EXPECT_NEAR(static_cast<double>(l.Rate), 12.5387, 1e-4);

  // Three months on the same day of the month: 4 unit periods a year.
  AprFlowList quarter{{.Date = Day(1, 15, 2026), .Amount = -1000},
                      {.Date = Day(4, 15, 2026), .Amount = 1030}};
  const AprResult r = ComputeAprOfFlows(quarter, k1stAnd15th, 0.05);
  EXPECT_DOUBLE_EQ(quarter[1].UnitsPerYear, 4);
  EXPECT_DOUBLE_EQ(quarter[1].WholeUnits, 1);
  EXPECT_DOUBLE_EQ(quarter[1].Fraction, 0);
  EXPECT_NEAR(static_cast<double>(r.Rate), 12.0, 1e-4);

  // Whole months also end to end of month, and from the 30th to a 30th
  // that ends its month: 4 a year either way, not 365 / 89 or 365 / 90.
  for (const DayNumber start : {Day(1, 31, 2026), Day(1, 30, 2026)}) {
    AprFlowList monthEnds{{.Date = start, .Amount = -1000}, {.Date = Day(4, 30, 2026), .Amount = 1030}};
    MeasureAprFlows(monthEnds, compounding::Monthly, k1stAnd15th);
    EXPECT_DOUBLE_EQ(monthEnds[1].UnitsPerYear, 4);
  }

  // Over a year, the rest in whole months: 1 year and 2 months is 1 and 2/12.
  AprFlowList yearAndMonths{{.Date = Day(3, 31, 2025), .Amount = -1000},
                            {.Date = Day(5, 31, 2026), .Amount = 1100}};
  MeasureAprFlows(yearAndMonths, compounding::Monthly, k1stAnd15th);
  EXPECT_DOUBLE_EQ(yearAndMonths[1].WholeUnits, 1);
  EXPECT_NEAR(yearAndMonths[1].Fraction, 2.0 / 12, 1e-12);

  // Under a month: the days. 1,000 repaid with 1,010 after 10 days.
  AprFlowList days{{.Date = Day(1, 1, 2026), .Amount = -1000}, {.Date = Day(1, 11, 2026), .Amount = 1010}};
  const AprResult d = ComputeAprOfFlows(days, k1stAnd15th, 0.05);
  EXPECT_NEAR(days[1].UnitsPerYear, 36.5, 1e-12);
  EXPECT_NEAR(static_cast<double>(d.Rate), 36.5, 1e-4);
}

TEST(AprAppendixJ, SinglePaymentWithoutATermHasNoRate) {
  // Repaid on the day it was advanced (or, in a damaged list, before).
  AprFlowList same{{.Date = Day(1, 1, 2026), .Amount = -1000}, {.Date = Day(1, 1, 2026), .Amount = 1010}};
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { ComputeAprOfFlows(same, k1stAnd15th, 0.05); }), 410);
  AprFlowList earlier{{.Date = Day(1, 2, 2026), .Amount = -1000}, {.Date = Day(1, 1, 2026), .Amount = 1010}};
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { ComputeAprOfFlows(earlier, k1stAnd15th, 0.05); }), 410);
  AprFlowList alone{{.Date = Day(1, 1, 2026), .Amount = -1000}};
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { ComputeAprOfFlows(alone, k1stAnd15th, 0.05); }), 410);
  AprFlowList none;
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { ComputeAprOfFlows(none, k1stAnd15th, 0.05); }), 410);
}

TEST(AprUnitPeriod, MonthlyLoansStayMonthlyWhateverTheFirstPeriod) {
  // First payment one month and 15 days after origination: every payment is
  // its number of whole months plus half a month.
  Loan loan{
      .amount = 1000, .advance = Day(1, 1, 2025), .dates = MonthlyDates(Day(2, 16, 2025), 36), .payment = 33};
  AprFlowList flows = loan.Flows();
  const int unit = ChooseAprUnitPeriod(flows, k1stAnd15th);
  ASSERT_EQ(unit, compounding::Monthly);  // 28-day Februaries count for every 4 weeks, but far less often
  MeasureAprFlows(flows, unit, k1stAnd15th);
  for (std::size_t k = 1; k < flows.size(); ++k) {
    EXPECT_DOUBLE_EQ(flows[k].WholeUnits, static_cast<double>(k));
    EXPECT_DOUBLE_EQ(flows[k].Fraction, 0.5);
  }
}

TEST(AprUnitPeriod, TwiceMonthlyPaymentsAreMeasuredInHalfMonths) {
  // 1st and 15th: the intervals from the 1st to the 15th are 14 days, more
  // than half of all, yet the payments are half-months apart: 24 a year.
  for (const int rule : {k1stAnd15th, k1stAnd16th}) {
    SCOPED_TRACE(rule);
    Loan loan{.amount = 1000,
              .advance = Day(1, 1, 2026),
              .dates = SemimonthlyDates(1, 2026, 48, rule == k1stAnd15th ? 15 : 16),
              .payment = 24};
    loan.dates.erase(loan.dates.begin());  // the first payment half a month after the advance
    loan.dates.push_back(AddMonthsClipped(Day(1, 1, 2026), 24, 0));
    AprFlowList flows = loan.Flows();
    const AprResult r = ComputeAprOfFlows(flows, rule, 0.1);
    EXPECT_EQ(r.UnitPeriod, compounding::TwiceMonthly);
    for (std::size_t k = 1; k < flows.size(); ++k) {
      EXPECT_DOUBLE_EQ(flows[k].WholeUnits, static_cast<double>(k));
      EXPECT_DOUBLE_EQ(flows[k].Fraction, 0);
    }
  }
  // 1,000 repaid by 24 half-monthly payments of 45: 24 i with
  // 45 a(24, i) = 1000, i = 0.62507% (bisection): 15.00%.
  Loan semimonthly{.amount = 1000, .advance = Day(1, 1, 2026), .dates = {}, .payment = 45};
  semimonthly.dates = SemimonthlyDates(1, 2026, 25, 15);
  semimonthly.dates.erase(semimonthly.dates.begin());
  AprFlowList flows = semimonthly.Flows();
  EXPECT_NEAR(static_cast<double>(ComputeAprOfFlows(flows, k1stAnd15th, 0.1).Rate), 15.00, 0.005);
}

TEST(AprUnitPeriod, BiweeklyAndWeeklyPaymentsKeepTheirWeeks) {
  Loan biweekly{.amount = 1000,
                .advance = Day(1, 1, 2026),
                .dates = DayStepDates(Day(1, 15, 2026), 52, 14),
                .payment = 20};
  EXPECT_EQ(ChooseAprUnitPeriod(biweekly.Flows(), k1stAnd15th), compounding::BiWeekly);
  Loan weekly{.amount = 1000,
              .advance = Day(1, 1, 2026),
              .dates = DayStepDates(Day(1, 8, 2026), 60, 7),
              .payment = 20};
  EXPECT_EQ(ChooseAprUnitPeriod(weekly.Flows(), k1stAnd15th), compounding::Weekly);
}

TEST(AprUnitPeriod, WithoutRegularPairsTheAverageIntervalDecides) {
  // Every 20 days from 3 January: no pair is one period of any frequency.
  const DayNumber d0 = Day(1, 1, 2026);
  const DayNumber d3 = Day(1, 3, 2026);
  AprFlowList twenty{
      {.Date = d3}, {.Date = d3 + 20}, {.Date = d3 + 40}, {.Date = d3 + 60}, {.Date = d3 + 80}};
  EXPECT_EQ(ChooseAprUnitPeriod(twenty, k1stAnd15th), compounding::Every4Weeks);
  // 13 and 17 days: an average of exactly 15 days.
  AprFlowList fifteen{
      {.Date = d0}, {.Date = d0 + 13}, {.Date = d0 + 30}, {.Date = d0 + 43}, {.Date = d0 + 60}};
  EXPECT_EQ(ChooseAprUnitPeriod(fifteen, k1stAnd15th), compounding::TwiceMonthly);
  AprFlowList daily{{.Date = d0}, {.Date = d0 + 2}, {.Date = d0 + 5}, {.Date = d0 + 8}};
  EXPECT_EQ(ChooseAprUnitPeriod(daily, k1stAnd15th), compounding::Daily);
}

TEST(AprUnitPeriod, DailyPaymentsGiveARate) {
  // 1,000 repaid by 30 daily payments of 34: 365 i with
  // 34 a(30, i) = 1000, solved by bisection: 46.81%.
  Loan loan{.amount = 1000,
            .advance = Day(3, 1, 2026),
            .dates = DayStepDates(Day(3, 2, 2026), 30, 1),
            .payment = 34};
  AprFlowList flows = loan.Flows();
  const AprResult r = ComputeAprOfFlows(flows, k1stAnd15th, 0.1);
  EXPECT_EQ(r.UnitPeriod, compounding::Daily);
  EXPECT_DOUBLE_EQ(flows[30].UnitsPerYear, 365);
  EXPECT_EQ(flows[30].Days, 30);
  EXPECT_NEAR(static_cast<double>(r.Rate), 46.81, 0.005);
}

TEST(AprMeasures, FeesOnlyMoveTheAdvanceAndRaiseTheRate) {
  // 12,000 at 1% a month, 12 payments of 1,066.19 (the level payment): the
  // APR is the note rate; 200 of fees paid at origination raise it.
  Loan loan{.amount = 12000,
            .advance = Day(1, 1, 2026),
            .dates = MonthlyDates(Day(2, 1, 2026), 12),
            .payment = 1066.19};
  AprFlowList flows = loan.Flows();
  EXPECT_NEAR(static_cast<double>(ComputeAprOfFlows(flows, k1stAnd15th, 0.12).Rate), 12.00, 0.005);
  AprFlowList withFees = loan.Flows();
  withFees[0].Amount += 200;
  const double rate = static_cast<double>(ComputeAprOfFlows(withFees, k1stAnd15th, 0.12).Rate);
  EXPECT_GT(rate, 12.5);
  for (std::size_t k = 1; k < flows.size(); ++k) {
    EXPECT_EQ(withFees[k], flows[k]);
  }
}

}  // namespace
}  // namespace quandrel
