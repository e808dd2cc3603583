// One description of a record, walked by the writer and by the reader.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/binary_reader.h"
#include "core/io/binary_writer.h"
#include "core/io/data_file_error.h"
#include "core/io/record_layout.h"
#include "core/io/record_reader.h"
#include "core/io/record_writer.h"

namespace quandrel {
namespace {

using ByteVector = std::vector<std::uint8_t>;

// The record that SampleLayout describes. Its defaulted equality compares every member, so one
// EXPECT_EQ checks a whole record.
struct Sample {
  std::string name;
  std::uint8_t kind = 0;
  std::int16_t count = 0;
  std::int32_t day = 0;
  bool flag = false;
  bool wide = false;
  float rate = 0;
  double amount = 0;
  std::string label;  // kept behind accessors, as a schedule row keeps its label

  std::string Label() const { return label; }
  // Keeps at most the first two characters, so any label stored through the setter fits the
  // layout's three-character field.
  void SetLabel(std::string_view text) { label = std::string(text.substr(0, 2)); }

  friend bool operator==(const Sample&, const Sample&) = default;
};

bool Positive(double value) {
  return value > 0;
}

// Describes a 40-byte record. Describe is a template over the visitor and the record, so
// WriteRecord and ReadRecord walk the same fields in the same order and cannot drift apart.
struct SampleLayout {
  using Record = Sample;
  static constexpr std::size_t kSize = 40;

  template <class Fields, class S>
  static void Describe(Fields& v, S& s) {
    // A text field of capacity 3 takes four bytes: a length byte, then the characters.
    v.Text(s.name, 3);                                // 0..3
    // Kind 0 or 4 is read as a damaged value.
    v.UInt8(s.kind, InRange{1, 3});                   // 4
    // Jumps from offset 5 to 6, so byte 5 is padding. The reader ignores it, as the reserved-bytes
    // test shows.
    v.At(6);                                          //
    v.Int16(s.count);                                 // 6..7
    // The calendar check refuses the day that a top byte of 0xFF gives, since the little-endian
    // int32 becomes negative.
    v.Int32(s.day, CalendarDate{});                   // 8..11
    v.Bool(s.flag);                                   // 12
    // Two bytes, with true stored as 0xFFFF.
    v.Bool16(s.wide);                                 // 13..14
    // Written as FF FF but not checked on read: zeroing bytes 15 and 16 still reads the sample.
    v.Constant(std::int16_t{-1});                     // 15..16
    v.Reserved(1);                                    // 17
    v.Single(s.rate);                                 // 18..21
    v.Double(s.amount, Positive);                     // 22..29
    // Goes through the getter and setter, so the writer sees Label() and the reader stores with
    // SetLabel.
    v.Text(s, 3, &Sample::Label, &Sample::SetLabel);  // 30..33
    // The bytes between the end of this field and kSize are written as zeros and skipped on read.
    v.ConstantText("Yr", 3);                          // 34..37, then zeros to 40
  }
};

// Every field passes its check: kind 2 lies in 1..3, the amount is positive and the label has two
// characters.
Sample TheSample() {
  return {.name = "Abc",
          .kind = 2,
          .count = -2,
          .day = 1,
          .flag = true,
          .wide = true,
          .rate = 8.25f,
          .amount = 1.0,
          .label = "Q1"};
}

// The record's image worked out by hand, byte by byte.
const ByteVector kSampleBytes = {
    0x03, 'A',  'b',  'c',                           // name, capacity 3
    0x02, 0x00,                                      // kind, then padding to 6
    0xFE, 0xFF,                                      // count -2
    0x01, 0x00, 0x00, 0x00,                          // day 1
    0x01,                                            // flag
    0xFF, 0xFF,                                      // wide: -1
    0xFF, 0xFF,                                      // the constant -1
    0x00,                                            // reserved
    0x00, 0x00, 0x04, 0x41,                          // 8.25f
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // 1.0
    0x02, 'Q',  '1',  0x00,                          // label
    0x02, 'Y',  'r',  0x00,                          // the fixed text
    0x00, 0x00,                                      // zeros to the record's size
};

// The leading 0x7E puts the record at offset 1, which checks that the writer appends at the
// current position. AtEnd after skipping it shows the reader took exactly kSize bytes.
TEST(RecordLayout, WritesTheDescribedBytesAndReadsThemBack) {
  BinaryWriter writer;
  writer.WriteUInt8(0x7E);  // a record begins wherever the file is
  WriteRecord<SampleLayout>(writer, TheSample());
  ByteVector expected = {0x7E};
  expected.insert(expected.end(), kSampleBytes.begin(), kSampleBytes.end());
  EXPECT_EQ(writer.Bytes(), expected);

  BinaryReader reader(writer.Bytes());
  reader.Skip(1);
  EXPECT_EQ(ReadRecord<SampleLayout>(reader), TheSample());
  EXPECT_TRUE(reader.AtEnd());
}

// Padding (5), reserved (17), the tail (38, 39) and the constant (15, 16) are all changed, yet the
// record reads back equal, so none of them is stored or checked.
TEST(RecordLayout, ReservedBytesAndConstantsAreNotReadBack) {
  ByteVector bytes = kSampleBytes;
  bytes[5] = bytes[17] = bytes[38] = bytes[39] = 0xAB;
  bytes[15] = bytes[16] = 0x00;
  BinaryReader reader(bytes);
  EXPECT_EQ(ReadRecord<SampleLayout>(reader), TheSample());
}

// The kind of EDataFileError a read raises, checking that neither the
// reader nor the record moved.
DataFileErrorKind KindOfReading(const ByteVector& bytes) {
  BinaryReader reader(bytes);
  Sample record = TheSample();
  // A name unlike the one in the bytes, so a read that stored the name before failing would show
  // up in the comparison below.
  record.name = "Old";
  const Sample before = record;
  try {
    ReadRecord<SampleLayout>(reader, record);
  } catch (const EDataFileError& e) {
    // A failed read must leave the reader at 0, so a caller can retry or report the error from the
    // record's start.
    EXPECT_EQ(reader.Position(), 0u) << "the reader moved";
    EXPECT_EQ(record, before) << "the record was half read";
    return e.Kind();
  }
  // Reached only when the read succeeded. The returned kind is one that no case expects, so the
  // caller's check fails as well.
  ADD_FAILURE() << "no error";
  return DataFileErrorKind::CannotRead;
}

TEST(RecordLayout, ARecordIsReadWholeOrNotAtAll) {
  // One byte short of the 40 bytes. Even though the lost byte is tail padding, the whole record is
  // refused as truncated.
  const ByteVector cut(kSampleBytes.begin(), kSampleBytes.end() - 1);
  EXPECT_EQ(KindOfReading(cut), DataFileErrorKind::Truncated);

  struct Case {
    const char* what;
    std::size_t offset;
    std::uint8_t byte;
    DataFileErrorKind kind;
  };
  // Byte 0 is the name's length byte, 31 is the label's first character and 35 is the fixed text's
  // first character.
  const Case cases[] = {
      {"a kind below its range", 4, 0, DataFileErrorKind::DamagedValue},
      {"a kind above its range", 4, 4, DataFileErrorKind::DamagedValue},
      {"a day before the calendar", 11, 0xFF, DataFileErrorKind::DamagedValue},
      {"a boolean byte of 2", 12, 2, DataFileErrorKind::DamagedValue},
      {"an amount the check refuses", 29, 0xBF, DataFileErrorKind::DamagedValue},  // -1.0
      {"a rate that is not a number", 21, 0xFF, DataFileErrorKind::DamagedValue},  // with 0x04 below: NaN
      {"a name longer than its field", 0, 4, DataFileErrorKind::DamagedString},
      {"a control byte in the label", 31, '\t', DataFileErrorKind::DamagedString},
      {"a control byte in the fixed text", 35, 0x7F, DataFileErrorKind::DamagedString},
  };
  // Each case damages a fresh copy of the image, so exactly one field is wrong at a time.
  for (const Case& c : cases) {
    ByteVector bytes = kSampleBytes;
    bytes[c.offset] = c.byte;
    // A NaN needs two bytes changed, which the table's single byte cannot express.
    if (c.offset == 21) {
      bytes[20] = 0xC0;  // 0xFFC00000: a quiet NaN
    }
    EXPECT_EQ(KindOfReading(bytes), c.kind) << c.what;
  }
}

// The label is set directly, because SetLabel would cut it to two characters. Four characters
// overflow the field of three.
TEST(RecordLayout, AFieldThatCannotBeWrittenAppendsNothing) {
  Sample tooLong = TheSample();
  tooLong.label = "Q1Q2";
  BinaryWriter writer;
  writer.WriteUInt8(1);
  try {
    WriteRecord<SampleLayout>(writer, tooLong);
    ADD_FAILURE() << "a label longer than its field was written";
  } catch (const EDataFileError& e) {
    EXPECT_EQ(e.Kind(), DataFileErrorKind::StringTooLong);
  }
  // Only the leading byte remains, so the first 30 bytes of fields that were written fine are not
  // left behind.
  EXPECT_EQ(writer.Bytes(), ByteVector{1});
}

// A layout whose fields pass an offset it names is a fault of the program.
struct OverrunLayout {
  using Record = Sample;
  // Four bytes cannot hold the eight-byte double, so both directions must throw a logic_error
  // rather than a data-file error.
  static constexpr std::size_t kSize = 4;

  template <class Fields, class S>
  static void Describe(Fields& v, S& s) {
    v.Double(s.amount);
  }
};

TEST(RecordLayout, ALayoutThatOverrunsItsSizeIsAProgramFault) {
  BinaryWriter writer;
  EXPECT_THROW(WriteRecord<OverrunLayout>(writer, TheSample()), std::logic_error);
  // Eight bytes of input, so the reader is not short of data and the error can come only from the
  // layout.
  const ByteVector bytes(8, 0);
  BinaryReader reader(bytes);
  EXPECT_THROW(ReadRecord<OverrunLayout>(reader), std::logic_error);
}

}  // namespace
}  // namespace quandrel
