#pragma once

// The lines of a batch, one at a time from a stream: each without its line
// end (LF, or CR LF), numbered from 1, in memory bounded by the line limit
// whatever the input holds. A longer line is read to its end but not kept;
// the reader says it was too long and goes on with the next.

#include <cstddef>
#include <istream>
#include <string_view>
#include <vector>

namespace quandrel {

// The longest line a batch takes: 1 MiB, its line end not counted.
inline constexpr std::size_t kBatchLineLimit = std::size_t{1} << 20;

struct BatchLine {
  std::size_t number = 0;
  // The line without its LF or CR LF; valid until the next read. Empty
  // when the line was too long.
  std::string_view text;
  bool tooLong = false;
};

class BatchLineReader {
 public:
  explicit BatchLineReader(std::istream& in, std::size_t limit = kBatchLineLimit);

  // The next line, or false at the end of the input (or when it cannot be
  // read; see Failed).
  bool Next(BatchLine& line);
  // Whether reading stopped on an error of the stream rather than its end.
  bool Failed() const { return m_failed; }

 private:
  std::istream& m_in;
  std::size_t m_limit;
  std::vector<char> m_buffer;
  std::size_t m_number = 0;
  bool m_failed = false;
};

}  // namespace quandrel
