/*
 * Defines the Present Value of an Amount calculator, which discounts a future value over a day
 * count. Compute checks the choice positions, the future value and the day count. For a zero rate
 * or zero days it returns the future value unchanged. Otherwise it calls PresentValueEquation for
 * continuous, simple or compound discounting over a 360- or 365-day year.
 */
#include "core/finance/pv_amount_model.h"

#include <cmath>
#include <stdexcept>

#include "core/finance/present_value_equation.h"
#include "core/finance/rate_equation.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"

namespace quandrel {
namespace {

namespace f = pv_amount_field;

constexpr std::string_view kRateMask = "##.####";
constexpr ChoiceItems kCompoundingItems{ChoiceList::CompoundingPeriods};
// "Actual/360" and "Actual/365": the calculator stores its own position 0 or 1.
constexpr ChoiceItems kBasisItems{ChoiceList::RateBases, 3, 2};

constexpr FieldSpec kRate = RateInput(f::Rate, "Annual Discount &Rate? (%):", kRateMask).Help(2155);
constexpr FieldSpec kCompounding =
    ChoiceOf(f::Compounding, "Compounding Frequency?:", kCompoundingItems, compounding::Every4Weeks).Help(13);

// Inputs come first, then the two results; the copy and report tables follow the same order.
constexpr FieldSpec kFields[] = {
    MoneyInput(f::FutureValue, "&Future Value?:").Help(2151),
    CountInput(f::Days, "Number of Days? (#):", "ii,iii", kPVAmountDaysRange).Help(2152),
    DateInput(f::PresentDate, "Present Value Date?:").Help(2153),
    DateInput(f::FutureDate, "Future Value Date?:", 1).Help(2154),  // tomorrow
    kRate,
    kCompounding,
    ChoiceOf(f::RateBasis, "Rate &Basis?:", kBasisItems).Help(45),
    MoneyResult(f::PresentValue, "Present Value:"),
    NumberResult(f::TotalYears, "Total Years:", "##.##", FieldType::Single),
};

constexpr FieldSpec kLocalDefaults[] = {
    LocalDefaultOf(kCompounding, f::DefaultCompounding),
    LocalDefaultOf(kRate, f::DefaultRate),
};

// Joins the day count to the two dates, matching the page note that either dates or a day count is
// entered.
constexpr LinkedDays kLinkedDays[] = {{f::Days, f::PresentDate, f::FutureDate}};

constexpr GlobalDefaultSpec kGlobalDefaults[] = {
    {f::Compounding, Setting::DefaultCompounding},
    {f::Rate, Setting::DefaultAnnualRate},
};

constexpr LineSpec kCopyLines[] = {
    Line("%-24s %16.2m", f::FutureValue), Line("%-24s %16.0n", f::Days),
    Line("%-24s %16s", f::PresentDate),   Line("%-24s %16s", f::FutureDate),
    Line("%-24s %16s", f::Compounding),   Line("%-24s %16s", f::RateBasis),
    Line("%-28s %12.4f", f::Rate),        Line("%-24s %16.2m", f::PresentValue),
    Line("%-24s %16f", f::TotalYears),
};

constexpr LineSpec kReportLines[] = {
    Line("\t%-24s\t%16.2m", f::FutureValue), Line("\t%-24s\t%16.0n", f::Days),
    Line("\t%-24s\t%16s", f::PresentDate),   Line("\t%-24s\t%16s", f::FutureDate),
    Line("\t%-24s\t%s", f::Compounding),     Line("\t%-24s\t%s", f::RateBasis),
    Line("\t%-28s\t%12.4f", f::Rate),        Line("\t%-24s\t%16.2m", f::PresentValue),
    Line("\t%-24s\t%16f", f::TotalYears),
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Future Value", "1000"},
    {"Number of Days", "365"},
    {"Annual Discount Rate", "5"},
};

const CalculatorDefinition kDefinition{
    .title = "Present Value of an Amount Calculator",
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .globalDefaults = kGlobalDefaults,
    .copyLines = kCopyLines,
    .reportLines = kReportLines,
    .helpTopic = 215,
    .optionsHelpTopic = 301,
    .pageNote = "Enter either dates or number of days.",
    .pageNoteAfter = f::FutureDate,
    .linkedDays = kLinkedDays,
    .create = &MakeModel<PvAmountModel>,
    .example = kExample,
};

}  // namespace

// Returns the one definition the constructor also hands to CalculatorModel.
const CalculatorDefinition& PvAmountModel::Definition() {
  return kDefinition;
}

PvAmountModel::PvAmountModel(const ModelServices& services) : CalculatorModel(kDefinition, services) {}

void PvAmountModel::Compute() {
  CalculationRecord& r = Calculation;
  const Extended fv = r.Real(f::FutureValue);
  const std::int32_t d = r.Integer(f::Days);
  const Extended rate = r.Real(f::Rate) / 100.0L;
  const int c = r.Choice(f::Compounding);
  const int basis = r.Choice(f::RateBasis);
  const int m = PeriodsPerYear(c);  // refuses a position outside the list
  // Only the two basis positions are known here; anything else is a program error, not a finance
  // error.
  if (basis < 0 || basis > 1) {
    throw std::out_of_range("Rate basis position " + std::to_string(basis) + " is out of range.");
  }
  // Only a near-zero amount is refused, so a negative future value is accepted.
  if (std::fabs(fv) < 0.0001L) {
    RaiseFinanceError(406);
  }
  if (!kPVAmountDaysRange.Holds(d)) {
    RaiseFinanceError(428);
  }
  // A rate below 0.0001% counts as zero, as does a zero day count; both leave the present value
  // equal to the future value.
  if (std::fabs(rate * 100) < 0.0001L || d == 0) {
    r.SetResult(f::PresentValue, fv);
    return;  // the total years keep their value
  }
  // Basis position 0 is Actual/360 and position 1 is Actual/365, per the list note above.
  const Extended y = basis == 0 ? 360 : 365;
  const bool continuous = c == compounding::Continuous;
  const bool simple = c == compounding::Simple;
  Extended pv = 0;
  if (continuous) {
    // Time is counted in basis years: 365 days on Actual/360 gives t of about 1.0139.
    pv = PresentValueEquation::ContinuousPV(fv, rate, d / y);
  } else {
    // The rate as its daily-compounded (365 a year) equivalent.
    const Extended daily = simple ? rate : RateEquation::ConvertFromCompounding(365, m, rate);
    // Simple example: 1000 over 365 days at 5% on Actual/365 gives 1000 / (1 + 0.05 / 365 * 365) =
    // 952.38.
    pv = PresentValueEquation::LumpSumPV(d, simple, fv, daily / y);
  }
  r.SetResult(f::PresentValue, pv);
  // This always divides by 365, whatever the basis, so 360 days on Actual/360 shows 0.99 years.
  r.SetResult(f::TotalYears, d / 365.0L);
}

}  // namespace quandrel
