/*
 * Builds the account dialog's field group from the AccountFields table, placing each edit where
 * PlaceOf says. The record passes through three holders: m_account as loaded from the settings,
 * the text in the edits, and m_taken as CheckFields builds it. OK runs CheckFields and then
 * StoreFields, both virtual so that derived dialogs can extend them, and it closes only when both
 * succeed. The validators only limit what can be typed for each field form; the full field rules
 * are applied by CheckAccountField when OK is pressed.
 */
#include "gui/calculator/account_info_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "core/foundation/settings_store.h"
#include "gui/calculator/dialog_help.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/modal_dialogs.h"

namespace quandrel {
namespace {

// The account and disclosure topic: the APR disclosure dialog that extends
// this one shares it.
constexpr int kHelpTopic = 350;

// Keeps whatever is typed in upper case.
class UpperCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Every input is accepted once it is upper-cased in place, so this validator reshapes text and
  // never refuses it.
  State validate(QString& input, int& /*pos*/) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

// Where each field stands in the group: row, column (of its label) and the
// columns its field spans; the characters its width is made for.
struct Place {
  int row;
  int column;
  // This is the number of grid columns the edit spans, starting one column to the right of its
  // label.
  int span;
  // A value of 0 means no fixed width, so a spanning field stretches with the dialog.
  int widthInCharacters;
};

// Each field takes a label column and an edit column, up to three fields a row at label columns 0,
// 2 and 4. The full-width fields span edit columns 1 to 5.
Place PlaceOf(AccountField field) {
  using F = AccountField;
  switch (field) {
    case F::FirstName:
      return {0, 0, 1, 25};
    case F::MiddleInitial:
      return {0, 2, 1, 2};
    case F::LastName:
      return {0, 4, 1, 25};
    case F::Business:
      return {1, 0, 5, 0};
    case F::Address1:
      return {2, 0, 5, 0};
    case F::Address2:
      return {3, 0, 5, 0};
    case F::City:
      return {4, 0, 1, 25};
    case F::State:
      return {4, 2, 1, 2};
    case F::Zip:
      return {4, 4, 1, 10};
    case F::Country:
      return {5, 0, 5, 0};
    case F::Phone1:
      return {6, 0, 1, 12};
    case F::Phone2:
      return {6, 2, 1, 12};
    case F::Extension:
      return {6, 4, 1, 4};
  }
  // An AccountField value that no case names gets all zeros here.
  return {};
}

}  // namespace

QValidator* AccountFieldValidator(AccountFieldForm form, QObject* parent) {
  switch (form) {
    case AccountFieldForm::Text:
      // Plain text gets no validator, and the caller installs one only when the result is not
      // null.
      return nullptr;
    case AccountFieldForm::UpperCase:
      return new UpperCaseValidator(parent);
    case AccountFieldForm::Digits:
      // The pattern also accepts empty text, since * allows zero characters; length is limited by
      // the edit's maximum length, not here.
      return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), parent);
    case AccountFieldForm::Phone:
      // Digits, blanks and dashes pass in any order, e.g. "555 12-34". Whether the text is a valid
      // phone is decided only on OK.
      return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 -]*")), parent);
  }
  return nullptr;
}

// m_account is read from the settings once, here. Cancel leaves the stored values untouched.
AccountInfoDialog::AccountInfoDialog(SettingsStore& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_account(ReadAccountSettings(settings)) {
  setObjectName(QStringLiteral("frmAccountInfo"));
  setWindowTitle(QStringLiteral("Account Information"));
  BuildDetails();

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("btnHelp"));
  // The button row and body are kept as members so a derived dialog can add to them through
  // ButtonRow() and Body().
  m_buttons = new QHBoxLayout;
  m_buttons->addStretch(1);
  m_buttons->addWidget(ok);
  m_buttons->addWidget(cancel);
  m_buttons->addWidget(help);

  m_body = new QVBoxLayout;
  m_body->addWidget(m_details);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(m_body);
  layout->addLayout(m_buttons);
  // A fixed size follows the size hints, so groups a derived dialog adds make the dialog grow.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // accept is virtual, so OK reaches a derived dialog's CheckFields and StoreFields.
  connect(ok, &QPushButton::clicked, this, &AccountInfoDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { RequestHelpTopic(HelpTopic(), this); });

  // The fields are filled only after BuildDetails has created every edit that Field() returns.
  ShowAccount(m_account);
  Field(AccountField::FirstName)->setFocus();
  InstallDialogFieldHelp(this);
}

void AccountInfoDialog::BuildDetails() {
  m_details = new QGroupBox(QStringLiteral(" Account Details "), this);
  m_details->setObjectName(QStringLiteral("gbAccountDetails"));
  auto* grid = new QGridLayout(m_details);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  const QFontMetrics metrics = fontMetrics();
  for (const AccountFieldInfo& info : AccountFields()) {
    const QString name = QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size()));
    auto* edit = new QLineEdit(m_details);
    edit->setObjectName(QStringLiteral("edt") + name);
    // This is the field's normal limit; ShowAccount may raise it for longer stored text.
    edit->setMaxLength(static_cast<int>(info.maxLength));
    if (QValidator* validator = AccountFieldValidator(info.form, edit)) {
      edit->setValidator(validator);
    }
    if (info.form == AccountFieldForm::Phone) {
      edit->setPlaceholderText(QStringLiteral("999-999-9999"));
      // Ten digits typed without their dashes are shown with them.
      connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        // When PhoneText returns nothing, the text stays exactly as it was typed.
        if (const auto phone = PhoneText(edit->text().toStdString())) {
          edit->setText(QString::fromStdString(*phone));
        }
      });
    }
    auto* label = new QLabel(
        QString::fromUtf8(info.caption.data(), static_cast<qsizetype>(info.caption.size())), m_details);
    label->setObjectName(QStringLiteral("l") + name);
    label->setBuddy(edit);
    const Place place = PlaceOf(info.id);
    // The width is the wider of n zeros and n letters "n", plus 16 pixels. For example, the state
    // field gets room for two characters.
    if (place.widthInCharacters > 0) {
      // Room for as many digits or letters as the field is made for.
      const int n = place.widthInCharacters;
      edit->setFixedWidth(std::max(metrics.horizontalAdvance(QString(n, QLatin1Char('0'))),
                                   metrics.horizontalAdvance(QString(n, QLatin1Char('n')))) +
                          16);
    }
    grid->addWidget(label, place.row, place.column);
    grid->addWidget(edit, place.row, place.column + 1, 1, place.span,
                    place.span > 1 ? Qt::Alignment() : Qt::AlignLeft);
    // The edits are indexed by the enum value, which is how Field() finds each one.
    m_fields[static_cast<std::size_t>(info.id)] = edit;
  }
  // Column 5 takes the spare width, so the spanning fields grow while the fixed-width ones keep
  // their size.
  grid->setColumnStretch(5, 1);
}

void AccountInfoDialog::ShowAccount(const AccountRecord& account) {
  for (const AccountFieldInfo& info : AccountFields()) {
    const QString text = QString::fromStdString(AccountText(account, info.id));
    QLineEdit* edit = Field(info.id);
    // A stored text longer than the field is shown whole (OK then names the
    // field), never cut.
    edit->setMaxLength(std::max(static_cast<int>(info.maxLength), static_cast<int>(text.size())));
    edit->setText(text);
  }
}

QPushButton* AccountInfoDialog::Button(const QString& objectName) const {
  return findChild<QPushButton*>(objectName);
}

bool AccountInfoDialog::CheckFields() {
  // The record is built in a local first, so a refused field leaves m_taken as it was.
  AccountRecord taken;
  for (const AccountFieldInfo& info : AccountFields()) {
    QLineEdit* edit = Field(info.id);
    // CheckAccountField returns either the text the field keeps or a problem message with no text.
    AccountFieldCheck check = CheckAccountField(info.id, edit->text().toStdString());
    if (!check.text) {
      ShowErrorBox(this, QString::fromStdString(check.problem));
      edit->setFocus();
      edit->selectAll();
      return false;
    }
    AccountText(taken, info.id) = std::move(*check.text);
  }
  // m_taken is replaced only after every field has passed.
  m_taken = std::move(taken);
  return true;
}

void AccountInfoDialog::StoreFields() {
  // StoreFields writes m_taken, so CheckFields must have run first.
  WriteAccountSettings(m_settings, m_taken);
  // m_account changes only after the write returns without throwing.
  m_account = m_taken;
}

int AccountInfoDialog::HelpTopic() const {
  return kHelpTopic;
}

void AccountInfoDialog::accept() {
  if (!CheckFields()) {
    return;
  }
  try {
    StoreFields();
  } catch (const std::exception& e) {
    // The settings could not be written; what was written stays written.
    ShowErrorBox(this, QString::fromStdString(e.what()));
    // The dialog stays open, so the user can press OK again or Cancel.
    return;
  }
  // The fields are refilled from the stored record, so they show each text as CheckFields kept it.
  ShowAccount(m_account);
  QDialog::accept();
}

bool AccountInfoDialog::Edit(QWidget* parent, SettingsStore& settings) {
  AccountInfoDialog dialog(settings, parent);
  // The dialog returns true only when OK both checked and stored the fields.
  return RunModal(dialog) == QDialog::Accepted;
}

}  // namespace quandrel
