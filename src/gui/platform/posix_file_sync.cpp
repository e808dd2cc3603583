#include "gui/platform/posix_file_sync.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace quandrel {

namespace {

#if defined(Q_OS_UNIX)
std::error_code SyncPath(const std::filesystem::path& path, int flags) {
  int descriptor = -1;
  do {
    descriptor = ::open(path.c_str(), flags | O_RDONLY | O_CLOEXEC);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    return {errno, std::generic_category()};
  }
  int result = 0;
  do {
    result = ::fsync(descriptor);
  } while (result != 0 && errno == EINTR);
  const int error = result != 0 ? errno : 0;
  ::close(descriptor);
  if (error == 0 || error == EINVAL || error == ENOTSUP) {
    return {};  // synced, or a file system with nothing to sync
  }
  return {error, std::generic_category()};
}
#endif

}  // namespace

std::error_code PosixFileSync::SyncFile(const std::filesystem::path& file) const {
#if defined(Q_OS_UNIX)
  return SyncPath(file, 0);
#else
  (void)file;
  return {};
#endif
}

std::error_code PosixFileSync::SyncFolder(const std::filesystem::path& folder) const {
#if defined(Q_OS_UNIX)
  return SyncPath(folder, O_DIRECTORY);
#else
  (void)folder;
  return {};
#endif
}

}  // namespace quandrel
