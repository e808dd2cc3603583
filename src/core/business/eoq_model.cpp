/*
 * Describes the Economic Ordering Quantity calculator to the shared calculator framework and
 * computes it. The field, default, copy and report tables feed one CalculatorDefinition. Compute
 * reads the inputs from the calculation record, runs EoqEquation, and writes its three numeric
 * results and the order sentence back. When the equation raises, no result is written, so the
 * record keeps its earlier results.
 */
#include "core/business/eoq_model.h"

#include "core/business/business_help.h"
#include "core/foundation/text_format.h"

namespace quandrel {
namespace {

namespace f = eoq_field;

constexpr std::string_view kUnitsMask = "###,###,###.##";

// Price, lot size and rate are named constants because kLocalDefaults refers to the same specs as
// the field list.
constexpr FieldSpec kPrice = MoneyInput(f::Price, "Purcha&se Price?:").Help(2803);
constexpr FieldSpec kLotSize =
    CountInput(f::LotSize, "P&rice is Per # of Units?:", "iii,iii,iii").Publisher(1).Help(2804);
constexpr FieldSpec kRate = RateInput(f::Rate, "A&nnual Interest Rate?:", "##.####").Help(2805);

constexpr FieldSpec kFields[] = {
    MoneyInput(f::OrderCost, "Cost to &Write PO?:").Help(2801),
    RateInput(f::AnnualUnits, "&Annual Units Used? (#):", kUnitsMask).Help(2802),
    kPrice,
    kLotSize,
    kRate,
    MoneyResult(f::CarryingCost, "P&er Unit Carrying Cost:"),
    NumberResult(f::Quantity, "Economic Ordering Quantity:", kUnitsMask),
    MoneyResult(f::UnitPrice, "Price Per Unit:"),
    Sentence(f::Sentence),
};

constexpr FieldSpec kLocalDefaults[] = {
    LocalDefaultOf(kRate, f::DefaultRate),
    LocalDefaultOf(kLotSize, f::DefaultLotSize),
    LocalDefaultOf(kPrice, f::DefaultPrice),
};

// Copy lines pad with spaces and end with the sentence after a line break; the report lines below
// hold the same fields with tab separators.
constexpr LineSpec kCopyLines[] = {
    Line("%-35s %16.2m", f::OrderCost),   Line("%-35s %16.2n", f::AnnualUnits),
    Line("%-35s %16.2m", f::Price),       Line("%-35s %16d", f::LotSize),
    Line("%-35s %16.2f", f::Rate),        Line("%-35s %16.2m", f::CarryingCost),
    Line("%-35s %16.2n", f::Quantity),    Line("%-35s %16.2m", f::UnitPrice),
    Line("\r\n%40s", Value(f::Sentence)),
};

constexpr LineSpec kReportLines[] = {
    Line("\t%-35s\t%16.2m", f::OrderCost), Line("\t%-35s\t%16.2n", f::AnnualUnits),
    Line("\t%-35s\t%16.2m", f::Price),     Line("\t%-35s\t%16d", f::LotSize),
    Line("\t%-35s\t%16.2f", f::Rate),      Line("\t%-35s\t%16.2m", f::CarryingCost),
    Line("\t%-35s\t%16.2n", f::Quantity),  Line("\t%-35s\t%16.2m", f::UnitPrice),
    Line("\t%35s", Value(f::Sentence)),
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Cost to Write PO", "50"},        {"Annual Units Used", "1000"},  {"Purchase Price", "100"},
    {"Price is Per # of Units", "10"}, {"Annual Interest Rate", "20"},
};

const CalculatorDefinition kDefinition{
    .title = "Economic Ordering Quantity Calculator",
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .copyLines = kCopyLines,
    .reportLines = kReportLines,
    .helpTopic = business_help::kEoqTopic,
    .optionsHelpTopic = business_help::kOptionsTopic,
    .create = &MakeModel<EoqModel>,
    .example = kExample,
};

}  // namespace

// A lot size of 0 or 1 asks for plain units. For example, lots 22 with lot size 10 give "Order 22
// lots of 10 units.", while lots 224 with lot size 1 give "Order 224 units.".
std::string OrderSentence(std::int32_t lots, std::int32_t lotSize, const LocaleFacts& facts) {
  const std::string n = FormatFixed(lots, 0, true, facts);
  if (lotSize < 2) {
    return "Order " + n + " units.";
  }
  return "Order " + n + " lots of " + FormatFixed(lotSize, 0, true, facts) + " units.";
}

const CalculatorDefinition& EoqModel::Definition() {
  return kDefinition;
}

EoqModel::EoqModel(const ModelServices& services) : CalculatorModel(kDefinition, services) {}

void EoqModel::Compute() {
  CalculationRecord& r = Calculation;
  m_eoq.SetInputs(r.Real(f::OrderCost), r.Real(f::AnnualUnits), r.Real(f::Price), r.Integer(f::LotSize),
                  static_cast<Extended>(r.Real(f::Rate)));
  const std::int32_t lots = m_eoq.Calculate();
  r.SetResult(f::CarryingCost, m_eoq.UnitCarryingCost);
  r.SetResult(f::Quantity, m_eoq.EOQ);
  r.SetResult(f::UnitPrice, m_eoq.UnitPrice);
  // The sentence uses the record's lot size, the same value just passed to the equation, so it
  // agrees with the lot count.
  r.SetText(f::Sentence, OrderSentence(lots, r.Integer(f::LotSize), Services().facts));
}

}  // namespace quandrel
