// The Annuity Schedule window as a user works it: the inputs, Calc, the
// Schedule page with its year tabs; one period edited in Period Detail, an
// amount copied with growth over a range, the rates adjusted once a year;
// Save, Reset and Load; the schedule on paper and as CSV; and a 99-year
// daily schedule shown and scrolled.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <deque>
#include <functional>

#include "core/schedules/annuity_model.h"
#include "gui/platform/modal_dialogs.h"
#include "gui/schedules/amount_copy_dialog.h"
#include "gui/schedules/annuity_window.h"
#include "gui/schedules/cash_flow_adjust_dialog.h"
#include "gui/schedules/period_detail_dialog.h"
#include "gui/schedules/rate_copy_dialog.h"
#include "gui/widgets/cash_flow_grid.h"
#include "gui/widgets/schedule_table_model.h"
#include "gui/widgets/year_tabs.h"
#include "gui_test_program.h"
#include "gui_test_registry.h"

using namespace quandrel;
using namespace quandrel::testing;

namespace {

namespace f = annuity_field;

// The user's part in the dialogs, one step per dialog in the order they
// open (a step may open the next one itself, as a copy button does).
struct DialogSteps {
  std::deque<std::function<int(QDialog&)>> steps;
  std::vector<QString> opened;
  DialogSteps() {
    SetDialogHandler([this](QDialog& dialog) {
      opened.push_back(dialog.windowTitle());
      KeepScreenshot(&dialog, dialog.windowTitle().toLower().replace(u' ', u'_'));
      if (steps.empty()) {
        return static_cast<int>(QDialog::Rejected);
      }
      auto step = std::move(steps.front());
      steps.pop_front();
      return step(dialog);
    });
  }
  ~DialogSteps() { SetDialogHandler(nullptr); }
  DialogSteps(const DialogSteps&) = delete;
  DialogSteps& operator=(const DialogSteps&) = delete;
};

void SetNumber(MaskedNumberEdit* field, double value) {
  QVERIFY(field != nullptr);
  field->setValue(value);
}

AnnuityWindow* OpenMonthlyThousand(GuiProgram& p) {
  auto* w = p.Open<AnnuityWindow>(kAnnuityTitle);
  if (w == nullptr) {
    return nullptr;
  }
  TypeInto(w, f::PresentValue, QStringLiteral("100000"));
  TypeInto(w, f::Withdrawal, QStringLiteral("-1000"));
  TypeInto(w, f::AnnualRate, QStringLiteral("6"));
  Choose(w, f::Frequency, QStringLiteral("Monthly"));
  Choose(w, f::Compounding, QStringLiteral("Monthly"));
  return w;
}

AnnuityWindow* OpenNinetyNineYearsDaily(GuiProgram& p) {
  auto* w = p.Open<AnnuityWindow>(kAnnuityTitle);
  if (w == nullptr) {
    return nullptr;
  }
  TypeInto(w, f::PresentValue, QStringLiteral("1000000"));
  TypeInto(w, f::Withdrawal, QStringLiteral("-10"));
  TypeInto(w, f::AnnualRate, QStringLiteral("5"));
  Choose(w, f::Frequency, QStringLiteral("Daily"));
  Choose(w, f::Compounding, QStringLiteral("Daily"));
  return w->CalcNow() ? w : nullptr;
}

}  // namespace

class AnnuityWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void calcAndTheSchedulePage() {
    GuiProgram p;
    AnnuityWindow* w = OpenMonthlyThousand(p);
    QVERIFY(w != nullptr);
    PressCalc(w);
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    QCOMPARE(Shown(w, f::CashFlows), QStringLiteral("139"));
    QCOMPARE(Shown(w, f::InterestEarned), QStringLiteral("$38,975.89"));
    KeepScreenshot(w, QStringLiteral("annuity_calculator"));
    QVERIFY(!w->AdjustMenu()->isEnabled());
    QVERIFY(!w->NavigateMenu()->isEnabled());

    QVERIFY(w->ShowScheduleNow());
    QVERIFY(w->SchedulePageShown());
    QCOMPARE(w->Button("btnCalc")->text(), QStringLiteral("&Inputs..."));
    QVERIFY(!w->Button("btnSchedule")->isEnabled());
    QVERIFY(w->AdjustMenu()->isEnabled());
    QCOMPARE(w->Grid()->model()->rowCount(), 140);
    QCOMPARE(w->Years()->count(), 13);  // "All", 2026 .. 2037
    QCOMPARE(w->Years()->tabText(1), QStringLiteral("26"));
    QCOMPARE(w->Grid()->model()->index(1, 2).data().toString(), QStringLiteral("-1,000.00"));
    KeepScreenshot(w, QStringLiteral("annuity_schedule"));

    // A year tab shows its rows and totals; a double-click there only says
    // that "All" is needed.
    w->Years()->setCurrentIndex(2);
    QCOMPARE(w->Grid()->model()->rowCount(), 12);
    QVERIFY(w->TotalsLabel()->text().contains(QStringLiteral("-12,000.00")));
    DialogSteps dialogs;
    w->ActivateRow(0);
    QVERIFY(dialogs.opened.empty());
    QVERIFY(p.LastMessage().startsWith(QStringLiteral("The 'All' year tab must be selected.")));
    w->NavigateMenu()->findChild<QAction*>(QStringLiteral("mnuAll"))->trigger();
    QVERIFY(w->Years()->AllSelected());

    // Copy on the Schedule page gives the schedule, a line a row.
    QVERIFY(w->CopyNow());
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.contains(QStringLiteral("Per/Yr\tDate\t(Withdrawal)")));

    // "Inputs..." calculates and returns to the Calculator page.
    PressCalc(w);
    QCOMPARE(w->Pages()->currentIndex(), 0);
    QCOMPARE(w->Button("btnCalc")->text(), QStringLiteral("&Calc"));
  }

  void periodDetailCopyWithGrowthAndAnnualRates() {
    GuiProgram p;
    AnnuityWindow* w = OpenMonthlyThousand(p);
    QVERIFY(w->ShowScheduleNow());
    DialogSteps dialogs;
    // Period 5 draws 2,000; then 1,500 from period 10 to 20, growing 12% a
    // year (1% a month).
    dialogs.steps.push_back([](QDialog& dialog) {
      auto& detail = dynamic_cast<PeriodDetailDialog&>(dialog);
      if (detail.Current() != 5) {
        return static_cast<int>(QDialog::Rejected);
      }
      SetNumber(detail.AmountField(), -2000);
      detail.CopyAmount();
      detail.accept();
      return detail.result();
    });
    dialogs.steps.push_back([](QDialog& dialog) {
      auto& copy = dynamic_cast<AmountCopyDialog&>(dialog);
      SetNumber(copy.AmountField(), -1500);
      SetNumber(copy.IncreaseField(), 12);
      SetNumber(copy.CopyFromField(), 11);  // rows at positions 10 ..
      SetNumber(copy.CopyToField(), 21);    // .. 20
      copy.accept();
      return copy.result();
    });
    w->ActivateRow(5);
    QCOMPARE(dialogs.opened,
             (std::vector<QString>{QStringLiteral("Period Detail"), QStringLiteral("Amount Copy")}));
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    const auto& rows = w->Annuity().Rows();
    QCOMPARE(rows[5].Withdrawal, -2000.0);
    QCOMPARE(rows[10].Withdrawal, -1500.0);
    QVERIFY(std::fabs(rows[11].Withdrawal - -1515.0) < 0.005);
    QVERIFY(std::fabs(rows[20].Withdrawal - -1500.0 * std::pow(1.01, 10)) < 0.01);
    QCOMPARE(rows[21].Withdrawal, -1000.0);
    // More drawn early: the money lasts fewer months, and the page says so.
    QVERIFY(w->Annuity().Calculation.Integer(f::CashFlows) < 139);
    QCOMPARE(Shown(w, f::CashFlows), QString::number(w->Annuity().Calculation.Integer(f::CashFlows)));

    // Rates adjusted once a year: 7% from the second listed row (a year after
    // the start) to the last.
    dialogs.steps.push_back([](QDialog& dialog) {
      auto& form = dynamic_cast<CashFlowAdjustDialog&>(dialog);
      form.Grid()->goToCell(1, 2);
      form.CopyNow();
      form.accept();
      return form.result();
    });
    dialogs.steps.push_back([](QDialog& dialog) {
      auto& copy = dynamic_cast<RateCopyDialog&>(dialog);
      SetNumber(copy.RateField(), 7);
      copy.accept();
      return copy.result();
    });
    const double interestBefore = w->Annuity().Calculation.Real(f::InterestEarned);
    QVERIFY(w->AdjustRates(AdjustSpacing::Annual));
    QCOMPARE(rows[0].Rate, 6.0);
    QCOMPARE(rows[12].Rate, 7.0);
    QCOMPARE(rows[11].Rate, 6.0);  // the rows between keep theirs
    QVERIFY(w->Annuity().Calculation.Real(f::InterestEarned) != interestBefore);

    // Save, Reset and Load give the edited schedule back.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.aty"));
    const AnnuityModel::RowList edited = rows;
    const QString count = Shown(w, f::CashFlows);
    QVERIFY(w->SaveToFile(path));
    QVERIFY(w->ResetNow());
    QVERIFY(w->Annuity().Rows().empty());
    QCOMPARE(w->Grid()->model()->rowCount(), 0);
    QVERIFY(w->LoadFromFile(path));
    QVERIFY(w->Annuity().Rows() == edited);
    QCOMPARE(Shown(w, f::CashFlows), count);
    QCOMPARE(w->Grid()->model()->rowCount(), static_cast<int>(edited.size()));

    // Reset Withdrawal gives every period the page's withdrawal again.
    QVERIFY(w->ResetWithdrawalNow());
    QCOMPARE(w->Annuity().Rows()[5].Withdrawal, -1000.0);
  }

  void theScheduleOnPaperAndAsCsv() {
    GuiProgram p;
    p.settings.SetAccountFirstName("Ann");
    p.settings.SetAccountLastName("Smith");
    AnnuityWindow* w = OpenMonthlyThousand(p);
    QVERIFY(w->ShowScheduleNow());
    const AnnuityModel& model = w->Annuity();
    const QString text = JobPdfText(
        p, QStringLiteral("annuity_schedule"), SetupFor(ReportKind::AnnuitySchedule),
        [&model](ReportCanvas& canvas, const FontSpec& font, double) { model.PrintSchedule(canvas, font); });
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Page:\\s+3"))), qPrintable(text.left(2000)));
    QVERIFY(text.contains(QStringLiteral("Prepared For: Ann Smith")));
    QVERIFY(text.contains(QStringLiteral("Annual Totals:")));
    QVERIFY(text.contains(QStringLiteral("139/12")));
    const QString summary = ReportPdfText(p, model, QStringLiteral("annuity_summary"));
    QVERIFY(summary.contains(QStringLiteral("$38,975.89")));

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("rows.csv"));
    QVERIFY(w->ExportCsv(csv));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 141);
    QVERIFY(lines[0].startsWith(QStringLiteral("Per/Yr,Date,Deposit / Withdrawal,Rate")));
    QVERIFY(lines[2].startsWith(QStringLiteral("1/1,2026-02-01,-1000,6,500")));
  }

  // A 99-year daily schedule (36,136 rows): the Schedule page shown after
  // Calc, and the grid scrolled end to end.
  void ninetyNineYearsDailyShown() {
    GuiProgram p;
    AnnuityWindow* w = OpenNinetyNineYearsDaily(p);
    QVERIFY(w != nullptr);
    QBENCHMARK {
      w->Pages()->setCurrentIndex(0);
      w->ShowScheduleNow();
      QCoreApplication::processEvents();
    }
    QCOMPARE(w->Grid()->model()->rowCount(), 99 * 365 + 1);
  }

  void ninetyNineYearsDailyScrolled() {
    GuiProgram p;
    AnnuityWindow* w = OpenNinetyNineYearsDaily(p);
    QVERIFY(w != nullptr);
    w->ShowScheduleNow();
    // 200 screens painted from the top to the bottom of the grid.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(w->Grid()->isVisible());
    QScrollBar* bar = w->Grid()->verticalScrollBar();
    QBENCHMARK_ONCE {
      constexpr int kScreens = 200;
      for (int screen = 0; screen <= kScreens; ++screen) {
        bar->setValue(static_cast<int>(static_cast<long long>(bar->maximum()) * screen / kScreens));
        w->Grid()->viewport()->repaint();
      }
    }
    QCOMPARE(bar->value(), bar->maximum());
    // The widest figures are in sight: no column cut its last row's text.
    const QAbstractItemModel* rows = w->Grid()->model();
    const QFontMetrics metrics = w->Grid()->fontMetrics();
    for (int column = 0; column < rows->columnCount(); ++column) {
      const QString last = rows->index(rows->rowCount() - 1, column).data().toString();
      QVERIFY2(w->Grid()->columnWidth(column) > metrics.horizontalAdvance(last), qPrintable(last));
    }
  }
};

QUANDREL_GUI_TEST(AnnuityWindowTest);
#include "annuity_window_test.moc"
