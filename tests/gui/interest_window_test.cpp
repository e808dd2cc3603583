/*
 * Drives the interest calculator window through its real widgets: each test slot builds a fresh
 * Program, opens the window through the launcher, types with QTest key clicks, presses buttons and
 * then reads the shown text, the clipboard or the in-memory settings. Program ties the pieces
 * together: LocaleFacts feed the field masks, settings, masks and facts feed ModelServices, and
 * the launcher builds windows from those services. Message boxes go to Program::messages instead
 * of the screen, so a successful Calc is checked by an empty list and an error by its recorded
 * text. Program's destructor destroys every open window and removes the handler, so nothing
 * carries over between tests.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/finance/interest_model.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/named_locales.h"
#include "core/foundation/system_facts.h"
#include "gui/app/window_registry.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/qt_locale_facts.h"
#include "gui/shell/calculator_launcher.h"
#include "gui/widgets/date_edit.h"
#include "gui/widgets/masked_number_edit.h"
#include "gui_test_registry.h"

using namespace quandrel;
namespace f = interest_field;

namespace {

// The calculator's settings key is the settings root, a backslash and the window title. Close and
// the options page write values here, and the per-window position key is this key plus " 1" for
// instance 1.
const std::string kKey = std::string(kSettingsRootKey) + "\\Compound/Simple Interest Calculator";

// A fresh user's settings in memory, the United States locale, a fixed today
// (Thursday 1 January 2026) and message boxes recorded instead of shown.
struct Program {
  // Every date the window opens with comes from this fixed today, which is why the tests expect
  // 01/01/2026 and Thursday.
  FixedTodayScope today{DateFromDMY(1, 1, 2026)};
  MemorySettingsBackend backend;
  FixedSystemFacts system{"Ann Smith", "", std::filesystem::temp_directory_path() / "quandrel-gui-tests"};
  SettingsStore settings{backend, system};
  // facts must stay declared before masks, and settings, masks and facts before services and
  // launcher, because members are built in declaration order. masks(facts) in the constructor
  // would otherwise read a LocaleFacts that does not exist yet.
  LocaleFacts facts;
  FieldMasks masks;
  ModelServices services{settings, masks, facts};
  CalculatorLauncher launcher{services, nullptr};
  // Each message box is recorded in the order it was shown, as its kind and text, so tests can
  // check the count, the first entry or back().
  std::vector<std::pair<MessageKind, QString>> messages;

  // United States by default; the German tests pass other facts. The calculators are registered
  // here because Open looks the window up by title, so this must happen before any Open.
  explicit Program(LocaleFacts locale = LocaleFacts::UnitedStates())
      : facts(std::move(locale)), masks(facts) {
    RegisterCalculators(launcher);
    // The lambda captures this, so a Program must not be copied or moved while the handler is
    // installed; a copy's messages would stay empty.
    SetMessageHandler(
        [this](QWidget*, MessageKind kind, const QString& text) { messages.emplace_back(kind, text); });
  }
  // The body runs before the members are destroyed, so the windows go while the launcher, services
  // and settings they were built from still exist.
  ~Program() {
    launcher.DestroyOpenWindows();
    // Clearing the handler keeps a later message from calling into this destroyed Program.
    SetMessageHandler(nullptr);
  }
  // Returns nullptr when the launcher refuses the window, as with a third interest window. The
  // static_cast assumes the launched widget is a CalculatorWindow.
  CalculatorWindow* Open() {
    auto* window = static_cast<CalculatorWindow*>(launcher.Launch(InterestModel::Definition().title, {}));
    if (window != nullptr) {
      // The window is made the active one so that setFocus in Type and the Tab, Return and Escape
      // keys act as they do in the window a user is working in.
      window->activateWindow();
      QApplication::setActiveWindow(window);
    }
    return window;
  }
};

// These casts are unchecked: the id must name a widget of exactly that type, or the result is
// undefined.
MaskedNumberEdit* Number(CalculatorWindow* w, std::string_view id) {
  return static_cast<MaskedNumberEdit*>(w->FieldWidget(id));
}
DateEdit* Date(CalculatorWindow* w, std::string_view id) {
  return static_cast<DateEdit*>(w->FieldWidget(id));
}
QComboBox* Combo(CalculatorWindow* w, std::string_view id) {
  return static_cast<QComboBox*>(w->FieldWidget(id));
}

// selectAll before typing makes the text replace the field's contents instead of being inserted at
// the cursor. For example, "777" typed over "$1,000.00" reads as 777.
void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// 1000 at 5% for 365 days, compounded annually on basis index 1 (Actual/365 in the copy text).
// Calc gives $50.00 interest and $1,050.00, and the daily rate is 5 / 365 = 0.013698630.
void EnterCalculation(CalculatorWindow* w) {
  Type(Number(w, f::Amount), QStringLiteral("1000"));
  Type(Number(w, f::Days), QStringLiteral("365"));
  Type(Number(w, f::Rate), QStringLiteral("5"));
  Combo(w, f::Compounding)->setCurrentIndex(compounding::Annually);
  Combo(w, f::RateBasis)->setCurrentIndex(1);
}

}  // namespace

class InterestWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // A fresh window shows the defaults Monthly and Actual/360, opens on the first page with today
  // in the start date, and has instance number 1 in its caption.
  void opensWithThePublishersValuesAndItsCaption() {
    Program p;
    CalculatorWindow* w = p.Open();
    QVERIFY(w != nullptr);
    QCOMPARE(w->windowTitle(), QStringLiteral("Compound/Simple Interest Calculator 1"));
    QCOMPARE(w->Pages()->currentIndex(), 0);
    QCOMPARE(Date(w, f::StartDate)->lineEdit()->text(), QStringLiteral("01/01/2026"));
    QCOMPARE(Date(w, f::StartDate)->weekdayName(), QStringLiteral("Thursday"));
    QCOMPARE(Combo(w, f::Compounding)->currentText(), QStringLiteral("Monthly"));
    QCOMPARE(Combo(w, f::RateBasis)->currentText(), QStringLiteral("Actual/360"));
    QCOMPARE(Combo(w, f::Compounding)->maxVisibleItems(), 12);
    QVERIFY(Number(w, f::FutureValue)->isReadOnly());
    QCOMPARE(w->Button("btnCalc")->toolTip(), QStringLiteral("Calculate [Alt][C]"));
  }

  // With annual compounding over exactly one year, the APY equals the nominal 5.0000.
  void typesCalculatesAndReadsTheResults() {
    Program p;
    CalculatorWindow* w = p.Open();
    EnterCalculation(w);
    QTest::mouseClick(w->Button("btnCalc"), Qt::LeftButton);
    QVERIFY(p.messages.empty());
    QCOMPARE(Number(w, f::FutureValue)->text(), QStringLiteral("$1,050.00"));
    QCOMPARE(Number(w, f::Interest)->text(), QStringLiteral("$50.00"));
    QCOMPARE(Number(w, f::APY)->text(), QStringLiteral("5.0000"));
    QCOMPARE(Number(w, f::DailyRate)->text(), QStringLiteral("0.013698630"));
  }

  // The edge cases typed into the real window, Calc pressed, the results read
  // as the page shows them (APY and the daily rate are single-precision fields).
  void typesTheEdgeCases_data() {
    // The first five columns are typed into the window, and the last four are the expected field
    // texts that QTEST looks up by column name.
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("compounding");
    QTest::addColumn<int>("basis");
    QTest::addColumn<QString>("interest");
    QTest::addColumn<QString>("futureValue");
    QTest::addColumn<QString>("apy");
    QTest::addColumn<QString>("daily");
    // 5% a year, compounded annually, over 365 days of Actual/365.
    QTest::newRow("annual") << "1000"
                            << "365"
                            << "5" << int(compounding::Annually) << 1 << "$50.00"
                            << "$1,050.00"
                            << "5.0000"
                            << "0.013698630";
    // Simple on Actual/360: 2500 (1 + 90 x 6% / 360); the daily rate is r / 360.
    QTest::newRow("simple") << "2500"
                            << "90"
                            << "6" << int(compounding::Simple) << 0 << "$37.50"
                            << "$2,537.50"
                            << "6.2242"
                            << "0.016666668";
    // Continuous: 10000 e^(180 / 360 x 8%) = 10408.1077...
    QTest::newRow("continuous") << "10000"
                                << "180"
                                << "8" << int(compounding::Continuous) << 0 << "$408.11"
                                << "$10,408.11"
                                << "8.4492"
                                << "0.022672778";
    // No amount, or no days: no yield and no daily rate, and no error.
    QTest::newRow("zero amount") << "0"
                                 << "365"
                                 << "5" << int(compounding::Monthly) << 0 << "$0.00"
                                 << "$0.00"
                                 << "0.0000"
                                 << "0.000000000";
    QTest::newRow("zero days") << "1000"
                               << "0"
                               << "5" << int(compounding::Monthly) << 0 << "$0.00"
                               << "$1,000.00"
                               << "0.0000"
                               << "0.000000000";
  }

  // The slot runs once per data row, each with its own Program, so no row sees another row's
  // settings or window.
  void typesTheEdgeCases() {
    QFETCH(QString, amount);
    QFETCH(QString, days);
    QFETCH(QString, rate);
    QFETCH(int, compounding);
    QFETCH(int, basis);
    Program p;
    CalculatorWindow* w = p.Open();
    Type(Number(w, f::Amount), amount);
    Type(Number(w, f::Days), days);
    Type(Number(w, f::Rate), rate);
    Combo(w, f::Compounding)->setCurrentIndex(compounding);
    Combo(w, f::RateBasis)->setCurrentIndex(basis);
    QTest::mouseClick(w->Button("btnCalc"), Qt::LeftButton);
    QVERIFY(p.messages.empty());
    QTEST(Number(w, f::Interest)->text(), "interest");
    QTEST(Number(w, f::FutureValue)->text(), "futureValue");
    QTEST(Number(w, f::APY)->text(), "apy");
    QTEST(Number(w, f::DailyRate)->text(), "daily");
  }

  // The copy text has one CRLF-ended line per field: the label on the left and the shown value
  // right-aligned to a fixed width. The daily rate there has six decimals (0.013699) against nine
  // on the page.
  void copiesTheTextOfThePage() {
    Program p;
    CalculatorWindow* w = p.Open();
    EnterCalculation(w);
    QTest::mouseClick(w->Button("btnCalc"), Qt::LeftButton);
    QTest::mouseClick(w->Button("btnCopy"), Qt::LeftButton);
    // Typing 365 days moved the end date a year past today's start date.
    const QString expected = QStringLiteral(
        "Compound/Simple Interest Calculator 1\r\n"
        "\r\n"
        "Amount?:                                  $1,000.00\r\n"
        "Number of Days? (#):                            365\r\n"
        "Annual Rate? (%):                            5.0000\r\n"
        "Start Date?:                    Thursday 01/01/2026\r\n"
        "End Date?:                        Friday 01/01/2027\r\n"
        "Compounding Period?:                       Annually\r\n"
        "Rate Basis?:                             Actual/365\r\n"
        "Interest for Term:                           $50.00\r\n"
        "Future Value:                             $1,050.00\r\n"
        "Annual Percentage Yield (APY):               5.0000\r\n"
        "Daily Periodic Rate:                       0.013699\r\n");
    // End date: 2026 is not a leap year, so 365 days from 1 January 2026 is Friday 1 January 2027.
    QCOMPARE(QApplication::clipboard()->text(), expected);

    // Copy takes the page as it stands, without calculating again.
    Type(Number(w, f::Amount), QStringLiteral("2000"));
    // Only the amount changed since Calc, so the copy shows $2,000.00 next to the future value
    // that was computed from 1000.
    QTest::mouseClick(w->Button("btnCopy"), Qt::LeftButton);
    const QString edited = QApplication::clipboard()->text();
    QVERIFY(edited.contains(QStringLiteral("Amount?:                                  $2,000.00\r\n")));
    QVERIFY(edited.contains(QStringLiteral("Future Value:                             $1,050.00\r\n")));
  }

  // The German masks use a decimal comma, a dot for thousands, the euro sign after the number and
  // dd.MM.yyyy dates. "1000,5" reads as 1000.50, and 5% annually makes 1050.525, shown as 1.050,53
  // €.
  void aGermanLocaleGetsItsOwnMasks() {
    // The result of NamedLocaleFacts is dereferenced without a check, so the name must be one it
    // knows.
    Program p(*NamedLocaleFacts("de_DE"));
    CalculatorWindow* w = p.Open();
    QCOMPARE(Date(w, f::StartDate)->lineEdit()->text(), QStringLiteral("01.01.2026"));
    Type(Number(w, f::Amount), QStringLiteral("1000,5"));
    Type(Number(w, f::Days), QStringLiteral("365"));
    Type(Number(w, f::Rate), QStringLiteral("5"));
    Combo(w, f::Compounding)->setCurrentIndex(compounding::Annually);
    Combo(w, f::RateBasis)->setCurrentIndex(1);
    QTest::mouseClick(w->Button("btnCalc"), Qt::LeftButton);
    QVERIFY(p.messages.empty());
    QCOMPARE(Number(w, f::Amount)->text(), QStringLiteral("1.000,50 €"));
    QCOMPARE(Number(w, f::FutureValue)->text(), QStringLiteral("1.050,53 €"));
    QCOMPARE(Number(w, f::APY)->text(), QStringLiteral("5,0005"));  // 50.03 on 1,000.50
    QCOMPARE(Date(w, f::EndDate)->lineEdit()->text(), QStringLiteral("01.01.2027"));
  }

  // The weekday names of the user's locale are shown whole, in the field and
  // in the copy text: "Donnerstag" has ten characters.
  void theLocalesWeekdayNamesAreShownWhole() {
    // This guard is declared before Program so it is destroyed after it, once the windows are
    // gone. Its destructor also runs when a failed QCOMPARE returns from the slot early, so the
    // German weekday names never leak into later tests.
    struct EnglishNamesAfterwards {
      ~EnglishNamesAfterwards() { ResetWeekdayNames(); }
    } englishAfterwards;
    // Installing the German facts changes the weekday names beyond this Program; that is the
    // reason for the guard above.
    Program p(InstallLocaleFacts(QLocale(QLocale::German, QLocale::Germany)));
    CalculatorWindow* w = p.Open();
    // The window is shown and exposed because the label's visibility and width are only meaningful
    // once it is laid out on screen.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    // Both dates open as today, Thursday 1 January 2026.
    QTest::mouseClick(w->Button("btnCopy"), Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    QVERIFY2(copied.contains(QStringLiteral("Start Date?:                  Donnerstag 01.01.2026\r\n")),
             qPrintable(copied));
    QVERIFY2(copied.contains(QStringLiteral("End Date?:                    Donnerstag 01.01.2026\r\n")),
             qPrintable(copied));

    // 4 January 2026 was a Sunday.
    const QString names[] = {QStringLiteral("Sonntag"),    QStringLiteral("Montag"),
                             QStringLiteral("Dienstag"),   QStringLiteral("Mittwoch"),
                             QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
                             QStringLiteral("Samstag")};
    DateEdit* start = Date(w, f::StartDate);
    // day 0 is Sunday 4 January, so the loop covers 4 to 10 January and each index matches
    // names[day]. processEvents lets the label take its new text and layout before it is measured.
    for (int day = 0; day < 7; ++day) {
      start->setDate(DateFromDMY(4 + day, 1, 2026));
      QApplication::processEvents();
      const QLabel* label = start->weekdayLabel();
      QCOMPARE(label->text(), names[day]);
      // A width at least the text's horizontal advance means the name is drawn without clipping.
      QVERIFY2(label->isVisible() && label->width() >= label->fontMetrics().horizontalAdvance(names[day]),
               qPrintable(names[day]));
    }
  }

  // Return in a number field runs Calc. Escape closes the window, which is deleted later, so the
  // posted DeferredDelete events are sent before the QPointer can turn null.
  void enterCalculatesAndEscapeCloses() {
    Program p;
    CalculatorWindow* w = p.Open();
    EnterCalculation(w);
    QTest::keyClick(Number(w, f::Rate), Qt::Key_Return);
    QCOMPARE(Number(w, f::FutureValue)->text(), QStringLiteral("$1,050.00"));
    QPointer<CalculatorWindow> guard(w);
    QTest::keyClick(Number(w, f::Amount), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    // Escape took the whole close step: the calculation was kept.
    QCOMPARE(p.backend.ReadReal(kKey, "&Amount?:"), std::optional<double>(1000));
  }

  // -30 days typed against a 31 March end date puts the start 30 days earlier, on Sunday 1 March.
  // The dates update when Tab leaves the Days field, not while typing.
  void daysAndDatesFollowEachOther() {
    Program p;
    CalculatorWindow* w = p.Open();
    Date(w, f::EndDate)->setDate(DateFromDMY(31, 3, 2026));
    Type(Number(w, f::Days), QStringLiteral("-30"));
    QTest::keyClick(Number(w, f::Days), Qt::Key_Tab);
    QCOMPARE(Date(w, f::StartDate)->lineEdit()->text(), QStringLiteral("03/01/2026"));
    QCOMPARE(Date(w, f::StartDate)->weekdayName(), QStringLiteral("Sunday"));

    // Zero days moves neither date.
    Type(Number(w, f::Days), QStringLiteral("0"));
    QTest::keyClick(Number(w, f::Days), Qt::Key_Tab);
    QCOMPARE(Date(w, f::StartDate)->lineEdit()->text(), QStringLiteral("03/01/2026"));
    QCOMPARE(Date(w, f::EndDate)->lineEdit()->text(), QStringLiteral("03/31/2026"));

    // Typing a new end date and leaving it recomputes the days.
    Type(Date(w, f::EndDate)->lineEdit(), QStringLiteral("04/15/2026"));
    QTest::keyClick(Date(w, f::EndDate)->lineEdit(), Qt::Key_Tab);
    QCOMPARE(Number(w, f::Days)->value(), std::optional<double>(45));
    // The spinner steps one day and the days follow.
    QTest::mouseClick(Date(w, f::EndDate)->upButton(), Qt::LeftButton);
    QCOMPARE(Number(w, f::Days)->value(), std::optional<double>(46));
  }

  // Undo brings back the amount as it was before "777" was typed. Reset sets the amount to 0 and
  // the compounding back to Monthly, the value a fresh window opens with.
  void undoAndReset() {
    Program p;
    CalculatorWindow* w = p.Open();
    EnterCalculation(w);
    QTest::mouseClick(w->Button("btnCalc"), Qt::LeftButton);
    Type(Number(w, f::Amount), QStringLiteral("777"));
    QTest::mouseClick(w->Button("btnUndo"), Qt::LeftButton);
    QCOMPARE(Number(w, f::Amount)->text(), QStringLiteral("$1,000.00"));
    QTest::mouseClick(w->Button("btnReset"), Qt::LeftButton);
    QCOMPARE(Number(w, f::Amount)->value(), std::optional<double>(0));
    QCOMPARE(Combo(w, f::Compounding)->currentText(), QStringLiteral("Monthly"));
  }

  void aSecondWindowOpensWithTheFirstWindowsCalculation() {
    Program p;
    CalculatorWindow* first = p.Open();
    EnterCalculation(first);
    QTest::mouseClick(first->Button("btnCalc"), Qt::LeftButton);
    // The second window takes the first one's calculation whatever its own
    // opening rule says.
    p.backend.WriteBoolean(kKey, "DefaultLast entered calculation", false);
    p.backend.WriteBoolean(kKey, "DefaultDefaults", true);
    p.backend.WriteBoolean(kKey, "DefaultPublisher's", false);
    p.backend.WriteBoolean(kKey, "DefaultGlobal", true);
    // The second window gets instance number 2 and copies the first window's calculation, results
    // included.
    CalculatorWindow* second = p.Open();
    QVERIFY(second != nullptr);
    QCOMPARE(Number(second, f::Amount)->text(), QStringLiteral("$1,000.00"));
    QCOMPARE(second->windowTitle(), QStringLiteral("Compound/Simple Interest Calculator 2"));
    QCOMPARE(Number(second, f::FutureValue)->text(), QStringLiteral("$1,050.00"));
    QCOMPARE(Combo(second, f::RateBasis)->currentText(), QStringLiteral("Actual/365"));
    // A third is refused; closing the first frees instance 1 again.
    QVERIFY(p.Open() == nullptr);
    QCOMPARE(p.messages.back().second, QStringLiteral("Maximum number of this calculator displayed."));
    first->close();
    QCoreApplication::processEvents();
    CalculatorWindow* again = p.Open();
    QCOMPARE(again->windowTitle(), QStringLiteral("Compound/Simple Interest Calculator 1"));
  }

  void leavingTheOptionsPageWritesTheOptionsAtOnce() {
    Program p;
    CalculatorWindow* w = p.Open();
    // Page 1 is the options page. The local rate field is enabled only after both Defaults and
    // Local are chosen, so the order of the two clicks below matters.
    w->Pages()->setCurrentIndex(1);
    auto* defaults = w->findChild<QRadioButton*>(QStringLiteral("rbDefaults"));
    auto* local = w->findChild<QRadioButton*>(QStringLiteral("rbLocal"));
    auto* localRate = Number(w, "DefaultAnnualRate");
    QVERIFY(!localRate->isEnabled());  // enabled only with Defaults and Local
    defaults->click();
    local->click();
    QVERIFY(localRate->isEnabled());
    Type(localRate, QStringLiteral("6.5"));
    p.backend.ClearChanges();
    // Switching back to page 0 is what writes the options; the reads below check the values stored
    // in the backend.
    w->Pages()->setCurrentIndex(0);
    QCOMPARE(p.backend.ReadReal(kKey, "DefaultAnnual &Rate? (%):"), std::optional<double>(6.5));
    QCOMPARE(p.backend.ReadBoolean(kKey, "DefaultDefaults"), std::optional<bool>(true));
    QCOMPARE(p.backend.ReadBoolean(kKey, "DefaultLocal"), std::optional<bool>(true));
  }

  // Close stores the calculation as it was at Calc, not the edits made after it, and stores the
  // window's position under kKey + " 1". A reopened window then starts from that stored
  // calculation.
  void closingKeepsTheLastCalculationOnlyWithThatRule() {
    {
      Program p;
      CalculatorWindow* w = p.Open();
      EnterCalculation(w);
      QTest::mouseClick(w->Button("btnCalc"), Qt::LeftButton);
      Type(Number(w, f::Amount), QStringLiteral("5"));  // an edit after Calc is not kept
      w->close();
      QCOMPARE(p.backend.ReadReal(kKey, "&Amount?:"), std::optional<double>(1000));
      QCOMPARE(p.backend.ReadInteger(kKey, "Compounding Perio&d?:"),
               std::optional<int>(compounding::Annually));
      const std::string windowKey = kKey + " 1";
      QVERIFY(p.backend.ReadInteger(windowKey, "Left").has_value());

      CalculatorWindow* reopened = p.Open();
      QCOMPARE(Number(reopened, f::Amount)->text(), QStringLiteral("$1,000.00"));
      QCOMPARE(Combo(reopened, f::RateBasis)->currentText(), QStringLiteral("Actual/365"));
    }
    {
      // With the last-calculation rule switched off before opening, close stores no amount at all.
      Program p;
      p.backend.WriteBoolean(kKey, "DefaultLast entered calculation", false);
      p.backend.WriteBoolean(kKey, "DefaultDefaults", true);
      CalculatorWindow* w = p.Open();
      EnterCalculation(w);
      QTest::mouseClick(w->Button("btnCalc"), Qt::LeftButton);
      w->close();
      QVERIFY(!p.backend.ValueExists(kKey, "&Amount?:"));
    }
  }

  // Both failures leave the page as typed: the unreadable "-" stays in the field, and the
  // overflowing inputs stay while the future value reads $0.00.
  void errorsAreShownAndThePageKeepsItsValues() {
    Program p;
    CalculatorWindow* w = p.Open();
    // Text the field cannot read stops the Calc with a message naming it.
    Type(Number(w, f::Amount), QStringLiteral("-"));
    QTest::mouseClick(w->Button("btnCalc"), Qt::LeftButton);
    QCOMPARE(p.messages.size(), std::size_t{1});
    QCOMPARE(p.messages[0].second, QStringLiteral("Please enter a valid number for \"Amount?:\"."));
    QCOMPARE(Number(w, f::Amount)->text(), QStringLiteral("-"));

    // A numbered error of the equations: the result would be too large to show.
    Type(Number(w, f::Amount), QStringLiteral("999999999"));
    Type(Number(w, f::Days), QStringLiteral("999999"));
    Type(Number(w, f::Rate), QStringLiteral("99.9999"));
    Combo(w, f::Compounding)->setCurrentIndex(compounding::Daily);
    QTest::mouseClick(w->Button("btnCalc"), Qt::LeftButton);
    QCOMPARE(p.messages.size(), std::size_t{2});
    QCOMPARE(p.messages[1].second, QStringLiteral("Result is out of range."));
    QCOMPARE(Number(w, f::FutureValue)->text(), QStringLiteral("$0.00"));
    QCOMPARE(Number(w, f::Days)->value(), std::optional<double>(999999));
  }

  // Runs only when the environment variable names a directory. It saves the calculation page after
  // a Calc, then the options page.
  void screenshot() {
    const QByteArray dir = qgetenv("QUANDREL_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
      QSKIP("set QUANDREL_SCREENSHOT_DIR to write screenshots");
    }
    Program p;
    CalculatorWindow* w = p.Open();
    EnterCalculation(w);
    QTest::mouseClick(w->Button("btnCalc"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->grab().save(QString::fromUtf8(dir) + QStringLiteral("/interest_calculator.png"));
    w->Pages()->setCurrentIndex(1);
    w->grab().save(QString::fromUtf8(dir) + QStringLiteral("/interest_options.png"));
  }
};

QUANDREL_GUI_TEST(InterestWindowTest);
#include "interest_window_test.moc"
