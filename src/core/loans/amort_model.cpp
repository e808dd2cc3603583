/*
 * Runs the Amortization Schedule calculator. A static definition (fields, local and global
 * defaults, copy lines and a mapping) describes the page. AmortModel turns its Calculation page
 * and Settings record into FlexAmortSchedule inputs, runs the engine, and keeps the rows and
 * results. Compute and Recalculate work on copies and commit only after the engine returns, so a
 * thrown error leaves the model as it was. The summary queries and ComputeApr read the committed
 * m_rows. SaveToFile packs the page, the settings and the results into an AmortLoanRecord for
 * WriteAmoFile. LoadFromFile parses a file, unpacks it into copies, checks every value against
 * fields, pictures and columns, and replaces the model's state only when all of them pass.
 */
#include "core/loans/amort_model.h"

#include "core/calculator/typed_value.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/finance/rate_equation.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/date_math.h"
#include "core/foundation/finance_exception.h"
#include "core/io/data_file_error.h"
#include "core/io/file_store.h"
#include "core/loans/amort_copy_text.h"
#include "core/loans/amort_schedule_report.h"
#include "core/loans/amort_schedule_rows.h"
#include "core/loans/schedule_exception.h"

namespace quandrel {
namespace {

namespace f = amort_field;
namespace s = amort_setting;

// Several page fields share these masks; kRateMask also serves the local default rate and the
// picture that a loaded row's accrual rate must fit.
constexpr std::string_view kMoneyMask = "$###,###,###.##";
constexpr std::string_view kRateMask = "##.####";
constexpr std::string_view kDateMask = "mm/dd/yyyy";
constexpr ChoiceItems kPaymentPeriods{ChoiceList::PaymentPeriods};
constexpr ChoiceItems kCompoundings{ChoiceList::CompoundingPeriods};
constexpr ChoiceItems kMethods{ChoiceList::AmortizingMethods};

// The page's fields. The four Solved ones are the only ones Compute can mark as its unknown, in
// kSolvedFields order (Amount 1 through Payment 4). InitialPeriods allows 0 to 32,767, the periods
// that can follow an origination row within a file's 32,768 rows. The PaymentPeriod publisher 5 is
// a choice index: PrepareBuild and PackLoanRecord add 1 to it, giving code 6.
constexpr FieldSpec kFields[] = {
    {.id = f::Amount,
     .caption = "&Amount of  Loan?:",
     .kind = FieldKind::Solved,
     .mask = kMoneyMask,
     .maskKind = MaskedField::Money,
     .settingsName = "&Amount of Loan?:",
     .helpContext = 2431},
    {.id = f::InitialPeriods,
     .caption = "Initial &Periods? (#):",
     .kind = FieldKind::Solved,
     .type = FieldType::Int32,
     .mask = "ii,iii",
     .helpContext = 2432,
     .range = {0, 32767}},
    {.id = f::AnnualRate,
     .caption = "Initial &Rate? (%):",
     .kind = FieldKind::Solved,
     .type = FieldType::Single,
     .mask = kRateMask,
     .settingsName = "Annual &Rate? (%):",
     .helpContext = 2433},
    {.id = f::Payment,
     .caption = "Per&iodic Payment?:",
     .kind = FieldKind::Solved,
     .mask = kMoneyMask,
     .maskKind = MaskedField::Money,
     .helpContext = 2434},
    {.id = f::OriginationDate,
     .caption = "Ori&gination Date? :",
     .type = FieldType::Date,
     .mask = kDateMask,
     .maskKind = MaskedField::Date,
     .settingsName = "Ori&gination Date?:",
     .stored = false,
     .helpContext = 2435},
    {.id = f::FirstPaymentDate,
     .caption = "&1st Payment Date?:",
     .type = FieldType::Date,
     .mask = kDateMask,
     .maskKind = MaskedField::Date,
     .stored = false,
     .helpContext = 2436},
    {.id = f::PaymentPeriod,
     .caption = "Pa&yment Period?:",
     .kind = FieldKind::Choice,
     .type = FieldType::Choice,
     .publisher = 5,
     .settingsName = "Payme&nt Period?:",
     .items = kPaymentPeriods,
     .helpContext = 2437},
    {.id = f::Compounding,
     .caption = "Co&mpounding Period?:",
     .kind = FieldKind::Choice,
     .type = FieldType::Choice,
     .publisher = compounding::Monthly,
     .settingsName = "Compounding Perio&d?:",
     .items = kCompoundings,
     .helpContext = 13},
    {.id = f::Points,
     .caption = "P&oints? (%):",
     .type = FieldType::Single,
     .mask = kRateMask,
     .settingsName = "Poin&ts? (%):",
     .helpContext = 2439},
    {.id = f::Method,
     .caption = "Amorti&zing Method?:",
     .kind = FieldKind::Choice,
     .type = FieldType::Choice,
     .items = kMethods,
     .helpContext = 2440},
};

// Local defaults: "Default" + label. The settings among them are applied to
// the settings record by the model; Points is stored but not applied.
constexpr FieldSpec LocalChoice(std::string_view id, std::string_view caption, ChoiceList list, double value,
                                std::string_view linked = {}) {
  // Builds a Choice spec whose publisher value is the default. linked names the page field it
  // defaults, and stays empty for the entries that only feed the Settings record.
  return {.id = id,
          .caption = caption,
          .kind = FieldKind::Choice,
          .type = FieldType::Choice,
          .publisher = value,
          .items = ChoiceItems{list},
          .linked = linked};
}
// Serves the two settings kept as plain codes (PointsPaidHow, ShortPeriodCalc): a one-digit
// integer limited to 1 to 3, the range the file's loan layout also enforces.
constexpr FieldSpec LocalCode(std::string_view id, std::string_view caption, double value) {
  return {.id = id,
          .caption = caption,
          .type = FieldType::Int32,
          .mask = "i",
          .publisher = value,
          .range = {1, 3}};
}

// Entries whose id is a setting's id reach Settings through kLocalSettings, both in
// ApplyLocalDefaults and in LoadLastCalculation's fallback; entries with linked default a page
// field.
constexpr FieldSpec kLocalDefaults[] = {
    {.id = "DefaultAnnualRate",
     .caption = "Annual &Rate? (%):",
     .type = FieldType::Single,
     .mask = kRateMask,
     .linked = f::AnnualRate},
    LocalChoice("DefaultPaymentPeriod", "Payme&nt Period?:", ChoiceList::PaymentPeriods, 6, f::PaymentPeriod),
    LocalChoice("DefaultCompounding", "Compounding Perio&d?:", ChoiceList::CompoundingPeriods,
                compounding::Every4Weeks, f::Compounding),
    LocalChoice(s::RateBasis, "Rate Basis?:", ChoiceList::RateBases, 0),
    LocalChoice(s::Acceleration, "Loan Acceleration Method?:", ChoiceList::LoanAccelerationMethods, 0),
    LocalCode(s::PointsPaidHow, "&Points Paid How?:", 1),
    LocalChoice(s::OddDaysPaidWhen, "Odd Days Interest Paid When?:", ChoiceList::OddDaysPaidWhen, 1),
    LocalChoice(s::OddDaysCalc, "Odd Days Interest Calculation?:", ChoiceList::OddDaysCalculations, 2),
    LocalChoice(s::ShortPeriodPaidHow, "Short Period Interest Paid How?:", ChoiceList::ShortPeriodPaidHow, 1),
    LocalCode(s::ShortPeriodCalc, "Short Period Interest Calculation?:", 2),
    LocalChoice("DefaultMethod", "Amorti&zing Method?:", ChoiceList::AmortizingMethods, 0, f::Method),
    {.id = "DefaultPoints", .caption = "Poin&ts? (%):", .type = FieldType::Single, .mask = kRateMask},
};
// The settings the local defaults carry (their ids are the settings' ids).
constexpr std::string_view kLocalSettings[] = {s::RateBasis,       s::Acceleration, s::PointsPaidHow,
                                               s::OddDaysPaidWhen, s::OddDaysCalc,  s::ShortPeriodPaidHow,
                                               s::ShortPeriodCalc};

// Each entry pairs a page field with the program-wide setting that supplies its default;
// ApplyGlobalDefaults then also applies the global amortization settings to Settings.
constexpr GlobalDefaultSpec kGlobalDefaults[] = {
    {.target = f::AnnualRate, .setting = Setting::DefaultAnnualRate},
    {.target = f::Points, .setting = Setting::DefaultPoints},
    {.target = f::PaymentPeriod, .setting = Setting::DefaultPaymentPeriod},
    {.target = f::Compounding, .setting = Setting::DefaultCompounding},
    {.target = f::Method, .setting = Setting::DefaultAmortizingMethod},
};

// One line per page field: the caption left-aligned in 34 columns and the value right-aligned in
// 16, with two decimals for money and four for rates. kDefinition uses the same list for the
// report.
constexpr LineSpec kCopyLines[] = {
    Line("%-34s %16.2m", f::Amount),        Line("%-34s %16d", f::InitialPeriods),
    Line("%-34s %16.4n", f::AnnualRate),    Line("%-34s %16.2m", f::Payment),
    Line("%-34s %16s", f::OriginationDate), Line("%-34s %16s", f::FirstPaymentDate),
    Line("%-34s %16s", f::PaymentPeriod),   Line("%-34s %16s", f::Compounding),
    Line("%-34s %16.4n", f::Points),        Line("%-34s %16s", f::Method),
};

// What the runner and the windows reach beyond the page: the rows, the APR
// detail, the settings dialog's record and the .amo file.

// The runner prints every row's values in the Full layout of the row source.
std::vector<std::vector<FieldValue>> ScheduleValues(const CalculatorModel& model) {
  // The downcast relies on the model being an AmortModel, which kDefinition's create makes; each
  // mapping function down to SaveAmoFile relies on the same cast.
  return AmortScheduleRows(static_cast<const AmortModel&>(model)).AllValues();
}

void ComputeAprDetail(CalculatorModel& model) {
  static_cast<AmortModel&>(model).ComputeApr();
}

CalculationRecord AprDetailFigures(const CalculatorModel& model) {
  return static_cast<const AmortModel&>(model).AprDetail().Figures;
}

CalculationRecord& SettingsRecord(CalculatorModel& model) {
  return static_cast<AmortModel&>(model).Settings;
}

void LoadAmoFile(CalculatorModel& model, const std::filesystem::path& path) {
  static_cast<AmortModel&>(model).LoadFromFile(path);
}

void SaveAmoFile(const CalculatorModel& model, const std::filesystem::path& path) {
  static_cast<const AmortModel&>(model).SaveToFile(path);
}

// Connects the runner's schedule, APR detail, settings dialog and .amo handling to the functions
// above. The type name is the same kAmoTypeName that the header check in ParseAmoFile requires.
const CalculatorMapping kMapping{
    .schedule = {.columns = kAmortFullColumns, .rows = &ScheduleValues, .source = &MakeAmortScheduleRows},
    .detail = {.caption = kAprDetailTitle, .figures = &AprDetailFigures, .compute = &ComputeAprDetail},
    .dialogSettings = {.caption = "Amortization Schedule Settings", .record = &SettingsRecord},
    .dataFile = {.typeName = kAmoTypeName,
                 .load = &LoadAmoFile,
                 .save = &SaveAmoFile,
                 .extension = "amo",
                 .description = "AMORT"},
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Amount of Loan", "5000"},
    {"Initial Periods", "24"},
    {"Initial Rate? (%)", "12"},
};

const CalculatorDefinition kDefinition{
    .title = kAmortTitle,
    .keyName = kAmortTitle,
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .globalDefaults = kGlobalDefaults,
    .publisherOpenWith = OpenWith::LastEntered,
    .publisherDefaultsFrom = DefaultsFrom::Publisher,
    .copyLines = kCopyLines,
    .reportLines = kCopyLines,
    .helpTopic = kAmortHelpTopic,
    .optionsHelpTopic = 301,
    .reportKind = ReportKind::AmortizationSchedule,
    .solvedMarkGoesStale = true,
    .create = &MakeModel<AmortModel>,
    .example = kExample,
    .mapping = kMapping,
};

// Converts a double to Currency. An amount Currency cannot hold (std::range_error) becomes
// schedule error 240, so the engine inputs, the APR flows and the APR detail all report that one
// error.
Currency Money(double amount) {
  try {
    return Currency::FromDouble(amount);
  } catch (const std::range_error&) {
    RaiseScheduleError(240);
  }
}

// A narrowing cast to the single byte that the engine inputs and the file's loan record keep for
// each code.
std::uint8_t Code(std::int32_t value) {
  return static_cast<std::uint8_t>(value);
}

// The first payment date a fresh loan starts with.
DayNumber FirstPaymentDateFor(DayNumber today) {
  // A loan started on the 1st of a month has its first payment on the 1st of the next month;
  // otherwise it falls a month later. For example, 1 March gives 1 April and 15 March gives 1 May.
  const DayNumber next = DateMath::FirstOfNextMonth(today);
  return DMYFromDate(today).day == 1 ? next : DateMath::FirstOfNextMonth(next);
}

// Finds the first row whose Period matches by linear search, or raises schedule error 214 when no
// row does. The pointer stays valid only until the vector is replaced.
const FlexAmortRow* RowOfPeriod(const std::vector<FlexAmortRow>& rows, int period) {
  const auto found =
      std::find_if(rows.begin(), rows.end(), [period](const FlexAmortRow& r) { return r.Period == period; });
  if (found == rows.end()) {
    RaiseScheduleError(214);
  }
  return &*found;
}

// The pictures of the loaded values no field or column shows: the sums and
// results a Calc builds up (what the schedule's money holds), the annual
// rates, the rates of one period and one day (below 10, 1000%), and the
// parts of a period (within the periods a loan can have).
constexpr FieldSpec kMoneyShape{.mask = kScheduleMoneyRange};
constexpr FieldSpec kRateShape{.mask = kRateMask};
constexpr FieldSpec kPeriodRateShape{.mask = "#.##########"};
constexpr FieldSpec kFractionShape{.mask = "#####.##########"};

// A loaded row as a schedule could have computed it: every cell within its
// column of the Full layout (which shows every value the Grid layout adds
// up), and the values no column shows within their pictures.
bool RowFits(const FlexAmortRow& row) {
  // Checks each cell of the Full layout, then the money values no column shows, then the rates and
  // the fraction against their pictures. One value out of bounds refuses the row, and LoadFromFile
  // then refuses the file.
  for (std::size_t column = 0; column < std::size(kAmortFullColumns); ++column) {
    if (!FitsColumn(kAmortFullColumns[column], AmortScheduleRows::FullCell(row, column))) {
      return false;
    }
  }
  for (const double amount :
       {row.NegAm, row.CumPayments, row.CumExtra, row.CumPrincipal, row.UnpaidInterest}) {
    if (!FitsPicture(kMoneyShape, amount)) {
      return false;
    }
  }
  return FitsPicture(kRateShape, row.AccrualRate) && FitsPicture(kPeriodRateShape, row.PeriodicRate) &&
         FitsPicture(kPeriodRateShape, row.DailyRate) && FitsPicture(kFractionShape, row.Fraction);
}

}  // namespace

// What PrepareBuild hands back: the engine, owned here, with its inputs already set, and the
// method code it was created for, which Compute and Recalculate store as m_methodUsed.
struct AmortModel::Build {
  std::unique_ptr<FlexAmortSchedule> engine;
  int method = 0;
};

const CalculatorDefinition& AmortModel::Definition() {
  return kDefinition;
}

AmortModel::AmortModel(const ModelServices& services)
    : CalculatorModel(kDefinition, services), Settings(DefaultAmortSettings()) {
  InitCalculation();
}

void AmortModel::InitCalculation() {
  CalculatorModel::InitCalculation();
  // Both dates derive from one reading of Today(), so the first payment date always follows the
  // origination date set here.
  const DayNumber today = Today();
  Calculation.SetDate(f::OriginationDate, today);
  Calculation.SetDate(f::FirstPaymentDate, FirstPaymentDateFor(today));
  Settings = DefaultAmortSettings();
  Settings.SetInteger(s::YearEnding, 12);
  SetSettingFlag(Settings, s::ForcePaymentCalc, true);
  SetSettingFlag(Settings, s::RecalcPmtAfterZero, true);
  SetSettingFlag(Settings, s::OptimizePayments, true);
}

// Each id in kLocalSettings is looked up in both records and copied by index, which relies on
// every listed id being present in Settings and in the local defaults.
void AmortModel::ApplyLocalDefaults() {
  CalculatorModel::ApplyLocalDefaults();
  for (const std::string_view id : kLocalSettings) {
    Settings.Value(Settings.IndexOf(id)) = Options.localDefaults.Value(Options.localDefaults.IndexOf(id));
  }
  Calculation.SetReal(f::Points, 0);
}

void AmortModel::ApplyGlobalDefaults() {
  CalculatorModel::ApplyGlobalDefaults();
  ApplyGlobalAmortSettings(Services().settings, Settings);
}

std::string AmortModel::CopyText() const {
  return AmortCopyText(*this);
}

void AmortModel::PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const {
  static_cast<void>(paperWidth);  // the report's columns are set in inches
  PrintAmortSchedule(*this, canvas, font, AmortReportOptions{});
}

bool AmortModel::LoadLastCalculation() {
  CalculatorModel::LoadLastCalculation();
  // A damaged setting takes its local default where the loan has one, else
  // the value it has now (a fresh loan's when opening); the others stand.
  CalculationRecord fallback = Settings;
  for (const std::string_view id : kLocalSettings) {
    fallback.Value(fallback.IndexOf(id)) = Options.localDefaults.Value(Options.localDefaults.IndexOf(id));
  }
  SettingsStore& store = Services().settings;
  // The store's current key is set to this calculator's before loading, so the settings are read
  // under its key; whatever LoadAmortSettings reports as dropped is passed back to the store to
  // note.
  store.SetCurrentKey(Definition().Key());
  store.NoteDroppedValues(LoadAmortSettings(store, Settings, fallback));
  return true;
}

void AmortModel::SaveLastCalculation() {
  CalculatorModel::SaveLastCalculation();
  Services().settings.SetCurrentKey(Definition().Key());
  SaveAmortSettings(Services().settings, Settings);
}

// Fills the engine's inputs from the given page copy and from Settings, adjusting the page first:
// a no-interest method zeroes the rate, and the Canadian method fixes the payment and compounding
// periods. Because the page is the caller's copy, these adjustments reach Calculation only when
// Compute or Recalculate commits it; BalanceOnDate discards them.
AmortModel::Build AmortModel::PrepareBuild(CalculationRecord& page) const {
  Build build;
  build.method = page.Choice(f::Method);
  if (build.method == FlexAmortSchedule::kNoInterest) {
    page.SetReal(f::AnnualRate, 0);
  }
  const bool force = SettingFlag(Settings, s::ForcePaymentCalc);
  // An interest-only loan with a payment entered is refused with schedule error 222 unless the
  // force-payment setting is on.
  if (build.method == FlexAmortSchedule::kInterestOnly && page.Real(f::Payment) != 0 && !force) {
    RaiseScheduleError(222);
  }
  build.engine = FlexAmortSchedule::Create(build.method);  // 215 for another code
  if (build.method == FlexAmortSchedule::kCanadian) {
    // The payment period is set as a choice index, so compounding::Monthly - 1 becomes the code
    // compounding::Monthly once the +1 below is applied.
    page.SetChoice(f::PaymentPeriod, compounding::Monthly - 1);
    page.SetChoice(f::Compounding, compounding::Semiannually);
  }
  FlexAmortInputs in;
  in.Term = page.Integer(f::InitialPeriods);
  in.OriginationDate = page.Date(f::OriginationDate);
  in.FirstPaymentDate = page.Date(f::FirstPaymentDate);
  in.Amount = Money(page.Real(f::Amount));
  in.Payment = Money(page.Real(f::Payment));
  in.AnnualRate = page.Real(f::AnnualRate);
  in.PointsPercent = page.Real(f::Points);
  in.BalloonPeriod = Settings.Integer(s::BalloonPeriod);
  in.BalloonAmount = Money(Settings.Real(s::BalloonAmount));
  in.InterestOnlyPeriods = Settings.Integer(s::InterestOnlyPeriods);
  // Payment period codes are the choice index plus one, and compounding codes are the index
  // itself, matching the file's 1-to-10 and 0-to-11 ranges.
  in.PaymentPeriod = Code(page.Choice(f::PaymentPeriod) + 1);
  in.Compounding = Code(page.Choice(f::Compounding));
  in.Method = Code(build.method);
  in.RateBasis = Code(Settings.Choice(s::RateBasis));
  in.Acceleration = Code(Settings.Choice(s::Acceleration));
  in.LastPeriodAdjust = Code(Settings.Choice(s::LastPeriodAdjust));
  in.WeekendAdjust = Code(Settings.Choice(s::WeekendAdjust));
  in.TwiceMonthlyDays = Code(Settings.Choice(s::TwiceMonthlyDays));
  in.LastDayOfMonth = Code(Settings.Choice(s::LastDayOfMonth));
  in.OddDaysCalc = Code(Settings.Choice(s::OddDaysCalc));
  in.OddDaysPaidWhen = Code(Settings.Choice(s::OddDaysPaidWhen));
  in.PointsPaidHow = Code(Settings.Integer(s::PointsPaidHow));
  in.ShortPeriodPaidHow = Code(Settings.Choice(s::ShortPeriodPaidHow));
  in.ShortPeriodCalc = Code(Settings.Integer(s::ShortPeriodCalc));
  in.USRule = SettingFlag(Settings, s::USRule);
  in.ForcePaymentCalc = force;
  in.OptimizePayments = SettingFlag(Settings, s::OptimizePayments);
  in.RecalcPmtAfterZero = SettingFlag(Settings, s::RecalcPmtAfterZero);
  // The unknown found by the last Compute, so Recalculate and BalanceOnDate rebuild the engine for
  // that same unknown.
  in.Unknown = Code(m_unknown);
  build.engine->SetInputs(in);
  return build;
}

void AmortModel::TakeResults(const FlexAmortSchedule& engine) {
  m_results = engine.Results();
}

// Works on copies of the page and Settings, so an error from PrepareBuild or Generate leaves the
// model unchanged; the solved value, rows and results are committed together only after the engine
// finishes.
void AmortModel::Compute() {
  CalculationRecord page = Calculation;
  CalculationRecord settings = Settings;
  Build build = PrepareBuild(page);
  build.engine->Generate();
  const FlexAmortInputs& solved = build.engine->Inputs();
  const int unknown = build.engine->Unknown();
  // The engine's unknown decides where the solved value goes: 1 to 3 go onto the page (the periods
  // come from the last period the schedule reached), and 9 and 10 go into the balloon settings.
  // Any other value writes nothing here.
  switch (unknown) {
    case 1:
      page.SetResult(f::Amount, solved.Amount.ToDouble());
      break;
    case 2:
      page.SetInteger(f::InitialPeriods, build.engine->LastPeriod());
      break;
    case 3:
      page.SetResult(f::AnnualRate, solved.AnnualRate);
      break;
    case 9:
      settings.SetInteger(s::BalloonPeriod, solved.BalloonPeriod);
      break;
    case 10:
      settings.SetResult(s::BalloonAmount, solved.BalloonAmount.ToDouble());
      break;
    default:
      break;
  }
  // When the payment was the unknown (4), or when the optimize setting is on, the engine's payment
  // replaces the one on the page.
  if (unknown == 4 || SettingFlag(Settings, s::OptimizePayments)) {
    page.SetResult(f::Payment, solved.Payment.ToDouble());
  }
  RowList rows;
  build.engine->CopyRowsTo(&rows);
  if (unknown != 4) {
    for (FlexAmortRow& row : rows) {
      row.PaymentIsFree = false;
    }
  }
  // Everything computed: commit.
  Calculation = std::move(page);
  Settings = std::move(settings);
  m_rows = std::move(rows);
  m_unknown = unknown;
  m_methodUsed = build.method;
  TakeResults(*build.engine);
  // The asterisk marks the page's unknown (a balloon solved in the settings
  // marks none).
  constexpr std::string_view kSolvedFields[] = {{}, f::Amount, f::InitialPeriods, f::AnnualRate, f::Payment};
  // Unknowns 1 to 4 index kSolvedFields, so for example 2 marks InitialPeriods; every other
  // unknown passes an empty id.
  MarkSolved(unknown >= 1 && unknown <= 4 ? kSolvedFields[unknown] : std::string_view{});
  // Prepaid-principal acceleration takes a second pass. Recalculate runs after the commit, so it
  // reads the rows and page this Compute has just stored.
  if (Settings.Choice(s::Acceleration) == 2) {  // "Prepaid Principal"
    Recalculate();
  }
}

// Rebuilds the engine from the committed page and Settings, lets it recompute over the current
// rows, then copies its rows back. Settings and m_unknown stay as Compute left them, and nothing
// is committed until the engine returns.
void AmortModel::Recalculate() {
  CalculationRecord page = Calculation;
  Build build = PrepareBuild(page);
  build.engine->Recalc(&m_rows);
  RowList rows;
  build.engine->CopyRowsTo(&rows);
  Calculation = std::move(page);
  m_rows = std::move(rows);
  m_methodUsed = build.method;
  TakeResults(*build.engine);
}

const FlexAmortRow* AmortModel::RowAt(std::size_t index) const {
  return index < m_rows.size() ? &m_rows[index] : nullptr;
}

// A loan is in advance when its first payment falls on the origination date; PackLoanRecord stores
// this flag in the file.
bool AmortModel::InAdvance() const {
  return Calculation.Date(f::OriginationDate) == Calculation.Date(f::FirstPaymentDate);
}

// Either a balloon period or a balloon amount is enough; AprDetail fills the balloon figures only
// in that case.
bool AmortModel::IsBalloonLoan() const {
  return Settings.Integer(s::BalloonPeriod) > 0 || Settings.Real(s::BalloonAmount) > 0;
}

// ---- Summary queries -----------------------------------------------------------

double AmortModel::BalanceAfterPeriod(int period) const {
  return RowOfPeriod(m_rows, period)->Balance;
}

// The date must fall on or after both the origination date and the first payment date (schedule
// errors 226 and 227). upper_bound needs m_rows in date order and finds the first row dated after
// the date, so the row before it is the last one on or before it. For example, rows dated 1
// January and 1 February with a date of 20 January give the January row and 19 days of interest.
double AmortModel::BalanceOnDate(DayNumber date) const {
  if (date < Calculation.Date(f::OriginationDate)) {
    RaiseScheduleError(226);
  }
  if (date < Calculation.Date(f::FirstPaymentDate)) {
    RaiseScheduleError(227);
  }
  const auto after = std::upper_bound(m_rows.begin(), m_rows.end(), date,
                                      [](DayNumber d, const FlexAmortRow& r) { return d < r.Date; });
  if (after == m_rows.begin()) {
    RaiseScheduleError(214);
  }
  FlexAmortRow row = *std::prev(after);
  // An exact row date, or a balance already at or below zero, needs no added interest.
  if (date == row.Date || row.Balance <= 0) {
    return row.Balance;
  }
  // The part period after the row, by the engine's interest rule.
  CalculationRecord page = Calculation;
  // A fresh engine built from a copy of the page supplies the interest rule. The fraction passed
  // is the count PeriodsBetween returns, converted to double.
  Build build = PrepareBuild(page);
  DateMath dates;
  const int period = page.Choice(f::PaymentPeriod) + 1;
  const double fraction = static_cast<double>(dates.PeriodsBetween(row.Date, date, period));
  const double interest = build.engine->InterestForPeriod(row, date, date - row.Date, fraction);
  return row.Balance + interest;
}

double AmortModel::PaymentsThrough(int period) const {
  return RowOfPeriod(m_rows, period)->CumPayments;
}
double AmortModel::PrincipalThrough(int period) const {
  return RowOfPeriod(m_rows, period)->CumPrincipal;
}
double AmortModel::ExtraThrough(int period) const {
  return RowOfPeriod(m_rows, period)->CumExtra;
}
double AmortModel::InterestThrough(int period) const {
  return RowOfPeriod(m_rows, period)->CumInterest;
}

double AmortModel::ExtraFutureValue(int period, double annualRate) const {
  RowOfPeriod(m_rows, period);
  const int perYear = RateEquation::PaymentsPerYearOf(Calculation.Choice(f::PaymentPeriod) + 1);
  const Extended i = static_cast<Extended>(annualRate) / 100 / perYear;
  Extended value = 0;
  for (const FlexAmortRow& row : m_rows) {
    if (row.Period >= 1 && row.Period <= period) {
      value += static_cast<Extended>(row.Extra) * std::pow(1 + i, static_cast<Extended>(period - row.Period));
    }
  }
  return static_cast<double>(value);
}

// Uses the same check and periodic rate. Every payment after the period is discounted back to it,
// so with i of 0.01 a payment made two periods later is divided by 1.01².
double AmortModel::RemainingPaymentsPresentValue(int period, double annualRate) const {
  RowOfPeriod(m_rows, period);
  const int perYear = RateEquation::PaymentsPerYearOf(Calculation.Choice(f::PaymentPeriod) + 1);
  const Extended i = static_cast<Extended>(annualRate) / 100 / perYear;
  Extended value = 0;
  for (const FlexAmortRow& row : m_rows) {
    if (row.Period > period) {
      value +=
          static_cast<Extended>(row.Payment) / std::pow(1 + i, static_cast<Extended>(row.Period - period));
    }
  }
  return static_cast<double>(value);
}

// ---- APR -------------------------------------------------------------------------

void AmortModel::ComputeApr() {
  // The previous APR is cleared first, so a failure below leaves no stale result; a model without
  // rows raises finance error 410.
  m_apr.reset();
  m_aprFlows.clear();
  m_aprUnitPeriod = 0;
  if (m_rows.empty()) {
    RaiseFinanceError(410);
  }
  // Flow 0: what the borrower pays at origination (the one-time fees and the
  // charges the origination row collects: points and odd-days interest paid
  // with origination) less the amount advanced. Points and odd-days interest
  // paid with the first payment are in that payment's flow, and amortized
  // ones in the balance the payments repay; each charge counts once.
  const FlexAmortRow& origination = m_rows.front();
  // With fees of 100, no origination interest and 5,000 advanced, flow 0 is −4,900. The parts are
  // summed in Currency, so an amount it cannot hold raises schedule error 240.
  const Currency advance =
      Money(Settings.Real(s::OneTimeFees)) + Money(origination.Interest) - Money(origination.Advance);
  AprFlowList flows{{.Date = origination.Date, .Amount = advance.ToDouble()}};
  // Every later row contributes its payment less any advance it carries, dated as the row is.
  for (std::size_t k = 1; k < m_rows.size(); ++k) {
    const Currency amount = Money(m_rows[k].Payment) - Money(m_rows[k].Advance);
    flows.push_back({.Date = m_rows[k].Date, .Amount = amount.ToDouble()});
  }
  // The flows are recorded before the rate is solved, so if ComputeAprOfFlows throws they stay
  // recorded while m_apr remains empty.
  m_aprFlows = flows;
  const AprResult result =
      ComputeAprOfFlows(flows, Settings.Choice(s::TwiceMonthlyDays), Calculation.Real(f::AnnualRate) / 100);
  m_aprFlows = std::move(flows);
  m_aprUnitPeriod = result.UnitPeriod;
  m_apr = static_cast<double>(result.Rate);
}

// Assembles the detail from the committed page, Settings and engine results without recomputing
// anything, so the disclosed rate is 0 until ComputeApr succeeds. The net amount financed is taken
// in Currency: 5,000 less 50 of points less 100 of fees gives 4,850.
AprDetailModel AmortModel::AprDetail() const {
  namespace d = apr_detail_field;
  AprDetailModel detail;
  CalculationRecord& r = detail.Figures;
  const double amount = Calculation.Real(f::Amount);
  const double fees = Settings.Real(s::OneTimeFees);
  r.SetResult(d::LoanAmount, amount);
  r.SetResult(d::OneTimeFees, fees);
  r.SetResult(d::Points, m_results.PointsAmount);
  r.SetResult(d::NetAmountFinanced, (Money(amount) - Money(m_results.PointsAmount) - Money(fees)).ToDouble());
  r.SetResult(d::OddDaysInterest, m_results.OddInterest);
  r.SetResult(d::TotalFinanceCharge, m_results.TotalInterest);
  r.SetResult(d::FirstPayment, m_results.FirstPayment);
  r.SetResult(d::RegularPayment, Calculation.Real(f::Payment));
  r.SetResult(d::LastPayment, m_results.LastPayment);
  if (IsBalloonLoan()) {
    r.SetResult(d::BalloonInterest, m_results.LastInterest);
    r.SetResult(d::BalloonPrincipal, m_results.LastPrincipal);
    r.SetResult(d::BalloonTotal, m_results.LastPayment);
  }
  r.SetResult(d::TotalOfPayments, m_results.CumPayments);
  const DayNumber origination = Calculation.Date(f::OriginationDate);
  r.SetDate(d::OriginationDate, origination);
  r.SetDate(d::FirstPaymentDate, Calculation.Date(f::FirstPaymentDate));
  r.SetInteger(d::DaysToFirstPayment, Calculation.Date(f::FirstPaymentDate) - origination);
  r.SetInteger(d::OddDays, m_results.OddDays);
  r.SetInteger(d::UnitPeriodsToFirst, m_results.WholePeriods);
  r.SetResult(d::FractionalPeriod, m_results.FirstPeriodFraction);
  r.SetDate(d::LastPaymentDate, m_results.LastDate);
  r.SetInteger(d::DaysToMaturity, m_results.LastDate - origination);
  r.SetInteger(d::PaymentsPerYear, RateEquation::PaymentsPerYearOf(Calculation.Choice(f::PaymentPeriod) + 1));
  r.SetInteger(d::RegularPeriods, m_results.LastPeriod);
  r.SetInteger(d::BalloonAt, Settings.Integer(s::BalloonPeriod));
  r.SetResult(d::QuotedRate, Calculation.Real(f::AnnualRate));
  r.SetResult(d::DisclosedRate, m_apr.value_or(0));
  return detail;
}

// ---- files ---------------------------------------------------------------------

AmortLoanRecord AmortModel::PackLoanRecord() const {
  // Starts from m_details, which LoadFromFile sets to the loaded record. The collateral and
  // property texts, which nothing here sets, are therefore written back as they were loaded; every
  // other member is refreshed from the page, Settings and results.
  AmortLoanRecord l = m_details;
  l.Amount = Calculation.Real(f::Amount);
  l.InitialPeriods = Calculation.Integer(f::InitialPeriods);
  l.AnnualRate = static_cast<float>(Calculation.Real(f::AnnualRate));
  l.Payment = Calculation.Real(f::Payment);
  l.OriginationDate = Calculation.Date(f::OriginationDate);
  l.FirstPaymentDate = Calculation.Date(f::FirstPaymentDate);
  l.PaymentPeriod = Code(Calculation.Choice(f::PaymentPeriod) + 1);
  l.Compounding = Code(Calculation.Choice(f::Compounding));
  l.Points = static_cast<float>(Calculation.Real(f::Points));
  l.Method = Code(Calculation.Choice(f::Method));
  l.RateBasis = Code(Settings.Choice(s::RateBasis));
  l.InAdvance = InAdvance();
  l.Acceleration = Code(Settings.Choice(s::Acceleration));
  l.PointsPaidHow = Code(Settings.Integer(s::PointsPaidHow));
  l.TwiceMonthlyDays = Code(Settings.Choice(s::TwiceMonthlyDays));
  l.WeekendAdjust = Code(Settings.Choice(s::WeekendAdjust));
  l.LastPeriodAdjust = Code(Settings.Choice(s::LastPeriodAdjust));
  l.USRule = SettingFlag(Settings, s::USRule);
  l.LastDayOfMonth = Code(Settings.Choice(s::LastDayOfMonth));
  l.OddDaysPaidWhen = Code(Settings.Choice(s::OddDaysPaidWhen));
  l.OddDaysCalc = Code(Settings.Choice(s::OddDaysCalc));
  l.ShortPeriodPaidHow = Code(Settings.Choice(s::ShortPeriodPaidHow));
  l.ShortPeriodCalc = Code(Settings.Integer(s::ShortPeriodCalc));
  l.CumPayments = m_results.CumPayments;
  l.OddInterest = m_results.OddInterest;
  l.OddDays = m_results.OddDays;
  l.InterestOnlyPeriods = Settings.Integer(s::InterestOnlyPeriods);
  l.BalloonPeriod = Settings.Integer(s::BalloonPeriod);
  l.OneTimeFees = Settings.Real(s::OneTimeFees);
  l.PointsAmount = m_results.PointsAmount;
  l.DaysToFirstPayment = Calculation.Date(f::FirstPaymentDate) - Calculation.Date(f::OriginationDate);
  l.WholePeriods = m_results.WholePeriods;
  l.FirstPeriodFraction = m_results.FirstPeriodFraction;
  l.LoanDays = m_results.LoanDays;
  l.ForcePaymentCalc = SettingFlag(Settings, s::ForcePaymentCalc);
  l.RecalcPmtAfterZero = SettingFlag(Settings, s::RecalcPmtAfterZero);
  l.OptimizePayments = SettingFlag(Settings, s::OptimizePayments);
  l.BalloonAmount = Settings.Real(s::BalloonAmount);
  l.RowCount = static_cast<std::int32_t>(m_rows.size());
  return l;
}

void AmortModel::SaveToFile(const std::filesystem::path& path) const {
  // The account written is the shared instance behind m_account. WriteAmoFile runs before
  // SaveFileAtomically is called, so an over-long text or too many rows throws before anything
  // reaches the path.
  const AmoFileImage image{.account = *m_account, .loan = PackLoanRecord(), .rows = m_rows};
  SaveFileAtomically(path, WriteAmoFile(image), Services().fileSync);
}

void AmortModel::LoadFromFile(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  try {
    // The read is capped at kMaxAmoFileBytes, the size of a 32,768-row file. A content error while
    // reading becomes finance error 412, just as a parse failure does, and other errors propagate.
    bytes = ReadWholeFile(path, kMaxAmoFileBytes);
  } catch (const EDataFileError& e) {
    if (e.IsFileContent()) {
      RaiseFinanceError(412);
    }
    throw;
  }
  AmoFileImage image = ParseAmoFile(bytes);
  const AmortLoanRecord& l = image.loan;
  // Unpack into copies; a value the page cannot hold refuses the file.
  CalculationRecord page = Calculation;
  CalculationRecord settings = Settings;
  try {
    // A setter that throws for a value the page or settings cannot hold makes the file refused
    // with 412. The payment period code is turned back into a choice index by subtracting 1.
    page.SetReal(f::Amount, l.Amount);
    page.SetInteger(f::InitialPeriods, l.InitialPeriods);
    page.SetReal(f::AnnualRate, l.AnnualRate);
    page.SetReal(f::Payment, l.Payment);
    page.SetDate(f::OriginationDate, l.OriginationDate);
    page.SetDate(f::FirstPaymentDate, l.FirstPaymentDate);
    page.SetChoice(f::PaymentPeriod, l.PaymentPeriod - 1);
    page.SetChoice(f::Compounding, l.Compounding);
    page.SetReal(f::Points, l.Points);
    page.SetChoice(f::Method, l.Method);
    settings.SetChoice(s::RateBasis, l.RateBasis);
    settings.SetChoice(s::Acceleration, l.Acceleration);
    settings.SetInteger(s::PointsPaidHow, l.PointsPaidHow);
    settings.SetChoice(s::LastPeriodAdjust, l.LastPeriodAdjust);
    SetSettingFlag(settings, s::USRule, l.USRule);
    settings.SetChoice(s::TwiceMonthlyDays, l.TwiceMonthlyDays);
    settings.SetChoice(s::WeekendAdjust, l.WeekendAdjust);
    settings.SetChoice(s::LastDayOfMonth, l.LastDayOfMonth);
    settings.SetChoice(s::OddDaysPaidWhen, l.OddDaysPaidWhen);
    settings.SetChoice(s::OddDaysCalc, l.OddDaysCalc);
    settings.SetChoice(s::ShortPeriodPaidHow, l.ShortPeriodPaidHow);
    settings.SetInteger(s::ShortPeriodCalc, l.ShortPeriodCalc);
    settings.SetInteger(s::InterestOnlyPeriods, l.InterestOnlyPeriods);
    settings.SetInteger(s::BalloonPeriod, l.BalloonPeriod);
    settings.SetReal(s::OneTimeFees, l.OneTimeFees);
    settings.SetReal(s::BalloonAmount, l.BalloonAmount);
    SetSettingFlag(settings, s::ForcePaymentCalc, l.ForcePaymentCalc);
    SetSettingFlag(settings, s::RecalcPmtAfterZero, l.RecalcPmtAfterZero);
    SetSettingFlag(settings, s::OptimizePayments, l.OptimizePayments);
  } catch (const std::exception&) {
    RaiseFinanceError(412);
  }
  // Values no user typed and no schedule computed refuse the file too: every
  // field within its picture, range or items, every row's money within the
  // schedule's money mask and its date in the calendar.
  if (FirstValueThatDoesNotFit(page) || FirstValueThatDoesNotFit(settings)) {
    RaiseFinanceError(412);
  }
  if (!std::all_of(image.rows.begin(), image.rows.end(), RowFits)) {
    RaiseFinanceError(412);
  }
  // The results come from the loan record and the last row. FirstPayment comes from the second
  // row, the first after origination, and stays 0 when there is only one row; an empty row list
  // leaves every last-row result at its default.
  FlexAmortResults results;
  results.CumPayments = l.CumPayments;
  results.OddInterest = l.OddInterest;
  results.OddDays = l.OddDays;
  results.PointsAmount = l.PointsAmount;
  results.DaysToFirstPayment = l.DaysToFirstPayment;
  results.WholePeriods = l.WholePeriods;
  results.FirstPeriodFraction = l.FirstPeriodFraction;
  results.LoanDays = l.LoanDays;
  if (!image.rows.empty()) {
    const FlexAmortRow& last = image.rows.back();
    results.LastPeriod = last.Period;
    results.LastDate = last.Date;
    results.LastYear = last.Year;
    results.LastPayment = last.Payment;
    results.LastPrincipal = last.Principal;
    results.LastInterest = last.Interest;
    results.CumPrincipal = last.CumPrincipal;
    results.TotalInterest = last.CumInterest;
    results.FirstPayment = image.rows.size() > 1 ? image.rows[1].Payment : 0;
  }
  // The loan record's results as a Calc leaves them: amounts within what the
  // schedule's money holds, the first period's part within the periods a loan can
  // have, the days to the first payment as the two dates give them.
  if (!FitsPicture(kMoneyShape, l.CumPayments) || !FitsPicture(kMoneyShape, l.OddInterest) ||
      !FitsPicture(kMoneyShape, l.PointsAmount) || !FitsPicture(kFractionShape, l.FirstPeriodFraction) ||
      l.DaysToFirstPayment != page.Date(f::FirstPaymentDate) - page.Date(f::OriginationDate)) {
    RaiseFinanceError(412);
  }
  // The whole file was read: replace.
  Calculation = std::move(page);
  Settings = std::move(settings);
  *m_account = std::move(image.account);
  // m_details keeps the loaded record, so PackLoanRecord writes its texts back on the next save.
  m_details = l;
  m_methodUsed = l.Method;
  m_results = results;
  m_rows = std::move(image.rows);
  // The APR and its flows belonged to the replaced rows, so they stay cleared until ComputeApr
  // runs again.
  m_apr.reset();
  m_aprFlows.clear();
}

}  // namespace quandrel
