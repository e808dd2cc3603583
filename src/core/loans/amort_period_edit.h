#pragma once

// The row edits of the Amortization Schedule's "Period Details" dialog, on a
// copy of the schedule's rows (AmortModel::RowList) that the dialog hands
// back to the model on OK. The Adjustments Form writes its values through
// the same rules (amort_adjust.h).
//
// - Figures: the 17 figures of a row as the dialog shows them (money under
//   the locale's money format, rates in percent with four decimals, the
//   period and daily rates the row's interest used with six) and its two
//   flags, "Accrued Rate Equals Annual Rate" (the accrual rate within 0.001
//   of the note rate) and "Calculate Payment this Period" (PaymentIsFree).
// - Editable: Date, Payment, Extra Payment, Advance, Rate (the note rate)
//   and Accrual Rate. The origination row (row 0) keeps its date, payment,
//   extra payment and advance: Recalc keeps that row as it is and starts
//   from its balance, so only its rates (which price the first period)
//   mean anything there.
// - A date lies after the previous row's and before the next row's (the
//   last row's at most 1 January 2079, the latest date a schedule has);
//   else 245.
// - Money fits "$###,###,###.##" (535) and rates "##.####" (538), neither
//   negative (241). Every value of an edit is checked before any is
//   written: a refused edit changes nothing.
// - A payment the user sets is fixed (PaymentIsFree cleared) unless the
//   "Calculate Payment this Period" box says otherwise. A new note rate
//   carries the accrual rate with it when "Accrued Rate Equals Annual Rate"
//   is checked (the box starts checked when the two were equal).
//   RateChanged follows the note rates as Recalc reads them: a row whose
//   note rate differs from the previous row's.
// - Copy: a value of one row to the rows of periods f to t (the row index
//   is the period), f from 1 to the second-to-last row, t from 2 to the
//   last, f before t (else 246). Amounts and rates grow by an annual
//   increase divided by the periods per year, compounded from period to
//   period (539 for -100% or less). Copied payments are fixed; a copied note
//   rate carries the accrual rate of each row where the two were equal.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/foundation/locale_facts.h"
#include "core/foundation/masks.h"
#include "core/loans/amort_model.h"

namespace quandrel {

// The numbered refusals of the schedule edits (EScheduleException).
namespace amorteditcode {
inline constexpr int DateOrder = 245;      // a Period Details date out of order
inline constexpr int CopyRange = 246;      // a copy range outside the rows
inline constexpr int NotCalculated = 247;  // no schedule to adjust
inline constexpr int Rules78 = 248;        // a Rule of 78 loan cannot be adjusted
inline constexpr int DateSequence = 249;   // an Adjustments Form date out of order
}  // namespace amorteditcode

// The message of one of the codes above.
std::string_view AmortEditMessage(int code);
// Raises EScheduleException with the code's message, followed by CR CR and
// `detail` when one is given.
[[noreturn]] void RaiseAmortEditError(int code, std::string_view detail = {});

// The figures of a row, in the dialog's order.
enum class AmortFigure : std::uint8_t {
  Period,
  Date,
  Payment,
  Extra,
  Principal,
  Interest,
  Balance,
  Rate,
  PeriodRate,
  DailyRate,
  AccrualRate,
  AccruedInterest,
  RunningPayment,
  RunningPrincipal,
  RunningInterest,
  RunningAccruedInterest,
  Advance,
};
inline constexpr std::size_t kAmortFigureCount = 17;

// The caption of a figure ("Extra Payment:", "Rate (%):").
std::string_view AmortFigureCaption(AmortFigure figure);

struct AmortPeriodFigures {
  std::array<std::string, kAmortFigureCount> texts;
  bool accrualEqualsRate = false;  // "Accrued Rate Equals Annual Rate"
  bool calculatePayment = false;   // "Calculate Payment this Period"

  const std::string& Text(AmortFigure figure) const { return texts[static_cast<std::size_t>(figure)]; }
};

// The figures of row `row` (std::out_of_range for a row not in the list).
AmortPeriodFigures PeriodFigures(const AmortModel::RowList& rows, std::size_t row, const FieldMasks& masks,
                                 const LocaleFacts& facts);

// The accrual rate is the note rate (within 0.001).
bool AccrualEqualsRate(const FlexAmortRow& row);

// The editable values, for the page, the copies and the Adjustments Form.
enum class AmortRowValue : std::uint8_t { Payment, Extra, Advance, Rate, AccrualRate };

bool IsRateValue(AmortRowValue what);

// What the dialog's page holds for one row: its editable values and the two
// check boxes.
struct AmortPeriodEntry {
  DayNumber date = 0;
  double payment = 0;
  double extra = 0;
  double advance = 0;
  double rate = 0;
  double accrualRate = 0;
  bool accrualEqualsRate = false;
  bool calculatePayment = false;

  friend bool operator==(const AmortPeriodEntry&, const AmortPeriodEntry&) = default;
};

// The page of a row as it stands, and one of its values.
AmortPeriodEntry PeriodEntryOf(const AmortModel::RowList& rows, std::size_t row);
double& EntryValue(AmortPeriodEntry& entry, AmortRowValue what);

// Writes a page into its row, all or nothing (rules above). Values equal to
// the row's are not checked again, so a row loaded as it is can be left. A
// new date, payment, extra payment or advance for the origination row is a
// programming error (std::invalid_argument): the dialog does not offer them.
void ApplyPeriodEntry(AmortModel::RowList& rows, std::size_t row, const AmortPeriodEntry& entry);

double RowValue(const FlexAmortRow& row, AmortRowValue what);
// Raises 241, 535 or 538 unless the value may be written as `what`.
void CheckRowValue(AmortRowValue what, double value);
// Writes a checked value: a payment becomes fixed; a note rate carries the
// accrual rate when the two were equal. RateChanged is left to
// MarkRateChanges.
void WriteRowValue(FlexAmortRow& row, AmortRowValue what, double value);
// RateChanged of every row after the first: its note rate differs from the
// previous row's.
void MarkRateChanges(AmortModel::RowList& rows);

// "Calculate Payment this Period" for every row.
void SetAllCalculatePayment(AmortModel::RowList& rows, bool calculate);

// The payment periods a year of the rows (a "Half Monthly" loan pays every
// two weeks): that of the rows' own payment period, else the page's.
int AmortPeriodsPerYear(const AmortModel& model);

// The Period Details copy range is allowed (the rules above).
bool PeriodCopyRangeAllowed(std::int32_t copyFrom, std::int32_t copyTo, std::size_t rowCount);

// Copies `value` to the rows of periods copyFrom to copyTo, multiplied by
// 1 + annualIncrease / periodsPerYear / 100 from one period to the next.
// All or nothing: 246 for the range, 539 for the increase, 241, 535 or 538
// for a value (the first or one grown).
void CopyPeriodValue(AmortModel::RowList& rows, AmortRowValue what, std::int32_t copyFrom,
                     std::int32_t copyTo, double value, double annualIncreasePercent, int periodsPerYear);

}  // namespace quandrel
