/*
 * Owns the process-wide services and controls when the settings file is written. Writes are
 * deferred from construction until EndStartup, and Shutdown then flushes the store. Write failures
 * in both are caught and logged. A failure at start-up is remembered so that SettingsFileNotice
 * can report it, and TakeSettingsNotice hands out a non-empty notice at most once per object.
 */
#include "gui/shell/app_services.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "gui/platform/qt_locale_facts.h"

namespace quandrel {

namespace {

// The settings file, its writes held back until the start has ended.
std::unique_ptr<QSettingsBackend> OpenForStartup(const QString& settingsFile) {
  auto backend = std::make_unique<QSettingsBackend>(
      settingsFile.isEmpty() ? QSettingsBackend::DefaultFilePath() : settingsFile);
  // Deferral starts before the store is built, so the writes of the store's start-up sequence wait
  // until EndStartup.
  backend->BeginDeferredCommits();
  return backend;
}

QString CannotWriteNotice(const QString& filePath) {
  return QStringLiteral(
             "The settings file\n%1\ncannot be written. "
             "Settings changed in this session will not be kept.")
      .arg(filePath);
}

}  // namespace

// Members are initialised in the order they are declared, not the order of this list. So
// m_backend, m_fileSync and m_systemFacts exist before m_store uses them, and m_facts exists
// before m_masks. Reordering the fields in the header would break this.
AppServices::AppServices(const QString& settingsFile)
    : m_backend(OpenForStartup(settingsFile)),
      m_store(std::make_unique<SettingsStore>(*m_backend, m_systemFacts)),
      m_printerFont(std::make_unique<PrinterFont>(*m_store)),
      m_facts(InstallLocaleFacts()),
      m_masks(m_facts) {}

// The destructor runs Shutdown, so the settings are written even when the owner did not call it.
// Shutdown catches its own write errors.
AppServices::~AppServices() {
  Shutdown();
}

QString AppServices::DataFolder() {
  // An installation has bin/ and share/quandrel/ (under any prefix); the
  // build puts the program in bin/ and the shipped data in data/ beside it.
  const QDir program(QCoreApplication::applicationDirPath());
  const QString candidates[] = {
      program.filePath(QStringLiteral("../share/quandrel")),
      program.filePath(QStringLiteral("../data")),
      program.filePath(QStringLiteral("data")),
  };
  // The candidates are tried in order and the first existing folder wins. For example, a program
  // in /opt/q/bin with /opt/q/share/quandrel present gets that folder.
  for (const QString& candidate : candidates) {
    if (QFileInfo(candidate).isDir()) {
      return QDir::cleanPath(candidate);
    }
  }
  // When no candidate exists, the build's ../data path is still returned, so callers always get a
  // path and never an empty string.
  return QDir::cleanPath(candidates[1]);
}

QString AppServices::SettingsFileNotice() const {
  const QString reset = QStringLiteral("Some settings could not be read and were reset to their defaults.");
  // A failed start-up write comes before any file state, because it means this session's changes
  // are lost whatever state the file was in.
  if (m_startupWriteFailed) {
    return CannotWriteNotice(m_backend->FilePath());
  }
  switch (m_backend->State()) {
    case QSettingsBackend::FileState::MovedDamagedFileAside:
      return QStringLiteral(
                 "The settings file was damaged and has been moved to\n%1\n"
                 "Quandrel! starts with its default settings.")
          .arg(m_backend->DamagedFilePath());
    case QSettingsBackend::FileState::MemoryOnly:
      return CannotWriteNotice(m_backend->FilePath());
    case QSettingsBackend::FileState::NotAFile:
      return QStringLiteral(
                 "The settings file\n%1\nis not a file and was left as it is. "
                 "Quandrel! starts with its default settings; settings changed in this session will "
                 "not be kept.")
          .arg(m_backend->FilePath());
    case QSettingsBackend::FileState::RepairedDamagedFile:
      // When no damaged copy was kept, only the reset sentence is given.
      if (m_backend->DamagedFilePath().isEmpty()) {
        return reset;
      }
      return reset +
             QStringLiteral("\nThe damaged settings file was kept as\n%1").arg(m_backend->DamagedFilePath());
    case QSettingsBackend::FileState::Ok:
      break;
  }
  // Even with the file Ok, values dropped as damaged still produce the reset sentence. A count of
  // 0 gives the empty string, which means there is no notice.
  return m_store->DroppedValueCount() > 0 ? reset : QString();
}

QString AppServices::TakeSettingsNotice() {
  if (m_settingsNoticeGiven) {
    return {};
  }
  QString notice = SettingsFileNotice();
  // The flag is set only when a notice is returned. An empty result leaves a later call free to
  // report damage a calculator finds afterwards.
  m_settingsNoticeGiven = !notice.isEmpty();
  return notice;
}

void AppServices::EndStartup() {
  // A second call finds nothing deferred and writes nothing.
  try {
    m_backend->EndDeferredCommits();
  } catch (const std::exception& e) {
    // The failure is recorded for the notice instead of being thrown further, so start-up carries
    // on.
    m_startupWriteFailed = true;
    qWarning("Could not write the settings at start-up: %s", e.what());
  }
}

void AppServices::Shutdown() {
  // Writes any start-up changes still deferred first, in case EndStartup was never reached.
  EndStartup();
  try {
    m_store->Shutdown();
  } catch (const std::exception& e) {
    qWarning("Could not write the settings at exit: %s", e.what());
  }
}

}  // namespace quandrel
