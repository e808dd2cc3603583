/*
 * Implements the Period Details row edits on a list of schedule rows. It formats a row's figures,
 * reads a row into a page entry and writes an edited entry back, checks and writes single values,
 * copies a value with growth across a range of periods, and keeps RateChanged in step with the
 * note rates. ApplyPeriodEntry and CopyPeriodValue change a copy of a row, or fill a vector of
 * checked values, and write to the list only after every check has passed, so a raised error
 * leaves the rows as they were. After note rates change, RateChanged must be recomputed for the
 * touched rows and for the row after them.
 */
#include "core/loans/amort_period_edit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/foundation/choice_lists.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/text_format.h"
#include "core/loans/flex_amortization_money.h"
#include "core/loans/schedule_exception.h"
#include "core/schedules/compact_rows.h"

namespace quandrel {
namespace {

using RowList = AmortModel::RowList;

// Looked up by code in AmortEditMessage; a code not listed here gets the schedule errors' fallback
// text instead of failing.
constexpr CodedMessage kMessages[] = {
    {amorteditcode::DateOrder,
     "Date must be later than previous period's date,\n\r\n\rand it must be before next period's date."},
    {amorteditcode::CopyRange, "'Copy From' and/or 'Copy To' are not within the range"},
    {amorteditcode::NotCalculated, "Loan is not calculated."},
    {amorteditcode::Rules78, "Payments and rates cannot be adjusted\r\rwhen Rule-of-78s is selected"},
    {amorteditcode::DateSequence, "Date sequence error."},
};

// Indexed by the AmortFigure value, so this order must match the enum's order and the count must
// stay kAmortFigureCount.
constexpr std::string_view kCaptions[kAmortFigureCount] = {
    "Period:",           "Date:",
    "Payment:",          "Extra Payment:",
    "Principal:",        "Interest:",
    "Balance:",          "Rate (%):",
    "Period Rate (%):",  "Daily Rate (%):",
    "Accrual Rate (%):", "Accrued Interest (NegAm):",
    "Running Payment:",  "Running Principal:",
    "Running Interest:", "Running Accrued Interest:",
    "Advance:",
};

// Two rates closer than this are the same rate.
constexpr double kSameRate = 0.001;

// The value as the row keeps it: money in whole cents.
double Stored(AmortRowValue what, double value) {
  // Only money goes through Cents; rates are kept exactly as entered.
  return IsRateValue(what) ? value : flexmoney::Cents(value);
}

// The date may stand in row k: after the previous row's, before the next
// row's (the last row's no later than the latest schedule date).
void CheckRowDate(const RowList& rows, std::size_t k, DayNumber date) {
  // Row 0 can never pass, because there is no previous row; ApplyPeriodEntry refuses an
  // origination date before this is reached.
  const bool afterPrevious = k > 0 && IsValidDate(date) && date > rows[k - 1].Date;
  // For example, with neighbours dated D-30 and D+31, any date from D-29 to D+30 is accepted, and
  // the neighbours' own dates are refused.
  const bool beforeNext =
      k + 1 < rows.size() ? date < rows[k + 1].Date : date <= FlexAmortSchedule::MaxDate();
  if (!afterPrevious || !beforeNext) {
    RaiseAmortEditError(amorteditcode::DateOrder);
  }
}

// RateChanged of rows first .. last (within the list, never row 0).
void MarkRateChangesOf(RowList& rows, std::size_t first, std::size_t last) {
  // The range includes last, and index 0 is always skipped because the origination row has no
  // previous rate to compare with.
  for (std::size_t k = std::max<std::size_t>(first, 1); k <= last && k < rows.size(); ++k) {
    rows[k].RateChanged = rows[k].NoteRate != rows[k - 1].NoteRate;
  }
}

}  // namespace

// ScheduleErrors().fallback covers codes outside kMessages.
std::string_view AmortEditMessage(int code) {
  return LookupCodedMessage(kMessages, code, ScheduleErrors().fallback);
}

void RaiseAmortEditError(int code, std::string_view detail) {
  // The detail follows the message after two carriage returns, or is dropped when it is empty.
  std::string message(AmortEditMessage(code));
  if (!detail.empty()) {
    message += "\r\r";
    message += detail;
  }
  throw EScheduleException(code, message);
}

std::string_view AmortFigureCaption(AmortFigure figure) {
  return kCaptions[static_cast<std::size_t>(figure)];
}

bool AccrualEqualsRate(const FlexAmortRow& row) {
  // For example, note 7.5 and accrual 7.5004 count as equal, but 7.502 does not.
  return std::fabs(row.AccrualRate - row.NoteRate) < kSameRate;
}

AmortPeriodFigures PeriodFigures(const RowList& rows, std::size_t row, const FieldMasks& masks,
                                 const LocaleFacts& facts) {
  // at() throws std::out_of_range for a bad index instead of reading past the list.
  const FlexAmortRow& r = rows.at(row);
  const auto money = [&facts](double value) { return FormatLine("%.2m", {value}, facts); };
  // The "fine" rates are fractions: a period rate of 0.005 is shown as 0.500000, with six places.
  const auto rate = [&facts](double percent) { return FormatLine("%.4n", {percent}, facts); };
  // The period and daily rates are fractions; shown in percent with the
  // places a daily rate needs.
  const auto fine = [&facts](double fraction) { return FormatLine("%.6n", {fraction * 100.0}, facts); };
  AmortPeriodFigures figures;
  // This list must follow the AmortFigure order, because Text() reads it by that index.
  figures.texts = {r.LabelText(),           masks.DateText(r.Date), money(r.Payment),
                   money(r.Extra),          money(r.Principal),     money(r.Interest),
                   money(r.Balance),        rate(r.NoteRate),       fine(r.PeriodicRate),
                   fine(r.DailyRate),       rate(r.AccrualRate),    money(r.NegAm),
                   money(r.CumPayments),    money(r.CumPrincipal),  money(r.CumInterest),
                   money(r.UnpaidInterest), money(r.Advance)};
  figures.accrualEqualsRate = AccrualEqualsRate(r);
  figures.calculatePayment = r.PaymentIsFree;
  return figures;
}

AmortPeriodEntry PeriodEntryOf(const RowList& rows, std::size_t row) {
  const FlexAmortRow& r = rows.at(row);
  return {.date = r.Date,
          .payment = r.Payment,
          .extra = r.Extra,
          .advance = r.Advance,
          .rate = r.NoteRate,
          .accrualRate = r.AccrualRate,
          .accrualEqualsRate = AccrualEqualsRate(r),
          .calculatePayment = r.PaymentIsFree};
}

void ApplyPeriodEntry(RowList& rows, std::size_t row, const AmortPeriodEntry& entry) {
  const FlexAmortRow& before = rows.at(row);
  // All checks run against this copy, and the list changes only at the final assignment, so a
  // raised error leaves the row as it was.
  FlexAmortRow edited = before;
  // The origination row keeps what Recalc starts from.
  const auto refuseInOrigination = [row](const char* what) {
    if (row == 0) {
      throw std::invalid_argument(std::string("The origination row's ") + what + " is not edited.");
    }
  };
  if (entry.date != before.Date) {
    refuseInOrigination("date");
    CheckRowDate(rows, row, entry.date);
    edited.Date = entry.date;
  }
  AmortPeriodEntry values = entry;
  for (const AmortRowValue what : {AmortRowValue::Payment, AmortRowValue::Extra, AmortRowValue::Advance}) {
    // Only values that differ exactly from the row's are checked and written, so a page loaded
    // from its row and left alone passes without a check.
    if (const double value = EntryValue(values, what); value != RowValue(before, what)) {
      refuseInOrigination("payments and advance are");
      CheckRowValue(what, value);
      WriteRowValue(edited, what, value);
    }
  }
  // This runs after any WriteRowValue(Payment), which clears the flag, so the box decides even
  // when the payment was edited.
  edited.PaymentIsFree = entry.calculatePayment;
  // Unlike the other values, a rate may be edited in the origination row.
  const bool rateEdited = entry.rate != before.NoteRate;
  if (rateEdited) {
    CheckRowValue(AmortRowValue::Rate, entry.rate);
    edited.NoteRate = entry.rate;
  }
  if (entry.accrualEqualsRate) {
    // Checking the box (or a new rate under it) makes the two equal.
    if (rateEdited || !AccrualEqualsRate(before)) {
      CheckRowValue(AmortRowValue::AccrualRate, edited.NoteRate);
      edited.AccrualRate = edited.NoteRate;
    }
  } else if (entry.accrualRate != before.AccrualRate) {
    CheckRowValue(AmortRowValue::AccrualRate, entry.accrualRate);
    edited.AccrualRate = entry.accrualRate;
  }
  rows[row] = edited;
  // The next row is marked too, because its RateChanged flag compares its rate with this row's.
  MarkRateChangesOf(rows, row, row + 1);
}

double& EntryValue(AmortPeriodEntry& entry, AmortRowValue what) {
  switch (what) {
    case AmortRowValue::Payment:
      return entry.payment;
    case AmortRowValue::Extra:
      return entry.extra;
    case AmortRowValue::Advance:
      return entry.advance;
    case AmortRowValue::Rate:
      return entry.rate;
    case AmortRowValue::AccrualRate:
      // AccrualRate, and any value outside the enum, falls through to the accrual rate.
      break;
  }
  return entry.accrualRate;
}

bool IsRateValue(AmortRowValue what) {
  return what == AmortRowValue::Rate || what == AmortRowValue::AccrualRate;
}

double RowValue(const FlexAmortRow& row, AmortRowValue what) {
  switch (what) {
    case AmortRowValue::Payment:
      return row.Payment;
    case AmortRowValue::Extra:
      return row.Extra;
    case AmortRowValue::Advance:
      return row.Advance;
    case AmortRowValue::Rate:
      return row.NoteRate;
    case AmortRowValue::AccrualRate:
      return row.AccrualRate;
  }
  // Reached only for a value outside the enum.
  return 0;
}

void CheckRowValue(AmortRowValue what, double value) {
  if (IsRateValue(what)) {
    // The format check runs first, so a value that is both negative and out of format gets the
    // format error, not 241.
    CheckCompactRate(value);
  } else {
    CheckCompactAmount(value);
  }
  if (value < 0) {
    RaiseScheduleError(241);
  }
}

void WriteRowValue(FlexAmortRow& row, AmortRowValue what, double value) {
  const double stored = Stored(what, value);
  switch (what) {
    case AmortRowValue::Payment:
      row.Payment = stored;
      // Setting a payment makes it fixed; ApplyPeriodEntry then resets the flag from its check
      // box.
      row.PaymentIsFree = false;
      break;
    case AmortRowValue::Extra:
      row.Extra = stored;
      break;
    case AmortRowValue::Advance:
      row.Advance = stored;
      break;
    case AmortRowValue::Rate:
      // The accrual rate is compared with the old note rate before that rate is replaced, so it
      // follows the rate only when the two were equal beforehand.
      if (AccrualEqualsRate(row)) {
        row.AccrualRate = stored;
      }
      row.NoteRate = stored;
      break;
    case AmortRowValue::AccrualRate:
      row.AccrualRate = stored;
      break;
  }
}

void MarkRateChanges(RowList& rows) {
  if (!rows.empty()) {
    MarkRateChangesOf(rows, 1, rows.size() - 1);
  }
}

void SetAllCalculatePayment(RowList& rows, bool calculate) {
  for (FlexAmortRow& row : rows) {
    row.PaymentIsFree = calculate;
  }
}

int AmortPeriodsPerYear(const AmortModel& model) {
  // The rows carry the payment period they were built with (biweekly for
  // a "Half Monthly" loan); rows without one fall back to the page's.
  const auto& rows = model.Rows();
  // Only the last row's code is read. Row codes 1 to 10 are one-based, so a row code of 3 gives
  // PaymentsPerYear(2); 0 or any other value falls back to the page's zero-based choice.
  const int code = rows.empty() ? 0 : rows.back().RowPaymentPeriod;
  if (code >= 1 && code <= 10) {
    return PaymentsPerYear(code - 1);
  }
  return PaymentsPerYear(model.Calculation.Choice(amort_field::PaymentPeriod));
}

bool PeriodCopyRangeAllowed(std::int32_t copyFrom, std::int32_t copyTo, std::size_t rowCount) {
  // This is signed, so an empty list gives -1 and allows no range at all. With 13 rows, copyFrom
  // may be 1 to 11 and copyTo 2 to 12.
  const auto last = static_cast<std::int64_t>(rowCount) - 1;
  return copyFrom >= 1 && copyFrom <= last - 1 && copyTo >= 2 && copyTo <= last && copyFrom < copyTo;
}

void CopyPeriodValue(RowList& rows, AmortRowValue what, std::int32_t copyFrom, std::int32_t copyTo,
                     double value, double annualIncreasePercent, int periodsPerYear) {
  if (!PeriodCopyRangeAllowed(copyFrom, copyTo, rows.size())) {
    RaiseAmortEditError(amorteditcode::CopyRange);
  }
  const double factor = CopyGrowthFactor(annualIncreasePercent, periodsPerYear);
  // Every value is worked out and checked before a row is written.
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(copyTo - copyFrom + 1));
  // Growth compounds on the unrounded value, and rounding to cents happens only when each value is
  // written. For example, 1000 with a factor of 1.01 gives 1000, 1010 and 1020.1.
  double next = value;
  for (std::int32_t k = copyFrom; k <= copyTo; ++k) {
    CheckRowValue(what, next);
    values.push_back(next);
    next *= factor;
  }
  const auto first = static_cast<std::size_t>(copyFrom);
  for (std::size_t i = 0; i < values.size(); ++i) {
    WriteRowValue(rows[first + i], what, values[i]);
  }
  // The end index is one past copyTo, so the row after the range is re-marked against the last
  // copied rate.
  MarkRateChangesOf(rows, first, first + values.size());
}

}  // namespace quandrel
