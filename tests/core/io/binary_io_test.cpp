/*
 * Checks the little-endian BinaryWriter and BinaryReader against exact byte images and against
 * each other. Writer tests pin the image of each scalar type and of length-prefixed string fields,
 * which take one length byte plus their full capacity. Reader tests write with BinaryWriter and
 * read back in the same order. They also check that damaged, truncated or over-counted input
 * raises an EDataFileError of the expected kind and leaves Position where it was. KindOf turns a
 * raised EDataFileError into its kind, so each refusal is checked with one comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/io/binary_reader.h"
#include "core/io/binary_writer.h"
#include "core/io/data_file_error.h"

namespace quandrel {
namespace {

using ByteVector = std::vector<std::uint8_t>;

// Runs f and returns the kind of the EDataFileError it raised.
template <class F>
DataFileErrorKind KindOf(F&& f) {
  // Only EDataFileError is caught; any other exception escapes and fails the test on its own.
  try {
    f();
  } catch (const EDataFileError& e) {
    return e.Kind();
  }
  // Reached only when f returned without throwing, so the test fails even if the kind returned
  // below happens to equal the expected one.
  ADD_FAILURE() << "no EDataFileError";
  return DataFileErrorKind::CannotRead;
}

TEST(BinaryWriter, WritesLittleEndianImages) {
  BinaryWriter w;
  w.WriteUInt8(0xAB);
  w.WriteInt8(-1);
  // Each value is written low byte first: 0x1234 as 34 12, 0xFFFE as FE FF, and Int32 -2 as FE FF
  // FF FF.
  w.WriteInt16(0x1234);
  w.WriteUInt16(0xFFFE);
  w.WriteInt32(-2);
  w.WriteUInt32(0x01020304);
  w.WriteInt64(-0x0102030405060708);
  w.WriteBool(true);
  w.WriteBool(false);
  w.WriteSingle(8.25f);                         // 1.00001b * 2^3: exponent 130, 0x41040000
  w.WriteDouble(1.0);                           // 0x3FF0000000000000
  // FromUnits counts ten-thousandths and is stored as a 64-bit integer: 12345 is 0x3039, so the
  // bytes are 0x39 0x30 and then six zeros.
  w.WriteCurrency(Currency::FromUnits(12345));  // 1.2345
  // 1.0L takes ten bytes: a 64-bit significand with its leading bit explicit (0x80 in its top
  // byte), then the sign and the 15-bit exponent 0x3FFF.
  w.WriteExtended(1.0L);
  const ByteVector expected = {
      0xAB, 0xFF, 0x34, 0x12, 0xFE, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01,  //
      0xF8, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE,  // -0x0102030405060708 in two's complement
      0x01, 0x00,                                      //
      0x00, 0x00, 0x04, 0x41,                          //
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  //
      0x39, 0x30, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x3F,
  };
  EXPECT_EQ(w.Bytes(), expected);
}

TEST(BinaryWriter, StringsTakeTheirWholeCapacity) {
  BinaryWriter w;
  // Capacity 16 gives 17 bytes: the length 3, the three characters and thirteen zero bytes of
  // padding.
  w.WriteString("Amt", 16);
  w.WriteString("caf\xC3\xA9", 4);  // exactly full: no padding
  // An empty string still fills its field: a zero length byte followed by two zero bytes.
  w.WriteString("", 2);
  // The UTF-8 pair in the second string is stored as the single code-page byte 0xE9, so four
  // characters fill the field of 4.
  const ByteVector expected = {3, 'A', 'm', 't', 0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                               4, 'c', 'a', 'f', 0xE9,                                      //
                               0, 0,   0};
  EXPECT_EQ(w.Bytes(), expected);
}

TEST(BinaryWriter, RefusesATextLongerThanItsFieldAndWritesNothing) {
  BinaryWriter w;
  w.WriteUInt8(7);
  // Nine characters cannot fit in a field of eight, so the write is refused.
  EXPECT_EQ(KindOf([&] { w.WriteString("ABCDEFGHI", 8); }), DataFileErrorKind::StringTooLong);
  // The limit counts characters as stored (one byte each), not UTF-8 bytes.
  EXPECT_NO_THROW(w.WriteString("\xC3\xA9\xC3\xA9", 2));
  // One byte for the UInt8 and three for the two-character field; the refused write added nothing.
  EXPECT_EQ(w.Size(), 1u + 3u);
  // Capacities outside 1 to 255 raise std::invalid_argument, a caller mistake rather than an
  // EDataFileError; 255 is the most a one-byte length can count.
  EXPECT_THROW(w.WriteString("x", 0), std::invalid_argument);
  EXPECT_THROW(w.WriteString("x", 256), std::invalid_argument);
  // What the reader refuses is never written: a tab or a line end in a name.
  for (const std::string_view text : {std::string_view("Car\tVan"), std::string_view("Line\r\n"),
                                      std::string_view("A\0B", 3), std::string_view("Del\x7F")}) {
    // Tab, CR/LF, an embedded zero and 0x7F are all refused as ControlCharacter.
    EXPECT_EQ(KindOf([&] { w.WriteString(text, 20); }), DataFileErrorKind::ControlCharacter);
  }
  // None of the refused control-character writes added a byte.
  EXPECT_EQ(w.Size(), 1u + 3u);
}

TEST(BinaryReader, ReadsBackEveryTypeWritten) {
  BinaryWriter w;
  w.WriteUInt8(200);
  w.WriteInt8(-100);
  w.WriteUInt16(65535);
  w.WriteInt16(-32768);
  w.WriteUInt32(4000000000u);
  w.WriteInt32(std::numeric_limits<std::int32_t>::min());
  w.WriteUInt64(std::numeric_limits<std::uint64_t>::max());
  w.WriteInt64(std::numeric_limits<std::int64_t>::min());
  w.WriteBool(true);
  w.WriteBool(false);
  w.WriteSingle(-0.1f);
  w.WriteDouble(123456.789);
  w.WriteExtended(-1234.5678L);
  w.WriteCurrency(Currency::FromUnits(-987654321));
  w.WriteString("Jos\xC3\xA9 \xE2\x82\xAC", 25);
  // The three zero bytes are skipped on the read side, so AtEnd and ExpectEnd confirm that the
  // reader took exactly what was written.
  w.WriteZeros(3);

  BinaryReader r(w.Bytes());
  EXPECT_EQ(r.ReadUInt8(), 200);
  EXPECT_EQ(r.ReadInt8(), -100);
  EXPECT_EQ(r.ReadUInt16(), 65535);
  EXPECT_EQ(r.ReadInt16(), -32768);
  EXPECT_EQ(r.ReadUInt32(), 4000000000u);
  EXPECT_EQ(r.ReadInt32(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(r.ReadUInt64(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(r.ReadInt64(), std::numeric_limits<std::int64_t>::min());
  EXPECT_TRUE(r.ReadBool());
  EXPECT_FALSE(r.ReadBool());
  EXPECT_EQ(r.ReadSingle(), -0.1f);
  // The Finite variants read the same bytes as ReadDouble and ReadExtended but also refuse
  // infinities and NaN, as the damaged-value test shows.
  EXPECT_EQ(r.ReadFiniteDouble(), 123456.789);
  EXPECT_EQ(r.ReadFiniteExtended(), -1234.5678L);
  EXPECT_EQ(r.ReadCurrency(), Currency::FromUnits(-987654321));
  EXPECT_EQ(r.ReadString(25), "Jos\xC3\xA9 \xE2\x82\xAC");
  r.Skip(3);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_NO_THROW(r.ExpectEnd());
}

TEST(BinaryReader, IgnoresTheCharactersAfterAStringsLength) {
  // Older writers left whatever was in memory after the text.
  const ByteVector bytes = {2, 'O', 'K', 'x', 0xFF, 0x81};
  BinaryReader r(bytes);
  // The length byte says 2, so only 'O' and 'K' are returned; the other bytes of the five-byte
  // field are passed over whatever they hold, and the reader still ends after the field.
  EXPECT_EQ(r.ReadString(5), "OK");
  EXPECT_TRUE(r.AtEnd());
}

// A name or label as a user could have typed it: cut at its first zero byte
// (what follows it is what an older writer left in memory), refused for a
// control byte before the cut; every other byte is a character of the code
// page.
TEST(BinaryReader, ATextEndsAtItsFirstZeroByteAndHoldsNoControlByte) {
  struct Case {
    const char* name;
    ByteVector bytes;  // a field of capacity 6
    std::string text;
  };
  // Each case is one length byte and a capacity of 6. With length 5 over T r 0 c k, the text stops
  // at the zero and gives "Tr". Bytes above 0x7F are converted to UTF-8, so one stored byte can
  // become two or three.
  const Case cases[] = {
      {"plain", {4, 'V', 'a', 'n', ' ', 0, 0}, "Van "},
      {"a zero inside the length", {5, 'T', 'r', 0, 'c', 'k', 0}, "Tr"},
      {"a zero first", {3, 0, 'A', 'B', 0, 0, 0}, ""},
      {"a control byte after the zero", {4, 'O', 'K', 0, 0x07, 0, 0}, "OK"},
      {"characters above 0x7F", {3, 0xE9, 0x80, 0xA0, 0, 0, 0}, "\xC3\xA9\xE2\x82\xAC\xC2\xA0"},
      {"the highest byte", {1, 0xFF, 0, 0, 0, 0, 0}, "\xC3\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BinaryReader r(c.bytes);
    EXPECT_EQ(r.ReadText(6), c.text);
    // The whole field is consumed wherever the text ends, so the next field starts at the capacity
    // boundary.
    EXPECT_TRUE(r.AtEnd());
  }
  // Each control byte placed before any zero is refused as DamagedString, and the reader stays at
  // the length byte.
  for (const std::uint8_t control :
       std::initializer_list<std::uint8_t>{0x01, 0x09, 0x0A, 0x0D, 0x1B, 0x1F, 0x7F}) {
    SCOPED_TRACE(static_cast<int>(control));
    const ByteVector bytes = {3, 'A', control, 'B', 0, 0, 0};
    BinaryReader r(bytes);
    EXPECT_EQ(KindOf([&] { r.ReadText(6); }), DataFileErrorKind::DamagedString);
    EXPECT_EQ(r.Position(), 0u);
  }
  // The length byte is held to the capacity as for any string field.
  const ByteVector tooLong = {7, 'A', 'B', 'C', 'D', 'E', 'F'};
  BinaryReader r(tooLong);
  // A length of 7 over a capacity of 6 is refused the same way as in ReadString.
  EXPECT_EQ(KindOf([&] { r.ReadText(6); }), DataFileErrorKind::DamagedString);
  EXPECT_EQ(r.Position(), 0u);
}

TEST(BinaryReader, RefusesDamagedValuesAndStaysPut) {
  struct Case {
    const char* name;
    ByteVector bytes;
    std::function<void(BinaryReader&)> read;
    DataFileErrorKind kind;
  };
  // Single +infinity: all exponent bits set and a zero fraction.
  const ByteVector inf32 = {0x00, 0x00, 0x80, 0x7F};
  // Double quiet NaN: all exponent bits set with the top fraction bit on.
  const ByteVector nan64 = {0, 0, 0, 0, 0, 0, 0xF8, 0x7F};
  // Extended infinity: exponent 0x7FFF and a significand that holds only its explicit leading bit.
  const ByteVector infExt = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F};
  // The unnormal case has exponent 0x3FFF but the explicit leading significand bit clear (0x40 in
  // the top byte); even the unchecked ReadExtended refuses it.
  const Case cases[] = {
      {"string length 9 in a field of 8",
       {9, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'},
       [](BinaryReader& r) { r.ReadString(8); },
       DataFileErrorKind::DamagedString},
      {"string length 255 in a field of 1",
       {255, 'A'},
       [](BinaryReader& r) { r.ReadString(1); },
       DataFileErrorKind::DamagedString},
      {"boolean 2", {2}, [](BinaryReader& r) { r.ReadBool(); }, DataFileErrorKind::DamagedValue},
      {"boolean 0xFF", {0xFF}, [](BinaryReader& r) { r.ReadBool(); }, DataFileErrorKind::DamagedValue},
      {"infinite single", inf32, [](BinaryReader& r) { r.ReadFiniteSingle(); },
       DataFileErrorKind::DamagedValue},
      {"NaN double", nan64, [](BinaryReader& r) { r.ReadFiniteDouble(); }, DataFileErrorKind::DamagedValue},
      {"infinite extended", infExt, [](BinaryReader& r) { r.ReadFiniteExtended(); },
       DataFileErrorKind::DamagedValue},
      {"unnormal extended",
       {0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F},
       [](BinaryReader& r) { r.ReadExtended(); },
       DataFileErrorKind::DamagedValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BinaryReader r(c.bytes);
    EXPECT_EQ(KindOf([&] { c.read(r); }), c.kind);
    // The reader never moves past a field it refuses.
    EXPECT_EQ(r.Position(), 0u);
  }
}

TEST(BinaryReader, UncheckedRealReadsReturnWhatTheFileHolds) {
  const ByteVector bytes = {0x00, 0x00, 0x80, 0x7F,                                 // +inf single
                            0,    0,    0,    0,    0, 0, 0xF8, 0x7F,               // NaN double
                            0,    0,    0,    0,    0, 0, 0,    0x80, 0xFF, 0xFF};  // -inf extended
  // The unchecked reads return infinities and NaN as stored; only the Finite variants refuse them.
  BinaryReader r(bytes);
  EXPECT_EQ(r.ReadSingle(), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(r.ReadDouble()));
  // This -infinity differs from infExt above only in the sign bit of the last byte, 0xFF instead
  // of 0x7F.
  EXPECT_EQ(r.ReadExtended(), -std::numeric_limits<Extended>::infinity());
}

// A record of every kind of field, cut at every length: each read either
// returns a whole value or raises Truncated without moving.
TEST(BinaryReader, EveryCutOfARecordIsTruncated) {
  BinaryWriter w;
  w.WriteInt32(42);
  w.WriteString("Lot 7", 8);
  w.WriteExtended(2.5L);
  w.WriteDouble(0.5);
  w.WriteSingle(1.5f);
  w.WriteCurrency(Currency::FromWhole(3));
  w.WriteInt16(-7);
  w.WriteBool(true);
  const ByteVector full = w.Bytes();
  // 46 bytes: the string field takes 9 (a length byte plus capacity 8) and the extended takes 10.
  ASSERT_EQ(full.size(), 4u + 9u + 10u + 8u + 4u + 8u + 2u + 1u);

  const auto readRecord = [](BinaryReader& r) {
    EXPECT_EQ(r.ReadInt32(), 42);
    EXPECT_EQ(r.ReadString(8), "Lot 7");
    EXPECT_EQ(r.ReadFiniteExtended(), 2.5L);
    EXPECT_EQ(r.ReadFiniteDouble(), 0.5);
    EXPECT_EQ(r.ReadFiniteSingle(), 1.5f);
    EXPECT_EQ(r.ReadCurrency(), Currency::FromWhole(3));
    EXPECT_EQ(r.ReadInt16(), -7);
    EXPECT_TRUE(r.ReadBool());
  };
  // Every prefix from 0 to 45 bytes is tried. A cut at 15 lets the Int32 and the string through
  // (ending at 13), then fails on the extended, which would end at 23, leaving the reader at 13.
  for (std::size_t length = 0; length < full.size(); ++length) {
    SCOPED_TRACE(length);
    BinaryReader r(std::span<const std::uint8_t>(full.data(), length));
    std::size_t positionAtFailure = 0;
    try {
      readRecord(r);
      ADD_FAILURE() << "read past the end";
    } catch (const EDataFileError& e) {
      EXPECT_EQ(e.Kind(), DataFileErrorKind::Truncated);
      positionAtFailure = r.Position();
      ASSERT_TRUE(e.Offset().has_value());
      // The error's offset equals the reader's position, which is the start of the field that did
      // not fit.
      EXPECT_EQ(*e.Offset(), positionAtFailure);
    }
    EXPECT_LE(positionAtFailure, length);
  }
  BinaryReader whole(full);
  readRecord(whole);
  EXPECT_TRUE(whole.AtEnd());
}

TEST(BinaryReader, CountsMustFitInTheBytesThatRemain) {
  // Count 3, then three 4-byte elements.
  const ByteVector bytes = {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
  {
    BinaryReader r(bytes);
    // A count of 3 elements of 4 bytes needs 12 bytes, and exactly 12 remain after the count, so
    // it is accepted and only the count is consumed.
    EXPECT_EQ(r.ReadCount(4), 3u);
    EXPECT_EQ(r.Position(), 4u);
  }
  {
    BinaryReader r(bytes);
    EXPECT_EQ(KindOf([&] { r.ReadCount(5); }), DataFileErrorKind::CountTooLarge);  // 15 > 12
    EXPECT_EQ(r.Position(), 0u);
  }
  BinaryReader r(bytes);
  r.Skip(4);
  // After Skip(4), 12 bytes remain; a zero count fits whatever the element size.
  EXPECT_EQ(r.CheckCount(0, 344), 0u);
  EXPECT_EQ(r.CheckCount(12, 1), 12u);
  EXPECT_EQ(KindOf([&] { r.CheckCount(13, 1); }), DataFileErrorKind::CountTooLarge);
  // A negative count is refused as too large.
  EXPECT_EQ(KindOf([&] { r.CheckCount(-1, 4); }), DataFileErrorKind::CountTooLarge);
  // count * size wraps around in 64 bits: 2^62 * 8 = 2^65.
  EXPECT_EQ(KindOf([&] { r.CheckCount(std::int64_t{1} << 62, 8); }), DataFileErrorKind::CountTooLarge);
  EXPECT_EQ(KindOf([&] { r.CheckCount(std::numeric_limits<std::int64_t>::max(), 16); }),
            DataFileErrorKind::CountTooLarge);
  // An element size of 0 is a caller mistake and raises std::invalid_argument.
  EXPECT_THROW(r.CheckCount(1, 0), std::invalid_argument);

  const ByteVector negative = {0xFF, 0xFF, 0xFF, 0xFF};
  BinaryReader n(negative);
  // The four 0xFF bytes read as Int32 -1, a negative count.
  EXPECT_EQ(KindOf([&] { n.ReadCount(1); }), DataFileErrorKind::CountTooLarge);
}

TEST(BinaryReader, ExpectEndRefusesLeftOverBytes) {
  const ByteVector bytes = {1, 2};
  BinaryReader r(bytes);
  r.ReadUInt8();
  // The refusal does not consume the leftover byte, which is the one read next.
  EXPECT_EQ(KindOf([&] { r.ExpectEnd(); }), DataFileErrorKind::TrailingBytes);
  EXPECT_EQ(r.ReadBytes(1)[0], 2);
  EXPECT_NO_THROW(r.ExpectEnd());
  // At the end, skipping even one byte is Truncated.
  EXPECT_EQ(KindOf([&] { r.Skip(1); }), DataFileErrorKind::Truncated);
}

TEST(BinaryReader, PaddingAfterCountedRecordsIsShorterThanARecord) {
  const ByteVector bytes(10, 0);
  // For example, having read 7 leaves 3 bytes, which is padding, while having read 6 leaves 4, a
  // whole record.
  for (std::size_t read = 0; read <= 10; ++read) {
    SCOPED_TRACE(read);
    BinaryReader r(bytes);
    r.Skip(read);
    // Records of 4 bytes: 0 to 3 bytes left are padding, 4 or more a record the count left out.
    if (10 - read < 4) {
      EXPECT_NO_THROW(r.ExpectNoWholeRecordLeft(4));
    } else {
      EXPECT_EQ(KindOf([&] { r.ExpectNoWholeRecordLeft(4); }), DataFileErrorKind::TrailingBytes);
    }
    // The check never moves the reader, whether it passes or fails.
    EXPECT_EQ(r.Position(), read);
  }
}

}  // namespace
}  // namespace quandrel
