/*
 * Appends a record's zero padding and fixed-width constants to a BinaryWriter, measuring offsets
 * from where the record began.
 */
#include "core/io/record_writer.h"

#include <stdexcept>
#include <string>

namespace quandrel {

void RecordWriter::At(std::size_t offset) {
  const std::size_t at = m_writer.Size() - m_start;
  if (at > offset) {
    throw std::logic_error("a record's fields reach " + std::to_string(at) + ", past its offset " +
                           std::to_string(offset));
  }
  m_writer.WriteZeros(offset - at);
}

void RecordWriter::LittleEndian(std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    // Low byte first: 0x1234 in two bytes writes 0x34, then 0x12.
    m_writer.WriteUInt8(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

}  // namespace quandrel
