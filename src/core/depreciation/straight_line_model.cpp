#include "core/depreciation/straight_line_model.h"

#include "core/depreciation/depreciation_files.h"
#include "core/depreciation/depreciation_schedule_rows.h"
#include "core/depreciation/straight_line_equation.h"

namespace quandrel {
namespace {

namespace f = book_value_field;

constexpr BookValueFields kTables = MakeBookValueFields({
    .bookValue = "Boo&k Value?:",
    .salvageValue = "Sal&vage Value?:",
    .recoveryPeriod = "&Recovery Period? (Yrs.):",
});

const CalculatorMapping kMapping{
    .schedule = {.columns = kDepreciationColumns,
                 .rows = &DepreciationScheduleValues,
                 .source = &MakeDepreciationScheduleRows},
    .dataFile = {.typeName = kStraightLineTypeName,
                 .load = &LoadDepreciationFile,
                 .save = &SaveDepreciationFile,
                 .extension = "sld",
                 .description = "SL Depreciation",
                 .inputsOnly = true},
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Book Value", "10000"},
    {"Salvage Value", "1000"},
    {"Recovery Period? (Yrs.)", "5"},
    {"Business Use? (%)", "100"},
};

const CalculatorDefinition kDefinition{
    .title = kStraightLineTitle,
    .fields = kTables.fields,
    .localDefaults = kTables.localDefaults,
    .globalDefaults = kBookValueGlobalDefaults,
    .copyLines = kBookValueCopyLines,
    .reportLines = kBookValueReportLines,
    .helpTopic = depreciation_help::kStraightLineTopic,
    .optionsHelpTopic = depreciation_help::kStraightLineOptionsTopic,
    .reportKind = ReportKind::Depreciation,
    .create = &MakeModel<StraightLineModel>,
    .example = kExample,
    .mapping = kMapping,
};

}  // namespace

const CalculatorDefinition& StraightLineModel::Definition() {
  return kDefinition;
}

StraightLineModel::StraightLineModel(const ModelServices& services)
    : BookValueDepreciationModel(kDefinition, services,
                                 BookValueFileSpec(kStraightLineTypeName, "SL Depreciation (*.sld)")) {}

void StraightLineModel::Compute() {
  ClearSchedule();
  CheckInputsFit();
  CheckAssetLength();
  const CalculationRecord& r = Calculation;
  StraightLineEquation equation;
  DepreciationRows rows;
  // Book value, salvage value and life go to the equation as fixed-point
  // amounts of four decimals.
  equation.SetInputs(FixedPointAmount(r.Real(f::BookValue)), FixedPointAmount(r.Real(f::SalvageValue)),
                     FixedPointAmount(r.Real(f::RecoveryPeriod)),
                     static_cast<std::int16_t>(r.Integer(f::BusinessUsePct)), r.Date(f::DateInService), rows);
  equation.Calculate();
  TakeSchedule(std::move(rows));
}

}  // namespace quandrel
