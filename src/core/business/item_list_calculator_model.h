#pragma once

// What the gross profit and weighted average calculator models share: the
// grid of 50 items (number, description, quantity, unit cost, unit price and
// the two totals), the item walk that stops at the first quantity 0, the
// item lines of the copy text and the report, the data file with its "Last"
// file in the user's data folder, and the list "items" of the runner.
//
// How the window uses it:
// - Item(n) gives row n (1 to 50; none outside); SetItem and
//   SetItemDescription change it, and the row's totals follow at once
//   (RecomputeItem);
// - "Clear cash flows..." asks, then calls ClearItems;
// - Calc, Copy, Print, Save and Load work on the items as they stand; after
//   Load or opening the window rebuilds its grid from Item(n).

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/business/business_files.h"
#include "core/business/business_item.h"
#include "core/calculator/calculator_model.h"

namespace quandrel {

// The designed masks of the grid's cells.
inline constexpr std::string_view kItemQuantityMask = "ii,iii,iii";
inline constexpr std::string_view kItemAmountMask = "###,###,###.##";
inline constexpr std::int32_t kLargestItemQuantity = 99'999'999;

// A row of the grid is what the file keeps of an item.
using ItemRow = ItemFileEntry;

using ItemRows = std::array<ItemRow, kBusinessItemCount>;

// The description an item starts with and "Clear cash flows..." puts back:
// "Item 7".
std::string DefaultItemDescription(std::int32_t number);

// The runner's list "items" (QTY@UNIT COST@UNIT PRICE, items 1..n in grid
// order) and the data file of the type name.
extern const ListInputSpec kItemLists[1];
void LoadItemListFile(CalculatorModel& model, const std::filesystem::path& path);
void SaveItemListFile(const CalculatorModel& model, const std::filesystem::path& path);

class ItemListCalculatorModel : public CalculatorModel {
 public:
  ItemListCalculatorModel(const CalculatorDefinition& definition, const ModelServices& services,
                          ItemListKind kind, std::string_view lastFileName);

  // ---- Items ----------------------------------------------------------------
  // Row n (1 to 50); none outside.
  const ItemRow* Item(std::int32_t number) const;
  const ItemRows& Items() const { return m_items; }
  // Sets the amounts of row n and its totals. A row outside 1 to 50, a
  // quantity outside 0 to 99,999,999 or an amount that is not finite or
  // wider than the grid's cells raises 608 and changes nothing.
  void SetItem(std::int32_t number, std::int32_t quantity, double unitCost, double unitPrice);
  // The description of row n, cut to the 27 characters its file field holds.
  void SetItemDescription(std::int32_t number, std::string_view description);
  // Total cost = quantity x unit cost, total price = quantity x unit price.
  void RecomputeItem(std::int32_t number);
  // "Clear cash flows...": every amount 0, every description "Item n".
  void ClearItems();
  // Rows 1..n from the list (descriptions kept), the later rows' amounts 0.
  // All or nothing: 608 for a value SetItem refuses.
  void SetItemsFromList(std::span<const ListItem> items);
  // The rows the walk reads: up to, not including, the first quantity 0.
  std::size_t ItemsInUse() const;
  // The equation's items of the rows in use.
  std::vector<BusinessItem> WalkItems() const;
  static std::vector<BusinessItem> EquationItems(const ItemRows& rows);

  // ---- Files -----------------------------------------------------------------
  // Writes the file, replacing an old one only when the whole write
  // succeeded; EDataFileError(CannotWrite) on failure.
  void SaveToFile(const std::filesystem::path& path) const;
  // Reads a file of this calculator (1.1), or a 1.0 file of either list
  // calculator, and takes its items and results (a 1.0 file's results are
  // calculated). A damaged, foreign or unsupported file, or one holding a
  // value the page cannot hold, raises 601 and changes nothing; a missing
  // or unreadable file raises EDataFileError (FileNotFound, CannotRead).
  void LoadFromFile(const std::filesystem::path& path);
  std::filesystem::path LastFilePath() const;
  // The opening rule and Reset reach the "Last" file through these: loading
  // is false (model unchanged) for a file that exists but cannot be loaded.
  bool LoadLastCalculation() override;
  void SaveLastCalculation() override;
  void ApplyOpeningRule(const CalculationRecord* lastCalculatedElsewhere) override;
  void Reset() override;

  // The folder the file dialogs start in, and the folder of a chosen file
  // remembered there.
  std::string DataFolder() const;
  void RememberDataFolder(const std::filesystem::path& chosenFile);

  // The copy text: title, the item table up to the first quantity 0, the
  // results two a line.
  std::string CopyText() const override;
  // The report: the item table over two lines an item, then the results.
  std::vector<std::string> ReportLines() const override;
  void PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const override;

 protected:
  ItemListKind Kind() const { return m_kind; }
  // The results of the record into the file image and back, and their lines.
  virtual void PutResults(ItemListFileImage& image) const = 0;
  virtual void TakeResults(const ItemListFileImage& image, CalculationRecord& record) const = 0;
  virtual std::vector<std::string> ResultCopyLines() const = 0;
  virtual std::vector<std::string> ResultReportLines() const = 0;
  // The results of a record from the given rows (the Compute of a copy).
  virtual void ComputeInto(CalculationRecord& record, const ItemRows& rows) const = 0;
  void Compute() override { ComputeInto(Calculation, m_items); }

  // The file image of the model, and the model from the bytes of a file.
  std::vector<std::uint8_t> FileBytes() const;
  void TakeFile(std::span<const std::uint8_t> bytes);

  // "%-15s" and the like: a caption of the record without its "&".
  std::string Label(std::string_view id) const;

 private:
  ItemRows m_items;
  ItemListKind m_kind;
  std::string_view m_lastFileName;
};

}  // namespace quandrel
