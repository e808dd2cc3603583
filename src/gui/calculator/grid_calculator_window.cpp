/*
 * Gives the behaviour shared by calculator windows with an entry grid. It makes the grid and the
 * Preferences menu with the Tab key option kept in settings. It refreshes the grid while keeping
 * the cursor, and takes or drops an open cell edit around the base window's page transfers. The
 * calculator subclass calls MakeGrid while building its page and implements RefreshGrid and
 * ColumnWidths. AfterOpen then loads the Tab setting into the grid and the menu, and sizes the
 * grid from its column widths.
 */
#include "gui/calculator/grid_calculator_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <stdexcept>

#include "gui/platform/message_boxes.h"
#include "gui/widgets/cash_flow_grid.h"

namespace quandrel {

namespace {

Setting TabSettingOf(const CalculatorModel& model) {
  const std::optional<Setting> setting = model.Definition().gridTabSetting;
  if (!setting) {
    // A grid calculator without gridTabSetting is a definition error, thrown as logic_error rather
    // than shown in a box.
    throw std::logic_error("A calculator with an entry grid names its Tab key setting.");
  }
  return *setting;
}

}  // namespace

GridCalculatorWindow::GridCalculatorWindow(std::unique_ptr<CalculatorModel> model, CalculatorContext& context,
                                           QWidget* parent)
    : CalculatorWindow(std::move(model), context, parent) {
  // Calling it here makes a missing setting fail when the window is constructed rather than on
  // first use.
  TabSettingOf(Model());  // checked before the window is shown
}

QMenu* GridCalculatorWindow::PreferencesMenu() {
  // The menu is made once; later calls return the same menu.
  if (m_preferences != nullptr) {
    return m_preferences;
  }
  m_preferences = MenuBar()->addMenu(QStringLiteral("Preferences"));
  m_preferences->setObjectName(QStringLiteral("mnuPreferences"));
  m_tabAction = m_preferences->addAction(QStringLiteral("Tab key moves cell to cell in grid..."));
  m_tabAction->setObjectName(QStringLiteral("mnuTabCellToCell"));
  m_tabAction->setCheckable(true);
  // The write and the grid update run through RunGuarded, so a failure is handled like other
  // window actions.
  connect(m_tabAction, &QAction::toggled, this, [this](bool on) {
    RunGuarded([this, on] {
      Model().Services().settings.SetBoolean(TabSettingOf(Model()), on);
      // The menu can exist before MakeGrid has run.
      if (m_grid != nullptr) {
        m_grid->setTabMovesCellToCell(on);
      }
    });
  });
  return m_preferences;
}

void GridCalculatorWindow::ShowGrid() {
  const QModelIndex here = m_grid->currentIndex();
  const int row = here.row();
  const int column = here.column();
  RefreshGrid();
  // The cursor is put back only when its row still exists and the refresh left no current cell.
  // For example, with the cursor on row 4 and only 3 rows after a rebuild, no cell is chosen.
  if (row >= 0 && row < m_grid->model()->rowCount() && !m_grid->currentIndex().isValid()) {
    m_grid->goToCell(row, column);
  }
}

void GridCalculatorWindow::TakeOpenCell() {
  if (!m_grid->finishEditing()) {
    throw EFieldInput("The cell being edited does not hold a valid value.", m_grid);
  }
}

CashFlowGrid* GridCalculatorWindow::MakeGrid(QAbstractItemModel* rows, QWidget* page) {
  m_grid = new CashFlowGrid(Model().Services().facts, page);
  m_grid->setObjectName(QStringLiteral("tblGrid"));
  m_grid->setModel(rows);
  connect(
      m_grid, &CashFlowGrid::entryRefused, this, [this](const QString& message) { ShowRefusal(message); },
      Qt::QueuedConnection);
  return m_grid;
}

void GridCalculatorWindow::ShowRefusal(const QString& message) {
  // Queued: the box never opens inside the grid's own edit handling.
  QMetaObject::invokeMethod(
      this, [this, message] { ShowErrorBox(this, message); }, Qt::QueuedConnection);
}

void GridCalculatorWindow::ConnectFields() {
  // The grid comes after the last input in the Tab order, the buttons after it.
  QWidget* lastInput = nullptr;
  // The last typed field in definition order comes just before the grid.
  for (const FieldSpec& spec : Model().Calculation.Fields()) {
    if (spec.IsTyped()) {
      lastInput = FieldWidget(spec.id);
    }
  }
  if (lastInput != nullptr) {
    setTabOrder(lastInput, m_grid);
  }
  setTabOrder(m_grid, Button("btnCalc"));
}

void GridCalculatorWindow::AfterOpen() {
  PreferencesMenu();
  const bool tab = Model().Services().settings.Boolean(TabSettingOf(Model()));
  m_grid->setTabMovesCellToCell(tab);
  {
    // Blocked so that setting the check from the stored value does not run the toggled handler and
    // write the setting back.
    const QSignalBlocker blocker(m_tabAction);
    m_tabAction->setChecked(tab);
  }
  ShowGrid();
  m_grid->setDesignedColumnWidths(ColumnWidths());
  // The minimum width fits every column plus both frame edges and a vertical scroll bar.
  int width = 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < m_grid->model()->columnCount(); ++column) {
    width += m_grid->columnWidth(column);
  }
  m_grid->setMinimumWidth(width);
}

void GridCalculatorWindow::TakePage() {
  // The open cell comes first, so a refused cell stops the action before any field is read.
  TakeOpenCell();
  CalculatorWindow::TakePage();
}

void GridCalculatorWindow::ShowCalculation() {
  CalculatorWindow::ShowCalculation();
  // The grid may not exist yet when the calculation is first shown.
  if (m_grid != nullptr) {
    ShowGrid();
  }
}

void GridCalculatorWindow::Reset() {
  // Cancelled rather than finished, so Reset drops the text of an open edit.
  m_grid->cancelEditing();
  CalculatorWindow::Reset();
}

void GridCalculatorWindow::closeEvent(QCloseEvent* event) {
  // An open cell edit is part of what closing writes to the "Last" file.
  m_grid->finishEditing();
  CalculatorWindow::closeEvent(event);
}

}  // namespace quandrel
