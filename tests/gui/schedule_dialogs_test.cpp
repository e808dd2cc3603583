/*
 * Drives the cash-flow adjust dialogs, the amount and rate copy dialogs and the
 * account-information dialog through their real widgets. A DialogScript plays the modal dialogs:
 * each step is keyed by a dialog's object name, runs when that dialog opens, and the name is
 * recorded in script.shown. Pressing Copy inside a step opens a nested dialog whose own step
 * finishes before the outer step goes on. AdjustAmounts, AdjustRates and Ask return what the user
 * confirmed; the tests then compare rows or settings with what they held before. GuiProgram
 * collects error boxes in messages, and the settings backend records every write.
 */
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/schedules/cash_flow_rules.h"
#include "dialog_script.h"
#include "gui/calculator/account_info_dialog.h"
#include "gui/platform/modal_dialogs.h"
#include "gui/schedules/adjust_table_model.h"
#include "gui/schedules/amount_copy_dialog.h"
#include "gui/schedules/cash_flow_adjust_dialog.h"
#include "gui/schedules/rate_copy_dialog.h"
#include "gui/widgets/cash_flow_grid.h"
#include "gui_test_program.h"
#include "gui_test_registry.h"

using namespace quandrel;
using namespace quandrel::testing;

namespace {

// Periods a year passed to AdjustAmounts; with it a yearly increase is spread per period, so 12%
// becomes 1% a month.
constexpr int kMonthly = 12;
// As the error box shows it (its leading blank trimmed).
const QString kRangeMessage = QStringLiteral("'Copy From' and/or 'Copy To' are not within the range.");

// Monthly rows from 15 January 2026 labelled as the schedules label them
// ("0/1", "1/1", ..., "12/2"), each with the amount 50 and the rate 6.
CompactRows MonthlyRows(int count) {
  CompactRows rows;
  const DayNumber start = DateFromDMY(15, 1, 2026);
  for (int k = 0; k < count; ++k) {
    const DayNumber date = AddMonthsClipped(start, k, 0);
    rows.push_back({RowLabel(k, start, date, false, kCompactLabelCapacity), k, date, 50.0, 6.0});
  }
  return rows;
}

// Types into a grid cell of the value column and takes the value with Enter.
void TypeInCell(CashFlowGrid* grid, int row, const QString& text) {
  // The row is a table row of the grid's model, not a schedule index: under annual spacing, table
  // row 1 is schedule row 12.
  TypeInGridCell(grid, grid->model()->index(row, AdjustTableModel::ValueColumn), text);
}

// Reads the text as the grid displays it, already formatted (for example $50.00 or 6.0000), not
// the model's raw value.
QString CellText(CashFlowAdjustDialog& form, int row, int column = AdjustTableModel::ValueColumn) {
  return form.Grid()->cellText(form.Table()->index(row, column));
}

}  // namespace

class ScheduleDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void amountAdjustEditsInPlaceCopiesWithGrowthAndWritesBackOnOk() {
    GuiProgram p;
    DialogScript script;
    CompactRows rows = MonthlyRows(37);  // listed once a year: numbers 1, 13, 25, 37
    AmountCopy offered;
    // Amount adjust and rate adjust share this object name; they differ in the title and the third
    // column.
    script.steps[QStringLiteral("frmEditCashFlowRate")] = [&](QDialog& d) {
      auto& form = static_cast<CashFlowAdjustDialog&>(d);
      QCOMPARE(form.windowTitle(), QStringLiteral("Amount Adjust"));
      QCOMPARE(form.Table()->rowCount(), 4);
      QCOMPARE(form.Table()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Payment Number"));
      QCOMPARE(form.Table()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Date"));
      QCOMPARE(form.Table()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Amount"));
      // Table row 1 is schedule row 12, dated twelve months after 15 January 2026.
      QCOMPARE(CellText(form, 1, AdjustTableModel::LabelColumn), QStringLiteral("12/2"));
      QCOMPARE(CellText(form, 1, AdjustTableModel::DateColumn), QStringLiteral("01/15/2027"));
      QCOMPARE(CellText(form, 0), QStringLiteral("$50.00"));
      KeepScreenshot(&form, QStringLiteral("amount_adjust"));

      // Enter takes the value and moves on to the next row, number 25.
      TypeInCell(form.Grid(), 1, QStringLiteral("250"));
      QCOMPARE(CellText(form, 1), QStringLiteral("$250.00"));
      QCOMPARE(form.Grid()->currentIndex().row(), 2);
      // Copy opens frmAmountCopy from the current row, number 25. Its step runs before click
      // returns, so the table already holds the copied values on the next line.
      form.Button(QStringLiteral("btnCopy"))->click();
      QCOMPARE(CellText(form, 2), QStringLiteral("$100.00"));
      // 100 grown by the 5% yearly increase over the one year from number 25 to number 37 gives
      // 105.
      QCOMPARE(CellText(form, 3), QStringLiteral("$105.00"));
      PressButton(d, "btnOK");
    };
    script.steps[QStringLiteral("frmAmountCopy")] = [&](QDialog& d) {
      auto& copy = static_cast<AmountCopyDialog&>(d);
      QCOMPARE(copy.windowTitle(), QStringLiteral("Amount Copy"));
      // Records the defaults the copy dialog offers, so they can be checked after it has closed.
      offered = {*copy.AmountField()->value(), *copy.IncreaseField()->value(),
                 static_cast<std::int32_t>(*copy.CopyFromField()->value()),
                 static_cast<std::int32_t>(*copy.CopyToField()->value())};
      KeepScreenshot(&copy, QStringLiteral("amount_copy"));
      TypeOver(copy.AmountField(), QStringLiteral("100"));
      TypeOver(copy.IncreaseField(), QStringLiteral("5"));
      // Copies 100 with 5% growth to numbers 25 to 37; under annual spacing only the listed
      // numbers 25 and 37 change.
      CopyOver(copy, QStringLiteral("25"), QStringLiteral("37"));
    };

    // The caller's rows change only after OK. The checks below find the typed 250 in row 12 and
    // the copied 100 and 105 in rows 24 and 36.
    QVERIFY(CashFlowAdjustDialog::AdjustAmounts(nullptr, p.services, rows, kMonthly, AdjustSpacing::Annual));
    QCOMPARE(script.shown,
             (QStringList{QStringLiteral("frmEditCashFlowRate"), QStringLiteral("frmAmountCopy")}));
    QVERIFY(offered == (AmountCopy{50, 0, 25, 37}));  // the current row's amount and number, the last number
    QCOMPARE(rows[0].amount, 50.0);
    QCOMPARE(rows[12].amount, 250.0);
    QCOMPARE(rows[24].amount, 100.0);
    QCOMPARE(rows[36].amount, 105.0);
    QCOMPARE(rows[13].amount, 50.0);  // rows between the listed ones keep theirs
    // Amount adjust leaves rates alone.
    QCOMPARE(rows[24].rate, 6.0);
    QVERIFY(p.messages.empty());
  }

  void cancelAfterEditsLeavesTheRowsAsTheyWere() {
    GuiProgram p;
    DialogScript script;
    const CompactRows original = MonthlyRows(6);
    CompactRows rows = original;
    script.steps[QStringLiteral("frmEditCashFlowRate")] = [&](QDialog& d) {
      auto& form = static_cast<CashFlowAdjustDialog&>(d);
      QCOMPARE(form.Table()->rowCount(), 6);
      // Edits the first row before copying, so the rollback checked below covers both a typed edit
      // and a copy.
      TypeInCell(form.Grid(), 0, QStringLiteral("75"));
      form.Button(QStringLiteral("btnCopy"))->click();
      QCOMPARE(CellText(form, 2), QStringLiteral("$101.00"));  // 12% a year is 1% a month
      PressButton(d, "btnCancel");
    };
    script.steps[QStringLiteral("frmAmountCopy")] = [&](QDialog& d) {
      auto& copy = static_cast<AmountCopyDialog&>(d);
      TypeOver(copy.AmountField(), QStringLiteral("100"));
      TypeOver(copy.IncreaseField(), QStringLiteral("12"));
      // Periodic spacing lists every row, so number 2 gets 100 and number 3 gets 101.
      CopyOver(copy, QStringLiteral("2"), QStringLiteral("6"));
    };
    // Cancel makes AdjustAmounts return false and leaves the caller's rows equal to the copy taken
    // before the dialog opened.
    QVERIFY(
        !CashFlowAdjustDialog::AdjustAmounts(nullptr, p.services, rows, kMonthly, AdjustSpacing::Periodic));
    QCOMPARE(script.shown.size(), 2);
    QVERIFY(rows == original);
  }

  void rateAdjustCopiesARateToTheNumbersGiven() {
    GuiProgram p;
    DialogScript script;
    CompactRows rows = MonthlyRows(8);
    RateCopy offered;
    script.steps[QStringLiteral("frmEditCashFlowRate")] = [&](QDialog& d) {
      auto& form = static_cast<CashFlowAdjustDialog&>(d);
      QCOMPARE(form.windowTitle(), QStringLiteral("Rate Adjust"));
      QCOMPARE(form.Table()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Rate"));
      QCOMPARE(CellText(form, 0), QStringLiteral("6.0000"));
      KeepScreenshot(&form, QStringLiteral("rate_adjust"));
      // Moves to table row 2, number 3, so the copy dialog offers 3 as Copy From.
      form.Grid()->goToCell(2, AdjustTableModel::ValueColumn);
      form.Button(QStringLiteral("btnCopy"))->click();
      const QStringList shown{CellText(form, 1), CellText(form, 2), CellText(form, 3), CellText(form, 4),
                              CellText(form, 5)};
      const QString six = QStringLiteral("6.0000");
      const QString seven = QStringLiteral("7.0000");
      // Numbers 2 and 6 keep 6.0000; numbers 3 to 5 take 7.
      QCOMPARE(shown, (QStringList{six, seven, seven, seven, six}));
      PressButton(d, "btnOK");
    };
    script.steps[QStringLiteral("frmRateCopy")] = [&](QDialog& d) {
      auto& copy = static_cast<RateCopyDialog&>(d);
      QCOMPARE(copy.windowTitle(), QStringLiteral("Interest Rate Copy"));
      offered = {*copy.RateField()->value(), static_cast<std::int32_t>(*copy.CopyFromField()->value()),
                 static_cast<std::int32_t>(*copy.CopyToField()->value())};
      KeepScreenshot(&copy, QStringLiteral("rate_copy"));
      TypeOver(copy.RateField(), QStringLiteral("7"));
      CopyOver(copy, QStringLiteral("3"), QStringLiteral("5"));
    };
    QVERIFY(CashFlowAdjustDialog::AdjustRates(nullptr, p.services, rows, AdjustSpacing::Periodic));
    // The offered defaults are the current row's rate, its number 3 and the last number 8.
    QVERIFY(offered == (RateCopy{6, 3, 8}));
    QCOMPARE(rows[1].rate, 6.0);
    QCOMPARE(rows[2].rate, 7.0);
    QCOMPARE(rows[4].rate, 7.0);
    QCOMPARE(rows[5].rate, 6.0);
    // Rate adjust leaves amounts alone.
    QCOMPARE(rows[2].amount, 50.0);
  }

  void aRefusedCopyRangeKeepsTheCopyDialogOpen() {
    GuiProgram p;
    DialogScript script;
    CompactRows rows = MonthlyRows(37);
    script.steps[QStringLiteral("frmEditCashFlowRate")] = [&](QDialog& d) {
      auto& form = static_cast<CashFlowAdjustDialog&>(d);
      form.Button(QStringLiteral("btnCopy"))->click();
      // Only the second attempt, 13 to 13, was accepted, so only table row 1 (number 13) shows 80.
      QCOMPARE(CellText(form, 1), QStringLiteral("$80.00"));
      PressButton(d, "btnOK");
    };
    script.steps[QStringLiteral("frmAmountCopy")] = [&](QDialog& d) {
      auto& copy = static_cast<AmountCopyDialog&>(d);
      TypeOver(copy.AmountField(), QStringLiteral("80"));
      // 2 is no number of a row listed once a year (1, 13, 25, 37).
      CopyOver(copy, QStringLiteral("2"), QStringLiteral("13"));
      // There is exactly one error box so far: the refused range.
      QCOMPARE(p.messages.size(), std::size_t{1});
      QVERIFY(p.LastMessage().startsWith(kRangeMessage));
      // After the fixed text, the message names the valid range and the spacing.
      QVERIFY2(p.LastMessage().contains(QStringLiteral("from 1 to 37 (one a year: 1, 13, ...)")),
               qPrintable(p.LastMessage()));
      QVERIFY(copy.isVisible());
      QVERIFY(copy.result() != QDialog::Accepted);
      // Focus returns to Copy From so the user can correct it.
      QCOMPARE(QApplication::focusWidget(), copy.CopyFromField());
      // A number that is no number at all is named.
      copy.AmountField()->setText(QStringLiteral("-"));
      PressButton(copy, "btnOK");
      // A bad amount gets its own message naming its field, and the dialog again stays open.
      QCOMPARE(p.LastMessage(), QStringLiteral("Please enter a valid number for \"Amount:\"."));
      QVERIFY(copy.isVisible());
      TypeOver(copy.AmountField(), QStringLiteral("80"));
      CopyOver(copy, QStringLiteral("13"), QStringLiteral("13"));
    };
    // The refused 2 to 13 copy changed nothing. The later 13 to 13 copy is the one written back on
    // OK, and number 25 keeps its 50.
    QVERIFY(CashFlowAdjustDialog::AdjustAmounts(nullptr, p.services, rows, kMonthly, AdjustSpacing::Annual));
    QCOMPARE(rows[12].amount, 80.0);
    QCOMPARE(rows[24].amount, 50.0);
  }

  void aCopyThatWouldOverflowTheAmountFieldIsRefused() {
    GuiProgram p;
    DialogScript script;
    CompactRows rows = MonthlyRows(3);
    script.steps[QStringLiteral("frmEditCashFlowRate")] = [&](QDialog& d) {
      static_cast<CashFlowAdjustDialog&>(d).Button(QStringLiteral("btnCopy"))->click();
      PressButton(d, "btnOK");
    };
    script.steps[QStringLiteral("frmAmountCopy")] = [&](QDialog& d) {
      auto& copy = static_cast<AmountCopyDialog&>(d);
      // 60% a year is 5% a month, so number 2 would reach about 1,049,999,999; the test expects
      // the dialog to refuse this before copying anything.
      TypeOver(copy.AmountField(), QStringLiteral("999999999"));
      TypeOver(copy.IncreaseField(), QStringLiteral("60"));
      CopyOver(copy, QStringLiteral("1"), QStringLiteral("3"));
      QVERIFY(p.LastMessage().startsWith(QStringLiteral("Schedule amount is out of range.")));
      QVERIFY(copy.isVisible());
      // Cancelling the copy dialog returns control to the adjust step, which then presses OK.
      PressButton(d, "btnCancel");
    };
    // OK still returns true, but no copy was made, so the rows equal a fresh set of three.
    QVERIFY(
        CashFlowAdjustDialog::AdjustAmounts(nullptr, p.services, rows, kMonthly, AdjustSpacing::Periodic));
    QVERIFY(rows == MonthlyRows(3));
  }

  void anEmptyScheduleOffersNothingToCopy() {
    GuiProgram p;
    DialogScript script;
    CompactRows rows;
    script.steps[QStringLiteral("frmEditCashFlowRate")] = [&](QDialog& d) {
      auto& form = static_cast<CashFlowAdjustDialog&>(d);
      QCOMPARE(form.Table()->rowCount(), 0);
      // With no rows, Copy is disabled; calling CopyNow directly must open nothing either, as
      // script.shown confirms below.
      QVERIFY(!form.Button(QStringLiteral("btnCopy"))->isEnabled());
      form.CopyNow();
      PressButton(d, "btnOK");
    };
    QVERIFY(CashFlowAdjustDialog::AdjustRates(nullptr, p.services, rows, AdjustSpacing::Annual));
    QCOMPARE(script.shown, QStringList{QStringLiteral("frmEditCashFlowRate")});
    QVERIFY(rows.empty());
  }

  void copyDialogsGiveWhatWasTypedOrNothing() {
    GuiProgram p;
    DialogScript script;
    script.steps[QStringLiteral("frmAmountCopy")] = [&](QDialog& d) {
      auto& copy = static_cast<AmountCopyDialog&>(d);
      // Thousands separators and minus signs are accepted, and Ask returns exactly the values
      // typed.
      TypeOver(copy.AmountField(), QStringLiteral("-1,234.5"));
      TypeOver(copy.IncreaseField(), QStringLiteral("-2.25"));
      CopyOver(copy, QStringLiteral("4"), QStringLiteral("1,200"));
    };
    // The defaults passed to Ask are replaced by what was typed.
    QVERIFY(AmountCopyDialog::Ask(nullptr, p.services, {10, 0, 1, 2}) ==
            (AmountCopy{-1234.5, -2.25, 4, 1200}));

    script.steps[QStringLiteral("frmRateCopy")] = [&](QDialog& d) {
      auto& copy = static_cast<RateCopyDialog&>(d);
      TypeOver(copy.RateField(), QStringLiteral("12.3456"));
      TypeOver(copy.CopyFromField(), QStringLiteral("9"));
      PressButton(d, "btnCancel");
    };
    // Cancel gives nullopt, even though the typed values were valid.
    QVERIFY(RateCopyDialog::Ask(nullptr, p.services, {5, 1, 2}) == std::nullopt);

    // The range check the caller gives runs on OK.
    script.steps[QStringLiteral("frmRateCopy")] = [&](QDialog& d) {
      CopyOver(static_cast<RateCopyDialog&>(d), QStringLiteral("0"), QStringLiteral("2"));
    };
    CompactRows rows = MonthlyRows(5);
    // The callback performs the copy itself, so it also acts as the range check. With Copy From at
    // 0 it refuses, Ask gives nullopt, the error box holds only the fixed range text and the five
    // rows are untouched.
    const auto refused = RateCopyDialog::Ask(nullptr, p.services, {5, 1, 2}, [&](const RateCopy& c) {
      CopyRateToPeriods(rows, c.copyFrom, c.copyTo, c.rate);
    });
    QVERIFY(refused == std::nullopt);
    QCOMPARE(p.LastMessage(), kRangeMessage);
    QVERIFY(rows == MonthlyRows(5));
  }

  void accountInformationShowsTheStoredAccountAndKeepsItsLimits() {
    GuiProgram p;
    // Values stored before the dialog opens must appear in its fields.
    p.settings.SetAccountFirstName("Mary");
    p.settings.SetAccountCity("Springfield");
    p.settings.SetAccountPhone1("217-555-0100");
    AccountInfoDialog dialog(p.settings);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Account Information"));
    QCOMPARE(dialog.DetailsGroup()->title(), QStringLiteral(" Account Details "));
    QCOMPARE(dialog.Field(AccountField::FirstName)->text(), QStringLiteral("Mary"));
    QCOMPARE(dialog.Field(AccountField::City)->text(), QStringLiteral("Springfield"));
    QCOMPARE(dialog.Field(AccountField::Phone1)->text(), QStringLiteral("217-555-0100"));
    QCOMPARE(dialog.Account().FirstName, std::string("Mary"));

    // Each case types into one field and gives the text that field should then hold, checking its
    // length limit and its filtering.
    struct Case {
      AccountField field;
      int maxLength;
      QString typed;
      QString shown;
    };
    // State is upper-cased and cut to two letters. Zip keeps only digits, up to ten (61a602-12345
    // leaves 6160212345). Phone 1 gets dashes around its ten digits, Phone 2 drops the trailing x,
    // and Extension is cut to four.
    const Case cases[] = {
        {AccountField::FirstName, 25, QString(30, QLatin1Char('a')), QString(25, QLatin1Char('a'))},
        {AccountField::MiddleInitial, 1, QStringLiteral("jk"), QStringLiteral("j")},
        {AccountField::LastName, 25, QStringLiteral("Jones"), QStringLiteral("Jones")},
        {AccountField::Business, 40, QString(45, QLatin1Char('b')), QString(40, QLatin1Char('b'))},
        {AccountField::Address1, 40, QStringLiteral("1 Main St"), QStringLiteral("1 Main St")},
        {AccountField::Address2, 40, QStringLiteral("Suite 2"), QStringLiteral("Suite 2")},
        {AccountField::City, 40, QStringLiteral("Peoria"), QStringLiteral("Peoria")},
        {AccountField::State, 2, QStringLiteral("ilx"), QStringLiteral("IL")},
        {AccountField::Zip, 10, QStringLiteral("61a602-12345"), QStringLiteral("6160212345")},
        {AccountField::Country, 40, QStringLiteral("USA"), QStringLiteral("USA")},
        {AccountField::Phone1, 12, QStringLiteral("3095550123"), QStringLiteral("309-555-0123")},
        {AccountField::Phone2, 12, QStringLiteral("309-555-0199x"), QStringLiteral("309-555-0199")},
        {AccountField::Extension, 4, QStringLiteral("123456"), QStringLiteral("1234")},
    };
    for (const Case& c : cases) {
      QLineEdit* field = dialog.Field(c.field);
      QVERIFY2(field != nullptr, AccountFieldOf(c.field).name.data());
      QCOMPARE(field->maxLength(), c.maxLength);
      TypeOver(field, c.typed);
      QCOMPARE(field->text(), c.shown);
    }
    KeepScreenshot(&dialog, QStringLiteral("account_information"));

    p.backend.ClearChanges();
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The 30 typed a's were held at 25 by the field, and 25 is what is stored.
    QCOMPARE(p.settings.AccountFirstName(), std::string(25, 'a'));
    QCOMPARE(p.settings.AccountInitial(), std::string("j"));
    QCOMPARE(p.settings.AccountState(), std::string("IL"));
    QCOMPARE(p.settings.AccountZip(), std::string("6160212345"));
    QCOMPARE(p.settings.AccountPhone1(), std::string("309-555-0123"));
    QCOMPARE(p.settings.AccountExtension(), std::string("1234"));
    // Phone 2 is read from its raw key under the settings root, which checks the name it is stored
    // under, not only the accessor.
    QVERIFY(p.backend.ReadString(std::string(kSettingsRootKey), "Account Phone 2") ==
            std::optional<std::string>("309-555-0199"));
    QCOMPARE(dialog.Account().City, std::string("Peoria"));
    QVERIFY(p.messages.empty());
  }

  void accountInformationRefusesWhatItCannotKeepAndCancelWritesNothing() {
    GuiProgram p;
    const std::string longName(30, 'n');
    p.settings.SetAccountFirstName(longName);  // stored by hand: longer than the field
    // Clearing after the direct store means only the dialog's own writes would show.
    p.backend.ClearChanges();
    {
      AccountInfoDialog dialog(p.settings);
      dialog.show();
      QApplication::setActiveWindow(&dialog);
      QCOMPARE(dialog.Field(AccountField::FirstName)->text().toStdString(), longName);  // shown whole
      // OK refuses a value longer than the field's limit: it names the field, keeps the dialog
      // open and moves focus to the field.
      dialog.accept();
      QCOMPARE(p.LastMessage(), QStringLiteral("The field \"First Name:\" can hold at most 25 characters."));
      QVERIFY(dialog.result() != QDialog::Accepted);
      QCOMPARE(QApplication::focusWidget(), dialog.Field(AccountField::FirstName));

      TypeOver(dialog.Field(AccountField::FirstName), QStringLiteral("Ann"));
      // A partial phone number is refused too; Phone 2 must be empty or hold ten digits.
      TypeOver(dialog.Field(AccountField::Phone2), QStringLiteral("555-01"));
      dialog.accept();
      QCOMPARE(
          p.LastMessage(),
          QStringLiteral(
              "The field \"Phone 2:\" takes a phone number of ten digits, as 999-999-9999, or nothing."));
      QVERIFY(dialog.result() != QDialog::Accepted);
      // The refused OKs have written nothing.
      QVERIFY(p.backend.Changes().empty());

      dialog.reject();
    }
    // Reject after the refused OKs writes nothing either, so the stored 30-character name
    // survives.
    QVERIFY(p.backend.Changes().empty());
    QCOMPARE(p.settings.AccountFirstName(), longName);
  }

  void accountInformationEditRunsModallyAndWritesOnOk() {
    GuiProgram p;
    DialogScript script;
    // Edit shows the dialog modally and this step runs while it is open; OK makes Edit return true
    // with the last name written.
    script.steps[QStringLiteral("frmAccountInfo")] = [&](QDialog& d) {
      auto& dialog = static_cast<AccountInfoDialog&>(d);
      TypeOver(dialog.Field(AccountField::LastName), QStringLiteral("Smith"));
      PressButton(d, "btnOK");
    };
    QVERIFY(AccountInfoDialog::Edit(nullptr, p.settings));
    QCOMPARE(p.settings.AccountLastName(), std::string("Smith"));

    script.steps[QStringLiteral("frmAccountInfo")] = [&](QDialog& d) {
      auto& dialog = static_cast<AccountInfoDialog&>(d);
      TypeOver(dialog.Field(AccountField::LastName), QStringLiteral("Brown"));
      PressButton(d, "btnCancel");
    };
    // Clearing first means any write found after Cancel came from this second run.
    p.backend.ClearChanges();
    QVERIFY(!AccountInfoDialog::Edit(nullptr, p.settings));
    QCOMPARE(p.settings.AccountLastName(), std::string("Smith"));
    QVERIFY(p.backend.Changes().empty());
  }
};

QUANDREL_GUI_TEST(ScheduleDialogsTest);
#include "schedule_dialogs_test.moc"
