/*
 * Defines the Equivalent Rate calculator as tables (fields, local and global defaults, copy and
 * report layouts, a worked example) gathered into one CalculatorDefinition whose create hook
 * builds the model. Compute reads the two rates and the two choices, solves whichever rate was not
 * given from the other, then derives the daily, periodic and fixed-compounding effective rates.
 * Rates are read as percents divided by 100 and every output is stored as a fraction times 100.
 */
#include "core/finance/equivalent_rate_model.h"

#include "core/finance/rate_equation.h"
#include "core/foundation/choice_lists.h"

namespace quandrel {
namespace {

namespace f = equivalent_rate_field;

// Five decimals, as the copy lines print the rates; the report prints four.
constexpr std::string_view kRateMask = "##.#####";
constexpr ChoiceItems kCompoundingItems{ChoiceList::CompoundingPeriods};
constexpr ChoiceItems kDaysItems{ChoiceList::YearLengths360First};

constexpr FieldSpec Result(std::string_view id, std::string_view caption) {
  return NumberResult(id, caption, kRateMask);
}

// Kept as a constant so the local default below reuses the same list and starting choice.
constexpr FieldSpec kCompounding =
    ChoiceOf(f::Compounding, "Compounding Perio&d?:", kCompoundingItems, compounding::Monthly).Help(13);
constexpr FieldSpec kDaysPerYear = ChoiceOf(f::DaysPerYear, "D&ays per Year?:", kDaysItems).Help(2983);

constexpr FieldSpec kFields[] = {
    RateInput(f::Nominal, "&Nominal Annual Rate? (%):", kRateMask, FieldType::Double).Help(2981),
    RateInput(f::Effective, "E&ffective Annual Rate? (%):", kRateMask, FieldType::Double).Help(2982),
    kCompounding,
    kDaysPerYear,
    Result(f::DailyRate, "Daily Rate at this Compounding:"),
    Result(f::PeriodicRate, "Periodic Rate at this Compounding:"),
    Result(f::EffectiveAnnual, "Effective Rate at Annual Compounding:"),
    Result(f::EffectiveSemiannual, "Effective Rate 2X Yearly Compounding:"),
    Result(f::EffectiveMonthly, "Effective Rate at Monthly Compounding:"),
    Result(f::EffectiveDaily, "Effective Rate at Daily Compounding:"),
};

// The rate default is kept under the nominal rate's name and applied to no
// field; the two choices are kept under the calculator's own captions.
constexpr FieldSpec kLocalDefaults[] = {
    RateInput(f::DefaultRate, "Interest Rate? (%):", kRateMask, FieldType::Double)
        .StoredAs("&Nominal Annual Rate? (%):")
        .Help(2984),
    LocalDefaultOf(kCompounding, f::DefaultCompounding)
        .StoredAs("Compounding Perio&d?:")
        .Relabelled("Compounding Period?:"),
    LocalDefaultOf(kDaysPerYear, f::DefaultDaysPerYear)
        .StoredAs("D&ays per Year?:")
        .Relabelled("Days per Year?:"),
};

// The global days per year is a rate-basis position (Actual/360 or
// Actual/365); this calculator lists "360" and "365".
double DaysFromGlobal(double position) {
  // The 360-first list puts 365 at position 1, so Actual/365 maps there and every other basis maps
  // to 360.
  return position == ratebasis::Actual365 ? 1 : 0;
}

// Only the two choices take global defaults; the days setting passes through DaysFromGlobal first.
constexpr GlobalDefaultSpec kGlobalDefaults[] = {
    {f::Compounding, Setting::DefaultCompounding},
    {f::DaysPerYear, Setting::DefaultDaysPerYear, &DaysFromGlobal},
};

// The days-per-year line carries an extra line break, setting the inputs apart from the results.
constexpr LineSpec kCopyLines[] = {
    Line("%-40s %16.5n", f::Nominal),          Line("%-40s %16.5n", f::Effective),
    Line("%-40s %16s", f::Compounding),        Line("%-40s %16s\r\n", f::DaysPerYear),
    Line("%-40s %16.5n", f::DailyRate),        Line("%-40s %16.5n", f::PeriodicRate),
    Line("%-40s %16.5n", f::EffectiveAnnual),  Line("%-40s %16.5n", f::EffectiveSemiannual),
    Line("%-40s %16.5n", f::EffectiveMonthly), Line("%-40s %16.5n", f::EffectiveDaily),
};

// The two empty lines leave a gap between the four inputs and the six results.
constexpr LineSpec kReportLines[] = {
    Line("\t%-40s\t%16.4n", f::Nominal),
    Line("\t%-40s\t%16.4n", f::Effective),
    Line("\t%-40s\t%s", f::Compounding),
    Line("\t%-40s\t%s", f::DaysPerYear),
    LineSpec{""},
    LineSpec{""},
    Line("\t%-40s\t%16.4n", f::DailyRate),
    Line("\t%-40s\t%16.4n", f::PeriodicRate),
    Line("\t%-40s\t%16.4n", f::EffectiveAnnual),
    Line("\t%-40s\t%16.4n", f::EffectiveSemiannual),
    Line("\t%-40s\t%16.4n", f::EffectiveMonthly),
    Line("\t%-40s\t%16.4n", f::EffectiveDaily),
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Nominal Annual Rate", "6"},
    {"Compounding Period", "Monthly"},
};

// The page note is placed after the days-per-year field.
const CalculatorDefinition kDefinition{
    .title = "Equivalent Rate Calculator",
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .globalDefaults = kGlobalDefaults,
    .copyLines = kCopyLines,
    .reportLines = kReportLines,
    .helpTopic = 298,
    .optionsHelpTopic = 301,
    .pageNote = "Enter either effective or nominal rate. Zero for unknown.",
    .pageNoteAfter = f::DaysPerYear,
    .create = &MakeModel<EquivalentRateModel>,
    .example = kExample,
};

}  // namespace

const CalculatorDefinition& EquivalentRateModel::Definition() {
  return kDefinition;
}

EquivalentRateModel::EquivalentRateModel(const ModelServices& services)
    : CalculatorModel(kDefinition, services) {}

void EquivalentRateModel::Compute() {
  CalculationRecord& r = Calculation;
  const int c = r.Choice(f::Compounding);
  const int m = PeriodsPerYear(c);                                  // refuses a position outside the list
  const Extended y = YearLength360First(r.Choice(f::DaysPerYear));  // likewise

  Extended nominal = r.Real(f::Nominal) / 100.0L;
  Extended effective = r.Real(f::Effective) / 100.0L;
  // A nominal rate above 0 wins and the effective input is overwritten; a zero or negative nominal
  // is replaced by the one solved from the effective rate.
  if (nominal > 0) {
    effective = RateEquation::ConvertFromCompounding(1, m, nominal);
  } else {
    nominal = RateEquation::ConvertToCompounding(1, m, effective);
  }

  const bool continuous = c == compounding::Continuous;
  const bool simple = c == compounding::Simple;
  Extended daily = 0;
  Extended periodic = 0;
  // Continuous compounding leaves the daily rate 0, and continuous or simple compounding leaves
  // the periodic rate 0; those zeros are shown as results.
  if (!continuous) {
    // Converted with y in place of the 1 used for the effective rate, then divided by y.
    daily = RateEquation::ConvertFromCompounding(y, m, nominal) / y;
  }
  if (!continuous && !simple) {
    // The payment period taken equal to the compounding period.
    RateEquation rate;
    periodic = rate.PeriodicRate(c, c, ratebasis::Ordinary, nominal);
  }

  // Both rate inputs are rewritten, so after a run they hold a matching pair.
  r.SetResult(f::Nominal, nominal * 100);
  r.SetResult(f::Effective, effective * 100);
  r.SetResult(f::DailyRate, daily * 100);
  r.SetResult(f::PeriodicRate, periodic * 100);
  r.SetResult(f::EffectiveAnnual, RateEquation::ConvertFromCompounding(1, 1, nominal) * 100);
  r.SetResult(f::EffectiveSemiannual, RateEquation::ConvertFromCompounding(1, 2, nominal) * 100);
  r.SetResult(f::EffectiveMonthly, RateEquation::ConvertFromCompounding(1, 12, nominal) * 100);
  // Daily compounding uses the chosen year length, truncated to int, as the periods per year.
  r.SetResult(f::EffectiveDaily, RateEquation::ConvertFromCompounding(1, static_cast<int>(y), nominal) * 100);
}

}  // namespace quandrel
