#pragma once

// AmortChartsDialog: "Loan Amortization Charts", the yearly charts of a
// calculated loan on three tabs (core/loans/amort_chart_points.h gives the
// figures): the allocation of each year's payment by amount and by percent,
// and the running totals since origination. Print puts the visible chart on
// paper through the program's report printer; "Save as PNG..." writes it as
// a picture file.

#include <QDialog>
#include <QImage>

#include "core/loans/amort_chart_points.h"
#include "core/report/report_canvas.h"
#include "gui/platform/report_printing.h"

class QChartView;
class QPushButton;
class QTabWidget;

namespace quandrel {

class AmortModel;

inline constexpr int kAmortChartsHelpTopic = 3101;

class AmortChartsDialog : public QDialog {
  Q_OBJECT

 public:
  // `printer` may be null: Print then says printing is not available.
  AmortChartsDialog(const AmortModel& model, ReportPrinter* printer, QWidget* parent = nullptr);

  // Shows the charts of the model's schedule modally (RunModal).
  static void Show(QWidget* parent, const AmortModel& model, ReportPrinter* printer);

  QTabWidget* Tabs() const { return m_tabs; }
  // The chart of a tab (AmortChartKind order), and the one shown.
  QChartView* ChartView(AmortChartKind kind) const;
  QChartView* VisibleChart() const;
  // btnPrint, btnSavePng, btnClose, btnHelp.
  QPushButton* Button(const QString& objectName) const;

  // The visible chart drawn at `scale` times its size on screen.
  QImage ChartImage(qreal scale) const;
  // The print job of the visible chart: the caption over the chart,
  // fitted between the margins.
  ReportJob PrintJob() const;
  // Writes the visible chart as a PNG file; false when it cannot be written.
  bool SavePng(const QString& path) const;

  void btnPrintClick();
  void btnSavePngClick();

 private:
  QChartView* AddChart(AmortChartKind kind, const QString& tab, const QString& title, int helpContext);

  const AmortModel& m_model;
  ReportPrinter* m_printer;
  QTabWidget* m_tabs = nullptr;
  QChartView* m_views[3] = {};
};

// The pixels of a picture as a report draws them.
ReportImage ToReportImage(const QImage& image);

}  // namespace quandrel
