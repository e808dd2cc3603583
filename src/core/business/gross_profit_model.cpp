/*
 * Defines the Gross Profit calculator on top of ItemListCalculatorModel: its fields are results
 * only, and the items arrive through the shared item list and the .grs data file. ComputeInto runs
 * GrossProfitEquation over grid rows into a given record. PutResults and TakeResults move those
 * results to and from a file image, and the two line builders add the result block under the item
 * rows of copied and reported text.
 */
#include "core/business/gross_profit_model.h"

#include "core/business/business_help.h"
#include "core/foundation/text_format.h"

namespace quandrel {
namespace {

namespace f = gross_profit_field;

constexpr std::string_view kPercentMask = "#,###.#";

constexpr FieldSpec kFields[] = {
    MoneyResult(f::TotalSale, "Total Sale:"),
    MoneyResult(f::TotalCost, "Total Cost:"),
    MoneyResult(f::GrossProfit, "Gross Profit:"),
    NumberResult(f::MarginPct, "Gross Profit Margin (%):", kPercentMask),
    NumberResult(f::TotalQuantity, "Quantity (#):", "iii,iii,iii", FieldType::Int32),
    NumberResult(f::ReturnPct, "Return on Investment (%):", kPercentMask),
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"items", "10@5@8;4@2.5@4"},
};

// The mapping supplies the item grid and its file: kItemLists gives the list input, and
// LoadItemListFile and SaveItemListFile read and write .grs files through the item list model.
const CalculatorDefinition kDefinition{
    .title = "Gross Profit Calculator",
    .fields = kFields,
    .helpTopic = business_help::kGrossProfitTopic,
    .optionsHelpTopic = business_help::kOptionsTopic,
    .gridTabSetting = Setting::GrossProfitTabCellToCell,
    .create = &MakeModel<GrossProfitModel>,
    .example = kExample,
    .mapping = {.lists = kItemLists,
                .dataFile = {.typeName = kGrossProfitTypeName,
                             .load = &LoadItemListFile,
                             .save = &SaveItemListFile,
                             .extension = "grs",
                             .description = "Gross Profit"}},
};

}  // namespace

const CalculatorDefinition& GrossProfitModel::Definition() {
  return kDefinition;
}

GrossProfitModel::GrossProfitModel(const ModelServices& services)
    : ItemListCalculatorModel(kDefinition, services, ItemListKind::GrossProfit, "Last.grs") {}

// Because it is const and writes into the record it is given, TakeFile can compute results for an
// old-version file into a scratch record before committing it.
void GrossProfitModel::ComputeInto(CalculationRecord& record, const ItemRows& rows) const {
  std::vector<BusinessItem> items = EquationItems(rows);
  GrossProfitEquation equation;
  equation.Calculate(items);
  record.SetResult(f::TotalSale, equation.TotalSale);
  record.SetResult(f::TotalCost, equation.TotalCost);
  record.SetResult(f::GrossProfit, equation.GrossProfit);
  record.SetResult(f::MarginPct, equation.MarginPct);
  record.SetInteger(f::TotalQuantity, equation.TotalQuantity);
  record.SetResult(f::ReturnPct, equation.ReturnPct);
}

void GrossProfitModel::PutResults(ItemListFileImage& image) const {
  const CalculationRecord& r = Calculation;
  // This order of results is the file image's layout and must match the indexes TakeResults reads:
  // sale, cost, profit, margin, return.
  image.results = {r.Real(f::TotalSale), r.Real(f::TotalCost), r.Real(f::GrossProfit), r.Real(f::MarginPct),
                   r.Real(f::ReturnPct)};
  image.totalQuantity = r.Integer(f::TotalQuantity);
}

// Reads back the five results in PutResults' order; the quantity travels in its own integer field.
void GrossProfitModel::TakeResults(const ItemListFileImage& image, CalculationRecord& record) const {
  record.SetReal(f::TotalSale, image.results[0]);
  record.SetReal(f::TotalCost, image.results[1]);
  record.SetReal(f::GrossProfit, image.results[2]);
  record.SetReal(f::MarginPct, image.results[3]);
  record.SetReal(f::ReturnPct, image.results[4]);
  record.SetInteger(f::TotalQuantity, image.totalQuantity);
}

// Three lines, each pairing two results side by side. The first starts with two line breaks to set
// the block off from the item rows, and every line ends in CR LF like the rest of CopyText.
std::vector<std::string> GrossProfitModel::ResultCopyLines() const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  return {
      FormatLine("\r\n\r\n%-15s%16.2m%10s%-25s%16.2m\r\n",
                 {Label(f::TotalSale), r.Real(f::TotalSale), " ", Label(f::TotalCost), r.Real(f::TotalCost)},
                 facts),
      FormatLine(
          "%-15s%16.2m%10s%-25s%16.2f\r\n",
          {Label(f::GrossProfit), r.Real(f::GrossProfit), " ", Label(f::MarginPct), r.Real(f::MarginPct)},
          facts),
      FormatLine("%-15s%16d%10s%-25s%16.2f\r\n",
                 {Label(f::TotalQuantity), r.Integer(f::TotalQuantity), " ", Label(f::ReturnPct),
                  r.Real(f::ReturnPct)},
                 facts),
  };
}

// The same pairs without line ends, since ReportLines collects separate lines, and with a 22-wide
// first label column.
std::vector<std::string> GrossProfitModel::ResultReportLines() const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  return {
      FormatLine("%-22s%16.2m%10s%-25s%16.2m",
                 {Label(f::TotalSale), r.Real(f::TotalSale), " ", Label(f::TotalCost), r.Real(f::TotalCost)},
                 facts),
      FormatLine(
          "%-22s%16.2m%10s%-25s%16.2f",
          {Label(f::GrossProfit), r.Real(f::GrossProfit), " ", Label(f::MarginPct), r.Real(f::MarginPct)},
          facts),
      FormatLine("%-22s%16d%10s%-25s%16.2f",
                 {Label(f::TotalQuantity), r.Integer(f::TotalQuantity), " ", Label(f::ReturnPct),
                  r.Real(f::ReturnPct)},
                 facts),
  };
}

}  // namespace quandrel
