#pragma once

// AmortScheduleRows: the rows of the Amortization Schedule (AmortModel's
// rows) as a ScheduleRows, in one of two layouts:
//
//   Full  every value of a row: "Pmt" (the row label), "Date", "Payment",
//         "Extra", "Advance", "Interest", "Principal", "Balance", "Rate" (the
//         note rate) and "Cum Interest"; what the command-line runner prints.
//   Grid  the window's grid: "#/Yr" (the label with its markers), "Date",
//         "Payment" (payment plus extra), "Principal" (principal less the
//         advance; the origination row's own principal), "Interest" and
//         "Balance". The label is followed by a double dagger when the row's
//         rate changed, a dagger when it has an extra payment and a degree
//         sign when it lends new money (in that order), and is cut to 10
//         characters.
//
// Money is written under the money mask (the locale's), rates under
// "##.####", dates with the date picture.
//
// Year tabs are fiscal years ending with the loan's Year Ending month: a
// date after that month belongs to the next year's fiscal year. There is a
// tab for every fiscal year from the first row's (the origination) to the
// last row's, labelled with the last two digits of the year the fiscal year
// ends in; it shows the rows dated from the first day of the month after the
// Year Ending month in the previous year up to the first row of the next
// fiscal year.
//
// Totals: "Annual Totals:" (the sums of Payment, Principal and Interest of a
// year's rows) and "Running Totals:" (CumPayments, CumPrincipal and
// CumInterest of its last row, or of the last row before it when the year
// has none); for every row, the loan's overall totals (the last row's
// cumulative values) in both lines.

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "core/calculator/schedule_rows.h"
#include "core/loans/amort_model.h"

namespace quandrel {

// The columns of the two layouts.
extern const ScheduleColumn kAmortFullColumns[10];
extern const ScheduleColumn kAmortGridColumns[6];

class AmortScheduleRows : public ScheduleRows {
 public:
  enum class Layout : std::uint8_t { Full, Grid };

  // The columns of each layout.
  static std::span<const ScheduleColumn> ColumnsOf(Layout layout);

  explicit AmortScheduleRows(const AmortModel& model, Layout layout = Layout::Full);

  std::size_t RowCount() const override;
  FieldValue Value(std::size_t row, std::size_t column) const override;
  std::vector<YearTab> YearTabs() const override;
  std::vector<TotalsLine> Totals(std::optional<RowRange> year) const override;

  Layout GetLayout() const { return m_layout; }

  // The Grid layout's label of a row: the row label, its markers, cut to 10
  // characters.
  static std::string MarkedLabel(const FlexAmortRow& row);

  // A row's cell in the Full layout (kAmortFullColumns), which shows every
  // value the Grid layout adds up.
  static FieldValue FullCell(const FlexAmortRow& row, std::size_t column);

 private:
  // The columns of Payment, Principal and Interest, which the totals add up.
  struct TotalColumns {
    std::size_t payment;
    std::size_t principal;
    std::size_t interest;
  };
  TotalColumns TotalsColumns() const;
  int YearEndingMonth() const;

  const AmortModel& m_model;
  Layout m_layout;
};

// The row source of the definition: the Full layout over the model's rows.
std::unique_ptr<ScheduleRows> MakeAmortScheduleRows(const CalculatorModel& model);

}  // namespace quandrel
