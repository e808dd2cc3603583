#pragma once

// "APR Disclosure Information": the borrower's account (the " Account
// Details " group of AccountInfoDialog) with the creditor's information and
// the creditor's requirements that the disclosure statement prints
// (core/loans/apr_disclosure.h).
//
// - The borrower is the model's account record when it holds one, else the
//   settings store's "Account First Name" .. "Account Extn"; the creditor
//   comes from the settings store ("Creditor" .. "Creditor Ext"). The
//   requirements always open cleared: no fees, no late charge on "Fixed
//   Amount", no security, "Credit Life", no premium, neither itemization
//   choice, no prepayment box.
// - OK needs a first name ("First Name is Required") and, with a premium,
//   one of the three insurance choices ("Premium should be checked "); then
//   every field is checked (the first one that cannot hold its text is
//   named, with the amortization family's 255 or 256 for the creditor's
//   fields and amounts). It stores the borrower in the model's account
//   record and the settings store, and the creditor in the settings store.
//   The requirements are only handed back. Cancel changes nothing.
// - "Reset" empties the borrower's fields on the page: OK then stores the
//   emptied account, Cancel keeps the record as it was.
// - Outside the United States the creditor's zip takes any characters, its
//   phones 12 characters in upper case, and the two fees the locale's money
//   mask.

#include <QDialog>
#include <array>
#include <optional>

#include "core/loans/apr_disclosure.h"
#include "gui/calculator/account_info_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace quandrel {

class MaskedNumberEdit;
class AmortModel;

class AprDisclosureDialog : public AccountInfoDialog {
  Q_OBJECT

 public:
  AprDisclosureDialog(SettingsStore& settings, AmortModel& model, QWidget* parent = nullptr);

  // Shows the dialog (RunModal): the confirmed record on OK (the borrower
  // then stored in model.Account() and the settings), nothing on Cancel.
  static std::optional<AprInfoRecord> Ask(QWidget* parent, SettingsStore& settings, AmortModel& model);

  // The record OK took (the opening record before that).
  const AprInfoRecord& Record() const { return m_record; }

  QLineEdit* CreditorEdit(CreditorField field) const { return m_creditor[static_cast<std::size_t>(field)]; }
  MaskedNumberEdit* AmountEdit(AprAmountField field) const {
    return m_amounts[static_cast<std::size_t>(field)];
  }
  QComboBox* LateChargeChoiceBox() const { return m_lateKind; }
  QLabel* LateChargeSymbol() const { return m_lateSymbol; }

  // Empties the borrower's fields on the page.
  void Reset();

 protected:
  bool CheckFields() override;
  void StoreFields() override;
  int HelpTopic() const override;

 private:
  QWidget* BuildCreditorGroup();
  QWidget* BuildRequirementsGroup();
  void ShowRecord(const AprInfoRecord& record);
  // Radio buttons of which at most one is chosen, and none may be.
  void MakeOneOf(std::initializer_list<QRadioButton*> buttons);

  AmortModel& m_model;
  AprInfoRecord m_record;
  std::array<QLineEdit*, kCreditorFieldCount> m_creditor{};
  std::array<MaskedNumberEdit*, 3> m_amounts{};
  QComboBox* m_lateKind = nullptr;
  QLabel* m_lateSymbol = nullptr;
  QCheckBox* m_securityProperty = nullptr;
  QCheckBox* m_securityOther = nullptr;
  QLineEdit* m_otherAsset = nullptr;
  QLineEdit* m_premium = nullptr;
  QRadioButton* m_creditLife = nullptr;
  QRadioButton* m_creditDisability = nullptr;
  QRadioButton* m_creditBoth = nullptr;
  QRadioButton* m_itemizationYes = nullptr;
  QRadioButton* m_itemizationNo = nullptr;
  QCheckBox* m_penalty = nullptr;
  QCheckBox* m_refund = nullptr;
};

}  // namespace quandrel
