#pragma once

// Forcing written data to the disk. Standard C++ can write, flush and rename
// a file, but it cannot ask the operating system to put the bytes on the disk
// before it answers: after a power failure a file system may show a renamed
// file without its data. A save that must survive that asks a FileSync
// (implemented outside the core, see gui/platform/posix_file_sync.h) at two
// points: the new file before it is renamed over the old one, and the folder
// after the rename, so that the new name is on the disk too.

#include <filesystem>
#include <system_error>

namespace quandrel {

class FileSync {
 public:
  virtual ~FileSync() = default;
  // Returns once the file's data is on the disk; an error when it is not.
  virtual std::error_code SyncFile(const std::filesystem::path& file) const = 0;
  // Returns once the folder's entries (a rename in it) are on the disk.
  virtual std::error_code SyncFolder(const std::filesystem::path& folder) const = 0;
};

// Syncs nothing and always succeeds: what standard C++ alone can do. For the
// command-line runner and for tests that do not look at syncing.
const FileSync& NoFileSync();

}  // namespace quandrel
