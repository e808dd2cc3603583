#include "core/loans/amort_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"
#include "core/loans/amort_files.h"
#include "core/loans/loan_test_support.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

namespace f = amort_field;
namespace s = amort_setting;
namespace d = apr_detail_field;
using testing::ErrorCode;

DayNumber Day(int month, int day, int year) {
  return DateFromDMY(day, month, year);
}

class FlexAmortModelTest : public ::testing::Test, protected testing::ShellFixture {
 protected:
  AmortModel model{services};

  // A loan with the page's values; the payment period and compounding are
  // list positions; optimizing off unless asked.
  void Enter(double amount, int periods, double rate, double payment, DayNumber origination,
             DayNumber firstPayment, int paymentPosition = 5, int compounding = 6) {
    CalculationRecord& r = model.Calculation;
    r.SetReal(f::Amount, amount);
    r.SetInteger(f::InitialPeriods, periods);
    r.SetReal(f::AnnualRate, rate);
    r.SetReal(f::Payment, payment);
    r.SetDate(f::OriginationDate, origination);
    r.SetDate(f::FirstPaymentDate, firstPayment);
    r.SetChoice(f::PaymentPeriod, paymentPosition);
    r.SetChoice(f::Compounding, compounding);
    SetSettingFlag(model.Settings, s::OptimizePayments, false);
    SetSettingFlag(model.Settings, s::RecalcPmtAfterZero, false);
  }
  double AprAfterCalc() {
    model.Calculate();
    model.ComputeApr();
    return model.Apr().value_or(-1);
  }
  std::filesystem::path TempFile(const char* name) const {
    const auto folder = std::filesystem::temp_directory_path() / "quandrel-amo-tests";
    std::filesystem::create_directories(folder);
    return folder / name;
  }
};

TEST_F(FlexAmortModelTest, PublisherValuesAndTheFirstPaymentDate) {
  EXPECT_EQ(model.Calculation.Date(f::OriginationDate), Day(1, 1, 2026));
  EXPECT_EQ(model.Calculation.Date(f::FirstPaymentDate), Day(2, 1, 2026));  // today is the 1st
  EXPECT_EQ(model.Calculation.ChoiceText(f::PaymentPeriod), "Monthly");
  EXPECT_EQ(model.Calculation.ChoiceText(f::Compounding), "Monthly");
  EXPECT_TRUE(SettingFlag(model.Settings, s::ForcePaymentCalc));
  EXPECT_TRUE(SettingFlag(model.Settings, s::RecalcPmtAfterZero));
  EXPECT_TRUE(SettingFlag(model.Settings, s::OptimizePayments));
  EXPECT_EQ(model.Options.localDefaults.ChoiceText("DefaultPaymentPeriod"), "BiMonthly");
  EXPECT_EQ(model.Options.localDefaults.ChoiceText("DefaultCompounding"), "Every 4 Weeks");
  {
    FixedTodayScope ninth(Day(12, 9, 2026));
    AmortModel later(services);
    EXPECT_EQ(later.Calculation.Date(f::FirstPaymentDate), Day(2, 1, 2027));
  }
  {
    FixedTodayScope first(Day(12, 1, 2026));
    AmortModel later(services);
    EXPECT_EQ(later.Calculation.Date(f::FirstPaymentDate), Day(1, 1, 2027));
  }
}

TEST_F(FlexAmortModelTest, TheSolvedUnknownReachesThePageAndPaymentIsFreeFollowsIt) {
  Enter(5000, 24, 12, 0, Day(1, 10, 2026), Day(2, 10, 2026));
  model.Calculate();
  EXPECT_EQ(model.Unknown(), 4);
  // 5000 at 1% a month over 24 payments: 235.37 (the level payment).
  EXPECT_DOUBLE_EQ(model.Calculation.Real(f::Payment), 235.37);
  ASSERT_EQ(model.Rows().size(), 25u);
  for (std::size_t k = 1; k < model.Rows().size(); ++k)
    EXPECT_TRUE(model.Rows()[k].PaymentIsFree) << k;

  Enter(0, 24, 12, 235.37, Day(1, 10, 2026), Day(2, 10, 2026));
  SetSettingFlag(model.Settings, s::ForcePaymentCalc, false);
  model.Calculate();
  EXPECT_EQ(model.Unknown(), 1);
  // 235.37 x a(24, 1%) = 235.37 x 21.2433873 = 5000.06
  EXPECT_NEAR(model.Calculation.Real(f::Amount), 5000.06, 0.005);
  for (const FlexAmortRow& row : model.Rows())
    EXPECT_FALSE(row.PaymentIsFree);
}

TEST_F(FlexAmortModelTest, RecalculateTakesTheEditedRows) {
  Enter(5000, 24, 12, 0, Day(1, 10, 2026), Day(2, 10, 2026));
  model.Calculate();
  const double before = model.BalanceAfterPeriod(5);
  model.EditableRows()[5].Extra = 1000;
  model.Recalculate();
  // The extra 1,000 goes to principal in period 5; the loan ends sooner.
  EXPECT_NEAR(model.BalanceAfterPeriod(5), before - 1000, 0.005);
  EXPECT_LT(model.Rows().size(), 25u);
  EXPECT_DOUBLE_EQ(model.ExtraThrough(6), 1000);
  EXPECT_NEAR(model.ExtraFutureValue(6, 12), 1010, 0.005);  // one period at 1%
}

TEST_F(FlexAmortModelTest, MethodsSetThePageAsTheyRequire) {
  Enter(5000, 24, 12, 0, Day(1, 10, 2026), Day(2, 10, 2026), 5, 6);
  model.Calculation.SetChoice(f::Method, 1);  // Canadian: monthly payments, semiannual compounding
  model.Calculate();
  EXPECT_EQ(model.Calculation.ChoiceText(f::Compounding), "Semiannually");
  EXPECT_EQ(model.Calculation.ChoiceText(f::PaymentPeriod), "Monthly");
  model.Calculation.SetChoice(f::Method, 4);  // No Interest: the rate becomes 0
  model.Calculation.SetReal(f::Payment, 0);
  model.Calculate();
  EXPECT_EQ(model.Calculation.Real(f::AnnualRate), 0);
  EXPECT_DOUBLE_EQ(model.Results().TotalInterest, 0);
  model.Calculation.SetChoice(f::Method, 3);  // Interest Only with a payment and no forcing
  model.Calculation.SetReal(f::Payment, 50);
  SetSettingFlag(model.Settings, s::ForcePaymentCalc, false);
  EXPECT_EQ(testing::ErrorCode<EScheduleException>([&] { model.Calculate(); }), 222);
}

TEST_F(FlexAmortModelTest, AFailedCalculationKeepsThePageAndTheRows) {
  Enter(5000, 24, 12, 0, Day(1, 10, 2026), Day(2, 10, 2026));
  model.Calculate();
  const auto rows = model.Rows();
  const CalculationRecord page = model.Calculation;
  model.Calculation.SetDate(f::FirstPaymentDate, Day(1, 1, 2026));  // before origination
  EXPECT_EQ(testing::ErrorCode<EScheduleException>([&] { model.Calculate(); }), 218);
  EXPECT_EQ(model.Rows(), rows);
  model.Calculation.SetDate(f::FirstPaymentDate, Day(2, 10, 2026));
  EXPECT_EQ(model.Calculation, page);
}

// The Truth in Lending examples the schedule can express: level payments
// with the rate solved from them, no odd-days charge (the appendix's loans
// charge none) and the payments kept as entered. The semimonthly example's
// short first period cannot be: the schedule charges only the 6 days'
// interest for it, so its last payment is smaller than the example's (its
// flows are checked on their own in apr_computation_test.cpp).
TEST_F(FlexAmortModelTest, AprOfGeneratedSchedulesMatchesTheAppendixJExamples) {
  model.Settings.SetChoice(s::OddDaysPaidWhen, 0);  // "None"
  model.Settings.SetChoice(s::ShortPeriodPaidHow, 0);
  SetSettingFlag(model.Settings, s::ForcePaymentCalc, false);
  struct Case {
    const char* name;
    double amount, payment;
    int periods;
    DayNumber advance, first;
    int paymentPosition, compounding, twiceMonthlyDays;
    double apr;
  };
  const Case cases[] = {
      {"monthly", 5000, 230, 24, Day(1, 10, 1978), Day(2, 10, 1978), 5, 6, 0, 9.69},
      {"monthly, long first period", 6000, 200, 36, Day(2, 10, 1978), Day(4, 1, 1978), 5, 6, 0, 11.82},
      {"quarterly, long first period", 10000, 385, 40, Day(5, 23, 1978), Day(10, 1, 1978), 7, 8, 0, 8.97},
      {"weekly, long first period", 500, 17.60, 30, Day(3, 20, 1978), Day(4, 21, 1978), 1, 2, 0, 14.96},
      // 1 year and 6 months (the example's term; the dates are ours).
      {"single payment, long term", 1000, 1135.19, 1, Day(1, 3, 1978), Day(7, 3, 1979), 9, 10, 0, 8.76},
      {"single payment, short term (255 days)", 1000, 1080, 1, Day(1, 3, 1978), Day(9, 15, 1978), 9, 10, 0,
       11.45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(c.amount, c.periods, 0, c.payment, c.advance, c.first, c.paymentPosition, c.compounding);
    model.Settings.SetChoice(s::TwiceMonthlyDays, c.twiceMonthlyDays);
    const double apr = AprAfterCalc();
    EXPECT_EQ(std::lround(apr * 100), std::lround(c.apr * 100)) << apr;
  }
}

TEST_F(FlexAmortModelTest, PointsAndOddDaysInterestCountOnceInTheAdvance) {
  // 10,000 at 12%, 2 points, first payment 1 month and 10 days after
  // origination: 200 of points and 10 days of odd interest (Simple 360:
  // 10,000 x 0.12 / 360 x 10 = 33.33).
  const auto flowsFor = [&](int pointsHow, int oddWhen) {
    Enter(10000, 12, 12, 0, Day(1, 22, 2026), Day(3, 1, 2026));
    model.Calculation.SetReal(f::Points, 2);
    model.Settings.SetInteger(s::PointsPaidHow, pointsHow);
    model.Settings.SetChoice(s::OddDaysPaidWhen, oddWhen);
    model.Settings.SetReal(s::OneTimeFees, 150);
    model.Calculate();
    model.ComputeApr();
    return model.AprFlows();
  };
  // With origination: fees, points and odd interest are paid out of the advance.
  AprFlowList flows = flowsFor(1, 1);
  EXPECT_DOUBLE_EQ(model.Results().PointsAmount, 200);
  EXPECT_DOUBLE_EQ(model.Results().OddInterest, 33.33);
  EXPECT_DOUBLE_EQ(flows[0].Amount, -(10000 - 150 - 200 - 33.33));
  EXPECT_DOUBLE_EQ(flows[1].Amount, model.Rows()[1].Payment);
  const double withOrigination = model.Apr().value();
  // With the first payment: the advance is the amount less the fees; the
  // first flow carries the points and the odd interest, once.
  flows = flowsFor(2, 2);
  EXPECT_DOUBLE_EQ(flows[0].Amount, -(10000 - 150));
  EXPECT_DOUBLE_EQ(flows[1].Amount, model.Rows()[1].Payment);
  EXPECT_GT(model.Rows()[1].Payment, model.Rows()[2].Payment + 233);
  // Amortized: financed, repaid by the payments.
  flows = flowsFor(3, 3);
  EXPECT_DOUBLE_EQ(flows[0].Amount, -(10000 - 150));
  // The odd days accrue on the balance with the points: 10,200 x 0.12 / 360 x 10.
  EXPECT_DOUBLE_EQ(model.Rows()[0].Balance, 10000 + 200 + 34);
  // Each way the charges raise the rate by about the same, far from twice.
  EXPECT_GT(withOrigination, 12 + 5);
  EXPECT_NEAR(model.Apr().value(), withOrigination, 0.5);

  // The detail figures of the last loan.
  const AprDetailModel detail = model.AprDetail();
  EXPECT_DOUBLE_EQ(detail.Figures.Real(d::NetAmountFinanced), 10000 - 200 - 150);
  EXPECT_DOUBLE_EQ(detail.Figures.Real(d::Points), 200);
  EXPECT_DOUBLE_EQ(detail.Figures.Real(d::OneTimeFees), 150);
  EXPECT_EQ(detail.Figures.Integer(d::DaysToFirstPayment), 38);
  EXPECT_EQ(detail.Figures.Integer(d::PaymentsPerYear), 12);
  EXPECT_EQ(detail.Figures.Integer(d::RegularPeriods), 12);
  EXPECT_DOUBLE_EQ(detail.Figures.Real(d::DisclosedRate), model.Apr().value());
  EXPECT_DOUBLE_EQ(detail.Figures.Real(d::QuotedRate), 12);
}

TEST_F(FlexAmortModelTest, DailyPaymentsHaveAnApr) {
  // 1,000 at 12% (Actual/365, daily compounding), 60 daily payments.
  Enter(1000, 60, 12, 0, Day(3, 1, 2026), Day(3, 2, 2026), 0, 1);
  model.Settings.SetChoice(s::RateBasis, 4);
  const double apr = AprAfterCalc();
  EXPECT_EQ(model.AprUnitPeriod(), compounding::Daily);
  EXPECT_NEAR(apr, 12, 0.05);
}

TEST_F(FlexAmortModelTest, TwiceMonthlyLoanIsDisclosedAtItsRate) {
  // 24 half-monthly payments on the 1st and the 15th at 12% compounded
  // twice monthly: the APR is the note rate, not 26/24 of it.
  Enter(10000, 48, 12, 0, Day(1, 1, 2026), Day(1, 15, 2026), 3, 4);
  model.Settings.SetChoice(s::TwiceMonthlyDays, 0);
  const double apr = AprAfterCalc();
  EXPECT_EQ(model.AprUnitPeriod(), compounding::TwiceMonthly);
  EXPECT_NEAR(apr, 12, 0.01);
}

TEST_F(FlexAmortModelTest, FilesRoundTripAndADamagedFileChangesNothing) {
  const auto path = TempFile("round.amo");
  // Without a schedule: 1,483 bytes.
  model.SaveToFile(path);
  EXPECT_EQ(std::filesystem::file_size(path), 1483u);

  Enter(5000, 24, 12, 0, Day(1, 10, 2026), Day(2, 10, 2026));
  model.Settings.SetReal(s::OneTimeFees, 75);
  model.Settings.SetInteger(s::ShortPeriodCalc, 3);
  model.Account().LastName = "Smith";
  model.LoanDetails().Collateral = "Car";
  model.Calculate();
  model.SaveToFile(path);
  EXPECT_EQ(std::filesystem::file_size(path), 1483u + 25 * 344);

  AmortModel loaded(services);
  AccountRecord shared;
  loaded.ShareAccount(shared);
  loaded.LoadFromFile(path);
  EXPECT_EQ(loaded.Rows(), model.Rows());
  EXPECT_EQ(loaded.Calculation, model.Calculation);
  EXPECT_EQ(loaded.Settings, model.Settings);
  EXPECT_EQ(shared.LastName, "Smith");
  EXPECT_EQ(loaded.LoanDetails().Collateral, "Car");
  EXPECT_DOUBLE_EQ(loaded.Results().CumPayments, model.Results().CumPayments);

  // A file cut inside its rows: nothing changes, the account included.
  {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    bytes.resize(bytes.size() - 10);
    std::ofstream out(TempFile("cut.amo"), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  AmortModel other(services);
  AccountRecord otherAccount;
  otherAccount.LastName = "Jones";
  other.ShareAccount(otherAccount);
  const CalculationRecord page = other.Calculation;
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { other.LoadFromFile(TempFile("cut.amo")); }), 412);
  EXPECT_EQ(otherAccount.LastName, "Jones");
  EXPECT_EQ(other.Calculation, page);
  EXPECT_FALSE(other.HasSchedule());

  // A well-formed file with values no schedule computed and no user typed:
  // refused like damage, never shown 180 digits wide.
  const auto bytesOf = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
  };
  const std::vector<std::uint8_t> good = bytesOf(path);
  const struct {
    const char* name;
    void (*change)(AmoFileImage& image);
  } wide[] = {
      {"a payment of -9e182", [](AmoFileImage& image) { image.rows[5].Payment = -9e182; }},
      {"a balance of 10^15, more than the schedule's money holds",
       [](AmoFileImage& image) { image.rows[3].Balance = 1e15; }},
      {"an extra payment of ten billion", [](AmoFileImage& image) { image.rows[3].Extra = 1e10; }},
      {"a row dated after the calendar",
       [](AmoFileImage& image) { image.rows[2].Date = kLastDayNumber + 1; }},
      {"an amount wider than its field", [](AmoFileImage& image) { image.loan.Amount = 5e12; }},
  };
  for (const auto& c : wide) {
    AmoFileImage image = ParseAmoFile(good);
    c.change(image);
    const std::vector<std::uint8_t> bytes = WriteAmoFile(image);
    std::ofstream(TempFile("wide.amo"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(ErrorCode<EFinanceException>([&] { other.LoadFromFile(TempFile("wide.amo")); }), 412) << c.name;
    EXPECT_EQ(other.Calculation, page) << c.name;
    EXPECT_FALSE(other.HasSchedule()) << c.name;
  }
}

// The faults seen in loan files that loaded as success: a row count lowered
// below the rows the file holds, absurd finite rates and totals, control
// bytes in names and labels. Each file is the model's own save with bytes
// patched at their offsets in the layout; each is refused with 412 and the
// model keeps what it had.
TEST_F(FlexAmortModelTest, LoanFilesAreHeldToTheirCountsFieldsAndColumns) {
  Enter(5000, 24, 12, 0, Day(1, 10, 2026), Day(2, 10, 2026));
  model.Account().LastName = "Smith";
  model.LoanDetails().Collateral = "Car";
  model.Calculate();
  const auto path = TempFile("sound.amo");
  model.SaveToFile(path);
  const auto bytesOf = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
  };
  const std::vector<std::uint8_t> good = bytesOf(path);
  const std::size_t rowCount = model.Rows().size();
  ASSERT_EQ(good.size(), kAmoFixedSize + rowCount * kAmoRowSize);

  constexpr std::size_t kAccount = kAmoHeaderSize;
  constexpr std::size_t kLoan = kAmoHeaderSize + kAccountRecSize;
  const auto row = [](std::size_t k, std::size_t offset) { return kAmoFixedSize + k * kAmoRowSize + offset; };
  const auto put = [](std::vector<std::uint8_t>& b, std::size_t at, auto value) {
    std::memcpy(&b[at], &value, sizeof value);  // the machine is little-endian, as the files are
  };

  AmortModel other(services);
  AccountRecord otherAccount;
  otherAccount.LastName = "Jones";
  other.ShareAccount(otherAccount);
  const CalculationRecord page = other.Calculation;
  const auto refused = [&](const std::vector<std::uint8_t>& bytes) {
    std::ofstream(TempFile("patched.amo"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return ErrorCode<EFinanceException>([&] { other.LoadFromFile(TempFile("patched.amo")); }) == 412 &&
           other.Calculation == page && !other.HasSchedule() && otherAccount.LastName == "Jones";
  };

  // Every row count below the rows written leaves whole rows over.
  for (std::int32_t count = 0; count < static_cast<std::int32_t>(rowCount); ++count) {
    std::vector<std::uint8_t> b = good;
    put(b, kLoan + 392, count);
    EXPECT_TRUE(refused(b)) << "row count " << count << " of " << rowCount;
  }
  // Fewer bytes than a row after the last one are padding.
  std::vector<std::uint8_t> padded = good;
  padded.resize(good.size() + kAmoRowSize - 1, 0xAB);
  std::ofstream(TempFile("padded.amo"), std::ios::binary)
      .write(reinterpret_cast<const char*>(padded.data()), static_cast<std::streamsize>(padded.size()));
  AmortModel paddedLoan(services);
  paddedLoan.LoadFromFile(TempFile("padded.amo"));
  EXPECT_TRUE(paddedLoan.Rows() == model.Rows());

  const struct {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> patch;
  } cases[] = {
      {"a row's rate of -2.86e140", [&](auto& b) { put(b, row(3, 136), -2.86e140); }},
      {"a row's rate of 100%", [&](auto& b) { put(b, row(3, 136), 100.0); }},
      {"a row's accrual rate of 1e20", [&](auto& b) { put(b, row(4, 152), 1e20); }},
      {"a row's periodic rate of -1e300", [&](auto& b) { put(b, row(4, 160), -1e300); }},
      {"a row's total of payments of -9.95e37", [&](auto& b) { put(b, row(6, 240), -9.95e37); }},
      {"a row's unpaid interest of 1e16", [&](auto& b) { put(b, row(6, 272), 1e16); }},
      {"a row's advance of a billion", [&](auto& b) { put(b, row(6, 64), 1e9); }},
      {"a total of payments of -9.95e37", [&](auto& b) { put(b, kLoan + 72, -9.95e37); }},
      {"odd days interest of 1e15", [&](auto& b) { put(b, kLoan + 80, 1e15); }},
      {"points of 2e15", [&](auto& b) { put(b, kLoan + 112, 2e15); }},
      {"days to the first payment that the dates do not give", [&](auto& b) { put(b, kLoan + 120, 7); }},
      {"a negative period", [&](auto& b) { put(b, row(2, 8), std::int16_t{-2}); }},
      {"a negative day count", [&](auto& b) { put(b, row(2, 124), std::int16_t{-1}); }},
      {"a stored date outside the calendar", [&](auto& b) { put(b, row(2, 24), std::int32_t{-5}); }},
      {"a control byte in a row label", [&](auto& b) { b[row(2, 13)] = 0x1B; }},
      {"a control byte in a name", [&](auto& b) { b[kAccount + 21 + 26 + 2 + 1] = 0x7F; }},
      {"a control byte in the collateral", [&](auto& b) { b[kLoan + 148] = '\t'; }},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> b = good;
    c.patch(b);
    EXPECT_TRUE(refused(b)) << c.name;
  }

  // A zero byte ends a name where a writer put it.
  std::vector<std::uint8_t> cut = good;
  ASSERT_EQ(cut[kAccount + 21 + 26 + 2], 5);  // "Smith", after the first name and the middle initial
  cut[kAccount + 21 + 26 + 2 + 3] = 0;
  std::ofstream(TempFile("cut-name.amo"), std::ios::binary)
      .write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(cut.size()));
  other.LoadFromFile(TempFile("cut-name.amo"));
  EXPECT_EQ(otherAccount.LastName, "Sm");
  EXPECT_TRUE(other.Rows() == model.Rows());
}

// Loans of every shape the schedule computes load again: the checks above
// refuse nothing a Calc gave, a large loan's cumulative interest of some
// billions included (wider than the money mask, which the sums outgrow).
TEST_F(FlexAmortModelTest, EveryComputedShapeOfLoanLoadsAgain) {
  const struct {
    const char* name;
    double amount;
    int periods;
    double rate;
    int paymentPosition;
    int compounding;
    DayNumber firstPayment;
  } loans[] = {
      {"daily payments, the first 200 days on", 250000, 40, 99.5, 0, 1, Day(8, 17, 2026)},
      {"weekly payments, the first 60 days on", 250000, 40, 99.5, 1, 6, Day(3, 30, 2026)},
      {"monthly payments, the first 5 months on", 250000, 40, 99.5, 5, 6, Day(6, 1, 2026)},
      {"annual payments, continuous compounding", 250000, 40, 99.5, 9, 0, Day(1, 29, 2027)},
      {"900 million over 30 years at 20%", 900e6, 360, 20, 5, 6, Day(3, 1, 2026)},
  };
  for (const auto& c : loans) {
    AmortModel loan(services);
    loan.Calculation.SetReal(f::Amount, c.amount);
    loan.Calculation.SetInteger(f::InitialPeriods, c.periods);
    loan.Calculation.SetReal(f::AnnualRate, c.rate);
    loan.Calculation.SetReal(f::Payment, 0);
    loan.Calculation.SetDate(f::OriginationDate, Day(1, 29, 2026));
    loan.Calculation.SetDate(f::FirstPaymentDate, c.firstPayment);
    loan.Calculation.SetChoice(f::PaymentPeriod, c.paymentPosition);
    loan.Calculation.SetChoice(f::Compounding, c.compounding);
    try {
      loan.Calculate();
    } catch (const ECodedError& e) {
      ADD_FAILURE() << c.name << ": " << e.what();
      continue;
    }
    const auto path = TempFile("shape.amo");
    loan.SaveToFile(path);
    AmortModel loaded(services);
    EXPECT_NO_THROW(loaded.LoadFromFile(path)) << c.name;
    EXPECT_TRUE(loaded.Rows() == loan.Rows()) << c.name;
  }
}

TEST_F(FlexAmortModelTest, LastCalculationKeepsInputsAndSettingsButNotTheDates) {
  Enter(5000, 24, 7.5, 0, Day(1, 10, 2026), Day(2, 10, 2026), 3, 4);
  model.Calculation.SetReal(f::Points, 1.25);
  model.Settings.SetInteger(s::PointsPaidHow, 2);
  model.Settings.SetInteger(s::ShortPeriodCalc, 1);
  model.SaveLastCalculation();
  settings.SetCurrentKey(kAmortTitle);
  EXPECT_EQ(settings.ReadInteger("Payme&nt Period?:", -1), 3);
  EXPECT_EQ(settings.ReadInteger("&Points Paid How?:", -1), 2);
  EXPECT_FALSE(settings.ValueExists("Ori&gination Date?:"));

  AmortModel fresh(services);
  ASSERT_TRUE(fresh.LoadLastCalculation());
  EXPECT_EQ(fresh.Calculation.Real(f::AnnualRate), model.Calculation.Real(f::AnnualRate));
  EXPECT_EQ(fresh.Calculation.Real(f::Points), model.Calculation.Real(f::Points));
  EXPECT_EQ(fresh.Calculation.Choice(f::PaymentPeriod), 3);
  EXPECT_EQ(fresh.Calculation.Date(f::OriginationDate), Day(1, 1, 2026));  // today, not the saved one
  EXPECT_EQ(fresh.Settings, model.Settings);

  // A damaged setting takes its local default alone; the page and the other
  // settings stand.
  settings.SetCurrentKey(kAmortTitle);
  settings.WriteInteger("Short Period Interest Calculation?:", 9);
  AmortModel damaged(services);
  damaged.Options.localDefaults.SetInteger(s::ShortPeriodCalc, 3);
  const std::size_t droppedBefore = settings.DroppedValueCount();
  EXPECT_TRUE(damaged.LoadLastCalculation());
  EXPECT_EQ(settings.DroppedValueCount(), droppedBefore + 1);
  EXPECT_EQ(damaged.Calculation.Real(f::AnnualRate), model.Calculation.Real(f::AnnualRate));
  EXPECT_EQ(damaged.Calculation.Real(f::Points), model.Calculation.Real(f::Points));
  EXPECT_EQ(damaged.Calculation.Choice(f::PaymentPeriod), 3);
  EXPECT_EQ(damaged.Settings.Integer(s::PointsPaidHow), 2);
  EXPECT_EQ(damaged.Settings.Integer(s::ShortPeriodCalc), 3);
}

TEST_F(FlexAmortModelTest, LocalAndGlobalDefaults) {
  model.Settings.SetInteger(s::PointsPaidHow, 3);
  model.Calculation.SetReal(f::Points, 2);
  model.ApplyLocalDefaults();
  EXPECT_EQ(model.Calculation.ChoiceText(f::PaymentPeriod), "BiMonthly");
  EXPECT_EQ(model.Calculation.ChoiceText(f::Compounding), "Every 4 Weeks");
  EXPECT_EQ(model.Settings.Integer(s::PointsPaidHow), 1);
  EXPECT_EQ(model.Settings.Integer(s::ShortPeriodCalc), 2);
  EXPECT_EQ(model.Calculation.Real(f::Points), 0);

  settings.SetInteger(Setting::DefaultPaymentPeriod, 2);
  settings.SetInteger(Setting::DefaultShortPeriodCalculation, 2);  // "Simple 365"
  settings.SetInteger(Setting::DefaultPointsAre, 1);               // "With First"
  settings.SetReal(Setting::DefaultAnnualRate, 6.5);
  model.ApplyGlobalDefaults();
  EXPECT_EQ(model.Calculation.ChoiceText(f::PaymentPeriod), "BiWeekly");
  EXPECT_EQ(model.Calculation.Real(f::AnnualRate), 6.5);
  EXPECT_EQ(model.Settings.Integer(s::ShortPeriodCalc), 3);
  EXPECT_EQ(model.Settings.Integer(s::PointsPaidHow), 2);
}

TEST_F(FlexAmortModelTest, SummaryQueries) {
  Enter(5000, 24, 12, 0, Day(1, 10, 2026), Day(2, 10, 2026));
  model.Calculate();
  const FlexAmortRow& row12 = model.Rows()[12];
  EXPECT_DOUBLE_EQ(model.BalanceAfterPeriod(12), row12.Balance);
  EXPECT_DOUBLE_EQ(model.PaymentsThrough(12), row12.CumPayments);
  EXPECT_DOUBLE_EQ(model.InterestThrough(12), row12.CumInterest);
  EXPECT_DOUBLE_EQ(model.BalanceOnDate(row12.Date), row12.Balance);
  // 15 days after a payment: half a month at 1% a month, compounded
  // (Ordinary basis): B x 1.01^0.5, to the cent.
  EXPECT_NEAR(model.BalanceOnDate(row12.Date + 15), row12.Balance * std::sqrt(1.01), 0.006);
  EXPECT_EQ(testing::ErrorCode<EScheduleException>([&] { model.BalanceOnDate(Day(1, 9, 2026)); }), 226);
  EXPECT_EQ(testing::ErrorCode<EScheduleException>([&] { model.BalanceOnDate(Day(1, 20, 2026)); }), 227);
  EXPECT_EQ(testing::ErrorCode<EScheduleException>([&] { model.BalanceAfterPeriod(99); }), 214);
  // The 12 remaining payments at the note rate are worth the balance.
  EXPECT_NEAR(model.RemainingPaymentsPresentValue(12, 12), row12.Balance, 0.5);
  EXPECT_EQ(model.ExtraFutureValue(12, 5), 0);
}

}  // namespace
}  // namespace quandrel
