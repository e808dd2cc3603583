/*
 * Declares the Bridge Loan calculator's six inputs, four results, defaults, copy and report
 * layouts and example, and binds them to BridgeLoanModel. No field is solvable: Compute builds a
 * fresh BridgeLoanEquation on each call, so nothing carries between calculations. It feeds the
 * equation the record's inputs and writes all four results back only after Calculate returns. The
 * example's 400000 price, 60000 cash and 280000 first mortgage leave a 60000 second mortgage.
 */
#include "core/loans/bridge_loan_model.h"

#include "core/loans/loan_calculator_fields.h"

namespace quandrel {
namespace {

namespace f = bridge_field;

// The two rate fields are named constants because kFields and kLocalDefaults both use them, which
// keeps the field and its default the same spec.
constexpr FieldSpec kFirstRate =
    RateInput(f::FirstRate, "First &Interest Rate? (%):", kLoanRateMask).Help(2344);
constexpr FieldSpec kSecondRate =
    RateInput(f::SecondRate, "&Second Interest Rate? (%):", kLoanRateMask).Help(2345);

// Inputs come first and the four results last; none is marked Solvable, so every input must be
// filled in before SetInputs accepts them.
constexpr FieldSpec kFields[] = {
    MoneyInput(f::PurchasePrice, "Pu&rchase Price?:").Help(2341),
    MoneyInput(f::Cash, "Cash A&vailable?:").Help(2312),
    MoneyInput(f::FirstMortgage, "First &Mortgage?:").Help(2342),
    CountInput(f::FirstTerm, "Firs&t Term? (Months) (#):", kLoanCountMask, kInt16Range).Help(2343),
    kFirstRate,
    kSecondRate,
    MoneyResult(f::FirstPayment, "&First Payment:"),
    MoneyResult(f::SecondPayment, "Secon&d Payment:"),
    MoneyResult(f::BothPayments, "&Both Payments Total:"),
    MoneyResult(f::SecondMortgage, "Second Mortgage: "),
};

constexpr FieldSpec kLocalDefaults[] = {
    LocalDefaultOf(kFirstRate, f::DefaultFirstRate),
    LocalDefaultOf(kSecondRate, f::DefaultSecondRate),
};

// The global settings keep a first and a second interest rate of their own.
constexpr GlobalDefaultSpec kGlobalDefaults[] = {
    {f::FirstRate, Setting::DefaultFirstInterestRate},
    {f::SecondRate, Setting::DefaultSecondInterestRate},
};

// Both rates print at 4 decimals in the copy text as well as the report, and the term prints as a
// whole count.
constexpr LineSpec kCopyLines[] = {
    Line("%-35s %16.2m", f::PurchasePrice), Line("%-35s %16.2m", f::Cash),
    Line("%-35s %16.2m", f::FirstMortgage), Line("%-35s %16d", f::FirstTerm),
    Line("%-35s %16.4n", f::FirstRate),     Line("%-35s %16.4n", f::SecondRate),
    Line("%-35s %16.2m", f::FirstPayment),  Line("%-35s %16.2m", f::SecondPayment),
    Line("%-35s %16.2m", f::BothPayments),  Line("%-35s %16.2m", f::SecondMortgage),
};

constexpr LineSpec kReportLines[] = {
    Line("\t%-35s\t%16.2m", f::PurchasePrice), Line("\t%-35s\t%16.2m", f::Cash),
    Line("\t%-35s\t%16.2m", f::FirstMortgage), Line("\t%-35s\t%16d", f::FirstTerm),
    Line("\t%-35s\t%16.4n", f::FirstRate),     Line("\t%-35s\t%16.4n", f::SecondRate),
    Line("\t%-35s\t%16.2m", f::FirstPayment),  Line("\t%-35s\t%16.2m", f::SecondPayment),
    Line("\t%-35s\t%16.2m", f::BothPayments),  Line("\t%-35s\t%16.2m", f::SecondMortgage),
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Purchase Price", "400000"},    {"Cash Available", "60000"},  {"First Mortgage", "280000"},
    {"First Term? (Months)", "360"}, {"First Interest Rate", "6"}, {"Second Interest Rate", "8.5"},
};

const CalculatorDefinition kDefinition{
    .title = "Bridge Loan Calculator",
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .globalDefaults = kGlobalDefaults,
    .copyLines = kCopyLines,
    .reportLines = kReportLines,
    .helpTopic = 236,
    .optionsHelpTopic = 301,
    .create = &MakeModel<BridgeLoanModel>,
    .example = kExample,
};

}  // namespace

const CalculatorDefinition& BridgeLoanModel::Definition() {
  return kDefinition;
}

BridgeLoanModel::BridgeLoanModel(const ModelServices& services) : CalculatorModel(kDefinition, services) {}

void BridgeLoanModel::Compute() {
  CalculationRecord& r = Calculation;
  // A local equation, so results from an earlier press never remain once an input check fails.
  BridgeLoanEquation bridge;
  // The arguments follow SetInputs' order (term, second rate, first rate, first mortgage, cash,
  // price), not the field order; the two rates share a type, as do the three amounts, so swapping
  // either would still compile.
  bridge.SetInputs(r.Integer(f::FirstTerm), r.Real(f::SecondRate), r.Real(f::FirstRate),
                   MoneyOf(r, f::FirstMortgage), MoneyOf(r, f::Cash), MoneyOf(r, f::PurchasePrice));
  bridge.Calculate();
  r.SetResult(f::FirstPayment, bridge.FirstPayment().ToExtended());
  r.SetResult(f::SecondPayment, bridge.SecondPayment().ToExtended());
  // BothPayments is the first payment plus the interest-only second payment, summed in the
  // equation rather than here.
  r.SetResult(f::BothPayments, bridge.BothPayments().ToExtended());
  r.SetResult(f::SecondMortgage, bridge.SecondMortgage().ToExtended());
}

}  // namespace quandrel
