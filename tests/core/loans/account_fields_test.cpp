/*
 * Tests the account field table, the check of typed text against each field, and the round trip of
 * an account record through the settings store. The table is checked against the dialog's captions
 * and limits, and each entry's id must equal its position. CheckAccountField either returns kept
 * text (perhaps reformatted) with no problem, or no text with a message. The settings test writes
 * through a SettingsStore over an in-memory backend, so it can look at the stored keys and at the
 * recorded changes.
 */
#include "core/loans/account_fields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/settings_store.h"
#include "core/foundation/system_facts.h"

namespace quandrel {
namespace {

using F = AccountField;

// Thirteen entries in dialog order. "Address:" appears twice, once for each address line.
TEST(AccountFields, CaptionsAndLimitsInTheDialogsOrder) {
  struct Expected {
    const char* caption;
    std::size_t maxLength;
  };
  const Expected expected[] = {
      {"First Name:", 25}, {"MI:", 1},       {"Last Name:", 25}, {"Business:", 40}, {"Address:", 40},
      {"Address:", 40},    {"City:", 40},    {"State:", 2},      {"Zip:", 10},      {"Country:", 40},
      {"Phone 1:", 12},    {"Phone 2:", 12}, {"Ext.:", 4},
  };
  ASSERT_EQ(AccountFields().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(AccountFields()[i].caption, expected[i].caption);
    EXPECT_EQ(AccountFields()[i].maxLength, expected[i].maxLength);
    // The id equals the index, so AccountFieldOf and the table can be indexed by the enum.
    EXPECT_EQ(static_cast<std::size_t>(AccountFields()[i].id), i);
  }
}

TEST(AccountFields, CheckTypedTextAgainstEachFieldsForm) {
  struct Case {
    F field;
    std::string typed;
    std::optional<std::string> kept;  // nothing: refused
  };
  // Length limits count characters, not bytes: the two-byte "é" fits the one-character initial.
  // State is uppercased, a zip takes digits only and may be empty, and ten phone digits are
  // reformatted with dashes.
  const Case cases[] = {
      {F::FirstName, std::string(25, 'a'), std::string(25, 'a')},
      {F::FirstName, std::string(26, 'a'), std::nullopt},
      {F::MiddleInitial, "\xC3\xA9", "\xC3\xA9"},  // one character, two bytes
      {F::MiddleInitial, "JK", std::nullopt},
      {F::State, "ny", "NY"},
      {F::State, "nyc", std::nullopt},
      {F::Zip, "0123456789", "0123456789"},
      {F::Zip, "12345-6789", std::nullopt},
      {F::Zip, "", ""},
      {F::Phone1, "5551234567", "555-123-4567"},
      {F::Phone2, "555-123-4567", "555-123-4567"},
      {F::Phone1, "   -   -    ", ""},
      {F::Phone1, "555-1234", std::nullopt},
      {F::Phone1, "555-123-45678", std::nullopt},
      {F::Phone2, "(555) 123-4567", std::nullopt},
      {F::Extension, "1234", "1234"},
      {F::Extension, "12345", std::nullopt},
  };
  for (const Case& c : cases) {
    // Adding the caption pointer to a std::string gives a std::string, so the trace names the
    // field and the text typed.
    SCOPED_TRACE(AccountFieldOf(c.field).caption.data() + (" " + c.typed));
    const AccountFieldCheck check = CheckAccountField(c.field, c.typed);
    EXPECT_EQ(check.text, c.kept);
    // Text is kept exactly when there is no problem, so an accepted field never carries a message.
    EXPECT_EQ(check.problem.empty(), c.kept.has_value());
  }
  EXPECT_EQ(CheckAccountField(F::LastName, std::string(26, 'x')).problem,
            "The field \"Last Name:\" can hold at most 25 characters.");
  EXPECT_EQ(CheckAccountField(F::Zip, "1234a").problem, "The field \"Zip:\" takes digits only.");
  EXPECT_EQ(CheckAccountField(F::Phone2, "12").problem,
            "The field \"Phone 2:\" takes a phone number of ten digits, as 999-999-9999, or nothing.");
}

TEST(AccountFields, ReadAndWriteTheAccountSettings) {
  MemorySettingsBackend backend;
  // The store starts empty, so reading it before any write gives a default AccountRecord.
  FixedSystemFacts system{"Ann Smith", "", std::filesystem::temp_directory_path() / "quandrel-account-tests"};
  SettingsStore settings{backend, system};
  EXPECT_EQ(ReadAccountSettings(settings), AccountRecord{});

  AccountRecord account;
  account.FirstName = "Mary";
  account.MiddleInitial = "J";
  account.LastName = "Jones";
  account.Business = "Jones Bakery";
  account.Address1 = "1 Main St";
  account.Address2 = "Suite 2";
  account.City = "Springfield";
  account.State = "IL";
  account.Zip = "62701";
  account.Country = "USA";
  account.Phone1 = "217-555-0100";
  account.Phone2 = "217-555-0199";
  account.Extension = "12";
  WriteAccountSettings(settings, account);

  EXPECT_EQ(ReadAccountSettings(settings), account);
  // Stored key names differ from the captions, for example "Account Initial" and "Account Extn".
  const std::string root(kSettingsRootKey);
  EXPECT_EQ(backend.ReadString(root, "Account First Name"), "Mary");
  EXPECT_EQ(backend.ReadString(root, "Account Initial"), "J");
  EXPECT_EQ(backend.ReadString(root, "Account Zip"), "62701");
  EXPECT_EQ(backend.ReadString(root, "Account Phone 2"), "217-555-0199");
  EXPECT_EQ(backend.ReadString(root, "Account Extn"), "12");

  // Writing the same record again changes nothing.
  backend.ClearChanges();
  WriteAccountSettings(settings, account);
  // The backend recorded no changes, so writing values equal to the stored ones leaves the backend
  // untouched.
  EXPECT_TRUE(backend.Changes().empty());
}

}  // namespace
}  // namespace quandrel
