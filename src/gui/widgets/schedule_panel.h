#pragma once

// The schedule of a calculator window, every one of them shown through this
// panel: the read-only grid of its rows (fixed row heights so tens of
// thousands of rows cost only what is on screen) and, in the year layout,
// the year tabs under it ("All" and one per year) and the totals of the tab
// shown. The annuity-style schedule pages and the amortization window show
// their rows in the year layout; a calculator whose short schedule sits
// under its fields (the depreciation schedules) in the list layout.
//
// Year layout: rows selectable one at a time, movable columns, a
// double-click on a row asks for its details (with "All" selected), the
// columns as wide as the rows in sight and around them and the last row.
// List layout: the grid alone, nothing selectable, the columns as wide as
// their contents.
//
// Object names: the grid "sgSchedule", the tabs "tabYears", the totals
// "lblTotals".

#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/calculator/schedule_rows.h"

class QAction;
class QLabel;
class QTableView;

namespace quandrel {

class ScheduleTableModel;
class YearTabs;

class SchedulePanel : public QWidget {
  Q_OBJECT

 public:
  enum class Layout { Years, List };
  // How the columns take their widths: measured from their cells, or
  // sharing the panel's width equally.
  enum class ColumnFit { Contents, ShareWidth };

  explicit SchedulePanel(QWidget* parent = nullptr, Layout layout = Layout::Years);

  QTableView* Grid() const { return m_grid; }
  ScheduleTableModel* Rows() const { return m_rows; }
  // The tabs and the totals of the year layout; none in the list layout.
  YearTabs* Years() const { return m_years; }
  QLabel* TotalsLabel() const { return m_totals; }

  // The height of one row of the grid.
  int RowHeight() const;
  // The least size of the grid (0: no least width or height).
  void SetMinimumGridSize(QSize size);
  void SetColumnFit(ColumnFit fit);
  // The grid's right-click menu: these actions (none: no menu).
  void SetContextActions(const QList<QAction*>& actions);

  // Shows the rows of a source (the model's rows after a computation, a
  // load or a reset); with keepTab the year tab at the same position stays
  // selected when it still exists, otherwise "All".
  void ShowRows(std::unique_ptr<ScheduleRows> source, bool keepTab = false);
  // The totals of the tab shown, written by the totals format.
  void ShowTotals();

  // How the totals lines are written; the default puts each line's label,
  // then each total's column heading and value, on one line.
  using TotalsFormat = std::function<QString(const ScheduleRows& rows, const std::vector<TotalsLine>& lines)>;
  void SetTotalsFormat(TotalsFormat format) { m_format = std::move(format); }

  // The source row whose details a visible row opens: only with "All"
  // selected; under a year tab the information box "The 'All' year tab must
  // be selected." and none.
  std::optional<std::size_t> DetailRow(int visibleRow);
  // The source row of the grid's current row; none when no row is current.
  std::optional<std::size_t> CurrentRow() const;
  // Selects a source row when it is shown.
  void SelectRow(std::size_t sourceRow);

 signals:
  // A row was double-clicked (its visible row).
  void rowDoubleClicked(int visibleRow);

 private:
  void FitColumns();

  QTableView* m_grid = nullptr;
  ScheduleTableModel* m_rows = nullptr;
  YearTabs* m_years = nullptr;
  QLabel* m_totals = nullptr;
  ColumnFit m_fit = ColumnFit::Contents;
  TotalsFormat m_format;
};

}  // namespace quandrel
