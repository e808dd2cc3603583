#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QtTest>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/foundation/locale_facts.h"
#include "core/foundation/masks.h"
#include "gui/platform/message_boxes.h"
#include "gui/widgets/schedule_panel.h"
#include "gui/widgets/schedule_table_model.h"
#include "gui/widgets/year_tabs.h"
#include "gui_test_registry.h"

using namespace quandrel;

namespace {

constexpr ScheduleColumn kColumns[] = {
    {.heading = "Period", .type = FieldType::Text},
    {.heading = "Note", .type = FieldType::Text},
};

// Ten rows over three years: 2026 rows 0-3, 2027 rows 4-7, 2028 rows 8-9.
// The notes grow down the rows, the last the widest.
class TenRows : public ScheduleRows {
 public:
  TenRows(const FieldMasks& masks, const LocaleFacts& facts) : ScheduleRows(kColumns, masks, facts) {}
  std::size_t RowCount() const override { return 10; }
  FieldValue Value(std::size_t row, std::size_t column) const override {
    FieldValue value;
    value.text = column == 0 ? "Row " + std::to_string(row) : std::string(3 * row + 1, 'W');
    return value;
  }
  std::vector<YearTab> YearTabs() const override { return {{"26", {0, 4}}, {"27", {4, 4}}, {"28", {8, 2}}}; }
};

struct Shown {
  LocaleFacts facts = LocaleFacts::UnitedStates();
  FieldMasks masks{facts};
  SchedulePanel panel;
  QStringList messages;

  explicit Shown(SchedulePanel::Layout layout) : panel(nullptr, layout) {
    SetMessageHandler([this](QWidget*, MessageKind, const QString& text) { messages << text; });
    panel.resize(700, 400);
    panel.show();
    panel.ShowRows(Rows());
    static_cast<void>(QTest::qWaitForWindowExposed(&panel));
  }
  ~Shown() { SetMessageHandler(nullptr); }
  Shown(const Shown&) = delete;
  Shown& operator=(const Shown&) = delete;

  std::unique_ptr<ScheduleRows> Rows() const { return std::make_unique<TenRows>(masks, facts); }
  QTableView* Grid() const { return panel.Grid(); }
  QPoint CellCentre(int row, int column) const {
    return Grid()->visualRect(Grid()->model()->index(row, column)).center();
  }
};

}  // namespace

class SchedulePanelTest : public QObject {
  Q_OBJECT

 private slots:
  // The list layout under a calculator's fields: the grid alone, nothing
  // selectable, the columns exactly as wide as a plain view fitted to the
  // same rows makes them (no room added for a last row).
  void listLayoutIsThePlainGrid() {
    Shown shown(SchedulePanel::Layout::List);
    QVERIFY(shown.panel.Years() == nullptr);
    QVERIFY(shown.panel.TotalsLabel() == nullptr);
    QVERIFY(shown.panel.findChild<QTabBar*>() == nullptr);
    QVERIFY(shown.panel.findChild<QLabel*>() == nullptr);
    QCOMPARE(shown.Grid()->model()->rowCount(), 10);

    QTest::mouseClick(shown.Grid()->viewport(), Qt::LeftButton, {}, shown.CellCentre(2, 0));
    QVERIFY(shown.Grid()->selectionModel()->selectedIndexes().isEmpty());

    ScheduleTableModel rows(shown.Rows());
    QTableView plain;
    plain.setModel(&rows);
    plain.verticalHeader()->hide();
    plain.resize(700, 400);
    plain.show();
    plain.resizeColumnsToContents();
    for (int column = 0; column < rows.columnCount(); ++column) {
      QCOMPARE(shown.Grid()->columnWidth(column), plain.columnWidth(column));
    }
  }

  // In the year layout a row is found by its source row whatever the year
  // tab shows: selecting, the current row, and the row a double-click opens
  // (refused under a year tab with the program's information box).
  void yearLayoutFindsSourceRowsThroughTheTabs() {
    Shown shown(SchedulePanel::Layout::Years);
    QCOMPARE(shown.panel.Years()->count(), 4);  // All, 26, 27, 28
    shown.Grid()->setCurrentIndex(QModelIndex());
    QVERIFY(!shown.panel.CurrentRow());

    shown.panel.Years()->setCurrentIndex(2);  // 2027: rows 4-7
    QCOMPARE(shown.Grid()->model()->rowCount(), 4);
    shown.panel.SelectRow(5);
    QCOMPARE(shown.Grid()->currentIndex().row(), 1);
    QCOMPARE(shown.Grid()->model()->index(1, 0).data().toString(), QStringLiteral("Row 5"));
    QCOMPARE(shown.panel.CurrentRow(), std::optional<std::size_t>(5));
    shown.panel.SelectRow(9);  // under 2028: not shown, the selection stays
    QCOMPARE(shown.panel.CurrentRow(), std::optional<std::size_t>(5));

    QSignalSpy doubleClicked(&shown.panel, &SchedulePanel::rowDoubleClicked);
    // A double-click is a press, a release, then the double-click's press.
    QTest::mouseClick(shown.Grid()->viewport(), Qt::LeftButton, {}, shown.CellCentre(3, 1));
    QTest::mouseDClick(shown.Grid()->viewport(), Qt::LeftButton, {}, shown.CellCentre(3, 1));
    QCOMPARE(doubleClicked.count(), 1);
    QCOMPARE(doubleClicked.first().first().toInt(), 3);
    QVERIFY(!shown.panel.DetailRow(3));
    QCOMPARE(shown.messages, QStringList{QStringLiteral("The 'All' year tab must be selected.")});

    shown.panel.Years()->ShowAll();
    QCOMPARE(shown.panel.DetailRow(7), std::optional<std::size_t>(7));
    QCOMPARE(shown.messages.size(), 1);
    shown.panel.SelectRow(8);
    QCOMPARE(shown.Grid()->currentIndex().row(), 8);
  }

  // The right-click menu is the actions last given, never the earlier ones
  // as well; none gives the grid no menu of its own.
  void contextActionsReplaceEachOther() {
    Shown shown(SchedulePanel::Layout::Years);
    QAction first(QStringLiteral("First"));
    QAction second(QStringLiteral("Second"));
    QAction third(QStringLiteral("Third"));
    shown.panel.SetContextActions({&first, &second});
    QCOMPARE(shown.Grid()->contextMenuPolicy(), Qt::ActionsContextMenu);
    shown.panel.SetContextActions({&third});
    QCOMPARE(shown.Grid()->actions(), QList<QAction*>{&third});
    shown.panel.SetContextActions({});
    QVERIFY(shown.Grid()->actions().isEmpty());
    QCOMPARE(shown.Grid()->contextMenuPolicy(), Qt::DefaultContextMenu);
  }

  // Columns sharing the width fill the grid in equal parts, the narrow
  // column as wide as the one whose last note is widest.
  void sharedColumnsFillTheGrid() {
    Shown shown(SchedulePanel::Layout::Years);
    shown.panel.SetColumnFit(SchedulePanel::ColumnFit::ShareWidth);
    shown.panel.ShowRows(shown.Rows());
    QApplication::processEvents();
    const int first = shown.Grid()->columnWidth(0);
    const int second = shown.Grid()->columnWidth(1);
    QVERIFY(std::abs(first - second) <= 1);
    QVERIFY(std::abs(first + second - shown.Grid()->viewport()->width()) <= 1);
  }
};

QUANDREL_GUI_TEST(SchedulePanelTest);
#include "schedule_panel_test.moc"
