#pragma once

// The window of a calculator whose rows have a "Schedule" page of their own
// (the definition's schedule with ownPage): the annuity, future value,
// present value of a series and rental schedules. Besides the pattern of
// every calculator window it has:
// - the Schedule page after the Calculator page: the read-only grid of the
//   model's rows (row selection, movable columns), the year tabs under it
//   ("All" and one per year) and the totals of the tab shown;
// - Calc, which always works on the Calculator page and reads "&Inputs..."
//   on the other pages, and the "Schedule" button (Calculator page only),
//   which calculates as Calc does and shows the Schedule page even when the
//   calculation failed;
// - the Navigate menu (All, First, Prior, Next, Last) and the calculator's
//   own schedule menus, enabled only while the Schedule page is shown;
// - Print on the Schedule page: the account information first, then the
//   schedule report through the output options; elsewhere the summary;
// - File > "Export Schedule (CSV)..." (the rows as quandrel-cli --csv
//   writes them).
// A double-click on a row (with "All" selected) goes to RowActivated.

#include <functional>

#include "core/report/report_layouts.h"
#include "gui/calculator/calculator_window.h"

class QLabel;

namespace quandrel {

class SchedulePanel;
class ScheduleTableModel;
class YearTabs;

class ScheduleCalculatorWindow : public CalculatorWindow {
  Q_OBJECT

 public:
  ScheduleCalculatorWindow(std::unique_ptr<CalculatorModel> model, CalculatorContext& context,
                           QWidget* parent);

  static constexpr int kSchedulePage = 1;

  // The Schedule page's panel and its parts (none before the window opens).
  SchedulePanel* Panel() const { return m_panel; }
  QTableView* Grid() const;
  ScheduleTableModel* GridRows() const;
  YearTabs* Years() const;
  QLabel* TotalsLabel() const;
  QMenu* NavigateMenu() const { return m_navigate; }
  bool SchedulePageShown() const;

  // The buttons and menu items, callable without their dialogs.
  bool ShowScheduleNow();
  bool ExportCsv(const QString& path);
  // As a double-click on the grid's visible row.
  void ActivateRow(int visibleRow);

 protected:
  // A menu of the Schedule page (enabled only while it is shown).
  QMenu* AddScheduleMenu(const QString& title, const char* objectName);
  // The grid shows the model's rows again (after a computation, a
  // recomputation, a load or a reset); with keepTab the year tab at the same
  // position stays selected.
  void ShowRows(bool keepTab = false);

  // ---- Hooks --------------------------------------------------------------------
  // A row double-clicked while "All" is selected (its row in the model).
  virtual void RowActivated(std::size_t row) { static_cast<void>(row); }
  // The Schedule page was shown or left (Copy and Print follow it).
  virtual void SchedulePageChanged(bool shown) { static_cast<void>(shown); }
  // The schedule report and its route.
  virtual ReportKind ScheduleReportKind() const = 0;
  virtual void PrintScheduleReport(ReportCanvas& canvas, const FontSpec& font) const = 0;

  void BuildPage(int index, QWidget* page) override;
  void AfterOpen() override;
  void Calculate() override;
  void ShowCalculation() override;
  void Print() override;
  void PageEntered(int index) override;

 private:
  void BuildSchedulePage(QWidget* page);
  void FollowPage(int index);

  SchedulePanel* m_panel = nullptr;
  QMenu* m_navigate = nullptr;
  std::vector<QMenu*> m_scheduleMenus;
};

}  // namespace quandrel
