/*
 * Defines the Net Present Value calculator (its fields, defaults, report and file layouts) and the
 * model that runs it. Compute summarizes the flow list into three totals, presets the NPV to 0 and
 * turns the percent rate into a fraction. It then hands the list to an NpvEquation in dated or
 * periodic mode and stores the NPV only if that succeeds. CopyText, PrintReport and FileBytes read
 * back the record and the list. TakeFile loads a file into a copy of the record and swaps the copy
 * in at the end.
 */
#include "core/finance/npv_model.h"

#include "core/finance/cash_flow_files.h"
#include "core/finance/cash_flow_summary.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/text_format.h"

namespace quandrel {
namespace {

namespace f = npv_field;
namespace o = cash_flow_option;

constexpr ChoiceItems kPaymentItems{ChoiceList::PaymentPeriods};
constexpr int kMonthly = 5;  // payment-period position

constexpr FieldSpec kRate = RateInput(f::DiscountRate, "Discount &Rate? (%):", "#,###.####");
// The field starts on position kMonthly of the payment-period list.
constexpr FieldSpec kPaymentPeriod = ChoiceOf(f::PaymentPeriod, "Payme&nt Period?:", kPaymentItems, kMonthly);

// A Calc that cannot find the NPV still shows the totals and the initial
// amount as it took them, with an NPV of 0.
constexpr FieldSpec kFields[] = {
    MoneyInput(f::InitialAmount, "&Initial Amount?:").KeptOnFailure(),
    kRate,
    CashFlowPeriodsField(f::TotalPeriods),
    DateInput(f::InitialDate, "Initial &Date?:"),
    kPaymentPeriod,
    NumberResult(f::NetPresentValue, "Net Present Value:", "###,###,###.##").KeptOnFailure(),
    CashFlowTotal(f::TotalInvested, "Total Invested (-outflows):"),
    CashFlowTotal(f::TotalReturn, "Total Return (+inflows):"),
    CashFlowTotal(f::NetCashFlow, "Net Cash Flow:"),
};

constexpr FieldSpec kLocalDefaults[] = {
    LocalDefaultOf(kRate, "DefaultDiscountRate"),
    LocalDefaultOf(kPaymentPeriod, "DefaultPaymentPeriod").StoredAs("P&eriodic Cash Flow?:"),
    ExactDaysOption("Use exact day calculation method? (XNPV)"),
    kCopyPriorCellOption,
};

constexpr GlobalDefaultSpec kGlobalDefaults[] = {
    {f::PaymentPeriod, Setting::DefaultPaymentPeriod},
    {f::DiscountRate, Setting::DefaultDiscountRate},
};

// There is one tab-led line for each of the nine fields, in the order of kFields.
constexpr LineSpec kReportLines[] = {
    Line("\t%-24s\t%16.2m", f::InitialAmount), Line("\t%-24s\t%16.3n", f::DiscountRate),
    Line("\t%-24s\t%16d", f::TotalPeriods),    Line("\t%-24s\t%16s", f::InitialDate),
    Line("\t%-24s\t%16s", f::PaymentPeriod),   Line("\t%-24s\t%16.2m", f::NetPresentValue),
    Line("\t%-24s\t%16.2m", f::TotalInvested), Line("\t%-24s\t%16.2m", f::TotalReturn),
    Line("\t%-24s\t%16.2m", f::NetCashFlow),
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Initial Amount", "-1000"},
    {"Discount Rate", "8"},
};

// There are no copyLines here because CopyText is overridden and builds its text itself, flow rows
// included.
const CalculatorDefinition kDefinition{
    .title = "Net Present Value Calculator",
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .globalDefaults = kGlobalDefaults,
    .reportLines = kReportLines,
    .helpTopic = 254,
    .optionsHelpTopic = 301,
    .gridTabSetting = Setting::NpvTabCellToCell,
    .create = &MakeModel<NpvModel>,
    .example = kExample,
    .mapping = CashFlowMapping("npv"),
};

const CashFlowFieldIds kIds{f::InitialAmount, f::TotalPeriods, f::InitialDate, f::PaymentPeriod,
                            "Initial Amount"};
const CashFlowFileSpec kFile{"npv", "Last.npv", "npv", "Net Present Value (*.npv)", "Net Present (*.npv)"};

}  // namespace

// Every NpvModel shares this one definition, the same one the constructor hands to the base class.
const CalculatorDefinition& NpvModel::Definition() {
  return kDefinition;
}

NpvModel::NpvModel(const ModelServices& services)
    : CashFlowCalculatorModel(kDefinition, services, kIds, kFile) {}

void NpvModel::Compute() {
  PrepareCalculation();
  CalculationRecord& r = Calculation;
  const CashFlowSummary summary = SummarizeCashFlows(CashFlows());
  // The totals are shown whether or not the NPV can be found.
  r.SetResult(f::TotalInvested, summary.outflows.ToDouble());
  r.SetResult(f::TotalReturn, summary.inflows.ToDouble());
  r.SetResult(f::NetCashFlow, summary.net.ToDouble());
  // The NPV is preset so that, when Calculate throws below, the shown NPV is 0 while the totals
  // above stay, matching the note above kFields.
  r.SetResult(f::NetPresentValue, 0);
  // This converts percent to a fraction: an entry of 8 becomes 0.08.
  const Extended rate = static_cast<Extended>(r.Real(f::DiscountRate)) / 100;
  if (UseExactDays()) {
    m_npv.SetDated(CashFlows(), static_cast<double>(rate));
  } else {
    const int perYear = PaymentsPerYear(r.Choice(f::PaymentPeriod));
    // PeriodicNPV wants a rate per payment period, so the annual rate is converted for perYear
    // payments a year and then divided by perYear.
    const Extended periodic = RateEquation::ConvertToCompounding(1, perYear, rate) / perYear;
    // Offset 1 means the first flow after the initial amount is discounted by one whole period.
    m_npv.SetPeriodic(CashFlows(), 1.0, static_cast<double>(periodic));
  }
  // Calculate can throw, for one on a rate of -100% or less; the next line is then skipped and the
  // NPV stays at the 0 set above.
  m_npv.Calculate();
  r.SetResult(f::NetPresentValue, m_npv.NPV);
}

std::string NpvModel::CopyText() const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  const auto label = [&r](std::string_view id) { return StripAccelerator(r.Captions[r.IndexOf(id)]); };
  std::string text = Title() + "\r\n\r\n";
  const auto add = [&text](const std::string& line) { text += line + "\r\n"; };
  // The 30-plus-17 and 31-plus-16 widths both make 48-character lines, so the values line up in
  // one column.
  add(FormatLine("%-30s %17.2m", {label(f::InitialAmount), r.Real(f::InitialAmount)}, facts));
  add(FormatLine("%-31s %16.3n", {label(f::DiscountRate), r.Real(f::DiscountRate)}, facts));
  add(FormatLine("%-31s %16d", {label(f::TotalPeriods), r.Integer(f::TotalPeriods)}, facts));
  add(FormatLine("%-31s %16s", {label(f::InitialDate), ShortDateText(r.Date(f::InitialDate))}, facts));
  // The extra line breaks leave a blank line between the inputs and the flow rows.
  add(FormatLine("%-31s %16s\r\n\r\n", {label(f::PaymentPeriod), r.ChoiceText(f::PaymentPeriod)}, facts));
  // The loop starts at 1 because flow 0 is the initial amount and date, already printed above.
  for (std::size_t k = 1; k < CashFlows().size(); ++k) {
    const CashFlow& flow = CashFlows()[k];
    add(FormatLine("%-30s %17.2m", {ShortDateText(flow.date), flow.amount}, facts));
  }
  add(FormatLine("\r\n%-30s %17.2m", {label(f::NetPresentValue), r.Real(f::NetPresentValue)}, facts));
  for (const std::string_view id : {f::TotalInvested, f::TotalReturn, f::NetCashFlow}) {
    add(FormatLine("%-30s %17.2m", {label(id), r.Real(id)}, facts));
  }
  return text;
}

// The qualified call skips any CashFlowCalculatorModel version and uses CalculatorModel's own
// lines.
std::vector<std::string> NpvModel::ReportLines() const {
  return CalculatorModel::ReportLines();
}

void NpvModel::PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const {
  PrintCalculatorReport(canvas, font, paperWidth, Title(), ReportLines());
  // Two line breaks put a gap between the report and the flow table.
  canvas.NewLine();
  canvas.NewLine();
  PrintFlowTable(canvas, paperWidth);
}

std::vector<std::uint8_t> NpvModel::FileBytes() const {
  const CalculationRecord& r = Calculation;
  NpvFileImage image;
  image.frequency = r.Choice(f::PaymentPeriod);
  image.initialDate = r.Date(f::InitialDate);
  image.totalPeriods = r.Integer(f::TotalPeriods);
  // The file holds the rate as a float, so TakeFile reads it back with single precision only.
  image.discountRate = static_cast<float>(r.Real(f::DiscountRate));
  image.initialAmount = r.Real(f::InitialAmount);
  image.npv = r.Real(f::NetPresentValue);
  image.outflows = r.Real(f::TotalInvested);
  image.inflows = r.Real(f::TotalReturn);
  image.net = r.Real(f::NetCashFlow);
  // The whole list goes into the file, flow 0 included, even though the header also holds the
  // initial amount and date.
  image.flows = CashFlows();
  return WriteNpvFile(image);
}

void NpvModel::TakeFile(std::span<const std::uint8_t> bytes) {
  NpvFileImage image = ParseNpvFile(bytes);
  // The list's first flow is the initial amount at the initial date, as the
  // page shows them: a file whose first record says otherwise is read by
  // its header, as every Calc, Copy, Print and Save would rebuild it.
  if (!image.flows.empty()) {
    image.flows.front() = CashFlow{image.initialDate, image.initialAmount};
  }
  // Fields go into a copy, and Calculation is replaced only on the last line. An exception from
  // parsing, CheckLoaded or TakeLoadedList therefore leaves the shown record as it was.
  CalculationRecord loaded = Calculation;
  loaded.SetChoice(f::PaymentPeriod, image.frequency);
  loaded.SetDate(f::InitialDate, image.initialDate);
  loaded.SetInteger(f::TotalPeriods, image.totalPeriods);
  loaded.SetReal(f::DiscountRate, static_cast<double>(image.discountRate));
  loaded.SetReal(f::InitialAmount, image.initialAmount);
  loaded.SetReal(f::NetPresentValue, image.npv);
  loaded.SetReal(f::TotalInvested, image.outflows);
  loaded.SetReal(f::TotalReturn, image.inflows);
  loaded.SetReal(f::NetCashFlow, image.net);
  CheckLoaded(loaded, image.flows);
  TakeLoadedList(std::move(image.flows));
  Calculation = std::move(loaded);
}

}  // namespace quandrel
