// Damaged settings as the program meets them: a settings file cut short or
// run through with NUL bytes, found at start-up, and a stored value of the
// wrong type, found when its calculator opens. The undamaged values are used,
// a damaged one falls back to the value its calculator opens with, the file
// as found is kept as ".corrupt", and the user is told once. A settings path
// that is no file (a FIFO, a link to /dev/zero, a folder) starts from the
// defaults with the notice, in a child process (see main) that must end.

#include <sys/resource.h>
#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/finance/interest_model.h"
#include "core/foundation/date_arithmetic.h"
#include "gui/platform/message_boxes.h"
#include "gui/shell/app_services.h"
#include "gui/shell/calculator_launcher.h"
#include "gui/shell/main_window.h"
#include "gui_test_registry.h"

using namespace quandrel;
namespace f = interest_field;

namespace {

const QString kReset = QStringLiteral("Some settings could not be read and were reset to their defaults.");

// A user's settings written by the program: a last calculation of the
// interest calculator (its local defaults are the publisher's: "Every 4
// Weeks"), a global default and the printer font.
void WriteUsersSettings(const QString& file, const std::function<void(SettingsStore&)>& more = {}) {
  AppServices services(file);
  SettingsStore& settings = services.Settings();
  settings.SetShowTips(false);
  settings.SetDefaultAnnualRate(7.25);
  settings.SetPrinterFontName("Mono Test");
  InterestModel model(services.Models());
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

// A start as the program makes it, in this test run again as a child
// process: the notice, then settings whose fresh values are known.
int StartAndReport(const QString& file) {
  // A start that reads without end must fail, not fill the machine's memory.
  const rlimit memory{std::size_t{1} << 31, std::size_t{1} << 31};
  setrlimit(RLIMIT_AS, &memory);
  AppServices services(file);
  services.EndStartup();
  const SettingsStore& settings = services.Settings();
  std::printf("first run %d, rate %.17g, compounding %d, tips %d\n%s", settings.IsFirstRun() ? 1 : 0,
              settings.DefaultAnnualRate(), settings.DefaultCompounding(), settings.ShowTips() ? 1 : 0,
              services.TakeSettingsNotice().toUtf8().constData());
  return 0;
}

struct StartReport {
  bool ended = false;
  QString settings;  // the first line
  QString notice;    // the rest
};

// The child's report, or ended = false when it did not end in time.
StartReport StartInChild(const QString& file) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-and-report"), file});
  if (!child.waitForFinished(20000)) {
    child.kill();
    child.waitForFinished();
    return {};
  }
  const QString out = QString::fromUtf8(child.readAllStandardOutput());
  const qsizetype lineEnd = out.indexOf(QLatin1Char('\n'));
  return {child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && lineEnd >= 0,
          out.left(lineEnd), out.mid(lineEnd + 1)};
}

void RegisterInterestOnly(CalculatorLauncher& launcher) {
  launcher.Register(InterestModel::Definition().title, [](CalculatorContext& context, QWidget* owner) {
    return new CalculatorWindow(InterestModel::Definition().create(context.services), context, owner);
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

      InterestModel model(services.Models());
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

  // Nothing is opened before it is known to be a file: the start never
  // waits on a FIFO or reads a device without end. A link or a folder is
  // moved aside unopened, as a damaged file is; a FIFO is left alone and
  // never written; either way the run starts from the defaults and says so.
  void aSettingsPathThatIsNoFileStartsFromTheDefaults() {
    QTemporaryDir fresh;
    const StartReport defaults = StartInChild(fresh.filePath(QStringLiteral("settings.ini")));
    QVERIFY(defaults.ended);
    QCOMPARE(defaults.notice, QString());
    QVERIFY(defaults.settings.startsWith(QLatin1String("first run 1")));

    enum class Then { MovedAside, LeftAlone };
    struct Case {
      const char* name;
      std::function<bool(const QString& file, const QString& dir)> make;
      Then then;
    };
    namespace fs = std::filesystem;
    auto link = [](const QString& to, const QString& file) {
      std::error_code ec;
      fs::create_symlink(to.toStdString(), file.toStdString(), ec);
      return !ec;
    };
    auto fifo = [](const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; };
    const Case cases[] = {
        {"a FIFO", [&](const QString& file, const QString&) { return fifo(file); }, Then::LeftAlone},
        {"a link to /dev/zero", [&](const QString& file, const QString&) { return link("/dev/zero", file); },
         Then::MovedAside},
        {"a link to a FIFO",
         [&](const QString& file, const QString& dir) {
           return fifo(dir + QStringLiteral("/pipe")) && link(dir + QStringLiteral("/pipe"), file);
         },
         Then::MovedAside},
        {"a folder",
         [&](const QString& file, const QString&) {
           return QDir().mkpath(file) && WriteBytes(file + QStringLiteral("/kept"), "mine");
         },
         Then::MovedAside},
        {"a link to a folder",
         [&](const QString& file, const QString& dir) {
           return QDir().mkpath(dir + QStringLiteral("/folder")) &&
                  link(dir + QStringLiteral("/folder"), file);
         },
         Then::MovedAside},
        {"a link to itself", [&](const QString& file, const QString&) { return link(file, file); },
         Then::MovedAside},
    };
    for (const Case& c : cases) {
      QTemporaryDir dir;
      const QString file = dir.filePath(QStringLiteral("settings.ini"));
      const QString aside = file + QStringLiteral(".corrupt");
      QVERIFY2(c.make(file, dir.path()), c.name);
      const fs::file_status before = fs::symlink_status(file.toStdString());

      const StartReport start = StartInChild(file);
      QVERIFY2(start.ended, c.name);  // neither hung nor failed
      QVERIFY2(start.settings == defaults.settings, qPrintable(start.settings));
      if (c.then == Then::MovedAside) {
        QCOMPARE(start.notice, QStringLiteral("The settings file was damaged and has been moved to\n%1\n"
                                              "Quandrel! starts with its default settings.")
                                   .arg(aside));
        // The entry itself, a link as a link, and a file of ours in its place.
        const fs::file_status moved = fs::symlink_status(aside.toStdString());
        QVERIFY2(moved.type() == before.type(), c.name);
        QVERIFY2(fs::is_regular_file(fs::symlink_status(file.toStdString())), c.name);
        QVERIFY2(ReadBytes(file).contains(".format"), c.name);
      } else {
        QCOMPARE(start.notice, QStringLiteral("The settings file\n%1\nis not a file and was left as it is. "
                                              "Quandrel! starts with its default settings; settings changed "
                                              "in this session will not be kept.")
                                   .arg(file));
        QVERIFY2(fs::is_fifo(fs::symlink_status(file.toStdString())), c.name);
        QVERIFY2(!QFileInfo::exists(aside), c.name);
      }
    }
  }

  // A link whose target is not there yet is a settings file not made yet:
  // the start makes the target and keeps the link.
  void aDanglingLinkGetsItsTargetMade() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    const QString target = dir.filePath(QStringLiteral("elsewhere.ini"));
    std::filesystem::create_symlink(target.toStdString(), file.toStdString());
    const StartReport start = StartInChild(file);
    QVERIFY(start.ended);
    QCOMPARE(start.notice, QString());
    QVERIFY(std::filesystem::is_symlink(std::filesystem::symlink_status(file.toStdString())));
    QVERIFY(ReadBytes(target).contains(".format"));
  }

  void aValueOfTheWrongTypeIsToldWhenItsCalculatorOpens() {
    const FixedTodayScope today(DateFromDMY(1, 1, 2026));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    WriteUsersSettings(file, [](SettingsStore& settings) {
      settings.SetCurrentKey("Compound/Simple Interest Calculator");
      settings.WriteString("&Amount?:", "1234.50");
    });

    std::vector<QString> boxes;
    SetMessageHandler([&boxes](QWidget*, MessageKind, const QString& text) { boxes.push_back(text); });
    {
      AppServices services(file);
      QCOMPARE(services.TakeSettingsNotice(), QString());  // the file itself is sound
      const MainWindowServices shell{services.Models(), services.Font(), QString()};
      MainWindow window(shell, RegisterInterestOnly);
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

QUANDREL_GUI_TEST(DamagedSettingsTest);

namespace {

// The child a test starts: gui_tests --start-and-report <settings file>.
int StartMode(const QStringList& args) {
  if (args.size() == 3 && args[1] == QLatin1String("--start-and-report")) {
    return StartAndReport(args[2]);
  }
  return -1;
}

}  // namespace

QUANDREL_GUI_TEST_MODE(StartMode);
#include "damaged_settings_test.moc"
