/*
 * Defines the Future Value calculator's page (fields, local and global defaults, grid columns and
 * file mapping), builds schedules from the page's inputs, keeps their rows, and turns them into
 * copy text and the ".fv" file. Compute and Recompute fill a FutureValueSchedule from Calculation,
 * run it, copy its totals into a record and its rows into m_rows. The grid, year tabs and totals
 * read m_rows through FutureValueScheduleRows, which holds a reference to the model and so sees
 * each new schedule. Saving writes the header and then every row. Loading parses into a separate
 * image and a copy of the record, and commits only once every check has passed.
 */
#include "core/schedules/future_value_model.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/calculator/typed_value.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"
#include "core/foundation/text_format.h"
#include "core/io/binary_writer.h"
#include "core/io/data_file_header.h"
#include "core/io/data_file_parse.h"
#include "core/io/file_store.h"
#include "core/io/record_reader.h"
#include "core/io/record_writer.h"
#include "core/report/report_layouts.h"
#include "core/schedules/account_block.h"
#include "core/schedules/cash_flow_row_views.h"
#include "core/schedules/cash_flow_rows.h"
#include "core/schedules/edited_rows.h"
#include "core/schedules/uncounted_rows.h"

namespace quandrel {
namespace {

namespace f = future_value_field;

// The same mask text as kCompactRateMask, so the page's rate field and the Period Detail rate
// field hold the same range of rates.
constexpr std::string_view kRateMask = "##.####";
constexpr std::string_view kPercentMask = "##.#";
constexpr ChoiceItems kPaymentPeriods{ChoiceList::PaymentPeriods};
constexpr ChoiceItems kCompoundings{ChoiceList::CompoundingPeriods};
constexpr ChoiceItems kBases{ChoiceList::RateBases};
constexpr ChoiceItems kMethods{ChoiceList::PaymentTimings};
// Payment-period choices are list positions one below the compounding numbering:
// InitializeSchedule passes Choice(PaymentPeriod) + 1. The monthly payment position is therefore
// Monthly - 1.
constexpr int kMonthlyPayments = compounding::Monthly - 1;

// The fields that kLocalDefaults reuses are named once here, so the option dialog's entries share
// their masks and captions.
constexpr FieldSpec kRate = RateInput(f::AnnualRate, "Annual &Rate? (%):", kRateMask);
constexpr FieldSpec kPaymentPeriod =
    ChoiceOf(f::PaymentPeriod, "Payme&nt Period?:", kPaymentPeriods, kMonthlyPayments);
constexpr FieldSpec kCompounding =
    ChoiceOf(f::Compounding, "Compounding Period?:", kCompoundings, compounding::Monthly);
constexpr FieldSpec kBasis = ChoiceOf(f::RateBasis, "Rate &Basis?:", kBases);
constexpr FieldSpec kMethod = ChoiceOf(f::PaymentMethod, "Payment &Method?:", kMethods);
constexpr FieldSpec kTaxRate = RateInput(f::TaxRate, "Mar&ginal Tax Rate? (%):", kPercentMask);
constexpr FieldSpec kInflationRate = RateInput(f::InflationRate, "Inflation Rate? (%):", kPercentMask);

// The page in display order: twelve inputs, then the results. StartDay is derived from StartDate's
// weekday. EndingDate is a result that is not stored.
constexpr FieldSpec kFields[] = {
    MoneyInput(f::PresentValue, "Present &Value:"),
    CountInput(f::TotalPeriods, "&Total Periods? (#):", "ii,iii", kInt16Range),
    kRate,
    MoneyInput(f::Deposit, "Regular Deposit &Amount?: "),
    DateInput(f::StartDate, "Start&ing Date?: "),
    WeekdayOf(f::StartDay, f::StartDate, "Starting Day:").Relabelled("Starting Day:"),
    kPaymentPeriod,
    kCompounding,
    kBasis,
    kMethod,
    kTaxRate,
    kInflationRate,
    MoneyResult(f::FutureValue, "Future Value:"),
    MoneyResult(f::TotalInvested, "Total Invested:"),
    MoneyResult(f::InterestEarned, "Interest Earned:"),
    MoneyResult(f::TaxesPaid, "Taxes Paid:"),
    MoneyResult(f::InflationLoss, "Loss Due to Inflation:"),
    MoneyResult(f::NetFutureValue, "Net Future Value (NFV):"),
    {.id = f::EndingDate,
     .caption = "Ending Date: ",
     .kind = FieldKind::Result,
     .type = FieldType::Date,
     .mask = kDateMask,
     .maskKind = MaskedField::Date,
     .stored = false},
    NumberResult(f::TotalYears, "Total Years Invested: ", "##.#", FieldType::Single),
};

// Each entry copies its page field under a settings key. The inflation and compounding entries
// take a caption with a different accelerator, and they also store under that caption.
constexpr FieldSpec kLocalDefaults[] = {
    LocalDefaultOf(kRate, "DefaultAnnualRate"),
    LocalDefaultOf(kTaxRate, "DefaultTaxRate"),
    LocalDefaultOf(kInflationRate, "DefaultInflationRate")
        .Relabelled("&Inflation Rate ? (%): ")
        .StoredAs("&Inflation Rate ? (%): "),
    LocalDefaultOf(kPaymentPeriod, "DefaultPaymentPeriod"),
    LocalDefaultOf(kCompounding, "DefaultCompounding")
        .Relabelled("Compounding Perio&d?:")
        .StoredAs("Compounding Perio&d?:"),
    LocalDefaultOf(kMethod, "DefaultPaymentMethod"),
    LocalDefaultOf(kBasis, "DefaultRateBasis"),
};

// Pairs each page field with the global setting that supplies its default.
constexpr GlobalDefaultSpec kGlobalDefaults[] = {
    {.target = f::PaymentPeriod, .setting = Setting::DefaultPaymentPeriod},
    {.target = f::Compounding, .setting = Setting::DefaultCompounding},
    {.target = f::PaymentMethod, .setting = Setting::DefaultPaymentMethod},
    {.target = f::RateBasis, .setting = Setting::DefaultRateBasis},
    {.target = f::AnnualRate, .setting = Setting::DefaultAnnualRate},
    {.target = f::TaxRate, .setting = Setting::DefaultMarginalTaxRate},
    {.target = f::InflationRate, .setting = Setting::DefaultInflationRate},
};

// ---- The grid's columns ------------------------------------------------------------

constexpr std::string_view kAmountMask = "###,###,###.##";
// Interest, balances, running totals, taxes and the inflation loss grow with
// the schedule; deposits grow by the adjust dialogs.
constexpr ScheduleColumn kColumns[] = {
    {.heading = "Per/Yr", .type = FieldType::Text},
    {.heading = "Date", .type = FieldType::Date, .maskKind = MaskedField::Date},
    {.heading = "Amount", .mask = kAmountMask, .accumulates = true},
    {.heading = "Interest", .mask = kAmountMask, .accumulates = true},
    {.heading = "Rate", .mask = "###.####"},
    {.heading = "Running Interest", .mask = kAmountMask, .accumulates = true},
    {.heading = "Running Amount", .mask = kAmountMask, .accumulates = true},
    {.heading = "Future Value", .mask = kAmountMask, .accumulates = true},
    {.heading = "Taxes Paid", .mask = kAmountMask, .accumulates = true},
    {.heading = "Inflation Loss", .mask = kAmountMask, .accumulates = true},
    {.heading = "Net FV", .mask = kAmountMask, .accumulates = true},
};
// Indexes into kColumns, so the two must keep the same order and count (eleven). CellOf and Totals
// address columns only through these names.
enum Column : std::size_t {
  LabelColumn,
  DateColumn,
  DepositColumn,
  InterestColumn,
  RateColumn,
  RunningInterestColumn,
  RunningAmountColumn,
  BalanceColumn,
  TaxColumn,
  InflationColumn,
  RealBalanceColumn
};

// The dynamic_cast to a reference throws std::bad_cast for any model that is not a
// FutureValueModel, so these entry points serve only this calculator's definition.
std::unique_ptr<ScheduleRows> MakeRows(const CalculatorModel& model) {
  return std::make_unique<FutureValueScheduleRows>(dynamic_cast<const FutureValueModel&>(model));
}
// Builds a temporary row source only to read every cell of every row.
std::vector<std::vector<FieldValue>> RowValues(const CalculatorModel& model) {
  return MakeRows(model)->AllValues();
}

constexpr std::string_view kTypeName = "FV";
constexpr DataFileVersion kVersion{1, 0};
constexpr std::size_t kHeaderSize = 144;
// The most rows: the start row and a 16-bit count of periods.
constexpr std::size_t kMaxRows = 32767 + 1;
// The largest file accepted: the 144-byte header plus 32768 rows. LoadFromFile raises 412 for
// anything longer before it parses.
constexpr std::size_t kMaxFileBytes = kHeaderSize + kMaxRows * kFVRowSize;

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Present Value", "1000"},
    {"Total Periods (#)", "12"},
    {"Annual Rate (%)", "12"},
    {"Regular Deposit Amount", "100"},
};

// Binds the page, its defaults, the report kind, the schedule grid (on its own page) and the ".fv"
// load and save entry points to this model type.
const CalculatorDefinition kDefinition{
    .title = kFutureValueTitle,
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .globalDefaults = kGlobalDefaults,
    .optionsHelpTopic = 301,
    .reportKind = ReportKind::FutureValueCalc,
    .create = &MakeModel<FutureValueModel>,
    .example = kExample,
    .mapping = {.schedule = {.columns = kColumns, .rows = &RowValues, .source = &MakeRows, .ownPage = true},
                .dataFile = {.typeName = kTypeName,
                             .load = &LoadModelFile<FutureValueModel>,
                             .save = &SaveModelFile<FutureValueModel>,
                             .extension = "fv",
                             .description = "FV Calculator"}},
};

// Reads a real field and widens it to Extended for the schedule's rate and percent parameters.
Extended Percent(const CalculationRecord& r, std::string_view id) {
  return static_cast<Extended>(r.Real(id));
}

}  // namespace

const CalculatorDefinition& FutureValueModel::Definition() {
  return kDefinition;
}

FutureValueModel::FutureValueModel(const ModelServices& services) : CalculatorModel(kDefinition, services) {}

// Converts the page's payment-period choice position into a count per year through the shared
// table, e.g. the monthly position gives 12.
int FutureValueModel::PaymentsPerYear() const {
  return quandrel::PaymentsPerYear(Calculation.Choice(f::PaymentPeriod));
}

// ---- Computing ------------------------------------------------------------------

void FutureValueModel::InitializeSchedule(FutureValueSchedule& schedule) const {
  // Both Compute and Recompute start here, so edited rows are recomputed under the same timing,
  // basis, compounding, tax and inflation as a fresh schedule. Deposit and present value enter as
  // Currency, rates as Extended.
  const CalculationRecord& r = Calculation;
  schedule.TwiceMonthlyRule = Services().settings.DefaultTwiceMonthlyDays();
  schedule.Initialize(r.Integer(f::TotalPeriods), r.Date(f::StartDate), Percent(r, f::InflationRate),
                      Percent(r, f::TaxRate), r.Choice(f::PaymentMethod), r.Choice(f::RateBasis),
                      r.Choice(f::Compounding), r.Choice(f::PaymentPeriod) + 1, Percent(r, f::AnnualRate),
                      Currency::FromDouble(r.Real(f::Deposit)),
                      Currency::FromDouble(r.Real(f::PresentValue)));
}

// Writes into the record it is given rather than into Calculation, which lets Recompute fill a
// copy and commit it only after every result is set.
void FutureValueModel::TakeResults(const FutureValueSchedule& schedule, CalculationRecord& record) const {
  record.SetResult(f::FutureValue, schedule.FinalBalance().ToExtended());
  record.SetResult(f::TotalInvested, schedule.TotalDeposits().ToExtended());
  record.SetResult(f::InterestEarned, schedule.TotalInterest().ToExtended());
  record.SetResult(f::TaxesPaid, schedule.TotalTaxes().ToExtended());
  record.SetResult(f::InflationLoss, schedule.TotalInflation().ToExtended());
  record.SetResult(f::NetFutureValue, schedule.FinalRealBalance().ToExtended());
  record.SetDate(f::EndingDate, schedule.FinalDate());
  record.SetResult(f::TotalYears, schedule.Years());
}

// Calculate runs before anything of the model is written, so an error raised by the schedule
// leaves the rows and the results as they were.
void FutureValueModel::Compute() {
  FutureValueSchedule schedule;
  InitializeSchedule(schedule);
  schedule.Calculate();
  TakeResults(schedule, Calculation);
  m_rows = schedule.Rows;
}

// The edited rows are taken by value (callers pass modified copies of m_rows). Results go into a
// copy of Calculation, which is moved in only after TakeResults completes; m_rows is replaced
// last.
void FutureValueModel::Recompute(RowList edited) {
  FutureValueSchedule schedule;
  InitializeSchedule(schedule);
  schedule.Recalculate(edited);
  CalculationRecord record = Calculation;
  TakeResults(schedule, record);
  Calculation = std::move(record);
  m_rows = schedule.Rows;
}

// WithEveryRow works on a copy of m_rows, so a Recompute that fails leaves the shown rows
// untouched. Row 0 receives the deposit as well.
void FutureValueModel::ResetDeposits() {
  if (!m_rows.empty()) {
    Recompute(WithEveryRow(m_rows, &FVRow::Deposit, Calculation.Real(f::Deposit)));
  }
}

// Like ResetDeposits, but every row's Rate takes the page's annual rate.
void FutureValueModel::FixRates() {
  if (!m_rows.empty()) {
    Recompute(WithEveryRow(m_rows, &FVRow::Rate, Calculation.Real(f::AnnualRate)));
  }
}

// Flattens each row for the adjust and Period Detail dialogs. number is the row's index, so the
// start row is 0 and a schedule of 12 periods gives numbers 0 to 12.
CompactRows FutureValueModel::CompactRowList() const {
  CompactRows rows;
  rows.reserve(m_rows.size());
  for (std::size_t k = 0; k < m_rows.size(); ++k) {
    const FVRow& row = m_rows[k];
    rows.push_back({.label = row.Label,
                    .number = static_cast<std::int32_t>(k),
                    .date = row.Date,
                    .amount = row.Deposit,
                    .rate = row.Rate});
  }
  return rows;
}

// Amounts are written first, then rates, each by position. Values beyond the row count are
// ignored, and rows beyond a short list keep their own deposit or rate. Both edits go through one
// Recompute.
void FutureValueModel::ApplyAmountsAndRates(std::span<const double> amounts, std::span<const double> rates) {
  Recompute(
      WithValuesByPosition(WithValuesByPosition(m_rows, &FVRow::Deposit, amounts), &FVRow::Rate, rates));
}

// The rows are cleared before the base reset, so no schedule of the old inputs survives a reset.
void FutureValueModel::Reset() {
  m_rows.clear();
  CalculatorModel::Reset();
}

// ---- Copy ---------------------------------------------------------------------

namespace {

// The field's current caption with its accelerator marker removed, looked up by the field's
// position in the record.
std::string Label(const CalculationRecord& r, std::string_view id) {
  return StripAccelerator(r.Captions[r.IndexOf(id)]);
}

}  // namespace

// Follows SetScheduleShown: the schedule text while the Schedule page is shown, otherwise the
// summary alone.
std::string FutureValueModel::CopyText() const {
  return m_scheduleShown ? ScheduleCopyText() : SummaryCopyText();
}

std::string FutureValueModel::SummaryCopyText() const {
  return SummaryText(false);
}

// Each pair call writes one line of two label/value columns: the left pattern ends with a tab and
// the right pattern ends the line. Labels are left-justified to 28 characters and values
// right-justified to 16.
std::string FutureValueModel::SummaryText(bool beforeSchedule) const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  const auto& masks = Services().masks;
  std::string text = Title() + "\r\n\r\n";
  const auto pair = [&](std::string_view left, std::initializer_list<FormatArg> leftArgs,
                        std::string_view right, std::initializer_list<FormatArg> rightArgs) {
    text += FormatLine(left, leftArgs, facts) + FormatLine(right, rightArgs, facts);
  };
  pair("%-28s %16.2m\t", {Label(r, f::PresentValue), r.Real(f::PresentValue)}, "%-28s %16d\r\n",
       {Label(r, f::TotalPeriods), r.Integer(f::TotalPeriods)});
  pair("%-28s %16.2m\t", {Label(r, f::Deposit), r.Real(f::Deposit)}, "%-28s %16.4n\r\n",
       {Label(r, f::AnnualRate), r.Real(f::AnnualRate)});
  pair("%-28s %16s\t", {Label(r, f::StartDate), masks.DateText(r.Date(f::StartDate))}, "%-28s %16s\r\n",
       {Label(r, f::StartDay), r.Text(f::StartDay)});
  pair("%-28s %16s\t", {Label(r, f::PaymentPeriod), r.ChoiceText(f::PaymentPeriod)}, "%-28s %16s\r\n",
       {Label(r, f::Compounding), r.ChoiceText(f::Compounding)});
  pair("%-28s %16s\t", {Label(r, f::RateBasis), r.ChoiceText(f::RateBasis)}, "%-28s %16s\r\n",
       {Label(r, f::PaymentMethod), r.ChoiceText(f::PaymentMethod)});
  // The extra line end after the inflation rate puts a blank line between the inputs and the
  // results.
  pair("%-28s %16.4n\t", {Label(r, f::TaxRate), r.Real(f::TaxRate)}, "%-28s %16.4n\r\n\r\n",
       {Label(r, f::InflationRate), r.Real(f::InflationRate)});
  pair("%-28s %16.2m\t", {Label(r, f::FutureValue), r.Real(f::FutureValue)}, "%-28s %16.2m\r\n",
       {Label(r, f::TotalInvested), r.Real(f::TotalInvested)});
  pair("%-28s %16.2m\t", {Label(r, f::InterestEarned), r.Real(f::InterestEarned)}, "%-28s %16.2m\r\n",
       {Label(r, f::TaxesPaid), r.Real(f::TaxesPaid)});
  pair("%-28s %16.2m\t", {Label(r, f::InflationLoss), r.Real(f::InflationLoss)}, "%-28s %16.2m\r\n",
       {Label(r, f::NetFutureValue), r.Real(f::NetFutureValue)});
  // Standing alone, the summary ends without a line end. Before the schedule, two line ends
  // separate it from the account block.
  pair("%-28s %16s\t", {Label(r, f::EndingDate), masks.DateText(r.Date(f::EndingDate))},
       beforeSchedule ? "%-28s %16.2n\r\n\r\n" : "%-28s %16.2n",
       {Label(r, f::TotalYears), r.Real(f::TotalYears)});
  return text;
}

// Assembles the summary, the account block lines, a tab-separated heading line, one line per row
// in m_rows, and a closing line naming the preparer.
std::string FutureValueModel::ScheduleCopyText() const {
  const LocaleFacts& facts = Services().facts;
  const SettingsStore& settings = Services().settings;
  const auto line = [&](std::string_view pattern, std::initializer_list<FormatArg> args) {
    return FormatLine(pattern, args, facts);
  };
  std::string text = SummaryText(true);
  for (const auto& [label, value] : AccountBlockLines(settings, PhoneLineRule::FifthCharacter)) {
    text += line("%-19s %25s\r\n", {label, value});
  }
  text += "\r\n";
  text += line("%-5s\t%10s\t%15s\t%15s\t%6s\t%17s\t%15s\t%15s\t%15s\t%15s\t%15s\r\n\r\n",
               {std::string("Per/Yr"), std::string("Date"), std::string("Amount"), std::string("Interest"),
                std::string("Rate"), std::string("Running Interest"), std::string(" Running Amount"),
                std::string("Amount"), std::string("Taxes Paid"), std::string("Inflation Loss"),
                std::string("Net FV")});
  for (const FVRow& row : m_rows) {
    // The value order here matches the heading line above: running interest comes before running
    // deposits, the reverse of the fields' order in FVRow.
    text += line("%-5s\t%10s\t%15.2m\t%15.2m\t%6n\t%17.2m\t%15.2m\t%15.2m\t%15.2m\t%15.2m\t%15.2m\r\n",
                 {row.Label, Services().masks.DateText(row.Date), row.Deposit, row.Interest, row.Rate,
                  row.CumulativeInterest, row.CumulativeDeposits, row.Balance, row.Tax,
                  row.InflationAdjustment, row.RealBalance});
  }
  text += "\r\n";
  text += line("%-19s %25s\r\n", {std::string("Prepared By:"), settings.Preparer()});
  return text;
}

// ---- Files ----------------------------------------------------------------------

namespace {

// The file's values and rows. Choices are list positions.
struct FutureValueFileImage {
  double presentValue = 0;
  // Held as int32 in memory but written and read as a 16-bit field, matching the page's 16-bit
  // count of periods.
  std::int32_t periods = 0;
  double taxRate = 0;
  double inflationRate = 0;
  DayNumber startDate = 0;
  std::int32_t method = 0;
  std::int32_t paymentPeriod = 0;
  std::int32_t compounding = 0;
  double deposit = 0;
  double rate = 0;
  std::int32_t basis = 0;
  std::string startDay;
  double futureValue = 0;
  double totalInvested = 0;
  double interestEarned = 0;
  double years = 0;
  DayNumber endingDate = 0;
  double taxesPaid = 0;
  double inflationLoss = 0;
  double netFutureValue = 0;
  FutureValueModel::RowList rows;
};

// The header after its type name and version. No row count: the rows fill
// the rest of the file.
struct FutureValueHeaderLayout {
  using Record = FutureValueFileImage;
  // The part of the 144-byte header that follows the common type-name-and-version block that
  // WriteDataFileHeader writes.
  static constexpr std::size_t kSize = kHeaderSize - kDataFileHeaderSize;

  template <class Fields, class Image>
  static void Describe(Fields& v, Image& image) {
    // The same Describe serves WriteRecord and ReadRecord, so this order is the byte order on disk
    // for both. The reserved bytes first make the present value start at byte 24 of the file.
    v.Reserved(24 - kDataFileHeaderSize);
    v.Double(image.presentValue);
    v.Int16(image.periods);
    v.Reserved(2);
    v.Single(image.taxRate);
    v.Single(image.inflationRate);
    v.Int32(image.startDate);
    v.Int16(image.method);
    v.Int16(image.paymentPeriod);
    v.Int16(image.compounding);
    v.Reserved(2);
    v.Double(image.deposit);
    v.Single(image.rate);
    v.Int16(image.basis);
    v.Text(image.startDay, 15);
    v.Reserved(2);
    v.Double(image.futureValue);
    v.Double(image.totalInvested);
    v.Double(image.interestEarned);
    v.Single(image.years);
    v.Int32(image.endingDate);
    v.Double(image.taxesPaid);
    v.Double(image.inflationLoss);
    v.Double(image.netFutureValue);
  }
};

}  // namespace

// With 13 rows from an earlier Calc, periods is written as 12 even if the page now shows 24.
// Reading the file back then expects 13 rows, which is the count that follows the header.
void FutureValueModel::SaveToFile(const std::filesystem::path& path) const {
  const CalculationRecord& r = Calculation;
  const FutureValueFileImage image{
      .presentValue = r.Real(f::PresentValue),
      // The file holds the schedule its rows make: rows of an earlier Calc
      // (and their edits) under periods typed since are saved with their own
      // count.
      .periods = m_rows.empty() ? r.Integer(f::TotalPeriods) : static_cast<std::int32_t>(m_rows.size() - 1),
      .taxRate = r.Real(f::TaxRate),
      .inflationRate = r.Real(f::InflationRate),
      .startDate = r.Date(f::StartDate),
      .method = r.Choice(f::PaymentMethod),
      .paymentPeriod = r.Choice(f::PaymentPeriod),
      .compounding = r.Choice(f::Compounding),
      .deposit = r.Real(f::Deposit),
      .rate = r.Real(f::AnnualRate),
      .basis = r.Choice(f::RateBasis),
      .startDay = r.Text(f::StartDay),
      .futureValue = r.Real(f::FutureValue),
      .totalInvested = r.Real(f::TotalInvested),
      .interestEarned = r.Real(f::InterestEarned),
      .years = r.Real(f::TotalYears),
      .endingDate = r.Date(f::EndingDate),
      .taxesPaid = r.Real(f::TaxesPaid),
      .inflationLoss = r.Real(f::InflationLoss),
      .netFutureValue = r.Real(f::NetFutureValue),
      .rows = m_rows,
  };
  // The whole file is built in memory first: the common header, this calculator's header, then
  // each row with no count between them. SaveFileAtomically replaces the old file only with the
  // complete bytes.
  BinaryWriter w;
  WriteDataFileHeader(w, kTypeName, kVersion);
  WriteRecord<FutureValueHeaderLayout>(w, image);
  for (const FVRow& row : image.rows) {
    WriteFVRow(w, row);
  }
  SaveFileAtomically(path, w.Bytes(), Services().fileSync);
}

namespace {

// A row's cell as the grid shows it.
FieldValue CellOf(const FVRow& r, std::size_t column) {
  FieldValue value;
  // The date is given as its integer day number and the label as text; every other column is a
  // number. An index past RealBalanceColumn throws, which also guards the load check that calls
  // this for each column.
  switch (column) {
    case LabelColumn:
      value.text = r.Label;
      break;
    case DateColumn:
      value.integer = r.Date;
      break;
    case DepositColumn:
      value.number = r.Deposit;
      break;
    case InterestColumn:
      value.number = r.Interest;
      break;
    case RateColumn:
      value.number = r.Rate;
      break;
    case RunningInterestColumn:
      value.number = r.CumulativeInterest;
      break;
    case RunningAmountColumn:
      value.number = r.CumulativeDeposits;
      break;
    case BalanceColumn:
      value.number = r.Balance;
      break;
    case TaxColumn:
      value.number = r.Tax;
      break;
    case InflationColumn:
      value.number = r.InflationAdjustment;
      break;
    case RealBalanceColumn:
      value.number = r.RealBalance;
      break;
    default:
      throw std::out_of_range("a future value schedule has eleven columns");
  }
  return value;
}

}  // namespace

// Every failure raises 412: an oversized file, a wrong type or version, a short header, partial
// rows or a row count that disagrees with the periods.
void FutureValueModel::LoadFromFile(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes =
      ReadCalculatorFile(path, kMaxFileBytes, [] { RaiseFinanceError(412); });
  FutureValueFileImage image = ParseCalculatorFile(
      bytes,
      [](BinaryReader& reader) {
        CheckDataFileHeader(reader, kTypeName, {kVersion});
        FutureValueFileImage parsed = ReadRecord<FutureValueHeaderLayout>(reader);
        // The rows fill the rest of the file. The header's periods are passed so that a count
        // other than periods + 1 (or zero) is refused.
        parsed.rows =
            ReadUncountedRows(reader, kFVRowSize, parsed.periods, &ReadFVRow, [] { RaiseFinanceError(412); });
        return parsed;
      },
      [] { RaiseFinanceError(412); });

  // Every value must be one the page can hold; otherwise nothing changes.
  CalculationRecord loaded = Calculation;
  // Every value goes into a copy of the current record, and any std::exception a setter raises
  // becomes 412, so Calculation is untouched until the commit below.
  try {
    loaded.SetReal(f::PresentValue, image.presentValue);
    loaded.SetInteger(f::TotalPeriods, image.periods);
    loaded.SetReal(f::TaxRate, image.taxRate);
    loaded.SetReal(f::InflationRate, image.inflationRate);
    loaded.SetDate(f::StartDate, image.startDate);
    loaded.SetChoice(f::PaymentMethod, image.method);
    loaded.SetChoice(f::PaymentPeriod, image.paymentPeriod);
    loaded.SetChoice(f::Compounding, image.compounding);
    loaded.SetReal(f::Deposit, image.deposit);
    loaded.SetReal(f::AnnualRate, image.rate);
    loaded.SetChoice(f::RateBasis, image.basis);
    loaded.SetResult(f::FutureValue, image.futureValue);
    loaded.SetResult(f::TotalInvested, image.totalInvested);
    loaded.SetResult(f::InterestEarned, image.interestEarned);
    loaded.SetResult(f::TaxesPaid, image.taxesPaid);
    loaded.SetResult(f::InflationLoss, image.inflationLoss);
    loaded.SetResult(f::NetFutureValue, image.netFutureValue);
    loaded.SetResult(f::TotalYears, image.years);
    // An ending date of 0 is treated as absent, and the copy keeps the ending date it already had.
    if (image.endingDate != 0) {
      loaded.SetDate(f::EndingDate, image.endingDate);
    }
  } catch (const std::exception&) {
    RaiseFinanceError(412);
  }
  // Values that the record's setters accepted but that overflow a field's mask are refused as a
  // whole file.
  if (FirstValueThatDoesNotFit(loaded)) {
    RaiseFinanceError(412);
  }
  // The rows as a schedule computes them.
  if (!RowsFitTheirColumns(kColumns, image.rows, &CellOf)) {
    RaiseFinanceError(412);
  }
  // The commit happens only after every check above has passed, and the record and the rows are
  // replaced together.
  Calculation = std::move(loaded);
  m_rows = std::move(image.rows);
}

// ---- Row source -------------------------------------------------------------------

FutureValueScheduleRows::FutureValueScheduleRows(const FutureValueModel& model)
    : ScheduleRows(kColumns, model.Services().masks, model.Services().facts), m_model(model) {}

// Counts the model's current rows at the time of each call, so the grid follows every Compute,
// Recompute or Load without being rebuilt.
std::size_t FutureValueScheduleRows::RowCount() const {
  return m_model.Rows().size();
}

FieldValue FutureValueScheduleRows::Value(std::size_t row, std::size_t column) const {
  // at() throws std::out_of_range for a row past the end instead of reading outside the rows.
  return CellOf(m_model.Rows().at(row), column);
}

// One tab per distinct year number carried by the rows.
std::vector<YearTab> FutureValueScheduleRows::YearTabs() const {
  return YearTabsByYearNumber(m_model.Rows());
}

std::vector<TotalsLine> FutureValueScheduleRows::Totals(std::optional<RowRange> year) const {
  const FutureValueModel::RowList& rows = m_model.Rows();
  // Without a year the whole schedule is totalled. The loop also stops at rows.size(), so a range
  // reaching past the last row is cut short.
  const RowRange range = year.value_or(RowRange{.first = 0, .count = rows.size()});
  double deposits = 0;
  double interest = 0;
  double taxes = 0;
  double inflation = 0;
  for (std::size_t k = range.first; k < range.End() && k < rows.size(); ++k) {
    deposits += rows[k].Deposit;
    interest += rows[k].Interest;
    taxes += rows[k].Tax;
    inflation += rows[k].InflationAdjustment;
  }
  // Only the per-period columns are totalled. The running and balance columns already accumulate,
  // so summing them would count earlier periods again.
  return {TotalsLine{.label = year ? "Annual Totals:" : "Totals:",
                     .totals = {{.column = DepositColumn, .value = deposits},
                                {.column = InterestColumn, .value = interest},
                                {.column = TaxColumn, .value = taxes},
                                {.column = InflationColumn, .value = inflation}}}};
}

}  // namespace quandrel
