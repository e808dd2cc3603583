#pragma once

// The window the gross profit and weighted average calculators share: the
// item grid of 50 rows above the results, and in the menu "Preferences",
// besides the Tab key preference, "Clear cash flows..." (asked first),
// which puts every amount back to 0 and every description to "Item n".

#include "core/business/item_list_calculator_model.h"
#include "gui/calculator/grid_calculator_window.h"

namespace quandrel {

class ItemTableModel;

class ItemListCalculatorWindow : public GridCalculatorWindow {
  Q_OBJECT

 public:
  ItemListCalculatorWindow(std::unique_ptr<ItemListCalculatorModel> model, CalculatorContext& context,
                           QWidget* parent);

  ItemListCalculatorModel& Items() { return static_cast<ItemListCalculatorModel&>(Model()); }
  ItemTableModel* GridModel() const { return m_rows; }
  QAction* ClearItemsAction() const { return m_clearAction; }

  // "Clear cash flows...": asks, then clears.
  void ClearItems();

 protected:
  void BuildPage(int index, QWidget* page) override;
  void RefreshGrid() override;
  std::span<const int> ColumnWidths() const override;

 private:
  ItemTableModel* m_rows = nullptr;
  QAction* m_clearAction = nullptr;
};

}  // namespace quandrel
