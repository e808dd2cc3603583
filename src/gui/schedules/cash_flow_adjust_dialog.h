#pragma once

// "Amount Adjust" / "Rate Adjust": the schedule's rows (every period, or one
// a year) in a grid whose third column, "Amount" or "Rate", is edited in
// place; Copy fills a range of rows through "Amount Copy" or "Interest Rate
// Copy", offered the current row's value, an increase of 0, the current
// row's number and the last row's number. OK writes the amounts or rates
// back into the caller's rows by their labels (core/schedules/cash_flow_adjust_model.h);
// Cancel leaves them as they were.

#include <QDialog>

#include "core/calculator/calculator_model.h"
#include "core/schedules/cash_flow_adjust_model.h"

class QPushButton;

namespace quandrel {

class AdjustTableModel;
class CashFlowGrid;

class CashFlowAdjustDialog : public QDialog {
  Q_OBJECT

 public:
  // The dialog over a model that has listed its rows.
  CashFlowAdjustDialog(const ModelServices& services, CashFlowAdjustModel& adjust, QWidget* parent = nullptr);

  // The amounts of `rows` ("Amount Adjust"), with the payments per year of
  // the calculator's payment period; true when OK wrote them back.
  static bool AdjustAmounts(QWidget* parent, const ModelServices& services, CompactRows& rows,
                            int paymentsPerYear, AdjustSpacing spacing);
  // The rates of `rows` ("Rate Adjust"); true when OK wrote them back.
  static bool AdjustRates(QWidget* parent, const ModelServices& services, CompactRows& rows,
                          AdjustSpacing spacing);

  CashFlowGrid* Grid() const { return m_grid; }
  AdjustTableModel* Table() const { return m_table; }
  // btnCopy, btnOK, btnCancel, btnHelp.
  QPushButton* Button(const QString& objectName) const;

  // The Copy button: takes an open edit, then asks the copy dialog.
  void CopyNow();
  // OK: takes an open edit; one that cannot be taken keeps the dialog open.
  void accept() override;

 private:
  static bool Run(QWidget* parent, const ModelServices& services, CompactRows& rows,
                  CashFlowAdjustModel adjust);

  const ModelServices& m_services;
  CashFlowAdjustModel& m_adjust;
  AdjustTableModel* m_table;
  CashFlowGrid* m_grid;
};

}  // namespace quandrel
