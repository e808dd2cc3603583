/*
 * Reads and writes the data files of the gross profit, weighted average and purchasing power
 * calculators. Each fixed-size record has a Layout struct whose Describe lists its fields in byte
 * order. WriteRecord and ReadRecord are both driven by that layout, and range checks such as
 * kTableYear and InflationRate go in as extra arguments. Parsers run inside ParseOrRaise, so an
 * EDataFileError thrown while reading surfaces as general business error 601. Version 1.0 files
 * take separate paths: they skip to the packed entries and derive what the old layout does not
 * carry.
 */
#include "core/business/business_files.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/business/general_business_exception.h"
#include "core/io/binary_reader.h"
#include "core/io/binary_writer.h"
#include "core/io/data_file_error.h"
#include "core/io/data_file_parse.h"
#include "core/io/record_reader.h"
#include "core/io/record_writer.h"

namespace quandrel {
namespace {

// Tags the fault with the reader's current position. Being noreturn, it lets callers go on as if
// the check had passed.
[[noreturn]] void Damaged(const BinaryReader& reader, const std::string& what) {
  throw EDataFileError(DataFileErrorKind::DamagedValue, what, reader.Position());
}

// Runs a parse and turns every fault of the bytes into 601.
template <class Parse>
auto ParseOrRaise(std::span<const std::uint8_t> bytes, Parse&& parse) {
  return ParseCalculatorFile(bytes, std::forward<Parse>(parse),
                             [] { RaiseGeneralBusinessError(business_error::kUnsupportedFile); });
}

// The captions a block opens with: written as the file carries them, read
// to check them (the model keeps its own).
template <class Fields>
void DescribeCaptions(Fields& v, std::span<const std::string_view> captions) {
  // The text capacity is kCaptionSize - 1, so each caption takes 256 bytes: 255 characters after
  // the length byte the file format declares.
  for (const std::string_view caption : captions) {
    v.ConstantText(caption, kCaptionSize - 1);
  }
}

// Years of the rate table, 1960 to 2059.
constexpr InRange kTableYear{kFirstInflationYear, kLastInflationYear};

// A rate strictly between -100 and 100 percent.
struct InflationRate {
  // Both bounds are strict, so exactly -100 or 100 is refused.
  bool operator()(double rate) const { return rate > kLowestInflationRate && rate < kHighestInflationRate; }
};

struct GrossProfitBlockLayout {
  using Record = ItemListFileImage;
  static constexpr std::size_t kSize = kGrossProfitBlockSize;

  template <class Fields, class Image>
  static void Describe(Fields& v, Image& image) {
    DescribeCaptions(v, kGrossProfitFileCaptions);
    // Six captions end at 1536. Four doubles then fill 1536 to 1568 and the int32 takes 1568 to
    // 1572, so the return percent, kept in results[4], lands at 1572. The block ends at 1580 =
    // kGrossProfitBlockSize.
    for (std::size_t i = 0; i < 4; ++i) {
      v.Double(image.results[i]);
    }
    v.Int32(image.totalQuantity);
    v.Double(image.results[4]);
  }
};

struct WeightedAverageBlockLayout {
  using Record = ItemListFileImage;
  static constexpr std::size_t kSize = kWeightedAverageBlockSize;

  template <class Fields, class Image>
  static void Describe(Fields& v, Image& image) {
    DescribeCaptions(v, kWeightedAverageFileCaptions);
    // Eight captions take 2048 bytes and eight doubles 64 more, giving 2112 =
    // kWeightedAverageBlockSize.
    for (auto& result : image.results) {
      v.Double(result);
    }
  }
};

// An item of a 1.1 list; its number is checked against its place by the
// list's reader.
struct ItemLayout {
  using Record = ItemFileEntry;
  static constexpr std::size_t kSize = kBusinessItemSize;

  template <class Fields, class Item>
  static void Describe(Fields& v, Item& item) {
    v.Int32(item.number);
    v.Text(item.description, kItemDescriptionCapacity);
    v.Int32(item.quantity);
    // Four bytes of padding after the int32 quantity at 32 put the doubles at 40, 48, 56 and 64,
    // for 72 bytes in all.
    v.Reserved(4);
    v.Double(item.unitCost);
    v.Double(item.unitPrice);
    v.Double(item.totalCost);
    v.Double(item.totalPrice);
  }
};

// An entry of a 1.0 list, packed; read only.
struct OldItemLayout {
  using Record = ItemFileEntry;
  static constexpr std::size_t kSize = kOldItemSize;

  template <class Fields, class Item>
  static void Describe(Fields& v, Item& item) {
    // 2 + 8 + 8 = 18 bytes with no padding. The number, the totals and the description are not in
    // the entry, so ReadOldItems fills the number and totals, and the description stays empty.
    v.Int16(item.quantity);
    v.Double(item.unitCost);
    v.Double(item.unitPrice);
  }
};

// The 1.1 block. A 1.1 file may hold the years in either order (as the
// page may, until Calc says so).
struct PurchasingPowerBlockLayout {
  using Record = PurchasingPowerFileImage;
  static constexpr std::size_t kSize = kPurchasingPowerBlockSize;

  template <class Fields, class Image>
  static void Describe(Fields& v, Image& image) {
    // Five captions end at 1280. From there come the amount at 1280, the years at 1288 and 1292,
    // and the two values at 1296 and 1304, ending at 1312.
    DescribeCaptions(v, kPurchasingPowerFileCaptions);
    v.Double(image.initialAmount);
    v.Int32(image.firstYear, kTableYear);
    v.Int32(image.lastYear, kTableYear);
    v.Double(image.equalValue);
    v.Double(image.actualValue);
  }
};

// The 1.0 block: only its years are read (a 1.0 file's entries run from the
// first to the last, checked by the reader).
struct OldPurchasingPowerBlockLayout {
  using Record = PurchasingPowerFileImage;
  static constexpr std::size_t kSize = kPurchasingPowerBlockSize;

  template <class Fields, class Image>
  static void Describe(Fields& v, Image& image) {
    // 1312 - 8 - 16 = 1288: the reader jumps straight to where the years sit, skipping the
    // captions and the amount.
    v.At(kPurchasingPowerBlockSize - 2 * sizeof(std::int32_t) - 2 * sizeof(double));
    v.Int32(image.firstYear, kTableYear);
    v.Int32(image.lastYear, kTableYear);
  }
};

// A rate item of the 1.1 file; the reader checks its year against its place.
struct RateItem {
  std::int32_t year = 0;
  double rate = 0;
};

struct RateItemLayout {
  using Record = RateItem;
  static constexpr std::size_t kSize = kRateItemSize;

  template <class Fields, class Item>
  static void Describe(Fields& v, Item& item) {
    // 4 + 4 padding + 8 = 16 bytes = kRateItemSize.
    v.Int32(item.year);
    v.Reserved(4);
    v.Double(item.rate, InflationRate{});
  }
};

ItemFileEntry ReadItem(BinaryReader& r, std::size_t index) {
  const auto item = ReadRecord<ItemLayout>(r);
  // The item at index 2 must carry number 3.
  if (item.number != static_cast<std::int32_t>(index + 1)) {
    Damaged(r, "item " + std::to_string(item.number) + " out of its place");
  }
  return item;
}

// The 1.0 list: 50 packed entries inside the block.
std::vector<ItemFileEntry> ReadOldItems(BinaryReader& r, std::size_t blockSize) {
  // It skips to 51,200, reads 50 × 18 = 900 bytes, then skips the rest of the block. For gross
  // profit that rest is 53,680 - 51,200 - 900 = 1,580 bytes.
  r.Skip(kOldItemsOffset);
  std::vector<ItemFileEntry> items(kBusinessItemCount);
  for (std::size_t i = 0; i < items.size(); ++i) {
    ItemFileEntry& item = items[i];
    ReadRecord<OldItemLayout>(r, item);
    item.number = static_cast<std::int32_t>(i + 1);
    item.totalCost = static_cast<double>(item.quantity) * item.unitCost;
    item.totalPrice = static_cast<double>(item.quantity) * item.unitPrice;
  }
  r.Skip(blockSize - kOldItemsOffset - kBusinessItemCount * kOldItemSize);
  return items;
}

}  // namespace

std::vector<std::uint8_t> WriteItemListFile(ItemListKind kind, const ItemListFileImage& image) {
  // The check comes before any bytes are written, so an oversized list produces no partial file.
  if (image.items.size() > kBusinessItemCount) {
    throw std::invalid_argument("An item list file holds at most 50 items.");
  }
  BinaryWriter w;
  if (kind == ItemListKind::GrossProfit) {
    WriteDataFileHeader(w, kGrossProfitTypeName, kBusinessFileVersion);
    WriteRecord<GrossProfitBlockLayout>(w, image);
  } else {
    WriteDataFileHeader(w, kWeightedAverageTypeName, kBusinessFileVersion);
    WriteRecord<WeightedAverageBlockLayout>(w, image);
  }
  // The count follows the block directly and is not part of it, matching what the parser reads
  // after the block.
  w.WriteInt32(static_cast<std::int32_t>(image.items.size()));
  for (const ItemFileEntry& item : image.items) {
    WriteRecord<ItemLayout>(w, item);
  }
  return std::move(w).TakeBytes();
}

ItemListFileImage ParseItemListFile(ItemListKind kind, std::span<const std::uint8_t> bytes) {
  return ParseOrRaise(bytes, [kind](BinaryReader& r) {
    const bool grossProfit = kind == ItemListKind::GrossProfit;
    const std::string_view own = grossProfit ? kGrossProfitTypeName : kWeightedAverageTypeName;
    ItemListFileImage image;
    // A 1.0 file of either list calculator is read; a 1.1 file only under
    // the calculator's own name.
    const DataFileHeader header = ReadDataFileHeader(r);
    image.version = header.version;
    // A 1.0 file returns here with only its items, leaving the results and total quantity at their
    // defaults.
    if (header.version == kBusinessFileOldVersion &&
        (header.typeName == kGrossProfitTypeName || header.typeName == kWeightedAverageTypeName)) {
      image.items = ReadOldItems(r, grossProfit ? kOldGrossProfitBlockSize : kOldWeightedAverageBlockSize);
      return image;
    }
    // The type name is checked before the version, so a 1.1 file of the other list kind reports
    // WrongType.
    if (header.typeName != own) {
      throw EDataFileError(DataFileErrorKind::WrongType, "type name " + header.typeName, 0);
    }
    if (header.version != kBusinessFileVersion) {
      throw EDataFileError(DataFileErrorKind::UnsupportedVersion, "version", 0);
    }
    if (grossProfit) {
      ReadRecord<GrossProfitBlockLayout>(r, image);
    } else {
      ReadRecord<WeightedAverageBlockLayout>(r, image);
    }
    const std::int32_t count = r.ReadInt32();
    // This bounds the count at 50 before it is used for the reserve or the loop.
    if (count < 0 || count > static_cast<std::int32_t>(kBusinessItemCount)) {
      throw EDataFileError(DataFileErrorKind::CountTooLarge, "item count " + std::to_string(count),
                           r.Position());
    }
    image.items.reserve(r.CheckCount(count, kBusinessItemSize));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
      image.items.push_back(ReadItem(r, i));
    }
    return image;
  });
}

std::vector<std::uint8_t> WritePurchasingPowerFile(const PurchasingPowerFileImage& image) {
  BinaryWriter w;
  WriteDataFileHeader(w, kPurchasingPowerTypeName, kBusinessFileVersion);
  WriteRecord<PurchasingPowerBlockLayout>(w, image);
  // All 100 years are written, each numbered 1960 + i, which the 1.1 parser checks one by one.
  for (std::size_t i = 0; i < kInflationYears; ++i) {
    WriteRecord<RateItemLayout>(w,
                                RateItem{kFirstInflationYear + static_cast<std::int32_t>(i), image.rates[i]});
  }
  return std::move(w).TakeBytes();
}

PurchasingPowerFileImage ParsePurchasingPowerFile(std::span<const std::uint8_t> bytes) {
  return ParseOrRaise(bytes, [](BinaryReader& r) {
    PurchasingPowerFileImage image;
    // Either version is accepted, and the call returns the one found.
    image.version =
        CheckDataFileHeader(r, kPurchasingPowerTypeName, {kBusinessFileVersion, kBusinessFileOldVersion});
    if (image.version == kBusinessFileOldVersion) {
      ReadRecord<OldPurchasingPowerBlockLayout>(r, image);
      // This check has to come before the subtraction, since a negative difference cast to size_t
      // would become an enormous entry count.
      if (image.lastYear < image.firstYear) {
        Damaged(r, "years out of order");
      }
      // For example, 1990 to 1999 gives 10 entries.
      const auto years = static_cast<std::size_t>(image.lastYear - image.firstYear) + 1;
      r.CheckCount(static_cast<std::int64_t>(years), kOldRateEntrySize);
      // The entries' rates are 10-byte extended reals, which no record call
      // reads: read field by field.
      for (std::size_t k = 0; k < years; ++k) {
        // Each entry is 8 skipped bytes, a 10-byte extended rate, then 24 - 18 = 6 more skipped
        // bytes.
        r.Skip(8);
        const double rate = static_cast<double>(r.ReadFiniteExtended());
        if (!InflationRate{}(rate)) {
          Damaged(r, "inflation rate outside -100 to 100");
        }
        // An entry is placed by its year, so 1990 fills index 30 + k. Years the file does not
        // carry stay 0.
        image.rates[static_cast<std::size_t>(image.firstYear - kFirstInflationYear) + k] = rate;
        r.Skip(kOldRateEntrySize - 18);
      }
      return image;
    }
    ReadRecord<PurchasingPowerBlockLayout>(r, image);
    // A 1.1 file must carry all 100 years in order; unlike 1.0, no range is taken from the block.
    for (std::size_t i = 0; i < kInflationYears; ++i) {
      const auto item = ReadRecord<RateItemLayout>(r);
      if (item.year != kFirstInflationYear + static_cast<std::int32_t>(i)) {
        Damaged(r, "rate item out of its year");
      }
      image.rates[i] = item.rate;
    }
    return image;
  });
}

}  // namespace quandrel
