#include "core/depreciation/macrs_model.h"

#include <set>

#include "core/depreciation/depreciation_exception.h"
#include "core/depreciation/depreciation_files.h"
#include "core/depreciation/depreciation_help.h"
#include "core/depreciation/depreciation_schedule_rows.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/text_format.h"
#include "core/io/shipped_data_folder.h"

namespace quandrel {
namespace {

namespace f = macrs_field;
namespace d = macrs_default;
namespace h = depreciation_help;

constexpr ChoiceItems kMethodItems{ChoiceList::DepreciationMethods};
constexpr ChoiceItems kConventionItems{ChoiceList::IRSConventions};

constexpr FieldSpec kBusinessUse = CountInput(f::BusinessUsePct, "Bus&iness Use? (%):", "###", kInt16Range)
                                       .Publisher(100)
                                       .Help(h::kBusinessUse);
constexpr FieldSpec kMethod =
    ChoiceOf(f::Method, "&Depreciation Method?:", kMethodItems, depmethod::DB200).Help(h::kMethod);
constexpr FieldSpec kConvention =
    ChoiceOf(f::Convention, "IRS Con&vention?:", kConventionItems, irsconvention::HalfYear)
        .Help(h::kConvention);
constexpr FieldSpec kQualified = CheckBox(f::Qualified, "Qualified or Liberty Zone Asset?:")
                                     .StoredAs("Qualified or Liberty Zone Property?:")
                                     .Help(h::kQualified);
constexpr FieldSpec kListed = CheckBox(f::Listed, "Listed?:").Help(h::kListed);
constexpr std::string_view kAutoRewrites[] = {f::ElectricAuto};
constexpr std::string_view kElectricRewrites[] = {f::Auto};
constexpr FieldSpec kAuto = CheckBox(f::Auto, "Is Asset an Auto?:").Help(h::kAuto).Rewrites(kAutoRewrites);
constexpr FieldSpec kElectric = CheckBox(f::ElectricAuto, "Is Asset Electric Auto?:")
                                    .Help(h::kElectricAuto)
                                    .Rewrites(kElectricRewrites)
                                    .EnabledWhile(f::Auto);

constexpr FieldSpec kFields[] = {
    FieldSpec{.id = f::Asset, .caption = "&Asset?:", .type = FieldType::Text}.Help(h::kAsset).MaxLength(
        kAssetCapacity),
    kBusinessUse,
    MoneyInput(f::BookValue, "&Book Value?:").Help(h::kBookValue),
    DateInput(f::DateInService, "Placed I&nto Service?:").Help(h::kInService),
    RateInput(f::RecoveryPeriod, "&Recovery Period? (Yrs):", "###.#").Help(h::kRecoveryPeriod),
    MoneyInput(f::Section179, "&179 Deduction?:").Help(h::kSection179),
    kMethod,
    kConvention,
    kQualified,
    kListed,
    kAuto,
    kElectric,
    // Cleared at the start of every Calc, so a Calc that fails shows none.
    Sentence(f::QualifiedAmount).KeptOnFailure(),
};

// The four flags are stored under the names of the options record and shown
// with its captions.
constexpr FieldSpec kLocalDefaults[] = {
    LocalDefaultOf(kBusinessUse, d::BusinessUsePct).Publisher(0),
    LocalDefaultOf(kMethod, d::Method),
    LocalDefaultOf(kConvention, d::Convention),
    LocalDefaultOf(kQualified, d::Qualified).Relabelled("Qualified or Liberty Zone Property?:"),
    LocalDefaultOf(kListed, d::Listed),
    LocalDefaultOf(kAuto.StoredAs("Is Asset an Auto?:"), d::Auto).Relabelled("Passenger Automobile?"),
    LocalDefaultOf(kElectric.StoredAs("Is Asset Electric Auto?:"), d::ElectricAuto)
        .Relabelled("Electric Passenger Automobile?:"),
};

constexpr GlobalDefaultSpec kGlobalDefaults[] = {
    {f::BusinessUsePct, Setting::DefaultBusinessUse},
    {f::Method, Setting::DefaultDepreciationMethod},
    {f::Convention, Setting::DefaultIRSConvention},
};

constexpr LineSpec kCopyLines[] = {
    Line("%-24s %16s", f::Asset),         Line("%-24s %16.2m", f::BookValue),
    Line("%-24s %16s", f::DateInService), Line("%-24s %16.2n", f::RecoveryPeriod),
    Line("%-24s %16.2n", f::Section179),  Line("%-24s %16s", f::Method),
    Line("%-24s %16s", f::Convention),    Line("%-24s %16d", f::BusinessUsePct),
    Line("%-37s %3s", f::Qualified),      Line("%-37s %3s", f::Listed),
    Line("%-37s %3s", f::Auto),           Line("%-37s %3s", f::ElectricAuto),
};

constexpr LineSpec kReportLines[] = {
    Line("\t%-24s\t%16s", f::Asset),         Line("\t%-24s\t%16.2m", f::BookValue),
    Line("\t%-24s\t%16s", f::DateInService), Line("\t%-24s\t%16.2n", f::RecoveryPeriod),
    Line("\t%-24s\t%16.2m", f::Section179),  Line("\t%-24s\t%s", f::Method),
    Line("\t%-24s\t%s", f::Convention),      Line("\t%-24s\t%16d", f::BusinessUsePct),
    Line("\t%-37s\t%3s", f::Qualified),      Line("\t%-37s\t%3s", f::Listed),
    Line("\t%-37s\t%3s", f::Auto),           Line("\t%-37s\t%3s", f::ElectricAuto),
};

const CalculatorMapping kMapping{
    .schedule = {.columns = kDepreciationColumns,
                 .rows = &DepreciationScheduleValues,
                 .source = &MakeDepreciationScheduleRows},
    .dataFile = {.typeName = kMacrsTypeName,
                 .load = &LoadDepreciationFile,
                 .save = &SaveDepreciationFile,
                 .extension = "mac",
                 .description = "MACRS",
                 .inputsOnly = true},
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Book Value", "10000"},
    {"Recovery Period? (Yrs)", "5"},
};

const CalculatorDefinition kDefinition{
    .title = kMacrsTitle,
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .globalDefaults = kGlobalDefaults,
    .copyLines = kCopyLines,
    .reportLines = kReportLines,
    .helpTopic = h::kMacrsTopic,
    .optionsHelpTopic = h::kMacrsOptionsTopic,
    .reportKind = ReportKind::Depreciation,
    .create = &MakeModel<MacrsModel>,
    .example = kExample,
    .mapping = kMapping,
};

const DepreciationFileSpec kFile{
    .typeName = kMacrsTypeName,
    .extension = "mac",
    .filter = "MACRS (*.mac)",
    .largestFile = kMacrsFileSize,
    .assetField = f::Asset,
    .assetCapacity = kAssetCapacity,
    .saveNeedsSchedule = true,
    .emptyLineAfterInputs = true,
};

// The note wraps at 42 characters in the report.
constexpr std::size_t kNoteWidth = 42;

MacrsEquation ShippedTables() {
  const std::filesystem::path folder = ShippedDataFolder();
  return folder.empty() ? MacrsEquation() : MacrsEquation(folder);
}

// "2019 to 2026", or the years one by one when some are missing between.
std::string YearsText(const std::array<DepreciationLimitRow, kLimitRows>& limits) {
  std::set<int> years;
  for (const DepreciationLimitRow& row : limits) {
    years.insert(static_cast<int>(row[0]));
  }
  if (*years.rbegin() - *years.begin() + 1 == static_cast<int>(years.size())) {
    return std::to_string(*years.begin()) + " to " + std::to_string(*years.rbegin());
  }
  std::string text;
  for (const int year : years) {
    text += (text.empty() ? "" : ", ") + std::to_string(year);
  }
  return text;
}

}  // namespace

const CalculatorDefinition& MacrsModel::Definition() {
  return kDefinition;
}

MacrsModel::MacrsModel(const ModelServices& services) : MacrsModel(services, ShippedTables()) {}

MacrsModel::MacrsModel(const ModelServices& services, const MacrsEquation& tables)
    : DepreciationCalculatorModel(kDefinition, services, kFile), m_macrs(tables) {
  Calculation.SetText(f::Asset, std::string(kMacrsPublisherAsset));
}

void MacrsModel::InitCalculation() {
  DepreciationCalculatorModel::InitCalculation();
  Calculation.SetText(f::Asset, std::string(kMacrsPublisherAsset));
}

void MacrsModel::ApplyLocalDefaults() {
  DepreciationCalculatorModel::ApplyLocalDefaults();
  if (Calculation.Flag(f::ElectricAuto)) {
    Calculation.SetFlag(f::Auto, true);
  }
}

std::string MacrsModel::FieldChanged(std::string_view id) {
  if (id == f::Auto && !Calculation.Flag(f::Auto)) {
    Calculation.SetFlag(f::ElectricAuto, false);
  } else if (id == f::ElectricAuto && Calculation.Flag(f::ElectricAuto)) {
    Calculation.SetFlag(f::Auto, true);
  }
  return DepreciationCalculatorModel::FieldChanged(id);
}

void MacrsModel::ApplyOpeningRule(const CalculationRecord* lastCalculatedElsewhere) {
  DepreciationCalculatorModel::ApplyOpeningRule(lastCalculatedElsewhere);
  Calculation.SetText(f::QualifiedAmount, "");
}

void MacrsModel::CheckLimitsFor(const MacrsEquation& macrs, DayNumber inService, bool electric) const {
  if (!macrs.TablesLoaded()) {
    RaiseDepreciationError(depreciation_error::kNoAutoTables);
  }
  // A year the tables do not hold would be computed with another year's
  // limits.
  const int year = DMYFromDate(inService).year;
  const auto& limits = electric ? macrs.Tables().ElectricLimits : macrs.Tables().PassengerLimits;
  const auto row = static_cast<std::size_t>(macrs.LimitRow(year));
  if (static_cast<double>(limits[row][0]) != static_cast<double>(year)) {
    RaiseDepreciationError(depreciation_error::kNoLimitsForYear,
                           "It holds the " + std::string(electric ? "electric automobile" : "automobile") +
                               " limits of the years " + YearsText(limits) +
                               "; the asset was placed in service in " + std::to_string(year) + ".");
  }
}

void MacrsModel::Compute() {
  ClearSchedule();
  m_specialAllowance = 0;
  CalculationRecord& r = Calculation;
  r.SetText(f::QualifiedAmount, "");
  CheckInputsFit();
  CheckAssetLength();

  const bool isAuto = r.Flag(f::Auto);
  // The electric flag counts only for an automobile (the window enables it
  // only then; stored settings may still hold it alone).
  const bool isElectric = isAuto && r.Flag(f::ElectricAuto);
  const bool qualified = r.Flag(f::Qualified);
  const DayNumber inService = r.Date(f::DateInService);
  MacrsEquation macrs = m_macrs;
  DepreciationRows rows;
  macrs.SetInputs(inService, static_cast<std::int16_t>(r.Integer(f::BusinessUsePct)), rows, qualified,
                  r.Flag(f::Listed), isAuto, isElectric, r.Choice(f::Convention), r.Choice(f::Method),
                  r.Real(f::Section179), static_cast<float>(r.Real(f::RecoveryPeriod)), r.Real(f::BookValue));
  if (isAuto) {
    CheckLimitsFor(macrs, inService, isElectric);
  }
  macrs.Calculate();
  TakeSchedule(std::move(rows));
  m_specialAllowance = macrs.SpecialAllowance();
  if (qualified) {
    r.SetText(f::QualifiedAmount, "A " + FormatLine("%m", {m_specialAllowance}, Services().facts) +
                                      " special depreciation allowance is included in the first year.");
  }
}

std::string MacrsModel::CopyClosing() const {
  return "\r\n" + FormatLine("%-44s", {Calculation.Text(f::QualifiedAmount)}, Services().facts) + "\r\n";
}

void MacrsModel::PrintClosing(ReportCanvas& canvas) const {
  const std::string& note = Calculation.Text(f::QualifiedAmount);
  if (note.empty()) {
    return;
  }
  const std::vector<std::string> lines = WrapWords(note, kNoteWidth);
  // The note is kept whole on one page.
  if (canvas.LinesLeft() < 2 + static_cast<int>(lines.size())) {
    canvas.NewPage();
  } else {
    canvas.NewLine();
    canvas.NewLine();
  }
  for (const std::string& line : lines) {
    canvas.PrintLn(FormatLine("\t%-50s", {line}, Services().facts));
  }
}

std::vector<std::uint8_t> MacrsModel::FileBytes() const {
  const CalculationRecord& r = Calculation;
  MacrsFileImage image;
  image.asset = AssetForFile();
  image.businessUsePct = static_cast<std::int16_t>(r.Integer(f::BusinessUsePct));
  image.cost = r.Real(f::BookValue);
  image.inService = r.Date(f::DateInService);
  image.recoveryPeriod = static_cast<float>(r.Real(f::RecoveryPeriod));
  image.section179 = r.Real(f::Section179);
  image.method = static_cast<std::int16_t>(r.Choice(f::Method));
  image.convention = static_cast<std::int16_t>(r.Choice(f::Convention));
  image.qualified = r.Flag(f::Qualified);
  image.listed = r.Flag(f::Listed);
  image.isAuto = r.Flag(f::Auto);
  image.isElectric = r.Flag(f::ElectricAuto);
  return WriteMacrsFile(image);
}

void MacrsModel::TakeFile(std::span<const std::uint8_t> bytes) {
  const MacrsFileImage image = ParseMacrsFile(bytes);
  CalculationRecord loaded = Calculation;
  loaded.SetText(f::Asset, image.asset);
  loaded.SetInteger(f::BusinessUsePct, image.businessUsePct);
  loaded.SetReal(f::BookValue, image.cost);
  loaded.SetDate(f::DateInService, image.inService);
  loaded.SetReal(f::RecoveryPeriod, static_cast<double>(image.recoveryPeriod));
  loaded.SetReal(f::Section179, image.section179);
  loaded.SetChoice(f::Method, image.method);
  loaded.SetChoice(f::Convention, image.convention);
  // A file of the earlier layout leaves the four flags as they are.
  if (image.version == kMacrsFileVersion) {
    loaded.SetFlag(f::Qualified, image.qualified);
    loaded.SetFlag(f::Listed, image.listed);
    loaded.SetFlag(f::Auto, image.isAuto);
    loaded.SetFlag(f::ElectricAuto, image.isElectric);
  }
  loaded.SetText(f::QualifiedAmount, "");
  CommitLoaded(std::move(loaded));
  m_specialAllowance = 0;
}

}  // namespace quandrel
