/*
 * Defines the Remaining Balance calculator's fields, copy and report lines and sample inputs, and
 * computes its two results. Compute first solves the level payment with LoanEquation from the
 * amount, term and periodic rate. It then builds the simple schedule of the chosen amortizing
 * method with that payment and reads the balance of the requested row. The Canadian method writes
 * monthly payments and semiannual compounding into the record before any rate is derived from
 * them.
 */
#include "core/loans/remaining_balance_model.h"

#include <memory>

#include "core/finance/rate_equation.h"
#include "core/loans/loan_equation.h"
#include "core/loans/schedule_exception.h"
#include "core/loans/simple_amort_schedule_base.h"
#include "core/loans/simple_canadian_amort_schedule.h"
#include "core/loans/simple_fixed_principal_amort_schedule.h"
#include "core/loans/simple_interest_only_amort_schedule.h"
#include "core/loans/simple_normal_amort_schedule.h"
#include "core/loans/simple_rule78_amort_schedule.h"

namespace quandrel {
namespace {

namespace f = remaining_field;

// The payment number to read the balance after is entered as a count limited to kInt16Range.
constexpr FieldSpec kFields[] = {
    kLoanAmountField,
    kLoanTermField,
    kLoanRateField,
    CountInput(f::BalanceAfter, "&Balance AFTER Payment? (#):", kLoanCountMask, kInt16Range).Help(2331),
    kPaymentPeriodField,
    kCompoundingField,
    kPaymentMethodField,
    kAmortizingMethodField,
    MoneyResult(f::RemainingBalance, "Remaining Balance:"),
    MoneyResult(f::Payment, "Per&iodic Payment:"),
};

// Each line is 40 columns wide. The longer balance caption takes 28 + 12 instead of 24 + 16 so
// that its value still ends in the same column.
constexpr LineSpec kCopyLines[] = {
    Line("%-24s %16.2m", f::Amount),
    Line("%-24s %16d", f::TotalPeriods),
    Line("%-24s %16.2n", f::Rate),
    Line("%-28s %12d", f::BalanceAfter),
    Line("%-24s %16s", f::PaymentPeriod),
    Line("%-24s %16s", f::Compounding),
    Line("%-24s %16s", f::PaymentMethod),
    Line("%-24s %16s", f::AmortizingMethod),
    Line("%-24s %16.2m", f::RemainingBalance),
    Line("%-24s %16.2m", f::Payment),
};

// The report separates caption and value with tabs and shows the rate to four decimals, against
// two in the copied text.
constexpr LineSpec kReportLines[] = {
    Line("\t%-24s\t%16.2m", f::Amount),
    Line("\t%-24s\t%16d", f::TotalPeriods),
    Line("\t%-24s\t%16.4n", f::Rate),
    Line("\t%-28s\t%12d", f::BalanceAfter),
    Line("\t%-24s\t%s", f::PaymentPeriod),
    Line("\t%-24s\t%s", f::Compounding),
    Line("\t%-24s\t%s", f::PaymentMethod),
    Line("\t%-24s\t%s", f::AmortizingMethod),
    Line("\t%-24s\t%16.2m", f::RemainingBalance),
    Line("\t%-24s\t%16.2m", f::Payment),
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Amount of Loan", "150000"},    {"Total Periods", "300"},          {"Annual Rate", "5.5"},
    {"Balance AFTER Payment", "60"}, {"Amortizing Method", "Canadian"},
};

const CalculatorDefinition kDefinition{
    .title = "Remaining Balance",
    .keyName = "Remaining Balance Calculator",
    .fields = kFields,
    .localDefaults = kLoanLocalDefaults,
    .globalDefaults = kLoanGlobalDefaults,
    .copyLines = kCopyLines,
    .reportLines = kReportLines,
    .helpTopic = 235,
    .optionsHelpTopic = 301,
    .create = &MakeModel<RemainingBalanceModel>,
    .example = kExample,
};

// Positions in the Amortizing Method choice list. Position 4, or any other value, has no case in
// ScheduleFor and reaches error 215.
constexpr int kNormal = 0;
constexpr int kCanadian = 1;
constexpr int kFixedPrincipal = 2;
constexpr int kInterestOnly = 3;
constexpr int kRuleOf78 = 5;

// Returns the simple schedule that owns the rows for the chosen method.
std::unique_ptr<SimpleAmortScheduleBase> ScheduleFor(int method) {
  switch (method) {
    case kNormal:
      return std::make_unique<SimpleNormalAmortSchedule>();
    case kCanadian:
      return std::make_unique<SimpleCanadianAmortSchedule>();
    case kFixedPrincipal:
      return std::make_unique<SimpleFixedPrincipalAmortSchedule>();
    case kInterestOnly:
      return std::make_unique<SimpleInterestOnlyAmortSchedule>();
    case kRuleOf78:
      return std::make_unique<SimpleRule78AmortSchedule>();
    default:
      RaiseScheduleError(215);  // "No Interest" has no schedule
  }
}

}  // namespace

const CalculatorDefinition& RemainingBalanceModel::Definition() {
  return kDefinition;
}

RemainingBalanceModel::RemainingBalanceModel(const ModelServices& services)
    : CalculatorModel(kDefinition, services) {}

void RemainingBalanceModel::Compute() {
  CalculationRecord& r = Calculation;
  const int method = ChoicePosition(r, f::AmortizingMethod);
  std::unique_ptr<SimpleAmortScheduleBase> schedule = ScheduleFor(method);
  // This must come before PaymentCodeOf and the compounding are read, so that the periodic rate
  // and the schedule use the forced choices.
  if (method == kCanadian) {
    // Canadian mortgages are paid monthly and compounded semiannually; the
    // page shows the choices the calculation used.
    r.SetChoice(f::PaymentPeriod, kMonthlyPaymentPosition);
    r.SetChoice(f::Compounding, compounding::Semiannually);
  }
  const int payment = PaymentCodeOf(r);
  const int compounding = ChoicePosition(r, f::Compounding);
  const bool inAdvance = InAdvance(r);
  const std::int32_t term = r.Integer(f::TotalPeriods);
  const Currency amount = MoneyOf(r, f::Amount);

  LoanEquation loan;
  // The rate guess is given the number of payments per year of the chosen period.
  loan.RateGuessPeriods = RateEquation::PaymentsPerYearOf(payment);
  // The payment is passed as a zero Currency, so it is the value Calculate solves; it is read back
  // below.
  loan.SetInputs(term, inAdvance, method, Currency(),
                 static_cast<double>(LoanPeriodicRate(r.Real(f::Rate), payment, compounding)), amount);
  loan.Calculate();
  const Currency level = loan.Payment();

  // No initial charge, no US rule, ordinary basis, and any leftover balance adjusted into the
  // payment. The rate goes in as a fraction: 5.5 becomes 0.055.
  schedule->SetInputs(term, payment, 0, false, SimpleAmortScheduleBase::kAdjustPayment, 0,
                      ratebasis::Ordinary, inAdvance, method, compounding, r.Real(f::Rate) / 100.0,
                      level.ToDouble(), amount.ToDouble());
  schedule->Generate();
  // Rule of 78 schedules begin with a row for period 0.
  const std::int32_t after = r.Integer(f::BalanceAfter);
  // With the sample's 60, a Normal schedule reads index 59, since its first row is period 1. Rule
  // of 78 reads index 60. An index outside the rows, such as -1 for an entry of 0, makes BalanceAt
  // raise 201.
  const int row = method == kRuleOf78 ? after : after - 1;
  // Money on its four-decimal scale, without the binary noise of the rows.
  r.SetResult(f::RemainingBalance, Currency::FromDouble(schedule->BalanceAt(row)).ToExtended());
  r.SetResult(f::Payment, level.ToExtended());
}

}  // namespace quandrel
