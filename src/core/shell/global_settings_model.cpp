/*
 * Describes every control of the Global Settings dialog in one constexpr table and keeps one
 * variant value per control in a GlobalSettingsRecord. The table is indexed by GlobalField and
 * drives every pass: the constructor picks each field's empty value from its kind,
 * ReadGlobalSettings copies values from the SettingsStore, PublisherGlobalSettings builds the
 * defaults, CheckGlobalSettings validates, and StoreGlobalSettings writes back only after that
 * validation passes. The typed getters and setters check the field's kind before touching the
 * variant, so a call of the wrong kind throws std::invalid_argument rather than
 * std::bad_variant_access. Days Per Year is shifted by kDaysPerYearFirst on read and again on
 * store.
 */
#include "core/shell/global_settings_model.h"

#include <cmath>

namespace quandrel {

namespace {

using K = GlobalFieldKind;
using F = GlobalField;
using L = ChoiceList;

constexpr std::string_view kRateMask = "##.####";
constexpr std::string_view kMoneyMask = "$###,###,###.##";

// Choices of "Days Per Year?:": items 3 and 4 of the rate bases.
constexpr std::size_t kDaysPerYearFirst = ratebasis::Actual360;
// Together with kDaysPerYearFirst, this picks the two rate bases that GlobalFieldItems offers for
// DaysPerYear. A stored rate basis of kDaysPerYearFirst reads as position 0, and kDaysPerYearFirst
// + 1 reads as position 1.
constexpr std::size_t kDaysPerYearCount = 2;

// Entries are positional aggregates: id, name, caption, page, kind, setting, list, mask, upper,
// maxLength, browse. They must stay in GlobalField order, which the static_asserts below enforce.
// Entries with std::nullopt as the setting (AnnualRate, Points, InterestRateIs) are never read
// from or written to the store, so they keep the constructor's empty value. GlobalFieldItems does
// not consult `list` for Integer, Real, Money or Text entries.
constexpr GlobalFieldInfo kFields[] = {
    {F::AnnualRate, "AnnualRate", "Annual &Rate? (%):", 0, K::Real, std::nullopt, L::FalseTrue, kRateMask},
    {F::Points, "Points", "Points?:", 0, K::Real, std::nullopt, L::FalseTrue, kRateMask},
    {F::PointsAre, "PointsAre", "Points Are?:", 0, K::Choice, Setting::DefaultPointsAre, L::PointsTimings},
    {F::Compounding, "Compounding", "Compounding Perio&d?:", 0, K::Choice, Setting::DefaultCompounding,
     L::CompoundingPeriods},
    {F::AmortizingMethod, "AmortizingMethod", "Amorti&zing Method?:", 0, K::Choice,
     Setting::DefaultAmortizingMethod, L::AmortizingMethods},
    {F::RateBasis, "RateBasis", "Rate Basis?:", 0, K::Choice, Setting::DefaultRateBasis, L::RateBases},
    {F::USRule, "USRule", "US Rule?:", 0, K::Choice, Setting::DefaultApplyUSRule, L::FalseTrue},
    {F::DaysPerYear, "DaysPerYear", "Days Per Year?:", 0, K::DaysPerYear, Setting::DefaultDaysPerYear,
     L::RateBases},
    {F::DataPath,
     "DataPath",
     "Default Data File Path?:",
     0,
     K::Text,
     Setting::DataPath,
     L::FalseTrue,
     {},
     0,
     255,
     true},
    {F::Preparer, "Preparer", "Prepared By?:", 0, K::Text, Setting::Preparer, L::FalseTrue, {}, 0, 40, false},
    {F::DatabasePath,
     "DatabasePath",
     "Database Path?:",
     0,
     K::Text,
     Setting::DatabasePath,
     L::FalseTrue,
     {},
     0,
     255,
     true},
    {F::PaymentPeriod, "PaymentPeriod", "Payme&nt Period?:", 0, K::Choice, Setting::DefaultPaymentPeriod,
     L::PaymentPeriods},

    {F::LoanAccelerationMethod, "LoanAccelerationMethod", "Loan Acceleration Method?:", 1, K::Choice,
     Setting::DefaultLoanAccelerationMethod, L::LoanAccelerationMethods},
    {F::AccelerationPercentage, "AccelerationPercentage", "Acceleration Percentage? (%):", 1, K::Integer,
     Setting::DefaultAccelerationPercentage, L::FalseTrue, "iii", 999},
    {F::PricePerUnits, "PricePerUnits", "Price is per # of units? (#) :", 1, K::Integer,
     Setting::DefaultPricePerUnits, L::FalseTrue, "iii,iii,iii", 999'999'999},
    {F::InterestRateIs, "InterestRateIs", "Interest Rate Is?:", 1, K::Choice, std::nullopt,
     L::OddDaysCalculations},
    {F::StartingDate, "StartingDate", "Use for Starting Date?:", 1, K::Choice, Setting::DefaultStartingDate,
     L::StartingDateRules},
    {F::TwiceMonthlyDays, "TwiceMonthlyDays", "&Twice monthly payment days?:", 1, K::Choice,
     Setting::DefaultTwiceMonthlyDays, L::TwiceMonthlyDays},
    {F::OddDaysPaidWhen, "OddDaysPaidWhen", "Odd Days Interest Paid When?:", 1, K::Choice,
     Setting::DefaultOddDaysPaidWhen, L::OddDaysPaidWhen},
    {F::OddDaysCalculation, "OddDaysCalculation", "Odd Days Interest Calculation?:", 1, K::Choice,
     Setting::DefaultOddDaysCalculation, L::OddDaysCalculations},
    {F::ShortPeriodPaidHow, "ShortPeriodPaidHow", "Short Period Interest Paid How?:", 1, K::Choice,
     Setting::DefaultShortPeriodPaidHow, L::ShortPeriodPaidHow},
    {F::ShortPeriodCalculation, "ShortPeriodCalculation", "Short Period Interest Calculation?:", 1, K::Choice,
     Setting::DefaultShortPeriodCalculation, L::ShortPeriodCalculations},
    {F::PaymentMethod, "PaymentMethod", "Payment &Method?:", 1, K::Choice, Setting::DefaultPaymentMethod,
     L::PaymentTimings},

    {F::BusinessUse, "BusinessUse", "Business Use Pct?:", 2, K::Integer, Setting::DefaultBusinessUse,
     L::FalseTrue, "iii", 100},
    {F::DepreciationMethod, "DepreciationMethod", "Depreciation Method?:", 2, K::Choice,
     Setting::DefaultDepreciationMethod, L::DepreciationMethods},
    {F::IRSConvention, "IRSConvention", "IRS Convention?:", 2, K::Choice, Setting::DefaultIRSConvention,
     L::IRSConventions},
    {F::InitialAmount, "InitialAmount", "Initial Amount:", 2, K::Money, Setting::DefaultLoanAmount,
     L::FalseTrue, kMoneyMask},
    {F::TaxEffect, "TaxEffect", "Tax Effect?:", 2, K::Choice, Setting::DefaultTaxEffect, L::TaxEffects},
    {F::FirstInterestRate, "FirstInterestRate", "First Interest Rate?:", 2, K::Real,
     Setting::DefaultFirstInterestRate, L::FalseTrue, kRateMask},
    {F::SecondInterestRate, "SecondInterestRate", "Second Interest Rate?:", 2, K::Real,
     Setting::DefaultSecondInterestRate, L::FalseTrue, kRateMask},
    {F::InterestPointsAre, "InterestPointsAre", "Interest  points are?:", 2, K::Choice,
     Setting::DefaultInterestPointsDeductibility, L::Deductibility},
    {F::DiscountRate, "DiscountRate", "Discount rate (%)?:", 2, K::Real, Setting::DefaultDiscountRate,
     L::FalseTrue, kRateMask},
    {F::PurchasePrice, "PurchasePrice", "Purchase Price? :", 2, K::Money, Setting::DefaultPurchasePrice,
     L::FalseTrue, kMoneyMask},
    {F::MarginalTaxRate, "MarginalTaxRate", "&Marginal Tax Rate? (%) :", 2, K::Real,
     Setting::DefaultMarginalTaxRate, L::FalseTrue, kRateMask},
    {F::InflationRate, "InflationRate", "&Inflation Rate? (%) :", 2, K::Real, Setting::DefaultInflationRate,
     L::FalseTrue, kRateMask},
};

// Fails the build when a GlobalField has no entry, which keeps every Index() lookup inside
// kFields.
static_assert(std::size(kFields) == kGlobalFieldCount);

// Checked at compile time: entry i must carry id i. This is what lets GlobalFieldOf index kFields
// directly by the enum's value instead of searching.
constexpr bool FieldsInOrder() {
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    if (static_cast<std::size_t>(kFields[i].id) != i) {
      return false;
    }
  }
  return true;
}
static_assert(FieldsInOrder(), "kFields follows the order of GlobalField");

std::size_t Index(GlobalField field) {
  return static_cast<std::size_t>(field);
}

// Both kinds hold an int32 list position, with -1 for no selection.
bool IsPositionField(const GlobalFieldInfo& info) {
  return info.kind == K::Choice || info.kind == K::DaysPerYear;
}

bool IsNumberField(const GlobalFieldInfo& info) {
  return info.kind == K::Real || info.kind == K::Money;
}

// Used by every getter and setter, e.g. reading Points as a list position throws "The global
// settings field Points holds no list position."
void Require(bool ok, const GlobalFieldInfo& info, std::string_view kind) {
  if (!ok) {
    throw std::invalid_argument("The global settings field " + std::string(info.name) + " holds no " +
                                std::string(kind) + ".");
  }
}

// This is 0 for kinds other than Choice and DaysPerYear, because GlobalFieldItems returns an empty
// span for them.
std::int32_t ItemCount(const GlobalFieldInfo& info) {
  return static_cast<std::int32_t>(GlobalFieldItems(info.id).size());
}

// Characters of a UTF-8 text: every byte that does not continue a sequence.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    // Lead bytes (0xxxxxxx, 11xxxxxx) are counted and continuation bytes (10xxxxxx) are skipped,
    // so "é", which is two bytes, counts as one character.
    if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) {
      ++count;
    }
  }
  return count;
}

// Builds the quoted control name used in EGlobalSettingsInput messages. The caption goes through
// StripAccelerator, then trailing spaces are dropped, then the result is wrapped in double quotes.
std::string Label(const GlobalFieldInfo& info) {
  std::string label = StripAccelerator(info.caption);
  while (!label.empty() && label.back() == ' ') {
    label.pop_back();
  }
  return "\"" + label + "\"";
}

}  // namespace

std::span<const GlobalFieldInfo> GlobalFields() {
  return kFields;
}

const GlobalFieldInfo& GlobalFieldOf(GlobalField field) {
  return kFields[Index(field)];
}

// For a Choice field this is the whole list. For DaysPerYear it is the two-item slice of the rate
// bases. Every other kind gets an empty span, which makes its ItemCount 0.
std::span<const std::string_view> GlobalFieldItems(GlobalField field) {
  const GlobalFieldInfo& info = GlobalFieldOf(field);
  switch (info.kind) {
    case K::Choice:
      return ListTexts(info.list);
    case K::DaysPerYear:
      return ListSlice(ChoiceList::RateBases, kDaysPerYearFirst, kDaysPerYearCount);
    default:
      return {};
  }
}

// Each slot gets the variant alternative its kind's getter reads with std::get: int32 for
// positions and integers, double for Real and Money, string for Text. Because the setters store
// those same alternatives, the std::get calls below never meet a mismatched alternative.
GlobalSettingsRecord::GlobalSettingsRecord() {
  for (const GlobalFieldInfo& info : kFields) {
    Value& value = m_values[Index(info.id)];
    if (IsPositionField(info)) {
      value = std::int32_t{-1};
    } else if (info.kind == K::Integer) {
      value = std::int32_t{0};
    } else if (IsNumberField(info)) {
      value = 0.0;
    } else {
      value = std::string();
    }
  }
}

std::int32_t GlobalSettingsRecord::Position(GlobalField field) const {
  Require(IsPositionField(GlobalFieldOf(field)), GlobalFieldOf(field), "list position");
  return std::get<std::int32_t>(m_values[Index(field)]);
}

std::int32_t GlobalSettingsRecord::Integer(GlobalField field) const {
  Require(GlobalFieldOf(field).kind == K::Integer, GlobalFieldOf(field), "whole number");
  return std::get<std::int32_t>(m_values[Index(field)]);
}

double GlobalSettingsRecord::Number(GlobalField field) const {
  Require(IsNumberField(GlobalFieldOf(field)), GlobalFieldOf(field), "number");
  return std::get<double>(m_values[Index(field)]);
}

const std::string& GlobalSettingsRecord::Text(GlobalField field) const {
  Require(GlobalFieldOf(field).kind == K::Text, GlobalFieldOf(field), "text");
  return std::get<std::string>(m_values[Index(field)]);
}

void GlobalSettingsRecord::SetPosition(GlobalField field, std::int32_t position) {
  Require(IsPositionField(GlobalFieldOf(field)), GlobalFieldOf(field), "list position");
  m_values[Index(field)] = position;
}

void GlobalSettingsRecord::SetInteger(GlobalField field, std::int32_t value) {
  Require(GlobalFieldOf(field).kind == K::Integer, GlobalFieldOf(field), "whole number");
  m_values[Index(field)] = value;
}

void GlobalSettingsRecord::SetNumber(GlobalField field, double value) {
  Require(IsNumberField(GlobalFieldOf(field)), GlobalFieldOf(field), "number");
  m_values[Index(field)] = value;
}

void GlobalSettingsRecord::SetText(GlobalField field, std::string_view value) {
  Require(GlobalFieldOf(field).kind == K::Text, GlobalFieldOf(field), "text");
  m_values[Index(field)] = std::string(value);
}

// Starts from the constructor's values, so a field without a setting stays at no selection, 0 or
// empty text.
GlobalSettingsRecord ReadGlobalSettings(const SettingsStore& settings) {
  GlobalSettingsRecord record;
  for (const GlobalFieldInfo& info : kFields) {
    if (!info.setting) {
      continue;
    }
    const Setting setting = *info.setting;
    switch (info.kind) {
      case K::Choice: {
        const std::int32_t stored = settings.Integer(setting);
        // A stored value outside the list becomes -1. For example, 5 in a three-item list reads as
        // no selection instead of an out-of-range position.
        record.SetPosition(info.id, stored >= 0 && stored < ItemCount(info) ? stored : -1);
        break;
      }
      case K::DaysPerYear: {
        const std::int32_t stored = settings.Integer(setting);
        const auto first = static_cast<std::int32_t>(kDaysPerYearFirst);
        // Converts a rate-basis value into a slice position: kDaysPerYearFirst maps to 0 and
        // kDaysPerYearFirst + 1 maps to 1. The `stored >= first` test rejects smaller values,
        // which would otherwise give a negative position that passes the upper bound.
        const std::int32_t position = stored - first;
        record.SetPosition(info.id, stored >= first && position < ItemCount(info) ? position : -1);
        break;
      }
      case K::Integer:
        record.SetInteger(info.id, settings.Integer(setting));
        break;
      case K::Real:
      case K::Money:
        record.SetNumber(info.id, settings.Real(setting));
        break;
      case K::Text:
        record.SetText(info.id, settings.String(setting));
        break;
    }
  }
  return record;
}

// Starts from the empty record, so Integer, Real, Money and Text fields stay at 0 or empty. Fields
// with no setting, such as InterestRateIs, stay at -1.
GlobalSettingsRecord PublisherGlobalSettings() {
  GlobalSettingsRecord record;
  // Every stored field at 0 (or empty) but these.
  for (const GlobalFieldInfo& info : kFields) {
    if (info.setting && IsPositionField(info)) {
      record.SetPosition(info.id, 0);
    }
  }
  // The literals are positions in each field's list, named in the trailing comments. Every stored
  // position field not overridden here, DaysPerYear included, stays at its first item.
  record.SetPosition(F::PointsAre, 1);      // "With First"
  record.SetPosition(F::PaymentPeriod, 5);  // "Monthly"
  record.SetPosition(F::Compounding, compounding::Monthly);
  record.SetPosition(F::OddDaysPaidWhen, 1);         // "With Origination"
  record.SetPosition(F::OddDaysCalculation, 2);      // "Simple 360"
  record.SetPosition(F::ShortPeriodPaidHow, 1);      // "Reduce First"
  record.SetPosition(F::ShortPeriodCalculation, 2);  // "Simple 365"
  record.SetPosition(F::DepreciationMethod, 1);      // "200% DB"
  record.SetPosition(F::StartingDate, 2);            // "First this month"
  return record;
}

// Checks every field in table order, including those with no setting, and throws on the first bad
// one. Position fields accept -1 through count - 1. Integer fields accept 0 through upper, e.g. 0
// to 100 for BusinessUse.
void CheckGlobalSettings(const GlobalSettingsRecord& record, const SettingsStore& settings) {
  for (const GlobalFieldInfo& info : kFields) {
    switch (info.kind) {
      case K::Choice:
      case K::DaysPerYear: {
        const std::int32_t position = record.Position(info.id);
        if (position < -1 || position >= ItemCount(info)) {
          throw EGlobalSettingsInput(info.id, Label(info) + " has no item " + std::to_string(position) + ".");
        }
        break;
      }
      case K::Integer: {
        const std::int32_t value = record.Integer(info.id);
        if (value < 0 || value > info.upper) {
          throw EGlobalSettingsInput(
              info.id, Label(info) + " must be a whole number from 0 to " + std::to_string(info.upper) + ".");
        }
        break;
      }
      case K::Real:
      case K::Money: {
        const double value = record.Number(info.id);
        if (!std::isfinite(value)) {
          throw EGlobalSettingsInput(info.id, Label(info) + " must be a number.");
        }
        // A Real field may be negative; only a Money amount must be zero or more.
        if (info.kind == K::Money && value < 0) {
          throw EGlobalSettingsInput(info.id, Label(info) + " cannot be negative.");
        }
        break;
      }
      case K::Text: {
        const std::string& text = record.Text(info.id);
        // A text equal to the stored value passes whatever its length. A field without a setting
        // is never "unchanged" and is always held to its limit. The limit counts UTF-8 characters,
        // so 40 accented letters (80 bytes) still fit Preparer.
        const bool unchanged = info.setting && text == settings.String(*info.setting);
        if (!unchanged && CharacterCount(text) > info.maxLength) {
          throw EGlobalSettingsInput(
              info.id, Label(info) + " can hold at most " + std::to_string(info.maxLength) + " characters.");
        }
        break;
      }
    }
  }
}

void StoreGlobalSettings(const GlobalSettingsRecord& record, SettingsStore& settings) {
  CheckGlobalSettings(record, settings);
  for (const GlobalFieldInfo& info : kFields) {
    if (!info.setting) {
      continue;
    }
    const Setting setting = *info.setting;
    switch (info.kind) {
      case K::Choice:
        if (record.Position(info.id) >= 0) {
          settings.SetInteger(setting, record.Position(info.id));
        }
        break;
      case K::DaysPerYear:
        if (record.Position(info.id) >= 0) {
          // Reverses the shift made in ReadGlobalSettings, so position 1 is stored as
          // kDaysPerYearFirst + 1.
          settings.SetInteger(setting,
                              record.Position(info.id) + static_cast<std::int32_t>(kDaysPerYearFirst));
        }
        break;
      case K::Integer:
        settings.SetInteger(setting, record.Integer(info.id));
        break;
      case K::Real:
      case K::Money:
        settings.SetReal(setting, record.Number(info.id));
        break;
      case K::Text:
        settings.SetString(setting, record.Text(info.id));
        break;
    }
  }
}

}  // namespace quandrel
