/*
 * Runs the invisible first window. The constructor may show a resolution notice for a narrow
 * primary screen on early runs, then creates the main window. Run shows the main window and spins
 * a local event loop until MainWindow::closed quits it.
 */
#include "gui/shell/startup_window.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include "gui/platform/app_title.h"
#include "gui/platform/message_boxes.h"

namespace quandrel {

StartupWindow::StartupWindow(const MainWindowServices& services, const MainWindow::Registrar& registrar) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(AppTitle());
  move(-10000, -10000);  // never shown; off-screen should anything show it
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // For example, a 640-wide screen on run count 2 gives the notice; a 1024-wide screen, or run
    // count 5, gives an empty string.
    const QString notice = ResolutionNotice(screen->geometry().width(), services.models.settings.RunTimes());
    if (!notice.isEmpty()) {
      ShowInformationBox(nullptr, notice);
    }
  }
  m_main = std::make_unique<MainWindow>(services, registrar);
}

StartupWindow::~StartupWindow() = default;

int StartupWindow::Run() {
  QEventLoop loop;
  connect(m_main.get(), &MainWindow::closed, &loop, &QEventLoop::quit);
  m_main->show();
  m_main->raise();
  m_main->activateWindow();
  // The loop is entered only when the window actually became visible; otherwise Run returns at
  // once instead of waiting for a close that could not come.
  if (m_main->isVisible()) {
    loop.exec();
  }
  return 0;
}

QString StartupWindow::ResolutionNotice(int screenWidth, int runTimes) {
  // Either condition silences the notice: run counts 0 to 4 on a screen narrower than 800 see it,
  // and later runs do not.
  if (screenWidth >= kMinimumScreenWidth || runTimes >= kResolutionNoticeRuns) {
    return {};
  }
  return QStringLiteral(
             "Your monitor is not set to a high enough resolution.\n\n"
             "Please increase resolution for best results.\n\n"
             "The minimum resolution should be %1 x %2\n\n"
             "This message will not display after %3 times.")
      .arg(kMinimumScreenWidth)
      .arg(kMinimumScreenHeight)
      .arg(kResolutionNoticeRuns);
}

}  // namespace quandrel
