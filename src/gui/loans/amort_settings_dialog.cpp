/*
 * Builds the settings dialog as one labelled combo box per setting of an AmortSettingsModel copy,
 * and writes the chosen items back into that copy on OK. ListOf decides, for each setting, which
 * texts its list shows and which stored value its first item stands for. The constructor subtracts
 * that base to pick the shown item, and accept adds it back. Edit runs the dialog modally, applies
 * the copy to the caller's record and reports whether any value differs.
 */
#include "gui/loans/amort_settings_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "core/foundation/choice_lists.h"
#include "gui/calculator/dialog_help.h"
#include "gui/platform/modal_dialogs.h"
#include "gui/widgets/dialog_buttons.h"

namespace quandrel {
namespace {

namespace s = amort_setting;

constexpr int kHelpTopic = 3031;
// The settings' field help: one context each, in the record's order.
constexpr int kFirstFieldContext = 3036;
// Six settings a column.
constexpr int kRowsPerColumn = 6;

// Passes the length explicitly, so the view need not end in a null character.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What a setting's list shows, and the value of its first item.
struct SettingList {
  std::span<const std::string_view> items;
  std::int32_t firstValue = 0;
};

// Non-Int32 settings list ItemsOf with base 0. The two coded settings use their range's low end as
// base, so with low 1 a stored 3 shows item 2. Any other Int32 setting throws logic_error, which
// escapes from the constructor or from accept.
SettingList ListOf(const FieldSpec& field) {
  if (field.type != FieldType::Int32) {
    return {ItemsOf(field), 0};  // positions, and "False"/"True" for the US Rule
  }
  // The settings held as codes from 1.
  if (field.id == s::PointsPaidHow) {
    return {ListTexts(ChoiceList::PointsTimings), field.range.low};
  }
  if (field.id == s::ShortPeriodCalc) {
    return {ListTexts(ChoiceList::ShortPeriodCalculations), field.range.low};
  }
  throw std::logic_error("The setting " + std::string(field.id) + " has no choice list");
}

}  // namespace

AmortSettingsDialog::AmortSettingsDialog(const CalculationRecord& loanSettings, QWidget* parent)
    : QDialog(parent), m_model(loanSettings) {
  setObjectName(QStringLiteral("frmAmortSettings"));
  setWindowTitle(QStringLiteral("Amortization Schedule Settings"));

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  // Column 2 holds no widgets; its minimum width is the gap between the left label/list pair
  // (columns 0–1) and the right one (columns 3–4).
  grid->setColumnMinimumWidth(2, 16);
  // The fields' order is also the order of m_choices, so index i links a setting, its list and its
  // help context.
  const auto fields = m_model.Settings.Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldSpec& field = fields[i];
    const SettingList list = ListOf(field);
    auto* combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("cbx") + Q(field.id));
    for (const std::string_view item : list.items) {
      combo->addItem(Q(item));
    }
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The setting at index 6 gets context 3042.
    combo->setProperty("helpContext", kFirstFieldContext + static_cast<int>(i));
    // A stored value below the base or past the last item gives -1, so no item is selected; accept
    // then leaves that setting's value untouched.
    const std::int32_t position = m_model.Settings.Value(i).integer - list.firstValue;
    combo->setCurrentIndex(position >= 0 && position < combo->count() ? position : -1);

    auto* label = new QLabel(Q(field.caption), this);
    label->setObjectName(QStringLiteral("l") + Q(field.id));
    label->setBuddy(combo);
    // With six rows a column, setting 7 lands in row 1 with its label in column 3 and its list in
    // column 4.
    const int row = static_cast<int>(i) % kRowsPerColumn;
    const int column = static_cast<int>(i) / kRowsPerColumn * 3;
    grid->addWidget(label, row, column);
    grid->addWidget(combo, row, column + 1);
    m_choices.push_back(combo);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(6);
  layout->addLayout(OkCancelHelpRow(this, [this] { RequestHelpTopic(kHelpTopic, this); }));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Focus starts on the first setting's list.
  m_choices.front()->setFocus();
  InstallDialogFieldHelp(this);
}

QComboBox* AmortSettingsDialog::Choice(std::string_view id) const {
  const auto fields = m_model.Settings.Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].id == id) {
      return m_choices[i];
    }
  }
  return nullptr;
}

QPushButton* AmortSettingsDialog::Button(const QString& objectName) const {
  return findChild<QPushButton*>(objectName);
}

// Only lists with a selection are written back, each as base plus position; a code-from-1 setting
// at position 2 with low end 1 stores 3.
void AmortSettingsDialog::accept() {
  const auto fields = m_model.Settings.Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int position = m_choices[i]->currentIndex();
    if (position >= 0) {
      m_model.Settings.Value(i).integer = ListOf(fields[i]).firstValue + position;
    }
  }
  QDialog::accept();
}

// Cancel returns false without touching the record. After OK, the whole record is compared with
// its state before Apply, so picking the same values returns false.
bool AmortSettingsDialog::Edit(QWidget* parent, CalculationRecord& loanSettings) {
  AmortSettingsDialog dialog(loanSettings, parent);
  if (RunModal(dialog) != QDialog::Accepted) {
    return false;
  }
  const CalculationRecord before = loanSettings;
  dialog.Model().Apply(loanSettings);
  return !(loanSettings == before);
}

}  // namespace quandrel
