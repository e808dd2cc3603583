#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "core/foundation/program_version.h"
#include "core/io/shipped_data_folder.h"
#include "gui/app/window_registry.h"
#include "gui/platform/app_title.h"
#include "gui/shell/app_services.h"
#include "gui/shell/startup_window.h"

namespace {

constexpr const char* kUsage =
    "Usage: quandrel [Qt options]\n"
    "Opens the main window of the Quandrel! financial calculators.\n"
    "\n"
    "  --version   print the version and exit\n"
    "  --help, -h  print this text and exit\n"
    "\n"
    "Qt's own options are taken too (-platform offscreen, -style fusion).\n"
    "quandrel-cli runs the calculators from the command line.\n";

// --version and --help are answered before any window system is needed.
// Returns the exit status when one of them was given.
std::optional<int> AnswerInformationOption(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("quandrel %s\n", std::string(quandrel::kProgramVersion).c_str());
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  return std::nullopt;
}

// The icon of every window, from the sizes the installation puts in the
// icon theme.
QIcon ApplicationIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (const std::optional<int> status = AnswerInformationOption(argc, argv)) {
    return *status;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quandrel"));
  QApplication::setOrganizationName(QStringLiteral("Brackwell"));
  QApplication::setApplicationVersion(QString::fromUtf8(
      quandrel::kProgramVersion.data(), static_cast<qsizetype>(quandrel::kProgramVersion.size())));
  // The desktop entry the window system matches the windows with (its icon
  // and name in task bars).
  QGuiApplication::setDesktopFileName(QStringLiteral("com.brackwell.quandrel"));
  QApplication::setWindowIcon(ApplicationIcon());

  int result = 0;
  {
    // The settings store, the printer font, the locale facts and the masks
    // exist before any window and outlive them all.
    quandrel::AppServices services;
    // The data the program ships (the automobile limits of the depreciation
    // calculators) comes from the one data folder the program uses.
    quandrel::SetShippedDataFolder(quandrel::AppServices::DataFolder().toStdU16String());
    const quandrel::MainWindowServices shell{
        services.Models(),
        services.Font(),
        quandrel::AppServices::DataFolder(),
    };
    {
      // The owner form warns about a small screen, creates the main window
      // (which registers the calculators) and runs it until it closes.
      quandrel::StartupWindow owner(shell, &quandrel::RegisterCalculators);
      // What the start wrote to the settings reaches the file in one go.
      services.EndStartup();
      // Damaged settings are told once: here when start-up found them, else
      // by the main window when a calculator opening finds some.
      owner.Main().SetSettingsNotice([&services] { return services.TakeSettingsNotice(); });
      if (const QString notice = services.TakeSettingsNotice(); !notice.isEmpty()) {
        QMessageBox::information(nullptr, quandrel::AppTitle(), notice);
      }
      result = owner.Run();
    }                     // the main window and any calculator window still open end here
    services.Shutdown();  // counts the run
  }
  return result;
}
