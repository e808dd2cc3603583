/*
 * Adapts the mask checks of mask_format.h to QValidator, so a QLineEdit refuses keystrokes
 * keystroke by keystroke. Each validator keeps a copy of its mask and settings. Their setters emit
 * changed() so that attached fields re-check their text.
 */
#include "gui/widgets/mask_validators.h"

#include <utility>

namespace quandrel {
namespace {

QValidator::State ToQtState(MaskedInputState state) {
  switch (state) {
    case MaskedInputState::Acceptable:
      return QValidator::Acceptable;
    case MaskedInputState::Intermediate:
      return QValidator::Intermediate;
    case MaskedInputState::Invalid:
      return QValidator::Invalid;
  }
  // Reached only for a value outside the enum; it is treated as refused.
  return QValidator::Invalid;
}

}  // namespace

MaskedNumberValidator::MaskedNumberValidator(NumberMask mask, LocaleFacts facts, QObject* parent)
    : QValidator(parent), m_mask(std::move(mask)), m_facts(std::move(facts)) {}

// The mask and the facts are replaced together because the number check depends on both.
void MaskedNumberValidator::setMask(NumberMask mask, LocaleFacts facts) {
  m_mask = std::move(mask);
  m_facts = std::move(facts);
  emit changed();
}

// The whole text is checked: the input is never altered and the cursor never moved.
QValidator::State MaskedNumberValidator::validate(QString& input, int& /*pos*/) const {
  return ToQtState(CheckMaskedNumberInput(input.toStdString(), m_mask, m_facts));
}

DateTextValidator::DateTextValidator(std::string picture, int twoDigitYearWindowStart, QObject* parent)
    : QValidator(parent), m_picture(std::move(picture)), m_windowStart(twoDigitYearWindowStart) {}

void DateTextValidator::setPicture(std::string picture) {
  m_picture = std::move(picture);
  emit changed();
}

void DateTextValidator::setTwoDigitYearWindow(int windowStart) {
  m_windowStart = windowStart;
  emit changed();
}

QValidator::State DateTextValidator::validate(QString& input, int& /*pos*/) const {
  return ToQtState(CheckDateInput(input.toStdString(), m_picture, m_windowStart));
}

}  // namespace quandrel
