#include "core/advisors/break_even_model.h"

#include <cmath>
#include <stdexcept>

#include "core/advisors/advisor_exception.h"
#include "core/calculator/last_calculation_file.h"
#include "core/calculator/typed_value.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/text_format.h"
#include "core/io/binary_writer.h"
#include "core/io/data_file_header.h"
#include "core/io/data_file_parse.h"
#include "core/io/file_store.h"
#include "core/io/record_reader.h"
#include "core/io/record_writer.h"
#include "core/report/report_layouts.h"

namespace quandrel {
namespace {

namespace f = break_even_field;

constexpr std::string_view kPriceMask = "$###,###,###.##";
// Wide enough for 100.0: costs of one kind alone are all of the sales.
constexpr std::string_view kPercentMask = "###.#";
constexpr int kResultsPage = 4;

constexpr std::string_view kInitialPercentCaptions[3] = {
    "Fixed costs as % of sales:", "Variable costs as % of sales:", "Material costs as % of sales:"};
constexpr std::string_view kPercentCaptionEnds[3] = {
    " in fixed costs as % of sales:", " in variable costs as % of sales:",
    " in material costs as % of sales:"};

constexpr FieldSpec kFields[] = {
    MoneyInput(f::SellingPrice, "Enter the selling price per unit:", kPriceMask).OnPage(0).Help(2901),
    NumberResult(f::Units, "Units to Break Even  (#):", "###,###,###.#").OnPage(kResultsPage),
    MoneyResult(f::Sales, "Sales @ Break-Even:").OnPage(kResultsPage),
    NumberResult(f::FixedPct, kInitialPercentCaptions[0], kPercentMask, FieldType::Single)
        .OnPage(kResultsPage),
    NumberResult(f::VariablePct, kInitialPercentCaptions[1], kPercentMask, FieldType::Single)
        .OnPage(kResultsPage),
    NumberResult(f::ComponentPct, kInitialPercentCaptions[2], kPercentMask, FieldType::Single)
        .OnPage(kResultsPage),
};

constexpr std::string_view kListDescriptions[3] = {"Fixed Costs?:", "Variable Costs?:", "Component Costs?:"};
constexpr std::string_view kListHeadings[3] = {"Fixed Costs", "Variable Costs", "Component Costs"};
constexpr std::string_view kTotalLabels[3] = {"Total Fixed Costs", "Total Variable Costs",
                                              "Total Component Costs"};

constexpr std::string_view kConclusion[] = {
    "A profit will be not be realized until the units sold exceed ",
    "the number of units needed to break even.",
    "If you are selling a service you can use the copy feature to copy the inputs ",
    "and results to the clipboard. Then you can paste them to a word processor to edit as needed.",
};

CalculationRecord& TheRecord(CalculatorModel& model) {
  return model.Calculation;
}

constexpr PageSpec kPages[] = {{"Selling Price", &TheRecord},
                               {"Fixed Costs", &TheRecord},
                               {"Variable Costs", &TheRecord},
                               {"Component Costs", &TheRecord},
                               {"Results", &TheRecord}};

constexpr ListItemPart kAmountPart[] = {{.name = "AMOUNT", .type = FieldType::Double, .mask = kPriceMask}};

template <CostList List>
void ApplyAmounts(CalculatorModel& model, std::span<const ListItem> items) {
  std::vector<double> amounts;
  for (const ListItem& item : items) {
    amounts.push_back(item.at(0).number);
  }
  dynamic_cast<BreakEvenModel&>(model).SetAmounts(List, amounts);
}

template <CostList List>
std::vector<ListItem> ReadAmounts(const CalculatorModel& model) {
  std::vector<ListItem> items;
  for (const CostItem& item : dynamic_cast<const BreakEvenModel&>(model).Items(List)) {
    if (item.amount == 0) {
      break;  // the list ends at its first 0
    }
    FieldValue value;
    value.number = item.amount;
    items.push_back({value});
  }
  return items;
}

}  // namespace

const ListInputSpec kCostListInputs[3] = {
    {.name = "Fixed Costs",
     .itemFormat = "AMOUNT",
     .parts = kAmountPart,
     .maxItems = kCostItems,
     .description = "fixed costs of the period, one amount a item; the list ends at its first 0",
     .endPart = 0,
     .apply = &ApplyAmounts<CostList::Fixed>,
     .read = &ReadAmounts<CostList::Fixed>},
    {.name = "Variable Costs",
     .itemFormat = "AMOUNT",
     .parts = kAmountPart,
     .maxItems = kCostItems,
     .description = "variable costs of the period, one amount a item; the list ends at its first 0",
     .endPart = 0,
     .apply = &ApplyAmounts<CostList::Variable>,
     .read = &ReadAmounts<CostList::Variable>},
    {.name = "Component Costs",
     .itemFormat = "AMOUNT",
     .parts = kAmountPart,
     .maxItems = kCostItems,
     .description = "component costs of one unit, one amount a item; the list ends at its first 0",
     .endPart = 0,
     .apply = &ApplyAmounts<CostList::Component>,
     .read = &ReadAmounts<CostList::Component>},
};

namespace {

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Enter the selling price per unit", "10"},
    {"Fixed Costs", "1000;500"},
};

const CalculatorDefinition kDefinition{
    .title = kBreakEvenTitle,
    .fields = kFields,
    .helpTopic = 290,
    .optionsHelpTopic = 301,
    .reportKind = ReportKind::Advisor,
    .create = &MakeModel<BreakEvenModel>,
    .example = kExample,
    .mapping = {.lists = kCostListInputs,
                .pages = kPages,
                .dataFile = {.typeName = "brk",
                             .load = &LoadModelFile<BreakEvenModel>,
                             .save = &SaveModelFile<BreakEvenModel>,
                             .extension = "brk",
                             .description = "Break Even Advisor"},
                .advisor = true},
};

constexpr DataFileVersion kVersion{1, 1};
constexpr std::size_t kSlot = 256;
constexpr std::size_t kBlockSize = 9252;
constexpr std::size_t kItemSize = 40;
constexpr std::size_t kFileSize = 19 + kBlockSize + 3 * kCostItems * kItemSize;
// Where the block keeps its values.
constexpr std::size_t kPriceAt = 1536;
constexpr std::size_t kTotalsAt[3] = {3080, 4872, 6664};
constexpr std::size_t kResultsAt = 9224;

// The text slots of the block, page by page, as the window shows them.
struct TextSlot {
  std::size_t at;
  std::string_view text;
};
constexpr TextSlot kTextSlots[] = {
    {0, "This Advisor will calculate the number of units of a product or service"},
    {256, "which need to be sold to simply break even."},
    {512,
     "If you are selling a service, you can enter a rate per hour or day. The resulting break even point"},
    {768, "will be the number of hours or days which must be billed to break even."},
    {1024,
     "Enter all expenses using a consistent base. If one expense is for a month, all expenses must be "
     "monthly."},
    {1280, "Enter the selling price per unit:"},
    {1544, "Fixed costs are those costs associated with expenses which must be paid. "},
    {1800, "Please note that any values entered after a '0' (zero) value will be ignored."},
    {2056, "Total Fixed Costs"},
    {3336, "Variable costs are those costs associated with expenses"},
    {3592, "which are more or less discretionary in nature."},
    {3848, "Please note that any values entered after a '0' (zero) value will be ignored."},
    {4104, "Total Variable Costs"},
    {5128,
     "If you are manufacturing a product, enter the cost of the components which go into making the item."},
    {5384, "Or if you are reselling products, enter your whole sale cost for the item or items."},
    {5640, "Please note that any values entered after a '0' (zero) value will be ignored."},
    {5896, "Total Component Costs"},
    {6920, "Units to Break Even  (#):"},
    {7176, "Sales @ Break-Even:"},
    // 7432, 7688 and 7944: the three percentage captions as Calc set them.
    {8200, "A profit will be not be realized until the units sold exceed "},
    {8456, "the number of units needed to break even."},
    {8712, "If you are selling a service you can use the copy feature to copy the inputs "},
    {8968, "and results to the clipboard. Then you can paste them to a word processor to edit as needed."},
};
constexpr std::size_t kPercentCaptionsAt[3] = {7432, 7688, 7944};

std::vector<double> AmountsOf(const CostItems& items) {
  std::vector<double> amounts;
  amounts.reserve(items.size());
  for (const CostItem& item : items) {
    amounts.push_back(item.amount);
  }
  return amounts;
}

bool AmountFits(double amount) {
  return std::isfinite(amount) && std::fabs(amount) < 1e9 - 0.005;
}

}  // namespace

const CalculatorDefinition& BreakEvenModel::Definition() {
  return kDefinition;
}

BreakEvenModel::BreakEvenModel(const ModelServices& services) : CalculatorModel(kDefinition, services) {
  ResetLists();
}

void BreakEvenModel::ResetLists() {
  for (const CostList list : kCostLists) {
    for (CostItem& item : m_lists[Index(list)]) {
      item = {std::string(kListDescriptions[Index(list)]), 0};
    }
  }
  m_resultTotals = {Money(0), Money(0), Money(0)};
}

std::string BreakEvenModel::Money(double value) const {
  return FormatLine("%0.2m", {value}, Services().facts);
}

// ---- Cost lists -----------------------------------------------------------------

void BreakEvenModel::SetAmount(CostList list, std::size_t n, double amount) {
  if (n >= kCostItems || !AmountFits(amount)) {
    advisor::RaiseAdvisorError(advisor::advisor_error::kOutOfRange);
  }
  m_lists[Index(list)][n].amount = amount;
}

void BreakEvenModel::SetItem(CostList list, std::size_t n, std::string_view description, double amount) {
  SetAmount(list, n, amount);
  std::string cut(description);
  while (CharacterCount(cut) > kCostDescriptionCapacity) {
    // The last character, with the continuation bytes of its UTF-8 form.
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) {
      cut.pop_back();
    }
    cut.pop_back();
  }
  m_lists[Index(list)][n].description = std::move(cut);
}

void BreakEvenModel::SetAmounts(CostList list, std::span<const double> amounts) {
  if (amounts.size() > kCostItems) {
    advisor::RaiseAdvisorError(advisor::advisor_error::kOutOfRange);
  }
  CostItems items = m_lists[Index(list)];
  for (std::size_t n = 0; n < kCostItems; ++n) {
    const double amount = n < amounts.size() ? amounts[n] : 0;
    if (!AmountFits(amount)) {
      advisor::RaiseAdvisorError(advisor::advisor_error::kOutOfRange);
    }
    items[n].amount = amount;
  }
  m_lists[Index(list)] = std::move(items);
}

double BreakEvenModel::Total(CostList list) const {
  return advisor::BreakEvenEquation::SumToFirstZero(AmountsOf(Items(list))).ToDouble();
}

std::string BreakEvenModel::TotalText(CostList list) const {
  return Money(Total(list));
}

std::vector<std::string> BreakEvenModel::Conclusion() const {
  return {std::begin(kConclusion), std::end(kConclusion)};
}

// ---- Calc -------------------------------------------------------------------------

void BreakEvenModel::SetResultCaptions(CalculationRecord& record,
                                       const std::array<std::string, 3>& totals) const {
  const std::string_view ids[3] = {f::FixedPct, f::VariablePct, f::ComponentPct};
  for (std::size_t i = 0; i < 3; ++i) {
    record.Captions[record.IndexOf(ids[i])] = totals[i] + std::string(kPercentCaptionEnds[i]);
  }
}

std::array<std::string, 3> BreakEvenModel::ResultTotalsOf(Currency fixed, Currency variable,
                                                          Currency unitComponent, double units) const {
  // The component cost of the break-even units, on the money scale.
  const Extended component = unitComponent.ToExtended() * static_cast<Extended>(units);
  return {Money(fixed.ToDouble()), Money(variable.ToDouble()),
          Money(static_cast<double>(std::round(component * 10000) / 10000))};
}

void BreakEvenModel::Compute() {
  advisor::BreakEvenEquation equation;
  const Currency price = Currency::FromDouble(Calculation.Real(f::SellingPrice));
  equation.Calculate(AmountsOf(Items(CostList::Fixed)), AmountsOf(Items(CostList::Variable)),
                     AmountsOf(Items(CostList::Component)), price);
  CalculationRecord& r = Calculation;
  r.SetResult(f::Units, equation.BreakEvenUnits);
  r.SetResult(f::Sales, equation.BreakEvenSales.ToExtended());
  r.SetResult(f::FixedPct, equation.FixedPct);
  r.SetResult(f::VariablePct, equation.VariablePct);
  r.SetResult(f::ComponentPct, equation.ComponentPct);
  const std::array<std::string, 3> totals = ResultTotalsOf(
      equation.FixedCosts, equation.VariableCosts, equation.UnitComponentCost, equation.BreakEvenUnits);
  SetResultCaptions(r, totals);
  m_resultTotals = totals;
}

// ---- Copy and print -----------------------------------------------------------------

std::string BreakEvenModel::CopyText() const {
  const LocaleFacts& facts = Services().facts;
  const CalculationRecord& r = Calculation;
  std::string text = Title() + "\r\n\r\n\r\n";
  text += "Selling Price\r\n\r\n";
  text += FormatLine("%-45s %16.2m\r\n\r\n",
                     {std::string("Selling price per unit: "), r.Real(f::SellingPrice)}, facts);
  for (const CostList list : kCostLists) {
    text += std::string(kListHeadings[Index(list)]) + "\r\n";
    for (const CostItem& item : Items(list)) {
      if (item.amount == 0) {
        break;
      }
      text += FormatLine("%-45s %16.2m\r\n", {item.description, item.amount}, facts);
    }
    text += "\r\n\r\n";
  }
  text += "Results\r\n";
  const auto caption = [&r](std::string_view id) { return StripAccelerator(r.Captions[r.IndexOf(id)]); };
  text += FormatLine("%-45s %16.1n\r\n", {caption(f::Units), r.Real(f::Units)}, facts);
  text += FormatLine("%-45s %16.2m\r\n", {caption(f::Sales), r.Real(f::Sales)}, facts);
  for (const std::string_view id : {f::FixedPct, f::VariablePct, f::ComponentPct}) {
    text += FormatLine("%-45s %16.1n\r\n", {caption(id), r.Real(id)}, facts);
  }
  return text;
}

void BreakEvenModel::PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const {
  const LocaleFacts& facts = Services().facts;
  const CalculationRecord& r = Calculation;
  PrintCalculatorReport(canvas, font, paperWidth, Title(), {});
  canvas.ClearTabs();
  std::vector<std::string> lines;
  // In the column of the other amounts (62 places would put it past the
  // paper's edge).
  lines.push_back(
      FormatLine("%-45s %16.2m", {std::string("Selling price per unit:"), r.Real(f::SellingPrice)}, facts));
  lines.emplace_back();
  for (const CostList list : kCostLists) {
    lines.emplace_back(kListHeadings[Index(list)]);
    for (const CostItem& item : Items(list)) {
      if (item.amount == 0) {
        break;
      }
      lines.push_back(FormatLine("%-45s %16.2m", {item.description, item.amount}, facts));
    }
    lines.push_back(
        FormatLine("%-45s %16s", {std::string(kTotalLabels[Index(list)]), TotalText(list)}, facts));
    lines.emplace_back();
  }
  lines.emplace_back("Results");
  const auto caption = [&r](std::string_view id) { return StripAccelerator(r.Captions[r.IndexOf(id)]); };
  lines.push_back(FormatLine("%-45s %16.1n", {caption(f::Units), r.Real(f::Units)}, facts));
  lines.push_back(FormatLine("%-45s %16.2m", {caption(f::Sales), r.Real(f::Sales)}, facts));
  for (const std::string_view id : {f::FixedPct, f::VariablePct, f::ComponentPct}) {
    lines.push_back(FormatLine("%-45s %16.1n", {caption(id), r.Real(id)}, facts));
  }
  constexpr int kPageBreakLines = 3;
  PrintCentredBlock(canvas, paperWidth, lines, kPageBreakLines);
}

// ---- Files ------------------------------------------------------------------------

namespace {

struct BreakEvenImage {
  double price = 0;
  double units = 0;
  double sales = 0;
  float pct[3] = {0, 0, 0};
  std::array<CostItems, 3> lists;
};

// The values of the block; the texts around them (kTextSlots, the
// percentage captions and the totals) are the writer's alone: a reader takes
// them from the model, not from the file.
struct BreakEvenBlockLayout {
  using Record = BreakEvenImage;
  static constexpr std::size_t kSize = kBlockSize;

  template <class Fields, class Image>
  static void Describe(Fields& v, Image& image) {
    v.At(kPriceAt);
    v.Double(image.price);
    v.At(kResultsAt);
    v.Double(image.units);
    v.Double(image.sales);
    for (auto& pct : image.pct) {
      v.Single(pct);
    }
  }
};

// An item of a cost list; the lists follow the block item by item, the
// variable, fixed and component costs of each place in turn.
struct CostItemLayout {
  using Record = CostItem;
  static constexpr std::size_t kSize = kItemSize;

  template <class Fields, class Item>
  static void Describe(Fields& v, Item& item) {
    v.Text(item.description, kCostDescriptionCapacity);
    v.Double(item.amount);
  }
};

constexpr CostList kFileListOrder[3] = {CostList::Variable, CostList::Fixed, CostList::Component};

}  // namespace

void BreakEvenModel::SaveToFile(const std::filesystem::path& path) const {
  const CalculationRecord& r = Calculation;
  BreakEvenImage image;
  image.price = r.Real(f::SellingPrice);
  image.units = r.Real(f::Units);
  image.sales = r.Real(f::Sales);
  image.pct[0] = static_cast<float>(r.Real(f::FixedPct));
  image.pct[1] = static_cast<float>(r.Real(f::VariablePct));
  image.pct[2] = static_cast<float>(r.Real(f::ComponentPct));
  BinaryWriter values;
  WriteRecord<BreakEvenBlockLayout>(values, image);
  std::vector<std::uint8_t> block = std::move(values).TakeBytes();
  const auto put = [&block](std::size_t at, std::string_view value) {
    BinaryWriter w;
    w.WriteString(value, kSlot - 1);
    std::copy(w.Bytes().begin(), w.Bytes().end(), block.begin() + static_cast<std::ptrdiff_t>(at));
  };
  for (const TextSlot& slot : kTextSlots) {
    put(slot.at, slot.text);
  }
  const std::string_view ids[3] = {f::FixedPct, f::VariablePct, f::ComponentPct};
  for (std::size_t i = 0; i < 3; ++i) {
    put(kPercentCaptionsAt[i], r.Captions[r.IndexOf(ids[i])]);
    put(kTotalsAt[i], m_resultTotals[i]);
  }
  BinaryWriter w;
  WriteDataFileHeader(w, "brk", kVersion);
  w.WriteBytes(block);
  for (std::size_t n = 0; n < kCostItems; ++n) {
    for (const CostList list : kFileListOrder) {
      WriteRecord<CostItemLayout>(w, m_lists[Index(list)][n]);
    }
  }
  SaveFileAtomically(path, w.Bytes(), Services().fileSync);
}

void BreakEvenModel::LoadFromFile(const std::filesystem::path& path) {
  const auto mismatch = [] { advisor::RaiseAdvisorError(advisor::advisor_error::kVersionMismatch); };
  const std::vector<std::uint8_t> bytes = ReadCalculatorFile(path, kFileSize, mismatch);
  BreakEvenImage image = ParseCalculatorFile(
      bytes,
      [](BinaryReader& reader) {
        CheckDataFileHeader(reader, "brk", {kVersion});
        BreakEvenImage parsed;
        ReadRecord<BreakEvenBlockLayout>(reader, parsed);
        for (std::size_t n = 0; n < kCostItems; ++n) {
          for (const CostList list : kFileListOrder) {
            ReadRecord<CostItemLayout>(reader, parsed.lists[Index(list)][n]);
          }
        }
        return parsed;
      },
      mismatch);
  for (const CostItems& items : image.lists) {
    for (const CostItem& item : items) {
      if (!AmountFits(item.amount)) {
        mismatch();
      }
    }
  }
  CalculationRecord loaded = Calculation;
  try {
    loaded.SetReal(f::SellingPrice, image.price);
    loaded.SetResult(f::Units, image.units);
    loaded.SetResult(f::Sales, image.sales);
    loaded.SetResult(f::FixedPct, image.pct[0]);
    loaded.SetResult(f::VariablePct, image.pct[1]);
    loaded.SetResult(f::ComponentPct, image.pct[2]);
  } catch (const std::exception&) {
    mismatch();
  }
  if (FirstValueThatDoesNotFit(loaded)) {
    mismatch();
  }
  // The totals the Results page shows follow the loaded lists and results.
  std::array<std::string, 3> totals;
  const auto sum = [&image](CostList list) {
    return advisor::BreakEvenEquation::SumToFirstZero(AmountsOf(image.lists[Index(list)]));
  };
  try {
    totals =
        ResultTotalsOf(sum(CostList::Fixed), sum(CostList::Variable), sum(CostList::Component), image.units);
  } catch (const ECodedError&) {
    mismatch();
  }
  SetResultCaptions(loaded, totals);
  Calculation = std::move(loaded);
  m_lists = std::move(image.lists);
  m_resultTotals = totals;
}

std::filesystem::path BreakEvenModel::LastFilePath() const {
  return Services().settings.UserDataFolder() / "last.brk";
}

bool BreakEvenModel::LoadLastCalculation() {
  return LoadFileIfPresent(LastFilePath(), [this](const std::filesystem::path& path) { LoadFromFile(path); });
}

void BreakEvenModel::SaveLastCalculation() {
  SaveToFile(LastFilePath());
}

void BreakEvenModel::Reset() {
  ResetLists();
  CalculatorModel::Reset();
}

}  // namespace quandrel
