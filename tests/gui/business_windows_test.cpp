// The EOQ, gross profit, weighted average and purchasing power windows as a
// user works them: typing the inputs and the grids, Calc, reading the page;
// clearing and resetting the grids; Save, Reset and Load; the "Last" files
// written on closing and read on opening.

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>

#include "core/business/eoq_model.h"
#include "core/business/gross_profit_model.h"
#include "core/business/purchasing_power_model.h"
#include "core/business/weighted_average_model.h"
#include "gui/business/gross_profit_window.h"
#include "gui/business/inflation_rate_table_model.h"
#include "gui/business/purchasing_power_window.h"
#include "gui/business/weighted_average_window.h"
#include "gui/calculator/item_table_model.h"
#include "gui/widgets/cash_flow_grid.h"
#include "gui_test_program.h"
#include "gui_test_registry.h"

using namespace quandrel;
using namespace quandrel::testing;

namespace {

namespace ef = eoq_field;
namespace gf = gross_profit_field;
namespace wf = weighted_average_field;
namespace pf = purchasing_power_field;

// Titles by which the grid windows are opened; the EOQ window is opened by its definition's title
// instead.
constexpr std::string_view kGrossProfitTitle = "Gross Profit Calculator";
constexpr std::string_view kWeightedAverageTitle = "Weighted Average Calculator";
constexpr std::string_view kPurchasingPowerTitle = "Purchasing Power Calculator";

// The Yes/No questions answered Yes (or as set) and recorded.
struct Questions {
  // Every question text, in the order asked; tests read the most recent one with back().
  std::vector<QString> asked;
  // Returned to every question until a test changes it.
  bool answer = true;
  Questions() {
    // The handler captures this, so it is only valid while this object lives.
    SetQuestionHandler([this](QWidget*, const QString& text) {
      asked.push_back(text);
      return answer;
    });
  }
  // Removes the handler so no later question reaches a destroyed object.
  ~Questions() { SetQuestionHandler(nullptr); }
  // Copying is deleted since a copy's destructor would clear the handler the original still relies
  // on.
  Questions(const Questions&) = delete;
  Questions& operator=(const Questions&) = delete;
};

// Types a cell of a grid and presses Enter, as a user does.
void TypeCell(GridCalculatorWindow* w, int row, int column, const QString& text) {
  w->Grid()->setFocus();
  w->Grid()->goToCell(row, column);
  // Stops the test if the grid did not reach the requested column, so no keys land in the wrong
  // cell.
  QCOMPARE(w->Grid()->currentIndex().column(), column);
  for (const QChar c : text) {
    // Keys go to whatever widget has focus, looked up again per character.
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Returns the text the grid displays for a cell, as formatted, such as "20.00" for a total.
QString CellText(GridCalculatorWindow* w, int row, int column) {
  return w->Grid()->cellText(w->Grid()->model()->index(row, column));
}

// One row as typed: every value is text fed key by key, not a number.
struct TypedItem {
  QString description;
  QString quantity;
  QString unitCost;
  QString unitPrice;
};

// Types items into consecutive rows from row 0, four columns each in grid order; the total columns
// are left for the window to fill.
void TypeItems(ItemListCalculatorWindow* w, std::initializer_list<TypedItem> items) {
  int row = 0;
  // Grid row 0 is item 1 in Items(), as the later Item(1) checks show.
  for (const TypedItem& item : items) {
    TypeCell(w, row, ItemTableModel::DescriptionColumn, item.description);
    TypeCell(w, row, ItemTableModel::QuantityColumn, item.quantity);
    TypeCell(w, row, ItemTableModel::UnitCostColumn, item.unitCost);
    TypeCell(w, row, ItemTableModel::UnitPriceColumn, item.unitPrice);
    ++row;
  }
}

}  // namespace

class BusinessWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // The textbook case: order cost 50, 1,000 units a year, price 10 and 20 %
  // carrying: EOQ = sqrt(2 x 50 x 1000 / (10 x 0.20)) = 223.61.
  void eoqOrdersTheSquareRootQuantity() {
    GuiProgram p;
    // Opening by title here gives the general calculator window type, enough for typing fields and
    // Calc.
    CalculatorWindow* w = p.Open(EoqModel::Definition().title);
    QVERIFY(w != nullptr);
    TypeInto(w, ef::OrderCost, QStringLiteral("50"));
    TypeInto(w, ef::AnnualUnits, QStringLiteral("1000"));
    TypeInto(w, ef::Price, QStringLiteral("10"));
    // A lot size of 1 means the price is per unit.
    TypeInto(w, ef::LotSize, QStringLiteral("1"));
    TypeInto(w, ef::Rate, QStringLiteral("20"));
    PressCalc(w);
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    // Carrying cost is price times rate: 10 x 20 % = 2.00.
    QCOMPARE(Shown(w, ef::CarryingCost), QStringLiteral("$2.00"));
    QCOMPARE(Shown(w, ef::Quantity), QStringLiteral("223.61"));
    // The sentence label's object name is "lbl" followed by the field name.
    auto* sentence = w->findChild<QLabel*>(QStringLiteral("lbl") + QString::fromLatin1(ef::Sentence.data()));
    QVERIFY(sentence != nullptr);
    // 223.61 units are written as an order of 224 whole units.
    QCOMPARE(sentence->text(), QStringLiteral("Order 224 units."));
    KeepScreenshot(w, QStringLiteral("eoq_calculator"));
    w->Pages()->setCurrentIndex(w->OptionsPageIndex());
    KeepScreenshot(w, QStringLiteral("eoq_options"));
    w->Pages()->setCurrentIndex(0);
    const QString report = ReportPdfText(p, w->Model(), QStringLiteral("eoq_report"));
    QVERIFY2(report.contains(QStringLiteral("223.61")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Order 224 units.")), qPrintable(report));

    // The price is now for 10 units: a unit costs 1.00 and carries 0.20, so
    // EOQ = sqrt(2 x 50 x 1000 / 0.20) = 707.11 units, 71 lots of 10.
    TypeInto(w, ef::LotSize, QStringLiteral("10"));
    PressCalc(w);
    QCOMPARE(Shown(w, ef::UnitPrice), QStringLiteral("$1.00"));
    QCOMPARE(Shown(w, ef::Quantity), QStringLiteral("707.11"));
    // 707.11 / 10 = 70.7 lots, ordered as 71.
    QCOMPARE(sentence->text(), QStringLiteral("Order 71 lots of 10 units."));

    // A lot size of 0 counts as an unknown value and Calc is refused.
    TypeInto(w, ef::LotSize, QStringLiteral("0"));
    PressCalc(w);
    QCOMPARE(p.LastMessage(), QStringLiteral("Too many unknown values."));
    TypeInto(w, ef::LotSize, QStringLiteral("1"));
    // A rate of 0 makes the per unit carrying cost 0, which Calc refuses.
    TypeInto(w, ef::Rate, QStringLiteral("0"));
    PressCalc(w);
    QVERIFY(p.LastMessage().startsWith(QStringLiteral("Per unit carrying cost can't be zero.")));

    // The units are kept in single precision: 999999999 would be kept as
    // 1000000000, wider than the field's nine digits, and is refused; the
    // page keeps what it showed.
    TypeInto(w, ef::Rate, QStringLiteral("20"));
    TypeInto(w, ef::AnnualUnits, QStringLiteral("999999999"));
    // Counting the messages proves the refusal gives exactly one.
    const std::size_t before = p.messages.size();
    PressCalc(w);
    QCOMPARE(p.messages.size(), before + 1);
    QCOMPARE(p.LastMessage(),
             QStringLiteral("The number for \"Annual Units Used? (#):\" cannot be kept exactly; "
                            "please enter one with fewer digits."));
    // After the three refusals, Quantity still shows the last good result.
    QCOMPARE(Shown(w, ef::Quantity), QStringLiteral("707.11"));
  }

  void grossProfitTotalsTheItemsUpToTheFirstEmptyQuantity() {
    GuiProgram p;
    auto* w = p.Open<GrossProfitWindow>(kGrossProfitTitle);
    QVERIFY(w != nullptr);
    // The grid opens with 50 rows, each with a default description.
    QCOMPARE(w->Grid()->model()->rowCount(), 50);
    // Row 6 shows "Item 7": default descriptions number rows from 1.
    QCOMPARE(CellText(w, 6, ItemTableModel::DescriptionColumn), QStringLiteral("Item 7"));
    // Item 3 has a price but no quantity: it and item 4 stay out.
    TypeItems(
        w, {{QStringLiteral("Widgets"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("15")},
            {QStringLiteral("Gadgets"), QStringLiteral("3"), QStringLiteral("20"), QStringLiteral("26")},
            {QStringLiteral("Free sample"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("99")},
            {QStringLiteral("Late"), QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("2")}});
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    // The row's totals follow as soon as its amounts are typed.
    QCOMPARE(CellText(w, 0, ItemTableModel::TotalCostColumn), QStringLiteral("20.00"));
    QCOMPARE(CellText(w, 1, ItemTableModel::TotalPriceColumn), QStringLiteral("78.00"));
    // Item(1) is grid row 0.
    QCOMPARE(w->Items().Item(1)->description, std::string("Widgets"));
    PressCalc(w);
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    // Sale 2 x 15 + 3 x 26 = 108, cost 2 x 10 + 3 x 20 = 80, profit 28:
    // 25.9 % of the sale, 35.0 % of the cost.
    QCOMPARE(Shown(w, gf::TotalSale), QStringLiteral("$108.00"));
    QCOMPARE(Shown(w, gf::TotalCost), QStringLiteral("$80.00"));
    QCOMPARE(Shown(w, gf::GrossProfit), QStringLiteral("$28.00"));
    QCOMPARE(Shown(w, gf::MarginPct), QStringLiteral("25.9"));
    // Quantities 2 + 3 = 5; the rows from the zero quantity on are left out.
    QCOMPARE(Shown(w, gf::TotalQuantity), QStringLiteral("5"));
    QCOMPARE(Shown(w, gf::ReturnPct), QStringLiteral("35.0"));
    KeepScreenshot(w, QStringLiteral("gross_profit_calculator"));
    w->Pages()->setCurrentIndex(w->OptionsPageIndex());
    KeepScreenshot(w, QStringLiteral("gross_profit_options"));
    w->Pages()->setCurrentIndex(0);
    // On paper too the walk stops at item 3.
    const QString report = ReportPdfText(p, w->Model(), QStringLiteral("gross_profit_report"));
    QVERIFY2(report.contains(QStringLiteral("Gadgets")), qPrintable(report));
    QVERIFY2(!report.contains(QStringLiteral("Free sample")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("$108.00")), qPrintable(report));

    // A quantity wider than the cell's mask is refused keystroke by
    // keystroke; the row keeps what it had.
    TypeCell(w, 0, ItemTableModel::QuantityColumn, QStringLiteral("1234567890"));
    // Whatever reached the cell, the item's quantity stays within kLargestItemQuantity.
    QVERIFY(w->Items().Item(1)->quantity <= kLargestItemQuantity);
  }

  void clearCashFlowsAsksThenEmptiesTheGrid() {
    GuiProgram p;
    Questions questions;
    auto* w = p.Open<GrossProfitWindow>(kGrossProfitTitle);
    TypeItems(w,
              {{QStringLiteral("Widgets"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("15")}});
    // The first Clear is answered No and must leave the grid as typed.
    questions.answer = false;
    w->ClearItemsAction()->trigger();
    // Exactly one question was asked by that trigger.
    QCOMPARE(questions.asked.size(), std::size_t{1});
    QCOMPARE(questions.asked.back(),
             QStringLiteral("This will reset monies to '0'\n\nand descriptions to 'Item #'\n\nContinue?"));
    QCOMPARE(w->Items().Item(1)->quantity, 2);
    questions.answer = true;
    w->ClearItemsAction()->trigger();
    // After Yes, the quantity and price are zero and row 0's description is back to its default.
    QCOMPARE(w->Items().Item(1)->quantity, 0);
    QCOMPARE(w->Items().Item(1)->unitPrice, 0.0);
    QCOMPARE(CellText(w, 0, ItemTableModel::DescriptionColumn), QStringLiteral("Item 1"));
    QCOMPARE(CellText(w, 0, ItemTableModel::TotalPriceColumn), QStringLiteral("0.00"));
  }

  // Each grid window keeps its own preference, globally.
  void theTabPreferenceIsKeptPerCalculator() {
    // Each grid window title paired with the setting that holds its Tab preference.
    const struct {
      std::string_view title;
      Setting setting;
    } grids[] = {{"Net Present Value Calculator", Setting::NpvTabCellToCell},
                 {"Internal Rate of Return Calculator", Setting::IrrTabCellToCell},
                 {kGrossProfitTitle, Setting::GrossProfitTabCellToCell},
                 {kWeightedAverageTitle, Setting::WeightedAverageTabCellToCell},
                 {kPurchasingPowerTitle, Setting::PurchasePowerTabCellToCell}};
    // One program is shared across the loop, so settings written in one pass are seen by the next.
    GuiProgram p;
    for (const auto& grid : grids) {
      auto* w = p.Open<GridCalculatorWindow>(grid.title);
      QVERIFY2(w != nullptr, grid.title.data());
      const bool before = p.settings.Boolean(grid.setting);
      // The menu check and the grid's behaviour both start from the stored setting.
      QCOMPARE(w->TabCellToCellAction()->isChecked(), before);
      QCOMPARE(w->Grid()->tabMovesCellToCell(), before);
      // Triggering once flips the setting and the grid's Tab behaviour together.
      w->TabCellToCellAction()->trigger();
      QCOMPARE(p.settings.Boolean(grid.setting), !before);
      QCOMPARE(w->Grid()->tabMovesCellToCell(), !before);
      // Every other window's setting is still true, so the flip touched only this window's
      // setting.
      for (const auto& other : grids) {
        if (other.setting != grid.setting) {
          QCOMPARE(p.settings.Boolean(other.setting), true);
        }
      }
      // Triggering again restores the setting, so the next pass still finds every other setting
      // true.
      w->TabCellToCellAction()->trigger();
      // The screenshot is named from the window's key name, with spaces turned to underscores.
      KeepScreenshot(w, QString::fromStdString(std::string(w->KeyName())).replace(u' ', u'_'));
      QVERIFY(w->close());
    }
  }

  void weightedAverageSaveResetLoadAndTheLastFile() {
    GuiProgram p;
    QTemporaryDir dir;
    auto* w = p.Open<WeightedAverageWindow>(kWeightedAverageTitle);
    QVERIFY(w != nullptr);
    TypeItems(w,
              {{QStringLiteral("Lot A"), QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("12")},
               {QStringLiteral("Lot B"), QStringLiteral("300"), QStringLiteral("14"), QStringLiteral("15")}});
    PressCalc(w);
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    // Cost 1,000 + 4,200 = 5,200 over 400 units: 13.00; sale 1,200 + 4,500
    // = 5,700: 14.25.
    QCOMPARE(Shown(w, wf::TotalCost), QStringLiteral("$5,200.00"));
    QCOMPARE(Shown(w, wf::AvgCost), QStringLiteral("$13.00"));
    QCOMPARE(Shown(w, wf::AvgSale), QStringLiteral("$14.25"));
    // Lowest unit cost is Lot A's 10, highest unit price Lot B's 15.
    QCOMPARE(Shown(w, wf::LowestCost), QStringLiteral("$10.00"));
    QCOMPARE(Shown(w, wf::HighestSale), QStringLiteral("$15.00"));
    KeepScreenshot(w, QStringLiteral("weighted_average_calculator"));
    const QString report = ReportPdfText(p, w->Model(), QStringLiteral("weighted_average_report"));
    QVERIFY2(report.contains(QStringLiteral("Lot B")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("$14.25")), qPrintable(report));

    const QString path = dir.filePath(QStringLiteral("lots.avg"));
    QVERIFY(w->SaveToFile(path));
    // Reset empties the items and zeroes the results before the load.
    QVERIFY(w->ResetNow());
    QCOMPARE(w->Items().Item(1)->quantity, 0);
    QCOMPARE(Shown(w, wf::AvgCost), QStringLiteral("$0.00"));
    QVERIFY(w->LoadFromFile(path));
    QCOMPARE(CellText(w, 1, ItemTableModel::DescriptionColumn), QStringLiteral("Lot B"));
    // Row 1's total cost, 300 x 14 = 4,200.00, is shown again in the grid after loading.
    QCOMPARE(CellText(w, 1, ItemTableModel::TotalCostColumn), QStringLiteral("4,200.00"));
    QCOMPARE(Shown(w, wf::AvgCost), QStringLiteral("$13.00"));

    // A weighted average file is no gross profit file.
    auto* gross = p.Open<GrossProfitWindow>(kGrossProfitTitle);
    QVERIFY(!gross->LoadFromFile(path));
    QVERIFY(p.LastMessage().startsWith(QStringLiteral("Data file was created with an unsupported version.")));
    // The refused load leaves the gross profit window's items empty.
    QCOMPARE(gross->Items().Item(1)->quantity, 0);
    gross->close();

    // Closing writes "last.avg"; the next window starts from it.
    w->close();
    // Closing the weighted average window wrote last.avg into the user data folder.
    QVERIFY(std::filesystem::exists(p.settings.UserDataFolder() / "last.avg"));
    auto* again = p.Open<WeightedAverageWindow>(kWeightedAverageTitle);
    QVERIFY(again != nullptr);
    QCOMPARE(CellText(again, 0, ItemTableModel::DescriptionColumn), QStringLiteral("Lot A"));
    // Item(2) is grid row 1, Lot B's 300.
    QCOMPARE(again->Items().Item(2)->quantity, 300);
    QCOMPARE(Shown(again, wf::AvgSale), QStringLiteral("$14.25"));
  }

  // 1960 to 1962 at 1.6, 1.0 and 1.1 %: 1000 x 1.016 x 1.010 x 1.011 =
  // 1,037.45 keeps the value; 1000 x 0.984 x 0.990 x 0.989 = 963.44 is
  // what is left of it.
  void purchasingPowerFromTheShippedRates() {
    GuiProgram p;
    auto* w = p.Open<PurchasingPowerWindow>(kPurchasingPowerTitle);
    QVERIFY(w != nullptr);
    // Setting the years fills the rate grid from the shipped rates, with no message.
    TypeInto(w, pf::Amount, QStringLiteral("1000"));
    TypeInto(w, pf::FirstYear, QStringLiteral("1960"));
    TypeInto(w, pf::LastYear, QStringLiteral("1962"));
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    // Each row holds three year and rate pairs: columns 0 and 1 for 1960, 2 and 3 for 1961, 4 and
    // 5 for 1962.
    QCOMPARE(w->Grid()->model()->rowCount(), 1);
    QCOMPARE(CellText(w, 0, 0), QStringLiteral("1960"));
    QCOMPARE(CellText(w, 0, 1), QStringLiteral("1.6"));
    QCOMPARE(CellText(w, 0, 3), QStringLiteral("1.0"));
    QCOMPARE(CellText(w, 0, 4), QStringLiteral("1962"));
    QCOMPARE(CellText(w, 0, 5), QStringLiteral("1.1"));
    PressCalc(w);
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    QCOMPARE(Shown(w, pf::EqualValue), QStringLiteral("$1,037.45"));
    QCOMPARE(Shown(w, pf::ActualValue), QStringLiteral("$963.44"));

    // Four years need a second row for the remainder; a rate typed in the
    // table counts at the next Calc.
    TypeInto(w, pf::LastYear, QStringLiteral("1963"));
    // Four years take two rows; the second row holds 1963 alone.
    QCOMPARE(w->Grid()->model()->rowCount(), 2);
    QCOMPARE(CellText(w, 1, 0), QStringLiteral("1963"));
    // The second pair of row 1 has no year, so its rate cell is not editable.
    QVERIFY(!w->Grid()->model()->index(1, 3).flags().testFlag(Qt::ItemIsEditable));
    // 1963's rate set to 0 makes its factor 1.000, leaving the product unchanged.
    TypeCell(w, 1, 1, QStringLiteral("0"));
    TypeCell(w, 0, 3, QStringLiteral("2"));
    // The rate typed in the grid is in the model at once, before Calc.
    QCOMPARE(w->Power().Rate(1961), std::optional<double>(2.0));
    PressCalc(w);
    // 1000 x 1.016 x 1.020 x 1.011 = 1,047.72.
    QCOMPARE(Shown(w, pf::EqualValue), QStringLiteral("$1,047.72"));
    KeepScreenshot(w, QStringLiteral("purchasing_power_calculator"));
    w->Pages()->setCurrentIndex(w->OptionsPageIndex());
    KeepScreenshot(w, QStringLiteral("purchasing_power_options"));
    const QString report = ReportPdfText(p, w->Model(), QStringLiteral("purchasing_power_report"));
    QVERIFY2(report.contains(QStringLiteral("1963")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("$1,047.72")), qPrintable(report));
  }

  void clearAndResetOfTheRateTable() {
    GuiProgram p;
    Questions questions;
    auto* w = p.Open<PurchasingPowerWindow>(kPurchasingPowerTitle);
    // 1970 to 1975 fills two rows, 1970 to 1972 and then 1973 to 1975, so 1974's rate sits in row
    // 1, column 3.
    TypeInto(w, pf::FirstYear, QStringLiteral("1970"));
    TypeInto(w, pf::LastYear, QStringLiteral("1975"));
    questions.answer = false;
    // Answering No makes ClearRates return false and keep the shipped rate for 1974.
    QVERIFY(!w->ClearRates());
    QCOMPARE(w->Power().Rate(1974), std::optional<double>(11.0));
    questions.answer = true;
    w->ClearRatesAction()->trigger();
    QCOMPARE(questions.asked.back(), QStringLiteral("This will set inflation rates to '0'.\n\nContinue?"));
    // Only the years shown are cleared.
    QCOMPARE(w->Power().Rate(1974), std::optional<double>(0.0));
    QCOMPARE(CellText(w, 1, 3), QStringLiteral("0.0"));
    // 1976 is outside the years shown and keeps its rate.
    QCOMPARE(w->Power().Rate(1976), std::optional<double>(5.8));
    TypeInto(w, pf::Amount, QStringLiteral("500"));
    PressCalc(w);
    // With every rate 0, the amount keeps its value: 500.00.
    QCOMPARE(Shown(w, pf::EqualValue), QStringLiteral("$500.00"));

    // Reset restores the shipped rate in the model and in the grid.
    w->ResetRatesAction()->trigger();
    QCOMPARE(questions.asked.back(),
             QStringLiteral("This will reset inflation rates\n\nto official US CPI values.\n\nContinue?"));
    QCOMPARE(w->Power().Rate(1974), std::optional<double>(11.0));
    QCOMPARE(CellText(w, 1, 3), QStringLiteral("11.0"));
  }

  void yearFieldsKeepATableAndClosingWaitsForOrderedYears() {
    GuiProgram p;
    auto* w = p.Open<PurchasingPowerWindow>(kPurchasingPowerTitle);
    // 1990 to 2000 is eleven years, four rows of three.
    TypeInto(w, pf::FirstYear, QStringLiteral("1990"));
    TypeInto(w, pf::LastYear, QStringLiteral("2000"));
    // Messages from the setup are dropped so each check reads the refusal it caused.
    p.messages.clear();
    const struct {
      std::string_view field;
      const char* typed;
      const char* message;
    } refused[] = {
        {pf::FirstYear, "1959",
         "Please enter a value greater than or equal to 1960\n\nor a value less than 2000"},
        {pf::FirstYear, "2000",
         "Please enter a value greater than or equal to 1960\n\nor a value less than 2000"},
        {pf::LastYear, "1990", "Please enter a value greater than 1990\n\nor a value less than 2060"},
        {pf::LastYear, "2060", "Please enter a value greater than 1990\n\nor a value less than 2060"},
    };
    // The first year must lie from 1960 up to before the last year 2000, and the last year after
    // the first 1990 and before 2060.
    for (const auto& c : refused) {
      TypeInto(w, c.field, QString::fromLatin1(c.typed));
      QCOMPARE(p.LastMessage(), QString::fromLatin1(c.message));
      // The field is back at the year the table shows.
      QCOMPARE(Shown(w, c.field), c.field == pf::FirstYear ? QStringLiteral("1990") : QStringLiteral("2000"));
    }
    // No refused year changed the table: it still has four rows.
    QCOMPARE(w->Grid()->model()->rowCount(), 4);

    // A last year typed before the first and not left: the window stays.
    QLineEdit* last = NumberField(w, pf::LastYear);
    // The year is typed without Return or leaving the field, so it has not been checked yet.
    last->setFocus();
    last->selectAll();
    QTest::keyClicks(last, QStringLiteral("1980"));
    // Closing checks the years and is refused while the last year is before the first.
    QVERIFY(!w->close());
    QCOMPARE(p.LastMessage(), QStringLiteral("First year must be before last year.\n\nPlease correct."));
    QVERIFY(w->isVisible());
    // Once a valid last year is entered, the window closes.
    TypeInto(w, pf::LastYear, QStringLiteral("1995"));
    QVERIFY(w->close());
  }

  void purchasingPowerKeepsItsRatesInItsFiles() {
    GuiProgram p;
    QTemporaryDir dir;
    auto* w = p.Open<PurchasingPowerWindow>(kPurchasingPowerTitle);
    TypeInto(w, pf::Amount, QStringLiteral("2500"));
    TypeInto(w, pf::FirstYear, QStringLiteral("2001"));
    TypeInto(w, pf::LastYear, QStringLiteral("2003"));
    // 2001 to 2003 fits one row; column 3 is 2002's rate, changed from the shipped value.
    TypeCell(w, 0, 3, QStringLiteral("4.5"));
    PressCalc(w);
    // The equal value is kept to compare against after the load.
    const QString equal = Shown(w, pf::EqualValue);
    const QString path = dir.filePath(QStringLiteral("plan.pwr"));
    QVERIFY(w->SaveToFile(path));
    QVERIFY(w->ResetNow());
    // Reset puts back the shipped 2.4 for 2002.
    QCOMPARE(w->Power().Rate(2002), std::optional<double>(2.4));
    QVERIFY(w->LoadFromFile(path));
    // The file carries the typed rate, not only the fields.
    QCOMPARE(w->Power().Rate(2002), std::optional<double>(4.5));
    QCOMPARE(CellText(w, 0, 2), QStringLiteral("2002"));
    QCOMPARE(Shown(w, pf::EqualValue), equal);

    QVERIFY(w->close());
    // Closing wrote Last.pwr, spelt with a capital L.
    QVERIFY(std::filesystem::exists(p.settings.UserDataFolder() / "Last.pwr"));
    auto* again = p.Open<PurchasingPowerWindow>(kPurchasingPowerTitle);
    QCOMPARE(Shown(again, pf::Amount), QStringLiteral("$2,500.00"));
    QCOMPARE(again->Power().Rate(2002), std::optional<double>(4.5));
    // The reopened window restores the years too: three years, one row.
    QCOMPARE(again->Grid()->model()->rowCount(), 1);
  }
};

QUANDREL_GUI_TEST(BusinessWindowsTest);
#include "business_windows_test.moc"
