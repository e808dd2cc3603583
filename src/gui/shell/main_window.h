#pragma once

// The program's home window: six groups of calculator buttons, the menu bar
// with the calculator menus, the "Windows" menu of the open calculator
// windows, the preference toggles, printer set-up, global options and help.
// It owns the launcher, which allows two windows of each calculator.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/calculator/calculator_model.h"
#include "core/foundation/settings_store.h"
#include "gui/calculator/calculator_window.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace quandrel {

class CalculatorLauncher;
class PrinterFont;
class GradientBackground;
class HelpSystem;
class ReportPrinter;
struct CatalogLine;

// What the main window needs from the program, created before it.
struct MainWindowServices {
  ModelServices models;
  PrinterFont& printerFont;
  // The shipped data (help pages and field texts, tips).
  QString dataFolder;
};

// The hint of a button or menu item whose calculator is not in this build.
inline constexpr std::string_view kComingLaterHint = "Coming in a later version";
// The first status bar panel.
inline constexpr std::string_view kStatusVersionText = " Quandrel! v.5.7f  02/28/2009";

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Registers the calculators with the launcher; a calculator that is not
  // registered has its button and menu item disabled.
  using Registrar = std::function<void(CalculatorLauncher&)>;

  explicit MainWindow(const MainWindowServices& services, const Registrar& registrar = {},
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  // Opens the calculator registered under `title` in its first free slot
  // with the present preferences. Null when both of its windows are open
  // (after the information box) or when it is not registered.
  CalculatorWindow* LaunchCalculator(std::string_view title);
  // The preferences a calculator window is opened with.
  WindowFlags LaunchFlags(const CatalogLine& line) const;

  CalculatorLauncher& Launcher() { return *m_launcher; }
  HelpSystem& Help() { return *m_help; }

  // Widgets by role, for the program's own checks and tests.
  QPushButton* CalculatorButton(std::string_view title) const;
  QAction* CalculatorAction(std::string_view title) const;
  QAction* PreferenceAction(Setting setting) const;
  QMenu* WindowsMenu() const { return m_windowsMenu; }
  QLabel* StatusPanel(int index) const;
  GradientBackground* Background() const { return m_background; }

  // Puts the button hints on (or off) the buttons and their menu items.
  void ApplyButtonHints(bool show);

  // Where the notice about damaged settings comes from (empty text: nothing
  // to tell). Asked after each calculator window opens, since opening may
  // find damaged stored values; the source says each notice once.
  using SettingsNotice = std::function<QString()>;
  void SetSettingsNotice(SettingsNotice notice) { m_settingsNotice = std::move(notice); }

 signals:
  // The main window has closed: the program ends.
  void closed();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct CalculatorControls {
    const CatalogLine* line = nullptr;
    QPushButton* button = nullptr;
    QAction* action = nullptr;
    bool available = false;
    // The calculator's title; empty when it is not in this build.
    std::string title;
  };

  void BuildButtons();
  void BuildMenus();
  void BuildFileMenu();
  void BuildCalculatorMenus();
  void BuildPreferencesMenu();
  void BuildHelpMenu();
  void BuildStatusBar();
  QAction* AddCalculatorAction(QMenu* menu, const CatalogLine& line);

  void TogglePreference(Setting setting, bool on);
  void RestoreMainPosition();
  void SaveMainPosition();
  void ShowStartupTips();

  void AddWindowEntry(QWidget* window, const QString& caption);
  void RemoveWindowEntry(QWidget* window);
  void UpdateWindowsMenu();

  void PrepareSupportMail();
  void PrepareWhatsNewMail();

  // Opens a help topic from any window.
  std::function<void(int topic, QWidget* from)> HelpHook();
  // Runs a menu action; any failure ends it with the error box.
  void Guarded(const std::function<void()>& action);

  MainWindowServices m_services;
  SettingsNotice m_settingsNotice;
  std::unique_ptr<CalculatorLauncher> m_launcher;
  std::unique_ptr<HelpSystem> m_help;
  std::unique_ptr<ReportPrinter> m_reports;
  std::map<std::string, CalculatorControls, std::less<>> m_calculators;
  std::map<Setting, QAction*> m_preferences;
  std::vector<std::pair<QPointer<QWidget>, QAction*>> m_windowEntries;

  GradientBackground* m_background = nullptr;
  QMenu* m_windowsMenu = nullptr;
  QLabel* m_statusVersion = nullptr;
  QLabel* m_statusInfo = nullptr;
  bool m_shown = false;
  bool m_activated = false;
  bool m_closed = false;
};

}  // namespace quandrel
