/*
 * Keeps the data folder the program names in a static guarded by a mutex. While none is named, it
 * looks beside the executable for a folder holding auto.bin, and falls back to the executable's
 * own folder.
 */
#include "core/io/shipped_data_folder.h"

#include <mutex>
#include <system_error>

namespace quandrel {
namespace {

std::mutex& FolderMutex() {
  static std::mutex mutex;
  return mutex;
}

std::filesystem::path& NamedFolder() {
  static std::filesystem::path folder;
  return folder;
}

// The running program's folder, where the system tells it (Linux); empty
// elsewhere.
std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace

void SetShippedDataFolder(const std::filesystem::path& folder) {
  const std::lock_guard lock(FolderMutex());
  NamedFolder() = folder;
}

std::filesystem::path ShippedDataFolder() {
  {
    const std::lock_guard lock(FolderMutex());
    // The lock covers only the read of the named folder; the search below touches no shared state.
    if (!NamedFolder().empty()) {
      return NamedFolder();
    }
  }
  const std::filesystem::path program = ExecutableFolder();
  if (program.empty()) {
    return {};
  }
  const std::filesystem::path candidates[] = {program / ".." / "share" / "quandrel", program / ".." / "data"};
  for (const std::filesystem::path& candidate : candidates) {
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate / kAutoBinFileName, error)) {
      return candidate.lexically_normal();
    }
  }
  // Neither candidate holds auto.bin, so the executable's folder is returned as it is.
  return program;
}

}  // namespace quandrel
