#pragma once

// The loan settings of the Amortization Schedule: the calculation settings
// the "Amortization Schedule Settings" dialog edits, and the loan's other
// stored settings (year ending, payment options, interest-only periods, one
// time fees, balloon).
//
// In memory they are one record over the table below. Every value is the
// engine's own code: list settings hold the position in their list where
// that is the code, and "&Points Paid How?:" (1 "With Origination" ..
// 3 "Amortized") and "Short Period Interest Calculation?:" (1 "Prorated" ..
// 3 "Simple 365") are integer codes, since their codes start at 1. The
// settings store keeps these codes under the value names below, in the
// calculator's key. The global defaults of the root key with similar names
// ("Points Are?:", "Short Period Interest Calculation?:" ...) are list
// positions; ApplyGlobalAmortSettings maps them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/calculator/calculation_record.h"
#include "core/calculator/field_table.h"
#include "core/foundation/settings_store.h"

namespace quandrel {

namespace amort_setting {
inline constexpr std::string_view RateBasis = "RateBasis";
inline constexpr std::string_view Acceleration = "Acceleration";
inline constexpr std::string_view PointsPaidHow = "PointsPaidHow";
inline constexpr std::string_view LastPeriodAdjust = "LastPeriodAdjust";
inline constexpr std::string_view USRule = "USRule";
inline constexpr std::string_view TwiceMonthlyDays = "TwiceMonthlyDays";
inline constexpr std::string_view WeekendAdjust = "WeekendAdjust";
inline constexpr std::string_view LastDayOfMonth = "LastDayOfMonth";
inline constexpr std::string_view OddDaysPaidWhen = "OddDaysPaidWhen";
inline constexpr std::string_view OddDaysCalc = "OddDaysCalc";
inline constexpr std::string_view ShortPeriodPaidHow = "ShortPeriodPaidHow";
inline constexpr std::string_view ShortPeriodCalc = "ShortPeriodCalc";
inline constexpr std::string_view YearEnding = "YearEnding";
inline constexpr std::string_view ForcePaymentCalc = "ForcePaymentCalc";
inline constexpr std::string_view RecalcPmtAfterZero = "RecalcPmtAfterZero";
inline constexpr std::string_view OptimizePayments = "OptimizePayments";
inline constexpr std::string_view QuickSaveLoad = "QuickSaveLoad";
inline constexpr std::string_view InterestOnlyPeriods = "InterestOnlyPeriods";
inline constexpr std::string_view OneTimeFees = "OneTimeFees";
inline constexpr std::string_view BalloonPeriod = "BalloonPeriod";
inline constexpr std::string_view BalloonAmount = "BalloonAmount";
}  // namespace amort_setting

// Every stored loan setting, in the order above. A field's publisher value is
// the default used when the settings store has no value.
std::span<const FieldSpec> AmortSettingFields();
// The twelve calculation settings of the settings dialog (rate basis to short
// period calculation): the first twelve fields of AmortSettingFields.
std::span<const FieldSpec> AmortCalculationSettingFields();

// A settings record with the store's defaults.
CalculationRecord DefaultAmortSettings();

// A boolean setting (a check box whose words are "False" and "True").
bool SettingFlag(const CalculationRecord& settings, std::string_view id);
void SetSettingFlag(CalculationRecord& settings, std::string_view id, bool value);

// The settings under the current key of the store, value by value. A missing
// value takes the field's default; a damaged one (of another type, a code
// outside its list, a real that is not finite) takes the setting's value in
// `fallback` (a settings record) and the others stand. Returns the number of
// damaged values.
std::size_t LoadAmortSettings(const SettingsStore& settings, CalculationRecord& record,
                              const CalculationRecord& fallback);
// Writes every setting: codes and counts as integers, flags as booleans,
// money as reals (the record settings of the framework).
void SaveAmortSettings(SettingsStore& settings, const CalculationRecord& record);

// The global loan defaults of the store mapped onto the settings: rate basis,
// acceleration, US Rule, twice-monthly days, odd days paid when and their
// calculation, short period paid how (positions equal to the codes), points
// paid how and short period calculation (position + 1). A damaged global
// value leaves its setting as it is.
void ApplyGlobalAmortSettings(const SettingsStore& settings, CalculationRecord& record);

// The model of the settings dialog: a copy of the calculation settings that
// the dialog edits; OK copies them back (Apply), Cancel drops the object.
class AmortSettingsModel {
 public:
  explicit AmortSettingsModel(const CalculationRecord& loanSettings);

  CalculationRecord Settings;

  // Copies the calculation settings into the loan's settings record.
  void Apply(CalculationRecord& loanSettings) const;
};

}  // namespace quandrel
