#include "core/loans/amort_files.h"

#include <stdexcept>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"
#include "core/io/binary_reader.h"
#include "core/io/binary_writer.h"
#include "core/io/data_file_error.h"
#include "core/io/data_file_parse.h"

namespace quandrel {
namespace {

// ---- writing ----------------------------------------------------------------

// Pads the record written since `start` with zeros up to `offset`.
void PadTo(BinaryWriter& w, std::size_t start, std::size_t offset) {
  const std::size_t at = w.Size() - start;
  if (at > offset) {
    throw std::logic_error("amortization file record overran a field offset");
  }
  w.WriteZeros(offset - at);
}

void WriteAccount(BinaryWriter& w, const AccountRecord& a) {
  const std::size_t start = w.Size();
  w.WriteZeros(21);
  w.WriteString(a.FirstName, 25);
  w.WriteString(a.MiddleInitial, 1);
  w.WriteString(a.LastName, 25);
  w.WriteString(a.Business, 40);
  w.WriteString(a.Address1, 40);
  w.WriteString(a.Address2, 40);
  w.WriteString(a.City, 40);
  w.WriteString(a.Zip, 10);
  w.WriteString(a.Country, 40);
  w.WriteString(a.Phone1, 12);
  w.WriteString(a.Phone2, 12);
  w.WriteString(a.Extension, 10);
  w.WriteString(a.State, 2);
  PadTo(w, start, kAccountRecSize);
}

void WriteLoan(BinaryWriter& w, const AmortLoanRecord& l, std::int32_t rowCount) {
  const std::size_t start = w.Size();
  w.WriteZeros(16);
  w.WriteDouble(l.Amount);
  w.WriteInt32(l.InitialPeriods);
  w.WriteSingle(l.AnnualRate);
  w.WriteDouble(l.Payment);
  w.WriteInt32(l.OriginationDate);
  w.WriteInt32(l.FirstPaymentDate);
  w.WriteUInt8(l.PaymentPeriod);
  w.WriteUInt8(l.Compounding);
  PadTo(w, start, 52);
  w.WriteSingle(l.Points);
  w.WriteUInt8(l.Method);
  w.WriteUInt8(l.RateBasis);
  w.WriteBool(l.InAdvance);
  w.WriteUInt8(l.Acceleration);
  w.WriteUInt8(l.PointsPaidHow);
  w.WriteUInt8(l.TwiceMonthlyDays);
  w.WriteUInt8(l.WeekendAdjust);
  w.WriteUInt8(l.LastPeriodAdjust);
  w.WriteBool(l.USRule);
  w.WriteUInt8(l.LastDayOfMonth);
  w.WriteUInt8(l.OddDaysPaidWhen);
  w.WriteUInt8(l.OddDaysCalc);
  w.WriteUInt8(l.ShortPeriodPaidHow);
  w.WriteUInt8(l.ShortPeriodCalc);
  PadTo(w, start, 72);
  w.WriteDouble(l.CumPayments);
  w.WriteDouble(l.OddInterest);
  w.WriteInt32(l.OddDays);
  w.WriteInt32(l.InterestOnlyPeriods);
  w.WriteInt32(l.BalloonPeriod);
  PadTo(w, start, 104);
  w.WriteDouble(l.OneTimeFees);
  w.WriteDouble(l.PointsAmount);
  w.WriteInt32(l.DaysToFirstPayment);
  w.WriteInt32(l.WholePeriods);
  w.WriteDouble(l.FirstPeriodFraction);
  w.WriteInt32(l.LoanDays);
  PadTo(w, start, 144);
  w.WriteBool(l.ForcePaymentCalc);
  w.WriteBool(l.RecalcPmtAfterZero);
  w.WriteBool(l.OptimizePayments);
  w.WriteString(l.Collateral, 25);
  w.WriteString(l.BlockNo, 8);
  w.WriteString(l.LotNo, 8);
  w.WriteString(l.PropertyAddress, 40);
  w.WriteString(l.PropertyCity, 40);
  w.WriteString(l.PropertyState, 2);
  w.WriteString(l.PropertyZip, 10);
  w.WriteString(l.PropertyCountry, 40);
  w.WriteString(l.OtherCollateral, 50);
  PadTo(w, start, 384);
  w.WriteDouble(l.BalloonAmount);
  w.WriteInt32(rowCount);
  PadTo(w, start, kAmortLoanRecSize);
}

void WriteFlag(BinaryWriter& w, bool value) {
  w.WriteInt16(value ? -1 : 0);
}

void WriteRow(BinaryWriter& w, const FlexAmortRow& row) {
  const std::size_t start = w.Size();
  w.WriteInt16(row.Year);
  PadTo(w, start, 4);
  w.WriteInt32(row.Date);
  w.WriteInt16(row.Period);
  w.WriteInt16(row.PaymentNumber);
  w.WriteString(row.LabelText(), FlexAmortRow::kLabelCapacity);
  PadTo(w, start, 24);
  w.WriteInt32(row.BuiltDate1);
  w.WriteInt16(-1);
  PadTo(w, start, 32);
  w.WriteInt32(row.BuiltDate2);
  w.WriteInt16(-1);
  PadTo(w, start, 40);
  w.WriteDouble(row.Payment);
  WriteFlag(w, row.PaymentIsFree);
  w.WriteInt16(-1);
  PadTo(w, start, 56);
  w.WriteDouble(row.Extra);
  w.WriteDouble(row.Advance);
  w.WriteDouble(row.Principal);
  w.WriteInt16(-1);  // the principal is computed
  PadTo(w, start, 88);
  w.WriteDouble(row.Interest);
  w.WriteDouble(row.NegAm);
  w.WriteInt16(-1);
  PadTo(w, start, 112);
  w.WriteDouble(row.Balance);
  w.WriteInt32(0);
  w.WriteInt16(row.Days);
  PadTo(w, start, 128);
  w.WriteDouble(row.Fraction);
  w.WriteDouble(row.NoteRate);
  WriteFlag(w, row.RateChanged);
  PadTo(w, start, 152);
  w.WriteDouble(row.AccrualRate);
  w.WriteDouble(row.PeriodicRate);
  w.WriteDouble(row.DailyRate);
  PadTo(w, start, 240);  // reserved rates, zero
  w.WriteDouble(row.CumPayments);
  w.WriteDouble(row.CumExtra);
  w.WriteDouble(row.CumPrincipal);
  w.WriteDouble(row.CumInterest);
  w.WriteDouble(row.UnpaidInterest);
  w.WriteUInt8(row.RowPaymentPeriod);
  w.WriteUInt8(row.RowCompounding);
  w.WriteInt16(0);
  w.WriteUInt8(1);
  PadTo(w, start, kAmoRowSize);
}

// ---- reading ----------------------------------------------------------------

class RecordReader {
 public:
  explicit RecordReader(BinaryReader& r) : m_r(r), m_start(r.Position()) {}
  // Skips the reserved bytes up to `offset` of the record.
  void SkipTo(std::size_t offset) { m_r.Skip(offset - (m_r.Position() - m_start)); }
  BinaryReader& operator*() { return m_r; }
  BinaryReader* operator->() { return &m_r; }

 private:
  BinaryReader& m_r;
  std::size_t m_start;
};

[[noreturn]] void Damaged() {
  throw EDataFileError(DataFileErrorKind::DamagedValue, "amortization file: a value outside its range");
}

std::uint8_t Code(BinaryReader& r, int low, int high) {
  const std::uint8_t value = r.ReadUInt8();
  if (value < low || value > high) {
    Damaged();
  }
  return value;
}

// A count or number of a row that is never negative.
std::int16_t NotNegative(BinaryReader& r) {
  const std::int16_t value = r.ReadInt16();
  if (value < 0) {
    Damaged();
  }
  return value;
}

DayNumber ValidDate(BinaryReader& r) {
  const DayNumber date = r.ReadInt32();
  if (!IsValidDate(date)) {
    Damaged();
  }
  return date;
}

AccountRecord ReadAccount(BinaryReader& reader) {
  RecordReader r(reader);
  AccountRecord a;
  r.SkipTo(21);
  a.FirstName = r->ReadText(25);
  a.MiddleInitial = r->ReadText(1);
  a.LastName = r->ReadText(25);
  a.Business = r->ReadText(40);
  a.Address1 = r->ReadText(40);
  a.Address2 = r->ReadText(40);
  a.City = r->ReadText(40);
  a.Zip = r->ReadText(10);
  a.Country = r->ReadText(40);
  a.Phone1 = r->ReadText(12);
  a.Phone2 = r->ReadText(12);
  a.Extension = r->ReadText(10);
  a.State = r->ReadText(2);
  r.SkipTo(kAccountRecSize);
  return a;
}

AmortLoanRecord ReadLoan(BinaryReader& reader) {
  RecordReader r(reader);
  AmortLoanRecord l;
  r.SkipTo(16);
  l.Amount = r->ReadFiniteDouble();
  l.InitialPeriods = r->ReadInt32();
  l.AnnualRate = r->ReadFiniteSingle();
  l.Payment = r->ReadFiniteDouble();
  l.OriginationDate = ValidDate(*r);
  l.FirstPaymentDate = ValidDate(*r);
  l.PaymentPeriod = Code(*r, 1, 10);
  l.Compounding = Code(*r, 0, 11);
  r.SkipTo(52);
  l.Points = r->ReadFiniteSingle();
  l.Method = Code(*r, 0, 5);
  l.RateBasis = Code(*r, 0, 5);
  l.InAdvance = r->ReadBool();
  l.Acceleration = Code(*r, 0, 2);
  l.PointsPaidHow = Code(*r, 1, 3);
  l.TwiceMonthlyDays = Code(*r, 0, 12);
  l.WeekendAdjust = Code(*r, 0, 3);
  l.LastPeriodAdjust = Code(*r, 0, 2);
  l.USRule = r->ReadBool();
  l.LastDayOfMonth = Code(*r, 0, 1);
  l.OddDaysPaidWhen = Code(*r, 0, 3);
  l.OddDaysCalc = Code(*r, 0, 5);
  l.ShortPeriodPaidHow = Code(*r, 0, 2);
  l.ShortPeriodCalc = Code(*r, 1, 3);
  r.SkipTo(72);
  l.CumPayments = r->ReadFiniteDouble();
  l.OddInterest = r->ReadFiniteDouble();
  l.OddDays = r->ReadInt32();
  l.InterestOnlyPeriods = r->ReadInt32();
  l.BalloonPeriod = r->ReadInt32();
  r.SkipTo(104);
  l.OneTimeFees = r->ReadFiniteDouble();
  l.PointsAmount = r->ReadFiniteDouble();
  l.DaysToFirstPayment = r->ReadInt32();
  l.WholePeriods = r->ReadInt32();
  l.FirstPeriodFraction = r->ReadFiniteDouble();
  l.LoanDays = r->ReadInt32();
  r.SkipTo(144);
  l.ForcePaymentCalc = r->ReadBool();
  l.RecalcPmtAfterZero = r->ReadBool();
  l.OptimizePayments = r->ReadBool();
  l.Collateral = r->ReadText(25);
  l.BlockNo = r->ReadText(8);
  l.LotNo = r->ReadText(8);
  l.PropertyAddress = r->ReadText(40);
  l.PropertyCity = r->ReadText(40);
  l.PropertyState = r->ReadText(2);
  l.PropertyZip = r->ReadText(10);
  l.PropertyCountry = r->ReadText(40);
  l.OtherCollateral = r->ReadText(50);
  r.SkipTo(384);
  l.BalloonAmount = r->ReadFiniteDouble();
  l.RowCount = r->ReadInt32();
  r.SkipTo(kAmortLoanRecSize);
  return l;
}

FlexAmortRow ReadRow(BinaryReader& reader) {
  RecordReader r(reader);
  FlexAmortRow row;
  row.Year = NotNegative(*r);
  r.SkipTo(4);
  row.Date = ValidDate(*r);
  row.Period = NotNegative(*r);
  row.PaymentNumber = NotNegative(*r);
  row.SetLabel(r->ReadText(FlexAmortRow::kLabelCapacity));
  r.SkipTo(24);
  row.BuiltDate1 = ValidDate(*r);
  r.SkipTo(32);
  row.BuiltDate2 = ValidDate(*r);
  r.SkipTo(40);
  row.Payment = r->ReadFiniteDouble();
  row.PaymentIsFree = r->ReadInt16() != 0;
  r.SkipTo(56);
  row.Extra = r->ReadFiniteDouble();
  row.Advance = r->ReadFiniteDouble();
  row.Principal = r->ReadFiniteDouble();
  r.SkipTo(88);
  row.Interest = r->ReadFiniteDouble();
  row.NegAm = r->ReadFiniteDouble();
  r.SkipTo(112);
  row.Balance = r->ReadFiniteDouble();
  r.SkipTo(124);
  row.Days = NotNegative(*r);
  r.SkipTo(128);
  row.Fraction = r->ReadFiniteDouble();
  row.NoteRate = r->ReadFiniteDouble();
  row.RateChanged = r->ReadInt16() != 0;
  r.SkipTo(152);
  row.AccrualRate = r->ReadFiniteDouble();
  row.PeriodicRate = r->ReadFiniteDouble();
  row.DailyRate = r->ReadFiniteDouble();
  r.SkipTo(240);
  row.CumPayments = r->ReadFiniteDouble();
  row.CumExtra = r->ReadFiniteDouble();
  row.CumPrincipal = r->ReadFiniteDouble();
  row.CumInterest = r->ReadFiniteDouble();
  row.UnpaidInterest = r->ReadFiniteDouble();
  row.RowPaymentPeriod = Code(*r, 0, 10);
  row.RowCompounding = Code(*r, 0, 11);
  r.SkipTo(kAmoRowSize);
  return row;
}

}  // namespace

std::vector<std::uint8_t> WriteAmoFile(const AmoFileImage& image) {
  if (image.rows.size() > kMaxAmoRows) {
    throw std::invalid_argument("an amortization file holds at most 32,768 rows");
  }
  BinaryWriter w;
  WriteDataFileHeader(w, kAmoTypeName, kAmoFileVersion);
  w.WriteZeros(kAmoHeaderSize - kDataFileHeaderSize);
  WriteAccount(w, image.account);
  WriteLoan(w, image.loan, static_cast<std::int32_t>(image.rows.size()));
  for (const FlexAmortRow& row : image.rows) {
    WriteRow(w, row);
  }
  return std::move(w).TakeBytes();
}

AmoFileImage ParseAmoFile(std::span<const std::uint8_t> bytes) {
  try {
    return ParseDataFile(
        bytes,
        [](BinaryReader& r) {
          AmoFileImage image;
          CheckDataFileHeader(r, kAmoTypeName, {kAmoFileVersion});
          r.Skip(kAmoHeaderSize - kDataFileHeaderSize);
          image.account = ReadAccount(r);
          image.loan = ReadLoan(r);
          const std::size_t count = r.CheckCount(image.loan.RowCount, kAmoRowSize);
          if (count > kMaxAmoRows) {
            Damaged();
          }
          image.rows.reserve(count);
          for (std::size_t k = 0; k < count; ++k) {
            image.rows.push_back(ReadRow(r));
          }
          // What follows the rows may be padding, but not a row the count
          // leaves out.
          r.ExpectNoWholeRecordLeft(kAmoRowSize);
          return image;
        },
        TrailingBytes::Ignore);
  } catch (const EDataFileError& e) {
    if (e.IsFileContent()) {
      RaiseFinanceError(412);
    }
    throw;
  }
}

}  // namespace quandrel
