// The open and close sequence of a calculator window without the window:
// what it reads from the settings when it opens and writes when it closes.
// The stored values are written and read in the settings layout as it is
// documented (docs/settings.md, docs/calculator_pattern.md): a calculator's
// key under the root holds its last calculation under the field captions,
// its local defaults as "Default" + caption and the five flags of the
// opening rule; each window's key ("<title> 1", "<title> 2") holds Left and
// Top; the global defaults and the bond calculator's page ("Fixed Income")
// are values of the root key.

#include "core/calculator/calculator_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/bonds/fixed_income_model.h"
#include "core/finance/interest_model.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/locale_facts.h"
#include "core/foundation/masks.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/system_facts.h"

namespace quandrel {
namespace {

namespace f = interest_field;

const std::string kRoot(kSettingsRootKey);
const std::string kInterestKey = kRoot + "\\Compound/Simple Interest Calculator";
const std::string kInterestWindow1 = kInterestKey + " 1";
const std::string kInterestWindow2 = kInterestKey + " 2";
constexpr int kInterestPages = 1;
constexpr int kBondPages = 4;  // the bond calculator's four calculation pages

// One run of the program over the settings a previous run left: the store
// started on them, a calculator's model and its session.
template <class Model>
struct ProgramRun {
  ProgramRun(MemorySettingsBackend& backend, const SystemFacts& system, const LocaleFacts& facts,
             const FieldMasks& masks, int pages)
      : settings(backend, system),
        services{settings, masks, facts},
        model(services),
        session(settings, model, pages) {
    settings.CreateCalculatorKeys(model.Definition().title);  // as the launcher registers it
  }
  SettingsStore settings;
  ModelServices services;
  Model model;
  CalculatorSession session;
};

class CalculatorSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { backend.WriteString(kRoot, "Version", "5.7f"); }

  std::unique_ptr<ProgramRun<InterestModel>> InterestRun() {
    return std::make_unique<ProgramRun<InterestModel>>(backend, system, facts, masks, kInterestPages);
  }
  std::unique_ptr<ProgramRun<FixedIncomeModel>> BondRun() {
    return std::make_unique<ProgramRun<FixedIncomeModel>>(backend, system, facts, masks, kBondPages);
  }
  // The opening rule's five flags as a previous run stored them.
  void StoreRule(bool last, bool defaults, bool local, bool global, bool publisher) {
    backend.WriteBoolean(kInterestKey, "DefaultLast entered calculation", last);
    backend.WriteBoolean(kInterestKey, "DefaultDefaults", defaults);
    backend.WriteBoolean(kInterestKey, "DefaultLocal", local);
    backend.WriteBoolean(kInterestKey, "DefaultGlobal", global);
    backend.WriteBoolean(kInterestKey, "DefaultPublisher's", publisher);
  }

  FixedTodayScope today{DateFromDMY(1, 1, 2026)};
  MemorySettingsBackend backend;
  FixedSystemFacts system{"Ann Smith", "", std::filesystem::temp_directory_path() / "quandrel-session-tests"};
  LocaleFacts facts = LocaleFacts::UnitedStates();
  FieldMasks masks{facts};
};

TEST_F(CalculatorSessionTest, OpensWithTheRuleItsFlagsStore) {
  // A last calculation, local defaults and global defaults are all stored;
  // the flags choose which the window opens with. The publisher's values of
  // the interest calculator: amount and rate 0, "Monthly", the first basis;
  // its local default compounding is "Every 4 Weeks".
  backend.WriteReal(kInterestKey, "&Amount?:", 800);
  backend.WriteReal(kInterestKey, "Annual &Rate? (%):", 4.25);
  backend.WriteInteger(kInterestKey, "Compounding Perio&d?:", compounding::Quarterly);
  backend.WriteReal(kInterestKey, "DefaultAnnual &Rate? (%):", 3.5);
  backend.WriteInteger(kInterestKey, "DefaultRate &Basis?:", 1);
  backend.WriteReal(kRoot, "Annual &Rate? (%):", 9.25);
  backend.WriteInteger(kRoot, "Compounding Perio&d?:", compounding::Daily);
  backend.WriteInteger(kRoot, "Rate &Basis?:", ratebasis::Actual365);

  struct Case {
    const char* name;
    bool last, defaults, local, global, publisher;
    OpenWith openWith;
    DefaultsFrom from;
    double amount, rate;
    int compounding, basis;
  };
  const Case cases[] = {
      {"last entered", true, false, false, false, true, OpenWith::LastEntered, DefaultsFrom::Publisher, 800,
       4.25, compounding::Quarterly, 0},
      {"publisher's defaults", false, true, false, false, true, OpenWith::Defaults, DefaultsFrom::Publisher,
       0, 0, compounding::Monthly, 0},
      {"local defaults", false, true, true, false, false, OpenWith::Defaults, DefaultsFrom::Local, 0, 3.5,
       compounding::Every4Weeks, 1},
      {"global defaults", false, true, false, true, false, OpenWith::Defaults, DefaultsFrom::Global, 0, 9.25,
       compounding::Daily, 1},
      // A damaged group (both or neither of a group set) keeps the
      // publisher's rule: the last calculation, defaults the publisher's.
      {"both opening flags", true, true, false, true, false, OpenWith::LastEntered, DefaultsFrom::Global, 800,
       4.25, compounding::Quarterly, 0},
      {"two defaults flags", false, true, true, true, false, OpenWith::Defaults, DefaultsFrom::Publisher, 0,
       0, compounding::Monthly, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreRule(c.last, c.defaults, c.local, c.global, c.publisher);
    auto run = InterestRun();
    run->session.OpenPlace(1, {}, true);
    run->session.OpenRecord(nullptr);
    const CalculationRecord& r = run->model.Calculation;
    EXPECT_EQ(run->model.Options.openWith, c.openWith);
    EXPECT_EQ(run->model.Options.defaultsFrom, c.from);
    EXPECT_EQ(r.Real(f::Amount), c.amount);
    EXPECT_FLOAT_EQ(static_cast<float>(r.Real(f::Rate)), static_cast<float>(c.rate));
    EXPECT_EQ(r.Choice(f::Compounding), c.compounding);
    EXPECT_EQ(r.Choice(f::RateBasis), c.basis);
    EXPECT_EQ(run->settings.DroppedValueCount(), 0U);
  }
}

TEST_F(CalculatorSessionTest, ASecondWindowOpensWithTheCalculationOfTheOneThatCalculated) {
  StoreRule(false, true, true, false, false);  // its own rule would be the local defaults
  auto first = InterestRun();
  first->model.Calculation.SetReal(f::Amount, 1000);
  first->model.Calculation.SetInteger(f::Days, 365);
  first->model.Calculation.SetReal(f::Rate, 5);
  first->model.Calculate();
  auto second = InterestRun();
  second->session.OpenPlace(2, {}, true);
  second->session.OpenRecord(&first->model.Calculation);
  EXPECT_EQ(second->model.Calculation, first->model.Calculation);
  EXPECT_EQ(second->session.Caption(), "Compound/Simple Interest Calculator 2");
  EXPECT_EQ(second->model.Title(), "Compound/Simple Interest Calculator 2");
}

TEST_F(CalculatorSessionTest, DamagedStoredValuesAreDroppedAloneAndCounted) {
  // The amount stored as text, a local default rate stored as text: each is
  // dropped alone and counted for the settings notice; the other values of
  // the last calculation and of the options stand.
  StoreRule(true, false, false, false, true);
  backend.WriteString(kInterestKey, "&Amount?:", "800");
  backend.WriteReal(kInterestKey, "Annual &Rate? (%):", 4.25);
  backend.WriteInteger(kInterestKey, "Compounding Perio&d?:", compounding::Quarterly);
  backend.WriteString(kInterestKey, "DefaultAnnual &Rate? (%):", "3.5");
  backend.WriteInteger(kInterestKey, "DefaultRate &Basis?:", 1);
  auto run = InterestRun();
  run->session.OpenPlace(1, {}, true);
  run->session.OpenRecord(nullptr);
  const CalculationRecord& r = run->model.Calculation;
  EXPECT_EQ(r.Real(f::Amount), 0);  // the publisher's (no local default for it)
  EXPECT_EQ(r.Real(f::Rate), 4.25);
  EXPECT_EQ(r.Choice(f::Compounding), compounding::Quarterly);
  EXPECT_EQ(run->model.Options.localDefaults.Choice("DefaultRateBasis"), 1);
  EXPECT_EQ(run->model.Options.openWith, OpenWith::LastEntered);
  EXPECT_EQ(run->settings.DroppedValueCount(), 2U);
  // Nothing was written while opening: the damaged values are still there
  // until the user's next close replaces the last calculation.
  EXPECT_EQ(backend.ReadString(kInterestKey, "&Amount?:"), "800");
  EXPECT_EQ(backend.ReadString(kInterestKey, "DefaultAnnual &Rate? (%):"), "3.5");
}

TEST_F(CalculatorSessionTest, TheLastCalculationIsSavedOnCloseAndOpensTheNextRun) {
  StoreRule(true, false, false, false, true);
  {
    auto run = InterestRun();
    run->session.OpenPlace(1, {}, true);
    run->session.OpenRecord(nullptr);
    run->model.Calculation.SetReal(f::Amount, 1234.5);
    run->model.Calculation.SetReal(f::Rate, 6.75);
    run->model.Calculation.SetChoice(f::Compounding, compounding::Weekly);
    run->session.Close({10, 20, 0}, true);
  }
  EXPECT_EQ(backend.ReadReal(kInterestKey, "&Amount?:"), 1234.5);
  EXPECT_EQ(backend.ReadReal(kInterestKey, "Annual &Rate? (%):"), 6.75);
  EXPECT_EQ(backend.ReadInteger(kInterestKey, "Compounding Perio&d?:"), compounding::Weekly);

  auto next = InterestRun();
  next->session.OpenPlace(1, {}, true);
  next->session.OpenRecord(nullptr);
  EXPECT_EQ(next->model.Calculation.Real(f::Amount), 1234.5);
  EXPECT_EQ(next->model.Calculation.Real(f::Rate), 6.75);
  EXPECT_EQ(next->model.Calculation.Choice(f::Compounding), compounding::Weekly);

  // A window that opens with defaults keeps no last calculation.
  next->model.Options.openWith = OpenWith::Defaults;
  next->model.Calculation.SetReal(f::Amount, 99);
  next->session.Close({10, 20, 0}, true);
  EXPECT_EQ(backend.ReadReal(kInterestKey, "&Amount?:"), 1234.5);
}

TEST_F(CalculatorSessionTest, TheWindowsCornerRoundTripsUnderItsInstancesKey) {
  const WindowPlace present{300, 200, 0};
  {
    auto run = InterestRun();
    // Nothing stored yet: the window stays where it stands.
    EXPECT_EQ(run->session.OpenPlace(2, present, true), present);
    run->session.Close({120, 45, 0}, true);
  }
  EXPECT_EQ(backend.ReadInteger(kInterestWindow2, "Left"), 120);
  EXPECT_EQ(backend.ReadInteger(kInterestWindow2, "Top"), 45);
  EXPECT_FALSE(backend.ValueExists(kInterestWindow1, "Left"));

  {
    auto run = InterestRun();
    EXPECT_EQ(run->session.OpenPlace(2, present, true), (WindowPlace{120, 45, 0}));
    // Instance 1 has a key of its own; positions not restored: as it stands.
    auto other = InterestRun();
    EXPECT_EQ(other->session.OpenPlace(1, present, true), present);
    EXPECT_EQ(run->session.Instance(), 2);
    auto unrestored = InterestRun();
    EXPECT_EQ(unrestored->session.OpenPlace(2, present, false), present);
    // A corner off the screen's top-left is kept at 1; positions not saved:
    // nothing written.
    run->session.Close({-40, -1, 0}, true);
    unrestored->session.Close({500, 500, 0}, false);
  }
  EXPECT_EQ(backend.ReadInteger(kInterestWindow2, "Left"), 1);
  EXPECT_EQ(backend.ReadInteger(kInterestWindow2, "Top"), 1);

  // One value stored: the other keeps where the window stands.
  backend.DeleteValue(kInterestWindow2, "Top");
  auto run = InterestRun();
  EXPECT_EQ(run->session.OpenPlace(2, present, true), (WindowPlace{1, 200, 0}));
}

TEST_F(CalculatorSessionTest, AWindowThatRemembersItsPageReopensOnIt) {
  struct Case {
    const char* name;
    std::function<void()> store;
    int page;
    std::size_t dropped;
  };
  const Case cases[] = {
      {"nothing stored", [] {}, 0, 0},
      {"the second page", [this] { backend.WriteInteger(kRoot, "Fixed Income", 1); }, 1, 0},
      {"the last page", [this] { backend.WriteInteger(kRoot, "Fixed Income", 3); }, 3, 0},
      {"the Options page's number", [this] { backend.WriteInteger(kRoot, "Fixed Income", 4); }, 0, 0},
      {"a page far beyond", [this] { backend.WriteInteger(kRoot, "Fixed Income", 70000); }, 0, 0},
      {"a negative page", [this] { backend.WriteInteger(kRoot, "Fixed Income", -1); }, 0, 0},
      {"a page as text", [this] { backend.WriteString(kRoot, "Fixed Income", "2"); }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend.DeleteValue(kRoot, "Fixed Income");
    c.store();
    auto run = BondRun();
    EXPECT_EQ(run->session.OpenPlace(1, {}, true).page, c.page);
    EXPECT_EQ(run->model.ActivePage(), c.page);
    EXPECT_EQ(run->settings.DroppedValueCount(), c.dropped);
  }

  // Closing on a page stores it for the next run; a calculator that does
  // not remember its page writes no page.
  {
    auto run = BondRun();
    run->session.OpenPlace(1, {}, true);
    run->session.Close({0, 0, 2}, false);
    auto interest = InterestRun();
    interest->session.OpenPlace(1, {}, true);
    interest->session.Close({0, 0, 0}, false);
  }
  EXPECT_EQ(backend.ReadInteger(kRoot, "Fixed Income"), 2);
  auto run = BondRun();
  EXPECT_EQ(run->session.OpenPlace(1, {}, true).page, 2);
}

TEST_F(CalculatorSessionTest, TheOptionsPageWritesTheRuleWhenLeftAndReadsItWhenEntered) {
  auto run = InterestRun();
  run->session.OpenPlace(1, {}, true);
  run->session.OpenRecord(nullptr);
  run->model.Options.openWith = OpenWith::Defaults;
  run->model.Options.defaultsFrom = DefaultsFrom::Global;
  run->model.Options.localDefaults.SetReal("DefaultAnnualRate", 7.5);
  run->session.LeaveOptions();
  EXPECT_EQ(backend.ReadBoolean(kInterestKey, "DefaultLast entered calculation"), false);
  EXPECT_EQ(backend.ReadBoolean(kInterestKey, "DefaultDefaults"), true);
  EXPECT_EQ(backend.ReadBoolean(kInterestKey, "DefaultLocal"), false);
  EXPECT_EQ(backend.ReadBoolean(kInterestKey, "DefaultGlobal"), true);
  EXPECT_EQ(backend.ReadBoolean(kInterestKey, "DefaultPublisher's"), false);
  EXPECT_EQ(backend.ReadReal(kInterestKey, "DefaultAnnual &Rate? (%):"), 7.5);

  // Entering the page again shows what is stored, not what was set since.
  run->model.Options.localDefaults.SetReal("DefaultAnnualRate", 1);
  run->model.Options.openWith = OpenWith::LastEntered;
  run->session.EnterOptions();
  EXPECT_EQ(run->model.Options.localDefaults.Real("DefaultAnnualRate"), 7.5);
  EXPECT_EQ(run->model.Options.openWith, OpenWith::Defaults);
}

}  // namespace
}  // namespace quandrel
