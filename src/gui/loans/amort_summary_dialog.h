#pragma once

// "Amortization Schedule Summary": the figures of a calculated loan through
// a period, or on a date when the period is 0 (core/loans/amort_summary_model.h).
// Calc takes the four inputs and shows the read-only figures; Copy and
// Print give the lines of the last Calc (both wait for one, and for a new
// one after an input changed). A failed Calc shows its numbered error and
// leaves the figures as they were. The discount rate and the tax bracket
// are written under "Amortization Summary" when the dialog closes, with its
// position when positions are saved.

#include <QDialog>
#include <functional>
#include <string_view>

#include "core/loans/amort_model.h"
#include "core/loans/amort_summary_model.h"

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace quandrel {

class FieldBinder;
class ReportPrinter;
class SettingsStore;

// A dialog's Left and Top under its settings key: restored when the program
// restores positions, saved when it saves them.
void RestoreDialogPosition(QWidget& dialog, SettingsStore& settings, std::string_view key);
void SaveDialogPosition(const QWidget& dialog, SettingsStore& settings, std::string_view key);

// A button added to a dialog's button row under its object name; Enter
// presses it only when it is made the default.
QPushButton* AddRowButton(QDialog& dialog, QHBoxLayout& row, const char* name, const QString& text,
                          std::function<void()> action);
// A figure's field right-aligned and wide enough for the largest amount.
void FitFigureField(QWidget* field);

class AmortSummaryDialog : public QDialog {
  Q_OBJECT

 public:
  // printer may be null: Print then says printing is unavailable.
  AmortSummaryDialog(AmortModel& model, ReportPrinter* printer, QWidget* parent = nullptr);
  ~AmortSummaryDialog() override;

  // Opens the dialog on the loan (RunModal).
  static void Show(QWidget* parent, AmortModel& model, ReportPrinter* printer);

  // The widget of a field (amort_summary_field:: id) and its label.
  QWidget* Field(std::string_view id) const;
  QLabel* Label(std::string_view id) const;
  // btnCalc, btnCopy, btnPrint, btnClose, btnHelp.
  QPushButton* Button(const QString& objectName) const;
  const AmortSummaryModel& Summary() const { return m_summary; }

  // The buttons without their clicks; false when nothing was done (the
  // error or information box said why).
  bool Calc();
  bool Copy();
  bool Print();

  void done(int result) override;

 private:
  void BuildFields();
  void BuildButtons();
  void ShowFigures();
  void InputsEdited();

  AmortModel& m_model;
  ReportPrinter* m_printer;
  AmortSummaryModel m_summary;
  FieldBinder* m_binder = nullptr;
  bool m_calculated = false;
};

}  // namespace quandrel
