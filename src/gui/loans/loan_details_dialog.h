#pragma once

// "Non Financial Account and Loan Details": the borrower's account (the
// " Account Details " group of AccountInfoDialog) and the loan's other
// details, the " Loan Details " group of collateral and property fields
// (core/loans/loan_property_fields.h). The Amortization Schedule shows it
// before Save and before the schedule report; OK there means that the
// account and property details belong in the report.
//
// - The borrower is the model's account record when it holds one (a loaded
//   loan's, or the one confirmed before), else the settings store's "Account
//   First Name" .. "Account Extn". The property fields always open with the
//   values last entered in this dialog (the settings store).
// - OK needs a first name ("First Name is Required"), checks every field
//   (the first one that cannot hold its text is named and gets the focus),
//   then stores the borrower in the model's account record and the settings
//   store, and the property texts in the model's loan record and the
//   settings store. Cancel changes nothing.
// - "Clear" empties every field; nothing is stored until OK.

#include <array>

#include "core/loans/loan_property_fields.h"
#include "gui/calculator/account_info_dialog.h"

namespace quandrel {

class AmortModel;

class LoanDetailsDialog : public AccountInfoDialog {
  Q_OBJECT

 public:
  LoanDetailsDialog(SettingsStore& settings, AmortModel& model, QWidget* parent = nullptr);

  // Shows the dialog (RunModal); true on OK.
  static bool Edit(QWidget* parent, SettingsStore& settings, AmortModel& model);

  QLineEdit* PropertyField(LoanPropertyField field) const {
    return m_properties[static_cast<std::size_t>(field)];
  }
  QGroupBox* LoanGroup() const { return m_loanGroup; }

  // Empties every field of both groups.
  void Clear();

 protected:
  bool CheckFields() override;
  void StoreFields() override;
  int HelpTopic() const override;

 private:
  void BuildLoanGroup();
  void ShowProperties(const AmortLoanRecord& loan);

  AmortModel& m_model;
  QGroupBox* m_loanGroup = nullptr;
  std::array<QLineEdit*, kLoanPropertyFieldCount> m_properties{};
  AmortLoanRecord m_takenProperties;
};

}  // namespace quandrel
