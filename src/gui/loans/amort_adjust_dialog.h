#pragma once

// The Amortization Schedule's "Adjustments Form": the rows of the schedule
// (every period, or those at the current row's place in each year) with
// their regular payments, extra payments, rates or accrual rates in a grid
// of three (Period, Date, value) groups a line, edited in place; the dates
// too in periodic payment adjustments. Copy fills the listed periods of a
// range: payments through "Amount Copy" (with a yearly increase), rates
// through "Interest Rate Copy" (a rate has no money mask). OK writes what
// was edited into the model's rows (core/loans/amort_adjust.h; a date out of
// sequence keeps the form open); Cancel leaves them as they were.

#include <QDialog>
#include <cstddef>

#include "core/calculator/calculator_model.h"
#include "core/loans/amort_adjust.h"

class QPushButton;

namespace quandrel {

class AmortAdjustTableModel;
class CashFlowGrid;

class AmortAdjustDialog : public QDialog {
  Q_OBJECT

 public:
  // The form over a list of `rows` (the list the form writes back into).
  AmortAdjustDialog(const ModelServices& services, const AmortModel::RowList& rows, AmortAdjustList& list,
                    QWidget* parent = nullptr);

  // Refuses (247, 248) before showing anything; true when OK wrote the
  // edited rows into the model.
  static bool Adjust(QWidget* parent, AmortModel& model, AmortAdjustValue what, AdjustSpacing spacing,
                     std::size_t currentRow);

  CashFlowGrid* Grid() const { return m_grid; }
  AmortAdjustTableModel* Table() const { return m_table; }
  // btnCopy, btnOK, btnCancel, btnHelp.
  QPushButton* Button(const QString& objectName) const;
  // The rows with what OK wrote (the rows given before).
  const AmortModel::RowList& Result() const { return m_result; }

  // The Copy button: takes an open edit, then asks the copy dialog.
  void CopyNow();
  // OK: takes an open edit and writes the list; an edit that cannot be
  // taken or a date out of sequence keeps the form open.
  void accept() override;

 private:
  const ModelServices& m_services;
  AmortAdjustList& m_list;
  AmortModel::RowList m_result;
  AmortAdjustTableModel* m_table;
  CashFlowGrid* m_grid;
};

}  // namespace quandrel
