#pragma once

// The data files of the four depreciation calculators, all little-endian,
// strings length-prefixed with a fixed capacity (code page 1252), day
// numbers 32-bit:
//
//   MACRS (*.mac), 96 bytes: the type name "MACRS" (capacity 16), version
//   1.1, then at 19 the asset (capacity 40), 60 business use (int16), 62 two
//   unused zero bytes, 64 cost (double), 72 placed in service (day number),
//   76 recovery period (single), 80 section 179 deduction (double), 88 the
//   method and 90 the convention (int16 positions), 92 to 95 the qualified,
//   listed, automobile and electric automobile flags (one byte, 0 or 1).
//   Version 1.0 files end after the convention (92 bytes) and hold no flags.
//
//   Straight line (*.sld) and sum-of-years (*.sum), 3,158 bytes: the type
//   name "sld" or "sum", version 1.0, the six label texts of the page (256
//   bytes each: a length byte and up to 255 characters), the six schedule
//   headings ("Year", "Depreciation", "Adjusted Basis", twice), the asset
//   (capacity 40), book value and salvage value (doubles), the life
//   (single), business use (int16) and placed in service.
//
//   Declining balance (*.dec), 3,133 bytes: the type name "dec", version 1.0,
//   the labels of book value, salvage value, recovery period, acceleration
//   and placed in service, then book value and salvage value (doubles), the
//   life (single), acceleration (int16), placed in service, the six schedule
//   headings, the asset's label and the asset (capacity 15).
//
// Parsing reads a whole image before anything is kept. Another type name or
// version, a file cut short or longer than its layout, a string whose length
// byte passes its capacity, a flag other than 0 or 1 or an amount that is
// not finite raise depreciation error 309 ("Data file was created with an
// unsupported version. Or this is an unrecognized file type."). The page
// labels a file holds are read into its image (the models keep showing their
// own); the schedule headings are read over.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/global_types.h"
#include "core/io/data_file_header.h"

namespace quandrel {

inline constexpr std::string_view kMacrsTypeName = "MACRS";
inline constexpr DataFileVersion kMacrsFileVersion{1, 1};
// The earlier layout, without the four flags.
inline constexpr DataFileVersion kMacrsFlaglessVersion{1, 0};
inline constexpr std::size_t kMacrsFileSize = 96;
inline constexpr std::size_t kMacrsFlaglessFileSize = 92;

inline constexpr std::string_view kStraightLineTypeName = "sld";
inline constexpr std::string_view kSumOfYearsTypeName = "sum";
inline constexpr std::string_view kDecliningBalanceTypeName = "dec";
inline constexpr DataFileVersion kBookValueFileVersion{1, 0};
inline constexpr std::size_t kBookValueFileSize = 3158;
inline constexpr std::size_t kDecliningBalanceFileSize = 3133;

// Capacities of the asset names and of the labels.
inline constexpr std::size_t kAssetCapacity = 40;
inline constexpr std::size_t kShortAssetCapacity = 15;
inline constexpr std::size_t kLabelCapacity = 255;

// The headings of the schedule's two column groups, kept in the files.
inline constexpr std::array<std::string_view, 6> kScheduleHeadingLabels = {
    "Year", "Depreciation", "Adjusted Basis", "Year", "Depreciation", "Adjusted Basis"};

struct MacrsFileImage {
  // The version read; files are always written as 1.1.
  DataFileVersion version = kMacrsFileVersion;
  std::string asset;
  std::int16_t businessUsePct = 0;
  double cost = 0;
  DayNumber inService = 0;
  float recoveryPeriod = 0;
  double section179 = 0;
  std::int16_t method = 0;
  std::int16_t convention = 0;
  // Read only from a 1.1 file.
  bool qualified = false;
  bool listed = false;
  bool isAuto = false;
  bool isElectric = false;

  friend bool operator==(const MacrsFileImage&, const MacrsFileImage&) = default;
};

// The file of the straight-line and sum-of-years calculators.
struct BookValueFileImage {
  // The page's labels in file order: asset, book value, salvage value,
  // recovery period, business use, placed in service.
  std::array<std::string, 6> labels;
  std::string asset;
  double bookValue = 0;
  double salvageValue = 0;
  float life = 0;
  std::int16_t businessUsePct = 0;
  DayNumber inService = 0;

  friend bool operator==(const BookValueFileImage&, const BookValueFileImage&) = default;
};

struct DecliningBalanceFileImage {
  // Book value, salvage value, recovery period, acceleration and placed in
  // service; the asset's label is the last label of the file.
  std::array<std::string, 5> labels;
  std::string assetLabel;
  double bookValue = 0;
  double salvageValue = 0;
  float life = 0;
  std::int16_t accelerationPct = 0;
  DayNumber inService = 0;
  std::string asset;

  friend bool operator==(const DecliningBalanceFileImage&, const DecliningBalanceFileImage&) = default;
};

// The whole file (MACRS always as version 1.1). A text longer than its
// capacity raises EDataFileError (StringTooLong); the models check their
// texts before they write.
std::vector<std::uint8_t> WriteMacrsFile(const MacrsFileImage& image);
std::vector<std::uint8_t> WriteBookValueFile(std::string_view typeName, const BookValueFileImage& image);
std::vector<std::uint8_t> WriteDecliningBalanceFile(const DecliningBalanceFileImage& image);

// Parse a whole file; depreciation error 309 for anything that is not a file
// of the kind.
MacrsFileImage ParseMacrsFile(std::span<const std::uint8_t> bytes);
BookValueFileImage ParseBookValueFile(std::string_view typeName, std::span<const std::uint8_t> bytes);
DecliningBalanceFileImage ParseDecliningBalanceFile(std::span<const std::uint8_t> bytes);

}  // namespace quandrel
