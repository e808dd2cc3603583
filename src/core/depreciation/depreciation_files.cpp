#include "core/depreciation/depreciation_files.h"

#include <stdexcept>

#include "core/depreciation/depreciation_exception.h"
#include "core/io/binary_reader.h"
#include "core/io/binary_writer.h"
#include "core/io/data_file_error.h"
#include "core/io/data_file_parse.h"

namespace quandrel {
namespace {

// ---- writing ----------------------------------------------------------------

// Checks that the file written so far ends where the layout puts the next field.
void ExpectOffset(const BinaryWriter& w, std::size_t offset) {
  if (w.Size() != offset) {
    throw std::logic_error("depreciation file field written at " + std::to_string(w.Size()) +
                           ", laid out at " + std::to_string(offset));
  }
}

void WriteHeadings(BinaryWriter& w) {
  for (std::string_view heading : kScheduleHeadingLabels) {
    w.WriteString(heading, kLabelCapacity);
  }
}

// ---- reading ----------------------------------------------------------------

[[noreturn]] void Unsupported() {
  RaiseDepreciationError(depreciation_error::kUnsupportedFile);
}

void ExpectPosition(const BinaryReader& r, std::size_t offset) {
  if (r.Position() != offset) {
    throw std::logic_error("depreciation file field read at " + std::to_string(r.Position()) +
                           ", laid out at " + std::to_string(offset));
  }
}

// The schedule headings are checked as string fields and not kept.
void SkipHeadings(BinaryReader& r) {
  for (std::size_t k = 0; k < kScheduleHeadingLabels.size(); ++k) {
    static_cast<void>(r.ReadText(kLabelCapacity));
  }
}

// Runs a parse over the bytes of one kind of file, no longer than `largest`,
// turning every fault of the content into 309.
template <class Parse>
auto ParseOrRefuse(std::span<const std::uint8_t> bytes, std::size_t largest, Parse&& parse,
                   TrailingBytes trailing = TrailingBytes::Reject) {
  if (bytes.size() > largest) {
    Unsupported();
  }
  try {
    return ParseDataFile(bytes, std::forward<Parse>(parse), trailing);
  } catch (const EDataFileError&) {
    Unsupported();
  }
}

}  // namespace

std::vector<std::uint8_t> WriteMacrsFile(const MacrsFileImage& image) {
  BinaryWriter w;
  WriteDataFileHeader(w, kMacrsTypeName, kMacrsFileVersion);
  w.WriteString(image.asset, kAssetCapacity);
  ExpectOffset(w, 60);
  w.WriteInt16(image.businessUsePct);
  w.WriteZeros(2);
  w.WriteDouble(image.cost);
  w.WriteInt32(image.inService);
  w.WriteSingle(image.recoveryPeriod);
  w.WriteDouble(image.section179);
  w.WriteInt16(image.method);
  w.WriteInt16(image.convention);
  ExpectOffset(w, kMacrsFlaglessFileSize);
  w.WriteBool(image.qualified);
  w.WriteBool(image.listed);
  w.WriteBool(image.isAuto);
  w.WriteBool(image.isElectric);
  ExpectOffset(w, kMacrsFileSize);
  return std::move(w).TakeBytes();
}

MacrsFileImage ParseMacrsFile(std::span<const std::uint8_t> bytes) {
  // A 1.0 file ends after the convention; what an older writer left after it
  // (up to the size of a 1.1 file) is not read.
  const bool flagless = [&] {
    try {
      BinaryReader r(bytes);
      return CheckDataFileHeader(r, kMacrsTypeName, {kMacrsFileVersion, kMacrsFlaglessVersion}) ==
             kMacrsFlaglessVersion;
    } catch (const EDataFileError&) {
      Unsupported();
    }
  }();
  return ParseOrRefuse(
      bytes, kMacrsFileSize,
      [](BinaryReader& r) {
        MacrsFileImage image;
        image.version = CheckDataFileHeader(r, kMacrsTypeName, {kMacrsFileVersion, kMacrsFlaglessVersion});
        image.asset = r.ReadText(kAssetCapacity);
        ExpectPosition(r, 60);
        image.businessUsePct = r.ReadInt16();
        r.Skip(2);
        image.cost = r.ReadFiniteDouble();
        image.inService = r.ReadInt32();
        image.recoveryPeriod = r.ReadFiniteSingle();
        image.section179 = r.ReadFiniteDouble();
        image.method = r.ReadInt16();
        image.convention = r.ReadInt16();
        ExpectPosition(r, kMacrsFlaglessFileSize);
        if (image.version == kMacrsFileVersion) {
          image.qualified = r.ReadBool();
          image.listed = r.ReadBool();
          image.isAuto = r.ReadBool();
          image.isElectric = r.ReadBool();
        }
        return image;
      },
      flagless ? TrailingBytes::Ignore : TrailingBytes::Reject);
}

std::vector<std::uint8_t> WriteBookValueFile(std::string_view typeName, const BookValueFileImage& image) {
  BinaryWriter w;
  WriteDataFileHeader(w, typeName, kBookValueFileVersion);
  for (const std::string& label : image.labels) {
    w.WriteString(label, kLabelCapacity);
  }
  ExpectOffset(w, 1555);
  WriteHeadings(w);
  ExpectOffset(w, 3091);
  w.WriteString(image.asset, kAssetCapacity);
  ExpectOffset(w, 3132);
  w.WriteDouble(image.bookValue);
  w.WriteDouble(image.salvageValue);
  w.WriteSingle(image.life);
  w.WriteInt16(image.businessUsePct);
  w.WriteInt32(image.inService);
  ExpectOffset(w, kBookValueFileSize);
  return std::move(w).TakeBytes();
}

BookValueFileImage ParseBookValueFile(std::string_view typeName, std::span<const std::uint8_t> bytes) {
  return ParseOrRefuse(bytes, kBookValueFileSize, [typeName](BinaryReader& r) {
    BookValueFileImage image;
    CheckDataFileHeader(r, typeName, {kBookValueFileVersion});
    for (std::string& label : image.labels) {
      label = r.ReadText(kLabelCapacity);
    }
    SkipHeadings(r);
    ExpectPosition(r, 3091);
    image.asset = r.ReadText(kAssetCapacity);
    image.bookValue = r.ReadFiniteDouble();
    image.salvageValue = r.ReadFiniteDouble();
    image.life = r.ReadFiniteSingle();
    image.businessUsePct = r.ReadInt16();
    image.inService = r.ReadInt32();
    ExpectPosition(r, kBookValueFileSize);
    return image;
  });
}

std::vector<std::uint8_t> WriteDecliningBalanceFile(const DecliningBalanceFileImage& image) {
  BinaryWriter w;
  WriteDataFileHeader(w, kDecliningBalanceTypeName, kBookValueFileVersion);
  for (const std::string& label : image.labels) {
    w.WriteString(label, kLabelCapacity);
  }
  ExpectOffset(w, 1299);
  w.WriteDouble(image.bookValue);
  w.WriteDouble(image.salvageValue);
  w.WriteSingle(image.life);
  w.WriteInt16(image.accelerationPct);
  w.WriteInt32(image.inService);
  ExpectOffset(w, 1325);
  WriteHeadings(w);
  ExpectOffset(w, 2861);
  w.WriteString(image.assetLabel, kLabelCapacity);
  w.WriteString(image.asset, kShortAssetCapacity);
  ExpectOffset(w, kDecliningBalanceFileSize);
  return std::move(w).TakeBytes();
}

DecliningBalanceFileImage ParseDecliningBalanceFile(std::span<const std::uint8_t> bytes) {
  return ParseOrRefuse(bytes, kDecliningBalanceFileSize, [](BinaryReader& r) {
    DecliningBalanceFileImage image;
    CheckDataFileHeader(r, kDecliningBalanceTypeName, {kBookValueFileVersion});
    for (std::string& label : image.labels) {
      label = r.ReadText(kLabelCapacity);
    }
    ExpectPosition(r, 1299);
    image.bookValue = r.ReadFiniteDouble();
    image.salvageValue = r.ReadFiniteDouble();
    image.life = r.ReadFiniteSingle();
    image.accelerationPct = r.ReadInt16();
    image.inService = r.ReadInt32();
    SkipHeadings(r);
    ExpectPosition(r, 2861);
    image.assetLabel = r.ReadText(kLabelCapacity);
    image.asset = r.ReadText(kShortAssetCapacity);
    ExpectPosition(r, kDecliningBalanceFileSize);
    return image;
  });
}

}  // namespace quandrel
