/*
 * Drives four finance calculator windows through the test program: each is opened by its
 * definition title, fields are typed or chosen, Calc is clicked, and the results are read as field
 * text. Error boxes and help requests are recorded by the program in messages and helpTopics,
 * which the tests compare. The last test builds the same four models without windows, prints each
 * report to a PDF with ReportPrinter, and reads the text back to find each title and a label with
 * its value on one line.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <vector>

#include "core/finance/equivalent_rate_model.h"
#include "core/finance/payment_required_model.h"
#include "core/finance/pv_amount_model.h"
#include "core/finance/roi_model.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/system_facts.h"
#include "core/report/printer_font.h"
#include "gui/app/window_registry.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/report_printing.h"
#include "gui/shell/calculator_launcher.h"
#include "gui/widgets/date_edit.h"
#include "gui/widgets/masked_number_edit.h"
#include "gui_test_program.h"
#include "gui_test_registry.h"

using namespace quandrel;

namespace {

using Program = testing::GuiProgram;
using testing::PdfText;

// The id must name a widget of the cast type; the static_cast does not check it.
MaskedNumberEdit* Number(CalculatorWindow* w, std::string_view id) {
  return static_cast<MaskedNumberEdit*>(w->FieldWidget(id));
}
DateEdit* Date(CalculatorWindow* w, std::string_view id) {
  return static_cast<DateEdit*>(w->FieldWidget(id));
}
QComboBox* Combo(CalculatorWindow* w, std::string_view id) {
  return static_cast<QComboBox*>(w->FieldWidget(id));
}
QString Text(CalculatorWindow* w, std::string_view id) {
  return Number(w, id)->text();
}

// Unlike a full user entry, no Tab is pressed, so committing is left to whatever happens next,
// such as Calc.
void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}
void Calc(CalculatorWindow* w) {
  QTest::mouseClick(w->Button("btnCalc"), Qt::LeftButton);
}

// Returns an empty string when the window has no page note, so a case with no note compares
// against QString().
QString Note(CalculatorWindow* w) {
  const auto* note = w->findChild<QLabel*>(QStringLiteral("lPageNote"));
  return note != nullptr ? note->text() : QString();
}

}  // namespace

class FinanceWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // A case with an empty combo id skips the combo count check. Every window is the first of its
  // kind, so its title ends in " 1".
  void theFourOpenFromTheLauncher() {
    Program p;
    struct Case {
      std::string_view title;
      QString note;
      int comboItems;  // of the first choice
      std::string_view combo;
    };
    const Case cases[] = {
        {EquivalentRateModel::Definition().title,
         QStringLiteral("Enter either effective or nominal rate. Zero for unknown."), 12,
         equivalent_rate_field::Compounding},
        {RoiModel::Definition().title, QString(), 0, {}},
        {PaymentRequiredModel::Definition().title, QString(), 10, pmt_req_field::PaymentPeriod},
        {PvAmountModel::Definition().title, QStringLiteral("Enter either dates or number of days."), 12,
         pv_amount_field::Compounding},
    };
    for (const Case& c : cases) {
      CalculatorWindow* w = p.Open<CalculatorWindow>(c.title);
      QVERIFY2(w != nullptr, c.title.data());
      QCOMPARE(w->windowTitle(), QString::fromUtf8(c.title.data(), static_cast<qsizetype>(c.title.size())) +
                                     QStringLiteral(" 1"));
      QCOMPARE(Note(w), c.note);
      if (!c.combo.empty()) {
        QCOMPARE(Combo(w, c.combo)->count(), c.comboItems);
      }
      w->close();
    }
    QVERIFY(p.messages.empty());
  }

  void equivalentRate() {
    Program p;
    namespace f = equivalent_rate_field;
    auto* w = p.Open<CalculatorWindow>(EquivalentRateModel::Definition().title);
    QVERIFY(w != nullptr);
    QCOMPARE(Combo(w, f::DaysPerYear)->currentText(), QStringLiteral("360"));
    Type(Number(w, f::Nominal), QStringLiteral("12"));
    Combo(w, f::DaysPerYear)->setCurrentIndex(1);
    Calc(w);
    QVERIFY(p.messages.empty());
    // These results match monthly compounding: 1.01^12 − 1 = 12.6825% effective, 12/12 = 1% per
    // period, and 1.06^2 − 1 = 12.36% semiannual.
    QCOMPARE(Text(w, f::Effective), QStringLiteral("12.68250"));
    QCOMPARE(Text(w, f::PeriodicRate), QStringLiteral("1.00000"));
    QCOMPARE(Text(w, f::DailyRate), QStringLiteral("0.03272"));
    QCOMPARE(Text(w, f::EffectiveSemiannual), QStringLiteral("12.36000"));

    // The other way round: the effective rate gives the nominal one.
    Type(Number(w, f::Nominal), QStringLiteral("0"));
    Type(Number(w, f::Effective), QStringLiteral("12.6825"));
    Calc(w);
    QCOMPARE(Text(w, f::Nominal), QStringLiteral("12.00000"));

    // Help on the Options page opens its own topic.
    QTest::mouseClick(w->Button("btnHelp"), Qt::LeftButton);
    w->Pages()->setCurrentIndex(1);
    QTest::mouseClick(w->Button("btnHelp"), Qt::LeftButton);
    // Help on the first page requests one topic and help on the Options page another, recorded in
    // order.
    QCOMPARE(p.helpTopics, (std::vector<int>{298, 301}));
  }

  void returnOnInvestment() {
    Program p;
    namespace f = roi_field;
    auto* w = p.Open<CalculatorWindow>(RoiModel::Definition().title);
    QVERIFY(w != nullptr);
    // The end date starts filled in before anything is typed.
    QCOMPARE(Date(w, f::EndDate)->lineEdit()->text(), QStringLiteral("01/02/2026"));
    Type(Number(w, f::Invested), QStringLiteral("1000"));
    Type(Number(w, f::Returned), QStringLiteral("1100"));
    Date(w, f::EndDate)->setDate(DateFromDMY(1, 1, 2028));
    Calc(w);
    QVERIFY(p.messages.empty());
    QCOMPARE(Text(w, f::Gain), QStringLiteral("$100.00"));
    QCOMPARE(Text(w, f::Percentage), QStringLiteral("10.0"));
    // The annualized figure is the simple one: 10% over 2.00 years gives 5.0, not the compounded
    // 4.88.
    QCOMPARE(Text(w, f::Annualized), QStringLiteral("5.0"));
    QCOMPARE(Text(w, f::TotalYears), QStringLiteral("2.00"));

    // The same day twice: the error box, and the results stay.
    Date(w, f::EndDate)->setDate(DateFromDMY(1, 1, 2026));
    Calc(w);
    QCOMPARE(p.messages.size(), std::size_t{1});
    QCOMPARE(p.messages[0].second, QStringLiteral("Ending date is earlier than starting date."));
    QCOMPARE(Text(w, f::Gain), QStringLiteral("$100.00"));

    // No local defaults: the Options page keeps an empty group.
    QVERIFY(w->findChild<QWidget*>(QStringLiteral("gbLocalDefaults")) != nullptr);
    p.helpTopics.clear();
    w->Pages()->setCurrentIndex(1);
    QTest::mouseClick(w->Button("btnHelp"), Qt::LeftButton);
    QCOMPARE(p.helpTopics, (std::vector<int>{218}));
  }

  void paymentRequired() {
    Program p;
    namespace f = pmt_req_field;
    auto* w = p.Open<CalculatorWindow>(PaymentRequiredModel::Definition().title);
    QVERIFY(w != nullptr);
    Type(Number(w, f::FutureValue), QStringLiteral("10000"));
    Type(Number(w, f::TotalPeriods), QStringLiteral("12"));
    Type(Number(w, f::Rate), QStringLiteral("12"));
    Calc(w);
    QVERIFY(p.messages.empty());
    // Twelve periods at a 12% rate treated as 1% per period: 10000 × 0.01 / (1.01^12 − 1) ≈
    // 788.49. The total invested uses the unrounded payment: 788.4872 × 12 = 9461.85, not 788.49 ×
    // 12. The gain is 10000 − 9461.85. Doubling at 1% a month takes ln 2 / ln 1.01 ≈ 69.7 months,
    // or 5.81 years.
    QCOMPARE(Text(w, f::Payment), QStringLiteral("$788.49"));
    QCOMPARE(Text(w, f::TotalInvested), QStringLiteral("$9,461.85"));
    QCOMPARE(Text(w, f::Gain), QStringLiteral("$538.15"));
    QCOMPARE(Text(w, f::YearsToDouble), QStringLiteral("5.81"));

    QTest::mouseClick(w->Button("btnCopy"), Qt::LeftButton);
    // The copied report uses CRLF line endings and pads each label to a fixed width before its
    // value.
    QVERIFY(QApplication::clipboard()->text().contains(
        QStringLiteral("Required Payment :                $788.49\r\n")));

    // The periods are a 16-bit count: more is refused at the field.
    Type(Number(w, f::TotalPeriods), QStringLiteral("40000"));
    Calc(w);
    QCOMPARE(p.messages.size(), std::size_t{1});
    QCOMPARE(p.messages[0].second,
             QStringLiteral("Please enter a number from -32768 to 32767 for \"Total Periods? (#):\"."));
    QCOMPARE(Text(w, f::Payment), QStringLiteral("$788.49"));
  }

  void presentValueOfAnAmount() {
    Program p;
    namespace f = pv_amount_field;
    auto* w = p.Open<CalculatorWindow>(PvAmountModel::Definition().title);
    QVERIFY(w != nullptr);
    Type(Number(w, f::FutureValue), QStringLiteral("1000"));
    Type(Number(w, f::Days), QStringLiteral("365"));
    QTest::keyClick(Number(w, f::Days), Qt::Key_Tab);
    // Tab commits the day count, and the future date is then set 365 days after the present date.
    QCOMPARE(Date(w, f::FutureDate)->lineEdit()->text(), QStringLiteral("01/01/2027"));
    Type(Number(w, f::Rate), QStringLiteral("5"));
    Combo(w, f::Compounding)->setCurrentIndex(compounding::Annually);
    Combo(w, f::RateBasis)->setCurrentIndex(1);
    Calc(w);
    QVERIFY(p.messages.empty());
    // One year at 5% compounded annually: 1000 / 1.05 = 952.38.
    QCOMPARE(Text(w, f::PresentValue), QStringLiteral("$952.38"));
    QCOMPARE(Text(w, f::TotalYears), QStringLiteral("1.00"));

    // -30 days moves the present value date back from the future value date.
    Type(Number(w, f::Days), QStringLiteral("-30"));
    QTest::keyClick(Number(w, f::Days), Qt::Key_Tab);
    // With a negative count, the present date is set 30 days before the future date of 1 January
    // 2027, giving 2 December 2026.
    QCOMPARE(Date(w, f::PresentDate)->lineEdit()->text(), QStringLiteral("12/02/2026"));

    // A date sets the days; dates too far apart for the count are refused.
    Date(w, f::FutureDate)->setDate(DateFromDMY(2, 3, 2027));
    // From 2 December 2026 to 2 March 2027 is 30 + 31 + 28 + 1 = 90 days.
    QCOMPARE(Text(w, f::Days), QStringLiteral("90"));
    // A date in 2200 would need more than 32,767 days, so an error box appears and the count stays
    // at 90.
    Date(w, f::FutureDate)->setDate(DateFromDMY(1, 1, 2200));
    QCOMPARE(p.messages.size(), std::size_t{1});
    QCOMPARE(
        p.messages[0].second,
        QStringLiteral("Number of days is out of range.\n\nThe dates can be at most 32,767 days apart."));
    QCOMPARE(Text(w, f::Days), QStringLiteral("90"));
  }

  void eachReportPrintsToPdf() {
    // The PDFs are read back only when the pdftotext tool is on the path; otherwise the test is
    // skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
      QSKIP("pdftotext (poppler-utils) is not installed");
    }
    Program p;
    PrinterFont font{p.settings};
    ReportPrinter printer{p.settings, font};
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    EquivalentRateModel rate(p.services);
    rate.Calculation.SetReal(equivalent_rate_field::Nominal, 12);
    rate.Calculate();
    rate.SetTitle("Equivalent Rate Calculator 1");
    RoiModel roi(p.services);
    roi.Calculation.SetReal(roi_field::Invested, 1000);
    roi.Calculation.SetReal(roi_field::Returned, 1100);
    roi.Calculation.SetDate(roi_field::EndDate, DateFromDMY(1, 1, 2028));
    roi.Calculate();
    roi.SetTitle("Return on Investment (ROI) 1");
    PaymentRequiredModel pmt(p.services);
    pmt.Calculation.SetReal(pmt_req_field::FutureValue, 10000);
    pmt.Calculation.SetInteger(pmt_req_field::TotalPeriods, 12);
    pmt.Calculation.SetReal(pmt_req_field::Rate, 12);
    pmt.Calculate();
    pmt.SetTitle("Payment Required Calculator 1");
    PvAmountModel pv(p.services);
    pv.Calculation.SetReal(pv_amount_field::FutureValue, 1000);
    pv.Calculation.SetInteger(pv_amount_field::Days, 365);
    pv.Calculation.SetReal(pv_amount_field::Rate, 5);
    pv.Calculation.SetChoice(pv_amount_field::Compounding, compounding::Annually);
    pv.Calculation.SetChoice(pv_amount_field::RateBasis, 1);
    pv.Calculate();
    pv.SetTitle("Present Value of an Amount Calculator 1");

    struct Case {
      const CalculatorModel* model;
      QString file, label, value;
    };
    const Case cases[] = {
        {&rate, QStringLiteral("equivalent_rate"), QStringLiteral("Effective Annual Rate? (%):"),
         QStringLiteral("12.6825")},
        {&roi, QStringLiteral("roi"), QStringLiteral("Annualized Return on Investment (%):"),
         QStringLiteral("5.0")},
        {&pmt, QStringLiteral("pmt_req"), QStringLiteral("Required Payment :"), QStringLiteral("$788.49")},
        {&pv, QStringLiteral("pv_amount"), QStringLiteral("Present Value:"), QStringLiteral("$952.38")},
    };
    // When this environment variable names a directory, each PDF is also copied there to be kept.
    const QString keep = qEnvironmentVariable("QUANDREL_SCREENSHOT_DIR");
    for (const Case& c : cases) {
      const QString pdf = dir.filePath(c.file + QStringLiteral(".pdf"));
      const CalculatorModel& model = *c.model;
      // The font and paper width are read from the printer for each report, and the print callback
      // uses them.
      const FontSpec spec = printer.Font();
      const double width = printer.PaperWidth();
      printer.WritePdf({c.file, SetupFor(model.Definition().reportKind),
                        [&](ReportCanvas& canvas) { model.PrintReport(canvas, spec, width); }},
                       pdf);
      if (!keep.isEmpty()) {
        QFile::copy(pdf, keep + QLatin1Char('/') + c.file + QStringLiteral("_report.pdf"));
      }
      const QString text = PdfText(pdf);
      QVERIFY2(text.contains(QString::fromStdString(model.Title())), qPrintable(c.file));
      // The label and its value share a line.
      bool found = false;
      for (const QString& line : text.split(QLatin1Char('\n'))) {
        // The value has to end the same line that holds the label, so a value printed on another
        // line does not count.
        found = found || (line.contains(c.label) && line.trimmed().endsWith(c.value));
      }
      QVERIFY2(found, qPrintable(c.file + QStringLiteral(": ") + text));
    }
  }
};

QUANDREL_GUI_TEST(FinanceWindowsTest);
#include "finance_windows_test.moc"
