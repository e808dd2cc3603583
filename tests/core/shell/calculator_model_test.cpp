/*
 * Tests how the interest calculator model saves and reloads its last calculation and its options
 * through the settings backend, with value names taken from the field captions. Each test builds
 * InterestModel objects over the shared fixture services, so a model constructed later reads what
 * an earlier one wrote to the same backend. The loading tests damage one stored value at a time
 * and check that only that field falls back while the others keep what was stored.
 * ApplyOpeningRule is checked for each open-with and defaults-from combination, and for a second
 * window copying the first. The last two tests cover LauncherSlots, which gives each calculator
 * name two numbered instances and tracks which record was last calculated.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/calculator/launcher_slots.h"
#include "core/finance/interest_model.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

namespace f = interest_field;
// Settings subkey of the interest calculator; SetUp makes it current, and Full turns it into the
// path that backend reads and writes use.
constexpr std::string_view kKey = "Compound/Simple Interest Calculator";

class CalculatorModelTest : public ::testing::Test, protected testing::ShellFixture {
 protected:
  // Selects the calculator's key before each test and empties the backend's change log, so writes
  // made during setup are not counted.
  void SetUp() override {
    settings.SetCurrentKey(kKey);
    backend.ClearChanges();
  }
  // Joins the settings root and a subkey with a backslash, so Full(kKey) is the root, a backslash,
  // then the calculator name.
  static std::string Full(std::string_view key) {
    return std::string(kSettingsRootKey) + "\\" + std::string(key);
  }
};

TEST_F(CalculatorModelTest, SavesTheLastCalculationUnderTheCaptions) {
  InterestModel model(services);
  CalculationRecord& r = model.Calculation;
  r.SetReal(f::Amount, 1234.5);
  // Ninety days is exactly the span from the start date to the end date set next, so the record is
  // consistent as a whole.
  r.SetInteger(f::Days, 90);
  r.SetReal(f::Rate, 4.25);
  r.SetDate(f::StartDate, DateFromDMY(2, 2, 2026));
  r.SetDate(f::EndDate, DateFromDMY(3, 5, 2026));
  r.SetChoice(f::Compounding, compounding::Quarterly);
  r.SetChoice(f::RateBasis, 1);
  // Each stored field is written under its caption text, accelerator ampersand included, along
  // with weekday names derived from the two dates.
  model.SaveLastCalculation();

  const std::string key = Full(kKey);
  EXPECT_EQ(backend.ReadReal(key, "&Amount?:"), 1234.5);
  EXPECT_EQ(backend.ReadInteger(key, "&Number of Days? (#):"), 90);
  EXPECT_EQ(backend.ReadReal(key, "Annual &Rate? (%):"), 4.25);
  // The weekday texts are written beside the dates; the start date here falls on a Monday and the
  // end date on a Sunday.
  EXPECT_EQ(backend.ReadString(key, "Start Day"), "Monday");
  EXPECT_EQ(backend.ReadInteger(key, "&Start Date?:"), DateFromDMY(2, 2, 2026));
  EXPECT_EQ(backend.ReadString(key, "End Day"), "Sunday");
  EXPECT_EQ(backend.ReadInteger(key, "End Da&te?:"), DateFromDMY(3, 5, 2026));
  EXPECT_EQ(backend.ReadInteger(key, "Compounding Perio&d?:"), compounding::Quarterly);
  EXPECT_EQ(backend.ReadInteger(key, "Rate &Basis?:"), 1);
  EXPECT_FALSE(backend.ValueExists(key, "Future Value:"));  // results are not kept

  // A second model over the same services reads from the shared backend and restores the weekday
  // text and the compounding caption as well as the raw values.
  InterestModel reopened(services);
  ASSERT_TRUE(reopened.LoadLastCalculation());
  EXPECT_EQ(reopened.Calculation.Real(f::Amount), 1234.5);
  EXPECT_EQ(reopened.Calculation.Date(f::EndDate), DateFromDMY(3, 5, 2026));
  EXPECT_EQ(reopened.Calculation.Text(f::EndDay), "Sunday");
  EXPECT_EQ(reopened.Calculation.ChoiceText(f::Compounding), "Quarterly");
}

TEST_F(CalculatorModelTest, MissingValuesKeepTheFieldsAndADamagedOneFallsBackAlone) {
  const std::string key = Full(kKey);
  // Only the amount is stored, yet loading succeeds and every other field keeps the value the new
  // model started with.
  backend.WriteReal(key, "&Amount?:", 500);
  InterestModel model(services);
  ASSERT_TRUE(model.LoadLastCalculation());
  EXPECT_EQ(model.Calculation.Real(f::Amount), 500);
  EXPECT_EQ(model.Calculation.ChoiceText(f::Compounding), "Monthly");  // missing: kept

  // A whole last calculation, then one value damaged at a time: that field
  // takes its local default where the calculator has one (rate 3.5, "Every 4
  // Weeks", "Actual/365" here), else the publisher's value (today for the
  // dates); every other field keeps what was stored.
  InterestModel written(services);
  CalculationRecord& w = written.Calculation;
  w.SetReal(f::Amount, 1234.5);
  w.SetInteger(f::Days, 90);
  w.SetReal(f::Rate, 4.25);
  w.SetDate(f::StartDate, DateFromDMY(2, 2, 2026));
  w.SetDate(f::EndDate, DateFromDMY(3, 5, 2026));
  w.SetChoice(f::Compounding, compounding::Quarterly);
  w.SetChoice(f::RateBasis, 0);
  // The date cases expect a damaged date to become this day, so it has to equal what the fixture
  // services report as today.
  const DayNumber fixedToday = DateFromDMY(1, 1, 2026);
  // Each case names itself for SCOPED_TRACE, corrupts one stored value, and applies the fallback
  // that value should get to a copy of the good record.
  struct Damage {
    const char* name;
    std::function<void()> write;
    std::function<void(CalculationRecord&)> fallback;
  };
  // The damage covers out-of-range positions, values of the wrong type, a non-finite real and
  // dates outside the calendar; amount and days fall back to 0, the others to a local default or
  // today.
  const Damage damages[] = {
      {"a position outside the list", [&] { backend.WriteInteger(key, "Compounding Perio&d?:", -1); },
       [](CalculationRecord& r) { r.SetChoice(f::Compounding, compounding::Every4Weeks); }},
      {"a position as text", [&] { backend.WriteString(key, "Compounding Perio&d?:", "Monthly"); },
       [](CalculationRecord& r) { r.SetChoice(f::Compounding, compounding::Every4Weeks); }},
      {"a rate basis outside its two", [&] { backend.WriteInteger(key, "Rate &Basis?:", 2); },
       [](CalculationRecord& r) { r.SetChoice(f::RateBasis, 1); }},
      {"a rate as text", [&] { backend.WriteString(key, "Annual &Rate? (%):", "4.25"); },
       [](CalculationRecord& r) { r.SetReal(f::Rate, 3.5); }},
      {"an amount that is not finite",
       [&] { backend.WriteReal(key, "&Amount?:", std::numeric_limits<double>::infinity()); },
       [](CalculationRecord& r) { r.SetReal(f::Amount, 0); }},
      {"an amount as an integer", [&] { backend.WriteInteger(key, "&Amount?:", 1234); },
       [](CalculationRecord& r) { r.SetReal(f::Amount, 0); }},
      {"days as a real", [&] { backend.WriteReal(key, "&Number of Days? (#):", 90.0); },
       [](CalculationRecord& r) { r.SetInteger(f::Days, 0); }},
      {"a start date outside the calendar", [&] { backend.WriteInteger(key, "&Start Date?:", 900000); },
       [&](CalculationRecord& r) { r.SetDate(f::StartDate, fixedToday); }},
      {"the bad date", [&] { backend.WriteInteger(key, "End Da&te?:", BadDate); },
       [&](CalculationRecord& r) { r.SetDate(f::EndDate, fixedToday); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    // The whole good calculation is rewritten first, so the previous case's damage is undone and
    // only one value is bad per pass.
    written.SaveLastCalculation();
    d.write();
    InterestModel damaged(services);
    // Local defaults are set before loading because the rate and rate basis fallbacks come from
    // them.
    damaged.Options.localDefaults.SetReal("DefaultAnnualRate", 3.5);
    damaged.Options.localDefaults.SetChoice("DefaultRateBasis", 1);
    // Each case must drop exactly one value, counted from the figure taken here.
    const std::size_t droppedBefore = settings.DroppedValueCount();
    EXPECT_TRUE(damaged.LoadLastCalculation());
    CalculationRecord expected = w;
    d.fallback(expected);
    // A date fallback changes the weekday texts, so they are recomputed on the expected record
    // before the comparison.
    expected.RefreshWeekdayNames();
    for (std::size_t i = 0; i < expected.Size(); ++i) {
      // Only stored fields are compared; unstored fields such as results are not restored by a
      // load.
      if (expected.Fields()[i].stored) {
        EXPECT_EQ(damaged.Calculation.Value(i), expected.Value(i)) << expected.Fields()[i].id;
      }
    }
    EXPECT_EQ(settings.DroppedValueCount(), droppedBefore + 1);
  }
}

TEST_F(CalculatorModelTest, OptionsAreStoredAsDefaultPlusCaptionAndTheFiveFlags) {
  InterestModel model(services);
  model.Options.openWith = OpenWith::Defaults;
  model.Options.defaultsFrom = DefaultsFrom::Global;
  model.Options.localDefaults.SetReal("DefaultAnnualRate", 7.5);
  // Each option is saved as Default plus the field caption, and the two option groups become five
  // flags with exactly one set in each group.
  model.SaveOptions();
  const std::string key = Full(kKey);
  EXPECT_EQ(backend.ReadReal(key, "DefaultAnnual &Rate? (%):"), 7.5);
  // Neither value was set in this test, so these are the model's own local defaults: Every 4 Weeks
  // and rate basis 0.
  EXPECT_EQ(backend.ReadInteger(key, "DefaultCompounding Perio&d?:"), compounding::Every4Weeks);
  EXPECT_EQ(backend.ReadInteger(key, "DefaultRate &Basis?:"), 0);
  EXPECT_EQ(backend.ReadBoolean(key, "DefaultLast entered calculation"), false);
  EXPECT_EQ(backend.ReadBoolean(key, "DefaultDefaults"), true);
  EXPECT_EQ(backend.ReadBoolean(key, "DefaultLocal"), false);
  EXPECT_EQ(backend.ReadBoolean(key, "DefaultGlobal"), true);
  EXPECT_EQ(backend.ReadBoolean(key, "DefaultPublisher's"), false);

  InterestModel other(services);
  other.LoadOptions();
  // A fresh model that loads the options must equal the one that saved them, flags and local
  // defaults together.
  EXPECT_EQ(other.Options, model.Options);
}

TEST_F(CalculatorModelTest, OpeningRules) {
  const std::string key = Full(kKey);
  // State shared by every case: a last-entered amount of 800 and three global defaults; no rate,
  // compounding or basis is stored for the last calculation.
  backend.WriteReal(key, "&Amount?:", 800);
  settings.SetDefaultAnnualRate(9.25);
  settings.SetDefaultCompounding(compounding::Daily);
  settings.SetDefaultRateBasis(ratebasis::Actual365);

  struct Case {
    OpenWith openWith;
    DefaultsFrom from;
    double amount, rate;
    int compounding, basis;
  };
  // LastEntered takes only the stored amount, and the missing fields keep the publisher's 0,
  // Monthly and 0. Defaults takes every field from the chosen source: Local gives 3.5, Every 4
  // Weeks and 1; Global gives 9.25, Daily, and the Actual/365 basis as position 1.
  const Case cases[] = {
      {OpenWith::LastEntered, DefaultsFrom::Publisher, 800, 0, compounding::Monthly, 0},
      {OpenWith::Defaults, DefaultsFrom::Publisher, 0, 0, compounding::Monthly, 0},
      {OpenWith::Defaults, DefaultsFrom::Local, 0, 3.5, compounding::Every4Weeks, 1},
      {OpenWith::Defaults, DefaultsFrom::Global, 0, 9.25, compounding::Daily, 1},
  };
  for (const Case& c : cases) {
    InterestModel model(services);
    model.Options.openWith = c.openWith;
    model.Options.defaultsFrom = c.from;
    model.Options.localDefaults.SetReal("DefaultAnnualRate", 3.5);
    model.Options.localDefaults.SetChoice("DefaultRateBasis", 1);
    // A null pointer means there is no other window's calculation to copy, so the model's own
    // opening rule decides.
    model.ApplyOpeningRule(nullptr);
    const CalculationRecord& r = model.Calculation;
    EXPECT_EQ(r.Real(f::Amount), c.amount);
    // Rates are compared at float precision, which tolerates small rounding in the stored real.
    EXPECT_FLOAT_EQ(static_cast<float>(r.Real(f::Rate)), static_cast<float>(c.rate));
    EXPECT_EQ(r.Choice(f::Compounding), c.compounding);
    EXPECT_EQ(r.Choice(f::RateBasis), c.basis);
  }
}

TEST_F(CalculatorModelTest, ADamagedValueOpensWithTheRestOfTheLastCalculation) {
  // A fresh user's calculator opens with "Monthly" (the publisher's); its
  // local default is "Every 4 Weeks". One damaged value no longer throws the
  // whole last calculation away for the local defaults.
  const std::string key = Full(kKey);
  struct Case {
    const char* damagedName;
    const char* compounding;
    int rateBasis;
  };
  const Case cases[] = {
      {"Rate &Basis?:", "Monthly", 1},                // the stored compounding stands
      {"Compounding Perio&d?:", "Every 4 Weeks", 0},  // its own local default, not the publisher's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damagedName);
    // All three values are rewritten on each pass, so the previous case's damaged value is
    // replaced before the next one is applied.
    backend.WriteReal(key, "&Amount?:", 800);
    backend.WriteInteger(key, "Compounding Perio&d?:", compounding::Monthly);
    backend.WriteInteger(key, "Rate &Basis?:", 0);
    // -1 is a position in neither list, so this one value is rejected when loading.
    backend.WriteInteger(key, c.damagedName, -1);  // no position of either list
    InterestModel model(services);
    // No options are stored here, so loading leaves the options checked below: open with the last
    // entered calculation and take defaults from the publisher.
    model.LoadOptions();
    // Even though the publisher is the defaults source, the damaged field takes its local default,
    // so these must be set before opening.
    model.Options.localDefaults.SetReal("DefaultAnnualRate", 2.0);
    model.Options.localDefaults.SetChoice("DefaultRateBasis", 1);
    model.ApplyOpeningRule(nullptr);
    EXPECT_EQ(model.Options.openWith, OpenWith::LastEntered);
    EXPECT_EQ(model.Options.defaultsFrom, DefaultsFrom::Publisher);
    EXPECT_EQ(model.Calculation.Real(f::Amount), 800);
    EXPECT_EQ(model.Calculation.Real(f::Rate), 0);  // missing: the publisher's
    EXPECT_EQ(model.Calculation.ChoiceText(f::Compounding), c.compounding);
    EXPECT_EQ(model.Calculation.Choice(f::RateBasis), c.rateBasis);
  }
}

TEST_F(CalculatorModelTest, ASecondWindowOpensWithTheFirstWindowsCalculation) {
  InterestModel first(services);
  first.Calculation.SetReal(f::Amount, 1000);
  first.Calculation.SetInteger(f::Days, 365);
  first.Calculation.SetReal(f::Rate, 5);
  // The first window calculates before the second opens, so the copy is taken of a calculated
  // record.
  first.Calculate();
  InterestModel second(services);
  second.Options.openWith = OpenWith::Defaults;  // whatever its own rule
  second.Options.defaultsFrom = DefaultsFrom::Local;
  // Passing another window's record overrides the second model's own options, which would
  // otherwise load the local defaults.
  second.ApplyOpeningRule(&first.Calculation);
  EXPECT_EQ(second.Calculation, first.Calculation);
}

TEST_F(CalculatorModelTest, ResetRestoresThePublishersValuesThenTheStoredRule) {
  InterestModel model(services);
  model.Calculation.SetReal(f::Amount, 99);
  model.Options.openWith = OpenWith::Defaults;
  model.Options.defaultsFrom = DefaultsFrom::Local;
  model.Options.localDefaults.SetReal("DefaultAnnualRate", 6);
  // Only the rate 6 is saved; the later 1 stays in memory and must not survive Reset.
  model.SaveOptions();
  model.Options.localDefaults.SetReal("DefaultAnnualRate", 1);  // not saved
  // Reset returns the amount to the publisher's 0 and then applies the stored options, so the rate
  // becomes 6 rather than the unsaved 1.
  model.Reset();
  EXPECT_EQ(model.Calculation.Real(f::Amount), 0);
  EXPECT_EQ(model.Calculation.Real(f::Rate), 6);
}

TEST(LauncherSlots, TwoWindowsPerCalculatorWithTheFirstFreeInstance) {
  LauncherSlots slots;
  int a = 0, b = 0, c = 0;
  // Instances are numbered from 1 with two per calculator name; FirstFreeInstance returns the
  // lowest free number, or nullopt when both are taken.
  EXPECT_EQ(slots.FirstFreeInstance("Loan Calculator"), 1);
  slots.Occupy("Loan Calculator", 1, &a);
  EXPECT_EQ(slots.FirstFreeInstance("Loan Calculator"), 2);
  slots.Occupy("Loan Calculator", 2, &b);
  EXPECT_EQ(slots.FirstFreeInstance("Loan Calculator"), std::nullopt);
  // Slots are counted per calculator name, so a full Loan Calculator leaves the interest
  // calculator's first instance free.
  EXPECT_EQ(slots.FirstFreeInstance("Compound/Simple Interest Calculator"), 1);
  // Occupying a taken instance throws, and so does instance 3 below, which is past the two
  // allowed.
  EXPECT_THROW(slots.Occupy("Loan Calculator", 1, &c), std::logic_error);
  slots.Release("Loan Calculator", 1);
  EXPECT_EQ(slots.FirstFreeInstance("Loan Calculator"), 1);  // instance 1 is reused
  EXPECT_EQ(slots.At("Loan Calculator", 2), &b);
  EXPECT_EQ(slots.OpenCount("Loan Calculator"), 1);
  EXPECT_THROW(slots.Occupy("Loan Calculator", 3, &c), std::logic_error);
}

TEST(LauncherSlots, OnlyTheOwnerClearsTheLastCalculatedRecord) {
  LauncherSlots slots;
  CalculationRecord mine, theirs;
  slots.SetLastCalculated("Loan Calculator", &mine);
  // Clearing with a record other than the one set leaves the entry in place; only the matching
  // pointer clears it.
  slots.ClearLastCalculated("Loan Calculator", &theirs);
  EXPECT_EQ(slots.LastCalculated("Loan Calculator"), &mine);
  slots.ClearLastCalculated("Loan Calculator", &mine);
  EXPECT_EQ(slots.LastCalculated("Loan Calculator"), nullptr);
}

}  // namespace
}  // namespace quandrel
