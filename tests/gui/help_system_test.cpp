/*
 * Checks the help system against the shipped help data. It covers topic contexts opening pages,
 * help requests, search and index, a missing help folder, the popups put on a calculator window's
 * fields and buttons, the tips dialog and the about box. DataFolder looks for the data beside the
 * build first, then in the source tree. initTestCase stops the class before any test runs when the
 * help index is in neither place. Settings bundles a fixed today with a fresh in-memory user, for
 * the tests that need a settings store.
 */
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>
#include <filesystem>

#include "core/finance/interest_model.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/system_facts.h"
#include "core/report/printer_font.h"
#include "gui/app/window_registry.h"
#include "gui/calculator/dialog_help.h"
#include "gui/platform/message_boxes.h"
#include "gui/shell/about_dialog.h"
#include "gui/shell/calculator_launcher.h"
#include "gui/shell/global_settings_dialog.h"
#include "gui/shell/help_browser.h"
#include "gui/shell/help_system.h"
#include "gui/shell/main_window.h"
#include "gui/shell/tips_dialog.h"
#include "gui_test_registry.h"

using namespace quandrel;

namespace {

// The shipped data: the build's copy (build/tests/gui -> build/data), else
// the source tree's, named by QUANDREL_SOURCE_DATA_DIR.
QString DataFolder() {
  // With the test program in build/tests/gui, this path is build/data.
  const QString built =
      QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../../data"));
  // The folder is taken only if it holds the topic list.
  if (QFileInfo::exists(built + QStringLiteral("/help/topics.txt"))) {
    return built;
  }
  return qEnvironmentVariable("QUANDREL_SOURCE_DATA_DIR");
}

struct Settings {
  FixedTodayScope today{DateFromDMY(1, 1, 2026)};
  MemorySettingsBackend backend;
  // The user data folder lies under the system's temporary folder.
  FixedSystemFacts system{"Ann Smith", "", std::filesystem::temp_directory_path() / "quandrel-gui-tests"};
  SettingsStore settings{backend, system};
};

}  // namespace

class HelpSystemTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(QFileInfo::exists(DataFolder() + QStringLiteral("/help/index.html")),
             "build the data copy or set QUANDREL_SOURCE_DATA_DIR");
  }

  void contextsOpenTheirPagesAndUnknownOnesTheContents() {
    HelpSystem help(DataFolder());
    // Each known context opens its own page. Contexts 9999 and 6 have no page, and both open
    // index.html.
    const struct {
      int context;
      const char* page;
    } cases[] = {{50, "interest_calculator.html"}, {338, "global_options.html"}, {344, "printer_setup.html"},
                 {98, "using_help.html"},          {9999, "index.html"},         {6, "index.html"}};
    for (const auto& c : cases) {
      help.ShowTopic(c.context, nullptr);
      QVERIFY(help.Browser() != nullptr);
      QVERIFY(help.Browser()->isVisible());
      QCOMPARE(help.Browser()->CurrentPage(), QString::fromLatin1(c.page));
    }
    QCOMPARE(help.Browser()->Tabs()->currentIndex(), 0);  // the unknown one showed the contents
    QVERIFY(help.Browser()->TextView()->toPlainText().contains(QStringLiteral("Calculators")));

    // A Key request turns the browser to its second tab, TopicSearch opens index.html, and Quit
    // hides the browser. Each returns true.
    QVERIFY(help.HandleRequest(helprequest::Key, 0, nullptr));
    QCOMPARE(help.Browser()->Tabs()->currentIndex(), 1);
    QVERIFY(help.HandleRequest(helprequest::TopicSearch, 0, nullptr));
    QCOMPARE(help.Browser()->CurrentPage(), QStringLiteral("index.html"));
    QVERIFY(help.HandleRequest(helprequest::Quit, 0, nullptr));
    QVERIFY(!help.Browser()->isVisible());
  }

  // A dialog reaches the help of the main window it belongs to, the help its
  // calculator windows are given; a dialog of no main window has none.
  void dialogsReachTheHelpOfTheirMainWindow() {
    Settings s;
    // The tips choice is written straight to the backend as off, under the root key, before the
    // main window is built over this store.
    s.backend.WriteBoolean(std::string(kSettingsRootKey), "Tips", false);
    PrinterFont font(s.settings);
    LocaleFacts facts = LocaleFacts::UnitedStates();
    FieldMasks masks{facts};
    std::vector<QString> boxes;
    SetMessageHandler([&](QWidget*, MessageKind, const QString& text) { boxes.push_back(text); });
    {
      MainWindow main({{s.settings, masks, facts}, font, DataFolder()}, RegisterCalculators);
      CalculatorWindow* window = main.LaunchCalculator(InterestModel::Definition().title);
      QVERIFY(window != nullptr);
      // A dialog whose parent is a calculator window. Topic 338 must reach the main window's help
      // and open global_options.html, the same page the context table gives.
      QDialog ofWindow(window);
      RequestHelpTopic(338, &ofWindow);
      QVERIFY(main.Help().Browser() != nullptr);
      QVERIFY(main.Help().Browser()->isVisible());
      QCOMPARE(main.Help().Browser()->CurrentPage(), QStringLiteral("global_options.html"));

      GlobalSettingsDialog settings(s.settings, &main);
      QPushButton* help = settings.findChild<QPushButton*>(QStringLiteral("btnHelp"));
      QVERIFY(help->whatsThis().startsWith(QStringLiteral("<b>Help")));
      // The browser is closed before the click, so only the Help button can make it visible again.
      main.Help().CloseAll();
      help->click();
      QVERIFY(main.Help().Browser()->isVisible());
      QCOMPARE(main.Help().Browser()->CurrentPage(), QStringLiteral("global_options.html"));
      QVERIFY(boxes.empty());
    }
    // This dialog has no main window: its Help button has no popup, and clicking it gives exactly
    // one message box.
    GlobalSettingsDialog alone(s.settings);
    QPushButton* help = alone.findChild<QPushButton*>(QStringLiteral("btnHelp"));
    QVERIFY(help->whatsThis().isEmpty());
    help->click();
    QCOMPARE(boxes,
             std::vector<QString>{QStringLiteral("Help is not available yet in this version of Quandrel!.")});
    SetMessageHandler(nullptr);
  }

  void searchAndIndexLeadToThePages() {
    HelpSystem help(DataFolder());
    help.ShowContents(nullptr);
    HelpBrowser* browser = help.Browser();
    // The phrase finds the interest calculator's page and not Using Help.
    browser->Search(QStringLiteral("continuous compounding"));
    QCOMPARE(browser->SearchResults()
                 ->findItems(QStringLiteral("Compound/Simple Interest Calculator"), Qt::MatchExactly)
                 .size(),
             1);
    QVERIFY(browser->SearchResults()->findItems(QStringLiteral("Using Help"), Qt::MatchExactly).isEmpty());
    // A word that is in no page gives a single disabled item, which holds the note.
    browser->Search(QStringLiteral("zyzzyva"));
    QCOMPARE(browser->SearchResults()->count(), 1);  // the note that nothing was found
    QCOMPARE(browser->SearchResults()->item(0)->flags(), Qt::NoItemFlags);

    QList<QListWidgetItem*> apy = browser->IndexList()->findItems(QStringLiteral("APY"), Qt::MatchExactly);
    QCOMPARE(apy.size(), 1);
    // The item is made current and then activated, as a keyboard user would, and APY leads to the
    // interest calculator's page.
    browser->IndexList()->setCurrentItem(apy.front());
    emit browser->IndexList()->itemActivated(apy.front());
    QCOMPARE(browser->CurrentPage(), QStringLiteral("interest_calculator.html"));
  }

  void aMissingHelpFolderShowsANoteNotAnError() {
    std::vector<QString> boxes;
    SetMessageHandler([&](QWidget*, MessageKind, const QString& text) { boxes.push_back(text); });
    HelpSystem help(QDir::tempPath() + QStringLiteral("/quandrel-no-such-folder"));
    // The folder does not exist: the browser shows a note, context 6 has empty popup text, and no
    // message box appears.
    help.ShowTopic(50, nullptr);
    QVERIFY(help.Browser()->TextView()->toPlainText().contains(QStringLiteral("was not found")));
    QVERIFY(help.PopupText(6).isEmpty());
    SetMessageHandler(nullptr);
    QVERIFY(boxes.empty());
  }

  void theInterestCalculatorsFieldsAndButtonsGetTheirPopups() {
    Settings s;
    LocaleFacts facts = LocaleFacts::UnitedStates();
    FieldMasks masks{facts};
    ModelServices services{s.settings, masks, facts};
    CalculatorLauncher launcher{services, nullptr};
    RegisterCalculators(launcher);
    HelpSystem help(DataFolder());
    // The launcher is expected to return a calculator window for the interest title.
    auto* window = static_cast<CalculatorWindow*>(launcher.Launch(InterestModel::Definition().title, {}));
    QVERIFY(window != nullptr);
    help.InstallFieldHelp(window);

    const struct {
      std::string_view field;
      const char* heading;
    } fields[] = {
        {interest_field::Amount, "Amount"},        {interest_field::Days, "Number of Days"},
        {interest_field::Rate, "Annual Rate (%)"}, {interest_field::StartDate, "Start Date"},
        {interest_field::EndDate, "End Date"},     {interest_field::Compounding, "Compounding Period"},
        {interest_field::RateBasis, "Rate Basis"}};
    for (const auto& f : fields) {
      const QString text = window->FieldWidget(f.field)->whatsThis();
      // A field's popup must begin with its whole heading in bold. A button's popup need only
      // begin with "<b>" and its heading.
      QVERIFY2(text.startsWith(QStringLiteral("<b>%1</b>").arg(QString::fromLatin1(f.heading))),
               qPrintable(text));
    }
    const struct {
      const char* button;
      const char* heading;
    } buttons[] = {{"btnCalc", "Calc"},   {"btnCopy", "Copy"}, {"btnPrint", "Print"}, {"btnHelp", "Help"},
                   {"btnReset", "Reset"}, {"btnUndo", "Undo"}, {"btnClose", "Close"}};
    for (const auto& b : buttons) {
      QPushButton* button = window->Button(b.button);
      QVERIFY2(button != nullptr, b.button);
      QVERIFY2(button->whatsThis().startsWith(QStringLiteral("<b>%1").arg(QString::fromLatin1(b.heading))),
               qPrintable(button->whatsThis()));
    }
    // The launched windows are destroyed here, while help still exists.
    launcher.DestroyOpenWindows();
  }

  void tipsWrapAndTheStartUpChoiceIsKept() {
    Settings s;
    {
      TipsDialog tips(DataFolder() + QStringLiteral("/tips.txt"), s.settings);
      QCOMPARE(tips.windowTitle(), QStringLiteral("Tip of the Day"));
      // At least twelve tips are read from the file. The More Tips and Help buttons stay hidden.
      QVERIFY(tips.Tips().Count() >= 12);
      QVERIFY(tips.ShowAtStartup()->isChecked());
      QVERIFY(!tips.Button(QStringLiteral("btnMoreTips"))->isVisibleTo(&tips));
      QVERIFY(!tips.Button(QStringLiteral("btnHelp"))->isVisibleTo(&tips));
      // From the last tip, Next Tip wraps around to the first.
      tips.ShowTip(tips.Tips().Count() - 1);
      QTest::mouseClick(tips.Button(QStringLiteral("btnNextTip")), Qt::LeftButton);
      QCOMPARE(tips.TipIndex(), std::size_t{0});
      QCOMPARE(tips.TipText(), QString::fromStdString(tips.Tips().Tip(0)));
      tips.ShowAtStartup()->setChecked(false);
      QTest::mouseClick(tips.Button(QStringLiteral("btnClose")), Qt::LeftButton);
    }
    // Closing the dialog stored the unchecked choice. A store read afresh from the backend shows
    // the choice lasts beyond this one.
    QCOMPARE(s.settings.ShowTips(), false);
    SettingsStore nextStart(s.backend, s.system);
    QCOMPARE(nextStart.ShowTips(), false);

    // The tips file is missing, so the text begins with a note. The stored choice is off by now,
    // and the checkbox shows it unchecked.
    TipsDialog missing(QDir::tempPath() + QStringLiteral("/quandrel-no-tips.txt"), s.settings);
    QVERIFY(missing.TipText().startsWith(QStringLiteral("No tips were found")));
    QVERIFY(!missing.ShowAtStartup()->isChecked());
  }

  void theAboutBoxTellsThisBuildAndMachine() {
    AboutDialog about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    // The version line ends with the pointer width, for example "64-bit" in a 64-bit build.
    const QString wordSize = QString::number(sizeof(void*) * 8) + QStringLiteral("-bit");
    QCOMPARE(AboutVersionLine(), QStringLiteral("Version: 5.7f     02/28/2009     ") + wordSize);
    // Every system information line has a value.
    for (const AboutLine& line : SystemInformationLines(nullptr)) {
      QVERIFY2(!line.first.contains(QStringLiteral("Windows")), qPrintable(line.first));
      QVERIFY2(!line.second.isEmpty(), qPrintable(line.first));
    }
    QCOMPARE(about.Pages()->currentIndex(), 0);
    // The More button switches between the two pages, and its text switches between "P&rior" and
    // "Mo&re".
    QTest::mouseClick(about.MoreButton(), Qt::LeftButton);
    QCOMPARE(about.Pages()->currentIndex(), 1);
    QCOMPARE(about.MoreButton()->text(), QStringLiteral("P&rior"));
    QTest::mouseClick(about.MoreButton(), Qt::LeftButton);
    QCOMPARE(about.Pages()->currentIndex(), 0);
    QCOMPARE(about.MoreButton()->text(), QStringLiteral("Mo&re"));
  }
};

// Registers the class under its class name and under its source name, help_system_test.
QUANDREL_GUI_TEST(HelpSystemTest);
#include "help_system_test.moc"
