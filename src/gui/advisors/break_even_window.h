#pragma once

// The Break Even Advisor window: Selling Price, the three cost pages (a grid
// of the list's items and the list's total under it, refreshed as items
// are entered), Results and Options, on the advisor window.

#include <array>

#include "core/advisors/break_even_model.h"
#include "gui/calculator/advisor_window.h"

class QLabel;

namespace quandrel {

class CashFlowGrid;
class CostTableModel;

class BreakEvenWindow : public AdvisorWindow {
  Q_OBJECT

 public:
  explicit BreakEvenWindow(CalculatorContext& context, QWidget* parent = nullptr);

  BreakEvenModel& Advisor() { return static_cast<BreakEvenModel&>(Model()); }
  CashFlowGrid* Grid(CostList list) const { return m_grids[static_cast<std::size_t>(list)]; }
  QLabel* TotalLabel(CostList list) const { return m_totals[static_cast<std::size_t>(list)]; }

 protected:
  QStringList PageExplanation(int index) const override;
  void BuildAdvisorPage(int index, QWidget* page) override;
  void TakePage() override;
  void ShowCalculation() override;
  void Reset() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowTotal(CostList list);

  std::array<CashFlowGrid*, 3> m_grids{};
  std::array<CostTableModel*, 3> m_rows{};
  std::array<QLabel*, 3> m_totals{};
};

}  // namespace quandrel
