// The flexible amortization engine against its earlier form
// (reference_flex_amortization.h): random loans under every method and
// convention, generated and then recalculated with random edits, must give
// the same rows, the same solved inputs and results, or the same error.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/foundation/choice_lists.h"
#include "core/foundation/coded_error.h"
#include "core/foundation/date_arithmetic.h"
#include "core/loans/flex_amort_schedule.h"
#include "core/loans/flex_amortization_money.h"
#include "core/loans/normal_amort_schedule.h"
#include "core/loans/reference_flex_amortization.h"
#include "core/loans/reference_flex_amortization_money.h"

namespace quandrel {
namespace {

// Describes how an action ended: the dynamic type name and code of what it threw, or an empty name
// with code 0 when nothing was thrown. The defaulted equality compares both fields, so the two
// engines must fail with the same exception type as well as the same code.
struct Failure {
  std::string type;
  int code = 0;
  friend bool operator==(const Failure&, const Failure&) = default;
};

template <class Action>
Failure FailureOf(Action action) {
  // ECodedError is caught first so its code is kept; any other std::exception reports -1. Anything
  // not derived from std::exception is not caught and escapes the test.
  try {
    action();
  } catch (const ECodedError& e) {
    return {typeid(e).name(), e.Code()};
  } catch (const std::exception& e) {
    return {typeid(e).name(), -1};
  }
  return {};
}

// Draws every value from one seeded mt19937_64 in a fixed call order, so a seed always yields the
// same loans and edits, and a case number identifies a reproducible input.
class RandomLoans {
 public:
  explicit RandomLoans(std::uint64_t seed) : m_random(seed) {}

  FlexAmortInputs Next() {
    FlexAmortInputs in;
    // Method 0 for 6 of the 10 values of the first draw; otherwise a second draw picks 1 to 5.
    in.Method = static_cast<std::uint8_t>(Uniform(0, 9) < 6 ? 0 : Uniform(1, 5));
    in.PaymentPeriod = static_cast<std::uint8_t>(Uniform(0, 5) == 0 ? 1 : Uniform(1, 10));
    // One time in three compounding matches the payment period; otherwise any of 0 to 11.
    in.Compounding = static_cast<std::uint8_t>(Uniform(0, 2) == 0 ? in.PaymentPeriod : Uniform(0, 11));
    in.RateBasis = static_cast<std::uint8_t>(Uniform(0, 5));
    const int perYear = RateEquation::PaymentsPerYearOf(in.PaymentPeriod);
    const int years = Uniform(0, 9) == 0 ? Uniform(20, 60) : Uniform(1, 10);
    // Years times payments per year, divided by 1 to 3, then clamped to 1..20000; for example, 10
    // years at 12 a year divided by 3 gives a term of 40.
    in.Term = std::min(std::max(1, years * perYear / Uniform(1, 3)), 20000);
    in.OriginationDate = DateFromDMY(1, 1, 1990) + Uniform(0, 12000);
    in.FirstPaymentDate = in.OriginationDate + (Uniform(0, 9) == 0 ? 0 : Uniform(1, 90));
    // Ten to a power from 3 to 6.5, rounded to whole units: about 1,000 up to about 3,162,278.
    in.Amount = Currency::FromDouble(std::round(std::pow(10.0, Real(3, 6.5))));
    // A zero rate one time in 16; otherwise 0.5 to 20, rounded to thousandths.
    in.AnnualRate = Uniform(0, 15) == 0 ? 0 : std::round(Real(0.5, 20) * 1000) / 1000;
    in.Payment = Uniform(0, 4) == 0 ? Currency::FromDouble(std::round(Real(10, 5000))) : Currency();
    in.ForcePaymentCalc = Uniform(0, 3) != 0;
    in.OptimizePayments = Uniform(0, 4) == 0;
    // The US rule is drawn only when compounding is not shorter than the payment period.
    in.USRule = Uniform(0, 5) == 0 && in.Compounding >= in.PaymentPeriod;
    in.PointsPercent = Uniform(0, 3) == 0 ? Real(0, 3) : 0;
    in.PointsPaidHow = static_cast<std::uint8_t>(Uniform(1, 3));
    in.OddDaysCalc = static_cast<std::uint8_t>(Uniform(0, 5));
    in.OddDaysPaidWhen = static_cast<std::uint8_t>(Uniform(0, 3));
    in.ShortPeriodPaidHow = static_cast<std::uint8_t>(Uniform(0, 2));
    in.ShortPeriodCalc = static_cast<std::uint8_t>(Uniform(1, 3));
    in.LastPeriodAdjust = static_cast<std::uint8_t>(Uniform(0, 2));
    in.WeekendAdjust = static_cast<std::uint8_t>(Uniform(0, 3));
    in.TwiceMonthlyDays = static_cast<std::uint8_t>(Uniform(0, 12));
    in.LastDayOfMonth = static_cast<std::uint8_t>(Uniform(0, 1));
    in.Acceleration = static_cast<std::uint8_t>(Uniform(0, 6) == 0 ? Uniform(1, 2) : 0);
    // At most a quarter of the term, and at least 1 so the draw's range is never empty on short
    // terms.
    in.InterestOnlyPeriods = Uniform(0, 6) == 0 ? Uniform(1, std::max(1, in.Term / 4)) : 0;
    if (Uniform(0, 6) == 0) {
      in.BalloonPeriod = Uniform(1, in.Term);
      in.BalloonAmount = Uniform(0, 1) == 0 ? Currency() : Currency::FromDouble(in.Amount.ToDouble() / 3);
    }
    in.RecalcPmtAfterZero = Uniform(0, 1) == 0;
    return in;
  }

  // Edits as the period dialogs make them: an extra payment, a rate change
  // from some row on, a payment changed.
  FlexAmortSchedule::RowList Edited(FlexAmortSchedule::RowList rows) {
    // Row 0 is never edited. A list with fewer than two rows is returned unchanged, so no draws
    // are spent on it.
    const int last = static_cast<int>(rows.size()) - 1;
    if (last < 1) {
      return rows;
    }
    if (Uniform(0, 1) == 0) {
      rows[static_cast<std::size_t>(Uniform(1, last))].Extra = std::round(Real(0, 5000));
    }
    if (Uniform(0, 1) == 0) {
      const double rate = std::round(Real(0, 15) * 100) / 100;
      // One rate from a random row through the last row, mirroring an edit that holds from that
      // row on.
      for (int k = Uniform(1, last); k <= last; ++k) {
        rows[static_cast<std::size_t>(k)].NoteRate = rate;
        rows[static_cast<std::size_t>(k)].AccrualRate = rate;
      }
    }
    if (Uniform(0, 2) == 0) {
      FlexAmortRow& row = rows[static_cast<std::size_t>(Uniform(1, last))];
      // Scaled by 0.5 to 2 and rounded to cents, then marked not free so a recalculation keeps the
      // edited amount.
      row.Payment = std::round(row.Payment * Real(0.5, 2) * 100) / 100;
      row.PaymentIsFree = false;
    }
    return rows;
  }

  // Both bounds are inclusive; a new distribution is built on each call and only the generator
  // keeps state.
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
  double Real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }

 private:
  std::mt19937_64 m_random;
};

// Everything a build leaves, field by field.
template <class Schedule, class Reference>
void ExpectSameSchedules(const Schedule& actual, const Reference& expected, int n) {
  // ASSERT stops at the first mismatch, so one wrong row is reported rather than the whole tail.
  ASSERT_EQ(actual.Rows.size(), expected.Rows.size()) << "case " << n;
  for (std::size_t k = 0; k < actual.Rows.size(); ++k) {
    ASSERT_EQ(actual.Rows[k], expected.Rows[k]) << "case " << n << ", row " << k;
  }
  const FlexAmortInputs& a = actual.Inputs();
  const FlexAmortInputs& e = expected.Inputs();
  EXPECT_EQ(a.Amount, e.Amount);
  EXPECT_EQ(a.Payment, e.Payment);
  EXPECT_EQ(a.Term, e.Term);
  EXPECT_EQ(a.AnnualRate, e.AnnualRate);
  EXPECT_EQ(a.BalloonAmount, e.BalloonAmount);
  EXPECT_EQ(a.Unknown, e.Unknown);
  const FlexAmortResults& r = actual.Results();
  const FlexAmortResults& s = expected.Results();
  EXPECT_EQ(r.TotalInterest, s.TotalInterest);
  EXPECT_EQ(r.LastPayment, s.LastPayment);
  EXPECT_EQ(r.FinalAdjustment, s.FinalAdjustment);
  EXPECT_EQ(r.FinalBalance, s.FinalBalance);
  EXPECT_EQ(r.OddInterest, s.OddInterest);
  EXPECT_EQ(r.PointsAmount, s.PointsAmount);
  EXPECT_EQ(r.LastDate, s.LastDate);
  EXPECT_EQ(actual.PrincipalPerPeriod(), expected.PrincipalPerPeriod());
}

TEST(FlexAmortizationAgainstReference, GenerateAndRecalcGiveTheSameRows) {
  // A fixed seed keeps all 600 cases the same from run to run.
  RandomLoans random(0xf1e8);
  for (int n = 0; n < 600; ++n) {
    const FlexAmortInputs in = random.Next();
    std::unique_ptr<FlexAmortSchedule> actual;
    std::unique_ptr<reference::FlexAmortSchedule> expected;
    // Each stage runs on the reference first; the new engine must fail identically, and a failed
    // stage ends the case before the next stage.
    const Failure created = FailureOf([&] { expected = reference::FlexAmortSchedule::Create(in.Method); });
    ASSERT_EQ(FailureOf([&] { actual = FlexAmortSchedule::Create(in.Method); }), created);
    if (created.code != 0) {
      continue;
    }
    const Failure set = FailureOf([&] { expected->SetInputs(in); });
    ASSERT_EQ(FailureOf([&] { actual->SetInputs(in); }), set) << "case " << n;
    if (set.code != 0) {
      continue;
    }
    const Failure generated = FailureOf([&] { expected->Generate(); });
    ASSERT_EQ(FailureOf([&] { actual->Generate(); }), generated) << "case " << n;
    if (generated.code != 0) {
      continue;
    }
    ExpectSameSchedules(*actual, *expected, n);

    // The edits come from the reference rows and the same list goes to both engines. These draws
    // also advance the generator, so every later case depends on this one.
    const FlexAmortSchedule::RowList edited = random.Edited(expected->Rows);
    const Failure recalculated = FailureOf([&] { expected->Recalc(&edited); });
    ASSERT_EQ(FailureOf([&] { actual->Recalc(&edited); }), recalculated) << "case " << n;
    if (recalculated.code == 0) {
      ExpectSameSchedules(*actual, *expected, n);
    }
  }
}

TEST(FlexAmortizationAgainstReference, DailyLoansToTheLastDate) {
  // The basis is passed as the case number so a failure message names it.
  for (const int basis : {ratebasis::ActualActual, ratebasis::Actual365, ratebasis::Ordinary360}) {
    FlexAmortInputs in;
    in.Term = 19358;
    in.PaymentPeriod = 1;
    in.Compounding = 1;
    in.RateBasis = static_cast<std::uint8_t>(basis);
    in.OriginationDate = DateFromDMY(1, 1, 2026);
    in.FirstPaymentDate = DateFromDMY(2, 1, 2026);
    in.Amount = Currency::FromWhole(250000);
    in.AnnualRate = 5;
    NormalAmortSchedule actual;
    reference::NormalAmortSchedule expected;
    actual.SetInputs(in);
    expected.SetInputs(in);
    actual.Generate();
    expected.Generate();
    ExpectSameSchedules(actual, expected, basis);
  }
}

TEST(FlexAmortizationAgainstReference, RowAmountsOnTheMoneyScale) {
  RandomLoans random(0x3017);
  // Fixed boundary inputs: both signed zeros, exact binary fractions, a subnormal, the largest
  // finite double below 2^40 beside 2^40 itself, and large values of either sign.
  std::vector<double> amounts{0.0,
                              -0.0,
                              1.0 / 32,
                              -1.0 / 32,
                              3.0 / 64,
                              0.00005,
                              9e14,
                              -9e14,
                              0x1p40,
                              -0x1p40,
                              std::nextafter(0x1p40, 0.0),
                              5e-324,
                              1e-300};
  for (int n = 0; n < 100000; ++n) {
    // A mantissa in [1, 2) times 2^-30 to 2^52.
    const double magnitude = std::ldexp(random.Real(1, 2), random.Uniform(-30, 52));
    // Halves of a unit (odd multiples of 1/32), cents with binary noise, and any value.
    const double x = n % 3 == 0 ? std::ldexp(2.0 * random.Uniform(0, 1 << 20) + 1, -5 - random.Uniform(0, 4))
                     : n % 3 == 1 ? std::round(magnitude * 100) / 100
                                  : magnitude;
    amounts.push_back(random.Uniform(0, 1) == 0 ? x : -x);
  }
  for (const double x : amounts) {
    // The failure must match before the values are compared, and the Extended overload is checked
    // on the same input.
    const Failure failure = FailureOf([&] { reference::flexmoney::Money(x); });
    ASSERT_EQ(FailureOf([&] { flexmoney::Money(x); }), failure) << x;
    if (failure.code == 0) {
      ASSERT_EQ(flexmoney::Money(x), reference::flexmoney::Money(x)) << x;
      ASSERT_EQ(flexmoney::Money(static_cast<Extended>(x)),
                reference::flexmoney::Money(static_cast<Extended>(x)))
          << x;
    }
  }
}

}  // namespace
}  // namespace quandrel
