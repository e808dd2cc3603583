/*
 * Sends a report job to a printer, a print preview or a PDF file, choosing the path by the job's
 * route and the user's answers. Every path ends in Render, which sets the printer to full-page
 * portrait with zero margins, begins a painter and runs the job's print routine on a
 * ProgressCanvas, so the canvas origin is the paper's corner and only the report's margins apply.
 * WritePdf renders into a ".part" file next to the target and then moves it into place. The
 * settings supply the stored printer name, the paper width and the folder the save dialog opens
 * in. A printer that cannot start, or a PDF that cannot be written, reaches the caller as
 * std::runtime_error.
 */
#include "gui/platform/report_printing.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "gui/platform/file_dialogs.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/qt_report_canvas.h"

namespace quandrel {
namespace {

// The back end's own margins, for the reports that take them.
constexpr PageMargins kDefaultMargins{0.5, 0.5, 0.5, 0.5};

// A canvas that reports each new page to a progress box.
class ProgressCanvas : public QtReportCanvas {
 public:
  // The progress box may be null; pages are then only started on the device.
  ProgressCanvas(QPagedPaintDevice& device, QPainter& painter, QProgressDialog* progress)
      : QtReportCanvas(device, painter), m_progress(progress) {}

 protected:
  // The base call comes first, so the device opens the page before the box reports it; the box's
  // value is the page number itself.
  void StartPage(int number) override {
    QtReportCanvas::StartPage(number);
    if (m_progress != nullptr) {
      m_progress->setLabelText(QStringLiteral("Preparing page %1...").arg(number));
      m_progress->setValue(number);
    }
  }

 private:
  // Not owned here; Render owns the box and it outlives the canvas.
  QProgressDialog* m_progress;
};

// The output-options dialog: where the report goes, on which printer, how
// many copies.
class OutputOptionsDialog : public QDialog {
 public:
  enum class Destination { Preview, Printer, File };

  OutputOptionsDialog(const QString& selectedPrinter, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Output Options"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Send the report to"), this);
    auto* groupLayout = new QVBoxLayout(group);
    m_preview = new QRadioButton(QStringLiteral("&Preview"), group);
    m_printer = new QRadioButton(QStringLiteral("P&rinter"), group);
    m_file = new QRadioButton(QStringLiteral("PDF &file"), group);
    m_preview->setChecked(true);
    groupLayout->addWidget(m_preview);
    groupLayout->addWidget(m_printer);
    groupLayout->addWidget(m_file);
    layout->addWidget(group);

    auto* form = new QFormLayout;
    m_printers = new QComboBox(this);
    m_printers->addItems(QPrinterInfo::availablePrinterNames());
    // A stored name that is not installed falls back to the default printer's entry; if that is
    // missing too, findText gives -1 and no entry is selected.
    const int at = m_printers->findText(selectedPrinter);
    m_printers->setCurrentIndex(at >= 0 ? at : m_printers->findText(QPrinterInfo::defaultPrinterName()));
    m_copies = new QSpinBox(this);
    m_copies->setRange(1, 999);
    form->addRow(QStringLiteral("Pri&nter:"), m_printers);
    form->addRow(QStringLiteral("&Copies:"), m_copies);
    layout->addLayout(form);
    // With no printer installed, the Printer choice and the list are disabled, which leaves
    // Preview and PDF file.
    if (m_printers->count() == 0) {
      m_printer->setEnabled(false);
      m_printers->setEnabled(false);
      m_printers->setPlaceholderText(QStringLiteral("No printer is installed"));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
  }

  // Printer is checked before File, and anything else reads as Preview; the three buttons share
  // one group, so only one of them is checked.
  Destination Chosen() const {
    return m_printer->isChecked() ? Destination::Printer
           : m_file->isChecked()  ? Destination::File
                                  : Destination::Preview;
  }
  QString PrinterName() const { return m_printers->currentText(); }
  int Copies() const { return m_copies->value(); }

 private:
  QRadioButton* m_preview;
  QRadioButton* m_printer;
  QRadioButton* m_file;
  QComboBox* m_printers;
  QSpinBox* m_copies;
};

}  // namespace

ReportPrinter::ReportPrinter(SettingsStore& settings, const PrinterFont& font)
    : m_settings(settings), m_font(font) {}

double ReportPrinter::PaperWidth() const {
  const double width = m_settings.PaperWidth();
  // A value that is not finite or lies outside 2 to 60 inches reads as 8.5; NaN or 0.5 gives 8.5,
  // while 11 stays 11.
  return std::isfinite(width) && width >= 2 && width <= 60 ? width : 8.5;
}

bool ReportPrinter::HasPrinters() {
  return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool ReportPrinter::SelectPrinterByName(QPrinter& printer, const QString& name) {
  // The name is checked first, so an unknown name leaves the printer's current choice untouched.
  if (!QPrinterInfo::availablePrinterNames().contains(name)) {
    return false;
  }
  printer.setPrinterName(name);
  return true;
}

void ReportPrinter::Render(const ReportJob& job, QPrinter& printer, QWidget* progressParent) const {
  // These settings must come before the painter begins, because the canvas reads the page layout
  // in its constructor.
  printer.setFullPage(true);
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
  printer.setDocName(job.title);
  QPainter painter;
  if (!painter.begin(&printer)) {
    throw std::runtime_error("The printer could not be started.");
  }
  std::unique_ptr<QProgressDialog> progress;
  if (progressParent != nullptr) {
    // A range of 0 to 0 makes the box a busy indicator until the canvas sets page values; with a
    // minimum duration of 500 milliseconds, a short job never shows it.
    progress = std::make_unique<QProgressDialog>(QStringLiteral("Preparing the report..."), QString(), 0, 0,
                                                 progressParent);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(500);
  }
  ProgressCanvas canvas(printer, painter, progress.get());
  // The job's own margins are used when it has them, otherwise half an inch on each side.
  canvas.SetMargins(job.setup.margins.value_or(kDefaultMargins));
  job.print(canvas);
  // Ending the painter finishes the document on the device.
  painter.end();
}

void ReportPrinter::WritePdf(const ReportJob& job, const QString& path) const {
  // Rendering goes to a sibling ".part" file, so the target is replaced only after rendering has
  // returned.
  const QString partial = path + QStringLiteral(".part");
  {
    // The printer lives only in this block, so it is destroyed, and its output closed, before the
    // file is checked and renamed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setOutputFileName(partial);
    Render(job, printer, nullptr);
  }
  if (!QFileInfo::exists(partial)) {
    throw std::runtime_error("The PDF file could not be written.");
  }
  // The old target is removed first because QFile::rename does not overwrite an existing file.
  QFile::remove(path);
  if (!QFile::rename(partial, path)) {
    // If the rename fails, the partial file is deleted before the error is thrown.
    QFile::remove(partial);
    throw std::runtime_error("The PDF file could not be written.");
  }
}

void ReportPrinter::OfferPdf(const ReportJob& job, QWidget* parent, const QString& why) {
  ShowInformationBox(parent, why + QStringLiteral("\nThe report can be saved as a PDF file instead."));
  const QString file = SaveFileDialog(parent, QStringLiteral("pdf"), QStringLiteral("PDF files (*.pdf)"),
                                      QString::fromStdString(m_settings.DataPath()));
  // An empty name means the save dialog was cancelled, and nothing is written.
  if (!file.isEmpty()) {
    WritePdf(job, file);
  }
}

void ReportPrinter::PrintDirect(const ReportJob& job, QWidget* parent) {
  if (!HasPrinters()) {
    OfferPdf(job, parent, QStringLiteral("No printer is installed on this computer."));
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  // A stored printer that no longer exists leaves the system's default.
  SelectPrinterByName(printer, QString::fromStdString(m_settings.SelectedPrinter()));
  // Direct printing always prints a single copy.
  printer.setCopyCount(1);
  // Passing the parent gives the job a window-modal progress box.
  Render(job, printer, parent);
}

void ReportPrinter::PrintWithOptions(const ReportJob& job, QWidget* parent) {
  OutputOptionsDialog options(QString::fromStdString(m_settings.SelectedPrinter()), parent);
  // Cancel ends here, and nothing is printed or written.
  if (options.exec() != QDialog::Accepted) {
    return;
  }
  switch (options.Chosen()) {
    case OutputOptionsDialog::Destination::Preview: {
      QPrinter printer(QPrinter::HighResolution);
      SelectPrinterByName(printer, options.PrinterName());
      printer.setCopyCount(options.Copies());
      QPrintPreviewDialog preview(&printer, parent);
      preview.setWindowTitle(job.title);
      // The preview emits paintRequested whenever it needs pages, and each time the job is
      // rendered again into the preview's printer without a progress box; the reference to the job
      // stays valid because exec returns before this function does.
      QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                       [&](QPrinter* target) { Render(job, *target, nullptr); });
      preview.exec();
      break;
    }
    case OutputOptionsDialog::Destination::Printer: {
      QPrinter printer(QPrinter::HighResolution);
      SelectPrinterByName(printer, options.PrinterName());
      printer.setCopyCount(options.Copies());
      Render(job, printer, parent);
      break;
    }
    case OutputOptionsDialog::Destination::File: {
      const QString file = SaveFileDialog(parent, QStringLiteral("pdf"), QStringLiteral("PDF files (*.pdf)"),
                                          QString::fromStdString(m_settings.DataPath()));
      if (!file.isEmpty()) {
        WritePdf(job, file);
      }
      break;
    }
  }
}

void ReportPrinter::Print(const ReportJob& job, QWidget* parent) {
  if (job.setup.route == ReportRoute::Direct) {
    PrintDirect(job, parent);
  } else {
    PrintWithOptions(job, parent);
  }
}

}  // namespace quandrel
