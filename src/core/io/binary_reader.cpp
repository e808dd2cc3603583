/*
 * Reads values from a borrowed byte span through a single cursor, m_position. Integers are built
 * by ReadLittleEndian, and reals reuse the integer bits. Each read checks its bounds before it
 * moves the cursor. ReadFinite and ReadCount wrap other reads and put the cursor back at the
 * field's start when they reject a value, so a thrown error leaves the reader where the field
 * began. Strings are fixed-size fields: one length byte, then capacity bytes.
 */
#include "core/io/binary_reader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/io/code_page_1252.h"
#include "core/io/data_file_error.h"
#include "core/io/extended_80.h"

namespace quandrel {

// The cursor only moves past sizes checked here, so Remaining() never underflows and this
// comparison needs no guard.
void BinaryReader::Require(std::size_t count) const {
  if (count > Remaining()) {
    throw EDataFileError(DataFileErrorKind::Truncated,
                         std::to_string(count) + " bytes needed, " + std::to_string(Remaining()) + " remain",
                         m_position);
  }
}

std::uint64_t BinaryReader::ReadLittleEndian(std::size_t size) {
  Require(size);
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // Byte i is shifted by 8*i, so the low byte comes first: bytes 34 12 with size 2 give 0x1234.
    value |= std::uint64_t{m_bytes[m_position + i]} << (8 * i);
  }
  m_position += size;
  return value;
}

std::uint8_t BinaryReader::ReadUInt8() {
  return static_cast<std::uint8_t>(ReadLittleEndian(1));
}
std::int8_t BinaryReader::ReadInt8() {
  // The signed reads convert the unsigned value modulo 2^n, so 0xFF gives -1 and 0xFFFF read as
  // Int16 gives -1.
  return static_cast<std::int8_t>(ReadUInt8());
}
std::uint16_t BinaryReader::ReadUInt16() {
  return static_cast<std::uint16_t>(ReadLittleEndian(2));
}
std::int16_t BinaryReader::ReadInt16() {
  return static_cast<std::int16_t>(ReadUInt16());
}
std::uint32_t BinaryReader::ReadUInt32() {
  return static_cast<std::uint32_t>(ReadLittleEndian(4));
}
std::int32_t BinaryReader::ReadInt32() {
  return static_cast<std::int32_t>(ReadUInt32());
}
std::uint64_t BinaryReader::ReadUInt64() {
  return ReadLittleEndian(8);
}
std::int64_t BinaryReader::ReadInt64() {
  return static_cast<std::int64_t>(ReadUInt64());
}
Currency BinaryReader::ReadCurrency() {
  return Currency::FromUnits(ReadInt64());
}

bool BinaryReader::ReadBool() {
  Require(1);
  const std::uint8_t byte = m_bytes[m_position];
  // The byte is checked before the cursor moves, so the error offset and the cursor both point at
  // the bad byte.
  if (byte > 1) {
    throw EDataFileError(DataFileErrorKind::DamagedValue, "boolean byte " + std::to_string(byte), m_position);
  }
  ++m_position;
  return byte == 1;
}

float BinaryReader::ReadSingle() {
  // The bits of the little-endian word become the real unchanged, NaN payloads included.
  return std::bit_cast<float>(ReadUInt32());
}
double BinaryReader::ReadDouble() {
  return std::bit_cast<double>(ReadUInt64());
}

Extended BinaryReader::ReadExtended() {
  // Checked first so that the fixed-extent span built below lies inside the buffer. The cursor
  // moves only after the decoder accepts the bytes.
  Require(kExtended80Size);
  const std::optional<Extended> value = DecodeExtended80(
      std::span<const std::uint8_t, kExtended80Size>(m_bytes.data() + m_position, kExtended80Size));
  if (!value) {
    throw EDataFileError(DataFileErrorKind::DamagedValue, "invalid extended encoding", m_position);
  }
  m_position += kExtended80Size;
  return *value;
}

template <class Real>
Real BinaryReader::ReadFinite(Real (BinaryReader::*read)()) {
  const std::size_t start = m_position;
  const Real value = (this->*read)();
  if (!std::isfinite(value)) {
    // The inner read has already advanced, so the cursor is rewound to the field's start before
    // throwing.
    m_position = start;
    throw EDataFileError(DataFileErrorKind::DamagedValue, "a real that is not a finite number", start);
  }
  return value;
}

float BinaryReader::ReadFiniteSingle() {
  return ReadFinite(&BinaryReader::ReadSingle);
}
double BinaryReader::ReadFiniteDouble() {
  return ReadFinite(&BinaryReader::ReadDouble);
}
Extended BinaryReader::ReadFiniteExtended() {
  return ReadFinite(&BinaryReader::ReadExtended);
}

std::span<const std::uint8_t> BinaryReader::StringCharacters(std::size_t capacity) const {
  // The length is one byte, so 255 is the largest capacity. A bad capacity is a caller error
  // (invalid_argument), not a file error.
  if (capacity == 0 || capacity > 255) {
    throw std::invalid_argument("string capacity must be 1 to 255");
  }
  // The whole field must be present even when its text is shorter. A file cut off inside the
  // padding still counts as Truncated.
  Require(capacity + 1);
  const std::size_t length = m_bytes[m_position];
  if (length > capacity) {
    throw EDataFileError(DataFileErrorKind::DamagedString,
                         "length " + std::to_string(length) + " in a field of " + std::to_string(capacity),
                         m_position);
  }
  // A view into the buffer, not a copy. With capacity 10 and length 3 it covers the 3 bytes after
  // the length byte, and the caller then skips all 11.
  return m_bytes.subspan(m_position + 1, length);
}

std::string BinaryReader::ReadString(std::size_t capacity) {
  std::string text = DecodeCodePage1252(StringCharacters(capacity));
  // The cursor moves past the whole field whatever the length byte said.
  m_position += capacity + 1;
  return text;
}

std::string BinaryReader::ReadText(std::size_t capacity) {
  std::span<const std::uint8_t> text = StringCharacters(capacity);
  // Bytes 'A','B',0,'C' under length 4 give "AB". With no zero, find returns end and the full
  // length is kept.
  text = text.first(static_cast<std::size_t>(std::find(text.begin(), text.end(), 0) - text.begin()));
  const auto control = std::find_if(text.begin(), text.end(), IsControlByte);
  if (control != text.end()) {
    throw EDataFileError(DataFileErrorKind::DamagedString,
                         "control byte " + std::to_string(*control) + " in a text",
                         m_position + 1 + static_cast<std::size_t>(control - text.begin()));
  }
  std::string decoded = DecodeCodePage1252(text);
  m_position += capacity + 1;
  return decoded;
}

std::span<const std::uint8_t> BinaryReader::ReadBytes(std::size_t count) {
  Require(count);
  const auto bytes = m_bytes.subspan(m_position, count);
  m_position += count;
  return bytes;
}

void BinaryReader::Skip(std::size_t count) {
  Require(count);
  m_position += count;
}

std::size_t BinaryReader::CheckCount(std::int64_t count, std::size_t elementSize) const {
  if (elementSize == 0) {
    throw std::invalid_argument("element size must be positive");
  }
  // count <= remaining / size is count * size <= remaining without the overflow.
  if (count < 0 || static_cast<std::uint64_t>(count) > Remaining() / elementSize) {
    throw EDataFileError(DataFileErrorKind::CountTooLarge,
                         std::to_string(count) + " elements of " + std::to_string(elementSize) + " bytes, " +
                             std::to_string(Remaining()) + " bytes remain",
                         m_position);
  }
  return static_cast<std::size_t>(count);
}

std::size_t BinaryReader::ReadCount(std::size_t elementSize) {
  const std::size_t start = m_position;
  const std::int32_t count = ReadInt32();
  try {
    // The check runs after the 4 count bytes are consumed, so it measures only the bytes that
    // follow the count. A failed ReadInt32 throws before the try and has not moved the cursor.
    return CheckCount(count, elementSize);
  } catch (...) {
    // Rewinds to before the count, so a rejected count leaves the cursor where the call found it.
    m_position = start;
    throw;
  }
}

void BinaryReader::ExpectNoWholeRecordLeft(std::size_t recordSize) const {
  if (recordSize == 0) {
    throw std::invalid_argument("record size must be positive");
  }
  // With recordSize 12, 11 bytes left pass as padding, while 12 bytes left raise "1 whole
  // records".
  if (Remaining() >= recordSize) {
    throw EDataFileError(DataFileErrorKind::TrailingBytes,
                         std::to_string(Remaining() / recordSize) + " whole records of " +
                             std::to_string(recordSize) + " bytes after the last one counted",
                         m_position);
  }
}

void BinaryReader::ExpectEnd() const {
  if (!AtEnd()) {
    throw EDataFileError(DataFileErrorKind::TrailingBytes, std::to_string(Remaining()) + " bytes left over",
                         m_position);
  }
}

}  // namespace quandrel
