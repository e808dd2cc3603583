#pragma once

// The figures of the Loan Amortization Charts: one point a year, taken from
// the row that ends each year of payments (every n-th row after the
// origination row, n the payment periods a year), x the year number.
//
// A payment here is what the row pays in all, its payment and its extra
// payment, so interest and principal always add up to it. A loan whose last
// year is partial gets a last point from its last row, numbered as the year
// it falls in; a loan shorter than a year gets that one point. A row that
// pays nothing has no allocation: its percent point is 0 for all three.

#include <span>
#include <vector>

#include "core/loans/flex_amort_schedule.h"

namespace quandrel {

class AmortModel;

enum class AmortChartKind {
  Amount,         // "Allocation by Amount": the row's own figures
  Percent,        // "Allocation by Percent": shares of the row's payment
  RunningTotals,  // "Running &Totals": the cumulative figures
};

struct AmortChartPoint {
  int year = 0;
  double interest = 0;
  double principal = 0;
  double payment = 0;
  friend bool operator==(const AmortChartPoint&, const AmortChartPoint&) = default;
};

// The indexes of the rows that end each year of payments, in order; empty
// when there is no payment row or periodsPerYear is below 1.
std::vector<std::size_t> AmortChartRowIndexes(std::size_t rowCount, int periodsPerYear);

// The points of one chart; non-finite figures count as 0.
std::vector<AmortChartPoint> AmortChartPoints(std::span<const FlexAmortRow> rows, int periodsPerYear,
                                              AmortChartKind kind);
// The same for a calculated loan, at the payment periods a year of its rows.
std::vector<AmortChartPoint> AmortChartPoints(const AmortModel& model, AmortChartKind kind);

}  // namespace quandrel
