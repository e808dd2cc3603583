#pragma once

// "Period Details": one row of the Amortization Schedule at a time, with
// Prior and Next. It shows the row's figures (core/loans/amort_period_edit.h)
// and edits its date, payment, extra payment, advance, rate and accrual
// rate, with the check boxes "Accrued Rate Equals Annual Rate" and
// "Calculate Payment this Period". The Copy buttons beside the five values
// spread one over a range of periods: amounts through "Amount Copy" (with
// a yearly increase), rates through "Interest Rate Copy". The context menu
// sets "Calculate Payment this Period" of every row after a Yes/No question.
//
// The page's values are taken into the row when the user leaves it (Prior,
// Next, a Copy, the context menu, OK): all of them or, after the error box
// that says why, none. Editing the payment clears "Calculate Payment this
// Period" (a payment the user sets is fixed) and editing the accrual rate
// clears "Accrued Rate Equals Annual Rate"; either box can be checked again.
//
// The dialog works on a copy of the rows: OK writes them into the model
// (the window's Recalc applies them), Cancel drops them.

#include <QDialog>
#include <array>
#include <cstddef>

#include "core/calculator/calculator_model.h"
#include "core/loans/amort_model.h"
#include "core/loans/amort_period_edit.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace quandrel {

class DateEdit;
class MaskedNumberEdit;

class AmortPeriodDetailsDialog : public QDialog {
  Q_OBJECT

 public:
  AmortPeriodDetailsDialog(const ModelServices& services, AmortModel::RowList rows, std::size_t current,
                           int periodsPerYear, QWidget* parent = nullptr);

  // Shows the model's rows from `row` on (RunModal); true when OK wrote the
  // edited rows into the model. Without a schedule there is nothing to show.
  static bool Edit(QWidget* parent, AmortModel& model, std::size_t row);

  const AmortModel::RowList& Rows() const { return m_rows; }
  std::size_t Current() const { return m_current; }

  MaskedNumberEdit* ValueField(AmortRowValue what) const;
  DateEdit* DateField() const { return m_date; }
  QCheckBox* AccrualEqualsRateBox() const { return m_accrualEquals; }
  QCheckBox* CalculatePaymentBox() const { return m_calculatePayment; }
  // The label that shows a figure (the editable ones have fields instead).
  QLabel* FigureLabel(AmortFigure figure) const;
  // btnPrior, btnNext, btnOK, btnCancel, btnHelp, and btnCopyPayment,
  // btnCopyExtra, btnCopyAdvance, btnCopyRate, btnCopyAccrualRate.
  QPushButton* Button(const QString& objectName) const;

  // The buttons and the context menu, callable without their clicks: false
  // when the page could not be taken (the error box said why) or, for the
  // copies and the context menu, when nothing was changed.
  bool Prior();
  bool Next();
  bool Copy(AmortRowValue what);
  bool SetAllCalculatePayment(bool calculate);

  void accept() override;

 private:
  void BuildFigures();
  void BuildButtons();
  void ConnectFields();
  void ShowCurrent();
  // The page into the current row; false after the error box.
  bool TakeFields();
  // Takes the page and shows another row.
  bool MoveTo(std::size_t row);

  const ModelServices& m_services;
  AmortModel::RowList m_rows;
  std::size_t m_current;
  int m_periodsPerYear;
  std::array<QLabel*, kAmortFigureCount> m_figures{};
  std::array<MaskedNumberEdit*, 5> m_values{};  // by AmortRowValue
  DateEdit* m_date = nullptr;
  QCheckBox* m_accrualEquals = nullptr;
  QCheckBox* m_calculatePayment = nullptr;
};

}  // namespace quandrel
