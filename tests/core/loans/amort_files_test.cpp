/*
 * Tests WriteAmoFile and ParseAmoFile, which handle the binary loan file. The file is a fixed
 * header, an account record and a loan record, followed by RowCount rows of kAmoRowSize bytes
 * each. The helpers read little-endian integers, floats and length-prefixed text straight from the
 * bytes, so the offsets are checked apart from the writer. SampleImage gives every field a
 * distinct value, so a field in the wrong place shows up. Tests cover the empty layout, each
 * field's offset, a round trip, and that each kind of damaged input throws EFinanceException with
 * code 412.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"
#include "core/loans/amort_files.h"
#include "loan_test_support.h"

namespace quandrel {
namespace {

using testing::ErrorCode;
using Bytes = std::vector<std::uint8_t>;

// Little-endian values read back by hand, independent of the io layer.
std::int64_t IntAt(const Bytes& b, std::size_t at, std::size_t size) {
  // Assembles size bytes, lowest first, and sign-extends when the top bit of the last byte is set.
  // For example, FF FF read with size 2 is 0xFFFF; bit 15 is set, so the value becomes -1.
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < size; ++i)
    v |= static_cast<std::uint64_t>(b.at(at + i)) << (8 * i);
  if (size < 8 && (v >> (8 * size - 1)) != 0)
    v |= ~0ULL << (8 * size);  // sign
  return static_cast<std::int64_t>(v);
}
// The eight bytes are reinterpreted as a double with memcpy, keeping their bit pattern rather than
// converting the integer value.
double DoubleAt(const Bytes& b, std::size_t at) {
  const auto bits = static_cast<std::uint64_t>(IntAt(b, at, 8));
  double d = 0;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}
// Same as DoubleAt, for a four-byte float.
float SingleAt(const Bytes& b, std::size_t at) {
  const auto bits = static_cast<std::uint32_t>(IntAt(b, at, 4));
  float f = 0;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
// The first byte is the text's length and the characters follow it, so the header's first field
// reads as "Amt".
std::string TextAt(const Bytes& b, std::size_t at) {
  return std::string(b.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                     b.begin() + static_cast<std::ptrdiff_t>(at) + 1 + b.at(at));
}

// The account record follows the header and the loan record follows the account record. Rows start
// at kAmoFixedSize.
constexpr std::size_t kAccount = kAmoHeaderSize;
constexpr std::size_t kLoan = kAmoHeaderSize + kAccountRecSize;
constexpr std::size_t kRows = kAmoFixedSize;

// Every field is non-default so the round trip can tell the fields apart. RateChanged is set only
// in period 2, and the label is the period followed by "/02".
FlexAmortRow SampleRow(int period, DayNumber date) {
  FlexAmortRow row;
  row.Year = 2;
  row.Date = date;
  row.Period = static_cast<std::int16_t>(period);
  row.PaymentNumber = static_cast<std::int16_t>(period);
  row.SetLabel(std::to_string(period) + "/02");
  row.BuiltDate1 = date;
  row.BuiltDate2 = date;
  row.Payment = 1234.56;
  row.PaymentIsFree = true;
  row.Extra = 10;
  row.Advance = 0.5;
  row.Principal = 1100.25;
  row.Interest = 134.31;
  row.NegAm = -1.5;
  row.Balance = 98765.43;
  row.Days = 30;
  row.Fraction = 1;
  row.NoteRate = 6.5;
  row.RateChanged = period == 2;
  row.AccrualRate = 6.25;
  row.PeriodicRate = 0.0054166;
  row.DailyRate = 0.000178;
  row.CumPayments = 2469.12;
  row.CumExtra = 20;
  row.CumPrincipal = 2200.5;
  row.CumInterest = 268.62;
  row.UnpaidInterest = 3.25;
  row.RowPaymentPeriod = 6;
  row.RowCompounding = 6;
  return row;
}

// The rows are dated 30 days apart from the first payment, and RowCount is set to match them, as
// the parser requires.
AmoFileImage SampleImage(int rows) {
  AmoFileImage image;
  image.account = {.FirstName = "Ada",
                   .MiddleInitial = "B",
                   .LastName = "Lovelace",
                   .Business = "Engines Ltd",
                   .Address1 = "12 Rue",
                   .Address2 = "Floor 2",
                   .City = "Caf\xC3\xA9ville",
                   .Zip = "12345-6789",
                   .Country = "Utopia",
                   .Phone1 = "555-0100",
                   .Phone2 = "555-0101",
                   .Extension = "42",
                   .State = "ZZ"};
  AmortLoanRecord& l = image.loan;
  l.Amount = 150000.5;
  l.InitialPeriods = 360;
  l.AnnualRate = 6.75f;
  l.Payment = 972.9;
  l.OriginationDate = DateFromDMY(10, 2, 2026);
  l.FirstPaymentDate = DateFromDMY(1, 4, 2026);
  l.PaymentPeriod = 6;
  l.Compounding = 11;
  l.Points = 1.5f;
  l.Method = 5;
  l.RateBasis = 3;
  l.InAdvance = false;
  l.Acceleration = 2;
  l.PointsPaidHow = 3;
  l.TwiceMonthlyDays = 12;
  l.WeekendAdjust = 3;
  l.LastPeriodAdjust = 2;
  l.USRule = true;
  l.LastDayOfMonth = 0;
  l.OddDaysPaidWhen = 3;
  l.OddDaysCalc = 5;
  l.ShortPeriodPaidHow = 2;
  l.ShortPeriodCalc = 3;
  l.CumPayments = 350244.0;
  l.OddInterest = 532.03;
  l.OddDays = 19;
  l.InterestOnlyPeriods = 4;
  l.BalloonPeriod = 60;
  l.OneTimeFees = 1200;
  l.PointsAmount = 2250.01;
  l.DaysToFirstPayment = 50;
  l.WholePeriods = 1;
  l.FirstPeriodFraction = 1.6333;
  l.LoanDays = 10950;
  l.ForcePaymentCalc = false;
  l.RecalcPmtAfterZero = true;
  l.OptimizePayments = true;
  l.Collateral = "House";
  l.BlockNo = "B7";
  l.LotNo = "L12";
  l.PropertyAddress = "1 Main St";
  l.PropertyCity = "Springfield";
  l.PropertyState = "IL";
  l.PropertyZip = "62701";
  l.PropertyCountry = "USA";
  l.OtherCollateral = "Boat";
  l.BalloonAmount = 50000.25;
  for (int k = 0; k < rows; ++k) {
    image.rows.push_back(SampleRow(k, l.FirstPaymentDate + 30 * k));
  }
  l.RowCount = rows;
  return image;
}

// A default image writes only the fixed part, 1483 bytes. Bytes 17 and 18 hold version 1.0, the
// rest of the header is zero, and the row count at loan offset 392 is 0.
TEST(AmoFile, EmptyScheduleIsHeaderAccountAndLoanRecords) {
  const Bytes b = WriteAmoFile(AmoFileImage{});
  ASSERT_EQ(b.size(), 1483u);
  EXPECT_EQ(TextAt(b, 0), "Amt");
  EXPECT_EQ(b[17], 1);
  EXPECT_EQ(b[18], 0);
  for (std::size_t i = 19; i < kAmoHeaderSize; ++i)
    ASSERT_EQ(b[i], 0) << i;
  EXPECT_EQ(IntAt(b, kLoan + 392, 4), 0);
}

TEST(AmoFile, RecordsLieAtTheirOffsets) {
  const AmoFileImage image = SampleImage(2);
  const Bytes b = WriteAmoFile(image);
  // Each row adds 344 bytes.
  ASSERT_EQ(b.size(), 1483u + 2 * 344);
  // Account record.
  for (std::size_t i = 0; i < 21; ++i)
    EXPECT_EQ(b[kAccount + i], 0);
  EXPECT_EQ(TextAt(b, kAccount + 21), "Ada");
  EXPECT_EQ(TextAt(b, kAccount + 47), "B");
  EXPECT_EQ(TextAt(b, kAccount + 49), "Lovelace");
  // The UTF-8 é is written as its single code page 1252 byte.
  EXPECT_EQ(TextAt(b, kAccount + 198), "Caf\xE9ville");  // code page 1252
  EXPECT_EQ(TextAt(b, kAccount + 239), "12345-6789");
  EXPECT_EQ(TextAt(b, kAccount + 317), "42");
  EXPECT_EQ(TextAt(b, kAccount + 328), "ZZ");
  // Loan record.
  EXPECT_EQ(DoubleAt(b, kLoan + 16), 150000.5);
  EXPECT_EQ(IntAt(b, kLoan + 24, 4), 360);
  EXPECT_EQ(SingleAt(b, kLoan + 28), 6.75f);
  EXPECT_EQ(DoubleAt(b, kLoan + 32), 972.9);
  EXPECT_EQ(IntAt(b, kLoan + 40, 4), DateFromDMY(10, 2, 2026));
  EXPECT_EQ(IntAt(b, kLoan + 44, 4), DateFromDMY(1, 4, 2026));
  EXPECT_EQ(b[kLoan + 48], 6);
  EXPECT_EQ(b[kLoan + 49], 11);
  EXPECT_EQ(SingleAt(b, kLoan + 52), 1.5f);
  const std::uint8_t codes[] = {5, 3, 0, 2, 3, 12, 3, 2, 1, 0, 3, 5, 2, 3};  // offsets 56..69
  for (std::size_t i = 0; i < std::size(codes); ++i)
    EXPECT_EQ(b[kLoan + 56 + i], codes[i]) << 56 + i;
  EXPECT_EQ(DoubleAt(b, kLoan + 72), 350244.0);
  EXPECT_EQ(DoubleAt(b, kLoan + 80), 532.03);
  EXPECT_EQ(IntAt(b, kLoan + 88, 4), 19);
  EXPECT_EQ(IntAt(b, kLoan + 92, 4), 4);
  EXPECT_EQ(IntAt(b, kLoan + 96, 4), 60);
  EXPECT_EQ(DoubleAt(b, kLoan + 104), 1200);
  EXPECT_EQ(DoubleAt(b, kLoan + 112), 2250.01);
  EXPECT_EQ(IntAt(b, kLoan + 120, 4), 50);
  EXPECT_EQ(IntAt(b, kLoan + 124, 4), 1);
  EXPECT_EQ(DoubleAt(b, kLoan + 128), 1.6333);
  EXPECT_EQ(IntAt(b, kLoan + 136, 4), 10950);
  // Three one-byte booleans: ForcePaymentCalc false, RecalcPmtAfterZero true, OptimizePayments
  // true.
  EXPECT_EQ(b[kLoan + 144], 0);
  EXPECT_EQ(b[kLoan + 145], 1);
  EXPECT_EQ(b[kLoan + 146], 1);
  EXPECT_EQ(TextAt(b, kLoan + 147), "House");
  EXPECT_EQ(TextAt(b, kLoan + 173), "B7");
  EXPECT_EQ(TextAt(b, kLoan + 182), "L12");
  EXPECT_EQ(TextAt(b, kLoan + 191), "1 Main St");
  EXPECT_EQ(TextAt(b, kLoan + 232), "Springfield");
  EXPECT_EQ(TextAt(b, kLoan + 273), "IL");
  EXPECT_EQ(TextAt(b, kLoan + 276), "62701");
  EXPECT_EQ(TextAt(b, kLoan + 287), "USA");
  EXPECT_EQ(TextAt(b, kLoan + 328), "Boat");
  EXPECT_EQ(DoubleAt(b, kLoan + 384), 50000.25);
  EXPECT_EQ(IntAt(b, kLoan + 392, 4), 2);
  // The gaps between the loan fields must stay zero.
  for (const std::size_t reserved :
       {0u, 15u, 50u, 51u, 70u, 71u, 100u, 103u, 140u, 143u, 379u, 383u, 396u, 399u}) {
    EXPECT_EQ(b[kLoan + reserved], 0) << reserved;
  }
  // The second row.
  const std::size_t r = kRows + 344;
  const FlexAmortRow& row = image.rows[1];
  EXPECT_EQ(IntAt(b, r + 0, 2), 2);
  EXPECT_EQ(IntAt(b, r + 4, 4), row.Date);
  EXPECT_EQ(IntAt(b, r + 8, 2), 1);
  EXPECT_EQ(IntAt(b, r + 10, 2), 1);
  EXPECT_EQ(TextAt(b, r + 12), "1/02");
  EXPECT_EQ(IntAt(b, r + 24, 4), row.Date);
  EXPECT_EQ(IntAt(b, r + 32, 4), row.Date);
  // These six two-byte fields hold -1 in every sample row.
  for (const std::size_t minusOne : {28u, 36u, 48u, 50u, 80u, 104u})
    EXPECT_EQ(IntAt(b, r + minusOne, 2), -1) << minusOne;
  EXPECT_EQ(DoubleAt(b, r + 40), 1234.56);
  EXPECT_EQ(DoubleAt(b, r + 56), 10);
  EXPECT_EQ(DoubleAt(b, r + 64), 0.5);
  EXPECT_EQ(DoubleAt(b, r + 72), 1100.25);
  EXPECT_EQ(DoubleAt(b, r + 88), 134.31);
  EXPECT_EQ(DoubleAt(b, r + 96), -1.5);
  EXPECT_EQ(DoubleAt(b, r + 112), 98765.43);
  EXPECT_EQ(IntAt(b, r + 124, 2), 30);
  EXPECT_EQ(DoubleAt(b, r + 128), 1.0);
  EXPECT_EQ(DoubleAt(b, r + 136), 6.5);
  EXPECT_EQ(IntAt(b, r + 144, 2), 0);  // RateChanged false in row 1
  // The first row, period 0, also writes 0 here.
  EXPECT_EQ(IntAt(b, kRows + 2 * 0 + 144, 2), 0);
  EXPECT_EQ(DoubleAt(b, r + 152), 6.25);
  EXPECT_EQ(DoubleAt(b, r + 160), 0.0054166);
  EXPECT_EQ(DoubleAt(b, r + 168), 0.000178);
  EXPECT_EQ(DoubleAt(b, r + 240), 2469.12);
  EXPECT_EQ(DoubleAt(b, r + 248), 20);
  EXPECT_EQ(DoubleAt(b, r + 256), 2200.5);
  EXPECT_EQ(DoubleAt(b, r + 264), 268.62);
  EXPECT_EQ(DoubleAt(b, r + 272), 3.25);
  EXPECT_EQ(b[r + 280], 6);
  EXPECT_EQ(b[r + 281], 6);
  EXPECT_EQ(b[r + 284], 1);
  // The gaps inside the row must stay zero.
  for (std::size_t i = 176; i < 240; ++i)
    ASSERT_EQ(b[r + i], 0) << i;
  for (std::size_t i = 285; i < 344; ++i)
    ASSERT_EQ(b[r + i], 0) << i;
}

// The last row flips PaymentIsFree and RateChanged, so each boolean round-trips both ways.
TEST(AmoFile, ReadsBackWhatItWrote) {
  AmoFileImage image = SampleImage(3);
  image.rows[2].PaymentIsFree = false;
  image.rows[2].RateChanged = true;
  const AmoFileImage back = ParseAmoFile(WriteAmoFile(image));
  EXPECT_EQ(back.account, image.account);
  EXPECT_EQ(back.loan, image.loan);
  EXPECT_EQ(back.rows, image.rows);
  // The row count comes from the loan record: fewer bytes than a row after
  // the rows are padding; a whole row more is a row the count leaves out.
  Bytes longer = WriteAmoFile(image);
  // Up to kAmoRowSize - 1 trailing bytes are ignored as padding.
  longer.resize(longer.size() + kAmoRowSize - 1, 0xAB);
  EXPECT_EQ(ParseAmoFile(longer).rows.size(), 3u);
  // One more byte completes a fourth row that the count of 3 leaves out, and this is rejected.
  longer.push_back(0xAB);
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { ParseAmoFile(longer); }), 412);
}

TEST(AmoFile, RefusesWhatIsNotAWholeLoanFile) {
  const Bytes good = WriteAmoFile(SampleImage(2));
  // Each case copies the good bytes, changes one thing, and returns the code that parsing throws.
  const auto damaged = [&](auto change) {
    Bytes b = good;
    change(b);
    return ErrorCode<EFinanceException>([&] { ParseAmoFile(b); });
  };
  EXPECT_EQ(damaged([](Bytes& b) { b[1] = 'a'; }), 412);  // "amt"
  EXPECT_EQ(damaged([](Bytes& b) { b[18] = 1; }), 412);   // version 1.1
  EXPECT_EQ(damaged([](Bytes& b) { b[17] = 2; }), 412);   // version 2.0
  // One byte short of the last row.
  EXPECT_EQ(damaged([](Bytes& b) { b.resize(b.size() - 1); }), 412);
  // Cut off inside the fixed part.
  EXPECT_EQ(damaged([](Bytes& b) { b.resize(1000); }), 412);
  EXPECT_EQ(damaged([](Bytes& b) { b[kLoan + 392] = 3; }), 412);     // more rows than bytes
  EXPECT_EQ(damaged([](Bytes& b) { b[kLoan + 395] = 0xFF; }), 412);  // a negative count
  // Code 11 is rejected as a payment period, though it is accepted as a compounding period at
  // offset 49.
  EXPECT_EQ(damaged([](Bytes& b) { b[kLoan + 48] = 11; }), 412);     // payment period code
  EXPECT_EQ(damaged([](Bytes& b) { b[kLoan + 60] = 0; }), 412);      // points paid how
  // A boolean byte must be 0 or 1.
  EXPECT_EQ(damaged([](Bytes& b) { b[kLoan + 58] = 2; }), 412);      // a boolean byte
  // Collateral spans offsets 147 to 172: 26 bytes, one of them the length byte, so its text can be
  // at most 25 long.
  EXPECT_EQ(damaged([](Bytes& b) { b[kLoan + 147] = 26; }), 412);    // a text longer than its field
  // Eight 0xFF bytes make a NaN double.
  EXPECT_EQ(damaged([](Bytes& b) { std::memset(&b[kLoan + 16], 0xFF, 8); }), 412);  // NaN amount
  EXPECT_EQ(damaged([](Bytes& b) { std::memset(&b[kRows + 4], 0xFF, 4); }), 412);   // a bad row date
  // A NaN balance in the second row.
  EXPECT_EQ(damaged([](Bytes& b) { std::memset(&b[kRows + 344 + 112], 0xFF, 8); }), 412);
  EXPECT_EQ(damaged([](Bytes& b) { b[kLoan + 392] = 1; }), 412);          // a row left after the one counted
  EXPECT_EQ(damaged([](Bytes& b) { b[kLoan + 392] = 0; }), 412);          // two rows left after none counted
  EXPECT_EQ(damaged([](Bytes& b) { b[kRows + 344 + 13] = 0x01; }), 412);  // a control byte in a label
  EXPECT_EQ(damaged([](Bytes& b) { b[kAccount + 22] = 0x1F; }), 412);     // in a name
  // Setting the high byte of the two-byte year to 0x80 makes it negative.
  EXPECT_EQ(damaged([](Bytes& b) { b[kRows + 344 + 1] = 0x80; }), 412);   // a negative year
  // Empty input is rejected before any record is read.
  EXPECT_EQ(ErrorCode<EFinanceException>([] { ParseAmoFile(Bytes{}); }), 412);
}

}  // namespace
}  // namespace quandrel
