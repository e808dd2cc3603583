/*
 * Defines the Balloon Payment calculator's fields, defaults, copy and report layouts and example,
 * and binds them to BalloonPaymentModel. Compute reads the record, passes the inputs to the
 * BalloonPaymentEquation the model keeps, solves, writes every value back and marks as solved the
 * field that matches the equation's unknown. Because the equation keeps its unknown between calls,
 * a recompute with no field at zero solves the same field again.
 */
#include "core/loans/balloon_payment_model.h"

namespace quandrel {
namespace {

namespace f = balloon_field;

// The five solvable fields (amount, rate, balloon period, payment, balloon amount) are the five
// unknowns SolvedFieldOf maps; payment period, compounding and method are choices only, and total
// interest is a result only.
constexpr FieldSpec kFields[] = {
    kLoanAmountField.Solvable(),
    kLoanRateField.Solvable(),
    CountInput(f::BalloonPeriod, "Ball&oon Due at Payment No.?:", kLoanCountMask, kInt16Range)
        .Solvable()
        .Help(2321),
    MoneyInput(f::Payment, "Periodic Pa&yment?:").Solvable().Help(2305),
    MoneyInput(f::BalloonAmount, "Final &Balloon Payment?:").Solvable().Help(2322),
    kPaymentPeriodField,
    kCompoundingField,
    kPaymentMethodField,
    MoneyResult(f::TotalInterest, "Total Interest:"),
};

// Pairs the rate and the three choice fields with the keys their calculator-local defaults are
// saved under.
constexpr FieldSpec kLocalDefaults[] = {
    LocalDefaultOf(kLoanRateField, f::DefaultRate),
    LocalDefaultOf(kPaymentPeriodField, f::DefaultPaymentPeriod),
    LocalDefaultOf(kCompoundingField, f::DefaultCompounding),
    LocalDefaultOf(kPaymentMethodField, f::DefaultPaymentMethod),
};

constexpr GlobalDefaultSpec kGlobalDefaults[] = {
    {f::PaymentMethod, Setting::DefaultPaymentMethod},
    {f::Compounding, Setting::DefaultCompounding},
    {f::PaymentPeriod, Setting::DefaultPaymentPeriod},
    {f::Rate, Setting::DefaultAnnualRate},
};

// The copy text shows the rate at 2 decimals, while the report shows it at 4 and separates label
// and value with tabs; the three choices print as text through %s.
constexpr LineSpec kCopyLines[] = {
    Line("%-24s %16.2m", f::Amount),        Line("%-24s %16.2n", f::Rate),
    Line("%-28s %12d", f::BalloonPeriod),   Line("%-24s %16.2m", f::Payment),
    Line("%-24s %16.2m", f::BalloonAmount), Line("%-24s %16s", f::PaymentPeriod),
    Line("%-24s %16s", f::Compounding),     Line("%-24s %16s", f::PaymentMethod),
    Line("%-24s %16.2m", f::TotalInterest),
};

constexpr LineSpec kReportLines[] = {
    Line("\t%-24s\t%16.2m", f::Amount),        Line("\t%-24s\t%16.4n", f::Rate),
    Line("\t%-28s\t%12d", f::BalloonPeriod),   Line("\t%-24s\t%16.2m", f::Payment),
    Line("\t%-24s\t%16.2m", f::BalloonAmount), Line("\t%-24s\t%s", f::PaymentPeriod),
    Line("\t%-24s\t%s", f::Compounding),       Line("\t%-24s\t%s", f::PaymentMethod),
    Line("\t%-24s\t%16.2m", f::TotalInterest),
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Amount of Loan", "50000"},
    {"Annual Rate", "7"},
    {"Balloon Due at Payment No.", "36"},
    {"Final Balloon Payment", "30000"},
};

const CalculatorDefinition kDefinition{
    .title = "Balloon Payment",
    .keyName = "Balloon Payment Calculator",
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .globalDefaults = kGlobalDefaults,
    .copyLines = kCopyLines,
    .reportLines = kReportLines,
    .helpTopic = 234,
    .optionsHelpTopic = 301,
    .pageNote = "Enter a Zero '0'  for Unknown Value",
    .pageNoteAfter = f::BalloonAmount,
    .solvedMarkGoesStale = true,
    .create = &MakeModel<BalloonPaymentModel>,
    .example = kExample,
};

// Maps the equation's unknown code to the field to mark; kNone and kTerm give an empty view, so
// nothing is marked for them.
std::string_view SolvedFieldOf(int unknown) {
  switch (unknown) {
    case BalloonPaymentEquation::kAmount:
      return f::Amount;
    case BalloonPaymentEquation::kRate:
      return f::Rate;
    case BalloonPaymentEquation::kPayment:
      return f::Payment;
    case BalloonPaymentEquation::kBalloonPeriod:
      return f::BalloonPeriod;
    case BalloonPaymentEquation::kBalloonAmount:
      return f::BalloonAmount;
    default:
      return {};  // the term of a loan without a balloon has no field
  }
}

}  // namespace

const CalculatorDefinition& BalloonPaymentModel::Definition() {
  return kDefinition;
}

BalloonPaymentModel::BalloonPaymentModel(const ModelServices& services)
    : CalculatorModel(kDefinition, services) {}

void BalloonPaymentModel::Compute() {
  CalculationRecord& r = Calculation;
  // The term goes in as 0 on every call; with a balloon period or amount above 0 it is not a
  // candidate unknown, and without either the term is the unknown, which has no field of its own.
  m_balloon.SetInputs(0, r.Integer(f::BalloonPeriod), InAdvance(r), ChoicePosition(r, f::Compounding),
                      PaymentCodeOf(r), MoneyOf(r, f::BalloonAmount), MoneyOf(r, f::Payment), r.Real(f::Rate),
                      MoneyOf(r, f::Amount));
  m_balloon.Calculate();
  // Every field is written back, not just the solved one, so the record shows the values the
  // equation stored; after a failed search that includes a zeroed solved field and total interest.
  r.SetResult(f::Amount, m_balloon.Amount().ToExtended());
  r.SetResult(f::Rate, m_balloon.AnnualRate());
  r.SetInteger(f::BalloonPeriod, m_balloon.BalloonPeriod());
  r.SetResult(f::Payment, m_balloon.Payment().ToExtended());
  r.SetResult(f::BalloonAmount, m_balloon.BalloonAmount().ToExtended());
  r.SetResult(f::TotalInterest, m_balloon.TotalInterest().ToExtended());
  // Looks up the field from Unknown() after Calculate, so a kept unknown from an earlier call is
  // marked again.
  MarkSolved(SolvedFieldOf(m_balloon.Unknown()));
}

}  // namespace quandrel
