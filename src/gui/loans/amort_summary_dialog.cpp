/*
 * Implements the summary dialog, plus helpers shared by loan dialogs: saving and restoring dialog
 * positions, adding row buttons and widening figure fields. The dialog keeps an AmortSummaryModel
 * whose Figures record a FieldBinder shows and reads. The constructor seeds the period and date
 * from the last schedule row and loads the saved rates before building the fields and buttons.
 * Editing an input clears m_calculated, which disables Copy and Print until a Calc succeeds. done
 * saves the rates and the position on every close.
 */
#include "gui/loans/amort_summary_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "core/report/report_layouts.h"
#include "gui/calculator/dialog_help.h"
#include "gui/calculator/field_binder.h"
#include "gui/platform/clipboard.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/modal_dialogs.h"
#include "gui/platform/report_printing.h"
#include "gui/widgets/masked_number_edit.h"

namespace quandrel {
namespace {

namespace f = amort_summary_field;

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Label finds a field's label under "l" followed by the field id.
QString Name(std::string_view prefix, std::string_view id) {
  return Q(prefix) + Q(id);
}

// Input fields go into the upper group box; all others go into the figures box.
bool IsInput(const FieldSpec& spec) {
  return spec.kind == FieldKind::Input;
}

}  // namespace

// Does nothing unless positions are restored. The key must be set first, because ValueExists and
// RestorePosition read under the current key. When neither Left nor Top is stored, the dialog is
// not moved.
void RestoreDialogPosition(QWidget& dialog, SettingsStore& settings, std::string_view key) {
  if (!settings.RestorePositions()) {
    return;
  }
  settings.SetCurrentKey(key);
  // Never shown before: it opens where the platform places it.
  if (settings.ValueExists("Left") || settings.ValueExists("Top")) {
    const WindowPosition at = settings.RestorePosition({dialog.x(), dialog.y()});
    dialog.move(at.Left, at.Top);
  }
}

// The key is set before saving, so the position is stored under it.
void SaveDialogPosition(const QWidget& dialog, SettingsStore& settings, std::string_view key) {
  if (settings.SavePositions()) {
    settings.SetCurrentKey(key);
    settings.SavePosition({dialog.x(), dialog.y()});
  }
}

// autoDefault is off, so a button that merely has focus does not take Enter. The dialog is the
// connection's context, so the action is dropped when the dialog is destroyed.
QPushButton* AddRowButton(QDialog& dialog, QHBoxLayout& row, const char* name, const QString& text,
                          std::function<void()> action) {
  auto* button = new QPushButton(text, &dialog);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  row.addWidget(button);
  QObject::connect(button, &QPushButton::clicked, &dialog, std::move(action));
  return button;
}

// Leaves every widget that is not a MaskedNumberEdit as it is. The width is that of
// "($999,999,999.99)" plus 16 pixels.
void FitFigureField(QWidget* field) {
  if (auto* number = qobject_cast<MaskedNumberEdit*>(field)) {
    number->setAlignment(Qt::AlignRight);
    number->setMinimumWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("($999,999,999.99)")) +
                            16);
  }
}

AmortSummaryDialog::AmortSummaryDialog(AmortModel& model, ReportPrinter* printer, QWidget* parent)
    : QDialog(parent), m_model(model), m_printer(printer) {
  setObjectName(QStringLiteral("frmAmortSum"));
  setWindowTitle(Q(kAmortSummaryTitle));
  m_binder = new FieldBinder(model.Services().facts, model.Services().masks, this);

  // The whole loan until the user asks for less.
  if (model.HasSchedule()) {
    // Both values come from the last row, which exists only when HasSchedule is true.
    m_summary.Figures.SetInteger(f::Period, model.Rows().back().Period);
    m_summary.Figures.SetDate(f::Date, model.Rows().back().Date);
  }
  SettingsStore& settings = model.Services().settings;
  m_summary.LoadRates(settings);

  BuildFields();
  BuildButtons();
  // Fields are filled before fieldEdited is connected, so this first showing does not count as an
  // edit.
  m_binder->ShowFrom(m_summary.Figures);
  ShowFigures();
  connect(m_binder, &FieldBinder::fieldEdited, this, [this] { InputsEdited(); });

  // The position is restored after the layout has fixed the dialog's size.
  RestoreDialogPosition(*this, settings, kAmortSummaryKeyName);
  InstallDialogFieldHelp(this);
  Field(f::Period)->setFocus();
}

AmortSummaryDialog::~AmortSummaryDialog() = default;

void AmortSummaryDialog::BuildFields() {
  auto* inputs = new QFormLayout;
  auto* figures = new QFormLayout;
  for (QFormLayout* form : {inputs, figures}) {
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setHorizontalSpacing(12);
  }
  const std::span<const FieldSpec> specs = AmortSummaryFields();
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const FieldSpec& spec = specs[i];
    // The binder makes each widget from its spec; number widgets are then widened for the largest
    // amount.
    QWidget* widget = m_binder->MakeWidget(spec, this);
    FitFigureField(widget);
    QLabel* label = FieldBinder::MakeLabel(spec, Q(spec.caption), widget, this);
    (IsInput(spec) ? inputs : figures)->addRow(label, widget);
  }
  auto* inputBox = new QGroupBox(this);
  inputBox->setLayout(inputs);
  auto* figureBox = new QGroupBox(this);
  figureBox->setLayout(figures);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(inputBox);
  layout->addWidget(figureBox);
  // The dialog takes the size of its contents and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Must run after BuildFields, because the row is appended to the QVBoxLayout that BuildFields
// installs.
void AmortSummaryDialog::BuildButtons() {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  QPushButton* calc = AddRowButton(*this, *row, "btnCalc", QStringLiteral("&Calc"), [this] { Calc(); });
  // Enter runs Calc.
  calc->setDefault(true);
  calc->setToolTip(QStringLiteral("Calculate [Alt][C]"));
  AddRowButton(*this, *row, "btnCopy", QStringLiteral("Cop&y"), [this] {
    Copy();
  })->setToolTip(QStringLiteral("Copy to clipboard."));
  AddRowButton(*this, *row, "btnPrint", QStringLiteral("&Print"), [this] { Print(); });
  AddRowButton(*this, *row, "btnClose", QStringLiteral("Close"), [this] {
    reject();
  })->setToolTip(QStringLiteral("Close [Esc]"));
  AddRowButton(*this, *row, "btnHelp", QStringLiteral("&Help"), [this] {
    RequestHelpTopic(kAmortSummaryHelpTopic, this);
  })->setToolTip(QStringLiteral("Help [F1]"));
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

QWidget* AmortSummaryDialog::Field(std::string_view id) const {
  return m_binder->Widget(id);
}

QLabel* AmortSummaryDialog::Label(std::string_view id) const {
  return findChild<QLabel*>(Name("l", id));
}

QPushButton* AmortSummaryDialog::Button(const QString& objectName) const {
  return findChild<QPushButton*>(objectName);
}

void AmortSummaryDialog::ShowFigures() {
  // The future value of the extra payments has a figure only when there
  // were extra payments through the period.
  const bool extras = m_calculated && m_summary.HasExtraPayments();
  if (auto* fv = qobject_cast<QLineEdit*>(Field(f::ExtraFutureValue)); fv != nullptr && !extras) {
    fv->clear();
  }
  Field(f::ExtraFutureValue)->setEnabled(extras);
  Label(f::ExtraFutureValue)->setEnabled(extras);
  // The date counts only when the period is 0.
  const bool byDate = m_summary.Figures.Integer(f::Period) == 0;
  // Only the label is dimmed; the date field stays editable.
  Label(f::Date)->setEnabled(byDate);
  // Copy and Print follow m_calculated, so they match the inputs shown.
  Button(QStringLiteral("btnCopy"))->setEnabled(m_calculated);
  Button(QStringLiteral("btnPrint"))->setEnabled(m_calculated);
}

// Returns while the binder itself is showing values, so ShowFrom does not discard a fresh result.
// Only the period is read, into a copy, so the date label follows a typed period at once. A period
// that cannot be read leaves the stored one unchanged.
void AmortSummaryDialog::InputsEdited() {
  if (m_binder->Showing()) {
    return;
  }
  // What Copy and Print give must match the inputs shown.
  m_calculated = false;
  CalculationRecord taken = m_summary.Figures;
  try {
    m_binder->ReadField(taken, f::Period);
    m_summary.Figures.SetInteger(f::Period, taken.Integer(f::Period));
  } catch (const std::exception&) {
    // Calc names a field it cannot take.
  }
  ShowFigures();
}

bool AmortSummaryDialog::Calc() {
  // Snapshot used to restore the figures when the calculation itself fails.
  CalculationRecord before = m_summary.Figures;
  try {
    m_binder->ReadInto(m_summary.Figures);
    m_summary.Calculate(m_model);
  } catch (const EFieldInput& e) {
    ShowErrorBox(this, QString::fromStdString(e.what()));
    if (QWidget* field = e.Field()) {
      field->setFocus();
    }
    return false;
  } catch (const std::exception& e) {
    // The inputs typed stay on the page; the figures stay as they were.
    m_summary.Figures = std::move(before);
    ShowErrorBox(this, QString::fromStdString(e.what()));
    return false;
  }
  // Only a successful Calc enables Copy and Print and shows the new figures.
  m_calculated = true;
  m_binder->ShowFrom(m_summary.Figures);
  ShowFigures();
  return true;
}

bool AmortSummaryDialog::Copy() {
  if (!m_calculated) {
    return false;
  }
  // The text uses the masks and locale facts of the model's services.
  SetClipboardText(m_summary.CopyText(m_model.Services().masks, m_model.Services().facts));
  return true;
}

bool AmortSummaryDialog::Print() {
  if (!m_calculated) {
    return false;
  }
  if (m_printer == nullptr) {
    ShowInformationBox(this, QStringLiteral("Printing is not available in this session."));
    return false;
  }
  try {
    // A copy, so the report prints the figures as they are now. The lambda refers to this copy and
    // to services by reference, so those references hold only while this block runs.
    const AmortSummaryModel summary = m_summary;
    const ModelServices& services = m_model.Services();
    // Font and paper width are captured by value.
    const FontSpec font = m_printer->Font();
    const double width = m_printer->PaperWidth();
    ReportJob job{Q(kAmortSummaryTitle), SetupFor(ReportKind::OnePageCalculator),
                  [&summary, &services, font, width](ReportCanvas& canvas) {
                    summary.PrintReport(canvas, font, width, services.masks, services.facts);
                  }};
    m_printer->Print(job, this);
  } catch (const std::exception& e) {
    ShowErrorBox(this, QString::fromStdString(e.what()));
    return false;
  }
  return true;
}

// Runs for Close, Esc and every other path through done. A failed rate save shows its error, but
// the dialog still closes and still saves its position.
void AmortSummaryDialog::done(int result) {
  SettingsStore& settings = m_model.Services().settings;
  try {
    // The rates as the last Calc took them.
    m_summary.SaveRates(settings);
  } catch (const std::exception& e) {
    ShowErrorBox(this, QString::fromStdString(e.what()));
  }
  SaveDialogPosition(*this, settings, kAmortSummaryKeyName);
  QDialog::done(result);
}

void AmortSummaryDialog::Show(QWidget* parent, AmortModel& model, ReportPrinter* printer) {
  AmortSummaryDialog dialog(model, printer, parent);
  RunModal(dialog);
}

}  // namespace quandrel
