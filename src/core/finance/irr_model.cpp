/*
 * Defines the IRR calculator's fields, defaults, report layout, example and file identity, and
 * implements its model on top of CashFlowCalculatorModel. Compute rebuilds the flow list and
 * writes the totals, the span caption and a zero IRR before handing the list to IrrEquation, so a
 * failed solve leaves those results in place. CopyText, PrintReport and FileBytes render the
 * record together with the list. TakeFile parses a saved file, rebuilds the first flow from the
 * header and checks the loaded record against the list; only then does it replace the list and the
 * record.
 */
#include "core/finance/irr_model.h"

#include "core/finance/cash_flow_files.h"
#include "core/finance/cash_flow_summary.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/text_format.h"

namespace quandrel {
namespace {

namespace f = irr_field;
namespace o = cash_flow_option;

// The plain caption, used when no span caption applies, such as a loaded file whose IRR is 0.
constexpr std::string_view kNetCashFlowCaption = "Net Cash Flow:";
constexpr ChoiceItems kPaymentItems{ChoiceList::PaymentPeriods};
// The position of the monthly entry in the payment-period list, used as the frequency's initial
// choice.
constexpr int kMonthly = 5;  // payment-period position

constexpr FieldSpec kFrequency =
    ChoiceOf(f::CashFlowFrequency, "Periodic Cash &Flow?:", kPaymentItems, kMonthly);

// A Calc that cannot find the IRR still shows the totals, the span and the
// initial investment as it took them, with an IRR of 0.
constexpr FieldSpec kFields[] = {
    MoneyInput(f::InitialInvestment, "&Initial Investment?:").KeptOnFailure(),
    CashFlowPeriodsField(f::TotalPeriods),
    DateInput(f::InitialDate, "Initial Investment &Date?:"),
    kFrequency,
    RateInput(f::Guess, "Estimated IRR (guess)?:", "###.###", FieldType::Double),
    NumberResult(f::IRR, "Internal Rate of Return (IRR) (%):", "###,###,###.###").KeptOnFailure(),
    CashFlowTotal(f::TotalInvested, "Total Invested (-outflows):"),
    CashFlowTotal(f::TotalReturn, "Total Return (+inflows):"),
    CashFlowTotal(f::NetCashFlow, kNetCashFlowCaption),
};

constexpr FieldSpec kLocalDefaults[] = {
    LocalDefaultOf(kFrequency, "DefaultCashFlowFrequency"),
    ExactDaysOption("Use exact day calculation method? (XIRR)"),
    kCopyPriorCellOption,
};

// The frequency falls back to the global payment-period setting.
constexpr GlobalDefaultSpec kGlobalDefaults[] = {
    {f::CashFlowFrequency, Setting::DefaultPaymentPeriod},
};

// The guess and the individual flows are not listed here; PrintReport prints the flow table
// separately.
constexpr LineSpec kReportLines[] = {
    Line("\t%-24s\t%16.2m", f::InitialInvestment),
    Line("\t%-24s\t%16d", f::TotalPeriods),
    Line("\t%-24s\t%16s", f::InitialDate),
    Line("\t%-24s\t%16s", f::CashFlowFrequency),
    Line("\t%-24s\t%16.4n", f::IRR),
    Line("\t%-24s\t%16.2m", f::TotalInvested),
    Line("\t%-24s\t%16.2m", f::TotalReturn),
    Line("\t%-24s\t%16.2m", f::NetCashFlow),
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Initial Investment", "-1000"},
    {"Estimated IRR Guess", "12"},
    {"flows", "300@2027-01-01;400@2028-01-01;500@2029-01-01"},
};

// There are no copyLines because CopyText builds the copy text itself so that it can list every
// flow.
const CalculatorDefinition kDefinition{
    .title = "Internal Rate of Return Calculator",
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .globalDefaults = kGlobalDefaults,
    .reportLines = kReportLines,
    .helpTopic = 254,
    .optionsHelpTopic = 301,
    .gridTabSetting = Setting::IrrTabCellToCell,
    .create = &MakeModel<IrrModel>,
    .example = kExample,
    .mapping = CashFlowMapping("irr"),
};

// These ids let the cash-flow base class find the initial amount, the period count, the date and
// the frequency in the record.
const CashFlowFieldIds kIds{f::InitialInvestment, f::TotalPeriods, f::InitialDate, f::CashFlowFrequency,
                            "Periodic Cash Flow"};
const CashFlowFileSpec kFile{"irr", "Last.irr", "irr", "IRR (*.irr)", "IRR (*.irr)"};

}  // namespace

const CalculatorDefinition& IrrModel::Definition() {
  return kDefinition;
}

IrrModel::IrrModel(const ModelServices& services)
    : CashFlowCalculatorModel(kDefinition, services, kIds, kFile) {}

std::string IrrModel::SpanCaption(double spanYears) const {
  // E.g. 2.5 gives "Net Cash Flow Over 2.5 Years:", while exactly 1 takes the singular "Year:".
  return "Net Cash Flow Over " + FormatLine("%1.3g", {spanYears}, Services().facts) +
         (spanYears > 1 ? " Years:" : " Year:");
}

void IrrModel::Compute() {
  // This must come first because it rebuilds the list that CashFlows() returns below.
  PrepareCalculation();
  CalculationRecord& r = Calculation;
  const CashFlowSummary summary = SummarizeCashFlows(CashFlows());
  // The totals and the span are shown whether or not the IRR can be found.
  r.SetResult(f::TotalInvested, summary.outflows.ToDouble());
  r.SetResult(f::TotalReturn, summary.inflows.ToDouble());
  r.SetResult(f::NetCashFlow, summary.net.ToDouble());
  r.Captions[r.IndexOf(f::NetCashFlow)] = SpanCaption(summary.spanYears);
  // IRR is zeroed before solving, so if Calculate throws, the record shows 0 beside the totals
  // above.
  r.SetResult(f::IRR, 0);
  // The exact-day flag and the offset are fixed at true and 1.0; the guess is passed as stored in
  // the record.
  m_irr.SetInputs(PaymentsPerYear(r.Choice(f::CashFlowFrequency)), CashFlows(), true, 1.0, r.Real(f::Guess));
  m_irr.Calculate();
  // IrrEquation already gives the IRR as a percent.
  r.SetResult(f::IRR, m_irr.IRR);
}

std::string IrrModel::CopyText() const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  const FieldMasks& masks = Services().masks;
  // Captions carry "&" accelerator markers, which are stripped for plain text.
  const auto label = [&r](std::string_view id) { return StripAccelerator(r.Captions[r.IndexOf(id)]); };
  std::string text = Title() + "\r\n\r\n";
  const auto add = [&text](const std::string& line) { text += line + "\r\n"; };
  add(FormatLine("%-24s %16.2m", {label(f::InitialInvestment), r.Real(f::InitialInvestment)}, facts));
  add(FormatLine("%-24s %16d", {label(f::TotalPeriods), r.Integer(f::TotalPeriods)}, facts));
  add(FormatLine("%-28s %12s", {label(f::InitialDate), masks.DateText(r.Date(f::InitialDate))}, facts));
  add(FormatLine("%-24s %16s", {label(f::CashFlowFrequency), r.ChoiceText(f::CashFlowFrequency)}, facts));
  // The guess line ends with two blank lines that separate the header from the flow listing.
  add(FormatLine("%-24s %16.2n\r\n\r\n", {label(f::Guess), r.Real(f::Guess)}, facts));
  // Starts at 1 because flow 0 is the initial investment, already written above.
  for (std::size_t k = 1; k < CashFlows().size(); ++k) {
    const CashFlow& flow = CashFlows()[k];
    add(FormatLine("%-24s %16.2f", {masks.DateText(flow.date), flow.amount}, facts));
  }
  add(FormatLine("\r\n%-37s %10.4n", {label(f::IRR), r.Real(f::IRR)}, facts));
  for (const std::string_view id : {f::TotalInvested, f::TotalReturn, f::NetCashFlow}) {
    add(FormatLine("%-30s %17.2m", {label(id), r.Real(id)}, facts));
  }
  return text;
}

std::vector<std::string> IrrModel::ReportLines() const {
  // Only forwards to the table-driven lines built from kReportLines.
  return CalculatorModel::ReportLines();
}

void IrrModel::PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const {
  PrintCalculatorReport(canvas, font, paperWidth, Title(), ReportLines());
  canvas.NewLine();
  canvas.NewLine();
  // The flow table follows the report after two blank lines.
  PrintFlowTable(canvas, paperWidth);
}

std::vector<std::uint8_t> IrrModel::FileBytes() const {
  const CalculationRecord& r = Calculation;
  IrrFileImage image;
  image.initialInvestment = r.Real(f::InitialInvestment);
  image.totalPeriods = r.Integer(f::TotalPeriods);
  image.irr = r.Real(f::IRR);
  image.initialDate = r.Date(f::InitialDate);
  image.frequency = r.Choice(f::CashFlowFrequency);
  image.guess = r.Real(f::Guess);
  image.outflows = r.Real(f::TotalInvested);
  image.inflows = r.Real(f::TotalReturn);
  image.net = r.Real(f::NetCashFlow);
  // The saved flows include entry 0, the initial amount.
  image.flows = CashFlows();
  return WriteIrrFile(image);
}

void IrrModel::TakeFile(std::span<const std::uint8_t> bytes) {
  IrrFileImage image = ParseIrrFile(bytes);
  // The list's first flow is the initial amount at the initial date, as the
  // page shows them: a file whose first record says otherwise is read by
  // its header, as every Calc, Copy, Print and Save would rebuild it.
  if (!image.flows.empty()) {
    // E.g. a header of -1000 on the initial date replaces whatever amount and date record 0 held.
    image.flows.front() = CashFlow{image.initialDate, image.initialInvestment};
  }
  // Changes go to a copy and are committed only after CheckLoaded and TakeLoadedList, so the
  // record is replaced last.
  CalculationRecord loaded = Calculation;
  loaded.SetReal(f::InitialInvestment, image.initialInvestment);
  loaded.SetInteger(f::TotalPeriods, image.totalPeriods);
  loaded.SetReal(f::IRR, image.irr);
  loaded.SetDate(f::InitialDate, image.initialDate);
  loaded.SetChoice(f::CashFlowFrequency, image.frequency);
  loaded.SetReal(f::Guess, image.guess);
  loaded.SetReal(f::TotalInvested, image.outflows);
  loaded.SetReal(f::TotalReturn, image.inflows);
  loaded.SetReal(f::NetCashFlow, image.net);
  // The span of the loaded flows names the net cash flow, as after a Calc.
  loaded.Captions[loaded.IndexOf(f::NetCashFlow)] =
      image.irr != 0 ? SpanCaption(SummarizeCashFlows(image.flows).spanYears)
                     : std::string(kNetCashFlowCaption);
  CheckLoaded(loaded, image.flows);
  TakeLoadedList(std::move(image.flows));
  Calculation = std::move(loaded);
}

}  // namespace quandrel
