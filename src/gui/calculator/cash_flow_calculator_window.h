#pragma once

// The window the Net Present Value and Internal Rate of Return calculators
// share. Besides the pattern of every grid window (GridCalculatorWindow:
// the Tab key preference, an open cell edit taken before Calc, Copy, Print,
// Save and closing) it has:
// - the cash-flow grid beside the fields, two flows per row, rebuilt when
//   Total Periods, the frequency or the initial date is left changed (a
//   frequency change clears the amounts and is asked first);
// - Save and Load of the calculator's data file, the "Last" file read on
//   opening and written on closing (with "Last entered calculation");
// - the menus File (Load, Save, Print, Exit), Preferences and "Clear cash
//   flows...";
// - the Options page's "Other Option(s)" check boxes, which the grid follows
//   when the page is left.
// Calc, Copy, Print and Save first take an open cell edit and the page's
// fields into the model, which rebuilds its cash-flow list from the grid.

#include <QString>
#include <functional>
#include <string_view>

#include "core/finance/cash_flow_calculator_model.h"
#include "gui/calculator/grid_calculator_window.h"
#include "gui/platform/message_boxes.h"

class QAction;
class QCheckBox;
class QComboBox;

namespace quandrel {

class CashFlowTableModel;
class MaskedNumberEdit;
class DateEdit;

class CashFlowCalculatorWindow : public GridCalculatorWindow {
  Q_OBJECT

 public:
  CashFlowCalculatorWindow(std::unique_ptr<CashFlowCalculatorModel> model, CalculatorContext& context,
                           QWidget* parent);

  CashFlowCalculatorModel& CashFlowModel() { return static_cast<CashFlowCalculatorModel&>(Model()); }
  CashFlowTableModel* GridModel() const { return m_gridModel; }
  QCheckBox* ExactDaysBox() const;
  QCheckBox* CopyPriorBox() const;
  QAction* ClearCashFlowsAction() const { return m_clearAction; }

  // The buttons and menu items, callable without their dialogs: each runs
  // guarded and returns false when it ended with an error box.
  bool SaveTo(const QString& path);
  bool LoadFrom(const QString& path);
  // The dialogs of the Save and Load buttons.
  void SaveWithDialog();
  void LoadWithDialog();
  void ClearCashFlows();

 protected:
  void BuildPage(int index, QWidget* page) override;
  void AfterOpen() override;
  void RefreshGrid() override;
  std::span<const int> ColumnWidths() const override;
  // The open cell edit, Total Periods checked, the fields, and the grid
  // following a field changed but not left.
  void TakePage() override;
  void Calculate() override;
  void Reset() override;
  void FieldEdited(std::string_view id) override;
  void OptionsPageLeft() override;

 private:
  const CashFlowFieldIds& Flows() const;
  void BuildMenus();
  // The grid follows the "Other Option(s)" check boxes.
  void ApplyGridOptions();
  void CheckTotalPeriods();

  void PeriodsEdited();
  void FrequencyChosen();
  void InitialDateEdited();

  MaskedNumberEdit* PeriodsField() const;
  QComboBox* FrequencyField() const;
  DateEdit* InitialDateField() const;

  CalculatorContext& m_context;
  CashFlowTableModel* m_gridModel = nullptr;
  QAction* m_clearAction = nullptr;
  // The initial date the grid's dates were last built from.
  DayNumber m_gridDate = BadDate;
};

}  // namespace quandrel
