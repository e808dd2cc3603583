/*
 * Supplies the do-nothing FileSync: both calls report success at once, and one static instance
 * serves every caller.
 */
#include "core/io/file_sync.h"

namespace quandrel {

namespace {

class NoSync final : public FileSync {
 public:
  std::error_code SyncFile(const std::filesystem::path&) const override { return {}; }
  std::error_code SyncFolder(const std::filesystem::path&) const override { return {}; }
};

}  // namespace

const FileSync& NoFileSync() {
  static const NoSync none;
  return none;
}

}  // namespace quandrel
