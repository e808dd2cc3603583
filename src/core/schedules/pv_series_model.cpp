/*
 * Implements the Present Value of a Series calculator: its field table and defaults, computing
 * through PresentValueSchedule, copy text and paper reports, the binary ".pvs" file, and the
 * grid's row source. Each computation builds a fresh PresentValueSchedule, runs Initialize and
 * then Calculate or Recalculate, copies the three totals into the calculation record, and copies
 * the schedule's rows into m_rows. The record Calculation and m_rows are the state that copy,
 * print, save and the grid all read. m_scheduleShown chooses between summary and schedule copy
 * text, and m_accountShown decides whether the printed schedule carries the account block. Loading
 * parses and checks everything before it replaces the record and the rows.
 */
#include "core/schedules/pv_series_model.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "core/calculator/typed_value.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/coded_error.h"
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

namespace f = pv_series_field;

constexpr std::string_view kRateMask = "##.####";
constexpr std::string_view kPeriodsMask = "iiii";
// The most periods "Total Per&iods?:" shows (four digits).
constexpr std::int32_t kMaxPeriods = 9999;
constexpr ChoiceItems kFrequencies{ChoiceList::PaymentPeriods};
constexpr ChoiceItems kCompoundings{ChoiceList::CompoundingPeriods};
constexpr ChoiceItems kBases{ChoiceList::RateBases};
// The default Frequency list position. Initialize adds 1 to a position to get the schedule's
// payment-period code, so this position yields the code compounding::Monthly. For example, if that
// code were 6, the default position would be 5.
constexpr int kMonthlyPayments = compounding::Monthly - 1;

// Kept in a named constant so that kFields and the local default field in kLocalDefaults share one
// mask and spec, differing only by caption and setting name.
constexpr FieldSpec kRate = RateInput(f::Rate, "Assumed &Rate (%)?:", kRateMask);
constexpr FieldSpec kFrequency =
    ChoiceOf(f::Frequency, "Cash Flo&w Frequency?:", kFrequencies, kMonthlyPayments);
constexpr FieldSpec kCompounding =
    ChoiceOf(f::Compounding, "Compoundin&g Period?:", kCompoundings, compounding::Monthly);

// The results are kept with the last calculation.
constexpr FieldSpec Kept(FieldSpec field) {
  // Marks a result field as stored, so the value from the last calculation is saved with the field
  // and not left blank.
  return field.With(&FieldSpec::stored, true);
}

// Seven inputs followed by three kept results. Label finds captions by field id through IndexOf,
// so text and reports look fields up by id.
constexpr FieldSpec kFields[] = {
    MoneyInput(f::Amount, "Periodic &Amount?:"),
    DateInput(f::StartDate, "S&tarting Date?:"),
    CountInput(f::TotalPeriods, "Total Per&iods?:", kPeriodsMask, kInt16Range),
    kRate,
    kFrequency,
    kCompounding,
    ChoiceOf(f::RateBasis, "Rate Basis?:", kBases),
    Kept(MoneyResult(f::PresentValue, "Present Value:")),
    Kept(MoneyResult(f::TotalCashFlows, "Total of Periodic Cash Flows:")),
    Kept(NumberResult(f::TotalYears, "Total Years:", "##.###", FieldType::Single)),
};

// Each local default copies an input's spec under its own setting name, with a different caption
// shown and stored, so the options page edits values of the same type and mask.
constexpr FieldSpec kLocalDefaults[] = {
    LocalDefaultOf(kRate, "DefaultAnnualRate")
        .Relabelled("Annual &Rate? (%):")
        .StoredAs("Annual &Rate? (%):"),
    LocalDefaultOf(kFrequency, "DefaultFrequency")
        .Relabelled("Payme&nt Period?:")
        .StoredAs("Payme&nt Period?:"),
    LocalDefaultOf(kCompounding, "DefaultCompounding")
        .Relabelled("Compounding Perio&d?:")
        .StoredAs("Compounding Perio&d?:"),
};

// Ties each of the three inputs to a global setting it can take its default from.
constexpr GlobalDefaultSpec kGlobalDefaults[] = {
    {.target = f::Rate, .setting = Setting::DefaultAnnualRate},
    {.target = f::Frequency, .setting = Setting::DefaultPaymentPeriod},
    {.target = f::Compounding, .setting = Setting::DefaultCompounding},
};

// ---- The grid's columns ------------------------------------------------------------

constexpr std::string_view kAmountMask = "###,###,###.##";
// The order must match the Column enum below, because CellOf switches on those positions and
// RowsFitTheirColumns pairs each kColumns entry with CellOf's cell of the same index.
constexpr ScheduleColumn kColumns[] = {
    {.heading = "Per/Yr", .type = FieldType::Text},
    {.heading = "Date", .type = FieldType::Date, .maskKind = MaskedField::Date},
    {.heading = "Adjusted Amount", .mask = kAmountMask},
    {.heading = "Running Amount", .mask = kAmountMask, .accumulates = true},
    {.heading = "PV of Deposit", .mask = kAmountMask},
    {.heading = "Running PV", .mask = kAmountMask, .accumulates = true},
};
// Cell positions for CellOf; the values 0..5 index kColumns.
enum Column : std::size_t {
  LabelColumn,
  DateColumn,
  AmountColumn,
  RunningAmountColumn,
  PresentValueColumn,
  RunningPresentValueColumn
};

// The dynamic_cast to a reference throws std::bad_cast if the model is not a PvSeriesModel. The
// returned rows keep a reference to the model, so the model must outlive them.
std::unique_ptr<ScheduleRows> MakeRows(const CalculatorModel& model) {
  return std::make_unique<PvSeriesScheduleRows>(dynamic_cast<const PvSeriesModel&>(model));
}
// Builds a short-lived row source and takes every cell of every row at once.
std::vector<std::vector<FieldValue>> RowValues(const CalculatorModel& model) {
  return MakeRows(model)->AllValues();
}

constexpr std::string_view kTypeName = "PVS";
constexpr DataFileVersion kVersion{1, 0};
constexpr std::size_t kHeaderSize = 64;
// The header plus row 0 and at most kMaxPeriods periods. For example, 64 + 10000 × kPVRowSize
// bytes; LoadFromFile reads no more than this.
constexpr std::size_t kMaxFileBytes = kHeaderSize + (kMaxPeriods + 1) * kPVRowSize;

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Periodic Amount", "100"},
    {"Total Periods", "12"},
    {"Assumed Rate (%)", "12"},
};

// Wires the fields, defaults, example, schedule columns and the ".pvs" load and save into one
// definition, which the constructor hands to CalculatorModel.
const CalculatorDefinition kDefinition{
    .title = kPvSeriesTitle,
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .globalDefaults = kGlobalDefaults,
    .optionsHelpTopic = 301,
    .reportKind = ReportKind::PVSeriesCalc,
    .create = &MakeModel<PvSeriesModel>,
    .example = kExample,
    .mapping = {.schedule = {.columns = kColumns, .rows = &RowValues, .source = &MakeRows, .ownPage = true},
                .dataFile = {.typeName = kTypeName,
                             .load = &LoadModelFile<PvSeriesModel>,
                             .save = &SaveModelFile<PvSeriesModel>,
                             .extension = "pvs",
                             .description = "PV of a Series"}},
};

std::string Label(const CalculationRecord& r, std::string_view id) {
  // The field's caption without its accelerator marker, used as the left-hand label in copy and
  // print lines.
  return StripAccelerator(r.Captions[r.IndexOf(id)]);
}

// The date picture with a two-digit year: the first "yyyy", in any case,
// loses two of its letters.
std::string ShortYearPicture(std::string picture) {
  // Searches case-insensitively: each picture character is lowercased before it is compared with
  // "yyyy", so "YYYY" matches too.
  const auto at = std::search(
      picture.begin(), picture.end(), std::string_view("yyyy").begin(), std::string_view("yyyy").end(),
      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  if (at != picture.end()) {
    // Removing the first two of the four letters leaves two. For example, "mm/dd/YYYY" becomes
    // "mm/dd/YY"; a picture without four y's, such as "dd.mm.yy", comes back unchanged.
    picture.erase(at, at + 2);
  }
  return picture;
}

}  // namespace

const CalculatorDefinition& PvSeriesModel::Definition() {
  return kDefinition;
}

PvSeriesModel::PvSeriesModel(const ModelServices& services) : CalculatorModel(kDefinition, services) {}

int PvSeriesModel::PaymentsPerYear() const {
  // Passes the Frequency list position as it stands, without the +1 that Initialize applies.
  return quandrel::PaymentsPerYear(Calculation.Choice(f::Frequency));
}

// ---- Computing ------------------------------------------------------------------

void PvSeriesModel::Initialize(PresentValueSchedule& schedule) const {
  const CalculationRecord& r = Calculation;
  // Set before Initialize because building the rows may step twice-monthly dates.
  schedule.TwiceMonthlyRule = Services().settings.DefaultTwiceMonthlyDays();
  // The Frequency position + 1 becomes the payment-period code. The rate goes in as a percent, and
  // the amount as Currency. Any schedule error (507, 509, 510, 512, 533, 534) propagates before
  // anything in the model changes.
  schedule.Initialize(r.Date(f::StartDate), r.Integer(f::TotalPeriods), r.Choice(f::RateBasis),
                      r.Choice(f::Compounding), r.Choice(f::Frequency) + 1,
                      static_cast<Extended>(r.Real(f::Rate)), Currency::FromDouble(r.Real(f::Amount)));
}

void PvSeriesModel::TakeResults(const PresentValueSchedule& schedule, CalculationRecord& record) const {
  // Writes the three totals. TotalYears is periods divided by the payments a year of the code.
  record.SetResult(f::PresentValue, schedule.TotalPresentValue().ToExtended());
  record.SetResult(f::TotalCashFlows, schedule.TotalPayments().ToExtended());
  record.SetResult(f::TotalYears, schedule.Years());
}

void PvSeriesModel::Compute() {
  // A fresh schedule on every call. If Initialize or Calculate throws, Calculation and m_rows keep
  // their old values.
  PresentValueSchedule schedule;
  Initialize(schedule);
  schedule.Calculate();
  TakeResults(schedule, Calculation);
  m_rows = schedule.Rows;
}

// Takes the rows by value, so ShowSchedule can pass m_rows itself; the copy exists before m_rows
// is reassigned.
void PvSeriesModel::Recompute(RowList edited) {
  PresentValueSchedule schedule;
  Initialize(schedule);
  // Recalculate keeps the edited rows' own dates and payments but uses the page's rate and choices
  // from Initialize.
  schedule.Recalculate(edited);
  // Results go into a copy, and the copy replaces Calculation only after all three SetResult calls
  // succeed, so a throw leaves the record as it was.
  CalculationRecord record = Calculation;
  TakeResults(schedule, record);
  Calculation = std::move(record);
  m_rows = schedule.Rows;
}

void PvSeriesModel::ShowSchedule() {
  try {
    // Recalculate raises 517 for an empty list, so before any calculation this falls through to a
    // fresh Calculate. Only ECodedError is caught; any other exception propagates.
    Recompute(m_rows);
    return;
  } catch (const ECodedError&) {
    // No rows yet, or inputs the rows cannot take: a fresh schedule.
  }
  Calculate();
}

void PvSeriesModel::ResetCashFlows() {
  // With no rows there is nothing to reset and no recomputation.
  if (!m_rows.empty()) {
    // Overwrites Payment in every row, row 0 included, with the page's amount; the dates stay.
    Recompute(WithEveryRow(m_rows, &PVRow::Payment, Calculation.Real(f::Amount)));
  }
}

CompactRows PvSeriesModel::CompactRowList() const {
  CompactRows rows;
  rows.reserve(m_rows.size());
  for (std::size_t k = 0; k < m_rows.size(); ++k) {
    const PVRow& row = m_rows[k];
    // number is the row's position, so the start row is 0 and a 12-period schedule numbers its
    // rows 0..12.
    rows.push_back({.label = row.Label,
                    .number = static_cast<std::int32_t>(k),
                    .date = row.Date,
                    .amount = row.Payment});
  }
  return rows;
}

void PvSeriesModel::ApplyAmounts(std::span<const double> amounts) {
  // Amounts are written back by position into a copy of the rows; a Recompute error leaves the
  // rows and results unchanged.
  Recompute(WithValuesByPosition(m_rows, &PVRow::Payment, amounts));
}

void PvSeriesModel::Reset() {
  // Clearing the rows first means a later ShowSchedule finds no rows and falls back to a fresh
  // calculation.
  m_rows.clear();
  CalculatorModel::Reset();
}

// ---- Copy ---------------------------------------------------------------------

std::string PvSeriesModel::CopyText() const {
  // Follows the page shown: the schedule on the Schedule page, the summary otherwise.
  return m_scheduleShown ? ScheduleCopyText() : SummaryCopyText();
}

std::string PvSeriesModel::SummaryCopyText() const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  // The start date uses the two-digit-year picture.
  const std::string start = DateText(ShortYearPicture(Services().masks.DatePicture), r.Date(f::StartDate));
  // CRLF line ends throughout. The labels are padded to 30 and the values right-aligned in 16.
  std::string text = Title() + "\r\n\r\n";
  text += FormatLine("%-30s %16.2m\r\n", {Label(r, f::Amount), r.Real(f::Amount)}, facts);
  text += FormatLine("%-30s %16s\r\n", {Label(r, f::StartDate), start}, facts);
  text += FormatLine("%-30s %16d\r\n", {Label(r, f::TotalPeriods), r.Integer(f::TotalPeriods)}, facts);
  text += FormatLine("%-30s %16.4f\r\n", {Label(r, f::Rate), r.Real(f::Rate)}, facts);
  text += FormatLine("%-30s %16s\r\n", {Label(r, f::Frequency), r.ChoiceText(f::Frequency)}, facts);
  text += FormatLine("%-30s %16s\r\n", {Label(r, f::Compounding), r.ChoiceText(f::Compounding)}, facts);
  // The blank line after the rate basis separates inputs from results.
  text += FormatLine("%-30s %16s\r\n\r\n", {Label(r, f::RateBasis), r.ChoiceText(f::RateBasis)}, facts);
  text += FormatLine("%-30s %16.2m\r\n", {Label(r, f::PresentValue), r.Real(f::PresentValue)}, facts);
  text += FormatLine("%-30s %16.2m\r\n", {Label(r, f::TotalCashFlows), r.Real(f::TotalCashFlows)}, facts);
  text += FormatLine("%-30s %16n\r\n", {Label(r, f::TotalYears), r.Real(f::TotalYears)}, facts);
  return text;
}

// Unlike the summary, the header puts the rate after compounding, leaves out the rate basis, and
// shows total cash flows before the present value.
std::string PvSeriesModel::ScheduleCopyText() const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  const std::string start = DateText(ShortYearPicture(Services().masks.DatePicture), r.Date(f::StartDate));
  std::string text = Title() + "\r\n\r\n";
  text += FormatLine("%-30s %16.2m\r\n", {Label(r, f::Amount), r.Real(f::Amount)}, facts);
  text += FormatLine("%-30s %16s\r\n", {Label(r, f::StartDate), start}, facts);
  text += FormatLine("%-30s %16d\r\n", {Label(r, f::TotalPeriods), r.Integer(f::TotalPeriods)}, facts);
  text += FormatLine("%-30s %16s\r\n", {Label(r, f::Frequency), r.ChoiceText(f::Frequency)}, facts);
  text += FormatLine("%-30s %16s\r\n", {Label(r, f::Compounding), r.ChoiceText(f::Compounding)}, facts);
  text += FormatLine("%-30s %16.4n\r\n\r\n", {Label(r, f::Rate), r.Real(f::Rate)}, facts);
  text += FormatLine("%-30s %16.2m\r\n", {Label(r, f::TotalCashFlows), r.Real(f::TotalCashFlows)}, facts);
  text += FormatLine("%-30s %16.2m\r\n", {Label(r, f::PresentValue), r.Real(f::PresentValue)}, facts);
  text += FormatLine("%-30s %16n\r\n\r\n\r\n", {Label(r, f::TotalYears), r.Real(f::TotalYears)}, facts);
  // Account lines use the FifthCharacter phone rule here, while the printed schedule uses
  // AnythingButDashes.
  for (const auto& [label, value] : AccountBlockLines(Services().settings, PhoneLineRule::FifthCharacter)) {
    text += FormatLine("%-21s %25s\r\n", {label, value}, facts);
  }
  text += "\r\n";
  // Two tab-separated heading lines. The asterisks tie the fifth and sixth headings to the
  // footnotes written after the rows.
  text += FormatLine("%-5s\t%10s\t%15s\t%15s\t%15s\t%15s\r\n",
                     {std::string(), std::string(), std::string("Adjusted"), std::string("Running"),
                      std::string("* PV of a"), std::string("** Running")},
                     facts);
  text += FormatLine("%-5s\t%10s\t%15s\t%15s\t%15s\t%15s\r\n\r\n",
                     {std::string("Per/Yr"), std::string("Date"), std::string("Amount"),
                      std::string("Amount"), std::string("Deposit"), std::string("PV")},
                     facts);
  // One line per row, row 0 included. Row dates use the mask's full date text, not the short-year
  // picture.
  for (const PVRow& row : m_rows) {
    text += FormatLine("%-5s\t%10s\t%15.2m\t%15.2m\t%15.2m\t%15.2m\r\n",
                       {row.Label, Services().masks.DateText(row.Date), row.Payment, row.CumulativePayments,
                        row.PresentValue, row.CumulativePresentValue},
                       facts);
  }
  text += "\r\n\r\n";
  text += "* PV of N period's deposit after N periods.\r\n\r\n";
  text += "** PV of accumulated deposits through period N.\r\n\r\n";
  return text;
}

// ---- Paper ----------------------------------------------------------------------

namespace {

// Used both as PrintCentredBlock's last argument in PrintReport and, in PrintSchedule, as the
// count of remaining lines below which a new framed page starts.
constexpr int kPageBreakLines = 7;

// The summary's lines, as the report centres them.
std::vector<std::string> SummaryLines(const CalculationRecord& r, const std::string& start,
                                      const LocaleFacts& facts) {
  return {
      FormatLine("%-30s %16.2m", {Label(r, f::Amount), r.Real(f::Amount)}, facts),
      FormatLine("%-30s %16s", {Label(r, f::StartDate), start}, facts),
      FormatLine("%-30s %16d", {Label(r, f::TotalPeriods), r.Integer(f::TotalPeriods)}, facts),
      FormatLine("%-30s %16s", {Label(r, f::Frequency), r.ChoiceText(f::Frequency)}, facts),
      FormatLine("%-30s %16s", {Label(r, f::Compounding), r.ChoiceText(f::Compounding)}, facts),
      FormatLine("%-30s %16s", {Label(r, f::RateBasis), r.ChoiceText(f::RateBasis)}, facts),
      FormatLine("%-29s %16.4f%1s", {Label(r, f::Rate), r.Real(f::Rate), std::string("%")}, facts),
      std::string(),
      FormatLine("%-30s %16.2m", {Label(r, f::PresentValue), r.Real(f::PresentValue)}, facts),
      FormatLine("%-30s %16.2m", {Label(r, f::TotalCashFlows), r.Real(f::TotalCashFlows)}, facts),
      FormatLine("%-30s %16n", {Label(r, f::TotalYears), r.Real(f::TotalYears)}, facts),
  };
}

}  // namespace

void PvSeriesModel::PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const {
  const std::string start =
      DateText(ShortYearPicture(Services().masks.DatePicture), Calculation.Date(f::StartDate));
  // The generic report with the title and an empty list, then the summary centred below it.
  PrintCalculatorReport(canvas, font, paperWidth, Title(), {});
  PrintCentredBlock(canvas, paperWidth, SummaryLines(Calculation, start, Services().facts), kPageBreakLines);
}

void PvSeriesModel::PrintSchedule(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  const SettingsStore& settings = Services().settings;
  const std::string shortPicture = ShortYearPicture(Services().masks.DatePicture);
  const std::string start = DateText(shortPicture, r.Date(f::StartDate));

  // The first page: the inputs and results, the account block low on it.
  canvas.SetFont(font.name, font.size);
  // Page number 0 means no page has begun yet. Otherwise the schedule starts on a new page after
  // what was printed before.
  if (canvas.PageNumber() == 0) {
    canvas.BeginReport();
  } else {
    canvas.NewPage();
  }
  canvas.NewLine();
  canvas.NewLine();
  canvas.NewLine();
  canvas.SetBold(true);
  canvas.PrintCenter(Title(), paperWidth / 2);
  canvas.SetBold(false);
  canvas.NewLine();
  canvas.NewLine();
  canvas.NewLine();
  canvas.NewLine();
  // The order differs from SummaryLines: the rate follows total periods, blank lines separate
  // three groups, and total cash flows come before the present value.
  const std::vector<std::string> lines = {
      FormatLine("%-30s %16.2m", {Label(r, f::Amount), r.Real(f::Amount)}, facts),
      FormatLine("%-30s %16s", {Label(r, f::StartDate), start}, facts),
      FormatLine("%-30s %16d", {Label(r, f::TotalPeriods), r.Integer(f::TotalPeriods)}, facts),
      FormatLine("%-29s %16.4f%1s", {Label(r, f::Rate), r.Real(f::Rate), std::string("%")}, facts),
      std::string(),
      FormatLine("%-30s %16s", {Label(r, f::Frequency), r.ChoiceText(f::Frequency)}, facts),
      FormatLine("%-30s %16s", {Label(r, f::Compounding), r.ChoiceText(f::Compounding)}, facts),
      FormatLine("%-30s %16s", {Label(r, f::RateBasis), r.ChoiceText(f::RateBasis)}, facts),
      std::string(),
      FormatLine("%-30s %16.2m", {Label(r, f::TotalCashFlows), r.Real(f::TotalCashFlows)}, facts),
      FormatLine("%-30s %16.2m", {Label(r, f::PresentValue), r.Real(f::PresentValue)}, facts),
      FormatLine("%-30s %16n", {Label(r, f::TotalYears), r.Real(f::TotalYears)}, facts),
      std::string(),
  };
  PrintCentredBlock(canvas, paperWidth, lines, 0);
  if (m_accountShown) {
    // The account block is moved to vertical position 8.5, low on the first page, whatever height
    // the summary took.
    canvas.GotoY(8.5);
    std::vector<std::string> account;
    for (const auto& [label, value] : AccountBlockLines(settings, PhoneLineRule::AnythingButDashes)) {
      // 27 + 1 + 25 = 53 characters, wider than the 47 of the summary lines above.
      account.push_back(FormatLine("%-27s %25s", {label, value}, facts));
    }
    PrintCentredBlock(canvas, paperWidth, account, 0);
  }

  // The rows, framed pages with the notes above the foot.
  PageFrame frame;
  frame.left = 0.25;
  frame.right = 7.9;
  frame.title = Title();
  frame.preparedFor =
      PreparedForName(settings.AccountFirstName(), settings.AccountInitial(), settings.AccountLastName());
  frame.preparer = settings.Preparer();
  frame.preparedOn = DateText(shortPicture, Today());
  // Captures font by reference. It prints the two notes at size 8, starting two line heights above
  // the footer's line top, then sets size 10 rather than font.size.
  frame.beforeFooter = [&font](ReportCanvas& c) {
    c.GotoFooter();
    c.GotoY(c.LineTop() - 2 * kLineHeight);
    c.SetFont(font.name, 8);
    c.PrintLeft("* PV of N period's deposit after N periods.", 0.25);
    c.NewLine();
    c.PrintLeft("** PV of accumulated deposits through period N.", 0.25);
    c.NewLine();
    c.SetFont(font.name, 10);
  };
  // The right edges of the six columns. Headings and cells are both printed with PrintRight at
  // these x positions, so they line up.
  constexpr double kLabelAt = 0.75;
  constexpr double kDateAt = 1.8;
  constexpr double kAmountAt = 3.3;
  constexpr double kRunningAmountAt = 4.8;
  constexpr double kPresentValueAt = 6.3;
  constexpr double kRunningPresentValueAt = 7.8;
  // Starts a framed page and prints the two-line italic bold heading. It then draws a rule one
  // line height below the current line top, from 0.3 to 8.0, and moves down a line.
  const auto startPage = [&] {
    StartFramedPage(canvas, frame);
    canvas.SetFont(font.name, font.size);
    canvas.NewLine();
    canvas.SetBold(true);
    canvas.SetItalic(true);
    canvas.PrintRight("Per/Yr", kLabelAt);
    canvas.PrintRight("Date", kDateAt);
    canvas.PrintRight("Adjusted", kAmountAt);
    canvas.PrintRight("Running", kRunningAmountAt);
    canvas.PrintRight("* PV of a", kPresentValueAt);
    canvas.PrintRight("** Running", kRunningPresentValueAt);
    canvas.NewLine();
    canvas.PrintRight("Amount", kAmountAt);
    canvas.PrintRight("Amount", kRunningAmountAt);
    canvas.PrintRight("Deposit", kPresentValueAt);
    canvas.PrintRight("PV", kRunningPresentValueAt);
    canvas.SetBold(false);
    canvas.SetItalic(false);
    canvas.DrawLine(0.3, canvas.LineTop() + kLineHeight, 8.0, canvas.LineTop() + kLineHeight);
    canvas.NewLine();
  };
  // Money with two decimals and no padding, because PrintRight does the alignment.
  const auto money = [&](double value) { return FormatLine("%0.2m", {value}, facts); };
  startPage();
  for (const PVRow& row : m_rows) {
    canvas.PrintRight(FormatLine("%6s", {row.Label}, facts), kLabelAt);
    canvas.PrintRight(Services().masks.DateText(row.Date), kDateAt);
    canvas.PrintRight(money(row.Payment), kAmountAt);
    canvas.PrintRight(money(row.CumulativePayments), kRunningAmountAt);
    canvas.PrintRight(money(row.PresentValue), kPresentValueAt);
    canvas.PrintRight(money(row.CumulativePresentValue), kRunningPresentValueAt);
    canvas.NewLine();
    // After each row, a page with fewer than kPageBreakLines lines left is replaced by a new
    // framed page with fresh headings.
    if (canvas.LinesLeft() < kPageBreakLines) {
      startPage();
    }
  }
}

// ---- Files ----------------------------------------------------------------------

namespace {

// The file's values and rows. Choices are list positions.
struct PvsFileImage {
  // Choices are stored as list positions (frequency and compounding); the rate basis and total
  // cash flows are not part of the file.
  double amount = 0;
  std::int32_t periods = 0;
  DayNumber startDate = 0;
  std::int32_t frequency = 0;
  std::int32_t compounding = 0;
  double rate = 0;
  double presentValue = 0;
  double years = 0;
  PvSeriesModel::RowList rows;
};

// The header after its type name and version.
struct PvsHeaderLayout {
  using Record = PvsFileImage;
  // The bytes this layout owns: the 64-byte header minus the generic type-name and version part.
  static constexpr std::size_t kSize = kHeaderSize - kDataFileHeaderSize;

  template <class Fields, class Image>
  static void Describe(Fields& v, Image& image) {
    // Pads so the amount starts at byte 24 of the file. Taking the sizes from the names (8, 2 + 2
    // reserved, 4, 2, 2, 4, 8, 8), the fields end at 24 + 40 = 64 = kHeaderSize.
    v.Reserved(24 - kDataFileHeaderSize);
    v.Double(image.amount);
    // Periods are written in 16 bits, which holds kMaxPeriods of 9999.
    v.Int16(image.periods);
    v.Reserved(2);
    v.Int32(image.startDate);
    v.Int16(image.frequency);
    v.Int16(image.compounding);
    // The rate is written with the Single field type, so it is stored at less than double
    // precision.
    v.Single(image.rate);
    v.Double(image.presentValue);
    v.Double(image.years);
  }
};

}  // namespace

void PvSeriesModel::SaveToFile(const std::filesystem::path& path) const {
  const CalculationRecord& r = Calculation;
  PvsFileImage image{
      .amount = r.Real(f::Amount),
      // The file holds the schedule its rows make.
      .periods = m_rows.empty() ? r.Integer(f::TotalPeriods) : static_cast<std::int32_t>(m_rows.size() - 1),
      .startDate = r.Date(f::StartDate),
      .frequency = r.Choice(f::Frequency),
      .compounding = r.Choice(f::Compounding),
      .rate = r.Real(f::Rate),
      .presentValue = r.Real(f::PresentValue),
      .years = r.Real(f::TotalYears),
      .rows = m_rows,
  };
  BinaryWriter w;
  // Header, then the header record, then the rows. No row count is written; the loader takes the
  // number of rows from periods.
  WriteDataFileHeader(w, kTypeName, kVersion);
  WriteRecord<PvsHeaderLayout>(w, image);
  // These are the image's copies, so m_rows keeps the schedule code that this loop overwrites with
  // the list position.
  for (PVRow& row : image.rows) {
    // The rows carry the page's frequency and compounding positions.
    row.PaymentPeriod = static_cast<std::uint8_t>(image.frequency);
    row.Compounding = static_cast<std::uint8_t>(image.compounding);
    WritePVRow(w, row);
  }
  // Atomic, so an old file is replaced only when the whole write succeeded.
  SaveFileAtomically(path, w.Bytes(), Services().fileSync);
}

namespace {

// A row's cell as the grid shows it.
FieldValue CellOf(const PVRow& r, std::size_t column) {
  // Only one member of the value is set per column. The date is a day number in integer.
  FieldValue value;
  switch (column) {
    case LabelColumn:
      value.text = r.Label;
      break;
    case DateColumn:
      value.integer = r.Date;
      break;
    case AmountColumn:
      value.number = r.Payment;
      break;
    case RunningAmountColumn:
      value.number = r.CumulativePayments;
      break;
    case PresentValueColumn:
      value.number = r.PresentValue;
      break;
    case RunningPresentValueColumn:
      value.number = r.CumulativePresentValue;
      break;
    default:
      // Reached by Value for a column of 6 or more.
      throw std::out_of_range("a present value schedule has six columns");
  }
  return value;
}

}  // namespace

void PvSeriesModel::LoadFromFile(const std::filesystem::path& path) {
  // Reads at most kMaxFileBytes, with a callback that raises 412.
  const std::vector<std::uint8_t> bytes =
      ReadCalculatorFile(path, kMaxFileBytes, [] { RaiseFinanceError(412); });
  PvsFileImage image = ParseCalculatorFile(
      bytes,
      [](BinaryReader& reader) {
        // Only the "PVS" type name and version 1.0 are accepted.
        CheckDataFileHeader(reader, kTypeName, {kVersion});
        PvsFileImage parsed = ReadRecord<PvsHeaderLayout>(reader);
        // The rows after the header are read against parsed.periods; per the header's contract,
        // there must be none or exactly periods + 1.
        parsed.rows =
            ReadUncountedRows(reader, kPVRowSize, parsed.periods, &ReadPVRow, [] { RaiseFinanceError(412); });
        return parsed;
      },
      [] { RaiseFinanceError(412); });

  // Every value must be one the page can hold; otherwise nothing changes.
  CalculationRecord loaded = Calculation;
  // Values go into a copy, so Calculation is untouched until every check has passed.
  try {
    loaded.SetReal(f::Amount, image.amount);
    loaded.SetInteger(f::TotalPeriods, image.periods);
    loaded.SetDate(f::StartDate, image.startDate);
    loaded.SetChoice(f::Frequency, image.frequency);
    loaded.SetChoice(f::Compounding, image.compounding);
    loaded.SetReal(f::Rate, image.rate);
    loaded.SetResult(f::PresentValue, image.presentValue);
    loaded.SetResult(f::TotalYears, image.years);
  } catch (const std::exception&) {
    // Any std::exception from a setter, such as a value the record rejects, becomes 412.
    RaiseFinanceError(412);
  }
  // A value the setters accepted but that does not fit its field's spec also becomes 412.
  if (FirstValueThatDoesNotFit(loaded)) {
    RaiseFinanceError(412);
  }
  // The rows as this program writes them: the page's frequency and
  // compounding, every cell within its column, the year numbers as the
  // labelling counts them.
  PvSeriesModel::RowList& rows = image.rows;
  // Compares against list positions, as SaveToFile writes them, not against the model's position +
  // 1 code.
  const bool choicesAgree = std::all_of(rows.begin(), rows.end(), [&image](const PVRow& row) {
    return row.PaymentPeriod == image.frequency && row.Compounding == image.compounding;
  });
  if (!choicesAgree || !RowsFitTheirColumns(kColumns, rows, &CellOf)) {
    RaiseFinanceError(412);
  }
  // In the model the rows hold the schedule's payment-period code.
  for (PVRow& row : rows) {
    // Turns the list position back into the schedule's code, as Initialize does. For example,
    // position 5 becomes 6.
    row.PaymentPeriod = static_cast<std::uint8_t>(image.frequency + 1);
  }
  // Commits the record and the rows together, after all checks.
  Calculation = std::move(loaded);
  m_rows = std::move(rows);
}

// ---- Row source -------------------------------------------------------------------

PvSeriesScheduleRows::PvSeriesScheduleRows(const PvSeriesModel& model)
    : ScheduleRows(kColumns, model.Services().masks, model.Services().facts), m_model(model) {}

std::size_t PvSeriesScheduleRows::RowCount() const {
  // Reads the model's current rows on each call, so a Recompute is seen without rebuilding the
  // source.
  return m_model.Rows().size();
}

FieldValue PvSeriesScheduleRows::Value(std::size_t row, std::size_t column) const {
  // at() throws std::out_of_range for a row past the end, and CellOf throws for a bad column.
  return CellOf(m_model.Rows().at(row), column);
}

std::vector<YearTab> PvSeriesScheduleRows::YearTabs() const {
  // Builds the year tabs from the rows' year numbers.
  return YearTabsByYearNumber(m_model.Rows());
}

}  // namespace quandrel
