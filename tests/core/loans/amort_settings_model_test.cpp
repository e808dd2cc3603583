/*
 * Tests the amortization calculator's loan settings: the defaults record, saving and loading under
 * the calculator's own settings key, mapping the global default positions onto the calculator's
 * codes, recovery from missing or damaged stored values, and the dialog model that copies settings
 * back on OK. Every test works on the ShellFixture's settings store, so each one first sets the
 * current key it means to read or write. The key matters because the calculator's values and the
 * global defaults share some value names.
 */
#include "core/loans/amort_settings_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "support/shell_fixture.h"

namespace quandrel {
namespace {

namespace s = amort_setting;

// The calculator's settings key; the root key "" holds the global defaults.
constexpr std::string_view kKey = "Amortization Schedule";

class AmortSettingsTest : public ::testing::Test, protected testing::ShellFixture {};

TEST_F(AmortSettingsTest, DefaultsAreTheEngineCodes) {
  const CalculationRecord r = DefaultAmortSettings();
  EXPECT_EQ(r.Choice(s::RateBasis), 0);
  EXPECT_EQ(r.Integer(s::PointsPaidHow), 1);  // "With Origination"
  EXPECT_EQ(r.ChoiceText(s::LastPeriodAdjust), "Increase Payment");
  EXPECT_EQ(r.ChoiceText(s::LastDayOfMonth), "Adjust");
  EXPECT_EQ(r.ChoiceText(s::OddDaysPaidWhen), "With Origination");
  EXPECT_EQ(r.ChoiceText(s::OddDaysCalc), "Simple 360");
  EXPECT_EQ(r.ChoiceText(s::ShortPeriodPaidHow), "Reduce First");
  EXPECT_EQ(r.Integer(s::ShortPeriodCalc), 2);  // "Simple 360"
  EXPECT_EQ(r.Integer(s::YearEnding), 12);
  EXPECT_TRUE(SettingFlag(r, s::ForcePaymentCalc));
  EXPECT_FALSE(SettingFlag(r, s::RecalcPmtAfterZero));
  EXPECT_FALSE(SettingFlag(r, s::OptimizePayments));
  EXPECT_TRUE(SettingFlag(r, s::QuickSaveLoad));
  // Twelve fields count as calculation settings, and ShortPeriodCalc is the last of them.
  EXPECT_EQ(AmortCalculationSettingFields().size(), 12u);
  EXPECT_EQ(AmortCalculationSettingFields().back().id, s::ShortPeriodCalc);
}

// Every setting is changed from its default, so a value that is lost on the way shows up in the
// comparison with the loaded record.
TEST_F(AmortSettingsTest, LoanSettingsRoundTripAsCodesUnderTheModelsNames) {
  CalculationRecord r = DefaultAmortSettings();
  r.SetChoice(s::RateBasis, 5);
  r.SetChoice(s::Acceleration, 2);
  r.SetInteger(s::PointsPaidHow, 3);  // "Amortized"
  r.SetChoice(s::LastPeriodAdjust, 2);
  SetSettingFlag(r, s::USRule, true);
  r.SetChoice(s::TwiceMonthlyDays, 12);
  r.SetChoice(s::WeekendAdjust, 3);
  r.SetChoice(s::LastDayOfMonth, 0);
  r.SetChoice(s::OddDaysPaidWhen, 3);
  r.SetChoice(s::OddDaysCalc, 5);
  r.SetChoice(s::ShortPeriodPaidHow, 2);
  r.SetInteger(s::ShortPeriodCalc, 3);  // "Simple 365"
  r.SetInteger(s::YearEnding, 6);
  SetSettingFlag(r, s::ForcePaymentCalc, false);
  SetSettingFlag(r, s::RecalcPmtAfterZero, true);
  SetSettingFlag(r, s::OptimizePayments, true);
  SetSettingFlag(r, s::QuickSaveLoad, false);
  r.SetInteger(s::InterestOnlyPeriods, 12);
  r.SetReal(s::OneTimeFees, 1234.56);
  r.SetInteger(s::BalloonPeriod, 60);
  r.SetReal(s::BalloonAmount, 50000.01);

  // Values written before a key is chosen would not land where the reads below look.
  settings.SetCurrentKey(kKey);
  SaveAmortSettings(settings, r);
  // The stored values are the engine codes, unchanged: points code 3 is stored as 3, not as a
  // dialog position.
  EXPECT_EQ(settings.ReadInteger("&Points Paid How?:", -1), 3);
  EXPECT_EQ(settings.ReadInteger("Short Period Interest Calculation?:", -1), 3);
  EXPECT_EQ(settings.ReadInteger("Odd Days Interest Calculation?:", -1), 5);
  EXPECT_TRUE(settings.ReadBoolean("Apply US Rule?:", false));
  EXPECT_EQ(settings.ReadInteger("Year Ending", -1), 6);
  EXPECT_EQ(settings.ReadReal("Total One Time Fees:", 0), 1234.56);
  EXPECT_EQ(settings.ReadReal("Final Balloon Amount :", 0), 50000.01);
  EXPECT_EQ(settings.ReadInteger("Balloon Period Number :", -1), 60);

  CalculationRecord back = DefaultAmortSettings();
  // The return value counts the damaged stored values; a clean round trip has none.
  EXPECT_EQ(LoadAmortSettings(settings, back, DefaultAmortSettings()), 0u);
  EXPECT_EQ(back, r);

  // The global defaults with similar names are untouched.
  EXPECT_EQ(settings.Integer(Setting::DefaultShortPeriodCalculation), 2);
  // These are the global defaults' own defaults, so saving under the calculator's key did not
  // write them.
  EXPECT_EQ(settings.Integer(Setting::DefaultApplyUSRule), 0);
  EXPECT_EQ(settings.Integer(Setting::DefaultPointsAre), 1);
}

// The global defaults are stored as list positions, and the calculator keeps codes. For
// short-period and points settings the code is the position plus one: position 0 becomes code 1
// and position 2 becomes code 3.
TEST_F(AmortSettingsTest, GlobalDefaultsRoundTripAsPositionsAndMapOntoCodes) {
  settings.SetInteger(Setting::DefaultShortPeriodCalculation, 0);  // "Prorated"
  settings.SetInteger(Setting::DefaultPointsAre, 2);               // "Amortized"
  settings.SetInteger(Setting::DefaultOddDaysCalculation, 4);      // "Compound 360"
  settings.SetInteger(Setting::DefaultApplyUSRule, 1);
  settings.SetInteger(Setting::DefaultRateBasis, 3);
  // Reading from the root key shows the positions exactly as they were set, with no conversion.
  settings.SetCurrentKey("");
  EXPECT_EQ(settings.ReadInteger("Short Period Interest Calculation?:", -1), 0);
  EXPECT_EQ(settings.ReadInteger("Points Are?:", -1), 2);

  CalculationRecord r = DefaultAmortSettings();
  ApplyGlobalAmortSettings(settings, r);
  EXPECT_EQ(r.Integer(s::ShortPeriodCalc), 1);  // code 1 "Prorated"
  EXPECT_EQ(r.Integer(s::PointsPaidHow), 3);    // code 3 "Amortized"
  EXPECT_EQ(r.ChoiceText(s::OddDaysCalc), "Compound 360");
  EXPECT_TRUE(SettingFlag(r, s::USRule));
  EXPECT_EQ(r.ChoiceText(s::RateBasis), "Actual/360");

  // The publisher's global positions: "With First" and "Simple 365".
  settings.SetInteger(Setting::DefaultShortPeriodCalculation, 2);
  settings.SetInteger(Setting::DefaultPointsAre, 1);
  // The same mapping holds for other positions: short-period position 2 gives code 3 and points
  // position 1 gives code 2.
  ApplyGlobalAmortSettings(settings, r);
  EXPECT_EQ(r.Integer(s::ShortPeriodCalc), 3);
  EXPECT_EQ(r.Integer(s::PointsPaidHow), 2);

  // A damaged global position leaves its setting.
  settings.SetInteger(Setting::DefaultShortPeriodCalculation, 7);
  // Position 7 has no code, so the record keeps the 3 it got from the step before.
  ApplyGlobalAmortSettings(settings, r);
  EXPECT_EQ(r.Integer(s::ShortPeriodCalc), 3);

  // Nothing was written under the calculator's key.
  settings.SetCurrentKey(kKey);
  // ApplyGlobalAmortSettings only changes the record and writes nothing to the store.
  EXPECT_FALSE(settings.ValueExists("Short Period Interest Calculation?:"));
}

TEST_F(AmortSettingsTest, MissingValuesTakeTheDefaultsAndADamagedOneItsFallback) {
  CalculationRecord r = DefaultAmortSettings();
  r.SetInteger(s::PointsPaidHow, 2);
  settings.SetCurrentKey(kKey);
  settings.WriteInteger("Odd Days Interest Calculation?:", 4);
  // Only the odd-days value is stored, so PointsPaidHow drops from 2 back to the default 1. The
  // record's earlier value does not survive.
  EXPECT_EQ(LoadAmortSettings(settings, r, DefaultAmortSettings()), 0u);
  EXPECT_EQ(r.Integer(s::PointsPaidHow), 1);  // missing: the default
  EXPECT_EQ(r.Choice(s::OddDaysCalc), 4);

  // Each damaged value takes the fallback's value of its setting; the
  // setting stored beside it stands.
  CalculationRecord fallback = DefaultAmortSettings();
  fallback.SetInteger(s::PointsPaidHow, 3);
  fallback.SetInteger(s::ShortPeriodCalc, 1);
  fallback.SetChoice(s::OddDaysCalc, 1);
  fallback.SetInteger(s::YearEnding, 6);
  fallback.SetChoice(s::TwiceMonthlyDays, 2);
  fallback.SetReal(s::OneTimeFees, 25);
  // Each case writes one value its setting cannot take: a code outside the list, a month past 12,
  // a negative choice, or a string where a real is read.
  struct Damage {
    const char* name;
    std::string_view id;
    std::function<void()> write;
  };
  const Damage damages[] = {
      {"&Points Paid How?:", s::PointsPaidHow, [&] { settings.WriteInteger("&Points Paid How?:", 0); }},
      {"Short Period Interest Calculation?:", s::ShortPeriodCalc,
       [&] { settings.WriteInteger("Short Period Interest Calculation?:", 4); }},
      {"Odd Days Interest Calculation?:", s::OddDaysCalc,
       [&] { settings.WriteInteger("Odd Days Interest Calculation?:", 6); }},
      {"Year Ending", s::YearEnding, [&] { settings.WriteInteger("Year Ending", 13); }},
      {"Twice Monthly Days?:", s::TwiceMonthlyDays,
       [&] { settings.WriteInteger("Twice Monthly Days?:", -1); }},
      {"Total One Time Fees:", s::OneTimeFees,
       [&] { settings.WriteString("Total One Time Fees:", "25.00"); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    // The key is deleted and recreated so each case starts with only the balloon period and its
    // own damaged value stored.
    settings.SetCurrentKey("");
    settings.DeleteKey(kKey);
    settings.CreateKey(kKey);
    settings.SetCurrentKey(kKey);
    // A valid value stored beside the damaged one shows that one bad value does not spoil the rest
    // of the load.
    settings.WriteInteger("Balloon Period Number :", 60);
    d.write();
    // The load starts from r, which has non-default values, so the comparison also proves that
    // missing values take the defaults and not what the record held.
    CalculationRecord loaded = r;
    EXPECT_EQ(LoadAmortSettings(settings, loaded, fallback), 1u);
    CalculationRecord expected = DefaultAmortSettings();
    expected.SetInteger(s::BalloonPeriod, 60);
    const std::size_t index = expected.IndexOf(d.id);
    // Only the damaged setting's slot takes the fallback's value; every other slot stays at its
    // default.
    expected.Value(index) = fallback.Value(index);
    EXPECT_EQ(loaded, expected);
  }
}

// The dialog edits its own copy of the settings, and the loan record changes only when Apply is
// called. The fee set before the dialog opened is still 99 after Apply.
TEST_F(AmortSettingsTest, TheDialogModelCopiesTheCalculationSettingsBackOnOk) {
  CalculationRecord loan = DefaultAmortSettings();
  loan.SetReal(s::OneTimeFees, 99);
  AmortSettingsModel dialog(loan);
  EXPECT_EQ(dialog.Settings.Integer(s::PointsPaidHow), 1);
  dialog.Settings.SetInteger(s::PointsPaidHow, 2);
  dialog.Settings.SetChoice(s::WeekendAdjust, 1);
  EXPECT_EQ(loan.Integer(s::PointsPaidHow), 1);  // not before OK
  dialog.Apply(loan);
  EXPECT_EQ(loan.Integer(s::PointsPaidHow), 2);
  EXPECT_EQ(loan.Choice(s::WeekendAdjust), 1);
  EXPECT_EQ(loan.Real(s::OneTimeFees), 99);
}

}  // namespace
}  // namespace quandrel
