/*
 * Turns a schedule's rows into chart points, one per year of payments. AmortChartRowIndexes picks
 * the row ending each year, AmortChartPoints reads each picked row into interest, principal and
 * payment for the chosen chart kind, and the model overload supplies the rows and payment periods
 * a year.
 */
#include "core/loans/amort_chart_points.h"

#include <cmath>
#include <stdexcept>

#include "core/loans/amort_model.h"
#include "core/loans/amort_period_edit.h"

namespace quandrel {
namespace {

double Finite(double value) {
  return std::isfinite(value) ? value : 0.0;
}

// `part` as a percent of `whole`; 0 when the whole is too small to divide by.
double PercentOf(double part, double whole) {
  // A whole under half a cent counts as zero, so tiny payments give 0 rather than huge percents.
  if (std::fabs(whole) < 0.005) {
    return 0.0;
  }
  const double percent = part / whole * 100.0;
  return std::isfinite(percent) ? percent : 0.0;
}

AmortChartPoint PointOf(const FlexAmortRow& row, int year, AmortChartKind kind) {
  AmortChartPoint point{.year = year};
  switch (kind) {
    case AmortChartKind::Amount:
      point.interest = Finite(row.Interest);
      point.principal = Finite(row.Principal);
      point.payment = Finite(row.Payment) + Finite(row.Extra);
      break;
    case AmortChartKind::Percent: {
      const double payment = Finite(row.Payment) + Finite(row.Extra);
      // A row paying less than half a cent keeps all three figures at 0 instead of a 100 payment.
      if (std::fabs(payment) >= 0.005) {
        point.interest = PercentOf(Finite(row.Interest), payment);
        point.principal = PercentOf(Finite(row.Principal), payment);
        point.payment = 100.0;
      }
      break;
    }
    case AmortChartKind::RunningTotals:
      point.interest = Finite(row.CumInterest);
      point.principal = Finite(row.CumPrincipal);
      point.payment = Finite(row.CumPayments) + Finite(row.CumExtra);
      break;
  }
  return point;
}

}  // namespace

std::vector<std::size_t> AmortChartRowIndexes(std::size_t rowCount, int periodsPerYear) {
  std::vector<std::size_t> indexes;
  if (rowCount < 2 || periodsPerYear < 1) {
    return indexes;
  }
  const std::size_t last = rowCount - 1;  // row 0 is the origination row
  const auto perYear = static_cast<std::size_t>(periodsPerYear);
  // Starting at perYear skips row 0: with 31 rows and 12 a year the loop takes rows 12 and 24.
  for (std::size_t index = perYear; index <= last; index += perYear) {
    indexes.push_back(index);
  }
  // A partial last year adds the last row: 31 rows give 12, 24 and then 30. With 6 rows and 12 a
  // year the loop takes nothing and only row 5 is kept.
  if (last % perYear != 0) {
    indexes.push_back(last);
  }
  return indexes;
}

std::vector<AmortChartPoint> AmortChartPoints(std::span<const FlexAmortRow> rows, int periodsPerYear,
                                              AmortChartKind kind) {
  std::vector<AmortChartPoint> points;
  int year = 0;
  for (const std::size_t index : AmortChartRowIndexes(rows.size(), periodsPerYear)) {
    // Years are numbered by position in the index list, so a partial last year gets the next
    // number.
    points.push_back(PointOf(rows[index], ++year, kind));
  }
  return points;
}

std::vector<AmortChartPoint> AmortChartPoints(const AmortModel& model, AmortChartKind kind) {
  if (!model.HasSchedule()) {
    return {};
  }
  int periodsPerYear = 0;
  try {
    periodsPerYear = AmortPeriodsPerYear(model);
  } catch (const std::out_of_range&) {
    // An AmortPeriodsPerYear failure gives an empty chart rather than an error.
    return {};  // a payment period outside its list: no year to count by
  }
  return AmortChartPoints(model.Rows(), periodsPerYear, kind);
}

}  // namespace quandrel
