/*
 * Extends the calculator window with a Schedule page, made of a row grid, year tabs that filter it
 * and a totals line. It also adds a Schedule button, a CSV export item on the File menu and a
 * Navigate menu that drives the year tabs. The page's widgets are built in BuildPage when the base
 * window asks for that page. Until then ShowRows does nothing; after that it reloads grid, tabs
 * and totals from the model's schedule source when a file is opened and after each shown
 * calculation. FollowPage keeps the Calc caption, the Schedule button and the schedule menus in
 * step with the page in view.
 */
#include "gui/schedules/schedule_calculator_window.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/cli/cli_output.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/report_printing.h"
#include "gui/schedules/account_info_form.h"
#include "gui/widgets/schedule_table_model.h"
#include "gui/widgets/year_tabs.h"

namespace quandrel {
namespace {

constexpr const char* kCalcCaption = "&Calc";
constexpr const char* kInputsCaption = "&Inputs...";
// The rows a column's width is measured over, besides the last one.
constexpr int kMeasuredRows = 200;

// Converts using the view's size, so the text does not need a terminating null.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ScheduleCalculatorWindow::ScheduleCalculatorWindow(std::unique_ptr<CalculatorModel> model,
                                                   CalculatorContext& context, QWidget* parent)
    : CalculatorWindow(std::move(model), context, parent) {
  auto* schedulePage = new QWidget;
  schedulePage->setObjectName(QStringLiteral("tsSchedule"));
  // The Schedule page goes at kSchedulePage. Page 0 stays the inputs page, which Calculate,
  // FollowPage and PageEntered rely on.
  Pages()->insertTab(kSchedulePage, schedulePage, QStringLiteral("Schedule"));

  AddButton(
      "btnSchedule", QStringLiteral("Sc&hedule"), QStringLiteral("Change view between schedule and inputs."),
      [this] { ShowScheduleNow(); }, "btnCalc");

  // The export item is added only when a File menu with that object name exists.
  if (auto* file = MenuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"))) {
    QAction* exportCsv = file->addAction(QStringLiteral("&Export Schedule (CSV)..."), this, [this] {
      const QString path =
          SaveFileDialog(this, QStringLiteral("csv"), QStringLiteral("Comma separated values"),
                         QString::fromStdString(Model().Services().settings.DataPath()));
      // An empty path writes nothing.
      if (!path.isEmpty()) {
        ExportCsv(path);
      }
    });
    exportCsv->setObjectName(QStringLiteral("mnuExportCsv"));
  }

  // The menu starts disabled and is registered in m_scheduleMenus, so FollowPage enables it only
  // on the Schedule page.
  m_navigate = AddScheduleMenu(QStringLiteral("&Navigate"), "mnuNavigate");
  const std::pair<const char*, const char*> moves[] = {{"&All", "mnuAll"},
                                                       {"&First", "mnuFirst"},
                                                       {"&Prior", "mnuPrior"},
                                                       {"&Next", "mnuNext"},
                                                       {"&Last", "mnuLast"}};
  // The order of this table matters: BuildSchedulePage connects the actions by position (0 to 4).
  // Reordering it would attach the wrong YearTabs slot.
  for (const auto& [text, name] : moves) {
    QAction* action = m_navigate->addAction(QString::fromLatin1(text));
    action->setObjectName(QString::fromLatin1(name));
  }
}

QMenu* ScheduleCalculatorWindow::AddScheduleMenu(const QString& title, const char* objectName) {
  QMenu* menu = MenuBar()->addMenu(title);
  menu->setObjectName(QString::fromLatin1(objectName));
  menu->setEnabled(false);
  m_scheduleMenus.push_back(menu);
  return menu;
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
  m_rows = new ScheduleTableModel(this);
  m_grid = new QTableView(page);
  m_grid->setObjectName(QStringLiteral("sgSchedule"));
  m_grid->setModel(m_rows);
  m_grid->verticalHeader()->hide();
  // Fixed row heights: the view never measures rows, however many there are.
  m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
  m_grid->horizontalHeader()->setSectionsMovable(true);
  // Content sizing looks at about 200 rows instead of every row; FitColumns adds the last row on
  // top of that.
  m_grid->horizontalHeader()->setResizeContentsPrecision(kMeasuredRows);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->setWordWrap(false);
  // Room for at least 16 rows.
  m_grid->setMinimumHeight(16 * m_grid->verticalHeader()->defaultSectionSize());
  m_grid->setStatusTip(QStringLiteral("Double click for details...\rwhen 'All' year tab is selected."));
  connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) {
      // The visible row is mapped to its source row in ActivateRow.
      ActivateRow(index.row());
    }
  });
  column->addWidget(m_grid, 1);

  m_years = new YearTabs(page);
  m_years->setObjectName(QStringLiteral("tabYears"));
  m_years->setStatusTip(QStringLiteral("Select fiscal year ending."));
  m_years->SetModel(m_rows);
  m_years->BindPageKeys(page);
  connect(m_years, &YearTabs::TabSelected, this, [this] { ShowTotals(); });
  column->addWidget(m_years);

  m_totals = new QLabel(page);
  m_totals->setObjectName(QStringLiteral("lblTotals"));
  column->addWidget(m_totals);

  // The Navigate actions already exist, because the constructor creates them before any page is
  // built.
  const auto actions = m_navigate->actions();
  connect(actions[0], &QAction::triggered, m_years, &YearTabs::ShowAll);
  connect(actions[1], &QAction::triggered, m_years, &YearTabs::First);
  connect(actions[2], &QAction::triggered, m_years, &YearTabs::Prior);
  connect(actions[3], &QAction::triggered, m_years, &YearTabs::Next);
  connect(actions[4], &QAction::triggered, m_years, &YearTabs::Last);
}

void ScheduleCalculatorWindow::AfterOpen() {
  ShowRows();
  FollowPage(Pages()->currentIndex());
}

void ScheduleCalculatorWindow::ShowRows(bool keepTab) {
  if (m_rows == nullptr) {
    return;
  }
  const ScheduleSpec& schedule = Model().Definition().mapping.schedule;
  // The tab is saved before Rebuild may reset it. It is restored only if it is still within range:
  // tab 3 comes back only when the rebuilt tabs number at least 4.
  const int tab = m_years->currentIndex();
  m_rows->SetSource(schedule.source(Model()));
  m_years->Rebuild(keepTab);
  if (keepTab && tab > 0 && tab < m_years->count()) {
    m_years->setCurrentIndex(tab);
  }
  FitColumns();
  ShowTotals();
}

void ScheduleCalculatorWindow::FitColumns() {
  // Measured over the rows in sight and around them, and the last row (where
  // the running totals are largest): never over every row of a long schedule.
  m_grid->resizeColumnsToContents();
  // With no rows, last is −1 and the widths from resizeColumnsToContents stand.
  const int last = m_rows->rowCount() - 1;
  if (last < 0) {
    return;
  }
  const QFontMetrics metrics = m_grid->fontMetrics();
  constexpr int kPadding = 16;
  for (int column = 0; column < m_rows->columnCount(); ++column) {
    const QString text = m_rows->index(last, column).data().toString();
    // Columns only ever widen here: each width is the larger of the measured width and the last
    // row's text plus 16 pixels.
    m_grid->setColumnWidth(column,
                           std::max(m_grid->columnWidth(column), metrics.horizontalAdvance(text) + kPadding));
  }
}

void ScheduleCalculatorWindow::ShowTotals() {
  const ScheduleRows* source = m_rows->Source();
  // No source is set before the first ShowRows, and an empty schedule shows no totals.
  if (source == nullptr || source->RowCount() == 0) {
    m_totals->clear();
    return;
  }
  const YearTab* year = m_years->SelectedYear();
  QString text;
  // Totals cover the selected year's rows, or the whole schedule when no single year is selected.
  for (const TotalsLine& line : source->Totals(year ? std::optional<RowRange>(year->rows) : std::nullopt)) {
    text += Q(line.label);
    for (const ColumnTotal& total : line.totals) {
      // A FieldValue carrying only the number, so the column formats the total as it formats its
      // cells.
      FieldValue value;
      value.number = total.value;
      text += QStringLiteral("   %1 %2")
                  .arg(Q(source->Column(total.column).heading),
                       QString::fromStdString(source->ColumnText(total.column, value)));
    }
  }
  m_totals->setText(text);
}

void ScheduleCalculatorWindow::ActivateRow(int visibleRow) {
  // A double-click acts only on the All tab; on any other tab it brings up an information box
  // instead.
  if (!m_years->AllSelected()) {
    ShowInformationBox(this, QStringLiteral("The 'All' year tab must be selected.\r"));
    return;
  }
  const std::size_t row = m_rows->SourceRow(visibleRow);
  // RowActivated runs inside RunGuarded, just as the export's work does.
  RunGuarded([this, row] { RowActivated(row); });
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
  // The schedule is reloaded after each calculation the base window shows.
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
  const bool schedule = index == kSchedulePage;
  if (QPushButton* calc = Button("btnCalc")) {
    // The button reads "&Calc" on the inputs page and "&Inputs..." elsewhere. Calculate first
    // switches back to page 0, so on other pages the same button returns to the inputs.
    calc->setText(QString::fromLatin1(index == 0 ? kCalcCaption : kInputsCaption));
  }
  if (QPushButton* button = Button("btnSchedule")) {
    // The Schedule button is enabled only on the inputs page.
    button->setEnabled(index == 0);
  }
  for (QMenu* menu : m_scheduleMenus) {
    menu->setEnabled(schedule);
  }
  SchedulePageChanged(schedule);
}

void ScheduleCalculatorWindow::Print() {
  // On every other page, printing is left to the base window.
  if (!SchedulePageShown()) {
    CalculatorWindow::Print();
    return;
  }
  TakePage();
  ReportPrinter* reports = Context().reports;
  if (reports == nullptr) {
    ShowInformationBox(this, QStringLiteral("Printing is not available in this session."));
    return;
  }
  // Whom the schedule is prepared for; Cancel prints nothing.
  if (!TfrmAccountInfo::Edit(this, Model().Services().settings)) {
    return;
  }
  // The font is read once and captured by value for the report callback.
  const FontSpec font = reports->Font();
  ReportJob job{windowTitle(), SetupFor(ScheduleReportKind()),
                [this, font](ReportCanvas& canvas) { PrintScheduleReport(canvas, font); }};
  reports->Print(job, this);
}

bool ScheduleCalculatorWindow::ExportCsv(const QString& path) {
  return RunGuarded([this, &path] {
    const std::string csv = ScheduleCsv(Model());
    QFile file(path);
    // A failed open or a short write throws with the path in the message, and the status message
    // is shown only after a full write.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size())) {
      throw std::runtime_error("The schedule could not be written to " + path.toStdString() + ".");
    }
    // The message clears after 5000 milliseconds.
    StatusBar()->showMessage(QStringLiteral("Exported to %1").arg(path), 5000);
  });
}

}  // namespace quandrel
