/*
 * Exercises the Net Present Value and IRR calculator windows through their widgets, as a user
 * would: typing into masked fields and grid cells, changing the payment period, toggling exact-day
 * calculation, calculating, and saving and loading files. Program owns a temporary data folder,
 * in-memory settings, a fixed today and a launcher with every calculator registered. Helpers read
 * cash-flow entries from the window's model, so checks see the values the calculation uses rather
 * than grid text. Several tests check that refused input or a refused file leaves the window's
 * values as they were.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/finance/irr_model.h"
#include "core/finance/npv_model.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/system_facts.h"
#include "gui/app/window_registry.h"
#include "gui/calculator/cash_flow_calculator_window.h"
#include "gui/calculator/cash_flow_table_model.h"
#include "gui/finance/irr_window.h"
#include "gui/finance/npv_window.h"
#include "gui/platform/message_boxes.h"
#include "gui/shell/calculator_launcher.h"
#include "gui/widgets/cash_flow_grid.h"
#include "gui/widgets/date_edit.h"
#include "gui/widgets/masked_number_edit.h"
#include "gui_test_registry.h"

using namespace quandrel;
namespace n = npv_field;
namespace r = irr_field;

namespace {

// Positions in the payment-period combo box, not period lengths. Monthly is the position the NPV
// window starts with.
constexpr int kAnnually = 9;  // payment-period positions
constexpr int kQuarterly = 7;
constexpr int kMonthly = 5;
// Expected error for any Total Periods outside 0 to 32,767.
const QString kPeriodsProblem = QStringLiteral("'Total Periods' must be between 0 and 32,767.");
// The one error text expected for every file a window refuses, whatever the damage.
const QString kNotThisFile = QStringLiteral("Data file was created with an unsupported version.");

// A fresh user's settings in memory with a data folder of its own, the
// United States locale, a fixed today (Thursday 1 January 2026), message
// boxes recorded and the Yes/No questions answered from a queue (Yes when
// it is empty).
struct Program {
  // First member, so today is fixed before anything below reads it and restored after the rest is
  // destroyed.
  FixedTodayScope today{DateFromDMY(1, 1, 2026)};
  // Declared before system, whose data folder is built from its path. The folder and its files are
  // removed when the Program ends.
  QTemporaryDir folder;
  MemorySettingsBackend backend;
  FixedSystemFacts system{"Ann Smith", "", std::filesystem::path(folder.path().toStdString())};
  SettingsStore settings{backend, system};
  LocaleFacts facts = LocaleFacts::UnitedStates();
  FieldMasks masks{facts};
  ModelServices services{settings, masks, facts};
  // With no owner, the launched windows have no parent to delete them, so the destructor destroys
  // them itself.
  CalculatorLauncher launcher{services, nullptr};
  std::vector<std::pair<MessageKind, QString>> messages;
  std::vector<QString> questions;
  std::deque<bool> answers;

  Program() {
    // Registers every calculator, so both NPV and IRR can be launched by title.
    RegisterCalculators(launcher);
    SetMessageHandler(
        [this](QWidget*, MessageKind kind, const QString& text) { messages.emplace_back(kind, text); });
    // Each question text is kept. An empty queue answers Yes, so a test only queues answers when
    // it wants a No.
    SetQuestionHandler([this](QWidget*, const QString& text) {
      questions.push_back(text);
      if (answers.empty()) {
        return true;
      }
      const bool answer = answers.front();
      answers.pop_front();
      return answer;
    });
  }
  // Windows are destroyed before the handlers are cleared, so messages and questions raised while
  // they close still reach this object.
  ~Program() {
    launcher.DestroyOpenWindows();
    SetMessageHandler(nullptr);
    SetQuestionHandler(nullptr);
  }
  // Launches by title with default flags and makes the window active, since QTest key events go to
  // the active window's focus widget. Returns nullptr when the launch is refused. The static_cast
  // relies on the title belonging to Window.
  template <typename Window>
  Window* Open(std::string_view title) {
    auto* window = static_cast<Window*>(launcher.Launch(title, {}));
    if (window != nullptr) {
      QApplication::setActiveWindow(window);
    }
    return window;
  }
  NpvWindow* OpenNPV() { return Open<NpvWindow>(NpvModel::Definition().title); }
  IrrWindow* OpenIRR() { return Open<IrrWindow>(IrrModel::Definition().title); }
  // True when any recorded message of that kind contains part as a substring.
  bool Said(MessageKind kind, const QString& part) const {
    for (const auto& [k, text] : messages) {
      if (k == kind && text.contains(part)) {
        return true;
      }
    }
    return false;
  }
};

// These casts rely on the field id belonging to a widget of that type, and no check is made.
MaskedNumberEdit* Number(CalculatorWindow* w, std::string_view id) {
  return static_cast<MaskedNumberEdit*>(w->FieldWidget(id));
}
QComboBox* Combo(CalculatorWindow* w, std::string_view id) {
  return static_cast<QComboBox*>(w->FieldWidget(id));
}
DateEdit* Date(CalculatorWindow* w, std::string_view id) {
  return static_cast<DateEdit*>(w->FieldWidget(id));
}

// Types into a field and leaves it with Tab.
void Enter(QLineEdit* edit, const QString& text) {
  // Selecting all makes the typed text replace the field's content. Tab then leaves the field,
  // which is when the window takes the value.
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Tab);
}

// Types a cell of the grid and presses Enter, as a user does.
void TypeCell(CashFlowCalculatorWindow* w, std::int32_t k, CashFlowTableModel::Part part,
              const QString& text) {
  // IndexOf maps flow k and a part to a cell. Two flows share a row, so 48 flows fill 24 rows.
  const QModelIndex cell = w->GridModel()->IndexOf(k, part);
  w->Grid()->setFocus();
  w->Grid()->goToCell(cell.row(), cell.column());
  // The focus widget is looked up again for each key, so keys follow focus if it moves to a cell
  // editor once typing starts.
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Reads the stored entry, counting flows from 1, rather than the cell text.
double Amount(CashFlowCalculatorWindow* w, std::int32_t k) {
  return w->CashFlowModel().Entries().Entry(k).amount;
}
DayNumber FlowDate(CashFlowCalculatorWindow* w, std::int32_t k) {
  return w->CashFlowModel().Entries().Entry(k).date;
}
// Amounts of all entries in flow order.
std::vector<double> Amounts(CashFlowCalculatorWindow* w) {
  std::vector<double> amounts;
  for (const CashFlowEntry& entry : w->CashFlowModel().Entries().All()) {
    amounts.push_back(entry.amount);
  }
  return amounts;
}

// One annual flow a year after an initial amount.
void OneYear(CashFlowCalculatorWindow* w, std::string_view initialId, const QString& initial,
             const QString& flow) {
  Enter(Number(w, n::TotalPeriods), QStringLiteral("1"));
  // The NPV window names its combo PaymentPeriod and the IRR window CashFlowFrequency, so
  // whichever one the window has is used. The period count is set first, and the frequency change
  // then asks a question that the empty queue answers Yes.
  Combo(w, w->FieldWidget(n::PaymentPeriod) != nullptr ? n::PaymentPeriod : r::CashFlowFrequency)
      ->setCurrentIndex(kAnnually);
  Enter(Number(w, initialId), initial);
  TypeCell(w, 1, CashFlowTableModel::AmountPart, flow);
}

// The exact-day box sits on the second page, which is shown while the box is clicked and then
// switched back. It is clicked only when its state differs, so the call sets the state rather than
// toggling it.
void SetExactDays(CashFlowCalculatorWindow* w, bool on) {
  w->Pages()->setCurrentIndex(1);
  if (w->ExactDaysBox()->isChecked() != on) {
    w->ExactDaysBox()->click();
  }
  w->Pages()->setCurrentIndex(0);
}

std::vector<std::uint8_t> Bytes(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Truncates any existing file, so the damaged content replaces the previous file completely.
void Write(const QString& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

class NpvIrrWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // The default is 48 monthly flows stepping from 1 January 2026, so flow 48 falls on 1 January
  // 2030. The grid shows it as MM/DD/YYYY under the United States facts.
  void npvOpensWithItsGridAndPages() {
    Program p;
    NpvWindow* w = p.OpenNPV();
    QVERIFY(w != nullptr);
    QCOMPARE(w->windowTitle(), QStringLiteral("Net Present Value Calculator 1"));
    // 48 monthly flows from today: 24 rows, the first flow a month on.
    QCOMPARE(w->GridModel()->rowCount(), 24);
    QCOMPARE(FlowDate(w, 1), DateFromDMY(1, 2, 2026));
    QCOMPARE(w->Grid()->cellText(w->GridModel()->IndexOf(48, CashFlowTableModel::DatePart)),
             QStringLiteral("01/01/2030"));
    QVERIFY(w->findChild<QPushButton*>(QStringLiteral("btnSave")) != nullptr);
    QVERIFY(w->findChild<QPushButton*>(QStringLiteral("btnLoad")) != nullptr);
    // The exact-day option is on by default: dates can be typed.
    QVERIFY(w->ExactDaysBox()->isChecked());
    QCOMPARE(w->ExactDaysBox()->text(), QStringLiteral("Use exact day calculation method? (XNPV)"));
    QVERIFY(w->GridModel()->DatesEditable());
    QVERIFY(p.messages.empty());
  }

  void npvCalculatesInBothModes() {
    Program p;
    NpvWindow* w = p.OpenNPV();
    // -1000 now and 1100 a year later at 10% are worth nothing today.
    OneYear(w, n::InitialAmount, QStringLiteral("-1000"), QStringLiteral("1100"));
    Enter(Number(w, n::DiscountRate), QStringLiteral("10"));
    QCOMPARE(p.questions.size(), std::size_t(1));  // the frequency change was asked
    QCOMPARE(w->GridModel()->rowCount(), 1);
    QCOMPARE(FlowDate(w, 1), DateFromDMY(1, 1, 2027));
    QTest::mouseClick(w->Button("btnCalc"), Qt::LeftButton);
    QVERIFY(p.messages.empty());
    QCOMPARE(Number(w, n::NetPresentValue)->text(), QStringLiteral("0.00"));
    // Total invested shows the negative initial amount in parentheses and total return shows the
    // inflows. Net cash flow is their sum: -1000 + 1100 = 100.
    QCOMPARE(Number(w, n::TotalInvested)->text(), QStringLiteral("($1,000.00)"));
    QCOMPARE(Number(w, n::TotalReturn)->text(), QStringLiteral("$1,100.00"));
    QCOMPARE(Number(w, n::NetCashFlow)->text(), QStringLiteral("$100.00"));

    // At 5%: 1100 / 1.05 - 1000 = 47.619..., by exact days and by periods.
    Enter(Number(w, n::DiscountRate), QStringLiteral("5"));
    // CalcNow calculates directly and returns whether it succeeded. 2026 has 365 days, so the
    // exact-day result and the periodic result agree at 47.62.
    QVERIFY(w->CalcNow());
    QCOMPARE(Number(w, n::NetPresentValue)->text(), QStringLiteral("47.62"));
    SetExactDays(w, false);
    QVERIFY(!w->GridModel()->DatesEditable());
    QVERIFY(w->CalcNow());
    QCOMPARE(Number(w, n::NetPresentValue)->text(), QStringLiteral("47.62"));
    QVERIFY(p.messages.empty());
  }

  // 1100 a year after -1000 gives an IRR of 10.000, shown with three decimals. The label names the
  // span of the flows as 1 Year.
  void irrSolvesAndNamesTheSpan() {
    Program p;
    IrrWindow* w = p.OpenIRR();
    QVERIFY(w != nullptr);
    OneYear(w, r::InitialInvestment, QStringLiteral("-1000"), QStringLiteral("1100"));
    QTest::mouseClick(w->Button("btnCalc"), Qt::LeftButton);
    QVERIFY(p.messages.empty());
    QCOMPARE(Number(w, r::IRR)->text(), QStringLiteral("10.000"));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lNetCashFlow"))->text(),
             QStringLiteral("Net Cash Flow Over 1 Year:"));
    QVERIFY(w->findChild<QLabel*>(QStringLiteral("lStatusNote"))
                ->text()
                .contains(QStringLiteral("daily compounding and a 365 day year")));

    // No rate gives a zero sum for two outflows: the error, with the totals.
    TypeCell(w, 1, CashFlowTableModel::AmountPart, QStringLiteral("-100"));
    // With the only flow now -100, every amount is negative, so calculating fails with the error.
    // IRR shows 0.000, yet total invested still sums -1000 and -100.
    QVERIFY(!w->CalcNow());
    QVERIFY(p.Said(MessageKind::Error, QStringLiteral("Sorry, can't derive IRR.")));
    QCOMPARE(Number(w, r::IRR)->text(), QStringLiteral("0.000"));
    QCOMPARE(Number(w, r::TotalInvested)->text(), QStringLiteral("($1,100.00)"));
  }

  // When no amount is negative, the NPV window makes the initial amount negative and reports it,
  // so the result matches the -1000/1100 case at 10%. The IRR window instead makes the periodic
  // flow negative and still reaches 10.000.
  void positiveFlowsOnlyMakeTheInitialAmountAnInvestment() {
    Program p;
    NpvWindow* npv = p.OpenNPV();
    OneYear(npv, n::InitialAmount, QStringLiteral("1000"), QStringLiteral("1100"));
    Enter(Number(npv, n::DiscountRate), QStringLiteral("10"));
    QVERIFY(npv->CalcNow());
    QVERIFY(p.Said(MessageKind::Information,
                   QStringLiteral("Note: no negative cash flows (investments) found.")));
    QVERIFY(p.Said(MessageKind::Information, QStringLiteral("'Initial Amount' is being set to negative.")));
    QCOMPARE(Number(npv, n::InitialAmount)->text(), QStringLiteral("($1,000.00)"));
    QCOMPARE(Number(npv, n::NetPresentValue)->text(), QStringLiteral("0.00"));

    p.messages.clear();
    IrrWindow* irr = p.OpenIRR();
    OneYear(irr, r::InitialInvestment, QStringLiteral("1000"), QStringLiteral("1100"));
    QVERIFY(irr->CalcNow());
    QVERIFY(
        p.Said(MessageKind::Information, QStringLiteral("'Periodic Cash Flow' is being set to negative.")));
    QCOMPARE(Number(irr, r::IRR)->text(), QStringLiteral("10.000"));
  }

  // Four periods fill two rows. Raising the count to 6 keeps the first four amounts and adds zero
  // flows, and at monthly spacing flow 6 lands on 1 July 2026.
  void theGridIsRebuiltByPeriodsFrequencyAndDate() {
    Program p;
    NpvWindow* w = p.OpenNPV();
    Enter(Number(w, n::TotalPeriods), QStringLiteral("4"));
    QCOMPARE(w->GridModel()->rowCount(), 2);
    for (std::int32_t k = 1; k <= 4; ++k) {
      TypeCell(w, k, CashFlowTableModel::AmountPart, QString::number(100 * k));
    }
    // More periods keep the amounts there were; the new ones are 0.
    Enter(Number(w, n::TotalPeriods), QStringLiteral("6"));
    QCOMPARE(Amounts(w), (std::vector<double>{100, 200, 300, 400, 0, 0}));
    QCOMPARE(FlowDate(w, 6), DateFromDMY(1, 7, 2026));

    // A frequency change is asked first; No puts the frequency back.
    p.answers = {false};
    Combo(w, n::PaymentPeriod)->setCurrentIndex(kQuarterly);
    QCOMPARE(p.questions.back(),
             QStringLiteral("Changing the frequency will clear all amounts.\n\nContinue?"));
    QCOMPARE(Combo(w, n::PaymentPeriod)->currentIndex(), kMonthly);
    QCOMPARE(Amounts(w), (std::vector<double>{100, 200, 300, 400, 0, 0}));
    // Yes clears the amounts and steps the dates by the new frequency.
    Combo(w, n::PaymentPeriod)->setCurrentIndex(kQuarterly);
    QCOMPARE(Amounts(w), std::vector<double>(6, 0.0));
    // Quarterly from 1 January 2026, flow 1 falls on 1 April and flow 2 on 1 July.
    QCOMPARE(FlowDate(w, 2), DateFromDMY(1, 7, 2026));

    // With exact days a typed date survives a new initial date, not new periods.
    TypeCell(w, 1, CashFlowTableModel::AmountPart, QStringLiteral("10"));
    TypeCell(w, 1, CashFlowTableModel::DatePart, QStringLiteral("02/15/2026"));
    QCOMPARE(FlowDate(w, 1), DateFromDMY(15, 2, 2026));
    Enter(Date(w, n::InitialDate)->lineEdit(), QStringLiteral("01/10/2026"));
    QCOMPARE(FlowDate(w, 1), DateFromDMY(15, 2, 2026));
    Enter(Number(w, n::TotalPeriods), QStringLiteral("5"));
    // Five new periods rebuild the dates quarterly from the 10 January initial date, so flow 1
    // becomes 10 April 2026 while its amount of 10 stays.
    QCOMPARE(FlowDate(w, 1), DateFromDMY(10, 4, 2026));
    QCOMPARE(Amount(w, 1), 10.0);
    // Without exact days a new initial date moves every date.
    SetExactDays(w, false);
    Enter(Date(w, n::InitialDate)->lineEdit(), QStringLiteral("02/01/2026"));
    // One quarter after the 1 February initial date is 1 May.
    QCOMPARE(FlowDate(w, 1), DateFromDMY(1, 5, 2026));
    QCOMPARE(Amount(w, 1), 10.0);

    // "Clear cash flows..." asks; Yes zeroes the amounts and keeps the dates.
    p.answers = {false, true};
    // The first question is answered No, so the amount stays 10. The second is answered Yes and
    // zeroes it.
    w->ClearCashFlowsAction()->trigger();
    QCOMPARE(Amount(w, 1), 10.0);
    w->ClearCashFlowsAction()->trigger();
    QCOMPARE(p.questions.back(), QStringLiteral("This will reset cash flows to '0'.\n\nContinue?"));
    QCOMPARE(Amount(w, 1), 0.0);
    QCOMPARE(FlowDate(w, 1), DateFromDMY(1, 5, 2026));
    QVERIFY(p.messages.empty());
  }

  // Each refused value reports the error and leaves the field at 48 with its 24 rows. 32767 is the
  // largest value accepted.
  void totalPeriodsRefusesWhatItCannotHold() {
    Program p;
    NpvWindow* w = p.OpenNPV();
    for (const QString& typed : {QStringLiteral("99999"), QStringLiteral("32768"), QStringLiteral("-1")}) {
      p.messages.clear();
      Enter(Number(w, n::TotalPeriods), typed);
      QVERIFY2(p.Said(MessageKind::Error, kPeriodsProblem), qPrintable(typed));
      QCOMPARE(Number(w, n::TotalPeriods)->text(), QStringLiteral("48"));
      QCOMPARE(w->GridModel()->rowCount(), 24);
    }
    // The largest count the field holds: 16,384 rows, the last with one flow.
    p.messages.clear();
    Enter(Number(w, n::TotalPeriods), QStringLiteral("32767"));
    QVERIFY(p.messages.empty());
    QCOMPARE(w->GridModel()->rowCount(), 16384);
    // EntryOf gives the flow number held in a cell. The last row has flow 32767 in one column and
    // 0, meaning no flow, in the other.
    QCOMPARE(w->GridModel()->EntryOf(w->GridModel()->index(16383, 2)), 32767);
    QCOMPARE(w->GridModel()->EntryOf(w->GridModel()->index(16383, 5)), 0);
  }

  // Saves an IRR file and a three-flow NPV file, then changes the window to two periods and -7.
  // Each damaged file must fail with the same error and leave the calculation, amounts, initial
  // amount and single grid row as they were.
  void aDamagedFileLeavesTheWindowAsItWas() {
    Program p;
    const QString good = p.folder.filePath(QStringLiteral("flows.npv"));
    const QString other = p.folder.filePath(QStringLiteral("flows.irr"));
    IrrWindow* irr = p.OpenIRR();
    QVERIFY(irr->SaveTo(other));

    NpvWindow* w = p.OpenNPV();
    Enter(Number(w, n::TotalPeriods), QStringLiteral("3"));
    Enter(Number(w, n::InitialAmount), QStringLiteral("-500"));
    for (std::int32_t k = 1; k <= 3; ++k) {
      TypeCell(w, k, CashFlowTableModel::AmountPart, QString::number(200 * k));
    }
    QVERIFY(w->SaveTo(good));
    const std::vector<std::uint8_t> bytes = Bytes(good);
    // The exact size of the good file. Each damaged variant below is an edit of these bytes.
    QCOMPARE(bytes.size(), std::size_t(80 + 4 * 16));

    // Another calculation on the page, to be kept through every failed load.
    Enter(Number(w, n::TotalPeriods), QStringLiteral("2"));
    Enter(Number(w, n::InitialAmount), QStringLiteral("-7"));
    const CalculationRecord before = w->Model().Calculation;
    const std::vector<double> amountsBefore = Amounts(w);

    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 8);
    std::vector<std::uint8_t> countTooLarge = bytes;
    countTooLarge[28] = 4;  // total periods 4, but three flows follow
    std::vector<std::uint8_t> newerVersion = bytes;
    newerVersion[18] = 2;
    const struct {
      const char* name;
      std::vector<std::uint8_t> content;
    } damaged[] = {{"truncated", truncated},
                   {"count too large", countTooLarge},
                   {"version 1.2", newerVersion},
                   {"an IRR file", Bytes(other)}};
    for (const auto& file : damaged) {
      p.messages.clear();
      const QString path = p.folder.filePath(QStringLiteral("damaged.npv"));
      Write(path, file.content);
      QVERIFY2(!w->LoadFrom(path), file.name);
      QVERIFY2(p.Said(MessageKind::Error, kNotThisFile), file.name);
      // The calculation record is compared whole, so a change to any field by the failed load
      // would show.
      QVERIFY2(w->Model().Calculation == before, file.name);
      QCOMPARE(Amounts(w), amountsBefore);
      QCOMPARE(Number(w, n::InitialAmount)->text(), QStringLiteral("($7.00)"));
      QCOMPARE(w->GridModel()->rowCount(), 1);
    }

    // The good file brings its values, grid and all.
    p.messages.clear();
    // The good file restores three periods, -500 and the typed amounts 200, 400 and 600, in two
    // grid rows.
    QVERIFY(w->LoadFrom(good));
    QVERIFY(p.messages.empty());
    QCOMPARE(Number(w, n::TotalPeriods)->text(), QStringLiteral("3"));
    QCOMPARE(Number(w, n::InitialAmount)->text(), QStringLiteral("($500.00)"));
    QCOMPARE(Amounts(w), (std::vector<double>{200, 400, 600}));
    QCOMPARE(w->GridModel()->rowCount(), 2);
  }

  // Closing writes Last.npv in the data folder, and the next NPV window reads it back. When that
  // file cannot be read, the window opens with rbDefaults and rbLocal checked and 48 monthly flows
  // in 24 rows.
  void theLastFileIsWrittenOnCloseAndReadOnOpen() {
    Program p;
    NpvWindow* w = p.OpenNPV();
    Enter(Number(w, n::TotalPeriods), QStringLiteral("2"));
    TypeCell(w, 1, CashFlowTableModel::AmountPart, QStringLiteral("250"));
    TypeCell(w, 2, CashFlowTableModel::AmountPart, QStringLiteral("-75"));
    w->close();
    const QString last = p.folder.filePath(QStringLiteral("Last.npv"));
    QVERIFY(QFileInfo::exists(last));

    NpvWindow* again = p.OpenNPV();
    QCOMPARE(Number(again, n::TotalPeriods)->text(), QStringLiteral("2"));
    QCOMPARE(Amounts(again), (std::vector<double>{250, -75}));
    again->close();

    // A "Last" file that cannot be read opens with the local defaults.
    Write(last, {1, 2, 3});
    NpvWindow* fresh = p.OpenNPV();
    QVERIFY(fresh->findChild<QRadioButton*>(QStringLiteral("rbDefaults"))->isChecked());
    QVERIFY(fresh->findChild<QRadioButton*>(QStringLiteral("rbLocal"))->isChecked());
    QCOMPARE(fresh->GridModel()->rowCount(), 24);
  }
};

QUANDREL_GUI_TEST(NpvIrrWindowsTest);
#include "npv_irr_windows_test.moc"
