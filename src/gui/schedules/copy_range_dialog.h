#pragma once

// What the "Amount Copy" and "Interest Rate Copy" dialogs share: the value
// fields a dialog adds above "Copy From" and "Copy To" (whole numbers), and
// OK, Cancel and Help.
//
// OK reads every field; a text that is not a number is named in the error
// box and keeps the dialog open with the focus on it. The values are then
// handed to the dialog's apply step, when it has one (the caller's copy):
// a numbered error it raises (a range not within the rows, an amount that
// would not fit) is shown the same way and keeps the dialog open, so the
// user can correct the numbers or cancel. The dialog closes only after the
// copy has been made.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/calculator/calculator_model.h"

class QFormLayout;
class QPushButton;

namespace quandrel {

class MaskedNumberEdit;

class CopyRangeDialog : public QDialog {
  Q_OBJECT

 public:
  MaskedNumberEdit* CopyFromField() const { return m_from; }
  MaskedNumberEdit* CopyToField() const { return m_to; }
  // btnOK, btnCancel, btnHelp.
  QPushButton* Button(const QString& objectName) const;

  void accept() override;

 protected:
  CopyRangeDialog(const ModelServices& services, const QString& caption, std::int32_t copyFrom,
                  std::int32_t copyTo, QWidget* parent);

  // A value field, placed above the range fields after the value fields
  // added before it.
  MaskedNumberEdit* AddValueField(const QString& objectName, const QString& caption, std::string_view mask,
                                  double value);
  // OK reads the value fields (ReadValues, with ReadField, in their order),
  // then the range, then applies them all (Apply): each step false after
  // its error box, and the dialog stays open.
  virtual bool ReadValues() = 0;
  virtual bool Apply(std::int32_t copyFrom, std::int32_t copyTo) = 0;

  // The field's number, or nothing after the error box that names it (the
  // field has the focus then).
  std::optional<double> ReadField(MaskedNumberEdit* field);
  // Runs the caller's step; false after showing the error it raised.
  bool RunApply(const std::function<void()>& step);

  const ModelServices& Services() const { return m_services; }

 private:
  const ModelServices& m_services;
  QFormLayout* m_fields;
  int m_rows = 0;
  MaskedNumberEdit* m_from = nullptr;
  MaskedNumberEdit* m_to = nullptr;
};

}  // namespace quandrel
