/*
 * Turns the account record held in the settings store into label/value lines for copies and
 * reports. The name line always comes first and is trimmed. The city/state line is always present,
 * and every other field is added only when it is not blank. The phone rule picks one of two tests
 * for whether a phone number gets its line.
 */
#include "core/schedules/account_block.h"

#include <algorithm>

#include "core/report/report_layouts.h"

namespace quandrel {
namespace {

bool Blank(const std::string& text) {
  // Empty text counts as blank; only the space character is tested.
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  // Text that is all spaces or empty gives an empty string; only spaces are trimmed, at both ends.
  return first == std::string::npos ? std::string()
                                    : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool PhoneShown(const std::string& phone, PhoneLineRule rule) {
  if (rule == PhoneLineRule::FifthCharacter) {
    // A number shorter than five characters never gets a line under this rule.
    return phone.size() >= 5 && phone[4] != ' ';
  }
  // For example, "   -   -    " has only dashes and spaces, so it gets no line, while "555-0100"
  // does.
  return std::any_of(phone.begin(), phone.end(), [](char c) { return c != '-' && c != ' '; });
}

}  // namespace

std::vector<std::pair<std::string, std::string>> AccountBlockLines(const SettingsStore& settings,
                                                                   PhoneLineRule phones) {
  std::vector<std::pair<std::string, std::string>> lines;
  // Trimming removes the stray space PreparedForName leaves when the first or the last name is
  // blank.
  lines.emplace_back("Prepared For:",
                     Trimmed(PreparedForName(settings.AccountFirstName(), settings.AccountInitial(),
                                             settings.AccountLastName())));
  const auto whenNotBlank = [&lines](const char* label, const std::string& value) {
    if (!Blank(value)) {
      lines.emplace_back(label, value);
    }
  };
  whenNotBlank("Business:", settings.AccountBusiness());
  whenNotBlank("Address:", settings.AccountAddress1());
  whenNotBlank("", settings.AccountAddress2());
  const std::string& city = settings.AccountCity();
  const std::string& state = settings.AccountState();
  // Always added, even when both are blank, which gives an empty value. For example, city "Austin"
  // and state "TX" give "Austin, TX"; a blank city gives just the state's text, and a blank state
  // gives just the city's text.
  lines.emplace_back("", !Blank(city) && !Blank(state) ? city + ", " + state : Blank(city) ? state : city);
  whenNotBlank("", settings.AccountZip());
  whenNotBlank("", settings.AccountCountry());
  // The number is shown exactly as stored; only the test depends on the rule.
  if (PhoneShown(settings.AccountPhone1(), phones)) {
    lines.emplace_back("Phone1:", settings.AccountPhone1());
  }
  if (PhoneShown(settings.AccountPhone2(), phones)) {
    lines.emplace_back("Phone2:", settings.AccountPhone2());
  }
  whenNotBlank("Ext:", settings.AccountExtension());
  return lines;
}

}  // namespace quandrel
