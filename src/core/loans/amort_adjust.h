#pragma once

// The model of the Amortization Schedule's "Adjustments Form": the rows it
// lists, one value of each (the regular or extra payment, the note rate or
// the accrual rate) edited one by one or filled by Copy, and the write-back
// into the schedule's rows on OK.
//
// - Listing: "Periodic Adjust" lists every row; "Annual Adjust" the rows at
//   the same position within the year as the current row. A position
//   within the year is the row's period counted modulo the payment periods
//   a year of the rows (every n-th row, as the charts take a year): the
//   loan's own years, which begin at its first payment whatever month that
//   is, and which stay put for payment periods that do not divide a
//   calendar year (weekly, biweekly, daily).
// - The origination row (period 0) keeps its payments and date (Recalc
//   starts from it as it is); its rates can be adjusted.
// - Dates can be edited in periodic payment adjustments (regular or
//   extra). On OK each row whose date was edited must lie after the row
//   before it and before the row after it, the last no later than 1 January
//   2079: "Date sequence error." (249) names the two periods otherwise, and
//   nothing is written.
// - Copy: the value goes to each listed period from "Copy From" to "Copy To"
//   (both within 1 to the last period, From not after To, and at least one
//   listed period between them; 246 otherwise), multiplied by 1 + p / 100
//   from one listed period to the next (p / periods per year for
//   periodic adjustments). All or nothing.
// - OK writes the values edited or copied: payments written this way are
//   fixed (PaymentIsFree cleared), a note rate carries the accrual rate of a
//   row where the two were equal. Values the user did not touch are left
//   alone, so opening the form and pressing OK changes nothing.
// - CheckAmortAdjustable refuses a model without a schedule ("Loan is not
//   calculated.", 247) and a Rule of 78 loan (248) before the form shows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/loans/amort_model.h"
#include "core/loans/amort_period_edit.h"
#include "core/schedules/cash_flow_adjust_model.h"

namespace quandrel {

enum class AmortAdjustValue : std::uint8_t { Payment, Extra, Rate, AccrualRate };

// "Adjust Regular Payments", "Adjust Extra Payments", "Adjust Periodic
// Rates", "Adjust Accrual Rates".
std::string_view AmortAdjustCaption(AmortAdjustValue what);
// The value column's heading: "Payment", "Extra Pmt", "Rate", "Accrual Rate".
std::string_view AmortAdjustHeading(AmortAdjustValue what);
AmortRowValue RowValueOf(AmortAdjustValue what);

// 247 without a schedule, 248 for a Rule of 78 loan.
void CheckAmortAdjustable(const AmortModel& model);

struct AmortAdjustLine {
  std::size_t row = 0;  // the row's index, which is its period
  std::string label;
  DayNumber date = 0;
  double value = 0;
  bool valueEdited = false;
  bool dateEdited = false;
};

class AmortAdjustList {
 public:
  // Lists the rows (rules above); the current row is clamped to the rows.
  // periodsPerYear below 1 is a programming error (std::invalid_argument).
  AmortAdjustList(const AmortModel::RowList& rows, AmortAdjustValue what, AdjustSpacing spacing,
                  std::size_t currentRow, int periodsPerYear);

  AmortAdjustValue What() const { return m_what; }
  AdjustSpacing Spacing() const { return m_spacing; }
  const std::vector<AmortAdjustLine>& Lines() const { return m_lines; }
  std::size_t LineCount() const { return m_lines.size(); }

  bool ValueEditable(std::size_t line) const;
  bool DateEditable(std::size_t line) const;
  // 241, 535 or 538 for a value that cannot be written; std::out_of_range
  // for a line not listed, std::invalid_argument for one not editable.
  void SetValue(std::size_t line, double value);
  // Checked on OK (WriteBack).
  void SetDate(std::size_t line, DayNumber date);

  // The line of the cell being edited.
  std::size_t CurrentLine() const { return m_current; }
  void SetCurrentLine(std::size_t line);

  // What Copy offers: the current line's value, an increase of 0, its
  // period (at least 1) and the last listed period.
  CopyOffer Offer() const;
  // The factor of an increase from one listed period to the next (539 for
  // -100% or less).
  double GrowthFactor(double increasePercent) const;
  void Copy(double value, double increasePercent, std::int32_t copyFrom, std::int32_t copyTo);

  // Writes the edited values and dates into `rows`, the list the form was
  // made from; 249 (nothing written) for a date out of sequence. A rate
  // adjusted once a year holds until the next listed period.
  void WriteBack(AmortModel::RowList& rows) const;

 private:
  void CheckDates(const AmortModel::RowList& rows) const;

  AmortAdjustValue m_what;
  AdjustSpacing m_spacing;
  int m_periodsPerYear;
  std::size_t m_lastRow = 0;
  std::vector<AmortAdjustLine> m_lines;
  std::size_t m_current = 0;
};

}  // namespace quandrel
