#pragma once

// MacrsModel: the MACRS Depreciation Calculator. The page holds the asset,
// its business use, cost, date placed in service, recovery period, section
// 179 deduction, method and convention and four flags; Calc builds the
// schedule of MacrsEquation (the luxury-automobile schedule when "Is Asset an
// Auto?:" is checked, with the limits of auto.bin) and, for qualified
// property, the note of the special allowance included in the first year.
// The data file is "MACRS (*.mac)" (depreciation_files.h).

#include <string>
#include <string_view>

#include "core/depreciation/depreciation_calculator_model.h"
#include "core/depreciation/macrs_equation.h"

namespace quandrel {

// The ids follow the window's control names (oedAsset, cbxDepreciationMthd,
// cbAuto, lQualifiedAmount, ...).
namespace macrs_field {
inline constexpr std::string_view Asset = "Asset";
inline constexpr std::string_view BusinessUsePct = "BusinessUsePct";
inline constexpr std::string_view BookValue = "BookValue";
inline constexpr std::string_view DateInService = "DateInService";
inline constexpr std::string_view RecoveryPeriod = "RecoveryPeriod";
inline constexpr std::string_view Section179 = "179Deduction";
inline constexpr std::string_view Method = "DepreciationMthd";
inline constexpr std::string_view Convention = "IRSConvention";
inline constexpr std::string_view Qualified = "Qualified";
inline constexpr std::string_view Listed = "Listed";
inline constexpr std::string_view Auto = "Auto";
inline constexpr std::string_view ElectricAuto = "ElectricAuto";
// The note below the schedule (a computed sentence, empty without the
// special allowance).
inline constexpr std::string_view QualifiedAmount = "QualifiedAmount";
}  // namespace macrs_field

// The local defaults of the Options page.
namespace macrs_default {
inline constexpr std::string_view BusinessUsePct = "DefaultBusinessUsePct";
inline constexpr std::string_view Method = "DefaultDepreciationMthd";
inline constexpr std::string_view Convention = "DefaultIRSConvention";
inline constexpr std::string_view Qualified = "DefaultQualified";
inline constexpr std::string_view Listed = "DefaultListed";
inline constexpr std::string_view Auto = "DefaultAuto";
inline constexpr std::string_view ElectricAuto = "DefaultElectricAuto";
}  // namespace macrs_default

inline constexpr std::string_view kMacrsTitle = "MACRS Depreciation Calculator";
inline constexpr std::string_view kMacrsPublisherAsset = "Business Car #1";

class MacrsModel : public DepreciationCalculatorModel {
 public:
  static const CalculatorDefinition& Definition();

  // Reads auto.bin from the shipped data folder (shipped_data_folder.h).
  explicit MacrsModel(const ModelServices& services);
  // With the automobile tables given (tests; a default MacrsEquation has none).
  MacrsModel(const ModelServices& services, const MacrsEquation& tables);

  // The publisher's values: asset "Business Car #1", business use 100,
  // today's date, "200% DB", "Half Year", the flags off.
  void InitCalculation() override;
  // The local defaults, the four flags included; a default electric
  // automobile is an automobile.
  void ApplyLocalDefaults() override;
  // Unchecking "Is Asset an Auto?:" unchecks "Is Asset Electric Auto?:";
  // checking the electric flag checks the automobile flag.
  std::string FieldChanged(std::string_view id) override;
  // The opening rule; the allowance note of another window's Calc is not
  // kept (this window has no schedule yet).
  void ApplyOpeningRule(const CalculationRecord* lastCalculatedElsewhere) override;

  // The allowance included in the first year of the schedule (0 without one).
  double SpecialAllowance() const { return HasSchedule() ? m_specialAllowance : 0; }
  // The equation with the tables read from auto.bin (for the window's and
  // the tests' look-ups).
  const MacrsEquation& Equation() const { return m_macrs; }

 protected:
  // Checks the page (320 for a value its field cannot hold, 319 for an
  // asset name too long for the file), runs the equation (its errors 304,
  // 305, 308, 310-317) and, for an automobile, first requires auto.bin (311)
  // and its limits for the year placed in service (318).
  void Compute() override;
  std::string CopyClosing() const override;
  void PrintClosing(ReportCanvas& canvas) const override;
  std::vector<std::uint8_t> FileBytes() const override;
  void TakeFile(std::span<const std::uint8_t> bytes) override;

 private:
  void CheckLimitsFor(const MacrsEquation& macrs, DayNumber inService, bool electric) const;

  MacrsEquation m_macrs;
  double m_specialAllowance = 0;
};

}  // namespace quandrel
