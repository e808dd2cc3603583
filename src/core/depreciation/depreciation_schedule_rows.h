#pragma once

// DepreciationScheduleRows: the rows of a depreciation calculator's last
// Calc as a ScheduleRows, in three columns: "Year" (the row's calendar year
// as text), "Depreciation" and "Adjusted Basis" (money, under the locale's
// money mask). No year tabs and no totals: the window lays the rows out in
// one or two column groups of its own.

#include <memory>

#include "core/calculator/schedule_rows.h"
#include "core/depreciation/depreciation_calculator_model.h"

namespace quandrel {

extern const ScheduleColumn kDepreciationColumns[3];

class DepreciationScheduleRows : public ScheduleRows {
 public:
  explicit DepreciationScheduleRows(const DepreciationCalculatorModel& model);

  std::size_t RowCount() const override;
  FieldValue Value(std::size_t row, std::size_t column) const override;

 private:
  const DepreciationCalculatorModel& m_model;
};

// The row source of the definitions, and every row's values for the runner.
std::unique_ptr<ScheduleRows> MakeDepreciationScheduleRows(const CalculatorModel& model);
std::vector<std::vector<FieldValue>> DepreciationScheduleValues(const CalculatorModel& model);

}  // namespace quandrel
