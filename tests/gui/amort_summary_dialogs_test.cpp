/*
 * Drives the Amortization Schedule Summary and APR Detail dialogs through an AmortDialogSession.
 * Steps in its script are keyed by dialog object name, run when that dialog opens, and each opened
 * dialog is recorded in `script.shown`. Every test first calculates a loan, then works out its
 * expected figures without the dialog, through AmortSummaryModel or model.AprDetail(). Those
 * figures are compared with the dialog's fields, the clipboard after Copy, and the text of a
 * printed PDF job. Error cases check the coded message and that the dialog keeps its last good
 * figures.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <functional>

#include "amort_dialog_session.h"
#include "core/foundation/coded_error.h"
#include "core/foundation/finance_exception.h"
#include "core/foundation/text_format.h"
#include "core/loans/amort_summary_model.h"
#include "core/loans/schedule_exception.h"
#include "dialog_script.h"
#include "gui/loans/amort_summary_dialog.h"
#include "gui/loans/apr_detail_dialog.h"
#include "gui/widgets/date_edit.h"
#include "gui_test_program.h"
#include "gui_test_registry.h"
#include "support/amort_loan_entry.h"

using namespace quandrel;
using namespace quandrel::testing;

namespace {

namespace f = amort_summary_field;
namespace d = apr_detail_field;

using Session = AmortDialogSession;

// The two-year loan with 500 paid extra in period 3, recalculated.
void CalculateLoanWithExtraPayment(AmortModel& model) {
  CalculateTwoYearLoan(model);
  // The row edit has no effect on the figures until Recalculate runs, so the summaries below would
  // otherwise see no extra payment.
  model.EditableRows()[3].Extra = 500;
  model.Recalculate();
}

// The Truth in Lending example: 5,000 repaid by 24 monthly payments of 230
// from 10 January 1978, its rate solved.
void CalculateAppendixLoan(AmortModel& model) {
  EnterAmortLoan(model, 5000, 24, 0, DateFromDMY(10, 1, 1978), DateFromDMY(10, 2, 1978));
  model.Calculation.SetReal(amort_field::Payment, 230);
  // With ForcePaymentCalc off, the 230 entered above is kept as the payment. The APR dialog later
  // still shows "$230.00".
  SetSettingFlag(model.Settings, amort_setting::ForcePaymentCalc, false);
  model.Calculate();
}

// Date fields are DateEdit widgets wrapping a line edit. Returning that inner edit lets TypeOver
// and text checks treat every field alike; a field that is neither kind yields null.
QLineEdit* Edit(AmortSummaryDialog& dialog, std::string_view id) {
  QWidget* field = dialog.Field(id);
  if (auto* date = qobject_cast<DateEdit*>(field)) {
    return date->lineEdit();
  }
  return qobject_cast<QLineEdit*>(field);
}

QString Money(const GuiProgram& p, double value) {
  // Formats with the same "%.2m" format and number facts used for each expected money value, so a
  // comparison differs only if the figures differ.
  return QString::fromStdString(FormatLine("%.2m", {value}, p.facts));
}

}  // namespace

class AmortSummaryDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void summaryCalculatesByPeriodAndByDate() {
    Session s;
    auto& [p, script, model] = s;
    CalculateLoanWithExtraPayment(model);
    // What the summary comes to, computed without the dialog.
    AmortSummaryModel byPeriod;
    byPeriod.Figures.SetInteger(f::Period, 12);
    byPeriod.Figures.SetReal(f::DiscountRate, 6);
    byPeriod.Figures.SetReal(f::TaxBracket, 28);
    byPeriod.Calculate(model);
    // Nine days after row 7's date, so the by-date summary falls between payments. It must show
    // the balance on that day and the cumulative payments through row 7.
    const DayNumber date = model.Rows()[7].Date + 9;

    script.steps[QStringLiteral("frmAmortSum")] = [&](QDialog& dlg) {
      auto& sum = static_cast<AmortSummaryDialog&>(dlg);
      QCOMPARE(sum.windowTitle(), QStringLiteral("Amortization Schedule Summary"));
      QCOMPARE(sum.Label(f::Period)->text(), QStringLiteral("&Period (''0'' if by Date)?:"));
      QCOMPARE(sum.Label(f::DiscountRate)->text(), QStringLiteral("Discount &Rate ? (%) :"));
      QCOMPARE(sum.Label(f::TaxBracket)->text(), QStringLiteral("&Tax Bracket ? (%) :"));
      // It opens on the whole loan; Copy and Print wait for a Calc.
      QCOMPARE(Edit(sum, f::Period)->text(), QString::number(model.Rows().back().Period));
      QVERIFY(!sum.Button(QStringLiteral("btnCopy"))->isEnabled());
      QVERIFY(Edit(sum, f::InterestSaved)->isReadOnly());

      TypeOver(Edit(sum, f::Period), QStringLiteral("12"));
      TypeOver(Edit(sum, f::DiscountRate), QStringLiteral("6"));
      TypeOver(Edit(sum, f::TaxBracket), QStringLiteral("28"));
      QTest::mouseClick(sum.Button(QStringLiteral("btnCalc")), Qt::LeftButton);
      for (const std::string_view id :
           {f::RemainingBalance, f::TotalPayments, f::TotalExtra, f::ExtraFutureValue, f::InterestBefore,
            f::InterestAfter, f::InterestSaved, f::TaxesSaved, f::NetInterest, f::DiscountedValue}) {
        QCOMPARE(Edit(sum, id)->text(), Money(p, byPeriod.Figures.Real(id)));
      }
      QVERIFY(byPeriod.Figures.Real(f::InterestSaved) > 0);
      QVERIFY(sum.Field(f::ExtraFutureValue)->isEnabled());
      KeepScreenshot(&sum, QStringLiteral("amort_summary_model"));

      QTest::mouseClick(sum.Button(QStringLiteral("btnCopy")), Qt::LeftButton);
      QCOMPARE(QApplication::clipboard()->text(),
               QString::fromStdString(byPeriod.CopyText(p.masks, p.facts)));

      // Period 0: the date counts. An input changed waits for Calc again.
      TypeOver(Edit(sum, f::Period), QStringLiteral("0"));
      // Changing an input disables Copy again until the next Calc, so stale figures cannot be
      // copied.
      QVERIFY(!sum.Button(QStringLiteral("btnCopy"))->isEnabled());
      TypeOver(Edit(sum, f::Date), QString::fromStdString(p.masks.DateText(date)));
      QVERIFY(sum.Calc());
      QCOMPARE(Edit(sum, f::RemainingBalance)->text(), Money(p, model.BalanceOnDate(date)));
      QCOMPARE(Edit(sum, f::TotalPayments)->text(), Money(p, model.Rows()[7].CumPayments));
      PressButton(dlg, "btnClose");
    };
    AmortSummaryDialog::Show(nullptr, model, nullptr);
    QCOMPARE(script.shown, QStringList{QStringLiteral("frmAmortSum")});
    QVERIFY(p.messages.empty());

    // The rates are kept for the next time.
    AmortSummaryModel next;
    // The discount rate and tax bracket typed in the dialog were saved to the settings. A fresh
    // model loads them back as 6 and 28.
    next.LoadRates(p.settings);
    QCOMPARE(next.Figures.Real(f::DiscountRate), 6.0);
    QCOMPARE(next.Figures.Real(f::TaxBracket), 28.0);
  }

  // After a good Calc at period 6, each bad input must raise exactly one error. The remaining
  // balance must be left as it was, and the typed value must stay in its field for correcting. The
  // good inputs are retyped before the next case. A date before the first payment gives code 227,
  // and Print without a printer gives one information message and returns false.
  void summaryRefusesBadInputsAndKeepsItsFigures() {
    Session s;
    auto& [p, script, model] = s;
    CalculateLoanWithExtraPayment(model);
    script.steps[QStringLiteral("frmAmortSum")] = [&](QDialog& dlg) {
      auto& sum = static_cast<AmortSummaryDialog&>(dlg);
      TypeOver(Edit(sum, f::Period), QStringLiteral("6"));
      QVERIFY(sum.Calc());
      const QString balance = Edit(sum, f::RemainingBalance)->text();
      struct Case {
        std::string_view field;
        QString typed;
        int code;
      };
      const Case cases[] = {
          {f::Period, QStringLiteral("99"), 214},
          {f::TaxBracket, QStringLiteral("101"), 252},
      };
      for (const Case& c : cases) {
        p.messages.clear();
        TypeOver(Edit(sum, c.field), c.typed);
        QVERIFY(!sum.Calc());
        QCOMPARE(p.messages.size(), std::size_t{1});
        QCOMPARE(p.messages.front().first, MessageKind::Error);
        // Code 252's text is compared with a fixed sentence, not looked up through ScheduleErrors
        // like the other codes.
        const std::string message = c.code == 252 ? std::string("Tax bracket is out of range.")
                                                  : std::string(ScheduleErrors().Message(c.code));
        QVERIFY(p.LastMessage().startsWith(MessageBoxText(QString::fromStdString(message))));
        QCOMPARE(Edit(sum, f::RemainingBalance)->text(), balance);
        QCOMPARE(qobject_cast<MaskedNumberEdit*>(sum.Field(c.field))->value(), c.typed.toDouble());  // kept
        TypeOver(Edit(sum, f::Period), QStringLiteral("6"));
        TypeOver(Edit(sum, f::TaxBracket), QStringLiteral("0"));
      }
      // A date before the first payment.
      p.messages.clear();
      TypeOver(Edit(sum, f::Period), QStringLiteral("0"));
      TypeOver(Edit(sum, f::Date), QStringLiteral("01/20/2026"));
      QVERIFY(!sum.Calc());
      QCOMPARE(p.LastMessage(),
               MessageBoxText(QString::fromStdString(std::string(ScheduleErrors().Message(227)))));

      // Without a printer Print says so.
      TypeOver(Edit(sum, f::Period), QStringLiteral("6"));
      QVERIFY(sum.Calc());
      p.messages.clear();
      QVERIFY(!sum.Print());
      QCOMPARE(p.messages.size(), std::size_t{1});
      QCOMPARE(p.messages.front().first, MessageKind::Information);
      PressButton(dlg, "btnClose");
    };
    AmortSummaryDialog::Show(nullptr, model, nullptr);
  }

  void summaryReportHasTheCopyLines() {
    Session s;
    auto& [p, script, model] = s;
    CalculateLoanWithExtraPayment(model);
    AmortSummaryModel summary;
    summary.Figures.SetInteger(f::Period, 12);
    summary.Figures.SetReal(f::DiscountRate, 6);
    summary.Figures.SetReal(f::TaxBracket, 28);
    summary.Calculate(model);
    // Prints the summary into a PDF job and searches its text. The Interest Saved label must be
    // followed, after any spacing, by the same money text the dialog shows.
    const QString text =
        JobPdfText(p, QStringLiteral("amort_summary_model"), SetupFor(ReportKind::OnePageCalculator),
                   [&](ReportCanvas& canvas, const FontSpec& font, double width) {
                     summary.PrintReport(canvas, font, width, p.masks, p.facts);
                   });
    QVERIFY(text.contains(QStringLiteral("Amortization Schedule Summary")));
    const QString saved = Money(p, summary.Figures.Real(f::InterestSaved));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Interest Saved Due to Extra Payments :\\s+") +
                                             QRegularExpression::escape(saved))));
    QVERIFY(text.contains(QStringLiteral("Future Value of Extra Payments :")));
  }

  // The Truth in Lending loan: 24 monthly payments starting 10 Feb 1978 end on 10 Jan 1980, which
  // is the last payment date shown. The rate is checked twice: within 0.005 of 9.69, and as
  // exactly model.Apr() formatted to four places. Copy must match the detail's CopyText. Print
  // returns false, since the session has no printer.
  void aprDetailShowsTheAppendixLoan() {
    Session s;
    auto& [p, script, model] = s;
    CalculateAppendixLoan(model);
    script.steps[QStringLiteral("frmAprDetail")] = [&](QDialog& dlg) {
      auto& apr = static_cast<AprDetailDialog&>(dlg);
      QCOMPARE(apr.windowTitle(), QStringLiteral("APR Detail"));
      const auto shown = [&](std::string_view id) {
        QWidget* field = apr.Field(id);
        if (auto* date = qobject_cast<DateEdit*>(field)) {
          return date->lineEdit()->text();
        }
        return qobject_cast<QLineEdit*>(field)->text();
      };
      QCOMPARE(shown(d::LoanAmount), QStringLiteral("$5,000.00"));
      QCOMPARE(shown(d::RegularPayment), QStringLiteral("$230.00"));
      QCOMPARE(shown(d::OriginationDate), QStringLiteral("01/10/1978"));
      QCOMPARE(shown(d::LastPaymentDate), QStringLiteral("01/10/1980"));
      QCOMPARE(shown(d::PaymentsPerYear), QStringLiteral("12"));
      QCOMPARE(shown(d::RegularPeriods), QStringLiteral("24"));
      QVERIFY(std::abs(shown(d::DisclosedRate).toDouble() - 9.69) < 0.005);
      QCOMPARE(shown(d::DisclosedRate), QString::fromStdString(FormatLine("%.4f", {*model.Apr()}, p.facts)));
      QCOMPARE(apr.Label(d::DisclosedRate)->text(), QStringLiteral("Disclosed Rate (APR) (%):"));
      QCOMPARE(apr.Label(d::BalloonAt)->text(), QStringLiteral("Balloon at Payment Number:"));
      KeepScreenshot(&apr, QStringLiteral("apr_detail_model"));

      QTest::mouseClick(apr.Button(QStringLiteral("btnCopy")), Qt::LeftButton);
      const QString copied = QApplication::clipboard()->text();
      QCOMPARE(copied, QString::fromStdString(apr.Detail().CopyText(p.masks, p.facts)));
      // The copied text starts with the title and then a blank line, using "\r\n" line ends.
      QVERIFY(copied.startsWith(QStringLiteral("APR Detail\r\n\r\n")));
      QVERIFY(copied.contains(QStringLiteral("Disclosed Rate (APR) (%):")));

      QVERIFY(!apr.Print());  // no printer in this session
      PressButton(dlg, "btnClose");
    };
    AprDetailDialog::Show(nullptr, model, nullptr);
    QCOMPARE(script.shown, QStringList{QStringLiteral("frmAprDetail")});
    QVERIFY(model.Apr().has_value());
    QVERIFY(std::abs(*model.Apr() - 9.69) < 0.005);

    const AprDetailModel detail = model.AprDetail();
    const QString text =
        JobPdfText(p, QStringLiteral("apr_detail_model"), SetupFor(ReportKind::FutureValueCalc),
                   [&](ReportCanvas& canvas, const FontSpec& font, double) {
                     AprDetailDialog::PrintReport(detail, canvas, font, p.masks, p.facts);
                   });
    QVERIFY(text.contains(QStringLiteral("APR Detail")));
    QVERIFY(text.contains(
        QRegularExpression(QStringLiteral("Amount of Loan:\\s+\\$5,000\\.00\\s+Total of Payments:"))));
    // The regex accepts 9.68xx or 9.69xx, so a rate that rounds either way around 9.69 passes.
    QVERIFY(text.contains(
        QRegularExpression(QStringLiteral("Disclosed Rate \\(APR\\) \\(%\\):\\s+9\\.6[89]\\d\\d"))));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Last Payment Date:\\s+01/10/1980"))));
  }

  void aprDetailIsNotShownWithoutARate() {
    Session s;
    auto& [p, script, model] = s;
    // No schedule: no flows to find a rate for.
    QCOMPARE(ErrorCode([&] { AprDetailDialog::Show(nullptr, model, nullptr); }), 410);
    QVERIFY(script.shown.isEmpty());
    QVERIFY(!model.Apr().has_value());
  }
};

QUANDREL_GUI_TEST(AmortSummaryDialogsTest);
#include "amort_summary_dialogs_test.moc"
