#pragma once

// The data files of the gross profit (*.grs), weighted average (*.avg) and
// purchasing power (*.pwr) calculators, all little-endian, after the 19-byte
// header (type name of capacity 16, major and minor version):
//
//   Gross profit, "grs" 1.1: a block of 1,580 bytes (six captions of 256
//   bytes: a length byte and up to 255 characters; then total sale, total
//   cost, gross profit and margin percent as doubles at 1536, the total
//   quantity as int32 at 1568 and the return percent as a double at 1572),
//   the item count (int32, 0 to 50) and the items.
//
//   Weighted average, "avg" 1.1: a block of 2,112 bytes (eight captions of
//   256 bytes, then the eight results as doubles from 2048), the item count
//   and the items.
//
//   An item, 72 bytes: its number (int32, 1 to 50 in order), the description
//   (capacity 27) at 4, the quantity (int32) at 32, four unused bytes, the
//   unit cost at 40, the unit price at 48, the total cost at 56 and the total
//   price at 64 (doubles).
//
//   Version 1.0 of either list file, read under either type name: a block of
//   53,680 bytes (gross profit) or 54,212 bytes (weighted average) of which
//   only the 50 entries of 18 bytes at 51,200 count (quantity int16, unit
//   cost and unit price doubles, packed).
//
//   Purchasing power, "pwr" 1.1: a block of 1,312 bytes (five captions of
//   256 bytes, then the initial amount as a double at 1280, the first and
//   last years as int32 at 1288 and 1292, the value equal to the initial
//   amount and the actual value as doubles at 1296 and 1304), then the 100
//   rate items of the years 1960 to 2059, 16 bytes each (year int32, four
//   unused bytes, rate in percent as a double).
//
//   Purchasing power 1.0: the 1,312-byte block (only its years are read),
//   then one 24-byte entry per year from the first to the last, the rate a
//   10-byte extended at 8.
//
// Parsing reads the whole file before anything is kept. A file of another
// kind or version, cut short or with bytes left over, with more than 50
// items, an item out of its place, years outside 1960 to 2059 (or, in a 1.0
// file, out of order), a rate not strictly between -100 and 100, or a value that is not
// finite raises general business error 601.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/business/inflation_rates.h"
#include "core/io/data_file_header.h"

namespace quandrel {

inline constexpr std::string_view kGrossProfitTypeName = "grs";
inline constexpr std::string_view kWeightedAverageTypeName = "avg";
inline constexpr std::string_view kPurchasingPowerTypeName = "pwr";
inline constexpr DataFileVersion kBusinessFileVersion{1, 1};
inline constexpr DataFileVersion kBusinessFileOldVersion{1, 0};

// The grid of the gross profit and weighted average calculators.
inline constexpr std::size_t kBusinessItemCount = 50;
inline constexpr std::size_t kItemDescriptionCapacity = 27;
inline constexpr std::size_t kBusinessItemSize = 72;
inline constexpr std::size_t kCaptionSize = 256;
inline constexpr std::size_t kGrossProfitBlockSize = 1580;
inline constexpr std::size_t kWeightedAverageBlockSize = 2112;
inline constexpr std::size_t kPurchasingPowerBlockSize = 1312;
inline constexpr std::size_t kRateItemSize = 16;
inline constexpr std::size_t kOldGrossProfitBlockSize = 53680;
inline constexpr std::size_t kOldWeightedAverageBlockSize = 54212;
inline constexpr std::size_t kOldItemsOffset = 51200;
inline constexpr std::size_t kOldItemSize = 18;
inline constexpr std::size_t kOldRateEntrySize = 24;

// The largest file of each kind.
inline constexpr std::size_t kMaxItemListFileBytes =
    kDataFileHeaderSize + kOldWeightedAverageBlockSize;  // the older layout is the larger
inline constexpr std::size_t kMaxPurchasingPowerFileBytes =
    kDataFileHeaderSize + kPurchasingPowerBlockSize + kInflationYears * kOldRateEntrySize;

enum class ItemListKind : std::uint8_t { GrossProfit, WeightedAverage };

// The captions the blocks carry.
inline constexpr std::array<std::string_view, 6> kGrossProfitFileCaptions = {
    "Total Sale:",   "Total Cost:",
    "Gross Profit:", "Gross Profit Margin (%):",
    "Quantity:",     "Return on Investment (%):"};
inline constexpr std::array<std::string_view, 8> kWeightedAverageFileCaptions = {
    "Total Cost:",  "Total Sale:",  "Weighted Average Cost:", "Weighted Average Sale:",
    "Lowest Cost:", "Lowest Sale:", "Highest Cost:",          "Highest Sale:"};
inline constexpr std::array<std::string_view, 5> kPurchasingPowerFileCaptions = {
    "&Initial Amount:", "&First Year (yyyy):", "Last Ye&ar (yyyy):", "&Value Equal to Initial Amount:",
    "&Actual Value of Initial Amount:"};

struct ItemFileEntry {
  std::int32_t number = 0;
  std::string description;
  std::int32_t quantity = 0;
  double unitCost = 0;
  double unitPrice = 0;
  double totalCost = 0;
  double totalPrice = 0;

  friend bool operator==(const ItemFileEntry&, const ItemFileEntry&) = default;
};

struct ItemListFileImage {
  // The version read (files are written as 1.1). A 1.0 file holds no
  // results and no descriptions.
  DataFileVersion version = kBusinessFileVersion;
  // Gross profit: total sale, total cost, gross profit, margin percent,
  // return percent (the last three unused). Weighted average: the eight
  // results in the block's order.
  std::array<double, 8> results{};
  // Gross profit: the total quantity.
  std::int32_t totalQuantity = 0;
  // At most 50, numbered 1 to n.
  std::vector<ItemFileEntry> items;

  friend bool operator==(const ItemListFileImage&, const ItemListFileImage&) = default;
};

struct PurchasingPowerFileImage {
  DataFileVersion version = kBusinessFileVersion;
  // Not in a 1.0 file (0 there).
  double initialAmount = 0;
  std::int32_t firstYear = kFirstInflationYear;
  std::int32_t lastYear = kFirstInflationYear;
  double equalValue = 0;
  double actualValue = 0;
  // The rate of each year of the table, 1960 first; in a 1.0 file the years
  // it does not carry are 0.
  std::array<double, kInflationYears> rates{};

  friend bool operator==(const PurchasingPowerFileImage&, const PurchasingPowerFileImage&) = default;
};

// The whole 1.1 file. More than 50 items, or a description longer than its
// field, raises std::invalid_argument / EDataFileError (StringTooLong); the
// models keep their items within both.
std::vector<std::uint8_t> WriteItemListFile(ItemListKind kind, const ItemListFileImage& image);
std::vector<std::uint8_t> WritePurchasingPowerFile(const PurchasingPowerFileImage& image);

// Parse a whole file; 601 for anything that is not a file of the kind.
ItemListFileImage ParseItemListFile(ItemListKind kind, std::span<const std::uint8_t> bytes);
PurchasingPowerFileImage ParsePurchasingPowerFile(std::span<const std::uint8_t> bytes);

}  // namespace quandrel
