/*
 * Defines the Affordable House calculator: its input and result fields, its own default rate, its
 * copy and report layouts and its example, bound into one definition. Compute builds a fresh
 * AffordableHouseEquation with the services' locale facts on each call. It feeds the equation the
 * record's inputs, then writes the two amounts and the conclusion sentence back. CopyText drops a
 * trailing line break from the base copy text.
 */
#include "core/loans/affordable_house_model.h"

namespace quandrel {
namespace {

namespace f = affordable_field;

// A named copy of the shared rate field, so that the local default below derives from the same
// spec.
constexpr FieldSpec kRate = kLoanRateField;

constexpr FieldSpec kFields[] = {
    MoneyInput(f::Income, "Buyer&s Annual Income?:").Help(2311),
    MoneyInput(f::Cash, "Cash &Available?:").Help(2312),
    kRate,
    CountInput(f::TotalPeriods, "&Total Periods? (#):", kLoanCountMask, kInt16Range).Help(2313),
    MoneyInput(f::TaxesAndInsurance, "Est. Ta&xes && Insurance?:")
        .CopyLabelled("Est. Taxes & Insurance?:")
        .Help(2314),
    MoneyInput(f::Maintenance, "Est. &Maintenance?:").Help(2315),
    RateInput(f::PercentOfIncome, "Percent of &Income for Payments? (%):", kLoanRateMask).Help(2316),
    MoneyResult(f::AmountFinanced, "Amount &Financed:"),
    MoneyResult(f::HousePrice, "Affordable Amount:"),
    Sentence(f::Conclusion),
};

constexpr FieldSpec kLocalDefaults[] = {
    LocalDefaultOf(kRate, f::DefaultRate),
};

// The rate field's default comes from the settings store's default annual rate.
constexpr GlobalDefaultSpec kGlobalDefaults[] = {
    {f::Rate, Setting::DefaultAnnualRate},
};

// The conclusion is printed on a new line, tab-indented, as a value alone rather than as a caption
// and value.
constexpr LineSpec kCopyLines[] = {
    Line("%-38s %16.2m", f::Income),
    Line("%-38s %16.2m", f::Cash),
    Line("%-38s %16.2n", f::Rate),
    Line("%-38s %16d", f::TotalPeriods),
    Line("%-38s %16.2m", f::TaxesAndInsurance),
    Line("%-38s %16.2m", f::Maintenance),
    Line("%-38s %16.2n", f::PercentOfIncome),
    Line("%-38s %16.2m", f::AmountFinanced),
    Line("%-38s %16.2m", f::HousePrice),
    Line("\r\n\t%40s", Value(f::Conclusion)),
};

constexpr LineSpec kReportLines[] = {
    Line("\t%-38s\t%16.2m", f::Income),
    Line("\t%-38s\t%16.2m", f::Cash),
    Line("\t%-38s\t%16.4n", f::Rate),
    Line("\t%-38s\t%16d", f::TotalPeriods),
    Line("\t%-38s\t%16.2m", f::TaxesAndInsurance),
    Line("\t%-38s\t%16.2m", f::Maintenance),
    Line("\t%-38s\t%16.2n", f::PercentOfIncome),
    Line("\t%-38s\t%16.2m", f::AmountFinanced),
    Line("\t%-38s\t%16.2m", f::HousePrice),
    Line("\t%35s", Value(f::Conclusion)),
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Buyers Annual Income", "85000"},
    {"Cash Available", "30000"},
    {"Annual Rate", "5.75"},
    {"Total Periods", "360"},
    {"Est. Taxes & Insurance", "4200"},
    {"Percent of Income for Payments", "28"},
};

const CalculatorDefinition kDefinition{
    .title = "Affordable House  Calculator",
    .keyName = "Affordable House Calculator",
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .globalDefaults = kGlobalDefaults,
    .copyLines = kCopyLines,
    .reportLines = kReportLines,
    .helpTopic = 233,
    .optionsHelpTopic = 301,
    .create = &MakeModel<AffordableHouseModel>,
    .example = kExample,
};

}  // namespace

const CalculatorDefinition& AffordableHouseModel::Definition() {
  return kDefinition;
}

AffordableHouseModel::AffordableHouseModel(const ModelServices& services)
    : CalculatorModel(kDefinition, services) {}

std::string AffordableHouseModel::CopyText() const {
  std::string text = CalculatorModel::CopyText();
  // Only one trailing CRLF is removed, so a text ending in two keeps one.
  if (text.ends_with("\r\n")) {
    text.resize(text.size() - 2);
  }
  return text;
}

void AffordableHouseModel::Compute() {
  CalculationRecord& r = Calculation;
  // Built per call, so the sentence uses the current locale facts and no state carries over
  // between computations.
  AffordableHouseEquation house(Services().facts);
  // Arguments go in SetInputs' order, which differs from the field order: periods first, income
  // last.
  house.SetInputs(r.Integer(f::TotalPeriods), r.Real(f::PercentOfIncome), MoneyOf(r, f::Maintenance),
                  MoneyOf(r, f::TaxesAndInsurance), r.Real(f::Rate), MoneyOf(r, f::Cash),
                  MoneyOf(r, f::Income));
  house.Calculate();
  // Results are written only after SetInputs and Calculate return, so a raised loan error writes
  // nothing.
  r.SetResult(f::AmountFinanced, house.AmountFinanced().ToExtended());
  r.SetResult(f::HousePrice, house.HousePrice().ToExtended());
  r.SetText(f::Conclusion, house.ResultText());
}

}  // namespace quandrel
