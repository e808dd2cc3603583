/*
 * Implements the calculator model base class. It keeps one calculation record and one options
 * record, fills them from publisher values, local or global defaults, or stored settings, and
 * commits a Calc only when every result fits its field. Every settings read or write first selects
 * the calculator's key through SelectKey, so values land under that calculator. The opening rule
 * ties things together: a cross-window copy wins; otherwise the options decide between the stored
 * last calculation and the defaults. Reset replays InitCalculation, InitOptions, LoadOptions and
 * the opening rule in that order.
 */
#include "core/calculator/calculator_model.h"

#include <cmath>
#include <stdexcept>

#include "core/calculator/linked_days.h"
#include "core/calculator/record_settings.h"
#include "core/calculator/typed_value.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"

namespace quandrel {
namespace {

// Tells whether a choice position names one of the field's visible items. With three items, 0 to 2
// pass, while -1 and 3 fail.
bool IsValidPosition(const FieldSpec& field, std::int64_t position) {
  return position >= 0 && static_cast<std::size_t>(position) < ItemsOf(field).size();
}

}  // namespace

// Builds the settings name a local default is stored under. The options record can hold the same
// field as the calculation without the two stored names colliding.
std::string LocalDefaultValueName(const FieldSpec& field) {
  return "Default" + std::string(field.SettingsName());
}

CalculatorModel::CalculatorModel(const CalculatorDefinition& definition, const ModelServices& services)
    : Calculation(definition.fields),
      m_definition(definition),
      m_services(services),
      m_title(definition.title) {
  // The local defaults record must exist before InitOptions writes publisher values into it.
  Options.localDefaults = CalculationRecord(definition.localDefaults);
  PutPublisherValues(Calculation);
  InitOptions();
}

void CalculatorModel::SelectKey() const {
  m_services.settings.SetCurrentKey(m_definition.Key());
}

void CalculatorModel::InitCalculation() {
  PutPublisherValues(Calculation);
}

void CalculatorModel::InitOptions() {
  Options.openWith = m_definition.publisherOpenWith;
  Options.defaultsFrom = m_definition.publisherDefaultsFrom;
  PutPublisherValues(Options.localDefaults);
}

void CalculatorModel::ApplyLocalDefaults() {
  PutLocalDefaults(Calculation);
}

// Defaults are matched to record fields by the id in `linked`, not by position. The options record
// may hold its fields in another order than the calculation.
void CalculatorModel::PutLocalDefaults(CalculationRecord& record) const {
  const auto defaults = Options.localDefaults.Fields();
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    if (defaults[i].linked.empty()) {
      continue;  // stored, but applied to no field
    }
    const std::size_t target = record.IndexOf(defaults[i].linked);
    AssignValue(record.Fields()[target], record.Value(target), Options.localDefaults.Value(i));
  }
  // Runs once, after every default has been assigned.
  record.RefreshWeekdayNames();
}

// The order matters: publisher values first, then local defaults over them. A field with a local
// default ends with the local value.
CalculationRecord CalculatorModel::OpeningFallback() const {
  CalculationRecord fallback = Calculation;
  PutPublisherValues(fallback);
  PutLocalDefaults(fallback);
  return fallback;
}

void CalculatorModel::ApplyGlobalDefaults() {
  const SettingsStore& settings = m_services.settings;
  // Each global default reads its setting in the store's declared type, then converts it to a
  // double. A Boolean becomes 1 or 0, and any non-real, non-Boolean type is read as an integer. An
  // optional map then transforms the value before it is assigned by the target field's kind.
  for (const GlobalDefaultSpec& global : m_definition.globalDefaults) {
    double stored = 0;
    switch (SettingsStore::Info(global.setting).type) {
      case SettingsValueType::Real:
        stored = settings.Real(global.setting);
        break;
      case SettingsValueType::Boolean:
        stored = settings.Boolean(global.setting) ? 1 : 0;
        break;
      default:
        stored = settings.Integer(global.setting);
        break;
    }
    const double mapped = global.map != nullptr ? global.map(stored) : stored;
    const std::size_t target = Calculation.IndexOf(global.target);
    const FieldSpec& field = Calculation.Fields()[target];
    FieldValue& value = Calculation.Value(target);
    if (field.IsNumber()) {
      // KeptAs rounds the value to the field's numeric type.
      value.number = KeptAs(field.type, mapped);
    } else if (field.type == FieldType::Choice) {
      // A damaged global position leaves the field as it is.
      if (IsValidPosition(field, static_cast<std::int64_t>(mapped))) {
        value.integer = static_cast<std::int32_t>(mapped);
      }
    } else {
      value.integer = static_cast<std::int32_t>(mapped);
    }
  }
}

void CalculatorModel::Calculate() {
  // Snapshots the record and the solved mark, so that a failed Compute or HoldResults can roll
  // both back.
  CalculationRecord before = Calculation;
  const std::string_view solvedBefore = m_solved;
  try {
    Compute();
    HoldResults();
  } catch (...) {
    // The page keeps what it had, but for the fields the calculator shows
    // as the failed calculation left them.
    const auto fields = Calculation.Fields();
    // Fields marked keptOnFailure carry their failed value and caption into the restored record.
    // Every other field returns to its pre-Calc value.
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].keptOnFailure) {
        before.Value(i) = Calculation.Value(i);
        before.Captions[i] = Calculation.Captions[i];
      }
    }
    Calculation = std::move(before);
    m_solved = solvedBefore;
    // Rethrows the original exception, so callers still see the finance error.
    throw;
  }
}

void CalculatorModel::HoldResults() {
  const auto fields = Calculation.Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldSpec& field = fields[i];
    // Only Result and Solved fields are checked; input fields pass untouched.
    const bool computed = field.kind == FieldKind::Result || field.kind == FieldKind::Solved;
    if (computed && field.type == FieldType::Int32) {
      // A count (a solved term) within its range and its picture.
      const std::int32_t count = Calculation.Value(i).integer;
      if (!field.range.Holds(count) || !FitsPicture(field, static_cast<double>(count))) {
        RaiseFinanceError(427);
      }
      continue;
    }
    if (computed && field.IsNumber()) {
      FieldValue& value = Calculation.Value(i);
      // Held to the field's type as SetResult holds it (an extended field
      // keeps its whole value); one no field can hold is left as it was.
      const bool extended = field.type == FieldType::ExtendedReal;
      // For a single field, KeptAs yields the float-rounded value. An extended field is read from
      // its extended member and never written back.
      const double shown = extended ? static_cast<double>(value.extended) : KeptAs(field.type, value.number);
      if (!extended && std::isfinite(shown)) {
        value.number = shown;
      }
      // Never a number wider than the field that shows it, nor one that is
      // not finite (FitsPicture refuses it).
      if (!FitsPicture(field, shown)) {
        RaiseFinanceError(427);
      }
    }
  }
}

// Handles each linked-days entry in definition order. A failed date move returns its note at once,
// and later links are not visited.
std::string CalculatorModel::FieldChanged(std::string_view id) {
  for (const LinkedDays& link : m_definition.linkedDays) {
    if (id == link.days) {
      if (!MoveDateByDays(Calculation, link)) {
        return "The dates would leave the calendar (1600 to 3999).";
      }
    } else if (id == link.start || id == link.end) {
      const FieldSpec& days = Calculation.Spec(link.days);
      // The span is checked only when SpanOfDates yields one. For example, a 400-day span against
      // a days range ending at 365 raises 428 before the days field changes.
      if (const auto span = SpanOfDates(Calculation, link); span && !days.range.Holds(*span)) {
        RaiseFinanceError(428);
      }
      SetDaysFromDates(Calculation, link);
    }
  }
  return {};
}

// Lists the other two members of every linked-days triple that contains `id`. It then appends the
// field's declared rewrites.
std::vector<std::string_view> CalculatorModel::LinkedFields(std::string_view id) const {
  std::vector<std::string_view> linked;
  for (const LinkedDays& link : m_definition.linkedDays) {
    if (id == link.days || id == link.start || id == link.end) {
      for (std::string_view other : {link.days, link.start, link.end}) {
        if (other != id) {
          linked.push_back(other);
        }
      }
    }
  }
  for (const FieldSpec& field : Calculation.Fields()) {
    if (field.id == id) {
      linked.insert(linked.end(), field.rewrites.begin(), field.rewrites.end());
    }
  }
  return linked;
}

std::string CalculatorModel::BuildLine(const LineSpec& line) const {
  return quandrel::BuildLine(line, Calculation, m_services.masks, m_services.facts);
}

std::string CalculatorModel::CopyText() const {
  // The title is followed by an empty line, and every line ends in CR LF.
  std::string text = m_title + "\r\n\r\n";
  for (const LineSpec& line : m_definition.copyLines) {
    text += BuildLine(line);
    text += "\r\n";
  }
  return text;
}

void CalculatorModel::PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const {
  PrintCalculatorReport(canvas, font, paperWidth, m_title, ReportLines());
}

std::vector<std::string> CalculatorModel::ReportLines() const {
  std::vector<std::string> lines;
  for (const LineSpec& line : m_definition.reportLines) {
    lines.push_back(BuildLine(line));
  }
  return lines;
}

bool CalculatorModel::LoadLastCalculation() {
  SelectKey();
  // ReadStoredRecord returns the number of values it dropped. Each dropped field takes its value
  // from OpeningFallback.
  const std::size_t dropped = ReadStoredRecord(
      m_services.settings, Calculation,
      [](const FieldSpec& field) { return std::string(field.SettingsName()); }, OpeningFallback());
  m_services.settings.NoteDroppedValues(dropped);
  // The base reading never fails as a whole.
  return true;
}

void CalculatorModel::SaveLastCalculation() {
  SelectKey();
  WriteStoredRecord(m_services.settings, Calculation,
                    [](const FieldSpec& field) { return std::string(field.SettingsName()); });
}

void CalculatorModel::LoadOptions() {
  SelectKey();
  const SettingsStore& settings = m_services.settings;
  const auto fields = Options.localDefaults.Fields();
  std::size_t dropped = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The current value is passed in as the starting value. ReadStoredValue fills it only on
    // success, so a damaged value leaves the current one and is counted.
    FieldValue value = Options.localDefaults.Value(i);
    if (ReadStoredValue(settings, fields[i], LocalDefaultValueName(fields[i]), value)) {
      Options.localDefaults.Value(i) = std::move(value);
    } else {
      ++dropped;
    }
  }
  m_services.settings.NoteDroppedValues(dropped);
  // Each flag defaults to the current choice, so a missing flag keeps it. Differing flags decide
  // the choice, e.g. last true and defaults false give LastEntered. Equal flags mean the pair is
  // damaged, and the choice stays.
  const bool last = settings.ReadBoolean(kFlagLastEntered, Options.openWith == OpenWith::LastEntered);
  const bool defaults = settings.ReadBoolean(kFlagDefaults, Options.openWith == OpenWith::Defaults);
  if (last != defaults) {
    Options.openWith = last ? OpenWith::LastEntered : OpenWith::Defaults;
  }
  const bool local = settings.ReadBoolean(kFlagLocal, Options.defaultsFrom == DefaultsFrom::Local);
  const bool global = settings.ReadBoolean(kFlagGlobal, Options.defaultsFrom == DefaultsFrom::Global);
  const bool publisher =
      settings.ReadBoolean(kFlagPublisher, Options.defaultsFrom == DefaultsFrom::Publisher);
  // Exactly one flag of a group is set; a damaged group keeps the current choice.
  if (local + global + publisher == 1) {
    Options.defaultsFrom = local    ? DefaultsFrom::Local
                           : global ? DefaultsFrom::Global
                                    : DefaultsFrom::Publisher;
  }
}

void CalculatorModel::SaveOptions() const {
  SelectKey();
  SettingsStore& settings = m_services.settings;
  const auto fields = Options.localDefaults.Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    WriteStoredValue(settings, fields[i], LocalDefaultValueName(fields[i]), Options.localDefaults.Value(i));
  }
  // Writes every flag of both groups, exactly one true per group. This matches the checks
  // LoadOptions makes.
  settings.WriteBoolean(kFlagLastEntered, Options.openWith == OpenWith::LastEntered);
  settings.WriteBoolean(kFlagDefaults, Options.openWith == OpenWith::Defaults);
  settings.WriteBoolean(kFlagLocal, Options.defaultsFrom == DefaultsFrom::Local);
  settings.WriteBoolean(kFlagGlobal, Options.defaultsFrom == DefaultsFrom::Global);
  settings.WriteBoolean(kFlagPublisher, Options.defaultsFrom == DefaultsFrom::Publisher);
}

void CalculatorModel::CopyCalculationFrom(const CalculationRecord& other) {
  Calculation.CopyValuesFrom(other);
}

// A record from another window that calculated takes priority. In that case the options are not
// consulted.
void CalculatorModel::ApplyOpeningRule(const CalculationRecord* lastCalculatedElsewhere) {
  if (lastCalculatedElsewhere != nullptr) {
    CopyCalculationFrom(*lastCalculatedElsewhere);
    return;
  }
  // With the base LoadLastCalculation always true, this switch happens only for an override that
  // returns false. The rule then falls to local defaults.
  if (Options.openWith == OpenWith::LastEntered && !LoadLastCalculation()) {
    Options.openWith = OpenWith::Defaults;
    Options.defaultsFrom = DefaultsFrom::Local;
  }
  // DefaultsFrom::Publisher applies nothing more. The record keeps the publisher values already in
  // it.
  if (Options.openWith == OpenWith::Defaults) {
    if (Options.defaultsFrom == DefaultsFrom::Local) {
      ApplyLocalDefaults();
    } else if (Options.defaultsFrom == DefaultsFrom::Global) {
      ApplyGlobalDefaults();
    }
  }
}

void CalculatorModel::Reset() {
  // Clears the solved mark before the record is reinitialised.
  m_solved = {};
  InitCalculation();
  InitOptions();
  LoadOptions();
  ApplyOpeningRule(nullptr);
}

}  // namespace quandrel
