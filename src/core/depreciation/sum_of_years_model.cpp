#include "core/depreciation/sum_of_years_model.h"

#include "core/depreciation/depreciation_files.h"
#include "core/depreciation/depreciation_schedule_rows.h"
#include "core/depreciation/sum_of_years_equation.h"

namespace quandrel {
namespace {

namespace f = book_value_field;

constexpr BookValueFields kTables = MakeBookValueFields({
    .bookValue = "Book &Value?:",
    .salvageValue = "Salva&ge Value?:",
    .recoveryPeriod = "&Recovery Period? (Yrs):",
});

const CalculatorMapping kMapping{
    .schedule = {.columns = kDepreciationColumns,
                 .rows = &DepreciationScheduleValues,
                 .source = &MakeDepreciationScheduleRows},
    .dataFile = {.typeName = kSumOfYearsTypeName,
                 .load = &LoadDepreciationFile,
                 .save = &SaveDepreciationFile,
                 .extension = "sum",
                 .description = "Sum of Years",
                 .inputsOnly = true},
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Book Value", "10000"},
    {"Salvage Value", "1000"},
    {"Recovery Period? (Yrs)", "5"},
    {"Business Use? (%)", "100"},
};

const CalculatorDefinition kDefinition{
    .title = kSumOfYearsTitle,
    .fields = kTables.fields,
    .localDefaults = kTables.localDefaults,
    .globalDefaults = kBookValueGlobalDefaults,
    .copyLines = kBookValueCopyLines,
    .reportLines = kBookValueReportLines,
    .helpTopic = depreciation_help::kSumOfYearsTopic,
    .optionsHelpTopic = depreciation_help::kSumOfYearsOptionsTopic,
    .reportKind = ReportKind::Depreciation,
    .create = &MakeModel<SumOfYearsModel>,
    .example = kExample,
    .mapping = kMapping,
};

}  // namespace

const CalculatorDefinition& SumOfYearsModel::Definition() {
  return kDefinition;
}

SumOfYearsModel::SumOfYearsModel(const ModelServices& services)
    : BookValueDepreciationModel(kDefinition, services,
                                 BookValueFileSpec(kSumOfYearsTypeName, "Sum of Years (*.sum)")) {}

void SumOfYearsModel::Compute() {
  ClearSchedule();
  CheckInputsFit();
  CheckAssetLength();
  const CalculationRecord& r = Calculation;
  SumOfYearsEquation equation;
  DepreciationRows rows;
  // Book and salvage value as fixed-point amounts of four decimals, the life
  // as it is.
  equation.SetInputs(FixedPointAmount(r.Real(f::BookValue)), FixedPointAmount(r.Real(f::SalvageValue)),
                     r.Real(f::RecoveryPeriod), static_cast<std::int16_t>(r.Integer(f::BusinessUsePct)),
                     r.Date(f::DateInService), rows);
  equation.Calculate();
  TakeSchedule(std::move(rows));
}

}  // namespace quandrel
