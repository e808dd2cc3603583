/*
 * Declares the Return on Investment calculator's fields, copy and report layouts and example
 * inputs, and binds them into one CalculatorDefinition that Definition and the constructor both
 * hand out. Compute reads the record's two dates and two amounts, lets RoiEquation validate and
 * calculate, and writes its four results back to the record.
 */
#include "core/finance/roi_model.h"

namespace quandrel {
namespace {

namespace f = roi_field;

constexpr std::string_view kPercentMask = "##,###.#";

constexpr FieldSpec kFields[] = {
    MoneyInput(f::Invested, "Amount &Invested?:").Help(2181),
    DateInput(f::StartDate, "&Start Date?:").Help(2182),
    MoneyInput(f::Returned, "Amount &Returned?:").Help(2183),
    DateInput(f::EndDate, "End Da&te?:", 1).Help(2184),  // tomorrow
    MoneyResult(f::Gain, "Gain or Loss:"),
    NumberResult(f::Percentage, "Percentage Gain or Loss (%):", kPercentMask),
    NumberResult(f::Annualized, "Annualized Return on Investment (%):", kPercentMask, FieldType::Single),
    NumberResult(f::TotalYears, "Total Years:", "##.##", FieldType::Single),
};

// The copy lines pad each label to 38 characters and right-align its value in 16; the report lines
// use the same widths, separated by tabs.
constexpr LineSpec kCopyLines[] = {
    Line("%-38s %16.2m", f::Invested),   Line("%-38s %16s", f::StartDate),
    Line("%-38s %16.2m", f::Returned),   Line("%-38s %16s", f::EndDate),
    Line("%-38s %16.2m", f::Gain),       Line("%-38s %16.1n", f::Percentage),
    Line("%-38s %16.1n", f::Annualized), Line("%-38s %16f", f::TotalYears),
};

constexpr LineSpec kReportLines[] = {
    Line("\t%-38s\t%16.2m", f::Invested),   Line("\t%-38s\t%16s", f::StartDate),
    Line("\t%-38s\t%16.2m", f::Returned),   Line("\t%-38s\t%16s", f::EndDate),
    Line("\t%-38s\t%16.2m", f::Gain),       Line("\t%-38s\t%16.1n", f::Percentage),
    Line("\t%-38s\t%16.1n", f::Annualized), Line("\t%-38s\t%16.2f", f::TotalYears),
};

// No local or global defaults: the Options page keeps only the opening rule.
// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Amount Invested", "1000"},
    {"Start Date", "2020-01-01"},
    {"Amount Returned", "1500"},
    {"End Date", "01/01/2025"},
};

const CalculatorDefinition kDefinition{
    .title = "Return on Investment (ROI)",
    .fields = kFields,
    .copyLines = kCopyLines,
    .reportLines = kReportLines,
    .helpTopic = 218,
    .create = &MakeModel<RoiModel>,
    .example = kExample,
};

}  // namespace

const CalculatorDefinition& RoiModel::Definition() {
  return kDefinition;
}

RoiModel::RoiModel(const ModelServices& services) : CalculatorModel(kDefinition, services) {}

void RoiModel::Compute() {
  CalculationRecord& r = Calculation;
  // SetInputs takes the final value before the initial investment, so Returned goes third and
  // Invested fourth; it raises on bad input before any result is written.
  m_roi.SetInputs(r.Date(f::StartDate), r.Date(f::EndDate), r.Real(f::Returned), r.Real(f::Invested));
  m_roi.Calculate();
  r.SetResult(f::Gain, m_roi.Gain);
  r.SetResult(f::Percentage, m_roi.ROI);
  r.SetResult(f::Annualized, m_roi.AnnualizedROI);
  r.SetResult(f::TotalYears, m_roi.TermYears);
}

}  // namespace quandrel
