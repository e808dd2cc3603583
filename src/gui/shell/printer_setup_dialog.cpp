/*
 * Builds the modal printer set-up dialog. Two labels show the system default printer and the
 * printer held in SettingsStore, and a list offers the installed printers. The constructor
 * preselects a row; accept() is the only place that writes the setting, so Cancel or closing the
 * window leaves it untouched.
 */
#include "gui/shell/printer_setup_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/foundation/settings_store.h"

namespace quandrel {

namespace {
// The help topic passed to showHelp when Help is clicked.
constexpr int kPrinterSetupTopic = 344;
}

PrinterSetupDialog::PrinterSetupDialog(SettingsStore& settings, const QStringList& printers,
                                       const QString& systemDefault,
                                       std::function<void(int topic, QWidget* from)> showHelp,
                                       QWidget* parent)
    : QDialog(parent), m_settings(settings) {
  setObjectName(QStringLiteral("frmSetPrinter"));
  setWindowTitle(QStringLiteral("Set Quandrel!'s Default Printer"));
  // Read once here; both the label and the preselection use this value.
  const QString stored = QString::fromStdString(settings.SelectedPrinter());

  auto* layout = new QVBoxLayout(this);
  auto* facts = new QFormLayout;
  auto* systemPrinter = new QLabel(systemDefault.isEmpty() ? QStringLiteral("(none)") : systemDefault, this);
  systemPrinter->setObjectName(QStringLiteral("lSystemPrinter"));
  auto* ownPrinter = new QLabel(stored, this);
  ownPrinter->setObjectName(QStringLiteral("lQuandrelPrinter"));
  facts->addRow(QStringLiteral("System Default Printer:"), systemPrinter);
  facts->addRow(QStringLiteral("Quandrel!'s Default Printer:"), ownPrinter);
  layout->addLayout(facts);

  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("lbPrinters"));
  m_list->addItems(printers);
  layout->addWidget(m_list);
  if (printers.isEmpty()) {
    auto* none =
        new QLabel(QStringLiteral("No printer is installed. Reports can be saved as PDF files."), this);
    none->setWordWrap(true);
    layout->addWidget(none);
  }
  // The stored printer when it is installed, otherwise the current one.
  int selected = static_cast<int>(printers.indexOf(stored));
  // indexOf gives -1 when the stored name is not installed; the system default is tried next. For
  // example, if the stored printer is gone and the default sits at row 2, row 2 is selected.
  if (selected < 0) {
    selected = static_cast<int>(printers.indexOf(systemDefault));
  }
  // When neither name is listed, no row is current, and accept() then stores nothing unless the
  // user picks a row.
  if (selected >= 0) {
    m_list->setCurrentRow(selected);
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // showHelp is captured by value, so the lambda keeps its own copy for as long as the button
  // exists.
  connect(help, &QPushButton::clicked, this, [this, showHelp] {
    if (showHelp) {
      showHelp(kPrinterSetupTopic, this);
    }
  });
  // With no help function the button is disabled rather than removed, so the button box keeps its
  // layout.
  help->setEnabled(static_cast<bool>(showHelp));
  layout->addWidget(buttons);
  resize(420, 320);
}

void PrinterSetupDialog::accept() {
  // currentItem is null for an empty list or no selection; OK then closes without touching the
  // setting.
  if (const QListWidgetItem* item = m_list->currentItem()) {
    m_settings.SetSelectedPrinter(item->text().toStdString());  // written only when it differs
  }
  QDialog::accept();
}

}  // namespace quandrel
