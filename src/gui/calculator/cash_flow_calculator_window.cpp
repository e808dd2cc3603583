/*
 * Runs the cash-flow calculator: a grid window with the calculation fields on the left and an
 * editable grid of the model's dated amounts on the right, a File menu, Save and Load buttons and
 * a Clear cash flows item. Edits to the total periods, the frequency and the initial date come
 * through FieldEdited to handlers that check or confirm the change, write the field into the
 * record, let the model rebuild its entries and redraw the grid. Before Calc and Save, TakePage
 * commits an open grid cell, checks the period count, takes the fields and rebuilds the grid for a
 * periods or date change that no field-left signal has handled. m_gridDate holds the initial date
 * RefreshGrid last drew the grid for. The grid's options follow the model after opening, on Reset
 * and on leaving the Options page.
 */
#include "gui/calculator/cash_flow_calculator_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <cmath>
#include <filesystem>

#include "core/foundation/masks.h"
#include "gui/calculator/cash_flow_table_model.h"
#include "gui/platform/app_title.h"
#include "gui/platform/clipboard.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/report_printing.h"
#include "gui/widgets/cash_flow_grid.h"
#include "gui/widgets/date_edit.h"
#include "gui/widgets/masked_number_edit.h"

namespace quandrel {
namespace {

namespace o = cash_flow_option;

// The designed widths of the grid's columns, in pixels.
constexpr int kColumnWidths[CashFlowTableModel::kColumns] = {45, 70, 125, 58, 68, 139};

// Both questions go to AskWarningYesNo; a No to the frequency question puts the previous frequency
// back on the page.
constexpr const char* kFrequencyQuestion = "Changing the frequency will clear all amounts.\n\r\n\rContinue?";
constexpr const char* kClearQuestion = "This will reset cash flows to '0'.\n\r\n\rContinue?";

// Converts with the view's size, so a view not ending in a NUL is read only up to its length.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// ---- The window ----------------------------------------------------------------

CashFlowCalculatorWindow::CashFlowCalculatorWindow(std::unique_ptr<CashFlowCalculatorModel> model,
                                                   CalculatorContext& context, QWidget* parent)
    : GridCalculatorWindow(std::move(model), context, parent), m_context(context) {
  // Save lands after btnPrint (the default) and Load after btnSave, so the row reads Print, Save,
  // Load.
  BuildMenus();
  AddButton("btnSave", QStringLiteral("&Save"), QStringLiteral("Save data [Alt][S]"),
            [this] { SaveWithDialog(); });
  AddButton(
      "btnLoad", QStringLiteral("&Load"), QStringLiteral("Load data from disk [Alt][L]"),
      [this] { LoadWithDialog(); }, "btnSave");
}

// Each cast takes the widget laid out for the field to be of that class; FieldWidget searches the
// calculation fields first, then the Options page's, which is how the two option ids below reach
// the Options page's check boxes.
MaskedNumberEdit* CashFlowCalculatorWindow::PeriodsField() const {
  return static_cast<MaskedNumberEdit*>(FieldWidget(Flows().totalPeriods));
}
QComboBox* CashFlowCalculatorWindow::FrequencyField() const {
  return static_cast<QComboBox*>(FieldWidget(Flows().frequency));
}
DateEdit* CashFlowCalculatorWindow::InitialDateField() const {
  return static_cast<DateEdit*>(FieldWidget(Flows().initialDate));
}
QCheckBox* CashFlowCalculatorWindow::ExactDaysBox() const {
  return static_cast<QCheckBox*>(FieldWidget(o::UseExactDays));
}
QCheckBox* CashFlowCalculatorWindow::CopyPriorBox() const {
  return static_cast<QCheckBox*>(FieldWidget(o::CopyPriorCell));
}
// The constructor only accepts a CashFlowCalculatorModel, which makes this downcast of Model()
// hold.
const CashFlowFieldIds& CashFlowCalculatorWindow::Flows() const {
  return static_cast<const CashFlowCalculatorModel&>(Model()).Ids();
}

void CashFlowCalculatorWindow::BuildMenus() {
  QMenu* file = MenuBar()->addMenu(QStringLiteral("File"));
  // Per AddMenuAction, these keys take over from the window's own key for the same action, as
  // Ctrl+P does for Print.
  AddMenuAction(file, "mnuLoad", QStringLiteral("&Load..."), QKeySequence(Qt::CTRL | Qt::Key_L),
                [this] { LoadWithDialog(); });
  AddMenuAction(file, "mnuSave", QStringLiteral("&Save..."), QKeySequence(Qt::CTRL | Qt::Key_S),
                [this] { SaveWithDialog(); });
  AddMenuAction(file, "mnuPrint", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P),
                [this] { PrintNow(); });
  file->addSeparator();
  // Esc closes the window as in every calculator; the item only shows it, so
  // that Esc in a grid cell still cancels the cell's edit.
  AddMenuAction(file, "mnuExit", QStringLiteral("E&xit\tEsc"), {}, [this] { close(); });

  PreferencesMenu();
  // Sits directly on the menu bar as an item of its own, not inside a menu.
  m_clearAction =
      MenuBar()->addAction(QStringLiteral("Clear cash flows..."), this, [this] { ClearCashFlows(); });
  m_clearAction->setObjectName(QStringLiteral("mnuClearCashFlows"));
}

void CashFlowCalculatorWindow::BuildPage(int index, QWidget* page) {
  // Any page built here gets the same layout.
  static_cast<void>(index);
  auto* row = new QHBoxLayout(page);
  row->setSpacing(16);
  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(12);
  fields->setVerticalSpacing(6);
  const int rows = LayOutFields(Model().Calculation.Fields(), fields, 0, page);
  // The stretch row below the last field keeps the fields at the top as the grid grows taller.
  fields->setRowStretch(rows, 1);
  row->addLayout(fields);

  // Parented to the window, so Qt deletes it with the window; it reads the model's entries
  // directly.
  m_gridModel = new CashFlowTableModel(CashFlowModel().Entries(), this);
  CashFlowGrid* grid = MakeGrid(m_gridModel, page);
  grid->setObjectName(QStringLiteral("tblCashFlows"));
  // The local replacement mask for dates when one is set, otherwise the designed picture.
  grid->setDatePicture(Model()
                           .Services()
                           .masks.ReplacementMask(MaskedField::Date)
                           .value_or(std::string(kDesignedDatePicture)));
  // At least 18 rows of the default row height are visible.
  grid->setMinimumHeight(18 * grid->verticalHeader()->defaultSectionSize());
  row->addWidget(grid, 1);
}

void CashFlowCalculatorWindow::AfterOpen() {
  // The opening rule (the "Last" file, another window's values or the
  // defaults) has filled the model and the page; the grid follows them.
  ApplyGridOptions();
  // Grid options first, so the base's AfterOpen sees the grid already set up.
  GridCalculatorWindow::AfterOpen();
}

std::span<const int> CashFlowCalculatorWindow::ColumnWidths() const {
  return kColumnWidths;
}

void CashFlowCalculatorWindow::ApplyGridOptions() {
  const CashFlowCalculatorModel& model = CashFlowModel();
  // Dates can be typed into the grid only while exact days are used.
  m_gridModel->SetDatesEditable(model.UseExactDays());
  Grid()->setCopyPriorIfZero(model.CopyPriorCell());
}

void CashFlowCalculatorWindow::RefreshGrid() {
  // TakePage and InitialDateEdited compare the record's date with this to decide whether the grid
  // must be rebuilt.
  m_gridDate = Model().Calculation.Date(Flows().initialDate);
  m_gridModel->Refresh();
}

void CashFlowCalculatorWindow::CheckTotalPeriods() {
  const std::optional<double> typed = PeriodsField()->value();
  // An empty field passes here; the field transfer that follows reports it.
  if (!typed) {
    return;  // the field transfer names the field
  }
  // The typed value is rounded to a count (12.4 becomes 12) and any problem the model names is
  // thrown as an input error on the periods field.
  if (const auto problem = TotalPeriodsProblem(std::llround(*typed))) {
    throw EFieldInput(*problem, PeriodsField());
  }
}

void CashFlowCalculatorWindow::TakePage() {
  // The open cell first so its value is kept, and the count checked before FormToCalculation
  // writes it into the record.
  TakeOpenCell();
  CheckTotalPeriods();
  FormToCalculation();
  // A field changed but not left (Alt+C in it) still rebuilds the grid.
  CashFlowCalculatorModel& model = CashFlowModel();
  const CalculationRecord& record = model.Calculation;
  const bool periodsChanged = record.Integer(Flows().totalPeriods) != model.Entries().Count();
  const bool dateChanged = record.Date(Flows().initialDate) != m_gridDate;
  // A periods change wins: when both changed only PeriodsChanged runs. Record 24 periods against
  // 12 entries calls PeriodsChanged.
  if (periodsChanged) {
    model.PeriodsChanged();
  } else if (dateChanged) {
    model.InitialDateChanged();
  }
  if (periodsChanged || dateChanged) {
    ShowGrid();
  }
  // Runs on every take, changed or not.
  model.RebuildCashFlowList();
}

void CashFlowCalculatorWindow::Calculate() {
  CashFlowCalculatorModel& model = CashFlowModel();
  TakePage();
  const auto showResults = [this, &model] {
    ShowCalculation();
    if (model.NoNegativeFlowFound()) {
      ShowInformationBox(this, QString::fromStdString(model.NoNegativeFlowNote()));
    }
  };
  // The results are shown either way; the rethrow lets RunGuarded end the action with the error
  // box.
  try {
    model.Calculate();
  } catch (...) {
    showResults();  // the totals stay visible, the result is 0
    throw;
  }
  showResults();
  // Only a successful Calc points the launcher's last-calculated record at this window's.
  m_context.openWindows.SetLastCalculated(KeyName(), &model.Calculation);
}

void CashFlowCalculatorWindow::Reset() {
  // The open cell edit is dropped, not taken, since the values are about to be reset.
  Grid()->cancelEditing();
  // The publisher's values, the stored options, then the opening rule; the
  // page and the grid follow even when the stored values could not be read.
  const auto follow = [this] {
    OptionsToForm();
    ShowCalculation();
    ApplyGridOptions();
    ShowGrid();
  };
  try {
    Model().Reset();
  } catch (...) {
    follow();
    throw;
  }
  follow();
}

bool CashFlowCalculatorWindow::SaveTo(const QString& path) {
  // The page is taken again inside the guard, so SaveTo called alone also saves what is on screen;
  // the status note lasts five seconds.
  return RunGuarded([this, &path] {
    TakePage();
    CashFlowModel().SaveToFile(PathOfChosenFile(path));
    StatusBar()->showMessage(QStringLiteral("Saved to %1").arg(path), 5000);
  });
}

void CashFlowCalculatorWindow::SaveWithDialog() {
  // The page first: a value the model cannot take stops before the dialog.
  if (!RunGuarded([this] { TakePage(); })) {
    return;
  }
  const CashFlowFileSpec& spec = CashFlowModel().FileSpec();
  const QString path = SaveFileDialog(this, Q(spec.extension), Q(spec.saveFilter),
                                      QString::fromStdString(CashFlowModel().DataFolder()));
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) {
    return;
  }
  // The folder is remembered before saving, so it is kept even when the save then fails.
  CashFlowModel().RememberDataFolder(PathOfChosenFile(path));
  SaveTo(path);
}

bool CashFlowCalculatorWindow::LoadFrom(const QString& path) {
  // An open cell edit is taken first, or dropped when it holds no value.
  if (!Grid()->finishEditing()) {
    Grid()->cancelEditing();
  }
  const bool loaded = RunGuarded([this, &path] { CashFlowModel().LoadFromFile(PathOfChosenFile(path)); });
  // A failed load changed nothing in the model, and the page keeps what was
  // typed on it.
  if (loaded) {
    ShowCalculation();
    StatusBar()->showMessage(QStringLiteral("Loaded %1").arg(path), 5000);
  }
  return loaded;
}

void CashFlowCalculatorWindow::LoadWithDialog() {
  // Unlike saving, nothing is taken from the page before a load.
  const CashFlowFileSpec& spec = CashFlowModel().FileSpec();
  const QString path = OpenFileDialog(this, Q(spec.loadFilter), Q(spec.extension),
                                      QString::fromStdString(CashFlowModel().DataFolder()));
  if (path.isEmpty()) {
    return;
  }
  CashFlowModel().RememberDataFolder(PathOfChosenFile(path));
  LoadFrom(path);
}

void CashFlowCalculatorWindow::ClearCashFlows() {
  // The open cell is committed before the question is asked.
  Grid()->finishEditing();
  if (!AskWarningYesNo(this, QString::fromLatin1(kClearQuestion))) {
    return;
  }
  // Only a Yes clears the amounts and redraws the grid.
  CashFlowModel().ClearCashFlows();
  ShowGrid();
}

// Other fields get no handling here, and the base's linked-field rule is not called for them.
void CashFlowCalculatorWindow::FieldEdited(std::string_view id) {
  if (id == Flows().totalPeriods) {
    PeriodsEdited();
  } else if (id == Flows().frequency) {
    FrequencyChosen();
  } else if (id == Flows().initialDate) {
    InitialDateEdited();
  }
}

void CashFlowCalculatorWindow::PeriodsEdited() {
  RunGuarded([this] {
    const std::optional<double> typed = PeriodsField()->value();
    if (!typed) {
      return;
    }
    if (const auto problem = TotalPeriodsProblem(std::llround(*typed))) {
      // The field gets the record's count back before the error, so it never keeps a rejected
      // count.
      RecordToField(Flows().totalPeriods);  // the field never keeps a count it cannot hold
      throw EFieldInput(*problem, PeriodsField());
    }
    FieldToRecord(Flows().totalPeriods);
    CashFlowCalculatorModel& model = CashFlowModel();
    // Retyping the count the existing entries already have (12 over 12) leaves the grid alone.
    if (model.Entries().Exists() &&
        model.Calculation.Integer(Flows().totalPeriods) == model.Entries().Count()) {
      return;
    }
    model.FieldChanged(Flows().totalPeriods);
    ShowGrid();
  });
}

void CashFlowCalculatorWindow::FrequencyChosen() {
  RunGuarded([this] {
    CashFlowCalculatorModel& model = CashFlowModel();
    // Choosing the frequency already stored does nothing and asks nothing.
    if (FrequencyField()->currentIndex() == model.Calculation.Choice(Flows().frequency)) {
      return;
    }
    // The model decides whether the change needs the user's confirmation.
    if (model.FrequencyChangeNeedsConfirmation() &&
        !AskWarningYesNo(this, QString::fromLatin1(kFrequencyQuestion))) {
      RecordToField(Flows().frequency);  // No: the previous frequency, everything kept
      return;
    }
    FieldToRecord(Flows().frequency);
    model.FieldChanged(Flows().frequency);
    ShowGrid();
  });
}

void CashFlowCalculatorWindow::InitialDateEdited() {
  RunGuarded([this] {
    // A date that cannot be read is not taken into the record.
    if (InitialDateField()->date() == BadDate) {
      return;
    }
    FieldToRecord(Flows().initialDate);
    CashFlowCalculatorModel& model = CashFlowModel();
    // An unchanged date over existing entries leaves the grid alone.
    if (model.Entries().Exists() && model.Calculation.Date(Flows().initialDate) == m_gridDate) {
      return;
    }
    model.FieldChanged(Flows().initialDate);
    ShowGrid();
  });
}

void CashFlowCalculatorWindow::OptionsPageLeft() {
  // The options were just taken and written; the grid follows them.
  ApplyGridOptions();
  const bool exactDays = CashFlowModel().UseExactDays();
  // The cursor goes to the first row's date column when exact days are used, otherwise to its
  // amount column.
  Grid()->goToCell(0, exactDays ? CashFlowTableModel::DatePart : CashFlowTableModel::AmountPart);
  Grid()->setFocus();
}

}  // namespace quandrel
