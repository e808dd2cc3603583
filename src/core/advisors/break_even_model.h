#pragma once

// BreakEvenModel: the Break Even Advisor. A selling price per unit and three
// lists of costs (fixed and variable costs of the period, the component
// cost of one unit) give the units that must be sold to break even, the
// sales at that point and how the costs divide them. The pages are
// "Selling Price", "Fixed Costs", "Variable Costs", "Component Costs" and
// "Results"; each list is read from its first item up to, not including,
// its first amount of 0. The advisor keeps its calculation in ".brk" files
// and its last one in "last.brk" in the user's data folder.

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/advisors/break_even_equation.h"
#include "core/calculator/calculator_model.h"

namespace quandrel {

namespace break_even_field {
inline constexpr std::string_view SellingPrice = "SellingPrice";
inline constexpr std::string_view Units = "BreakEvenUnits";
inline constexpr std::string_view Sales = "BreakEvenSales";
inline constexpr std::string_view FixedPct = "FixedPct";
inline constexpr std::string_view VariablePct = "VariablePct";
inline constexpr std::string_view ComponentPct = "ComponentPct";
}  // namespace break_even_field

inline constexpr std::string_view kBreakEvenTitle = "Break Even Advisor";
inline constexpr std::size_t kCostItems = 50;
inline constexpr std::size_t kCostDescriptionCapacity = 31;

enum class CostList : std::uint8_t { Fixed, Variable, Component };
inline constexpr std::array<CostList, 3> kCostLists = {CostList::Fixed, CostList::Variable,
                                                       CostList::Component};

struct CostItem {
  std::string description;
  double amount = 0;
  friend bool operator==(const CostItem&, const CostItem&) = default;
};
using CostItems = std::array<CostItem, kCostItems>;

class BreakEvenModel : public CalculatorModel {
 public:
  static const CalculatorDefinition& Definition();

  explicit BreakEvenModel(const ModelServices& services);

  // ---- Cost lists -------------------------------------------------------------
  const CostItems& Items(CostList list) const { return m_lists[Index(list)]; }
  // Item n (0 to 49) of a list: the description is cut to 31 characters; an
  // amount that is not finite or wider than "$###,###,###.##" raises 125 and
  // changes nothing.
  void SetItem(CostList list, std::size_t n, std::string_view description, double amount);
  void SetAmount(CostList list, std::size_t n, double amount);
  // The amounts of items 1..n of a list (the rest 0), descriptions kept; all
  // or nothing.
  void SetAmounts(CostList list, std::span<const double> amounts);
  // The list's sum up to its first 0, and as the page shows it ("%m").
  double Total(CostList list) const;
  std::string TotalText(CostList list) const;
  // The three totals of the last Calc as the Results page shows them: the
  // fixed and variable costs, and the component cost of the break-even units.
  const std::array<std::string, 3>& ResultTotals() const { return m_resultTotals; }

  // What the Results page explains, line by line.
  std::vector<std::string> Conclusion() const override;

  // ---- Text and paper ---------------------------------------------------------
  std::string CopyText() const override;
  void PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const override;

  // ---- Files --------------------------------------------------------------------
  void SaveToFile(const std::filesystem::path& path) const;
  // Reads a "brk" 1.1 file all or nothing; any other header raises 124
  // "Version Mismatch", damaged contents raise 124 as well.
  void LoadFromFile(const std::filesystem::path& path);
  std::filesystem::path LastFilePath() const;
  bool LoadLastCalculation() override;
  void SaveLastCalculation() override;
  void Reset() override;

 protected:
  // 122 for a component cost above the price (or equal to it with costs to
  // cover), 125 for amounts or results no money field holds.
  void Compute() override;

 private:
  static std::size_t Index(CostList list) { return static_cast<std::size_t>(list); }
  void ResetLists();
  void SetResultCaptions(CalculationRecord& record, const std::array<std::string, 3>& totals) const;
  std::string Money(double value) const;
  // The totals the Results page names: the fixed and variable costs, and the
  // component cost of the break-even units.
  std::array<std::string, 3> ResultTotalsOf(Currency fixed, Currency variable, Currency unitComponent,
                                            double units) const;

  std::array<CostItems, 3> m_lists;
  std::array<std::string, 3> m_resultTotals;
};

// The runner's lists: "Fixed Costs", "Variable Costs", "Component Costs",
// one amount a item.
extern const ListInputSpec kCostListInputs[3];

}  // namespace quandrel
