/*
 * Writes and parses the .amo loan file as a fixed sequence: the common data-file header padded
 * with zeros, the account record, the loan record, then one fixed-size record per schedule row.
 * Each record kind has a layout struct with its Record type, its byte size and a Describe template
 * that lists its fields in record order, with the allowed range of each coded or counted value;
 * WriteRecord and ReadRecord are instantiated with these layouts. The loan record's RowCount links
 * the two halves: WriteAmoFile sets it from the row vector, and ParseAmoFile uses it to decide how
 * many rows to read.
 */
#include "core/loans/amort_files.h"

#include <limits>
#include <stdexcept>

#include "core/foundation/finance_exception.h"
#include "core/io/binary_writer.h"
#include "core/io/data_file_error.h"
#include "core/io/data_file_parse.h"
#include "core/io/record_reader.h"
#include "core/io/record_writer.h"

namespace quandrel {
namespace {

// Marked [[noreturn]], so the row-count check in ParseAmoFile needs no code after the call; it
// throws a DamagedValue data-file error.
[[noreturn]] void Damaged() {
  throw EDataFileError(DataFileErrorKind::DamagedValue, "amortization file: a value outside its range");
}

// A count or number of a row, never negative.
constexpr InRange kNotNegative{0, std::numeric_limits<std::int16_t>::max()};

struct AccountLayout {
  using Record = AccountRecord;
  static constexpr std::size_t kSize = kAccountRecSize;

  // Templated on the record type, so one description fits both a const record, as WriteAmoFile
  // passes, and a mutable one that reading fills.
  template <class Fields, class Account>
  static void Describe(Fields& v, Account& a) {
    v.At(21);
    v.Text(a.FirstName, 25);
    v.Text(a.MiddleInitial, 1);
    v.Text(a.LastName, 25);
    v.Text(a.Business, 40);
    v.Text(a.Address1, 40);
    v.Text(a.Address2, 40);
    v.Text(a.City, 40);
    v.Text(a.Zip, 10);
    v.Text(a.Country, 40);
    v.Text(a.Phone1, 12);
    v.Text(a.Phone2, 12);
    v.Text(a.Extension, 10);
    v.Text(a.State, 2);
  }
};

// The InRange bounds on the coded members are what make parsing refuse a choice code outside its
// list.
struct AmortLoanLayout {
  using Record = AmortLoanRecord;
  static constexpr std::size_t kSize = kAmortLoanRecSize;

  template <class Fields, class Loan>
  static void Describe(Fields& v, Loan& l) {
    v.At(16);
    v.Double(l.Amount);
    v.Int32(l.InitialPeriods);
    v.Single(l.AnnualRate);
    v.Double(l.Payment);
    v.Int32(l.OriginationDate, CalendarDate{});
    v.Int32(l.FirstPaymentDate, CalendarDate{});
    // The payment period is stored as a 1-based code (1 to 10), while Compounding below is stored
    // 0-based; the model adds 1 to the page's choice index when packing and subtracts 1 when
    // loading.
    v.UInt8(l.PaymentPeriod, InRange{1, 10});
    v.UInt8(l.Compounding, InRange{0, 11});
    v.At(52);
    v.Single(l.Points);
    v.UInt8(l.Method, InRange{0, 5});
    v.UInt8(l.RateBasis, InRange{0, 5});
    v.Bool(l.InAdvance);
    v.UInt8(l.Acceleration, InRange{0, 2});
    // PointsPaidHow and ShortPeriodCalc allow 1 to 3, the same range the model's LocalCode specs
    // give these settings.
    v.UInt8(l.PointsPaidHow, InRange{1, 3});
    v.UInt8(l.TwiceMonthlyDays, InRange{0, 12});
    v.UInt8(l.WeekendAdjust, InRange{0, 3});
    v.UInt8(l.LastPeriodAdjust, InRange{0, 2});
    v.Bool(l.USRule);
    v.UInt8(l.LastDayOfMonth, InRange{0, 1});
    v.UInt8(l.OddDaysPaidWhen, InRange{0, 3});
    v.UInt8(l.OddDaysCalc, InRange{0, 5});
    v.UInt8(l.ShortPeriodPaidHow, InRange{0, 2});
    v.UInt8(l.ShortPeriodCalc, InRange{1, 3});
    v.At(72);
    v.Double(l.CumPayments);
    v.Double(l.OddInterest);
    v.Int32(l.OddDays);
    v.Int32(l.InterestOnlyPeriods);
    v.Int32(l.BalloonPeriod);
    v.At(104);
    v.Double(l.OneTimeFees);
    v.Double(l.PointsAmount);
    v.Int32(l.DaysToFirstPayment);
    v.Int32(l.WholePeriods);
    v.Double(l.FirstPeriodFraction);
    v.Int32(l.LoanDays);
    v.At(144);
    v.Bool(l.ForcePaymentCalc);
    v.Bool(l.RecalcPmtAfterZero);
    v.Bool(l.OptimizePayments);
    v.Text(l.Collateral, 25);
    v.Text(l.BlockNo, 8);
    v.Text(l.LotNo, 8);
    v.Text(l.PropertyAddress, 40);
    v.Text(l.PropertyCity, 40);
    v.Text(l.PropertyState, 2);
    v.Text(l.PropertyZip, 10);
    v.Text(l.PropertyCountry, 40);
    v.Text(l.OtherCollateral, 50);
    v.At(384);
    v.Double(l.BalloonAmount);
    v.Int32(l.RowCount);
  }
};

// The markers -1 and 1 stand where the layout has them; a reader passes
// over them.
struct AmoRowLayout {
  using Record = FlexAmortRow;
  static constexpr std::size_t kSize = kAmoRowSize;

  template <class Fields, class Row>
  static void Describe(Fields& v, Row& row) {
    v.Int16(row.Year, kNotNegative);
    v.At(4);
    v.Int32(row.Date, CalendarDate{});
    v.Int16(row.Period, kNotNegative);
    v.Int16(row.PaymentNumber, kNotNegative);
    // The label is reached through the LabelText and SetLabel accessors rather than a string
    // member, and is bounded by kLabelCapacity.
    v.Text(row, FlexAmortRow::kLabelCapacity, &FlexAmortRow::LabelText, &FlexAmortRow::SetLabel);
    v.At(24);
    v.Int32(row.BuiltDate1, CalendarDate{});
    v.Constant(std::int16_t{-1});
    v.At(32);
    v.Int32(row.BuiltDate2, CalendarDate{});
    v.Constant(std::int16_t{-1});
    v.At(40);
    v.Double(row.Payment);
    v.Bool16(row.PaymentIsFree);
    v.Constant(std::int16_t{-1});
    v.At(56);
    v.Double(row.Extra);
    v.Double(row.Advance);
    v.Double(row.Principal);
    v.Constant(std::int16_t{-1});  // the principal is computed
    v.At(88);
    v.Double(row.Interest);
    v.Double(row.NegAm);
    v.Constant(std::int16_t{-1});
    v.At(112);
    v.Double(row.Balance);
    v.At(124);
    v.Int16(row.Days, kNotNegative);
    v.At(128);
    v.Double(row.Fraction);
    v.Double(row.NoteRate);
    v.Bool16(row.RateChanged);
    v.At(152);
    v.Double(row.AccrualRate);
    v.Double(row.PeriodicRate);
    v.Double(row.DailyRate);
    v.At(240);  // reserved rates, zero
    v.Double(row.CumPayments);
    v.Double(row.CumExtra);
    v.Double(row.CumPrincipal);
    v.Double(row.CumInterest);
    v.Double(row.UnpaidInterest);
    // Unlike the loan record's PaymentPeriod (1 to 10), a row's period code may be 0.
    v.UInt8(row.RowPaymentPeriod, InRange{0, 10});
    v.UInt8(row.RowCompounding, InRange{0, 11});
    v.Reserved(2);
    v.Constant(std::uint8_t{1});
  }
};

}  // namespace

// Refuses an oversized image before writing any byte. At the limit of 32,768 rows the file is
// 1,483 + 32,768 × 344 = 11,273,675 bytes, which is kMaxAmoFileBytes.
std::vector<std::uint8_t> WriteAmoFile(const AmoFileImage& image) {
  if (image.rows.size() > kMaxAmoRows) {
    throw std::invalid_argument("an amortization file holds at most 32,768 rows");
  }
  BinaryWriter w;
  WriteDataFileHeader(w, kAmoTypeName, kAmoFileVersion);
  w.WriteZeros(kAmoHeaderSize - kDataFileHeaderSize);
  WriteRecord<AccountLayout>(w, image.account);
  // The record is copied, so the caller's image keeps its own RowCount while the written count
  // always matches rows.size(). The cast cannot overflow because the size was capped at 32,768
  // above.
  AmortLoanRecord loan = image.loan;
  loan.RowCount = static_cast<std::int32_t>(image.rows.size());
  WriteRecord<AmortLoanLayout>(w, loan);
  for (const FlexAmortRow& row : image.rows) {
    WriteRecord<AmoRowLayout>(w, row);
  }
  return std::move(w).TakeBytes();
}

AmoFileImage ParseAmoFile(std::span<const std::uint8_t> bytes) {
  try {
    return ParseDataFile(
        bytes,
        [](BinaryReader& r) {
          AmoFileImage image;
          // Only version 1.0 is accepted, and any mismatch fails before a record is read.
          CheckDataFileHeader(r, kAmoTypeName, {kAmoFileVersion});
          r.Skip(kAmoHeaderSize - kDataFileHeaderSize);
          image.account = ReadRecord<AccountLayout>(r);
          image.loan = ReadRecord<AmortLoanLayout>(r);
          // The stored count becomes a size, checked against the row size before any row is read.
          const std::size_t count = r.CheckCount(image.loan.RowCount, kAmoRowSize);
          if (count > kMaxAmoRows) {
            Damaged();
          }
          // The vector is reserved only after both checks pass, so a damaged count cannot size it.
          image.rows.reserve(count);
          for (std::size_t k = 0; k < count; ++k) {
            image.rows.push_back(ReadRecord<AmoRowLayout>(r));
          }
          // What follows the rows may be padding, but not a row the count
          // leaves out.
          r.ExpectNoWholeRecordLeft(kAmoRowSize);
          return image;
        },
        TrailingBytes::Ignore);
  } catch (const EDataFileError& e) {
    // Only content errors become finance error 412; any other data-file error propagates
    // unchanged.
    if (e.IsFileContent()) {
      RaiseFinanceError(412);
    }
    throw;
  }
}

}  // namespace quandrel
