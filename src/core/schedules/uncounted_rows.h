#pragma once

// The rows of a schedule file that carries no row count (the ".fv" and
// ".pvs" files): what follows the header is whole rows, either none (a page
// saved before its first Calc) or exactly the start row and one a period of
// the header's total periods. The count is checked against the bytes before
// anything is allocated.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/io/binary_reader.h"

namespace quandrel {

// Reads the rest of the file as rows of `rowSize` bytes with `readRow`;
// `damaged` (which raises the calculator's error) for bytes that are not
// whole rows or a count that is not periods + 1.
template <class Row, class Damaged>
std::vector<Row> ReadUncountedRows(BinaryReader& reader, std::size_t rowSize, std::int32_t periods,
                                   Row (*readRow)(BinaryReader&), Damaged damaged) {
  const std::size_t remaining = reader.Remaining();
  const std::size_t count = remaining / rowSize;
  if (remaining % rowSize != 0 ||
      (count != 0 && static_cast<std::int64_t>(count) != std::int64_t{periods} + 1)) {
    damaged();
  }
  std::vector<Row> rows;
  rows.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    rows.push_back(readRow(reader));
  }
  return rows;
}

}  // namespace quandrel
