#include "core/depreciation/declining_balance_model.h"

#include "core/depreciation/declining_balance_equation.h"
#include "core/depreciation/depreciation_files.h"
#include "core/depreciation/depreciation_help.h"
#include "core/depreciation/depreciation_schedule_rows.h"

namespace quandrel {
namespace {

namespace f = declining_balance_field;
namespace h = depreciation_help;

constexpr FieldSpec kAcceleration =
    CountInput(f::AccelerationPct, "Acceleration Percen&tage? (%):", "###", kInt16Range)
        .Help(h::kAcceleration);

constexpr FieldSpec kFields[] = {
    MoneyInput(f::BookValue, "&Book Value?:").Help(h::kBookValue),
    MoneyInput(f::SalvageValue, "Salvage &Value?:").Help(h::kSalvageValue),
    RateInput(f::RecoveryPeriod, "&Recovery Period? (Yrs.):", "##.#").Help(h::kRecoveryPeriod),
    kAcceleration,
    DateInput(f::DateInService, "Placed &Into Service?:").Help(h::kInService),
    FieldSpec{.id = f::Asset, .caption = "&Asset?:", .type = FieldType::Text}.Help(h::kAsset).MaxLength(
        kShortAssetCapacity),
};

constexpr FieldSpec kLocalDefaults[] = {LocalDefaultOf(kAcceleration, f::DefaultAccelerationPct)};

constexpr GlobalDefaultSpec kGlobalDefaults[] = {
    {f::AccelerationPct, Setting::DefaultAccelerationPercentage}};

// The asset first, as the clipboard lists the inputs.
constexpr LineSpec kCopyLines[] = {
    Line("%-30s %16s", f::Asset),           Line("%-30s %16.2m", f::BookValue),
    Line("%-30s %16.2m", f::SalvageValue),  Line("%-30s %16.2n", f::RecoveryPeriod),
    Line("%-30s %16d", f::AccelerationPct), Line("%-30s %16s", f::DateInService),
};

constexpr LineSpec kReportLines[] = {
    Line("\t%-24s\t%16s", f::Asset),           Line("\t%-24s\t%16.2m", f::BookValue),
    Line("\t%-24s\t%16.2m", f::SalvageValue),  Line("\t%-24s\t%16.2n", f::RecoveryPeriod),
    Line("\t%-24s\t%16d", f::AccelerationPct), Line("\t%-10s\t%16s", f::DateInService),
};

const CalculatorMapping kMapping{
    .schedule = {.columns = kDepreciationColumns,
                 .rows = &DepreciationScheduleValues,
                 .source = &MakeDepreciationScheduleRows},
    .dataFile = {.typeName = kDecliningBalanceTypeName,
                 .load = &LoadDepreciationFile,
                 .save = &SaveDepreciationFile,
                 .extension = "dec",
                 .description = "Declining Balance",
                 .inputsOnly = true},
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Book Value", "10000"},
    {"Salvage Value", "1000"},
    {"Recovery Period? (Yrs.)", "5"},
    {"Acceleration Percentage? (%)", "200"},
};

const CalculatorDefinition kDefinition{
    .title = kDecliningBalanceTitle,
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .globalDefaults = kGlobalDefaults,
    .copyLines = kCopyLines,
    .reportLines = kReportLines,
    .helpTopic = h::kDecliningBalanceTopic,
    .optionsHelpTopic = h::kDecliningBalanceOptionsTopic,
    .reportKind = ReportKind::Depreciation,
    .create = &MakeModel<DecliningBalanceModel>,
    .example = kExample,
    .mapping = kMapping,
};

const DepreciationFileSpec kFile{
    .typeName = kDecliningBalanceTypeName,
    .extension = "dec",
    .filter = "Declining Balance (*.dec)",
    .largestFile = kDecliningBalanceFileSize,
    .assetField = f::Asset,
    .assetCapacity = kShortAssetCapacity,
    .saveNeedsSchedule = true,
    .emptyLineAfterInputs = true,
};

}  // namespace

const CalculatorDefinition& DecliningBalanceModel::Definition() {
  return kDefinition;
}

DecliningBalanceModel::DecliningBalanceModel(const ModelServices& services)
    : DepreciationCalculatorModel(kDefinition, services, kFile) {
  Calculation.SetText(f::Asset, std::string(kDecliningBalancePublisherAsset));
}

void DecliningBalanceModel::InitCalculation() {
  DepreciationCalculatorModel::InitCalculation();
  Calculation.SetText(f::Asset, std::string(kDecliningBalancePublisherAsset));
}

void DecliningBalanceModel::Compute() {
  ClearSchedule();
  CheckInputsFit();
  CheckAssetLength();
  const CalculationRecord& r = Calculation;
  DecliningBalanceEquation equation;
  DepreciationRows rows;
  equation.SetInputs(FixedPointAmount(r.Real(f::BookValue)), FixedPointAmount(r.Real(f::SalvageValue)),
                     r.Real(f::RecoveryPeriod), static_cast<std::int16_t>(r.Integer(f::AccelerationPct)),
                     r.Date(f::DateInService), rows);
  equation.Calculate();
  TakeSchedule(std::move(rows));
}

std::vector<std::uint8_t> DecliningBalanceModel::FileBytes() const {
  const CalculationRecord& r = Calculation;
  DecliningBalanceFileImage image;
  const std::string_view order[] = {f::BookValue, f::SalvageValue, f::RecoveryPeriod, f::AccelerationPct,
                                    f::DateInService};
  for (std::size_t k = 0; k < image.labels.size(); ++k) {
    image.labels[k] = r.Captions[r.IndexOf(order[k])];
  }
  image.assetLabel = r.Captions[r.IndexOf(f::Asset)];
  image.bookValue = r.Real(f::BookValue);
  image.salvageValue = r.Real(f::SalvageValue);
  image.life = static_cast<float>(r.Real(f::RecoveryPeriod));
  image.accelerationPct = static_cast<std::int16_t>(r.Integer(f::AccelerationPct));
  image.inService = r.Date(f::DateInService);
  image.asset = AssetForFile();
  return WriteDecliningBalanceFile(image);
}

void DecliningBalanceModel::TakeFile(std::span<const std::uint8_t> bytes) {
  const DecliningBalanceFileImage image = ParseDecliningBalanceFile(bytes);
  CalculationRecord loaded = Calculation;
  loaded.SetReal(f::BookValue, image.bookValue);
  loaded.SetReal(f::SalvageValue, image.salvageValue);
  loaded.SetReal(f::RecoveryPeriod, static_cast<double>(image.life));
  loaded.SetInteger(f::AccelerationPct, image.accelerationPct);
  loaded.SetDate(f::DateInService, image.inService);
  loaded.SetText(f::Asset, image.asset);
  CommitLoaded(std::move(loaded));
}

}  // namespace quandrel
