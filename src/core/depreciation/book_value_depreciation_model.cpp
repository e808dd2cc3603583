#include "core/depreciation/book_value_depreciation_model.h"

#include "core/depreciation/depreciation_files.h"

namespace quandrel {
namespace {

namespace f = book_value_field;

}  // namespace

constexpr LineSpec kBookValueCopyLines[6] = {
    Line("%-24s %16s", f::Asset),          Line("%-24s %16.2m", f::BookValue),
    Line("%-24s %16.2m", f::SalvageValue), Line("%-24s %16.2n", f::RecoveryPeriod),
    Line("%-24s %16d", f::BusinessUsePct), Line("%-24s %16s", f::DateInService),
};

constexpr LineSpec kBookValueReportLines[6] = {
    Line("\t%-24s\t%16s", f::Asset),          Line("\t%-24s\t%16.2m", f::BookValue),
    Line("\t%-24s\t%16.2m", f::SalvageValue), Line("\t%-24s\t%16.2n", f::RecoveryPeriod),
    Line("\t%-24s\t%16d", f::BusinessUsePct), Line("\t%-24s\t%16s", f::DateInService),
};

constexpr GlobalDefaultSpec kBookValueGlobalDefaults[1] = {{f::BusinessUsePct, Setting::DefaultBusinessUse}};

DepreciationFileSpec BookValueFileSpec(std::string_view typeName, std::string_view filter) {
  return {
      .typeName = typeName,
      .extension = typeName,
      .filter = filter,
      .largestFile = kBookValueFileSize,
      .assetField = f::Asset,
      .assetCapacity = kAssetCapacity,
      .saveNeedsSchedule = false,
      .emptyLineAfterInputs = false,
  };
}

BookValueDepreciationModel::BookValueDepreciationModel(const CalculatorDefinition& definition,
                                                       const ModelServices& services,
                                                       const DepreciationFileSpec& file)
    : DepreciationCalculatorModel(definition, services, file) {}

void BookValueDepreciationModel::ApplyOpeningRule(const CalculationRecord* /*lastCalculatedElsewhere*/) {
  DepreciationCalculatorModel::ApplyOpeningRule(nullptr);
}

std::vector<std::uint8_t> BookValueDepreciationModel::FileBytes() const {
  const CalculationRecord& r = Calculation;
  BookValueFileImage image;
  // The labels as the page shows them, in the file's order.
  const std::string_view order[] = {f::Asset,          f::BookValue,      f::SalvageValue,
                                    f::RecoveryPeriod, f::BusinessUsePct, f::DateInService};
  for (std::size_t k = 0; k < image.labels.size(); ++k) {
    image.labels[k] = r.Captions[r.IndexOf(order[k])];
  }
  image.asset = AssetForFile();
  image.bookValue = r.Real(f::BookValue);
  image.salvageValue = r.Real(f::SalvageValue);
  image.life = static_cast<float>(r.Real(f::RecoveryPeriod));
  image.businessUsePct = static_cast<std::int16_t>(r.Integer(f::BusinessUsePct));
  image.inService = r.Date(f::DateInService);
  return WriteBookValueFile(FileSpec().typeName, image);
}

void BookValueDepreciationModel::TakeFile(std::span<const std::uint8_t> bytes) {
  const BookValueFileImage image = ParseBookValueFile(FileSpec().typeName, bytes);
  CalculationRecord loaded = Calculation;
  loaded.SetText(f::Asset, image.asset);
  loaded.SetReal(f::BookValue, image.bookValue);
  loaded.SetReal(f::SalvageValue, image.salvageValue);
  loaded.SetReal(f::RecoveryPeriod, static_cast<double>(image.life));
  loaded.SetInteger(f::BusinessUsePct, image.businessUsePct);
  loaded.SetDate(f::DateInService, image.inService);
  CommitLoaded(std::move(loaded));
}

}  // namespace quandrel
