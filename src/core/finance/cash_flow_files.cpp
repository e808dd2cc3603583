/*
 * Reads and writes the binary data files of the NPV and IRR calculators. A file is a common header
 * with the type name and version, then a calculator header, then fixed-size flow records. Each
 * layout's Describe lists its fields in file order for both ReadRecord and WriteRecord. Writing
 * always produces the current version with n + 1 flow records. Parsing also accepts the older
 * version: it converts that version's count to periods and makes the missing entry 0 from the
 * header, so both versions yield n + 1 flows. ParseOrRaise turns any fault in the bytes into
 * finance error 412.
 */
#include "core/finance/cash_flow_files.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/foundation/finance_exception.h"
#include "core/io/binary_writer.h"
#include "core/io/data_file_error.h"
#include "core/io/data_file_parse.h"
#include "core/io/record_reader.h"
#include "core/io/record_writer.h"

namespace quandrel {
namespace {

// Written into, and required by, the common header, so an npv file does not parse as irr.
constexpr std::string_view kNpvType = "npv";
constexpr std::string_view kIrrType = "irr";
// A frequency is a payment-period position.
constexpr InRange kFrequency{0, 9};

// The grid's amounts ("###,###,###,###.##") stay below 1e15.
bool FitsTheGrid(double amount) {
  // NaN fails too, because any comparison with NaN is false.
  return std::fabs(amount) < 1e15;
}

// The records after the 19-byte header. The count of flows is the number of
// periods in a 1.1 file, one more in a 1.0 file; the caller holds it to the
// periods a list can have.

// The NPV header's values both versions hold.
struct NpvHeaderLayout {
  using Record = NpvFileImage;
  static constexpr std::size_t kSize = kOldCashFlowHeaderSize - kDataFileHeaderSize;

  // Reserved(n) holds n unused bytes so later fields keep their offsets; dropping one would shift
  // every field after it.
  template <class Fields, class Image>
  static void Describe(Fields& v, Image& image) {
    v.Reserved(1);
    v.Int16(image.frequency, kFrequency);
    v.Reserved(2);
    v.Int32(image.initialDate, CalendarDate{});
    // The raw count; CheckedPeriods converts it into periods after the header is read.
    v.UInt16(image.totalPeriods);
    v.Reserved(2);
    v.Single(image.discountRate);
    v.Reserved(4);
    v.Double(image.initialAmount, FitsTheGrid);
    v.Double(image.npv);
  }
};

// The totals a 1.1 NPV header adds.
struct NpvTotalsLayout {
  using Record = NpvFileImage;
  // Present only in 1.1 NPV files: always written, and read only when the file is not old.
  static constexpr std::size_t kSize = kNpvHeaderSize - kOldCashFlowHeaderSize;

  template <class Fields, class Image>
  static void Describe(Fields& v, Image& image) {
    v.Double(image.outflows);
    v.Double(image.inflows);
    v.Double(image.net);
  }
};

struct IrrHeaderLayout {
  using Record = IrrFileImage;
  // Total periods and frequency are Int32 here, and guess and the totals follow, so the 1.1 IRR
  // header has its own layout.
  static constexpr std::size_t kSize = kIrrHeaderSize - kDataFileHeaderSize;

  template <class Fields, class Image>
  static void Describe(Fields& v, Image& image) {
    v.Reserved(5);
    v.Double(image.initialInvestment, FitsTheGrid);
    v.Int32(image.totalPeriods);
    v.Reserved(4);
    v.Double(image.irr);
    v.Int32(image.initialDate, CalendarDate{});
    v.Int32(image.frequency, kFrequency);
    v.Double(image.guess);
    v.Double(image.outflows);
    v.Double(image.inflows);
    v.Double(image.net);
  }
};

// The 1.0 IRR header, read only.
struct OldIrrHeaderLayout {
  using Record = IrrFileImage;
  // Used only when parsing a 1.0 file; writing never produces this layout.
  static constexpr std::size_t kSize = kOldCashFlowHeaderSize - kDataFileHeaderSize;

  template <class Fields, class Image>
  static void Describe(Fields& v, Image& image) {
    v.Reserved(5);
    v.Double(image.initialInvestment, FitsTheGrid);
    v.UInt16(image.totalPeriods);
    v.Reserved(6);
    v.Double(image.irr);
    v.Int32(image.initialDate, CalendarDate{});
    v.Int16(image.frequency, kFrequency);
    v.Reserved(2);
  }
};

struct CashFlowLayout {
  using Record = CashFlow;
  static constexpr std::size_t kSize = kCashFlowRecordSize;

  template <class Fields, class Flow>
  static void Describe(Fields& v, Flow& flow) {
    v.Int32(flow.date, CalendarDate{});
    v.Reserved(4);
    v.Double(flow.amount, FitsTheGrid);
  }
};

// The number of periods from the count a header holds: n in a 1.1 file,
// n + 1 in a 1.0 file.
std::int32_t CheckedPeriods(const BinaryReader& reader, std::int64_t count, bool old) {
  // The count is 64-bit, so a 1.0 count of 0 gives -1 and is rejected instead of wrapping.
  // Example: a 1.0 count of 13 gives 12 periods, and a 1.1 count of 12 also gives 12.
  const std::int64_t periods = old ? count - 1 : count;
  if (periods < 0 || periods > kMaxTotalPeriods) {
    throw EDataFileError(DataFileErrorKind::CountTooLarge, "total periods " + std::to_string(periods),
                         reader.Position());
  }
  return static_cast<std::int32_t>(periods);
}

// The records after the header: n + 1 in a 1.1 file, the n periodic ones
// (entry 0 made from the header) in a 1.0 file.
CashFlowList ReadFlows(BinaryReader& reader, std::int32_t n, bool old, DayNumber initialDate,
                       double initialAmount) {
  // A 1.1 file stores entry 0 as a record; a 1.0 file stores only the periodic records.
  const std::int64_t stored = old ? n : static_cast<std::int64_t>(n) + 1;
  CashFlowList flows;
  // One extra slot in an old file for the entry 0 made from the header.
  flows.reserve(reader.CheckCount(stored, kCashFlowRecordSize) + (old ? 1 : 0));
  if (old) {
    flows.push_back({initialDate, initialAmount});
  }
  for (std::int64_t k = 0; k < stored; ++k) {
    flows.push_back(ReadRecord<CashFlowLayout>(reader));
  }
  return flows;
}

void WriteFlows(BinaryWriter& writer, const CashFlowList& flows) {
  for (const CashFlow& flow : flows) {
    WriteRecord<CashFlowLayout>(writer, flow);
  }
}

void CheckImageList(std::int32_t n, const CashFlowList& flows) {
  // Checked before any byte is written, so an image that breaks the n + 1 rule produces no file:
  // 12 periods need exactly 13 flows.
  if (TotalPeriodsProblem(n) || flows.size() != static_cast<std::size_t>(n) + 1) {
    throw std::invalid_argument("A cash-flow file needs 0..32,767 periods and one more flow than periods.");
  }
}

// Runs a parse and turns every fault of the bytes into finance error 412.
template <class Parse>
auto ParseOrRaise(std::span<const std::uint8_t> bytes, Parse&& parse) {
  return ParseCalculatorFile(bytes, std::forward<Parse>(parse), [] { RaiseFinanceError(412); });
}

}  // namespace

std::vector<std::uint8_t> WriteNpvFile(const NpvFileImage& image) {
  CheckImageList(image.totalPeriods, image.flows);
  BinaryWriter w;
  // Always the current version, so saving a model loaded from a 1.0 file writes a 1.1 file.
  WriteDataFileHeader(w, kNpvType, kCashFlowFileVersion);
  WriteRecord<NpvHeaderLayout>(w, image);
  WriteRecord<NpvTotalsLayout>(w, image);
  WriteFlows(w, image.flows);
  return std::move(w).TakeBytes();
}

std::vector<std::uint8_t> WriteIrrFile(const IrrFileImage& image) {
  CheckImageList(image.totalPeriods, image.flows);
  BinaryWriter w;
  WriteDataFileHeader(w, kIrrType, kCashFlowFileVersion);
  WriteRecord<IrrHeaderLayout>(w, image);
  WriteFlows(w, image.flows);
  return std::move(w).TakeBytes();
}

NpvFileImage ParseNpvFile(std::span<const std::uint8_t> bytes) {
  return ParseOrRaise(bytes, [](BinaryReader& r) {
    const DataFileVersion version =
        CheckDataFileHeader(r, kNpvType, {kCashFlowFileVersion, kCashFlowFileOldVersion});
    const bool old = version == kCashFlowFileOldVersion;
    NpvFileImage image = ReadRecord<NpvHeaderLayout>(r);
    image.version = version;
    // Runs before the totals and flows, so ReadFlows receives a bounded number of periods.
    image.totalPeriods = CheckedPeriods(r, image.totalPeriods, old);
    if (!old) {
      ReadRecord<NpvTotalsLayout>(r, image);
    }
    image.flows = ReadFlows(r, image.totalPeriods, old, image.initialDate, image.initialAmount);
    return image;
  });
}

IrrFileImage ParseIrrFile(std::span<const std::uint8_t> bytes) {
  return ParseOrRaise(bytes, [](BinaryReader& r) {
    const DataFileVersion version =
        CheckDataFileHeader(r, kIrrType, {kCashFlowFileVersion, kCashFlowFileOldVersion});
    const bool old = version == kCashFlowFileOldVersion;
    // The version picks the header layout; both layouts fill the same image.
    IrrFileImage image = old ? ReadRecord<OldIrrHeaderLayout>(r) : ReadRecord<IrrHeaderLayout>(r);
    image.version = version;
    image.totalPeriods = CheckedPeriods(r, image.totalPeriods, old);
    image.flows = ReadFlows(r, image.totalPeriods, old, image.initialDate, image.initialInvestment);
    return image;
  });
}

}  // namespace quandrel
