/*
 * Maps each account field to its caption, length limit and accepted form, to its string member in
 * AccountRecord, and to its settings store value, all indexed by the AccountField enumerator.
 * Reading and writing the settings walk the field table in order and go through AccountText.
 * CheckAccountField normalizes typed text by the field's form, then enforces the length. The
 * tables must stay in enum order, because IndexOf uses the enum value as a position.
 */
#include "core/loans/account_fields.h"

#include <array>
#include <stdexcept>

#include "core/foundation/settings_store.h"
#include "core/foundation/text_format.h"

namespace quandrel {
namespace {

using F = AccountField;
using Form = AccountFieldForm;

// Each entry sits at its enumerator's position; AccountFieldOf relies on this, so a reordered
// entry would return another field's limits.
constexpr std::array<AccountFieldInfo, kAccountFieldCount> kFields{{
    {F::FirstName, "FirstName", "First Name:", 25, Form::Text},
    {F::MiddleInitial, "MiddleInitial", "MI:", 1, Form::Text},
    {F::LastName, "LastName", "Last Name:", 25, Form::Text},
    {F::Business, "Business", "Business:", 40, Form::Text},
    {F::Address1, "Address1", "Address:", 40, Form::Text},
    {F::Address2, "Address2", "Address:", 40, Form::Text},
    {F::City, "City", "City:", 40, Form::Text},
    {F::State, "State", "State:", 2, Form::UpperCase},
    {F::Zip, "Zip", "Zip:", 10, Form::Digits},
    {F::Country, "Country", "Country:", 40, Form::Text},
    {F::Phone1, "Phone1", "Phone 1:", 12, Form::Phone},
    {F::Phone2, "Phone2", "Phone 2:", 12, Form::Phone},
    {F::Extension, "Extension", "Ext.:", 4, Form::Text},
}};

// The settings store value of each field, in the fields' order.
constexpr std::array<Setting, kAccountFieldCount> kSettings{
    Setting::AccountFirstName, Setting::AccountInitial,  Setting::AccountLastName, Setting::AccountBusiness,
    Setting::AccountAddress1,  Setting::AccountAddress2, Setting::AccountCity,     Setting::AccountState,
    Setting::AccountZip,       Setting::AccountCountry,  Setting::AccountPhone1,   Setting::AccountPhone2,
    Setting::AccountExtension,
};

// Uses the enumerator value as the array position; a value cast from outside the enum range throws
// rather than reading past the table.
std::size_t IndexOf(AccountField id) {
  const auto i = static_cast<std::size_t>(id);
  if (i >= kAccountFieldCount) {
    throw std::out_of_range("AccountField " + std::to_string(i) + " is not an account field");
  }
  return i;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string Quoted(std::string_view caption) {
  return "The field \"" + std::string(caption) + "\"";
}

}  // namespace

std::span<const AccountFieldInfo> AccountFields() {
  return kFields;
}

const AccountFieldInfo& AccountFieldOf(AccountField id) {
  return kFields[IndexOf(id)];
}

const std::string& AccountText(const AccountRecord& account, AccountField id) {
  // Both overloads share one switch; the const overload reuses the mutable one and only reads
  // through the reference it gets.
  return AccountText(const_cast<AccountRecord&>(account), id);
}

std::string& AccountText(AccountRecord& account, AccountField id) {
  switch (id) {
    case F::FirstName:
      return account.FirstName;
    case F::MiddleInitial:
      return account.MiddleInitial;
    case F::LastName:
      return account.LastName;
    case F::Business:
      return account.Business;
    case F::Address1:
      return account.Address1;
    case F::Address2:
      return account.Address2;
    case F::City:
      return account.City;
    case F::State:
      return account.State;
    case F::Zip:
      return account.Zip;
    case F::Country:
      return account.Country;
    case F::Phone1:
      return account.Phone1;
    case F::Phone2:
      return account.Phone2;
    case F::Extension:
      return account.Extension;
  }
  // Reached only for a value outside the named enumerators, since every case returns.
  throw std::out_of_range("AccountField " + std::to_string(static_cast<int>(id)) +
                          " is not an account field");
}

AccountRecord ReadAccountSettings(const SettingsStore& settings) {
  AccountRecord account;
  for (const AccountFieldInfo& field : kFields) {
    AccountText(account, field.id) = settings.String(kSettings[IndexOf(field.id)]);
  }
  return account;
}

void WriteAccountSettings(SettingsStore& settings, const AccountRecord& account) {
  for (const AccountFieldInfo& field : kFields) {
    settings.SetString(kSettings[IndexOf(field.id)], AccountText(account, field.id));
  }
}

std::optional<std::string> PhoneText(std::string_view typed) {
  std::string digits;
  // Dashes and blanks are dropped wherever they stand, and any other character rejects the whole
  // text: "555 123-4567" collects 5551234567 and returns "555-123-4567".
  for (const char c : typed) {
    if (IsDigit(c)) {
      digits += c;
    } else if (c != '-' && c != ' ') {
      return std::nullopt;
    }
  }
  // Only blanks and dashes, or nothing at all, clear the field: " - " returns the empty text.
  if (digits.empty()) {
    return std::string();
  }
  // Any count other than ten fails: "555-1234" collects seven digits and gives nullopt.
  if (digits.size() != 10) {
    return std::nullopt;
  }
  return digits.substr(0, 3) + "-" + digits.substr(3, 3) + "-" + digits.substr(6);
}

AccountFieldCheck CheckAccountField(AccountField id, std::string_view typed) {
  const AccountFieldInfo& field = AccountFieldOf(id);
  std::string text(typed);
  switch (field.form) {
    case Form::Text:
      break;
    case Form::UpperCase:
      // Only ASCII a to z are raised; other characters pass unchanged.
      for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
          c = static_cast<char>(c - 'a' + 'A');
        }
      }
      break;
    case Form::Digits:
      // An empty zip passes this loop; only a non-digit character fails it.
      for (const char c : text) {
        if (!IsDigit(c)) {
          return {std::nullopt, Quoted(field.caption) + " takes digits only."};
        }
      }
      break;
    case Form::Phone:
      if (auto phone = PhoneText(text)) {
        text = std::move(*phone);
      } else {
        return {std::nullopt,
                Quoted(field.caption) + " takes a phone number of ten digits, as 999-999-9999, or nothing."};
      }
      break;
  }
  // Length is checked after normalizing, so a phone's added dashes count: its ten digits become
  // twelve characters, which matches the limit of 12.
  if (CharacterCount(text) > field.maxLength) {
    return {std::nullopt, Quoted(field.caption) + " can hold at most " + std::to_string(field.maxLength) +
                              (field.maxLength == 1 ? " character." : " characters.")};
  }
  // A kept text goes with an empty problem.
  return {std::move(text), {}};
}

}  // namespace quandrel
