/*
 * Checks report printing end to end. A Program with a fixed today builds settings, fonts and a
 * ReportPrinter. An interest model is calculated and written to PDF, and pdftotext reads the PDF's
 * words back so their positions in points can be compared with the layout's inches. Further tests
 * drive PrinterSetupDialog against the in-memory settings backend, checking which printer it
 * preselects and which choices are written. A last test checks that selecting an unknown printer
 * by name fails and leaves the QPrinter as it was.
 */
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

#include "core/finance/interest_model.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/system_facts.h"
#include "core/report/printer_font.h"
#include "gui/platform/report_printing.h"
#include "gui/shell/printer_setup_dialog.h"
#include "gui_test_registry.h"

using namespace quandrel;
namespace f = interest_field;

namespace {

// Members are built in declaration order, and the references need that order: the fixed today
// comes first, settings take the backend and system facts above them, services take settings,
// masks and facts, and the printer takes settings and font. Moving a member above one it uses
// would hand it an unconstructed object.
struct Program {
  FixedTodayScope today{DateFromDMY(1, 1, 2026)};
  MemorySettingsBackend backend;
  FixedSystemFacts system{"Ann Smith", "", std::filesystem::temp_directory_path() / "quandrel-gui-tests"};
  SettingsStore settings{backend, system};
  LocaleFacts facts = LocaleFacts::UnitedStates();
  FieldMasks masks{facts};
  ModelServices services{settings, masks, facts};
  PrinterFont font{settings};
  ReportPrinter printer{settings, font};
};

// Only the left, right and top edges are kept; yMax is matched by the pattern but dropped.
struct Word {
  QString text;
  double xMin = 0, xMax = 0, yMin = 0;  // points from the paper's top-left corner
};

// The words of a PDF with their boxes, in reading order.
QList<Word> PdfWords(const QString& path) {
  // Runs pdftotext in bounding-box mode, writing to standard output ("-"). A missing program, a
  // run longer than 30 seconds or a nonzero exit each give an empty list, which the caller checks
  // for.
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    return {};
  }
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  // Captures groups 1 to 4 as xMin, yMin, xMax and the word's text; being static, the pattern is
  // compiled once.
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
  QList<Word> words;
  for (auto match = word.globalMatch(html); match.hasNext();) {
    const auto m = match.next();
    // Word's fields run text, xMin, xMax, yMin, so the captures go in the order 4, 1, 3, 2.
    words.push_back(
        {m.captured(4), m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble()});
  }
  return words;
}

// Returns the first word equal to text, or a default Word with empty text and zero coordinates
// when there is none. Callers test the text for emptiness, or rely on the zero coordinates failing
// a position check.
Word Find(const QList<Word>& words, const QString& text) {
  for (const Word& w : words) {
    if (w.text == text) {
      return w;
    }
  }
  return {};
}

}  // namespace

class ReportPrintingTest : public QObject {
  Q_OBJECT

 private slots:
  void theInterestReportAsPdf() {
    // Skips rather than fails when pdftotext is absent, since PdfWords could read nothing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
      QSKIP("pdftotext (poppler-utils) is not installed");
    }
    Program p;
    InterestModel model(p.services);
    // 1000 at 5% compounded annually over 365 days, ending 1 January 2027, so the report should
    // show $1,050.00 as the future value.
    model.Calculation.SetReal(f::Amount, 1000);
    model.Calculation.SetInteger(f::Days, 365);
    model.Calculation.SetReal(f::Rate, 5);
    model.Calculation.SetChoice(f::Compounding, compounding::Annually);
    model.Calculation.SetChoice(f::RateBasis, 1);
    model.Calculation.SetDate(f::EndDate, DateFromDMY(1, 1, 2027));
    model.Calculate();
    model.SetTitle("Compound/Simple Interest Calculator 1");

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("interest.pdf"));
    const FontSpec font = p.printer.Font();
    const double width = p.printer.PaperWidth();
    // The job's callback draws the model using the font and paper width read just before, on the
    // same printer that writes the PDF.
    p.printer.WritePdf({QStringLiteral("Interest"), SetupFor(model.Definition().reportKind),
                        [&](ReportCanvas& canvas) { model.PrintReport(canvas, font, width); }},
                       pdf);
    QVERIFY(QFileInfo::exists(pdf));
    // No file with the .part suffix may remain beside the finished PDF.
    QVERIFY(!QFileInfo::exists(pdf + QStringLiteral(".part")));
    // Setting QUANDREL_SCREENSHOT_DIR keeps a copy of the PDF for inspection; the copy's result is
    // not checked.
    const QString keep = qEnvironmentVariable("QUANDREL_SCREENSHOT_DIR");
    if (!keep.isEmpty()) {
      QFile::copy(pdf, keep + QStringLiteral("/interest_report.pdf"));
    }

    const QList<Word> words = PdfWords(pdf);
    QVERIFY(!words.isEmpty());
    // pdftotext reports points, 72 to the inch, so inch positions are multiplied by this.
    constexpr double kPoints = 72;
    const Word amountLabel = Find(words, QStringLiteral("Amount?:"));
    const Word amount = Find(words, QStringLiteral("$1,000.00"));
    const Word futureLabel = Find(words, QStringLiteral("Future"));
    const Word future = Find(words, QStringLiteral("$1,050.00"));
    // 01/01/2026 is Program's fixed today, which makes the date and its weekday predictable.
    const Word weekday = Find(words, QStringLiteral("Thursday"));
    const Word date = Find(words, QStringLiteral("01/01/2026"));
    const Word titleStart = Find(words, QStringLiteral("Compound/Simple"));
    QVERIFY(!amount.text.isEmpty() && !future.text.isEmpty() && !date.text.isEmpty() &&
            !weekday.text.isEmpty());
    QVERIFY(!Find(words, QStringLiteral("Annually")).text.isEmpty());

    // 10-point font: two 2-inch columns from 2.25 inches, 0.02 inch inside each edge.
    QVERIFY(qAbs(amountLabel.xMin - 2.27 * kPoints) < 0.5);
    // Labels share a left edge, and values a right edge, to within 0.01 point: they are aligned
    // exactly, not just nearly.
    QVERIFY(qAbs(futureLabel.xMin - amountLabel.xMin) < 0.01);
    // 2.25 + 2 × 2 = 6.25 inches, less 0.02, gives 6.23 inches or 448.56 points; the labels' 2.27
    // inches is 163.44 points.
    QVERIFY(qAbs(amount.xMax - 6.23 * kPoints) < 0.5);
    QVERIFY(qAbs(future.xMax - amount.xMax) < 0.01);
    QVERIFY(qAbs(date.xMax - amount.xMax) < 0.01);
    // Each value stands on its label's line; the title above them, centred on the paper.
    QVERIFY(qAbs(amount.yMin - amountLabel.yMin) < 0.01);
    QVERIFY(titleStart.yMin < amountLabel.yMin);
    // The title comes out as several words. Its right end is the largest xMax among the words
    // whose top matches the first title word's top.
    double titleEnd = 0;
    for (const Word& w : words) {
      if (qAbs(w.yMin - titleStart.yMin) < 0.01) {
        titleEnd = std::max(titleEnd, w.xMax);
      }
    }
    // The title's midpoint must fall within one point of 4.25 inches (306 points), the paper's
    // centre.
    QVERIFY(qAbs((titleStart.xMin + titleEnd) / 2 - 4.25 * kPoints) < 1.0);
  }

  // Each block builds a fresh dialog on the same settings, so each block sees what the one before
  // it stored.
  void printerSetupStoresTheChosenPrinter() {
    Program p;
    const QStringList printers = {QStringLiteral("Office"), QStringLiteral("Laser 2"),
                                  QStringLiteral("Draft")};
    {
      PrinterSetupDialog dialog(p.settings, printers, QStringLiteral("Draft"));
      // The stored "Default Printer" is not installed: the system's default is selected.
      QCOMPARE(dialog.Printers()->currentItem()->text(), QStringLiteral("Draft"));
      dialog.Printers()->setCurrentRow(1);
      dialog.accept();
      QCOMPARE(p.settings.SelectedPrinter(), std::string("Laser 2"));
    }
    {
      PrinterSetupDialog dialog(p.settings, printers, QStringLiteral("Draft"));
      QCOMPARE(dialog.Printers()->currentItem()->text(), QStringLiteral("Laser 2"));
      dialog.Printers()->setCurrentRow(0);
      // Clearing here means any write found after reject came from the row change or from reject
      // itself.
      p.backend.ClearChanges();
      dialog.reject();
      QCOMPARE(p.settings.SelectedPrinter(), std::string("Laser 2"));
      QVERIFY(p.backend.Changes().empty());
    }
    {
      // OK with the printer already stored writes nothing.
      PrinterSetupDialog dialog(p.settings, printers, QStringLiteral("Draft"));
      p.backend.ClearChanges();
      dialog.accept();
      QVERIFY(p.backend.Changes().empty());
    }
  }

  void aStoredPrinterThatIsGoneIsIgnored() {
    QPrinter printer;
    const QString before = printer.printerName();
    // Returns false for a name that is not installed, and the printer keeps its current name.
    QVERIFY(!ReportPrinter::SelectPrinterByName(printer, QStringLiteral("No Such Printer 42")));
    QCOMPARE(printer.printerName(), before);
  }
};

QUANDREL_GUI_TEST(ReportPrintingTest);
#include "report_printing_test.moc"
