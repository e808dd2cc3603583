/*
 * Binds the Weighted Average equation to the shared item-list calculator. A constant definition
 * names the eight money results, the example and the .avg data file. The model runs the equation
 * on the grid's rows, moves the results between the record and the file image, and lays them out
 * two to a line for copying and reports. Every loop indexes the results through kResultIds, so the
 * equation's outputs, the file block and the page share one order.
 */
#include "core/business/weighted_average_model.h"

#include <array>

#include "core/business/business_help.h"
#include "core/foundation/text_format.h"

namespace quandrel {
namespace {

namespace f = weighted_average_field;

// The results in the order of the file's block and of the page.
constexpr std::array<std::string_view, 8> kResultIds = {f::TotalCost,   f::TotalSale,  f::AvgCost,
                                                        f::AvgSale,     f::LowestCost, f::LowestSale,
                                                        f::HighestCost, f::HighestSale};

// Only result fields are listed here; the items themselves arrive through the list input
// kItemLists in the mapping.
constexpr FieldSpec kFields[] = {
    MoneyResult(f::TotalCost, "Total Cost:"),          MoneyResult(f::TotalSale, "Total Sale:"),
    MoneyResult(f::AvgCost, "Weighted Average Cost:"), MoneyResult(f::AvgSale, "Weighted Average Sale:"),
    MoneyResult(f::LowestCost, "Lowest Cost:"),        MoneyResult(f::LowestSale, "Lowest Sale:"),
    MoneyResult(f::HighestCost, "Highest Cost:"),      MoneyResult(f::HighestSale, "Highest Sale:"),
};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"items", "10@5@8;4@2.5@4;7@1.25@3"},
};

// Loading and saving go through the shared item-list file functions, with .avg as the extension
// the file dialogs show.
const CalculatorDefinition kDefinition{
    .title = "Weighted Average Calculator",
    .fields = kFields,
    .helpTopic = business_help::kWeightedAverageTopic,
    .optionsHelpTopic = business_help::kOptionsTopic,
    .gridTabSetting = Setting::WeightedAverageTabCellToCell,
    .create = &MakeModel<WeightedAverageModel>,
    .example = kExample,
    .mapping = {.lists = kItemLists,
                .dataFile = {.typeName = kWeightedAverageTypeName,
                             .load = &LoadItemListFile,
                             .save = &SaveItemListFile,
                             .extension = "avg",
                             .description = "Weighted Average"}},
};

}  // namespace

const CalculatorDefinition& WeightedAverageModel::Definition() {
  return kDefinition;
}

WeightedAverageModel::WeightedAverageModel(const ModelServices& services)
    : ItemListCalculatorModel(kDefinition, services, ItemListKind::WeightedAverage, "last.avg") {}

void WeightedAverageModel::ComputeInto(CalculationRecord& record, const ItemRows& rows) const {
  std::vector<BusinessItem> items = EquationItems(rows);
  WeightedAverageEquation equation;
  equation.Calculate(items);
  // Listed in the order of kResultIds, which the loop below pairs by index; reordering one without
  // the other stores a result under the wrong field.
  const std::array<double, 8> results = {equation.TotalCost,   equation.TotalSale,  equation.AvgCost,
                                         equation.AvgSale,     equation.LowestCost, equation.LowestSale,
                                         equation.HighestCost, equation.HighestSale};
  for (std::size_t i = 0; i < kResultIds.size(); ++i) {
    record.SetResult(kResultIds[i], results[i]);
  }
}

void WeightedAverageModel::PutResults(ItemListFileImage& image) const {
  // image.results is filled by position, so the file's block holds the results in kResultIds
  // order, and TakeResults reads them back the same way.
  for (std::size_t i = 0; i < kResultIds.size(); ++i) {
    image.results[i] = Calculation.Real(kResultIds[i]);
  }
}

void WeightedAverageModel::TakeResults(const ItemListFileImage& image, CalculationRecord& record) const {
  for (std::size_t i = 0; i < kResultIds.size(); ++i) {
    record.SetReal(kResultIds[i], image.results[i]);
  }
}

std::vector<std::string> WeightedAverageModel::ResultCopyLines() const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  std::vector<std::string> lines;
  // Steps by two to put two results on each line: eight ids make four lines, and the even count
  // keeps i + 1 in range.
  for (std::size_t i = 0; i < kResultIds.size(); i += 2) {
    const std::string_view left = kResultIds[i];
    const std::string_view right = kResultIds[i + 1];
    // Only the first copy line begins with two line breaks, so the results stand apart from the
    // text before them; every line ends with a line break.
    lines.push_back(
        FormatLine(i == 0 ? "\r\n\r\n%-22s%16.2m%10s%-25s%16.2m\r\n" : "%-22s%16.2m%10s%-25s%16.2m\r\n",
                   {Label(left), r.Real(left), " ", Label(right), r.Real(right)}, facts));
  }
  return lines;
}

std::vector<std::string> WeightedAverageModel::ResultReportLines() const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < kResultIds.size(); i += 2) {
    const std::string_view left = kResultIds[i];
    const std::string_view right = kResultIds[i + 1];
    // Same layout as the copy lines, but without line breaks.
    lines.push_back(FormatLine("%-22s%16.2m%10s%-25s%16.2m",
                               {Label(left), r.Real(left), " ", Label(right), r.Real(right)}, facts));
  }
  return lines;
}

}  // namespace quandrel
