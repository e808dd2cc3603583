#pragma once

// The writing side of a record's layout (record_layout.h): walks the
// layout's description over a const record and appends each field to a
// BinaryWriter. Reserved bytes, and the padding up to an offset, are
// written as zeros; a field's check is the reader's and is not applied.
// An integer is written in the width its call names (a wider member is
// narrowed: the model keeps its values within their fields).

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/io/binary_writer.h"
#include "core/io/record_layout.h"

namespace quandrel {

class RecordWriter {
 public:
  // The record begins at the writer's end.
  explicit RecordWriter(BinaryWriter& writer) noexcept : m_writer(writer), m_start(writer.Size()) {}

  // Zeros up to `offset` from the record's start; std::logic_error when
  // the fields written already pass it (a layout that overruns itself).
  void At(std::size_t offset);
  void Reserved(std::size_t count) { m_writer.WriteZeros(count); }

  template <class T, class Check = AnyValue>
  void UInt8(const T& value, Check /*check*/ = {}) {
    m_writer.WriteUInt8(static_cast<std::uint8_t>(value));
  }
  template <class T, class Check = AnyValue>
  void Int16(const T& value, Check /*check*/ = {}) {
    m_writer.WriteInt16(static_cast<std::int16_t>(value));
  }
  template <class T, class Check = AnyValue>
  void UInt16(const T& value, Check /*check*/ = {}) {
    m_writer.WriteUInt16(static_cast<std::uint16_t>(value));
  }
  template <class T, class Check = AnyValue>
  void Int32(const T& value, Check /*check*/ = {}) {
    m_writer.WriteInt32(static_cast<std::int32_t>(value));
  }
  // One byte, 0 or 1.
  void Bool(bool value) { m_writer.WriteBool(value); }
  // Two bytes: -1 for true, 0 for false.
  void Bool16(bool value) { m_writer.WriteInt16(value ? -1 : 0); }
  // Reals: the reader takes finite ones only.
  template <class T, class Check = AnyValue>
  void Single(const T& value, Check /*check*/ = {}) {
    m_writer.WriteSingle(static_cast<float>(value));
  }
  template <class T, class Check = AnyValue>
  void Double(const T& value, Check /*check*/ = {}) {
    m_writer.WriteDouble(static_cast<double>(value));
  }
  // A string field of the capacity; a text longer than it, or holding a
  // control character, raises EDataFileError (StringTooLong,
  // ControlCharacter).
  void Text(std::string_view text, std::size_t capacity) { m_writer.WriteString(text, capacity); }
  // A text the record keeps behind accessors: written as `get` gives it.
  template <class Record, class Get, class Set>
  void Text(const Record& record, std::size_t capacity, Get get, Set /*set*/) {
    Text((record.*get)(), capacity);
  }
  // A value the layout fixes (a marker, a heading the file repeats):
  // written as given, in the width of its type.
  template <std::integral Int>
  void Constant(Int value) {
    LittleEndian(static_cast<std::uint64_t>(value), sizeof(Int));
  }
  void ConstantText(std::string_view text, std::size_t capacity) { Text(text, capacity); }

 private:
  void LittleEndian(std::uint64_t value, std::size_t size);

  BinaryWriter& m_writer;
  std::size_t m_start;
};

// Appends the record as its layout describes it, padded with zeros to the
// layout's size. Nothing is appended when a field cannot be written.
template <RecordLayout Layout>
void WriteRecord(BinaryWriter& writer, const typename Layout::Record& record) {
  BinaryWriter bytes;
  RecordWriter fields(bytes);
  Layout::Describe(fields, record);
  fields.At(Layout::kSize);
  writer.WriteBytes(bytes.Bytes());
}

}  // namespace quandrel
