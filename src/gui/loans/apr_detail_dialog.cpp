/*
 * Shows a loan's APR detail figures in a two-column form and lets the user copy or print them.
 * Show computes the APR on the model and hands its detail figures to the constructor. The
 * constructor builds one widget per figure through a FieldBinder, walking kPairs, then adds the
 * button row and fills the widgets from the figures. Print wraps the static PrintReport in a
 * report job, and PrintReport walks the same kPairs, so the screen and the page list the figures
 * in the same order. BuildFields must run before BuildButtons, because BuildButtons appends to the
 * vertical layout that BuildFields installs.
 */
#include "gui/loans/apr_detail_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <exception>
#include <utility>

#include "core/calculator/text_lines.h"
#include "core/report/report_layouts.h"
#include "gui/calculator/dialog_help.h"
#include "gui/calculator/field_binder.h"
#include "gui/loans/amort_summary_dialog.h"
#include "gui/platform/clipboard.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/modal_dialogs.h"
#include "gui/platform/report_printing.h"
#include "gui/widgets/masked_number_edit.h"

namespace quandrel {
namespace {

namespace d = apr_detail_field;

// Passes the view's explicit length to fromUtf8, so the text need not be null-terminated and may
// hold embedded nulls.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The two columns, pair by pair, as Copy writes them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kPairs{{
    {d::LoanAmount, d::TotalOfPayments},
    {d::OneTimeFees, d::OriginationDate},
    {d::Points, d::FirstPaymentDate},
    {d::NetAmountFinanced, d::DaysToFirstPayment},
    {d::OddDaysInterest, d::OddDays},
    {d::TotalFinanceCharge, d::UnitPeriodsToFirst},
    {d::FirstPayment, d::FractionalPeriod},
    {d::RegularPayment, d::LastPaymentDate},
    {d::LastPayment, d::DaysToMaturity},
    {d::BalloonInterest, d::PaymentsPerYear},
    {d::BalloonPrincipal, d::RegularPeriods},
    {d::BalloonTotal, d::BalloonAt},
    {d::QuotedRate, d::DisclosedRate},
}};

// A figure's value as the report writes it: money with the locale's money
// form, dates in the date picture, counts whole, rates to four places.
std::string ValueText(const CalculationRecord& figures, std::string_view id, const FieldMasks& masks,
                      const LocaleFacts& facts) {
  // The type is checked before the mask, so a Date or Int32 field keeps its own pattern even if it
  // carries a money mask. Everything else, such as the rates, falls through to the four-place
  // default.
  const FieldSpec& spec = figures.Spec(id);
  std::string_view pattern = "%.4n";
  if (spec.type == FieldType::Date) {
    pattern = "%s";
  } else if (spec.type == FieldType::Int32) {
    pattern = "%d";
  } else if (spec.maskKind == MaskedField::Money) {
    pattern = "%m";
  }
  // Formats one line holding only this figure's value, using the report's masks and locale.
  return BuildLine(Line(pattern, Value(id)), figures, masks, facts);
}

}  // namespace

// m_services is kept by reference, so the services must outlive the dialog. The detail is moved in
// and is not refreshed afterwards.
AprDetailDialog::AprDetailDialog(const ModelServices& services, AprDetailModel detail, ReportPrinter* printer,
                                 QWidget* parent)
    : QDialog(parent), m_services(services), m_detail(std::move(detail)), m_printer(printer) {
  setObjectName(QStringLiteral("frmAprDetail"));
  setWindowTitle(Q(m_detail.Title));
  setProperty("helpContext", kAprDetailHelpTopic);
  // The binder is parented to the dialog, so Qt deletes it along with the dialog.
  m_binder = new FieldBinder(services.facts, services.masks, this);
  BuildFields();
  BuildButtons();
  // This must follow BuildFields, since ShowFrom fills the widgets that MakeWidget created there.
  m_binder->ShowFrom(m_detail.Figures);
  RestoreDialogPosition(*this, services.settings, kAprDetailKeyName);
  InstallDialogFieldHelp(this);
  // Close takes the initial focus because the figure widgets are click-focus only and never
  // receive focus through Tab.
  Button(QStringLiteral("btnClose"))->setFocus();
}

void AprDetailDialog::BuildFields() {
  auto* columns = new QHBoxLayout;
  // forms[0] holds the left column of each pair and forms[1] the right.
  std::array<QFormLayout*, 2> forms{new QFormLayout, new QFormLayout};
  for (QFormLayout* form : forms) {
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setHorizontalSpacing(12);
    columns->addLayout(form);
  }
  // Index 1 lies between the two forms added above, so the 18-pixel gap separates the columns.
  columns->insertSpacing(1, 18);
  const auto add = [this](QFormLayout* form, std::string_view id) {
    const FieldSpec& spec = m_detail.Figures.Spec(id);
    QWidget* widget = m_binder->MakeWidget(spec, this);
    FitFigureField(widget);
    widget->setFocusPolicy(Qt::ClickFocus);
    form->addRow(FieldBinder::MakeLabel(spec, Q(spec.caption), widget, this), widget);
  };
  // Each pair adds one row to each form, so both columns get 13 rows and stay level.
  for (const auto& [left, right] : kPairs) {
    add(forms[0], left);
    add(forms[1], right);
  }
  auto* box = new QGroupBox(this);
  box->setLayout(columns);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  // SetFixedSize ties the dialog's size to its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AprDetailDialog::BuildButtons() {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  AddRowButton(*this, *row, "btnPrint", QStringLiteral("&Print"), [this] { Print(); });
  AddRowButton(*this, *row, "btnCopy", QStringLiteral("Cop&y"), [this] {
    Copy();
  })->setToolTip(QStringLiteral("Copy to clipboard."));
  AddRowButton(*this, *row, "btnHelp", QStringLiteral("&Help"), [this] {
    RequestHelpTopic(kAprDetailHelpTopic, this);
  })->setToolTip(QStringLiteral("Help [F1]"));
  // Close rejects rather than accepts. Either way the dialog passes through done and its position
  // is saved.
  QPushButton* close = AddRowButton(*this, *row, "btnClose", QStringLiteral("Close"), [this] { reject(); });
  close->setDefault(true);
  close->setToolTip(QStringLiteral("Close [Esc]"));
  // The cast relies on BuildFields having made a QVBoxLayout the dialog's layout. Called earlier,
  // layout() would not be that layout.
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

QWidget* AprDetailDialog::Field(std::string_view id) const {
  return m_binder->Widget(id);
}

QLabel* AprDetailDialog::Label(std::string_view id) const {
  // Looks the label up by the object name "l" followed by the id, and returns null when no such
  // child exists.
  return findChild<QLabel*>(QStringLiteral("l") + Q(id));
}

QPushButton* AprDetailDialog::Button(const QString& objectName) const {
  return findChild<QPushButton*>(objectName);
}

void AprDetailDialog::Copy() {
  SetClipboardText(m_detail.CopyText(m_services.masks, m_services.facts));
}

bool AprDetailDialog::Print() {
  // Without a printer the user gets an information box and the result is false; nothing is
  // printed.
  if (m_printer == nullptr) {
    ShowInformationBox(this, QStringLiteral("Printing is not available in this session."));
    return false;
  }
  try {
    // The font is read once and captured by value, so the callback does not go back to the printer
    // for it.
    const FontSpec font = m_printer->Font();
    ReportJob job{Q(m_detail.Title), SetupFor(ReportKind::FutureValueCalc),
                  [this, font](ReportCanvas& canvas) {
                    PrintReport(m_detail, canvas, font, m_services.masks, m_services.facts);
                  }};
    m_printer->Print(job, this);
  } catch (const std::exception& e) {
    ShowErrorBox(this, QString::fromStdString(e.what()));
    return false;
  }
  return true;
}

void AprDetailDialog::PrintReport(const AprDetailModel& detail, ReportCanvas& canvas, const FontSpec& font,
                                  const FieldMasks& masks, const LocaleFacts& facts) {
  // BeginReport is called only while the canvas is still on page zero, so a canvas that has
  // already begun is not restarted.
  if (canvas.PageNumber() == 0) {
    canvas.BeginReport();
  }
  canvas.SetFont(font.name, font.size);
  canvas.SetBold(true);
  canvas.PrintCenter(detail.Title, 4.25);
  canvas.SetBold(false);
  // The first NewLine ends the title line and the next two leave the blank lines.
  canvas.NewLine();
  canvas.NewLine();
  canvas.NewLine();
  const CalculationRecord& figures = detail.Figures;
  for (const auto& [left, right] : kPairs) {
    canvas.PrintLeft(figures.Spec(left).CopyLabel(), 0.75);
    canvas.PrintRight(ValueText(figures, left, masks, facts), 4.0);
    canvas.PrintLeft(figures.Spec(right).CopyLabel(), 4.5);
    canvas.PrintRight(ValueText(figures, right, masks, facts), 7.5);
    canvas.NewLine();
  }
}

// Overriding done saves the position on accept and reject alike, including Esc and the Close
// button.
void AprDetailDialog::done(int result) {
  SaveDialogPosition(*this, m_services.settings, kAprDetailKeyName);
  QDialog::done(result);
}

void AprDetailDialog::Show(QWidget* parent, AmortModel& model, ReportPrinter* printer) {
  model.ComputeApr();  // 410 reaches the caller before anything is shown
  // The dialog is built from AprDetail only after ComputeApr has run, so it shows the freshly
  // computed figures.
  AprDetailDialog dialog(model.Services(), model.AprDetail(), printer, parent);
  RunModal(dialog);
}

}  // namespace quandrel
