#pragma once

// The Purchasing Power window: the amount and the two years beside the
// table of their yearly inflation rates (three year/rate pairs a row,
// rebuilt when a year field is left), and in the menu "Preferences", besides
// the Tab key preference, "Clear inflation rates..." (the shown years'
// rates to 0) and "Reset inflation rates..." (the official figures again),
// both asked first. A year field refuses a year that leaves no table, and
// the window does not close while the last year is before the first.

#include "core/business/purchasing_power_model.h"
#include "gui/calculator/grid_calculator_window.h"

namespace quandrel {

class InflationRateTableModel;

class PurchasingPowerWindow : public GridCalculatorWindow {
  Q_OBJECT

 public:
  explicit PurchasingPowerWindow(CalculatorContext& context, QWidget* parent = nullptr);

  PurchasingPowerModel& Power() { return static_cast<PurchasingPowerModel&>(Model()); }
  InflationRateTableModel* GridModel() const { return m_rows; }
  QAction* ClearRatesAction() const { return m_clearAction; }
  QAction* ResetRatesAction() const { return m_resetAction; }

  // The menu items: each asks, then acts; false when it was declined or
  // ended with the error box.
  bool ClearRates();
  bool ResetRates();

 protected:
  void BuildPage(int index, QWidget* page) override;
  void RefreshGrid() override;
  std::span<const int> ColumnWidths() const override;
  void FieldEdited(std::string_view id) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void YearEdited(std::string_view id);

  InflationRateTableModel* m_rows = nullptr;
  QAction* m_clearAction = nullptr;
  QAction* m_resetAction = nullptr;
};

}  // namespace quandrel
