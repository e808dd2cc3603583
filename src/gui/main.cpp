#include <QApplication>
#include <QMessageBox>

#include "core/depreciation/shipped_data_folder.h"
#include "gui/app/window_registry.h"
#include "gui/platform/app_title.h"
#include "gui/shell/app_services.h"
#include "gui/shell/owner_form.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quandrel"));
  QApplication::setOrganizationName(QStringLiteral("Brackwell"));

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
        services.PrinterFont(),
        quandrel::AppServices::DataFolder(),
    };
    {
      // The owner form warns about a small screen, creates the main window
      // (which registers the calculators) and runs it until it closes.
      quandrel::TfrmMain owner(shell, &quandrel::RegisterCalculators);
      // Damaged settings are told once: here when start-up found them, else
      // by the main window when a calculator opening finds some.
      owner.MainWindow().SetSettingsNotice([&services] { return services.TakeSettingsNotice(); });
      if (const QString notice = services.TakeSettingsNotice(); !notice.isEmpty()) {
        QMessageBox::information(nullptr, quandrel::AppTitle(), notice);
      }
      result = owner.Run();
    }                     // the main window and any calculator window still open end here
    services.Shutdown();  // counts the run
  }
  return result;
}
