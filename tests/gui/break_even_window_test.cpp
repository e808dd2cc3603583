// The Break Even Advisor as a user walks it: the selling price, the three
// cost grids with their totals, Next becoming Calc, the Results page with
// the captions Calc writes and the conclusion; Save, Reset and Load; the
// "last.brk" file; the report on paper.

#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "core/advisors/break_even_model.h"
#include "gui/advisors/break_even_window.h"
#include "gui/advisors/cost_table_model.h"
#include "gui/widgets/cash_flow_grid.h"
#include "gui_test_program.h"
#include "gui_test_registry.h"

using namespace quandrel;
using namespace quandrel::testing;

namespace {

namespace f = break_even_field;

// Moves to one cell of a grid and types into it a key at a time, as a user would, then presses
// Return to commit the entry.
void TypeCell(CashFlowGrid* grid, int row, int column, const QString& text) {
  grid->setFocus();
  grid->goToCell(row, column);
  // Fails the test at once if the grid did not land on the requested column, so the keystrokes
  // cannot go into a neighbouring cell unnoticed.
  QCOMPARE(grid->currentIndex().column(), column);
  for (const QChar c : text) {
    // Each key goes to whichever widget has focus at that moment, looked up again per character,
    // rather than to the grid itself.
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Fills the description and then the amount of one row in the grid of the given cost list.
void TypeCost(BreakEvenWindow* w, CostList list, int row, const QString& description, const QString& amount) {
  TypeCell(w->Grid(list), row, CostTableModel::DescriptionColumn, description);
  TypeCell(w->Grid(list), row, CostTableModel::AmountColumn, amount);
}

// Finds a label by object name; a missing label yields text naming it, so a failed comparison
// shows which label was absent instead of dereferencing null.
QString LabelText(QWidget* w, const QString& name) {
  auto* label = w->findChild<QLabel*>(name);
  return label != nullptr ? label->text() : QStringLiteral("(no label %1)").arg(name);
}

// Price 10; fixed costs 1,000, 0 and 500 (the 500 after the 0 is left out);
// components 6: 250 units break even.
BreakEvenWindow* WalkToResults(GuiProgram& p) {
  auto* w = p.Open<BreakEvenWindow>(kBreakEvenTitle);
  // Open returns null when no window with that title opened; the tests check the pointer they get
  // back.
  if (w == nullptr) {
    return nullptr;
  }
  TypeInto(w, f::SellingPrice, QStringLiteral("10"));
  // Next leaves the selling price page for the fixed cost grid.
  w->NextNow();
  TypeCost(w, CostList::Fixed, 0, QStringLiteral("Rent"), QStringLiteral("1000"));
  // Row 2 is typed and row 1 left empty, so the fixed grid has a zero amount between Rent and Late
  // fee.
  TypeCost(w, CostList::Fixed, 2, QStringLiteral("Late fee"), QStringLiteral("500"));
  w->NextNow();
  // Two Nexts pass the page after the fixed costs untouched and reach page 3, the component grid.
  w->NextNow();
  // Next is not pressed after this, so callers start on page 3 with the button reading Calc.
  TypeCost(w, CostList::Component, 0, QStringLiteral("Parts"), QStringLiteral("6"));
  return w;
}

}  // namespace

class BreakEvenWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void walkThePagesToTheResults() {
    GuiProgram p;
    BreakEvenWindow* w = WalkToResults(p);
    QVERIFY(w != nullptr);
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    // The total is 1,000, not 1,500: the 500 below the empty row does not count.
    QCOMPARE(w->TotalLabel(CostList::Fixed)->text(), QStringLiteral("Total Fixed Costs:  $1,000.00"));
    QCOMPARE(w->TotalLabel(CostList::Component)->text(), QStringLiteral("Total Component Costs:  $6.00"));
    QCOMPARE(w->Pages()->currentIndex(), 3);
    QCOMPARE(w->Button("btnNext")->text(), QStringLiteral("&Calc"));
    // Print stays disabled until a Calc has produced results.
    QVERIFY(!w->Button("btnPrint")->isEnabled());
    KeepScreenshot(w, QStringLiteral("break_even_component_costs"));

    // On the last cost page NextNow runs Calc and returns true only if it succeeded.
    QVERIFY(w->NextNow());
    QCOMPARE(w->Pages()->currentIndex(), w->ResultsPageIndex());
    // 1,000 / (10 - 6) = 250; sales 250 x 10 = 2,500; fixed 1,000 / 2,500 = 40 %; components 250 x
    // 6 = 1,500, which is 60 %.
    QCOMPARE(Shown(w, f::Units), QStringLiteral("250.0"));
    QCOMPARE(Shown(w, f::Sales), QStringLiteral("$2,500.00"));
    QCOMPARE(Shown(w, f::FixedPct), QStringLiteral("40.0"));
    QCOMPARE(Shown(w, f::ComponentPct), QStringLiteral("60.0"));
    // The captions carry the amounts Calc worked out: 1,000 in fixed costs and 1,500 in material.
    QCOMPARE(LabelText(w, QStringLiteral("lFixedPct")),
             QStringLiteral("$1,000.00 in fixed costs as % of sales:"));
    QCOMPARE(LabelText(w, QStringLiteral("lComponentPct")),
             QStringLiteral("$1,500.00 in material costs as % of sales:"));
    QVERIFY(w->ConclusionView()->toPlainText().contains(
        QStringLiteral("the number of units needed to break even.")));
    QVERIFY(w->Button("btnPrint")->isEnabled());
    QVERIFY(w->Button("btnCopy")->isEnabled());
    QVERIFY(!w->Button("btnReset")->isEnabled());
    QVERIFY(w->Button("btnPrior")->isEnabled());
    KeepScreenshot(w, QStringLiteral("break_even_results"));
    // Pages 0 to 2 are shown by setting the tab index directly, one screenshot each.
    for (int page = 0; page < 3; ++page) {
      w->Pages()->setCurrentIndex(page);
      KeepScreenshot(w, QStringLiteral("break_even_page_%1").arg(page));
    }
    w->Pages()->setCurrentIndex(w->OptionsPageIndex());
    KeepScreenshot(w, QStringLiteral("break_even_options"));

    const QString report = ReportPdfText(p, w->Model(), QStringLiteral("break_even"));
    QVERIFY2(report.contains(QStringLiteral("Rent")), qPrintable(report));
    // The report stops at the empty row just as the totals do.
    QVERIFY2(!report.contains(QStringLiteral("Late fee")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Total Fixed Costs")), qPrintable(report));
  }

  void componentsAboveThePriceStayOnTheirPage() {
    GuiProgram p;
    BreakEvenWindow* w = WalkToResults(p);
    // A second component of 5 makes the components 11, above the price of 10.
    TypeCost(w, CostList::Component, 1, QStringLiteral("Assembly"), QStringLiteral("5"));
    // Calc is refused with a message and the window stays on the component page.
    QVERIFY(!w->NextNow());
    QCOMPARE(p.LastMessage(),
             QStringLiteral("'Selling Price' must be greater than total of component costs"));
    QCOMPARE(w->Pages()->currentIndex(), 3);
  }

  void saveResetLoadAndTheLastFile() {
    GuiProgram p;
    QTemporaryDir dir;
    BreakEvenWindow* w = WalkToResults(p);
    // Calc runs first so the saved file holds results as well as inputs.
    QVERIFY(w->NextNow());
    const QString path = dir.filePath(QStringLiteral("plan.brk"));
    QVERIFY(w->SaveToFile(path));
    w->Pages()->setCurrentIndex(0);
    QVERIFY(w->ResetNow());
    // Reset zeroes the amounts, and the total label follows.
    QCOMPARE(w->Advisor().Items(CostList::Fixed)[0].amount, 0.0);
    QCOMPARE(w->TotalLabel(CostList::Fixed)->text(), QStringLiteral("Total Fixed Costs:  $0.00"));
    QVERIFY(w->LoadFromFile(path));
    QCOMPARE(Shown(w, f::SellingPrice), QStringLiteral("$10.00"));
    QCOMPARE(w->Advisor().Items(CostList::Fixed)[0].description, std::string("Rent"));
    // Row 2's 500 comes back from the file even though the total leaves it out.
    QCOMPARE(w->Advisor().Items(CostList::Fixed)[2].amount, 500.0);
    QCOMPARE(w->TotalLabel(CostList::Fixed)->text(), QStringLiteral("Total Fixed Costs:  $1,000.00"));
    QCOMPARE(Shown(w, f::Units), QStringLiteral("250.0"));
    QCOMPARE(LabelText(w, QStringLiteral("lFixedPct")),
             QStringLiteral("$1,000.00 in fixed costs as % of sales:"));

    // A file of another kind is a version mismatch, and changes nothing.
    QFile other(dir.filePath(QStringLiteral("other.brk")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    // The explicit length of 19 writes the embedded zero bytes too; built from the pointer alone
    // the array would stop at the first zero byte.
    other.write(QByteArray("\x03npv\0\0\0\0\0\0\0\0\0\0\0\0\0\x01\x01", 19));
    other.close();
    QVERIFY(!w->LoadFromFile(other.fileName()));
    QCOMPARE(p.LastMessage(), QStringLiteral("Version Mismatch"));
    // The advisor still holds what the earlier load put in.
    QCOMPARE(w->Advisor().Items(CostList::Fixed)[0].description, std::string("Rent"));

    // Closing writes "last.brk"; the next window opens with it.
    QVERIFY(w->close());
    QVERIFY(std::filesystem::exists(p.settings.UserDataFolder() / "last.brk"));
    // The second window, opened after the first closed, starts from last.brk rather than blank.
    auto* again = p.Open<BreakEvenWindow>(kBreakEvenTitle);
    QCOMPARE(again->Advisor().Items(CostList::Component)[0].description, std::string("Parts"));
    QCOMPARE(Shown(again, f::SellingPrice), QStringLiteral("$10.00"));
  }
};

QUANDREL_GUI_TEST(BreakEvenWindowTest);
#include "break_even_window_test.moc"
