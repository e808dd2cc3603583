#pragma once

// The reading side of a record's layout (record_layout.h): walks the
// layout's description over a record it fills, reading each field from a
// BinaryReader and holding it to its check. Reals are read finite (NaN and
// infinities are a damaged file: every real of a record reaches an equation
// or the screen), texts through ReadText (cut at their first zero byte, a
// control byte refused), reserved bytes and fixed values skipped.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/io/binary_reader.h"
#include "core/io/record_layout.h"

namespace quandrel {

class RecordReader {
 public:
  // The record begins at the reader's position.
  explicit RecordReader(BinaryReader& reader) noexcept : m_reader(reader), m_start(reader.Position()) {}

  // Skips to `offset` from the record's start; std::logic_error when the
  // fields read already pass it.
  void At(std::size_t offset);
  void Reserved(std::size_t count) { m_reader.Skip(count); }

  template <class T, class Check = AnyValue>
  void UInt8(T& value, Check check = {}) {
    Take(value, &BinaryReader::ReadUInt8, check);
  }
  template <class T, class Check = AnyValue>
  void Int16(T& value, Check check = {}) {
    Take(value, &BinaryReader::ReadInt16, check);
  }
  template <class T, class Check = AnyValue>
  void UInt16(T& value, Check check = {}) {
    Take(value, &BinaryReader::ReadUInt16, check);
  }
  template <class T, class Check = AnyValue>
  void Int32(T& value, Check check = {}) {
    Take(value, &BinaryReader::ReadInt32, check);
  }
  // One byte: 0 or 1, any other a damaged file.
  void Bool(bool& value) { value = m_reader.ReadBool(); }
  // Two bytes: true when not 0.
  void Bool16(bool& value) { value = m_reader.ReadInt16() != 0; }
  template <class T, class Check = AnyValue>
  void Single(T& value, Check check = {}) {
    Take(value, &BinaryReader::ReadFiniteSingle, check);
  }
  template <class T, class Check = AnyValue>
  void Double(T& value, Check check = {}) {
    Take(value, &BinaryReader::ReadFiniteDouble, check);
  }
  void Text(std::string& text, std::size_t capacity) { text = m_reader.ReadText(capacity); }
  // A text the record keeps behind accessors: given to `set` as read.
  template <class Record, class Get, class Set>
  void Text(Record& record, std::size_t capacity, Get /*get*/, Set set) {
    (record.*set)(m_reader.ReadText(capacity));
  }
  // A value the layout fixes: skipped.
  template <std::integral Int>
  void Constant(Int /*value*/) {
    m_reader.Skip(sizeof(Int));
  }
  // A text the layout fixes: read as a text (so a damaged one is refused)
  // and not kept.
  void ConstantText(std::string_view /*text*/, std::size_t capacity) {
    static_cast<void>(m_reader.ReadText(capacity));
  }

 private:
  // Raises DamagedValue for the field that begins at `offset`.
  [[noreturn]] static void Refuse(std::size_t offset);

  template <class T, class Stored, class Check>
  void Take(T& value, Stored (BinaryReader::*read)(), const Check& check) {
    if constexpr (std::is_floating_point_v<Stored>) {
      static_assert(std::is_floating_point_v<T> && sizeof(T) >= sizeof(Stored),
                    "a real is read into a real at least as wide");
    } else {
      static_assert(std::in_range<T>(std::numeric_limits<Stored>::min()) &&
                        std::in_range<T>(std::numeric_limits<Stored>::max()),
                    "an integer is read into a type that holds every value of its width");
    }
    const std::size_t offset = m_reader.Position();
    const Stored stored = (m_reader.*read)();
    if (!check(stored)) {
      Refuse(offset);
    }
    value = static_cast<T>(stored);
  }

  BinaryReader& m_reader;
  std::size_t m_start;
};

// Reads a record as its layout describes it, into `record`: the bytes of the
// whole layout must remain (Truncated at the record's start otherwise), and
// neither `record` nor the reader's position changes unless every field was
// read and passed its check; the fields no layout call names keep their
// values (a record two layouts share: a later version's additions).
template <RecordLayout Layout>
void ReadRecord(BinaryReader& reader, typename Layout::Record& record) {
  reader.Require(Layout::kSize);
  BinaryReader fields = reader;
  typename Layout::Record read = record;
  RecordReader visitor(fields);
  Layout::Describe(visitor, read);
  visitor.At(Layout::kSize);
  record = std::move(read);
  reader = fields;
}

// The same into a record of default values, returned.
template <RecordLayout Layout>
typename Layout::Record ReadRecord(BinaryReader& reader) {
  typename Layout::Record record{};
  ReadRecord<Layout>(reader, record);
  return record;
}

}  // namespace quandrel
