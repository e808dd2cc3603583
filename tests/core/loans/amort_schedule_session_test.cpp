#include "core/loans/amort_schedule_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/loans/amort_model.h"
#include "core/loans/amort_settings_model.h"
#include "core/loans/flex_amort_schedule.h"
#include "core/loans/schedule_exception.h"
#include "support/amort_loan_entry.h"
#include "support/model_test_fixture.h"

namespace quandrel {
namespace {

namespace f = amort_field;
namespace s = amort_setting;

class AmortScheduleSessionTest : public testing::ModelTest {
 protected:
  AmortModel model{services};
  AmortScheduleSession session;

  void SetUp() override {
    FillPage(100000, 360, 6.5, 632.07);
    SetForceCalculation(false);
  }
  void FillPage(double amount, int periods, double rate, double payment) {
    model.Calculation.SetReal(f::Amount, amount);
    model.Calculation.SetInteger(f::InitialPeriods, periods);
    model.Calculation.SetReal(f::AnnualRate, rate);
    model.Calculation.SetReal(f::Payment, payment);
  }
  void SetForceCalculation(bool on) {
    SetSettingFlag(model.Settings, s::ForcePaymentCalc, on);
    session.ForceCalculationSet(on);
  }
  bool Asks(AmortQuestion question) const {
    return session.ShouldAsk(question, model.Calculation, model.Settings);
  }
  bool ForceCalculation() const { return SettingFlag(model.Settings, s::ForcePaymentCalc); }
};

// Before a Calc the question is asked only when no input is left at 0 (the
// values would be used as they are) and Force Calculation is off.
TEST_F(AmortScheduleSessionTest, TheCalcQuestionNeedsEveryInputAboveZeroAndForceCalculationOff) {
  for (int zeros = 0; zeros < 16; ++zeros) {
    for (const bool force : {false, true}) {
      FillPage((zeros & 1) != 0 ? 0 : 100000, (zeros & 2) != 0 ? 0 : 360, (zeros & 4) != 0 ? 0 : 6.5,
               (zeros & 8) != 0 ? 0 : 632.07);
      SetSettingFlag(model.Settings, s::ForcePaymentCalc, force);
      const bool expected = zeros == 0 && !force;
      EXPECT_EQ(Asks(AmortQuestion::BeforeCalc), expected)
          << "zero inputs mask " << zeros << ", force " << force;
      // The Recalc question looks at the setting only.
      EXPECT_EQ(Asks(AmortQuestion::BeforeRecalc), !force)
          << "zero inputs mask " << zeros << ", force " << force;
    }
  }
  // A negative input is not above 0 either.
  FillPage(100000, 360, -1, 632.07);
  EXPECT_FALSE(Asks(AmortQuestion::BeforeCalc));
}

TEST_F(AmortScheduleSessionTest, EachQuestionIsAskedOnceUntilForceCalculationIsTurnedOff) {
  ASSERT_TRUE(Asks(AmortQuestion::BeforeCalc));
  session.Answer(AmortQuestion::BeforeCalc, false, model.Settings);
  EXPECT_FALSE(ForceCalculation());
  EXPECT_FALSE(Asks(AmortQuestion::BeforeCalc));
  // The Recalc question is one of its own.
  ASSERT_TRUE(Asks(AmortQuestion::BeforeRecalc));
  session.Answer(AmortQuestion::BeforeRecalc, false, model.Settings);
  EXPECT_FALSE(Asks(AmortQuestion::BeforeRecalc));

  // Turned on by hand, then off: both are asked again.
  SetForceCalculation(true);
  EXPECT_FALSE(Asks(AmortQuestion::BeforeCalc));
  EXPECT_FALSE(Asks(AmortQuestion::BeforeRecalc));
  SetForceCalculation(false);
  EXPECT_TRUE(Asks(AmortQuestion::BeforeCalc));
  EXPECT_TRUE(Asks(AmortQuestion::BeforeRecalc));

  // Yes turns Force Calculation on; off again, the question comes back.
  session.Answer(AmortQuestion::BeforeRecalc, true, model.Settings);
  EXPECT_TRUE(ForceCalculation());
  EXPECT_FALSE(Asks(AmortQuestion::BeforeRecalc));
  SetForceCalculation(false);
  EXPECT_TRUE(Asks(AmortQuestion::BeforeRecalc));
}

TEST_F(AmortScheduleSessionTest, ACalcWithAnInputAtZeroDoesNotUseUpTheQuestion) {
  FillPage(100000, 360, 6.5, 0);
  EXPECT_FALSE(Asks(AmortQuestion::BeforeCalc));
  FillPage(100000, 360, 6.5, 632.07);
  EXPECT_TRUE(Asks(AmortQuestion::BeforeCalc));
}

TEST_F(AmortScheduleSessionTest, TheQuestionsAskWhatTheWarningsSay) {
  const std::string calc(AmortScheduleSession::QuestionText(AmortQuestion::BeforeCalc));
  const std::string recalc(AmortScheduleSession::QuestionText(AmortQuestion::BeforeRecalc));
  EXPECT_TRUE(calc.starts_with("'Force Calculation' is not checked.\r\r")) << calc;
  EXPECT_TRUE(calc.ends_with("Do you want the last unknown input to be recalculated?")) << calc;
  EXPECT_TRUE(recalc.starts_with("'Force Calculation' is not checked.\r\r")) << recalc;
  EXPECT_TRUE(recalc.ends_with("Do you want interest rate changes to cause payments to be recalculated?"))
      << recalc;
}

// What needs a schedule is refused with schedule error 247 while none
// stands: before the first Calc, and after an input changed.
TEST_F(AmortScheduleSessionTest, WithoutAStandingScheduleLoanIsNotCalculated) {
  const auto require = [this] { session.RequireSchedule(); };
  EXPECT_EQ(testing::ErrorCode(require), 247);
  EXPECT_THROW(require(), EScheduleException);
  try {
    require();
  } catch (const EScheduleException& e) {
    EXPECT_STREQ(e.what(), "Loan is not calculated.");
  }
  session.SetScheduleStands(true);
  EXPECT_EQ(testing::ErrorCode(require), 0);
  session.SetScheduleStands(false);
  EXPECT_EQ(testing::ErrorCode(require), 247);
}

// Recalc works on a schedule that stands, and never on one the Rule of 78
// built.
TEST_F(AmortScheduleSessionTest, RecalcNeedsAStandingScheduleNotBuiltByTheRuleOf78) {
  EXPECT_FALSE(session.RecalcAllowed(model));
  testing::CalculateSolvedLoan(model, 5000, 24, 12, DateFromDMY(1, 10, 2026), DateFromDMY(1, 11, 2026));
  EXPECT_FALSE(session.RecalcAllowed(model));
  session.SetScheduleStands(true);
  EXPECT_TRUE(session.RecalcAllowed(model));
  testing::CalculateSolvedLoan(model, 5000, 24, 12, DateFromDMY(1, 10, 2026), DateFromDMY(1, 11, 2026), 5,
                               FlexAmortSchedule::kRules78);
  ASSERT_TRUE(model.HasSchedule());
  EXPECT_FALSE(session.RecalcAllowed(model));
}

// Undo returns to the page and settings remembered at the last Calc, Recalc
// or Load; a preference changed since holds in what it returns to.
TEST_F(AmortScheduleSessionTest, UndoReturnsToWhatWasRememberedWithThePreferencesSetSince) {
  // Nothing remembered yet: nothing is put back.
  CalculationRecord page = model.Calculation;
  CalculationRecord loanSettings = model.Settings;
  page.SetReal(f::Amount, 1);
  session.Restore(page, loanSettings);
  EXPECT_EQ(page.Real(f::Amount), 1);

  model.Settings.SetInteger(s::YearEnding, 12);
  session.Remember(model.Calculation, model.Settings);
  page.SetReal(f::Amount, 5);
  loanSettings.SetInteger(s::YearEnding, 3);
  SetSettingFlag(loanSettings, s::OptimizePayments, !SettingFlag(model.Settings, s::OptimizePayments));
  session.YearEndingSet(6);
  session.FlagSet(s::OptimizePayments, true);
  session.Restore(page, loanSettings);
  EXPECT_EQ(page, model.Calculation);
  EXPECT_EQ(loanSettings.Integer(s::YearEnding), 6);
  EXPECT_TRUE(SettingFlag(loanSettings, s::OptimizePayments));
  EXPECT_EQ(loanSettings.Real(s::BalloonAmount), model.Settings.Real(s::BalloonAmount));

  // Force Calculation turned off through the preferences asks again.
  session.Answer(AmortQuestion::BeforeCalc, false, model.Settings);
  ASSERT_FALSE(Asks(AmortQuestion::BeforeCalc));
  session.FlagSet(s::ForcePaymentCalc, false);
  EXPECT_TRUE(Asks(AmortQuestion::BeforeCalc));
}

TEST_F(AmortScheduleSessionTest, OpenIsRefusedWithoutQuickSaveAndOffersToSaveAStandingSchedule) {
  struct Case {
    bool quickSave;
    bool stands;
    AmortOpenStep step;
  };
  const Case cases[] = {
      {false, false, AmortOpenStep::Refuse},
      {false, true, AmortOpenStep::Refuse},
      {true, false, AmortOpenStep::Choose},
      {true, true, AmortOpenStep::OfferSave},
  };
  for (const Case& c : cases) {
    SetSettingFlag(model.Settings, s::QuickSaveLoad, c.quickSave);
    session.SetScheduleStands(c.stands);
    EXPECT_EQ(session.BeforeOpen(model.Settings), c.step) << c.quickSave << c.stands;
  }
  EXPECT_EQ(AmortScheduleSession::OpenRefusedText(), "This save mode is no longer supported.");
  EXPECT_EQ(AmortScheduleSession::SaveFirstQuestion(),
            "There is an active unsaved loan.\r\rDo you want to save it?\r\r");
}

// A loan file that cannot be written is schedule error 257 with the reason
// after the window's text, and nothing is written; one that can loads back.
TEST_F(AmortScheduleSessionTest, ALoanThatCannotBeWrittenIsScheduleError257) {
  testing::CalculateSolvedLoan(model, 5000, 24, 12, DateFromDMY(1, 10, 2026), DateFromDMY(1, 11, 2026));
  const std::filesystem::path nowhere = folder / "no such folder" / "loan.amo";
  EXPECT_EQ(testing::ErrorCode([&] { AmortScheduleSession::SaveLoan(model, nowhere); }), 257);
  try {
    AmortScheduleSession::SaveLoan(model, nowhere);
  } catch (const EScheduleException& e) {
    const std::string message = e.what();
    EXPECT_TRUE(message.starts_with("This loan was not saved.\r\r")) << message;
    EXPECT_GT(message.size(), std::string("This loan was not saved.\r\r").size()) << "the reason follows";
  }
  EXPECT_FALSE(std::filesystem::exists(nowhere));

  const std::filesystem::path saved = folder / "loan.amo";
  AmortScheduleSession::SaveLoan(model, saved);
  AmortModel reloaded(services);
  reloaded.LoadFromFile(saved);
  EXPECT_TRUE(reloaded.HasSchedule());
}

}  // namespace
}  // namespace quandrel
