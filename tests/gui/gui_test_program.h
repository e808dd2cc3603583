#pragma once

// What a test of real calculator windows needs: the program's services over
// a fresh user's settings in memory, the United States locale, a fixed today
// (Thursday 1 January 2026), message boxes and help requests recorded
// instead of shown, and the small steps a user takes on a page.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/system_facts.h"
#include "core/report/printer_font.h"
#include "gui/app/window_registry.h"
#include "gui/calculator/calculator_window.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/report_printing.h"
#include "gui/shell/calculator_launcher.h"
#include "gui/widgets/masked_number_edit.h"

namespace quandrel::testing {

struct GuiProgram {
  FixedTodayScope today{DateFromDMY(1, 1, 2026)};
  MemorySettingsBackend backend;
  // A user data folder of the test's own: the "Last" files of one test never
  // meet another's.
  QTemporaryDir folder;
  FixedSystemFacts system{"Ann Smith", "", std::filesystem::path(folder.path().toStdString())};
  SettingsStore settings{backend, system};
  LocaleFacts facts = LocaleFacts::UnitedStates();
  FieldMasks masks{facts};
  ModelServices services{settings, masks, facts};
  CalculatorLauncher launcher{services, nullptr};
  std::vector<std::pair<MessageKind, QString>> messages;
  std::vector<int> helpTopics;

  GuiProgram() {
    RegisterCalculators(launcher);
    launcher.Context().showHelp = [this](int topic, QWidget*) { helpTopics.push_back(topic); };
    SetMessageHandler(
        [this](QWidget*, MessageKind kind, const QString& text) { messages.emplace_back(kind, text); });
  }
  ~GuiProgram() {
    launcher.DestroyOpenWindows();
    SetMessageHandler(nullptr);
  }
  GuiProgram(const GuiProgram&) = delete;
  GuiProgram& operator=(const GuiProgram&) = delete;

  // The text of the last message box; empty when none was shown.
  QString LastMessage() const { return messages.empty() ? QString() : messages.back().second; }

  // The calculator's window as the main window opens it, made active.
  template <class Window = CalculatorWindow>
  Window* Open(std::string_view title) {
    auto* window = qobject_cast<Window*>(launcher.Launch(title, {}));
    if (window != nullptr) {
      window->activateWindow();
      QApplication::setActiveWindow(window);
    }
    return window;
  }
};

inline MaskedNumberEdit* NumberField(CalculatorWindow* w, std::string_view id) {
  return qobject_cast<MaskedNumberEdit*>(w->FieldWidget(id));
}
inline QComboBox* ChoiceField(CalculatorWindow* w, std::string_view id) {
  return qobject_cast<QComboBox*>(w->FieldWidget(id));
}
inline QString Shown(CalculatorWindow* w, std::string_view id) {
  return NumberField(w, id)->text();
}

// Types over a field's text and leaves it, as a user tabbing on.
inline void TypeInto(CalculatorWindow* w, std::string_view id, const QString& text) {
  QLineEdit* edit = NumberField(w, id);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Tab);
}
// Picks an item of a drop-down list with the keyboard.
inline void Choose(CalculatorWindow* w, std::string_view id, const QString& item) {
  QComboBox* combo = ChoiceField(w, id);
  const int index = combo->findText(item);
  combo->setFocus();
  while (combo->currentIndex() != index && index >= 0) {
    QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
  }
}
inline void PressCalc(CalculatorWindow* w) {
  QTest::mouseClick(w->Button("btnCalc"), Qt::LeftButton);
}

// The solved fields' asterisks shown, as "<field id>:green" or ":red".
inline QStringList SolvedMarks(CalculatorWindow* w) {
  QStringList shown;
  for (QLabel* mark : w->findChildren<QLabel*>()) {
    if (mark->objectName().startsWith(QStringLiteral("ast")) && mark->isVisibleTo(w)) {
      const bool current = mark->property("current").toBool();
      shown << mark->objectName().mid(3) + (current ? QStringLiteral(":green") : QStringLiteral(":red"));
    }
  }
  return shown;
}

// The window as it looks, kept in $QUANDREL_SCREENSHOT_DIR when it is set.
inline void KeepScreenshot(QWidget* w, const QString& name) {
  const QString folder = qEnvironmentVariable("QUANDREL_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    // The layouts a change asked for are laid out first, as the event loop
    // would before the user sees the window.
    QApplication::processEvents();
    w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
  }
}

// The text of a PDF with its layout kept; empty when it cannot be read.
inline QString PdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A report printed to PDF with the program's printer settings, read back as
// text (kept as <name>_report.pdf beside the screenshots).
inline QString JobPdfText(GuiProgram& p, const QString& name, const ReportSetup& setup,
                          const std::function<void(ReportCanvas&, const FontSpec&, double)>& print) {
  PrinterFont font{p.settings};
  ReportPrinter printer{p.settings, font};
  QTemporaryDir dir;
  const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
  const FontSpec spec = printer.Font();
  const double width = printer.PaperWidth();
  printer.WritePdf({name, setup, [&](ReportCanvas& canvas) { print(canvas, spec, width); }}, pdf);
  const QString keep = qEnvironmentVariable("QUANDREL_SCREENSHOT_DIR");
  if (!keep.isEmpty()) {
    QFile::remove(keep + QLatin1Char('/') + name + QStringLiteral("_report.pdf"));
    QFile::copy(pdf, keep + QLatin1Char('/') + name + QStringLiteral("_report.pdf"));
  }
  return PdfText(pdf);
}

// A model's report (its PrintReport, by its definition's route).
inline QString ReportPdfText(GuiProgram& p, const CalculatorModel& model, const QString& name) {
  return JobPdfText(p, name, SetupFor(model.Definition().reportKind),
                    [&model](ReportCanvas& canvas, const FontSpec& font, double width) {
                      model.PrintReport(canvas, font, width);
                    });
}

}  // namespace quandrel::testing
