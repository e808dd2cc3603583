#pragma once

// FileSync with the operating system's fsync: a save's new file is on the
// disk before it is renamed over the old one, and the rename is on the disk
// once its folder is synced. A file system that cannot sync a folder (it
// answers EINVAL or ENOTSUP) counts as synced: there is nothing more to ask of
// it. On a system without POSIX calls nothing is synced.

#include "core/io/file_sync.h"

namespace quandrel {

class PosixFileSync final : public FileSync {
 public:
  std::error_code SyncFile(const std::filesystem::path& file) const override;
  std::error_code SyncFolder(const std::filesystem::path& folder) const override;
};

}  // namespace quandrel
