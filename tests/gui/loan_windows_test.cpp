// The six loan calculator windows as a user works them: typing, choosing,
// Calc, the solved field's asterisk, the choices Remaining Balance changes,
// the centred sentence, the error boxes, Copy and the printed report.

#include <QClipboard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/loans/accelerated_payment_model.h"
#include "core/loans/affordable_house_model.h"
#include "core/loans/balloon_payment_model.h"
#include "core/loans/bridge_loan_model.h"
#include "core/loans/loan_model.h"
#include "core/loans/remaining_balance_model.h"
#include "core/report/printer_font.h"
#include "gui/platform/report_printing.h"
#include "gui_test_program.h"
#include "gui_test_registry.h"

using namespace quandrel;
using namespace quandrel::testing;

class LoanWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each window is found by its exact title, double space included. A window without an lPageNote
  // label is compared as an empty QString against the empty hint.
  void eachOpensByItsCaptionWithItsHint() {
    GuiProgram p;
    struct Case {
      std::string_view title;
      QString caption, hint;
    };
    const Case cases[] = {
        {"Loan Calculator", QStringLiteral("Loan Calculator 1"),
         QStringLiteral("Enter a Zero '0'  for Unknown Value")},
        {"Accelerated Payment", QStringLiteral("Accelerated Payment 1"), {}},
        {"Affordable House  Calculator", QStringLiteral("Affordable House  Calculator 1"), {}},
        {"Balloon Payment", QStringLiteral("Balloon Payment 1"),
         QStringLiteral("Enter a Zero '0'  for Unknown Value")},
        {"Remaining Balance", QStringLiteral("Remaining Balance 1"), {}},
        {"Bridge Loan Calculator", QStringLiteral("Bridge Loan Calculator 1"), {}},
    };
    for (const Case& c : cases) {
      CalculatorWindow* w = p.Open(c.title);
      QVERIFY2(w != nullptr, c.title.data());
      QCOMPARE(w->windowTitle(), c.caption);
      const auto* note = w->findChild<QLabel*>(QStringLiteral("lPageNote"));
      QCOMPARE(note != nullptr ? note->text() : QString(), c.hint);
      QVERIFY(SolvedMarks(w).isEmpty());
      // Each window is closed before the next opens, so every caption has instance number 1.
      w->close();
    }
  }

  // The field left at zero is the unknown. 100000 over 360 periods at 6% gives $599.55 a period,
  // and 599.55 × 360 − 100000 = $115,838.00 of interest. SolvedMarks lists each solved field as
  // name:colour.
  void loanSolvesTheZeroAndMarksIt() {
    GuiProgram p;
    namespace f = loan_calc_field;
    CalculatorWindow* w = p.Open("Loan Calculator");
    QVERIFY(w != nullptr);
    TypeInto(w, f::Amount, QStringLiteral("100000"));
    TypeInto(w, f::TotalPeriods, QStringLiteral("360"));
    TypeInto(w, f::Rate, QStringLiteral("6"));
    PressCalc(w);
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    QCOMPARE(Shown(w, f::Payment), QStringLiteral("$599.55"));
    QCOMPARE(Shown(w, f::Interest), QStringLiteral("$115,838.00"));
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("Payment:green")});
    KeepScreenshot(w, QStringLiteral("loan_solved"));

    // Nothing left at zero: the payment again, for the new amount; the
    // Loan calculator's mark stays green while the page is edited.
    TypeInto(w, f::Amount, QStringLiteral("200000"));
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("Payment:green")});
    PressCalc(w);
    QCOMPARE(Shown(w, f::Payment), QStringLiteral("$1,199.10"));

    // The rate solved back from the payment.
    TypeInto(w, f::Rate, QStringLiteral("0"));
    PressCalc(w);
    QCOMPARE(Shown(w, f::Rate), QStringLiteral("6.0000"));
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("AnnualRate:green")});

    // Two zeros: the error box, the page as typed, the last mark kept.
    TypeInto(w, f::Amount, QStringLiteral("0"));
    TypeInto(w, f::Rate, QStringLiteral("0"));
    PressCalc(w);
    QCOMPARE(p.LastMessage(), QStringLiteral("Too many unknowns. Enter only one Zero value."));
    QCOMPARE(Shown(w, f::Amount), QStringLiteral("$0.00"));
    QCOMPARE(Shown(w, f::Payment), QStringLiteral("$1,199.10"));
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("AnnualRate:green")});

    // Reset clears every solved mark.
    QVERIFY(w->ResetNow());
    QVERIFY(SolvedMarks(w).isEmpty());
  }

  // Unlike the Loan calculator, the Balloon mark turns red on any change to the page and turns
  // green again only after an Undo or a new Calc.
  void balloonMarkTurnsRedOnAnyChange() {
    GuiProgram p;
    namespace f = balloon_field;
    CalculatorWindow* w = p.Open("Balloon Payment");
    QVERIFY(w != nullptr);
    TypeInto(w, f::Amount, QStringLiteral("100000"));
    TypeInto(w, f::Rate, QStringLiteral("6"));
    TypeInto(w, f::BalloonPeriod, QStringLiteral("60"));
    TypeInto(w, f::Payment, QStringLiteral("599.55"));
    PressCalc(w);
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    QCOMPARE(Shown(w, f::BalloonAmount), QStringLiteral("$93,653.98"));
    QCOMPARE(Shown(w, f::TotalInterest), QStringLiteral("$29,027.43"));
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("BalloonAmount:green")});
    KeepScreenshot(w, QStringLiteral("balloon_solved"));

    // A keystroke is enough, before the field is left.
    MaskedNumberEdit* rate = NumberField(w, f::Rate);
    rate->setFocus();
    // End then Backspace deletes the rate's last character while focus stays in the field.
    QTest::keyClick(rate, Qt::Key_End);
    QTest::keyClick(rate, Qt::Key_Backspace);
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("BalloonAmount:red")});
    KeepScreenshot(w, QStringLiteral("balloon_stale"));
    // Undo puts the solution back on the page.
    QVERIFY(w->UndoNow());
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("BalloonAmount:green")});
    // So does a choice.
    Choose(w, f::PaymentMethod, QStringLiteral("Advance"));
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("BalloonAmount:red")});
    Choose(w, f::PaymentMethod, QStringLiteral("Arrears"));
    PressCalc(w);
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("BalloonAmount:green")});

    // Both balloon inputs 0 and no payment: two unknowns, the page kept.
    TypeInto(w, f::BalloonPeriod, QStringLiteral("0"));
    TypeInto(w, f::Payment, QStringLiteral("0"));
    TypeInto(w, f::BalloonAmount, QStringLiteral("0"));
    PressCalc(w);
    // Only the start of the message is compared; the rest of the text is not checked.
    QVERIFY(p.LastMessage().startsWith(QStringLiteral("Too many unknowns. Enter only one zero.")));
    QCOMPARE(Shown(w, f::BalloonPeriod), QStringLiteral("0"));
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("BalloonAmount:red")});
  }

  // Choosing Canadian amortization overrides the earlier Quarterly choice: after Calc the payment
  // period reads Monthly and the compounding Semiannually.
  void remainingBalanceShowsTheCanadianChoices() {
    GuiProgram p;
    namespace f = remaining_field;
    CalculatorWindow* w = p.Open("Remaining Balance");
    QVERIFY(w != nullptr);
    TypeInto(w, f::Amount, QStringLiteral("100000"));
    TypeInto(w, f::TotalPeriods, QStringLiteral("360"));
    TypeInto(w, f::Rate, QStringLiteral("6"));
    TypeInto(w, f::BalanceAfter, QStringLiteral("12"));
    Choose(w, f::PaymentPeriod, QStringLiteral("Quarterly"));
    Choose(w, f::AmortizingMethod, QStringLiteral("Canadian"));
    PressCalc(w);
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    QCOMPARE(ChoiceField(w, f::PaymentPeriod)->currentText(), QStringLiteral("Monthly"));
    QCOMPARE(ChoiceField(w, f::Compounding)->currentText(), QStringLiteral("Semiannually"));
    QCOMPARE(Shown(w, f::Payment), QStringLiteral("$594.82"));
    QCOMPARE(Shown(w, f::RemainingBalance), QStringLiteral("$98,755.03"));
    KeepScreenshot(w, QStringLiteral("remaining_canadian"));

    Choose(w, f::AmortizingMethod, QStringLiteral("No Interest"));
    PressCalc(w);
    QCOMPARE(p.LastMessage(), QStringLiteral("Unknown Amortization Method."));
    // A balance asked for after 361 periods on a 360-period loan gives this message, and the typed
    // 361 stays on the page.
    TypeInto(w, f::BalanceAfter, QStringLiteral("361"));
    Choose(w, f::AmortizingMethod, QStringLiteral("Normal"));
    PressCalc(w);
    QVERIFY(p.LastMessage().startsWith(QStringLiteral("Payment amount is too large.")));
    QCOMPARE(Shown(w, f::BalanceAfter), QStringLiteral("361"));
  }

  // House price = amount financed + cash: 175131.20 + 20000 = 195131.20, and 20000 / 195131.20 ≈
  // 10.2%. The percentage is padded to a fixed width, so it follows two spaces here and three for
  // 0.0%.
  void affordableHouseCentresItsSentence() {
    GuiProgram p;
    namespace f = affordable_field;
    CalculatorWindow* w = p.Open("Affordable House  Calculator");
    QVERIFY(w != nullptr);
    TypeInto(w, f::Income, QStringLiteral("60000"));
    TypeInto(w, f::Cash, QStringLiteral("20000"));
    TypeInto(w, f::Rate, QStringLiteral("6"));
    TypeInto(w, f::TotalPeriods, QStringLiteral("360"));
    TypeInto(w, f::TaxesAndInsurance, QStringLiteral("3000"));
    TypeInto(w, f::Maintenance, QStringLiteral("1200"));
    TypeInto(w, f::PercentOfIncome, QStringLiteral("28"));
    PressCalc(w);
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    QCOMPARE(Shown(w, f::AmountFinanced), QStringLiteral("$175,131.20"));
    QCOMPARE(Shown(w, f::HousePrice), QStringLiteral("$195,131.20"));
    auto* sentence = w->findChild<QLabel*>(QStringLiteral("lblConclusion"));
    QVERIFY(sentence != nullptr);
    QCOMPARE(sentence->text(), QStringLiteral("Available cash is  10.2% of house price."));
    QVERIFY(sentence->alignment() & Qt::AlignHCenter);
    // Below the last result.
    QVERIFY(sentence->geometry().top() > w->FieldWidget(f::HousePrice)->geometry().bottom());
    KeepScreenshot(w, QStringLiteral("affordable_house"));

    // No periods and no cash: no 0/0 on the page.
    TypeInto(w, f::TotalPeriods, QStringLiteral("0"));
    TypeInto(w, f::Cash, QStringLiteral("0"));
    PressCalc(w);
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    QCOMPARE(sentence->text(), QStringLiteral("Available cash is   0.0% of house price."));
    QCOMPARE(Shown(w, f::HousePrice), QStringLiteral("$0.00"));
  }

  void acceleratedAndBridgeAnswerAndCopy() {
    GuiProgram p;
    {
      namespace f = accelerated_field;
      CalculatorWindow* w = p.Open("Accelerated Payment");
      QVERIFY(w != nullptr);
      TypeInto(w, f::Amount, QStringLiteral("100000"));
      TypeInto(w, f::TotalPeriods, QStringLiteral("360"));
      TypeInto(w, f::Rate, QStringLiteral("6"));
      TypeInto(w, f::IncreaseStart, QStringLiteral("1"));
      TypeInto(w, f::ExtraAmount, QStringLiteral("100"));
      PressCalc(w);
      QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
      QCOMPARE(Shown(w, f::PeriodsToPayOff), QStringLiteral("252"));
      KeepScreenshot(w, QStringLiteral("accelerated"));
      // Continuous compounding makes Calc fail with this message, and the earlier 252 stays shown.
      Choose(w, f::Compounding, QStringLiteral("Continuous"));
      PressCalc(w);
      QCOMPARE(p.LastMessage(), QStringLiteral("Internal Error - compounding period equals 0."));
      QCOMPARE(Shown(w, f::PeriodsToPayOff), QStringLiteral("252"));
    }
    {
      namespace f = bridge_field;
      CalculatorWindow* w = p.Open("Bridge Loan Calculator");
      QVERIFY(w != nullptr);
      // Second mortgage = 300000 − 50000 − 200000 = $50,000.00.
      TypeInto(w, f::PurchasePrice, QStringLiteral("300000"));
      TypeInto(w, f::Cash, QStringLiteral("50000"));
      TypeInto(w, f::FirstMortgage, QStringLiteral("200000"));
      TypeInto(w, f::FirstTerm, QStringLiteral("360"));
      TypeInto(w, f::FirstRate, QStringLiteral("6.5"));
      TypeInto(w, f::SecondRate, QStringLiteral("9.25"));
      // p is shared with the Accelerated block, whose error message is still recorded; clearing it
      // lets the empty check below stand for this Calc alone.
      p.messages.clear();
      PressCalc(w);
      QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
      QCOMPARE(Shown(w, f::BothPayments), QStringLiteral("$1,649.56"));
      QCOMPARE(Shown(w, f::SecondMortgage), QStringLiteral("$50,000.00"));
      KeepScreenshot(w, QStringLiteral("bridge_loan"));
      QVERIFY(w->CopyNow());
      const QString copied = QApplication::clipboard()->text();
      QVERIFY2(copied.contains(QStringLiteral("Second Interest Rate? (%):                    9.2500\r\n")),
               qPrintable(copied));
    }
  }

  // Skipped when pdftotext is missing, because the PDF is read back as text. The model is
  // calculated directly, without a window, and is given the caption that the report is expected to
  // print.
  void loanReportPrintsToPdf() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
      QSKIP("pdftotext (poppler-utils) is not installed");
    }
    GuiProgram p;
    LoanModel loan(p.services);
    loan.Calculation.SetReal(loan_calc_field::Amount, 100000);
    loan.Calculation.SetInteger(loan_calc_field::TotalPeriods, 360);
    loan.Calculation.SetReal(loan_calc_field::Rate, 6.125);
    loan.Calculate();
    loan.SetTitle("Loan Calculator 1");
    const QString text = ReportPdfText(p, loan, QStringLiteral("loan"));
    QVERIFY2(text.contains(QStringLiteral("Loan Calculator 1")), qPrintable(text));
    // Four decimals of the rate on paper, two in the copy text.
    bool rate = false;
    bool payment = false;
    // The flags are ORed across lines, so each one stays true once its line is found, whatever the
    // order of lines pdftotext produces.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      rate =
          rate || (line.contains(QStringLiteral("Annual Rate? (%):")) && line.trimmed().endsWith("6.1250"));
      payment = payment ||
                (line.contains(QStringLiteral("Periodic Payment?:")) && line.trimmed().endsWith("$607.61"));
    }
    QVERIFY2(rate && payment, qPrintable(text));
  }
};

QUANDREL_GUI_TEST(LoanWindowsTest);
#include "loan_windows_test.moc"
