/*
 * Tests the mapping between GlobalSettingsRecord, the form's view of the global defaults, and the
 * settings store. ReadGlobalSettings fills a record from the store, and StoreGlobalSettings writes
 * it back, writing only values that differ and refusing the whole record when any field fails its
 * check. Written reads the backend's change log to see exactly which value names a store touched.
 * The annual rate, points and interest-rate-is fields are shown but never stored, and days per
 * year is shown shifted from its stored basis.
 */
#include "core/shell/global_settings_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "support/shell_fixture.h"

namespace quandrel {
namespace {

using G = GlobalField;

class GlobalSettingsModelTest : public ::testing::Test, protected testing::ShellFixture {
 protected:
  // Clears the change log so that only writes made by the test itself are examined.
  void SetUp() override { backend.ClearChanges(); }

  // The value names written under the root key since the last ClearChanges.
  std::set<std::string> Written() const {
    std::set<std::string> names;
    for (const auto& change : backend.Changes()) {
      // Every change must be a value write under the root key; any other kind of change or key
      // fails the test. The set collapses repeated names.
      EXPECT_EQ(change.kind, MemorySettingsBackend::Change::Kind::WriteValue);
      EXPECT_EQ(change.key, std::string(kSettingsRootKey));
      names.insert(change.name);
    }
    return names;
  }
};

TEST_F(GlobalSettingsModelTest, OpensWithTheStoredValuesAndTheUnstoredFieldsEmpty) {
  settings.SetDefaultCompounding(compounding::Quarterly);
  settings.SetDefaultAnnualRate(6.25);
  settings.SetDefaultPoints(1.5);
  settings.SetDefaultMarginalTaxRate(28.0);
  settings.SetPreparer("Jo Brown");
  const GlobalSettingsRecord record = ReadGlobalSettings(settings);

  EXPECT_EQ(record.Position(G::Compounding), 8);
  EXPECT_EQ(record.Position(G::PointsAre), 1);     // the store's default, "With First"
  EXPECT_EQ(record.Position(G::StartingDate), 0);  // the store's default, "Today"
  EXPECT_EQ(record.Position(G::DaysPerYear), 0);   // stored 3, Actual/360
  // The marginal tax rate and preparer come back exactly as stored.
  EXPECT_EQ(record.Number(G::MarginalTaxRate), 28.0);
  EXPECT_EQ(record.Text(G::Preparer), "Jo Brown");
  // Shown at 0 or with no selection whatever is stored.
  EXPECT_EQ(record.Number(G::AnnualRate), 0.0);
  EXPECT_EQ(record.Number(G::Points), 0.0);
  EXPECT_EQ(record.Position(G::InterestRateIs), -1);
}

TEST_F(GlobalSettingsModelTest, DaysPerYearIsShownAsTheStoredBasisLessThree) {
  const struct {
    std::int32_t stored;
    std::int32_t shown;
  } cases[] = {{3, 0}, {4, 1}, {0, -1}, {2, -1}, {5, -1}, {-4, -1}};
  for (const auto& c : cases) {
    settings.SetDefaultDaysPerYear(c.stored);
    EXPECT_EQ(ReadGlobalSettings(settings).Position(G::DaysPerYear), c.shown) << "stored " << c.stored;
  }
  GlobalSettingsRecord record = ReadGlobalSettings(settings);
  // Storing reverses the shift: position 1 plus 3 is saved as 4.
  record.SetPosition(G::DaysPerYear, 1);
  StoreGlobalSettings(record, settings);
  EXPECT_EQ(settings.DefaultDaysPerYear(), 4);
}

TEST_F(GlobalSettingsModelTest, DefaultsThenOkWritesOnlyWhatDiffersFromTheStore) {
  // A fresh user: the first run filled Data, Database and Preparer ("Ann
  // Smith"); the publisher's defaults empty them and start on "First this
  // month" where the store's own default is "Today". Everything else equals
  // the store's defaults, so nothing else is written.
  ASSERT_FALSE(settings.DataPath().empty());
  // Exactly four names are written, because every other publisher default equals what the store
  // already returns.
  StoreGlobalSettings(PublisherGlobalSettings(), settings);
  EXPECT_EQ(Written(), (std::set<std::string>{"Data", "Database", "Preparer", "Use for &Starting Date?:"}));
  EXPECT_EQ(settings.DataPath(), "");
  EXPECT_EQ(settings.DatabasePath(), "");
  EXPECT_EQ(settings.DefaultStartingDate(), 2);

  // Reading and storing back an unchanged record must write nothing at all.
  backend.ClearChanges();
  StoreGlobalSettings(ReadGlobalSettings(settings), settings);
  EXPECT_TRUE(backend.Changes().empty());
}

TEST_F(GlobalSettingsModelTest, EveryStoredFieldRoundTripsAndTheRateAndPointsNeverDo) {
  GlobalSettingsRecord record;
  record.SetNumber(G::AnnualRate, 7.5);
  record.SetNumber(G::Points, 2.0);
  record.SetPosition(G::PointsAre, 2);
  record.SetPosition(G::Compounding, compounding::Daily);
  record.SetPosition(G::AmortizingMethod, 1);
  record.SetPosition(G::RateBasis, ratebasis::ActualActual);
  record.SetPosition(G::USRule, 1);
  record.SetPosition(G::DaysPerYear, 1);
  record.SetText(G::DataPath, "/users/ann/Finance");
  record.SetText(G::Preparer, "Ann Smith, CPA");
  record.SetText(G::DatabasePath, "/users/ann/Finance/Accounts");
  record.SetPosition(G::PaymentPeriod, 2);
  record.SetPosition(G::LoanAccelerationMethod, 2);
  record.SetInteger(G::AccelerationPercentage, 25);
  record.SetInteger(G::PricePerUnits, 1000);
  record.SetPosition(G::InterestRateIs, 3);
  record.SetPosition(G::StartingDate, 3);
  record.SetPosition(G::TwiceMonthlyDays, 1);
  record.SetPosition(G::OddDaysPaidWhen, 3);
  record.SetPosition(G::OddDaysCalculation, 5);
  record.SetPosition(G::ShortPeriodPaidHow, 2);
  record.SetPosition(G::ShortPeriodCalculation, 1);
  record.SetPosition(G::PaymentMethod, 1);
  record.SetInteger(G::BusinessUse, 100);
  record.SetPosition(G::DepreciationMethod, 2);
  record.SetPosition(G::IRSConvention, 2);
  record.SetNumber(G::InitialAmount, 250000.0);
  record.SetPosition(G::TaxEffect, 1);
  record.SetNumber(G::FirstInterestRate, 6.875);
  record.SetNumber(G::SecondInterestRate, 0.1);
  record.SetPosition(G::InterestPointsAre, 1);
  record.SetNumber(G::DiscountRate, 4.25);
  record.SetNumber(G::PurchasePrice, 189999.99);
  record.SetNumber(G::MarginalTaxRate, 33.0);
  record.SetNumber(G::InflationRate, -0.5);
  StoreGlobalSettings(record, settings);

  // The rate and points were set on the record but are never written.
  EXPECT_EQ(Written().count("Annual &Rate? (%):"), 0U);
  EXPECT_EQ(Written().count("P&oints? (%):"), 0U);
  EXPECT_EQ(settings.DefaultDaysPerYear(), 4);
  EXPECT_EQ(settings.DefaultLoanAmount(), 250000.0);
  EXPECT_EQ(settings.DefaultBusinessUse(), 100);

  // The expected read-back matches the record except for the three unstored fields, which come
  // back as 0, 0 and no selection.
  GlobalSettingsRecord expected = record;
  expected.SetNumber(G::AnnualRate, 0.0);
  expected.SetNumber(G::Points, 0.0);
  expected.SetPosition(G::InterestRateIs, -1);
  EXPECT_EQ(ReadGlobalSettings(settings), expected);
}

TEST_F(GlobalSettingsModelTest, AStoredPositionOutsideItsListIsShownUnselectedAndKept) {
  // A stored value past the list shows as -1; storing that unselected record writes nothing, so
  // the stored 12 survives.
  settings.SetDefaultCompounding(12);  // one past "Simple"
  settings.SetDefaultTaxEffect(-1);
  backend.ClearChanges();
  const GlobalSettingsRecord record = ReadGlobalSettings(settings);
  EXPECT_EQ(record.Position(G::Compounding), -1);
  EXPECT_EQ(record.Position(G::TaxEffect), -1);
  StoreGlobalSettings(record, settings);
  EXPECT_TRUE(backend.Changes().empty());
  EXPECT_EQ(settings.DefaultCompounding(), 12);
}

TEST_F(GlobalSettingsModelTest, RefusedValuesNameTheirFieldAndWriteNothing) {
  // Each case puts one invalid value on a fresh record: a position outside its list, an integer or
  // real out of range, a NaN, or text longer than its limit.
  const struct {
    G field;
    void (*put)(GlobalSettingsRecord&);
  } cases[] = {
      {G::Compounding, [](GlobalSettingsRecord& r) { r.SetPosition(G::Compounding, 12); }},
      {G::DaysPerYear, [](GlobalSettingsRecord& r) { r.SetPosition(G::DaysPerYear, 2); }},
      {G::BusinessUse, [](GlobalSettingsRecord& r) { r.SetInteger(G::BusinessUse, 101); }},
      {G::AccelerationPercentage,
       [](GlobalSettingsRecord& r) { r.SetInteger(G::AccelerationPercentage, -1); }},
      {G::PricePerUnits, [](GlobalSettingsRecord& r) { r.SetInteger(G::PricePerUnits, 1'000'000'000); }},
      {G::InitialAmount, [](GlobalSettingsRecord& r) { r.SetNumber(G::InitialAmount, -0.01); }},
      {G::DiscountRate,
       [](GlobalSettingsRecord& r) {
         r.SetNumber(G::DiscountRate, std::numeric_limits<double>::quiet_NaN());
       }},
      {G::Preparer, [](GlobalSettingsRecord& r) { r.SetText(G::Preparer, std::string(41, 'x')); }},
      {G::DataPath, [](GlobalSettingsRecord& r) { r.SetText(G::DataPath, "/" + std::string(255, 'd')); }},
  };
  for (const auto& c : cases) {
    // The refused value comes last in page order among the changes, so
    // writing field by field would already have stored the others.
    GlobalSettingsRecord record = ReadGlobalSettings(settings);
    // PointsAre 0 differs from the stored 1, so it is a valid change; after the refusal, the
    // stored value must still be 1.
    record.SetPosition(G::PointsAre, 0);
    c.put(record);
    backend.ClearChanges();
    try {
      StoreGlobalSettings(record, settings);
      ADD_FAILURE() << GlobalFieldOf(c.field).name << " was accepted";
    } catch (const EGlobalSettingsInput& e) {
      EXPECT_EQ(e.Field(), c.field);
      // The message must contain the first eight characters of the field's caption with its
      // accelerator removed.
      EXPECT_NE(std::string(e.what()).find(StripAccelerator(GlobalFieldOf(c.field).caption).substr(0, 8)),
                std::string::npos)
          << e.what();
    }
    EXPECT_TRUE(backend.Changes().empty()) << GlobalFieldOf(c.field).name;
    EXPECT_EQ(settings.DefaultPointsAre(), 1);
  }
}

TEST_F(GlobalSettingsModelTest, TextLimitsCountCharactersAndSpareAnUnchangedLongerValue) {
  GlobalSettingsRecord record = ReadGlobalSettings(settings);
  std::string accented;
  // Forty two-byte characters are accepted while 41 single-byte ones are refused above, so the
  // preparer limit counts characters rather than bytes.
  for (int i = 0; i < 40; ++i) {
    accented += "\xC3\xA9";  // é: 40 characters in 80 bytes
  }
  record.SetText(G::Preparer, accented);
  EXPECT_NO_THROW(StoreGlobalSettings(record, settings));
  EXPECT_EQ(settings.Preparer(), accented);

  // A folder stored by an earlier version, longer than the field's limit,
  // survives an OK that did not touch it.
  const std::string longFolder = "/" + std::string(300, 'f');
  settings.SetDataPath(longFolder);
  // The 301-character folder is over the limit, yet it is kept because an unchanged value is
  // neither checked nor written.
  EXPECT_NO_THROW(StoreGlobalSettings(ReadGlobalSettings(settings), settings));
  EXPECT_EQ(settings.DataPath(), longFolder);
}

TEST(GlobalSettingsFields, ChoiceListsAndCaptionsAreThoseOfThePages) {
  EXPECT_EQ(GlobalFieldItems(G::DaysPerYear).size(), 2U);
  EXPECT_EQ(GlobalFieldItems(G::DaysPerYear)[0], "Actual/360");
  EXPECT_EQ(GlobalFieldItems(G::DaysPerYear)[1], "Actual/365");
  EXPECT_EQ(GlobalFieldItems(G::InterestRateIs)[2], "Simple 360");
  EXPECT_EQ(GlobalFieldItems(G::RateBasis).size(), 6U);
  // Counts fields per page; this relies on every field's page being 0, 1 or 2, and 12, 11 and 12
  // give 35 fields in total.
  int perPage[3] = {0, 0, 0};
  for (const GlobalFieldInfo& info : GlobalFields()) {
    ++perPage[info.page];
  }
  EXPECT_EQ(perPage[0], 12);
  EXPECT_EQ(perPage[1], 11);
  EXPECT_EQ(perPage[2], 12);
}

}  // namespace
}  // namespace quandrel
