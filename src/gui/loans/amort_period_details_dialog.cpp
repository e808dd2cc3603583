/*
 * Edits the loan schedule's rows one period at a time, working on the dialog's own RowList. Shown
 * figures come from PeriodFigures. The five editable values sit in MaskedNumberEdit fields indexed
 * by AmortRowValue, and TakeFields validates them and writes them back through ApplyPeriodEntry.
 * Prior, Next, Copy, the two set-all actions and OK each call TakeFields first and stop if it
 * fails; ShowCurrent then reloads every field from the row now current. Edit hands the model's
 * rows to the dialog and stores the edited rows back into the model only when the dialog is
 * accepted.
 */
#include "gui/loans/amort_period_details_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "gui/calculator/dialog_help.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/modal_dialogs.h"
#include "gui/schedules/value_copy.h"
#include "gui/widgets/date_edit.h"
#include "gui/widgets/masked_number_edit.h"

namespace quandrel {
namespace {

// The topic the Help button requests.
constexpr int kHelpTopic = 3001;
// Field help: the figures from 3003 in their order, then the rest.
constexpr int kFirstFigureContext = 3003;
constexpr int kAccrualEqualsContext = 3020;
constexpr int kCalculatePaymentContext = 3021;
constexpr int kCopyContext = 3022;
constexpr int kPriorContext = 3023;
constexpr int kNextContext = 3024;
// The OK button's field-help context.
constexpr int kOkContext = 3027;
constexpr int kCancelContext = 3028;

// The minimum width of every figure field and shown label.
constexpr int kFigureWidth = 150;

// The figures of the two columns, top to bottom.
constexpr AmortFigure kLeftColumn[] = {
    AmortFigure::Period,   AmortFigure::Date,    AmortFigure::Payment,
    AmortFigure::Extra,    AmortFigure::Advance, AmortFigure::Principal,
    AmortFigure::Interest, AmortFigure::Balance, AmortFigure::AccruedInterest};
// The right column has eight figures, so its rows run 0 to 7, and BuildFigures places the two
// check boxes under it in rows 8 and 9.
constexpr AmortFigure kRightColumn[] = {AmortFigure::Rate,
                                        AmortFigure::AccrualRate,
                                        AmortFigure::PeriodRate,
                                        AmortFigure::DailyRate,
                                        AmortFigure::RunningPayment,
                                        AmortFigure::RunningPrincipal,
                                        AmortFigure::RunningInterest,
                                        AmortFigure::RunningAccruedInterest};

// The figures edited in fields, with the captions' accelerators and the
// object names of the fields and their copy buttons.
struct EditedFigure {
  // The figure the row shows, which decides its place in the grid and its help context.
  AmortFigure figure;
  // The row value the field reads and writes.
  AmortRowValue value;
  const char* caption;
  // The base of the field's object name "oed" + name and of its copy button's "btnCopy" + name.
  const char* name;
};
// TakeFields checks the fields in this order and stops at the first one that does not parse.
constexpr EditedFigure kEdited[] = {
    {AmortFigure::Payment, AmortRowValue::Payment, "Pa&yment:", "Payment"},
    {AmortFigure::Extra, AmortRowValue::Extra, "E&xtra Payment:", "Extra"},
    {AmortFigure::Advance, AmortRowValue::Advance, "Ad&vance:", "Advance"},
    {AmortFigure::Rate, AmortRowValue::Rate, "&Rate (%):", "Rate"},
    {AmortFigure::AccrualRate, AmortRowValue::AccrualRate, "Accr&ual Rate (%):", "AccrualRate"},
};

// Null for the figures that are shown only as labels, and for the date.
const EditedFigure* EditedOf(AmortFigure figure) {
  const auto* found = std::find_if(std::begin(kEdited), std::end(kEdited),
                                   [figure](const EditedFigure& e) { return e.figure == figure; });
  return found == std::end(kEdited) ? nullptr : found;
}

// The search result is dereferenced without an end check, so the value passed in must be one
// listed in kEdited.
const EditedFigure& EditedOf(AmortRowValue value) {
  return *std::find_if(std::begin(kEdited), std::end(kEdited),
                       [value](const EditedFigure& e) { return e.value == value; });
}

// The enum value indexes m_values.
std::size_t Index(AmortRowValue value) {
  return static_cast<std::size_t>(value);
}

// The enum value indexes m_figures and sets the figure's help context.
std::size_t Index(AmortFigure figure) {
  return static_cast<std::size_t>(figure);
}

QString AllCalculateQuestion(bool calculate) {
  return calculate ? QStringLiteral("Set all \"Calculate Payment this Period\" to true (checked).")
                   : QStringLiteral("Set all \"Calculate Payment this Period\" to false (unchecked).");
}

}  // namespace

// current is clamped to the last row: 50 with 12 rows gives 11, and an empty list gives 0.
AmortPeriodDetailsDialog::AmortPeriodDetailsDialog(const ModelServices& services, AmortModel::RowList rows,
                                                   std::size_t current, int periodsPerYear, QWidget* parent)
    : QDialog(parent),
      m_services(services),
      m_rows(std::move(rows)),
      m_current(m_rows.empty() ? 0 : std::min(current, m_rows.size() - 1)),
      m_periodsPerYear(periodsPerYear) {
  setObjectName(QStringLiteral("frmAmortPeriodDetails"));
  setWindowTitle(QStringLiteral("Period Details"));
  // The order matters: BuildFigures installs the dialog's vertical layout that BuildButtons
  // appends to, and creates the fields that ConnectFields wires up.
  BuildFigures();
  BuildButtons();
  ConnectFields();

  // A right-click shows the dialog's actions, which are the two set-all entries added below.
  setContextMenuPolicy(Qt::ActionsContextMenu);
  for (const bool calculate : {true, false}) {
    auto* action = new QAction(calculate ? QStringLiteral("Set All \"Calculate Payment this Period\" On")
                                         : QStringLiteral("Set All \"Calculate Payment this Period\" Off"),
                               this);
    action->setObjectName(calculate ? QStringLiteral("actAllCalculateOn")
                                    : QStringLiteral("actAllCalculateOff"));
    connect(action, &QAction::triggered, this, [this, calculate] { SetAllCalculatePayment(calculate); });
    addAction(action);
  }
  // Runs once every field, check box and button exists, because ShowCurrent writes to all of them.
  ShowCurrent();
  InstallDialogFieldHelp(this);
}

void AmortPeriodDetailsDialog::BuildFigures() {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(5);
  // Grid columns: label 0, field 1, copy button 2, a gap in 3, then the right column in 4 to 6.
  grid->setColumnMinimumWidth(3, 24);  // between the two columns
  const auto place = [this, grid](AmortFigure figure, int row, int column) {
    const EditedFigure* edited = EditedOf(figure);
    // The caption comes from kEdited for edited figures, is "&Date:" for the date and
    // AmortFigureCaption for every other figure.
    const QString caption = edited != nullptr ? QString::fromLatin1(edited->caption)
                            : figure == AmortFigure::Date
                                ? QStringLiteral("&Date:")
                                : QString::fromUtf8(AmortFigureCaption(figure).data(),
                                                    static_cast<int>(AmortFigureCaption(figure).size()));
    auto* label = new QLabel(caption, this);
    grid->addWidget(label, row, column);
    // Example: a figure whose enum value is 2 gets help context 3005.
    const int context = kFirstFigureContext + static_cast<int>(Index(figure));
    QWidget* field = nullptr;
    if (edited != nullptr) {
      // Rate values use the rate mask and every other edited value the currency mask.
      const std::string mask =
          IsRateValue(edited->value) ? m_services.masks.RateMask : m_services.masks.CurrencyMask;
      auto* edit = new MaskedNumberEdit(mask, m_services.facts, this);
      edit->setObjectName(QStringLiteral("oed") + QLatin1String(edited->name));
      edit->setAlignment(Qt::AlignRight);
      edit->setMinimumWidth(kFigureWidth);
      // Only the edited figures get an entry in m_values; the other slots stay as initialised.
      m_values[Index(edited->value)] = edit;
      field = edit;
      auto* copy = new QPushButton(QStringLiteral("Copy..."), this);
      copy->setObjectName(QStringLiteral("btnCopy") + QLatin1String(edited->name));
      copy->setAutoDefault(false);
      copy->setProperty("helpContext", kCopyContext);
      copy->setToolTip(QStringLiteral("Copy this value to a range of periods"));
      const AmortRowValue value = edited->value;
      connect(copy, &QPushButton::clicked, this, [this, value] { Copy(value); });
      grid->addWidget(copy, row, column + 2);
    } else if (figure == AmortFigure::Date) {
      m_date = new DateEdit(this);
      m_date->setObjectName(QStringLiteral("dteDate"));
      m_date->setDatePicture(m_services.masks.DatePicture);
      field = m_date;
    } else {
      auto* shown = new QLabel(this);
      // Shown labels are named "lbl" plus the figure's enum value.
      shown->setObjectName(QStringLiteral("lbl") + QString::number(Index(figure)));
      shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      shown->setFrameShape(QFrame::Panel);
      shown->setFrameShadow(QFrame::Sunken);
      shown->setMinimumWidth(kFigureWidth);
      // The text can be selected for copying but not edited.
      shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
      m_figures[Index(figure)] = shown;
      field = shown;
    }
    field->setProperty("helpContext", context);
    label->setBuddy(field);
    grid->addWidget(field, row, column + 1);
  };
  int row = 0;
  for (const AmortFigure figure : kLeftColumn) {
    place(figure, row++, 0);
  }
  row = 0;
  for (const AmortFigure figure : kRightColumn) {
    place(figure, row++, 4);
  }
  m_accrualEquals = new QCheckBox(QStringLiteral("Accrued Rate Equals Annual Rate"), this);
  m_accrualEquals->setObjectName(QStringLiteral("chkAccrualEqualsRate"));
  m_accrualEquals->setProperty("helpContext", kAccrualEqualsContext);
  m_calculatePayment = new QCheckBox(QStringLiteral("Calculate Payment this Period"), this);
  m_calculatePayment->setObjectName(QStringLiteral("chkCalculatePayment"));
  m_calculatePayment->setProperty("helpContext", kCalculatePaymentContext);
  // The check boxes span the three columns of the right side in rows 8 and 9, below its eighth
  // figure.
  grid->addWidget(m_accrualEquals, row++, 4, 1, 3);
  grid->addWidget(m_calculatePayment, row, 4, 1, 3);

  // Passing this installs the layout on the dialog, and BuildButtons later fetches it through
  // layout().
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addStretch(1);
}

void AmortPeriodDetailsDialog::BuildButtons() {
  auto* buttons = new QHBoxLayout;
  struct Spec {
    const char* name;
    const char* caption;
    int context;
  };
  const Spec specs[] = {{"btnPrior", "&Prior", kPriorContext},
                        {"btnNext", "&Next", kNextContext},
                        {"btnOK", "OK", kOkContext},
                        {"btnCancel", "Cancel", kCancelContext},
                        {"btnHelp", "&Help", 0}};
  for (const Spec& spec : specs) {
    auto* button = new QPushButton(QString::fromLatin1(spec.caption), this);
    button->setObjectName(QString::fromLatin1(spec.name));
    button->setAutoDefault(false);
    // Help has context 0 and so gets no helpContext property.
    if (spec.context != 0) {
      button->setProperty("helpContext", spec.context);
    }
    // The stretch goes before Prior, so the whole row of buttons is pushed to the right. The
    // string_view compares the text, not the pointers.
    if (spec.name == std::string_view("btnPrior")) {
      buttons->addStretch(1);
    }
    buttons->addWidget(button);
  }
  // This cast holds because BuildFigures has already installed a QVBoxLayout on the dialog.
  static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
  Button(QStringLiteral("btnOK"))->setDefault(true);
  connect(Button(QStringLiteral("btnPrior")), &QPushButton::clicked, this, [this] { Prior(); });
  connect(Button(QStringLiteral("btnNext")), &QPushButton::clicked, this, [this] { Next(); });
  connect(Button(QStringLiteral("btnOK")), &QPushButton::clicked, this, &QDialog::accept);
  connect(Button(QStringLiteral("btnCancel")), &QPushButton::clicked, this, &QDialog::reject);
  connect(Button(QStringLiteral("btnHelp")), &QPushButton::clicked, this,
          [this] { RequestHelpTopic(kHelpTopic, this); });
}

void AmortPeriodDetailsDialog::ConnectFields() {
  // A payment the user sets is fixed; an accrual rate of its own is no
  // longer the annual rate. A new rate shows in the accrual rate while the
  // two are kept equal.
  connect(ValueField(AmortRowValue::Payment), &MaskedNumberEdit::valueEdited, this,
          [this] { m_calculatePayment->setChecked(false); });
  connect(ValueField(AmortRowValue::AccrualRate), &MaskedNumberEdit::valueEdited, this,
          [this] { m_accrualEquals->setChecked(false); });
  // The lambda receives the new rate, which is copied into the accrual rate only while the two are
  // kept equal.
  connect(ValueField(AmortRowValue::Rate), &MaskedNumberEdit::valueEdited, this, [this](double rate) {
    if (m_accrualEquals->isChecked()) {
      ValueField(AmortRowValue::AccrualRate)->setValue(rate);
    }
  });
  // clicked, unlike toggled, is not emitted by setChecked, so ShowCurrent loading the box copies
  // nothing.
  connect(m_accrualEquals, &QCheckBox::clicked, this, [this](bool checked) {
    // Nothing is copied when the box is being cleared or when the rate field does not hold a valid
    // number.
    if (const std::optional<double> rate = ValueField(AmortRowValue::Rate)->value(); checked && rate) {
      ValueField(AmortRowValue::AccrualRate)->setValue(*rate);
    }
  });
}

MaskedNumberEdit* AmortPeriodDetailsDialog::ValueField(AmortRowValue what) const {
  return m_values[Index(what)];
}

QLabel* AmortPeriodDetailsDialog::FigureLabel(AmortFigure figure) const {
  return m_figures[Index(figure)];
}

QPushButton* AmortPeriodDetailsDialog::Button(const QString& objectName) const {
  return findChild<QPushButton*>(objectName);
}

void AmortPeriodDetailsDialog::ShowCurrent() {
  // With no rows the fields stay as built.
  if (m_rows.empty()) {
    return;
  }
  const AmortPeriodFigures figures = PeriodFigures(m_rows, m_current, m_services.masks, m_services.facts);
  for (std::size_t i = 0; i < kAmortFigureCount; ++i) {
    // Slots for edited figures and the date have no label and are skipped.
    if (m_figures[i] != nullptr) {
      m_figures[i]->setText(QString::fromStdString(figures.texts[i]));
    }
  }
  const FlexAmortRow& row = m_rows[m_current];
  for (const EditedFigure& edited : kEdited) {
    ValueField(edited.value)->setValue(RowValue(row, edited.value));
  }
  m_date->setDate(row.Date);
  m_accrualEquals->setChecked(figures.accrualEqualsRate);
  m_calculatePayment->setChecked(figures.calculatePayment);
  // The origination row keeps its date, payments and advance.
  const bool payments = m_current > 0;
  // Row 0 is the origination row, so its date, payment, extra and advance are read-only and their
  // copy buttons are disabled.
  m_date->setReadOnly(!payments);
  for (const AmortRowValue value : {AmortRowValue::Payment, AmortRowValue::Extra, AmortRowValue::Advance}) {
    ValueField(value)->setReadOnly(!payments);
    Button(QStringLiteral("btnCopy") + QLatin1String(EditedOf(value).name))->setEnabled(payments);
  }
  // Prior is disabled on the first row and Next on the last.
  Button(QStringLiteral("btnPrior"))->setEnabled(m_current > 0);
  Button(QStringLiteral("btnNext"))->setEnabled(m_current + 1 < m_rows.size());
}

bool AmortPeriodDetailsDialog::TakeFields() {
  if (m_rows.empty()) {
    // With no rows there is nothing to take, and moving or accepting goes ahead.
    return true;
  }
  // The entry starts from the current row, so anything the dialog does not edit keeps its value.
  AmortPeriodEntry entry = PeriodEntryOf(m_rows, m_current);
  for (const EditedFigure& edited : kEdited) {
    MaskedNumberEdit* field = ValueField(edited.value);
    const std::optional<double> value = field->value();
    // The error message strips the accelerator, so "Pa&yment:" reads as "Payment:". Focus moves to
    // the bad field.
    if (!value) {
      QString caption = QString::fromLatin1(edited.caption);
      caption.remove(QLatin1Char('&'));
      ShowErrorBox(this, QStringLiteral("Please enter a valid number for \"%1\".").arg(caption));
      field->setFocus();
      return false;
    }
    // EntryValue gives the entry's slot for this value, which is then assigned.
    EntryValue(entry, edited.value) = *value;
  }
  entry.date = m_date->date();
  entry.accrualEqualsRate = m_accrualEquals->isChecked();
  entry.calculatePayment = m_calculatePayment->isChecked();
  try {
    // If the rows refuse the entry, its message is shown and the dialog stays on the same row with
    // the typed values.
    ApplyPeriodEntry(m_rows, m_current, entry);
  } catch (const std::exception& e) {
    ShowErrorBox(this, QString::fromStdString(e.what()));
    return false;
  }
  return true;
}

bool AmortPeriodDetailsDialog::Prior() {
  // On the first row the target is the row itself, so Prior still takes the fields and redisplays
  // them.
  return MoveTo(m_current > 0 ? m_current - 1 : m_current);
}

bool AmortPeriodDetailsDialog::Next() {
  return MoveTo(m_current + 1 < m_rows.size() ? m_current + 1 : m_current);
}

bool AmortPeriodDetailsDialog::MoveTo(std::size_t row) {
  if (!TakeFields()) {
    return false;
  }
  // The row changes only after the fields were taken, so a refused entry keeps the user on that
  // row.
  m_current = row;
  ShowCurrent();
  return true;
}

bool AmortPeriodDetailsDialog::Copy(AmortRowValue what) {
  if (m_rows.empty() || !TakeFields()) {
    return false;
  }
  // The offered range starts at row 1 or later, never at the origination row, and ends at the last
  // row. From row 0 of 13 rows the offer is 1 to 12.
  const CopyOffer offer{.value = RowValue(m_rows[m_current], what),
                        .increasePercent = 0,
                        .copyFrom = static_cast<std::int32_t>(std::max<std::size_t>(m_current, 1)),
                        .copyTo = static_cast<std::int32_t>(m_rows.size() - 1)};
  // The callback writes the chosen value and yearly increase into the dialog's rows, using the
  // periods per year for the increase.
  const bool copied =
      AskValueCopy(this, m_services, IsRateValue(what) ? CopiedValue::Rate : CopiedValue::Amount, offer,
                   [this, what](double value, double increase, std::int32_t from, std::int32_t to) {
                     CopyPeriodValue(m_rows, what, from, to, value, increase, m_periodsPerYear);
                   });
  // Reloads the fields whether or not a copy was made, because the current row may lie in the
  // copied range.
  ShowCurrent();
  return copied;
}

bool AmortPeriodDetailsDialog::SetAllCalculatePayment(bool calculate) {
  // The fields are taken before asking, so values typed on the current row survive the reload that
  // follows.
  if (!TakeFields() || !AskWarningYesNo(this, AllCalculateQuestion(calculate))) {
    return false;
  }
  // Qualified to call the free function on the rows, not this member of the same name.
  quandrel::SetAllCalculatePayment(m_rows, calculate);
  ShowCurrent();
  return true;
}

void AmortPeriodDetailsDialog::accept() {
  // The dialog closes only if the fields can be taken; otherwise it stays open on the same row.
  if (TakeFields()) {
    QDialog::accept();
  }
}

bool AmortPeriodDetailsDialog::Edit(QWidget* parent, AmortModel& model, std::size_t row) {
  // Without a schedule no dialog is shown and nothing changes.
  if (!model.HasSchedule()) {
    return false;
  }
  // The dialog gets its own list of rows, so Cancel leaves the model untouched.
  AmortPeriodDetailsDialog dialog(model.Services(), model.Rows(), row, AmortPeriodsPerYear(model), parent);
  if (RunModal(dialog) != QDialog::Accepted) {
    return false;
  }
  // Only an accepted dialog replaces the model's rows with the edited ones.
  model.EditableRows() = dialog.Rows();
  return true;
}

}  // namespace quandrel
