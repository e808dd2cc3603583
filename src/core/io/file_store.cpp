#include "core/io/file_store.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>

#include "core/io/data_file_error.h"

namespace quandrel {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kTemporaryNameAttempts = 16;

std::string PathText(const fs::path& path) {
  return path.string();
}

[[noreturn]] void CannotWrite(const fs::path& path, const std::string& what) {
  throw EDataFileError(DataFileErrorKind::CannotWrite, PathText(path) + ": " + what);
}

// 64 bits of hex that differ between calls and between processes.
std::string UniqueSuffix() {
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t bits = counter.fetch_add(1) * 0x9E3779B97F4A7C15ull;
  bits ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    bits ^= (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(device());
  } catch (...) {
    // No entropy source: the counter and the clock still separate our own calls.
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(16, '0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = kHex[(bits >> (4 * i)) & 0xFu];
  }
  return text;
}

// As many links as Linux follows in one path before it gives up (ELOOP).
constexpr int kMostLinksFollowed = 40;

// The file that a save replaces: path itself, or the end of the chain of
// symbolic links that starts there, whether that file exists yet or not (a
// dangling link is saved through, creating its target). A relative link
// target is taken from the link's own folder. A chain that loops or is
// longer than the system follows is refused: the links stay, nothing is
// written.
fs::path ResolveTarget(const fs::path& path) {
  fs::path target = path;
  for (int followed = 0;; ++followed) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec))) {
      return target;
    }
    if (followed == kMostLinksFollowed) {
      CannotWrite(path, "its symbolic links lead round in a loop; nothing was written");
    }
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) {
      CannotWrite(path, "its symbolic link cannot be read: " + ec.message());
    }
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
}

fs::path FolderOf(const fs::path& target) {
  return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// A file the user may not write is not replaced behind their back: its
// owner's write permission is off (chmod a-w), or this user cannot open it
// for writing. Opening for update writes nothing and changes nothing.
void RefuseReadOnlyTarget(const fs::path& target) {
  std::error_code ec;
  const fs::file_status status = fs::status(target, ec);
  if (!fs::is_regular_file(status)) {
    return;  // a new file, or something the rename will refuse
  }
  bool writable = (status.permissions() & fs::perms::owner_write) != fs::perms::none;
  if (writable) {
    writable = FileHandle(std::fopen(target.string().c_str(), "r+b")) != nullptr;
  }
  if (!writable) {
    CannotWrite(target, "the file is read-only; it was left as it was");
  }
}

// A new temporary file in the target's folder, created exclusively: a name
// that is taken (a leftover of an earlier save, a link planted there) is
// neither written to nor followed, the next one is tried.
std::pair<fs::path, FileHandle> CreateTemporary(const fs::path& target, const TemporarySuffixes& suffixes) {
  const fs::path folder = FolderOf(target);
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    fs::path candidate = folder / ("." + target.filename().string() + "." + suffixes() + ".tmp");
    if (FileHandle file{std::fopen(candidate.string().c_str(), "wbx")}) {
      return {std::move(candidate), std::move(file)};
    }
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec))) {
      CannotWrite(target, "cannot create a temporary file in its folder");
    }
  }
  CannotWrite(target, "no free name for a temporary file");
}

// An output stream over a C file: the content writer's stream.
class CFileBuffer final : public std::streambuf {
 public:
  explicit CFileBuffer(std::FILE* file) : m_file(file) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
      return traits_type::not_eof(c);
    }
    return std::fputc(c, m_file) == EOF ? traits_type::eof() : c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    if (count <= 0) {
      return 0;  // an empty write may come with no buffer at all
    }
    return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<std::size_t>(count), m_file));
  }
  int sync() override { return std::fflush(m_file) == 0 ? 0 : -1; }

 private:
  std::FILE* m_file;
};

}  // namespace

std::vector<std::uint8_t> ReadWholeFile(const fs::path& path, std::size_t maxBytes) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    throw EDataFileError(DataFileErrorKind::FileNotFound, PathText(path));
  }
  if (!fs::is_regular_file(status)) {
    throw EDataFileError(DataFileErrorKind::CannotRead, PathText(path) + ": not a file");
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > maxBytes) {
    throw EDataFileError(DataFileErrorKind::FileTooLarge, PathText(path) + ": " + std::to_string(size) +
                                                              " bytes, at most " + std::to_string(maxBytes) +
                                                              " expected");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw EDataFileError(DataFileErrorKind::CannotRead, PathText(path) + ": cannot open");
  }
  // Read in chunks against the limit rather than trusting the size above: the
  // file may change between the two.
  std::vector<std::uint8_t> bytes;
  std::array<char, kReadChunk> chunk{};
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto count = static_cast<std::size_t>(in.gcount());
    if (count > maxBytes - bytes.size()) {
      throw EDataFileError(DataFileErrorKind::FileTooLarge,
                           PathText(path) + ": more than " + std::to_string(maxBytes) + " bytes");
    }
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
  }
  if (in.bad()) {
    throw EDataFileError(DataFileErrorKind::CannotRead, PathText(path) + ": read error");
  }
  return bytes;
}

void SaveFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes, const FileSync& sync) {
  const FileContentWriter write = [bytes](std::ostream& out) {
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  SaveFileAtomically(path, write, sync);
}

void SaveFileAtomically(const fs::path& path, const FileContentWriter& writeContent, const FileSync& sync) {
  SaveFileAtomically(path, writeContent, sync, &UniqueSuffix);
}

void SaveFileAtomically(const fs::path& path, const FileContentWriter& writeContent, const FileSync& sync,
                        const TemporarySuffixes& suffixes) {
  const fs::path target = ResolveTarget(path);
  RefuseReadOnlyTarget(target);
  auto [temporary, file] = CreateTemporary(target, suffixes);
  try {
    {
      CFileBuffer buffer(file.get());
      std::ostream out(&buffer);
      writeContent(out);
      out.flush();
      if (!out || std::ferror(file.get()) != 0) {
        CannotWrite(target, "writing the temporary file failed");
      }
    }
    if (std::fclose(file.release()) != 0) {
      CannotWrite(target, "closing the temporary file failed");
    }
    std::error_code ec;
    const fs::file_status old = fs::status(target, ec);
    if (fs::is_regular_file(old)) {
      fs::permissions(temporary, old.permissions(), fs::perm_options::replace, ec);  // best effort
    }
    // The data on the disk before the new name points at it: otherwise a
    // power failure can leave the target empty.
    if (const std::error_code synced = sync.SyncFile(temporary)) {
      CannotWrite(target, "the new file could not be written to the disk: " + synced.message());
    }
    fs::rename(temporary, target, ec);
    if (ec) {
      CannotWrite(target, "cannot replace the file: " + ec.message());
    }
  } catch (...) {
    file.reset();
    std::error_code ignored;
    fs::remove(temporary, ignored);  // our own file: created exclusively above
    throw;
  }
  if (const std::error_code synced = sync.SyncFolder(FolderOf(target))) {
    CannotWrite(target, "the file was replaced, but its folder could not be written to the disk: " +
                            synced.message());
  }
}

}  // namespace quandrel
