#pragma once

// The account block of the schedule copies and reports: the shared account
// record (the settings store's) as label/value lines, "Prepared For:" first.

#include <string>
#include <utility>
#include <vector>

#include "core/foundation/settings_store.h"

namespace quandrel {

// Which phone numbers get their line: on the clipboard those whose fifth
// character is not a blank; on paper those with anything left once the
// "-" characters are taken out.
enum class PhoneLineRule { FifthCharacter, AnythingButDashes };

// "Prepared For:" with the name (trimmed); "Business:" and "Address:" when not blank;
// the second address line under a blank label when not blank; always the
// city followed by ", " and the state (either alone when the other is
// blank) under a blank label; the zip and the country under blank labels
// when not blank; "Phone1:", "Phone2:" by the rule; "Ext:" when not blank.
std::vector<std::pair<std::string, std::string>> AccountBlockLines(const SettingsStore& settings,
                                                                   PhoneLineRule phones);

}  // namespace quandrel
