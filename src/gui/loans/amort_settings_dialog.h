#pragma once

// "Amortization Schedule Settings": the twelve calculation settings of a
// loan (rate basis to short period interest calculation) as choice lists,
// over a AmortSettingsModel copy of the loan's settings. OK copies the
// choices back into the loan's settings record; Cancel drops them.
//
// Each list shows the texts of its setting's choice list. "&Points Paid
// How?:" and "Short Period Interest Calculation?:" hold codes from 1, so
// their lists ("With Origination" ..., "Prorated" ...) show code - 1; "Apply
// US Rule?:" shows "False" and "True". A stored value outside its list
// (written by a program) shows no choice and is kept as it is unless one is
// picked.

#include <QDialog>
#include <string_view>
#include <vector>

#include "core/loans/amort_settings_model.h"

class QComboBox;
class QPushButton;

namespace quandrel {

class AmortSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AmortSettingsDialog(const CalculationRecord& loanSettings, QWidget* parent = nullptr);

  // Shows the dialog (RunModal); true when OK changed the record.
  static bool Edit(QWidget* parent, CalculationRecord& loanSettings);

  // The list of a setting (amort_setting:: id); null for another id.
  QComboBox* Choice(std::string_view id) const;
  // btnOK, btnCancel, btnHelp.
  QPushButton* Button(const QString& objectName) const;
  // The settings as the lists held them when OK was pressed.
  const AmortSettingsModel& Model() const { return m_model; }

  void accept() override;

 private:
  AmortSettingsModel m_model;
  std::vector<QComboBox*> m_choices;  // in the record's order
};

}  // namespace quandrel
