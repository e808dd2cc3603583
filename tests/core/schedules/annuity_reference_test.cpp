// AnnuitySchedule and the schedule rules it shares with the savings and
// present-value schedules, against their earlier form
// (reference_annuity_schedule.h): random inputs and random edits must give
// the same rows, cent for cent and label for label, the same results, or
// the same error.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <typeinfo>

#include "core/finance/future_value_equation.h"
#include "core/finance/value_rounding.h"
#include "core/foundation/coded_error.h"
#include "core/schedules/annuity_schedule.h"
#include "core/schedules/reference_annuity_schedule.h"

namespace quandrel {
namespace {

// What an operation left: the error it raised, or nothing.
struct Failure {
  // The typeid name of the thrown exception, so two failures match only when both sides throw the
  // same type.
  std::string type;
  // The ECodedError's code, -1 for any other std::exception, and 0 when nothing was thrown.
  int code = 0;
  friend bool operator==(const Failure&, const Failure&) = default;
};

// Runs action and reduces its outcome to a Failure. ECodedError is caught before std::exception so
// it keeps its code. Anything not caught by either clause propagates.
template <class Action>
Failure FailureOf(Action action) {
  try {
    action();
  } catch (const ECodedError& e) {
    return {typeid(e).name(), e.Code()};
  } catch (const std::exception& e) {
    return {typeid(e).name(), -1};
  }
  return {};
}

// Defaults apply wherever a test sets only some fields, as the daily test does for timing and the
// twice-monthly rule.
struct Inputs {
  DayNumber start = 0;
  int paymentPeriod = 6;
  int rateBasis = 0;
  int timing = 0;
  int compounding = 6;
  int twiceMonthlyRule = 0;
  double tax = 0;
  double increase = 0;
  double rate = 0;
  Currency withdrawal;
  Currency balance;
};

// The engine is seeded, so on one standard library every run draws the same cases and a reported
// case number can be reproduced.
class RandomAnnuities {
 public:
  explicit RandomAnnuities(std::uint64_t seed) : m_random(seed) {}

  Inputs Next() {
    Inputs in;
    // Uniform(0, 40) == 0 is a 1 in 41 draw.
    in.start = Uniform(0, 40) == 0 ? DateFromDMY(1, 1, 3990) + Uniform(0, 3000)  // runs off the calendar
                                   : DateFromDMY(1, 1, 1950) + Uniform(0, 60000);
    in.paymentPeriod = Uniform(1, 10);
    in.rateBasis = Uniform(0, 5);
    in.timing = Uniform(0, 1);
    in.compounding = Uniform(0, 11);
    in.twiceMonthlyRule = Uniform(0, 12);
    in.tax = Real(0, 40);
    // A third of the inputs have no increase; the rest draw from -5 to 10.
    in.increase = Uniform(0, 2) == 0 ? 0 : Real(-5, 10);
    // About one rate in ten is negative.
    in.rate = Uniform(0, 9) == 0 ? Real(-20, 0) : Real(0, 25);
    // The balance is spread evenly in magnitude from 10^2 to about 3.16 million (10^6.5), and one
    // in 21 is zero. The unrounded value still sizes the withdrawal below.
    const double balance = std::pow(10.0, Real(2, 6.5));
    in.balance = Currency::FromDouble(Uniform(0, 20) == 0 ? 0 : balance);
    // Most withdrawals spend the balance within a few hundred periods; some
    // never do and run to the 99-year limit.
    const int years = Uniform(0, 8) == 0 ? 200 : Uniform(1, 12);
    // The balance is spread over the years at the period's payments per year, then scaled by 0.5
    // to 1.5. For example, 120,000 over 10 years at 12 payments a year gives 1,000 times the
    // scale.
    const double perPeriod =
        balance / (years * RateEquation::PaymentsPerYearOf(in.paymentPeriod)) * Real(0.5, 1.5);
    // The amount is negated as a withdrawal; one case in 16 stays positive as a deposit.
    in.withdrawal = Currency::FromDouble(Uniform(0, 15) == 0 ? perPeriod : -perPeriod);
    return in;
  }

  // Both ends are included for integers. Real draws from [low, high).
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
  double Real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }

 private:
  std::mt19937_64 m_random;
};

// A template, so the same setup serves both schedule types; TwiceMonthlyRule is a field set apart
// from SetInputs.
template <class Schedule>
void SetInputs(Schedule& schedule, const Inputs& in) {
  schedule.TwiceMonthlyRule = in.twiceMonthlyRule;
  schedule.SetInputs(in.start, in.paymentPeriod, in.rateBasis, in.timing, in.compounding, in.tax, in.increase,
                     in.rate, in.withdrawal, in.balance);
}

void ExpectSameSchedules(const AnnuitySchedule& actual, const reference::AnnuitySchedule& expected) {
  // Sizes are asserted first so the indexing below stays within both lists.
  ASSERT_EQ(actual.Rows.size(), expected.Rows.size());
  for (std::size_t k = 0; k < actual.Rows.size(); ++k) {
    // Stops at the first differing row, naming its index and the row count.
    ASSERT_EQ(actual.Rows[k], expected.Rows[k]) << "row " << k << " of " << expected.Rows.size();
  }
  EXPECT_EQ(actual.TotalWithdrawn(), expected.TotalWithdrawn());
  EXPECT_EQ(actual.TotalWithdrawnAfterTax(), expected.TotalWithdrawnAfterTax());
  EXPECT_EQ(actual.TotalInterest(), expected.TotalInterest());
  EXPECT_EQ(actual.Periods(), expected.Periods());
  EXPECT_EQ(actual.Years(), expected.Years());
  EXPECT_EQ(actual.LastDate(), expected.LastDate());
  EXPECT_EQ(actual.LastDateText(), expected.LastDateText());
  EXPECT_EQ(actual.Status(), expected.Status());
}

// Edits as the period dialogs make them: a rate from some row on, a changed
// withdrawal, rows cut off at the end.
AnnuitySchedule::RowList Edited(const AnnuitySchedule::RowList& rows, RandomAnnuities& random) {
  // Works on a copy, so the computed rows stay as they are.
  AnnuitySchedule::RowList edited = rows;
  const int last = static_cast<int>(edited.size()) - 1;
  // Half the time, one random rate is set from a random row to the last; row 0 never receives it.
  if (last >= 1 && random.Uniform(0, 1) == 0) {
    const double rate = random.Real(-2, 20);
    for (int k = random.Uniform(1, last); k <= last; ++k) {
      edited[static_cast<std::size_t>(k)].Rate = rate;
    }
  }
  if (last >= 1) {
    // One withdrawal, row 0 included, is scaled by 0 to 3, so it can become zero.
    edited[static_cast<std::size_t>(random.Uniform(0, last))].Withdrawal *= random.Real(0, 3);
  }
  // A third of the time the list is cut to 1..last rows, which always drops at least the final
  // row.
  if (last >= 2 && random.Uniform(0, 2) == 0) {
    edited.resize(static_cast<std::size_t>(random.Uniform(1, last)));
  }
  return edited;
}

TEST(AnnuityAgainstReference, CalculateAndRecalculateGiveTheSameRows) {
  RandomAnnuities random(0xa22);
  for (int n = 0; n < 400; ++n) {
    const Inputs in = random.Next();
    AnnuitySchedule actual;
    reference::AnnuitySchedule expected;
    // The reference:: schedule runs first. The other must fail the same way, and inputs both
    // reject end the case.
    const Failure failure = FailureOf([&] { SetInputs(expected, in); });
    ASSERT_EQ(FailureOf([&] { SetInputs(actual, in); }), failure);
    if (failure.code != 0) {
      continue;
    }
    const Failure calculated = FailureOf([&] { expected.Calculate(); });
    ASSERT_EQ(FailureOf([&] { actual.Calculate(); }), calculated) << "case " << n;
    if (calculated.code != 0) {
      continue;
    }
    ExpectSameSchedules(actual, expected);

    // The edits start from the reference:: rows, which have just been shown equal to the actual
    // ones.
    const AnnuitySchedule::RowList edited = Edited(expected.Rows, random);
    // With the inputs known, and in a fresh schedule without them.
    AnnuitySchedule fresh;
    reference::AnnuitySchedule freshExpected;
    // Only the twice-monthly rule is copied into the fresh pair; all else must come from the
    // edited rows.
    fresh.TwiceMonthlyRule = freshExpected.TwiceMonthlyRule = in.twiceMonthlyRule;
    const std::pair<AnnuitySchedule*, reference::AnnuitySchedule*> pairs[] = {{&actual, &expected},
                                                                              {&fresh, &freshExpected}};
    for (const auto& pair : pairs) {
      // Both pairs get the same edited list, so each compares like with like.
      const Failure recalculated = FailureOf([&] { pair.second->Recalculate(edited); });
      ASSERT_EQ(FailureOf([&] { pair.first->Recalculate(edited); }), recalculated) << "case " << n;
      if (recalculated.code == 0) {
        ExpectSameSchedules(*pair.first, *pair.second);
      }
    }
  }
}

TEST(AnnuityAgainstReference, TheLongestDailySchedule) {
  // 99 years of daily withdrawals under each daily-rate basis.
  for (const int basis : {ratebasis::Actual365, ratebasis::ActualActual, ratebasis::Ordinary360}) {
    Inputs in;
    // The start is a leap day.
    in.start = DateFromDMY(29, 2, 2024);
    in.paymentPeriod = 1;
    in.rateBasis = basis;
    in.compounding = compounding::Daily;
    in.rate = 5;
    in.increase = 0.5;
    in.tax = 15;
    in.withdrawal = Currency::FromWhole(-100);
    in.balance = Currency::FromWhole(1'000'000);
    AnnuitySchedule actual;
    reference::AnnuitySchedule expected;
    SetInputs(actual, in);
    SetInputs(expected, in);
    // Plain calls here: none of these inputs is expected to throw.
    actual.Calculate();
    expected.Calculate();
    ExpectSameSchedules(actual, expected);
  }
}

// The rules the savings and present-value schedules share with the annuity.
TEST(ScheduleRulesAgainstReference, MoneyInterestAndLabels) {
  RandomAnnuities random(0x5c4e);
  for (int n = 0; n < 20000; ++n) {
    // Magnitudes run from a millionth up to just under 10^14, of either sign.
    const Extended amount =
        static_cast<Extended>(random.Real(-1, 1)) * std::pow(10.0L, random.Uniform(-6, 14));
    // Both must fail or succeed alike before their values are compared.
    EXPECT_EQ(FailureOf([&] { ScheduleMoney(amount); }),
              FailureOf([&] { reference::ScheduleMoney(amount); }));
    if (std::fabs(amount) <= 9.0e14L) {
      EXPECT_EQ(ScheduleMoney(amount), reference::ScheduleMoney(amount)) << static_cast<double>(amount);
    }
    // CentsRound is compared for every amount, with no range check.
    EXPECT_EQ(CentsRound(amount), reference::CentsRound(amount)) << static_cast<double>(amount);
  }
  RateEquation rate;
  FutureValueEquation fv;
  for (int n = 0; n < 20000; ++n) {
    const int p = random.Uniform(1, 10);
    const int c = random.Uniform(0, 11);
    const int b = random.Uniform(0, 5);
    const DayNumber date = DateFromDMY(1, 1, 1990) + random.Uniform(0, 20000);
    // A quarter of the rates are exactly 5; the rest draw from -50 to 50.
    const auto r = static_cast<Extended>(random.Uniform(0, 3) == 0 ? 5.0 : random.Real(-50, 50));
    // The span is one period in a quarter of the cases, otherwise 0 to 400, zero included.
    const std::int32_t span = random.Uniform(0, 3) == 0 ? 1 : random.Uniform(0, 400);
    const Extended amount = static_cast<Extended>(random.Real(-1e6, 1e6));
    // Twice in a row, as schedules ask: the second answer comes remembered.
    for (int twice = 0; twice < 2; ++twice) {
      Extended expected = 0;
      const Failure failure =
          FailureOf([&] { expected = reference::GrowOverSpan(p, c, b, amount, span, date, r); });
      // The result is read from fv.Interest. The same rate and fv objects serve every iteration,
      // so whatever they keep between calls is exercised.
      ASSERT_EQ(FailureOf([&] { GrowOverSpan(rate, fv, p, c, b, amount, span, date, r); }), failure);
      if (failure.code == 0) {
        EXPECT_EQ(fv.Interest, expected);
      }
    }
  }
}

TEST(ScheduleRulesAgainstReference, NextPaymentDates) {
  RandomAnnuities random(0xda7e);
  for (int p = 1; p <= 10; ++p) {
    for (int rule = 0; rule <= 12; ++rule) {
      // The base is either a 31st or a mid-month date.
      const DayNumber base = random.Uniform(0, 1) == 0 ? DateFromDMY(31, 1, 2024) : DateFromDMY(15, 3, 1999);
      DateMath dates;
      DateMath referenceDates;
      dates.SetBaseDate(base);
      referenceDates.SetBaseDate(base);
      DayNumber date = base;
      DayNumber expected = base;
      // Runs of steps, then the last days of the calendar and days outside it.
      for (int step = 0; step < 60; ++step) {
        // Each side feeds back its own previous date, so any divergence carries forward; the
        // ASSERT stops at the first one.
        const Failure failure =
            FailureOf([&] { expected = reference::NextScheduleDate(referenceDates, p, expected, rule); });
        ASSERT_EQ(FailureOf([&] { date = NextScheduleDate(dates, p, date, rule); }), failure);
        ASSERT_EQ(date, expected);
      }
      // Each edge date is stepped once on its own, not chained. The edges are the last days of the
      // calendar, day 0, day -1 and one past the end, where both sides must fail or succeed alike.
      for (const DayNumber edge : {kLastDayNumber, kLastDayNumber - 1, kLastDayNumber - 27,
                                   kLastDayNumber - 28, 0, -1, kLastDayNumber + 1}) {
        ASSERT_EQ(FailureOf([&] { expected = reference::NextScheduleDate(referenceDates, p, edge, rule); }),
                  FailureOf([&] { date = NextScheduleDate(dates, p, edge, rule); }));
        // When both fail, date and expected keep their earlier values, which must still match.
        ASSERT_EQ(date, expected);
      }
    }
  }
}

TEST(ScheduleRulesAgainstReference, LabelsAndYearNumbersOfRowsInOrder) {
  RandomAnnuities random(0x1abe1);
  for (int n = 0; n < 300; ++n) {
    // There are 1 to 400 rows, with every field but Date left at its default.
    std::vector<AnnuityRow> rows(static_cast<std::size_t>(random.Uniform(1, 400)));
    DayNumber date = DateFromDMY(1, 1, 1601) + random.Uniform(0, 800000);
    const int step = random.Uniform(0, 3);
    for (AnnuityRow& row : rows) {
      // Capped at kLastDayNumber, so the last rows may repeat the final day.
      row.Date = std::min(date, kLastDayNumber);
      // Steps are daily, 0-3 days (so repeats are possible), about monthly, or up to 800 days,
      // which can skip whole years.
      date += step == 0   ? 1
              : step == 1 ? random.Uniform(0, 3)
              : step == 2 ? random.Uniform(28, 31)
                          : random.Uniform(0, 800);
    }
    const bool pad = random.Uniform(0, 1) == 0;
    const std::size_t capacity = static_cast<std::size_t>(random.Uniform(3, 12));
    std::vector<AnnuityRow> expected = rows;
    // Labels are written in place on both copies with the same pad and capacity.
    LabelRows(rows, pad, capacity);
    reference::LabelRows(expected, pad, capacity);
    ASSERT_EQ(rows, expected);
  }
}

}  // namespace
}  // namespace quandrel
