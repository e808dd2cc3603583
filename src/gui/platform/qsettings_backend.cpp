#include "gui/platform/qsettings_backend.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <limits>

namespace quandrel {

namespace {

const QString kKeyMarker = QStringLiteral(".key");
const QString kFormatEntry = QStringLiteral(".format");
const QString kUnnamedEntry = QStringLiteral(".default");
constexpr int kFormatVersion = 1;

bool IsPlainNameByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

int HexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') {
    return u - '0';
  }
  if (u >= 'A' && u <= 'F') {
    return u - 'A' + 10;
  }
  if (u >= 'a' && u <= 'f') {
    return u - 'a' + 10;
  }
  return -1;
}

QString Joined(const QString& group, const QString& entry) {
  return group.isEmpty() ? entry : group + QLatin1Char('/') + entry;
}

QString EntryName(std::string_view name) {
  return name.empty() ? kUnnamedEntry : QSettingsBackend::EncodeName(name);
}

std::optional<std::string> NameOfEntry(const QString& entry) {
  if (entry == kUnnamedEntry) {
    return std::string();
  }
  return QSettingsBackend::DecodeName(entry);
}

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<std::int32_t> ParseInteger(const QString& payload) {
  bool ok = false;
  const qlonglong value = payload.toLongLong(&ok, 10);
  if (!ok || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::optional<bool> ParseBoolean(const QString& payload) {
  if (payload == QLatin1String("1")) {
    return true;
  }
  if (payload == QLatin1String("0")) {
    return false;
  }
  return std::nullopt;
}

std::optional<double> ParseReal(const QString& payload) {
  if (payload.size() != 16) {
    return std::nullopt;
  }
  std::uint64_t bits = 0;
  for (const QChar c : payload) {
    const int digit = HexValue(c);
    if (digit < 0) {
      return std::nullopt;
    }
    bits = bits << 4 | static_cast<std::uint64_t>(digit);
  }
  return std::bit_cast<double>(bits);
}

// --- Damaged lines -------------------------------------------------------------
//
// QSettings reads what it can of a damaged file without a word: a line cut
// short or run through with NUL bytes (a write that a power failure stopped)
// becomes a value with part of its text, or vanishes into the line before.
// Before QSettings sees the file, its lines are checked:
//   - a line with a NUL byte, the last line when the file does not end with a
//     line break (cut short), and a line that is neither blank, a comment, a
//     "[section]" nor "name=value" are damaged;
//   - a damaged entry whose name is whole (the text before the damage holds
//     "name=") stays as "name=d:", the mark of a damaged value, so that its
//     field falls back to its default as for any other damaged value; a
//     damaged line without a whole name is dropped;
//   - every whole line stays as it was. QSettings writes the hive as two
//     sections: [General] with only ".format", and [Software] with every key
//     and value under its whole path, one per line, so a line does not depend
//     on the lines around it. The one line whose loss would move others is
//     "[Software]" itself: entries found in [General] after a damaged line
//     (other than ".format") mean it was lost, and it is put back.

constexpr char kDamagedMark[] = "d:";
constexpr char kValuesSection[] = "[Software]";

bool IsBlankLine(const QByteArray& line) {
  return line.trimmed().isEmpty();
}

bool IsCommentLine(const QByteArray& line) {
  const QByteArray text = line.trimmed();
  return text.startsWith(';') || text.startsWith('#');
}

bool IsSectionLine(const QByteArray& line) {
  return line.trimmed().startsWith('[');
}

// The name of a "name=value" line; empty for any other line.
QByteArray EntryNameOf(const QByteArray& line) {
  const qsizetype equals = line.indexOf('=');
  return equals > 0 && !IsSectionLine(line) ? line.left(equals).trimmed() : QByteArray();
}

// The bookkeeping entries of every key and of the file are not values.
bool IsValueEntry(const QByteArray& name) {
  return !name.isEmpty() && name != ".key" && name != ".format";
}

struct LineRepair {
  QByteArray text;  // the file with its damaged lines marked or dropped
  bool changed = false;
  int damagedValues = 0;  // entries marked damaged
};

LineRepair RepairLines(const QByteArray& raw) {
  LineRepair repair;
  const bool cutShort = !raw.isEmpty() && !raw.endsWith('\n');
  QList<QByteArray> lines = raw.split('\n');
  if (!cutShort) {
    lines.removeLast();  // what follows the final line break
  }
  QByteArray section;  // none yet: QSettings reads such entries as [General]'s
  bool afterDamage = false;
  auto keepEntry = [&](const QByteArray& text, const QByteArray& name) {
    const bool inGeneral = section.isEmpty() || section == "[General]";
    if (afterDamage && inGeneral && name != ".format") {
      repair.text += QByteArray(kValuesSection) + '\n';  // lost with the damage
      section = kValuesSection;
    }
    repair.text += text + '\n';
  };
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    const qsizetype nul = line.indexOf('\0');
    const bool whole = nul < 0 && !(cutShort && i + 1 == lines.size());
    if (whole && (IsBlankLine(line) || IsCommentLine(line))) {
      repair.text += line + '\n';
      continue;
    }
    if (whole && IsSectionLine(line)) {
      section = line.trimmed();
      repair.text += line + '\n';
      continue;
    }
    const QByteArray name = EntryNameOf(whole ? line : line.left(nul < 0 ? line.size() : nul));
    if (whole && !name.isEmpty()) {
      keepEntry(line, name);
      continue;
    }
    repair.changed = true;
    if (IsValueEntry(name)) {
      ++repair.damagedValues;
      keepEntry(name + '=' + kDamagedMark, name);
    }
    afterDamage = true;
  }
  return repair;
}

// What is at the settings path, looked at with lstat and stat, which never
// open it.
enum class EntryKind {
  FileOrNothing,  // a file, a link to one, a dangling link (its target is made) or nothing
  LinkOrFolder,   // a folder, or a link to anything but a file, or one that loops
  SpecialFile,    // a FIFO, a device or a socket
};

EntryKind KindOfEntry(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat own {};
  if (::lstat(name.constData(), &own) != 0 || S_ISREG(own.st_mode)) {
    return EntryKind::FileOrNothing;  // nothing there, or a place QSettings reports on itself
  }
  if (S_ISDIR(own.st_mode)) {
    return EntryKind::LinkOrFolder;
  }
  if (!S_ISLNK(own.st_mode)) {
    return EntryKind::SpecialFile;
  }
  struct stat target {};
  if (::stat(name.constData(), &target) != 0) {
    return errno == ENOENT ? EntryKind::FileOrNothing : EntryKind::LinkOrFolder;
  }
  return S_ISREG(target.st_mode) ? EntryKind::FileOrNothing : EntryKind::LinkOrFolder;
}

}  // namespace

QString QSettingsBackend::EncodeName(std::string_view name) {
  static const char kHex[] = "0123456789ABCDEF";
  QString encoded;
  encoded.reserve(static_cast<qsizetype>(name.size()));
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    const bool innerBlank = c == ' ' && i != 0 && i + 1 != name.size();
    if (IsPlainNameByte(c) || innerBlank) {
      encoded += QLatin1Char(static_cast<char>(c));
    } else {
      encoded += QLatin1Char('%');
      encoded += QLatin1Char(kHex[c >> 4]);
      encoded += QLatin1Char(kHex[c & 0x0F]);
    }
  }
  return encoded;
}

std::optional<std::string> QSettingsBackend::DecodeName(const QString& encoded) {
  if (encoded.isEmpty()) {
    return std::nullopt;
  }
  std::string name;
  name.reserve(static_cast<std::size_t>(encoded.size()));
  for (qsizetype i = 0; i < encoded.size(); ++i) {
    const QChar c = encoded[i];
    if (c == QLatin1Char('%')) {
      if (i + 2 >= encoded.size()) {
        return std::nullopt;
      }
      const int high = HexValue(encoded[i + 1]);
      const int low = HexValue(encoded[i + 2]);
      if (high < 0 || low < 0) {
        return std::nullopt;
      }
      name += static_cast<char>(high * 16 + low);
      i += 2;
    } else if (c.unicode() < 0x80 &&
               (IsPlainNameByte(static_cast<unsigned char>(c.unicode())) || c == QLatin1Char(' '))) {
      name += static_cast<char>(c.unicode());
    } else {
      return std::nullopt;
    }
  }
  return name;
}

QString QSettingsBackend::DefaultFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
         QStringLiteral("/settings.ini");
}

QSettingsBackend::QSettingsBackend(const QString& filePath)
    : m_filePath(QFileInfo(filePath).absoluteFilePath()) {
  QDir().mkpath(QFileInfo(m_filePath).absolutePath());
  // Looked at before anything opens it: QSettings would wait for ever on a
  // FIFO without a writer, and read a link to /dev/zero without end.
  switch (KindOfEntry(m_filePath)) {
    case EntryKind::FileOrNothing:
      break;
    case EntryKind::LinkOrFolder:
      // Damaged as a file that is not ours is, and moved aside unopened.
      if (!MoveDamagedFileAside()) {
        RunOnMemory();
        return;
      }
      break;
    case EntryKind::SpecialFile:
      // Nothing of it could be kept for inspection, and a FIFO or a device
      // there was put there by someone: left alone, never opened or written.
      m_state = FileState::NotAFile;
      m_memory = std::make_unique<MemorySettingsBackend>();
      return;
  }
  if (!OpenFile()) {
    // Not a settings file of ours: moved aside whole.
    m_settings.reset();
    if (!MoveDamagedFileAside() || !OpenFile()) {
      RunOnMemory();
      return;
    }
  } else if (!RepairDamagedFile()) {
    // Damaged lines, but neither a copy nor the repaired file could be
    // written: nothing is changed on disk, the run keeps its settings in
    // memory.
    RunOnMemory();
    return;
  }
  if (!m_settings->contains(kFormatEntry)) {
    m_settings->setValue(kFormatEntry, kFormatVersion);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
      // A new file in a folder that cannot be written: run on memory.
      RunOnMemory();
    }
  }
}

QSettingsBackend::~QSettingsBackend() {
  // Changes still deferred reach the file now; there is no one to tell if
  // they cannot.
  if (m_commitPending && m_settings) {
    m_settings->sync();
  }
}

bool QSettingsBackend::OpenFile() {
  m_settings = std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
  return !FileLooksDamaged();
}

bool QSettingsBackend::MoveDamagedFileAside() {
  const QString aside = m_filePath + QStringLiteral(".corrupt");
  QFile::remove(aside);
  // rename(2) moves the entry itself (a link, not what it points to) and
  // never falls back to copying, which QFile::rename would do: a copy of a
  // link to /dev/zero would never end.
  if (std::rename(QFile::encodeName(m_filePath).constData(), QFile::encodeName(aside).constData()) != 0) {
    return false;
  }
  m_damagedFilePath = aside;
  m_state = FileState::MovedDamagedFileAside;
  return true;
}

void QSettingsBackend::RunOnMemory() {
  m_settings.reset();
  m_state = FileState::MemoryOnly;
  m_memory = std::make_unique<MemorySettingsBackend>();
}

bool QSettingsBackend::RepairDamagedFile() {
  // The lock QSettings takes while it syncs: another instance does not
  // write the file while it is being repaired.
  QLockFile lock(m_filePath + QStringLiteral(".lock"));
  lock.lock();
  QFile file(m_filePath);
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
    return true;  // nothing there yet
  }
  const QByteArray raw = file.readAll();
  file.close();
  const QString aside = m_filePath + QStringLiteral(".corrupt");
  auto keepCopy = [&] {
    QSaveFile copy(aside);
    return copy.open(QIODevice::WriteOnly) && copy.write(raw) == raw.size() && copy.commit();
  };

  LineRepair repair = RepairLines(raw);
  if (repair.changed) {
    if (!keepCopy()) {
      return false;
    }
    m_damagedFilePath = aside;
    // QSettings keeps what it read of a file and reads it again only when
    // its size or time changed; a repair of the same size written within
    // the same millisecond would leave the damaged reading in place (a lost
    // "[Software]" line put back is exactly as long as the line dropped). A
    // blank line makes the size differ.
    if (repair.text.size() == raw.size()) {
      repair.text += '\n';
    }
    m_settings.reset();  // nothing holds the damaged reading
    QSaveFile repaired(m_filePath);
    if (!repaired.open(QIODevice::WriteOnly) || repaired.write(repair.text) != repair.text.size() ||
        !repaired.commit()) {
      return false;
    }
    lock.unlock();  // QSettings takes it itself
    // A ".format" line lost with the damage is put back by the caller: the
    // file was ours when it was opened.
    m_settings = std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
    if (m_settings->status() != QSettings::NoError) {
      return false;
    }
  }
  lock.unlock();
  // Whole lines whose values are no value of ours ("r:12", "i:6x", a list):
  // marked damaged too, so that the next start finds a sound file.
  const QStringList undecodable = UndecodableValues();
  if (!undecodable.isEmpty()) {
    if (m_damagedFilePath.isEmpty()) {
      if (!keepCopy()) {
        return false;
      }
      m_damagedFilePath = aside;
    }
    for (const QString& key : undecodable) {
      m_settings->setValue(key, QString::fromLatin1(kDamagedMark));
    }
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
      return false;
    }
  }
  m_damagedValueCount = repair.damagedValues + static_cast<int>(undecodable.size());
  if (repair.changed || !undecodable.isEmpty()) {
    m_state = FileState::RepairedDamagedFile;
  }
  return true;
}

QStringList QSettingsBackend::UndecodableValues() const {
  QStringList keys;
  for (const QString& key : m_settings->allKeys()) {
    const QString entry = key.section(QLatin1Char('/'), -1);
    if (entry == kKeyMarker || entry == kFormatEntry) {
      continue;
    }
    const QVariant raw = m_settings->value(key);
    if (raw.typeId() == QMetaType::QString && raw.toString().startsWith(QLatin1String(kDamagedMark))) {
      continue;  // marked already, at an earlier start
    }
    if (!Decodes(Parse(raw))) {
      keys << key;
    }
  }
  return keys;
}

QSettingsBackend::Stored QSettingsBackend::Parse(const QVariant& raw) {
  if (raw.typeId() != QMetaType::QString) {
    return {};
  }
  const QString text = raw.toString();
  if (text.size() < 2 || text[1] != QLatin1Char(':')) {
    return {};
  }
  const QString payload = text.mid(2);
  switch (text[0].unicode()) {
    case 'i':
      return {SettingsValueType::Integer, payload};
    case 'b':
      return {SettingsValueType::Boolean, payload};
    case 'r':
      return {SettingsValueType::Real, payload};
    case 's':
      return {SettingsValueType::String, payload};
    default:
      return {};  // "d:" (damaged) among them
  }
}

bool QSettingsBackend::Decodes(const Stored& stored) {
  switch (stored.type) {
    case SettingsValueType::Integer:
      return ParseInteger(stored.payload).has_value();
    case SettingsValueType::Boolean:
      return ParseBoolean(stored.payload).has_value();
    case SettingsValueType::Real:
      return ParseReal(stored.payload).has_value();
    case SettingsValueType::String:
      return true;
    case SettingsValueType::None:
      break;
  }
  return false;
}

bool QSettingsBackend::FileLooksDamaged() const {
  if (m_settings->status() != QSettings::NoError) {
    return true;
  }
  const QFileInfo info(m_filePath);
  return info.exists() && info.size() > 0 && !m_settings->contains(kFormatEntry);
}

void QSettingsBackend::BeginDeferredCommits() {
  ++m_deferredCommits;
}

void QSettingsBackend::EndDeferredCommits() {
  if (m_deferredCommits == 0 || --m_deferredCommits > 0 || !m_commitPending) {
    return;
  }
  m_commitPending = false;
  Commit();
}

void QSettingsBackend::Refresh() const {
  if (m_deferredCommits == 0) {
    m_settings->sync();
  }
}

void QSettingsBackend::Commit() {
  if (m_deferredCommits > 0) {
    m_commitPending = true;
    return;
  }
  m_settings->sync();
  if (m_settings->status() == QSettings::AccessError) {
    throw ESettingsError("The settings file \"" + m_filePath.toStdString() + "\" could not be written.");
  }
}

QStringList QSettingsBackend::ChildGroups(const QString& group) const {
  if (group.isEmpty()) {
    return m_settings->childGroups();
  }
  m_settings->beginGroup(group);
  QStringList groups = m_settings->childGroups();
  m_settings->endGroup();
  return groups;
}

QStringList QSettingsBackend::ChildKeys(const QString& group) const {
  if (group.isEmpty()) {
    return m_settings->childKeys();
  }
  m_settings->beginGroup(group);
  QStringList keys = m_settings->childKeys();
  m_settings->endGroup();
  return keys;
}

std::optional<QString> QSettingsBackend::FindGroup(std::string_view key) const {
  QString group;
  for (const std::string& part : settings_path::Split(key)) {
    std::optional<QString> found;
    for (const QString& child : ChildGroups(group)) {
      const std::optional<std::string> name = DecodeName(child);
      if (name && settings_path::SameName(*name, part)) {
        found = child;
        break;
      }
    }
    if (!found) {
      return std::nullopt;
    }
    group = Joined(group, *found);
  }
  return group;
}

QString QSettingsBackend::MakeGroup(std::string_view key) {
  QString group;
  for (const std::string& part : settings_path::Split(key)) {
    std::optional<QString> found;
    for (const QString& child : ChildGroups(group)) {
      const std::optional<std::string> name = DecodeName(child);
      if (name && settings_path::SameName(*name, part)) {
        found = child;
        break;
      }
    }
    group = Joined(group, found ? *found : EncodeName(part));
    if (!m_settings->contains(Joined(group, kKeyMarker))) {
      m_settings->setValue(Joined(group, kKeyMarker), 1);
    }
  }
  return group;
}

std::optional<QString> QSettingsBackend::FindEntry(const QString& group, std::string_view name) const {
  for (const QString& entry : ChildKeys(group)) {
    const std::optional<std::string> decoded = NameOfEntry(entry);
    if (decoded && settings_path::SameName(*decoded, name)) {
      return entry;
    }
  }
  return std::nullopt;
}

QSettingsBackend::Stored QSettingsBackend::ReadStored(std::string_view key, std::string_view name) const {
  Refresh();
  const std::optional<QString> group = FindGroup(key);
  if (!group) {
    return {};
  }
  const std::optional<QString> entry = FindEntry(*group, name);
  if (!entry) {
    return {};
  }
  return Parse(m_settings->value(Joined(*group, *entry)));
}

void QSettingsBackend::WriteStored(std::string_view key, std::string_view name, const QString& text) {
  Refresh();
  const QString group = MakeGroup(key);
  const QString entry = FindEntry(group, name).value_or(EntryName(name));
  m_settings->setValue(Joined(group, entry), text);
  Commit();
}

bool QSettingsBackend::KeyExists(std::string_view key) const {
  if (m_memory) {
    return m_memory->KeyExists(key);
  }
  Refresh();
  return FindGroup(key).has_value();
}

void QSettingsBackend::CreateKey(std::string_view key) {
  if (m_memory) {
    m_memory->CreateKey(key);
    return;
  }
  Refresh();
  if (!FindGroup(key)) {
    MakeGroup(key);
    Commit();
  }
}

void QSettingsBackend::DeleteKey(std::string_view key) {
  if (m_memory) {
    m_memory->DeleteKey(key);
    return;
  }
  Refresh();
  const std::optional<QString> group = FindGroup(key);
  if (!group || group->isEmpty()) {
    return;  // missing, or the hive itself
  }
  m_settings->remove(*group);
  Commit();
}

std::vector<std::string> QSettingsBackend::SubKeyNames(std::string_view key) const {
  if (m_memory) {
    return m_memory->SubKeyNames(key);
  }
  Refresh();
  std::vector<std::string> names;
  if (const std::optional<QString> group = FindGroup(key)) {
    for (const QString& child : ChildGroups(*group)) {
      if (std::optional<std::string> name = DecodeName(child)) {
        names.push_back(std::move(*name));
      }
    }
  }
  return names;
}

std::vector<std::string> QSettingsBackend::ValueNames(std::string_view key) const {
  if (m_memory) {
    return m_memory->ValueNames(key);
  }
  Refresh();
  std::vector<std::string> names;
  if (const std::optional<QString> group = FindGroup(key)) {
    for (const QString& entry : ChildKeys(*group)) {
      if (std::optional<std::string> name = NameOfEntry(entry)) {
        names.push_back(std::move(*name));
      }
    }
  }
  return names;
}

bool QSettingsBackend::ValueExists(std::string_view key, std::string_view name) const {
  if (m_memory) {
    return m_memory->ValueExists(key, name);
  }
  Refresh();
  const std::optional<QString> group = FindGroup(key);
  return group && FindEntry(*group, name).has_value();
}

SettingsValueType QSettingsBackend::ValueType(std::string_view key, std::string_view name) const {
  if (m_memory) {
    return m_memory->ValueType(key, name);
  }
  const Stored stored = ReadStored(key, name);
  return Decodes(stored) ? stored.type : SettingsValueType::None;
}

void QSettingsBackend::DeleteValue(std::string_view key, std::string_view name) {
  if (m_memory) {
    m_memory->DeleteValue(key, name);
    return;
  }
  Refresh();
  const std::optional<QString> group = FindGroup(key);
  if (!group) {
    return;
  }
  if (const std::optional<QString> entry = FindEntry(*group, name)) {
    m_settings->remove(Joined(*group, *entry));
    Commit();
  }
}

std::optional<std::int32_t> QSettingsBackend::ReadInteger(std::string_view key, std::string_view name) const {
  if (m_memory) {
    return m_memory->ReadInteger(key, name);
  }
  const Stored stored = ReadStored(key, name);
  if (stored.type == SettingsValueType::Boolean) {
    const std::optional<bool> b = ReadBoolean(key, name);
    return b ? std::optional<std::int32_t>(*b ? 1 : 0) : std::nullopt;
  }
  if (stored.type != SettingsValueType::Integer) {
    return std::nullopt;
  }
  return ParseInteger(stored.payload);
}

std::optional<bool> QSettingsBackend::ReadBoolean(std::string_view key, std::string_view name) const {
  if (m_memory) {
    return m_memory->ReadBoolean(key, name);
  }
  const Stored stored = ReadStored(key, name);
  if (stored.type == SettingsValueType::Integer) {
    const std::optional<std::int32_t> i = ReadInteger(key, name);
    return i ? std::optional<bool>(*i != 0) : std::nullopt;
  }
  if (stored.type != SettingsValueType::Boolean) {
    return std::nullopt;
  }
  return ParseBoolean(stored.payload);
}

std::optional<double> QSettingsBackend::ReadReal(std::string_view key, std::string_view name) const {
  if (m_memory) {
    return m_memory->ReadReal(key, name);
  }
  const Stored stored = ReadStored(key, name);
  if (stored.type != SettingsValueType::Real) {
    return std::nullopt;
  }
  return ParseReal(stored.payload);
}

std::optional<std::string> QSettingsBackend::ReadString(std::string_view key, std::string_view name) const {
  if (m_memory) {
    return m_memory->ReadString(key, name);
  }
  const Stored stored = ReadStored(key, name);
  if (stored.type != SettingsValueType::String) {
    return std::nullopt;
  }
  return stored.payload.toStdString();
}

void QSettingsBackend::WriteInteger(std::string_view key, std::string_view name, std::int32_t value) {
  if (m_memory) {
    m_memory->WriteInteger(key, name, value);
    return;
  }
  WriteStored(key, name, QStringLiteral("i:") + QString::number(value));
}

void QSettingsBackend::WriteBoolean(std::string_view key, std::string_view name, bool value) {
  if (m_memory) {
    m_memory->WriteBoolean(key, name, value);
    return;
  }
  WriteStored(key, name, value ? QStringLiteral("b:1") : QStringLiteral("b:0"));
}

void QSettingsBackend::WriteReal(std::string_view key, std::string_view name, double value) {
  if (m_memory) {
    m_memory->WriteReal(key, name, value);
    return;
  }
  const auto bits = std::bit_cast<std::uint64_t>(value);
  WriteStored(key, name,
              QStringLiteral("r:") + QStringLiteral("%1").arg(bits, 16, 16, QLatin1Char('0')).toUpper());
}

void QSettingsBackend::WriteString(std::string_view key, std::string_view name, std::string_view value) {
  if (m_memory) {
    m_memory->WriteString(key, name, value);
    return;
  }
  WriteStored(key, name, QStringLiteral("s:") + ToQString(value));
}

}  // namespace quandrel
