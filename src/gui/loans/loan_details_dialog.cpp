#include "gui/loans/loan_details_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/loans/amort_model.h"
#include "gui/calculator/dialog_help.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/modal_dialogs.h"

namespace quandrel {
namespace {

constexpr int kHelpTopic = 3035;
constexpr int kClearHelpContext = 3059;

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Where each field stands in the group, in the dialog's order: row, column
// of its label, the columns its field spans, and the characters its width is
// made for (0: as wide as the columns it spans).
struct Place {
  LoanPropertyField field;
  int row;
  int column;
  int span;
  int widthInCharacters;
};
constexpr Place kPlaces[] = {
    {LoanPropertyField::Collateral, 0, 0, 1, 25},
    {LoanPropertyField::BlockNo, 0, 2, 1, 8},
    {LoanPropertyField::LotNo, 0, 4, 1, 8},
    {LoanPropertyField::Address, 1, 0, 5, 0},
    {LoanPropertyField::City, 2, 0, 1, 25},
    {LoanPropertyField::State, 2, 2, 1, 2},
    {LoanPropertyField::Zip, 2, 4, 1, 10},
    {LoanPropertyField::Country, 3, 0, 5, 0},
    {LoanPropertyField::OtherCollateral, 4, 0, 5, 0},
};

}  // namespace

LoanDetailsDialog::LoanDetailsDialog(SettingsStore& settings, AmortModel& model, QWidget* parent)
    : AccountInfoDialog(settings, parent), m_model(model) {
  setObjectName(QStringLiteral("frmLoanDetails"));
  setWindowTitle(QStringLiteral("Non Financial Account and Loan Details"));
  BuildLoanGroup();

  auto* clear = new QPushButton(QStringLiteral("Clear"), this);
  clear->setObjectName(QStringLiteral("btnClear"));
  clear->setProperty("helpContext", kClearHelpContext);
  ButtonRow()->insertWidget(0, clear);
  connect(clear, &QPushButton::clicked, this, &LoanDetailsDialog::Clear);

  // A loan's own borrower (loaded with it, or confirmed here before) comes
  // before the last one entered anywhere.
  if (m_model.Account() != AccountRecord{}) {
    ShowAccount(m_model.Account());
  }
  AmortLoanRecord loan = m_model.LoanDetails();
  ReadLoanPropertySettings(settings, loan);
  ShowProperties(loan);

  InstallDialogFieldHelp(this);
}

void LoanDetailsDialog::BuildLoanGroup() {
  m_loanGroup = new QGroupBox(QStringLiteral(" Loan Details "), this);
  m_loanGroup->setObjectName(QStringLiteral("gbLoanDetails"));
  auto* grid = new QGridLayout(m_loanGroup);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  const QFontMetrics metrics = fontMetrics();
  for (const Place& place : kPlaces) {
    const LoanPropertyFieldInfo& info = LoanPropertyFieldOf(place.field);
    auto* edit = new QLineEdit(m_loanGroup);
    edit->setObjectName(QStringLiteral("edt") + Q(info.name));
    edit->setMaxLength(static_cast<int>(info.maxLength));
    edit->setProperty("helpContext", info.helpContext);
    if (info.form == AccountFieldForm::UpperCase) {
      // The same rule as the borrower's state: typed in upper case.
      edit->setValidator(Field(AccountField::State)->validator());
    }
    if (const int n = place.widthInCharacters; n > 0) {
      edit->setFixedWidth(std::max(metrics.horizontalAdvance(QString(n, QLatin1Char('0'))),
                                   metrics.horizontalAdvance(QString(n, QLatin1Char('n')))) +
                          16);
    }
    auto* label = new QLabel(Q(info.caption), m_loanGroup);
    label->setObjectName(QStringLiteral("l") + Q(info.name));
    label->setBuddy(edit);
    grid->addWidget(label, place.row, place.column);
    grid->addWidget(edit, place.row, place.column + 1, 1, place.span,
                    place.span > 1 ? Qt::Alignment() : Qt::AlignLeft);
    m_properties[static_cast<std::size_t>(info.id)] = edit;
  }
  grid->setColumnStretch(5, 1);
  Body()->addWidget(m_loanGroup);
}

void LoanDetailsDialog::ShowProperties(const AmortLoanRecord& loan) {
  for (const LoanPropertyFieldInfo& info : LoanPropertyFields()) {
    const QString text = QString::fromStdString(LoanPropertyText(loan, info.id));
    QLineEdit* edit = PropertyField(info.id);
    // A stored text longer than the field is shown whole (OK then names the
    // field), never cut.
    edit->setMaxLength(std::max(static_cast<int>(info.maxLength), static_cast<int>(text.size())));
    edit->setText(text);
  }
}

void LoanDetailsDialog::Clear() {
  for (const AccountFieldInfo& info : AccountFields()) {
    Field(info.id)->clear();
  }
  for (QLineEdit* edit : m_properties) {
    edit->clear();
  }
  Field(AccountField::FirstName)->setFocus();
}

bool LoanDetailsDialog::CheckFields() {
  QLineEdit* firstName = Field(AccountField::FirstName);
  if (firstName->text().trimmed().isEmpty()) {
    ShowErrorBox(this, QStringLiteral("First Name is Required"));
    firstName->setFocus();
    return false;
  }
  if (!AccountInfoDialog::CheckFields()) {
    return false;
  }
  AmortLoanRecord typed;
  for (const LoanPropertyFieldInfo& info : LoanPropertyFields()) {
    LoanPropertyText(typed, info.id) = PropertyField(info.id)->text().toStdString();
  }
  LoanPropertyTextsCheck check = CheckLoanPropertyTexts(typed);
  if (check.refused) {
    ShowErrorBox(this, QString::fromStdString(check.problem));
    PropertyField(*check.refused)->setFocus();
    PropertyField(*check.refused)->selectAll();
    return false;
  }
  m_takenProperties = std::move(check.kept);
  return true;
}

void LoanDetailsDialog::StoreFields() {
  // The settings store first: when a write fails the model is as it was.
  AccountInfoDialog::StoreFields();
  WriteLoanPropertySettings(Settings(), m_takenProperties);
  m_model.Account() = TakenAccount();
  CopyLoanPropertyTexts(m_takenProperties, m_model.LoanDetails());
}

int LoanDetailsDialog::HelpTopic() const {
  return kHelpTopic;
}

bool LoanDetailsDialog::Edit(QWidget* parent, SettingsStore& settings, AmortModel& model) {
  LoanDetailsDialog dialog(settings, model, parent);
  return RunModal(dialog) == QDialog::Accepted;
}

}  // namespace quandrel
