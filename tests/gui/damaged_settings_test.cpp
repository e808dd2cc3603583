// Damaged settings as the program meets them: a settings file cut short or
// run through with NUL bytes, found at start-up, and a stored value of the
// wrong type, found when its calculator opens. The undamaged values are used,
// a damaged one falls back to the value its calculator opens with, the file
// as found is kept as ".corrupt", and the user is told once.

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/finance/interest_buffer.h"
#include "core/foundation/date_arithmetic.h"
#include "gui/platform/message_boxes.h"
#include "gui/shell/app_services.h"
#include "gui/shell/calculator_launcher.h"
#include "gui/shell/main_window.h"

using namespace quandrel;
namespace f = interest_field;

namespace {

const QString kReset = QStringLiteral("Some settings could not be read and were reset to their defaults.");

// A user's settings written by the program: a last calculation of the
// interest calculator (its local defaults are the publisher's: "Every 4
// Weeks"), a global default and the printer font.
void WriteUsersSettings(const QString& file, const std::function<void(TStRegIniEx&)>& more = {}) {
  AppServices services(file);
  TStRegIniEx& settings = services.Settings();
  settings.SetShowTips(false);
  settings.SetDefaultAnnualRate(7.25);
  settings.SetPrinterFontName("Mono Test");
  TbufInterest model(services.Models());
  CalculationRecord& r = model.Calculation;
  r.SetReal(f::Amount, 1234.5);
  r.SetInteger(f::Days, 90);
  r.SetReal(f::Rate, 4.25);
  r.SetDate(f::StartDate, DateFromDMY(2, 2, 2026));
  r.SetDate(f::EndDate, DateFromDMY(3, 5, 2026));
  r.SetChoice(f::Compounding, compounding::Quarterly);
  r.SetChoice(f::RateBasis, 1);
  model.SaveLastCalculation();
  model.SaveOptions();
  if (more) {
    more(settings);
  }
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

void RegisterInterestOnly(CalculatorLauncher& launcher) {
  launcher.Register(TbufInterest::Definition().title, [](CalculatorContext& context, QWidget* owner) {
    return new CalculatorWindow(TbufInterest::Definition().create(context.services), context, owner);
  });
}

}  // namespace

class DamagedSettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void aDamagedFileKeepsEveryOtherValueAndIsToldOnce() {
    struct Case {
      const char* name;
      std::function<QByteArray(const QByteArray& raw, qsizetype lineEnd)> damage;
      bool laterLinesSurvive;
    };
    const Case cases[] = {
        {"NUL bytes in the line",
         [](const QByteArray& raw, qsizetype end) {
           return QByteArray(raw).replace(end - 2, 2, QByteArray(2, '\0'));
         },
         true},
        {"cut short in the line", [](const QByteArray& raw, qsizetype end) { return raw.left(end - 1); },
         false},
    };
    for (const Case& c : cases) {
      const FixedTodayScope today(DateFromDMY(1, 1, 2026));
      QTemporaryDir dir;
      const QString file = dir.filePath(QStringLiteral("settings.ini"));
      WriteUsersSettings(file);
      // The line of the calculator's "Compounding Perio&d?:" (the global
      // defaults hold no compounding here; the local default's name starts
      // with "Default").
      const QByteArray raw = ReadBytes(file);
      const qsizetype at = raw.indexOf("\\Compounding");
      QVERIFY2(at >= 0, c.name);
      const QByteArray damaged = c.damage(raw, raw.indexOf('\n', at));
      QVERIFY(WriteBytes(file, damaged));

      AppServices services(file);
      const QString notice = services.TakeSettingsNotice();
      QVERIFY2(notice.startsWith(kReset), qPrintable(notice));
      QVERIFY2(notice.contains(file + QStringLiteral(".corrupt")), qPrintable(notice));
      QCOMPARE(services.TakeSettingsNotice(), QString());  // once
      QCOMPARE(ReadBytes(file + QStringLiteral(".corrupt")), damaged);

      TbufInterest model(services.Models());
      model.LoadOptions();
      model.ApplyOpeningRule(nullptr);
      const CalculationRecord& r = model.Calculation;
      QCOMPARE(model.Options.openWith, OpenWith::LastEntered);
      QCOMPARE(r.Real(f::Amount), 1234.5);
      QCOMPARE(r.Integer(f::Days), 90);
      QCOMPARE(r.Real(f::Rate), 4.25);
      QCOMPARE(r.Date(f::StartDate), DateFromDMY(2, 2, 2026));
      QCOMPARE(services.Settings().DefaultAnnualRate(), 7.25);
      // The damaged value: the local default the calculator opens with,
      // where a fresh start would show the publisher's "Monthly".
      QCOMPARE(r.ChoiceText(f::Compounding), std::string("Every 4 Weeks"));
      if (c.laterLinesSurvive) {
        QCOMPARE(r.Choice(f::RateBasis), 1);
        QCOMPARE(r.Date(f::EndDate), DateFromDMY(3, 5, 2026));
        QCOMPARE(services.Settings().PrinterFontName(), std::string("Mono Test"));
      }
    }
  }

  void aValueOfTheWrongTypeIsToldWhenItsCalculatorOpens() {
    const FixedTodayScope today(DateFromDMY(1, 1, 2026));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    WriteUsersSettings(file, [](TStRegIniEx& settings) {
      settings.SetCurrentKey("Compound/Simple Interest Calculator");
      settings.WriteString("&Amount?:", "1234.50");
    });

    std::vector<QString> boxes;
    SetMessageHandler([&boxes](QWidget*, MessageKind, const QString& text) { boxes.push_back(text); });
    {
      AppServices services(file);
      QCOMPARE(services.TakeSettingsNotice(), QString());  // the file itself is sound
      const MainWindowServices shell{services.Models(), services.PrinterFont(), QString()};
      TfrmQuandrelMain window(shell, RegisterInterestOnly);
      window.SetSettingsNotice([&services] { return services.TakeSettingsNotice(); });

      CalculatorWindow* first = window.LaunchCalculator("Compound/Simple Interest Calculator");
      QVERIFY(first != nullptr);
      QCOMPARE(boxes, std::vector<QString>{kReset});
      QCOMPARE(first->Model().Calculation.Real(f::Amount), 0.0);  // the publisher's
      QCOMPARE(first->Model().Calculation.ChoiceText(f::Compounding), std::string("Quarterly"));
      QCOMPARE(first->Model().Calculation.Real(f::Rate), 4.25);

      // The second window meets the same value: nothing more is said.
      QVERIFY(window.LaunchCalculator("Compound/Simple Interest Calculator") != nullptr);
      QCOMPARE(boxes.size(), std::size_t{1});
    }
    SetMessageHandler(nullptr);
  }
};

QTEST_MAIN(DamagedSettingsTest)
#include "damaged_settings_test.moc"
