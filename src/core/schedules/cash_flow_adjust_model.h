#pragma once

// The model of the "Amount Adjust" and "Rate Adjust" dialog: a list of the
// caller's compact rows (every row, or one a year), their amounts or rates
// edited one by one or filled by Copy, and the write-back into the caller's
// list on OK.
//
// - Listing: periodic spacing lists every record; annual spacing the first
//   record, then each record dated a year after the last one listed
//   (DateDifference gives years equal to 1), in order. Each listed record's
//   number is its position in the caller's list + 1, so monthly rows on the
//   15th list positions 0, 12, 24 as numbers 1, 13, 25.
// - Copy: the value goes to each listed row whose number lies from Copy From
//   to Copy To. In amount mode it is multiplied after each such row by the
//   factor (1 for an increase of 0; else 1 + increase / P / 100 with
//   periodic spacing, 1 + increase / 100 with annual spacing). Copy From and
//   Copy To must both be numbers of listed rows, Copy From not after Copy
//   To (537 otherwise). All or nothing.
// - WriteBack: each listed record's amount (amount mode) or rate (rate mode)
//   goes to the caller's record with the same label text; nothing else is
//   written. A dialog that is cancelled simply never calls it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/schedules/compact_rows.h"

namespace quandrel {

enum class AdjustMode : std::uint8_t { Amount, Rate };
enum class AdjustSpacing : std::uint8_t { Annual, Periodic };

// What Copy offers the copy dialog: the current row's amount or rate, an
// increase of 0, the current row's number and the last listed row's number.
struct CopyOffer {
  double value = 0;
  double increasePercent = 0;
  std::int32_t copyFrom = 0;
  std::int32_t copyTo = 0;

  friend bool operator==(const CopyOffer&, const CopyOffer&) = default;
};

class CashFlowAdjustModel {
 public:
  // Amount mode needs the payments per year of the calculator's payment
  // period (at least 1; std::invalid_argument otherwise); rate mode keeps 0.
  CashFlowAdjustModel(AdjustMode mode, AdjustSpacing spacing, int paymentsPerYear = 0);

  AdjustMode Mode() const { return m_mode; }
  AdjustSpacing Spacing() const { return m_spacing; }
  int PaymentsPerYear() const { return m_paymentsPerYear; }

  // Replaces the list with copies of the caller's records (rules above) and
  // makes the first listed row current.
  void List(const CompactRows& caller);
  const CompactRows& Rows() const { return m_rows; }
  std::size_t RowCount() const { return m_rows.size(); }

  // The row being edited (an index into Rows()); 0 for an empty list.
  std::size_t CurrentRow() const { return m_current; }
  void SetCurrentRow(std::size_t row);

  // The amount (amount mode) or rate (rate mode) of a listed row, and its
  // edit: 535 for an amount, 538 for a rate that does not fit its field;
  // std::out_of_range for a row not listed.
  double Value(std::size_t row) const;
  void SetValue(std::size_t row, double value);
  void SetAmount(std::size_t row, double amount);
  void SetRate(std::size_t row, double rate);

  // What the copy dialog is offered; all zero for an empty list.
  CopyOffer Offer() const;
  // The factor of an increase under this dialog's spacing (539 for -100% or less).
  double GrowthFactor(double increasePercent) const;
  // The message of a refused range (537 and which numbers are allowed), or
  // nothing.
  std::optional<std::string> CopyRangeProblem(std::int32_t copyFrom, std::int32_t copyTo) const;
  // The increase is used in amount mode only.
  void Copy(double value, double increasePercent, std::int32_t copyFrom, std::int32_t copyTo);

  void WriteBack(CompactRows& caller) const;

 private:
  // The index of the listed row with this number, or nothing.
  std::optional<std::size_t> IndexOfNumber(std::int32_t number) const;

  AdjustMode m_mode;
  AdjustSpacing m_spacing;
  int m_paymentsPerYear;
  CompactRows m_rows;
  std::size_t m_current = 0;
};

}  // namespace quandrel
