#pragma once

// The loading pattern of every data file: parse the whole image into
// temporaries, and replace the model's state only when everything was read.
//
//   LoadInto(m_image, ReadWholeFile(path, kMaxBytes), [](BinaryReader& r) {
//     CheckDataFileHeader(r, "npv", {{1, 1}});
//     NpvImage parsed;
//     parsed.rows.resize(r.ReadCount(kRowSize));  // checked before allocating
//     ...                                          // every field
//     return parsed;
//   });
//
// If the parse throws (any EDataFileError, or the caller's own validation),
// the target is untouched. The commit is a move assignment, which must not
// throw, so the target is never half replaced.

#include <cstdint>
#include <filesystem>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/io/binary_reader.h"
#include "core/io/data_file_error.h"
#include "core/io/file_store.h"

namespace quandrel {

enum class TrailingBytes {
  Reject,  // the layout ends the file: left-over bytes are a damaged file
  Ignore,  // the layout allows (or an older writer left) bytes after its end
};

// Runs parse(BinaryReader&) over the bytes and returns its result; with
// TrailingBytes::Reject, raises EDataFileError(TrailingBytes) unless the parse
// consumed every byte.
template <class Parse>
auto ParseDataFile(std::span<const std::uint8_t> bytes, Parse&& parse,
                   TrailingBytes trailing = TrailingBytes::Reject) {
  BinaryReader reader(bytes);
  auto result = std::forward<Parse>(parse)(reader);
  if (trailing == TrailingBytes::Reject) {
    reader.ExpectEnd();
  }
  return result;
}

// Parses into a temporary and moves it into target only on success.
template <class Target, class Parse>
void LoadInto(Target& target, std::span<const std::uint8_t> bytes, Parse&& parse,
              TrailingBytes trailing = TrailingBytes::Reject) {
  static_assert(std::is_nothrow_move_assignable_v<Target>,
                "the commit of a load must not throw, or a failure could leave the target half replaced");
  Target parsed = ParseDataFile(bytes, std::forward<Parse>(parse), trailing);
  target = std::move(parsed);
}

}  // namespace quandrel

namespace quandrel {

// A calculator's reading of its files: a fault of the bytes (damaged, too
// large, trailing bytes) becomes the calculator's numbered error, which
// `raise` throws; a missing or unreadable file stays an EDataFileError.
template <class Raise>
std::vector<std::uint8_t> ReadCalculatorFile(const std::filesystem::path& path, std::size_t maxBytes,
                                             Raise&& raise) {
  try {
    return ReadWholeFile(path, maxBytes);
  } catch (const EDataFileError& e) {
    if (e.IsFileContent()) {
      std::forward<Raise>(raise)();
    }
    throw;
  }
}

template <class Parse, class Raise>
auto ParseCalculatorFile(std::span<const std::uint8_t> bytes, Parse&& parse, Raise&& raise,
                         TrailingBytes trailing = TrailingBytes::Reject) {
  try {
    return ParseDataFile(bytes, std::forward<Parse>(parse), trailing);
  } catch (const EDataFileError& e) {
    if (e.IsFileContent()) {
      std::forward<Raise>(raise)();
    }
    throw;
  }
}

}  // namespace quandrel
