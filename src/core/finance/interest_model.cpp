/*
 * Describes the Compound/Simple Interest calculator as constant tables (input and result fields,
 * local and global defaults, copy and report layouts, and an example), gathered into one
 * CalculatorDefinition from which the framework builds InterestModel. Compute reads the amount,
 * days, rate, compounding and basis from the calculation record and turns the annual rate into a
 * nominal fraction. It then grows the amount through the member FutureValueEquation and derives
 * the APY and daily rate from the Interest that equation left behind. Finally it writes the four
 * results.
 */
#include "core/finance/interest_model.h"

#include <cstdlib>

#include "core/foundation/date_arithmetic.h"

namespace quandrel {
namespace {

namespace f = interest_field;

// Shared by the rate input and the APY result, so both show four decimals.
constexpr std::string_view kRateMask = "##.####";
constexpr ChoiceItems kCompoundingItems{ChoiceList::CompoundingPeriods};
// "Actual/360" and "Actual/365": the calculator stores its own position 0 or 1.
constexpr ChoiceItems kBasisItems{ChoiceList::RateBases, 3, 2};

// Kept as named specs so the local-default table below refers to the same fields.
constexpr FieldSpec kRate = RateInput(f::Rate, "Annual &Rate? (%):", kRateMask).Help(81);
constexpr FieldSpec kCompounding =
    ChoiceOf(f::Compounding, "Compounding Perio&d?:", kCompoundingItems, compounding::Monthly).Help(13);
constexpr FieldSpec kBasis = ChoiceOf(f::RateBasis, "Rate &Basis?:", kBasisItems).Help(45);

// Each WeekdayOf entry names the date field whose weekday it shows.
constexpr FieldSpec kFields[] = {
    MoneyInput(f::Amount, "&Amount?:").Help(6),
    CountInput(f::Days, "&Number of Days? (#):", "iii,iii").Help(39),
    kRate,
    WeekdayOf(f::StartDay, f::StartDate, "Start Day"),
    DateInput(f::StartDate, "&Start Date?:").Help(41).YearWindow(1950),
    WeekdayOf(f::EndDay, f::EndDate, "End Day"),
    DateInput(f::EndDate, "End Da&te?:").Help(42),
    kCompounding,
    kBasis,
    MoneyResult(f::Interest, "Interest for Term:"),
    MoneyResult(f::FutureValue, "Future Value:"),
    NumberResult(f::APY, "Annual Percentage Yield (APY):", kRateMask, FieldType::Single),
    NumberResult(f::DailyRate, "Daily Periodic Rate:", "##.#########", FieldType::Single),
};

constexpr FieldSpec kLocalDefaults[] = {
    LocalDefaultOf(kRate, "DefaultAnnualRate"),
    LocalDefaultOf(kCompounding, "DefaultCompounding").Publisher(compounding::Every4Weeks),
    LocalDefaultOf(kBasis, "DefaultRateBasis"),
};

// The day count, start date and end date form one linked group.
constexpr LinkedDays kLinkedDays[] = {{f::Days, f::StartDate, f::EndDate}};

// The global rate basis is a position in the whole list; this calculator
// offers only the two Actual bases.
double BasisFromGlobal(double position) {
  // Any other global position, including bases this calculator does not offer, maps to position 0
  // (Actual/360).
  return position == ratebasis::Actual365 ? 1 : 0;
}

constexpr GlobalDefaultSpec kGlobalDefaults[] = {
    {f::Compounding, Setting::DefaultCompounding},
    {f::Rate, Setting::DefaultAnnualRate},
    {f::RateBasis, Setting::DefaultRateBasis, &BasisFromGlobal},
};

constexpr LineSpec kCopyLines[] = {
    Line("%-34s %16.2m", f::Amount),
    Line("%-34s %16d", f::Days),
    Line("%-34s %16.4n", f::Rate),
    Line("%-24s %15s %10s", Label(f::StartDate), Value(f::StartDay), Value(f::StartDate)),
    Line("%-24s %15s %10s", Label(f::EndDate), Value(f::EndDay), Value(f::EndDate)),
    Line("%-34s %16s", f::Compounding),
    Line("%-34s %16s", f::RateBasis),
    Line("%-34s %16.2m", f::Interest),
    Line("%-34s %16.2m", f::FutureValue),
    Line("%-34s %16.4n", f::APY),
    Line("%-34s %16.6n", f::DailyRate),
};

constexpr LineSpec kReportLines[] = {
    Line("\t%-34s\t%16.2m", f::Amount),
    Line("\t%-34s\t%16d", f::Days),
    Line("\t%-34s\t%16.4n", f::Rate),
    Line("\t%-25s %10s\t%10s", Label(f::StartDate), Value(f::StartDay), Value(f::StartDate)),
    Line("\t%-25s %10s\t%10s", Label(f::EndDate), Value(f::EndDay), Value(f::EndDate)),
    Line("\t%-34s\t%s", f::Compounding),
    Line("\t%-34s\t%s", f::RateBasis),
    Line("\t%-34s\t%16.2m", f::Interest),
    Line("\t%-34s\t%16.2m", f::FutureValue),
    Line("\t%-34s\t%16.4n", f::APY),
    Line("\t%-34s\t%16.6n", f::DailyRate),
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Amount", "2500"},      {"Number of Days", "180"},
    {"Annual Rate", "4.25"}, {"Compounding Period", "Quarterly"},
    {"Rate Basis", "1"},
};

const CalculatorDefinition kDefinition{
    .title = "Compound/Simple Interest Calculator",
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .globalDefaults = kGlobalDefaults,
    .copyLines = kCopyLines,
    .reportLines = kReportLines,
    .helpTopic = 50,
    .linkedDays = kLinkedDays,
    .create = &MakeModel<InterestModel>,
    .example = kExample,
};

}  // namespace

const CalculatorDefinition& InterestModel::Definition() {
  return kDefinition;
}

InterestModel::InterestModel(const ModelServices& services) : CalculatorModel(kDefinition, services) {}

void InterestModel::Compute() {
  CalculationRecord& r = Calculation;
  const Extended pv = r.Real(f::Amount);
  const std::int32_t n = r.Integer(f::Days);
  const Extended rate = r.Real(f::Rate);
  const int c = r.Choice(f::Compounding);
  const int basis = r.Choice(f::RateBasis);
  // Checked first because y below only tests for 0, so a position such as 2 would otherwise
  // silently take 365.
  if (basis < 0 || basis > 1) {
    throw std::out_of_range("Rate basis position " + std::to_string(basis) + " is out of range.");
  }
  const int m = PeriodsPerYear(c);  // refuses a position outside the list
  const Extended y = basis == 0 ? 360 : 365;

  const bool continuous = c == compounding::Continuous;
  const bool simple = c == compounding::Simple;
  // Continuous and simple rates are only turned from percent into a fraction; other modes convert
  // that fraction through RateEquation with 365 and the periods per year m.
  const Extended nominal =
      continuous || simple ? rate / 100 : RateEquation::ConvertFromCompounding(365, m, rate / 100);
  Extended fv = 0;
  if (continuous) {
    // Because y is Extended, n / y is a floating division giving the term in years on the chosen
    // basis; e.g. 180/360 = 0.5.
    fv = m_fv.ContinuousFV(pv, n / y, nominal);
  } else {
    // Compounded modes apply the daily rate nominal / y over n whole days.
    fv = m_fv.LumpSumFV(n, simple, pv, nominal / y);
  }

  Extended apy = 0;
  // YearDays stays 365 whatever the basis, so the APY always annualizes over a 365-day year.
  m_fv.YearDays = 365;
  m_fv.TermDays = n;
  // Guarded because AnnualPercentageYield raises 422 when TermDays or PV is not positive; such
  // inputs leave the APY at 0.
  if (n > 0 && pv > 0) {
    apy = m_fv.AnnualPercentageYield();
  }
  Extended daily = 0;
  if (simple) {
    // Simple interest divides the percent rate by the basis; e.g. 4.25 / 365 ≈ 0.011644.
    daily = rate / y;
  } else if (pv > 0 && n > 0) {
    // Otherwise this is the average interest per day as a percent of the amount; e.g. Interest 50
    // on 2500 over 180 days gives 50 / 2500 / 180 * 100 ≈ 0.0111.
    daily = m_fv.Interest / pv / n * 100;
  }

  // This Interest was derived from the cents-rounded future value.
  r.SetResult(f::Interest, m_fv.Interest);
  r.SetResult(f::FutureValue, fv);
  r.SetResult(f::APY, apy);
  r.SetResult(f::DailyRate, daily);
}

}  // namespace quandrel
