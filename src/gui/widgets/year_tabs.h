#pragma once

// The year tab set under a schedule grid: "All", then one tab per year of
// the schedule labelled with the year's last two digits. Selecting a tab
// sets the year filter of the grid's ScheduleTableModel.
//
// Navigation, as the windows' Navigate menus, buttons and keys use it:
// ShowAll selects "All", First the first year, Last the last year; Prior and
// Next step one tab and wrap around (Prior from "All" goes to the last
// year, Next from the last year to "All"). BindPageKeys makes Ctrl+PgUp and
// Ctrl+PgDn step Prior and Next anywhere on a page.

#include <QPointer>
#include <QTabBar>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/calculator/schedule_rows.h"

namespace quandrel {

class ScheduleTableModel;

class YearTabs : public QTabBar {
  Q_OBJECT

 public:
  explicit YearTabs(QWidget* parent = nullptr);

  // The model whose rows the tabs filter; none: the tabs only select.
  void SetModel(ScheduleTableModel* model);

  // Rebuilds the tabs from the years of the model's row source (Calc,
  // Recalc, Load, another year ending). With keepPosition the tab at the
  // same position stays selected when it still exists; otherwise, and when
  // it is gone, "All".
  void Rebuild(bool keepPosition = false);
  // The same with the years given.
  void SetYears(std::vector<YearTab> years, bool keepPosition = false);

  const std::vector<YearTab>& Years() const { return m_years; }
  // The selected year tab; none while "All" is selected.
  const YearTab* SelectedYear() const;
  bool AllSelected() const { return currentIndex() <= 0; }

  // Ctrl+PgUp and Ctrl+PgDn on the page (and its children) step Prior and
  // Next.
  void BindPageKeys(QWidget* page);

 public slots:
  void ShowAll();
  void First();
  void Prior();
  void Next();
  void Last();

 signals:
  // A tab was selected: 0 "All", k the k-th year.
  void TabSelected(int tab);

 private:
  void ApplyFilter();

  QPointer<ScheduleTableModel> m_model;
  std::vector<YearTab> m_years;
};

}  // namespace quandrel
