#include "core/bonds/fixed_income_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "core/calculator/typed_value.h"
#include "core/foundation/coded_error.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"
#include "core/foundation/mask_format.h"
#include "core/report/recording_canvas.h"
#include "support/error_code.h"
#include "support/shell_fixture.h"

// Where the expected values come from:
// - "help": the worked examples of the common spreadsheet functions PRICE,
//   YIELD, DISC, PRICEDISC, YIELDDISC, PRICEMAT, YIELDMAT, ACCRINTM,
//   TBILLPRICE, TBILLYIELD, TBILLEQ and DURATION/MDURATION, the same that
//   pin the bond equations (fixed_income_equation_test.cpp), here reached
//   through the calculator's pages;
// - "QuantLib": the QuantLib cases of the equation test, through the page;
// - "hand": worked from the rule stated beside the case.

namespace quandrel {
namespace {

namespace f = bond_field;
using testing::ErrorCode;

constexpr int kNasd = 0, kAct360 = 1, kAct365 = 2, kActAct = 3;
// CouponFrequencies positions.
constexpr int kMonthly = 0, kQuarterly = 2, kSemiannual = 3;

DayNumber Ymd(int year, int month, int day) {
  return DateFromDMY(day, month, year);
}

class FixedIncomeTest : public ::testing::Test, protected testing::ShellFixture {
 protected:
  FixedIncomeTest() { model.SetTitle("Fixed Income/Bond Calculator 1"); }

  CalculationRecord& r = model.Calculation;
  FixedIncomeModel model{services};

  // The coupon page: price or yield (one of them 0), dates, coupon rate,
  // redemption 100 and call price 100, semiannual unless told.
  void EnterCoupon(double price, double yield, DayNumber settlement, DayNumber maturity, double coupon,
                   int basis = kNasd, int frequency = kSemiannual) {
    model.SetActivePage(bond_page::Coupon);
    r.SetReal(f::Price, price);
    r.SetReal(f::Yield, yield);
    r.SetDate(f::SettlementDate, settlement);
    r.SetDate(f::CallDate, maturity);
    r.SetDate(f::MaturityDate, maturity);
    r.SetReal(f::CouponRate, coupon);
    r.SetReal(f::Redemption, 100);
    r.SetReal(f::CallPrice, 100);
    r.SetChoice(f::Frequency, frequency);
    r.SetChoice(f::DayCount, basis);
  }
  void EnterDiscount(double price, double rate, DayNumber settlement, DayNumber maturity, int basis) {
    model.SetActivePage(bond_page::Discount);
    r.SetReal(f::DiscPrice, price);
    r.SetReal(f::DiscRate, rate);
    r.SetDate(f::DiscSettlementDate, settlement);
    r.SetDate(f::DiscCallDate, maturity);
    r.SetDate(f::DiscMaturityDate, maturity);
    r.SetReal(f::DiscRedemption, 100);
    r.SetReal(f::DiscCallPrice, 100);
    r.SetChoice(f::DiscDayCount, basis);
  }
  void EnterAtMaturity(double price, double yield, DayNumber issue, DayNumber settlement, DayNumber maturity,
                       double rate, int basis) {
    model.SetActivePage(bond_page::AtMaturity);
    r.SetReal(f::MatPrice, price);
    r.SetReal(f::MatYield, yield);
    r.SetDate(f::MatIssueDate, issue);
    r.SetDate(f::MatSettlementDate, settlement);
    r.SetDate(f::MatMaturityDate, maturity);
    r.SetReal(f::MatRate, rate);
    r.SetChoice(f::MatDayCount, basis);
  }
  void EnterTBill(double price, double rate, DayNumber settlement, DayNumber maturity) {
    model.SetActivePage(bond_page::TBill);
    r.SetReal(f::TBPrice, price);
    r.SetReal(f::TBDiscountRate, rate);
    r.SetDate(f::TBSettlementDate, settlement);
    r.SetDate(f::TBMaturityDate, maturity);
  }

  double Real(std::string_view id) const { return r.Real(id); }
  double Wide(std::string_view id) const { return static_cast<double>(r.ExtendedValue(id)); }
};

// ---- Publisher's values and defaults ----------------------------------------------

TEST_F(FixedIncomeTest, PublishersValues) {
  // Today is Thursday 1 January 2026: three days on is a Sunday, so every
  // page settles on Monday 5 January; the call and maturity dates, a day
  // after the unmoved settlement, are then a year and two years on.
  for (auto [settlement, call, maturity] :
       {std::tuple{f::SettlementDate, f::CallDate, f::MaturityDate},
        std::tuple{f::DiscSettlementDate, f::DiscCallDate, f::DiscMaturityDate},
        std::tuple{f::MatSettlementDate, f::MatMaturityDate, f::MatMaturityDate},
        std::tuple{f::TBSettlementDate, f::TBMaturityDate, f::TBMaturityDate}}) {
    SCOPED_TRACE(std::string(settlement));
    EXPECT_EQ(r.Date(settlement), Ymd(2026, 1, 5));
    EXPECT_EQ(r.Date(maturity), Ymd(2028, 1, 5));
    if (call != maturity) {
      EXPECT_EQ(r.Date(call), Ymd(2027, 1, 5));
    }
  }
  EXPECT_EQ(r.Date(f::MatIssueDate), Ymd(2026, 1, 1));
  EXPECT_EQ(r.Date(f::PreviousCoupon), Ymd(2026, 1, 1));
  EXPECT_EQ(r.Date(f::NextCoupon), Ymd(2026, 1, 1));
  EXPECT_FLOAT_EQ(static_cast<float>(Real(f::CouponRate)), 5.0f);
  EXPECT_EQ(Real(f::MatRate), 0);
  for (std::string_view id : {f::Redemption, f::CallPrice, f::DiscRedemption, f::DiscCallPrice, f::Quantity,
                              f::DiscQuantity, f::MatQuantity, f::TBQuantity}) {
    EXPECT_EQ(Real(id), 100) << id;
  }
  for (std::string_view id :
       {f::Price, f::DiscPrice, f::MatPrice, f::TBPrice, f::TBDiscountRate, f::PresentValue}) {
    EXPECT_EQ(Real(id), 0) << id;
  }
  EXPECT_EQ(r.ChoiceText(f::Frequency), "Semiannually");
  EXPECT_EQ(r.ChoiceText(f::DayCount), "30/360 NASD");
  EXPECT_EQ(r.ChoiceText(f::DiscDayCount), "30/360 NASD");
  EXPECT_EQ(r.ChoiceText(f::MatDayCount), "30/360 NASD");
  EXPECT_EQ(r.Integer(f::BasisPoints), 100);
  EXPECT_EQ(model.SolvedFor(), FixedIncomeModel::kSolvedNothing);
  EXPECT_EQ(model.SolvedField(), "");

  const CalculationRecord& local = model.Options.localDefaults;
  EXPECT_EQ(local.Real(f::DefaultCouponRate), 0);
  EXPECT_EQ(local.Real(f::DefaultRedemption), 0);
  EXPECT_EQ(local.ChoiceText(f::DefaultFrequency), "Semiannually");
  EXPECT_EQ(local.ChoiceText(f::DefaultDayCount), "30/360 NASD");
  EXPECT_EQ(local.Integer(f::DaysToSettlement), 3);
  EXPECT_EQ(local.Spec(f::DaysToSettlement).group, "  &Other Option : ");
  EXPECT_EQ(model.Options.openWith, OpenWith::LastEntered);
  EXPECT_EQ(model.Options.defaultsFrom, DefaultsFrom::Publisher);
}

TEST(FixedIncomeOpening, SettlementMovesOffTheWeekend) {
  struct Case {
    DayNumber today, settlement, call, maturity;
  };
  const Case cases[] = {
      // Monday: Thursday settles, the call and maturity a day later.
      {Ymd(2026, 1, 5), Ymd(2026, 1, 8), Ymd(2026, 1, 9), Ymd(2026, 1, 9)},
      // Friday: Monday, nothing moves; the call and maturity are Tuesday.
      {Ymd(2026, 1, 2), Ymd(2026, 1, 5), Ymd(2026, 1, 6), Ymd(2026, 1, 6)},
      // Wednesday: Saturday becomes Monday, past the call and maturity (Sunday).
      {Ymd(2025, 12, 31), Ymd(2026, 1, 5), Ymd(2027, 1, 5), Ymd(2028, 1, 5)},
      // Thursday: Sunday becomes Monday, onto the call and maturity.
      {Ymd(2026, 1, 1), Ymd(2026, 1, 5), Ymd(2027, 1, 5), Ymd(2028, 1, 5)},
      // Settled on Monday 29 February 2016, the call and maturity years fall
      // on the last day of February.
      {Ymd(2016, 2, 25), Ymd(2016, 2, 29), Ymd(2017, 2, 28), Ymd(2018, 2, 28)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DateText("yyyy-mm-dd", c.today));
    testing::ShellFixture fixture;
    FixedTodayScope today(c.today);
    FixedIncomeModel model{fixture.services};
    EXPECT_EQ(model.Calculation.Date(f::SettlementDate), c.settlement);
    EXPECT_EQ(model.Calculation.Date(f::CallDate), c.call);
    EXPECT_EQ(model.Calculation.Date(f::MaturityDate), c.maturity);
    EXPECT_EQ(model.Calculation.Date(f::TBSettlementDate), c.settlement);
    EXPECT_EQ(model.Calculation.Date(f::TBMaturityDate), c.maturity);
    // Reset gives the same dates again.
    model.Calculation.SetDate(f::SettlementDate, Ymd(2030, 6, 3));
    model.Reset();
    EXPECT_EQ(model.Calculation.Date(f::SettlementDate), c.settlement);
    EXPECT_EQ(model.Calculation.Date(f::CallDate), c.call);
  }
}

TEST_F(FixedIncomeTest, GlobalDefaultsSetTheDayCountsRateAndMonthlyCoupons) {
  settings.SetInteger(Setting::FixedIncomeRateBasis, kActAct);
  settings.SetReal(Setting::DefaultAnnualRate, 6.5);
  r.SetChoice(f::Frequency, kQuarterly);
  model.ApplyGlobalDefaults();
  EXPECT_EQ(r.Choice(f::DayCount), kActAct);
  EXPECT_EQ(r.Choice(f::DiscDayCount), kActAct);
  EXPECT_EQ(r.Choice(f::MatDayCount), kActAct);
  EXPECT_FLOAT_EQ(static_cast<float>(Real(f::CouponRate)), 6.5f);
  EXPECT_EQ(Real(f::MatRate), 0);
  EXPECT_EQ(r.ChoiceText(f::Frequency), "Monthly");
  EXPECT_EQ(r.Choice(f::Frequency), kMonthly);
  // A damaged global day count leaves the pages as they were.
  settings.SetInteger(Setting::FixedIncomeRateBasis, 9);
  model.ApplyGlobalDefaults();
  EXPECT_EQ(r.Choice(f::DayCount), kActAct);
}

TEST_F(FixedIncomeTest, LocalDefaultsSetTheRateFrequencyDayCountsAndDates) {
  CalculationRecord& local = model.Options.localDefaults;
  local.SetReal(f::DefaultCouponRate, 4.25);
  local.SetReal(f::DefaultRedemption, 95);
  local.SetChoice(f::DefaultFrequency, kQuarterly);
  local.SetChoice(f::DefaultDayCount, kAct365);
  local.SetInteger(f::DaysToSettlement, 5);
  model.ApplyLocalDefaults();
  EXPECT_FLOAT_EQ(static_cast<float>(Real(f::CouponRate)), 4.25f);
  EXPECT_EQ(r.ChoiceText(f::Frequency), "Quarterly");
  EXPECT_EQ(r.Choice(f::DayCount), kAct365);
  EXPECT_EQ(r.Choice(f::DiscDayCount), kAct365);
  EXPECT_EQ(r.Choice(f::MatDayCount), kAct365);
  // The local redemption value is kept with the options only.
  EXPECT_EQ(Real(f::Redemption), 100);
  EXPECT_EQ(Real(f::DiscRedemption), 100);
  // Today + 5 settles every page, with call and maturity the day after.
  for (std::string_view id :
       {f::SettlementDate, f::DiscSettlementDate, f::MatSettlementDate, f::TBSettlementDate}) {
    EXPECT_EQ(r.Date(id), Ymd(2026, 1, 6)) << id;
  }
  for (std::string_view id : {f::CallDate, f::MaturityDate, f::DiscCallDate, f::DiscMaturityDate,
                              f::MatMaturityDate, f::TBMaturityDate}) {
    EXPECT_EQ(r.Date(id), Ymd(2026, 1, 7)) << id;
  }
  EXPECT_EQ(r.Date(f::MatIssueDate), Ymd(2026, 1, 1));
}

// ---- Coupon bonds ------------------------------------------------------------------

TEST_F(FixedIncomeTest, CouponBondPriceAndYieldMatchTheSpreadsheetHelp) {
  // PRICE(15 Feb 2008, 15 Nov 2017, 5.75%, 6.5%, 100, 2, 0) = 94.63436.
  EnterCoupon(0, 6.5, Ymd(2008, 2, 15), Ymd(2017, 11, 15), 5.75);
  model.Calculate();
  EXPECT_NEAR(Real(f::Price), 94.634361621322099, 1e-9);
  EXPECT_EQ(model.SolvedFor(), FixedIncomeModel::kSolvedPrice);
  EXPECT_EQ(model.SolvedField(), f::Price);
  // Hand: 15 Nov 2007 to 15 Feb 2008 is 90 days of 30/360; 20 coupons left.
  EXPECT_NEAR(Real(f::AccruedInterest), 100 * 0.0575 * 90 / 360, 1e-12);
  EXPECT_NEAR(Real(f::DirtyPrice), 94.634361621322099 + 1.4375, 1e-9);
  EXPECT_NEAR(Real(f::InterestThisPeriod), 2.875, 1e-12);
  EXPECT_EQ(r.Date(f::PreviousCoupon), Ymd(2007, 11, 15));
  EXPECT_EQ(r.Date(f::NextCoupon), Ymd(2008, 5, 15));
  EXPECT_EQ(Real(f::RemainingCoupons), 20);
  EXPECT_NEAR(Wide(f::CurrentYield), 5.75 / 94.634361621322099 * 100, 1e-9);
  // Called at par on the maturity date, the yield to call is the yield.
  EXPECT_NEAR(Wide(f::YieldToCall), 6.5, 1e-6);

  // YIELD(15 Feb 2008, 15 Nov 2016, 5.75%, 95.04287, 100, 2, 0) = 6.5%.
  EnterCoupon(95.04287, 0, Ymd(2008, 2, 15), Ymd(2016, 11, 15), 5.75);
  model.Calculate();
  EXPECT_NEAR(Wide(f::Yield), 6.5000006880754611, 1e-7);
  EXPECT_EQ(Real(f::Price), 95.04287);
  EXPECT_EQ(model.SolvedFor(), FixedIncomeModel::kSolvedYield);
  EXPECT_EQ(model.SolvedField(), f::Yield);
  EXPECT_TRUE(model.CalculationNotice().empty());
}

TEST_F(FixedIncomeTest, CouponBondPricesAndYieldsMatchQuantLib) {
  struct Case {
    const char* name;
    DayNumber settlement, maturity;
    int basis, frequency;
    double coupon, yield, clean, accrued;
  };
  const Case cases[] = {
      {"30/360 semiannual", Ymd(2010, 3, 10), Ymd(2025, 8, 15), kNasd, kSemiannual, 6, 7.25, 88.497643386737,
       0.416666666667},
      {"Act/Act semiannual", Ymd(2010, 3, 10), Ymd(2025, 8, 15), kActAct, kSemiannual, 6, 7.25,
       88.495688457336, 0.381215469613},
      {"30/360 monthly", Ymd(2011, 6, 20), Ymd(2016, 9, 15), kNasd, kMonthly, 7.2, 8, 96.586646385519,
       0.100000000000},
      {"Act/Act final period", Ymd(2019, 7, 1), Ymd(2019, 11, 15), kActAct, kSemiannual, 5, 6,
       99.630189258186, 0.638586956522},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The coupon rate is a single-precision field: 7.2 is kept as the float
    // nearest it, which moves the price by less than 1e-6.
    const double tolerance = c.coupon == 7.2 ? 1e-6 : 1e-9;
    EnterCoupon(0, c.yield, c.settlement, c.maturity, c.coupon, c.basis, c.frequency);
    model.Calculate();
    EXPECT_NEAR(Real(f::Price), c.clean, tolerance);
    EXPECT_NEAR(Real(f::AccruedInterest), c.accrued, tolerance);
    EXPECT_NEAR(Real(f::DirtyPrice), c.clean + c.accrued, tolerance);

    // The price back gives the yield (solved for: the yield is left at 0).
    r.SetReal(f::Yield, 0);
    r.SetReal(f::Price, c.clean);
    model.Calculate();
    EXPECT_NEAR(Wide(f::Yield), c.yield, 1e-6);
    EXPECT_EQ(model.SolvedField(), f::Yield);
  }
}

TEST_F(FixedIncomeTest, DurationsMatchTheSpreadsheetHelpWithinTheirStep) {
  // DURATION(1 Jan 2008, 1 Jan 2016, 8%, 9%, 2, 1) = 5.993775 and
  // MDURATION 5.73567, exact derivatives; the page takes the price change of
  // a 0.00001 yield step and shows four decimals.
  EnterCoupon(0, 9, Ymd(2008, 1, 1), Ymd(2016, 1, 1), 8, kActAct);
  model.Calculate();
  EXPECT_NEAR(Real(f::Duration), 5.993775, 3e-4);
  EXPECT_NEAR(Real(f::ModifiedDuration), 5.73567, 3e-4);
  // Hand, the step itself (equation test): 5.99355573 and 5.73546003.
  EXPECT_FLOAT_EQ(static_cast<float>(Real(f::Duration)), 5.9935557330332901f);
  EXPECT_FLOAT_EQ(static_cast<float>(Real(f::ModifiedDuration)), 5.7354600316108039f);
}

TEST_F(FixedIncomeTest, BasisPointChangeMovesThePriceByTheModifiedDuration) {
  // 100 basis points on a modified duration of 7 move a price of 100 by 7,
  // which is 7%: the first-order price change, -MD * bp / 10000 of the price.
  EXPECT_NEAR(static_cast<double>(FixedIncomeEquation::PriceSensitivity(100, 7) * 100), -7, 1e-15);

  EnterCoupon(0, 6.5, Ymd(2008, 2, 15), Ymd(2017, 11, 15), 5.75);
  struct Case {
    int basisPoints;
  };
  for (const Case c : {Case{100}, Case{25}, Case{-50}, Case{0}}) {
    SCOPED_TRACE(c.basisPoints);
    r.SetInteger(f::BasisPoints, c.basisPoints);
    model.Calculate();
    const double price = Real(f::Price);
    const double modified = Real(f::ModifiedDuration);  // held to a float
    EXPECT_NEAR(Real(f::PriceChange), -modified * c.basisPoints / 10000 * price, 1e-5);
    EXPECT_NEAR(Real(f::PercentChange), -modified * c.basisPoints / 100, 1e-5);
  }
  // The change is figured on the price without accrued interest: scaled to
  // the dirty price it predicts the repricing of one basis point to within
  // its second-order term.
  r.SetInteger(f::BasisPoints, 1);
  model.Calculate();
  const double price = Real(f::Price);
  const double dirty = Real(f::DirtyPrice);
  const double change = Real(f::PriceChange);
  r.SetReal(f::Yield, 6.51);
  model.Calculate();
  EXPECT_NEAR(Real(f::Price) - price, change * dirty / price, 1e-4);
}

TEST_F(FixedIncomeTest, SettlementOnACouponDateAccruesNothing) {
  // QuantLib: 4.5% semiannual at 5.1% from the coupon date 15 May 2012.
  EnterCoupon(0, 5.1, Ymd(2012, 5, 15), Ymd(2020, 11, 15), 4.5);
  model.Calculate();
  EXPECT_NEAR(Real(f::Price), 95.903164700484, 1e-9);
  EXPECT_EQ(Real(f::AccruedInterest), 0);
  EXPECT_NEAR(Real(f::DirtyPrice), 95.903164700484, 1e-9);
  EXPECT_EQ(r.Date(f::PreviousCoupon), Ymd(2012, 5, 15));
  EXPECT_EQ(r.Date(f::NextCoupon), Ymd(2012, 11, 15));
  EXPECT_EQ(Real(f::RemainingCoupons), 17);
  EXPECT_NEAR(Real(f::InterestThisPeriod), 2.25, 1e-12);
}

// ---- The other pages -----------------------------------------------------------------

TEST_F(FixedIncomeTest, DiscountedBondMatchesTheSpreadsheetHelp) {
  // PRICEDISC(16 Feb 2008, 1 Mar 2008, 5.25%, 100, 2) = 99.79583 (Act/360).
  EnterDiscount(0, 5.25, Ymd(2008, 2, 16), Ymd(2008, 3, 1), kAct360);
  model.Calculate();
  EXPECT_NEAR(Real(f::DiscPrice), 99.795833333333333, 1e-12);
  EXPECT_EQ(model.SolvedField(), f::DiscPrice);
  // Hand: the discount is RV - P, and the yields are (RV - P) / (P t).
  EXPECT_NEAR(static_cast<double>(model.DiscountAmount()), 100 - 99.795833333333333, 1e-12);
  EXPECT_EQ(r.Text(f::DiscAmount), "The discount expressed as an amount is: $0.20416667");
  EXPECT_NEAR(Wide(f::DiscYieldToMaturity),
              (100 - 99.795833333333333) / 99.795833333333333 / (14.0 / 360) * 100, 1e-10);
  EXPECT_NEAR(Wide(f::DiscYieldToCall), Wide(f::DiscYieldToMaturity), 1e-15);

  // YIELDDISC(16 Feb 2008, 1 Mar 2008, 99.795, 100, 2) = 0.052823.
  EnterDiscount(99.795, 0, Ymd(2008, 2, 16), Ymd(2008, 3, 1), kAct360);
  model.Calculate();
  EXPECT_NEAR(Wide(f::DiscYieldToMaturity), 5.2822571986858775, 1e-10);
  EXPECT_EQ(model.SolvedField(), f::DiscRate);
  EXPECT_NEAR(Wide(f::DiscRate), (100 - 99.795) / (14.0 / 360), 1e-10);

  // DISC(25 Jan 2007, 15 Jun 2007, 97.975, 100, 1) = 0.052420213 (Act/Act).
  EnterDiscount(97.975, 0, Ymd(2007, 1, 25), Ymd(2007, 6, 15), kActAct);
  model.Calculate();
  EXPECT_NEAR(Wide(f::DiscRate), 5.2420212765957447, 1e-10);
  EXPECT_EQ(r.Text(f::DiscAmount), "The discount expressed as an amount is: $2.02500000");
}

TEST_F(FixedIncomeTest, InterestAtMaturityMatchesTheSpreadsheetHelp) {
  // PRICEMAT(15 Feb 2008, 13 Apr 2008, 11 Nov 2007, 6.1%, 6.1%, 0) = 99.98449888.
  // The rate is a single-precision field (6.1 kept as its float).
  EnterAtMaturity(0, 6.1, Ymd(2007, 11, 11), Ymd(2008, 2, 15), Ymd(2008, 4, 13), 6.1, kNasd);
  model.Calculate();
  EXPECT_NEAR(Real(f::MatPrice), 99.984498875556949, 1e-6);
  EXPECT_EQ(model.SolvedField(), f::MatPrice);
  // Hand: 94 days (30/360) from issue to settlement, 152 to maturity.
  EXPECT_NEAR(Real(f::MatAccruedInterest), 6.1 * 94 / 360, 1e-6);
  EXPECT_NEAR(Real(f::MatInterestAtMaturity), 6.1 * 152 / 360, 1e-6);
  EXPECT_NEAR(Real(f::MatDirtyPrice), Real(f::MatPrice) + Real(f::MatAccruedInterest), 1e-12);

  // YIELDMAT(15 Mar 2008, 3 Nov 2008, 8 Nov 2007, 6.25%, 100.0123, 0) = 0.060954.
  EnterAtMaturity(100.0123, 0, Ymd(2007, 11, 8), Ymd(2008, 3, 15), Ymd(2008, 11, 3), 6.25, kNasd);
  model.Calculate();
  EXPECT_NEAR(Wide(f::MatYield), 6.0954333691538521, 1e-10);
  EXPECT_EQ(model.SolvedField(), f::MatYield);
  EXPECT_NEAR(Real(f::MatAccruedInterest), 6.25 * 127 / 360, 1e-12);
  EXPECT_NEAR(Real(f::MatInterestAtMaturity), 6.25 * 355 / 360, 1e-12);

  // ACCRINTM(1 Apr 2008, 15 Jun 2008, 10%, 1000, 3) = 20.54795: the interest
  // at maturity of 100 is a tenth of it. Bought on its issue date at a yield
  // equal to its rate, the certificate is priced at par and has accrued
  // nothing (hand).
  EnterAtMaturity(0, 10, Ymd(2008, 4, 1), Ymd(2008, 4, 1), Ymd(2008, 6, 15), 10, kAct365);
  model.Calculate();
  EXPECT_NEAR(Real(f::MatInterestAtMaturity), 2.0547945205479452, 1e-12);
  EXPECT_NEAR(Real(f::MatPrice), 100, 1e-12);
  EXPECT_EQ(Real(f::MatAccruedInterest), 0);
  EXPECT_NEAR(Real(f::MatDirtyPrice), 100, 1e-12);
}

TEST_F(FixedIncomeTest, TreasuryBillsMatchTheSpreadsheetHelp) {
  struct Case {
    const char* name;
    double price, rate;
    DayNumber settlement, maturity;
    double expectPrice, expectRate, expectYield, expectEquivalent;
  };
  const DayNumber s = Ymd(2008, 3, 31), m = Ymd(2008, 6, 1);
  // TBILLPRICE(31 Mar 2008, 1 Jun 2008, 9%) = 98.45; TBILLYIELD at 98.45 =
  // 0.091417; TBILLEQ at 9.14% = 0.094151. Hand: the equivalent yield at 9%
  // is 0.09 * 365/360 / (1 - 0.09 * 62/360); 182 days at 5% price
  // (1 - 0.05 * 182/360) * 100.
  const Case cases[] = {
      {"price from rate", 0, 9, s, m, 98.45, 9, 9.1416962925342814, 9.268664296597258},
      {"rate from price", 98.45, 0, s, m, 98.45, 9, 9.1416962925342814, 9.268664296597258},
      {"equivalent yield", 0, 9.14, s, m, 98.425888888888889, 9.14,
       (100 - 98.425888888888889) / 98.425888888888889 / (62.0 / 360) * 100, 9.4151493565943016},
      {"182 days", 0, 5, Ymd(2008, 1, 1), Ymd(2008, 7, 1), 97.472222222222222, 5,
       (100 - 97.472222222222222) / 97.472222222222222 / (182.0 / 360) * 100,
       0.05 * 365 / 360 / (1 - 0.05 * 182 / 360) * 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterTBill(c.price, c.rate, c.settlement, c.maturity);
    model.Calculate();
    EXPECT_NEAR(Real(f::TBPrice), c.expectPrice, 1e-12);
    EXPECT_NEAR(Real(f::TBDiscountRate), c.expectRate, 1e-12);
    EXPECT_NEAR(Wide(f::TBYield), c.expectYield, 1e-10);
    EXPECT_NEAR(Wide(f::TBEquivalentYield), c.expectEquivalent, 1e-10);
  }
  // 368 days is more than a T-bill's year.
  EnterTBill(0, 5, Ymd(2008, 1, 1), Ymd(2008, 1, 1) + 368);
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { model.Calculate(); }), 421);
}

// ---- What Calc solves for ------------------------------------------------------------

TEST_F(FixedIncomeTest, TheSolveRule) {
  const DayNumber s = Ymd(2008, 2, 15), m = Ymd(2017, 11, 15);
  constexpr double kPrice = 94.634361621322099;
  // The first Calc needs exactly one of the two.
  EnterCoupon(0, 0, s, m, 5.75);
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { model.Calculate(); }), 409);
  EnterCoupon(95, 6.5, s, m, 5.75);
  const CalculationRecord before = r;
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { model.Calculate(); }), 418);
  EXPECT_EQ(r, before);
  EXPECT_EQ(model.SolvedFor(), FixedIncomeModel::kSolvedNothing);

  struct Step {
    const char* name;
    double price, yield;
    int solvedFor;
    double expectPrice, expectYield;
  };
  const Step steps[] = {
      {"price from the yield", 0, 6.5, 7, kPrice, 6.5},
      // After a price solve a typed price with a yield solves the price again.
      {"typed price is overwritten", 120, 6.5, 7, kPrice, 6.5},
      // A zero yield solves the yield.
      {"zero yield", kPrice, 0, 8, kPrice, 6.5},
      // After a yield solve a typed yield with a price solves the yield again.
      {"typed yield is overwritten", kPrice, 9, 8, kPrice, 6.5},
      // A zero price solves the price.
      {"zero price", 0, 6.5, 7, kPrice, 6.5},
      // A yield under 0.1% is taken as the unknown.
      {"tiny yield", kPrice, 0.05, 8, kPrice, 6.5},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    r.SetReal(f::Price, step.price);
    r.SetReal(f::Yield, step.yield);
    model.Calculate();
    EXPECT_EQ(model.SolvedFor(), step.solvedFor);
    EXPECT_NEAR(Real(f::Price), step.expectPrice, 1e-6);
    EXPECT_NEAR(Wide(f::Yield), step.expectYield, 1e-6);
  }
  // Both zero after a Calc: the yield is solved for, and a zero price fails.
  r.SetReal(f::Price, 0);
  r.SetReal(f::Yield, 0);
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { model.Calculate(); }), 420);
  EXPECT_EQ(model.SolvedFor(), FixedIncomeModel::kSolvedYield);
}

TEST_F(FixedIncomeTest, WhatWasSolvedIsSharedByThePagesAndSurvivesResetAndFailures) {
  EnterCoupon(0, 6.5, Ymd(2008, 2, 15), Ymd(2017, 11, 15), 5.75);
  model.Calculate();
  EXPECT_EQ(model.SolvedField(), f::Price);
  // The T-bill page with both values: the price again, no 418.
  EnterTBill(50, 9, Ymd(2008, 3, 31), Ymd(2008, 6, 1));
  EXPECT_EQ(model.SolvedField(), f::TBPrice);
  model.Calculate();
  EXPECT_NEAR(Real(f::TBPrice), 98.45, 1e-12);
  for (int page : {0, 1, 2, 3}) {
    model.SetActivePage(page);
    EXPECT_NE(model.SolvedField(), "");
  }
  model.SetActivePage(bond_page::Discount);
  EXPECT_EQ(model.SolvedField(), f::DiscPrice);
  model.SetActivePage(bond_page::AtMaturity);
  EXPECT_EQ(model.SolvedField(), f::MatPrice);

  // A failed Calc keeps the mark.
  EnterTBill(0, 9, Ymd(2008, 6, 1), Ymd(2008, 3, 31));
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { model.Calculate(); }), 419);
  EXPECT_EQ(model.SolvedFor(), FixedIncomeModel::kSolvedPrice);
  // A yield solve on the T-bill page, then Reset: still the yield.
  EnterTBill(98.45, 0, Ymd(2008, 3, 31), Ymd(2008, 6, 1));
  model.Calculate();
  EXPECT_EQ(model.SolvedField(), f::TBDiscountRate);
  model.Reset();
  EXPECT_EQ(model.SolvedFor(), FixedIncomeModel::kSolvedYield);
  EXPECT_EQ(model.SolvedField(), f::TBDiscountRate);
}

// ---- Notes after Calc ------------------------------------------------------------------

TEST_F(FixedIncomeTest, NotesWhenAYieldIsNotFound) {
  const std::string premium =
      "The calculation results in a negative yield.\r\n"
      "This is due to the fact the bond is selling\r\n"
      "at a premium and the short amount of time\r\n";
  struct Case {
    const char* name;
    DayNumber settlement, call, maturity;
    double price, callPrice;
    std::string notice;
    double yield, yieldToCall;  // -1: a yield was found
  };
  const Case cases[] = {
      // A premium close to maturity needs a negative yield: the clean price
      // at a zero yield is only 102.5 - 100 * 0.05 * 136 / 360 = 100.61.
      // Called at par on maturity too, only the maturity note shows.
      {"yield to maturity", Ymd(2019, 10, 1), Ymd(2019, 11, 15), Ymd(2019, 11, 15), 102, 100,
       "NOTE: Yield-to-Maturity is not calculated.\r\n" + premium + "remaining until the maturity date.", 0,
       0},
      // Ten years to maturity, called at par a month and a half away.
      {"yield to call", Ymd(2019, 10, 1), Ymd(2019, 11, 15), Ymd(2029, 11, 15), 102, 100,
       "NOTE: Yield-to-Call is not calculated.\r\n" + premium + "remaining until the call date.", -1, 0},
      // A call the next day at twice the price has no yield the search can
      // reach.
      {"either", Ymd(2019, 3, 1), Ymd(2019, 3, 2), Ymd(2029, 3, 1), 50, 100,
       "NOTE: Either the yield-to-call or the\r\nyield-to-maturity has not been calculated, or both.", -1, 0},
      {"none", Ymd(2019, 3, 1), Ymd(2024, 3, 1), Ymd(2029, 3, 1), 98, 101, "", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterCoupon(c.price, 0, c.settlement, c.maturity, 5);
    r.SetDate(f::CallDate, c.call);
    r.SetReal(f::CallPrice, c.callPrice);
    model.Calculate();  // a search that fails is no error
    EXPECT_EQ(model.CalculationNotice(), c.notice);
    if (c.yield >= 0) {
      EXPECT_EQ(Wide(f::Yield), c.yield);
      // Without a yield, the dirty price is the price and its accrued interest.
      EXPECT_NEAR(Real(f::DirtyPrice), c.price + Real(f::AccruedInterest), 1e-12);
      EXPECT_EQ(Real(f::Duration), 0);
    } else {
      EXPECT_GT(Wide(f::Yield), 0);
    }
    if (c.yieldToCall >= 0) {
      EXPECT_EQ(Wide(f::YieldToCall), c.yieldToCall);
    } else {
      EXPECT_GT(Wide(f::YieldToCall), 0);
    }
  }
  // The notes belong to the coupon page's Calc.
  EnterTBill(0, 9, Ymd(2008, 3, 31), Ymd(2008, 6, 1));
  model.Calculate();
  EXPECT_EQ(model.CalculationNotice(), "");
}

// ---- Holdings ---------------------------------------------------------------------------

TEST_F(FixedIncomeTest, CouponBondsAreHeldInWholeNumbersTheOtherPagesAsTyped) {
  struct Case {
    int page;
    double quantity, expectQuantity;
  };
  const Case cases[] = {
      {bond_page::Coupon, 2.6, 3},  {bond_page::Coupon, 2.5, 2},     {bond_page::Coupon, 3.5, 4},
      {bond_page::Coupon, 0.4, 0},  {bond_page::Discount, 2.6, 2.6}, {bond_page::AtMaturity, 2.6, 2.6},
      {bond_page::TBill, 2.6, 2.6}, {bond_page::TBill, 2.5, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " " + std::to_string(c.quantity));
    std::string_view quantity, value, price, dirty, accrual;
    switch (c.page) {
      case bond_page::Coupon:
        EnterCoupon(0, 6.5, Ymd(2008, 2, 15), Ymd(2017, 11, 15), 5.75);
        quantity = f::Quantity, value = f::PresentValue, price = f::Price, dirty = f::DirtyPrice;
        accrual = f::PlusAccrual;
        break;
      case bond_page::Discount:
        EnterDiscount(0, 5.25, Ymd(2008, 2, 16), Ymd(2008, 3, 1), kAct360);
        quantity = f::DiscQuantity, value = f::DiscPresentValue, price = f::DiscPrice;
        break;
      case bond_page::AtMaturity:
        EnterAtMaturity(0, 6.25, Ymd(2007, 11, 8), Ymd(2008, 3, 15), Ymd(2008, 11, 3), 6.25, kNasd);
        quantity = f::MatQuantity, value = f::MatPresentValue, price = f::MatPrice, dirty = f::MatDirtyPrice;
        accrual = f::MatPlusAccrual;
        break;
      default:
        EnterTBill(0, 9, Ymd(2008, 3, 31), Ymd(2008, 6, 1));
        quantity = f::TBQuantity, value = f::TBPresentValue, price = f::TBPrice;
        break;
    }
    r.SetReal(quantity, c.quantity);
    r.SetReal(value, 12345);
    model.Calculate();
    EXPECT_EQ(Real(quantity), c.expectQuantity);
    EXPECT_NEAR(Real(value), c.expectQuantity * Real(price), 1e-9);
    if (!accrual.empty()) {
      EXPECT_NEAR(Real(accrual), c.expectQuantity * Real(dirty), 1e-9);
    }
    // Without a quantity the present value gives it, unrounded.
    r.SetReal(quantity, 0);
    r.SetReal(value, 1000);
    model.Calculate();
    EXPECT_NEAR(Real(quantity), 1000 / Real(price), 1e-12);
    EXPECT_EQ(Real(value), 1000);
  }
}

TEST_F(FixedIncomeTest, LeavingAQuantityOrPresentValueKeepsTheOtherInStep) {
  EnterCoupon(0, 6.5, Ymd(2008, 2, 15), Ymd(2017, 11, 15), 5.75);
  model.Calculate();
  const double price = Real(f::Price);
  const double dirty = Real(f::DirtyPrice);
  r.SetReal(f::Quantity, 7.5);
  EXPECT_EQ(model.FieldChanged(f::Quantity), "");
  EXPECT_NEAR(Real(f::PresentValue), 7.5 * price, 1e-9);
  EXPECT_NEAR(Real(f::PlusAccrual), 7.5 * dirty, 1e-9);
  r.SetReal(f::PresentValue, 10000);
  EXPECT_EQ(model.FieldChanged(f::PresentValue), "");
  EXPECT_NEAR(Real(f::Quantity), 10000 / price, 1e-9);
  EXPECT_NEAR(Real(f::PlusAccrual), 10000 / price * dirty, 1e-6);
  // A present value the quantity field cannot show is refused, nothing moves.
  r.SetReal(f::Price, 0.00000001);
  r.SetReal(f::PresentValue, 999999999.99);
  const CalculationRecord before = r;
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { model.FieldChanged(f::PresentValue); }), 427);
  EXPECT_EQ(r, before);
  // Without a price a present value gives no quantity.
  r.SetReal(f::Price, 0);
  const CalculationRecord priceless = r;
  EXPECT_EQ(model.FieldChanged(f::PresentValue), "");
  EXPECT_EQ(r, priceless);

  // The T-bill page has no accrual.
  EnterTBill(0, 9, Ymd(2008, 3, 31), Ymd(2008, 6, 1));
  model.Calculate();
  r.SetReal(f::TBQuantity, 4);
  EXPECT_EQ(model.FieldChanged(f::TBQuantity), "");
  EXPECT_NEAR(Real(f::TBPresentValue), 4 * 98.45, 1e-9);
  EXPECT_EQ(model.LinkedFields(f::TBQuantity), std::vector<std::string_view>{f::TBPresentValue});
  EXPECT_EQ(model.LinkedFields(f::MatPresentValue),
            (std::vector<std::string_view>{f::MatQuantity, f::MatPlusAccrual}));
}

// ---- Dates in order ---------------------------------------------------------------------

TEST_F(FixedIncomeTest, LeavingADateKeepsThePageDatesInOrder) {
  struct Case {
    const char* name;
    std::string_view a, b, c;  // the page's dates in their order
    std::string_view changed;
    DayNumber typed;
    DayNumber expectA, expectB, expectC;
  };
  const DayNumber s = Ymd(2026, 3, 1), call = Ymd(2028, 3, 1), m = Ymd(2030, 3, 1);
  const Case cases[] = {
      // Settlement, call date, maturity of the coupon page.
      {"settlement after the maturity", f::SettlementDate, f::CallDate, f::MaturityDate, f::SettlementDate,
       Ymd(2031, 3, 2), Ymd(2031, 3, 2), Ymd(2031, 3, 3), Ymd(2031, 3, 3)},
      {"settlement after the call", f::SettlementDate, f::CallDate, f::MaturityDate, f::SettlementDate,
       Ymd(2029, 3, 2), Ymd(2029, 3, 2), Ymd(2029, 3, 3), m},
      {"settlement on the call date", f::SettlementDate, f::CallDate, f::MaturityDate, f::SettlementDate,
       call, call, call + 1, m},
      {"settlement in order", f::SettlementDate, f::CallDate, f::MaturityDate, f::SettlementDate,
       Ymd(2026, 6, 1), Ymd(2026, 6, 1), call, m},
      {"call before the settlement", f::SettlementDate, f::CallDate, f::MaturityDate, f::CallDate,
       Ymd(2026, 2, 1), Ymd(2026, 1, 31), Ymd(2026, 2, 1), m},
      {"call after the maturity", f::SettlementDate, f::CallDate, f::MaturityDate, f::CallDate,
       Ymd(2031, 3, 1), s, Ymd(2031, 3, 1), Ymd(2031, 3, 2)},
      {"call on the maturity", f::SettlementDate, f::CallDate, f::MaturityDate, f::CallDate, m, s, m, m},
      {"maturity before the call", f::SettlementDate, f::CallDate, f::MaturityDate, f::MaturityDate,
       Ymd(2028, 2, 1), s, Ymd(2028, 1, 31), Ymd(2028, 2, 1)},
      {"maturity before both", f::SettlementDate, f::CallDate, f::MaturityDate, f::MaturityDate,
       Ymd(2026, 1, 1), Ymd(2025, 12, 30), Ymd(2025, 12, 31), Ymd(2026, 1, 1)},
      // The discounted bond's page follows the same rules.
      {"discount settlement after the maturity", f::DiscSettlementDate, f::DiscCallDate, f::DiscMaturityDate,
       f::DiscSettlementDate, Ymd(2031, 3, 2), Ymd(2031, 3, 2), Ymd(2031, 3, 3), Ymd(2031, 3, 3)},
      {"discount maturity before the settlement", f::DiscSettlementDate, f::DiscCallDate, f::DiscMaturityDate,
       f::DiscMaturityDate, Ymd(2026, 2, 1), Ymd(2026, 1, 30), Ymd(2026, 1, 31), Ymd(2026, 2, 1)},
      // Issue, settlement and maturity of a certificate.
      {"issue after the settlement", f::MatIssueDate, f::MatSettlementDate, f::MatMaturityDate,
       f::MatIssueDate, Ymd(2029, 9, 1), Ymd(2029, 9, 1), Ymd(2029, 9, 1), m},
      {"issue after the maturity", f::MatIssueDate, f::MatSettlementDate, f::MatMaturityDate, f::MatIssueDate,
       Ymd(2031, 3, 1), Ymd(2031, 3, 1), Ymd(2031, 3, 1), Ymd(2031, 3, 2)},
      {"settlement before the issue", f::MatIssueDate, f::MatSettlementDate, f::MatMaturityDate,
       f::MatSettlementDate, Ymd(2025, 6, 1), Ymd(2025, 6, 1), Ymd(2025, 6, 1), m},
      {"certificate settlement after the maturity", f::MatIssueDate, f::MatSettlementDate, f::MatMaturityDate,
       f::MatSettlementDate, Ymd(2030, 3, 1), call, Ymd(2030, 3, 1), Ymd(2030, 3, 2)},
      {"certificate maturity before the settlement", f::MatIssueDate, f::MatSettlementDate,
       f::MatMaturityDate, f::MatMaturityDate, Ymd(2029, 1, 1), call, Ymd(2028, 12, 31), Ymd(2029, 1, 1)},
      {"certificate maturity before the issue", f::MatIssueDate, f::MatSettlementDate, f::MatMaturityDate,
       f::MatMaturityDate, Ymd(2028, 1, 1), Ymd(2027, 12, 31), Ymd(2027, 12, 31), Ymd(2028, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool issued = c.a == f::MatIssueDate;
    // Issue 1 March 2028 before settlement 1 March 2029 on the certificate
    // page, so that the dates are in order before the change.
    r.SetDate(c.a, issued ? call : s);
    r.SetDate(c.b, issued ? Ymd(2029, 3, 1) : call);
    r.SetDate(c.c, m);
    r.SetDate(c.changed, c.typed);
    EXPECT_EQ(model.FieldChanged(c.changed), "");
    EXPECT_EQ(r.Date(c.a), c.expectA);
    EXPECT_EQ(r.Date(c.b), c.expectB);
    EXPECT_EQ(r.Date(c.c), c.expectC);
  }
  // The T-bill page: settlement after the maturity, maturity before it.
  r.SetDate(f::TBSettlementDate, s);
  r.SetDate(f::TBMaturityDate, Ymd(2026, 6, 1));
  r.SetDate(f::TBSettlementDate, Ymd(2026, 7, 1));
  EXPECT_EQ(model.FieldChanged(f::TBSettlementDate), "");
  EXPECT_EQ(r.Date(f::TBMaturityDate), Ymd(2026, 7, 2));
  r.SetDate(f::TBMaturityDate, Ymd(2026, 5, 1));
  EXPECT_EQ(model.FieldChanged(f::TBMaturityDate), "");
  EXPECT_EQ(r.Date(f::TBSettlementDate), Ymd(2026, 4, 30));

  // A date that would leave the calendar moves nothing and says so.
  r.SetDate(f::TBSettlementDate, Ymd(3999, 12, 31));
  EXPECT_EQ(model.FieldChanged(f::TBSettlementDate), "The dates would leave the calendar (1600 to 3999).");
  EXPECT_EQ(r.Date(f::TBMaturityDate), Ymd(2026, 5, 1));
  // A bad date is ignored.
  r.SetDate(f::MaturityDate, BadDate);
  const CalculationRecord before = r;
  EXPECT_EQ(model.FieldChanged(f::MaturityDate), "");
  EXPECT_EQ(r, before);
  // Each date names the dates it may move.
  EXPECT_EQ(model.LinkedFields(f::SettlementDate),
            (std::vector<std::string_view>{f::CallDate, f::MaturityDate}));
  EXPECT_EQ(model.LinkedFields(f::MatIssueDate),
            (std::vector<std::string_view>{f::MatSettlementDate, f::MatMaturityDate}));
}

// ---- Errors -----------------------------------------------------------------------------

TEST_F(FixedIncomeTest, BadInputsGiveNumberedErrorsAndKeepThePage) {
  struct Case {
    const char* name;
    std::function<void()> enter;
    int code;
  };
  const DayNumber s = Ymd(2008, 2, 15), m = Ymd(2017, 11, 15);
  const Case cases[] = {
      {"settlement on maturity", [&] { EnterCoupon(0, 6.5, m, m, 5.75); }, 419},
      {"call date before settlement",
       [&] {
         EnterCoupon(0, 6.5, s, m, 5.75);
         r.SetDate(f::CallDate, s - 1);
       },
       419},
      {"zero redemption",
       [&] {
         EnterCoupon(0, 6.5, s, m, 5.75);
         r.SetReal(f::Redemption, 0);
       },
       420},
      {"zero call price",
       [&] {
         EnterCoupon(0, 6.5, s, m, 5.75);
         r.SetReal(f::CallPrice, 0);
       },
       420},
      {"zero coupon rate", [&] { EnterCoupon(0, 6.5, s, m, 0); }, 420},
      {"negative coupon rate", [&] { EnterCoupon(95, 0, s, m, -1); }, 420},
      // Neither value is above zero.
      {"negative price", [&] { EnterCoupon(-95, 0, s, m, 5.75); }, 409},
      {"yield too high to leave a price", [&] { EnterCoupon(0, 9999, s, m, 5.75); }, 427},
      {"yield wider than its field", [&] { EnterCoupon(0.0001, 0, s, m, 5.75); }, 427},
      {"discount leaving no price", [&] { EnterDiscount(0, 99, s, m, kNasd); }, 427},
      {"discount dates", [&] { EnterDiscount(0, 5, m, s, kNasd); }, 419},
      {"certificate without a rate", [&] { EnterAtMaturity(0, 5, s - 90, s, m, 0, kNasd); }, 420},
      {"certificate settled before issue", [&] { EnterAtMaturity(0, 5, s, s - 1, m, 5, kNasd); }, 419},
      {"T-bill over a year", [&] { EnterTBill(0, 5, s, s + 368); }, 421},
      {"T-bill above par", [&] { EnterTBill(101, 0, s, s + 90); }, 417},
      {"T-bill discount leaving no price", [&] { EnterTBill(0, 120, s, s + 360); }, 427},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixedIncomeModel fresh{services};
    fresh.SetTitle(model.Title());
    // Each case on a model that has not calculated yet.
    c.enter();
    fresh.SetActivePage(model.ActivePage());
    fresh.Calculation.CopyValuesFrom(r);
    const CalculationRecord before = fresh.Calculation;
    EXPECT_EQ(ErrorCode<EFinanceException>([&] { fresh.Calculate(); }), c.code);
    EXPECT_EQ(fresh.Calculation, before);
    EXPECT_EQ(fresh.SolvedFor(), FixedIncomeModel::kSolvedNothing);
  }
}

// The two values of each page that Calc solves between.
struct PageUnknowns {
  std::string_view price, yield;
};
constexpr PageUnknowns kUnknowns[] = {{f::Price, f::Yield},
                                      {f::DiscPrice, f::DiscRate},
                                      {f::MatPrice, f::MatYield},
                                      {f::TBPrice, f::TBDiscountRate}};

// Random inputs within every field's mask on every page: a numbered error
// with the page as it was, or numbers that fit their fields. A fixed seed
// keeps it the same run every time.
TEST(FixedIncomeProperty, EveryPageGivesANumberedErrorOrResultsThatFit) {
  testing::ShellFixture fixture;
  std::mt19937 random(20260101);
  const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  const auto number = [&](const FieldSpec& field) {
    const NumberMask mask = ParseNumberMask(field.mask);
    const int shape = pick(8);
    if (shape == 0) {
      return 0.0;
    }
    // Mostly amounts near par, sometimes as wide as the mask allows.
    const int digits = shape == 1 ? mask.wholeDigits : pick(std::min(mask.wholeDigits, 3) + 1);
    double value = 0;
    for (int d = 0; d < digits; ++d) {
      value = value * 10 + pick(10);
    }
    value += pick(1000) / 1000.0;
    return mask.signAllowed && pick(6) == 0 ? -value : value;
  };
  for (int page = 0; page < bond_page::Count; ++page) {
    int succeeded = 0;
    for (int n = 0; n < 300; ++n) {
      const std::string trace = "page " + std::to_string(page) + " case " + std::to_string(n);
      FixedIncomeModel model{fixture.services};
      model.SetActivePage(page);
      CalculationRecord& r = model.Calculation;
      const DayNumber base = Ymd(2026, 1, 1) + pick(3000);
      const int spread = std::array{40, 400, 8000}[static_cast<std::size_t>(pick(3))];
      std::array<DayNumber, bond_page::Count> lastDate{};
      for (std::size_t i = 0; i < r.Size(); ++i) {
        const FieldSpec& field = r.Fields()[i];
        if (!field.IsTyped()) {
          continue;
        }
        FieldValue& value = r.Value(i);
        switch (field.type) {
          case FieldType::Double:
          case FieldType::Single:
          case FieldType::ExtendedReal:
            value.number = KeptAs(field.type, number(field));
            value.extended = static_cast<Extended>(value.number);
            break;
          case FieldType::Int32:
            value.integer = static_cast<std::int32_t>(std::clamp(number(field), -9999.0, 9999.0));
            break;
          case FieldType::Date:
            // Mostly after the page's date before it (issue, settlement,
            // call, maturity), sometimes before.
            value.integer =
                (lastDate[field.page] == 0 ? base : lastDate[field.page]) + pick(spread) - spread / 8;
            lastDate[field.page] = value.integer;
            break;
          case FieldType::Choice:
            value.integer = pick(static_cast<int>(ItemsOf(field).size()));
            break;
          default:
            break;
        }
      }
      // Often one of the two values is left for Calc to find.
      if (pick(3) != 0) {
        const PageUnknowns unknowns = kUnknowns[page];
        r.SetReal(pick(2) == 0 ? unknowns.price : unknowns.yield, 0);
      }
      const CalculationRecord before = r;
      try {
        model.Calculate();
        ++succeeded;
      } catch (const ECodedError&) {
        ASSERT_EQ(r, before) << trace;
        continue;
      } catch (const std::exception& e) {
        FAIL() << trace << ": an error without a number: " << e.what();
      }
      for (std::size_t i = 0; i < r.Size(); ++i) {
        const FieldSpec& field = r.Fields()[i];
        if (field.IsNumber()) {
          const double value = field.type == FieldType::ExtendedReal
                                   ? static_cast<double>(r.Value(i).extended)
                                   : r.Value(i).number;
          ASSERT_TRUE(std::isfinite(value)) << trace << ' ' << field.id;
          ASSERT_TRUE(FitsPicture(field, value)) << trace << ' ' << field.id << " = " << value;
        }
      }
      EXPECT_NO_THROW(static_cast<void>(model.CopyText())) << trace;
      EXPECT_NO_THROW(static_cast<void>(model.ReportLines())) << trace;
    }
    EXPECT_GT(succeeded, 10) << "page " << page;
  }
}

// ---- Copy, report and settings --------------------------------------------------------

TEST_F(FixedIncomeTest, CopyTextOfTheCouponPage) {
  // PRICE(15 Feb 2008, 15 Nov 2017, 5.75%, 6.5%, 100, 2, 0) = 94.63436, held
  // as 2.6 bonds (3 once calculated).
  EnterCoupon(0, 6.5, Ymd(2008, 2, 15), Ymd(2017, 11, 15), 5.75);
  r.SetReal(f::Quantity, 2.6);
  model.Calculate();
  const std::string expected =
      "Fixed Income/Bond Calculator 1\r\n"
      "Bond w/Coupons\r\n"
      "\r\n"
      "Current Price?:                         $94.63436162\r\n"
      "Yield-to-Maturity (%):                 6.50000000000\r\n"
      "Settlement Date?:                         02/15/2008\r\n"
      "Call Date?:                               11/15/2017\r\n"
      "Maturity Date?:                           11/15/2017\r\n"
      "Coupon Rate? (%):                      5.75000000000\r\n"
      "Redemption Value (Par)?:               $100.00000000\r\n"
      "Callable at this Amount?:              $100.00000000\r\n"
      "Coupon Frequency?:                      Semiannually\r\n"
      "Day Count Method?:                       30/360 NASD\r\n"
      "\r\n"
      "Yield-to-Call (%):                     6.50000000118\r\n"
      "Dirty Price:                            $96.07186162\r\n"
      "Current Yield? (%):                    6.07601710572\r\n"
      "Accrued Interest:                        $1.43750000\r\n"
      "Interest this period:                    $2.87500000\r\n"
      "Previous Coupon Date:                     11/15/2007\r\n"
      "Next Coupon Date:                         05/15/2008\r\n"
      "Remaining Coupons:                              20.0\r\n"
      "Duration:                                     7.4161\r\n"
      "Modified Duration:                            7.1827\r\n"
      "\r\n"
      "\r\n"
      "Approximate price change per 100 basis point change\r\n"
      "($6.79731322) or -7.2%\r\n"
      "\r\n"
      "\r\n"
      "Present value of 3.0 bonds :\r\n"
      "$283.90 or with accrued interest $288.22\r\n";
  EXPECT_EQ(model.CopyText(), expected);
}

TEST_F(FixedIncomeTest, CopyTextAndReportOfTheOtherPages) {
  EnterTBill(0, 9, Ymd(2008, 3, 31), Ymd(2008, 6, 1));
  r.SetReal(f::TBQuantity, 2.5);
  model.Calculate();
  const std::string expected =
      "Fixed Income/Bond Calculator 1\r\n"
      "US T-bill\r\n"
      "\r\n"
      "Current Price?:                         $98.45000000\r\n"
      "Discount Rate? (%):                    9.00000000000\r\n"
      "\r\n"
      "Settlement Date?:                         03/31/2008\r\n"
      "Maturity Date?:                           06/01/2008\r\n"
      "Yield-to-Maturity (%):                 9.14169629253\r\n"
      "Bond Equivalent Yield?:                9.26866429660\r\n"
      "\r\n"
      "Present Value of 2.5 T bills:\r\n"
      "$246.13\r\n";
  EXPECT_EQ(model.CopyText(), expected);
  const auto lines = model.ReportLines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "\tCurrent Price?:         \t         $98.45000000");
  EXPECT_EQ(lines[3], "\tSettlement Date?:\t           03/31/2008");
  EXPECT_EQ(lines[8], "\tPresent Value of 2.5 T bills:");
  EXPECT_EQ(lines[9], "\t$246.13");

  EnterDiscount(0, 5.25, Ymd(2008, 2, 16), Ymd(2008, 3, 1), kAct360);
  model.Calculate();
  const std::string copied = model.CopyText();
  EXPECT_EQ(copied.substr(0, copied.find("Current")),
            "Fixed Income/Bond Calculator 1\r\nDiscounted or Zero Coupon Bond\r\n\r\n");
  EXPECT_NE(copied.find("\r\nRedemption Value (Par)?:               $100.00000000\r\n"
                        "Call Price?:                           $100.00000000\r\n"
                        "Day Count Method?:                           Act/360\r\n\r\n"),
            std::string::npos);
  EXPECT_NE(copied.find("\r\nPresent Value of 100.0 Bonds :\r\n$9,979.58\r\n"), std::string::npos);

  EnterAtMaturity(100.0123, 0, Ymd(2007, 11, 8), Ymd(2008, 3, 15), Ymd(2008, 11, 3), 6.25, kNasd);
  model.Calculate();
  const auto report = model.ReportLines();
  EXPECT_EQ(report[6], "\tRate? (%):              \t               6.2500");
  EXPECT_EQ(report.back().substr(0, 12), "\t$10,001.23 ");
  EXPECT_NE(
      model.CopyText().find("\r\nPresent Value of 100.0 securities:\r\n$10,001.23 or with accrued interest "
                            "$10,221.72\r\n"),
      std::string::npos);
}

TEST_F(FixedIncomeTest, TheReportShowsThePageUnderTheTitle) {
  EnterCoupon(0, 6.5, Ymd(2008, 2, 15), Ymd(2017, 11, 15), 5.75);
  model.Calculate();
  const auto lines = model.ReportLines();
  EXPECT_EQ(lines[0], "\tCurrent Price?:         \t         $94.63436162");
  EXPECT_EQ(lines[1], "\tYield-to-Maturity (%):  \t        6.50000000000");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[6], "\tCoupon Rate? (%):       \t               5.7500");
  EXPECT_EQ(lines[7], "\tRedemption Value (Par)?:\t              $100.00");
  EXPECT_EQ(lines[9], "\tCoupon Frequency?:                \t         Semiannually");

  RecordingCanvas canvas;
  model.PrintReport(canvas, FontSpec{}, 8.5);
  const auto& texts = canvas.Texts();
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "Fixed Income/Bond Calculator 1");
  EXPECT_EQ(texts[1].text, "Bond w/Coupons");
  EXPECT_GT(texts[1].top, texts[0].top);
  EXPECT_EQ(texts[2].text, "Current Price?:         ");
  EXPECT_GT(texts[2].top, texts[1].top);
  // Both headings are centred on the paper.
  EXPECT_NEAR(texts[0].x + texts[0].width / 2, 4.25, 1e-9);
  EXPECT_NEAR(texts[1].x + texts[1].width / 2, 4.25, 1e-9);
}

TEST_F(FixedIncomeTest, SettingsRoundTripUnderThePagesNames) {
  // A value on every page, each stored under its page's name.
  EnterCoupon(95.5, 0, Ymd(2008, 2, 15), Ymd(2017, 11, 15), 5.75, kActAct, kQuarterly);
  r.SetInteger(f::BasisPoints, 25);
  r.SetReal(f::Quantity, 12);
  r.SetReal(f::PresentValue, 1146);
  EnterDiscount(97.975, 0, Ymd(2007, 1, 25), Ymd(2007, 6, 15), kActAct);
  r.SetReal(f::DiscQuantity, 3);
  r.SetReal(f::DiscPresentValue, 293.925);
  EnterAtMaturity(100.0123, 0, Ymd(2007, 11, 8), Ymd(2008, 3, 15), Ymd(2008, 11, 3), 6.25, kNasd);
  r.SetReal(f::MatQuantity, 4);
  r.SetReal(f::MatPresentValue, 400.05);
  EnterTBill(0, 9, Ymd(2008, 3, 31), Ymd(2008, 6, 1));
  r.SetReal(f::TBQuantity, 5);
  r.SetReal(f::TBPresentValue, 492.25);
  model.Calculate();
  model.SaveLastCalculation();

  settings.SetCurrentKey("Fixed Income/Bond Calculator");
  struct Real {
    const char* name;
    double value;
  };
  for (const Real& v :
       {Real{"Current Price?:", 95.5}, Real{"Quantity", 12}, Real{"PV Summary", 1146},
        Real{"Disc Current Price?:", 97.975}, Real{"Disc Quantity", 3}, Real{"Disc PV Summary", 293.925},
        Real{"Mat Current Price?:", 100.0123}, Real{"Mat Rate? (%):", 6.25}, Real{"Mat Quantity", 4},
        Real{"Mat PV Summary", 400.05}, Real{"TB Current Price?:", 98.45}, Real{"TB Discount Rate? (%):", 9},
        Real{"TB Quantity", 5}, Real{"TB Present Value of ", 492.25}}) {
    EXPECT_EQ(settings.ReadReal(v.name, -1), v.value) << v.name;
  }
  EXPECT_FLOAT_EQ(static_cast<float>(settings.ReadReal("Coupon Rate? (%):", -1)), 5.75f);
  EXPECT_EQ(settings.ReadInteger("Basis change", -1), 25);
  EXPECT_EQ(settings.ReadInteger("Settlement Date?:", -1), Ymd(2008, 2, 15));
  EXPECT_EQ(settings.ReadInteger("Disc Settlement Date?:", -1), Ymd(2007, 1, 25));
  EXPECT_EQ(settings.ReadInteger("Mat Issue Date?:", -1), Ymd(2007, 11, 8));
  EXPECT_EQ(settings.ReadInteger("TB Maturity Date?:", -1), Ymd(2008, 6, 1));
  EXPECT_EQ(settings.ReadInteger("Coupon Frequency?:", -1), kQuarterly);
  EXPECT_EQ(settings.ReadInteger("Day Count Method?:", -1), kActAct);
  EXPECT_EQ(settings.ReadInteger("Disc Day Count Method?:", -1), kActAct);
  EXPECT_TRUE(settings.ValueExists("Yield-to-Maturity (%):"));
  EXPECT_TRUE(settings.ValueExists("Disc Discount Rate (%):"));
  EXPECT_TRUE(settings.ValueExists("Mat Yield-to-Maturity (%):"));
  // Results are not kept.
  for (const char* result : {"Yield-to-Call (%):", "Dirty Price:", "Disc Yield-to-Maturity (%):",
                             "TB Yield-to-Maturity (%):", "Bond Equivalent Yield?:", "plus accrual"}) {
    EXPECT_FALSE(settings.ValueExists(result)) << result;
  }

  FixedIncomeModel other{services};
  ASSERT_TRUE(other.LoadLastCalculation());
  for (std::size_t i = 0; i < r.Size(); ++i) {
    if (r.Fields()[i].stored) {
      EXPECT_EQ(other.Calculation.Value(i), r.Value(i)) << r.Fields()[i].id;
    }
  }

  // The options: "Default" and each local default's caption.
  CalculationRecord& local = model.Options.localDefaults;
  local.SetReal(f::DefaultCouponRate, 4.5);
  local.SetReal(f::DefaultRedemption, 1000);
  local.SetChoice(f::DefaultFrequency, kMonthly);
  local.SetChoice(f::DefaultDayCount, kAct365);
  local.SetInteger(f::DaysToSettlement, 1);
  model.SaveOptions();
  EXPECT_EQ(settings.ReadReal("Default&Coupon Rate? (%):", -1), 4.5);
  EXPECT_EQ(settings.ReadReal("DefaultRedemption (Par) Value?:", -1), 1000);
  EXPECT_EQ(settings.ReadInteger("DefaultCoupon Frequency?:", -1), kMonthly);
  EXPECT_EQ(settings.ReadInteger("DefaultDay Count Method?:", -1), kAct365);
  EXPECT_EQ(settings.ReadInteger("DefaultDays to Settlement?:", -1), 1);
  other.LoadOptions();
  EXPECT_EQ(other.Options.localDefaults, local);
}

}  // namespace
}  // namespace quandrel
