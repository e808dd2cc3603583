#pragma once

// "Account Information": the borrower's account, the " Account Details "
// group, read from the settings store values "Account First Name" ..
// "Account Extn" when the dialog opens. OK checks every field (its length,
// the zip's digits, the phones' form; the first one wrong is named in the
// error box and gets the focus) and writes the values that changed; Cancel
// writes nothing. The field rules are in core/loans/account_fields.h.
//
// Dialogs that extend the account (the APR disclosure information, the loan
// details) derive from it: they add their groups to Body() and their
// buttons to ButtonRow(), check their own fields in CheckFields() and store
// them in StoreFields(), each after the base's.

#include <QDialog>
#include <array>

#include "core/loans/account_fields.h"

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QObject;
class QValidator;
class QVBoxLayout;

namespace quandrel {

class SettingsStore;

// What a field of the account's form accepts as it is typed: nothing for
// plain text, upper case, digits, or a phone's digits, blanks and dashes.
QValidator* AccountFieldValidator(AccountFieldForm form, QObject* parent);

class AccountInfoDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AccountInfoDialog(SettingsStore& settings, QWidget* parent = nullptr);

  // Shows the dialog (RunModal); true when OK wrote the account.
  static bool Edit(QWidget* parent, SettingsStore& settings);

  // The account loaded when the dialog opened, or the one OK wrote.
  const AccountRecord& Account() const { return m_account; }
  // Shows a record in the fields (nothing is written until OK).
  void ShowAccount(const AccountRecord& account);

  QLineEdit* Field(AccountField field) const { return m_fields[static_cast<std::size_t>(field)]; }
  QGroupBox* DetailsGroup() const { return m_details; }
  // btnOK, btnCancel, btnHelp, and the buttons a derived dialog adds.
  QPushButton* Button(const QString& objectName) const;

  void accept() override;

 protected:
  SettingsStore& Settings() const { return m_settings; }
  // The dialog's groups, the account details first.
  QVBoxLayout* Body() const { return m_body; }
  // The buttons; a derived dialog inserts its own before OK.
  QHBoxLayout* ButtonRow() const { return m_buttons; }

  // The fields as a record, each as its field keeps it; false after the
  // error box that names the first field that cannot hold its text (it has
  // the focus).
  virtual bool CheckFields();
  // Writes what OK confirms: the account into the settings store.
  virtual void StoreFields();
  virtual int HelpTopic() const;

  // The record CheckFields took.
  const AccountRecord& TakenAccount() const { return m_taken; }

 private:
  void BuildDetails();

  SettingsStore& m_settings;
  AccountRecord m_account;
  AccountRecord m_taken;
  QGroupBox* m_details = nullptr;
  QVBoxLayout* m_body = nullptr;
  QHBoxLayout* m_buttons = nullptr;
  std::array<QLineEdit*, kAccountFieldCount> m_fields{};
};

}  // namespace quandrel
