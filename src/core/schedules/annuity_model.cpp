/*
 * Defines the annuity calculator: its input and result fields, its defaults, the columns of its
 * schedule grid and its data file, and the model that computes, copies, prints, saves and loads
 * the schedule. Compute and Recompute load an AnnuitySchedule from the calculation record, run it,
 * and copy its totals into a record and its rows into m_rows. The reset and apply methods edit a
 * copy of m_rows and pass it to Recompute. The copy, paper and grid code all read m_rows together
 * with the record. LoadFromFile checks a whole file in copies before it replaces either of them.
 */
#include "core/schedules/annuity_model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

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
#include "core/schedules/cash_flow_rows.h"

namespace quandrel {
namespace {

namespace f = annuity_field;

constexpr std::string_view kRateMask = "##.####";
constexpr std::string_view kPercentMask = "##.#";
constexpr std::string_view kTotalMask = "$#,###,###,###.##";
constexpr ChoiceItems kFrequencies{ChoiceList::PaymentPeriods};
constexpr ChoiceItems kCompoundings{ChoiceList::CompoundingPeriods};
constexpr ChoiceItems kBases{ChoiceList::RateBases};
constexpr ChoiceItems kMethods{ChoiceList::PaymentTimings};
// The frequency field holds a list position, and SetScheduleInputs passes that position plus one.
// The default position is therefore one less than compounding::Monthly, so the schedule receives
// the monthly value.
constexpr int kMonthlyPayments = compounding::Monthly - 1;

constexpr FieldSpec kRate = RateInput(f::AnnualRate, "Initial Annual &Rate? (%):", kRateMask).Help(2701);
constexpr FieldSpec kFrequency =
    ChoiceOf(f::Frequency, "Cash Flow Frequency?:", kFrequencies, kMonthlyPayments).Help(2702);
constexpr FieldSpec kCompounding =
    ChoiceOf(f::Compounding, "Co&mpounding Period?:", kCompoundings, compounding::Monthly).Help(2703);
constexpr FieldSpec kMethod = ChoiceOf(f::PaymentMethod, "P&ayment Method?:", kMethods).Help(2705);

constexpr FieldSpec kFields[] = {
    MoneyInput(f::PresentValue, "Present &Value?:").Help(2706),
    MoneyInput(f::Withdrawal, "Deposit / &Withdrawal (-)?:").Help(2707),
    DateInput(f::StartDate, "S&tarting Date?:").Help(2708),
    kRate,
    kFrequency,
    kCompounding,
    ChoiceOf(f::RateBasis, "Rate &Basis?:", kBases).Help(2704),
    kMethod,
    RateInput(f::InflationRate, "Inflation Rate? (%):", kPercentMask).Help(2709),
    RateInput(f::TaxRate, "Marginal Tax Rate (%)?:", kPercentMask).Help(2710),
    MoneyResult(f::NetCashFlow, "Net Cash Flow:", kTotalMask),
    MoneyResult(f::InterestEarned, "Interest Earned:", kTotalMask),
    MoneyResult(f::AfterTax, "Total After Tax Withdrawal?:", kTotalMask),
    // Room for 99 years of daily periods (36,135), wider than four digits.
    NumberResult(f::CashFlows, "Number of Cash Flows:", "iii,iii", FieldType::Int32),
    NumberResult(f::TotalYears, "Total Years:", "##.#", FieldType::Single),
    {.id = f::EndingDate,
     .caption = "Ending Date:",
     .kind = FieldKind::Result,
     .type = FieldType::Date,
     .mask = kDateMask,
     .maskKind = MaskedField::Date,
     .stored = false},
    Sentence(f::Status),
};

// Each local default copies a field spec, gives it the caption used on the defaults page, and
// stores it under that same caption.
constexpr FieldSpec kLocalDefaults[] = {
    LocalDefaultOf(kRate, "DefaultAnnualRate")
        .Relabelled("Annual &Rate? (%):")
        .StoredAs("Annual &Rate? (%):"),
    LocalDefaultOf(kCompounding, "DefaultCompounding")
        .Relabelled("Compounding Perio&d?:")
        .StoredAs("Compounding Perio&d?:"),
    LocalDefaultOf(kFrequency, "DefaultFrequency")
        .Relabelled("Payme&nt Period?:")
        .StoredAs("Payme&nt Period?:"),
    LocalDefaultOf(kMethod, "DefaultPaymentMethod")
        .Relabelled("Payment &Method?:")
        .StoredAs("Payment &Method?:"),
};

// Only the rate, the compounding and the frequency take global defaults from the settings.
constexpr GlobalDefaultSpec kGlobalDefaults[] = {
    {.target = f::AnnualRate, .setting = Setting::DefaultAnnualRate},
    {.target = f::Compounding, .setting = Setting::DefaultCompounding},
    {.target = f::Frequency, .setting = Setting::DefaultPaymentPeriod},
};

// ---- The grid's columns ------------------------------------------------------------

constexpr std::string_view kAmountMask = "###,###,###.##";
// The order must match the Column enum below, because CellOf and Totals address the columns by
// those positions.
constexpr ScheduleColumn kColumns[] = {
    {.heading = "Per/Yr", .type = FieldType::Text},
    {.heading = "Date", .type = FieldType::Date, .maskKind = MaskedField::Date},
    // The withdrawal grows by the annual increase, the balance and the
    // interest with the rate: every amount accumulates.
    {.heading = "Deposit / Withdrawal", .mask = kAmountMask, .accumulates = true},
    {.heading = "Rate", .mask = kRateMask},
    {.heading = "Interest Earned", .mask = kAmountMask, .accumulates = true},
    {.heading = "Running Interest", .mask = kAmountMask, .accumulates = true},
    {.heading = "Net Cash Flow", .mask = kAmountMask, .accumulates = true},
    {.heading = "Balance", .mask = kAmountMask, .accumulates = true},
    {.heading = "Net After Est. Tax", .mask = kAmountMask, .accumulates = true},
};
// Positions into kColumns: nine, from 0 to 8. CellOf throws for any other value.
enum Column : std::size_t {
  LabelColumn,
  DateColumn,
  WithdrawalColumn,
  RateColumn,
  InterestColumn,
  RunningInterestColumn,
  NetCashFlowColumn,
  BalanceColumn,
  AfterTaxColumn
};

std::unique_ptr<ScheduleRows> MakeRows(const CalculatorModel& model) {
  // The reference cast throws std::bad_cast when the model is not an AnnuityModel.
  return std::make_unique<AnnuityScheduleRows>(dynamic_cast<const AnnuityModel&>(model));
}
std::vector<std::vector<FieldValue>> RowValues(const CalculatorModel& model) {
  // A short-lived row source is built just to read every cell; it refers to the model, so the
  // model must outlive the call.
  return MakeRows(model)->AllValues();
}

constexpr std::string_view kTypeName = "Annuity";
constexpr DataFileVersion kVersion{1, 0};
constexpr std::size_t kHeaderSize = 128;
// The most rows: the start row and 99 years of daily periods, with room.
constexpr std::size_t kMaxRows = 99 * 366 + 2;
// The largest file accepted: the 128-byte header plus 36,236 rows of kAnnuityRowSize bytes.
// LoadFromFile passes it to ReadCalculatorFile as a cap.
constexpr std::size_t kMaxFileBytes = kHeaderSize + kMaxRows * kAnnuityRowSize;

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Present Value", "100000"},
    {"Deposit / Withdrawal (-)", "-1000"},
    {"Initial Annual Rate (%)", "6"},
};

// Ties the field tables, defaults, report kind, factory, schedule mapping and file handlers
// together. Every model is built on this one definition.
const CalculatorDefinition kDefinition{
    .title = kAnnuityTitle,
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .globalDefaults = kGlobalDefaults,
    .helpTopic = 135,
    .optionsHelpTopic = 301,
    .reportKind = ReportKind::AnnuityCalc,
    .create = &MakeModel<AnnuityModel>,
    .example = kExample,
    .mapping = {.schedule = {.columns = kColumns, .rows = &RowValues, .source = &MakeRows, .ownPage = true},
                .dataFile = {.typeName = kTypeName,
                             .load = &LoadModelFile<AnnuityModel>,
                             .save = &SaveModelFile<AnnuityModel>,
                             .extension = "aty",
                             .description = "Annuity Schedule"}},
};

// Reads a stored real field and widens it to Extended for the schedule's inputs.
Extended Percent(const CalculationRecord& r, std::string_view id) {
  return static_cast<Extended>(r.Real(id));
}

}  // namespace

const CalculatorDefinition& AnnuityModel::Definition() {
  return kDefinition;
}

AnnuityModel::AnnuityModel(const ModelServices& services) : CalculatorModel(kDefinition, services) {}

int AnnuityModel::PaymentsPerYear() const {
  // The qualified name calls the free function with the frequency's list position; it does not
  // recurse into this member.
  return quandrel::PaymentsPerYear(Calculation.Choice(f::Frequency));
}

// ---- Computing ------------------------------------------------------------------

void AnnuityModel::SetScheduleInputs(AnnuitySchedule& schedule) const {
  const CalculationRecord& r = Calculation;
  // The twice-monthly rule is set from the settings before SetInputs, together with the other
  // inputs.
  schedule.TwiceMonthlyRule = Services().settings.DefaultTwiceMonthlyDays();
  // Only the frequency is shifted by one; the basis, method and compounding go in as list
  // positions. The two amounts are converted to Currency.
  schedule.SetInputs(r.Date(f::StartDate), r.Choice(f::Frequency) + 1, r.Choice(f::RateBasis),
                     r.Choice(f::PaymentMethod), r.Choice(f::Compounding), Percent(r, f::TaxRate),
                     Percent(r, f::InflationRate), Percent(r, f::AnnualRate),
                     Currency::FromDouble(r.Real(f::Withdrawal)),
                     Currency::FromDouble(r.Real(f::PresentValue)));
}

// Writes into the record it is given, not into Calculation, so Recompute can fill a copy.
void AnnuityModel::TakeResults(const AnnuitySchedule& schedule, CalculationRecord& record) const {
  record.SetResult(f::NetCashFlow, schedule.TotalWithdrawn().ToExtended());
  record.SetResult(f::InterestEarned, schedule.TotalInterest().ToExtended());
  record.SetResult(f::AfterTax, schedule.TotalWithdrawnAfterTax().ToExtended());
  record.SetInteger(f::CashFlows, schedule.Periods());
  record.SetResult(f::TotalYears, schedule.Years());
  record.SetDate(f::EndingDate, schedule.LastDate());
  record.SetText(f::Status, schedule.Status());
}

void AnnuityModel::Compute() {
  AnnuitySchedule schedule;
  SetScheduleInputs(schedule);
  schedule.Calculate();
  // Compute writes the results straight into Calculation; the rows are taken only after that
  // succeeds.
  TakeResults(schedule, Calculation);
  m_rows = schedule.Rows;
}

// The edited rows replace the schedule's own rows for Recalculate.
void AnnuityModel::Recompute(RowList edited) {
  AnnuitySchedule schedule;
  SetScheduleInputs(schedule);
  schedule.Recalculate(edited);
  // Results go into a copy first: if anything throws, Calculation and m_rows both stay as they
  // were.
  CalculationRecord record = Calculation;
  TakeResults(schedule, record);
  Calculation = std::move(record);
  m_rows = schedule.Rows;
}

void AnnuityModel::ResetWithdrawals() {
  // With no schedule computed there is nothing to reset, and nothing is recomputed.
  if (m_rows.empty()) {
    return;
  }
  RowList edited = m_rows;
  for (AnnuityRow& row : edited) {
    // Every row gets the current input withdrawal, which undoes any per-row edits.
    row.Withdrawal = Calculation.Real(f::Withdrawal);
  }
  Recompute(std::move(edited));
}

void AnnuityModel::ResetRates() {
  // As with withdrawals, a missing schedule makes this a no-op.
  if (m_rows.empty()) {
    return;
  }
  RowList edited = m_rows;
  for (AnnuityRow& row : edited) {
    // Every row's rate goes back to the initial annual rate input.
    row.Rate = Calculation.Real(f::AnnualRate);
  }
  Recompute(std::move(edited));
}

void AnnuityModel::ApplyAmountsAndRates(std::span<const double> amounts, std::span<const double> rates) {
  // Unlike the resets, this runs even with no rows and then recomputes an empty list.
  RowList edited = m_rows;
  // Only as many rows as both lengths allow are changed. For example, 10 rows and 3 amounts change
  // rows 0 to 2 and keep the rest; extra amounts past the last row are ignored.
  for (std::size_t k = 0; k < edited.size() && k < amounts.size(); ++k) {
    edited[k].Withdrawal = amounts[k];
  }
  for (std::size_t k = 0; k < edited.size() && k < rates.size(); ++k) {
    edited[k].Rate = rates[k];
  }
  Recompute(std::move(edited));
}

void AnnuityModel::Reset() {
  // The rows are cleared first, so nothing prints or copies from an earlier schedule after the
  // reset.
  m_rows.clear();
  CalculatorModel::Reset();
}

// ---- Copy ---------------------------------------------------------------------

namespace {

std::string Label(const CalculationRecord& r, std::string_view id) {
  // The field's current caption without its accelerator marker, so labels follow any relabelling.
  return StripAccelerator(r.Captions[r.IndexOf(id)]);
}

}  // namespace

std::string AnnuityModel::CopyText() const {
  // The choice between the two copies depends only on whether the schedule is shown.
  return m_scheduleShown ? ScheduleCopyText() : SummaryCopyText();
}

// Builds fixed-width text: two label/value pairs per line, padded by the widths in each pattern,
// the halves joined by two tabs, lines ending in CRLF.
std::string AnnuityModel::SummaryCopyText() const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  const std::string start = Services().masks.DateText(r.Date(f::StartDate));
  const std::string ending = Services().masks.DateText(r.Date(f::EndingDate));
  std::string text = Title() + "\r\n\r\n";
  const auto pair = [&](std::string_view left, std::initializer_list<FormatArg> leftArgs,
                        std::string_view right, std::initializer_list<FormatArg> rightArgs) {
    // Each half is formatted on its own, so the left half's trailing tabs stay between the two
    // pairs.
    text += FormatLine(left, leftArgs, facts) + FormatLine(right, rightArgs, facts);
  };
  pair("%-25s %16.2m\t\t", {Label(r, f::PresentValue), r.Real(f::PresentValue)}, "%-27s %14.2m\r\n",
       {Label(r, f::Withdrawal), r.Real(f::Withdrawal)});
  pair("%-25s %16s\t\t", {Label(r, f::StartDate), start}, "%-25s %16.4n\r\n",
       {Label(r, f::AnnualRate), r.Real(f::AnnualRate)});
  pair("%-25s %16s\t\t", {Label(r, f::Frequency), r.ChoiceText(f::Frequency)}, "%-25s %16s\r\n",
       {Label(r, f::Compounding), r.ChoiceText(f::Compounding)});
  pair("%-25s %16s\t\t", {Label(r, f::RateBasis), r.ChoiceText(f::RateBasis)}, "%-25s %16s\r\n",
       {Label(r, f::PaymentMethod), r.ChoiceText(f::PaymentMethod)});
  pair("%-25s %16.1n\t\t", {Label(r, f::InflationRate), r.Real(f::InflationRate)}, "%-25s %16.1n\r\n\r\n",
       {Label(r, f::TaxRate), r.Real(f::TaxRate)});
  pair("%-25s %16.2m\t\t", {Label(r, f::NetCashFlow), r.Real(f::NetCashFlow)}, "%-25s %16.2m\r\n",
       {Label(r, f::InterestEarned), r.Real(f::InterestEarned)});
  // Uses a shorter literal label than the field's caption. The cash flow count is passed as a
  // double because the numeric pattern formats reals.
  pair("%-25s %16.2m\t\t", {std::string("After Tax Withdrawal:"), r.Real(f::AfterTax)}, "%-25s %16.0n\r\n",
       {Label(r, f::CashFlows), static_cast<double>(r.Integer(f::CashFlows))});
  pair("%-25s %16.1n\t\t", {Label(r, f::TotalYears), r.Real(f::TotalYears)}, "%-25s %16s\r\n",
       {Label(r, f::EndingDate), ending});
  // The status sentence is added under a blank line only when there is one.
  if (!r.Text(f::Status).empty()) {
    text += "\r\n" + r.Text(f::Status) + "\r\n";
  }
  return text;
}

// Builds tab-separated text: label/value pairs without padding, then two heading lines and one
// line per schedule row, ready to paste into a spreadsheet.
std::string AnnuityModel::ScheduleCopyText() const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  const auto field = [&](std::string_view pattern, std::initializer_list<FormatArg> args) {
    return FormatLine(pattern, args, facts);
  };
  std::string text = Title() + "\r\n\r\n";
  text += field("%s\t%0.2m\t\t", {Label(r, f::PresentValue), r.Real(f::PresentValue)}) +
          field("%s\t%0.2m\r\n", {Label(r, f::Withdrawal), r.Real(f::Withdrawal)});
  text += field("%s\t%s\t\t", {Label(r, f::StartDate), Services().masks.DateText(r.Date(f::StartDate))}) +
          field("%s\t%0.4n\r\n", {Label(r, f::AnnualRate), r.Real(f::AnnualRate)});
  text += field("%s\t%s\t\t", {Label(r, f::Frequency), r.ChoiceText(f::Frequency)}) +
          field("%s\t%s\r\n", {Label(r, f::Compounding), r.ChoiceText(f::Compounding)});
  text += field("%s\t%s\t\t", {Label(r, f::RateBasis), r.ChoiceText(f::RateBasis)}) +
          field("%s\t%s\r\n", {Label(r, f::PaymentMethod), r.ChoiceText(f::PaymentMethod)});
  text += field("%s\t%0.1n\t\t", {Label(r, f::InflationRate), r.Real(f::InflationRate)}) +
          field("%s\t%0.1n\r\n\r\n", {Label(r, f::TaxRate), r.Real(f::TaxRate)});
  text += field("%s\t%0.2m\t\t", {Label(r, f::NetCashFlow), r.Real(f::NetCashFlow)}) +
          field("%s\t%0.2m\r\n", {Label(r, f::InterestEarned), r.Real(f::InterestEarned)});
  text += field("%s\t%0.2m\t\t", {std::string("After Tax Withdrawal:"), r.Real(f::AfterTax)}) +
          field("%s\t%d\r\n", {Label(r, f::CashFlows), r.Integer(f::CashFlows)});
  text += field("%s\t%0.1n\t\t", {Label(r, f::TotalYears), r.Real(f::TotalYears)}) +
          field("%s\t%s\r\n\r\n\r\n",
                {Label(r, f::EndingDate), Services().masks.DateText(r.Date(f::EndingDate))});
  // Tabs place the heading words over the columns of the next line: five tabs put "Total" over
  // "Interest" (column 5), the next "Total" over "Withdrawal", and two more put "Total Withdrawal"
  // over "After Taxes".
  text += "\t\t\t\t\tTotal\tTotal\t\tTotal Withdrawal\r\n";
  text += "Per/Yr\tDate\t(Withdrawal)\tRate\tInterest Earned\tInterest\tWithdrawal\tBalance\tAfter Taxes\r\n";
  for (const AnnuityRow& row : m_rows) {
    // The values follow the heading order; the "Withdrawal" column carries the running total of
    // withdrawals, not the period's amount.
    text += field("%-5s\t%10s\t%15.2m\t%6n\t%15.2m\t%15.2m\t%17.2m\t%15.2m\t%15.2m\r\n",
                  {row.Label, Services().masks.DateText(row.Date), row.Withdrawal, row.Rate, row.Interest,
                   row.CumulativeInterest, row.CumulativeWithdrawals, row.Balance, row.CumulativeAfterTax});
  }
  return text;
}

// ---- Paper ----------------------------------------------------------------------

void AnnuityModel::PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  const SettingsStore& settings = Services().settings;
  // With no lines, this only opens the report, sets the font and tabs and prints the title. The
  // tabs are cleared next because everything below is placed at absolute positions.
  PrintCalculatorReport(canvas, font, paperWidth, Title(), {});
  canvas.ClearTabs();
  constexpr double kFirstLabel = 0.5;
  constexpr double kFirstValue = 3.75;
  constexpr double kSecondLabel = 4.5;
  constexpr double kSecondValue = 7.9;
  // Prints two label/value pairs on one line: labels left-aligned at 0.5 and 4.5, values
  // right-aligned against 3.75 and 7.9.
  const auto pair = [&](const std::string& leftLabel, const std::string& leftValue,
                        const std::string& rightLabel, const std::string& rightValue) {
    canvas.PrintLeft(leftLabel, kFirstLabel);
    canvas.PrintRight(leftValue, kFirstValue);
    canvas.PrintLeft(rightLabel, kSecondLabel);
    canvas.PrintRight(rightValue, kSecondValue);
    canvas.NewLine();
  };
  const auto money = [&](std::string_view id) { return FormatLine("%0.2m", {r.Real(id)}, facts); };
  const auto number = [&](std::string_view id, std::string_view pattern) {
    return FormatLine(pattern, {r.Real(id)}, facts);
  };
  pair(Label(r, f::PresentValue), money(f::PresentValue), Label(r, f::Withdrawal), money(f::Withdrawal));
  pair(Label(r, f::StartDate), Services().masks.DateText(r.Date(f::StartDate)), Label(r, f::AnnualRate),
       number(f::AnnualRate, "%0.4n"));
  pair(Label(r, f::Frequency), r.ChoiceText(f::Frequency), Label(r, f::Compounding),
       r.ChoiceText(f::Compounding));
  pair(Label(r, f::RateBasis), r.ChoiceText(f::RateBasis), Label(r, f::PaymentMethod),
       r.ChoiceText(f::PaymentMethod));
  pair(Label(r, f::InflationRate), number(f::InflationRate, "%0.1n"), Label(r, f::TaxRate),
       number(f::TaxRate, "%0.1n"));
  canvas.NewLine();
  pair(Label(r, f::NetCashFlow), money(f::NetCashFlow), Label(r, f::InterestEarned),
       money(f::InterestEarned));
  // The same shorter label as the copies; the cash flow count is formatted as an integer.
  pair("After Tax Withdrawal:", money(f::AfterTax), Label(r, f::CashFlows),
       FormatLine("%0d", {r.Integer(f::CashFlows)}, facts));
  pair(Label(r, f::TotalYears), number(f::TotalYears, "%0.1n"), Label(r, f::EndingDate),
       Services().masks.DateText(r.Date(f::EndingDate)));
  if (!r.Text(f::Status).empty()) {
    canvas.NewLine();
    canvas.PrintLeft(r.Text(f::Status), kFirstLabel);
    canvas.NewLine();
  }
  canvas.NewLine();
  canvas.NewLine();
  const std::string phoneExtension = settings.AccountExtension();
  // Unlike AccountBlockLines, every line is printed even when blank. The name is not trimmed, and
  // city, state and zip are joined by single spaces.
  const std::pair<std::string, std::string> preparer[] = {
      {"Prepared For:",
       PreparedForName(settings.AccountFirstName(), settings.AccountInitial(), settings.AccountLastName())},
      {"Business:", settings.AccountBusiness()},
      {"Address:", settings.AccountAddress1()},
      {"", settings.AccountAddress2()},
      {"", settings.AccountCity() + " " + settings.AccountState() + " " + settings.AccountZip()},
      {"Phone1:", settings.AccountPhone1()},
      {"Phone2:", settings.AccountPhone2()},
      {"Ext:", phoneExtension},
      {"Prepared By:", settings.Preparer()},
  };
  for (const auto& [label, value] : preparer) {
    canvas.PrintLeft(label, kFirstLabel);
    // Values start 1.25 inches to the right of the labels.
    canvas.PrintLeft(value, kFirstLabel + 1.25);
    canvas.NewLine();
  }
}

void AnnuityModel::PrintSchedule(ReportCanvas& canvas, const FontSpec& font) const {
  const LocaleFacts& facts = Services().facts;
  const SettingsStore& settings = Services().settings;
  PageFrame frame;
  // The frame's left edge differs from PageFrame's default; the page text has two spaces after the
  // colon.
  frame.left = 0.25;
  frame.right = 7.9;
  frame.title = Title();
  frame.pageText = "Page:  %d";
  frame.preparedFor =
      PreparedForName(settings.AccountFirstName(), settings.AccountInitial(), settings.AccountLastName());
  frame.preparer = settings.Preparer();
  frame.preparedOn = Services().masks.DateText(Today());
  // Checked before each row, this leaves room for a rate-change line, the row itself, an annual
  // total and the blank line after it.
  constexpr int kPageBreakLines = 7;
  // Right edges of the columns.
  constexpr double kLabelAt = 0.75;
  constexpr double kDateAt = 1.75;
  constexpr double kWithdrawalAt = 3.0;
  constexpr double kInterestAt = 4.25;
  constexpr double kBalanceAt = 5.65;
  constexpr double kTotalInterestAt = 6.8;
  constexpr double kTotalWithdrawalAt = 7.9;

  // Used for every page: sets the font again, draws the frame, skips two lines, then prints three
  // bold italic heading lines. The last heading line leaves the first row as the current line.
  const auto startPage = [&] {
    canvas.SetFont(font.name, font.size);
    StartFramedPage(canvas, frame);
    canvas.NewLine();
    canvas.NewLine();
    canvas.SetBold(true);
    canvas.SetItalic(true);
    canvas.PrintRight("Deposit/", kWithdrawalAt);
    canvas.PrintRight("Interest", kInterestAt);
    canvas.PrintRight("Running", kBalanceAt);
    canvas.PrintRight("Total", kTotalInterestAt);
    canvas.PrintRight("Total", kTotalWithdrawalAt);
    canvas.NewLine();
    // This second "Deposit/" sits under "Total" in the last column, so that column reads "Total
    // Deposit/(Withdrawal)".
    canvas.PrintRight("Deposit/", kTotalWithdrawalAt);
    canvas.NewLine();
    canvas.PrintRight("Per/Yr", kLabelAt);
    canvas.PrintRight("Date", kDateAt);
    canvas.PrintRight("(Withdrawal)", kWithdrawalAt);
    canvas.PrintRight("Earned", kInterestAt);
    canvas.PrintRight("Balance", kBalanceAt);
    canvas.PrintRight("Interest", kTotalInterestAt);
    canvas.PrintRight("(Withdrawal)", kTotalWithdrawalAt);
    canvas.SetBold(false);
    canvas.SetItalic(false);
    canvas.NewLine();
  };
  const auto money = [&](double value) { return FormatLine("%0.2m", {value}, facts); };
  // The first page is started before the loop; as the canvas is still on page zero,
  // StartFramedPage opens the report.
  startPage();
  // These per-year sums go back to zero after each "Annual Totals:" line.
  double yearWithdrawals = 0;
  double yearInterest = 0;
  for (std::size_t k = 0; k < m_rows.size(); ++k) {
    const AnnuityRow& row = m_rows[k];
    if (canvas.LinesLeft() < kPageBreakLines) {
      startPage();
    }
    // A rate-change line never appears before the first row, only when a row's rate differs from
    // the one before it.
    if (k > 0 && row.Rate != m_rows[k - 1].Rate) {
      canvas.PrintLeft("Rate change:", kLabelAt - 0.5);
      canvas.PrintRight(FormatLine("%2.4n", {row.Rate}, facts), kWithdrawalAt);
      canvas.NewLine();
    }
    canvas.PrintRight(row.Label, kLabelAt);
    canvas.PrintRight(Services().masks.DateText(row.Date), kDateAt);
    canvas.PrintRight(money(row.Withdrawal), kWithdrawalAt);
    canvas.PrintRight(money(row.Interest), kInterestAt);
    canvas.PrintRight(money(row.Balance), kBalanceAt);
    canvas.PrintRight(money(row.CumulativeInterest), kTotalInterestAt);
    canvas.PrintRight(money(row.CumulativeWithdrawals), kTotalWithdrawalAt);
    canvas.NewLine();
    yearWithdrawals += row.Withdrawal;
    yearInterest += row.Interest;
    // A year ends at the last row or where the next row's year number differs. For example, rows
    // with years 1, 1, 2 get totals after the second row and after the third.
    const bool yearEnds = k + 1 == m_rows.size() || m_rows[k + 1].YearNumber != row.YearNumber;
    if (yearEnds) {
      canvas.SetBold(true);
      canvas.PrintLeft("Annual Totals:", kLabelAt - 0.5);
      canvas.PrintRight(money(yearWithdrawals), kWithdrawalAt);
      canvas.PrintRight(money(yearInterest), kInterestAt);
      canvas.SetBold(false);
      canvas.NewLine();
      canvas.NewLine();
      yearWithdrawals = 0;
      yearInterest = 0;
    }
  }
}

// ---- Files ----------------------------------------------------------------------

namespace {

// The file's values and rows. Choices are list positions.
struct AnnuityFileImage {
  double presentValue = 0;
  double withdrawal = 0;
  DayNumber startDate = 0;
  std::int32_t method = 0;
  std::int32_t frequency = 0;
  std::int32_t compounding = 0;
  double inflation = 0;
  double rate = 0;
  double totalWithdrawn = 0;
  double interestEarned = 0;
  double cashFlows = 0;
  double years = 0;
  DayNumber endingDate = 0;
  AnnuityModel::RowList rows;
};

// The header after its type name and version, up to the row count that
// precedes the rows.
struct AnnuityHeaderLayout {
  using Record = AnnuityFileImage;
  // What is left of the 128-byte header after the common type-and-version header and the 4-byte
  // row count.
  static constexpr std::size_t kSize = kHeaderSize - kDataFileHeaderSize - sizeof(std::int32_t);

  template <class Fields, class Image>
  static void Describe(Fields& v, Image& image) {
    // Pads so the present value starts at byte 24. Counting on, 24 + 100 bytes of fields and gaps
    // reach byte 124, and the row count fills 124 to 128.
    v.Reserved(24 - kDataFileHeaderSize);
    v.Double(image.presentValue);
    v.Double(image.withdrawal);
    v.Int32(image.startDate);
    // The three choices are kept as 32-bit integers in the image but stored as 16-bit values.
    v.Int16(image.method);
    v.Int16(image.frequency);
    v.Int16(image.compounding);
    v.Reserved(2);
    // Inflation and rate are stored as 4-byte singles, so they come back with single precision.
    v.Single(image.inflation);
    v.Single(image.rate);
    v.Reserved(20);
    v.Double(image.totalWithdrawn);
    v.Double(image.interestEarned);
    v.Double(image.cashFlows);
    v.Single(image.years);
    v.Int32(image.endingDate);
    v.Reserved(12);
  }
};

}  // namespace

void AnnuityModel::SaveToFile(const std::filesystem::path& path) const {
  const CalculationRecord& r = Calculation;
  // The results are taken from the record as they stand, so the file holds the totals of the last
  // computation.
  const AnnuityFileImage image{
      .presentValue = r.Real(f::PresentValue),
      .withdrawal = r.Real(f::Withdrawal),
      .startDate = r.Date(f::StartDate),
      .method = r.Choice(f::PaymentMethod),
      .frequency = r.Choice(f::Frequency),
      .compounding = r.Choice(f::Compounding),
      .inflation = r.Real(f::InflationRate),
      .rate = r.Real(f::AnnualRate),
      .totalWithdrawn = r.Real(f::NetCashFlow),
      .interestEarned = r.Real(f::InterestEarned),
      .cashFlows = static_cast<double>(r.Integer(f::CashFlows)),
      .years = r.Real(f::TotalYears),
      .endingDate = r.Date(f::EndingDate),
      .rows = m_rows,
  };
  BinaryWriter w;
  WriteDataFileHeader(w, kTypeName, kVersion);
  WriteRecord<AnnuityHeaderLayout>(w, image);
  // The row count follows the header layout, so the rows begin at byte 128.
  w.WriteInt32(static_cast<std::int32_t>(image.rows.size()));
  for (const AnnuityRow& row : image.rows) {
    WriteAnnuityRow(w, row);
  }
  // The whole image is built in memory before anything is written to the path.
  SaveFileAtomically(path, w.Bytes(), Services().fileSync);
}

namespace {

// A row's cell as the grid shows it.
FieldValue CellOf(const AnnuityRow& r, std::size_t column) {
  FieldValue value;
  switch (column) {
    case LabelColumn:
      value.text = r.Label;
      break;
    case DateColumn:
      value.integer = r.Date;
      // The date goes in the integer slot as its day number.
      break;
    case WithdrawalColumn:
      value.number = r.Withdrawal;
      break;
    case RateColumn:
      value.number = r.Rate;
      break;
    case InterestColumn:
      value.number = r.Interest;
      break;
    case RunningInterestColumn:
      value.number = r.CumulativeInterest;
      break;
    case NetCashFlowColumn:
      value.number = r.CumulativeWithdrawals;
      break;
    case BalanceColumn:
      value.number = r.Balance;
      break;
    case AfterTaxColumn:
      value.number = r.CumulativeAfterTax;
      break;
    default:
      // Only the nine Column positions have a cell.
      throw std::out_of_range("an annuity schedule has nine columns");
  }
  return value;
}

}  // namespace

void AnnuityModel::LoadFromFile(const std::filesystem::path& path) {
  // Files larger than kMaxFileBytes, or that cannot be read, raise finance error 412.
  const std::vector<std::uint8_t> bytes =
      ReadCalculatorFile(path, kMaxFileBytes, [] { RaiseFinanceError(412); });
  AnnuityFileImage image = ParseCalculatorFile(
      bytes,
      [](BinaryReader& reader) {
        // Only the one version, 1.0, is accepted.
        CheckDataFileHeader(reader, kTypeName, {kVersion});
        AnnuityFileImage parsed = ReadRecord<AnnuityHeaderLayout>(reader);
        // The count is checked against the bytes that follow before
        // anything is allocated.
        const std::size_t count = reader.ReadCount(kAnnuityRowSize);
        parsed.rows.reserve(count);
        for (std::size_t k = 0; k < count; ++k) {
          parsed.rows.push_back(ReadAnnuityRow(reader));
        }
        return parsed;
      },
      [] { RaiseFinanceError(412); });

  // Every value must be one the page can hold; otherwise nothing changes.
  CalculationRecord loaded = Calculation;
  // Each setter may reject a value; any coded error or standard exception becomes error 412, so
  // callers see a single code.
  try {
    loaded.SetReal(f::PresentValue, image.presentValue);
    loaded.SetReal(f::Withdrawal, image.withdrawal);
    loaded.SetDate(f::StartDate, image.startDate);
    loaded.SetChoice(f::PaymentMethod, image.method);
    loaded.SetChoice(f::Frequency, image.frequency);
    loaded.SetChoice(f::Compounding, image.compounding);
    loaded.SetReal(f::InflationRate, image.inflation);
    loaded.SetReal(f::AnnualRate, image.rate);
    loaded.SetResult(f::NetCashFlow, image.totalWithdrawn);
    loaded.SetResult(f::InterestEarned, image.interestEarned);
    // The negated test also rejects NaN, because NaN fails both comparisons. For example, 36,237
    // is rejected.
    if (!(image.cashFlows >= 0 && image.cashFlows <= static_cast<double>(kMaxRows))) {
      RaiseFinanceError(412);
    }
    // Rounds to the nearest integer, so a stored 12.6 becomes 13.
    loaded.SetInteger(f::CashFlows, static_cast<std::int32_t>(std::lround(image.cashFlows)));
    loaded.SetResult(f::TotalYears, image.years);
    // A zero ending date leaves the date the record copy already has.
    if (image.endingDate != 0) {
      loaded.SetDate(f::EndingDate, image.endingDate);
    }
    // Any status sentence left from earlier is cleared, because it described another computation.
    loaded.SetText(f::Status, "");
  } catch (const ECodedError&) {
    RaiseFinanceError(412);
  } catch (const std::exception&) {
    RaiseFinanceError(412);
  }
  // Checks every field of the loaded record against what its field can hold.
  if (FirstValueThatDoesNotFit(loaded)) {
    RaiseFinanceError(412);
  }
  // The rows as a schedule computes them: every cell within its column, the
  // year numbers as the labelling counts them.
  const AnnuityModel::RowList& rows = image.rows;
  // Each row is checked through CellOf against its column's mask. The year numbers must run as the
  // labelling produces them, or YearTabs and the printed annual totals would group the rows
  // wrongly.
  if (FirstRowThatDoesNotFit(
          kColumns, rows.size(),
          [&rows](std::size_t row, std::size_t column) { return CellOf(rows[row], column); }) ||
      !YearNumbersFollow(rows)) {
    RaiseFinanceError(412);
  }
  // Reached only after every check passes, so the record and the rows are replaced together.
  Calculation = std::move(loaded);
  m_rows = std::move(image.rows);
}

// ---- Row source -------------------------------------------------------------------

AnnuityScheduleRows::AnnuityScheduleRows(const AnnuityModel& model)
    : ScheduleRows(kColumns, model.Services().masks, model.Services().facts), m_model(model) {}

std::size_t AnnuityScheduleRows::RowCount() const {
  // The rows are read from the model on each call, so the grid follows every Recompute; the model
  // must outlive this source.
  return m_model.Rows().size();
}

FieldValue AnnuityScheduleRows::Value(std::size_t row, std::size_t column) const {
  // at() throws std::out_of_range for a row past the end.
  return CellOf(m_model.Rows().at(row), column);
}

std::vector<YearTab> AnnuityScheduleRows::YearTabs() const {
  const AnnuityModel::RowList& rows = m_model.Rows();
  // No rows means no year tabs.
  if (rows.empty()) {
    return {};
  }
  // Year number 1 is the calendar year of the start row.
  const int firstYear = DMYFromDate(rows.front().Date).year;
  // For example, when the start row falls in year Y, a row with year number 3 belongs to Y + 2.
  const auto yearOf = [&rows, firstYear](std::size_t row) { return firstYear + rows[row].YearNumber - 1; };
  return YearTabsOfRows(rows.size(), yearOf(0), yearOf(rows.size() - 1), yearOf);
}

std::vector<TotalsLine> AnnuityScheduleRows::Totals(std::optional<RowRange> year) const {
  const AnnuityModel::RowList& rows = m_model.Rows();
  // Without a year, the range covers the whole schedule and the line is labelled "Totals:".
  const RowRange range = year.value_or(RowRange{.first = 0, .count = rows.size()});
  double withdrawals = 0;
  double interest = 0;
  // Also bounded by the row count, so a range running past the end is cut short.
  for (std::size_t k = range.first; k < range.End() && k < rows.size(); ++k) {
    withdrawals += rows[k].Withdrawal;
    interest += rows[k].Interest;
  }
  // Only the withdrawal and interest columns are totalled; the running and balance columns have no
  // total.
  return {TotalsLine{.label = year ? "Annual Totals:" : "Totals:",
                     .totals = {{.column = WithdrawalColumn, .value = withdrawals},
                                {.column = InterestColumn, .value = interest}}}};
}

}  // namespace quandrel
