/*
 * Tests the amortization loan's editing dialogs: AmortPeriodDetailsDialog, which edits one
 * schedule row at a time, and AmortAdjustDialog, which lists payments, extras or rates across
 * rows. The AmountCopy and RateCopy dialogs they open are covered too. Each test takes a Session,
 * registers script steps keyed by dialog object name, then calls the static Edit or Adjust, which
 * runs the form modally while the step drives it and returns whether it was accepted. Afterwards
 * the model's rows are checked: edits land only on OK, and Cancel or refused input leaves rows as
 * they were. Refusals are read back from the messages recorded on the program.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "amort_dialog_session.h"
#include "core/foundation/coded_error.h"
#include "core/loans/amort_adjust.h"
#include "dialog_script.h"
#include "gui/loans/amort_adjust_dialog.h"
#include "gui/loans/amort_adjust_table_model.h"
#include "gui/loans/amort_period_details_dialog.h"
#include "gui/schedules/amount_copy_dialog.h"
#include "gui/schedules/rate_copy_dialog.h"
#include "gui/widgets/cash_flow_grid.h"
#include "gui/widgets/date_edit.h"
#include "gui_test_program.h"
#include "gui_test_registry.h"
#include "support/amort_loan_entry.h"

using namespace quandrel;
using namespace quandrel::testing;

namespace {

// Arguments come month, day, year, as US dates are written, and are reordered for DateFromDMY;
// passing day first instead would silently swap month and day whenever both are 12 or less.
DayNumber Day(int month, int day, int year) {
  return DateFromDMY(day, month, year);
}

// The program, a script for its dialogs and a loan model.
using Session = AmortDialogSession;

// Reads the text of the read-only label that shows a computed figure of the current row.
QString Shown(AmortPeriodDetailsDialog& d, AmortFigure figure) {
  return d.FigureLabel(figure)->text();
}

}  // namespace

class AmortDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Edit opens on row 1 of the two-year loan, whose rows are the origination row 0 plus 24
  // payments; Cancel must leave the rows and messages untouched.
  void periodDetailsShowsOneRowAtATime() {
    Session s;
    auto& [p, script, model] = s;
    CalculateTwoYearLoan(model);
    const AmortModel::RowList before = model.Rows();
    script.steps[QStringLiteral("frmAmortPeriodDetails")] = [&](QDialog& d) {
      auto& details = static_cast<AmortPeriodDetailsDialog&>(d);
      QCOMPARE(details.windowTitle(), QStringLiteral("Period Details"));
      QCOMPARE(Shown(details, AmortFigure::Period), QStringLiteral("1/01"));
      QCOMPARE(details.ValueField(AmortRowValue::Payment)->text(), QStringLiteral("$235.37"));
      QCOMPARE(details.ValueField(AmortRowValue::Rate)->text(), QStringLiteral("12.0000"));
      QCOMPARE(details.DateField()->lineEdit()->text(), QStringLiteral("02/10/2026"));
      // The figures agree: interest of $50.00 at a 1% period rate means a 5,000 balance before,
      // and 5,000 + 50.00 - 235.37 = 4,814.63.
      QCOMPARE(Shown(details, AmortFigure::Interest), QStringLiteral("$50.00"));
      QCOMPARE(Shown(details, AmortFigure::Balance), QStringLiteral("$4,814.63"));
      QCOMPARE(Shown(details, AmortFigure::PeriodRate), QStringLiteral("1.000000"));
      QVERIFY(details.AccrualEqualsRateBox()->isChecked());
      QVERIFY(details.CalculatePaymentBox()->isChecked());
      KeepScreenshot(&details, QStringLiteral("amort_period_details"));

      // The origination row: only its rates are edited.
      QVERIFY(details.Prior());
      QCOMPARE(Shown(details, AmortFigure::Period), QStringLiteral("Init/1"));
      QVERIFY(!details.Button(QStringLiteral("btnPrior"))->isEnabled());
      QVERIFY(details.ValueField(AmortRowValue::Payment)->isReadOnly());
      QVERIFY(details.DateField()->isReadOnly());
      QVERIFY(!details.Button(QStringLiteral("btnCopyAdvance"))->isEnabled());
      QVERIFY(!details.ValueField(AmortRowValue::Rate)->isReadOnly());
      QVERIFY(details.Button(QStringLiteral("btnCopyRate"))->isEnabled());

      // Twenty-four Next calls from row 0 reach row 24, the last, where Next is disabled; the
      // extra typed there is dropped by Cancel.
      for (int k = 0; k < 24; ++k) {
        QVERIFY(details.Next());
      }
      QCOMPARE(details.Current(), std::size_t{24});
      QVERIFY(!details.Button(QStringLiteral("btnNext"))->isEnabled());
      TypeOver(details.ValueField(AmortRowValue::Extra), QStringLiteral("50"));
      PressButton(d, "btnCancel");
    };
    QVERIFY(!AmortPeriodDetailsDialog::Edit(nullptr, model, 1));
    QVERIFY(model.Rows() == before);
    QVERIFY(p.messages.empty());
  }

  // Edit opens on row 5; typing a payment clears Calculate Payment, which is what leaves
  // PaymentIsFree false on that row.
  void periodDetailsKeepsEditsOnOkAndAPaymentSetIsFixed() {
    Session s;
    auto& [p, script, model] = s;
    CalculateTwoYearLoan(model);
    script.steps[QStringLiteral("frmAmortPeriodDetails")] = [&](QDialog& d) {
      auto& details = static_cast<AmortPeriodDetailsDialog&>(d);
      QCOMPARE(details.Current(), std::size_t{5});
      TypeOver(details.ValueField(AmortRowValue::Extra), QStringLiteral("1000"));
      TypeOver(details.ValueField(AmortRowValue::Payment), QStringLiteral("300"));
      QVERIFY(!details.CalculatePaymentBox()->isChecked());  // a payment set is fixed
      // A new rate shows in the accrual rate while the two are equal.
      TypeOver(details.ValueField(AmortRowValue::Rate), QStringLiteral("9"));
      QCOMPARE(details.ValueField(AmortRowValue::AccrualRate)->text(), QStringLiteral("9.0000"));
      // Moving to row 6 keeps row 5's edits in the dialog's rows, and OK later writes both rows
      // back.
      QTest::mouseClick(details.Button(QStringLiteral("btnNext")), Qt::LeftButton);
      QCOMPARE(Shown(details, AmortFigure::Period), QStringLiteral("6/01"));
      // An accrual rate of its own clears the box.
      TypeOver(details.ValueField(AmortRowValue::AccrualRate), QStringLiteral("10"));
      QVERIFY(!details.AccrualEqualsRateBox()->isChecked());
      PressButton(d, "btnOK");
    };
    QVERIFY(AmortPeriodDetailsDialog::Edit(nullptr, model, 5));
    const FlexAmortRow& fifth = model.Rows()[5];
    QCOMPARE(fifth.Extra, 1000.0);
    QCOMPARE(fifth.Payment, 300.0);
    QVERIFY(!fifth.PaymentIsFree);
    QCOMPARE(fifth.AccrualRate, 9.0);
    // Row 6 got its own accrual rate of 10 while its note rate stays 12, and it is flagged as a
    // rate change.
    QCOMPARE(model.Rows()[6].AccrualRate, 10.0);
    QCOMPARE(model.Rows()[6].NoteRate, 12.0);
    QVERIFY(model.Rows()[6].RateChanged);
    // Recalc keeps the payment set and works out the free ones after the
    // new rate again, on the balance the extra payment lowered.
    model.Recalculate();
    QCOMPARE(model.Rows()[5].Payment, 300.0);
    // Row 6 now pays less than 235.37 because the 1,000 extra on row 5 lowered the balance the
    // free payments are worked out on.
    QVERIFY(model.Rows()[6].Payment < 235.37);
    QVERIFY(p.messages.empty());
  }

  // Period 4 is dated 05/10/2026, so the date typed on row 5 is not after it; Next refuses and the
  // row is taken whole or not at all, so the extra typed with it is not kept either.
  void periodDetailsRefusesADateOutOfOrderAndStaysOnTheRow() {
    Session s;
    auto& [p, script, model] = s;
    CalculateTwoYearLoan(model);
    const AmortModel::RowList before = model.Rows();
    script.steps[QStringLiteral("frmAmortPeriodDetails")] = [&](QDialog& d) {
      auto& details = static_cast<AmortPeriodDetailsDialog&>(d);
      TypeOver(details.ValueField(AmortRowValue::Extra), QStringLiteral("75"));
      TypeOver(details.DateField()->lineEdit(), QStringLiteral("05/10/2026"));  // period 4's date
      QVERIFY(!details.Next());
      QCOMPARE(p.LastMessage(),
               MessageBoxText(QStringLiteral("Date must be later than previous period's date,\n\r\n\rand it "
                                             "must be before next period's date.")));
      QCOMPARE(details.Current(), std::size_t{5});
      QVERIFY(details.Rows() == before);  // the extra payment was not taken either
      // OK runs the same check and leaves the form open on the refused row.
      PressButton(d, "btnOK");
      QVERIFY(details.isVisible());
      // A text that is no number is named.
      details.ValueField(AmortRowValue::Advance)->setText(QStringLiteral("-"));
      TypeOver(details.DateField()->lineEdit(), QStringLiteral("06/12/2026"));
      QVERIFY(!details.Next());
      // Text that does not parse as a number is refused with the field's label in the message, and
      // a negative number is refused with its own message.
      QCOMPARE(p.LastMessage(), QStringLiteral("Please enter a valid number for \"Advance:\"."));
      TypeOver(details.ValueField(AmortRowValue::Advance), QStringLiteral("-5"));
      QVERIFY(!details.Next());
      QCOMPARE(p.LastMessage(), QStringLiteral("Negative values aren't allowed for input."));
      TypeOver(details.ValueField(AmortRowValue::Advance), QStringLiteral("2000"));
      PressButton(d, "btnOK");
    };
    // The extra of 75 typed before the refusals is still in its field, so it is written back along
    // with the new date and the advance of 2000.
    QVERIFY(AmortPeriodDetailsDialog::Edit(nullptr, model, 5));
    QCOMPARE(model.Rows()[5].Date, Day(6, 12, 2026));
    QCOMPARE(model.Rows()[5].Extra, 75.0);
    QCOMPARE(model.Rows()[5].Advance, 2000.0);
  }

  // Copying from row 5 offers that row's payment, no increase and the range 5 to 24; the rate copy
  // likewise offers 12 over 5 to 24.
  void periodDetailsCopiesAValueOverARangeOfPeriods() {
    Session s;
    auto& [p, script, model] = s;
    CalculateTwoYearLoan(model);
    AmountCopy offered;
    RateCopy offeredRate;
    script.steps[QStringLiteral("frmAmortPeriodDetails")] = [&](QDialog& d) {
      auto& details = static_cast<AmortPeriodDetailsDialog&>(d);
      QVERIFY(details.Copy(AmortRowValue::Payment));
      QCOMPARE(details.ValueField(AmortRowValue::Payment)->text(), QStringLiteral("$250.00"));
      QVERIFY(!details.CalculatePaymentBox()->isChecked());  // copied payments are fixed
      QTest::mouseClick(details.Button(QStringLiteral("btnCopyRate")), Qt::LeftButton);
      QVERIFY(details.Next());
      // An increase of 12 raises each monthly row by 1%, so 250.00 becomes 252.50 on the next row;
      // the annual form below shows 5 raising 300 to 315 a year later.
      QCOMPARE(details.ValueField(AmortRowValue::Payment)->text(), QStringLiteral("$252.50"));
      PressButton(d, "btnOK");
    };
    script.steps[QStringLiteral("frmAmountCopy")] = [&](QDialog& d) {
      auto& copy = static_cast<AmountCopyDialog&>(d);
      offered = Offered(copy);
      TypeOver(copy.AmountField(), QStringLiteral("250"));
      TypeOver(copy.IncreaseField(), QStringLiteral("12"));
      // Copy from period 3 to period 2 is refused; the dialog stays open.
      CopyOver(copy, QStringLiteral("3"), QStringLiteral("2"));
      QCOMPARE(p.LastMessage(), QStringLiteral("'Copy From' and/or 'Copy To' are not within the range"));
      QVERIFY(copy.isVisible());
      // The accepted copy covers rows 5 to 8 only, so those become fixed while row 9 keeps a free
      // payment.
      CopyOver(copy, QStringLiteral("5"), QStringLiteral("8"));
    };
    script.steps[QStringLiteral("frmRateCopy")] = [&](QDialog& d) {
      auto& copy = static_cast<RateCopyDialog&>(d);
      offeredRate = Offered(copy);
      TypeOver(copy.RateField(), QStringLiteral("7.5"));
      CopyOver(copy, QStringLiteral("10"), QStringLiteral("24"));
    };
    QVERIFY(AmortPeriodDetailsDialog::Edit(nullptr, model, 5));
    QVERIFY(offered == (AmountCopy{235.37, 0, 5, 24}));
    QVERIFY(offeredRate == (RateCopy{12, 5, 24}));
    const auto& rows = model.Rows();
    QCOMPARE(rows[4].Payment, 235.37);
    QCOMPARE(rows[5].Payment, 250.0);
    QCOMPARE(rows[6].Payment, 252.5);
    QVERIFY(!rows[8].PaymentIsFree);
    QVERIFY(rows[9].PaymentIsFree);
    QCOMPARE(rows[9].NoteRate, 12.0);
    // The rate copy starts at row 10, leaving row 9 at 12; only the first row of the change is
    // flagged RateChanged, not row 11.
    QCOMPARE(rows[10].NoteRate, 7.5);
    QCOMPARE(rows[24].AccrualRate, 7.5);
    QVERIFY(rows[10].RateChanged);
    QVERIFY(!rows[11].RateChanged);
  }

  // Both context actions ask before changing every row; a No leaves the box checked, a Yes clears
  // it on this row and on every later row.
  void periodDetailsSetsCalculatePaymentForEveryRowAfterAsking() {
    Session s;
    auto& [p, script, model] = s;
    CalculateTwoYearLoan(model);
    QStringList asked;
    bool answer = false;
    SetQuestionHandler([&](QWidget*, const QString& text) {
      asked << text;
      return answer;
    });
    script.steps[QStringLiteral("frmAmortPeriodDetails")] = [&](QDialog& d) {
      auto& details = static_cast<AmortPeriodDetailsDialog&>(d);
      auto* off = details.findChild<QAction*>(QStringLiteral("actAllCalculateOff"));
      auto* on = details.findChild<QAction*>(QStringLiteral("actAllCalculateOn"));
      QVERIFY(off != nullptr && on != nullptr);
      QVERIFY(details.actions().contains(off));  // the dialog's context menu
      off->trigger();                            // answered No
      QVERIFY(details.CalculatePaymentBox()->isChecked());
      answer = true;
      off->trigger();
      QVERIFY(!details.CalculatePaymentBox()->isChecked());
      QVERIFY(details.Next());
      QVERIFY(!details.CalculatePaymentBox()->isChecked());
      PressButton(d, "btnOK");
    };
    QVERIFY(AmortPeriodDetailsDialog::Edit(nullptr, model, 3));
    SetQuestionHandler(nullptr);
    // The question was asked twice, once for the No answer and once for the Yes, with the same
    // text each time.
    QCOMPARE(asked, (QStringList{
                        QStringLiteral("Set all \"Calculate Payment this Period\" to false (unchecked)."),
                        QStringLiteral("Set all \"Calculate Payment this Period\" to false (unchecked).")}));
    for (const FlexAmortRow& row : model.Rows()) {
      QVERIFY(!row.PaymentIsFree);
    }
    // And back, from the other item.
    script.steps[QStringLiteral("frmAmortPeriodDetails")] = [&](QDialog& d) {
      d.findChild<QAction*>(QStringLiteral("actAllCalculateOn"))->trigger();
      PressButton(d, "btnOK");
    };
    SetQuestionHandler([&](QWidget*, const QString& text) {
      asked << text;
      return true;
    });
    QVERIFY(AmortPeriodDetailsDialog::Edit(nullptr, model, 3));
    SetQuestionHandler(nullptr);
    QCOMPARE(asked.back(), QStringLiteral("Set all \"Calculate Payment this Period\" to true (checked)."));
    QVERIFY(model.Rows()[12].PaymentIsFree);
  }

  // Both refusals are coded errors raised before any form shows, so script.shown stays empty: 247
  // for a model not yet calculated, and 248 for an annual rate adjustment of a loan calculated
  // with FlexAmortSchedule::kRules78.
  void adjustmentsAreRefusedBeforeTheFormShows() {
    Session s;
    auto& [p, script, model] = s;
    QCOMPARE(ErrorCode([&] {
               AmortAdjustDialog::Adjust(nullptr, model, AmortAdjustValue::Payment, AdjustSpacing::Periodic,
                                         0);
             }),
             247);
    CalculateSolvedLoan(model, 5000, 24, 12, Day(1, 10, 2026), Day(2, 10, 2026), 5,
                        FlexAmortSchedule::kRules78);
    QCOMPARE(ErrorCode([&] {
               AmortAdjustDialog::Adjust(nullptr, model, AmortAdjustValue::Rate, AdjustSpacing::Annual, 3);
             }),
             248);
    QVERIFY(script.shown.isEmpty());
  }

  // With payments monthly from 15 July 2026, period 8 is dated in February; the annual form lists
  // periods 8, 20 and 32 as three groups of period, date and value on one line of nine columns.
  void annualPaymentAdjustmentListsTheRowsOfTheCurrentMonthAndWritesThemBack() {
    Session s;
    auto& [p, script, model] = s;
    // Payments from 15 July 2026; period 8 falls in February.
    CalculateSolvedLoan(model, 10000, 36, 9, Day(6, 15, 2026), Day(7, 15, 2026));
    const double payment = model.Rows()[8].Payment;
    AmountCopy offered;
    script.steps[QStringLiteral("frmAmortAdjust")] = [&](QDialog& d) {
      auto& form = static_cast<AmortAdjustDialog&>(d);
      AmortAdjustTableModel* table = form.Table();
      QCOMPARE(form.windowTitle(), QStringLiteral("Adjust Regular Payments"));
      QCOMPARE(table->columnCount(), 9);
      QCOMPARE(table->rowCount(), 1);  // periods 8, 20 and 32 on one line
      const QStringList headings{
          table->headerData(0, Qt::Horizontal).toString(), table->headerData(1, Qt::Horizontal).toString(),
          table->headerData(2, Qt::Horizontal).toString(), table->headerData(5, Qt::Horizontal).toString()};
      QCOMPARE(headings, (QStringList{QStringLiteral("Period"), QStringLiteral("Date"),
                                      QStringLiteral("Payment"), QStringLiteral("Payment")}));
      // IndexOf takes the position of a period within the list, 0 for period 8 up to 2 for period
      // 32, and the kind of column.
      QCOMPARE(form.Grid()->cellText(table->IndexOf(1, AmortAdjustTableModel::PeriodColumn)),
               QStringLiteral("20/02"));
      QCOMPARE(form.Grid()->cellText(table->IndexOf(2, AmortAdjustTableModel::DateColumn)),
               QStringLiteral("02/15/2029"));
      // Dates are not edited once a year.
      QVERIFY(!(table->flags(table->IndexOf(1, AmortAdjustTableModel::DateColumn)) & Qt::ItemIsEditable));
      KeepScreenshot(&form, QStringLiteral("amort_adjust_payments"));

      TypeInGridCell(form.Grid(), table->IndexOf(1, AmortAdjustTableModel::ValueColumn),
                     QStringLiteral("400"));
      QCOMPARE(form.Grid()->cellText(table->IndexOf(1, AmortAdjustTableModel::ValueColumn)),
               QStringLiteral("$400.00"));
      // The copy starts from the period under the current cell, 8, so the amount copy offers that
      // row's payment over periods 8 to 32.
      form.Grid()->goToCell(0, AmortAdjustTableModel::ValueColumn);
      form.Button(QStringLiteral("btnCopy"))->click();
      QCOMPARE(form.Grid()->cellText(table->IndexOf(2, AmortAdjustTableModel::ValueColumn)),
               QStringLiteral("$315.00"));
      PressButton(d, "btnOK");
    };
    script.steps[QStringLiteral("frmAmountCopy")] = [&](QDialog& d) {
      auto& copy = static_cast<AmountCopyDialog&>(d);
      offered = Offered(copy);
      TypeOver(copy.AmountField(), QStringLiteral("300"));
      TypeOver(copy.IncreaseField(), QStringLiteral("5"));
      CopyOver(copy, QStringLiteral("20"), QStringLiteral("36"));
    };
    QVERIFY(AmortAdjustDialog::Adjust(nullptr, model, AmortAdjustValue::Payment, AdjustSpacing::Annual, 8));
    QVERIFY(offered == (AmountCopy{payment, 0, 8, 32}));
    const auto& rows = model.Rows();
    // The copy from 20 to 36 overwrote the 400 typed on period 20; period 8 and the unlisted
    // period 21 keep their free payments.
    QCOMPARE(rows[8].Payment, payment);
    QVERIFY(rows[8].PaymentIsFree);  // not touched
    QCOMPARE(rows[20].Payment, 300.0);
    QCOMPARE(rows[32].Payment, 315.0);
    QVERIFY(!rows[20].PaymentIsFree);
    QVERIFY(!rows[32].PaymentIsFree);
    QVERIFY(rows[21].PaymentIsFree);
    QVERIFY(p.messages.empty());
  }

  // Extras are listed for every row, three a line, so 25 rows take nine lines, the last one partly
  // filled.
  void periodicExtraAdjustmentChecksTheDatesOnOk() {
    Session s;
    auto& [p, script, model] = s;
    CalculateTwoYearLoan(model);
    const AmortModel::RowList before = model.Rows();
    script.steps[QStringLiteral("frmAmortAdjust")] = [&](QDialog& d) {
      auto& form = static_cast<AmortAdjustDialog&>(d);
      AmortAdjustTableModel* table = form.Table();
      QCOMPARE(form.windowTitle(), QStringLiteral("Adjust Extra Payments"));
      QCOMPARE(table->rowCount(), 9);  // 25 rows, three a line
      QCOMPARE(table->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Extra Pmt"));
      // The origination row keeps its payments and date.
      QVERIFY(!(table->flags(table->IndexOf(0, AmortAdjustTableModel::ValueColumn)) & Qt::ItemIsEditable));
      QVERIFY(!(table->flags(table->IndexOf(0, AmortAdjustTableModel::DateColumn)) & Qt::ItemIsEditable));
      QVERIFY(table->flags(table->IndexOf(24, AmortAdjustTableModel::ValueColumn)) & Qt::ItemIsEditable);
      TypeInGridCell(form.Grid(), table->IndexOf(3, AmortAdjustTableModel::ValueColumn),
                     QStringLiteral("500"));
      // Period 4 is dated 05/10/2026, so giving period 5 the date 05/01/2026 breaks the order that
      // OK checks.
      TypeInGridCell(form.Grid(), table->IndexOf(5, AmortAdjustTableModel::DateColumn),
                     QStringLiteral("05/01/2026"));
      PressButton(d, "btnOK");
      QCOMPARE(p.LastMessage(), MessageBoxText(QStringLiteral(
                                    "Date sequence error.\r\rPeriod 5/01 must be dated after period 4/01.")));
      // The refused OK leaves the form open and not accepted; Cancel then returns false, so
      // neither the extra of 500 nor the date reaches the model.
      QVERIFY(form.isVisible());
      QVERIFY(form.result() != QDialog::Accepted);
      PressButton(d, "btnCancel");
    };
    QVERIFY(!AmortAdjustDialog::Adjust(nullptr, model, AmortAdjustValue::Extra, AdjustSpacing::Periodic, 3));
    QVERIFY(model.Rows() == before);
  }

  // The periodic rate form is opened at period 12, so the rate copy offers the current rate of 12
  // over periods 12 to 24.
  void rateAdjustmentCopiesThroughTheRateCopyDialog() {
    Session s;
    auto& [p, script, model] = s;
    CalculateTwoYearLoan(model);
    script.steps[QStringLiteral("frmAmortAdjust")] = [&](QDialog& d) {
      auto& form = static_cast<AmortAdjustDialog&>(d);
      QCOMPARE(form.windowTitle(), QStringLiteral("Adjust Periodic Rates"));
      QCOMPARE(form.Grid()->cellText(form.Table()->IndexOf(0, AmortAdjustTableModel::ValueColumn)),
               QStringLiteral("12.0000"));
      KeepScreenshot(&form, QStringLiteral("amort_adjust_rates"));
      form.Button(QStringLiteral("btnCopy"))->click();
      PressButton(d, "btnOK");
    };
    script.steps[QStringLiteral("frmRateCopy")] = [&](QDialog& d) {
      auto& copy = static_cast<RateCopyDialog&>(d);
      QVERIFY(Offered(copy) == (RateCopy{12, 12, 24}));
      TypeOver(copy.RateField(), QStringLiteral("8.25"));
      CopyOver(copy, QStringLiteral("12"), QStringLiteral("24"));
    };
    QVERIFY(AmortAdjustDialog::Adjust(nullptr, model, AmortAdjustValue::Rate, AdjustSpacing::Periodic, 12));
    QCOMPARE(model.Rows()[11].NoteRate, 12.0);
    // The copied rate sets both note and accrual rate from period 12 on, while period 11 keeps 12;
    // after recalculating, the lower rate gives period 13 a smaller payment than period 11.
    QCOMPARE(model.Rows()[12].NoteRate, 8.25);
    QCOMPARE(model.Rows()[12].AccrualRate, 8.25);
    QVERIFY(model.Rows()[12].RateChanged);
    model.Recalculate();
    QVERIFY(model.Rows()[13].Payment < model.Rows()[11].Payment);
  }
};

QUANDREL_GUI_TEST(AmortDialogsTest);
#include "amort_dialogs_test.moc"
