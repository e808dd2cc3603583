/*
 * Declares the Gross Profit calculator: a model over an item grid whose result fields, keyed by
 * the ids below, are filled by its ComputeInto and saved or restored with the grid through
 * PutResults and TakeResults.
 */
#pragma once

// The Gross Profit calculator: sales, cost, profit, margin and return over
// the items of its grid.

#include "core/business/gross_profit_equation.h"
#include "core/business/item_list_calculator_model.h"

namespace quandrel {

namespace gross_profit_field {
// Ids by which each result is found in the calculation record.
inline constexpr std::string_view TotalSale = "TotalSale";
inline constexpr std::string_view TotalCost = "TotalCost";
inline constexpr std::string_view GrossProfit = "GrossProfit";
inline constexpr std::string_view MarginPct = "MarginPct";
inline constexpr std::string_view TotalQuantity = "TotalQuantity";
inline constexpr std::string_view ReturnPct = "ReturnPct";
}  // namespace gross_profit_field

class GrossProfitModel : public ItemListCalculatorModel {
 public:
  static const CalculatorDefinition& Definition();

  explicit GrossProfitModel(const ModelServices& services);

 protected:
  // Overrides of the hooks ItemListCalculatorModel calls when it writes and reads files and builds
  // text.
  void PutResults(ItemListFileImage& image) const override;
  void TakeResults(const ItemListFileImage& image, CalculationRecord& record) const override;
  std::vector<std::string> ResultCopyLines() const override;
  std::vector<std::string> ResultReportLines() const override;
  void ComputeInto(CalculationRecord& record, const ItemRows& rows) const override;
};

}  // namespace quandrel
