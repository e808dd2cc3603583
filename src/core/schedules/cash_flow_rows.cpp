/*
 * Maps each kind of schedule row to its fixed binary record and back. Each layout lists its fields
 * once, in file order, and WriteRecord and ReadRecord walk that same list, so moving or adding a
 * field in Describe changes writing and reading alike. DescribeHead and DescribeTail frame every
 * layout with the shared label, date, codes and year number, and the doubles between them belong
 * to that kind of row.
 */
#include "core/schedules/cash_flow_rows.h"

#include "core/io/record_reader.h"
#include "core/io/record_writer.h"

namespace quandrel {
namespace {

// Every record begins with its label and then, at offset 8, its date and
// four unused bytes.
template <class Fields, class Row>
void DescribeHead(Fields& v, Row& row, std::size_t labelCapacity) {
  v.Text(row.Label, labelCapacity);
  // The date sits at offset 8 for every kind of row: a length byte and up to 7 characters fill
  // those bytes, and a 6-character label leaves one byte before the date.
  v.At(8);
  v.Int32(row.Date, CalendarDate{});
  v.Reserved(4);
}

// The closing fields every record shares.
template <class Fields, class Row>
void DescribeTail(Fields& v, Row& row) {
  v.UInt8(row.PaymentPeriod, InRange{0, 10});  // 1..10, 0 in rows made without one
  v.UInt8(row.Compounding, InRange{0, 11});
  v.Reserved(2);
  v.Int32(row.YearNumber);
}

struct FVRowLayout {
  using Record = FVRow;
  static constexpr std::size_t kSize = kFVRowSize;

  template <class Fields, class Row>
  static void Describe(Fields& v, Row& row) {
    DescribeHead(v, row, kFVLabelCapacity);
    // The sizes add up to kFVRowSize: 16 bytes of head, 9 doubles of 8 bytes (72) and 8 bytes of
    // tail give 96.
    v.Double(row.Deposit);
    v.Double(row.Interest);
    v.Double(row.Rate);
    v.Double(row.CumulativeDeposits);
    v.Double(row.CumulativeInterest);
    v.Double(row.Balance);
    v.Double(row.Tax);
    v.Double(row.InflationAdjustment);
    v.Double(row.RealBalance);
    DescribeTail(v, row);
  }
};

struct PVRowLayout {
  using Record = PVRow;
  static constexpr std::size_t kSize = kPVRowSize;

  template <class Fields, class Row>
  static void Describe(Fields& v, Row& row) {
    DescribeHead(v, row, kPVLabelCapacity);
    // Four doubles: 16 + 32 + 8 = 56, which is kPVRowSize.
    v.Double(row.Payment);
    v.Double(row.CumulativePayments);
    v.Double(row.PresentValue);
    v.Double(row.CumulativePresentValue);
    DescribeTail(v, row);
  }
};

struct AnnuityRowLayout {
  using Record = AnnuityRow;
  static constexpr std::size_t kSize = kAnnuityRowSize;

  template <class Fields, class Row>
  static void Describe(Fields& v, Row& row) {
    DescribeHead(v, row, kAnnuityLabelCapacity);
    // Seven doubles: 16 + 56 + 8 = 80, which is kAnnuityRowSize.
    v.Double(row.Withdrawal);
    v.Double(row.Interest);
    v.Double(row.Rate);
    v.Double(row.CumulativeWithdrawals);
    v.Double(row.CumulativeInterest);
    v.Double(row.Balance);
    v.Double(row.CumulativeAfterTax);
    DescribeTail(v, row);
  }
};

}  // namespace

void WriteFVRow(BinaryWriter& writer, const FVRow& row) {
  WriteRecord<FVRowLayout>(writer, row);
}

void WritePVRow(BinaryWriter& writer, const PVRow& row) {
  WriteRecord<PVRowLayout>(writer, row);
}

void WriteAnnuityRow(BinaryWriter& writer, const AnnuityRow& row) {
  WriteRecord<AnnuityRowLayout>(writer, row);
}

FVRow ReadFVRow(BinaryReader& reader) {
  return ReadRecord<FVRowLayout>(reader);
}

PVRow ReadPVRow(BinaryReader& reader) {
  return ReadRecord<PVRowLayout>(reader);
}

AnnuityRow ReadAnnuityRow(BinaryReader& reader) {
  return ReadRecord<AnnuityRowLayout>(reader);
}

}  // namespace quandrel
