/*
 * Builds the form that the copy dialogs share: two whole-number range fields at the bottom, the
 * value fields each subclass inserts above them, and OK, Cancel and Help. On OK, accept calls the
 * subclass's ReadValues, then reads both range fields through ReadField, then passes the range to
 * the subclass's Apply, which can run the caller's copy through RunApply. If any step returns
 * false, the dialog stays open after its error box. Each field gets a fixed width, measured on the
 * widest text its mask can show, so the layout does not change with the current value.
 */
#include "gui/schedules/copy_range_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

#include "gui/calculator/dialog_help.h"
#include "gui/platform/message_boxes.h"
#include "gui/widgets/masked_number_edit.h"

namespace quandrel {
namespace {

// The copy dialogs share the help of the adjust dialog they serve.
constexpr int kHelpTopic = 119;
// Row numbers: whole, never negative.
constexpr std::string_view kNumberMask = "999,999";

// Removes only the first '&', so the label "Copy &From:" is named as "Copy From:" in the error
// box.
QString WithoutAccelerator(QString caption) {
  return caption.remove(caption.indexOf(QLatin1Char('&')), 1);
}

// The widest value a mask shows: every digit place filled, negative.
QString WidestText(const NumberMask& mask, const LocaleFacts& facts) {
  // The largest value has every digit place filled. For example, a mask with 6 whole digits and 2
  // decimals gives 10^6 − 10^-2 = 999999.99. It is made negative when the mask allows a sign, so
  // the minus sign is counted in the width.
  const double largest = std::pow(10.0, mask.wholeDigits) - std::pow(10.0, -mask.decimals);
  return QString::fromStdString(FormatMaskedNumber(mask.signAllowed ? -largest : largest, mask, facts));
}

}  // namespace

CopyRangeDialog::CopyRangeDialog(const ModelServices& services, const QString& caption, std::int32_t copyFrom,
                                 std::int32_t copyTo, QWidget* parent)
    : QDialog(parent), m_services(services), m_fields(new QFormLayout) {
  setWindowTitle(caption);
  m_fields->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Fields keep the fixed widths set below and do not stretch with the dialog.
  m_fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  m_fields->setHorizontalSpacing(12);

  // The range rows are appended with addRow, so they stay below every value field that
  // AddValueField inserts later at m_rows.
  auto addRange = [this](const QString& name, const QString& label, std::int32_t value) {
    auto* field = new MaskedNumberEdit(kNumberMask, m_services.facts, this);
    field->setObjectName(name);
    field->setValue(value);
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(
        field->fontMetrics().horizontalAdvance(WidestText(field->numberMask(), m_services.facts)) + 24);
    auto* labelWidget = new QLabel(label, this);
    // The label's name comes from the field's name with its first three characters dropped:
    // "oedCopyFrom" becomes "lCopyFrom".
    labelWidget->setObjectName(QStringLiteral("l") + name.mid(3));
    labelWidget->setBuddy(field);
    m_fields->addRow(labelWidget, field);
    return field;
  };
  m_from = addRange(QStringLiteral("oedCopyFrom"), QStringLiteral("Copy &From:"), copyFrom);
  m_to = addRange(QStringLiteral("oedCopyTo"), QStringLiteral("Copy &To:"), copyTo);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("btnHelp"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(m_fields);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  // The dialog is held at its layout's size hint, so it grows when a subclass adds value fields
  // after this constructor.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(ok, &QPushButton::clicked, this, &CopyRangeDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { RequestHelpTopic(kHelpTopic, this); });
}

MaskedNumberEdit* CopyRangeDialog::AddValueField(const QString& objectName, const QString& caption,
                                                 std::string_view mask, double value) {
  auto* field = new MaskedNumberEdit(mask, m_services.facts, this);
  field->setObjectName(objectName);
  field->setValue(value);
  field->setAlignment(Qt::AlignRight);
  field->setFixedWidth(
      field->fontMetrics().horizontalAdvance(WidestText(field->numberMask(), m_services.facts)) + 24);
  auto* label = new QLabel(caption, this);
  label->setObjectName(QStringLiteral("l") + objectName.mid(3));
  label->setBuddy(field);
  // Inserts at the count of value fields added so far. The first value field goes in form row 0
  // and the second in row 1, and each insert pushes Copy From and Copy To down.
  m_fields->insertRow(m_rows++, label, field);
  // Only the first value field gets the focus with its text selected, so typing replaces the
  // offered value.
  if (m_rows == 1) {
    field->setFocus();
    field->selectAll();
  }
  return field;
}

QPushButton* CopyRangeDialog::Button(const QString& objectName) const {
  return findChild<QPushButton*>(objectName);
}

std::optional<double> CopyRangeDialog::ReadField(MaskedNumberEdit* field) {
  if (const std::optional<double> value = field->value()) {
    return value;
  }
  const auto* label = qobject_cast<QLabel*>(m_fields->labelForField(field));
  // The error box uses the form label's caption without its accelerator. It falls back to the
  // field's object name when the form has no QLabel for that field.
  const QString caption = label != nullptr ? WithoutAccelerator(label->text()) : field->objectName();
  ShowErrorBox(this, QStringLiteral("Please enter a valid number for \"%1\".").arg(caption));
  field->setFocus();
  field->selectAll();
  return std::nullopt;
}

bool CopyRangeDialog::RunApply(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    // A numbered error of the copy (or any other refusal): nothing was copied.
    ShowErrorBox(this, QString::fromStdString(e.what()));
    // The focus goes back to Copy From whatever the error was, with its text selected for
    // retyping.
    m_from->setFocus();
    m_from->selectAll();
    return false;
  }
  return true;
}

void CopyRangeDialog::accept() {
  // Value fields are read first, so an unreadable value is reported before a bad range.
  if (!ReadValues()) {
    return;
  }
  const std::optional<double> from = ReadField(m_from);
  if (!from) {
    return;
  }
  const std::optional<double> to = ReadField(m_to);
  if (!to) {
    return;
  }
  // The mask holds whole numbers of at most six digits.
  if (Apply(static_cast<std::int32_t>(*from), static_cast<std::int32_t>(*to))) {
    // The dialog closes only when Apply reports success. After a failed Apply, the user can still
    // fix the fields or cancel.
    QDialog::accept();
  }
}

}  // namespace quandrel
