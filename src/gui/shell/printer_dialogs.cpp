/*
 * Opens the two printer dialogs the main window needs. EditPrinterFont copies the stored FontSpec
 * into a QFont preset and runs the standard font dialog; on OK it builds a fresh FontSpec from the
 * chosen font and hands it to PrinterFont::Assign. ShowPrinterSetup fills a PrinterSetupDialog
 * with the installed printers and the system default, then runs it modally.
 */
#include "gui/shell/printer_dialogs.h"

#include <QFontDialog>

#include <QPrinterInfo>
#include "core/report/printer_font.h"

#include "gui/shell/printer_setup_dialog.h"

namespace quandrel {

bool EditPrinterFont(QWidget* parent, PrinterFont& font) {
  const FontSpec& current = font.Font();
  QFont preset(QString::fromStdString(current.name), current.size);
  preset.setBold(current.bold);
  preset.setItalic(current.italic);
  preset.setUnderline(current.underline);
  preset.setStrikeOut(current.strikeOut);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, preset, parent, QStringLiteral("Printer Font"));
  if (!ok) {
    return false;
  }
  FontSpec spec;
  spec.name = chosen.family().toStdString();
  // A font sized in pixels reports pointSize() as -1, so the old size is kept in that case; a
  // stored 10 stays 10.
  spec.size = chosen.pointSize() > 0 ? chosen.pointSize() : current.size;
  spec.bold = chosen.bold();
  spec.italic = chosen.italic();
  spec.underline = chosen.underline();
  spec.strikeOut = chosen.strikeOut();
  font.Assign(spec);
  return true;
}

bool ShowPrinterSetup(QWidget* parent, SettingsStore& settings, std::function<void(int, QWidget*)> showHelp) {
  PrinterSetupDialog dialog(settings, QPrinterInfo::availablePrinterNames(),
                            QPrinterInfo::defaultPrinterName(), std::move(showHelp), parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace quandrel
