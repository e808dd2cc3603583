/*
 * Turns one LABEL=VALUE word into a change on a calculator model. SplitAssignment cuts the word at
 * its first "=". Assign routes the name by its prefix: "option:" to the Options record, "setting:"
 * to the dialog record or the global settings, and anything else to a page field, then a page
 * list, and last a setting. Every value goes through ParseFieldValue, and its error is rethrown
 * with the label in front. Changes to Calculation-page fields are collected, and
 * FollowLinkedFields runs their rules only once every word has been assigned.
 */
#include "core/cli/cli_assignment.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/cli/cli_text.h"
#include "core/cli/label_match.h"
#include "core/cli/usage_error.h"
#include "core/cli/value_parse.h"
#include "core/foundation/settings_store.h"

namespace quandrel {
namespace {

// Whether the text begins with the prefix (given in lower case), case aside.
bool StartsWithWord(std::string_view text, std::string_view prefix) {
  // A text shorter than the prefix cannot start with it; this check also keeps the loop inside the
  // text.
  if (text.size() < prefix.size()) {
    return false;
  }
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    // Only ASCII capitals are folded, and the prefix is compared as given, so it must be written
    // in lower case: "Option:Rate" matches "option:".
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    if (c != prefix[i]) {
      return false;
    }
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  // Strips only spaces; tabs and other blanks stay part of the text.
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  return text;
}

void SetRecordValue(CalculationRecord& record, std::size_t i, std::string_view label, std::string_view text) {
  const FieldSpec& field = record.Fields()[i];
  FieldValue value;
  try {
    // The value is parsed into a local first, so a text that fails leaves the record as it was.
    // The rethrown error reads "\"Amount\": " followed by the parser's reason.
    value = ParseFieldValue(field, text);
  } catch (const EUsageError& error) {
    throw EUsageError(Quoted(label) + ": " + error.what());
  }
  record.Value(i) = std::move(value);
  // Called after every value that is set, not once at the end, so the record is refreshed after
  // each assignment.
  record.RefreshWeekdayNames();
}

std::vector<ListItem> ParseListItems(const ListInputSpec& list, std::string_view text) {
  std::vector<ListItem> items;
  const std::string name(list.name);
  std::size_t start = 0;
  // Uses "<=" so the text after the last ';' is still read. "a;b;" gives a, b, and then an empty
  // piece at the end that stops the loop. "a;;b" fails with "item 2 is empty". An empty text gives
  // an empty list.
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    const std::string_view itemText = Trim(text.substr(start, end - start));
    start = end + 1;
    if (itemText.empty()) {
      if (end == text.size()) {
        break;  // a trailing ';' or an empty list
      }
      throw EUsageError(Quoted(name) + ": item " + std::to_string(items.size() + 1) + " is empty");
    }
    // maxItems 0 means no limit. The check comes before the item is parsed, so the error fires on
    // the first item beyond the limit.
    if (list.maxItems != 0 && items.size() >= list.maxItems) {
      throw EUsageError(Quoted(name) + ": more than " + std::to_string(list.maxItems) + " items");
    }
    ListItem item;
    std::size_t partStart = 0;
    for (std::size_t p = 0; p < list.parts.size(); ++p) {
      std::size_t partEnd =
          p + 1 < list.parts.size() ? itemText.find(list.partSeparator, partStart) : itemText.size();
      if (partEnd == std::string_view::npos) {
        throw EUsageError(Quoted(name) + ": item " + std::to_string(items.size() + 1) + " " +
                          Quoted(itemText) + " is not written " + std::string(list.itemFormat));
      }
      // A bare spec that carries only the part's type and mask, so the part is checked against
      // those and nothing else.
      FieldSpec partField;
      partField.type = list.parts[p].type;
      partField.mask = list.parts[p].mask;
      try {
        item.push_back(ParseFieldValue(partField, Trim(itemText.substr(partStart, partEnd - partStart))));
      } catch (const EUsageError& error) {
        throw EUsageError(Quoted(name) + ": item " + std::to_string(items.size() + 1) + ", " +
                          std::string(list.parts[p].name) + ": " + error.what());
      }
      partStart = partEnd + 1;
    }
    items.push_back(std::move(item));
  }
  return items;
}

void SetGlobalSetting(TStRegIniEx& settings, const SettingInfo& info, std::string_view text) {
  const std::string label = Quoted("setting:" + std::string(info.name));
  switch (info.type) {
    case SettingsValueType::Integer: {
      const auto number = ParsePlainNumber(text);
      // A whole number within the 32-bit range is accepted: "3.5" and "2147483648" are both
      // refused before the cast. Doing this check first keeps the cast defined.
      if (!number || *number != std::floor(*number) || *number < -2147483648.0 || *number > 2147483647.0) {
        throw EUsageError(label + ": " + Quoted(text) + " is not a whole number");
      }
      settings.SetInteger(info.id, static_cast<std::int32_t>(*number));
      return;
    }
    case SettingsValueType::Boolean:
      // No items with checkBox true means only the Yes/No words are taken; position 1 stands for
      // yes.
      settings.SetBoolean(info.id, ParseChoice({}, true, text) == 1);
      return;
    case SettingsValueType::Real: {
      const auto number = ParsePlainNumber(text);
      if (!number) {
        throw EUsageError(label + ": " + Quoted(text) + " is not a plain number");
      }
      settings.SetReal(info.id, *number);
      return;
    }
    default:
      // Any other type is stored as the text typed, without a check.
      settings.SetString(info.id, text);
      return;
  }
}

}  // namespace

Assignment SplitAssignment(const std::string& word) {
  // Splits at the first '=', so the value may contain more: "Note=a=b" gives the name "Note" and
  // the value "a=b". Only the name is trimmed; the value keeps its blanks.
  const std::size_t equals = word.find('=');
  if (equals == std::string::npos) {
    throw EUsageError(Quoted(word) + " is not LABEL=VALUE");
  }
  Assignment assignment{std::string(Trim(std::string_view(word).substr(0, equals))), word.substr(equals + 1)};
  if (assignment.name.empty()) {
    throw EUsageError(Quoted(word) + " has no label before \"=\"");
  }
  return assignment;
}

void Assign(const CatalogEntry& entry, CalculatorModel& model, Session& session, const Page& page,
            const Assignment& assignment, std::vector<FieldChange>& changes) {
  const std::string& name = assignment.name;
  const std::string& text = assignment.value;

  if (StartsWithWord(name, "option:")) {
    CalculationRecord& options = model.Options.localDefaults;
    // Drops the seven characters of "option:"; StartsWithWord has already checked they are there.
    const std::string typed = name.substr(7);
    // By its caption, or by the name it is stored under (the exact-day check
    // box is shown as "... (XNPV)" and stored as "Use exact day calculation
    // method?").
    std::size_t i = FindLabel(FieldLabels(options), typed, "option");
    // The caption was not found, so the names the items are stored under are tried, with
    // accelerators stripped.
    if (i == kNoLabel) {
      std::vector<std::string> stored;
      for (const FieldSpec& field : options.Fields()) {
        stored.emplace_back(StripAccelerator(field.SettingsName()));
      }
      i = FindLabel(stored, typed, "option");
    }
    if (i == kNoLabel) {
      // Neither list matched, so the captions go to ResolveLabel, which has the last word on a
      // name that matches nothing.
      i = ResolveLabel(FieldLabels(options), typed, "option");
    }
    SetRecordValue(options, i, "option:" + FieldLabel(options, i), text);
    return;
  }

  // Settings of the calculator's dialogs and the global settings, by their
  // value names.
  const auto setDialogSetting = [&](std::string_view typed, bool required) {
    const DialogSettingsSpec& dialog = entry.mapping.dialogSettings;
    // A calculator without dialog settings has no record function, and only the global settings
    // are searched.
    if (dialog.record != nullptr) {
      CalculationRecord& record = dialog.record(model);
      std::vector<std::string> names;
      for (const FieldSpec& field : record.Fields()) {
        names.emplace_back(field.SettingsName());
      }
      const std::size_t i = FindLabel(names, typed, "setting");
      if (i != kNoLabel) {
        SetRecordValue(record, i, names[i], text);
        return true;
      }
    }
    std::vector<std::string> names;
    for (const SettingInfo& info : TStRegIniEx::CachedSettings()) {
      names.emplace_back(info.name);
    }
    const std::size_t i =
        required ? ResolveLabel(names, typed, "setting") : FindLabel(names, typed, "setting");
    if (i == kNoLabel) {
      return false;
    }
    SetGlobalSetting(session.Settings(), TStRegIniEx::CachedSettings()[i], text);
    return true;
  };
  if (StartsWithWord(name, "setting:")) {
    // Drops the eight characters of "setting:". Here the name must be found, so a miss is reported
    // and not passed on.
    setDialogSetting(name.substr(8), true);
    return;
  }

  // A page field is looked for by caption first, then by the name it is stored under.
  const std::vector<std::string> labels = FieldLabels(page);
  std::size_t shown = FindLabel(labels, name, "field");
  if (shown == kNoLabel) {
    // A field whose value is stored under a name other than its caption is
    // also found by that name ("Annual Rate" for "Initial Rate? (%):").
    std::vector<std::string> stored;
    for (const std::size_t i : page.fields) {
      const FieldSpec& spec = page.record->Fields()[i];
      // Fields without a stored name get an empty entry, so positions stay aligned with the page's
      // field list and with the captions.
      stored.push_back(spec.settingsName.empty() ? std::string() : StripAccelerator(spec.settingsName));
    }
    shown = FindLabel(stored, name, "field");
  }
  const ListInputSpec* list = nullptr;
  for (const ListInputSpec& candidate : entry.mapping.lists) {
    // Names are compared after NormalizeLabel. The loop does not stop, so the last list that
    // matches wins.
    if (NormalizeLabel(candidate.name) == NormalizeLabel(name)) {
      list = &candidate;
    }
  }
  // A name that fits both a list and a field is refused instead of one being picked.
  if (list != nullptr && shown != kNoLabel) {
    throw EUsageError(Quoted(name) + " names both the list " + Quoted(list->name) + " and the field " +
                      Quoted(DistinctLabels(labels)[shown]));
  }
  if (list != nullptr) {
    const std::vector<ListItem> items = ParseListItems(*list, text);
    list->apply(model, items);
    return;
  }
  if (shown == kNoLabel) {
    // A bare name that is neither a field nor a list is tried as a setting before it fails.
    if (setDialogSetting(name, false)) {
      return;
    }
    ResolveLabel(labels, name, "field");  // throws, naming the candidates
  }
  // shown indexes the page's captions; page.fields maps it to the field's index in the record.
  const std::size_t field = page.fields[shown];
  const FieldSpec& spec = page.record->Fields()[field];
  const std::string label = DistinctLabels(labels)[shown];
  // Output kinds cannot be typed in; they are refused before any parsing.
  if (spec.kind == FieldKind::Result || spec.kind == FieldKind::Memo || spec.kind == FieldKind::Sentence) {
    throw EUsageError(Quoted(label) + " is a result of the calculation; it cannot be set");
  }
  if (spec.kind == FieldKind::Weekday) {
    throw EUsageError(Quoted(label) + " shows the weekday of a date; set the date instead");
  }
  SetRecordValue(*page.record, field, label, text);
  // Only Calculation-page fields are collected for linked-field rules; values on other records are
  // set without a follow-up.
  if (page.record == &model.Calculation) {
    changes.push_back({spec.id, label + " = " + text});
  }
}

void FollowLinkedFields(CalculatorModel& model, std::span<const FieldChange> changes,
                        std::vector<std::string>& notes) {
  // Runs in the order the words were given, after all of them are set. An EUsageError passes
  // through unchanged. Any other std::exception is rewrapped with "LABEL = VALUE" in front, so the
  // runner reports it as bad usage and not as a calculation error.
  for (const FieldChange& change : changes) {
    std::string note;
    try {
      note = model.FieldChanged(change.id);
    } catch (const EUsageError&) {
      throw;
    } catch (const std::exception& error) {
      throw EUsageError(change.assignment + ": " + error.what());
    }
    if (!note.empty()) {
      notes.push_back(change.assignment + ": " + note);
    }
  }
}

}  // namespace quandrel
