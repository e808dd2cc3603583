/*
 * Checks how a 20,000-row daily loan schedule is shown through the table model and year tabs. The
 * DailyLoan fixture enters and calculates the loan, hands the model a row source built from it,
 * then lays out a view and the tabs over that model, so a tab change filters what the view sees.
 * The tests cover the last row's cells, how many cell texts a repaint asks for, each year's row
 * range and its mapping back to source rows, tab wrapping and page keys, rebuilding the tabs, and
 * filters that run past the end.
 */
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/system_facts.h"
#include "core/loans/amort_model.h"
#include "core/loans/amort_schedule_rows.h"
#include "gui/widgets/schedule_table_model.h"
#include "gui/widgets/year_tabs.h"
#include "gui_test_registry.h"

using namespace quandrel;

namespace {

namespace f = amort_field;
namespace s = amort_setting;

constexpr int kDaily = 0;             // payment-period position
constexpr int kDailyCompounding = 1;  // compounding position
constexpr int kActualActual = 5;      // rate basis
constexpr int kPayments = 19999;
// 20,000 rows: row 0 is the origination, then one row per payment.
constexpr int kRows = kPayments + 1;  // and the origination

// A row source that counts the cell texts asked of it.
class CountingRows : public ScheduleRows {
 public:
  // Uses the full layout's columns and the loan's own masks and facts, so its cells and headings
  // match the schedule it wraps.
  explicit CountingRows(const AmortModel& model)
      : ScheduleRows(AmortScheduleRows::ColumnsOf(AmortScheduleRows::Layout::Full), model.Services().masks,
                     model.Services().facts),
        m_rows(model) {}
  std::size_t RowCount() const override { return m_rows.RowCount(); }
  FieldValue Value(std::size_t row, std::size_t column) const override { return m_rows.Value(row, column); }
  // The only override that counts; every other call is passed straight to the wrapped rows.
  std::string CellText(std::size_t row, std::size_t column) const override {
    ++texts;
    return m_rows.CellText(row, column);
  }
  std::vector<YearTab> YearTabs() const override { return m_rows.YearTabs(); }

  // Mutable because CellText is const; the test reads it after forcing repaints.
  mutable long long texts = 0;

 private:
  AmortScheduleRows m_rows;
};

// A loan of 250,000 at 5% (Actual/Actual, compounded daily) repaid by
// 19,999 daily payments of 36.50 from 2 January 2020, the last of them
// settling the balance on 3 October 2074: 20,000 schedule rows. The
// schedule is shown in a table view under its year tabs.
struct DailyLoan {
  // Members are built in declaration order, so each stands below what its constructor takes:
  // settings needs backend and system, services needs settings, masks and facts, and loan needs
  // services.
  FixedTodayScope today{DateFromDMY(1, 1, 2026)};
  MemorySettingsBackend backend;
  FixedSystemFacts system{"Ann Smith", "", std::filesystem::temp_directory_path() / "quandrel-gui-tests"};
  SettingsStore settings{backend, system};
  LocaleFacts facts = LocaleFacts::UnitedStates();
  FieldMasks masks{facts};
  ModelServices services{settings, masks, facts};
  AmortModel loan{services};
  ScheduleTableModel model;
  QWidget window;
  QTableView* view;
  YearTabs* tabs;

  DailyLoan() {
    // Fields are set before Calculate; the schedule rows exist only after it.
    CalculationRecord& r = loan.Calculation;
    r.SetReal(f::Amount, 250000);
    r.SetInteger(f::InitialPeriods, kPayments);
    r.SetReal(f::AnnualRate, 5);
    r.SetReal(f::Payment, 36.50);
    r.SetDate(f::OriginationDate, DateFromDMY(1, 1, 2020));
    r.SetDate(f::FirstPaymentDate, DateFromDMY(2, 1, 2020));
    r.SetChoice(f::PaymentPeriod, kDaily);
    r.SetChoice(f::Compounding, kDailyCompounding);
    loan.Settings.SetChoice(s::RateBasis, kActualActual);
    SetSettingFlag(loan.Settings, s::ForcePaymentCalc, false);  // the payment as entered
    SetSettingFlag(loan.Settings, s::OptimizePayments, false);
    loan.Calculate();

    // The source is taken from the loan only after it is calculated. The model is given it before
    // the tabs are bound, because Rebuild reads the years from the model's source.
    model.SetSource(AmortModel::Definition().mapping.schedule.source(loan));
    auto* layout = new QVBoxLayout(&window);
    view = new QTableView(&window);
    view->setModel(&model);
    tabs = new YearTabs(&window);
    tabs->SetModel(&model);
    tabs->Rebuild();
    // Binds the tab-changing keys on the whole window, so Ctrl+PgUp and Ctrl+PgDn work from the
    // view as well.
    tabs->BindPageKeys(&window);
    layout->addWidget(view);
    layout->addWidget(tabs);
    window.resize(900, 500);
    window.show();
    // The window must be active for QTest key clicks to reach the focused view.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }

  // Display-role text of a visible row, which is filtered under a year tab.
  QString Cell(int row, int column) const { return model.data(model.index(row, column)).toString(); }
  QString Text(std::string_view text) const {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }
  int Column(const char* heading) const {
    for (int c = 0; c < model.columnCount(); ++c) {
      if (model.headerData(c, Qt::Horizontal).toString() == QLatin1String(heading)) {
        return c;
      }
    }
    // No column has that heading.
    return -1;
  }
  QString DateText(DayNumber day) const { return QString::fromStdString(masks.DateText(day)); }
  // The rows the view shows at its top and bottom edges.
  int TopRow() const { return view->rowAt(0); }
  // The viewport's last pixel row; rowAt returns -1 when no row reaches it.
  int BottomRow() const { return view->rowAt(view->viewport()->height() - 1); }
  QStringList TabLabels() const {
    QStringList labels;
    for (int k = 0; k < tabs->count(); ++k) {
      labels << tabs->tabText(k);
    }
    return labels;
  }
};

}  // namespace

class ScheduleTableTest : public QObject {
  Q_OBJECT

 private slots:
  void showsEveryRowAndScrollsToTheLastPayment() {
    DailyLoan f;
    QCOMPARE(f.loan.Rows().size(), std::size_t{kRows});
    QCOMPARE(f.model.rowCount(), kRows);
    QCOMPARE(f.model.columnCount(), 10);
    QCOMPARE(f.model.headerData(f.Column("Balance"), Qt::Horizontal).toString(), QStringLiteral("Balance"));
    QCOMPARE(f.TopRow(), 0);
    // The text after the slash follows the year tab's position: the origination, in 2020, reads
    // /1, and the last payment, in 2074, reads /55.
    QCOMPARE(f.Cell(0, f.Column("Pmt")), QStringLiteral("Init/1"));
    QCOMPARE(f.Cell(0, f.Column("Advance")), QStringLiteral("$250,000.00"));

    f.view->scrollToBottom();
    QApplication::processEvents();
    const int last = f.BottomRow();
    QCOMPARE(last, kRows - 1);
    QCOMPARE(f.view->verticalScrollBar()->value(), f.view->verticalScrollBar()->maximum());
    // The last payment, 19,998 days after the first, settles the loan.
    const FlexAmortRow& row = f.loan.Rows().back();
    QCOMPARE(f.Cell(last, f.Column("Pmt")), QStringLiteral("19999/55"));
    // 19,999 payments from 2 January 2020 end 19,998 days later, on 3 October 2074.
    QCOMPARE(f.Cell(last, f.Column("Date")), f.DateText(DateFromDMY(2, 1, 2020) + kPayments - 1));
    QCOMPARE(f.Cell(last, f.Column("Date")), QStringLiteral("10/03/2074"));
    QCOMPARE(f.Cell(last, f.Column("Balance")), QStringLiteral("$0.00"));
    // Amount columns are right-aligned and the Pmt label is left-aligned.
    QCOMPARE(f.model.data(f.model.index(last, f.Column("Payment")), Qt::TextAlignmentRole).toInt(),
             static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(f.model.data(f.model.index(last, f.Column("Pmt")), Qt::TextAlignmentRole).toInt(),
             static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter));
    // Every cell of that row is the schedule's last row as its source writes it.
    const ScheduleRows& source = *f.model.Source();
    for (int c = 0; c < f.model.columnCount(); ++c) {
      QCOMPARE(f.Cell(last, c), f.Text(source.CellText(kRows - 1, static_cast<std::size_t>(c))));
    }
    QCOMPARE(source.Value(kRows - 1, static_cast<std::size_t>(f.Column("Payment"))).number, row.Payment);
    // One past the last row has no index.
    QVERIFY(!f.model.index(kRows, 0).isValid());
  }

  void asksOnlyForTheCellsItShows() {
    DailyLoan probe;
    // The model takes ownership. The raw pointer stays usable while the model holds this source.
    auto* rows = new CountingRows(probe.loan);
    probe.model.SetSource(std::unique_ptr<ScheduleRows>(rows));
    // The tabs are rebuilt from the new source so they match it.
    probe.tabs->Rebuild();
    // repaint paints at once, so the cells the view needs are asked for before the count is read;
    // the same is done at the top and at the bottom.
    probe.view->viewport()->repaint();
    probe.view->scrollToBottom();
    probe.view->viewport()->repaint();
    QVERIFY(rows->texts > 0);
    // Two screens of about twenty rows of ten cells, not 200,000 cells.
    QVERIFY2(rows->texts < 5000, qPrintable(QString::number(rows->texts)));
  }

  void aYearTabShowsThatYearsRowsOnly() {
    DailyLoan f;
    // "All", then 2020 to 2074.
    const QStringList labels = f.TabLabels();
    // "All" plus 55 calendar years, 2020 to 2074, labelled with two digits, so tab 12 is 2031.
    QCOMPARE(labels.size(), 56);
    QCOMPARE(labels.first(), QStringLiteral("All"));
    QCOMPARE(labels.at(1), QStringLiteral("20"));
    QCOMPARE(labels.at(12), QStringLiteral("31"));
    QCOMPARE(labels.last(), QStringLiteral("74"));
    QVERIFY(f.tabs->AllSelected());

    QSignalSpy selected(f.tabs, &YearTabs::TabSelected);
    const int date = f.Column("Date");
    struct YearCase {
      int tab;
      int rows;
      const char* first;
      const char* last;
    };
    const YearCase years[] = {
        {1, 366, "01/01/2020", "12/31/2020"},  // the origination and 365 payments of a leap year
        {2, 365, "01/01/2021", "12/31/2021"},
        {5, 366, "01/01/2024", "12/31/2024"},
        {55, 276, "01/01/2074", "10/03/2074"},
    };
    for (const YearCase& y : years) {
      f.tabs->setCurrentIndex(y.tab);
      QCOMPARE(f.model.rowCount(), y.rows);
      QCOMPARE(f.view->model()->rowCount(), y.rows);
      QCOMPARE(f.Cell(0, date), QLatin1String(y.first));
      QCOMPARE(f.Cell(y.rows - 1, date), QLatin1String(y.last));
      // Visible rows map onto the source rows of the year's range.
      const RowRange range = f.tabs->SelectedYear()->rows;
      // SourceRow and VisibleRow map between filtered and source rows; End is one past the range,
      // outside the filter, so it maps to -1.
      QCOMPARE(f.model.SourceRow(0), range.first);
      QCOMPARE(f.model.VisibleRow(range.first), 0);
      QCOMPARE(f.model.VisibleRow(range.End()), -1);
      QCOMPARE(f.Cell(y.rows - 1, 0), f.Text(f.model.Source()->CellText(range.End() - 1, 0)));
    }
    // The tabs start on "All", so each of the four cases changes the tab and emits once.
    QCOMPARE(selected.count(), 4);
    QCOMPARE(selected.last().at(0).toInt(), 55);

    f.tabs->ShowAll();
    QVERIFY(f.tabs->SelectedYear() == nullptr);
    QCOMPARE(f.model.rowCount(), kRows);
    QCOMPARE(f.model.VisibleRow(kRows - 1), kRows - 1);
  }

  void navigationWrapsAroundAll() {
    DailyLoan f;
    const int last = f.tabs->count() - 1;
    struct Step {
      void (YearTabs::*action)();
      int tab;
    };
    const Step steps[] = {
        {&YearTabs::Prior, last},  // from "All" to the last year
        {&YearTabs::Next, 0},      // from the last year to "All"
        {&YearTabs::Next, 1},     {&YearTabs::Next, 2},  {&YearTabs::Prior, 1},   {&YearTabs::Prior, 0},
        {&YearTabs::Last, last},  {&YearTabs::First, 1}, {&YearTabs::ShowAll, 0}, {&YearTabs::First, 1},
    };
    for (const Step& step : steps) {
      (f.tabs->*step.action)();
      QCOMPARE(f.tabs->currentIndex(), step.tab);
    }
    // Ctrl+PgUp and Ctrl+PgDn anywhere on the page.
    f.tabs->ShowAll();
    f.view->setFocus();
    // From "All", Ctrl+PgUp acts like Prior and goes to 2074, which has 276 rows.
    QTest::keyClick(f.view, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(f.tabs->currentIndex(), last);
    QCOMPARE(f.model.rowCount(), 276);
    QTest::keyClick(f.view, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(f.tabs->currentIndex(), 0);
    QCOMPARE(f.model.rowCount(), kRows);

    // Without years there is only "All", where every step stays.
    f.tabs->SetYears({});
    QCOMPARE(f.tabs->count(), 1);
    f.tabs->Prior();
    f.tabs->Next();
    f.tabs->First();
    f.tabs->Last();
    QCOMPARE(f.tabs->currentIndex(), 0);
  }

  void rebuildingKeepsThePositionWhileItExists() {
    DailyLoan f;
    f.tabs->setCurrentIndex(3);
    // Tab 3 is calendar 2022 before the change.
    QCOMPARE(f.tabs->tabText(3), QStringLiteral("22"));
    // Fiscal years ending with June: the last payment (October 2074)
    // belongs to the fiscal year 2075.
    f.loan.Settings.SetInteger(s::YearEnding, 6);
    // Rebuild(true) keeps the tab index because it still exists. Tab 3 is now fiscal 2022, July
    // 2021 to June 2022, and fiscal 2020 through 2075 make 57 tabs.
    f.tabs->Rebuild(true);
    QCOMPARE(f.tabs->count(), 57);
    QCOMPARE(f.tabs->tabText(56), QStringLiteral("75"));
    QCOMPARE(f.tabs->currentIndex(), 3);
    QCOMPARE(f.Cell(0, f.Column("Date")), QStringLiteral("07/01/2021"));
    QCOMPARE(f.Cell(f.model.rowCount() - 1, f.Column("Date")), QStringLiteral("06/30/2022"));

    f.tabs->Last();
    // The last index, 56, is gone from three tabs, so the selection falls back to "All".
    f.tabs->SetYears({{"20", {0, 10}}, {"21", {10, 5}}}, true);
    QVERIFY(f.tabs->AllSelected());
    QCOMPARE(f.model.rowCount(), kRows);
    f.tabs->Next();
    QCOMPARE(f.model.rowCount(), 10);
    // Without the flag, Rebuild returns to "All".
    f.tabs->Rebuild();  // Calc again: "All"
    QVERIFY(f.tabs->AllSelected());
    QCOMPARE(f.model.rowCount(), kRows);
  }

  void aFilterBeyondTheRowsIsCutAndRefreshShowsEveryRow() {
    DailyLoan f;
    // The filter is cut at the last row: only rows kRows-3 to kRows-1 remain.
    f.model.SetYearFilter(RowRange{.first = kRows - 3, .count = 10});
    QCOMPARE(f.model.rowCount(), 3);
    // A filter that starts past the end shows nothing, and data at a missing index is invalid.
    f.model.SetYearFilter(RowRange{.first = kRows + 5, .count = 10});
    QCOMPARE(f.model.rowCount(), 0);
    QVERIFY(!f.model.data(f.model.index(0, 0)).isValid());

    f.loan.ClearSchedule();
    // After the schedule is cleared, Refresh drops the rows but keeps the columns from the
    // source's layout.
    f.model.Refresh();
    QCOMPARE(f.model.rowCount(), 0);
    QCOMPARE(f.model.columnCount(), 10);
    // With no source there are neither columns nor headings.
    f.model.SetSource(nullptr);
    QCOMPARE(f.model.columnCount(), 0);
    QVERIFY(!f.model.headerData(0, Qt::Horizontal).isValid());
  }

  // The time to write every cell of the 20,000 rows through the model, as a
  // view asks for them. QBENCHMARK reports it and asserts nothing.
  void benchmarkEveryCellOfTheDailySchedule() {
    DailyLoan f;
    const int rows = f.model.rowCount();
    const int columns = f.model.columnCount();
    QCOMPARE(rows, kRows);
    qsizetype characters = 0;
    // The body is repeated as often as QBENCHMARK chooses, and each pass asks for all 200,000
    // cells.
    QBENCHMARK {
      for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
          characters += f.model.data(f.model.index(row, column)).toString().size();
        }
      }
    }
    // Checks that the loop produced text.
    QVERIFY(characters > 0);
  }
};

QUANDREL_GUI_TEST(ScheduleTableTest);
#include "schedule_table_test.moc"
