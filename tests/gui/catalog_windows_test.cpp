// Every calculator of the catalog that has a window in this build, through
// the real launcher: its window carries its caption and names, shows a widget
// for every field of its table and every option, answers every button without
// a crash, and its main-window button opens it. Calculators added later are
// covered here without tests of their own for this plumbing.
//
// With QUANDREL_SCREENSHOT_DIR set, each page of each window is saved there.

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <vector>

#include "../core/catalog/example_inputs.h"
#include "core/catalog/model_catalog.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/system_facts.h"
#include "gui/app/window_registry.h"
#include "gui/platform/message_boxes.h"
#include "gui/shell/calculator_launcher.h"
#include "gui_test_registry.h"

using namespace quandrel;

namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct Program {
  FixedTodayScope today{DateFromDMY(1, 1, 2026)};
  MemorySettingsBackend backend;
  FixedSystemFacts system{"Ann Smith", "",
                          std::filesystem::temp_directory_path() / "quandrel-catalog-windows"};
  SettingsStore settings{backend, system};
  LocaleFacts facts = LocaleFacts::UnitedStates();
  FieldMasks masks{facts};
  ModelServices services{settings, masks, facts};
  CalculatorLauncher launcher{services, nullptr};
  std::vector<QString> messages;

  Program() {
    RegisterCalculators(launcher);
    SetMessageHandler([this](QWidget*, MessageKind, const QString& text) { messages.push_back(text); });
  }
  ~Program() {
    launcher.DestroyOpenWindows();
    SetMessageHandler(nullptr);
  }
};

}  // namespace

class CatalogWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyWindowShowsItsTableAndAnswersEveryButton() {
    Program p;
    int windows = 0;
    for (const CalculatorDefinition& definition : ModelCatalog()) {
      if (!p.launcher.IsRegistered(definition.title)) {
        continue;
      }
      ++windows;
      const QString title = Q(definition.title);
      CalculatorWindow* w = p.launcher.Launch(definition.title, {});
      QVERIFY2(w != nullptr, qPrintable(title));
      QCOMPARE(w->windowTitle(), title + QStringLiteral(" 1"));
      // The catalog line that opens it names the window.
      const CatalogLine* line = CatalogLineOf(definition);
      QVERIFY2(line != nullptr, qPrintable(title));
      QCOMPARE(w->objectName(), QStringLiteral("calc") + Q(line->button));

      for (const FieldSpec& spec : definition.fields) {
        if (spec.kind != FieldKind::Weekday) {
          QVERIFY2(w->FieldWidget(spec.id) != nullptr, qPrintable(title + QLatin1Char(' ') + Q(spec.id)));
        }
      }
      for (const FieldSpec& spec : definition.localDefaults) {
        QVERIFY2(w->OptionFields().Widget(spec.id) != nullptr,
                 qPrintable(title + QLatin1Char(' ') + Q(spec.id)));
      }
      // The record's pages, a Schedule page where the rows have their own,
      // and Options.
      const int pages =
          (definition.mapping.pages.empty() ? 1 : static_cast<int>(definition.mapping.pages.size())) +
          (definition.mapping.schedule.ownPage ? 1 : 0);
      QCOMPARE(w->Pages()->count(), pages + 1);
      QCOMPARE(w->Pages()->tabText(w->OptionsPageIndex()), QStringLiteral("Options"));

      // Every button runs through the guard: a numbered error is a message,
      // never a crash.
      for (const char* name : {"btnCalc", "btnCopy", "btnUndo", "btnReset"}) {
        QPushButton* button = w->Button(name);
        QVERIFY2(button != nullptr, name);
        button->click();
      }
      w->Pages()->setCurrentIndex(w->OptionsPageIndex());
      w->Pages()->setCurrentIndex(0);

      // The calculator's example, shown on the page, calculates from what
      // the page shows without a message.
      testing::ApplyExample(definition, w->Model());
      w->CalculationToForm();
      p.messages.clear();
      QVERIFY2(w->CalcNow(), qPrintable(title));
      QVERIFY2(p.messages.empty(),
               qPrintable(title + QLatin1Char(' ') + (p.messages.empty() ? QString() : p.messages.front())));
      w->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QVERIFY(p.launcher.OpenWindows().empty());
      // The close step wrote the calculation under the calculator's key.
      QVERIFY(p.backend.KeyExists(std::string(kSettingsRootKey) + "\\" + std::string(definition.Key())));
    }
    QVERIFY(windows >= 7);
  }

  void screenshots() {
    const QByteArray dir = qgetenv("QUANDREL_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
      QSKIP("set QUANDREL_SCREENSHOT_DIR to write screenshots");
    }
    Program p;
    for (const CalculatorDefinition& definition : ModelCatalog()) {
      if (!p.launcher.IsRegistered(definition.title)) {
        continue;
      }
      CalculatorWindow* w = p.launcher.Launch(definition.title, {});
      QVERIFY(QTest::qWaitForWindowExposed(w));
      for (int page = 0; page < w->Pages()->count(); ++page) {
        w->Pages()->setCurrentIndex(page);
        QApplication::processEvents();
        w->grab().save(QString::fromUtf8(dir) +
                       QStringLiteral("/%1_%2.png").arg(Q(CatalogLineOf(definition)->button)).arg(page));
      }
      w->close();
    }
  }
};

QUANDREL_GUI_TEST(CatalogWindowsTest);
#include "catalog_windows_test.moc"
