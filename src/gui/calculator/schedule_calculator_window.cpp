/*
 * Extends the calculator window with a Schedule page at index kSchedulePage. Its SchedulePanel is
 * created in BuildPage, and the grid, year tabs and totals accessors return null until then. The
 * constructor inserts that page and adds the Schedule button, the CSV export action and a disabled
 * Navigate menu, whose five actions are wired to the year tabs when the page is built. FollowPage
 * keeps the Calc caption, the Schedule button and every schedule menu in step with the page shown.
 * Calculate and Print branch on that page, and ShowCalculation refreshes the rows after the base
 * class shows the results.
 */
#include "gui/calculator/schedule_calculator_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/calculator/account_info_dialog.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/report_printing.h"
#include "gui/widgets/schedule_panel.h"
#include "gui/widgets/year_tabs.h"

namespace quandrel {
namespace {

// The Calc button reads kCalcCaption on the Calculator page and kInputsCaption on every other
// page.
constexpr const char* kCalcCaption = "&Calc";
constexpr const char* kInputsCaption = "&Inputs...";

}  // namespace

ScheduleCalculatorWindow::ScheduleCalculatorWindow(std::unique_ptr<CalculatorModel> model,
                                                   CalculatorContext& context, QWidget* parent)
    : CalculatorWindow(std::move(model), context, parent) {
  auto* schedulePage = new QWidget;
  schedulePage->setObjectName(QStringLiteral("tsSchedule"));
  Pages()->insertTab(kSchedulePage, schedulePage, QStringLiteral("Schedule"));

  // The button is found again by its name in FollowPage, which enables it only on page 0.
  AddButton(
      "btnSchedule", QStringLiteral("Sc&hedule"), QStringLiteral("Change view between schedule and inputs."),
      [this] { ShowScheduleNow(); }, "btnCalc");

  AddExportCsvAction(QStringLiteral("&Export Schedule (CSV)..."));

  m_navigate = AddScheduleMenu(QStringLiteral("&Navigate"), "mnuNavigate");
  // The order matters: BuildSchedulePage connects these actions by index, 0 to 4, to ShowAll,
  // First, Prior, Next and Last.
  const std::pair<const char*, const char*> moves[] = {{"&All", "mnuAll"},
                                                       {"&First", "mnuFirst"},
                                                       {"&Prior", "mnuPrior"},
                                                       {"&Next", "mnuNext"},
                                                       {"&Last", "mnuLast"}};
  for (const auto& [text, name] : moves) {
    QAction* action = m_navigate->addAction(QString::fromLatin1(text));
    action->setObjectName(QString::fromLatin1(name));
  }
}

QMenu* ScheduleCalculatorWindow::AddScheduleMenu(const QString& title, const char* objectName) {
  QMenu* menu = MenuBar()->addMenu(title);
  menu->setObjectName(QString::fromLatin1(objectName));
  // The menu stays disabled until FollowPage sees the Schedule page. It is remembered so that
  // every schedule menu is toggled together.
  menu->setEnabled(false);
  m_scheduleMenus.push_back(menu);
  return menu;
}

// Each panel accessor returns null until BuildSchedulePage has created m_panel.
QTableView* ScheduleCalculatorWindow::Grid() const {
  return m_panel != nullptr ? m_panel->Grid() : nullptr;
}

ScheduleTableModel* ScheduleCalculatorWindow::GridRows() const {
  return m_panel != nullptr ? m_panel->Rows() : nullptr;
}

YearTabs* ScheduleCalculatorWindow::Years() const {
  return m_panel != nullptr ? m_panel->Years() : nullptr;
}

QLabel* ScheduleCalculatorWindow::TotalsLabel() const {
  return m_panel != nullptr ? m_panel->TotalsLabel() : nullptr;
}

bool ScheduleCalculatorWindow::SchedulePageShown() const {
  return Pages()->currentIndex() == kSchedulePage;
}

void ScheduleCalculatorWindow::BuildPage(int index, QWidget* page) {
  if (index == kSchedulePage) {
    BuildSchedulePage(page);
    return;
  }
  CalculatorWindow::BuildPage(index, page);
}

void ScheduleCalculatorWindow::BuildSchedulePage(QWidget* page) {
  auto* column = new QVBoxLayout(page);
  m_panel = new SchedulePanel(page);
  // The minimum size is tall enough for sixteen rows and sets no minimum width.
  m_panel->SetMinimumGridSize({0, 16 * m_panel->RowHeight()});
  connect(m_panel, &SchedulePanel::rowDoubleClicked, this, [this](int row) { ActivateRow(row); });
  YearTabs* years = m_panel->Years();
  years->BindPageKeys(page);
  column->addWidget(m_panel, 1);

  // The indices match the order in which the constructor added the Navigate actions.
  const auto actions = m_navigate->actions();
  connect(actions[0], &QAction::triggered, years, &YearTabs::ShowAll);
  connect(actions[1], &QAction::triggered, years, &YearTabs::First);
  connect(actions[2], &QAction::triggered, years, &YearTabs::Prior);
  connect(actions[3], &QAction::triggered, years, &YearTabs::Next);
  connect(actions[4], &QAction::triggered, years, &YearTabs::Last);
}

void ScheduleCalculatorWindow::AfterOpen() {
  // The rows are shown first, so the grid holds the model's rows before FollowPage sets the
  // buttons and menus for the current page.
  ShowRows();
  FollowPage(Pages()->currentIndex());
}

void ScheduleCalculatorWindow::ShowRows(bool keepTab) {
  if (m_panel == nullptr) {
    return;
  }
  // The row source comes from the calculator definition's schedule mapping, evaluated against the
  // current model.
  m_panel->ShowRows(Model().Definition().mapping.schedule.source(Model()), keepTab);
}

void ScheduleCalculatorWindow::ActivateRow(int visibleRow) {
  // Maps a visible grid row back to a model row; when there is none, the double-click does
  // nothing.
  const std::optional<std::size_t> row = m_panel->DetailRow(visibleRow);
  if (row) {
    // The row index is copied into the lambda, and RowActivated runs under RunGuarded.
    RunGuarded([this, row = *row] { RowActivated(row); });
  }
}

void ScheduleCalculatorWindow::Calculate() {
  // Calc always works on the inputs: the Calculator page comes first.
  if (Pages()->currentIndex() != 0) {
    Pages()->setCurrentIndex(0);
  }
  CalculatorWindow::Calculate();
}

bool ScheduleCalculatorWindow::ShowScheduleNow() {
  // Calculates as Calc does; the schedule is shown even when that failed.
  const bool calculated = CalcNow();
  Pages()->setCurrentIndex(kSchedulePage);
  return calculated;
}

void ScheduleCalculatorWindow::ShowCalculation() {
  CalculatorWindow::ShowCalculation();
  // The rows are refreshed after every shown calculation, so the grid reflects the same
  // calculation as the results.
  ShowRows();
}

void ScheduleCalculatorWindow::PageEntered(int index) {
  if (index == kSchedulePage) {
    // The Schedule page has no fields of its own: Calc, Copy and Print still
    // read the calculation's first page.
    Model().SetActivePage(0);
  }
  FollowPage(index);
}

void ScheduleCalculatorWindow::FollowPage(int index) {
  // On page 0, Calc reads "&Calc", Schedule is enabled and the schedule menus are disabled. On
  // page 1, Calc reads "&Inputs...", Schedule is disabled and the schedule menus are enabled.
  const bool schedule = index == kSchedulePage;
  if (QPushButton* calc = Button("btnCalc")) {
    calc->setText(QString::fromLatin1(index == 0 ? kCalcCaption : kInputsCaption));
  }
  if (QPushButton* button = Button("btnSchedule")) {
    button->setEnabled(index == 0);
  }
  for (QMenu* menu : m_scheduleMenus) {
    menu->setEnabled(schedule);
  }
  // Subclasses hear of the page change last, after the shared buttons and menus are set.
  SchedulePageChanged(schedule);
}

void ScheduleCalculatorWindow::Print() {
  if (!SchedulePageShown()) {
    CalculatorWindow::Print();
    return;
  }
  // This runs before the printer check, so it happens even when printing then stops.
  TakePage();
  ReportPrinter* reports = Context().reports;
  if (reports == nullptr) {
    ShowInformationBox(this, QStringLiteral("Printing is not available in this session."));
    return;
  }
  // Whom the schedule is prepared for; Cancel prints nothing.
  if (!AccountInfoDialog::Edit(this, Model().Services().settings)) {
    return;
  }
  // The font is read once and captured by value in the report callback.
  const FontSpec font = reports->Font();
  ReportJob job{windowTitle(), SetupFor(ScheduleReportKind()),
                [this, font](ReportCanvas& canvas) { PrintScheduleReport(canvas, font); }};
  reports->Print(job, this);
}

bool ScheduleCalculatorWindow::ExportCsv(const QString& path) {
  // Export always writes the schedule rows, whatever page is shown.
  return ExportScheduleCsv(path);
}

}  // namespace quandrel
