/*
 * Defines the Payment Required calculator and the model that runs it. Compute reads the choice
 * positions and inputs from the record and fixes end-of-period timing and the ordinary rate basis.
 * It passes everything to a PaymentRequiredEquation and copies the five results back. The copy and
 * report layouts come straight from the tables here.
 */
#include "core/finance/payment_required_model.h"

#include <stdexcept>

#include "core/foundation/choice_lists.h"
#include "core/foundation/finance_exception.h"

namespace quandrel {
namespace {

namespace f = pmt_req_field;

constexpr std::string_view kRateMask = "##.####";
constexpr ChoiceItems kPaymentItems{ChoiceList::PaymentPeriods};
// "Continuous" and the payment periods: the compounding list without Simple,
// so a position here is a compounding position.
constexpr ChoiceItems kCompoundingItems{ChoiceList::CompoundingPeriods, 0, 11};
// This is one below Monthly's compounding position; Compute adds 1 back when it turns a payment
// position into the equation's payment index.
constexpr int kMonthlyPayment = compounding::Monthly - 1;

constexpr FieldSpec kPaymentPeriod =
    ChoiceOf(f::PaymentPeriod, "Payme&nt Period?:", kPaymentItems, kMonthlyPayment).Help(2193);
constexpr FieldSpec kCompounding =
    ChoiceOf(f::Compounding, "Compounding Perio&d?:", kCompoundingItems, compounding::Monthly).Help(2194);
constexpr FieldSpec kRate = RateInput(f::Rate, "Annual &Rate? (%):", kRateMask).Help(81);

// Five inputs are followed by five results, and the copy and report tables list the same ten in
// the same order.
constexpr FieldSpec kFields[] = {
    MoneyInput(f::FutureValue, "&Future Value?:").Help(2191),
    CountInput(f::TotalPeriods, "&Total Periods? (#):", "ii,iii", kInt16Range).Help(2192),
    kPaymentPeriod,
    kCompounding,
    kRate,
    MoneyResult(f::Payment, "Required Payment :"),
    MoneyResult(f::TotalInvested, "Total Invested:"),
    MoneyResult(f::Gain, "Gain:"),
    NumberResult(f::TotalYears, "Total Years:", "##.###", FieldType::Single),
    NumberResult(f::YearsToDouble, "Years To Double: ", "##.##", FieldType::Single),
};

constexpr FieldSpec kLocalDefaults[] = {
    LocalDefaultOf(kCompounding, f::DefaultCompounding),
    LocalDefaultOf(kPaymentPeriod, f::DefaultPaymentPeriod),
    LocalDefaultOf(kRate, f::DefaultRate),
};

// A global "Simple" has no place in this list and leaves the field as it is.
constexpr GlobalDefaultSpec kGlobalDefaults[] = {
    {f::Compounding, Setting::DefaultCompounding},
    {f::PaymentPeriod, Setting::DefaultPaymentPeriod},
    {f::Rate, Setting::DefaultAnnualRate},
};

constexpr LineSpec kCopyLines[] = {
    Line("%-24s %16.2m", f::FutureValue),
    Line("%-24s %16d", f::TotalPeriods),
    Line("%-24s %16s", f::PaymentPeriod),
    Line("%-24s %16s", f::Compounding),
    Line("%-24s %16f", f::Rate),
    Line("%-24s %16.2m", f::Payment),
    Line("%-24s %16.2m", f::TotalInvested),
    Line("%-24s %16.2m", f::Gain),
    Line("%-24s %16f", f::TotalYears),
    Line("%-24s %16f", f::YearsToDouble),
};

// Unlike the copy lines, the two choice fields print with no width, so their text is not padded to
// a column.
constexpr LineSpec kReportLines[] = {
    Line("\t%-24s\t%16.2m", f::FutureValue),
    Line("\t%-24s\t%16d", f::TotalPeriods),
    Line("\t%-24s\t%s", f::PaymentPeriod),
    Line("\t%-24s\t%s", f::Compounding),
    Line("\t%-24s\t%16f", f::Rate),
    Line("\t%-24s\t%16.2m", f::Payment),
    Line("\t%-24s\t%16.2m", f::TotalInvested),
    Line("\t%-24s\t%16.2m", f::Gain),
    Line("\t%-24s\t%16f", f::TotalYears),
    Line("\t%-24s\t%16f", f::YearsToDouble),
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Future Value", "10000"},
    {"Total Periods", "60"},
    {"Annual Rate", "6"},
};

const CalculatorDefinition kDefinition{
    .title = "Payment Required Calculator",
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .globalDefaults = kGlobalDefaults,
    .copyLines = kCopyLines,
    .reportLines = kReportLines,
    .helpTopic = 219,
    .optionsHelpTopic = 301,
    .create = &MakeModel<PaymentRequiredModel>,
    .example = kExample,
};

}  // namespace

// Returns the one definition that the constructor also hands to CalculatorModel.
const CalculatorDefinition& PaymentRequiredModel::Definition() {
  return kDefinition;
}

PaymentRequiredModel::PaymentRequiredModel(const ModelServices& services)
    : CalculatorModel(kDefinition, services) {}

void PaymentRequiredModel::Compute() {
  CalculationRecord& r = Calculation;
  const auto payment = static_cast<std::uint8_t>(ChoicePosition(r, f::PaymentPeriod));
  const auto compounding = static_cast<std::uint8_t>(ChoicePosition(r, f::Compounding));
  // A future value beyond Currency's range comes back as range_error and is reported as finance
  // error 427.
  Currency target;
  try {
    target = Currency::FromDouble(r.Real(f::FutureValue));
  } catch (const std::range_error&) {
    RaiseFinanceError(427);
  }
  // These are set on every Compute because SetInputs does not touch Timing or RateBasis.
  m_pmt.Timing = 0;  // deposits at the end of each period
  m_pmt.RateBasis = ratebasis::Ordinary;
  // The payment position moves up by 1 to become the equation's payment index; the compounding
  // position goes in unchanged, as the list note above explains.
  m_pmt.SetInputs(r.Integer(f::TotalPeriods), static_cast<std::uint8_t>(payment + 1), compounding,
                  r.Real(f::Rate), target);
  // Calculate refuses bad input before it fills any result, so on an error no line below runs and
  // this call sets no result.
  m_pmt.Calculate();
  // The Currency results go in as Extended; the two year counts are floats.
  r.SetResult(f::Payment, m_pmt.RequiredDeposit.ToExtended());
  r.SetResult(f::TotalInvested, m_pmt.TotalDeposits.ToExtended());
  r.SetResult(f::Gain, m_pmt.InterestEarned.ToExtended());
  r.SetResult(f::TotalYears, m_pmt.TermYears);
  r.SetResult(f::YearsToDouble, m_pmt.DoublingYears);
}

}  // namespace quandrel
