// The Amortization Schedule window as a loan officer works it: a 30-year
// loan calculated and browsed by fiscal year, inputs changed and undone, a
// period's extra payment and the yearly rates changed then recalculated,
// the loan saved, reset and opened again (and an open cancelled or refused
// keeping it), the report on paper, the copy and the CSV; and a daily loan
// of some 19,000 rows calculated, shown and scrolled.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <cmath>
#include <deque>
#include <functional>
#include <utility>

#include "core/calculator/schedule_csv.h"
#include "core/loans/amort_copy_text.h"
#include "core/loans/amort_period_edit.h"
#include "core/loans/amort_schedule_report.h"
#include "core/loans/amort_settings_model.h"
#include "dialog_script.h"
#include "gui/loans/amort_adjust_dialog.h"
#include "gui/loans/amort_adjust_table_model.h"
#include "gui/loans/amort_charts_dialog.h"
#include "gui/loans/amort_period_details_dialog.h"
#include "gui/loans/amort_value_dialogs.h"
#include "gui/loans/amort_window.h"
#include "gui/schedules/rate_copy_dialog.h"
#include "gui/widgets/date_edit.h"
#include "gui/widgets/schedule_panel.h"
#include "gui/widgets/schedule_table_model.h"
#include "gui/widgets/year_tabs.h"
#include "gui_test_program.h"
#include "gui_test_registry.h"

using namespace quandrel;
using namespace quandrel::testing;

namespace {

namespace f = amort_field;
namespace s = amort_setting;

// The questions asked, each answered as given (No once the answers run out).
struct Answers {
  std::deque<bool> answers;
  QStringList asked;
  Answers() {
    SetQuestionHandler([this](QWidget*, const QString& text) {
      asked << text;
      if (answers.empty()) {
        return false;
      }
      const bool answer = answers.front();
      answers.pop_front();
      return answer;
    });
  }
  ~Answers() { SetQuestionHandler(nullptr); }
  Answers(const Answers&) = delete;
  Answers& operator=(const Answers&) = delete;
};

QString Money(double value) {
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(value, 'f', 2);
}

void SetDate(CalculatorWindow* w, std::string_view id, DayNumber date) {
  auto* edit = qobject_cast<DateEdit*>(w->FieldWidget(id));
  QVERIFY(edit != nullptr);
  edit->setDate(date);
}

// 100,000 over 360 months at 6%, the payment to be found; lent on the day
// the tests run (1 January 2026), first paid on 1 February.
AmortWindow* OpenThirtyYears(GuiProgram& p) {
  auto* w = p.Open<AmortWindow>(kAmortTitle);
  if (w == nullptr) {
    return nullptr;
  }
  TypeInto(w, f::Amount, QStringLiteral("100000"));
  TypeInto(w, f::InitialPeriods, QStringLiteral("360"));
  TypeInto(w, f::AnnualRate, QStringLiteral("6"));
  TypeInto(w, f::Payment, QStringLiteral("0"));
  Choose(w, f::PaymentPeriod, QStringLiteral("Monthly"));
  Choose(w, f::Compounding, QStringLiteral("Monthly"));
  return w;
}

// A daily loan to 2079: 19,345 daily payments from 2 January 2026.
AmortWindow* OpenDailyTo2079(GuiProgram& p) {
  auto* w = p.Open<AmortWindow>(kAmortTitle);
  if (w == nullptr) {
    return nullptr;
  }
  TypeInto(w, f::Amount, QStringLiteral("250000"));
  TypeInto(w, f::InitialPeriods, QStringLiteral("19345"));
  TypeInto(w, f::AnnualRate, QStringLiteral("5"));
  TypeInto(w, f::Payment, QStringLiteral("0"));
  Choose(w, f::PaymentPeriod, QStringLiteral("Daily"));
  Choose(w, f::Compounding, QStringLiteral("Daily"));
  SetDate(w, f::FirstPaymentDate, DateFromDMY(2, 1, 2026));
  return w;
}

// The sums of a fiscal year's rows as the grid adds them.
struct YearSums {
  double payment = 0;
  double principal = 0;
  double interest = 0;
};
YearSums SumRows(const AmortModel& model, DayNumber from, DayNumber to) {
  YearSums sums;
  for (const FlexAmortRow& row : model.Rows()) {
    if (row.Date >= from && row.Date < to) {
      sums.payment += row.Payment + row.Extra;
      sums.principal += row.Period == 0 ? row.Principal : row.Principal - row.Advance;
      sums.interest += row.Interest;
    }
  }
  return sums;
}

}  // namespace

class AmortWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void thirtyYearsByFiscalYear() {
    GuiProgram p;
    AmortWindow* w = OpenThirtyYears(p);
    QVERIFY2(w != nullptr, qPrintable(p.LastMessage()));
    QVERIFY(!w->ScheduleShown());
    QVERIFY(!w->Button("btnSave")->isEnabled());
    PressCalc(w);
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    QCOMPARE(testing::Shown(w, f::Payment), QStringLiteral("$599.55"));
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("Payment:green")});
    QVERIFY(w->ScheduleShown());
    const AmortModel& model = w->Amort();
    QCOMPARE(model.Rows().size(), std::size_t{361});
    QTableView* grid = w->Schedule()->Grid();
    QCOMPARE(grid->model()->rowCount(), 361);
    QCOMPARE(grid->model()->index(1, 0).data().toString(), QStringLiteral("1/01"));
    QCOMPARE(grid->model()->index(1, 2).data().toString(), QStringLiteral("$599.55"));
    QCOMPARE(w->StatusPanel(2)->text(), QStringLiteral("Last: 360"));
    QVERIFY(w->StatusPanel(3)->text().contains(QStringLiteral("Extra Pmt: \u2020")));
    for (const char* name : {"btnSave", "btnPrint", "btnCopy", "btnFirst", "btnRecalc"}) {
      QVERIFY2(w->Button(name)->isEnabled(), name);
    }
    KeepScreenshot(w, QStringLiteral("amortization_schedule"));
    w->Pages()->setCurrentIndex(w->OptionsPageIndex());
    KeepScreenshot(w, QStringLiteral("amortization_options"));
    // The two local defaults kept as codes 1..3 show as their lists.
    QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("cbxPointsPaidHow"))->currentText(),
             QStringLiteral("With Origination"));
    QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("cbxShortPeriodCalc"))->currentText(),
             QStringLiteral("Simple 360"));
    w->Pages()->setCurrentIndex(0);

    // "All" and one tab per fiscal year, 2026 to 2056 (December year end).
    YearTabs* years = w->Years();
    QCOMPARE(years->count(), 32);
    QCOMPARE(years->tabText(1), QStringLiteral("26"));
    QCOMPARE(years->tabText(31), QStringLiteral("56"));
    // Each year's totals are its rows' sums; the running totals those of its
    // last row.
    for (const int year : {2026, 2027, 2040, 2056}) {
      years->setCurrentIndex(year - 2025);
      const YearSums sums = SumRows(model, DateFromDMY(1, 1, year), DateFromDMY(1, 1, year + 1));
      const QString totals = w->Schedule()->TotalsLabel()->text();
      const QStringList lines = totals.split(u'\n');
      QCOMPARE(lines.size(), 2);
      QVERIFY2(lines[0].startsWith(QStringLiteral("Annual Totals:")), qPrintable(totals));
      for (const double sum : {sums.payment, sums.principal, sums.interest}) {
        QVERIFY2(lines[0].contains(Money(sum)),
                 qPrintable(lines[0] + QStringLiteral(" lacks ") + Money(sum)));
      }
      const int shown = grid->model()->rowCount();
      const FlexAmortRow& last = model.Rows()[w->Schedule()->Rows()->SourceRow(shown - 1)];
      QVERIFY(lines[1].startsWith(QStringLiteral("Running Totals:")));
      for (const double cumulative : {last.CumPayments, last.CumPrincipal, last.CumInterest}) {
        QVERIFY2(lines[1].contains(Money(cumulative)), qPrintable(lines[1]));
      }
    }
    years->setCurrentIndex(2);
    QCOMPARE(grid->model()->rowCount(), 12);
    KeepScreenshot(w, QStringLiteral("amortization_schedule_2027"));

    // Ctrl+PgDn and Ctrl+PgUp step through the tabs, around the ends,
    // wherever the focus is in the window.
    w->Button("btnCalc")->setFocus();
    QTest::keyClick(w->Button("btnCalc"), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(years->currentIndex(), 3);
    w->Button("btnLast")->click();
    QCOMPARE(years->currentIndex(), 31);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_PageDown, Qt::ControlModifier);
    QVERIFY(years->AllSelected());
    QTest::keyClick(grid, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(years->currentIndex(), 31);

    // A double-click away from "All" only says so.
    years->setCurrentIndex(5);
    DialogScript script;
    w->ActivateRow(0);
    QVERIFY(script.shown.empty());
    QVERIFY(p.LastMessage().startsWith(QStringLiteral("The 'All' year tab must be selected.")));
    w->Button("btnFirst")->click();
    QVERIFY(years->AllSelected());

    // The charts of the schedule shown: three tabs, one point a year.
    {
      DialogScript charts;
      charts.steps[QStringLiteral("frmAmortCharts")] = [](QDialog& d) {
        auto& dialog = static_cast<AmortChartsDialog&>(d);
        QCOMPARE(dialog.Tabs()->count(), 3);
        KeepScreenshot(&dialog, QStringLiteral("amortization_charts"));
        PressButton(d, "btnClose");
      };
      QVERIFY(w->Button("btnChart")->isEnabled());
      QVERIFY(w->ShowCharts());
      QCOMPARE(charts.shown, QStringList{QStringLiteral("frmAmortCharts")});
    }
    // The Calc menu's APR Detail and Summary, and the disclosure's
    // information asked before the statement (cancelled: nothing printed).
    {
      DialogScript dialogs;
      const std::size_t messages = p.messages.size();
      QVERIFY(w->Action("mnuAprDetail")->isEnabled());
      w->Action("mnuAprDetail")->trigger();
      w->Action("mnuSummary")->trigger();
      QCOMPARE(dialogs.shown, (QStringList{QStringLiteral("frmAprDetail"), QStringLiteral("frmAmortSum")}));
      QCOMPARE(p.messages.size(), messages);
    }

    // A fiscal year ending in June: tab "27" holds July 2026 to June 2027.
    w->Action("mnuYearEnding6")->trigger();
    QCOMPARE(model.Settings.Integer(s::YearEnding), 6);
    QCOMPARE(years->tabText(1), QStringLiteral("26"));
    QCOMPARE(years->tabText(2), QStringLiteral("27"));
    years->setCurrentIndex(2);
    QCOMPARE(grid->model()->rowCount(), 12);
    const FlexAmortRow& july = model.Rows()[w->Schedule()->Rows()->SourceRow(0)];
    QCOMPARE(july.Date, DateFromDMY(1, 7, 2026));
  }

  void editingHidesTheScheduleAndUndoBringsItBack() {
    GuiProgram p;
    AmortWindow* w = OpenThirtyYears(p);
    PressCalc(w);
    QVERIFY(w->ScheduleShown());
    TypeInto(w, f::AnnualRate, QStringLiteral("7"));
    QVERIFY(!w->ScheduleShown());
    QVERIFY(!w->Schedule()->isVisible());
    for (const char* name : {"btnSave", "btnPrint", "btnCopy", "btnFirst", "btnRecalc", "btnChart"}) {
      QVERIFY2(!w->Button(name)->isEnabled(), name);
    }
    QVERIFY(!w->Action("mnuRecalc")->isEnabled());
    QVERIFY(w->Button("btnCalc")->isEnabled());
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("Payment:red")});
    KeepScreenshot(w, QStringLiteral("amortization_edited"));

    // Undo: the page, the settings and the schedule as calculated.
    QVERIFY(w->UndoNow());
    QCOMPARE(testing::Shown(w, f::AnnualRate), QStringLiteral("6.0000"));
    QVERIFY(w->ScheduleShown());
    QCOMPARE(w->Schedule()->Grid()->model()->rowCount(), 361);

    // A failed Calc keeps the schedule hidden and says why.
    TypeInto(w, f::InitialPeriods, QStringLiteral("0"));
    TypeInto(w, f::Payment, QStringLiteral("0"));
    QVERIFY(!w->CalcNow());
    QVERIFY(!w->ScheduleShown());
    QVERIFY(!p.messages.empty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  void whatNeedsAScheduleIsRefusedWhileNoneStands() {
    GuiProgram p;
    AmortWindow* w = OpenThirtyYears(p);
    PressCalc(w);
    TypeInto(w, f::AnnualRate, QStringLiteral("7"));
    QVERIFY(!w->ScheduleShown());
    const std::pair<const char*, std::function<bool()>> actions[] = {
        {"Copy", [w] { return w->CopyNow(); }},
        {"Print", [w] { return w->PrintNow(); }},
        {"Recalc", [w] { return w->RecalcNow(); }},
        {"Charts", [w] { return w->ShowCharts(); }},
        {"Summary", [w] { return w->ShowSummary(); }},
        {"APR Detail", [w] { return w->ShowAprDetail(); }},
        {"Disclosure", [w] { return w->PrintDisclosure(); }},
    };
    for (const auto& [name, action] : actions) {
      p.messages.clear();
      QVERIFY2(!action(), name);
      QCOMPARE(p.messages.size(), std::size_t{1});
      QVERIFY2(p.messages[0].first == MessageKind::Error, name);
      QCOMPARE(p.messages[0].second, QStringLiteral("Loan is not calculated."));
    }
    // Nothing was asked or recalculated: the schedule stays hidden.
    QVERIFY(!w->ScheduleShown());
  }

  void theCalcWarningIsShownOnceWhileForceCalculationIsOff() {
    GuiProgram p;
    AmortWindow* w = OpenThirtyYears(p);
    PressCalc(w);
    w->Action("mnuForcePaymentCalc")->trigger();
    QVERIFY(!SettingFlag(w->Amort().Settings, s::ForcePaymentCalc));
    QVERIFY(!w->Action("mnuForcePaymentCalc")->isChecked());
    Answers answers;
    answers.answers = {false};
    TypeInto(w, f::Amount, QStringLiteral("90000"));
    PressCalc(w);
    QCOMPARE(answers.asked.size(), 1);
    QVERIFY(
        answers.asked[0].endsWith(QStringLiteral("Do you want the last unknown input to be recalculated?")));
    QVERIFY(!SettingFlag(w->Amort().Settings, s::ForcePaymentCalc));
    PressCalc(w);
    QCOMPARE(answers.asked.size(), 1);
    // Turned on and off again, it asks again; Yes turns it on.
    w->Action("mnuForcePaymentCalc")->trigger();
    w->Action("mnuForcePaymentCalc")->trigger();
    answers.answers = {true};
    PressCalc(w);
    QCOMPARE(answers.asked.size(), 2);
    QVERIFY(SettingFlag(w->Amort().Settings, s::ForcePaymentCalc));
    QVERIFY(w->Action("mnuForcePaymentCalc")->isChecked());

    // Recalc has a question of its own, asked once while it stays off.
    w->Action("mnuForcePaymentCalc")->trigger();
    answers.answers = {false};
    QVERIFY(w->RecalcNow());
    QVERIFY(w->RecalcNow());
    QCOMPARE(answers.asked.size(), 3);
    QVERIFY(answers.asked[2].endsWith(
        QStringLiteral("Do you want interest rate changes to cause payments to be recalculated?")));
  }

  void aBalloonFixesTheTerm() {
    GuiProgram p;
    AmortWindow* w = OpenThirtyYears(p);
    PressCalc(w);
    DialogScript script;
    script.steps[QStringLiteral("frmBalloon")] = [](QDialog& d) {
      auto& balloon = static_cast<AmortValueDialog&>(d);
      TypeOver(balloon.Field(s::BalloonPeriod), QStringLiteral("60"));
      PressButton(d, "btnOK");
    };
    QVERIFY(w->EditBalloonDetails());
    QCOMPARE(w->Amort().Settings.Integer(s::BalloonPeriod), 60);
    QVERIFY(!w->ScheduleShown());
    QCOMPARE(w->Action("mnuBalloon")->toolTip(), QStringLiteral("Current value 60"));
    // The periods cannot be typed while the balloon is set; a key says why.
    auto* periods = qobject_cast<QLineEdit*>(w->FieldWidget(f::InitialPeriods));
    QVERIFY(periods->isReadOnly());
    periods->setFocus();
    QTest::keyClick(periods, Qt::Key_5);
    QCOMPARE(testing::Shown(w, f::InitialPeriods), QStringLiteral("360"));
    QVERIFY(p.LastMessage().startsWith(QStringLiteral("'Initial Periods' can not be set")));
    PressCalc(w);
    QVERIFY2(w->ScheduleShown(), qPrintable(p.LastMessage()));
    QCOMPARE(w->Amort().Rows().back().Period, 60);
  }

  void anExtraPaymentAndYearlyRatesRecalculated() {
    GuiProgram p;
    AmortWindow* w = OpenThirtyYears(p);
    PressCalc(w);
    const AmortModel& model = w->Amort();
    const AmortModel::RowList before = model.Rows();
    QTableView* grid = w->Schedule()->Grid();
    DialogScript script;

    // Period 12 pays 5,000 more, typed in Period Details.
    script.steps[QStringLiteral("frmAmortPeriodDetails")] = [](QDialog& d) {
      auto& detail = static_cast<AmortPeriodDetailsDialog&>(d);
      QCOMPARE(detail.Current(), std::size_t{12});
      KeepScreenshot(&detail, QStringLiteral("amortization_period_details"));
      TypeOver(detail.ValueField(AmortRowValue::Extra), QStringLiteral("5000"));
      PressButton(d, "btnOK");
    };
    w->ActivateRow(12);
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    QCOMPARE(model.Rows()[12].Extra, 5000.0);
    QCOMPARE(grid->model()->index(12, 0).data().toString(), QStringLiteral("12/01\u2020"));
    QCOMPARE(grid->model()->index(12, 2).data().toString(), QStringLiteral("$5,599.55"));

    // From the second year on, 7% a year: the first period of each year
    // listed, 7% typed for period 13 and copied to the later years.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    script.steps[QStringLiteral("frmAmortAdjust")] = [](QDialog& d) {
      auto& form = static_cast<AmortAdjustDialog&>(d);
      QCOMPARE(form.windowTitle(), QStringLiteral("Adjust Periodic Rates"));
      KeepScreenshot(&form, QStringLiteral("amortization_adjust_rates"));
      form.Grid()->goToCell(1, AmortAdjustTableModel::ValueColumn);
      form.Button(QStringLiteral("btnCopy"))->click();
      PressButton(d, "btnOK");
    };
    script.steps[QStringLiteral("frmRateCopy")] = [](QDialog& d) {
      auto& copy = static_cast<RateCopyDialog&>(d);
      TypeOver(copy.RateField(), QStringLiteral("7"));
      CopyOver(copy, QStringLiteral("13"), QStringLiteral("349"));
    };
    QVERIFY(w->Adjust(AmortAdjustValue::Rate, AdjustSpacing::Annual));
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    // The rate holds for the year after each listed period.
    for (const std::size_t period : {13, 14, 24, 25, 349, 360}) {
      QCOMPARE(model.Rows()[period].NoteRate, 7.0);
    }
    QCOMPARE(model.Rows()[12].NoteRate, 6.0);
    QVERIFY(model.Rows()[13].RateChanged);
    QVERIFY(!model.Rows()[14].RateChanged);

    // Recalc: the extra payment comes off the balance at once, the later
    // periods pay 7%, and the grid shows the new rows.
    QVERIFY(w->RecalcNow());
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    const AmortModel::RowList& after = model.Rows();
    QCOMPARE(after[11].Balance, before[11].Balance);
    QVERIFY(std::fabs(after[12].Balance - (before[12].Balance - 5000)) < 0.005);
    // A period's rate prices the next period's interest: 7% from period 14,
    // and the payment recomputed from there.
    QVERIFY(std::fabs(after[14].Interest - std::round(after[13].Balance * 0.07 / 12 * 100) / 100) < 0.005);
    QVERIFY(after[14].Payment > before[14].Payment);
    QCOMPARE(after[15].Payment, after[14].Payment);
    QCOMPARE(grid->model()->index(14, 4).data().toString(), QStringLiteral("$") + Money(after[14].Interest));
    QVERIFY(w->ScheduleShown());
    KeepScreenshot(w, QStringLiteral("amortization_recalculated"));
  }

  void saveResetOpenAndOpensThatKeepTheLoan() {
    GuiProgram p;
    AmortWindow* w = OpenThirtyYears(p);
    PressCalc(w);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("house.amo"));
    const AmortModel::RowList rows = w->Amort().Rows();
    QVERIFY(w->SaveLoan(path));
    QVERIFY(w->ResetNow());
    QVERIFY(!w->ScheduleShown());
    QVERIFY(w->Amort().Rows().empty());
    QCOMPARE(testing::Shown(w, f::Amount), QStringLiteral("$0.00"));

    QVERIFY(w->LoadLoan(path));
    QVERIFY(w->ScheduleShown());
    QVERIFY(w->Amort().Rows() == rows);
    QCOMPARE(testing::Shown(w, f::Amount), QStringLiteral("$100,000.00"));
    QCOMPARE(testing::Shown(w, f::Payment), QStringLiteral("$599.55"));
    QCOMPARE(w->Schedule()->Grid()->model()->rowCount(), 361);

    // Open cancelled: asked whether to save first (No), then the open dialog
    // cancelled; the loan and its schedule stay.
    {
      Answers answers;
      DialogScript script;
      w->Action("mnuLoad")->trigger();
      QCOMPARE(answers.asked.size(), 1);
      QVERIFY(answers.asked[0].startsWith(QStringLiteral("There is an active unsaved loan.")));
      QCOMPARE(script.shown.size(), 1);
      QVERIFY(w->ScheduleShown());
      QVERIFY(w->Amort().Rows() == rows);
    }
    // Save with the file dialog cancelled says nothing was saved.
    {
      DialogScript script;
      w->Action("mnuSave")->trigger();
      QCOMPARE(script.shown.size(), 2);  // the loan details, then the file
      QCOMPARE(script.shown[0], QStringLiteral("frmLoanDetails"));
      QVERIFY(p.LastMessage().startsWith(QStringLiteral("Invalid file name.")));
    }
    // A damaged file is refused and changes nothing.
    const QString damaged = dir.filePath(QStringLiteral("damaged.amo"));
    QFile::copy(path, damaged);
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::ReadWrite));
    file.seek(1);
    file.write("amt");
    file.close();
    TypeInto(w, f::Amount, QStringLiteral("1"));
    QVERIFY(!w->LoadLoan(damaged));
    QVERIFY(p.LastMessage().contains(QStringLiteral("unsupported version")));
    QVERIFY(w->Amort().Rows() == rows);
  }

  void theReportTheCopyAndTheCsv() {
    GuiProgram p;
    p.settings.SetAccountFirstName("Ann");
    p.settings.SetAccountLastName("Smith");
    AmortWindow* w = OpenThirtyYears(p);
    PressCalc(w);
    const AmortModel& model = w->Amort();
    const QString text =
        JobPdfText(p, QStringLiteral("amortization_schedule"), SetupFor(ReportKind::AmortizationSchedule),
                   [&model](ReportCanvas& canvas, const FontSpec& font, double) {
                     PrintAmortSchedule(model, canvas, font, AmortReportOptions{.withDetails = true});
                   });
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Page:\\s+5"))), qPrintable(text.left(3000)));
    QVERIFY(text.contains(QStringLiteral("Prepared For: Ann Smith")));
    QVERIFY(text.contains(QStringLiteral("Annual Totals:")));
    QVERIFY(text.contains(QStringLiteral("Running Totals:")));
    QVERIFY(text.contains(QStringLiteral("360/30")));

    QVERIFY(w->CopyNow());
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, QString::fromStdString(AmortCopyText(model)));
    QVERIFY(copied.contains(QStringLiteral("Initial Rate? (%):")));
    QVERIFY(copied.contains(QStringLiteral("360/30")));

    // The CSV holds every row as quandrel-cli --csv writes it.
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("rows.csv"));
    QVERIFY(w->ExportCsv(csv));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toStdString(), ScheduleCsv(model));
  }

  // A daily loan to 2079 (19,346 rows): calculated and shown, then scrolled
  // end to end.
  void dailyLoanTo2079Calculated() {
    GuiProgram p;
    AmortWindow* w = OpenDailyTo2079(p);
    QVERIFY(w != nullptr);
    QBENCHMARK {
      QVERIFY(w->CalcNow());
      QCoreApplication::processEvents();
    }
    QCOMPARE(w->Schedule()->Grid()->model()->rowCount(), 19346);
    QCOMPARE(w->Amort().Rows().back().Date, DateFromDMY(19, 12, 2078));
  }

  void dailyLoanTo2079Scrolled() {
    GuiProgram p;
    AmortWindow* w = OpenDailyTo2079(p);
    QVERIFY(w->CalcNow());
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTableView* grid = w->Schedule()->Grid();
    QScrollBar* bar = grid->verticalScrollBar();
    QBENCHMARK_ONCE {
      constexpr int kScreens = 200;
      for (int screen = 0; screen <= kScreens; ++screen) {
        bar->setValue(static_cast<int>(static_cast<long long>(bar->maximum()) * screen / kScreens));
        grid->viewport()->repaint();
      }
    }
    QCOMPARE(bar->value(), bar->maximum());
    const QAbstractItemModel* rows = grid->model();
    const QFontMetrics metrics = grid->fontMetrics();
    for (int column = 0; column < rows->columnCount(); ++column) {
      const QString last = rows->index(rows->rowCount() - 1, column).data().toString();
      QVERIFY2(grid->columnWidth(column) > metrics.horizontalAdvance(last), qPrintable(last));
    }
  }
};

QUANDREL_GUI_TEST(AmortWindowTest);
#include "amort_window_test.moc"
