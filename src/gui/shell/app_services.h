#pragma once

// The process-wide objects, created once at start-up before any window and
// handed by reference to what needs them: the settings store with its file,
// the printer font, the locale facts, the masks and the disk sync of saves.

#include <QString>
#include <memory>

#include "core/calculator/calculator_model.h"
#include "core/foundation/locale_facts.h"
#include "core/foundation/masks.h"
#include "core/foundation/settings_store.h"
#include "core/report/printer_font.h"
#include "gui/platform/posix_file_sync.h"
#include "gui/platform/qsettings_backend.h"
#include "gui/platform/system_facts_qt.h"

namespace quandrel {

class AppServices {
 public:
  // Opens the settings file (the per-user one when the path is empty), runs
  // the settings start-up sequence, reads the printer font right after it
  // and reads the locale. What the start writes to the settings file waits
  // for EndStartup.
  explicit AppServices(const QString& settingsFile = QString());
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;
  ~AppServices();

  SettingsStore& Settings() { return *m_store; }
  PrinterFont& Font() { return *m_printerFont; }
  const LocaleFacts& Facts() const { return m_facts; }
  const FieldMasks& Masks() const { return m_masks; }
  const QSettingsBackend& Backend() const { return *m_backend; }
  // What every data-file save uses to put its file on the disk.
  const FileSync& DataFileSync() const { return m_fileSync; }
  // The services the calculator models are given.
  ModelServices Models() { return {Settings(), Masks(), Facts(), DataFileSync()}; }

  // The folder of the shipped data (tax tables, help, tips): "data" beside
  // the build's bin folder, or share/quandrel of an installation.
  static QString DataFolder();

  // A sentence for the user when the settings file could not be used as it
  // was (moved aside, repaired with a copy kept, or kept in memory only) or
  // when stored values were found damaged and reset (by the store at start,
  // or by a calculator loading its values); empty when all is well.
  QString SettingsFileNotice() const;
  // The notice the first time there is one, then empty: the user is told
  // once a run, at start-up or when a calculator opening finds damage.
  QString TakeSettingsNotice();

  // Writes what the start changed in the settings file in one go (a first
  // run writes every default); called once the main window exists. A
  // failure to write becomes the settings notice.
  void EndStartup();

  // Counts the run; called once after every window is gone. A failure to
  // write is reported, never thrown.
  void Shutdown();

 private:
  std::unique_ptr<QSettingsBackend> m_backend;
  PosixFileSync m_fileSync;
  bool m_settingsNoticeGiven = false;
  bool m_startupWriteFailed = false;
  SystemFactsQt m_systemFacts;
  std::unique_ptr<SettingsStore> m_store;
  std::unique_ptr<PrinterFont> m_printerFont;
  LocaleFacts m_facts;
  FieldMasks m_masks;
};

}  // namespace quandrel
