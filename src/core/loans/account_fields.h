#pragma once

// The borrower's account fields as the "Account Information" dialog edits
// them: their captions, the most characters each holds and what it accepts,
// the reading and writing of the settings store values "Account First Name"
// to "Account Extn", and the check of a text typed for a field.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/loans/amort_files.h"

namespace quandrel {

class SettingsStore;

// In the dialog's order.
enum class AccountField : std::uint8_t {
  FirstName,
  MiddleInitial,
  LastName,
  Business,
  Address1,
  Address2,
  City,
  State,
  Zip,
  Country,
  Phone1,
  Phone2,
  Extension,
};
inline constexpr std::size_t kAccountFieldCount = 13;

// What a field accepts besides its length.
enum class AccountFieldForm : std::uint8_t {
  Text,       // any characters
  UpperCase,  // any characters, shown and kept in upper case
  Digits,     // digits only
  Phone,      // "999-999-9999", or nothing
};

struct AccountFieldInfo {
  AccountField id;
  std::string_view name;     // the role ("FirstName"), for widget names
  std::string_view caption;  // "First Name:"
  std::size_t maxLength;     // characters
  AccountFieldForm form;
};

std::span<const AccountFieldInfo> AccountFields();
const AccountFieldInfo& AccountFieldOf(AccountField id);

// The text of a field in the record.
const std::string& AccountText(const AccountRecord& account, AccountField id);
std::string& AccountText(AccountRecord& account, AccountField id);

// The settings store values "Account First Name" .. "Account Extn" as a
// record, and the record written back (each value only when it changed).
AccountRecord ReadAccountSettings(const SettingsStore& settings);
void WriteAccountSettings(SettingsStore& settings, const AccountRecord& account);

// A phone typed with or without its dashes ("5551234567", "555-123-4567")
// as "555-123-4567"; blanks and dashes only as the empty text; nothing for
// anything else.
std::optional<std::string> PhoneText(std::string_view typed);

// The text as the field keeps it (a phone in its form, a state in upper
// case), or the message naming the field when it cannot hold the text: too
// many characters, a character other than a digit in the zip, a phone that
// is not ten digits.
struct AccountFieldCheck {
  std::optional<std::string> text;
  std::string problem;
};
AccountFieldCheck CheckAccountField(AccountField id, std::string_view typed);

}  // namespace quandrel
