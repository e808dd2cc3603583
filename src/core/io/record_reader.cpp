/*
 * Positions a record's reader at field offsets and raises DamagedValue for refused fields.
 */
#include "core/io/record_reader.h"

#include <stdexcept>
#include <string>

#include "core/io/data_file_error.h"

namespace quandrel {

void RecordReader::At(std::size_t offset) {
  const std::size_t at = m_reader.Position() - m_start;
  // A layout whose fields read past its own offset is a code fault, so a logic_error rather than a
  // file error.
  if (at > offset) {
    throw std::logic_error("a record's fields reach " + std::to_string(at) + ", past its offset " +
                           std::to_string(offset));
  }
  m_reader.Skip(offset - at);
}

void RecordReader::Refuse(std::size_t offset) {
  throw EDataFileError(DataFileErrorKind::DamagedValue, "a value outside what its field holds", offset);
}

}  // namespace quandrel
