#pragma once

// The loan file of the Amortization Schedule ("AMORT (*.amo)"): a 752-byte
// header (the type name "Amt", version 1.0, then reserved zeros), the
// borrower's account record (331 bytes), the loan record (400 bytes) and the
// schedule rows (344 bytes each, as many as the loan record's RowCount), all
// little-endian with no separators. A file of 0 rows is 1,483 bytes.
//
// Parsing checks everything before anything is kept: another type name or
// version, a file cut short, a row count the bytes cannot hold, a row count
// with whole rows left after the rows it counts, a choice code outside its
// list, a date outside the calendar, a negative year, period, payment
// number or day count of a row, an amount that is not finite, a text with a
// control byte raise finance error 412 (a text ends at its first zero byte).
// Fewer bytes than a row after the last row are ignored as padding. The
// model holds the values to their fields and columns when it loads.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/foundation/global_types.h"
#include "core/io/data_file_header.h"
#include "core/loans/flex_amort_schedule.h"

namespace quandrel {

inline constexpr DataFileVersion kAmoFileVersion{1, 0};
inline constexpr std::string_view kAmoTypeName = "Amt";
inline constexpr std::size_t kAmoHeaderSize = 752;
inline constexpr std::size_t kAccountRecSize = 331;
inline constexpr std::size_t kAmortLoanRecSize = 400;
inline constexpr std::size_t kAmoRowSize = 344;
inline constexpr std::size_t kAmoFixedSize = kAmoHeaderSize + kAccountRecSize + kAmortLoanRecSize;
// The most rows a schedule has: the origination row and 32,767 periods.
inline constexpr std::size_t kMaxAmoRows = 32768;
inline constexpr std::size_t kMaxAmoFileBytes = kAmoFixedSize + kMaxAmoRows * kAmoRowSize;

// The borrower's account, shared by the whole program (the account dialog,
// the disclosure statement and the amortization model use one instance).
// Texts are limited to the capacities below; a longer text is refused when
// the file is written.
struct AccountRecord {
  std::string FirstName;      // 25
  std::string MiddleInitial;  // 1
  std::string LastName;       // 25
  std::string Business;       // 40
  std::string Address1;       // 40
  std::string Address2;       // 40
  std::string City;           // 40
  std::string Zip;            // 10
  std::string Country;        // 40
  std::string Phone1;         // 12
  std::string Phone2;         // 12
  std::string Extension;      // 10
  std::string State;          // 2

  friend bool operator==(const AccountRecord&, const AccountRecord&) = default;
};

// The loan as the file keeps it: the model packs its inputs, settings and
// results into it before saving and unpacks them after loading. Codes are
// those of the engine's inputs (PaymentPeriod 1 "Daily" .. 10 "Annually").
struct AmortLoanRecord {
  double Amount = 0;
  std::int32_t InitialPeriods = 0;
  float AnnualRate = 0;
  double Payment = 0;
  DayNumber OriginationDate = 0;
  DayNumber FirstPaymentDate = 0;
  std::uint8_t PaymentPeriod = 6;
  std::uint8_t Compounding = 6;
  float Points = 0;
  std::uint8_t Method = 0;
  std::uint8_t RateBasis = 0;
  bool InAdvance = false;
  std::uint8_t Acceleration = 0;
  std::uint8_t PointsPaidHow = 1;
  std::uint8_t TwiceMonthlyDays = 0;
  std::uint8_t WeekendAdjust = 0;
  std::uint8_t LastPeriodAdjust = 1;
  bool USRule = false;
  std::uint8_t LastDayOfMonth = 1;
  std::uint8_t OddDaysPaidWhen = 1;
  std::uint8_t OddDaysCalc = 2;
  std::uint8_t ShortPeriodPaidHow = 1;
  std::uint8_t ShortPeriodCalc = 2;
  double CumPayments = 0;
  double OddInterest = 0;
  std::int32_t OddDays = 0;
  std::int32_t InterestOnlyPeriods = 0;
  std::int32_t BalloonPeriod = 0;
  double OneTimeFees = 0;
  double PointsAmount = 0;
  std::int32_t DaysToFirstPayment = 0;
  std::int32_t WholePeriods = 0;
  double FirstPeriodFraction = 0;
  std::int32_t LoanDays = 0;
  bool ForcePaymentCalc = true;
  bool RecalcPmtAfterZero = false;
  bool OptimizePayments = false;
  std::string Collateral;       // 25
  std::string BlockNo;          // 8
  std::string LotNo;            // 8
  std::string PropertyAddress;  // 40
  std::string PropertyCity;     // 40
  std::string PropertyState;    // 2
  std::string PropertyZip;      // 10
  std::string PropertyCountry;  // 40
  std::string OtherCollateral;  // 50
  double BalloonAmount = 0;
  std::int32_t RowCount = 0;

  friend bool operator==(const AmortLoanRecord&, const AmortLoanRecord&) = default;
};

struct AmoFileImage {
  AccountRecord account;
  AmortLoanRecord loan;
  std::vector<FlexAmortRow> rows;
};

// The whole file; the loan record's RowCount is written as the number of
// rows. A text longer than its field raises EDataFileError (StringTooLong);
// more rows than kMaxAmoRows raise std::invalid_argument.
std::vector<std::uint8_t> WriteAmoFile(const AmoFileImage& image);

// Parses a whole file; finance error 412 for anything that is not a valid
// loan file.
AmoFileImage ParseAmoFile(std::span<const std::uint8_t> bytes);

}  // namespace quandrel
