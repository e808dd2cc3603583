/*
 * Tests the loan property text fields: the table giving each field's caption, settings value name
 * and maximum length, the check of one typed text and of a whole record, reading and writing the
 * texts under the amortization settings key, and copying them between records. The length limits
 * are held against the loan file writer, so a text of exactly a field's length must both pass the
 * check and write, and one character more must be refused by both. The settings tests run on an
 * in-memory backend whose change log shows which values a write touched.
 */
#include "core/loans/loan_property_fields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/settings_store.h"
#include "core/foundation/system_facts.h"
#include "core/io/data_file_error.h"

namespace quandrel {
namespace {

using F = LoanPropertyField;

// The key the property texts are stored under, the settings root plus a backslash and the subkey;
// the tests read the backend at this key directly to see what a write stored.
const std::string kAmortKey = std::string(kSettingsRootKey) + "\\Amortization Schedule";

// A text of n characters, each two bytes in UTF-8 ("é").
std::string Accented(std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) {
    // Each pass appends one two-byte character, so Accented(8) is 16 bytes but 8 characters, which
    // is what the BlockNo cases need to show the limit counts characters.
    text += "\xC3\xA9";
  }
  return text;
}

// Every property text is set, each within its field's limit (State exactly at its 2), so whole
// records can be compared after a write, read or copy.
AmortLoanRecord FilledProperties() {
  AmortLoanRecord loan;
  loan.Collateral = "1998 Sailboat";
  loan.BlockNo = "B-12";
  loan.LotNo = "L-7";
  loan.PropertyAddress = "12 Harbor Way";
  loan.PropertyCity = "Mystic";
  loan.PropertyState = "CT";
  loan.PropertyZip = "06355";
  loan.PropertyCountry = "USA";
  loan.OtherCollateral = "Trailer and outboard motor";
  return loan;
}

// Entry i of the table must carry id i, so a field's enum value serves as its index into the
// table.
TEST(LoanPropertyFields, CaptionsValueNamesAndLimitsInTheDialogsOrder) {
  struct Expected {
    const char* caption;
    const char* valueName;
    std::size_t maxLength;
  };
  const Expected expected[] = {
      {"Collateral:", "Collateral", 25},
      {"Block No:", "Block No", 8},
      {"Lot No:", "Lot No", 8},
      {"Property Address:", "Property Address", 40},
      {"City:", "Property City", 40},
      {"State:", "Property State", 2},
      {"Zip:", "Property Zip", 10},
      {"Country:", "Property Country", 40},
      {"Other Collateral:", "Other Collateral", 50},
  };
  // An assert rather than an expect, since the loop indexes both tables by i and would read past
  // the shorter one if the sizes differed.
  ASSERT_EQ(LoanPropertyFields().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const LoanPropertyFieldInfo& field = LoanPropertyFields()[i];
    EXPECT_EQ(static_cast<std::size_t>(field.id), i);
    EXPECT_EQ(field.caption, expected[i].caption);
    EXPECT_EQ(field.valueName, expected[i].valueName);
    EXPECT_EQ(field.maxLength, expected[i].maxLength);
  }
}

// The dialog lets through exactly what the loan file can hold: a text of
// the field's length is written, one character more is refused by both.
TEST(LoanPropertyFields, LimitsAreTheLoanFilesCapacities) {
  for (const LoanPropertyFieldInfo& field : LoanPropertyFields()) {
    SCOPED_TRACE(field.caption.data());
    AmoFileImage image;
    // LoanPropertyText returns a reference into the record, so this assignment sets only the field
    // under test.
    LoanPropertyText(image.loan, field.id) = std::string(field.maxLength, 'A');
    EXPECT_NO_THROW(WriteAmoFile(image));
    // The check's text is an optional: a value means the typed text is kept, no value means
    // refused.
    EXPECT_TRUE(CheckLoanPropertyField(field.id, LoanPropertyText(image.loan, field.id)).text);

    // The text is now maxLength + 1 characters, e.g. 3 for State or 51 for Other Collateral.
    LoanPropertyText(image.loan, field.id) += 'A';
    EXPECT_FALSE(CheckLoanPropertyField(field.id, LoanPropertyText(image.loan, field.id)).text);
    // Reaching ADD_FAILURE means the over-long text was written; an exception of another type
    // would escape the catch and fail the test.
    try {
      WriteAmoFile(image);
      ADD_FAILURE() << "written";
    } catch (const EDataFileError& e) {
      EXPECT_EQ(e.Kind(), DataFileErrorKind::StringTooLong);
    }
  }
}

TEST(LoanPropertyFields, CheckTypedTextAgainstEachField) {
  struct Case {
    F field;
    std::string typed;
    std::optional<std::string> kept;  // nothing: refused
  };
  // kept is the text as the check returns it, so a case can show normalizing (State upper-cased)
  // as well as acceptance or refusal.
  const Case cases[] = {
      {F::State, "ct", "CT"},
      {F::State, "c\xC3\xA9", "C\xC3\xA9"},  // only a to z change case
      {F::State, "ctx", std::nullopt},
      {F::Zip, "SW1A 1AA", "SW1A 1AA"},        // any characters: zips abroad have letters
      {F::BlockNo, Accented(8), Accented(8)},  // counted in characters, not bytes
      {F::BlockNo, Accented(9), std::nullopt},
      {F::OtherCollateral, std::string(50, 'x'), std::string(50, 'x')},
      {F::Collateral, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(LoanPropertyFieldOf(c.field).caption.data() + (" " + c.typed));
    const AccountFieldCheck check = CheckLoanPropertyField(c.field, c.typed);
    EXPECT_EQ(check.text, c.kept);
    // A kept text must come with an empty problem and a refused one with a message, never both or
    // neither.
    EXPECT_EQ(check.problem.empty(), c.kept.has_value());
  }
  // The message names the field by its caption, quotes and colon included, and states the limit.
  EXPECT_EQ(CheckLoanPropertyField(F::LotNo, "123456789").problem,
            "The field \"Lot No:\" can hold at most 8 characters.");
}

TEST(LoanPropertyFields, CheckingAllTextsNamesTheFirstRefusedOrKeepsThemAll) {
  AmortLoanRecord typed = FilledProperties();
  typed.PropertyState = "ct";
  typed.Amount = 125000;  // not a property text: passed through
  // State is the only text needing a change here, so every other kept text must equal the typed
  // one.
  LoanPropertyTextsCheck check = CheckLoanPropertyTexts(typed);
  EXPECT_FALSE(check.refused);
  EXPECT_EQ(check.kept.PropertyState, "CT");
  EXPECT_EQ(check.kept.OtherCollateral, typed.OtherCollateral);
  EXPECT_EQ(check.kept.Amount, 125000);

  // Two fields now overflow; Country comes before Other Collateral in the table, so only Country
  // may be reported.
  typed.PropertyCountry = std::string(41, 'c');
  typed.OtherCollateral = std::string(51, 'o');
  check = CheckLoanPropertyTexts(typed);
  ASSERT_TRUE(check.refused);
  EXPECT_EQ(*check.refused, F::Country);
  EXPECT_EQ(check.problem, "The field \"Country:\" can hold at most 40 characters.");
}

// gtest builds a new fixture per test, so each test starts with an empty in-memory backend and a
// SettingsStore over it.
class LoanPropertySettings : public ::testing::Test {
 protected:
  MemorySettingsBackend backend;
  FixedSystemFacts system{"Ann Smith", "",
                          std::filesystem::temp_directory_path() / "quandrel-loan-property-tests"};
  SettingsStore settings{backend, system};
};

TEST_F(LoanPropertySettings, WrittenUnderTheCalculatorsKeyAndReadBack) {
  AmortLoanRecord empty;
  // With nothing stored, reading must leave a default record unchanged.
  ReadLoanPropertySettings(settings, empty);
  EXPECT_EQ(empty, AmortLoanRecord{});

  const AmortLoanRecord loan = FilledProperties();
  WriteLoanPropertySettings(settings, loan);
  EXPECT_EQ(backend.ReadString(kAmortKey, "Property Address"), "12 Harbor Way");
  EXPECT_EQ(backend.ReadString(kAmortKey, "Property State"), "CT");
  EXPECT_EQ(backend.ReadString(kAmortKey, "Other Collateral"), "Trailer and outboard motor");
  // The texts go only under the amortization subkey, not directly under the root key.
  EXPECT_FALSE(backend.ValueExists(std::string(kSettingsRootKey), "Collateral"));

  // Only the property texts are read into the record; the rest stands.
  AmortLoanRecord read;
  // Collateral must be overwritten from the store while Amount, not a property text, keeps 5000.
  read.Amount = 5000;
  read.Collateral = "old";
  settings.SetCurrentKey("");  // reading selects its key itself
  ReadLoanPropertySettings(settings, read);
  AmortLoanRecord expected = loan;
  expected.Amount = 5000;
  EXPECT_EQ(read, expected);

  // The same texts again write nothing; one change writes one value.
  backend.ClearChanges();
  // Writing equal texts must log no changes, so a value already stored as the same text is not
  // written again.
  WriteLoanPropertySettings(settings, loan);
  EXPECT_TRUE(backend.Changes().empty());
  AmortLoanRecord changed = loan;
  changed.LotNo.clear();
  // Only LotNo differs, so exactly one change is logged, and the cleared text is stored as an
  // empty string rather than removed.
  WriteLoanPropertySettings(settings, changed);
  ASSERT_EQ(backend.Changes().size(), 1U);
  EXPECT_EQ(backend.Changes()[0].name, "Lot No");
  EXPECT_EQ(backend.ReadString(kAmortKey, "Lot No"), "");
}

TEST_F(LoanPropertySettings, StoredValuesAreReadAsTheyAreAndOtherTypesAsEmpty) {
  const std::string tooLong(30, 'z');
  backend.CreateKey(kAmortKey);
  backend.WriteString(kAmortKey, "Collateral", tooLong);  // by hand: longer than the field
  // An integer under a text's value name; the read must give an empty text for it, not the number
  // as text.
  backend.WriteInteger(kAmortKey, "Lot No", 12);
  AmortLoanRecord loan;
  ReadLoanPropertySettings(settings, loan);
  EXPECT_EQ(loan.Collateral, tooLong);  // never cut: the dialog names it on OK
  EXPECT_EQ(loan.LotNo, "");

  // Writing an empty text replaces the value of another type.
  WriteLoanPropertySettings(settings, AmortLoanRecord{});
  EXPECT_EQ(backend.ReadString(kAmortKey, "Lot No"), "");
  EXPECT_EQ(backend.ReadString(kAmortKey, "Collateral"), "");
}

TEST(LoanPropertyFields, CopyingTakesThePropertyTextsOnly) {
  AmortLoanRecord to;
  to.Amount = 1000;
  to.BalloonAmount = 250;
  // The target's Amount and BalloonAmount are preset to show the copy leaves fields that are not
  // property texts as they were.
  CopyLoanPropertyTexts(FilledProperties(), to);
  AmortLoanRecord expected = FilledProperties();
  expected.Amount = 1000;
  expected.BalloonAmount = 250;
  EXPECT_EQ(to, expected);
}

}  // namespace
}  // namespace quandrel
