#pragma once

// "Period Detail": one period of a schedule at a time, its amount and rate
// editable, with Prior and Next and the two copy buttons (an amount with a
// yearly increase, or a rate, over a range of periods). It works on a copy
// of the rows: OK hands the edited rows back (the calculator recomputes
// from them), Cancel drops them. The lines shown around the editable ones
// are the calculator's (the period's figures as last computed).

#include <QDialog>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/calculator/calculator_model.h"
#include "core/schedules/compact_rows.h"

class QLabel;
class QPushButton;

namespace quandrel {

class MaskedNumberEdit;

struct PeriodDetailLine {
  enum class Kind { Figure, Amount, Rate };
  QString caption;
  Kind kind = Kind::Figure;
  // The text of a figure line for a row (its position in the rows).
  std::function<QString(std::size_t row)> text;
};

class PeriodDetailDialog : public QDialog {
  Q_OBJECT

 public:
  PeriodDetailDialog(const ModelServices& services, CompactRows rows, std::size_t current,
                     std::vector<PeriodDetailLine> lines, int paymentsPerYear, QWidget* parent = nullptr);

  // Shows the dialog (RunModal); the edited rows when it closed with OK.
  static std::optional<CompactRows> Edit(QWidget* parent, const ModelServices& services, CompactRows rows,
                                         std::size_t current, std::vector<PeriodDetailLine> lines,
                                         int paymentsPerYear);

  const CompactRows& Rows() const { return m_rows; }
  std::size_t Current() const { return m_current; }
  MaskedNumberEdit* AmountField() const { return m_amount; }
  MaskedNumberEdit* RateField() const { return m_rate; }
  QPushButton* Button(const QString& objectName) const;

  // The buttons, callable without their dialogs: false when the page's
  // values could not be taken (the error box said why).
  bool Prior();
  bool Next();
  bool CopyAmount();
  bool CopyRate();

  void accept() override;

 private:
  // The amount and rate fields into the current row; false after the
  // error box.
  bool TakeFields();
  void ShowCurrent();

  const ModelServices& m_services;
  CompactRows m_rows;
  std::size_t m_current;
  std::vector<PeriodDetailLine> m_lines;
  int m_paymentsPerYear;
  std::vector<QLabel*> m_figures;  // by line, null for the editable lines
  MaskedNumberEdit* m_amount = nullptr;
  MaskedNumberEdit* m_rate = nullptr;
};

}  // namespace quandrel
