#include "cli/cli_assignment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "cli/cli_field_values.h"
#include "cli/cli_text.h"
#include "cli/label_match.h"
#include "cli/usage_error.h"
#include "cli/value_parse.h"
#include "core/foundation/settings_store.h"

namespace quandrel {
namespace {

// Whether the text begins with the prefix (given in lower case), case aside.
bool StartsWithWord(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) {
    return false;
  }
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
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
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  return text;
}

FieldValue ParsedValue(const FieldSpec& field, std::string_view label, std::string_view text) {
  try {
    return ParseFieldValue(field, text);
  } catch (const EUsageError& error) {
    throw EUsageError(Quoted(label) + ": " + error.what());
  }
}

std::vector<ListItem> ParseListItems(const ListInputSpec& list, std::string_view text) {
  std::vector<ListItem> items;
  const std::string name(list.name);
  std::size_t start = 0;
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
      try {
        item.push_back(
            ParseFieldValue(PartField(list.parts[p]), Trim(itemText.substr(partStart, partEnd - partStart))));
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

void SetGlobalSetting(SettingsStore& settings, const SettingInfo& info, std::string_view text) {
  const std::string label = Quoted("setting:" + std::string(info.name));
  switch (info.type) {
    case SettingsValueType::Integer: {
      const auto number = ParsePlainNumber(text);
      if (!number || *number != std::floor(*number) || *number < -2147483648.0 || *number > 2147483647.0) {
        throw EUsageError(label + ": " + Quoted(text) + " is not a whole number");
      }
      settings.SetInteger(info.id, static_cast<std::int32_t>(*number));
      return;
    }
    case SettingsValueType::Boolean:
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
      settings.SetString(info.id, text);
      return;
  }
}

// How often the linked-field rules run over the fields the user left, at
// most, before they are checked against the values given: a rule's change
// may feed a rule that ran before it.
constexpr int kFollowRounds = 4;

// Whether two values of a field are the same value as the field keeps it.
bool SameValue(const FieldSpec& field, const FieldValue& a, const FieldValue& b) {
  switch (field.type) {
    case FieldType::Double:
      return a.number == b.number;
    case FieldType::Single:
      return KeptAs(FieldType::Single, a.number) == KeptAs(FieldType::Single, b.number);
    case FieldType::ExtendedReal:
      return a.extended == b.extended;
    case FieldType::Text:
      return a.text == b.text;
    default:
      return a.integer == b.integer;
  }
}

bool SameItem(const ListInputSpec& list, const ListItem& a, const ListItem& b) {
  if (a.size() != list.parts.size() || b.size() != list.parts.size()) {
    return false;
  }
  for (std::size_t p = 0; p < list.parts.size(); ++p) {
    if (!SameValue(PartField(list.parts[p]), a[p], b[p])) {
      return false;
    }
  }
  return true;
}

// An item as it is written (AMOUNT@YYYY-MM-DD).
std::string ItemText(const ListInputSpec& list, const ListItem& item) {
  std::string text;
  for (std::size_t p = 0; p < list.parts.size() && p < item.size(); ++p) {
    text +=
        (p == 0 ? "" : std::string(1, list.partSeparator)) + PlainValue(PartField(list.parts[p]), item[p]);
  }
  return text;
}

bool IsZero(const ListItemPart& part, const FieldValue& value) {
  return SameValue(PartField(part), value, FieldValue{});
}

// Every part of the item is 0.
bool IsZeroItem(const ListInputSpec& list, const ListItem& item) {
  for (std::size_t p = 0; p < list.parts.size(); ++p) {
    if (!IsZero(list.parts[p], item[p])) {
      return false;
    }
  }
  return true;
}

// The rules of the list beyond its items' parts: an item whose end mark is 0
// ends the list, so nothing may follow it and it may carry nothing else (a
// last item of zeros is left out: it is what the grid holds past the list);
// a key given twice would keep only its last value.
void CheckListItems(const ListInputSpec& list, std::vector<ListItem>& items) {
  const std::string name = Quoted(list.name);
  if (list.endPart) {
    const std::size_t mark = *list.endPart;
    for (std::size_t k = 0; k < items.size(); ++k) {
      if (!IsZero(list.parts[mark], items[k][mark])) {
        continue;
      }
      const std::string which = name + ": item " + std::to_string(k + 1) + " has " +
                                std::string(list.parts[mark].name) + " 0, which ends the list";
      const bool allZero = std::all_of(items.begin() + static_cast<std::ptrdiff_t>(k), items.end(),
                                       [&list](const ListItem& item) { return IsZeroItem(list, item); });
      if (!allZero) {
        const std::size_t after = items.size() - k - 1;
        throw EUsageError(which +
                          (after == 0 ? std::string("; its other parts would not be used")
                                      : "; the " + std::to_string(after) + " item" + (after == 1 ? "" : "s") +
                                            " after it would not be used") +
                          " (give only the items before it)");
      }
      items.resize(k);
      break;
    }
  }
  if (list.keyed) {
    const FieldSpec key = PartField(list.parts[0]);
    for (std::size_t k = 1; k < items.size(); ++k) {
      for (std::size_t j = 0; j < k; ++j) {
        if (SameValue(key, items[j][0], items[k][0])) {
          throw EUsageError(name + ": " + std::string(list.parts[0].name) + " " +
                            PlainValue(key, items[k][0]) + " is given twice (items " + std::to_string(j + 1) +
                            " and " + std::to_string(k + 1) + "); give it once");
        }
      }
    }
  }
}

// Whether two inputs name the same thing.
bool SameTarget(const ResolvedInput& a, const ResolvedInput& b) {
  if (a.kind != b.kind) {
    return false;
  }
  switch (a.kind) {
    case ResolvedInput::Kind::Field:
      return a.record == b.record && a.index == b.index;
    case ResolvedInput::Kind::Setting:
      return a.setting == b.setting;
    case ResolvedInput::Kind::List:
      return a.list == b.list;
  }
  return false;
}

// Every field the user gave still holds the value given, after `cause` (a
// linked-field rule, or a list put in) ran; otherwise the two disagree.
void CheckGivenValuesKept(std::span<const ResolvedInput> inputs, const std::string& cause) {
  for (const ResolvedInput& given : inputs) {
    if (given.kind != ResolvedInput::Kind::Field) {
      continue;
    }
    const FieldSpec& field = given.record->Fields()[given.index];
    const FieldValue& now = given.record->Value(given.index);
    if (SameValue(field, now, given.value)) {
      continue;
    }
    const std::string becomes = PlainValue(field, now);
    if (cause == given.assignment) {
      throw EUsageError(Quoted(cause) + ": the calculator would keep " + Quoted(becomes) + " instead");
    }
    throw EUsageError(Quoted(cause) + " and " + Quoted(given.assignment) + " disagree: the first makes " +
                      Quoted(given.label) + " " + Quoted(becomes) +
                      "; give one of them, or values that agree");
  }
}

// The model holds the items of a list exactly as given.
void CheckListTaken(const ResolvedInput& given, const CalculatorModel& model) {
  const ListInputSpec& list = *given.list;
  const std::string name = Quoted(list.name);
  if (list.read == nullptr) {
    return;
  }
  const std::vector<ListItem> held = list.read(model);
  for (std::size_t k = 0; k < given.items.size(); ++k) {
    const ListItem& item = given.items[k];
    const std::string which = name + ": item " + std::to_string(k + 1) + " (" + ItemText(list, item) + ")";
    if (list.keyed) {
      const FieldSpec key = PartField(list.parts[0]);
      const auto found = std::find_if(held.begin(), held.end(), [&](const ListItem& candidate) {
        return !candidate.empty() && SameValue(key, candidate[0], item[0]);
      });
      if (found == held.end()) {
        throw EUsageError(which + " is not among the items the calculation uses (" +
                          std::string(list.description) + ")");
      }
      if (!SameItem(list, *found, item)) {
        throw EUsageError(which + " would be kept as " + ItemText(list, *found));
      }
      continue;
    }
    if (k >= held.size()) {
      throw EUsageError(name + ": the calculator would use " + std::to_string(held.size()) + " of the " +
                        std::to_string(given.items.size()) + " items given");
    }
    if (!SameItem(list, held[k], item)) {
      throw EUsageError(which + " would be kept as " + ItemText(list, held[k]));
    }
  }
  if (!list.keyed && held.size() != given.items.size()) {
    throw EUsageError(name + ": the calculator would use " + std::to_string(held.size()) +
                      " items, not the " + std::to_string(given.items.size()) + " given");
  }
}

}  // namespace

Assignment SplitAssignment(const std::string& word) {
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

ResolvedInput ResolveInput(const CatalogEntry& entry, CalculatorModel& model, const Page& page,
                           const Assignment& assignment) {
  const std::string& name = assignment.name;
  const std::string& text = assignment.value;
  ResolvedInput input;
  const auto field = [&](CalculationRecord& record, std::size_t i, std::string label) {
    input.kind = ResolvedInput::Kind::Field;
    input.record = &record;
    input.index = i;
    input.value = ParsedValue(record.Fields()[i], label, text);
    input.assignment = label + " = " + text;
    input.label = std::move(label);
    return input;
  };

  if (StartsWithWord(name, "option:")) {
    CalculationRecord& options = model.Options.localDefaults;
    const std::string typed = name.substr(7);
    // By its caption, or by the name it is stored under (the exact-day check
    // box is shown as "... (XNPV)" and stored as "Use exact day calculation
    // method?").
    std::size_t i = FindLabel(FieldLabels(options), typed, "option");
    if (i == kNoLabel) {
      std::vector<std::string> stored;
      for (const FieldSpec& spec : options.Fields()) {
        stored.emplace_back(StripAccelerator(spec.SettingsName()));
      }
      i = FindLabel(stored, typed, "option");
    }
    if (i == kNoLabel) {
      i = ResolveLabel(FieldLabels(options), typed, "option");
    }
    return field(options, i, "option:" + FieldLabel(options, i));
  }

  // Settings of the calculator's dialogs and the global settings, by their
  // value names.
  const auto dialogOrGlobalSetting = [&](std::string_view typed, bool required) -> bool {
    const DialogSettingsSpec& dialog = entry.mapping.dialogSettings;
    if (dialog.record != nullptr) {
      CalculationRecord& record = dialog.record(model);
      std::vector<std::string> names;
      for (const FieldSpec& spec : record.Fields()) {
        names.emplace_back(spec.SettingsName());
      }
      const std::size_t i = FindLabel(names, typed, "setting");
      if (i != kNoLabel) {
        field(record, i, names[i]);
        return true;
      }
    }
    std::vector<std::string> names;
    for (const SettingInfo& info : SettingsStore::CachedSettings()) {
      names.emplace_back(info.name);
    }
    const std::size_t i =
        required ? ResolveLabel(names, typed, "setting") : FindLabel(names, typed, "setting");
    if (i == kNoLabel) {
      return false;
    }
    input.kind = ResolvedInput::Kind::Setting;
    input.setting = i;
    input.text = text;
    input.label = "setting:" + names[i];
    input.assignment = input.label + " = " + text;
    return true;
  };
  if (StartsWithWord(name, "setting:")) {
    dialogOrGlobalSetting(name.substr(8), true);
    return input;
  }

  const std::vector<std::string> labels = FieldLabels(page);
  std::size_t shown = FindLabel(labels, name, "field");
  if (shown == kNoLabel) {
    // A field whose value is stored under a name other than its caption is
    // also found by that name ("Annual Rate" for "Initial Rate? (%):").
    std::vector<std::string> stored;
    for (const std::size_t i : page.fields) {
      const FieldSpec& spec = page.record->Fields()[i];
      stored.push_back(spec.settingsName.empty() ? std::string() : StripAccelerator(spec.settingsName));
    }
    shown = FindLabel(stored, name, "field");
  }
  const ListInputSpec* list = nullptr;
  for (const ListInputSpec& candidate : entry.mapping.lists) {
    if (NormalizeLabel(candidate.name) == NormalizeLabel(name)) {
      list = &candidate;
    }
  }
  if (list != nullptr && shown != kNoLabel) {
    throw EUsageError(Quoted(name) + " names both the list " + Quoted(list->name) + " and the field " +
                      Quoted(DistinctLabels(labels)[shown]));
  }
  if (list != nullptr) {
    input.kind = ResolvedInput::Kind::List;
    input.list = list;
    input.items = ParseListItems(*list, text);
    CheckListItems(*list, input.items);
    input.label = std::string(list->name);
    input.assignment = input.label + " (" + std::to_string(input.items.size()) + " item" +
                       (input.items.size() == 1 ? "" : "s") + ")";
    return input;
  }
  if (shown == kNoLabel) {
    if (dialogOrGlobalSetting(name, false)) {
      return input;
    }
    ResolveLabel(labels, name, "field");  // throws, naming the candidates
  }
  const std::size_t index = page.fields[shown];
  const FieldSpec& spec = page.record->Fields()[index];
  const std::string label = DistinctLabels(labels)[shown];
  if (spec.kind == FieldKind::Result || spec.kind == FieldKind::Memo || spec.kind == FieldKind::Sentence) {
    throw EUsageError(Quoted(label) + " is a result of the calculation; it cannot be set");
  }
  if (spec.kind == FieldKind::Weekday) {
    throw EUsageError(Quoted(label) + " shows the weekday of a date; set the date instead");
  }
  field(*page.record, index, label);
  input.linked = page.record == &model.Calculation;
  return input;
}

void ApplyInputs(CalculatorModel& model, Session& session, std::span<const ResolvedInput> inputs,
                 std::vector<std::string>& notes) {
  // Named twice: the later value would silently replace the earlier.
  for (std::size_t k = 1; k < inputs.size(); ++k) {
    for (std::size_t j = 0; j < k; ++j) {
      if (SameTarget(inputs[j], inputs[k])) {
        throw EUsageError(Quoted(inputs[j].assignment) + " and " + Quoted(inputs[k].assignment) +
                          " both set " + Quoted(inputs[j].label) + "; give it once");
      }
    }
  }

  // The fields and settings, in the order given.
  for (const ResolvedInput& input : inputs) {
    if (input.kind == ResolvedInput::Kind::Field) {
      input.record->Value(input.index) = input.value;
      input.record->RefreshWeekdayNames();
    } else if (input.kind == ResolvedInput::Kind::Setting) {
      SetGlobalSetting(session.Settings(), SettingsStore::CachedSettings()[input.setting], input.text);
    }
  }

  // The linked-field rules of the fields set, once all are set: days typed
  // with a start date move the end date from that start date, whatever
  // their order. First the fields the user left are followed: each rule
  // runs with every value given in place (a rule may pass through a state
  // that a later one undoes, as a start date setting the days from the end
  // date that the days then move), until nothing moves. Then each rule runs
  // once more on that page, in the order given, and one that would still
  // change a value given disagrees with it.
  const auto restoreGiven = [&inputs] {
    for (const ResolvedInput& input : inputs) {
      if (input.kind == ResolvedInput::Kind::Field) {
        input.record->Value(input.index) = input.value;
      }
    }
  };
  const bool anyLinked =
      std::any_of(inputs.begin(), inputs.end(), [](const ResolvedInput& input) { return input.linked; });
  for (int round = 0; anyLinked && round < kFollowRounds; ++round) {
    const CalculationRecord before = model.Calculation;
    for (const ResolvedInput& input : inputs) {
      if (!input.linked) {
        continue;
      }
      restoreGiven();
      try {
        model.FieldChanged(input.record->Fields()[input.index].id);
      } catch (const std::exception&) {
        // Raised again below if it still stands once the others followed.
      }
    }
    restoreGiven();
    if (model.Calculation == before) {
      break;
    }
  }
  for (const ResolvedInput& input : inputs) {
    if (!input.linked) {
      continue;
    }
    std::string note;
    try {
      note = model.FieldChanged(input.record->Fields()[input.index].id);
    } catch (const EUsageError&) {
      throw;
    } catch (const std::exception& error) {
      throw EUsageError(input.assignment + ": " + error.what());
    }
    if (!note.empty()) {
      notes.push_back(input.assignment + ": " + note);
    }
    CheckGivenValuesKept(inputs, input.assignment);
  }

  // The lists last, so that no rule of a field rebuilds them.
  for (const ResolvedInput& input : inputs) {
    if (input.kind == ResolvedInput::Kind::List) {
      input.list->apply(model, input.items);
      CheckGivenValuesKept(inputs, input.assignment);
    }
  }
  for (const ResolvedInput& input : inputs) {
    if (input.kind == ResolvedInput::Kind::List) {
      CheckListTaken(input, model);
    }
  }
  for (const ResolvedInput& input : inputs) {
    if (input.record != nullptr) {
      input.record->RefreshWeekdayNames();
    }
  }
}

}  // namespace quandrel
