/*
 * Drives the APR Disclosure Information dialog through a scripted user. Each test puts a step for
 * the dialog named "frmAprInfo" into the session's DialogScript, then calls
 * AprDisclosureDialog::Ask, which runs that step while the dialog is open and returns a record
 * only when OK is accepted. The tests check what OK stores in the record, the settings and the
 * model's account. They also check that a refused OK keeps the dialog open with focus on the field
 * at fault, that Reset clears the borrower only when followed by OK, and that the printed
 * statement reaches a PDF.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "core/loans/apr_disclosure_report.h"
#include "dialog_script.h"
#include "gui/loans/apr_disclosure_dialog.h"
#include "gui/platform/message_boxes.h"
#include "gui_test_program.h"
#include "gui_test_registry.h"
#include "support/amort_loan_entry.h"

using namespace quandrel;
using namespace quandrel::testing;

namespace {

// Members are built in declaration order, so the program must come before the model, which is
// built from its services.
struct Session {
  GuiProgram p;
  DialogScript script;
  AmortModel model{p.services};
};

// Returns nullptr when no radio button has that object name; the callers dereference it directly,
// so a renamed button crashes the test.
QRadioButton* Radio(QDialog& d, const char* name) {
  return d.findChild<QRadioButton*>(QLatin1String(name));
}

// The state and phone are typed raw ("il", ten bare digits); the first test expects them back as
// "IL" and "555-123-4567", so OK must normalize them.
void FillCreditor(AprDisclosureDialog& info) {
  TypeOver(info.CreditorEdit(CreditorField::Creditor), QStringLiteral("First Bank"));
  TypeOver(info.CreditorEdit(CreditorField::LoanOfficer), QStringLiteral("Lee Park"));
  TypeOver(info.CreditorEdit(CreditorField::State), QStringLiteral("il"));
  TypeOver(info.CreditorEdit(CreditorField::Zip), QStringLiteral("62701"));
  TypeOver(info.CreditorEdit(CreditorField::Phone1), QStringLiteral("5551234567"));
}

}  // namespace

class AprDisclosureTest : public QObject {
  Q_OBJECT

 private slots:
  void okStoresBorrowerAndCreditorAndHandsBackTheRequirements() {
    Session s;
    // The structured binding gives references to the session's members, so the script steps and
    // the checks see the same program, script and model.
    auto& [p, script, model] = s;
    p.settings.SetCreditorCity("Springfield");
    model.Account().FirstName = "Ann";
    // The step is keyed by the dialog's object name, and Ask runs it once the dialog is shown.
    script.steps[QStringLiteral("frmAprInfo")] = [&](QDialog& d) {
      auto& info = static_cast<AprDisclosureDialog&>(d);
      QCOMPARE(info.windowTitle(), QStringLiteral("APR Disclosure Information"));
      QCOMPARE(info.Field(AccountField::FirstName)->text(), QStringLiteral("Ann"));
      QCOMPARE(info.CreditorEdit(CreditorField::City)->text(), QStringLiteral("Springfield"));
      // The requirements open cleared.
      QCOMPARE(info.AmountEdit(AprAmountField::FilingFees)->value(), std::optional<double>(0));
      QVERIFY(Radio(d, "rbCreditLife")->isChecked());
      QVERIFY(!Radio(d, "rbItemizationYes")->isChecked());
      QVERIFY(!Radio(d, "rbItemizationNo")->isChecked());
      QCOMPARE(info.LateChargeSymbol()->text(), QStringLiteral("$"));
      FillCreditor(info);
      TypeOver(info.Field(AccountField::LastName), QStringLiteral("Smith"));
      TypeOver(info.AmountEdit(AprAmountField::FilingFees), QStringLiteral("25"));
      // Index 1 of the late-charge choice is the percent kind; the symbol beside the amount
      // follows the choice, changing from "$" to "%".
      info.LateChargeChoiceBox()->setCurrentIndex(1);
      QCOMPARE(info.LateChargeSymbol()->text(), QStringLiteral("%"));
      TypeOver(info.AmountEdit(AprAmountField::LateCharge), QStringLiteral("5"));
      // Clicking Yes then No must leave only No checked, which the record reports as ItemizationNo
      // true and ItemizationYes false.
      Radio(d, "rbItemizationYes")->click();
      Radio(d, "rbItemizationNo")->click();
      QVERIFY(!Radio(d, "rbItemizationYes")->isChecked());
      d.findChild<QCheckBox*>(QStringLiteral("chkPrepaymentRefund"))->click();
      KeepScreenshot(&d, QStringLiteral("apr_disclosure_information"));
      PressButton(d, "btnOK");
    };
    // With no parent widget, Ask returns a record only when the dialog is accepted.
    const std::optional<AprInfoRecord> record = AprDisclosureDialog::Ask(nullptr, p.settings, model);
    QVERIFY(record.has_value());
    QVERIFY(p.messages.empty());
    QCOMPARE(record->Creditor, std::string("First Bank"));
    QCOMPARE(record->CreditorState, std::string("IL"));
    QCOMPARE(record->CreditorPhone1, std::string("555-123-4567"));
    QCOMPARE(record->FilingFees, 25.0);
    QCOMPARE(record->LateCharge, 5.0);
    QVERIFY(record->LateChargeKind == LateChargeChoice::PercentOfPayment);
    QVERIFY(record->ItemizationNo && !record->ItemizationYes);
    QVERIFY(record->PrepaymentRefund && !record->PrepaymentPenalty);
    QCOMPARE(p.settings.Creditor(), std::string("First Bank"));
    QCOMPARE(p.settings.CreditorLoanOfficer(), std::string("Lee Park"));
    QCOMPARE(p.settings.CreditorPhone1(), std::string("555-123-4567"));
    QCOMPARE(p.settings.CreditorCity(), std::string("Springfield"));
    QCOMPARE(model.Account().LastName, std::string("Smith"));
    QCOMPARE(p.settings.String(Setting::AccountLastName), std::string("Smith"));

    // Every opening starts the requirements afresh.
    script.steps[QStringLiteral("frmAprInfo")] = [&](QDialog& d) {
      auto& info = static_cast<AprDisclosureDialog&>(d);
      QCOMPARE(info.AmountEdit(AprAmountField::FilingFees)->value(), std::optional<double>(0));
      QCOMPARE(info.LateChargeChoiceBox()->currentIndex(), 0);
      QCOMPARE(info.CreditorEdit(CreditorField::Creditor)->text(), QStringLiteral("First Bank"));
      PressButton(d, "btnCancel");
    };
    // Cancel makes Ask return an empty optional.
    QVERIFY(!AprDisclosureDialog::Ask(nullptr, p.settings, model).has_value());
  }

  void refusedOkKeepsTheDialogOpen() {
    Session s;
    auto& [p, script, model] = s;
    // This counts how many times the step runs; a refused OK must not close and reopen the dialog,
    // so the count stays at one.
    int attempts = 0;
    script.steps[QStringLiteral("frmAprInfo")] = [&](QDialog& d) {
      auto& info = static_cast<AprDisclosureDialog&>(d);
      // No first name.
      PressButton(d, "btnOK");
      ++attempts;
      QVERIFY(d.isVisible() && d.result() != QDialog::Accepted);
      QCOMPARE(p.LastMessage(), QStringLiteral("First Name is Required"));
      QCOMPARE(QApplication::focusWidget(), info.Field(AccountField::FirstName));

      // A premium without an insurance choice.
      TypeOver(info.Field(AccountField::FirstName), QStringLiteral("Ann"));
      TypeOver(info.findChild<QLineEdit*>(QStringLiteral("edtPremium")), QStringLiteral("$12.00 a month"));
      Radio(d, "rbCreditLife")->click();  // unchosen again: none of the three
      QVERIFY(!Radio(d, "rbCreditLife")->isChecked());
      PressButton(d, "btnOK");
      // The box shows the message as its boxes show every message (trimmed).
      QCOMPARE(p.LastMessage(), MessageBoxText(QStringLiteral("Premium should be checked ")));
      QCOMPARE(QApplication::focusWidget(), Radio(d, "rbCreditLife"));

      // A creditor zip with letters, a fee wider than its mask.
      Radio(d, "rbCreditDisability")->click();
      info.CreditorEdit(CreditorField::Zip)->setText(QStringLiteral("62A01"));
      PressButton(d, "btnOK");
      QVERIFY(p.LastMessage().startsWith(QStringLiteral("Creditor's information is not valid.")));
      QCOMPARE(QApplication::focusWidget(), info.CreditorEdit(CreditorField::Zip));
      info.CreditorEdit(CreditorField::Zip)->setText(QString());
      // 1,234,567 is wider than the insurance field's mask, so it triggers the out-of-range
      // refusal.
      info.AmountEdit(AprAmountField::NonFilingInsurance)->setValue(1234567);
      PressButton(d, "btnOK");
      QVERIFY(p.LastMessage().startsWith(QStringLiteral("Value is out of range.")));
      // One message for each of the four refused OKs.
      QCOMPARE(p.messages.size(), std::size_t{4});
      PressButton(d, "btnCancel");
    };
    QVERIFY(!AprDisclosureDialog::Ask(nullptr, p.settings, model).has_value());
    QCOMPARE(attempts, 1);
    // Cancel after the refusals stores nothing: the first name typed inside the dialog never
    // reaches the model or the settings.
    QCOMPARE(p.settings.Creditor(), std::string());
    QVERIFY(model.Account() == AccountRecord{});
  }

  void resetClearsTheBorrowerForOkOnly() {
    Session s;
    auto& [p, script, model] = s;
    model.Account().FirstName = "Ann";
    model.Account().City = "Austin";
    // The inner step captures the button by value because it runs later, during Ask, after this
    // call to resetThen has returned.
    const auto resetThen = [&](const char* button) {
      script.steps[QStringLiteral("frmAprInfo")] = [&, button](QDialog& d) {
        auto& info = static_cast<AprDisclosureDialog&>(d);
        PressButton(d, "btnReset");
        for (const AccountFieldInfo& field : AccountFields()) {
          QVERIFY(info.Field(field.id)->text().isEmpty());
        }
        // The names are compared as strings; comparing the char pointers would depend on literal
        // addresses.
        if (QLatin1String(button) == QLatin1String("btnOK")) {
          TypeOver(info.Field(AccountField::FirstName), QStringLiteral("Bo"));
        }
        PressButton(d, button);
      };
    };
    resetThen("btnCancel");
    QVERIFY(!AprDisclosureDialog::Ask(nullptr, p.settings, model).has_value());
    // Cancel after Reset leaves the borrower as it was.
    QCOMPARE(model.Account().City, std::string("Austin"));
    resetThen("btnOK");
    QVERIFY(AprDisclosureDialog::Ask(nullptr, p.settings, model).has_value());
    QCOMPARE(model.Account().FirstName, std::string("Bo"));
    // OK after Reset clears the city both in the model's account and in the saved settings.
    QCOMPARE(model.Account().City, std::string());
    QCOMPARE(p.settings.String(Setting::AccountCity), std::string());
  }

  void statementPrintsToPdf() {
    Session s;
    auto& [p, script, model] = s;
    // The loan is solved and its APR computed before printing, because the statement prints the
    // model's figures alongside the record.
    CalculateSolvedLoan(model, 200000, 360, 6, DateFromDMY(15, 3, 2026), DateFromDMY(15, 4, 2026));
    model.ComputeApr();
    AprInfoRecord info;
    info.Borrower.FirstName = "Ann";
    info.Borrower.LastName = "Smith";
    info.Creditor = "First Bank";
    info.LoanOfficer = "Lee Park";
    info.SecurityProperty = true;
    info.ItemizationYes = true;
    info.LateCharge = 5;
    info.LateChargeKind = LateChargeChoice::PercentOfPayment;
    const QString text = JobPdfText(p, QStringLiteral("apr_disclosure"), SetupFor(ReportKind::APRDisclosure),
                                    [&](ReportCanvas& canvas, const FontSpec& font, double) {
                                      PrintAprDisclosure(model, info, canvas, font);
                                    });
    // JobPdfText gives empty text when pdftotext is not available, so the test is skipped rather
    // than failed.
    if (text.isEmpty()) {
      QSKIP("pdftotext is not installed");
    }
    for (const char* expected :
         {"First Bank", "Ann Smith", "Loan Officer: Lee Park", "Date: January 01 2026", "PERCENTAGE",
          "Your payment schedule will be :", "Monthly Beginning 04/15/2026", "Credit Life",
          "the goods or property being purchased.", "5.00 % of the payment.", "e means an estimate",
          "Prepaid finance charge"}) {
      // Each expected phrase is passed as the failure message, so a failure names the missing
      // phrase.
      QVERIFY2(text.contains(QLatin1String(expected)), expected);
    }
  }
};

QUANDREL_GUI_TEST(AprDisclosureTest);
#include "apr_disclosure_test.moc"
