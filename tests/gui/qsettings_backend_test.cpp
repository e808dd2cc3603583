// The settings file: every name of the settings layout, and names built to be
// awkward, must come back exactly with their types and values, in a process
// that did not write them; damaged files and values must not stop a start;
// two instances writing at once must not lose each other's values.
//
// The test binary re-runs itself (see main) to read back in a fresh process
// and to act as a second, concurrent writer.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/foundation/settings_store.h"
#include "gui/platform/qsettings_backend.h"
#include "gui_test_registry.h"

using namespace quandrel;

namespace {

// Writes a fixed set of settings through QSettingsBackend and checks them by reading them back in
// several ways: through the same backend, through a fresh backend on the same file, or through a
// child copy of this binary started with a mode flag that RunHelperMode handles. WriteLayout and
// VerifyLayout derive each entry's type and value from its position in LayoutEntries alone, so a
// separate process can recompute the same expectations without sharing any state. The damage tests
// first write a file through the backend, then alter its raw bytes or its raw QSettings entries,
// reopen it, and check State, DamagedValueCount, the ".corrupt" copy and each value. The
// concurrency tests start child writers on one file and count which of their names survive.
const std::string kRoot = "Software\\Brackwell\\Quandrel! v5.7";

// One value to write. The key is a path below the root made of backslash-separated parts, and
// several entries share one key.
struct Entry {
  std::string key;
  std::string name;
};

// The names of the settings layout, written out here independently of the
// store's own tables.
std::vector<Entry> LayoutEntries() {
  // Values directly under kRoot. The last group is built to strain name encoding: an empty name,
  // names padded with blanks, slashes and backslashes, a percent sign, a leading dot, non-ASCII
  // text, quotes and a tab.
  const char* rootValues[] = {
      "Version", "Run times", "Data", "Database", "Name", "Organization", "Preparer", "Preparer's Company",
      "Show hints", "Show button hints", "Show Toolbar hints", "Save positions", "Restore positions",
      "Color background", "NPV Tab Cell2Cell", "IRR Tab Cell2Cell", "Gross Profit Tab Cell2Cell",
      "Purchase Pwr Tab Cell2Cell", "Wt Avg Tab Cell2Cell", "Tips", "Left", "Top",
      // global defaults
      "Annual &Rate? (%):", "P&oints? (%):", "Points Are?:", "Payme&nt Period?:", "Compounding Perio&d?:",
      "Payment &Method?:", "Amorti&zing Method?:", "Odd Days Interest Paid When?:",
      "Odd Days Interest Calculation?:", "Short Period Interest Paid How?:",
      "Short Period Interest Calculation?:", "Rate &Basis?:", "Days Per Year?:", "Loan Acceleration Method?:",
      "Apply US Rule?:", "Acceleration Percen&tage? (%):", "P&rice is Per # of Units?:",
      "Use for &Starting Date?:", "&Twice monthly payment days?:", "Bus&iness Use? (%):",
      "&Depreciation Method?:", "IRS Con&vention?:", "Tax Effect?:", "I&nterest && Points are?:",
      "&Discount Rate? (%):", "First &Interest Rate? (%):", "&Second Interest Rate? (%):",
      "&Inflation Rate ? (%): ", "Mar&ginal Tax Rate? (%):", "Purcha&se Price?:", "&Amount of Loan?:",
      "Fixed Income", "Fixed Income Rate Basis", "Reserved: ",
      // account, loan and creditor
      "Account First Name", "Account Initial", "Account Last Name", "Account Business", "Account Address 1",
      "Account Address 2", "Account City", "Account State", "Account Zip", "Account Country",
      "Account Phone 1", "Account Phone 2", "Account Extn", "Loan Block No", "Loan Lot No",
      "Loan Prop Address", "Loan City", "Loan State", "Loan ZIP", "Loan Country", "Loan Collateral",
      "Loan Other Collateral", "Creditor", "Creditor Loan Officer", "Creditor Address 1",
      "Creditor Address 2", "Creditor City", "Creditor State", "Creditor ZIP", "Creditor Country",
      "Creditor Phone 1", "Creditor Phone 2", "Creditor Ext",
      // built to be awkward
      "", " lead", "trail ", "  ", "100% sure", "%41", "a\\b/c//d", "back\\", "/", "General", ".key",
      ".format", ".default", "caf\xC3\xA9 \xE2\x82\xAC", "semi;colon=equals,comma", "\"quoted\"",
      "@Variant(x)", "tab\there"};
  // These go under kRoot\Printer.
  const char* printerValues[] = {"Selected Printer", "Paper Width", "Font Name",   "Font Size",
                                 "fsBold",           "fsItalic",    "fsUnderline", "fsStrike Out"};
  // Each calculator becomes a subkey that holds every calculatorValues name, plus the window
  // subkeys " 1" and " 2". Two of these names contain '/', so a slash inside one part of a key
  // must not be taken as a separator.
  const char* calculators[] = {"Accelerated Payment Calculator",
                               "Affordable House Calculator",
                               "Amortization Schedule",
                               "Amortization Summary",
                               "Annual Percentage Rate",
                               "Annuity Schedule",
                               "Balloon Payment Calculator",
                               "Break Even Advisor",
                               "Bridge Loan Calculator",
                               "Budget Account Information",
                               "Budget Calculator",
                               "Compound/Simple Interest Calculator",
                               "Declining Balance Depreciation Calculator",
                               "Economic Ordering Quantity Calculator",
                               "Equivalent Rate Calculator",
                               "Fixed Income/Bond Calculator",
                               "Future Value Schedule",
                               "Gross Profit Calculator",
                               "Internal Rate of Return Calculator",
                               "Lease v. Buy Advisor",
                               "Loan Calculator",
                               "Loan Comparison Advisor",
                               "MACRS Depreciation Calculator",
                               "Net Present Value Calculator",
                               "Net Worth Calculator",
                               "Payment Required Calculator",
                               "Present Value of a Series",
                               "Present Value of an Amount Calculator",
                               "Purchasing Power Calculator",
                               "Refinance Advisor",
                               "Remaining Balance Calculator",
                               "Rental Income Analysis Calculator",
                               "Return on Investment (ROI)",
                               "Straight Line Depreciation Calculator",
                               "Sum-of-Years Depreciation Calculator",
                               "Weighted Average Calculator"};
  const char* calculatorValues[] = {"&Amount?:",
                                    "&Number of Days? (#):",
                                    "Annual &Rate? (%):",
                                    "Start Day",
                                    "&Start Date?:",
                                    "End Day",
                                    "End Da&te?:",
                                    "Compounding Perio&d?:",
                                    "Rate &Basis?:",
                                    "DefaultAnnual &Rate? (%):",
                                    "DefaultCompounding Perio&d?:",
                                    "DefaultRate &Basis?:",
                                    "DefaultLast entered calculation",
                                    "DefaultDefaults",
                                    "DefaultLocal",
                                    "DefaultGlobal",
                                    "DefaultPublisher's"};
  // Each calculator adds 21 entries (17 values plus Left and Top in each of two window keys).
  // Because 21 mod 4 is 1, a name's type moves one step along TypeOf's cycle from one calculator
  // to the next.
  std::vector<Entry> entries;
  for (const char* name : rootValues) {
    entries.push_back({kRoot, name});
  }
  for (const char* name : printerValues) {
    entries.push_back({kRoot + "\\Printer", name});
  }
  for (const char* calculator : calculators) {
    for (const char* name : calculatorValues) {
      entries.push_back({kRoot + "\\" + calculator, name});
    }
    // Makes keys such as "Loan Calculator 1" and "Loan Calculator 2", which are siblings of "Loan
    // Calculator" and not children of it.
    for (const char* window : {" 1", " 2"}) {
      entries.push_back({kRoot + "\\" + calculator + window, "Left"});
      entries.push_back({kRoot + "\\" + calculator + window, "Top"});
    }
  }
  // Key names built to be awkward, each with one value.
  for (const char* key : {" Leading blank", "Trailing blank ", "50% & more: why?", "General", ".key"}) {
    entries.push_back({kRoot + "\\" + key, "Left"});
  }
  return entries;
}

// Reals whose bit patterns must survive: signed zeros, the extremes,
// subnormals, infinities and NaNs with payloads.
const std::uint64_t kRealBits[] = {
    0x0000000000000000, 0x8000000000000000, 0x3FD5555555555555, 0x3FB999999999999A,
    0x0010000000000000, 0x0000000000000001, 0x8000000000000001, 0x7FEFFFFFFFFFFFFF,
    0xFFEFFFFFFFFFFFFF, 0x7FF0000000000000, 0xFFF0000000000000, 0x7FF8000000000123,
    0x7FF0000000000001, 0xFFF8000000000000, 0x4021000000000000, 0xC0C81CD6C8B43958};

// The value the writer gives the i-th entry; types cycle so that every name
// is tried with several of them across the layout.
SettingsValueType TypeOf(std::size_t i) {
  // Index 0 is Integer, 1 Boolean, 2 Real, 3 String, then the cycle repeats; for example entry 5
  // is a Boolean.
  static const SettingsValueType kTypes[] = {SettingsValueType::Integer, SettingsValueType::Boolean,
                                             SettingsValueType::Real, SettingsValueType::String};
  return kTypes[i % 4];
}
std::int32_t IntegerOf(std::size_t i) {
  // The values sit near the int32 minimum and step up by 7919 per index. For example, i = 0 gives
  // -2147483647 and i = 3 gives 23757 - 2147483647 = -2147459890. With layout-sized indices the
  // product stays far from overflow.
  return static_cast<std::int32_t>(i * 7919) - 2147483647;
}
bool BooleanOf(std::size_t i) {
  // This is only consulted for indices where i % 4 == 1. Of those, i = 1 and 5 give false, and i =
  // 9, 21, 33 and so on (every twelfth index) give true.
  return i % 3 == 0;
}
double RealOf(std::size_t i) {
  // Layout entries only reach this for i % 4 == 2, so i % 16 is always 2, 6, 10 or 14. That is why
  // WriteLayout also writes all sixteen patterns under their own key.
  return std::bit_cast<double>(kRealBits[i % std::size(kRealBits)]);
}
std::string StringOf(const Entry& e) {
  // Pads the name with blanks at both ends and adds quotes, a semicolon, an equals sign, a
  // backslash, percent text and an at-sign, so a string read back must match exactly, padding
  // included.
  return "  " + e.name + ", caf\xC3\xA9 \"q\" = ; \\ %20 @x ";
}

// Must stay in step with VerifyLayout: both walk LayoutEntries in the same order and use the
// index-derived type and value.
void WriteLayout(SettingsBackend& backend) {
  const std::vector<Entry> entries = LayoutEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    switch (TypeOf(i)) {
      case SettingsValueType::Integer:
        backend.WriteInteger(e.key, e.name, IntegerOf(i));
        break;
      case SettingsValueType::Boolean:
        backend.WriteBoolean(e.key, e.name, BooleanOf(i));
        break;
      case SettingsValueType::Real:
        backend.WriteReal(e.key, e.name, RealOf(i));
        break;
      // String is the only remaining type in TypeOf's cycle.
      default:
        backend.WriteString(e.key, e.name, StringOf(e));
        break;
    }
  }
  // Gives every pattern in kRealBits its own value "r0" to "r15", since the layout alone covers
  // only four of them.
  for (std::size_t i = 0; i < std::size(kRealBits); ++i) {
    backend.WriteReal(kRoot + "\\Bit Patterns", "r" + std::to_string(i), std::bit_cast<double>(kRealBits[i]));
  }
  // Creates a key that holds no values and whose parent holds none either, so VerifyLayout can
  // check that a key with nothing in it is still kept.
  backend.CreateKey(kRoot + "\\Empty Key\\Below It");
}

// Reads everything WriteLayout wrote; returns one line per difference.
QStringList VerifyLayout(const SettingsBackend& backend) {
  // Collecting every difference instead of stopping at the first lets a failed run, including one
  // in a child process, report all problems at once.
  QStringList problems;
  const std::vector<Entry> entries = LayoutEntries();
  std::map<std::string, std::set<std::string>> namesByKey;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    // Gathers the expected names of each key, for the ValueNames comparison after this loop.
    namesByKey[e.key].insert(e.name);
    const QString where = QString::fromStdString(e.key + " | [" + e.name + "]");
    // The type is checked first. The continue keeps a wrong type from also being reported as a
    // wrong value.
    if (backend.ValueType(e.key, e.name) != TypeOf(i)) {
      problems << where + QStringLiteral(": wrong type");
      continue;
    }
    bool same = false;
    switch (TypeOf(i)) {
      case SettingsValueType::Integer:
        same = backend.ReadInteger(e.key, e.name) == IntegerOf(i);
        break;
      case SettingsValueType::Boolean:
        same = backend.ReadBoolean(e.key, e.name) == BooleanOf(i);
        break;
      case SettingsValueType::Real: {
        const std::optional<double> r = backend.ReadReal(e.key, e.name);
        // The comparison is on bits rather than with ==, because NaN never equals itself and -0.0
        // == 0.0 would hide a lost sign.
        same = r && std::bit_cast<std::uint64_t>(*r) == std::bit_cast<std::uint64_t>(RealOf(i));
        break;
      }
      default:
        same = backend.ReadString(e.key, e.name) == StringOf(e);
        break;
    }
    if (!same) {
      problems << where + QStringLiteral(": wrong value");
    }
  }
  for (const auto& [key, names] : namesByKey) {
    const std::vector<std::string> listed = backend.ValueNames(key);
    // Comparing as sets ignores listing order but catches names that are missing as well as stray
    // ones the writer never made.
    if (std::set<std::string>(listed.begin(), listed.end()) != names) {
      problems << QString::fromStdString(key) + QStringLiteral(": value names differ");
    }
  }
  for (std::size_t i = 0; i < std::size(kRealBits); ++i) {
    const std::optional<double> r = backend.ReadReal(kRoot + "\\Bit Patterns", "r" + std::to_string(i));
    if (!r || std::bit_cast<std::uint64_t>(*r) != kRealBits[i]) {
      // Shows the pattern as 16 hex digits padded with zeros, matching how kRealBits is written.
      problems << QStringLiteral("real %1 changed").arg(kRealBits[i], 16, 16, QLatin1Char('0'));
    }
  }
  if (!backend.KeyExists(kRoot + "\\Empty Key\\Below It")) {
    problems << QStringLiteral("an empty key was lost");
  }
  return problems;
}

QString SelfPath() {
  // This is the running test binary itself. The tests start it again with a mode flag that
  // RunHelperMode recognises.
  return QCoreApplication::applicationFilePath();
}

// Values spread over the keys of the hive, each a text found nowhere else in
// the file, so that each one's line can be found and damaged.
struct Probe {
  std::string key;
  std::string name;
  std::string text;
};

// Nine probes over three keys: the root, Printer, and a calculator key whose name holds a slash.
// Each text is "probe-" followed by two digits.
std::vector<Probe> Probes() {
  const std::string interest = kRoot + "\\Compound/Simple Interest Calculator";
  const std::string printer = kRoot + "\\Printer";
  return {{kRoot, "Preparer", "probe-01"},
          {kRoot, "Annual &Rate? (%):", "probe-02"},
          {kRoot, "Tips", "probe-03"},
          {printer, "Font Name", "probe-04"},
          {printer, "Selected Printer", "probe-05"},
          {interest, "&Amount?:", "probe-06"},
          {interest, "Compounding Perio&d?:", "probe-07"},
          {interest, "Rate &Basis?:", "probe-08"},
          {interest, "Start Day", "probe-09"}};
}

// Where the line of a probe's value starts and where its line break is.
struct LineSpan {
  // Both stay -1 when LineOf does not find the probe.
  qsizetype start = -1;
  qsizetype end = -1;
};

LineSpan LineOf(const QByteArray& raw, const std::string& text) {
  // Matches the stored form "=s:" + text followed by a line break, so it only finds the probe as a
  // whole string value at the end of its line.
  const qsizetype at = raw.indexOf(QByteArray("=s:") + text.c_str() + '\n');
  if (at < 0) {
    return {};
  }
  // start is one past the previous line break, or 0 when there is none, because lastIndexOf then
  // returns -1. For example, with a break at 120 and "=s:" at 140, start is 121 and end is 151,
  // since "=s:probe-07" is 11 bytes long.
  return {raw.lastIndexOf('\n', at) + 1, raw.indexOf('\n', at)};
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  // Gives an empty array when the file cannot be opened, so a missing ".corrupt" file compares as
  // empty.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A failed QVERIFY or QCOMPARE here returns from this helper only. The failure is still
  // recorded, but the calling test carries on.
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

// QtTest runs these private slots in the order they are declared.
class QSettingsBackendTest : public QObject {
  Q_OBJECT

 private slots:
  void everyLayoutNameRoundTripsInAFreshProcess();
  void namesIgnoreLetterCaseAndKeepTheirSpelling();
  void damagedValuesReadAsMissing();
  // QtTest pairs this with the slot of the same name without "_data" and runs that slot once for
  // each row added here.
  void damagedFileIsMovedAsideAndTheStoreStartsWithDefaults_data();
  void damagedFileIsMovedAsideAndTheStoreStartsWithDefaults();
  void twoInstancesWritingAtOnceLoseNothing();
  void damagedLinesLoseOnlyTheirOwnValues();
  void deferredChangesReachTheFileTogetherAndLoseNothing();
};

void QSettingsBackendTest::everyLayoutNameRoundTripsInAFreshProcess() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("settings.ini"));
  {
    QSettingsBackend backend(file);
    QCOMPARE(backend.State(), QSettingsBackend::FileState::Ok);
    WriteLayout(backend);
    QCOMPARE(VerifyLayout(backend), QStringList());
  }
  QProcess reader;
  reader.start(SelfPath(), {QStringLiteral("--verify-layout"), file});
  // Waits up to 60 seconds for the child to finish.
  QVERIFY(reader.waitForFinished(60000));
  // The child prints one line per problem, so empty output together with exit code 0 means every
  // entry matched.
  QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()), QString());
  QCOMPARE(reader.exitCode(), 0);
}

void QSettingsBackendTest::namesIgnoreLetterCaseAndKeepTheirSpelling() {
  QTemporaryDir dir;
  QSettingsBackend backend(dir.filePath(QStringLiteral("settings.ini")));
  backend.WriteBoolean(kRoot, "Show hints", false);
  // The key and name differ only in letter case, so this overwrites the value written just above
  // instead of adding a new one.
  backend.WriteBoolean("SOFTWARE\\brackwell\\QUANDREL! V5.7", "show HINTS", true);
  QCOMPARE(backend.ReadBoolean(kRoot, "Show Hints"), std::optional<bool>(true));
  // One name is listed, keeping the spelling of the first write and not the second.
  QCOMPARE(backend.ValueNames(kRoot), std::vector<std::string>{"Show hints"});
  // A key part keeps its stored spelling when listed as a subkey.
  QCOMPARE(backend.SubKeyNames("Software\\Brackwell"), std::vector<std::string>{"Quandrel! v5.7"});
  // Booleans and integers are the same number; other types do not convert.
  QCOMPARE(backend.ReadInteger(kRoot, "Show hints"), std::optional<std::int32_t>(1));
  QCOMPARE(backend.ReadString(kRoot, "Show hints"), std::optional<std::string>());

  // Writing to a two-level path that did not exist creates the intermediate key as well.
  backend.WriteInteger(kRoot + "\\Loan Calculator 1\\Deeper", "Left", 4);
  backend.DeleteValue(kRoot, "SHOW hints");
  QVERIFY(!backend.ValueExists(kRoot, "Show hints"));
  // A case-insensitive DeleteKey removes the key together with its subkey, while its parent stays.
  backend.DeleteKey(kRoot + "\\loan calculator 1");
  QVERIFY(!backend.KeyExists(kRoot + "\\Loan Calculator 1\\Deeper"));
  QVERIFY(!backend.KeyExists(kRoot + "\\Loan Calculator 1"));
  QVERIFY(backend.KeyExists(kRoot));
}

void QSettingsBackendTest::damagedValuesReadAsMissing() {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("settings.ini"));
  QSettingsBackend backend(file);
  backend.WriteInteger(kRoot, "Run times", 5);
  // Builds the raw QSettings group for kRoot: slash-joined parts, with the part that needs it
  // passed through the backend's own EncodeName.
  const QString group = QStringLiteral("Software/Brackwell/") +
                        QSettingsBackend::EncodeName("Quandrel! v5.7") + QLatin1Char('/');
  struct Damage {
    const char* name;
    QVariant raw;
  };
  // Each raw entry is not a valid typed value. It is either an out-of-range or malformed payload,
  // an unknown prefix, no prefix at all, or a list where a single value is expected.
  const Damage damages[] = {{"Show hints", QStringLiteral("b:maybe")},
                            {"Payme&nt Period?:", QStringLiteral("i:99999999999")},
                            {"Compounding Perio&d?:", QStringLiteral("i:6x")},
                            {"Annual &Rate? (%):", QStringLiteral("r:xyz")},
                            {"P&oints? (%):", QStringLiteral("r:3FF0")},
                            {"Preparer", QStringList{QStringLiteral("s:a"), QStringLiteral("b")}},
                            {"Tips", QStringLiteral("1")},
                            {"Reserved: ", QStringLiteral("q:2")}};
  {
    // Writes the damage straight through QSettings, bypassing the backend's own checks. The scope
    // ends the QSettings object before the backend reads these entries.
    QSettings raw(file, QSettings::IniFormat);
    for (const Damage& d : damages) {
      raw.setValue(group + QSettingsBackend::EncodeName(d.name), d.raw);
    }
  }
  for (const Damage& d : damages) {
    QVERIFY2(backend.ValueExists(kRoot, d.name), d.name);
    // A damaged value still exists but has type None, and every typed read gives nothing, whatever
    // type is asked for.
    QVERIFY2(backend.ValueType(kRoot, d.name) == SettingsValueType::None, d.name);
    QVERIFY2(!backend.ReadInteger(kRoot, d.name) && !backend.ReadBoolean(kRoot, d.name) &&
                 !backend.ReadReal(kRoot, d.name) && !backend.ReadString(kRoot, d.name),
             d.name);
  }
  const FixedSystemFacts facts("Owner", "", dir.filePath(QStringLiteral("data")).toStdString());
  SettingsStore store(backend, facts);
  // The store reads each damaged field as missing and falls back to its default. Run times was
  // written intact above, so it keeps its 5.
  QCOMPARE(store.ShowHints(), true);
  QCOMPARE(store.DefaultPaymentPeriod(), 5);
  QCOMPARE(store.DefaultCompounding(), 6);
  QCOMPARE(store.DefaultAnnualRate(), 0.0);
  QCOMPARE(store.Preparer(), std::string());
  QCOMPARE(store.Reserved(), 2);
  QCOMPARE(store.RunTimes(), 5);
}

void QSettingsBackendTest::damagedFileIsMovedAsideAndTheStoreStartsWithDefaults_data() {
  QTest::addColumn<QByteArray>("content");
  // The explicit length of 48 keeps the embedded NUL bytes, which would otherwise end the string
  // early.
  QTest::newRow("garbage bytes") << QByteArray(
      "\x00\xff\xfe[Gen\x01eral\n=%zz\n\x02\x03==\n[]\n\\\\\\%U12\n"
      "@Variant(\x00\x00\x00\x7f\n",
      48);
  // Well-formed INI that still counts as damaged, since it holds none of the expected layout.
  QTest::newRow("some other program's file") << QByteArray("[Window]\nwidth=640\n");
}

void QSettingsBackendTest::damagedFileIsMovedAsideAndTheStoreStartsWithDefaults() {
  QFETCH(QByteArray, content);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("settings.ini"));
  {
    QFile damaged(file);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // The file is written raw, so the backend meets these exact bytes when it opens.
    damaged.write(content);
  }
  const FixedSystemFacts facts("Owner", "", dir.filePath(QStringLiteral("data")).toStdString());
  {
    QSettingsBackend backend(file);
    QCOMPARE(backend.State(), QSettingsBackend::FileState::MovedDamagedFileAside);
    // The damaged file is moved to the same path with ".corrupt" appended, and the next check
    // confirms its bytes are unchanged.
    QCOMPARE(backend.DamagedFilePath(), file + QStringLiteral(".corrupt"));
    QFile aside(backend.DamagedFilePath());
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), content);

    SettingsStore store(backend, facts);
    QVERIFY(store.IsFirstRun());
    QCOMPARE(store.ShowHints(), true);
    QCOMPARE(store.DefaultCompounding(), 6);
    QCOMPARE(store.UserName(), std::string("Owner"));
    // Writes one value and shuts down, so the child process can check that the file started afresh
    // takes new values.
    store.SetDefaultCompounding(8);
    store.Shutdown();
  }
  QProcess reader;
  reader.start(SelfPath(), {QStringLiteral("--print-compounding"), file});
  QVERIFY(reader.waitForFinished(60000));
  // The expected output is in the helper's "state compounding runs" form: the file now opens Ok,
  // the compounding value is the 8 set above, and the run count is 1.
  QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()), QStringLiteral("ok 8 1"));
}

void QSettingsBackendTest::twoInstancesWritingAtOnceLoseNothing() {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("settings.ini"));
  constexpr int kEach = 40;
  QProcess first;
  QProcess second;
  // Both children are started before waiting on either, so they write into the same key at the
  // same time.
  first.start(SelfPath(),
              {QStringLiteral("--write-many"), file, QStringLiteral("A"), QString::number(kEach)});
  second.start(SelfPath(),
               {QStringLiteral("--write-many"), file, QStringLiteral("B"), QString::number(kEach)});
  QVERIFY(first.waitForFinished(120000));
  QVERIFY(second.waitForFinished(120000));
  QCOMPARE(first.exitCode(), 0);
  QCOMPARE(second.exitCode(), 0);

  QSettingsBackend backend(file);
  QCOMPARE(backend.State(), QSettingsBackend::FileState::Ok);
  QStringList missing;
  for (const char* prefix : {"A", "B"}) {
    for (int i = 0; i < kEach; ++i) {
      const std::string name = std::string(prefix) + " " + std::to_string(i);
      // An empty optional compares unequal to i, so a lost name is reported as missing along with
      // a wrong number.
      if (backend.ReadInteger(kRoot + "\\Loan Calculator", name) != i) {
        missing << QString::fromStdString(name);
      }
    }
  }
  QCOMPARE(missing, QStringList());
}

// A start writes its defaults in one go: nothing reaches the file until the
// outermost end, and then everything does, merged with what another
// instance wrote meanwhile; a backend closed while deferring writes too.
void QSettingsBackendTest::deferredChangesReachTheFileTogetherAndLoseNothing() {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("settings.ini"));
  const std::string key = kRoot + "\\Loan Calculator";
  {
    QSettingsBackend backend(file);
    backend.WriteInteger(key, "Before", 1);
    // A snapshot taken after the plain write, used below to show that only the other process
    // changed the file while commits were deferred.
    const QByteArray written = ReadBytes(file);
    backend.BeginDeferredCommits();
    // Deferral nests: two Begin calls need two End calls before anything is written.
    backend.BeginDeferredCommits();
    for (int i = 0; i < 50; ++i) {
      backend.WriteInteger(key, "Deferred " + std::to_string(i), i);
    }
    backend.WriteString(key, "Text", "deferred");
    backend.DeleteValue(key, "Before");
    // While commits are deferred, reads through this backend already see its own writes and
    // deletions.
    QCOMPARE(backend.ReadInteger(key, "Deferred 7"), std::optional<std::int32_t>(7));
    QCOMPARE(backend.ValueExists(key, "Before"), false);
    // Another instance (QSettings shares one file's state within a process).
    QProcess other;
    other.start(SelfPath(),
                {QStringLiteral("--write-many"), file, QStringLiteral("Other"), QStringLiteral("3")});
    // A separate process is needed because, as the comment above notes, QSettings in this process
    // shares this file's state, which would hide the real merge.
    QVERIFY(other.waitForFinished(60000));
    QCOMPARE(other.exitCode(), 0);
    backend.EndDeferredCommits();
    // The inner End leaves the file without any of this backend's deferred values.
    QCOMPARE(ReadBytes(file).contains("Deferred"), false);
    QVERIFY(ReadBytes(file) != written);  // the other instance's write
    // The outermost End writes everything at once, merged with the other process's values. The
    // reader below checks both sets and that "Before" stays deleted.
    backend.EndDeferredCommits();
  }
  {
    QSettingsBackend reader(file);
    QCOMPARE(reader.ReadInteger(key, "Deferred 49"), std::optional<std::int32_t>(49));
    QCOMPARE(reader.ReadString(key, "Text"), std::optional<std::string>("deferred"));
    QCOMPARE(reader.ReadInteger(key, "Other 2"), std::optional<std::int32_t>(2));
    QCOMPARE(reader.ValueExists(key, "Before"), false);
  }
  {
    // This backend is destroyed while still deferring, with no End call. The value written must
    // still reach the file.
    QSettingsBackend closing(file);
    closing.BeginDeferredCommits();
    closing.WriteInteger(key, "At close", 3);
  }
  QSettingsBackend reader(file);
  QCOMPARE(reader.ReadInteger(key, "At close"), std::optional<std::int32_t>(3));
}

void QSettingsBackendTest::damagedLinesLoseOnlyTheirOwnValues() {
  // What a write stopped by a power failure, or a bad disk, leaves: lines cut
  // short or run through with NUL bytes. Each damaged line loses its own value
  // (kept as a damaged value when its name is whole, so that its field falls
  // back to its default), every other value is kept, and a copy of the file
  // as found is kept for inspection.
  enum class Expect { Kept, Damaged, Missing };
  using Damage = std::function<QByteArray(const QByteArray& raw, std::map<std::string, Expect>& expect)>;
  // Every case damages the line of this probe, or the lines around it.
  const std::string middle = "probe-07";  // a value in the middle of the file
  struct Case {
    const char* name;
    Damage damage;
  };
  const Case cases[] = {
      {"cut short in the middle of a value",
       [&](const QByteArray& raw, std::map<std::string, Expect>& expect) {
         // The cut drops the last three bytes of the value and its line break, so "=s:probe-07"
         // becomes "=s:probe". The name is still whole, so this value counts as Damaged, and every
         // probe on a later line is lost.
         const LineSpan line = LineOf(raw, middle);
         for (const Probe& p : Probes()) {
           if (LineOf(raw, p.text).start > line.start) {
             expect[p.text] = Expect::Missing;  // gone with the rest of the file
           }
         }
         expect[middle] = Expect::Damaged;
         return raw.left(line.end - 3);
       }},
      {"cut short in the middle of a name",
       [&](const QByteArray& raw, std::map<std::string, Expect>& expect) {
         // Only five bytes of this line survive, so its name is cut. Nothing can be tied to a key,
         // and this probe and every later one are Missing, with none Damaged.
         const LineSpan line = LineOf(raw, middle);
         for (const Probe& p : Probes()) {
           if (LineOf(raw, p.text).start >= line.start) {
             expect[p.text] = Expect::Missing;
           }
         }
         return raw.left(line.start + 5);
       }},
      {"NUL bytes in a value",
       [&](const QByteArray& raw, std::map<std::string, Expect>& expect) {
         // Overwrites three bytes inside the value's text, keeping the file's length and line
         // breaks.
         const LineSpan line = LineOf(raw, middle);
         expect[middle] = Expect::Damaged;
         return QByteArray(raw).replace(line.end - 4, 3, QByteArray(3, '\0'));
       }},
      {"NUL bytes from a value into the next line",
       [&](const QByteArray& raw, std::map<std::string, Expect>& expect) {
         const LineSpan line = LineOf(raw, middle);
         // This is the line break ending the line that follows the middle probe.
         const qsizetype nextEnd = raw.indexOf('\n', line.end + 1);
         for (const Probe& p : Probes()) {
           if (LineOf(raw, p.text).end == nextEnd) {
             expect[p.text] = Expect::Missing;  // its line went with the damage
           }
         }
         expect[middle] = Expect::Damaged;
         // The 20 NULs run from four bytes before the value's line break, over the break itself,
         // and into the start of the next line. That line's probe therefore loses its name.
         return QByteArray(raw).replace(line.end - 4, 20, QByteArray(20, '\0'));
       }},
      // The repair is as long as the damaged file: QSettings must not keep
      // its reading of the damaged one.
      {"NUL bytes over the section line",
       [&](const QByteArray& raw, std::map<std::string, Expect>&) {
         // Ten bytes is exactly the length of "[Software]". With expect left empty, every probe
         // must still be kept.
         const qsizetype at = raw.indexOf("[Software]");
         return QByteArray(raw).replace(at, 10, QByteArray(10, '\0'));
       }},
      {"NUL bytes in the format line",
       [&](const QByteArray& raw, std::map<std::string, Expect>&) {
         // The offset of 8 lands on the digit after ".format=", the only byte replaced here.
         return QByteArray(raw).replace(raw.indexOf(".format=1") + 8, 1, QByteArray(1, '\0'));
       }},
      {"the file grown by NUL bytes",
       [&](const QByteArray& raw, std::map<std::string, Expect>&) { return raw + QByteArray(300, '\0'); }},
      {"a line that is no entry",
       [&](const QByteArray& raw, std::map<std::string, Expect>&) {
         // An extra line with no '=' before the middle probe must cost no value at all.
         return QByteArray(raw).insert(LineOf(raw, middle).start, "a line without an equals sign\n");
       }},
      {"a value that is no value",
       [&](const QByteArray& raw, std::map<std::string, Expect>& expect) {
         expect[middle] = Expect::Damaged;
         // Swaps the string payload for a real-typed one that must not read as a valid value. The
         // name is unchanged, so the value counts as Damaged.
         return QByteArray(raw).replace(QByteArray("=s:") + middle.c_str(), QByteArray("=r:3FF0"));
       }},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh directory, so no earlier ".corrupt" copy or repair carries
    // over between cases.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    {
      // The writer is destroyed at the end of this scope, so the raw bytes read next hold all nine
      // probes.
      QSettingsBackend writer(file);
      for (const Probe& p : Probes()) {
        writer.WriteString(p.key, p.name, p.text);
      }
    }
    const QByteArray raw = ReadBytes(file);
    std::map<std::string, Expect> expect;
    // Each case fills expect only for the probes it harms. Any probe left out is expected to be
    // Kept.
    const QByteArray damaged = c.damage(raw, expect);
    WriteBytes(file, damaged);
    int damagedCount = 0;
    for (const auto& [text, e] : expect) {
      damagedCount += e == Expect::Damaged ? 1 : 0;
    }

    // Run 0 finds the damage and repairs the file. Run 1 must then open the repaired file cleanly,
    // with no damaged values.
    for (int run = 0; run < 2; ++run) {  // the damage found, then the repaired file
      QSettingsBackend backend(file);
      const QString where = QStringLiteral("%1, run %2: ").arg(QLatin1String(c.name)).arg(run);
      QVERIFY2(backend.State() == (run == 0 ? QSettingsBackend::FileState::RepairedDamagedFile
                                            : QSettingsBackend::FileState::Ok),
               qPrintable(where + QStringLiteral("state")));
      QCOMPARE(backend.DamagedValueCount(), run == 0 ? damagedCount : 0);
      // In both runs the ".corrupt" copy holds the damaged bytes, so the second run does not
      // overwrite the first run's copy.
      QCOMPARE(ReadBytes(file + QStringLiteral(".corrupt")), damaged);
      for (const Probe& p : Probes()) {
        const Expect e = expect.contains(p.text) ? expect.at(p.text) : Expect::Kept;
        const QString what = where + QString::fromStdString(p.key + " | " + p.name);
        switch (e) {
          case Expect::Kept:
            QVERIFY2(backend.ReadString(p.key, p.name) == p.text, qPrintable(what + QStringLiteral(" lost")));
            break;
          case Expect::Damaged:
            // A value counts as Damaged only if it still exists and has type None.
            QVERIFY2(backend.ValueExists(p.key, p.name) &&
                         backend.ValueType(p.key, p.name) == SettingsValueType::None,
                     qPrintable(what + QStringLiteral(" not marked damaged")));
            break;
          case Expect::Missing:
            QVERIFY2(!backend.ValueExists(p.key, p.name), qPrintable(what + QStringLiteral(" still there")));
            break;
        }
      }
      // Nothing stray: no value lands in a key it did not belong to.
      QCOMPARE(backend.ValueNames("General"), std::vector<std::string>());
      // Only "Software" may remain at the top level, so pieces of damaged lines must not turn into
      // new top-level keys.
      QCOMPARE(backend.SubKeyNames(""), std::vector<std::string>{"Software"});
    }
  }
}

// The modes the test runs itself in.
static int RunHelperMode(const QStringList& args) {
  // args[0] is the program path, so args[1] is the mode and the rest are its arguments.
  if (args.size() == 3 && args[1] == QLatin1String("--verify-layout")) {
    QSettingsBackend backend(args[2]);
    const QStringList problems = VerifyLayout(backend);
    // Prints the problems joined by line breaks and without a trailing break, so the parent can
    // compare the output against an empty string.
    std::fputs(problems.join(QLatin1Char('\n')).toUtf8().constData(), stdout);
    return problems.isEmpty() ? 0 : 1;
  }
  if (args.size() == 3 && args[1] == QLatin1String("--print-compounding")) {
    QSettingsBackend backend(args[2]);
    // Empty facts are enough here, since only the file's values and State are printed.
    const FixedSystemFacts facts("", "", {});
    SettingsStore store(backend, facts);
    // State is read after the store has been created on the backend, and it is printed as "ok" or
    // "damaged".
    const bool ok = backend.State() == QSettingsBackend::FileState::Ok;
    std::printf("%s %d %d", ok ? "ok" : "damaged", store.DefaultCompounding(), store.RunTimes());
    return 0;
  }
  if (args.size() == 5 && args[1] == QLatin1String("--write-many")) {
    QSettingsBackend backend(args[2]);
    const std::string prefix = args[3].toStdString();
    // Each value is written with its own call, with no deferral, so every write goes through the
    // backend's normal commit while the other writer runs. A count that is not a number gives 0
    // from toInt, and then nothing is written.
    for (int i = 0; i < args[4].toInt(); ++i) {
      backend.WriteInteger(kRoot + "\\Loan Calculator", prefix + " " + std::to_string(i), i);
    }
    return 0;
  }
  // Any argument list that matches none of the modes above gives -1.
  return -1;
}

QUANDREL_GUI_TEST(QSettingsBackendTest);
QUANDREL_GUI_TEST_MODE(RunHelperMode);

#include "qsettings_backend_test.moc"
