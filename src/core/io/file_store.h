#pragma once

// Whole-file reads and safe saves of data files.
//
// A save never writes over the previous file in place: the bytes go to a new
// temporary file in the target's folder, which is renamed over the target only
// when the whole write succeeded. If anything fails (the temporary cannot be
// created, a write fails, the content writer throws, the data cannot be put
// on the disk, the rename fails) the temporary is removed and the previous
// file is left exactly as it was.
//
// The temporary is created exclusively (fopen mode "x"): a file or a link
// that already has its name is never written to or followed; the next name
// is tried. A target the user may not write (its owner's write permission
// off, or not writable for this user) is refused, not replaced.
//
// What standard C++ can promise: the stream is flushed and closed, and each
// step's failure is seen. The rename replaces the target in one step (POSIX
// rename; on other systems the library's replacing move), so a reader sees
// the old file or the new one, never a mix. That the data has reached the
// disk before the rename, and the rename itself after it, needs the operating
// system: the save asks the FileSync it is given (file_sync.h), the new file
// before the rename and the folder after it. With the default, NoFileSync(),
// a power failure (not a program failure) may still leave the renamed file
// without its data.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "core/io/file_sync.h"

namespace quandrel {

// The whole file. Raises EDataFileError: FileNotFound when nothing is there,
// CannotRead for a folder or other non-file and for read errors, FileTooLarge
// when it holds more than maxBytes (the most a valid file of its kind can
// hold; this bounds what a damaged or foreign file can make us allocate).
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// Writes the content of the file to the stream. It may throw; the exception
// reaches the caller of SaveFileAtomically after the clean-up.
using FileContentWriter = std::function<void(std::ostream&)>;

// Replaces (or creates) the file at path with the bytes. Raises
// EDataFileError(CannotWrite) on failure, and for a read-only target, which
// is left as it is. A symbolic link at path is followed to the end of its
// chain (a relative target read from the link's folder): the file there is
// replaced, or created when the link dangles, and every link is kept; a chain
// that loops raises CannotWrite and writes nothing. The permissions of a replaced file are
// kept. `sync` puts the new file on the disk before the rename and the folder
// after it; a failure to sync the file fails the save (the old file stays),
// a failure to sync the folder is reported as CannotWrite although the file
// has been replaced.
void SaveFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                        const FileSync& sync = NoFileSync());
void SaveFileAtomically(const std::filesystem::path& path, const FileContentWriter& writeContent,
                        const FileSync& sync = NoFileSync());

// The random part of a temporary file's name (".<name>.<suffix>.tmp"); a
// name already taken is skipped. The saves above draw 64 random bits in hex;
// tests give fixed ones.
using TemporarySuffixes = std::function<std::string()>;
void SaveFileAtomically(const std::filesystem::path& path, const FileContentWriter& writeContent,
                        const FileSync& sync, const TemporarySuffixes& suffixes);

}  // namespace quandrel
