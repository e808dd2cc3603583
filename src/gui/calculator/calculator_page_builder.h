#pragma once

// CalculatorPageBuilder: the calculation pages of a calculator window, laid
// out from its model's field table. It makes the tabs from the definition's
// pages (or the one "Calculator" page) and the Options tab after them; lays
// out fields in a grid (a caption label beside each editor, a check box or a
// sentence across the row, a rule above the first result, the asterisk
// beside a field the model solves for); and builds the default page: the
// page's fields in table order, the page note under its field, and on the
// first page the schedule rows of a calculator that has them, in a
// SchedulePanel's list layout.
// Fields of the Options page go to the options' binder over the local
// defaults, the others to the calculation's binder.

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "core/calculator/calculator_model.h"

class QGridLayout;
class QLabel;
class QTabWidget;
class QTableView;
class QWidget;

namespace quandrel {

class FieldBinder;
class SchedulePanel;

class CalculatorPageBuilder {
 public:
  // The model and both binders must outlive the builder.
  CalculatorPageBuilder(const CalculatorModel& model, FieldBinder& calcFields, FieldBinder& optionFields);

  // The tabs: one per calculation page ("tsCalculator" first, then "ts" and
  // the letters of its caption), then "tsOptions".
  void AddTabs(QTabWidget* pages);

  // Lays the fields out in `grid` from `row` on; returns the next row.
  int LayOutFields(std::span<const FieldSpec> fields, QGridLayout* grid, int row, QWidget* parent);
  // The default layout of calculation page `index`.
  void BuildPage(int index, QWidget* page);

  // The asterisks of the Solved fields laid out, by field id.
  const std::map<std::string, QLabel*, std::less<>>& SolvedMarks() const { return m_solvedMarks; }
  // The schedule below the first page's fields, and its grid; null without
  // one.
  SchedulePanel* Schedule() const { return m_schedule; }
  QTableView* ScheduleView() const;

 private:
  const CalculatorModel& m_model;
  FieldBinder& m_calcFields;
  FieldBinder& m_optionFields;
  QWidget* m_optionsPage = nullptr;
  std::map<std::string, QLabel*, std::less<>> m_solvedMarks;
  SchedulePanel* m_schedule = nullptr;
  // The grid being laid out, and whether its results have begun.
  QGridLayout* m_rulesGrid = nullptr;
  bool m_resultsStarted = false;
};

}  // namespace quandrel
