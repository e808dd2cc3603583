/*
 * Collects APR disclosure information for a loan, adding the creditor's details and credit
 * requirements to the borrower fields of the AccountInfoDialog base. The constructor builds the
 * creditor and requirements groups and picks the borrower from the model's account, falling back
 * to the base's Account(). It then loads the creditor settings into m_record and shows everything.
 * CheckFields validates in a fixed order and builds a new AprInfoRecord, which replaces m_record
 * only when every check passes. StoreFields then writes the base fields, the creditor settings and
 * finally the model's account, and Ask returns that record when the dialog is accepted.
 */
#include "gui/loans/apr_disclosure_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/foundation/settings_store.h"
#include "core/loans/amort_model.h"
#include "core/loans/schedule_exception.h"
#include "gui/calculator/dialog_help.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/modal_dialogs.h"
#include "gui/widgets/masked_number_edit.h"

namespace quandrel {
namespace {

// The topic HelpTopic reports for the dialog as a whole.
constexpr int kHelpTopic = 350;
// Field help: the creditor's fields from 3072 in their order, then the
// requirements.
constexpr int kCreditorHelpContext = 3072;
constexpr int kFilingFeesContext = 3083;
constexpr int kNonFilingContext = 3084;
constexpr int kLateChargeKindContext = 3085;
constexpr int kLateChargeContext = 3086;
constexpr int kSecurityPropertyContext = 3087;
constexpr int kSecurityOtherContext = 3088;
constexpr int kPremiumContext = 3089;
constexpr int kInsuranceChoiceContext = 3090;
constexpr int kItemizationContext = 3091;
constexpr int kPrepaymentContext = 3092;
constexpr int kResetContext = 3093;

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Where each creditor field stands: row, label column, the columns its
// field spans and the characters its width is made for (0: the row's width).
struct Place {
  // row is the grid row. The label goes in column and the edit starts one column to its right.
  int row;
  int column;
  int span;
  // When this is 0 the edit gets no fixed width and stretches across its span.
  int widthInCharacters;
};

// The single-row fields span the five edit columns 1 to 5. City, State and Zip share row 4 with
// labels in columns 0, 2 and 4, and Phone1, Phone2 and Ext do the same on row 6. Any value outside
// the switch gets all zeros.
Place PlaceOf(CreditorField field) {
  using C = CreditorField;
  switch (field) {
    case C::Creditor:
      return {0, 0, 5, 0};
    case C::LoanOfficer:
      return {1, 0, 5, 0};
    case C::Address1:
      return {2, 0, 5, 0};
    case C::Address2:
      return {3, 0, 5, 0};
    case C::City:
      return {4, 0, 1, 22};
    case C::State:
      return {4, 2, 1, 2};
    case C::Zip:
      return {4, 4, 1, 10};
    case C::Country:
      return {5, 0, 5, 0};
    case C::Phone1:
      return {6, 0, 1, 12};
    case C::Phone2:
      return {6, 2, 1, 12};
    case C::Ext:
      return {6, 4, 1, 4};
  }
  return {};
}

// Measures n zeros and n capital Ns, takes the wider, and adds 16 pixels of margin. For a State
// field with 2 characters, that is max(width("00"), width("NN")) + 16.
int WidthFor(const QFontMetrics& metrics, int characters) {
  return std::max(metrics.horizontalAdvance(QString(characters, QLatin1Char('0'))),
                  metrics.horizontalAdvance(QString(characters, QLatin1Char('N')))) +
         16;
}

}  // namespace

AprDisclosureDialog::AprDisclosureDialog(SettingsStore& settings, AmortModel& model, QWidget* parent)
    : AccountInfoDialog(settings, parent), m_model(model) {
  setObjectName(QStringLiteral("frmAprInfo"));
  setWindowTitle(QStringLiteral("APR Disclosure Information"));
  Body()->addWidget(BuildCreditorGroup());
  Body()->addWidget(BuildRequirementsGroup());

  auto* reset = new QPushButton(QStringLiteral("Reset"), this);
  reset->setObjectName(QStringLiteral("btnReset"));
  ButtonRow()->addWidget(reset);
  reset->setProperty("helpContext", kResetContext);
  connect(reset, &QPushButton::clicked, this, &AprDisclosureDialog::Reset);

  // The model's account is used whenever it differs from a default-constructed AccountRecord;
  // otherwise the borrower comes from the base dialog's Account().
  m_record.Borrower = m_model.Account() != AccountRecord{} ? m_model.Account() : Account();
  // The creditor settings are read after the borrower is set, into the same record that ShowRecord
  // then displays.
  ReadCreditorSettings(settings, m_record);
  ShowAccount(m_record.Borrower);
  ShowRecord(m_record);
  Field(AccountField::FirstName)->setFocus();
  InstallDialogFieldHelp(this);
}

QWidget* AprDisclosureDialog::BuildCreditorGroup() {
  auto* group = new QGroupBox(QStringLiteral(" Creditor's Information "), this);
  group->setObjectName(QStringLiteral("gbCreditorInformation"));
  auto* grid = new QGridLayout(group);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  const QFontMetrics metrics = fontMetrics();
  // The country code chooses each creditor field's form, and with it the validator and phone
  // handling.
  const std::uint16_t country = m_model.Services().masks.Country;
  for (const CreditorFieldInfo& info : CreditorFields()) {
    auto* edit = new QLineEdit(group);
    edit->setObjectName(QStringLiteral("edt") + Q(info.name));
    edit->setMaxLength(static_cast<int>(info.maxLength));
    // Each field's help context is the creditor base plus its enum value, so the contexts follow
    // the order of the CreditorField enum.
    edit->setProperty("helpContext", kCreditorHelpContext + static_cast<int>(info.id));
    const AccountFieldForm form = CreditorFieldForm(info.id, country);
    // A validator is set only when AccountFieldValidator returns one for this form.
    if (QValidator* validator = AccountFieldValidator(form, edit)) {
      edit->setValidator(validator);
    }
    if (form == AccountFieldForm::Phone) {
      edit->setPlaceholderText(QStringLiteral("999-999-9999"));
      // When editing finishes, the text is replaced with PhoneText's result. If PhoneText gives no
      // value, the typed text stays as it is.
      connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        if (const auto phone = PhoneText(edit->text().toStdString())) {
          edit->setText(QString::fromStdString(*phone));
        }
      });
    }
    auto* label = new QLabel(Q(info.caption), group);
    label->setObjectName(QStringLiteral("l") + Q(info.name));
    label->setBuddy(edit);
    const Place place = PlaceOf(info.id);
    if (place.widthInCharacters > 0) {
      edit->setFixedWidth(WidthFor(metrics, place.widthInCharacters));
    }
    grid->addWidget(label, place.row, place.column);
    // Spanning edits fill their span, while single-column edits are left-aligned so their fixed
    // width is not stretched.
    grid->addWidget(edit, place.row, place.column + 1, 1, place.span,
                    place.span > 1 ? Qt::Alignment() : Qt::AlignLeft);
    // The edit is stored under its enum value, which is where CreditorEdit later finds it.
    m_creditor[static_cast<std::size_t>(info.id)] = edit;
  }
  // Column 5, the last edit column, absorbs any spare width.
  grid->setColumnStretch(5, 1);
  return group;
}

QWidget* AprDisclosureDialog::BuildRequirementsGroup() {
  auto* group = new QGroupBox(QStringLiteral(" Creditor's Requirements "), this);
  group->setObjectName(QStringLiteral("gbCreditorRequirements"));
  auto* grid = new QGridLayout(group);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  const FieldMasks& masks = m_model.Services().masks;
  const LocaleFacts& facts = m_model.Services().facts;
  // Country 1 uses kAprAmountMask for the two fee fields; every other country uses its currency
  // mask.
  const std::string feeMask = masks.Country == 1 ? std::string(kAprAmountMask) : masks.CurrencyMask;
  const int amountWidth = WidthFor(fontMetrics(), 12);

  const auto amount = [&](AprAmountField field, const char* name, std::string_view mask) {
    auto* edit = new MaskedNumberEdit(mask, facts, group);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(amountWidth);
    m_amounts[static_cast<std::size_t>(field)] = edit;
    return edit;
  };
  const auto label = [&](const QString& text, const char* name, QWidget* buddy) {
    auto* l = new QLabel(text, group);
    l->setObjectName(QLatin1String(name));
    l->setBuddy(buddy);
    return l;
  };

  // Fees and the late charge.
  auto* filing = amount(AprAmountField::FilingFees, "edtFilingFees", feeMask);
  auto* nonFiling = amount(AprAmountField::NonFilingInsurance, "edtNonFilingInsurance", feeMask);
  // The late charge always uses kAprAmountMask, whichever kind is chosen in the combo box.
  auto* late = amount(AprAmountField::LateCharge, "edtLateCharge", kAprAmountMask);
  grid->addWidget(label(QStringLiteral("Filing Fees   $ :"), "lFilingFees", filing), 0, 0);
  grid->addWidget(filing, 0, 1, Qt::AlignLeft);
  grid->addWidget(label(QStringLiteral("Non - Filing insurance $ :"), "lNonFilingInsurance", nonFiling), 1,
                  0);
  grid->addWidget(nonFiling, 1, 1, Qt::AlignLeft);

  m_lateKind = new QComboBox(group);
  m_lateKind->setObjectName(QStringLiteral("cbxLateCharge"));
  for (const std::string_view kind : kLateChargeKinds) {
    m_lateKind->addItem(Q(kind));
  }
  m_lateSymbol = new QLabel(QStringLiteral("$"), group);
  m_lateSymbol->setObjectName(QStringLiteral("lLateChargeSymbol"));
  // Index 1 shows "%", and any other index shows "$". ShowRecord and CheckFields also treat index
  // 1 as the percent kind, so the order of kLateChargeKinds must match.
  connect(m_lateKind, &QComboBox::currentIndexChanged, this, [this](int index) {
    m_lateSymbol->setText(index == 1 ? QStringLiteral("%") : QStringLiteral("$"));
  });
  auto* lateRow = new QHBoxLayout;
  lateRow->addWidget(m_lateKind);
  lateRow->addWidget(m_lateSymbol);
  lateRow->addWidget(late);
  lateRow->addStretch(1);
  grid->addWidget(label(QStringLiteral("Late Charge"), "lLateCharge", m_lateKind), 2, 0);
  grid->addLayout(lateRow, 2, 1, 1, 3);

  // Security.
  m_securityProperty = new QCheckBox(QStringLiteral("the goods or property being purchased."), group);
  m_securityProperty->setObjectName(QStringLiteral("chkSecurityProperty"));
  m_securityOther = new QCheckBox(group);
  m_securityOther->setObjectName(QStringLiteral("chkSecurityOther"));
  m_otherAsset = new QLineEdit(group);
  m_otherAsset->setObjectName(QStringLiteral("edtOtherAsset"));
  m_otherAsset->setMaxLength(static_cast<int>(kOtherAssetLength));
  m_otherAsset->setFixedWidth(WidthFor(fontMetrics(), 20));
  auto* otherRow = new QHBoxLayout;
  otherRow->addWidget(m_securityOther);
  otherRow->addWidget(m_otherAsset);
  otherRow->addStretch(1);
  // The Security label's buddy is the property checkbox, so the label's shortcut focuses that box.
  grid->addWidget(label(QStringLiteral("Security  :"), "lSecurity", m_securityProperty), 3, 0);
  grid->addWidget(m_securityProperty, 3, 1, 1, 3);
  grid->addLayout(otherRow, 4, 1, 1, 3);

  // Insurance.
  auto* insurance = new QGroupBox(group);
  insurance->setObjectName(QStringLiteral("gbInsurance"));
  auto* insuranceGrid = new QGridLayout(insurance);
  m_premium = new QLineEdit(insurance);
  m_premium->setObjectName(QStringLiteral("edtPremium"));
  m_premium->setMaxLength(static_cast<int>(kPremiumLength));
  m_creditLife = new QRadioButton(QStringLiteral("Credit Life"), insurance);
  m_creditLife->setObjectName(QStringLiteral("rbCreditLife"));
  m_creditDisability = new QRadioButton(QStringLiteral("Credit Disability"), insurance);
  m_creditDisability->setObjectName(QStringLiteral("rbCreditDisability"));
  // In Qt button text, "&&" shows a literal ampersand instead of marking a shortcut.
  m_creditBoth = new QRadioButton(QStringLiteral("Credit Life && Disability"), insurance);
  m_creditBoth->setObjectName(QStringLiteral("rbCreditLifeAndDisability"));
  // These three, and the two itemization buttons below, are made exclusive by MakeOneOf rather
  // than by Qt's auto-exclusivity.
  MakeOneOf({m_creditLife, m_creditDisability, m_creditBoth});
  auto* premiumLabel = new QLabel(QStringLiteral("Property Insurance Premium :"), insurance);
  premiumLabel->setObjectName(QStringLiteral("lPremium"));
  premiumLabel->setBuddy(m_premium);
  insuranceGrid->addWidget(premiumLabel, 0, 0);
  insuranceGrid->addWidget(m_premium, 0, 1, 1, 2);
  insuranceGrid->addWidget(m_creditLife, 1, 0);
  insuranceGrid->addWidget(m_creditDisability, 1, 1);
  insuranceGrid->addWidget(m_creditBoth, 1, 2);
  grid->addWidget(insurance, 5, 0, 1, 4);

  // Itemization.
  m_itemizationYes = new QRadioButton(QStringLiteral("Yes"), group);
  m_itemizationYes->setObjectName(QStringLiteral("rbItemizationYes"));
  m_itemizationNo = new QRadioButton(QStringLiteral(" No"), group);
  m_itemizationNo->setObjectName(QStringLiteral("rbItemizationNo"));
  MakeOneOf({m_itemizationYes, m_itemizationNo});
  auto* itemRow = new QHBoxLayout;
  itemRow->addWidget(m_itemizationYes);
  itemRow->addWidget(m_itemizationNo);
  itemRow->addStretch(1);
  auto* itemLabel = new QLabel(QStringLiteral("Desire itemization of amount financed :"), group);
  itemLabel->setObjectName(QStringLiteral("lItemization"));
  grid->addWidget(itemLabel, 6, 0, 1, 2);
  grid->addLayout(itemRow, 6, 2, 1, 2);

  // Prepayment.
  auto* prepayment = new QGroupBox(QStringLiteral("Prepayment :"), group);
  prepayment->setObjectName(QStringLiteral("gbPrepayment"));
  auto* prepaymentRow = new QHBoxLayout(prepayment);
  m_penalty = new QCheckBox(QStringLiteral("May have to pay a penalty."), prepayment);
  m_penalty->setObjectName(QStringLiteral("chkPrepaymentPenalty"));
  m_refund = new QCheckBox(QStringLiteral("May be entitled to a refund. "), prepayment);
  m_refund->setObjectName(QStringLiteral("chkPrepaymentRefund"));
  prepaymentRow->addWidget(m_penalty);
  prepaymentRow->addWidget(m_refund);
  prepaymentRow->addStretch(1);
  grid->addWidget(prepayment, 7, 0, 1, 4);
  // Column 3 takes the spare width of the requirements grid.
  grid->setColumnStretch(3, 1);

  // The other-asset edit shares its checkbox's context, and each radio set and the two prepayment
  // boxes share one context per set.
  const std::pair<QWidget*, int> contexts[] = {
      {filing, kFilingFeesContext},
      {nonFiling, kNonFilingContext},
      {m_lateKind, kLateChargeKindContext},
      {late, kLateChargeContext},
      {m_securityProperty, kSecurityPropertyContext},
      {m_securityOther, kSecurityOtherContext},
      {m_otherAsset, kSecurityOtherContext},
      {m_premium, kPremiumContext},
      {m_creditLife, kInsuranceChoiceContext},
      {m_creditDisability, kInsuranceChoiceContext},
      {m_creditBoth, kInsuranceChoiceContext},
      {m_itemizationYes, kItemizationContext},
      {m_itemizationNo, kItemizationContext},
      {m_penalty, kPrepaymentContext},
      {m_refund, kPrepaymentContext},
  };
  for (const auto& [widget, context] : contexts) {
    widget->setProperty("helpContext", context);
  }
  return group;
}

// Turning auto-exclusivity off lets a set end up with no button checked, whether the user clicks a
// checked button or a record has all flags false. Checking one button unchecks the rest through
// the toggled handler.
void AprDisclosureDialog::MakeOneOf(std::initializer_list<QRadioButton*> buttons) {
  // Each handler captures its own copy of the list, so the initializer_list need not outlive this
  // call.
  const std::vector<QRadioButton*> all(buttons);
  for (QRadioButton* button : all) {
    button->setAutoExclusive(false);
    connect(button, &QRadioButton::toggled, this, [button, all](bool on) {
      if (!on) {
        return;
      }
      for (QRadioButton* other : all) {
        if (other != button) {
          other->setChecked(false);
        }
      }
    });
  }
}

// Fills every creditor edit, amount and choice from the record; the borrower fields are shown
// separately by ShowAccount.
void AprDisclosureDialog::ShowRecord(const AprInfoRecord& record) {
  for (const CreditorFieldInfo& info : CreditorFields()) {
    const QString text = QString::fromStdString(CreditorText(record, info.id));
    QLineEdit* edit = CreditorEdit(info.id);
    // A stored text longer than the field is shown whole (OK then names it).
    edit->setMaxLength(std::max(static_cast<int>(info.maxLength), static_cast<int>(text.size())));
    edit->setText(text);
  }
  AmountEdit(AprAmountField::FilingFees)->setValue(record.FilingFees);
  AmountEdit(AprAmountField::NonFilingInsurance)->setValue(record.NonFilingInsurance);
  AmountEdit(AprAmountField::LateCharge)->setValue(record.LateCharge);
  // The enum's value is used directly as the combo index.
  m_lateKind->setCurrentIndex(static_cast<int>(record.LateChargeKind));
  // The symbol is set here as well, because setCurrentIndex emits currentIndexChanged only when
  // the index changes. With a record of kind FixedAmount and the combo already at index 0, the
  // handler would not run.
  m_lateSymbol->setText(record.LateChargeKind == LateChargeChoice::PercentOfPayment ? QStringLiteral("%")
                                                                                    : QStringLiteral("$"));
  m_securityProperty->setChecked(record.SecurityProperty);
  m_securityOther->setChecked(record.SecurityOther);
  m_otherAsset->setText(QString::fromStdString(record.OtherAsset));
  m_premium->setText(QString::fromStdString(record.Premium));
  // Order matters here: through MakeOneOf, checking a later button unchecks the earlier ones. A
  // record with both CreditLife and CreditLifeAndDisability true ends up with only the last one
  // checked.
  m_creditLife->setChecked(record.CreditLife);
  m_creditDisability->setChecked(record.CreditDisability);
  m_creditBoth->setChecked(record.CreditLifeAndDisability);
  m_itemizationYes->setChecked(record.ItemizationYes);
  m_itemizationNo->setChecked(record.ItemizationNo);
  m_penalty->setChecked(record.PrepaymentPenalty);
  m_refund->setChecked(record.PrepaymentRefund);
}

// Only the borrower fields are cleared; the creditor fields and requirements keep their values.
void AprDisclosureDialog::Reset() {
  ShowAccount(AccountRecord{});
  Field(AccountField::FirstName)->setFocus();
}

// Checks run in a fixed order: first name, then premium against insurance choice, then the base
// checks, the creditor texts and the three amounts. The first failure shows an error, focuses the
// field and returns false, and m_record is left unchanged.
bool AprDisclosureDialog::CheckFields() {
  QLineEdit* firstName = Field(AccountField::FirstName);
  if (firstName->text().trimmed().isEmpty()) {
    ShowErrorBox(this, Q(kFirstNameRequired));
    firstName->setFocus();
    return false;
  }
  AprInfoRecord taken;
  taken.Premium = m_premium->text().toStdString();
  taken.CreditLife = m_creditLife->isChecked();
  taken.CreditDisability = m_creditDisability->isChecked();
  taken.CreditLifeAndDisability = m_creditBoth->isChecked();
  if (!taken.Premium.empty()) {
    // Focus moves to Credit Life before the check, so an error leaves the user on the choices. It
    // moves there even when the check passes, until a later check or error moves it again.
    m_creditLife->setFocus();
    if (PremiumWithoutChoice(taken)) {
      ShowErrorBox(this, Q(kPremiumShouldBeChecked));
      return false;
    }
  }
  if (!AccountInfoDialog::CheckFields()) {
    return false;
  }
  taken.Borrower = TakenAccount();
  const std::uint16_t country = m_model.Services().masks.Country;
  for (const CreditorFieldInfo& info : CreditorFields()) {
    QLineEdit* edit = CreditorEdit(info.id);
    try {
      // CheckedCreditorText either returns the text to store or throws EScheduleException. The
      // result is written into taken through the reference that CreditorText returns.
      CreditorText(taken, info.id) = CheckedCreditorText(info.id, edit->text().toStdString(), country);
    } catch (const EScheduleException& e) {
      ShowErrorBox(this, QString::fromStdString(e.what()));
      edit->setFocus();
      edit->selectAll();
      return false;
    }
  }
  for (const AprAmountField field :
       {AprAmountField::FilingFees, AprAmountField::NonFilingInsurance, AprAmountField::LateCharge}) {
    MaskedNumberEdit* edit = AmountEdit(field);
    try {
      // CheckedAprAmount throws EScheduleException for an amount it rejects; the error handling
      // below then focuses that edit.
      const double value = CheckedAprAmount(field, edit->value());
      switch (field) {
        case AprAmountField::FilingFees:
          taken.FilingFees = value;
          break;
        case AprAmountField::NonFilingInsurance:
          taken.NonFilingInsurance = value;
          break;
        case AprAmountField::LateCharge:
          taken.LateCharge = value;
          break;
      }
    } catch (const EScheduleException& e) {
      ShowErrorBox(this, QString::fromStdString(e.what()));
      edit->setFocus();
      edit->selectAll();
      return false;
    }
  }
  taken.LateChargeKind =
      m_lateKind->currentIndex() == 1 ? LateChargeChoice::PercentOfPayment : LateChargeChoice::FixedAmount;
  taken.SecurityProperty = m_securityProperty->isChecked();
  taken.SecurityOther = m_securityOther->isChecked();
  // The other-asset text is cut to kOtherAssetLength characters.
  taken.OtherAsset = m_otherAsset->text().left(static_cast<int>(kOtherAssetLength)).toStdString();
  taken.ItemizationYes = m_itemizationYes->isChecked();
  taken.ItemizationNo = m_itemizationNo->isChecked();
  taken.PrepaymentPenalty = m_penalty->isChecked();
  taken.PrepaymentRefund = m_refund->isChecked();
  // This is the only place m_record changes, after every check above has passed.
  m_record = std::move(taken);
  return true;
}

void AprDisclosureDialog::StoreFields() {
  // The settings store first: when a write fails the model is as it was.
  AccountInfoDialog::StoreFields();
  WriteCreditorSettings(Settings(), m_record);
  // The model's account is changed last, once both settings writes have returned.
  m_model.Account() = m_record.Borrower;
}

int AprDisclosureDialog::HelpTopic() const {
  return kHelpTopic;
}

std::optional<AprInfoRecord> AprDisclosureDialog::Ask(QWidget* parent, SettingsStore& settings,
                                                      AmortModel& model) {
  AprDisclosureDialog dialog(settings, model, parent);
  // Any result other than Accepted gives nullopt and leaves the caller without a record.
  if (RunModal(dialog) != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.Record();
}

}  // namespace quandrel
