#pragma once

// "Set Quandrel!'s Default Printer": which installed printer the reports go
// to. OK stores the chosen printer as "Selected Printer"; Cancel changes
// nothing.

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;

namespace quandrel {

class SettingsStore;

class PrinterSetupDialog : public QDialog {
  Q_OBJECT

 public:
  // `printers` are the installed printers' names, `systemDefault` the
  // system's default printer; `showHelp` opens a help topic.
  PrinterSetupDialog(SettingsStore& settings, const QStringList& printers, const QString& systemDefault,
                     std::function<void(int topic, QWidget* from)> showHelp = {}, QWidget* parent = nullptr);

  QListWidget* Printers() const { return m_list; }

  void accept() override;

 private:
  SettingsStore& m_settings;
  QListWidget* m_list;
};

}  // namespace quandrel
