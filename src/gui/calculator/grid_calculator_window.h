#pragma once

// The window of a calculator whose inputs include an entry grid (the item
// lists of gross profit and weighted average, the purchasing power rate
// table). Besides the pattern of every calculator window it has:
// - the grid over a table model of the calculator's model, made by the
//   calculator (MakeGrid), refreshed whenever the page shows the model;
// - the menu "Preferences" (made on first use, so that a File menu made
//   before it comes first) with "Tab key moves cell to cell in grid...",
//   stored globally under the definition's gridTabSetting;
// - Calc, Copy, Print, Save and closing take an open cell edit first;
//   Reset and Load drop it.
// A value the grid or its model refuses ends with the error box and the
// cell keeps its value.

#include <QString>

#include "gui/calculator/calculator_window.h"

class QAbstractItemModel;
class QAction;
class QMenu;

namespace quandrel {

class CashFlowGrid;

class GridCalculatorWindow : public CalculatorWindow {
  Q_OBJECT

 public:
  GridCalculatorWindow(std::unique_ptr<CalculatorModel> model, CalculatorContext& context, QWidget* parent);

  CashFlowGrid* Grid() const { return m_grid; }
  QAction* TabCellToCellAction() {
    PreferencesMenu();
    return m_tabAction;
  }

 protected:
  // The grid over the table model, laid out by the caller; one per window.
  CashFlowGrid* MakeGrid(QAbstractItemModel* rows, QWidget* page);
  // The table model follows the calculator's model (the hook of ShowGrid).
  virtual void RefreshGrid() = 0;
  // The grid shows the calculator's model again; the cursor stays on its
  // cell where the cell is still there.
  void ShowGrid();
  // Takes an open cell edit; EFieldInput on the grid when its text is no
  // value.
  void TakeOpenCell();
  // The designed widths of the grid's columns.
  virtual std::span<const int> ColumnWidths() const = 0;
  QMenu* PreferencesMenu();
  // A value the table model refused (its entryRefused signal).
  void ShowRefusal(const QString& message);

  void ConnectFields() override;
  void AfterOpen() override;
  void TakePage() override;
  void ShowCalculation() override;
  void Reset() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  CashFlowGrid* m_grid = nullptr;
  QMenu* m_preferences = nullptr;
  QAction* m_tabAction = nullptr;
};

}  // namespace quandrel
