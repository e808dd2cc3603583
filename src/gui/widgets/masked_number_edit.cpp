/*
 * A QLineEdit that holds a double and shows it formatted by a NumberMask and the locale facts. The
 * typed text is filtered by MaskedNumberValidator. m_shownText records the exact text last written
 * for m_value. value() and commitText compare the current text against it, which tells an
 * untouched field, keeping full precision, from an edited one. Return and losing focus both route
 * through commitText, the only place valueEdited is emitted.
 */
#include "gui/widgets/masked_number_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>

#include "gui/widgets/mask_validators.h"

namespace quandrel {

// ParseNumberMask runs before the validator copies m_mask, following declaration order; a bad mask
// throws before any widget state is set up.
MaskedNumberEdit::MaskedNumberEdit(std::string_view mask, const LocaleFacts& facts, QWidget* parent)
    : QLineEdit(parent),
      m_mask(ParseNumberMask(mask)),
      m_facts(facts),
      m_validator(new MaskedNumberValidator(m_mask, m_facts, this)) {
  setValidator(m_validator);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  connect(this, &QLineEdit::returnPressed, this, &MaskedNumberEdit::commitText);
  // A new field shows 0 formatted under the mask.
  showValue();
}

std::optional<double> MaskedNumberEdit::value() const {
  // Untouched text returns the held value unrounded: after setValue(1.23456) with two decimals the
  // field shows "1.23", yet value() is 1.23456.
  if (text() == m_shownText)
    return m_value;
  return ParseMaskedNumber(text().toStdString(), m_mask, m_facts);
}

void MaskedNumberEdit::setValue(double value) {
  m_value = value;
  showValue();
}

void MaskedNumberEdit::setMask(std::string_view mask) {
  // Read under the old mask before it changes; a field whose text is not a number keeps that text
  // as typed.
  const std::optional<double> current = value();
  m_mask = ParseNumberMask(mask);
  m_validator->setMask(m_mask, m_facts);
  if (current)
    setValue(*current);
}

void MaskedNumberEdit::setLocaleFacts(const LocaleFacts& facts) {
  const std::optional<double> current = value();
  m_facts = facts;
  m_validator->setMask(m_mask, m_facts);
  if (current)
    setValue(*current);
}

void MaskedNumberEdit::showValue() {
  m_shownText = QString::fromStdString(FormatMaskedNumber(m_value, m_mask, m_facts));
  setText(m_shownText);
}

void MaskedNumberEdit::commitText() {
  // An untouched field keeps its full-precision value rather than being re-read from the rounded
  // text.
  if (text() == m_shownText)
    return;
  const std::optional<double> typed = ParseMaskedNumber(text().toStdString(), m_mask, m_facts);
  if (!typed)
    return;
  // Compared before assignment, so re-entering the same number reformats the text without
  // signalling.
  const bool changed = *typed != m_value;
  m_value = *typed;
  showValue();
  if (changed)
    emit valueEdited(m_value);
}

void MaskedNumberEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A context menu or a drop-down takes the focus for a moment only.
  if (event->reason() != Qt::PopupFocusReason)
    commitText();
}

void MaskedNumberEdit::keyPressEvent(QKeyEvent* event) {
  // A keypad period or comma, with its own text, is replaced by the locale's decimal separator, so
  // "." on a keypad types "," where that is the separator.
  const bool keypadDecimal = (event->modifiers() & Qt::KeypadModifier) != 0 &&
                             (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
  const QString separator = QString::fromStdString(m_facts.decimalSeparator);
  if (keypadDecimal && !isReadOnly() && event->text() != separator) {
    insert(separator);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void MaskedNumberEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::ReadOnlyChange)
    applyReadOnlyLook();
}

void MaskedNumberEdit::applyReadOnlyLook() {
  // Sets the "resultField" dynamic property, which other code can read, alongside the palette
  // change.
  setProperty("resultField", isReadOnly());
  if (isReadOnly()) {
    QPalette look = palette();
    look.setColor(QPalette::Base, look.color(QPalette::Window));
    setPalette(look);
  } else {
    setPalette(QPalette());
  }
}

}  // namespace quandrel
