#pragma once

// The schedule of a calculator window: the read-only grid of its rows (row
// selection, movable columns, fixed row heights so tens of thousands of rows
// cost only what is on screen), the year tabs under it ("All" and one per
// year) and the totals of the tab shown. The annuity-style schedule pages
// and the amortization window show their rows in one.
//
// Object names: the grid "sgSchedule", the tabs "tabYears", the totals
// "lblTotals".

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/calculator/schedule_rows.h"

class QLabel;
class QTableView;

namespace quandrel {

class ScheduleTableModel;
class YearTabs;

class SchedulePanel : public QWidget {
  Q_OBJECT

 public:
  explicit SchedulePanel(QWidget* parent = nullptr);

  QTableView* Grid() const { return m_grid; }
  ScheduleTableModel* Rows() const { return m_rows; }
  YearTabs* Years() const { return m_years; }
  QLabel* TotalsLabel() const { return m_totals; }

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

 signals:
  // A row was double-clicked (its visible row).
  void rowDoubleClicked(int visibleRow);

 private:
  void FitColumns();

  QTableView* m_grid = nullptr;
  ScheduleTableModel* m_rows = nullptr;
  YearTabs* m_years = nullptr;
  QLabel* m_totals = nullptr;
  TotalsFormat m_format;
};

}  // namespace quandrel
