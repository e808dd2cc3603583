/*
 * Builds a three-tab dialog of yearly loan charts from AmortChartPoints. The percent kind gets
 * three lines on a numeric year axis; the other kinds get interest and principal bars with a
 * payment line on a category axis. AddChart builds each chart from the model when the dialog is
 * constructed and files its view in m_views under the kind's enum value, which ChartView reads
 * back. Print and "Save as PNG..." both draw the tab currently shown through ChartImage at a
 * larger scale. The print job copies that picture into a ReportImage and lays it out in a callback
 * drawn on the report canvas.
 */
#include "gui/loans/amort_charts_dialog.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <exception>
#include <vector>

#include "core/loans/amort_model.h"
#include "gui/calculator/dialog_help.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/modal_dialogs.h"

namespace quandrel {
namespace {

// Used as the window title, as the print job's name and as the heading printed above the chart.
const QString kCaption = QStringLiteral("Loan Amortization Charts");

// The popups of the dialog's parts.
constexpr int kAmountChartHelp = 3102;
constexpr int kPercentChartHelp = 3103;
constexpr int kTotalsChartHelp = 3104;
// Each of these is set as the "helpContext" property of its widget.
constexpr int kTabsHelp = 3105;
constexpr int kPrintHelp = 3106;
constexpr int kSavePngHelp = 3107;
constexpr int kCloseHelp = 3108;
constexpr int kHelpHelp = 3109;

// How much finer than on screen the chart is drawn for paper.
constexpr qreal kPrintScale = 3;
// And for a saved picture.
constexpr qreal kPngScale = 2;

// The enum value indexes m_views and numbers the chart views' object names.
int IndexOf(AmortChartKind kind) {
  return static_cast<int>(kind);
}

// The value axis of a chart: from 0 (or below it, for negative figures) to
// the largest figure, at least to `atLeast`, on round numbers.
QValueAxis* ValueAxis(const std::vector<AmortChartPoint>& points, double atLeast, const QString& title,
                      const QString& format) {
  // low starts at 0 and high at atLeast, so the axis always includes zero. An empty or all-zero
  // schedule still gets a real range: 0 to 1 for amounts, 0 to 100 for percents.
  double low = 0;
  double high = atLeast;
  for (const AmortChartPoint& p : points) {
    low = std::min({low, p.interest, p.principal, p.payment});
    high = std::max({high, p.interest, p.principal, p.payment});
  }
  auto* axis = new QValueAxis;
  axis->setRange(low, high);
  // Widens the range outward to round tick values, so the largest figure is never cut off.
  axis->applyNiceNumbers();
  axis->setLabelFormat(format);
  axis->setTitleText(title);
  return axis;
}

QStringList YearCategories(const std::vector<AmortChartPoint>& points) {
  QStringList years;
  for (const AmortChartPoint& p : points) {
    // One category label per point, in the order the points come.
    years << QString::number(p.year);
  }
  return years;
}

QLineSeries* Line(const QString& name, const std::vector<AmortChartPoint>& points,
                  double AmortChartPoint::*figure, bool byIndex) {
  auto* series = new QLineSeries;
  series->setName(name);
  // Each point's x is either its index in the list or its year, chosen by byIndex.
  for (std::size_t i = 0; i < points.size(); ++i) {
    // On a category axis a point's x is its category's index.
    const double x = byIndex ? static_cast<double>(i) : points[i].year;
    series->append(x, points[i].*figure);
  }
  // A single point draws no segment, so markers are shown only when there are fewer than two
  // points.
  series->setPointsVisible(points.size() < 2);
  return series;
}

// The payment line stands apart from the interest and principal colours.
void MarkAsPayment(QLineSeries& series) {
  // A thicker orange pen, so the payment line stays visible over the bars.
  series.setPen(QPen(QColor(0xD9, 0x6A, 0x00), 2.5));
}

// Interest and principal bars with the payment line over them, one group
// a year.
void FillBarChart(QChart& chart, const std::vector<AmortChartPoint>& points, const QString& moneyTitle) {
  // Two bar sets with one value per year, grouped side by side by the bar series.
  auto* interest = new QBarSet(QStringLiteral("Interest"));
  auto* principal = new QBarSet(QStringLiteral("Principal"));
  for (const AmortChartPoint& p : points) {
    *interest << p.interest;
    *principal << p.principal;
  }
  auto* bars = new QBarSeries;
  bars->append(interest);
  bars->append(principal);
  chart.addSeries(bars);
  // byIndex is true here because the x axis is a category axis, where the first year sits at x =
  // 0.
  QLineSeries* payment = Line(QStringLiteral("Payment"), points, &AmortChartPoint::payment, true);
  MarkAsPayment(*payment);
  chart.addSeries(payment);

  auto* years = new QBarCategoryAxis;
  years->append(YearCategories(points));
  // Two-digit years in narrow categories: smaller, and upright when even
  // that is too wide.
  QFont labels = years->labelsFont();
  // Caps the label font at 8 pt and never enlarges a font that is already smaller.
  labels.setPointSizeF(std::min(labels.pointSizeF(), 8.0));
  years->setLabelsFont(labels);
  // Past 40 years the labels are turned vertical.
  if (points.size() > 40) {
    years->setLabelsAngle(-90);
  }
  years->setTitleText(QStringLiteral("Year"));
  chart.addAxis(years, Qt::AlignBottom);
  // atLeast is 1 so that a chart of zeros still has a span on the money axis.
  QValueAxis* money = ValueAxis(points, 1, moneyTitle, QStringLiteral("%.0f"));
  chart.addAxis(money, Qt::AlignLeft);
  // Every series, the bars and the payment line alike, is attached to both axes, which must
  // already have been added to the chart.
  for (QAbstractSeries* series : chart.series()) {
    series->attachAxis(years);
    series->attachAxis(money);
  }
}

// The shares of each year's payment as lines, the payment at 100.
void FillPercentChart(QChart& chart, const std::vector<AmortChartPoint>& points) {
  chart.addSeries(Line(QStringLiteral("Interest"), points, &AmortChartPoint::interest, false));
  chart.addSeries(Line(QStringLiteral("Principal"), points, &AmortChartPoint::principal, false));
  QLineSeries* payment = Line(QStringLiteral("Payment"), points, &AmortChartPoint::payment, false);
  MarkAsPayment(*payment);
  chart.addSeries(payment);

  auto* years = new QValueAxis;
  // An empty point list falls back to year 1. The range is at least 1 to 2, so a one-year loan
  // still has a span.
  const int last = points.empty() ? 1 : points.back().year;
  years->setRange(1, std::max(last, 2));
  years->setTickType(QValueAxis::TicksDynamic);
  years->setTickAnchor(1);
  // Ticks every year up to 30 years, every 2 up to 60 and every 5 beyond. A 40-year loan gets
  // ticks at 1, 3, 5 and so on, counted from the anchor at 1.
  years->setTickInterval(last > 60 ? 5 : last > 30 ? 2 : 1);
  years->setLabelFormat(QStringLiteral("%.0f"));
  years->setTitleText(QStringLiteral("Year"));
  chart.addAxis(years, Qt::AlignBottom);
  // The axis reaches at least 100, the payment's level. Negative shares pull its lower end below
  // zero through ValueAxis.
  QValueAxis* percent =
      ValueAxis(points, 100, QStringLiteral("Percent of Payment (%)"), QStringLiteral("%.0f"));
  chart.addAxis(percent, Qt::AlignLeft);
  for (QAbstractSeries* series : chart.series()) {
    series->attachAxis(years);
    series->attachAxis(percent);
  }
}

QPushButton* AddButton(QDialog* dialog, QHBoxLayout* row, const QString& name, const QString& text,
                       int helpContext) {
  auto* button = new QPushButton(text, dialog);
  button->setObjectName(name);
  button->setAutoDefault(false);
  button->setProperty("helpContext", helpContext);
  row->addWidget(button);
  return button;
}

}  // namespace

ReportImage ToReportImage(const QImage& image) {
  // Converts to non-premultiplied ARGB32, so each pixel is one 32-bit word. ChartImage itself
  // produces the premultiplied format.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  ReportImage picture;
  // A null image, such as a failed conversion, gives the picture exactly as it was constructed.
  if (argb.isNull()) {
    return picture;
  }
  picture.width = argb.width();
  picture.height = argb.height();
  // The product is taken in std::size_t so that width times height cannot overflow int.
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    // Copied one scan line at a time, so the pixels end up row by row with width words in each
    // row.
    const auto* line = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
    std::copy(line, line + picture.width,
              picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width);
  }
  return picture;
}

AmortChartsDialog::AmortChartsDialog(const AmortModel& model, ReportPrinter* printer, QWidget* parent)
    : QDialog(parent), m_model(model), m_printer(printer) {
  setObjectName(QStringLiteral("frmAmortCharts"));
  setWindowTitle(kCaption);

  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("PageControl1"));
  m_tabs->setProperty("helpContext", kTabsHelp);
  // Every chart is built here from the model's figures as they stand, so the dialog does not
  // follow later changes to the model.
  AddChart(AmortChartKind::Amount, QStringLiteral("Allocation by Amount"),
           QStringLiteral("Amount of Payment Allocated to Principal & Interest Per Year"), kAmountChartHelp);
  AddChart(AmortChartKind::Percent, QStringLiteral("Allocation by Percent"),
           QStringLiteral("Interest & Principal as a Percentage of the Payment"), kPercentChartHelp);
  AddChart(AmortChartKind::RunningTotals, QStringLiteral("Running &Totals"),
           QStringLiteral("Cumulative Payment Allocation of Principal & Interest Since Loan Origination"),
           kTotalsChartHelp);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  QPushButton* print =
      AddButton(this, buttons, QStringLiteral("btnPrint"), QStringLiteral("&Print"), kPrintHelp);
  QPushButton* png =
      AddButton(this, buttons, QStringLiteral("btnSavePng"), QStringLiteral("&Save as PNG..."), kSavePngHelp);
  QPushButton* close =
      AddButton(this, buttons, QStringLiteral("btnClose"), QStringLiteral("&Close"), kCloseHelp);
  QPushButton* help = AddButton(this, buttons, QStringLiteral("btnHelp"), QStringLiteral("&Help"), kHelpHelp);
  // All buttons have autoDefault turned off, so Enter triggers Close whichever button has focus.
  close->setDefault(true);
  connect(print, &QPushButton::clicked, this, &AmortChartsDialog::btnPrintClick);
  connect(png, &QPushButton::clicked, this, &AmortChartsDialog::btnSavePngClick);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(help, &QPushButton::clicked, this, [this] { RequestHelpTopic(kAmortChartsHelpTopic, this); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs, 1);
  layout->addLayout(buttons);
  resize(880, 600);
  // Called last, once every widget carrying a helpContext exists.
  InstallDialogFieldHelp(this);
}

QChartView* AmortChartsDialog::AddChart(AmortChartKind kind, const QString& tab, const QString& title,
                                        int helpContext) {
  const std::vector<AmortChartPoint> points = AmortChartPoints(m_model, kind);
  auto* chart = new QChart;
  chart->setTitle(title);
  QFont titleFont = chart->titleFont();
  titleFont.setBold(true);
  // The title is bold and at least 11 pt, and a larger default font is kept.
  titleFont.setPointSizeF(std::max(titleFont.pointSizeF(), 11.0));
  chart->setTitleFont(titleFont);
  QLocale locale;
  locale.setNumberOptions(QLocale::DefaultNumberOptions);  // thousands grouped
  chart->setLocale(locale);
  chart->setLocalizeNumbers(true);
  chart->legend()->setAlignment(Qt::AlignBottom);
  // With no animation the chart is complete at once, so ChartImage never draws a chart midway
  // through a transition.
  chart->setAnimationOptions(QChart::NoAnimation);
  if (kind == AmortChartKind::Percent) {
    FillPercentChart(*chart, points);
  } else {
    // The money axis is titled with the model's currency symbol, for example "Amount ($)". The
    // running-totals kind takes this branch too.
    const QString symbol = QString::fromStdString(m_model.Services().facts.currencySymbol);
    FillBarChart(*chart, points, QStringLiteral("Amount (%1)").arg(symbol));
  }

  auto* view = new QChartView(chart, m_tabs);
  // Names the views chart0, chart1 and so on after the kind's enum value.
  view->setObjectName(QStringLiteral("chart%1").arg(IndexOf(kind)));
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(760, 460);
  view->setProperty("helpContext", helpContext);
  m_tabs->addTab(view, tab);
  m_views[IndexOf(kind)] = view;
  return view;
}

void AmortChartsDialog::Show(QWidget* parent, const AmortModel& model, ReportPrinter* printer) {
  // The dialog lives on the stack only while RunModal runs.
  AmortChartsDialog dialog(model, printer, parent);
  RunModal(dialog);
}

QChartView* AmortChartsDialog::ChartView(AmortChartKind kind) const {
  return m_views[IndexOf(kind)];
}

QChartView* AmortChartsDialog::VisibleChart() const {
  // Null when no tab is current or the current widget is not a chart view; ChartImage then returns
  // a null image.
  return qobject_cast<QChartView*>(m_tabs->currentWidget());
}

QPushButton* AmortChartsDialog::Button(const QString& objectName) const {
  return findChild<QPushButton*>(objectName);
}

QImage AmortChartsDialog::ChartImage(qreal scale) const {
  QChartView* view = VisibleChart();
  if (view == nullptr) {
    return {};
  }
  // A view not yet laid out draws at the size it would take.
  const QSize size = view->size().expandedTo(view->minimumSize());
  // expandedTo takes the larger of each side. A 600x300 view with a minimum of 760x460 is resized
  // and drawn at 760x460.
  if (view->size() != size) {
    view->resize(size);
  }
  // The pixel size is the logical size times scale: 760x460 at kPrintScale 3 is 2280x1380. The
  // device pixel ratio below keeps painting in logical units, so the chart lays out as on screen,
  // only finer.
  QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
  // A failed allocation gives a null image, which SavePng and ToReportImage both treat as no
  // picture.
  if (image.isNull()) {
    return image;
  }
  image.setDevicePixelRatio(scale);
  // White fill, so areas the chart leaves transparent are white in print and in the PNG.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Maps the whole view onto the full logical target rectangle.
  view->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), view->rect());
  painter.end();
  return image;
}

ReportJob AmortChartsDialog::PrintJob() const {
  const ReportImage picture = ToReportImage(ChartImage(kPrintScale));
  // Without a printer the caption uses a default FontSpec.
  const FontSpec font = m_printer != nullptr ? m_printer->Font() : FontSpec{};
  const std::string caption = kCaption.toStdString();
  // The callback captures the picture, font and caption by value, so it does not refer to the
  // dialog once it has been built.
  return {kCaption, SetupFor(ReportKind::AmortizationSchedule),
          [picture, font, caption](ReportCanvas& canvas) {
            canvas.BeginReport();
            canvas.SetFont(font.name, font.size);
            canvas.SetBold(true);
            canvas.PrintCenter(caption, canvas.PageWidth() / 2);
            canvas.SetBold(false);
            canvas.NewLine();
            canvas.NewLine();
            // Without a picture only the caption is printed.
            if (!picture.IsValid()) {
              return;
            }
            // The chart as wide as the margins allow, shorter when the page
            // is not tall enough for it.
            const PageMargins& m = canvas.Margins();
            const double roomWidth = canvas.PageWidth() - m.left - m.right;
            const double roomHeight = canvas.PageHeight() - m.bottom - canvas.LineTop();
            const double aspect = static_cast<double>(picture.height) / picture.width;
            double width = roomWidth;
            double height = width * aspect;
            if (height > roomHeight) {
              height = roomHeight;
              width = height / aspect;
            }
            canvas.PrintImage(picture, m.left + (roomWidth - width) / 2, canvas.LineTop(), width, height);
          }};
}

bool AmortChartsDialog::SavePng(const QString& path) const {
  const QImage image = ChartImage(kPngScale);
  // A null image is not saved, and both that and a failed write return false.
  return !image.isNull() && image.save(path, "PNG");
}

void AmortChartsDialog::btnPrintClick() {
  if (m_printer == nullptr) {
    ShowInformationBox(this, QStringLiteral("Printing is not available in this session."));
    return;
  }
  try {
    // An exception thrown while printing is shown as an error box instead of leaving the slot.
    m_printer->Print(PrintJob(), this);
  } catch (const std::exception& e) {
    ShowErrorBox(this, QString::fromStdString(e.what()));
  }
}

void AmortChartsDialog::btnSavePngClick() {
  // The save dialog opens in the program's data folder.
  const QString folder = QString::fromStdString(m_model.Services().settings.DataPath());
  const QString path = SaveFileDialog(this, QStringLiteral("png"), QStringLiteral("PNG"), folder);
  // An empty path means the user cancelled, and nothing is reported.
  if (path.isEmpty()) {
    return;
  }
  if (!SavePng(path)) {
    ShowErrorBox(this, QStringLiteral("The chart was not saved to %1.").arg(QDir::toNativeSeparators(path)));
  }
}

}  // namespace quandrel
