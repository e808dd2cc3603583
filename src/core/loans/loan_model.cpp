#include "core/loans/loan_model.h"

#include "core/finance/rate_equation.h"

namespace quandrel {
namespace {

namespace f = loan_calc_field;

constexpr FieldSpec kFields[] = {
    kLoanAmountField.Solvable(),
    kLoanTermField.Solvable(),
    kLoanRateField.Solvable(),
    MoneyInput(f::Payment, "Per&iodic Payment?:").Solvable().Help(2305),
    kPaymentPeriodField,
    kCompoundingField,
    kPaymentMethodField,
    kAmortizingMethodField,
    MoneyResult(f::Interest, "Interest For Term:"),
};

constexpr LineSpec kCopyLines[] = {
    Line("%-24s %16.2m", f::Amount),      Line("%-24s %16d", f::TotalPeriods),
    Line("%-24s %16.2n", f::Rate),        Line("%-24s %16.2m", f::Payment),
    Line("%-24s %16s", f::PaymentPeriod), Line("%-24s %16s", f::Compounding),
    Line("%-24s %16s", f::PaymentMethod), Line("%-24s %16s", f::AmortizingMethod),
    Line("%-24s %16.2m", f::Interest),
};

constexpr LineSpec kReportLines[] = {
    Line("\t%-24s\t%16.2m", f::Amount),    Line("\t%-24s\t%16d", f::TotalPeriods),
    Line("\t%-24s\t%16.4n", f::Rate),      Line("\t%-24s\t%16.2m", f::Payment),
    Line("\t%-24s\t%s", f::PaymentPeriod), Line("\t%-24s\t%s", f::Compounding),
    Line("\t%-24s\t%s", f::PaymentMethod), Line("\t%-24s\t%s", f::AmortizingMethod),
    Line("\t%-24s\t%16.2m", f::Interest),
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Amount of Loan", "100000"},
    {"Total Periods", "360"},
    {"Annual Rate", "6.5"},
    {"Compounding Period", "Simple"},
};

const CalculatorDefinition kDefinition{
    .title = "Loan Calculator",
    .fields = kFields,
    .localDefaults = kLoanLocalDefaults,
    .globalDefaults = kLoanGlobalDefaults,
    .copyLines = kCopyLines,
    .reportLines = kReportLines,
    .helpTopic = 231,
    .optionsHelpTopic = 301,
    .pageNote = "Enter a Zero '0'  for Unknown Value",
    .pageNoteAfter = f::Payment,
    .create = &MakeModel<LoanModel>,
    .example = kExample,
};

std::string_view SolvedFieldOf(int unknown) {
  switch (unknown) {
    case LoanEquation::kAmount:
      return f::Amount;
    case LoanEquation::kTerm:
      return f::TotalPeriods;
    case LoanEquation::kRate:
      return f::Rate;
    case LoanEquation::kPayment:
      return f::Payment;
    default:
      return {};
  }
}

}  // namespace

const CalculatorDefinition& LoanModel::Definition() {
  return kDefinition;
}

LoanModel::LoanModel(const ModelServices& services) : CalculatorModel(kDefinition, services) {}

void LoanModel::Compute() {
  CalculationRecord& r = Calculation;
  const int payment = PaymentCodeOf(r);
  int compounding = ChoicePosition(r, f::Compounding);
  if (compounding == compounding::Simple) {
    compounding = payment;  // simple interest is compounded as often as paid
  }
  const Extended periodic = LoanPeriodicRate(r.Real(f::Rate), payment, compounding);
  m_loan.RateGuessPeriods = RateEquation::PaymentsPerYearOf(payment);
  m_loan.SetInputs(r.Integer(f::TotalPeriods), InAdvance(r), ChoicePosition(r, f::AmortizingMethod),
                   MoneyOf(r, f::Payment), static_cast<double>(periodic), MoneyOf(r, f::Amount));
  m_loan.Calculate();
  const int unknown = m_loan.Unknown();
  r.SetResult(f::Amount, m_loan.Amount().ToExtended());
  r.SetInteger(f::TotalPeriods, m_loan.Term());
  r.SetResult(f::Payment, m_loan.Payment().ToExtended());
  if (unknown == LoanEquation::kRate) {
    r.SetResult(f::Rate, AnnualPercentOf(m_loan.PeriodicRate(), payment, compounding));
  }
  r.SetResult(f::Interest, m_loan.TotalInterest().ToExtended());
  MarkSolved(SolvedFieldOf(unknown));
}

}  // namespace quandrel
