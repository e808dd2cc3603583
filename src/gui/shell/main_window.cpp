/*
 * Builds and runs the program's home window. The constructor creates the launcher, the help system
 * and the report printer and wires them into the launcher's context. It then builds the button
 * grid, the menus and the status bar from the calculator catalog, and sets check marks and hints
 * from the settings. Each catalog line gets one m_calculators entry holding its button and, once
 * the menus exist, its menu action, so the buttons must be built before the menus. Launches and
 * hint updates go through that map. The launcher's open and close signals keep the Windows menu in
 * step, and most menu actions run inside Guarded so an exception becomes an error box.
 */
#include "gui/shell/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <exception>

#include "core/catalog/model_catalog.h"
#include "core/report/printer_font.h"
#include "gui/calculator/dialog_help.h"
#include "gui/platform/app_title.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/report_printing.h"
#include "gui/shell/about_dialog.h"
#include "gui/shell/calculator_launcher.h"
#include "gui/shell/global_settings_dialog.h"
#include "gui/shell/gradient_background.h"
#include "gui/shell/help_system.h"
#include "gui/shell/printer_dialogs.h"
#include "gui/shell/tips_dialog.h"

namespace quandrel {
namespace {

// Converts using the view's explicit size, so the text need not be null-terminated.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "\r" marks a line break in the hints.
QString HintText(std::string_view hint) {
  QString text = Q(hint);
  // Tool tips wrap at "\n"; ApplyButtonHints turns these newlines into spaces for the one-line
  // status bar.
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

// A caption shown as a menu item's text: a literal "&" is doubled.
QString MenuText(const QString& caption) {
  QString text = caption;
  // Qt reads a single "&" as a mnemonic marker, so doubling keeps it visible; for example, a
  // caption "Loan & Lease" becomes "Loan && Lease" and shows as typed.
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return text;
}

// Our own addresses. They live under the reserved ".example" domain until
// the project has its public site and support desk.
constexpr const char* kMakerHomePage = "https://www.brackwell.example/";
constexpr const char* kProductHomePage = "https://www.brackwell.example/quandrel/";
constexpr const char* kSupportAddress = "support@brackwell.example";
constexpr const char* kWhatsNewAddress = "whats-new@brackwell.example";

constexpr int kHelpOnHelpTopic = 98;

struct PreferenceSpec {
  Setting setting;
  const char* caption;
  const char* objectName;
};

// The order here is the order of the toggles in the Preferences menu; each setting becomes the key
// of its action in m_preferences.
constexpr PreferenceSpec kPreferences[] = {
    {Setting::ShowHints, "Show Hints", "miShowHints"},
    {Setting::ShowButtonHints, "Show Button Hints", "miShowButtonHints"},
    {Setting::ShowToolbarHints, "Show Toolbar Hints", "miShowToolbarHints"},
    {Setting::SavePositions, "Save Positions", "miSavePositions"},
    {Setting::RestorePositions, "Restore Positions", "miRestorePositions"},
    {Setting::ColorBackground, "Color Background", "miColorBackground"},
};

QUrl MailTo(const char* address, const QString& subject, const QString& body) {
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(QString::fromLatin1(address));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("subject"), subject);
  // The body item is added only when there is text, so the what's-new message, which passes an
  // empty body, carries a subject alone.
  if (!body.isEmpty()) {
    query.addQueryItem(QStringLiteral("body"), body);
  }
  url.setQuery(query);
  return url;
}

// A question with the application title; true for Yes (or OK).
bool Ask(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons,
         QMessageBox::StandardButton yes) {
  // exec returns the standard button that closed the box, so only a press of `yes` counts as
  // consent; No, Cancel or closing the box gives false.
  QMessageBox box(QMessageBox::Information, AppTitle(), text, buttons, parent);
  box.setDefaultButton(yes);
  return box.exec() == yes;
}

}  // namespace

// The order matters. m_help must exist before any hook runs, since the hooks read it at call time.
// Build calls must come after m_background exists. Check marks and hints are set only after the
// menus have created their actions.
MainWindow::MainWindow(const MainWindowServices& services, const Registrar& registrar, QWidget* parent)
    : QMainWindow(parent), m_services(services) {
  setObjectName(QStringLiteral("frmQuandrelMain"));
  setWindowTitle(AppTitle());
  // A fixed size with a minimize button only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  m_launcher = std::make_unique<CalculatorLauncher>(m_services.models, this);
  // An empty registrar registers nothing, and BuildButtons then disables every calculator button.
  if (registrar) {
    registrar(*m_launcher);
  }
  connect(m_launcher.get(), &CalculatorLauncher::windowOpened, this,
          [this](QWidget* window, const QString& caption) { AddWindowEntry(window, caption); });
  connect(m_launcher.get(), &CalculatorLauncher::windowClosing, this,
          [this](QWidget* window) { RemoveWindowEntry(window); });

  // Help: topics by context number from every window, and field help.
  m_help = std::make_unique<HelpSystem>(m_services.dataFolder);
  // Each hook captures this, so calculator windows reach the one help system owned here.
  m_launcher->Context().showHelp = HelpHook();
  m_launcher->Context().installFieldHelp = [this](QWidget* window) { m_help->InstallFieldHelp(window); };
  // Dialogs reach the same hooks through the window they belong to.
  PublishCalculatorContext(*this, m_launcher->Context());
  // Every calculator prints through the one report printer.
  m_reports = std::make_unique<ReportPrinter>(m_services.models.settings, m_services.printerFont);
  m_launcher->Context().reports = m_reports.get();

  // Qt's parent ownership deletes the background with the window; only the raw pointer is kept.
  m_background = new GradientBackground(this);
  setCentralWidget(m_background);
  BuildButtons();
  BuildMenus();
  BuildStatusBar();

  const SettingsStore& settings = m_services.models.settings;
  // setChecked does not emit triggered, so showing the stored values here writes nothing back.
  for (const auto& [setting, action] : m_preferences) {
    action->setChecked(settings.Boolean(setting));
  }
  m_background->SetGradient(settings.ColorBackground());
  ApplyButtonHints(settings.ShowButtonHints());

  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  // The contents shortcut is wrapped in Guarded, like the menu actions.
  connect(help, &QShortcut::activated, this, [this] { Guarded([this] { m_help->ShowContents(this); }); });
  m_help->InstallFieldHelp(this);

  // With a fixed-size constraint the window takes its layout's size hint and cannot be resized,
  // matching the window flags above.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

MainWindow::~MainWindow() {
  // Calculator windows still open end without their close step.
  m_launcher->DestroyOpenWindows();
}

std::function<void(int, QWidget*)> MainWindow::HelpHook() {
  return [this](int topic, QWidget* from) { m_help->ShowTopic(topic, from); };
}

// --- Layout ------------------------------------------------------------------

void MainWindow::BuildButtons() {
  // The grid is parented to the background, so the buttons sit on the gradient.
  auto* grid = new QGridLayout(m_background);
  grid->setContentsMargins(14, 14, 14, 14);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(12);

  constexpr int kColumns = 3;
  int index = 0;
  // Groups fill the grid row by row, three per row. The group at index 4, for example, goes to row
  // 4 / 3 = 1, column 4 % 3 = 1.
  for (const CalculatorGroupInfo& group : CalculatorGroups()) {
    auto* box = new QGroupBox(Q(group.title).trimmed(), m_background);
    box->setObjectName(Q(group.objectName));
    box->setAutoFillBackground(true);  // panels stay readable on the gradient
    QFont titleFont = box->font();
    titleFont.setBold(true);
    box->setFont(titleFont);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(10, 8, 10, 10);
    column->setSpacing(5);
    // Each group scans the whole catalog and keeps only its own lines, so buttons appear in
    // catalog order within each group.
    for (const CatalogLine& line : CatalogLines()) {
      if (line.group != group.group) {
        continue;
      }
      auto* button = new QPushButton(Q(line.caption), box);
      button->setObjectName(QStringLiteral("btn") + Q(line.button));
      button->setAutoDefault(false);
      QFont buttonFont = button->font();
      buttonFont.setBold(false);
      button->setFont(buttonFont);
      button->setMinimumWidth(172);
      button->setMinimumHeight(28);
      // The calculator of the line, when it is written and its window
      // registered.
      const std::string title(line.definition != nullptr ? line.definition->title : std::string_view());
      // A button is enabled only when the catalog has a definition and the registrar has
      // registered a window under that title.
      const bool available = line.definition != nullptr && m_launcher->IsRegistered(title);
      button->setEnabled(available);
      connect(button, &QPushButton::clicked, this, [this, title] { LaunchCalculator(title); });
      column->addWidget(button);
      // The map is keyed by the line's button name, not by the title; AddCalculatorAction and the
      // lookup accessors use the same key.
      m_calculators.emplace(std::string(line.button),
                            CalculatorControls{&line, button, nullptr, available, title});
    }
    column->addStretch(1);
    grid->addWidget(box, index / kColumns, index % kColumns);
    ++index;
  }
  for (int c = 0; c < kColumns; ++c) {
    grid->setColumnStretch(c, 1);
  }
}

void MainWindow::BuildMenus() {
  BuildFileMenu();
  BuildCalculatorMenus();
  BuildPreferencesMenu();
  m_windowsMenu = menuBar()->addMenu(QStringLiteral("Windows"));
  m_windowsMenu->setObjectName(QStringLiteral("mnuWindows"));
  UpdateWindowsMenu();
  BuildHelpMenu();
}

void MainWindow::BuildFileMenu() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  QAction* printer = file->addAction(QStringLiteral("Printer setup..."));
  printer->setObjectName(QStringLiteral("miPrinterSetup"));
  connect(printer, &QAction::triggered, this,
          [this] { Guarded([this] { ShowPrinterSetup(this, m_services.models.settings, HelpHook()); }); });
  file->addSeparator();
  QAction* exit = file->addAction(QStringLiteral("Exit"));
  exit->setObjectName(QStringLiteral("miExit"));
  connect(exit, &QAction::triggered, this, &QWidget::close);
}

QAction* MainWindow::AddCalculatorAction(QMenu* menu, const CatalogLine& line) {
  QAction* action = menu->addAction(Q(line.menuItem));
  action->setObjectName(QStringLiteral("mi") + Q(line.button));
  // This relies on BuildButtons having already stored an entry for every catalog line, which is
  // why BuildMenus runs after it.
  CalculatorControls& controls = m_calculators.find(line.button)->second;
  controls.action = action;
  action->setEnabled(controls.available);
  const std::string title = controls.title;
  // The menu item launches by title just like the button, so both go through LaunchCalculator's
  // availability check.
  connect(action, &QAction::triggered, this, [this, title] { LaunchCalculator(title); });
  return action;
}

void MainWindow::BuildCalculatorMenus() {
  // The menu bar item of each group; "Calculators" holds four submenus.
  std::map<std::string_view, QMenu*> menus;
  for (const CalculatorGroupInfo& group : CalculatorGroups()) {
    // Several groups can share one menu bar item; each item is created once, in the order its
    // first group appears.
    if (!menus.contains(group.menu)) {
      QMenu* menu = menuBar()->addMenu(Q(group.menu));
      menu->setObjectName(QStringLiteral("mnu") + Q(group.menu));
      menu->setToolTipsVisible(true);
      menus.emplace(group.menu, menu);
    }
  }
  auto addGroup = [this](QMenu* menu, CalculatorGroup group) {
    for (const CatalogLine& line : CatalogLines()) {
      if (line.group == group) {
        AddCalculatorAction(menu, line);
      }
    }
  };
  // Submenus are added first, in the submenu order, and then the groups without a submenu add
  // their items directly. In a menu holding both, the direct items therefore follow the submenus.
  for (const CalculatorGroup group : CalculatorSubmenuOrder()) {
    const CalculatorGroupInfo& info = GroupInfo(group);
    QMenu* submenu = menus.at(info.menu)->addMenu(Q(info.submenu));
    // mid(2) drops the first two characters of the group box's object name and puts "mnu" in their
    // place.
    submenu->setObjectName(QStringLiteral("mnu") + Q(info.objectName).mid(2));
    submenu->setToolTipsVisible(true);
    addGroup(submenu, group);
  }
  for (const CalculatorGroupInfo& info : CalculatorGroups()) {
    if (info.submenu.empty()) {
      addGroup(menus.at(info.menu), info.group);
    }
  }
}

void MainWindow::BuildPreferencesMenu() {
  QMenu* preferences = menuBar()->addMenu(QStringLiteral("Preferences"));
  preferences->setObjectName(QStringLiteral("mnuPreferences"));
  QAction* global = preferences->addAction(QStringLiteral("Global Options..."));
  global->setObjectName(QStringLiteral("miGlobalOptions"));
  connect(global, &QAction::triggered, this, [this] {
    Guarded([this] {
      GlobalSettingsDialog dialog(m_services.models.settings, this);
      dialog.exec();
    });
  });
  preferences->addSeparator();
  for (const PreferenceSpec& spec : kPreferences) {
    QAction* action = preferences->addAction(QString::fromUtf8(spec.caption));
    action->setObjectName(QString::fromUtf8(spec.objectName));
    action->setCheckable(true);
    const Setting setting = spec.setting;
    // Only the user's clicks write; setting the check mark from the
    // settings does not.
    connect(action, &QAction::triggered, this, [this, setting](bool on) { TogglePreference(setting, on); });
    m_preferences.emplace(setting, action);
  }
  preferences->addSeparator();
  QAction* font = preferences->addAction(QStringLiteral("Printer Font..."));
  font->setObjectName(QStringLiteral("miPrinterFont"));
  connect(font, &QAction::triggered, this,
          [this] { Guarded([this] { EditPrinterFont(this, m_services.printerFont); }); });
}

void MainWindow::BuildHelpMenu() {
  QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  // Each Help item runs its action inside Guarded; the function is moved into the connection so it
  // lives as long as the action.
  auto add = [this, help](const QString& caption, const char* objectName, std::function<void()> action) {
    QAction* item = help->addAction(caption);
    item->setObjectName(QString::fromUtf8(objectName));
    connect(item, &QAction::triggered, this, [this, action = std::move(action)] { Guarded(action); });
    return item;
  };
  // A classic Finder request, which HandleRequest answers with the contents.
  add(QStringLiteral("Contents..."), "miContents",
      [this] { m_help->HandleRequest(helprequest::Finder, 0, this); });
  // The topic search is a request the router answers with its default
  // topic, where the index and the full-text search are at hand.
  add(QStringLiteral("Topic Search..."), "miTopicSearch",
      [this] { m_help->HandleRequest(helprequest::TopicSearch, 0, this); });
  // Opens a fixed help context number directly instead of going through a classic request.
  add(QStringLiteral("Help on Help..."), "miHelpOnHelp",
      [this] { m_help->ShowTopic(kHelpOnHelpTopic, this); });
  help->addSeparator();
  // These two items open the address in the system's default browser; a failure to open is not
  // reported.
  add(QStringLiteral("Brackwell on the Web..."), "miMakerHomePage",
      [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kMakerHomePage))); });
  add(QStringLiteral("Quandrel! Home Page..."), "miProductHomePage",
      [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kProductHomePage))); });
  add(QStringLiteral("Prepare an e-mail to support..."), "miSupportMail", [this] { PrepareSupportMail(); });
  add(QStringLiteral("What's new via email..."), "miWhatsNewMail", [this] { PrepareWhatsNewMail(); });
  help->addSeparator();
  add(QStringLiteral("Tips..."), "miTips", [this] { ShowTipsDialog(this, m_services.models.settings); });
  help->addSeparator();
  add(QStringLiteral("About..."), "miAbout", [this] { ShowAboutBox(this); });
}

void MainWindow::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setSizeGripEnabled(false);
  m_statusVersion = new QLabel(Q(kStatusVersionText), bar);
  m_statusVersion->setObjectName(QStringLiteral("pnlVersion"));
  // The minimum width only sets a floor; the label can still grow if the font needs more room.
  m_statusVersion->setMinimumWidth(160);  // wider when the font needs it
  m_statusInfo = new QLabel(bar);
  m_statusInfo->setObjectName(QStringLiteral("pnlInfo"));
  m_statusInfo->setMinimumWidth(140);
  // The hints never widen the fixed-size window: the panel takes the room
  // left and a hint too long for it is elided.
  m_statusInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  bar->addWidget(m_statusVersion);
  bar->addWidget(m_statusInfo, 1);
}

// Status tips from child buttons and menu items reach the main window as StatusTip events.
bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    // The hint of the button or menu item under the mouse goes to the second
    // panel; the version stays in view.
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    // The tip is cut to the label's current width with an ellipsis, so a long hint never changes
    // the layout.
    m_statusInfo->setText(m_statusInfo->fontMetrics().elidedText(tip, Qt::ElideRight, m_statusInfo->width()));
    // Returning true consumes the event, so QMainWindow does not show the tip in its own temporary
    // message.
    return true;
  }
  return QMainWindow::event(event);
}

// --- Calculators --------------------------------------------------------------

WindowFlags MainWindow::LaunchFlags(const CatalogLine& line) const {
  // Every window gets show-button-hints and both position flags; the schedule
  // windows and the net worth window also show-hints, and the amortization
  // window show-toolbar-hints as well.
  const SettingsStore& settings = m_services.models.settings;
  // Preferences are read when each window launches, so a toggle affects only windows opened after
  // it.
  WindowFlags flags;
  flags.showButtonHints = settings.ShowButtonHints();
  flags.restorePositions = settings.RestorePositions();
  flags.savePositions = settings.SavePositions();
  // showHints needs both a calculator that takes extra hints and the user setting; a line with
  // ExtraHintFlags::None never gets it.
  flags.showHints = line.extraHints != ExtraHintFlags::None && settings.ShowHints();
  flags.showToolbarHints =
      line.extraHints == ExtraHintFlags::ShowHintsAndToolbarHints && settings.ShowToolbarHints();
  return flags;
}

CalculatorWindow* MainWindow::LaunchCalculator(std::string_view title) {
  const CalculatorDefinition* definition = FindCatalogEntry(title);
  // Looking the title up in the catalog means an unknown title returns null before anything is
  // opened.
  const CatalogLine* line = definition == nullptr ? nullptr : CatalogLineOf(*definition);
  if (line == nullptr) {
    return nullptr;
  }
  const auto found = m_calculators.find(line->button);
  // A disabled calculator cannot be launched by any route, including a direct call to this method.
  if (found == m_calculators.end() || !found->second.available) {
    return nullptr;
  }
  CalculatorWindow* window = m_launcher->Launch(definition->title, LaunchFlags(*line));
  // The notice is asked for only after a window actually opened, and it is shown over that new
  // window.
  if (window != nullptr && m_settingsNotice) {
    if (const QString notice = m_settingsNotice(); !notice.isEmpty()) {
      ShowInformationBox(window, notice);
    }
  }
  return window;
}

QPushButton* MainWindow::CalculatorButton(std::string_view button) const {
  const auto found = m_calculators.find(button);
  return found == m_calculators.end() ? nullptr : found->second.button;
}

QAction* MainWindow::CalculatorAction(std::string_view button) const {
  const auto found = m_calculators.find(button);
  return found == m_calculators.end() ? nullptr : found->second.action;
}

QAction* MainWindow::PreferenceAction(Setting setting) const {
  const auto found = m_preferences.find(setting);
  return found == m_preferences.end() ? nullptr : found->second;
}

QLabel* MainWindow::StatusPanel(int index) const {
  // Index 0 is the version panel and 1 the hint panel; any other index gives null.
  return index == 0 ? m_statusVersion : index == 1 ? m_statusInfo : nullptr;
}

void MainWindow::ApplyButtonHints(bool show) {
  // Every calculator is updated, including those whose line never got a menu action.
  for (auto& [title, controls] : m_calculators) {
    // A calculator that is not in this build always says so: a greyed
    // button without a word would only puzzle.
    QString hint;
    // Unavailable calculators keep their "later version" hint even when button hints are off;
    // available ones lose their hints when `show` is false.
    if (!controls.available) {
      hint = Q(kComingLaterHint);
    } else if (show) {
      hint = HintText(controls.line->hint);
    }
    QString statusTip = hint;
    // The status bar shows a single line, so line breaks in the tip become spaces.
    statusTip.replace(QLatin1Char('\n'), QLatin1Char(' '));
    controls.button->setToolTip(hint);
    controls.button->setStatusTip(statusTip);
    if (controls.action != nullptr) {
      // With hints off the menu tooltip falls back to the item's own text, so the menu never shows
      // an empty tooltip.
      controls.action->setToolTip(hint.isEmpty() ? controls.action->text() : hint);
      controls.action->setStatusTip(statusTip);
    }
  }
}

// --- Preferences -------------------------------------------------------------

void MainWindow::TogglePreference(Setting setting, bool on) {
  SettingsStore& settings = m_services.models.settings;
  // The write runs in Guarded, so a failure shows an error box and the code below still runs.
  Guarded([&] { settings.SetBoolean(setting, on); });
  // The check mark shows what is stored: a failed write leaves it as it was.
  const bool stored = settings.Boolean(setting);
  // Reading the value back means the check mark, the hints and the background all follow the
  // stored value rather than the click.
  m_preferences.at(setting)->setChecked(stored);
  if (setting == Setting::ShowButtonHints) {
    ApplyButtonHints(stored);
  } else if (setting == Setting::ColorBackground) {
    m_background->SetGradient(stored);
  }
}

// --- Showing and closing ---------------------------------------------------------

void MainWindow::RestoreMainPosition() {
  SettingsStore& settings = m_services.models.settings;
  // The key is selected before every read and write, so the main window's position does not use
  // the key another caller set.
  settings.SetCurrentKey("");
  const WindowPosition at = settings.RestorePosition({x(), y()});
  // A position saved on a screen that is no longer there would put the
  // window out of reach: it is used only when the title bar is on a screen.
  const QPoint corner(at.Left, at.Top);
  // The test point lies inside the title bar: for a saved corner (100, 50) it is (132, 58). If no
  // screen's available area holds it, the window stays where it is.
  const QPoint titleBar = corner + QPoint(32, 8);
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().contains(titleBar)) {
      move(corner);
      return;
    }
  }
}

void MainWindow::SaveMainPosition() {
  SettingsStore& settings = m_services.models.settings;
  settings.SetCurrentKey("");
  settings.SavePosition({x(), y()});
}

void MainWindow::showEvent(QShowEvent* event) {
  // m_shown limits this set-up to the first show, so restoring from minimized does not move the
  // window again.
  if (!m_shown) {
    m_shown = true;
    setWindowTitle(AppTitle());
    if (m_services.models.settings.RestorePositions()) {
      Guarded([this] { RestoreMainPosition(); });
    }
    ApplyButtonHints(m_services.models.settings.ShowButtonHints());
  }
  QMainWindow::showEvent(event);
}

void MainWindow::changeEvent(QEvent* event) {
  // m_activated lets the tips open on the first activation only.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_activated) {
    m_activated = true;
    // After the activation has been handled, so the dialog opens over a
    // window that is fully up.
    QTimer::singleShot(0, this, [this] { ShowStartupTips(); });
  }
  QMainWindow::changeEvent(event);
}

void MainWindow::ShowStartupTips() {
  // The timer can fire after the window has started closing, so the tips are skipped once closed.
  if (m_closed || !m_services.models.settings.ShowTips()) {
    return;
  }
  Guarded([this] { ShowTipsDialog(this, m_services.models.settings); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // m_closed makes saving, destroying the calculator windows and the closed signal happen once
  // even if several close events arrive.
  if (!m_closed) {
    m_closed = true;
    if (m_services.models.settings.SavePositions()) {
      Guarded([this] { SaveMainPosition(); });
    }
    m_launcher->DestroyOpenWindows();
    emit closed();
  }
  // The close is always accepted; the main window cannot refuse to close.
  event->accept();
}

// --- Windows menu ------------------------------------------------------------------

void MainWindow::AddWindowEntry(QWidget* window, const QString& caption) {
  // Removing any existing entry first keeps one menu item per window when the same window is
  // announced again.
  RemoveWindowEntry(window);
  auto* action = new QAction(MenuText(caption), m_windowsMenu);
  // The QPointer becomes null when the window is deleted, so a stale menu item does nothing
  // instead of touching a freed widget.
  const QPointer<QWidget> target(window);
  connect(action, &QAction::triggered, this, [target] {
    if (target == nullptr) {
      return;
    }
    if (target->isMinimized()) {
      // Only the minimized bit is cleared, so a maximized window comes back maximized.
      target->setWindowState(target->windowState() & ~Qt::WindowMinimized);
    }
    target->show();
    target->raise();
    target->activateWindow();
  });
  m_windowsMenu->addAction(action);
  m_windowEntries.emplace_back(target, action);
  // The raw pointer is used only to compare against stored entries; once the window is gone,
  // entries with a null pointer are swept as well.
  connect(window, &QObject::destroyed, this, [this, window] { RemoveWindowEntry(window); });
  // Calculator windows get field help once they appear in the menu, next to the help hook the
  // launcher's context gives them.
  m_help->InstallFieldHelp(window);
  UpdateWindowsMenu();
}

void MainWindow::RemoveWindowEntry(QWidget* window) {
  for (auto it = m_windowEntries.begin(); it != m_windowEntries.end();) {
    // Entries whose window has already been deleted are removed too, whatever window is asked for.
    if (it->first == nullptr || it->first.data() == window) {
      // Deleting a QAction removes it from the menu that shows it.
      delete it->second;
      it = m_windowEntries.erase(it);
    } else {
      ++it;
    }
  }
  UpdateWindowsMenu();
}

void MainWindow::UpdateWindowsMenu() {
  // The Windows menu is greyed when no calculator window is open.
  m_windowsMenu->menuAction()->setEnabled(!m_windowEntries.empty());
}

// --- Mail ----------------------------------------------------------------------

void MainWindow::PrepareSupportMail() {
  const QString question = QStringLiteral(
      "Quandrel! will open a new message to Brackwell support in your e-mail program, "
      "with a few facts about this copy of the program filled in. Please describe "
      "the problem and what you were doing when it happened.\n\nContinue?");
  // A No does not end silently: the address is shown so the user can write by hand.
  if (!Ask(this, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)) {
    ShowInformationBox(this,
                       QStringLiteral("You can write to Brackwell support from any e-mail program at\n%1\n\n"
                                      "Please name the program version (5.7f) and your operating "
                                      "system, and describe what you were doing when the problem "
                                      "happened.")
                           .arg(QString::fromLatin1(kSupportAddress)));
    return;
  }
  // The body uses CRLF line ends; %1 is the pointer size in bits (for example 64) and %2 the
  // system's readable product name.
  const QString body = QStringLiteral(
                           "Program: Quandrel!, The Financial Calculator\r\n"
                           "Version: 5.7f  02/28/2009 (%1-bit)\r\n"
                           "Operating system: %2\r\n\r\n"
                           "Describe the problem here:\r\n")
                           .arg(QSysInfo::WordSize)
                           .arg(QSysInfo::prettyProductName());
  // openUrl returns false when no program handles mailto links, and the user then gets the address
  // to write to.
  if (!QDesktopServices::openUrl(
          MailTo(kSupportAddress, QStringLiteral("Quandrel! 5.7f support request"), body))) {
    ShowInformationBox(this, QStringLiteral("No e-mail program could be started. Please write to\n%1")
                                 .arg(QString::fromLatin1(kSupportAddress)));
  }
}

void MainWindow::PrepareWhatsNewMail() {
  const QString text = QStringLiteral(
      "Quandrel! will open a new message to Brackwell's information service. Send it "
      "as it is, and an automatic reply will tell you what is new in the latest "
      "version of Quandrel!.");
  // Cancel or closing the box sends nothing and shows nothing further.
  if (!Ask(this, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)) {
    return;
  }
  if (!QDesktopServices::openUrl(MailTo(kWhatsNewAddress, QStringLiteral("What's new in Quandrel!"), {}))) {
    ShowInformationBox(this,
                       QStringLiteral("No e-mail program could be started. Please send a message to\n%1")
                           .arg(QString::fromLatin1(kWhatsNewAddress)));
  }
}

// Exceptions stop here instead of going into Qt's event loop; a std::exception shows its what()
// text, and anything else shows a fixed message.
void MainWindow::Guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    ShowErrorBox(this, QString::fromUtf8(e.what()));
  } catch (...) {
    ShowErrorBox(this, QStringLiteral("The operation failed."));
  }
}

}  // namespace quandrel
