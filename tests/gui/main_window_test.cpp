/*
 * Drives the main window end to end: the catalog of calculator buttons and menu items, launching
 * calculator windows through the launcher, the Windows menu, preference toggles and their
 * persistence, saved window positions, the gradient background and the start-up resolution notice.
 * Each slot builds a Program, which owns in-memory settings, a fixed today, United States locale
 * facts and a recording message handler, and then constructs a MainWindow from them.
 * Program::Start can be called again to simulate a new run on the same backend, which is how tests
 * check that values written by one run are read by the next. Only the interest calculator is
 * registered unless a test passes RegisterCalculators.
 */
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/catalog/model_catalog.h"
#include "core/finance/interest_model.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/system_facts.h"
#include "core/report/printer_font.h"
#include "gui/app/window_registry.h"
#include "gui/platform/message_boxes.h"
#include "gui/shell/calculator_launcher.h"
#include "gui/shell/gradient_background.h"
#include "gui/shell/main_window.h"
#include "gui/shell/startup_window.h"
#include "gui_test_registry.h"

using namespace quandrel;

namespace {

// The launcher and LaunchCalculator find the calculator by this title. Opened windows add " 1" or
// " 2" for their instance number.
const QString kInterestTitle = QStringLiteral("Compound/Simple Interest Calculator");
// Settings key under which the main window reads and writes its values. Per-window keys are built
// below it with a backslash.
const std::string kRoot(kSettingsRootKey);

// Only the interest calculator is registered, whatever else the program has
// by now: the other 32 buttons stand for calculators not in the build.
void RegisterInterestOnly(CalculatorLauncher& launcher) {
  // The factory builds a fresh model from the context's services for each window and passes owner
  // through to the window. twoWindowsPerCalculatorWithTheFirstFreeInstance checks that the main
  // window ends up as the window's parent.
  launcher.Register(InterestModel::Definition().title, [](CalculatorContext& context, QWidget* owner) {
    return new CalculatorWindow(InterestModel::Definition().create(context.services), context, owner);
  });
}

// A user's settings in memory (no tips at start-up, so nothing modal opens),
// the United States locale, a fixed today and message boxes recorded
// instead of shown.
struct Program {
  // Declared first, so today is fixed before any other member is built and restored only after all
  // of them are destroyed.
  FixedTodayScope today{DateFromDMY(1, 1, 2026)};
  // settings, font and window refer to the backend. Members are destroyed in reverse order, so the
  // backend outlives all three.
  MemorySettingsBackend backend;
  FixedSystemFacts system{"Ann Smith", "", std::filesystem::temp_directory_path() / "quandrel-gui-tests"};
  // Held by pointer so that Start can rebuild the store, font and window on the same backend.
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<PrinterFont> font;
  LocaleFacts facts = LocaleFacts::UnitedStates();
  // Built from facts, so facts must stay declared above masks.
  FieldMasks masks{facts};
  std::unique_ptr<MainWindow> window;
  // Every message box as its kind and text, in the order shown, filled by the handler set in the
  // constructor.
  std::vector<std::pair<MessageKind, QString>> messages;
  MainWindow::Registrar registrar = RegisterInterestOnly;

  // Tips are switched off and the handler is installed before Start. This way nothing modal opens
  // while the window is built, and any message raised during construction is recorded.
  explicit Program(MainWindow::Registrar calculators = RegisterInterestOnly)
      : registrar(std::move(calculators)) {
    backend.WriteBoolean(kRoot, "Tips", false);
    backend.WriteInteger(kRoot, "Run times", 3);
    SetMessageHandler(
        [this](QWidget*, MessageKind kind, const QString& text) { messages.emplace_back(kind, text); });
    Start();
  }
  // The window is destroyed before the handler is cleared, so messages raised while it closes
  // still reach this Program's vector.
  ~Program() {
    window.reset();
    SetMessageHandler(nullptr);
  }
  // A run of the program on the same settings.
  void Start() {
    // The old window goes first, then the font, because the window was built on the font and
    // settings. The settings store is replaced only after both are gone.
    window.reset();
    font.reset();
    settings = std::make_unique<SettingsStore>(backend, system);
    font = std::make_unique<PrinterFont>(*settings);
    // The services hold references to Program members, so the Program must outlive the window
    // built from them.
    const MainWindowServices services{{*settings, masks, facts}, *font, QString()};
    window = std::make_unique<MainWindow>(services, registrar);
  }
  // Returns nullptr when the launch is refused, as happens for a third interest window or a
  // calculator that is not registered.
  CalculatorWindow* Open() { return window->LaunchCalculator(kInterestTitle.toStdString()); }
  // Texts of the Windows menu actions in menu order, one for each open calculator window.
  QStringList WindowsMenuTexts() const {
    QStringList texts;
    for (const QAction* action : window->WindowsMenu()->actions()) {
      texts << action->text();
    }
    return texts;
  }
  // Gives nullopt when the key was never written, which is how a failed write is told apart from a
  // stored false.
  std::optional<bool> Stored(const char* name) const { return backend.ReadBoolean(kRoot, name); }
};

// Finds the button by the catalog name that CatalogLine::button uses.
QPushButton* Button(MainWindow& w, const char* objectName) {
  return w.CalculatorButton(objectName);
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs only when the environment variable names a folder. It writes a grab of the shown window
  // there and checks nothing else.
  void screenshot() {
    const QByteArray dir = qgetenv("QUANDREL_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
      QSKIP("set QUANDREL_SCREENSHOT_DIR to write screenshots");
    }
    Program p;
    p.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
    p.window->grab().save(QString::fromUtf8(dir) + QStringLiteral("/main_window.png"));
  }

  // Panel 0 holds the version text and panel 1 the hint. Sending a QStatusTipEvent to a button
  // stands in for hovering over it, and only panel 1 changes. The window flags allow minimizing
  // but not maximizing.
  void showsTheTitleAndTheStatusBar() {
    Program p;
    p.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
    QCOMPARE(p.window->windowTitle(), QStringLiteral("Quandrel!, The Financial Calculator"));
    QCOMPARE(p.window->StatusPanel(0)->text(), QStringLiteral(" Quandrel! v.5.7f  02/28/2009"));
    QVERIFY(p.window->StatusPanel(0)->width() >= 160);
    QVERIFY(p.window->StatusPanel(1)->width() >= 140);
    // A hint under the mouse goes to the second panel; the version stays.
    QPushButton* interest = Button(*p.window, "Interest");
    QStatusTipEvent tip(interest->statusTip());
    QApplication::sendEvent(interest, &tip);
    QCOMPARE(p.window->StatusPanel(1)->text(), QStringLiteral("Exact day interest & calendar math"));
    QCOMPARE(p.window->StatusPanel(0)->text(), QStringLiteral(" Quandrel! v.5.7f  02/28/2009"));
    QVERIFY(!(p.window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(p.window->windowFlags() & Qt::WindowMinimizeButtonHint);
  }

  // The names list holds both button and action object names. removeDuplicates returning 0
  // therefore shows that no name repeats, not even between a button and an action.
  void everyCalculatorHasAButtonAndAMenuItem() {
    Program p;
    QStringList names;
    for (const CatalogLine& line : CatalogLines()) {
      QPushButton* button = p.window->CalculatorButton(line.button);
      QAction* action = p.window->CalculatorAction(line.button);
      QVERIFY(button != nullptr);
      QVERIFY(action != nullptr);
      QCOMPARE(action->isEnabled(), button->isEnabled());
      names << button->objectName() << action->objectName();
    }
    QCOMPARE(names.removeDuplicates(), 0);
    // A few items checked against the menu they sit in.
    QAction* loan = p.window->CalculatorAction("Loan");
    // Each action is a child of the submenu it appears in, so parent() gives that menu, whose
    // title is checked.
    QCOMPARE(loan->text(), QStringLiteral("Loan Calculator..."));
    auto* loanMenu = qobject_cast<QMenu*>(loan->parent());
    QVERIFY(loanMenu != nullptr);
    QCOMPARE(loanMenu->title(), QStringLiteral("Loan Calculators"));
    QAction* refinance = p.window->CalculatorAction("Refinance");
    QCOMPARE(qobject_cast<QMenu*>(refinance->parent())->title(), QStringLiteral("Advisors"));
    QAction* rental = p.window->CalculatorAction("RentalAnalysis");
    QCOMPARE(qobject_cast<QMenu*>(rental->parent())->title(), QStringLiteral("Schedules"));
    QCOMPARE(p.window->CalculatorAction("PurPwr")->text(), QStringLiteral("Purchasing Power...."));
  }

  // Within a group box no two buttons share a caption or an accelerator key.
  void buttonsOfAGroupHaveDistinctCaptionsAndKeys() {
    Program p;
    for (const CalculatorGroupInfo& group : CalculatorGroups()) {
      QStringList captions;
      QStringList keys;
      for (const CatalogLine& line : CatalogLines()) {
        if (line.group != group.group) {
          continue;
        }
        const QString caption = p.window->CalculatorButton(line.button)->text();
        captions << caption;
        // The accelerator is the character after the first '&', lower-cased so that &S and &s
        // count as one key. For example, "Comp/&Simple Int" gives "s". A trailing '&' fails the
        // QVERIFY2 and reports the caption.
        const qsizetype amp = caption.indexOf(QLatin1Char('&'));
        if (amp >= 0) {
          QVERIFY2(amp + 1 < caption.size(), qPrintable(caption));
          keys << caption.mid(amp + 1, 1).toLower();
        }
      }
      // A non-empty list shows that each group has at least one catalog line.
      QVERIFY(!captions.isEmpty());
      QCOMPARE(captions.removeDuplicates(), 0);
      QCOMPARE(keys.removeDuplicates(), 0);
    }
  }

  // With every calculator of the program registered, a line's button is
  // enabled exactly when it has a calculator, and a click opens that
  // calculator's window.
  void everyEnabledButtonOpensItsCalculator() {
    // RegisterCalculators registers every calculator in the build. Each button's enabled state
    // must therefore match whether its catalog line has a definition.
    Program p(RegisterCalculators);
    for (const CatalogLine& line : CatalogLines()) {
      QPushButton* button = p.window->CalculatorButton(line.button);
      QCOMPARE(button->isEnabled(), line.definition != nullptr);
      if (line.definition == nullptr) {
        continue;
      }
      // Built from pointer and length, so the title needs no terminating null.
      const QString title = QString::fromUtf8(line.definition->title.data(),
                                              static_cast<qsizetype>(line.definition->title.size()));
      button->click();
      const std::vector<CalculatorWindow*> open = p.window->Launcher().OpenWindows();
      QVERIFY2(open.size() == 1, qPrintable(title));
      // The first window of a calculator is numbered 1. Its object name is "calc" plus the
      // button's object name without its first three characters.
      QCOMPARE(open.front()->windowTitle(), title + QStringLiteral(" 1"));
      QCOMPARE(open.front()->objectName(), QStringLiteral("calc") + button->objectName().mid(3));
      // Destroying the windows before the next click keeps every launch at instance 1 and the open
      // list at size one.
      p.window->Launcher().DestroyOpenWindows();
    }
  }

  void calculatorsNotInTheBuildAreDisabledWithTheirHint() {
    Program p;
    QPushButton* interest = Button(*p.window, "Interest");
    QVERIFY(interest->isEnabled());
    QCOMPARE(interest->text(), QStringLiteral("Comp/&Simple Int"));
    // Here '&' is literal text in the tooltip, whereas in the caption above it marks the
    // accelerator.
    QCOMPARE(interest->toolTip(), QStringLiteral("Exact day interest &\ncalendar math"));
    const std::pair<const char*, const char*> missing[] = {{"Loan", "Loan Calculator"},
                                                           {"Refinance", "Refinance Advisor"},
                                                           {"Amort", "Amortization Schedule"},
                                                           {"MACRS", "MACRS Depreciation Calculator"}};
    for (const auto& [name, title] : missing) {
      QPushButton* button = Button(*p.window, name);
      QVERIFY2(!button->isEnabled(), title);
      QCOMPARE(button->toolTip(), QStringLiteral("Coming in a later version"));
      QAction* action = p.window->CalculatorAction(name);
      QVERIFY(!action->isEnabled());
      QCOMPARE(action->toolTip(), QStringLiteral("Coming in a later version"));
      // A disabled calculator opens nothing, not even a placeholder.
      QCOMPARE(p.window->LaunchCalculator(title), nullptr);
    }
    QVERIFY(p.messages.empty());
    QVERIFY(p.window->Launcher().OpenWindows().empty());
  }

  // One calculator may have two open windows, and a third launch is refused with an Information
  // message. Titles take the lowest free instance number, so after window 1 closes the next launch
  // reuses 1 while the other window stays 2.
  void twoWindowsPerCalculatorWithTheFirstFreeInstance() {
    Program p;
    QTest::mouseClick(Button(*p.window, "Interest"), Qt::LeftButton);
    CalculatorWindow* first = p.window->Launcher().OpenWindows().at(0);
    CalculatorWindow* second = p.Open();
    QCOMPARE(first->windowTitle(), kInterestTitle + QStringLiteral(" 1"));
    QCOMPARE(second->windowTitle(), kInterestTitle + QStringLiteral(" 2"));
    QCOMPARE(first->parent(), p.window.get());  // owned by the main window

    // A third launch says so and opens nothing.
    QCOMPARE(p.Open(), nullptr);
    QCOMPARE(p.messages.size(), std::size_t{1});
    QCOMPARE(p.messages[0].first, MessageKind::Information);
    QCOMPARE(p.messages[0].second, QStringLiteral("Maximum number of this calculator displayed."));
    QCOMPARE(p.window->Launcher().OpenWindows().size(), std::size_t{2});

    // Closing the first frees instance 1 for the next launch.
    QPointer<CalculatorWindow> closed(first);
    // close() does not delete the window at once. QTRY_VERIFY spins the event loop until the
    // QPointer goes null.
    first->close();
    QTRY_VERIFY(closed == nullptr);
    CalculatorWindow* reopened = p.Open();
    QVERIFY(reopened != nullptr);
    QCOMPARE(reopened->windowTitle(), kInterestTitle + QStringLiteral(" 1"));
    QCOMPARE(second->windowTitle(), kInterestTitle + QStringLiteral(" 2"));
  }

  // The Windows menu is disabled while no calculator window is open. It lists each open window's
  // title in launch order, and its entry restores a minimized window.
  void windowsMenuListsTheOpenWindows() {
    Program p;
    QVERIFY(!p.window->WindowsMenu()->menuAction()->isEnabled());
    CalculatorWindow* first = p.Open();
    CalculatorWindow* second = p.Open();
    QCOMPARE(p.WindowsMenuTexts(),
             (QStringList{kInterestTitle + QStringLiteral(" 1"), kInterestTitle + QStringLiteral(" 2")}));
    QVERIFY(p.window->WindowsMenu()->menuAction()->isEnabled());

    // Its entry brings a minimized window back.
    second->showMinimized();
    QVERIFY(second->isMinimized());
    // Index 1 is the second window's entry, matching the order checked above.
    p.window->WindowsMenu()->actions().at(1)->trigger();
    QVERIFY(!second->isMinimized());
    QVERIFY(second->isVisible());

    // A closed window leaves the menu.
    QPointer<CalculatorWindow> closed(first);
    first->close();
    QTRY_VERIFY(closed == nullptr);
    QCOMPARE(p.WindowsMenuTexts(), QStringList{kInterestTitle + QStringLiteral(" 2")});
    second->close();
    QTRY_VERIFY(p.WindowsMenuTexts().isEmpty());
    QVERIFY(!p.window->WindowsMenu()->menuAction()->isEnabled());
  }

  // Each toggle starts checked for a new user and is written to the backend under its name as soon
  // as it is triggered. After Start rebuilds the window from the same backend, every toggle is
  // read back unchecked.
  void preferenceTogglesAreWrittenAtOnceAndKept() {
    struct Case {
      Setting setting;
      const char* name;
    };
    const Case cases[] = {
        {Setting::ShowHints, "Show hints"},
        {Setting::ShowButtonHints, "Show button hints"},
        {Setting::ShowToolbarHints, "Show Toolbar hints"},
        {Setting::SavePositions, "Save positions"},
        {Setting::RestorePositions, "Restore positions"},
        {Setting::ColorBackground, "Color background"},
    };
    Program p;
    for (const Case& c : cases) {
      QAction* action = p.window->PreferenceAction(c.setting);
      QVERIFY2(action->isCheckable() && action->isChecked(), c.name);  // all on for a new user
      // One trigger flips the check mark from on to off.
      action->trigger();
      QCOMPARE(p.Stored(c.name), std::optional<bool>(false));
      QVERIFY(!action->isChecked());
    }
    // The next run shows them off; turning one on again writes true.
    p.Start();
    for (const Case& c : cases) {
      QVERIFY2(!p.window->PreferenceAction(c.setting)->isChecked(), c.name);
    }
    // Triggering an unchecked toggle writes true, so the stored value follows the check mark in
    // both directions.
    p.window->PreferenceAction(Setting::SavePositions)->trigger();
    QCOMPARE(p.Stored("Save positions"), std::optional<bool>(true));
  }

  // With writes failing, the toggle reports one Error message, keeps its check mark and leaves the
  // key absent. Failing writes are switched off again before the checks, so later reads see the
  // real backend.
  void aToggleThatCannotBeWrittenKeepsItsCheckMark() {
    Program p;
    QAction* action = p.window->PreferenceAction(Setting::ShowHints);
    p.backend.SetFailWrites(true);
    action->trigger();
    p.backend.SetFailWrites(false);
    QCOMPARE(p.messages.size(), std::size_t{1});
    QCOMPARE(p.messages[0].first, MessageKind::Error);
    QVERIFY(action->isChecked());
    QCOMPARE(p.Stored("Show hints"), std::nullopt);  // never written: still the default
  }

  // Button hints take effect on the main window at once, except that a disabled button keeps its
  // "Coming in a later version" tooltip. A calculator window that is already open keeps the
  // tooltips it was built with, and windows opened later get none.
  void buttonHintsAffectTheMainWindowAndWindowsOpenedAfterwards() {
    Program p;
    CalculatorWindow* before = p.Open();
    p.window->PreferenceAction(Setting::ShowButtonHints)->trigger();
    // The main window's own buttons at once; a disabled one keeps its reason.
    QCOMPARE(Button(*p.window, "Interest")->toolTip(), QString());
    QCOMPARE(Button(*p.window, "Loan")->toolTip(), QStringLiteral("Coming in a later version"));
    // The open window keeps the hints it was given; the next one has none.
    QCOMPARE(before->Button("btnCalc")->toolTip(), QStringLiteral("Calculate [Alt][C]"));
    CalculatorWindow* after = p.Open();
    QCOMPARE(after->Button("btnCalc")->toolTip(), QString());
    // And back on.
    p.window->PreferenceAction(Setting::ShowButtonHints)->trigger();
    QCOMPARE(Button(*p.window, "Interest")->toolTip(), QStringLiteral("Exact day interest &\ncalendar math"));
  }

  // LaunchFlags gives the flags a new calculator window would receive, read from the toggles.
  // Turning Restore positions off leaves Save positions and button hints on, and Save positions
  // goes off only when its own toggle is triggered.
  void positionFlagsFollowThePreferences() {
    Program p;
    p.window->PreferenceAction(Setting::RestorePositions)->trigger();
    const CatalogLine& interest = *FindCatalogLine("Interest");
    WindowFlags flags = p.window->LaunchFlags(interest);
    QVERIFY(!flags.restorePositions);
    QVERIFY(flags.savePositions);
    QVERIFY(flags.showButtonHints);
    p.window->PreferenceAction(Setting::SavePositions)->trigger();
    flags = p.window->LaunchFlags(interest);
    QVERIFY(!flags.savePositions);
  }

  // Left and Top are written after the window is constructed, so they must be read when it is
  // shown. Closing writes the moved position back.
  void mainWindowPositionIsRestoredAndSaved() {
    Program p;
    p.backend.WriteInteger(kRoot, "Left", 40);
    p.backend.WriteInteger(kRoot, "Top", 30);
    p.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
    QCOMPARE(p.window->pos(), QPoint(40, 30));
    p.window->move(55, 25);
    p.window->close();
    QCOMPARE(p.backend.ReadInteger(kRoot, "Left"), std::optional<std::int32_t>(55));
    QCOMPARE(p.backend.ReadInteger(kRoot, "Top"), std::optional<std::int32_t>(25));
  }

  // Start is needed so the new window reads the preferences written just before. With both
  // preferences off, showing keeps the moved position and closing leaves the stored Left at 40.
  void positionsAreLeftAloneWhenThePreferencesAreOff() {
    Program p;
    p.backend.WriteBoolean(kRoot, "Save positions", false);
    p.backend.WriteBoolean(kRoot, "Restore positions", false);
    p.backend.WriteInteger(kRoot, "Left", 40);
    p.backend.WriteInteger(kRoot, "Top", 30);
    p.Start();
    p.window->move(60, 50);
    p.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
    QCOMPARE(p.window->pos(), QPoint(60, 50));
    p.window->close();
    QCOMPARE(p.backend.ReadInteger(kRoot, "Left"), std::optional<std::int32_t>(40));
  }

  // A stored position of 30000,30000 is off every screen, so it is ignored and the window stays
  // where it was moved.
  void aSavedPositionOffEveryScreenIsNotUsed() {
    Program p;
    p.backend.WriteInteger(kRoot, "Left", 30000);
    p.backend.WriteInteger(kRoot, "Top", 30000);
    p.window->move(20, 20);
    p.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
    QCOMPARE(p.window->pos(), QPoint(20, 20));
  }

  // Closing the main window emits closed once and deletes the calculator windows with no event
  // loop turn, since the QPointer is already null. Their own close handling does not run, so
  // nothing is stored under either the window's key or the calculator's key.
  void closingTheMainWindowEndsOpenCalculatorsWithoutTheirCloseStep() {
    Program p;
    QPointer<CalculatorWindow> open(p.Open());
    QVERIFY(open != nullptr);
    open->move(70, 80);
    QSignalSpy closed(p.window.get(), &MainWindow::closed);
    p.window->close();
    QCOMPARE(closed.count(), 1);
    QVERIFY(open == nullptr);
    // No position and no last calculation were written for it.
    const std::string windowKey = kRoot + "\\" + kInterestTitle.toStdString() + " 1";
    // Per-window key: the root, a backslash, the calculator title and the instance number.
    QVERIFY(!p.backend.ValueExists(windowKey, "Left"));
    QVERIFY(p.backend.ValueNames(kRoot + "\\" + kInterestTitle.toStdString()).empty());
  }

  // Band i covers rows 2i and 2i+1 and has blue i, so row 256 is band 128 and row 511 is band 255.
  // With the gradient off, the widget paints the palette's Window colour.
  void colourBackgroundPaintsTheBlueGradient() {
    Program p;
    GradientBackground background;
    background.resize(40, 512);
    background.SetGradient(true);
    const QImage on = background.grab().toImage();
    // 512 pixels in 256 bands of 2: band i is blue i.
    QCOMPARE(on.pixelColor(5, 0), QColor(0, 0, 0));
    QCOMPARE(on.pixelColor(5, 1), QColor(0, 0, 0));
    QCOMPARE(on.pixelColor(5, 2), QColor(0, 0, 1));
    QCOMPARE(on.pixelColor(5, 256), QColor(0, 0, 128));
    QCOMPARE(on.pixelColor(39, 511), QColor(0, 0, 255));
    background.SetGradient(false);
    const QImage off = background.grab().toImage();
    QCOMPARE(off.pixelColor(5, 511), background.palette().color(QPalette::Window));

    // The toggle repaints the main window's client area.
    p.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
    // The gradient starts on, because Color background is on for a new user.
    QVERIFY(p.window->Background()->Gradient());
    p.window->PreferenceAction(Setting::ColorBackground)->trigger();
    QVERIFY(!p.window->Background()->Gradient());
    const QImage client = p.window->Background()->grab().toImage();
    // Sampled near the bottom, where the gradient would be at its bluest. Finding the plain Window
    // colour there shows the gradient is gone.
    QCOMPARE(client.pixelColor(2, client.height() - 2),
             p.window->Background()->palette().color(QPalette::Window));
  }

  // The notice appears only for widths below 800 while the run count is under 5. For example, 799
  // at 4 runs shows it, 799 at 5 runs does not, and a width of 800 never does.
  void resolutionNoticeOnSmallScreensDuringTheFirstRuns() {
    const QString notice = QStringLiteral(
        "Your monitor is not set to a high enough resolution.\n\n"
        "Please increase resolution for best results.\n\n"
        "The minimum resolution should be 800 x 600\n\n"
        "This message will not display after 5 times.");
    struct Case {
      int width;
      int runs;
      bool shown;
    };
    const Case cases[] = {
        {640, 0, true}, {799, 4, true}, {799, 5, false}, {640, 12, false}, {800, 0, false}, {1920, 1, false},
    };
    for (const Case& c : cases) {
      QCOMPARE(StartupWindow::ResolutionNotice(c.width, c.runs), c.shown ? notice : QString());
    }
  }
};

QUANDREL_GUI_TEST(MainWindowTest);
#include "main_window_test.moc"
