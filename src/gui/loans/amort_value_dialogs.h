#pragma once

// The small editors of the Amortization Schedule's Adjustments menu:
// "Balloon Information", "One Time Fees" and "Initial Interest Only", each
// an AmortValueDialog over its editor's fields (core/loans/
// amort_value_editors.h) that edits values of the loan's settings record.
//
// The fields are masked entries, so nothing wider than a field can be
// typed. OK reads every field from the top: a text that is no number, or a
// value the engine would refuse (negative, wider than its field), is named
// in the error box and keeps the dialog open with the focus on the field;
// nothing is written until every value is taken. Cancel writes nothing.

#include <QDialog>
#include <string_view>
#include <vector>

#include "core/calculator/calculation_record.h"
#include "core/foundation/locale_facts.h"
#include "core/loans/amort_value_editors.h"

class QPushButton;

namespace quandrel {

class MaskedNumberEdit;

// Each true when OK changed a value of the settings record.
bool EditBalloon(QWidget* parent, CalculationRecord& settings);
bool EditOneTimeFees(QWidget* parent, CalculationRecord& settings);
bool EditInterestOnly(QWidget* parent, CalculationRecord& settings);

class AmortValueDialog : public QDialog {
  Q_OBJECT

 public:
  // Money fields take the locale's money mask.
  AmortValueDialog(const AmortValueEditor& editor, const CalculationRecord& settings,
                   const LocaleFacts& facts, QWidget* parent = nullptr);

  // Shows the editor's dialog (RunModal) with the program's locale; true
  // when OK changed a value.
  static bool Edit(const AmortValueEditor& editor, QWidget* parent, CalculationRecord& settings);

  // The field of a setting (amort_setting:: id); null for another id.
  MaskedNumberEdit* Field(std::string_view id) const;
  // btnOK, btnCancel, btnHelp.
  QPushButton* Button(const QString& objectName) const;
  // Writes the values OK took into a settings record; true when one changed.
  bool WriteTo(CalculationRecord& settings) const;

  void accept() override;

 private:
  const AmortValueEditor& m_editor;
  std::vector<MaskedNumberEdit*> m_fields;  // in the editor's order
  std::vector<FieldValue> m_taken;
};

}  // namespace quandrel
