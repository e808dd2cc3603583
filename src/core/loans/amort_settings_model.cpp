/*
 * Defines the table of every stored loan setting and the functions built on it. kSettings gives
 * each setting its default as the publisher value, and its first twelve entries are the
 * calculation settings the dialog edits. DefaultAmortSettings fills a record with those defaults.
 * LoadAmortSettings reads the store over a fresh default record, using a fallback for damaged
 * values, and SaveAmortSettings writes the record back. ApplyGlobalAmortSettings overlays the
 * global defaults, checking each against its field's list or range. AmortSettingsModel copies the
 * twelve calculation settings out by id, and Apply copies them back by id.
 */
#include "core/loans/amort_settings_model.h"

#include "core/calculator/record_settings.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/masks.h"

namespace quandrel {
namespace {

namespace s = amort_setting;

// The codes of the two integer settings whose codes start at 1.
constexpr IntegerRange kCodes1To3{1, 3};
constexpr IntegerRange kMonths{1, 12};
// Counts from 0 up to the largest signed 16-bit value.
constexpr IntegerRange kPeriods{0, 32767};

// A list setting holding its position in the list; the default code goes into publisher.
constexpr FieldSpec Choice(std::string_view id, std::string_view caption, ChoiceList list, double code) {
  return {.id = id,
          .caption = caption,
          .kind = FieldKind::Choice,
          .type = FieldType::Choice,
          .publisher = code,
          .items = ChoiceItems{list}};
}
constexpr FieldSpec Count(std::string_view id, std::string_view caption, IntegerRange range, double value) {
  return {.id = id, .caption = caption, .type = FieldType::Int32, .publisher = value, .range = range};
}
// Flags are check boxes over the FalseTrue list.
constexpr FieldSpec Flag(std::string_view id, std::string_view caption, bool publisher) {
  return CheckBox(id, caption, publisher, ChoiceList::FalseTrue);
}

// Order matters: AmortCalculationSettingFields takes the first kCalculationSettings entries, so
// moving an entry across the twelfth place changes what the dialog edits.
constexpr FieldSpec kSettings[] = {
    Choice(s::RateBasis, "Rate Basis?:", ChoiceList::RateBases, 0),
    Choice(s::Acceleration, "Loan Acceleration Method?:", ChoiceList::LoanAccelerationMethods, 0),
    Count(s::PointsPaidHow, "&Points Paid How?:", kCodes1To3, 1),
    Choice(s::LastPeriodAdjust, "Last Period Adjusting Method?:", ChoiceList::PaymentAdjustments, 1),
    Flag(s::USRule, "Apply US Rule?:", false),
    Choice(s::TwiceMonthlyDays, "Twice Monthly Days?:", ChoiceList::TwiceMonthlyDays, 0),
    Choice(s::WeekendAdjust, "Weekend Adjustment Method?:", ChoiceList::WeekendAdjustments, 0),
    Choice(s::LastDayOfMonth, "Last Day of Month Adjustment?:", ChoiceList::IgnoreAdjust, 1),
    Choice(s::OddDaysPaidWhen, "Odd Days Interest Paid When?:", ChoiceList::OddDaysPaidWhen, 1),
    Choice(s::OddDaysCalc, "Odd Days Interest Calculation?:", ChoiceList::OddDaysCalculations, 2),
    Choice(s::ShortPeriodPaidHow, "Short Period Interest Paid How?:", ChoiceList::ShortPeriodPaidHow, 1),
    Count(s::ShortPeriodCalc, "Short Period Interest Calculation?:", kCodes1To3, 2),
    Count(s::YearEnding, "Year Ending", kMonths, 12),
    Flag(s::ForcePaymentCalc, "Force Payment Calculation:", true),
    Flag(s::RecalcPmtAfterZero, "Recalc Pmt After 0 Pmt:", false),
    Flag(s::OptimizePayments, "Optimize Payments:", false),
    Flag(s::QuickSaveLoad, "Quick Save & Load", true),
    Count(s::InterestOnlyPeriods, "Number of Initial Interest Only Periods:", kPeriods, 0),
    MoneyInput(s::OneTimeFees, "Total One Time Fees:"),
    Count(s::BalloonPeriod, "Balloon Period Number :", kPeriods, 0),
    MoneyInput(s::BalloonAmount, "Final Balloon Amount :"),
};
// RateBasis through ShortPeriodCalc; YearEnding, the thirteenth entry, is outside the dialog.
constexpr std::size_t kCalculationSettings = 12;

bool HoldsPosition(const FieldSpec& field, std::int64_t position) {
  // Negative positions are refused before the cast, so they cannot wrap to a huge size_t.
  return position >= 0 && static_cast<std::size_t>(position) < ItemsOf(field).size();
}

// A global list position mapped onto a setting's code; false when the stored
// position is not one of the setting's.
bool ApplyGlobal(const SettingsStore& store, CalculationRecord& record, std::string_view id, Setting setting,
                 int offset) {
  const std::size_t index = record.IndexOf(id);
  const FieldSpec& field = record.Fields()[index];
  // Widened to 64 bits before the offset is added, so the fit test sees the true value: a global
  // position of 2 with offset 1 gives code 3, the last in kCodes1To3, while position 3 gives 4 and
  // is refused.
  const std::int64_t code = static_cast<std::int64_t>(store.Integer(setting)) + offset;
  // A list field takes a position inside its list, a boolean only 0 or 1, and any other field a
  // value inside its range.
  const bool fits = field.type == FieldType::Choice    ? HoldsPosition(field, code)
                    : field.type == FieldType::Boolean ? code == 0 || code == 1
                                                       : field.range.Holds(code);
  // A value that does not fit leaves the setting unchanged.
  if (fits) {
    record.Value(index).integer = static_cast<std::int32_t>(code);
  }
  return fits;
}

std::string StoredUnderSettingsName(const FieldSpec& field) {
  return std::string(field.SettingsName());
}

}  // namespace

std::span<const FieldSpec> AmortSettingFields() {
  return kSettings;
}

std::span<const FieldSpec> AmortCalculationSettingFields() {
  return std::span<const FieldSpec>(kSettings).first(kCalculationSettings);
}

CalculationRecord DefaultAmortSettings() {
  CalculationRecord record(kSettings);
  PutPublisherValues(record);
  return record;
}

bool SettingFlag(const CalculationRecord& settings, std::string_view id) {
  return settings.Flag(id);
}

void SetSettingFlag(CalculationRecord& settings, std::string_view id, bool value) {
  settings.SetFlag(id, value);
}

std::size_t LoadAmortSettings(const SettingsStore& store, CalculationRecord& record,
                              const CalculationRecord& fallback) {
  // A missing value takes the default, not the value in memory.
  CalculationRecord loaded = DefaultAmortSettings();
  // The captions are carried over so the new record shows the same captions as the one it
  // replaces.
  loaded.Captions = record.Captions;
  const std::size_t damaged = ReadStoredRecord(store, loaded, StoredUnderSettingsName, fallback);
  // The record is replaced only after the whole read has finished, so a read that throws leaves it
  // untouched.
  record = std::move(loaded);
  return damaged;
}

void SaveAmortSettings(SettingsStore& store, const CalculationRecord& record) {
  WriteStoredRecord(store, record, StoredUnderSettingsName);
}

void ApplyGlobalAmortSettings(const SettingsStore& store, CalculationRecord& record) {
  ApplyGlobal(store, record, s::RateBasis, Setting::DefaultRateBasis, 0);
  ApplyGlobal(store, record, s::Acceleration, Setting::DefaultLoanAccelerationMethod, 0);
  ApplyGlobal(store, record, s::USRule, Setting::DefaultApplyUSRule, 0);
  ApplyGlobal(store, record, s::TwiceMonthlyDays, Setting::DefaultTwiceMonthlyDays, 0);
  ApplyGlobal(store, record, s::OddDaysPaidWhen, Setting::DefaultOddDaysPaidWhen, 0);
  ApplyGlobal(store, record, s::OddDaysCalc, Setting::DefaultOddDaysCalculation, 0);
  ApplyGlobal(store, record, s::ShortPeriodPaidHow, Setting::DefaultShortPeriodPaidHow, 0);
  // "Points Are?:" and "Short Period Interest Calculation?:" are positions
  // from 0; the settings' codes start at 1.
  ApplyGlobal(store, record, s::PointsPaidHow, Setting::DefaultPointsAre, 1);
  ApplyGlobal(store, record, s::ShortPeriodCalc, Setting::DefaultShortPeriodCalculation, 1);
}

AmortSettingsModel::AmortSettingsModel(const CalculationRecord& loanSettings)
    : Settings(AmortCalculationSettingFields()) {
  for (std::size_t i = 0; i < Settings.Size(); ++i) {
    // Each dialog field is found in the loan's record by id, so the two records need not share an
    // order.
    Settings.Value(i) = loanSettings.Value(loanSettings.IndexOf(Settings.Fields()[i].id));
  }
}

void AmortSettingsModel::Apply(CalculationRecord& loanSettings) const {
  for (std::size_t i = 0; i < Settings.Size(); ++i) {
    // Only the twelve calculation settings are written; year ending, flags, fees and balloon keep
    // their values.
    loanSettings.Value(loanSettings.IndexOf(Settings.Fields()[i].id)) = Settings.Value(i);
  }
}

}  // namespace quandrel
