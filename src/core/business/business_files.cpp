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

namespace quandrel {
namespace {

[[noreturn]] void Damaged(const BinaryReader& reader, const std::string& what) {
  throw EDataFileError(DataFileErrorKind::DamagedValue, what, reader.Position());
}

// Runs a parse and turns every fault of the bytes into 601.
template <class Parse>
auto ParseOrRaise(std::span<const std::uint8_t> bytes, Parse&& parse) {
  return ParseCalculatorFile(bytes, std::forward<Parse>(parse),
                             [] { RaiseGeneralBusinessError(business_error::kUnsupportedFile); });
}

void WriteCaptions(BinaryWriter& w, std::span<const std::string_view> captions) {
  for (const std::string_view caption : captions) {
    w.WriteString(caption, kCaptionSize - 1);
  }
}

void SkipCaptions(BinaryReader& r, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    static_cast<void>(r.ReadText(kCaptionSize - 1));  // read to check it; the model keeps its own
  }
}

bool InTable(std::int32_t year) {
  return year >= kFirstInflationYear && year <= kLastInflationYear;
}

double ReadRate(BinaryReader& r, double rate) {
  if (!(rate > kLowestInflationRate && rate < kHighestInflationRate)) {
    Damaged(r, "inflation rate outside -100 to 100");
  }
  return rate;
}

// The years of the block, both in the table. A 1.1 file may hold them in
// either order (as the page may, until Calc says so); a 1.0 file's entries
// run from the first to the last.
void ReadYears(BinaryReader& r, PurchasingPowerFileImage& image, bool ordered) {
  image.firstYear = r.ReadInt32();
  image.lastYear = r.ReadInt32();
  if (!InTable(image.firstYear) || !InTable(image.lastYear) ||
      (ordered && image.lastYear < image.firstYear)) {
    Damaged(r, "years outside the table or out of order");
  }
}

ItemFileEntry ReadItem(BinaryReader& r, std::size_t index) {
  ItemFileEntry item;
  item.number = r.ReadInt32();
  if (item.number != static_cast<std::int32_t>(index + 1)) {
    Damaged(r, "item " + std::to_string(item.number) + " out of its place");
  }
  item.description = r.ReadText(kItemDescriptionCapacity);
  item.quantity = r.ReadInt32();
  r.Skip(4);
  item.unitCost = r.ReadFiniteDouble();
  item.unitPrice = r.ReadFiniteDouble();
  item.totalCost = r.ReadFiniteDouble();
  item.totalPrice = r.ReadFiniteDouble();
  return item;
}

// The 1.0 list: 50 packed entries inside the block.
std::vector<ItemFileEntry> ReadOldItems(BinaryReader& r, std::size_t blockSize) {
  r.Skip(kOldItemsOffset);
  std::vector<ItemFileEntry> items(kBusinessItemCount);
  for (std::size_t i = 0; i < items.size(); ++i) {
    ItemFileEntry& item = items[i];
    item.number = static_cast<std::int32_t>(i + 1);
    item.quantity = r.ReadInt16();
    item.unitCost = r.ReadFiniteDouble();
    item.unitPrice = r.ReadFiniteDouble();
    item.totalCost = static_cast<double>(item.quantity) * item.unitCost;
    item.totalPrice = static_cast<double>(item.quantity) * item.unitPrice;
  }
  r.Skip(blockSize - kOldItemsOffset - kBusinessItemCount * kOldItemSize);
  return items;
}

}  // namespace

std::vector<std::uint8_t> WriteItemListFile(ItemListKind kind, const ItemListFileImage& image) {
  if (image.items.size() > kBusinessItemCount) {
    throw std::invalid_argument("An item list file holds at most 50 items.");
  }
  BinaryWriter w;
  if (kind == ItemListKind::GrossProfit) {
    WriteDataFileHeader(w, kGrossProfitTypeName, kBusinessFileVersion);
    WriteCaptions(w, kGrossProfitFileCaptions);
    for (std::size_t i = 0; i < 4; ++i) {
      w.WriteDouble(image.results[i]);
    }
    w.WriteInt32(image.totalQuantity);
    w.WriteDouble(image.results[4]);
  } else {
    WriteDataFileHeader(w, kWeightedAverageTypeName, kBusinessFileVersion);
    WriteCaptions(w, kWeightedAverageFileCaptions);
    for (const double result : image.results) {
      w.WriteDouble(result);
    }
  }
  w.WriteInt32(static_cast<std::int32_t>(image.items.size()));
  for (const ItemFileEntry& item : image.items) {
    w.WriteInt32(item.number);
    w.WriteString(item.description, kItemDescriptionCapacity);
    w.WriteInt32(item.quantity);
    w.WriteZeros(4);
    w.WriteDouble(item.unitCost);
    w.WriteDouble(item.unitPrice);
    w.WriteDouble(item.totalCost);
    w.WriteDouble(item.totalPrice);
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
    if (header.version == kBusinessFileOldVersion &&
        (header.typeName == kGrossProfitTypeName || header.typeName == kWeightedAverageTypeName)) {
      image.items = ReadOldItems(r, grossProfit ? kOldGrossProfitBlockSize : kOldWeightedAverageBlockSize);
      return image;
    }
    if (header.typeName != own) {
      throw EDataFileError(DataFileErrorKind::WrongType, "type name " + header.typeName, 0);
    }
    if (header.version != kBusinessFileVersion) {
      throw EDataFileError(DataFileErrorKind::UnsupportedVersion, "version", 0);
    }
    if (grossProfit) {
      SkipCaptions(r, kGrossProfitFileCaptions.size());
      for (std::size_t i = 0; i < 4; ++i) {
        image.results[i] = r.ReadFiniteDouble();
      }
      image.totalQuantity = r.ReadInt32();
      image.results[4] = r.ReadFiniteDouble();
    } else {
      SkipCaptions(r, kWeightedAverageFileCaptions.size());
      for (double& result : image.results) {
        result = r.ReadFiniteDouble();
      }
    }
    const std::int32_t count = r.ReadInt32();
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
  WriteCaptions(w, kPurchasingPowerFileCaptions);
  w.WriteDouble(image.initialAmount);
  w.WriteInt32(image.firstYear);
  w.WriteInt32(image.lastYear);
  w.WriteDouble(image.equalValue);
  w.WriteDouble(image.actualValue);
  for (std::size_t i = 0; i < kInflationYears; ++i) {
    w.WriteInt32(kFirstInflationYear + static_cast<std::int32_t>(i));
    w.WriteZeros(4);
    w.WriteDouble(image.rates[i]);
  }
  return std::move(w).TakeBytes();
}

PurchasingPowerFileImage ParsePurchasingPowerFile(std::span<const std::uint8_t> bytes) {
  return ParseOrRaise(bytes, [](BinaryReader& r) {
    PurchasingPowerFileImage image;
    image.version =
        CheckDataFileHeader(r, kPurchasingPowerTypeName, {kBusinessFileVersion, kBusinessFileOldVersion});
    if (image.version == kBusinessFileOldVersion) {
      r.Skip(kPurchasingPowerBlockSize - 2 * sizeof(std::int32_t) - 2 * sizeof(double));
      ReadYears(r, image, true);
      r.Skip(2 * sizeof(double));
      const auto years = static_cast<std::size_t>(image.lastYear - image.firstYear) + 1;
      r.CheckCount(static_cast<std::int64_t>(years), kOldRateEntrySize);
      for (std::size_t k = 0; k < years; ++k) {
        r.Skip(8);
        const Extended rate = r.ReadFiniteExtended();
        image.rates[static_cast<std::size_t>(image.firstYear - kFirstInflationYear) + k] =
            ReadRate(r, static_cast<double>(rate));
        r.Skip(kOldRateEntrySize - 18);
      }
      return image;
    }
    SkipCaptions(r, kPurchasingPowerFileCaptions.size());
    image.initialAmount = r.ReadFiniteDouble();
    ReadYears(r, image, false);
    image.equalValue = r.ReadFiniteDouble();
    image.actualValue = r.ReadFiniteDouble();
    for (std::size_t i = 0; i < kInflationYears; ++i) {
      if (r.ReadInt32() != kFirstInflationYear + static_cast<std::int32_t>(i)) {
        Damaged(r, "rate item out of its year");
      }
      r.Skip(4);
      image.rates[i] = ReadRate(r, r.ReadFiniteDouble());
    }
    return image;
  });
}

}  // namespace quandrel
