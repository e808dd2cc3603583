#pragma once

// DecliningBalanceModel: the Declining Balance Depreciation Calculator. Calc builds the
// schedule of DecliningBalanceEquation from the asset's book value, salvage value,
// life, acceleration percentage and date placed in service. The data file is
// "Declining Balance (*.dec)", saved only with a schedule of the inputs.

#include <string_view>

#include "core/depreciation/depreciation_calculator_model.h"

namespace quandrel {

// The ids follow the window's control names; the page order is the record's.
namespace declining_balance_field {
inline constexpr std::string_view BookValue = "BookValue";
inline constexpr std::string_view SalvageValue = "SalvageValue";
inline constexpr std::string_view RecoveryPeriod = "RecoveryPeriod";
inline constexpr std::string_view AccelerationPct = "AccelerationPct";
inline constexpr std::string_view DateInService = "DateInService";
inline constexpr std::string_view Asset = "Asset";
// The local default.
inline constexpr std::string_view DefaultAccelerationPct = "DefaultAccelerationPct";
}  // namespace declining_balance_field

inline constexpr std::string_view kDecliningBalanceTitle = "Declining Balance Depreciation Calculator";
// The publisher's asset: one blank.
inline constexpr std::string_view kDecliningBalancePublisherAsset = " ";

class DecliningBalanceModel : public DepreciationCalculatorModel {
 public:
  static const CalculatorDefinition& Definition();

  explicit DecliningBalanceModel(const ModelServices& services);

  // The publisher's values: an asset of one blank, every amount 0, today.
  void InitCalculation() override;

 protected:
  // 320 for a value its field cannot hold, 319 for an asset name longer than
  // 15 characters, then the equation's errors (301, 302, 304, 306, 316, 317).
  void Compute() override;
  std::vector<std::uint8_t> FileBytes() const override;
  void TakeFile(std::span<const std::uint8_t> bytes) override;
};

}  // namespace quandrel
