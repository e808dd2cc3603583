/*
 * Holds the item grid shared by item list calculators: a fixed array of rows whose totals
 * Recompute derives after every change. Rows come from single edits, from a list input or from a
 * file; each path validates first and commits at the end, so a refused input leaves the grid as it
 * was. Rows before the first quantity of 0 are the ones in use for list reading, copying and
 * reports, while equations and files get every row. Subclasses supply results through ComputeInto,
 * PutResults and TakeResults, and supply the result text lines.
 */
#include "core/business/item_list_calculator_model.h"
#include "core/calculator/last_calculation_file.h"
#include "core/io/data_file_parse.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

#include "core/business/general_business_exception.h"
#include "core/calculator/typed_value.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/coded_error.h"
#include "core/foundation/text_format.h"
#include "core/io/data_file_error.h"
#include "core/io/file_store.h"

namespace quandrel {
namespace {

// Parts of one list item, in the order SetItemsFromList and ReadItems use: quantity, unit cost,
// unit price.
constexpr ListItemPart kItemParts[] = {
    {.name = "Quantity", .type = FieldType::Double, .mask = kItemQuantityMask},
    {.name = "Unit Cost", .type = FieldType::Double, .mask = kItemAmountMask},
    {.name = "Unit Price", .type = FieldType::Double, .mask = kItemAmountMask},
};

// The list and file callbacks receive the base model and cast it down, so they assume an
// ItemListCalculatorModel.
void ApplyItems(CalculatorModel& model, std::span<const ListItem> items) {
  static_cast<ItemListCalculatorModel&>(model).SetItemsFromList(items);
}

// Gives rows 1 to ItemsInUse, so the list read back stops before the first empty row, which
// SetItemsFromList would clear anyway.
std::vector<ListItem> ReadItems(const CalculatorModel& model) {
  const auto& list = static_cast<const ItemListCalculatorModel&>(model);
  std::vector<ListItem> items;
  for (std::size_t i = 0; i < list.ItemsInUse(); ++i) {
    const ItemRow& row = list.Items()[i];
    FieldValue quantity;
    quantity.number = row.quantity;
    FieldValue cost;
    cost.number = row.unitCost;
    FieldValue price;
    price.number = row.unitPrice;
    items.push_back({quantity, cost, price});
  }
  return items;
}

constexpr FieldSpec kAmountShape = MoneyInput("Amount", "Amount", kItemAmountMask);

bool AmountFits(double value) {
  return FitsPicture(kAmountShape, value);
}

bool QuantityFits(std::int64_t quantity) {
  return quantity >= 0 && quantity <= kLargestItemQuantity;
}

// The first characters of a text, as many as the file field holds (whole
// UTF-8 sequences; each character is one byte in the file).
std::string CutDescription(std::string_view text) {
  std::size_t characters = 0;
  std::size_t at = 0;
  // Counts characters by UTF-8 lead byte: from 0xC0 two bytes, from 0xE0 three, from 0xF0 below
  // 0xF8 four, and any other byte one. For example, "é", bytes C3 A9, counts as one character of
  // two bytes.
  while (at < text.size() && characters < kItemDescriptionCapacity) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead < 0xF8) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = lead < 0xF0 ? 3 : 1;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    // Clamped so a sequence cut short at the end of the text does not step past it.
    at = std::min(text.size(), at + length);
    ++characters;
  }
  return std::string(text.substr(0, at));
}

// Numbers rows 1 upward with the descriptions "Item 1", "Item 2" and so on; other members keep
// ItemRow's initial values.
ItemRows DefaultRows() {
  ItemRows rows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].number = static_cast<std::int32_t>(i + 1);
    rows[i].description = DefaultItemDescription(rows[i].number);
  }
  return rows;
}

// Totals derive from the quantity and unit amounts and must be redone after any change to them;
// e.g. 4 at 2.5 gives 10.
void Recompute(ItemRow& row) {
  row.totalCost = static_cast<double>(row.quantity) * row.unitCost;
  row.totalPrice = static_cast<double>(row.quantity) * row.unitPrice;
}

constexpr int kPageBreakLines = 3;

}  // namespace

std::string DefaultItemDescription(std::int32_t number) {
  return "Item " + std::to_string(number);
}

const ListInputSpec kItemLists[1] = {
    {.name = "items",
     .itemFormat = "QTY@UNIT COST@UNIT PRICE",
     .parts = kItemParts,
     .maxItems = kBusinessItemCount,
     .description = "the grid's items 1..n in order (quantity, unit cost, unit price); the later rows are "
                    "cleared, descriptions stay",
     .endPart = 0,
     .apply = &ApplyItems,
     .read = &ReadItems}};

void LoadItemListFile(CalculatorModel& model, const std::filesystem::path& path) {
  static_cast<ItemListCalculatorModel&>(model).LoadFromFile(path);
}

void SaveItemListFile(const CalculatorModel& model, const std::filesystem::path& path) {
  static_cast<const ItemListCalculatorModel&>(model).SaveToFile(path);
}

// The grid starts as DefaultRows; LastFilePath joins the last-file name to the user data folder.
ItemListCalculatorModel::ItemListCalculatorModel(const CalculatorDefinition& definition,
                                                 const ModelServices& services, ItemListKind kind,
                                                 std::string_view lastFileName)
    : CalculatorModel(definition, services),
      m_items(DefaultRows()),
      m_kind(kind),
      m_lastFileName(lastFileName) {}

// ---- Items ----------------------------------------------------------------------

const ItemRow* ItemListCalculatorModel::Item(std::int32_t number) const {
  // Item numbers are 1-based. Numbers outside 1 to kBusinessItemCount give null, which the setters
  // use as their range check.
  if (number < 1 || number > static_cast<std::int32_t>(kBusinessItemCount)) {
    return nullptr;
  }
  return &m_items[static_cast<std::size_t>(number - 1)];
}

void ItemListCalculatorModel::SetItem(std::int32_t number, std::int32_t quantity, double unitCost,
                                      double unitPrice) {
  // Every value is checked before any is stored, so a refused edit leaves the row unchanged; the
  // description is not touched.
  if (Item(number) == nullptr || !QuantityFits(quantity) || !AmountFits(unitCost) || !AmountFits(unitPrice)) {
    RaiseGeneralBusinessError(business_error::kOutOfRange);
  }
  ItemRow& row = m_items[static_cast<std::size_t>(number - 1)];
  row.quantity = quantity;
  row.unitCost = unitCost;
  row.unitPrice = unitPrice;
  Recompute(row);
}

void ItemListCalculatorModel::SetItemDescription(std::int32_t number, std::string_view description) {
  if (Item(number) == nullptr) {
    RaiseGeneralBusinessError(business_error::kOutOfRange);
  }
  m_items[static_cast<std::size_t>(number - 1)].description = CutDescription(description);
}

// A number outside the grid is ignored rather than raised.
void ItemListCalculatorModel::RecomputeItem(std::int32_t number) {
  if (Item(number) != nullptr) {
    Recompute(m_items[static_cast<std::size_t>(number - 1)]);
  }
}

void ItemListCalculatorModel::ClearItems() {
  m_items = DefaultRows();
}

// Works on a copy assigned only at the end, so one bad item leaves the grid unchanged. Amounts of
// rows past the list are zeroed, but every row keeps its description.
void ItemListCalculatorModel::SetItemsFromList(std::span<const ListItem> items) {
  if (items.size() > kBusinessItemCount) {
    RaiseGeneralBusinessError(business_error::kOutOfRange);
  }
  ItemRows rows = m_items;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ItemRow& row = rows[i];
    row.quantity = 0;
    row.unitCost = 0;
    row.unitPrice = 0;
    if (i < items.size()) {
      const ListItem& item = items[i];
      // A quantity must be a whole number in range, so 2.5 is refused; a NaN fails the range test
      // too, since its comparisons are false.
      if (item.size() != 3 || !(item[0].number >= 0 && item[0].number <= kLargestItemQuantity) ||
          item[0].number != std::floor(item[0].number) || !AmountFits(item[1].number) ||
          !AmountFits(item[2].number)) {
        RaiseGeneralBusinessError(business_error::kOutOfRange);
      }
      row.quantity = static_cast<std::int32_t>(item[0].number);
      row.unitCost = item[1].number;
      row.unitPrice = item[2].number;
    }
    Recompute(row);
  }
  m_items = std::move(rows);
}

std::size_t ItemListCalculatorModel::ItemsInUse() const {
  // The index of the first zero quantity, or every row when none is 0; e.g. quantities 10, 4, 0, 7
  // give 2.
  const auto first =
      std::find_if(m_items.begin(), m_items.end(), [](const ItemRow& row) { return row.quantity == 0; });
  return static_cast<std::size_t>(first - m_items.begin());
}

std::vector<BusinessItem> ItemListCalculatorModel::WalkItems() const {
  return EquationItems(m_items);
}

std::vector<BusinessItem> ItemListCalculatorModel::EquationItems(const ItemRows& rows) {
  // The equations stop at the first quantity 0 themselves; that row goes
  // with the others (the weighted average's lowest values start from row 1
  // whatever its quantity).
  std::vector<BusinessItem> items;
  items.reserve(rows.size());
  for (const ItemRow& row : rows) {
    items.push_back({row.quantity, row.unitCost, row.unitPrice, row.totalCost, row.totalPrice});
  }
  return items;
}

// ---- Files ------------------------------------------------------------------------

std::vector<std::uint8_t> ItemListCalculatorModel::FileBytes() const {
  // The subclass fills the results first; then every row, in use or not, goes into the image.
  ItemListFileImage image;
  PutResults(image);
  image.items.assign(m_items.begin(), m_items.end());
  return WriteItemListFile(m_kind, image);
}

void ItemListCalculatorModel::TakeFile(std::span<const std::uint8_t> bytes) {
  const ItemListFileImage image = ParseItemListFile(m_kind, bytes);
  ItemRows rows = DefaultRows();
  for (std::size_t i = 0; i < image.items.size(); ++i) {
    const ItemFileEntry& entry = image.items[i];
    // Entries are held to the same limits as edits, so a file with a description longer than the
    // grid holds is refused as unsupported.
    if (!QuantityFits(entry.quantity) || !AmountFits(entry.unitCost) || !AmountFits(entry.unitPrice) ||
        CharacterCount(entry.description) > kItemDescriptionCapacity) {
      RaiseGeneralBusinessError(business_error::kUnsupportedFile);
    }
    ItemRow& row = rows[i];
    row.description = entry.description;
    row.quantity = entry.quantity;
    row.unitCost = entry.unitCost;
    row.unitPrice = entry.unitPrice;
    Recompute(row);
  }
  // Results go into a copy of the record, committed with the rows only after every check has
  // passed, so a refused file changes nothing.
  CalculationRecord loaded = Calculation;
  try {
    // A file whose version equals kBusinessFileOldVersion has its results recomputed from its
    // rows; other files supply stored results. A coded error on either path becomes the
    // unsupported-file error.
    if (image.version == kBusinessFileOldVersion) {
      ComputeInto(loaded, rows);
    } else {
      TakeResults(image, loaded);
    }
  } catch (const ECodedError&) {
    RaiseGeneralBusinessError(business_error::kUnsupportedFile);
  }
  // The record is refused as well when FirstValueThatDoesNotFit finds a value.
  if (FirstValueThatDoesNotFit(loaded)) {
    RaiseGeneralBusinessError(business_error::kUnsupportedFile);
  }
  Calculation = std::move(loaded);
  m_items = std::move(rows);
}

void ItemListCalculatorModel::SaveToFile(const std::filesystem::path& path) const {
  SaveFileAtomically(path, FileBytes(), Services().fileSync);
}

void ItemListCalculatorModel::LoadFromFile(const std::filesystem::path& path) {
  // The callback given to ReadCalculatorFile raises the unsupported-file error.
  TakeFile(ReadCalculatorFile(path, kMaxItemListFileBytes,
                              [] { RaiseGeneralBusinessError(business_error::kUnsupportedFile); }));
}

std::filesystem::path ItemListCalculatorModel::LastFilePath() const {
  return Services().settings.UserDataFolder() / std::string(m_lastFileName);
}

bool ItemListCalculatorModel::LoadLastCalculation() {
  return LoadFileIfPresent(LastFilePath(), [this](const std::filesystem::path& path) { LoadFromFile(path); });
}

void ItemListCalculatorModel::SaveLastCalculation() {
  SaveToFile(LastFilePath());
}

void ItemListCalculatorModel::ApplyOpeningRule(const CalculationRecord* lastCalculatedElsewhere) {
  // The base rule runs first, so Calculate works over the record it leaves.
  CalculatorModel::ApplyOpeningRule(lastCalculatedElsewhere);
  if (lastCalculatedElsewhere != nullptr) {
    // The record of another window holds its results, not its grid: the
    // results shown follow this window's own items.
    try {
      Calculate();
    } catch (const ECodedError&) {
      // Items no total can hold: the record stays as copied, and Calc says why.
    }
  }
}

void ItemListCalculatorModel::Reset() {
  m_items = DefaultRows();
  CalculatorModel::Reset();
}

std::string ItemListCalculatorModel::DataFolder() const {
  return Services().settings.DataPath();
}

void ItemListCalculatorModel::RememberDataFolder(const std::filesystem::path& chosenFile) {
  const std::filesystem::path folder = chosenFile.parent_path();
  // A bare file name has an empty parent and leaves the saved folder as it was.
  if (!folder.empty()) {
    Services().settings.SetDataPath(folder.generic_string());
  }
}

// ---- Lines --------------------------------------------------------------------------

std::string ItemListCalculatorModel::Label(std::string_view id) const {
  // The caption of the field with this id, passed through StripAccelerator, used as the label in
  // the result lines.
  return StripAccelerator(Calculation.Captions[Calculation.IndexOf(id)]);
}

std::string ItemListCalculatorModel::CopyText() const {
  const LocaleFacts& facts = Services().facts;
  // Title, a header line, one line per row in use, then the subclass's result lines, each ending
  // in CR LF.
  std::string text = Title() + "\r\n\r\n";
  text +=
      FormatLine("%3s%25s%6s%16s%16s%16s%16s\r\n",
                 {"", "Description", "Qty.", "Unit Cost", "Unit Price", "Total Cost", "Total Price"}, facts);
  for (std::size_t i = 0; i < ItemsInUse(); ++i) {
    const ItemRow& row = m_items[i];
    text += FormatLine("%3d%25s%6d%16.2n%16.2n%16.2n%16.2n\r\n",
                       {row.number, row.description, row.quantity, row.unitCost, row.unitPrice, row.totalCost,
                        row.totalPrice},
                       facts);
  }
  for (const std::string& line : ResultCopyLines()) {
    text += line;
  }
  return text;
}

// Each row in use gives two lines: first quantity, unit cost and total cost, then unit price,
// total price and profit as total price less total cost (80 - 50 = 30 for 10 at 5 and 8). An empty
// line comes before the result lines.
std::vector<std::string> ItemListCalculatorModel::ReportLines() const {
  const LocaleFacts& facts = Services().facts;
  std::vector<std::string> lines;
  lines.push_back(
      FormatLine("%3s %-31s%6s%16s%16s", {"", "Description", "Qty.", "Unit Cost/", "Total Cost/"}, facts));
  lines.push_back(
      FormatLine("%3s %-31s%6s%16s%16s%16s", {"", "", "", "Unit Price", "Total Price", "Profit"}, facts));
  for (std::size_t i = 0; i < ItemsInUse(); ++i) {
    const ItemRow& row = m_items[i];
    lines.push_back(FormatLine("%3d %-31s%6d%16.2n%16.2n",
                               {row.number, row.description, row.quantity, row.unitCost, row.totalCost},
                               facts));
    lines.push_back(FormatLine("%-41s%16.2n%16.2n%16.2n",
                               {"", row.unitPrice, row.totalPrice, row.totalPrice - row.totalCost}, facts));
  }
  lines.emplace_back();
  for (const std::string& line : ResultReportLines()) {
    lines.push_back(line);
  }
  return lines;
}

void ItemListCalculatorModel::PrintReport(ReportCanvas& canvas, const FontSpec& font,
                                          double paperWidth) const {
  // PrintCalculatorReport prints the report header with no extra lines; tabs are cleared before
  // the lines are printed as a centred block.
  PrintCalculatorReport(canvas, font, paperWidth, Title(), {});
  canvas.ClearTabs();
  PrintCentredBlock(canvas, paperWidth, ReportLines(), kPageBreakLines);
}

}  // namespace quandrel
