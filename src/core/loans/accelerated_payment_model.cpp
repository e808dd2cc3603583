/*
 * Declares the Accelerated Payment calculator's fields, its copy and report line layouts, its
 * defaults and its example, and binds them into one definition. Compute reads the calculation
 * record's inputs and rejects compounding that has no periods. It passes the rest to
 * AcceleratedPaymentEquation and writes the payoff period count and the interest saved back into
 * the record.
 */
#include "core/loans/accelerated_payment_model.h"

#include "core/loans/loan_exception.h"

namespace quandrel {
namespace {

namespace f = accelerated_field;

// Most fields come from the shared loan field set; only the increase start, the extra amount and
// the two results are defined here.
constexpr FieldSpec kFields[] = {
    kLoanAmountField,
    kLoanTermField,
    kLoanRateField,
    CountInput(f::IncreaseStart, "Increa&se Starts at Period? (#):", kLoanCountMask, kInt16Range).Help(2306),
    MoneyInput(f::ExtraAmount, "E&xtra Amount Paid?:").Help(2307),
    kPaymentPeriodField,
    kCompoundingField,
    kPaymentMethodField,
    kAmortizingMethodField,
    NumberResult(f::PeriodsToPayOff, "Periods To Pay Off:", kLoanCountMask, FieldType::Int32),
    MoneyResult(f::InterestSaved, "Total Interest Saved:"),
};

// Copy lines pad each caption to 24 characters; the report lines separate caption and value with
// tabs and show the rate to four decimals rather than two.
constexpr LineSpec kCopyLines[] = {
    Line("%-24s %16.2m", f::Amount),         Line("%-24s %16d", f::TotalPeriods),
    Line("%-24s %16.2n", f::Rate),           Line("%-24s %9d", f::IncreaseStart),
    Line("%-24s %16.2m", f::ExtraAmount),    Line("%-24s %16s", f::PaymentPeriod),
    Line("%-24s %16s", f::Compounding),      Line("%-24s %16s", f::PaymentMethod),
    Line("%-24s %16s", f::AmortizingMethod), Line("%-24s %16d", f::PeriodsToPayOff),
    Line("%-24s %16.2m", f::InterestSaved),
};

constexpr LineSpec kReportLines[] = {
    Line("\t%-24s\t%16.2m", f::Amount),        Line("\t%-24s\t%16d", f::TotalPeriods),
    Line("\t%-24s\t%16.4n", f::Rate),          Line("\t%-24s\t%16d", f::IncreaseStart),
    Line("\t%-24s\t%16.2m", f::ExtraAmount),   Line("\t%-24s\t%s", f::PaymentPeriod),
    Line("\t%-24s\t%s", f::Compounding),       Line("\t%-24s\t%s", f::PaymentMethod),
    Line("\t%-24s\t%s", f::AmortizingMethod),  Line("\t%-24s\t%16d", f::PeriodsToPayOff),
    Line("\t%-24s\t%16.2m", f::InterestSaved),
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Amount of Loan", "80000"},         {"Total Periods", "180"},    {"Annual Rate", "5"},
    {"Increase Starts at Period", "24"}, {"Extra Amount Paid", "75"}, {"Payment Method", "Advance"},
};

const CalculatorDefinition kDefinition{
    .title = "Accelerated Payment",
    .keyName = "Accelerated Payment Calculator",
    .fields = kFields,
    .localDefaults = kLoanLocalDefaults,
    .globalDefaults = kLoanGlobalDefaults,
    .copyLines = kCopyLines,
    .reportLines = kReportLines,
    .helpTopic = 232,
    .optionsHelpTopic = 301,
    .create = &MakeModel<AcceleratedPaymentModel>,
    .example = kExample,
};

}  // namespace

const CalculatorDefinition& AcceleratedPaymentModel::Definition() {
  return kDefinition;
}

AcceleratedPaymentModel::AcceleratedPaymentModel(const ModelServices& services)
    : CalculatorModel(kDefinition, services) {}

void AcceleratedPaymentModel::Compute() {
  CalculationRecord& r = Calculation;
  // Compounding is read first so that the unsupported choices raise 710 before any other input is
  // checked.
  const int compounding = ChoicePosition(r, f::Compounding);
  if (compounding == compounding::Continuous || compounding == compounding::Simple) {
    RaiseLoanError(710);
  }
  // SetInputs validates the inputs and raises its own loan errors; a failure stops Compute before
  // any result is written.
  m_accelerated.SetInputs(r.Integer(f::TotalPeriods), r.Integer(f::IncreaseStart),
                          ChoicePosition(r, f::AmortizingMethod), InAdvance(r), compounding, PaymentCodeOf(r),
                          MoneyOf(r, f::ExtraAmount), r.Real(f::Rate), MoneyOf(r, f::Amount));
  m_accelerated.Calculate();
  // Results are written only after Calculate returns, so a raised error writes neither result.
  r.SetInteger(f::PeriodsToPayOff, m_accelerated.PeriodsToPayOff());
  r.SetResult(f::InterestSaved, m_accelerated.InterestSaved().ToExtended());
}

}  // namespace quandrel
