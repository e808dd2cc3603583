/*
 * Tests DateMath, a calendar helper that answers month-end, weekend, day-count, coupon and
 * date-stepping questions. Most of its functions are static. Its instance fields remember a base
 * date, a payment day and the last month produced, and that state carries a schedule from one
 * NextDate or PeriodsBetween call to the next. Expected dates are built with D in year, month, day
 * order and usually compared through Text, so a failure prints a readable date. The tables fix the
 * calendar at 1 January 1600 through 31 December 3999. Any step or input outside that range yields
 * BadDate, zero or false.
 */
#include "core/foundation/date_math.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/foundation/date_arithmetic.h"

namespace quandrel {
namespace {

// DateFromDMY takes day, month, year, while D takes year first so the tables read in
// year-month-day order. For example, D(2024, 2, 29) is DateFromDMY(29, 2, 2024).
DayNumber D(int year, int month, int day) {
  return DateFromDMY(day, month, year);
}

// Produces an unpadded year-month-day string such as "2024-3-1". Every day number that DMYFromDate
// cannot turn into a valid date becomes "bad date", so BadDate and any out-of-range number compare
// equal as text.
std::string Text(DayNumber date) {
  const DayMonthYear dmy = DMYFromDate(date);
  if (!dmy.IsValid())
    return "bad date";
  return std::to_string(dmy.year) + "-" + std::to_string(dmy.month) + "-" + std::to_string(dmy.day);
}

// Frequencies, weekend rules and bond bases by their positions.
constexpr int kDaily = 1;
// The tests treat 0, 11 and 99 as unknown frequencies. NextDate steps them by one day,
// PreviousDate goes back one day, and PeriodsBetween counts them in days.
constexpr int kWeekly = 2;
constexpr int kBiWeekly = 3;
constexpr int kTwiceMonthly = 4;
constexpr int kFourWeekly = 5;
constexpr int kMonthly = 6;
constexpr int kBiMonthly = 7;
constexpr int kQuarterly = 8;
constexpr int kSemiannually = 9;
constexpr int kAnnually = 10;

// These are the weekend rules as AdjustForWeekend and NextDate read them. The twice-monthly rule
// is a separate number from 0 to 12 and is passed bare in the tests.
constexpr int kNoAdjustment = 0;
constexpr int kClosestDay = 1;
constexpr int kForceFriday = 2;
constexpr int kForceMonday = 3;

// ---- Month ends and simple operations ----------------------------------------

TEST(DateMathMonths, MonthEndsAndFirstDays) {
  // Each row pairs one date with every month answer expected for it. BadDate in a result column
  // marks a first day that would fall before January 1600 or after December 3999.
  struct Case {
    DayNumber date;
    bool endOfMonth;
    bool lastDayOfFebruary;
    DayNumber end;
    DayNumber first;
    DayNumber firstOfNext;
    DayNumber firstOfPrevious;
  };
  // The February rows separate the two flags. 28 February 2024 is neither a month end nor
  // February's last day, because 2024 is a leap year. 1900 is a century year not divisible by 400,
  // so its February ends on the 28th.
  const Case cases[] = {
      {D(2024, 2, 29), true, true, D(2024, 2, 29), D(2024, 2, 1), D(2024, 3, 1), D(2024, 1, 1)},
      {D(2024, 2, 28), false, false, D(2024, 2, 29), D(2024, 2, 1), D(2024, 3, 1), D(2024, 1, 1)},
      {D(2023, 2, 28), true, true, D(2023, 2, 28), D(2023, 2, 1), D(2023, 3, 1), D(2023, 1, 1)},
      {D(1900, 2, 28), true, true, D(1900, 2, 28), D(1900, 2, 1), D(1900, 3, 1), D(1900, 1, 1)},
      {D(2024, 4, 30), true, false, D(2024, 4, 30), D(2024, 4, 1), D(2024, 5, 1), D(2024, 3, 1)},
      {D(2024, 5, 30), false, false, D(2024, 5, 31), D(2024, 5, 1), D(2024, 6, 1), D(2024, 4, 1)},
      {D(2024, 1, 31), true, false, D(2024, 1, 31), D(2024, 1, 1), D(2024, 2, 1), D(2023, 12, 1)},
      {D(2023, 12, 31), true, false, D(2023, 12, 31), D(2023, 12, 1), D(2024, 1, 1), D(2023, 11, 1)},
      {D(1600, 1, 15), false, false, D(1600, 1, 31), D(1600, 1, 1), D(1600, 2, 1), BadDate},
      {D(3999, 12, 3), false, false, D(3999, 12, 31), D(3999, 12, 1), BadDate, D(3999, 11, 1)},
      {BadDate, false, false, BadDate, BadDate, BadDate, BadDate},
  };
  for (const Case& c : cases) {
    // Attaches the row's date to any failure raised in the loop body, since all rows share the
    // same expectations.
    SCOPED_TRACE(Text(c.date));
    EXPECT_EQ(DateMath::IsEndOfMonth(c.date), c.endOfMonth);
    EXPECT_EQ(DateMath::IsLastDayOfFebruary(c.date), c.lastDayOfFebruary);
    EXPECT_EQ(DateMath::EndOfMonth(c.date), c.end);
    EXPECT_EQ(DateMath::FirstOfMonth(c.date), c.first);
    EXPECT_EQ(DateMath::FirstOfNextMonth(c.date), c.firstOfNext);
    EXPECT_EQ(DateMath::FirstOfPreviousMonth(c.date), c.firstOfPrevious);
  }
}

// SetBaseDate derives BaseIsMonthEnd and BaseDay from the date it is given. 30 April ends its
// month and sets the flag; 30 March keeps the same day of 30 but does not set it.
TEST(DateMathMonths, SetBaseDateRecordsMonthEndAndDay) {
  DateMath dm;
  dm.SetBaseDate(D(2024, 4, 30));
  EXPECT_EQ(dm.BaseDate, D(2024, 4, 30));
  EXPECT_TRUE(dm.BaseIsMonthEnd);
  EXPECT_EQ(dm.BaseDay, 30);
  dm.SetBaseDate(D(2024, 3, 30));
  EXPECT_FALSE(dm.BaseIsMonthEnd);
  EXPECT_EQ(dm.BaseDay, 30);
  // A bad base resets the month-end flag to false and BaseDay to 1, rather than leaving the
  // earlier 30 in place.
  dm.SetBaseDate(BadDate);
  EXPECT_EQ(dm.BaseDate, BadDate);
  EXPECT_FALSE(dm.BaseIsMonthEnd);
  EXPECT_EQ(dm.BaseDay, 1);
}

// AddYears does not clip to the month's end. 29 February 2024 plus one year has no matching day in
// 2025, so the result is BadDate, while plus four years lands on another leap day.
TEST(DateMathMonths, AddYearsGivesBadDateForAMissingLeapDay) {
  EXPECT_EQ(DateMath::AddYears(D(2024, 2, 29), 4), D(2028, 2, 29));
  EXPECT_EQ(DateMath::AddYears(D(2024, 2, 29), 1), BadDate);
  EXPECT_EQ(DateMath::AddYears(D(2023, 3, 31), -1), D(2022, 3, 31));
}

TEST(DateMathWeekend, SaturdayAndSundayMoveByRule) {
  struct Case {
    DayNumber date;
    int rule;
    DayNumber expected;
  };
  // Closest day moves Saturday back to Friday and Sunday on to Monday, while the two force rules
  // always pick the named weekday. For Saturday 1 January 1600, the closest-day Friday would be 31
  // December 1599, which is off the calendar.
  const Case cases[] = {
      // Saturday 1 June 2024.
      {D(2024, 6, 1), kClosestDay, D(2024, 5, 31)},
      {D(2024, 6, 1), kForceFriday, D(2024, 5, 31)},
      {D(2024, 6, 1), kForceMonday, D(2024, 6, 3)},
      // Sunday 2 June 2024.
      {D(2024, 6, 2), kClosestDay, D(2024, 6, 3)},
      {D(2024, 6, 2), kForceFriday, D(2024, 5, 31)},
      {D(2024, 6, 2), kForceMonday, D(2024, 6, 3)},
      // Weekdays stay.
      {D(2024, 5, 31), kForceMonday, D(2024, 5, 31)},
      {D(2024, 6, 3), kForceFriday, D(2024, 6, 3)},
      // "No Adjustment" leaves the weekend alone.
      {D(2024, 6, 1), kNoAdjustment, D(2024, 6, 1)},
      // At the edges of the calendar: Saturday 1 January 1600, Sunday 2 January 1600.
      {D(1600, 1, 1), kClosestDay, BadDate},
      {D(1600, 1, 1), kForceMonday, D(1600, 1, 3)},
      {D(1600, 1, 2), kForceFriday, BadDate},
      {BadDate, kClosestDay, BadDate},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateMath::AdjustForWeekend(c.date, c.rule), c.expected) << Text(c.date) << " rule " << c.rule;
  }
}

// The weekday name for BadDate is "Bad Date", which differs from the lowercase "bad date" that
// Text uses.
TEST(DateMathSimple, DayNameForwardsToTheCalendar) {
  EXPECT_EQ(DateMath::DayName(D(2024, 6, 1)), "Saturday");
  EXPECT_EQ(DateMath::DayName(BadDate), "Bad Date");
}

// The expectations fit this reading. A candidate already after the second date is returned
// unchanged. Otherwise the result is the later of the second date and the candidate plus 14 days:
// 10 June against 23 June gives 24 June, and against 30 July gives 30 July. Plus 14 days from 25
// December 3999 runs off the calendar.
TEST(DateMathSimple, AtLeastTwoWeeksAfter) {
  const DayNumber candidate = D(2024, 6, 10);
  EXPECT_EQ(DateMath::AtLeastTwoWeeksAfter(candidate, D(2024, 6, 5)), candidate);
  EXPECT_EQ(DateMath::AtLeastTwoWeeksAfter(candidate, D(2024, 6, 10)), D(2024, 6, 24));
  EXPECT_EQ(DateMath::AtLeastTwoWeeksAfter(candidate, D(2024, 6, 23)), D(2024, 6, 24));
  EXPECT_EQ(DateMath::AtLeastTwoWeeksAfter(candidate, D(2024, 6, 24)), D(2024, 6, 24));
  EXPECT_EQ(DateMath::AtLeastTwoWeeksAfter(candidate, D(2024, 7, 30)), D(2024, 7, 30));
  EXPECT_EQ(DateMath::AtLeastTwoWeeksAfter(BadDate, D(2024, 7, 30)), BadDate);
  EXPECT_EQ(DateMath::AtLeastTwoWeeksAfter(D(3999, 12, 25), D(3999, 12, 26)), BadDate);
}

// The arguments are two numbers, a separator, a pad character and a flag. With '0' and true, a
// single-digit second number gets a leading zero ("1-05"). With ' ' and false, neither number is
// padded ("3:7"); the first number is never padded.
TEST(DateMathSimple, FormatPair) {
  EXPECT_EQ(DateMath::FormatPair(1, 5, '-', '0', true), "1-05");
  EXPECT_EQ(DateMath::FormatPair(12, 10, '/', '0', true), "12/10");
  EXPECT_EQ(DateMath::FormatPair(3, 7, ':', ' ', false), "3:7");
  EXPECT_EQ(DateMath::FormatPair(2024, 3, '-', '0', true), "2024-03");
  // Each number has at most 5 digits and the pair at most 8 characters.
  EXPECT_EQ(DateMath::FormatPair(123456, 7, '-', '0', true), "12345-07");
  EXPECT_EQ(DateMath::FormatPair(99999, 99999, '-', ' ', false), "99999-99");
}

// ---- Day counts ---------------------------------------------------------------

TEST(DateMathDayCounts, Days30360ByMethod) {
  struct Case {
    DayNumber a;
    DayNumber b;
    int actual;
    int nasd;         // method 1
    int european;     // method 2
    int oldEuropean;  // method 3
  };
  // 28 February to 31 March 2023 under method 1: the start day 28 is below 30, so the end stays
  // 31, giving 30 + 31 − 28 = 33. Method 2 turns the 31st into 30, giving 32. Method 3 also treats
  // 28 February as the 30th, giving 30.
  const Case cases[] = {
      {D(2023, 1, 31), D(2023, 3, 31), 59, 60, 60, 60},
      // A start before the 30th leaves a 31st end at 31 under method 1; the
      // old European method takes the last day of February as the 30th.
      {D(2023, 2, 28), D(2023, 3, 31), 31, 33, 32, 30},
      {D(2024, 2, 29), D(2024, 3, 31), 31, 32, 31, 30},
      {D(2024, 2, 28), D(2024, 3, 31), 32, 33, 32, 32},
      {D(2024, 1, 15), D(2024, 1, 31), 16, 16, 15, 15},
      {D(2024, 1, 30), D(2024, 3, 31), 61, 60, 60, 60},
      {D(2023, 12, 31), D(2024, 12, 31), 366, 360, 360, 360},
      {D(2024, 6, 30), D(2024, 12, 31), 184, 180, 180, 180},
      {D(2023, 3, 31), D(2023, 1, 31), -59, -60, -60, -60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.a) + " to " + Text(c.b));
    EXPECT_EQ(DateMath::Days30360(c.a, c.b, 0), c.actual);
    EXPECT_EQ(DateMath::Days30360(c.a, c.b, 1), c.nasd);
    EXPECT_EQ(DateMath::Days30360(c.a, c.b, 2), c.european);
    EXPECT_EQ(DateMath::Days30360(c.a, c.b, 3), c.oldEuropean);
  }
  // A bad date on either side gives 0 days instead of BadDate.
  EXPECT_EQ(DateMath::Days30360(BadDate, D(2024, 1, 1), 1), 0);
  EXPECT_EQ(DateMath::Days30360(D(2024, 1, 1), BadDate, 0), 0);
}

// For 28 February to 31 March 2023, the day counts match the Days30360 columns. Basis 0 gives 33
// (method 1), 4 gives 32 (method 2), 5 gives 30 (method 3), and 1 and 2 give the 31 actual days.
// Every basis here divides by 360 except basis 2, which divides by 365.
TEST(DateMathDayCounts, BondDaysAndYearFractionsByBasis) {
  const DayNumber a = D(2023, 2, 28);
  const DayNumber b = D(2023, 3, 31);
  struct Case {
    int basis;
    int days;
    long double fraction;
  };
  const Case cases[] = {
      {0, 33, 33.0L / 360}, {1, 31, 31.0L / 360}, {2, 31, 31.0L / 365},
      {4, 32, 32.0L / 360}, {5, 30, 30.0L / 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.basis);
    EXPECT_EQ(DateMath::BondDays(a, b, c.basis), c.days);
    // The coupon, maturity and settlement arguments only feed the actual/actual basis 3, so here
    // they are fixed, valid values.
    EXPECT_NEAR(
        static_cast<double>(DateMath::BondYearFraction(a, b, c.basis, kSemiannually, D(2030, 3, 31), b)),
        static_cast<double>(c.fraction), 1e-15);
  }
  // Basis 3 counts 31 actual days; its year length depends on the coupon period and is checked in
  // the next test.
  EXPECT_EQ(DateMath::BondDays(a, b, 3), 31);
}

// The fraction is days ÷ (days in the coupon period holding the settlement date × coupons per
// year). For the first row: 15 November 2023 to 1 March 2024 is 107 days, and the semiannual
// period is 182 days, so the result is 107 ÷ (182 × 2) = 107/364.
TEST(DateMathDayCounts, ActualActualYearIsTheSettlementCouponPeriodTimesCouponsPerYear) {
  struct Case {
    DayNumber a;
    DayNumber b;
    int coupon;
    DayNumber maturity;
    DayNumber settlement;
    long double expected;
  };
  // The third row: 30 June to 15 August 2024 is 46 days, over 184 × 2 = 368. A frequency of 5
  // (four-weekly) has no coupon year, so the result is 0.
  const Case cases[] = {
      // Coupon period 15 Nov 2023 .. 15 May 2024 has 182 days.
      {D(2023, 11, 15), D(2024, 3, 1), kSemiannually, D(2030, 11, 15), D(2024, 3, 1), 107.0L / 364},
      // The annual period 1 Jul 2023 .. 1 Jul 2024 holds a leap day.
      {D(2023, 7, 1), D(2024, 3, 1), kAnnually, D(2030, 7, 1), D(2024, 3, 1), 244.0L / 366},
      // A month-end maturity keeps its month ends: 30 Jun .. 31 Dec 2024, 184 days.
      {D(2024, 6, 30), D(2024, 8, 15), kSemiannually, D(2030, 12, 31), D(2024, 8, 15), 46.0L / 368},
      // Not a coupon frequency: no year length, no fraction.
      {D(2023, 7, 1), D(2024, 3, 1), 5, D(2030, 7, 1), D(2024, 3, 1), 0.0L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.a) + " to " + Text(c.b));
    EXPECT_NEAR(
        static_cast<double>(DateMath::BondYearFraction(c.a, c.b, 3, c.coupon, c.maturity, c.settlement)),
        static_cast<double>(c.expected), 1e-15);
  }
}

// ---- Coupon dates ---------------------------------------------------------------

TEST(DateMathCoupons, PreviousAndNextCouponDatesAndCouponsLeft) {
  // Each row gives a settlement date, a maturity and a frequency, followed by the expected coupon
  // dates around settlement and the count of coupons left.
  struct Case {
    DayNumber settlement;
    DayNumber maturity;
    int coupon;
    DayNumber previous;
    DayNumber next;
    int coupons;
  };
  // First row: from 1 March 2024, the semiannual coupons run 15 May 2024, 15 November 2024, and so
  // on through 15 November 2030. That is 7 years × 2 = 14 coupons.
  const Case cases[] = {
      {D(2024, 3, 1), D(2030, 11, 15), kSemiannually, D(2023, 11, 15), D(2024, 5, 15), 14},
      // Settlement on a coupon date: the previous date is a period earlier,
      // the next is the settlement date, and that coupon is not counted.
      {D(2024, 5, 15), D(2030, 11, 15), kSemiannually, D(2023, 11, 15), D(2024, 5, 15), 13},
      {D(2030, 5, 15), D(2030, 11, 15), kSemiannually, D(2029, 11, 15), D(2030, 5, 15), 1},
      // Month-end maturities: the series is counted back from maturity and
      // clipped, so 31 December follows 30 June.
      {D(2024, 8, 15), D(2030, 12, 31), kSemiannually, D(2024, 6, 30), D(2024, 12, 31), 13},
      {D(2025, 12, 31), D(2030, 12, 31), kSemiannually, D(2025, 6, 30), D(2025, 12, 31), 10},
      {D(2024, 3, 10), D(2030, 8, 31), kQuarterly, D(2024, 2, 29), D(2024, 5, 31), 26},
      {D(2024, 3, 15), D(2025, 1, 31), kMonthly, D(2024, 2, 29), D(2024, 3, 31), 11},
      {D(2024, 6, 20), D(2024, 12, 15), kBiMonthly, D(2024, 6, 15), D(2024, 8, 15), 3},
      {D(2024, 3, 1), D(2030, 7, 1), kAnnually, D(2023, 7, 1), D(2024, 7, 1), 7},
      // On or after maturity no coupons are left.
      {D(2030, 11, 15), D(2030, 11, 15), kSemiannually, D(2030, 5, 15), D(2030, 11, 15), 0},
      {D(2030, 11, 20), D(2030, 11, 15), kSemiannually, D(2030, 11, 15), D(2031, 5, 15), 0},
      // The calendar's first day: the only coupon date before it is off the calendar.
      {D(1600, 1, 1), D(1600, 1, 15), kMonthly, BadDate, BadDate, 1},
      // Not a coupon frequency, or a bad date.
      {D(2024, 3, 1), D(2030, 11, 15), 5, BadDate, BadDate, 0},
      {D(2024, 3, 1), D(2030, 11, 15), 11, BadDate, BadDate, 0},
      {BadDate, D(2030, 11, 15), kSemiannually, BadDate, BadDate, 0},
      {D(2024, 3, 1), BadDate, kSemiannually, BadDate, BadDate, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.settlement) + " maturity " + Text(c.maturity) + " coupon " +
                 std::to_string(c.coupon));
    // Dates are compared as Text, so the BadDate rows pass for any invalid result.
    EXPECT_EQ(Text(DateMath::PreviousCouponDate(c.settlement, c.maturity, c.coupon)), Text(c.previous));
    EXPECT_EQ(Text(DateMath::NextCouponDate(c.settlement, c.maturity, c.coupon)), Text(c.next));
    EXPECT_EQ(DateMath::CouponsBetween(c.settlement, c.maturity, c.coupon), c.coupons);
  }
}

// ---- Stepping forward -------------------------------------------------------------

struct Walk {
  // Used only as the trace label.
  const char* name;
  int frequency;
  DayNumber base;
  // Written to DateMath::PaymentDay after SetBaseDate has set the base fields.
  int paymentDay;
  int weekendRule;
  // Passed as NextDate's last argument. Every walk here uses 0, which is why the twice-monthly
  // walk goes 1st, 15th, 1st.
  int twiceMonthlyRule;
  // The first entry is the step from base itself, not base.
  std::vector<DayNumber> expected;  // successive NextDate results from the base
};

// Runs one schedule on a fresh DateMath. It sets the base, then the payment day, then feeds each
// NextDate result back as the next input. The object's remembered month carries from one step to
// the next, so a walk checks a schedule and not isolated steps.
void CheckWalk(const Walk& w) {
  SCOPED_TRACE(w.name);
  DateMath dm;
  dm.SetBaseDate(w.base);
  dm.PaymentDay = w.paymentDay;
  DayNumber date = w.base;
  for (DayNumber expected : w.expected) {
    const DayNumber from = date;
    date = dm.NextDate(w.frequency, date, w.weekendRule, w.twiceMonthlyRule);
    // ASSERT stops the walk at the first mismatch, because every later step starts from a date
    // that is already wrong.
    ASSERT_EQ(Text(date), Text(expected)) << "after " << Text(from);
  }
}

TEST(DateMathNextDate, EveryFrequencyWithMonthEndAndFebruaryRules) {
  // A month-end base keeps month ends: quarterly from 30 November goes to 29 February, 31 May, 31
  // August. A base that is not a month end keeps its day and clips only in short months: from 29
  // November, the 29th returns after February.
  const Walk walks[] = {
      {"monthly from a month end keeps month ends",
       kMonthly,
       D(2023, 4, 30),
       30,
       0,
       0,
       {D(2023, 5, 31), D(2023, 6, 30), D(2023, 7, 31), D(2023, 8, 31)}},
      {"monthly from 30 March keeps the 30th",
       kMonthly,
       D(2023, 3, 30),
       30,
       0,
       0,
       {D(2023, 4, 30), D(2023, 5, 30), D(2023, 6, 30), D(2023, 7, 30)}},
      {"monthly 31 January",
       kMonthly,
       D(2023, 1, 31),
       31,
       0,
       0,
       {D(2023, 2, 28), D(2023, 3, 31), D(2023, 4, 30)}},
      {"monthly 31 January, leap year", kMonthly, D(2024, 1, 31), 31, 0, 0, {D(2024, 2, 29), D(2024, 3, 31)}},
      {"monthly 29 January",
       kMonthly,
       D(2023, 1, 29),
       29,
       0,
       0,
       {D(2023, 2, 28), D(2023, 3, 29), D(2023, 4, 29)}},
      {"monthly across the year end",
       kMonthly,
       D(2023, 12, 31),
       31,
       0,
       0,
       {D(2024, 1, 31), D(2024, 2, 29), D(2024, 3, 31)}},
      {"monthly mid-month",
       kMonthly,
       D(2023, 11, 15),
       15,
       0,
       0,
       {D(2023, 12, 15), D(2024, 1, 15), D(2024, 2, 15)}},
      {"bimonthly from 31 December",
       kBiMonthly,
       D(2023, 12, 31),
       31,
       0,
       0,
       {D(2024, 2, 29), D(2024, 4, 30), D(2024, 6, 30)}},
      {"bimonthly from 30 December",
       kBiMonthly,
       D(2022, 12, 30),
       30,
       0,
       0,
       {D(2023, 2, 28), D(2023, 4, 30), D(2023, 6, 30), D(2023, 8, 30), D(2023, 10, 30), D(2023, 12, 30),
        D(2024, 2, 29)}},
      {"bimonthly mid-month", kBiMonthly, D(2023, 11, 15), 15, 0, 0, {D(2024, 1, 15), D(2024, 3, 15)}},
      {"quarterly from 30 November",
       kQuarterly,
       D(2023, 11, 30),
       30,
       0,
       0,
       {D(2024, 2, 29), D(2024, 5, 31), D(2024, 8, 31), D(2024, 11, 30), D(2025, 2, 28)}},
      {"quarterly from 29 November",
       kQuarterly,
       D(2023, 11, 29),
       29,
       0,
       0,
       {D(2024, 2, 29), D(2024, 5, 29), D(2024, 8, 29), D(2024, 11, 29), D(2025, 2, 28)}},
      {"quarterly from 31 March",
       kQuarterly,
       D(2023, 3, 31),
       31,
       0,
       0,
       {D(2023, 6, 30), D(2023, 9, 30), D(2023, 12, 31), D(2024, 3, 31)}},
      {"semiannual from 31 August",
       kSemiannually,
       D(2023, 8, 31),
       31,
       0,
       0,
       {D(2024, 2, 29), D(2024, 8, 31), D(2025, 2, 28)}},
      {"semiannual from 30 August",
       kSemiannually,
       D(2023, 8, 30),
       30,
       0,
       0,
       {D(2024, 2, 29), D(2024, 8, 30), D(2025, 2, 28)}},
      {"semiannual from 30 June", kSemiannually, D(2023, 6, 30), 30, 0, 0, {D(2023, 12, 31), D(2024, 6, 30)}},
      {"semiannual mid-month", kSemiannually, D(2023, 3, 15), 15, 0, 0, {D(2023, 9, 15), D(2024, 3, 15)}},
      {"annual from 28 February", kAnnually, D(2023, 2, 28), 28, 0, 0, {D(2024, 2, 29), D(2025, 2, 28)}},
      {"annual from 29 February",
       kAnnually,
       D(2024, 2, 29),
       29,
       0,
       0,
       {D(2025, 2, 28), D(2026, 2, 28), D(2027, 2, 28), D(2028, 2, 29)}},
      {"annual mid-month", kAnnually, D(2023, 6, 15), 15, 0, 0, {D(2024, 6, 15)}},
      {"daily", kDaily, D(2023, 12, 30), 1, 0, 0, {D(2023, 12, 31), D(2024, 1, 1)}},
      {"weekly", kWeekly, D(2024, 2, 28), 1, 0, 0, {D(2024, 3, 6), D(2024, 3, 13)}},
      {"biweekly", kBiWeekly, D(2023, 12, 20), 1, 0, 0, {D(2024, 1, 3), D(2024, 1, 17)}},
      {"every four weeks", kFourWeekly, D(2024, 2, 15), 1, 0, 0, {D(2024, 3, 14), D(2024, 4, 11)}},
      {"twice monthly", kTwiceMonthly, D(2024, 3, 1), 1, 0, 0, {D(2024, 3, 15), D(2024, 4, 1)}},
      {"unknown frequency steps daily", 0, D(2024, 2, 28), 1, 0, 0, {D(2024, 2, 29), D(2024, 3, 1)}},
      {"unknown frequency 11 steps daily", 11, D(2024, 2, 28), 1, 0, 0, {D(2024, 2, 29), D(2024, 3, 1)}},
  };
  // Each walk uses its own DateMath inside CheckWalk, so no state leaks between walks.
  for (const Walk& w : walks)
    CheckWalk(w);
}

TEST(DateMathNextDate, TheScheduledDayComesBackAfterAWeekendAdjustment) {
  // Each adjusted payment must not change which month comes next. Friday 31 May stands for
  // Saturday 1 June, so the following step goes to July, not to a second June date.
  const Walk walks[] = {
      // Saturday 1 June 2024 is paid on Friday 31 May; the next payment is
      // Monday 1 July, not a date in June.
      {"1st, closest day",
       kMonthly,
       D(2024, 5, 1),
       1,
       kClosestDay,
       0,
       {D(2024, 5, 31), D(2024, 7, 1), D(2024, 8, 1)}},
      // Sunday 1 September and Sunday 1 December pulled back to Friday; the
      // December one restores across the year end.
      {"1st, force Friday",
       kMonthly,
       D(2024, 8, 1),
       1,
       kForceFriday,
       0,
       {D(2024, 8, 30), D(2024, 10, 1), D(2024, 11, 1), D(2024, 11, 29), D(2025, 1, 1)}},
      // Saturday 1 January 2022 pulled back into December 2021.
      {"1st, pulled back over the year end",
       kMonthly,
       D(2021, 12, 1),
       1,
       kClosestDay,
       0,
       {D(2021, 12, 31), D(2022, 2, 1)}},
      // Month-end payments: the scheduled 31st is clipped to short months,
      // and Sunday 31 March and Sunday 30 June are pushed on to Monday 1 April
      // and Monday 1 July without losing April or July.
      {"31st, closest day",
       kMonthly,
       D(2024, 1, 31),
       31,
       kClosestDay,
       0,
       {D(2024, 2, 29), D(2024, 4, 1), D(2024, 4, 30), D(2024, 5, 31), D(2024, 7, 1), D(2024, 7, 31)}},
      // Saturday 30 March and Sunday 30 June pushed on to Monday.
      {"30th, force Monday",
       kMonthly,
       D(2024, 1, 30),
       30,
       kForceMonday,
       0,
       {D(2024, 2, 29), D(2024, 4, 1), D(2024, 4, 30), D(2024, 5, 30), D(2024, 7, 1), D(2024, 7, 30)}},
      // Weekly payments are not weekend-adjusted by NextDate.
      {"weekly, closest day", kWeekly, D(2024, 6, 1), 1, kClosestDay, 0, {D(2024, 6, 8), D(2024, 6, 15)}},
  };
  for (const Walk& w : walks)
    CheckWalk(w);
}

// LastMonth starts at 0 and is set by NextDate.
TEST(DateMathNextDate, LastMonthIsTheMonthOfTheUnadjustedDate) {
  DateMath dm;
  dm.SetBaseDate(D(2024, 5, 1));
  EXPECT_EQ(dm.LastMonth, 0);
  EXPECT_EQ(dm.NextDate(kMonthly, D(2024, 5, 1), kClosestDay, 0), D(2024, 5, 31));
  // The unadjusted date was Saturday 1 June, so LastMonth records June (6), although the returned
  // date is 31 May.
  EXPECT_EQ(dm.LastMonth, 6);
}

TEST(DateMathNextDate, AFirstStepRestoresTheDayButNotTheMonth) {
  // Nothing has been produced yet (LastMonth 0): a first date off the
  // scheduled day goes back to that day in its own month before stepping.
  DateMath dm;
  // Fields are set directly with no SetBaseDate call, so LastMonth stays 0.
  dm.PaymentDay = 15;
  dm.BaseDay = 15;
  // 14 June goes back to the scheduled 15 June, and one monthly step from there gives 15 July.
  EXPECT_EQ(Text(dm.NextDate(kMonthly, D(2024, 6, 14), kClosestDay, 0)), Text(D(2024, 7, 15)));
}

TEST(DateMathNextDate, APaymentDayOutsideTheMonthIsClipped) {
  DateMath dm;
  dm.PaymentDay = 31;
  dm.BaseDay = 31;
  // April counts as already produced, so the step must move into May.
  dm.LastMonth = 4;
  // 31 April does not exist: the scheduled day in April is the 30th, a month
  // end, which steps to the base day of May.
  EXPECT_EQ(Text(dm.NextDate(kMonthly, D(2024, 4, 29), kClosestDay, 0)), Text(D(2024, 5, 31)));
  dm.LastMonth = 4;
  // A payment day of 45 lies past every month end. Together with BaseIsMonthEnd, it still resolves
  // to April's end and then to 31 May.
  dm.PaymentDay = 45;
  dm.BaseIsMonthEnd = true;
  EXPECT_EQ(Text(dm.NextDate(kMonthly, D(2024, 4, 29), kClosestDay, 0)), Text(D(2024, 5, 31)));
  // A base day beyond the next month's end is clipped as well.
  DateMath other;
  other.BaseDay = 31;
  EXPECT_EQ(Text(other.NextDate(kMonthly, D(2024, 5, 31), kNoAdjustment, 0)), Text(D(2024, 6, 30)));
}

// NextMonthEndDate is static and needs no base. Month-based frequencies land on the last day of
// the target month, then the weekend rule applies. Daily and weekly-type frequencies step plainly
// and are then adjusted. Twice monthly with rule 2 (15th & last day) moves from 10 March to 15
// March.
TEST(DateMathNextDate, MonthEndSteps) {
  struct Case {
    int frequency;
    DayNumber date;
    int weekendRule;
    int twiceMonthlyRule;
    DayNumber expected;
  };
  // Annual from 10 March 2024 goes to 31 March 2025, the end of the month a year on. Daily from 29
  // February gives 1 March, which is not a month end.
  const Case cases[] = {
      {kMonthly, D(2024, 1, 15), 0, 0, D(2024, 2, 29)},
      {kMonthly, D(2023, 1, 31), 0, 0, D(2023, 2, 28)},
      {kMonthly, D(2024, 7, 15), kClosestDay, 0, D(2024, 8, 30)},  // Saturday 31 August
      {kMonthly, D(2024, 7, 15), kForceMonday, 0, D(2024, 9, 2)},
      {kBiMonthly, D(2023, 12, 31), 0, 0, D(2024, 2, 29)},
      {kQuarterly, D(2023, 11, 30), 0, 0, D(2024, 2, 29)},
      {kSemiannually, D(2023, 8, 31), 0, 0, D(2024, 2, 29)},
      {kAnnually, D(2024, 2, 29), 0, 0, D(2025, 2, 28)},
      {kAnnually, D(2024, 3, 10), 0, 0, D(2025, 3, 31)},
      {kDaily, D(2024, 2, 29), 0, 0, D(2024, 3, 1)},
      {kWeekly, D(2024, 6, 1), kClosestDay, 0, D(2024, 6, 7)},  // every frequency is adjusted
      {kBiWeekly, D(2024, 6, 1), 0, 0, D(2024, 6, 15)},
      {kFourWeekly, D(2024, 6, 1), 0, 0, D(2024, 6, 29)},
      {kTwiceMonthly, D(2024, 3, 10), 0, 2, D(2024, 3, 15)},
      {kMonthly, D(3999, 12, 15), 0, 0, BadDate},
      {kMonthly, BadDate, 0, 0, BadDate},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(DateMath::NextMonthEndDate(c.frequency, c.date, c.weekendRule, c.twiceMonthlyRule)),
              Text(c.expected))
        << "frequency " << c.frequency << " from " << Text(c.date);
  }
}

// ---- Stepping back --------------------------------------------------------------------

TEST(DateMathPreviousDate, EveryFrequencyWithMonthEndAndFebruaryRules) {
  // PreviousDate is static. It takes a useMonthEnd flag and a day argument and has no schedule
  // state.
  struct Case {
    int frequency;
    DayNumber date;
    bool useMonthEnd;
    int day;
    DayNumber expected;
  };
  // With useMonthEnd true, a month-end date lands on the earlier month's end: 31 March 2024 gives
  // 29 February. A mid-month date keeps its day: 15 January gives 15 December. Unknown frequency
  // 99 steps back one day. Stepping back from January 1600 leaves the calendar.
  const Case cases[] = {
      {kMonthly, D(2024, 3, 31), true, 1, D(2024, 2, 29)},
      {kMonthly, D(2023, 3, 30), true, 1, D(2023, 2, 28)},
      {kMonthly, D(2023, 3, 29), false, 1, D(2023, 2, 28)},
      {kMonthly, D(2024, 4, 30), true, 1, D(2024, 3, 31)},
      {kMonthly, D(2024, 4, 30), false, 15, D(2024, 3, 15)},
      {kMonthly, D(2024, 5, 31), false, 31, D(2024, 4, 30)},  // the day is clipped to April
      {kMonthly, D(2024, 1, 31), true, 1, D(2023, 12, 31)},
      {kMonthly, D(2024, 1, 31), false, 5, D(2023, 12, 5)},
      {kMonthly, D(2024, 5, 30), true, 1, D(2024, 4, 30)},
      {kMonthly, D(2024, 1, 15), true, 1, D(2023, 12, 15)},
      {kBiMonthly, D(2024, 4, 30), true, 1, D(2024, 2, 29)},
      {kBiMonthly, D(2023, 4, 29), true, 1, D(2023, 2, 28)},
      {kBiMonthly, D(2024, 3, 31), true, 1, D(2024, 1, 31)},
      {kBiMonthly, D(2024, 6, 30), true, 1, D(2024, 4, 30)},
      {kBiMonthly, D(2024, 1, 31), true, 1, D(2023, 11, 30)},
      {kBiMonthly, D(2024, 1, 15), true, 1, D(2023, 11, 15)},
      {kQuarterly, D(2024, 5, 31), true, 1, D(2024, 2, 29)},
      {kQuarterly, D(2023, 5, 29), true, 1, D(2023, 2, 28)},
      {kQuarterly, D(2024, 6, 30), true, 1, D(2024, 3, 31)},
      {kQuarterly, D(2024, 3, 31), false, 30, D(2023, 12, 30)},
      {kQuarterly, D(2024, 2, 15), true, 1, D(2023, 11, 15)},
      {kSemiannually, D(2023, 8, 31), true, 1, D(2023, 2, 28)},
      {kSemiannually, D(2024, 8, 30), true, 1, D(2024, 2, 29)},
      {kSemiannually, D(2023, 2, 28), true, 1, D(2022, 8, 31)},
      {kSemiannually, D(2024, 6, 30), true, 1, D(2023, 12, 31)},
      {kSemiannually, D(2024, 3, 15), true, 1, D(2023, 9, 15)},
      {kAnnually, D(2024, 2, 29), true, 1, D(2023, 2, 28)},
      {kAnnually, D(2025, 2, 28), true, 1, D(2024, 2, 29)},
      {kAnnually, D(2024, 4, 30), true, 1, D(2023, 4, 30)},
      {kAnnually, D(2024, 6, 15), true, 1, D(2023, 6, 15)},
      {kDaily, D(2024, 1, 1), true, 1, D(2023, 12, 31)},
      {kWeekly, D(2024, 3, 6), true, 1, D(2024, 2, 28)},
      {kBiWeekly, D(2024, 1, 3), true, 1, D(2023, 12, 20)},
      {kFourWeekly, D(2024, 3, 14), true, 1, D(2024, 2, 15)},
      // Twice monthly always uses "1st & 15th" here.
      {kTwiceMonthly, D(2024, 3, 15), true, 1, D(2024, 3, 1)},
      {kTwiceMonthly, D(2024, 3, 1), true, 1, D(2024, 2, 15)},
      {99, D(2024, 3, 1), true, 1, D(2024, 2, 29)},
      {kMonthly, D(1600, 1, 15), true, 1, BadDate},
      {kMonthly, BadDate, true, 1, BadDate},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(DateMath::PreviousDate(c.frequency, c.date, c.useMonthEnd, c.day)), Text(c.expected))
        << "frequency " << c.frequency << " from " << Text(c.date);
  }
}

// Unlike PreviousDate, this form reads the base set by SetBaseDate and applies the weekend rule to
// the date it produces.
TEST(DateMathPreviousDate, ScheduleFormUsesTheBaseAndTheWeekendRule) {
  struct Case {
    int frequency;
    DayNumber base;
    int weekendRule;
    int twiceMonthlyRule;
    DayNumber date;
    DayNumber expected;
  };
  // With a month-end base of 31 January, stepping back from 30 April restores 31 March. Under
  // closest day, Sunday 31 March becomes Monday 1 April. With a base of 30 January, stepping back
  // from 31 May gives 30 April.
  const Case cases[] = {
      {kMonthly, D(2024, 1, 31), kNoAdjustment, 0, D(2024, 4, 30), D(2024, 3, 31)},
      {kMonthly, D(2024, 1, 31), kClosestDay, 0, D(2024, 4, 30), D(2024, 4, 1)},  // Sunday 31 March
      {kMonthly, D(2024, 1, 15), kNoAdjustment, 0, D(2024, 4, 30), D(2024, 3, 15)},
      {kMonthly, D(2024, 1, 30), kNoAdjustment, 0, D(2024, 5, 31), D(2024, 4, 30)},
      {kBiMonthly, D(2023, 4, 30), kNoAdjustment, 0, D(2024, 6, 30), D(2024, 4, 30)},
      {kQuarterly, D(2023, 8, 31), kNoAdjustment, 0, D(2024, 5, 31), D(2024, 2, 29)},
      {kSemiannually, D(2023, 8, 31), kForceFriday, 0, D(2024, 8, 31), D(2024, 2, 29)},
      {kAnnually, D(2024, 2, 29), kNoAdjustment, 0, D(2025, 2, 28), D(2024, 2, 29)},
      {kWeekly, D(2024, 6, 1), kClosestDay, 0, D(2024, 6, 15), D(2024, 6, 7)},  // Saturday 8 June
      // Friday 30 August standing for Sunday 1 September steps back to 15 August.
      {kTwiceMonthly, D(2024, 1, 1), kClosestDay, 0, D(2024, 8, 30), D(2024, 8, 15)},
      // 15th & Last Day: Sunday 15 September is paid on Friday 13 September.
      {kTwiceMonthly, D(2024, 1, 1), kForceFriday, 2, D(2024, 9, 30), D(2024, 9, 13)},
      {kTwiceMonthly, D(2024, 1, 1), kNoAdjustment, 3, D(2024, 6, 17), D(2024, 6, 3)},
      {kMonthly, D(2024, 1, 31), kClosestDay, 0, BadDate, BadDate},
  };
  for (const Case& c : cases) {
    DateMath dm;
    dm.SetBaseDate(c.base);
    EXPECT_EQ(Text(dm.PreviousScheduleDate(c.frequency, c.date, c.weekendRule, c.twiceMonthlyRule)),
              Text(c.expected))
        << "frequency " << c.frequency << " from " << Text(c.date);
  }
}

// ---- Twice-monthly payment days ---------------------------------------------------

TEST(DateMathTwiceMonthly, AllThirteenRulesStepForwardAndBackward) {
  // Each sequence lists consecutive payment dates under one rule.
  struct Sequence {
    int rule;
    std::vector<DayNumber> dates;  // consecutive payment dates
  };
  // Weekdays from the 2024 calendar (1 April and 1 July are Mondays,
  // 1 May a Wednesday, 1 June a Saturday).
  const Sequence sequences[] = {
      {0, {D(2024, 4, 15), D(2024, 5, 1), D(2024, 5, 15), D(2024, 6, 1), D(2024, 6, 15), D(2024, 7, 1)}},
      {0, {D(2023, 11, 15), D(2023, 12, 1), D(2023, 12, 15), D(2024, 1, 1), D(2024, 1, 15)}},
      {1, {D(2024, 4, 16), D(2024, 5, 1), D(2024, 5, 16), D(2024, 6, 1), D(2024, 6, 16), D(2024, 7, 1)}},
      {2,
       {D(2023, 12, 15), D(2023, 12, 31), D(2024, 1, 15), D(2024, 1, 31), D(2024, 2, 15), D(2024, 2, 29),
        D(2024, 3, 15), D(2024, 3, 31), D(2024, 4, 15), D(2024, 4, 30)}},
      {3,
       {D(2024, 4, 15), D(2024, 5, 6), D(2024, 5, 20), D(2024, 6, 3), D(2024, 6, 17), D(2024, 7, 1),
        D(2024, 7, 15)}},
      {4,
       {D(2024, 4, 16), D(2024, 5, 7), D(2024, 5, 21), D(2024, 6, 4), D(2024, 6, 18), D(2024, 7, 2),
        D(2024, 7, 16)}},
      {5,
       {D(2024, 4, 17), D(2024, 5, 1), D(2024, 5, 15), D(2024, 6, 5), D(2024, 6, 19), D(2024, 7, 3),
        D(2024, 7, 17)}},
      {6,
       {D(2024, 4, 18), D(2024, 5, 2), D(2024, 5, 16), D(2024, 6, 6), D(2024, 6, 20), D(2024, 7, 4),
        D(2024, 7, 18)}},
      {7,
       {D(2024, 4, 19), D(2024, 5, 3), D(2024, 5, 17), D(2024, 6, 7), D(2024, 6, 21), D(2024, 7, 5),
        D(2024, 7, 19)}},
      {8,
       {D(2024, 4, 22), D(2024, 5, 13), D(2024, 5, 27), D(2024, 6, 10), D(2024, 6, 24), D(2024, 7, 8),
        D(2024, 7, 22)}},
      {9,
       {D(2024, 4, 23), D(2024, 5, 14), D(2024, 5, 28), D(2024, 6, 11), D(2024, 6, 25), D(2024, 7, 9),
        D(2024, 7, 23)}},
      {10,
       {D(2024, 4, 24), D(2024, 5, 8), D(2024, 5, 22), D(2024, 6, 12), D(2024, 6, 26), D(2024, 7, 10),
        D(2024, 7, 24)}},
      {11,
       {D(2024, 4, 25), D(2024, 5, 9), D(2024, 5, 23), D(2024, 6, 13), D(2024, 6, 27), D(2024, 7, 11),
        D(2024, 7, 25)}},
      {12,
       {D(2024, 4, 26), D(2024, 5, 10), D(2024, 5, 24), D(2024, 6, 14), D(2024, 6, 28), D(2024, 7, 12),
        D(2024, 7, 26)}},
  };
  for (const Sequence& s : sequences) {
    SCOPED_TRACE("rule " + std::to_string(s.rule));
    // Checks each adjacent pair both ways. Forward from dates[i] must give dates[i + 1], and
    // backward from dates[i + 1] must give dates[i]. Shift is off, so dates are taken as they
    // stand.
    for (std::size_t i = 0; i + 1 < s.dates.size(); ++i) {
      EXPECT_EQ(Text(DateMath::TwiceMonthlyStep(StepDirection::Forward, s.dates[i], false, s.rule)),
                Text(s.dates[i + 1]));
      EXPECT_EQ(Text(DateMath::TwiceMonthlyStep(StepDirection::Backward, s.dates[i + 1], false, s.rule)),
                Text(s.dates[i]));
    }
  }
}

TEST(DateMathTwiceMonthly, DatesOffThePaymentDays) {
  // Each row gives a rule, a date and a shift flag, with the expected forward and backward steps
  // from that date.
  struct Case {
    int rule;
    DayNumber date;
    bool shift;
    DayNumber forward;
    DayNumber backward;
  };
  // For rule 0, 10 March comes before the 15th and counts as the 1st, so forward gives 15 March
  // and backward gives 15 February. 20 March counts as the 15th, so forward gives 1 April and
  // backward gives 1 March.
  const Case cases[] = {
      // Days are classified as the 1st (before the second day) or the second day.
      {0, D(2024, 3, 10), false, D(2024, 3, 15), D(2024, 2, 15)},
      {0, D(2024, 3, 20), false, D(2024, 4, 1), D(2024, 3, 1)},
      {1, D(2024, 3, 15), false, D(2024, 3, 16), D(2024, 2, 16)},
      {1, D(2024, 3, 16), false, D(2024, 4, 1), D(2024, 3, 1)},
      // With shift a date pulled back (or pushed on) over a weekend counts as
      // its scheduled day: Friday 30 August and Monday 2 September stand for
      // Sunday 1 September, Friday 13 September for Sunday 15 September,
      // Friday 14 June for Sunday 16 June.
      {0, D(2024, 8, 30), true, D(2024, 9, 15), D(2024, 8, 15)},
      {0, D(2024, 9, 2), true, D(2024, 9, 15), D(2024, 8, 15)},
      {0, D(2024, 9, 13), true, D(2024, 10, 1), D(2024, 9, 1)},
      {1, D(2024, 6, 14), true, D(2024, 7, 1), D(2024, 6, 1)},
      {0, D(2023, 12, 30), true, D(2024, 1, 15), D(2023, 12, 15)},
      {2, D(2024, 3, 10), false, D(2024, 3, 15), D(2024, 2, 29)},
      {2, D(2024, 3, 20), false, D(2024, 3, 31), D(2024, 3, 15)},
      // n-th weekday rules from other days of the week (June 2024: Mondays
      // 3, 10, 17, 24; Fridays 7, 14, 21, 28).
      {3, D(2024, 6, 19), false, D(2024, 7, 1), D(2024, 6, 17)},
      {3, D(2024, 6, 4), false, D(2024, 6, 17), D(2024, 6, 3)},
      {3, D(2024, 6, 1), false, D(2024, 6, 3), D(2024, 5, 20)},
      {3, D(2024, 6, 10), false, D(2024, 6, 17), D(2024, 6, 3)},  // a 2nd Monday
      {3, D(2024, 6, 24), false, D(2024, 7, 1), D(2024, 6, 17)},  // a 4th Monday
      {8, D(2024, 6, 25), false, D(2024, 7, 8), D(2024, 6, 24)},
      {8, D(2024, 6, 9), false, D(2024, 6, 10), D(2024, 5, 27)},
      {8, D(2024, 6, 3), false, D(2024, 6, 10), D(2024, 5, 27)},   // a 1st Monday
      {8, D(2024, 6, 17), false, D(2024, 6, 24), D(2024, 6, 10)},  // a 3rd Monday
      {12, D(2024, 6, 22), false, D(2024, 6, 28), D(2024, 6, 14)},
      {4, D(2024, 4, 30), false, D(2024, 5, 7), D(2024, 4, 16)},  // a 5th Tuesday
      // February 2000: Fridays 4, 11, 18, 25.
      {7, D(2000, 2, 6), false, D(2000, 2, 18), D(2000, 2, 4)},
      // Not a twice-monthly rule, or a bad date.
      {13, D(2024, 6, 1), false, BadDate, BadDate},
      {-1, D(2024, 6, 1), false, BadDate, BadDate},
      {0, BadDate, false, BadDate, BadDate},
      {5, BadDate, false, BadDate, BadDate},
      // Shifted past the calendar's end: 30 December 3999 stands for 1 January 4000.
      {0, D(3999, 12, 30), true, BadDate, D(3999, 12, 15)},
      {0, D(1600, 1, 10), false, D(1600, 1, 15), BadDate},
  };
  // Rules 13 and −1 are outside 0 to 12 and give BadDate in both directions.
  for (const Case& c : cases) {
    SCOPED_TRACE("rule " + std::to_string(c.rule) + " from " + Text(c.date) + (c.shift ? " shifted" : ""));
    EXPECT_EQ(Text(DateMath::TwiceMonthlyStep(StepDirection::Forward, c.date, c.shift, c.rule)),
              Text(c.forward));
    EXPECT_EQ(Text(DateMath::TwiceMonthlyStep(StepDirection::Backward, c.date, c.shift, c.rule)),
              Text(c.backward));
  }
}

// Weekday 1 is Monday, as the June 2024 results show. A weekday of 7, an ordinal of 3, or a search
// past either end of the calendar yields BadDate.
TEST(DateMathTwiceMonthly, NthWeekdayForwardAndBackward) {
  // The raw forward search (before the two-week rule) from payment Mondays
  // of June 2024, and the backward search.
  EXPECT_EQ(DateMath::NthWeekdayForward(D(2024, 6, 17), 1, 1), D(2024, 7, 1));
  EXPECT_EQ(DateMath::NthWeekdayForward(D(2024, 6, 24), 1, 2), D(2024, 7, 8));
  EXPECT_EQ(DateMath::NthWeekdayForward(D(2024, 6, 3), 1, 1), D(2024, 6, 3));
  EXPECT_EQ(DateMath::NthWeekdayBackward(D(2024, 6, 3), 1, 1), D(2024, 5, 20));
  EXPECT_EQ(DateMath::NthWeekdayBackward(D(2024, 6, 30), 1, 1), D(2024, 6, 17));
  EXPECT_EQ(DateMath::NthWeekdayBackward(D(2024, 6, 10), 1, 2), D(2024, 5, 27));
  EXPECT_EQ(DateMath::NthWeekdayForward(D(3999, 12, 20), 1, 1), BadDate);
  EXPECT_EQ(DateMath::NthWeekdayForward(D(2024, 6, 3), 7, 1), BadDate);
  EXPECT_EQ(DateMath::NthWeekdayBackward(D(2024, 6, 3), 1, 3), BadDate);
  EXPECT_EQ(DateMath::NthWeekdayBackward(D(1600, 1, 2), 1, 1), BadDate);
}

// ---- Periods between dates -------------------------------------------------------------

struct PeriodsCase {
  const char* name;
  DayNumber a;
  DayNumber b;
  int frequency;
  int twiceMonthlyRule;
  bool shift;
  // Whole periods plus odd days over a nominal period length. Twice monthly uses 15 days, monthly
  // 30, bimonthly 60, quarterly 90, semiannual 180 and annual 360. Weekly-type frequencies use
  // total days over 7, 14 or 28.
  long double periods;
  int totalDays;
  int daysBeforeLastPeriod;
  int oddDays;
  int wholePeriods;
};

// Builds a DateMath with only the twice-monthly rule and shift set. It then checks the returned
// period count and all four result fields that PeriodsBetween writes.
void CheckPeriods(const PeriodsCase& c) {
  SCOPED_TRACE(c.name);
  DateMath dm;
  // The field is a byte, so the rule is narrowed to fit it.
  dm.TwiceMonthlyRule = static_cast<std::uint8_t>(c.twiceMonthlyRule);
  dm.TwiceMonthlyShift = c.shift ? 1 : 0;
  // Stale results from an earlier call must not survive.
  dm.TotalDays = dm.DaysBeforeLastPeriod = dm.OddDays = dm.WholePeriods = 999;
  const Extended periods = dm.PeriodsBetween(c.a, c.b, c.frequency);
  EXPECT_NEAR(static_cast<double>(periods), static_cast<double>(c.periods), 1e-12);
  EXPECT_EQ(dm.TotalDays, c.totalDays);
  EXPECT_EQ(dm.DaysBeforeLastPeriod, c.daysBeforeLastPeriod);
  EXPECT_EQ(dm.OddDays, c.oddDays);
  EXPECT_EQ(dm.WholePeriods, c.wholePeriods);
}

TEST(DateMathPeriodsBetween, EveryFrequencyFillsAllFourResults) {
  // Monthly from 15 January to 20 March 2024: two whole months end on 15 March, leaving 5 odd
  // days, so periods = 2 + 5/30. Bimonthly over 15 January to 20 June: 2 whole periods plus 35 odd
  // days, giving 2 + 35/60.
  const PeriodsCase cases[] = {
      // 1 January to 1 March 2024: 60 days.
      {"daily", D(2024, 1, 1), D(2024, 3, 1), kDaily, 1, false, 60, 60, 59, 60, 60},
      {"weekly", D(2024, 1, 1), D(2024, 3, 1), kWeekly, 1, false, 60.0L / 7, 60, 53, 4, 8},
      {"biweekly", D(2024, 1, 1), D(2024, 3, 1), kBiWeekly, 1, false, 60.0L / 14, 60, 46, 4, 4},
      {"four-weekly", D(2024, 1, 1), D(2024, 3, 1), kFourWeekly, 1, false, 60.0L / 28, 60, 32, 4, 2},
      // Back from 1 March: 15 Feb, 1 Feb, 15 Jan stay on or after 10 January.
      {"twice monthly 1st & 15th", D(2024, 1, 10), D(2024, 3, 1), kTwiceMonthly, 0, false, 3 + 5.0L / 15, 51,
       5, 5, 3},
      {"twice monthly 1st & 16th", D(2024, 1, 10), D(2024, 3, 1), kTwiceMonthly, 1, false, 3 + 6.0L / 15, 51,
       6, 6, 3},
      {"twice monthly, no payment day in between", D(2024, 3, 5), D(2024, 3, 12), kTwiceMonthly, 0, false,
       7.0L / 15, 7, 0, 7, 0},
      // Friday 13 September 2024 stands for Sunday 15 September when shifted.
      {"twice monthly shifted", D(2024, 9, 1), D(2024, 9, 13), kTwiceMonthly, 0, true, 1, 12, 0, 0, 1},
      {"twice monthly not shifted", D(2024, 9, 1), D(2024, 9, 13), kTwiceMonthly, 0, false, 12.0L / 15, 12, 0,
       12, 0},
      {"twice monthly 1st & 3rd Monday", D(2024, 6, 3), D(2024, 7, 15), kTwiceMonthly, 3, false, 3, 42, 0, 0,
       3},
      {"twice monthly 15th & last day", D(2024, 1, 10), D(2024, 3, 31), kTwiceMonthly, 2, false,
       5 + 5.0L / 15, 81, 5, 5, 5},
      // 20 January counts as the 15th: back to 1 January 1600, then off the calendar.
      {"twice monthly from the first day of the calendar", D(1600, 1, 1), D(1600, 1, 20), kTwiceMonthly, 0,
       false, 1, 19, 0, 0, 1},
      // 15 January to 20 March 2024: 2 months 5 days.
      {"monthly", D(2024, 1, 15), D(2024, 3, 20), kMonthly, 1, false, 2 + 5.0L / 30, 65, 36, 5, 2},
      {"monthly, month end to month end", D(2023, 1, 31), D(2023, 4, 30), kMonthly, 1, false, 3, 89, 58, 0,
       3},
      // 15 January to 30 April 2023: the whole months start at 31 January.
      {"monthly to a month end", D(2023, 1, 15), D(2023, 4, 30), kMonthly, 1, false, 3 + 16.0L / 30, 105, 74,
       16, 3},
      {"monthly from a month end", D(2023, 1, 31), D(2023, 3, 15), kMonthly, 1, false, 1 + 15.0L / 30, 43, 15,
       15, 1},
      {"monthly, less than a month", D(2024, 4, 10), D(2024, 4, 30), kMonthly, 1, false, 20.0L / 30, 20, 0,
       20, 0},
      // 15 January to 20 June 2024: 5 months 5 days.
      {"bimonthly", D(2024, 1, 15), D(2024, 6, 20), kBiMonthly, 1, false, 2 + 35.0L / 60, 157, 96, 35, 2},
      {"quarterly", D(2024, 1, 15), D(2024, 6, 20), kQuarterly, 1, false, 1 + 65.0L / 90, 157, 65, 65, 1},
      // 15 April to 30 June 2024: 2 months 15 days.
      {"quarterly to a month end", D(2024, 4, 15), D(2024, 6, 30), kQuarterly, 1, false, 75.0L / 90, 76, 0,
       75, 0},
      {"quarterly, month ends", D(2024, 1, 31), D(2024, 7, 31), kQuarterly, 1, false, 2, 182, 91, 0, 2},
      // 10 March 2023 to 25 January 2025: 1 year 10 months 15 days.
      {"semiannual", D(2023, 3, 10), D(2025, 1, 25), kSemiannually, 1, false, 3 + 135.0L / 180, 687, 503, 135,
       3},
      {"semiannual, whole periods", D(2023, 11, 15), D(2024, 5, 15), kSemiannually, 1, false, 1, 182, 0, 0,
       1},
      {"semiannual, month ends", D(2024, 6, 30), D(2024, 12, 31), kSemiannually, 1, false, 1, 184, 1, 0, 1},
      // 15 December 2022 to 31 December 2023: 1 year 0 months 16 days.
      {"semiannual to a month end", D(2022, 12, 15), D(2023, 12, 31), kSemiannually, 1, false,
       2 + 16.0L / 180, 381, 198, 16, 2},
      // 15 March 2022 to 20 June 2024: 2 years 3 months 5 days.
      {"annual", D(2022, 3, 15), D(2024, 6, 20), kAnnually, 1, false, 2 + 97.0L / 360, 828, 97, 97, 2},
      {"annual, whole years", D(2023, 7, 1), D(2024, 7, 1), kAnnually, 1, false, 1, 366, 0, 0, 1},
      {"annual, month ends", D(2024, 2, 29), D(2025, 2, 28), kAnnually, 1, false, 1, 365, 0, 0, 1},
      {"annual, less than a year", D(2024, 3, 1), D(2024, 9, 1), kAnnually, 1, false, 184.0L / 360, 184, 184,
       184, 0},
      {"unknown frequency counts days", D(2024, 1, 1), D(2024, 3, 1), 0, 1, false, 60, 60, 59, 60, 60},
  };
  // Each case uses a fresh DateMath, so results from one case cannot satisfy the next.
  for (const PeriodsCase& c : cases)
    CheckPeriods(c);
}

TEST(DateMathPeriodsBetween, EqualReversedOrBadDatesGiveZero) {
  // Covers every known frequency, 1 to 10.
  for (int frequency = 1; frequency <= 10; ++frequency) {
    SCOPED_TRACE(frequency);
    const DayNumber day = D(2024, 5, 15);
    CheckPeriods({"equal", day, day, frequency, 1, false, 0, 0, 0, 0, 0});
    CheckPeriods({"reversed", D(2024, 9, 1), D(2024, 1, 1), frequency, 1, false, 0, 0, 0, 0, 0});
    CheckPeriods({"bad start", BadDate, day, frequency, 1, false, 0, 0, 0, 0, 0});
    // kLastDayNumber + 1 is one past 31 December 3999, so the end date is invalid.
    CheckPeriods({"bad end", day, kLastDayNumber + 1, frequency, 1, false, 0, 0, 0, 0, 0});
  }
}

TEST(DateMathPeriodsBetween, TwiceMonthlyCountTerminatesForAnyRule) {
  DateMath dm;
  // An unknown rule has no payment days: the whole span is odd days.
  dm.TwiceMonthlyRule = 200;
  // 60 odd days over the 15-day nominal period gives 60/15 = 4.
  EXPECT_NEAR(static_cast<double>(dm.PeriodsBetween(D(2024, 1, 1), D(2024, 3, 1), kTwiceMonthly)), 4.0,
              1e-12);
  EXPECT_EQ(dm.OddDays, 60);
  // Across the whole calendar: 2400 years of 24 payment days (shifted, 31
  // December 3999 stands for 1 January 4000, so 15 December 3999 counts).
  dm.TwiceMonthlyRule = 0;
  dm.TwiceMonthlyShift = 1;
  // Day 0 through kLastDayNumber spans the whole calendar. The count must finish and land exactly
  // on 24 payment days a year.
  EXPECT_EQ(static_cast<int>(dm.PeriodsBetween(0, kLastDayNumber, kTwiceMonthly)), 2400 * 24);
  EXPECT_EQ(dm.OddDays, 0);
  // Not shifted, 31 December counts as the 15th and the walk starts at 1 December.
  dm.TwiceMonthlyShift = 0;
  // Without the shift, one payment day fewer is counted, so the result is 57,599.
  EXPECT_EQ(static_cast<int>(dm.PeriodsBetween(0, kLastDayNumber, kTwiceMonthly)), 2400 * 24 - 1);
}

// ---- Bad dates ----------------------------------------------------------------------------

TEST(DateMathBadDates, StepsFromABadDateGiveBadDate) {
  DateMath dm;
  // Covers BadDate, a negative number, one past the calendar's end, and both int extremes. The
  // extremes check that stepping from them does not overflow into a valid day.
  for (DayNumber bad : {BadDate, -7, kLastDayNumber + 1, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(bad);
    // Frequencies 0 and 11 are included alongside 1 to 10, as are all four weekend rules.
    for (int frequency = 0; frequency <= 11; ++frequency) {
      for (int rule = 0; rule <= 3; ++rule) {
        EXPECT_EQ(dm.NextDate(frequency, bad, rule, 0), BadDate);
        EXPECT_EQ(DateMath::NextMonthEndDate(frequency, bad, rule, 0), BadDate);
        EXPECT_EQ(dm.PreviousScheduleDate(frequency, bad, rule, 0), BadDate);
      }
      EXPECT_EQ(DateMath::PreviousDate(frequency, bad, true, 1), BadDate);
    }
    // All 13 twice-monthly rules are checked, with shift on forward and off backward.
    for (int rule = 0; rule <= 12; ++rule) {
      EXPECT_EQ(DateMath::TwiceMonthlyStep(StepDirection::Forward, bad, true, rule), BadDate);
      EXPECT_EQ(DateMath::TwiceMonthlyStep(StepDirection::Backward, bad, false, rule), BadDate);
    }
    EXPECT_EQ(DateMath::AdjustForWeekend(bad, kClosestDay), BadDate);
    EXPECT_EQ(DateMath::EndOfMonth(bad), BadDate);
    EXPECT_EQ(DateMath::AddYears(bad, 1), BadDate);
    EXPECT_FALSE(DateMath::IsEndOfMonth(bad));
    EXPECT_EQ(DateMath::BondDays(bad, D(2024, 1, 1), 0), 0);
  }
  // NextDate on bad input leaves LastMonth untouched, so a failed step does not disturb the
  // schedule's month.
  EXPECT_EQ(dm.LastMonth, 0);  // nothing was produced
}

TEST(DateMathBadDates, StepsOffTheCalendarGiveBadDate) {
  // Each step here starts on a valid date and would end past 31 December 3999 or before 1 January
  // 1600, so the result is BadDate rather than a clamped date.
  DateMath dm;
  EXPECT_EQ(dm.NextDate(kMonthly, D(3999, 12, 15), kNoAdjustment, 0), BadDate);
  EXPECT_EQ(dm.NextDate(kAnnually, D(3999, 2, 28), kNoAdjustment, 0), BadDate);
  EXPECT_EQ(dm.NextDate(kDaily, D(3999, 12, 31), kNoAdjustment, 0), BadDate);
  EXPECT_EQ(dm.NextDate(kTwiceMonthly, D(3999, 12, 20), kNoAdjustment, 0), BadDate);
  EXPECT_EQ(DateMath::PreviousDate(kQuarterly, D(1600, 2, 15), true, 1), BadDate);
  EXPECT_EQ(DateMath::PreviousDate(kWeekly, D(1600, 1, 6), true, 1), BadDate);
}

}  // namespace
}  // namespace quandrel
