#pragma once

// SumOfYearsModel: the Sum-of-Years Depreciation Calculator. Calc builds the
// schedule of SumOfYearsEquation from the asset's book value, salvage value,
// life, business use and date placed in service. The data file is "Sum of
// Years (*.sum)", which may be saved before any Calc.

#include "core/depreciation/book_value_depreciation_model.h"

namespace quandrel {

inline constexpr std::string_view kSumOfYearsTitle = "Sum-of-Years Depreciation Calculator";

class SumOfYearsModel : public BookValueDepreciationModel {
 public:
  static const CalculatorDefinition& Definition();

  explicit SumOfYearsModel(const ModelServices& services);

 protected:
  // 320 for a value its field cannot hold, 319 for an asset name too long
  // for the file, then the equation's errors (301, 302, 304, 305, 316, 317).
  void Compute() override;
};

}  // namespace quandrel
