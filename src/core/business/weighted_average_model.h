/*
 * Declares the Weighted Average model as an item-list calculator. Its overrides compute the eight
 * results from the grid's rows, move them to and from the data file image, and format them for
 * copying and reports.
 */
#pragma once

// The Weighted Average calculator: total, weighted average, lowest and
// highest cost and sale price over the items of its grid.

#include "core/business/item_list_calculator_model.h"
#include "core/business/weighted_average_equation.h"

namespace quandrel {

namespace weighted_average_field {
inline constexpr std::string_view TotalCost = "TotalCost";
inline constexpr std::string_view TotalSale = "TotalSale";
// The id strings, not the constant names, are what the field lookup matches: AvgCost is stored as
// "AverageCost", and AvgSale as "AverageSale".
inline constexpr std::string_view AvgCost = "AverageCost";
inline constexpr std::string_view AvgSale = "AverageSale";
inline constexpr std::string_view LowestCost = "LowestCost";
inline constexpr std::string_view LowestSale = "LowestSale";
inline constexpr std::string_view HighestCost = "HighestCost";
inline constexpr std::string_view HighestSale = "HighestSale";
}  // namespace weighted_average_field

class WeightedAverageModel : public ItemListCalculatorModel {
 public:
  static const CalculatorDefinition& Definition();

  explicit WeightedAverageModel(const ModelServices& services);

 protected:
  void PutResults(ItemListFileImage& image) const override;
  void TakeResults(const ItemListFileImage& image, CalculationRecord& record) const override;
  std::vector<std::string> ResultCopyLines() const override;
  std::vector<std::string> ResultReportLines() const override;
  // Fills the record it is given rather than Calculation directly, so results land wherever the
  // caller points.
  void ComputeInto(CalculationRecord& record, const ItemRows& rows) const override;
};

}  // namespace quandrel
