#include "core/depreciation/depreciation_files.h"

#include "core/depreciation/depreciation_exception.h"
#include "core/io/binary_writer.h"
#include "core/io/data_file_error.h"
#include "core/io/data_file_parse.h"
#include "core/io/record_reader.h"
#include "core/io/record_writer.h"

namespace quandrel {
namespace {

// Each file is its header and one record; a 1.1 MACRS file adds a second.

// The MACRS file up to the convention: all of a 1.0 file.
struct MacrsLayout {
  using Record = MacrsFileImage;
  static constexpr std::size_t kSize = kMacrsFlaglessFileSize - kDataFileHeaderSize;

  template <class Fields, class Image>
  static void Describe(Fields& v, Image& image) {
    v.Text(image.asset, kAssetCapacity);
    v.Int16(image.businessUsePct);
    v.Reserved(2);
    v.Double(image.cost);
    v.Int32(image.inService);
    v.Single(image.recoveryPeriod);
    v.Double(image.section179);
    v.Int16(image.method);
    v.Int16(image.convention);
  }
};

// The four flags a 1.1 file adds.
struct MacrsFlagsLayout {
  using Record = MacrsFileImage;
  static constexpr std::size_t kSize = kMacrsFileSize - kMacrsFlaglessFileSize;

  template <class Fields, class Image>
  static void Describe(Fields& v, Image& image) {
    v.Bool(image.qualified);
    v.Bool(image.listed);
    v.Bool(image.isAuto);
    v.Bool(image.isElectric);
  }
};

// The schedule headings, written as the program names them and read over.
template <class Fields>
void DescribeHeadings(Fields& v) {
  for (std::string_view heading : kScheduleHeadingLabels) {
    v.ConstantText(heading, kLabelCapacity);
  }
}

struct BookValueLayout {
  using Record = BookValueFileImage;
  static constexpr std::size_t kSize = kBookValueFileSize - kDataFileHeaderSize;

  template <class Fields, class Image>
  static void Describe(Fields& v, Image& image) {
    for (auto& label : image.labels) {
      v.Text(label, kLabelCapacity);
    }
    DescribeHeadings(v);
    v.Text(image.asset, kAssetCapacity);
    v.Double(image.bookValue);
    v.Double(image.salvageValue);
    v.Single(image.life);
    v.Int16(image.businessUsePct);
    v.Int32(image.inService);
  }
};

struct DecliningBalanceLayout {
  using Record = DecliningBalanceFileImage;
  static constexpr std::size_t kSize = kDecliningBalanceFileSize - kDataFileHeaderSize;

  template <class Fields, class Image>
  static void Describe(Fields& v, Image& image) {
    for (auto& label : image.labels) {
      v.Text(label, kLabelCapacity);
    }
    v.Double(image.bookValue);
    v.Double(image.salvageValue);
    v.Single(image.life);
    v.Int16(image.accelerationPct);
    v.Int32(image.inService);
    DescribeHeadings(v);
    v.Text(image.assetLabel, kLabelCapacity);
    v.Text(image.asset, kShortAssetCapacity);
  }
};

[[noreturn]] void Unsupported() {
  RaiseDepreciationError(depreciation_error::kUnsupportedFile);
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
  WriteRecord<MacrsLayout>(w, image);
  WriteRecord<MacrsFlagsLayout>(w, image);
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
        const DataFileVersion version =
            CheckDataFileHeader(r, kMacrsTypeName, {kMacrsFileVersion, kMacrsFlaglessVersion});
        MacrsFileImage image = ReadRecord<MacrsLayout>(r);
        image.version = version;
        if (version == kMacrsFileVersion) {
          ReadRecord<MacrsFlagsLayout>(r, image);
        }
        return image;
      },
      flagless ? TrailingBytes::Ignore : TrailingBytes::Reject);
}

std::vector<std::uint8_t> WriteBookValueFile(std::string_view typeName, const BookValueFileImage& image) {
  BinaryWriter w;
  WriteDataFileHeader(w, typeName, kBookValueFileVersion);
  WriteRecord<BookValueLayout>(w, image);
  return std::move(w).TakeBytes();
}

BookValueFileImage ParseBookValueFile(std::string_view typeName, std::span<const std::uint8_t> bytes) {
  return ParseOrRefuse(bytes, kBookValueFileSize, [typeName](BinaryReader& r) {
    CheckDataFileHeader(r, typeName, {kBookValueFileVersion});
    return ReadRecord<BookValueLayout>(r);
  });
}

std::vector<std::uint8_t> WriteDecliningBalanceFile(const DecliningBalanceFileImage& image) {
  BinaryWriter w;
  WriteDataFileHeader(w, kDecliningBalanceTypeName, kBookValueFileVersion);
  WriteRecord<DecliningBalanceLayout>(w, image);
  return std::move(w).TakeBytes();
}

DecliningBalanceFileImage ParseDecliningBalanceFile(std::span<const std::uint8_t> bytes) {
  return ParseOrRefuse(bytes, kDecliningBalanceFileSize, [](BinaryReader& r) {
    CheckDataFileHeader(r, kDecliningBalanceTypeName, {kBookValueFileVersion});
    return ReadRecord<DecliningBalanceLayout>(r);
  });
}

}  // namespace quandrel
