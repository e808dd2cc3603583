/*
 * Builds a small modal form of masked number fields for one AmortValueEditor, filled from a
 * settings record. accept checks every field through CheckedAmortValue, stops at the first
 * problem, and keeps the values only when all of them pass. WriteTo then copies the kept values
 * into the record and reports whether any differed. Edit ties these steps together with the
 * current QLocale's facts, and the three functions at the end each pick an editor.
 */
#include "gui/loans/amort_value_dialogs.h"

#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "core/foundation/masks.h"
#include "gui/calculator/dialog_help.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/modal_dialogs.h"
#include "gui/platform/qt_locale_facts.h"
#include "gui/widgets/dialog_buttons.h"
#include "gui/widgets/masked_number_edit.h"

namespace quandrel {
namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The mask a field shows: a money field takes the locale's.
std::string MaskOf(const FieldSpec& field, const LocaleFacts& facts) {
  // A field with a mask kind uses the locale's replacement mask when FieldMasks offers one, and
  // otherwise its own mask.
  if (field.maskKind) {
    if (std::optional<std::string> replacement = FieldMasks(facts).ReplacementMask(*field.maskKind)) {
      return *replacement;
    }
  }
  return std::string(field.mask);
}

// The widest text a field shows: every digit place filled, negative.
QString WidestText(const MaskedNumberEdit& field) {
  const NumberMask& mask = field.numberMask();
  const double largest = std::pow(10.0, mask.wholeDigits) - std::pow(10.0, -mask.decimals);
  return QString::fromStdString(
      FormatMaskedNumber(mask.signAllowed ? -largest : largest, mask, field.localeFacts()));
}

}  // namespace

AmortValueDialog::AmortValueDialog(const AmortValueEditor& editor, const CalculationRecord& settings,
                                   const LocaleFacts& facts, QWidget* parent)
    : QDialog(parent), m_editor(editor) {
  setObjectName(QStringLiteral("frm") + Q(editor.name));
  setWindowTitle(Q(editor.caption));

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  form->setHorizontalSpacing(12);
  for (const FieldSpec& spec : editor.fields) {
    auto* field = new MaskedNumberEdit(MaskOf(spec, facts), facts, this);
    field->setObjectName(QStringLiteral("oed") + Q(spec.id));
    field->setAlignment(Qt::AlignRight);
    // Fixed at the widest text plus 24 pixels.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(WidestText(*field)) + 24);
    field->setProperty("helpContext", spec.helpContext);
    // The value is looked up by the spec's id; an Int32 value is shown as a double.
    const FieldValue& value = settings.Value(settings.IndexOf(spec.id));
    field->setValue(spec.type == FieldType::Int32 ? static_cast<double>(value.integer) : value.number);
    auto* label = new QLabel(Q(spec.caption), this);
    label->setObjectName(QStringLiteral("l") + Q(spec.id));
    label->setBuddy(field);
    form->addRow(label, field);
    m_fields.push_back(field);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addSpacing(6);
  layout->addLayout(OkCancelHelpRow(this, [this] { RequestHelpTopic(m_editor.helpTopic, this); }));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The first field's text is selected, so typing replaces it.
  m_fields.front()->setFocus();
  m_fields.front()->selectAll();
  InstallDialogFieldHelp(this);
}

MaskedNumberEdit* AmortValueDialog::Field(std::string_view id) const {
  for (std::size_t i = 0; i < m_editor.fields.size(); ++i) {
    if (m_editor.fields[i].id == id) {
      return m_fields[i];
    }
  }
  return nullptr;
}

QPushButton* AmortValueDialog::Button(const QString& objectName) const {
  return findChild<QPushButton*>(objectName);
}

// On the first unreadable or rejected field, the error box is shown and that field is focused and
// selected, and the dialog stays open. m_taken changes only when every field passes.
void AmortValueDialog::accept() {
  std::vector<FieldValue> taken;
  for (std::size_t i = 0; i < m_fields.size(); ++i) {
    MaskedNumberEdit* field = m_fields[i];
    const FieldSpec& spec = m_editor.fields[i];
    const std::optional<double> value = field->value();
    QString problem;
    if (!value) {
      problem = QStringLiteral("Please enter a valid number for \"%1\".").arg(Q(spec.caption));
    } else {
      try {
        taken.push_back(CheckedAmortValue(spec, *value));
      } catch (const std::exception& e) {
        problem = QString::fromStdString(e.what());
      }
    }
    if (!problem.isEmpty()) {
      ShowErrorBox(this, problem);
      field->setFocus();
      field->selectAll();
      return;
    }
  }
  m_taken = std::move(taken);
  QDialog::accept();
}

// m_taken is empty unless accept succeeded, so the result is then false. Every taken value is
// written even after a difference is found, and each is compared by its field type.
bool AmortValueDialog::WriteTo(CalculationRecord& settings) const {
  bool changed = false;
  for (std::size_t i = 0; i < m_taken.size(); ++i) {
    const FieldSpec& spec = m_editor.fields[i];
    FieldValue& value = settings.Value(settings.IndexOf(spec.id));
    if (spec.type == FieldType::Int32) {
      changed = changed || value.integer != m_taken[i].integer;
      value.integer = m_taken[i].integer;
    } else {
      changed = changed || value.number != m_taken[i].number;
      value.number = m_taken[i].number;
    }
  }
  return changed;
}

bool AmortValueDialog::Edit(const AmortValueEditor& editor, QWidget* parent, CalculationRecord& settings) {
  AmortValueDialog dialog(editor, settings, LocaleFactsFromQLocale(QLocale()), parent);
  // WriteTo runs only after OK.
  return RunModal(dialog) == QDialog::Accepted && dialog.WriteTo(settings);
}

bool EditBalloon(QWidget* parent, CalculationRecord& settings) {
  return AmortValueDialog::Edit(BalloonEditor(), parent, settings);
}

bool EditOneTimeFees(QWidget* parent, CalculationRecord& settings) {
  return AmortValueDialog::Edit(OneTimeFeesEditor(), parent, settings);
}

bool EditInterestOnly(QWidget* parent, CalculationRecord& settings) {
  return AmortValueDialog::Edit(InterestOnlyEditor(), parent, settings);
}

}  // namespace quandrel
