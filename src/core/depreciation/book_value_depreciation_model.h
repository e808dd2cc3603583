#pragma once

// What the straight-line and sum-of-years calculator models share: the same
// six inputs (asset, book value, salvage value, recovery period, business use
// and date placed in service, captions of their own), the same data file
// layout under their own type names, and the opening rule: they always open
// from the stored calculation or the defaults, never from the record of
// another open window.

#include <string_view>

#include "core/depreciation/depreciation_calculator_model.h"
#include "core/depreciation/depreciation_files.h"
#include "core/depreciation/depreciation_help.h"

namespace quandrel {

// The ids follow the window's control names (oedAsset, oedBookValue, ...).
namespace book_value_field {
inline constexpr std::string_view Asset = "Asset";
inline constexpr std::string_view BookValue = "BookValue";
inline constexpr std::string_view SalvageValue = "SalvageValue";
inline constexpr std::string_view RecoveryPeriod = "RecoveryPeriod";
inline constexpr std::string_view BusinessUsePct = "BusinessUsePct";
inline constexpr std::string_view DateInService = "DateInService";
// The local default.
inline constexpr std::string_view DefaultBusinessUsePct = "DefaultBusinessUsePct";
}  // namespace book_value_field

// The captions that differ between the two calculators.
struct BookValueCaptions {
  std::string_view bookValue;
  std::string_view salvageValue;
  std::string_view recoveryPeriod;
};

// The field table of either calculator, in page order, and its local
// default. The publisher's values are all 0 (the asset empty, the date
// today).
struct BookValueFields {
  FieldSpec fields[6];
  FieldSpec localDefaults[1];
};
constexpr BookValueFields MakeBookValueFields(const BookValueCaptions& captions) {
  namespace f = book_value_field;
  namespace h = depreciation_help;
  const FieldSpec businessUse =
      CountInput(f::BusinessUsePct, "&Business Use? (%):", "###", kInt16Range).Help(h::kBusinessUse);
  return {
      .fields = {FieldSpec{.id = f::Asset, .caption = "&Asset?:", .type = FieldType::Text}
                     .Help(h::kAsset)
                     .MaxLength(kAssetCapacity),
                 MoneyInput(f::BookValue, captions.bookValue).Help(h::kBookValue),
                 MoneyInput(f::SalvageValue, captions.salvageValue).Help(h::kSalvageValue),
                 RateInput(f::RecoveryPeriod, captions.recoveryPeriod, "##.#").Help(h::kRecoveryPeriod),
                 businessUse, DateInput(f::DateInService, "Placed &Into Service?:").Help(h::kInService)},
      .localDefaults = {LocalDefaultOf(businessUse, f::DefaultBusinessUsePct)},
  };
}

// The inputs as both calculators copy and print them.
extern const LineSpec kBookValueCopyLines[6];
extern const LineSpec kBookValueReportLines[6];
extern const GlobalDefaultSpec kBookValueGlobalDefaults[1];

// Their file, under the calculator's type name.
DepreciationFileSpec BookValueFileSpec(std::string_view typeName, std::string_view filter);

class BookValueDepreciationModel : public DepreciationCalculatorModel {
 public:
  BookValueDepreciationModel(const CalculatorDefinition& definition, const ModelServices& services,
                             const DepreciationFileSpec& file);

  // The stored calculation or the defaults as the options say; another
  // window's record is not taken.
  void ApplyOpeningRule(const CalculationRecord* lastCalculatedElsewhere) override;

 protected:
  std::vector<std::uint8_t> FileBytes() const override;
  void TakeFile(std::span<const std::uint8_t> bytes) override;
};

}  // namespace quandrel
