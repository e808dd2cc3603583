#pragma once

// The Amortization Schedule window: the loan's inputs above its dated
// schedule, the fiscal-year tabs and the annual and running totals under
// the grid, its own button bar (First, Prev, Next, Last, Calc, Save, Open,
// Print, Copy, Reset, Undo, Chart, Help, Close and "R" for Recalc), the
// menus File, Edit, Calc, Reports, Charts, Help, Adjustments, Preferences
// and Year Ending, and the dialogs of the loan: settings, balloon, one time
// fees, initial interest only, period details, adjustments and the account
// and loan details asked before saving and printing.
//
// The schedule is shown only while it belongs to the inputs on the page: any
// change of an input, a choice or a loan setting hides the grid, its tabs
// and totals and disables what needs a schedule until the next Calc. The
// rows themselves are kept until then, so Undo brings back the page, the
// settings and the schedule as they were calculated (edits made in Period
// Details and Adjustments included).

#include <QPointer>
#include <cstddef>
#include <optional>

#include "core/loans/amort_adjust.h"
#include "core/loans/amort_model.h"
#include "core/loans/amort_schedule_session.h"
#include "core/schedules/cash_flow_adjust_model.h"
#include "gui/calculator/calculator_window.h"

class QAction;
class QLabel;

namespace quandrel {

class SchedulePanel;
class YearTabs;

class AmortWindow : public CalculatorWindow {
  Q_OBJECT

 public:
  explicit AmortWindow(CalculatorContext& context, QWidget* parent = nullptr);

  AmortModel& Amort() { return static_cast<AmortModel&>(Model()); }
  const AmortModel& Amort() const { return static_cast<const AmortModel&>(Model()); }

  SchedulePanel* Schedule() const { return m_panel; }
  YearTabs* Years() const;
  // True while the grid shows the schedule of the page's inputs.
  bool ScheduleShown() const { return m_session.ScheduleStands(); }
  // A menu item by object name ("mnuRecalc", "mnuYearEnding6", ...).
  QAction* Action(const char* objectName) const;
  QLabel* StatusPanel(int index) const;

  // The actions of the buttons and menus, callable without them: false when
  // they ended with an error box or changed nothing.
  bool RecalcNow();
  bool LoadLoan(const QString& path);
  bool SaveLoan(const QString& path);
  bool ExportCsv(const QString& path) { return ExportScheduleCsv(path); }
  // As a double-click on the grid's visible row.
  void ActivateRow(int visibleRow);
  bool EditLoanSettings();
  bool EditBalloonDetails();
  bool EditOneTimeFees();
  bool EditInterestOnly();
  bool Adjust(AmortAdjustValue what, AdjustSpacing spacing);
  void SetYearEnding(int month);
  // The dialogs and reports of the schedule shown: "Loan Amortization
  // Charts", "Amortization Schedule Summary", "APR Detail", and the APR
  // disclosure statement after its information dialog.
  bool ShowCharts();
  bool ShowSummary();
  bool ShowAprDetail();
  bool PrintDisclosure();

 protected:
  void BuildPage(int index, QWidget* page) override;
  void ConnectFields() override;
  void AfterOpen() override;
  void Calculate() override;
  void ShowCalculation() override;
  void Copy() override;
  void Print() override;
  void Undo() override;
  void Reset() override;
  void SaveWithDialog() override;
  void LoadWithDialog() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildButtonBar();
  void BuildMenus();
  void BuildCalcMenu();
  void BuildAdjustmentsMenu();
  void BuildPreferencesMenu();
  void BuildYearEndingMenu();
  void BuildStatusPanels();
  void ShowCodesAsLists();

  // The inputs or settings no longer match the schedule shown.
  void InputsChanged();
  // Shows the model's rows (after Calc, Recalc, Load, Undo) or hides them.
  void ShowSchedule(bool keepTab = false);
  void HideSchedule();
  void FollowSchedule();
  void ShowStatusPanels();
  void ShowPreferenceChecks();
  void FollowBalloon();
  // The Yes/No warning before a Calc or Recalc when the session says it is
  // to be asked (amort_schedule_session.h); Yes turns Force Calculation on.
  void AskBefore(AmortQuestion question);
  void Recalculate();
  void Remember();
  void ToggleSetting(std::string_view id);

  SchedulePanel* m_panel = nullptr;
  QMenu* m_calcMenu = nullptr;
  QMenu* m_reportsMenu = nullptr;
  QMenu* m_adjustMenu = nullptr;
  QMenu* m_preferences = nullptr;
  QMenu* m_yearEnding = nullptr;
  std::vector<QLabel*> m_statusPanels;
  // Whether the schedule shown stands, the warnings asked and what Undo
  // restores.
  AmortScheduleSession m_session;
};

}  // namespace quandrel
