// The Amortization Schedule window's actions: Calc and Recalc with their
// one-time warnings, the schedule shown and hidden, the year tabs, loading
// and saving loans, printing and copying, and the loan's dialogs.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

#include "core/foundation/choice_lists.h"
#include "core/loans/account_fields.h"
#include "core/loans/amort_copy_text.h"
#include "core/loans/amort_period_edit.h"
#include "core/loans/amort_schedule_report.h"
#include "core/loans/amort_schedule_rows.h"
#include "core/loans/apr_disclosure_report.h"
#include "gui/loans/amort_adjust_dialog.h"
#include "gui/loans/amort_charts_dialog.h"
#include "gui/loans/amort_period_details_dialog.h"
#include "gui/loans/amort_settings_dialog.h"
#include "gui/loans/amort_summary_dialog.h"
#include "gui/loans/amort_value_dialogs.h"
#include "gui/loans/amort_window.h"
#include "gui/loans/apr_detail_dialog.h"
#include "gui/loans/apr_disclosure_dialog.h"
#include "gui/loans/loan_details_dialog.h"
#include "gui/platform/clipboard.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/report_printing.h"
#include "gui/widgets/schedule_panel.h"

namespace quandrel {
namespace {

namespace f = amort_field;
namespace s = amort_setting;

// Passes the length explicitly, since a string_view need not end in a null character.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The busy cursor for as long as the work lasts, however it ends.
class BusyCursor {
 public:
  // Override cursors stack. Each object pushes one wait cursor and its destructor pops it, also
  // when an exception unwinds the scope.
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  // Not copyable, so a copy cannot pop a cursor it never pushed.
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// What needs a schedule: enabled only while one is shown.
constexpr const char* kScheduleButtons[] = {"btnFirst", "btnPrev",  "btnNext", "btnLast",
                                            "btnSave",  "btnPrint", "btnCopy", "btnChart"};
// These names include menus (mnuAdjPayments, mnuAdjRates) as well as actions. mnuRecalc is set
// again by FollowSchedule from the session's recalc rule.
constexpr const char* kScheduleActions[] = {
    "mnuSave",        "mnuPrint",    "mnuCopy",   "mnuRecalc",    "mnuScheduleReport", "mnuExportCsv",
    "mnuAdjPayments", "mnuAdjRates", "mnuCharts", "mnuAprDetail", "mnuSummary",        "mnuAprDisclosure"};

}  // namespace

// ---- Opening and showing -------------------------------------------------------

void AmortWindow::AfterOpen() {
  // The borrower is the program's shared account.
  Amort().Account() = ReadAccountSettings(Model().Services().settings);
  // The snapshot is taken before anything is shown, so Undo returns to the window's opening state.
  Remember();
  ShowPreferenceChecks();
  FollowBalloon();
  HideSchedule();
}

void AmortWindow::ShowCalculation() {
  // FollowBalloon runs after the base shows the values, which keeps the Initial Periods field and
  // the menu tips in step with the settings.
  CalculatorWindow::ShowCalculation();
  FollowBalloon();
}

void AmortWindow::Remember() {
  m_session.Remember(Model().Calculation, Amort().Settings);
}

void AmortWindow::ShowSchedule(bool keepTab) {
  // Each call builds new rows from the model. keepTab is passed on, so Recalc and dialog edits
  // keep the year tab the user was on.
  m_panel->ShowRows(std::make_unique<AmortScheduleRows>(Amort(), AmortScheduleRows::Layout::Grid), keepTab);
  m_panel->setVisible(true);
  // Stands follows HasSchedule, so a model without a schedule leaves the schedule actions disabled
  // even with the panel visible.
  m_session.SetScheduleStands(Amort().HasSchedule());
  FollowSchedule();
  ShowStatusPanels();
}

void AmortWindow::HideSchedule() {
  // Only the panel is hidden; the rows stay in the model for Undo.
  m_session.SetScheduleStands(false);
  m_panel->setVisible(false);
  FollowSchedule();
  ShowStatusPanels();
}

void AmortWindow::InputsChanged() {
  // The panel is hidden only once, but the page is always marked as differing from its solution.
  if (m_session.ScheduleStands()) {
    HideSchedule();
  }
  PageDiffersFromSolution();
}

void AmortWindow::FollowSchedule() {
  const bool shown = m_session.ScheduleStands();
  for (const char* name : kScheduleButtons) {
    if (QPushButton* button = Button(name)) {
      button->setEnabled(shown);
    }
  }
  for (const char* name : kScheduleActions) {
    if (QAction* action = Action(name)) {
      action->setEnabled(shown);
    }
    // The same name is also tried as a QMenu, which disables whole submenus.
    if (auto* menu = findChild<QMenu*>(QString::fromLatin1(name))) {
      menu->setEnabled(shown);
    }
  }
  // Recalc follows the session's own rule, overriding the state the loop gave mnuRecalc. Calc is
  // always available.
  const bool recalc = m_session.RecalcAllowed(Amort());
  Button("btnRecalc")->setEnabled(recalc);
  Action("mnuRecalc")->setEnabled(recalc);
  Button("btnCalc")->setEnabled(true);
}

void AmortWindow::ShowStatusPanels() {
  if (!m_session.ScheduleStands()) {
    for (QLabel* panel : m_statusPanels) {
      panel->clear();
      panel->setVisible(false);
    }
    return;
  }
  const CalculationRecord& settings = Amort().Settings;
  const QString texts[] = {
      Q(ChoiceText(ChoiceList::RateBases, settings.Choice(s::RateBasis))),
      Q(ChoiceText(ChoiceList::LoanAccelerationMethods, settings.Choice(s::Acceleration))) +
          QStringLiteral(" method."),
      QStringLiteral("Last: %1").arg(Amort().Results().LastPeriod),
      QStringLiteral("Extra Pmt: \u2020 Rate Change: \u2021 Loan Advance: \u00B0"),
  };
  // Indexed by panel. BuildStatusPanels makes four panels, matching the four texts.
  for (std::size_t i = 0; i < m_statusPanels.size(); ++i) {
    m_statusPanels[i]->setText(texts[i]);
    m_statusPanels[i]->setVisible(true);
  }
}

void AmortWindow::ShowPreferenceChecks() {
  const CalculationRecord& settings = Amort().Settings;
  for (const std::string_view id :
       {s::ForcePaymentCalc, s::OptimizePayments, s::QuickSaveLoad, s::RecalcPmtAfterZero}) {
    if (QAction* item = findChild<QAction*>(QStringLiteral("mnu") + Q(id))) {
      item->setChecked(SettingFlag(settings, id));
    }
  }
  const int month = settings.Integer(s::YearEnding);
  // A month outside 1 to 12 matches no item, and the group's check stays as it was.
  if (QAction* item = findChild<QAction*>(QStringLiteral("mnuYearEnding%1").arg(month))) {
    item->setChecked(true);
  }
}

void AmortWindow::FollowBalloon() {
  const CalculationRecord& settings = Amort().Settings;
  // A balloon fixes the term: the periods are read-only (a key shows why).
  if (auto* periods = qobject_cast<QLineEdit*>(FieldWidget(f::InitialPeriods))) {
    const bool balloon = Amort().IsBalloonLoan();
    // Read-only but still enabled, so the field takes focus and key presses, which eventFilter
    // answers with its explanation.
    periods->setReadOnly(balloon);
    periods->setEnabled(true);
    periods->setStyleSheet(balloon ? QStringLiteral("color: palette(mid);") : QString());
  }
  // Puts the value in both the tooltip and the status tip, for example "Current value 0".
  const auto hint = [this](const char* name, int value) {
    if (QAction* item = Action(name)) {
      item->setToolTip(QStringLiteral("Current value %1").arg(value));
      item->setStatusTip(item->toolTip());
    }
  };
  hint("mnuBalloon", settings.Integer(s::BalloonPeriod));
  hint("mnuInterestOnly", settings.Integer(s::InterestOnlyPeriods));
}

// ---- Calc and Recalc -----------------------------------------------------------

void AmortWindow::AskBefore(AmortQuestion question) {
  CalculationRecord& settings = Amort().Settings;
  // The session decides whether the question is due and records the answer; Yes changes Force
  // Calculation, so the check marks are redrawn.
  if (!m_session.ShouldAsk(question, Model().Calculation, settings)) {
    return;
  }
  const bool yes = AskWarningYesNo(this, Q(AmortScheduleSession::QuestionText(question)));
  m_session.Answer(question, yes, settings);
  if (yes) {
    ShowPreferenceChecks();
  }
}

void AmortWindow::Calculate() {
  const BusyCursor busy;
  // The page is read into the model before the question, so ShouldAsk sees the new inputs.
  TakePage();
  AskBefore(AmortQuestion::BeforeCalc);
  HideSchedule();
  CalculatorWindow::Calculate();  // a failure leaves the schedule hidden
  // The snapshot is taken after the calculation, so Undo returns to the calculated page, settings
  // and schedule.
  Remember();
  ShowSchedule();
}

bool AmortWindow::RecalcNow() {
  // RunGuarded turns a failure into an error box and false.
  return RunGuarded([this] { Recalculate(); });
}

void AmortWindow::Recalculate() {
  m_session.RequireSchedule();
  AskBefore(AmortQuestion::BeforeRecalc);
  // The busy cursor starts after the question, so the warning box shows the normal cursor.
  const BusyCursor busy;
  Amort().Recalculate();
  Remember();
  // Calls the base display, not this class's override, so FollowBalloon is not run here.
  CalculatorWindow::ShowCalculation();
  ShowSchedule(true);
}

// ---- Year tabs, rows ------------------------------------------------------------

void AmortWindow::SetYearEnding(int month) {
  Amort().Settings.SetInteger(s::YearEnding, month);
  // The session is told about the new year ending. The schedule is redrawn only if it stands,
  // keeping the current tab.
  m_session.YearEndingSet(month);
  ShowPreferenceChecks();
  if (m_session.ScheduleStands()) {
    ShowSchedule(true);
  }
}

void AmortWindow::ActivateRow(int visibleRow) {
  if (!m_session.ScheduleStands()) {
    return;
  }
  // Empty for a visible row that has no period detail, and the double-click is then ignored.
  const std::optional<std::size_t> row = m_panel->DetailRow(visibleRow);
  if (!row) {
    return;
  }
  RunGuarded([this, row = *row] {
    // After an edit, the schedule is rebuilt and the edited row is selected again.
    if (AmortPeriodDetailsDialog::Edit(this, Amort(), row)) {
      ShowSchedule(true);
      m_panel->SelectRow(row);
    }
  });
}

bool AmortWindow::Adjust(AmortAdjustValue what, AdjustSpacing spacing) {
  bool changed = false;
  const bool ran = RunGuarded([this, what, spacing, &changed] {
    // The dialog starts at the selected row, or at row 0 when none is selected.
    changed = AmortAdjustDialog::Adjust(this, Amort(), what, spacing, m_panel->CurrentRow().value_or(0));
    if (changed) {
      ShowSchedule(true);
    }
  });
  // True only when the dialog ran without error and changed something.
  return ran && changed;
}

// ---- The loan's dialogs -------------------------------------------------------------

bool AmortWindow::EditLoanSettings() {
  bool changed = false;
  RunGuarded([this, &changed] { changed = AmortSettingsDialog::Edit(this, Amort().Settings); });
  // Changed settings no longer match the schedule shown, so it is hidden until the next Calc.
  if (changed) {
    InputsChanged();
  }
  return changed;
}

bool AmortWindow::EditBalloonDetails() {
  bool changed = false;
  RunGuarded([this, &changed] { changed = EditBalloon(this, Amort().Settings); });
  if (changed) {
    InputsChanged();
    // The balloon decides whether Initial Periods is read-only and what the menu tip shows.
    FollowBalloon();
  }
  return changed;
}

bool AmortWindow::EditOneTimeFees() {
  bool changed = false;
  // The qualifier is needed because the member of the same name would otherwise hide the free
  // dialog function.
  RunGuarded([this, &changed] { changed = quandrel::EditOneTimeFees(this, Amort().Settings); });
  if (changed) {
    InputsChanged();
  }
  return changed;
}

bool AmortWindow::EditInterestOnly() {
  bool changed = false;
  RunGuarded([this, &changed] { changed = quandrel::EditInterestOnly(this, Amort().Settings); });
  if (changed) {
    InputsChanged();
    FollowBalloon();
  }
  return changed;
}

void AmortWindow::ToggleSetting(std::string_view id) {
  CalculationRecord& settings = Amort().Settings;
  const bool on = !SettingFlag(settings, id);
  // The flag is flipped in the settings, the session is told, and the menu marks are set from the
  // record rather than from Qt's own toggle.
  SetSettingFlag(settings, id, on);
  m_session.FlagSet(id, on);
  ShowPreferenceChecks();
}

// ---- Charts ----------------------------------------------------------------------

bool AmortWindow::ShowCharts() {
  return RunGuarded([this] {
    // RequireSchedule runs inside the guard, so a missing schedule ends as an error box and false.
    m_session.RequireSchedule();
    AmortChartsDialog::Show(this, Amort(), Context().reports);
  });
}

bool AmortWindow::ShowSummary() {
  return RunGuarded([this] {
    m_session.RequireSchedule();
    AmortSummaryDialog::Show(this, Amort(), Context().reports);
  });
}

bool AmortWindow::ShowAprDetail() {
  return RunGuarded([this] {
    m_session.RequireSchedule();
    const BusyCursor busy;
    AprDetailDialog::Show(this, Amort(), Context().reports);  // 410 before the dialog when no rate is found
  });
}

bool AmortWindow::PrintDisclosure() {
  return RunGuarded([this] {
    m_session.RequireSchedule();
    ReportPrinter* reports = Context().reports;
    if (reports == nullptr) {
      ShowInformationBox(this, QStringLiteral("Printing is not available in this session."));
      return;
    }
    // Empty when the information dialog is cancelled, and nothing is printed.
    const std::optional<AprInfoRecord> info =
        AprDisclosureDialog::Ask(this, Model().Services().settings, Amort());
    if (!info) {
      return;
    }
    Amort().ComputeApr();  // 410: nothing prints when no rate is found
    const FontSpec font = reports->Font();
    const AmortModel& model = Amort();
    // The record and font are copied into the print job; the model is captured by reference.
    const AprInfoRecord record = *info;
    ReportJob job{
        QStringLiteral("APR Disclosure"), SetupFor(ReportKind::APRDisclosure),
        [&model, record, font](ReportCanvas& canvas) { PrintAprDisclosure(model, record, canvas, font); }};
    reports->Print(job, this);
  });
}

// ---- Undo, Reset ------------------------------------------------------------------

void AmortWindow::Undo() {
  // The page, the settings and the schedule as last calculated or loaded.
  m_session.Restore(Model().Calculation, Amort().Settings);
  // The session first writes its snapshot into the page record and the settings, and then the base
  // shows them.
  CalculatorWindow::Undo();
  ShowPreferenceChecks();
  if (Amort().HasSchedule()) {
    ShowSchedule(true);
  }
}

void AmortWindow::Reset() {
  CalculatorWindow::Reset();
  // The schedule is cleared and a new snapshot is taken, so Undo after Reset does not bring back
  // the old loan.
  Amort().ClearSchedule();
  Remember();
  ShowPreferenceChecks();
  HideSchedule();
}

// ---- Files ---------------------------------------------------------------------------

void AmortWindow::LoadWithDialog() {
  const AmortOpenStep step = m_session.BeforeOpen(Amort().Settings);
  // Refuse shows a notice and stops. OfferSave lets Yes save the current loan through
  // SaveWithDialog before the open dialog.
  if (step == AmortOpenStep::Refuse) {
    ShowInformationBox(this, Q(AmortScheduleSession::OpenRefusedText()));
    return;
  }
  if (step == AmortOpenStep::OfferSave &&
      AskWarningYesNo(this, Q(AmortScheduleSession::SaveFirstQuestion()))) {
    SaveWithDialog();
  }
  SettingsStore& settings = Model().Services().settings;
  const QString path = OpenFileDialog(this, QStringLiteral("AMORT"), QStringLiteral("amo"),
                                      QString::fromStdString(settings.DataPath()));
  if (path.isEmpty()) {
    return;  // the loan on the page stays as it was
  }
  RememberDataFolder(path);
  LoadLoan(path);
}

bool AmortWindow::LoadLoan(const QString& path) {
  const BusyCursor busy;
  // The model reads the whole file before it replaces anything: a file that
  // cannot be read leaves the loan and its schedule as they were.
  const bool loaded = RunGuarded([this, &path] { Amort().LoadFromFile(PathOfChosenFile(path)); });
  if (!loaded) {
    return false;
  }
  // The account is written in its own guard, so its failure does not undo the load.
  RunGuarded([this] { WriteAccountSettings(Model().Services().settings, Amort().Account()); });
  // The snapshot is taken after the load, so Undo returns to the loaded loan.
  Remember();
  CalculatorWindow::ShowCalculation();
  FollowBalloon();
  ShowPreferenceChecks();
  ShowSchedule();
  StatusBar()->showMessage(QStringLiteral("Loaded %1").arg(path), 5000);
  return true;
}

void AmortWindow::SaveWithDialog() {
  // Without a schedule the refusal is a notice, not an error.
  if (!m_session.ScheduleStands()) {
    ShowInformationBox(this, Q(AmortEditMessage(amorteditcode::NotCalculated)));
    return;
  }
  // The details dialog's result is not used here; saving goes on either way.
  LoanDetailsDialog::Edit(this, Model().Services().settings, Amort());
  SettingsStore& settings = Model().Services().settings;
  const QString path = SaveFileDialog(this, QStringLiteral("amo"), QStringLiteral("AMORT"),
                                      QString::fromStdString(settings.DataPath()));
  // A cancelled dialog also gives an empty path and shows this notice.
  if (path.isEmpty()) {
    ShowInformationBox(this, QStringLiteral("Invalid file name.\r\rSchedule not saved."));
    return;
  }
  RememberDataFolder(path);
  SaveLoan(path);
}

bool AmortWindow::SaveLoan(const QString& path) {
  // Failures become an error box and false; the status message is shown only after a successful
  // save.
  return RunGuarded([this, &path] {
    AmortScheduleSession::SaveLoan(Amort(), PathOfChosenFile(path));
    StatusBar()->showMessage(QStringLiteral("Saved to %1").arg(path), 5000);
  });
}

// ---- Copy and Print -----------------------------------------------------------------

void AmortWindow::Copy() {
  m_session.RequireSchedule();
  // Copy runs only when RequireSchedule finds a schedule shown.
  SetClipboardText(AmortCopyText(Amort()));
  StatusBar()->showMessage(QStringLiteral("Copied to the clipboard."), 3000);
}

void AmortWindow::Print() {
  m_session.RequireSchedule();
  ReportPrinter* reports = Context().reports;
  if (reports == nullptr) {
    ShowInformationBox(this, QStringLiteral("Printing is not available in this session."));
    return;
  }
  // OK in the details dialog puts the borrower and the property on the
  // report.
  const bool withDetails = LoanDetailsDialog::Edit(this, Model().Services().settings, Amort());
  const FontSpec font = reports->Font();
  const AmortModel& model = Amort();
  // The report title is the window's title.
  ReportJob job{windowTitle(), SetupFor(ReportKind::AmortizationSchedule),
                [&model, font, withDetails](ReportCanvas& canvas) {
                  PrintAmortSchedule(model, canvas, font, AmortReportOptions{.withDetails = withDetails});
                }};
  reports->Print(job, this);
}

}  // namespace quandrel
