/*
 * Drives AmortChartsDialog over a calculated amortization model. Tests cover its three tabs, each
 * chart's series against AmortChartPoints for the same kind, loans shorter than a year and loans
 * without a schedule. Further tests cover modal showing through a dialog script, saving the
 * visible chart as PNG, printing it onto a recording canvas and into a PDF, the message when no
 * printer is given, and the help contexts of its widgets. Each test builds its own GuiProgram and
 * AmortModel and constructs the dialog on that model. Tests that read the visible chart's size or
 * take screenshots call show() first.
 */
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "core/loans/amort_chart_points.h"
#include "core/report/recording_canvas.h"
#include "dialog_script.h"
#include "gui/loans/amort_charts_dialog.h"
#include "gui/shell/help_system.h"
#include "gui/shell/main_window.h"
#include "gui_test_program.h"
#include "gui_test_registry.h"
#include "support/amort_loan_entry.h"

using namespace quandrel;
using namespace quandrel::testing;

namespace {

// 200,000 at 6% over 30 years of monthly payments of 1,199.10.
void CalculateThirtyYearLoan(AmortModel& model) {
  CalculateSolvedLoan(model, 200000, 360, 6, DateFromDMY(15, 1, 2026), DateFromDMY(15, 2, 2026));
}

// Collects the chart's series of one Qt Charts type in the chart's order, skipping the others
// through qobject_cast; the tests rely on that order, taking the last line as the payment line.
template <class Series>
QList<Series*> SeriesOf(QChartView* view) {
  QList<Series*> found;
  for (QAbstractSeries* series : view->chart()->series()) {
    if (auto* s = qobject_cast<Series*>(series)) {
      found << s;
    }
  }
  return found;
}

// Bar sets are named by their label, while line series are named by name(), hence the two
// overloads.
QStringList NamesOf(const QList<QBarSet*>& sets) {
  QStringList names;
  for (const QBarSet* set : sets) {
    names << set->label();
  }
  return names;
}

QStringList NamesOf(const QList<QLineSeries*>& lines) {
  QStringList names;
  for (const QLineSeries* line : lines) {
    names << line->name();
  }
  return names;
}

// The path is built from this source file's location through __FILE__, so it does not depend on
// the working directory but does need the source tree present.
QString SourceDataFolder() {
  return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../data");
}

// The images a PDF holds, as pdfimages lists them (one line each).
int PdfImageCount(const QString& path) {
  // Returns -1 when pdfimages cannot run, takes longer than 30 seconds or exits with an error;
  // otherwise a listing of one image has three non-empty lines and gives 1.
  QProcess process;
  process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    return -1;
  }
  const QStringList lines =
      QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  return static_cast<int>(lines.size()) - 2;  // two heading lines
}

}  // namespace

class AmortChartsTest : public QObject {
  Q_OBJECT

 private slots:
  // For each tab the text, chart title and every series value are compared with AmortChartPoints
  // of the same kind; 360 monthly payments span 30 years, hence 30 points.
  void threeTabsWithTheirTitlesSeriesAndYearlyValues() {
    GuiProgram p;
    AmortModel model(p.services);
    CalculateThirtyYearLoan(model);
    AmortChartsDialog dialog(model, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Loan Amortization Charts"));

    struct Tab {
      AmortChartKind kind;
      QString text;
      QString title;
      QString screenshot;
    };
    const Tab tabs[] = {
        {AmortChartKind::Amount, QStringLiteral("Allocation by Amount"),
         QStringLiteral("Amount of Payment Allocated to Principal & Interest Per Year"),
         QStringLiteral("amort_charts_amount")},
        {AmortChartKind::Percent, QStringLiteral("Allocation by Percent"),
         QStringLiteral("Interest & Principal as a Percentage of the Payment"),
         QStringLiteral("amort_charts_percent")},
        {AmortChartKind::RunningTotals, QStringLiteral("Running &Totals"),
         QStringLiteral("Cumulative Payment Allocation of Principal & Interest Since Loan Origination"),
         QStringLiteral("amort_charts_totals")},
    };
    QCOMPARE(dialog.Tabs()->count(), 3);
    dialog.show();
    // The tab order must match the tabs table, Amount, Percent, then RunningTotals, since the
    // index selects both the tab and its expected values.
    for (int i = 0; i < 3; ++i) {
      const Tab& tab = tabs[i];
      QCOMPARE(dialog.Tabs()->tabText(i), tab.text);
      dialog.Tabs()->setCurrentIndex(i);
      QCOMPARE(dialog.VisibleChart(), dialog.ChartView(tab.kind));
      QCOMPARE(dialog.VisibleChart()->chart()->title(), tab.title);
      KeepScreenshot(&dialog, tab.screenshot);

      const std::vector<AmortChartPoint> points = AmortChartPoints(model, tab.kind);
      QCOMPARE(points.size(), std::size_t{30});
      QList<QLineSeries*> lines = SeriesOf<QLineSeries>(dialog.VisibleChart());
      const QList<QBarSeries*> bars = SeriesOf<QBarSeries>(dialog.VisibleChart());
      // The payment line must be the last series in the chart; an empty chart yields a null
      // pointer and fails the next check instead of crashing.
      QLineSeries* payment = lines.isEmpty() ? nullptr : lines.back();
      QVERIFY(payment != nullptr);
      QCOMPARE(payment->name(), QStringLiteral("Payment"));
      QCOMPARE(payment->count(), 30);
      for (int year = 0; year < 30; ++year) {
        QCOMPARE(payment->at(year).y(), points[static_cast<std::size_t>(year)].payment);
      }
      if (tab.kind == AmortChartKind::Percent) {
        // Lines only, the shares adding up to the payment's 100.
        QCOMPARE(bars.size(), 0);
        QCOMPARE(NamesOf(lines), (QStringList{"Interest", "Principal", "Payment"}));
        for (int year = 0; year < 30; ++year) {
          QCOMPARE(lines[0]->at(year).x(), year + 1.0);
          // Interest and principal shares must add to 100 within 1e-6 every year, x runs from 1 to
          // 30, and the payment line stays at 100.
          QVERIFY(std::fabs(lines[0]->at(year).y() + lines[1]->at(year).y() - 100) < 1e-6);
          QCOMPARE(payment->at(year).y(), 100.0);
        }
        QVERIFY(lines[0]->at(0).y() > 80);  // the first year pays mostly interest
      } else {
        // Interest and principal bars a year under the payment line.
        QCOMPARE(bars.size(), 1);
        QCOMPARE(lines.size(), 1);
        const QList<QBarSet*> sets = bars[0]->barSets();
        QCOMPARE(NamesOf(sets), (QStringList{"Interest", "Principal"}));
        for (int year = 0; year < 30; ++year) {
          const AmortChartPoint& point = points[static_cast<std::size_t>(year)];
          QCOMPARE(sets[0]->at(year), point.interest);
          QCOMPARE(sets[1]->at(year), point.principal);
        }
      }
    }
    const QList<QBarSeries*> amount = SeriesOf<QBarSeries>(dialog.ChartView(AmortChartKind::Amount));
    // On the Amount tab the first point of the payment line equals the monthly payment of 1,199.10
    // to within half a cent.
    QVERIFY(std::fabs(SeriesOf<QLineSeries>(dialog.ChartView(AmortChartKind::Amount))[0]->at(0).y() -
                      1199.10) < 0.005);
    // In year 30 the interest bar is below the principal bar, as the last payments go mostly to
    // principal.
    QVERIFY(amount[0]->barSets()[0]->at(29) < amount[0]->barSets()[1]->at(29));
    const QList<QBarSeries*> totals = SeriesOf<QBarSeries>(dialog.ChartView(AmortChartKind::RunningTotals));
    // The running total of principal at year 30 reaches the whole 200,000 lent.
    QVERIFY(std::fabs(totals[0]->barSets()[1]->at(29) - 200000) < 0.005);
  }

  // Six monthly payments from April 2026 fall within one year, so each chart gets one point and
  // shows point markers so it stays visible.
  void aLoanUnderAYearHasOneYearAndAZeroPaymentNoShare() {
    GuiProgram p;
    AmortModel model(p.services);
    CalculateSolvedLoan(model, 3000, 6, 10, DateFromDMY(1, 3, 2026), DateFromDMY(1, 4, 2026));
    AmortChartsDialog dialog(model, nullptr);
    for (const AmortChartKind kind :
         {AmortChartKind::Amount, AmortChartKind::Percent, AmortChartKind::RunningTotals}) {
      const QList<QLineSeries*> lines = SeriesOf<QLineSeries>(dialog.ChartView(kind));
      QVERIFY(!lines.isEmpty());
      QCOMPARE(lines.back()->count(), 1);
      QVERIFY(lines.back()->pointsVisible());  // one point shows as a dot
    }
    // The charts of a loan without a schedule are empty, not broken.
    AmortModel empty(p.services);
    AmortChartsDialog none(empty, nullptr);
    // A model never calculated yields a Percent payment line with no points, and ChartImage still
    // returns a non-null image.
    QCOMPARE(SeriesOf<QLineSeries>(none.ChartView(AmortChartKind::Percent)).back()->count(), 0);
    QVERIFY(!none.ChartImage(1).isNull());
  }

  // Show runs the dialog modally; the script step keyed by its object name runs while it is open,
  // and clicking btnClose ends the modal run so Show returns.
  void showRunsModallyAndClosePutsItAway() {
    GuiProgram p;
    DialogScript script;
    AmortModel model(p.services);
    CalculateThirtyYearLoan(model);
    bool played = false;
    script.steps[QStringLiteral("frmAmortCharts")] = [&](QDialog& d) {
      auto& charts = static_cast<AmortChartsDialog&>(d);
      QCOMPARE(charts.Tabs()->currentIndex(), 0);
      QVERIFY(charts.Button(QStringLiteral("btnHelp")) != nullptr);
      charts.Button(QStringLiteral("btnClose"))->click();
      played = true;
    };
    AmortChartsDialog::Show(nullptr, model, nullptr);
    QVERIFY(played);
    QCOMPARE(script.shown, QStringList{"frmAmortCharts"});
  }

  // The third tab is made current so that the saved file holds the running totals chart.
  void saveAsPngWritesTheVisibleChart() {
    GuiProgram p;
    AmortModel model(p.services);
    CalculateThirtyYearLoan(model);
    QTemporaryDir folder;
    AmortChartsDialog dialog(model, nullptr);
    dialog.show();
    dialog.Tabs()->setCurrentIndex(2);

    // The user names the file without its extension, then cancels a second
    // time: nothing more is written.
    QString answer = folder.filePath(QStringLiteral("totals"));
    // The handler answers only file dialogs, and only while answer is set; otherwise it rejects,
    // as the second click below relies on.
    SetDialogHandler([&](QDialog& d) {
      auto* files = qobject_cast<QFileDialog*>(&d);
      if (files == nullptr || answer.isEmpty()) {
        return static_cast<int>(QDialog::Rejected);
      }
      files->selectFile(answer);
      d.accept();  // QFileDialog::accept, through the public QDialog one
      return files->result();
    });
    // The first save is given a path without an extension and writes totals.png; the second,
    // rejected, must add no file.
    dialog.Button(QStringLiteral("btnSavePng"))->click();
    answer.clear();
    dialog.Button(QStringLiteral("btnSavePng"))->click();
    SetDialogHandler(nullptr);

    const QString saved = folder.filePath(QStringLiteral("totals.png"));
    QVERIFY(QFileInfo(saved).size() > 0);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"totals.png"});
    const QImage image(saved);
    QVERIFY(!image.isNull());
    // The saved image has twice the shown view's pixel size in each dimension, and saving posts no
    // message.
    QCOMPARE(image.size(), dialog.VisibleChart()->size() * 2);
    QVERIFY(p.messages.empty());

    // A file in a folder that does not exist is not written.
    QVERIFY(!dialog.SavePng(folder.filePath(QStringLiteral("missing/totals.png"))));
  }

  // The checks assume an 8.5 by 11 page: the bold caption is centred at 4.25, and the one chart
  // image lies below it within the margins.
  void printPutsTheVisibleChartUnderTheCaption() {
    GuiProgram p;
    AmortModel model(p.services);
    CalculateThirtyYearLoan(model);
    PrinterFont font{p.settings};
    ReportPrinter printer{p.settings, font};
    AmortChartsDialog dialog(model, &printer);
    dialog.show();
    dialog.Tabs()->setCurrentIndex(1);

    const ReportJob job = dialog.PrintJob();
    QCOMPARE(job.title, QStringLiteral("Loan Amortization Charts"));
    RecordingCanvas canvas;
    // The canvas is given the job's own margins, the same ones the placement checks below read.
    canvas.SetMargins(*job.setup.margins);
    job.print(canvas);
    QCOMPARE(canvas.Pages(), 1);
    const RecordedText* caption = canvas.Find("Loan Amortization Charts");
    QVERIFY(caption != nullptr);
    QVERIFY(caption->font.bold);
    QVERIFY(std::fabs(caption->x + caption->width / 2 - 4.25) < 1e-9);
    QCOMPARE(canvas.Images().size(), std::size_t{1});
    const RecordedImage& chart = canvas.Images().front();
    const PageMargins& m = *job.setup.margins;
    QVERIFY(chart.top > caption->top);
    QVERIFY(chart.x >= m.left - 1e-9 && chart.x + chart.width <= 8.5 - m.right + 1e-9);
    QVERIFY(chart.top + chart.height <= 11 - m.bottom + 1e-9);
    const QSize shown = dialog.VisibleChart()->size();
    // The chart is drawn at three times the shown width in pixels, and its printed height to width
    // keeps the shown ratio within 0.01.
    QCOMPARE(chart.pixelWidth, shown.width() * 3);
    QVERIFY(std::fabs(chart.height / chart.width - double(shown.height()) / shown.width()) < 0.01);

    // On paper: the caption as text, the chart as a picture.
    const QString text = JobPdfText(p, QStringLiteral("amort_charts"), job.setup,
                                    [&job](ReportCanvas& c, const FontSpec&, double) { job.print(c); });
    QVERIFY2(text.contains(QStringLiteral("Loan Amortization Charts")), qPrintable(text));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    printer.WritePdf(job, pdf);
    QVERIFY(QFileInfo(pdf).size() > 0);
    // Exactly one embedded image in the PDF shows the chart went onto the page as a picture while
    // the caption stayed text; a missing pdfimages gives -1 and fails here.
    QCOMPARE(PdfImageCount(pdf), 1);
  }

  // The dialog is built with a null printer, so clicking Print only posts the message checked
  // below.
  void printWithoutAPrinterSaysSo() {
    GuiProgram p;
    AmortModel model(p.services);
    CalculateThirtyYearLoan(model);
    AmortChartsDialog dialog(model, nullptr);
    dialog.Button(QStringLiteral("btnPrint"))->click();
    QCOMPARE(p.LastMessage(), QStringLiteral("Printing is not available in this session."));
  }

  // The third constructor argument is the main window, whose help system maps
  // kAmortChartsHelpTopic to the charts page.
  void helpOpensTheChartsPageAndEveryPartHasItsPopup() {
    GuiProgram p;
    // The dialog gets its help from the main window it belongs to.
    PrinterFont font(p.settings);
    MainWindow main({p.services, font, SourceDataFolder()});
    AmortModel model(p.services);
    CalculateThirtyYearLoan(model);
    AmortChartsDialog dialog(model, nullptr, &main);
    QCOMPARE(main.Help().PageForContext(kAmortChartsHelpTopic), QStringLiteral("amortization_charts.html"));
    QSet<int> contexts;
    // Every widget with a positive helpContext property must carry What's This text, and the
    // contexts found must be exactly the set below, no more and no fewer.
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
      const int context = widget->property("helpContext").toInt();
      if (context > 0) {
        contexts << context;
        QVERIFY2(!widget->whatsThis().isEmpty(), qPrintable(widget->objectName()));
      }
    }
    QCOMPARE(contexts, (QSet<int>{3102, 3103, 3104, 3105, 3106, 3107, 3108, 3109}));
  }
};

QUANDREL_GUI_TEST(AmortChartsTest);
#include "amort_charts_test.moc"
