#include "core/depreciation/depreciation_schedule_rows.h"

#include <stdexcept>

namespace quandrel {

constexpr ScheduleColumn kDepreciationColumns[3] = {
    {.heading = "Year", .type = FieldType::Text},
    {.heading = "Depreciation",
     .type = FieldType::Double,
     .mask = kMoneyMask,
     .maskKind = MaskedField::Money},
    {.heading = "Adjusted Basis",
     .type = FieldType::Double,
     .mask = kMoneyMask,
     .maskKind = MaskedField::Money},
};

DepreciationScheduleRows::DepreciationScheduleRows(const DepreciationCalculatorModel& model)
    : ScheduleRows(kDepreciationColumns, model.Services().masks, model.Services().facts), m_model(model) {}

std::size_t DepreciationScheduleRows::RowCount() const {
  return m_model.Rows().size();
}

FieldValue DepreciationScheduleRows::Value(std::size_t row, std::size_t column) const {
  const DepreciationRow& r = m_model.Rows().at(row);
  FieldValue value;
  switch (column) {
    case 0:
      value.text = r.YearLabel;
      break;
    case 1:
      value.number = r.Depreciation;
      break;
    case 2:
      value.number = r.AdjustedBasis;
      break;
    default:
      throw std::out_of_range("a depreciation schedule has three columns");
  }
  return value;
}

std::unique_ptr<ScheduleRows> MakeDepreciationScheduleRows(const CalculatorModel& model) {
  return std::make_unique<DepreciationScheduleRows>(dynamic_cast<const DepreciationCalculatorModel&>(model));
}

std::vector<std::vector<FieldValue>> DepreciationScheduleValues(const CalculatorModel& model) {
  return MakeDepreciationScheduleRows(model)->AllValues();
}

}  // namespace quandrel
