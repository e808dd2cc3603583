// The economic ordering quantity, gross profit, weighted average and
// purchasing power calculator models: their results against the textbook
// formulas and the shipped price index, their data files (round trips byte
// for byte, older layouts, damaged files that change nothing) and their
// "Last" files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/business/business_files.h"
#include "core/business/eoq_model.h"
#include "core/business/general_business_exception.h"
#include "core/business/gross_profit_model.h"
#include "core/business/purchasing_power_model.h"
#include "core/business/weighted_average_model.h"
#include "core/foundation/coded_error.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/locale_facts.h"
#include "core/foundation/masks.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/settings_store.h"
#include "core/foundation/system_facts.h"
#include "core/io/binary_writer.h"
#include "core/io/data_file_header.h"
#include "support/error_code.h"
#include "support/model_test_fixture.h"

namespace quandrel {
namespace {

using testing::Bytes;
using testing::ErrorCode;

// The source tree's data folder, taken from the QUANDREL_SOURCE_DATA_DIR macro; the purchasing
// power tests load the real shipped table from it.
const std::filesystem::path kDataFolder = QUANDREL_SOURCE_DATA_DIR;

// A fresh user whose data folder is the test's own.
class BusinessCalculators : public testing::ModelTest {};

// ---- Economic ordering quantity ---------------------------------------------------------

void EnterOrder(EoqModel& model, double orderCost, double units, double price, std::int32_t lot,
                double rate) {
  namespace f = eoq_field;
  // Inputs go straight into the model's calculation record, which Calculate reads; every caller
  // runs InitCalculation before this.
  CalculationRecord& r = model.Calculation;
  r.SetReal(f::OrderCost, orderCost);
  r.SetReal(f::AnnualUnits, units);
  r.SetReal(f::Price, price);
  // The lot size is a whole number, and the price entered is for a whole lot: the model divides
  // the price by it to get the unit price.
  r.SetInteger(f::LotSize, lot);
  r.SetReal(f::Rate, rate);
}

TEST_F(BusinessCalculators, EoqIsTheSquareRootFormula) {
  namespace f = eoq_field;
  struct Case {
    double orderCost, units, price;
    std::int32_t lot;
    double rate;
    const char* sentence;
  };
  // First case traced: unit price 10 / 1 = 10, carrying cost 20% of 10 = 2, Q* = sqrt(2 × 1000 ×
  // 50 / 2) = sqrt(50000) ≈ 223.6, shown as 224. The second case has the same unit price, 100 /
  // 10, so 22.36 lots are shown as 22. Row five gives sqrt(5e9) ≈ 70,710.7, shown as 70,711. The
  // last gives sqrt(2 × 1 × 10 / 100) ≈ 0.45, which rounds to 0.
  const Case cases[] = {
      {50, 1000, 10, 1, 20, "Order 224 units."},
      {50, 1000, 100, 10, 20, "Order 22 lots of 10 units."},
      {75, 12000, 4.5, 1, 18, "Order 1,491 units."},
      {120, 52000, 240, 12, 25, "Order 132 lots of 12 units."},
      {500, 1000000, 1, 1, 20, "Order 70,711 units."},  // far beyond 16 bits: no wrap
      {10, 1, 1000, 1, 10, "Order 0 units."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    EoqModel model(services);
    model.InitCalculation();
    EnterOrder(model, c.orderCost, c.units, c.price, c.lot, c.rate);
    model.Calculate();
    // The carrying cost H of one unit, and Q* = sqrt(2DS/H).
    const double unitPrice = c.price / c.lot;
    const double h = c.rate / 100 * unitPrice;
    const double eoq = std::sqrt(2 * c.units * c.orderCost / h);
    EXPECT_NEAR(model.Calculation.Real(f::UnitPrice), unitPrice, 1e-9);
    EXPECT_NEAR(model.Calculation.Real(f::CarryingCost), h, 1e-6);
    // The tolerance scales with the quantity, because the large cases reach tens of thousands.
    EXPECT_NEAR(model.Calculation.Real(f::Quantity), eoq, eoq * 1e-6);
    EXPECT_EQ(model.Calculation.Text(f::Sentence), c.sentence);
  }
}

TEST_F(BusinessCalculators, EoqRefusesWhatItCannotComputeAndKeepsThePage) {
  struct Case {
    double orderCost, units, price;
    std::int32_t lot;
    double rate;
    int code;
  };
  // A lot size of 0 or below gives 604, a zero price or rate 606, and a negative order cost or
  // demand 607. The last two rows compute, but their results are too wide for the record.
  const Case cases[] = {
      {50, 1000, 10, 0, 20, 604},       {50, 1000, 10, -3, 20, 604}, {50, 1000, 0, 1, 20, 606},
      {50, 1000, 10, 1, 0, 606},        {-50, 1000, 10, 1, 20, 607}, {50, -1000, 10, 1, 20, 607},
      {1e4, 1e8, 0.01, 1, 0.01, 427},    // an order quantity wider than its field
      {1e6, 9e8, 0.01, 1, 0.0001, 608},  // a lot count beyond 32 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EoqModel model(services);
    model.InitCalculation();
    EnterOrder(model, c.orderCost, c.units, c.price, c.lot, c.rate);
    // A copy of the whole record, taken before the failing Calculate; comparing against it
    // afterwards shows that a refused calculation writes no partial result.
    const CalculationRecord before = model.Calculation;
    EXPECT_EQ(ErrorCode([&] { model.Calculate(); }), c.code);
    EXPECT_EQ(model.Calculation, before);
  }
}

TEST_F(BusinessCalculators, EoqCopyEndsWithTheSentence) {
  EoqModel model(services);
  model.InitCalculation();
  model.SetTitle("Economic Ordering Quantity Calculator 1");
  EnterOrder(model, 50, 1000, 10, 1, 20);
  model.Calculate();
  const std::string text = model.CopyText();
  // Each input is laid out as a label padded with spaces to a fixed column, then a
  // currency-formatted value and a CR LF line end; here 28 spaces follow the label.
  EXPECT_NE(text.find("Cost to Write PO?:" + std::string(28, ' ') + "$50.00\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Order 224 units.\r\n"), std::string::npos) << text;
}

// ---- Gross profit and weighted average ----------------------------------------------------

// Items 1 and 2 filled; item 3 has a price but no quantity, item 4 is full
// again: the walk ends at item 3.
void EnterItems(ItemListCalculatorModel& model) {
  // After the row number, the arguments are quantity, unit cost and unit price, as the
  // expectations below show: item 2's total cost is 4 × 2.5 = 10.
  model.SetItem(1, 10, 5, 8);
  model.SetItem(2, 4, 2.5, 4);
  model.SetItem(3, 0, 7, 9);
  model.SetItem(4, 100, 1, 1000);
  model.SetItemDescription(1, "Widgets");
  model.SetItemDescription(2, "Gaskets");
}

TEST_F(BusinessCalculators, GrossProfitTotalsTheItemsBeforeTheFirstQuantityZero) {
  namespace f = gross_profit_field;
  GrossProfitModel model(services);
  model.InitCalculation();
  model.SetTitle("Gross Profit Calculator 1");
  EnterItems(model);
  model.Calculate();
  const CalculationRecord& r = model.Calculation;
  // Only items 1 and 2 count: sales 80 + 16 = 96 and cost 50 + 10 = 60, so profit is 36. Margin is
  // 36 / 96 = 37.5 percent of sales, return is 36 / 60 = 60 percent of cost, and 14 units are
  // sold.
  EXPECT_DOUBLE_EQ(r.Real(f::TotalSale), 10 * 8 + 4 * 4);
  EXPECT_DOUBLE_EQ(r.Real(f::TotalCost), 10 * 5 + 4 * 2.5);
  EXPECT_DOUBLE_EQ(r.Real(f::GrossProfit), 36);
  EXPECT_DOUBLE_EQ(r.Real(f::MarginPct), 36.0 / 96 * 100);
  EXPECT_EQ(r.Integer(f::TotalQuantity), 14);
  EXPECT_DOUBLE_EQ(r.Real(f::ReturnPct), 60);
  EXPECT_EQ(model.ItemsInUse(), 2u);
  // A row outside the walk still gets its own totals when it is set: item 4's total price is 100 ×
  // 1000 = 100,000. Item returns nullptr for any row outside 1 to 50.
  ASSERT_NE(model.Item(4), nullptr);
  EXPECT_DOUBLE_EQ(model.Item(4)->totalPrice, 100000);
  EXPECT_EQ(model.Item(0), nullptr);
  EXPECT_EQ(model.Item(51), nullptr);

  const std::string text = model.CopyText();
  // The copy lists only the walked rows, so no line begins with row 3.
  EXPECT_NE(text.find("  1                  Widgets    10"), std::string::npos) << text;
  EXPECT_NE(text.find("  2                  Gaskets     4"), std::string::npos) << text;
  EXPECT_EQ(text.find("  3 "), std::string::npos) << text;
  EXPECT_NE(text.find("Gross Profit:            $36.00"), std::string::npos) << text;
}

TEST_F(BusinessCalculators, WeightedAverageOfTheItemsBeforeTheFirstQuantityZero) {
  namespace f = weighted_average_field;
  WeightedAverageModel model(services);
  model.InitCalculation();
  EnterItems(model);
  model.Calculate();
  const CalculationRecord& r = model.Calculation;
  // The averages are per unit, not per row: 60 / 14 and 96 / 14. The lowest and highest values
  // come from items 1 and 2 alone, which leaves out item 4's cost of 1 and price of 1000.
  EXPECT_DOUBLE_EQ(r.Real(f::TotalCost), 60);
  EXPECT_DOUBLE_EQ(r.Real(f::TotalSale), 96);
  EXPECT_NEAR(r.Real(f::AvgCost), 60.0 / 14, 1e-12);
  EXPECT_NEAR(r.Real(f::AvgSale), 96.0 / 14, 1e-12);
  EXPECT_DOUBLE_EQ(r.Real(f::LowestCost), 2.5);
  EXPECT_DOUBLE_EQ(r.Real(f::LowestSale), 4);
  EXPECT_DOUBLE_EQ(r.Real(f::HighestCost), 5);
  EXPECT_DOUBLE_EQ(r.Real(f::HighestSale), 8);
}

TEST_F(BusinessCalculators, ItemValuesThePageCannotHoldAreRefused) {
  GrossProfitModel model(services);
  model.InitCalculation();
  EnterItems(model);
  // Each refused call below throws 608, and all rows are compared against this copy once at the
  // end. The cases are rows 0 and 51, a negative quantity, a quantity of 100 million, a NaN cost,
  // a price of 1e12, and a list one row longer than the grid.
  const ItemRows before = model.Items();
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { model.SetItem(0, 1, 1, 1); }), 608);
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { model.SetItem(51, 1, 1, 1); }), 608);
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { model.SetItem(1, -1, 1, 1); }), 608);
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { model.SetItem(1, 100'000'000, 1, 1); }), 608);
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { model.SetItem(1, 1, NAN, 1); }), 608);
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { model.SetItem(1, 1, 1, 1e12); }), 608);
  std::vector<ListItem> list(51, ListItem{FieldValue{}, FieldValue{}, FieldValue{}});
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { model.SetItemsFromList(list); }), 608);
  EXPECT_EQ(model.Items(), before);

  // Descriptions are cut to the 27 characters of the file.
  model.SetItemDescription(5, "An item whose description runs on and on");
  EXPECT_EQ(model.Item(5)->description, "An item whose description r");
}

TEST_F(BusinessCalculators, ClearResetsAmountsAndDescriptions) {
  WeightedAverageModel model(services);
  model.InitCalculation();
  EnterItems(model);
  model.ClearItems();
  // ClearItems resets all 50 rows, not only those before the first zero quantity, and restores
  // each row's default description.
  for (std::int32_t n = 1; n <= 50; ++n) {
    EXPECT_EQ(model.Item(n)->quantity, 0);
    EXPECT_EQ(model.Item(n)->unitPrice, 0);
    EXPECT_EQ(model.Item(n)->description, "Item " + std::to_string(n));
  }
}

TEST_F(BusinessCalculators, ItemListFilesRoundTripByteForByte) {
  // The same steps run for both list calculators, through the shared ItemListCalculatorModel base.
  for (const bool grossProfit : {true, false}) {
    SCOPED_TRACE(grossProfit ? "grs" : "avg");
    auto make = [&]() -> std::unique_ptr<ItemListCalculatorModel> {
      if (grossProfit) {
        return std::make_unique<GrossProfitModel>(services);
      }
      return std::make_unique<WeightedAverageModel>(services);
    };
    auto model = make();
    model->InitCalculation();
    EnterItems(*model);
    // Non-ASCII UTF-8 text in a description must come through the save, the load and the second
    // save unchanged.
    model->SetItemDescription(7, "Caf\xC3\xA9 cr\xC3\xA8me");
    model->Calculate();
    const std::filesystem::path first = folder / "first";
    const std::filesystem::path second = folder / "second";
    model->SaveToFile(first);
    const Bytes bytes = ReadBytes(first);
    // The file is a 19-byte header, the calculation record (1,580 bytes for gross profit, 2,112
    // for weighted average), a 4-byte item count and 50 rows of 72 bytes: 5,203 or 5,735 bytes in
    // all.
    EXPECT_EQ(bytes.size(), 19 + (grossProfit ? 1580u : 2112u) + 4 + 50 * 72);
    auto loaded = make();
    loaded->InitCalculation();
    loaded->LoadFromFile(first);
    EXPECT_EQ(loaded->Items(), model->Items());
    EXPECT_EQ(loaded->Calculation, model->Calculation);
    // Saving the loaded model again and comparing bytes shows that the load neither loses nor
    // reshapes anything.
    loaded->SaveToFile(second);
    EXPECT_EQ(ReadBytes(second), bytes);
  }
}

// A 1.0 list file: the header, then the block with the packed entries at 51,200.
Bytes OldItemFile(std::string_view typeName, std::size_t blockSize) {
  BinaryWriter w;
  // A version 1.0 header carrying the given type name; zeros fill everything up to the packed
  // entries.
  WriteDataFileHeader(w, typeName, {1, 0});
  w.WriteZeros(kOldItemsOffset);
  const struct {
    std::int16_t quantity;
    double cost, price;
  } entries[] = {{10, 5, 8}, {4, 2.5, 4}, {0, 7, 9}};
  // All kBusinessItemCount entries are written: the three from the table, then zero entries. Each
  // entry is a 16-bit quantity followed by cost and price as doubles.
  for (std::size_t i = 0; i < kBusinessItemCount; ++i) {
    const auto entry = i < std::size(entries) ? entries[i] : decltype(entries[0]){0, 0, 0};
    w.WriteInt16(entry.quantity);
    w.WriteDouble(entry.cost);
    w.WriteDouble(entry.price);
  }
  // Pads the file out to the full old block size for its type.
  w.WriteZeros(blockSize - kOldItemsOffset - kBusinessItemCount * kOldItemSize);
  return std::move(w).TakeBytes();
}

TEST_F(BusinessCalculators, OlderItemFilesOfEitherNameAreReadAndCalculated) {
  // Each type name is written into both kinds of old file, and both models accept either one. The
  // old layout holds no descriptions, so they read as empty.
  for (const std::string_view name : {"grs", "avg"}) {
    SCOPED_TRACE(std::string(name));
    WriteBytes(folder / "old.grs", OldItemFile(name, kOldGrossProfitBlockSize));
    GrossProfitModel profit(services);
    profit.InitCalculation();
    profit.LoadFromFile(folder / "old.grs");
    // Loading also calculates: profit 36 and sales 96 come from the first two entries, and entry
    // 3's zero quantity ends the walk.
    EXPECT_DOUBLE_EQ(profit.Calculation.Real(gross_profit_field::GrossProfit), 36);
    EXPECT_EQ(profit.Item(1)->description, "");
    EXPECT_DOUBLE_EQ(profit.Item(2)->totalCost, 10);

    WriteBytes(folder / "old.avg", OldItemFile(name, kOldWeightedAverageBlockSize));
    WeightedAverageModel average(services);
    average.InitCalculation();
    average.LoadFromFile(folder / "old.avg");
    EXPECT_DOUBLE_EQ(average.Calculation.Real(weighted_average_field::TotalSale), 96);
  }
}

TEST_F(BusinessCalculators, DamagedOrForeignItemFilesChangeNothing) {
  WeightedAverageModel average(services);
  average.InitCalculation();
  EnterItems(average);
  average.Calculate();
  average.SaveToFile(folder / "good.avg");
  const Bytes good = ReadBytes(folder / "good.avg");

  GrossProfitModel model(services);
  model.InitCalculation();
  EnterItems(model);
  model.SetItem(9, 3, 3, 3);
  model.Calculate();
  model.SaveToFile(folder / "good.grs");
  const Bytes goodProfit = ReadBytes(folder / "good.grs");

  std::vector<std::pair<std::string, Bytes>> damaged;
  // A sound weighted average file is foreign to the gross profit model, so it must be refused like
  // a damaged one.
  damaged.push_back({"a weighted average file", good});
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{10}, std::size_t{19}, std::size_t{1000}, goodProfit.size() - 1}) {
    damaged.push_back(
        {"cut at " + std::to_string(size), Bytes(goodProfit.begin(), goodProfit.begin() + size)});
  }
  Bytes longer = goodProfit;
  longer.push_back(0);
  damaged.push_back({"a byte too many", longer});
  Bytes count = goodProfit;
  // Offsets: 19 header bytes and the 1,580-byte record put the item count at 1,599 and item 1 at
  // 1,603. Within an item: the number at +0, the description's length byte at +4 with its
  // characters from +5, a little-endian 32-bit quantity at +32 (top byte at +35), and the unit
  // cost double at +40.
  count[19 + 1580] = 51;  // 51 items: beyond the grid
  damaged.push_back({"51 items", count});
  Bytes version = goodProfit;
  // Byte 18 carries the header's minor version.
  version[18] = 2;
  damaged.push_back({"version 1.2", version});
  Bytes number = goodProfit;
  number[19 + 1580 + 4] = 2;  // item 1 numbered 2
  damaged.push_back({"an item out of place", number});
  Bytes quantity = goodProfit;
  quantity[19 + 1580 + 4 + 32 + 3] = 0x80;  // item 1's quantity negative
  damaged.push_back({"a negative quantity", quantity});
  Bytes nan = goodProfit;
  for (std::size_t k = 0; k < 8; ++k) {
    // Eight 0xFF bytes make an IEEE 754 NaN.
    nan[19 + 1580 + 4 + 40 + k] = 0xFF;  // item 1's unit cost not a number
  }
  damaged.push_back({"a unit cost that is not a number", nan});
  Bytes description = goodProfit;
  description[19 + 1580 + 4 + 4] = 28;  // a description longer than its field
  damaged.push_back({"a description too long", description});
  for (const std::uint8_t control : std::initializer_list<std::uint8_t>{0x01, 0x0A, 0x7F}) {
    Bytes named = goodProfit;
    named[19 + 1580 + 4 + 4 + 1 + 2] = control;  // inside item 1's "Widgets"
    damaged.push_back({"a control byte " + std::to_string(control) + " in a description", named});
  }
  Bytes caption = goodProfit;
  // Offset 19 is the first caption's length byte, so offset 20 is its first character.
  caption[19 + 1] = 0x1B;  // the first caption's first character
  damaged.push_back({"a control byte in a caption", caption});
  Bytes wide = goodProfit;
  const double wideCost = 1e12;  // beyond "###,###,###.##"
  // 1e12 fits in a double but not in the column's mask.
  std::memcpy(&wide[19 + 1580 + 4 + 40], &wideCost, sizeof wideCost);
  damaged.push_back({"a unit cost wider than its column", wide});

  for (const auto& [what, bytes] : damaged) {
    SCOPED_TRACE(what);
    WriteBytes(folder / "bad.grs", bytes);
    // Every load must throw 601 and leave both the record and the rows untouched, so no field of a
    // bad file is applied piecemeal.
    const CalculationRecord before = model.Calculation;
    const ItemRows items = model.Items();
    EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { model.LoadFromFile(folder / "bad.grs"); }), 601);
    EXPECT_EQ(model.Calculation, before);
    EXPECT_EQ(model.Items(), items);
  }
}

TEST_F(BusinessCalculators, ListFilesKeepTheirLastCalculationUnderTheirOwnNames) {
  GrossProfitModel profit(services);
  profit.InitCalculation();
  EnterItems(profit);
  profit.Calculate();
  profit.SaveLastCalculation();
  WeightedAverageModel average(services);
  average.InitCalculation();
  EnterItems(average);
  average.Calculate();
  average.SaveLastCalculation();
  // The test expects two different spellings for the two Last file names.
  EXPECT_TRUE(std::filesystem::exists(folder / "Last.grs"));
  EXPECT_TRUE(std::filesystem::exists(folder / "last.avg"));

  GrossProfitModel reopened(services);
  reopened.InitCalculation();
  reopened.InitOptions();
  // With default options and no file given, ApplyOpeningRule brings back the last saved
  // calculation, rows and record alike.
  reopened.ApplyOpeningRule(nullptr);
  EXPECT_EQ(reopened.Items(), profit.Items());
  EXPECT_EQ(reopened.Calculation, profit.Calculation);

  // A damaged "Last" file: the model opens with its defaults, unchanged.
  WriteBytes(folder / "last.avg", Bytes{1, 2, 3});
  WeightedAverageModel fresh(services);
  fresh.InitCalculation();
  fresh.InitOptions();
  // A damaged Last file makes LoadLastCalculation return false rather than throw, and the rows
  // keep their defaults.
  EXPECT_FALSE(fresh.LoadLastCalculation());
  EXPECT_EQ(fresh.Item(1)->quantity, 0);
}

// ---- Purchasing power -------------------------------------------------------------------------

// The value of an amount over the years first to last, from the shipped table.
struct Expected {
  double equal;
  double actual;
};
// Compounds the shipped rates year by year: the equal value grows by each rate and the actual
// value shrinks by it. Both are multiplied, never divided, so 10 percent twice on 100 gives 121
// and 81.
Expected FromShippedTable(double amount, std::int32_t first, std::int32_t last) {
  const InflationTable table = InflationTable::Load(kDataFolder);
  Expected e{amount, amount};
  for (std::int32_t year = first; year <= last; ++year) {
    e.equal *= 1 + table.Rate(year) / 100;
    e.actual *= 1 - table.Rate(year) / 100;
  }
  return e;
}

void EnterYears(PurchasingPowerModel& model, double amount, std::int32_t first, std::int32_t last) {
  namespace f = purchasing_power_field;
  model.Calculation.SetReal(f::Amount, amount);
  model.Calculation.SetInteger(f::FirstYear, first);
  model.Calculation.SetInteger(f::LastYear, last);
}

TEST_F(BusinessCalculators, PurchasingPowerFollowsTheShippedPriceIndex) {
  namespace f = purchasing_power_field;
  struct Case {
    double amount;
    std::int32_t first, last;
  };
  // The spans run from one year up to the whole shipped range. The equal value is checked relative
  // to itself; the actual value is checked relative to the amount, because it can shrink toward
  // zero.
  const Case cases[] = {{1000, 1960, 1962}, {1000, 1970, 1979}, {2500.5, 1980, 2006},
                        {100, 1960, 2025},  {1, 2001, 2001},    {50000, 1990, 2020}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.last));
    PurchasingPowerModel model(services, kDataFolder);
    model.InitCalculation();
    EnterYears(model, c.amount, c.first, c.last);
    model.Calculate();
    const Expected e = FromShippedTable(c.amount, c.first, c.last);
    EXPECT_NEAR(model.Calculation.Real(f::EqualValue), e.equal, 1e-9 * e.equal);
    EXPECT_NEAR(model.Calculation.Real(f::ActualValue), e.actual, 1e-9 * c.amount);
  }
}

TEST_F(BusinessCalculators, PurchasingPowerYearsOutsideTheTableAreRefused) {
  // Calc checks the order and the table; Save keeps years in either order
  // (the page as typed) but never a year the table does not hold.
  const struct {
    std::int32_t first, last;
    int calcCode, saveCode;
  } cases[] = {{1990, 1989, 602, 0},   {1959, 1970, 603, 603}, {2000, 2060, 605, 605},
               {1900, 1800, 602, 603}, {2059, 2059, 0, 0},     {1960, 1960, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.last));
    // The file is removed first, so the existence check below speaks only for this case's save.
    std::filesystem::remove(folder / "x.pwr");
    PurchasingPowerModel model(services, kDataFolder);
    model.InitCalculation();
    EnterYears(model, 1000, c.first, c.last);
    const CalculationRecord before = model.Calculation;
    EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { model.Calculate(); }), c.calcCode);
    if (c.calcCode != 0) {
      EXPECT_EQ(model.Calculation, before);
    }
    EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { model.SaveToFile(folder / "x.pwr"); }), c.saveCode);
    EXPECT_EQ(std::filesystem::exists(folder / "x.pwr"), c.saveCode == 0);
    if (c.saveCode == 0) {
      PurchasingPowerModel loaded(services, kDataFolder);
      loaded.InitCalculation();
      loaded.LoadFromFile(folder / "x.pwr");
      EXPECT_EQ(loaded.Calculation, model.Calculation);
    }
  }
  PurchasingPowerModel model(services, kDataFolder);
  model.InitCalculation();
  EnterYears(model, 1000, 2000, 1990);
  // ClosingProblem returns the message for a reversed pair, with two CRs between its sentences,
  // and an empty string once the years are in order.
  EXPECT_EQ(model.ClosingProblem(), "First year must be before last year.\r\rPlease correct.");
  EnterYears(model, 1000, 1990, 2000);
  EXPECT_EQ(model.ClosingProblem(), "");
}

TEST_F(BusinessCalculators, RatesAreEditedClearedAndResetToTheShippedTable) {
  const InflationTable table = InflationTable::Load(kDataFolder);
  PurchasingPowerModel model(services, kDataFolder);
  model.InitCalculation();
  EnterYears(model, 100, 2000, 2001);
  // Two rates of 10 percent: 100 × 1.1 × 1.1 = 121 and 100 × 0.9 × 0.9 = 81.
  model.SetRate(2000, 10);
  model.SetRate(2001, 10);
  model.Calculate();
  EXPECT_NEAR(model.Calculation.Real(purchasing_power_field::EqualValue), 121, 1e-9);
  EXPECT_NEAR(model.Calculation.Real(purchasing_power_field::ActualValue), 81, 1e-9);

  // Years outside the table give the table's codes (605 after, 603 before). A rate of 100 or a NaN
  // gives 610. None of these touch the 10 already set for 2000.
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { model.SetRate(2060, 1); }), 605);
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { model.SetRate(1959, 1); }), 603);
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { model.SetRate(2000, 100); }), 610);
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { model.SetRate(2000, NAN); }), 610);
  EXPECT_EQ(model.Rate(2000), 10);
  // For a year outside the table, Rate returns nullopt rather than throwing.
  EXPECT_EQ(model.Rate(2060), std::nullopt);

  // ClearShownRates zeros only the page's years, 2000 and 2001; 1999 keeps its rate from the
  // table.
  model.ClearShownRates();
  EXPECT_EQ(model.Rate(2000), 0);
  EXPECT_EQ(model.Rate(2001), 0);
  EXPECT_EQ(model.Rate(1999), table.Rate(1999));

  model.ResetRates();
  for (std::int32_t year = kFirstInflationYear; year <= kLastInflationYear; ++year) {
    EXPECT_EQ(model.Rate(year), table.Rate(year)) << year;
  }
}

TEST_F(BusinessCalculators, WithoutTheShippedTableCalcSaysWhy) {
  // The folder does not exist, so no table loads, and Calculate and ResetRates both throw 609.
  // Once a rate is set by hand, Calculate works and counts 2001 as 0: 100 × 1.03 = 103.
  PurchasingPowerModel model(services, folder / "nowhere");
  model.InitCalculation();
  EnterYears(model, 100, 2000, 2001);
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { model.Calculate(); }), 609);
  EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { model.ResetRates(); }), 609);
  model.SetRate(2000, 3);
  model.Calculate();
  EXPECT_NEAR(model.Calculation.Real(purchasing_power_field::EqualValue), 103, 1e-9);
}

TEST_F(BusinessCalculators, PurchasingPowerFileRoundTripsByteForByte) {
  PurchasingPowerModel model(services, kDataFolder);
  model.InitCalculation();
  EnterYears(model, 1234.56, 1975, 1985);
  // The rate for a year outside the page's range must still come back after the round trip.
  model.SetRate(2050, 4.5);
  model.Calculate();
  model.SaveToFile(folder / "first.pwr");
  const Bytes bytes = ReadBytes(folder / "first.pwr");
  // 19 header bytes, a 1,312-byte record and 100 rate items of 16 bytes, one for each year from
  // 1960 to 2059: 2,931 bytes.
  EXPECT_EQ(bytes.size(), 19u + 1312 + 100 * 16);

  // No table is loaded here, so every rate this model shows comes from the file.
  PurchasingPowerModel loaded(services, folder / "nowhere");
  loaded.InitCalculation();
  loaded.LoadFromFile(folder / "first.pwr");
  EXPECT_EQ(loaded.Calculation, model.Calculation);
  EXPECT_EQ(loaded.Rate(2050), 4.5);
  loaded.SaveToFile(folder / "second.pwr");
  EXPECT_EQ(ReadBytes(folder / "second.pwr"), bytes);
  loaded.Calculate();  // the loaded rates count, not the missing table
}

TEST_F(BusinessCalculators, OlderPurchasingPowerFilesSetOnlyTheirYears) {
  // The older layout: the header, 1,288 zero bytes, the first and last year as 32-bit integers, 16
  // more zeros, and then one padded extended rate for each year of the range.
  BinaryWriter w;
  WriteDataFileHeader(w, "pwr", {1, 0});
  w.WriteZeros(1288);
  w.WriteInt32(2000);
  w.WriteInt32(2001);
  w.WriteZeros(16);
  for (const double rate : {10.0, 10.0}) {
    w.WriteZeros(8);
    w.WriteExtended(rate);
    w.WriteZeros(6);
  }
  WriteBytes(folder / "old.pwr", std::move(w).TakeBytes());
  PurchasingPowerModel model(services, kDataFolder);
  model.InitCalculation();
  EnterYears(model, 100, 1960, 1961);
  model.LoadFromFile(folder / "old.pwr");
  EXPECT_EQ(model.Calculation.Integer(purchasing_power_field::FirstYear), 2000);
  // 121 = 100 × 1.1 × 1.1, from the file's two rates for 2000 and 2001.
  EXPECT_NEAR(model.Calculation.Real(purchasing_power_field::EqualValue), 121, 1e-9);
  EXPECT_EQ(model.Rate(1960), 0);  // every other year cleared
}

TEST_F(BusinessCalculators, DamagedPurchasingPowerFilesChangeNothing) {
  PurchasingPowerModel model(services, kDataFolder);
  model.InitCalculation();
  EnterYears(model, 1000, 1990, 2000);
  model.Calculate();
  model.SaveToFile(folder / "good.pwr");
  const Bytes good = ReadBytes(folder / "good.pwr");

  std::vector<std::pair<std::string, Bytes>> damaged;
  for (const std::size_t size : {std::size_t{5}, std::size_t{19}, std::size_t{1300}, good.size() - 1}) {
    damaged.push_back({"cut at " + std::to_string(size), Bytes(good.begin(), good.begin() + size)});
  }
  Bytes lastYear = good;
  // The years are little-endian 32-bit integers at 1,288 and 1,292 within the record. Bytes 0x0C
  // then 0x08 make 0x080C = 2060, and zeroing the low byte of 1990 (0x07C6) leaves 0x0700 = 1792.
  lastYear[19 + 1292] = 0x0C;  // 2060: 0x07DC
  lastYear[19 + 1293] = 0x08;
  damaged.push_back({"a last year after the table", lastYear});
  Bytes firstYear = good;
  firstYear[19 + 1288] = 0x00;  // 1792
  damaged.push_back({"a first year before the table", firstYear});
  Bytes rateYear = good;
  // Rate items start at 1,312 and are 16 bytes each, year first and rate at +8; zeroing the sixth
  // item's low year byte moves it off 1965.
  rateYear[19 + 1312 + 16 * 5] = 0;  // the sixth rate item names another year
  damaged.push_back({"a rate item out of its year", rateYear});
  Bytes rate = good;
  rate[19 + 1312 + 8 + 7] = 0x40;  // 1960's rate a huge number
  rate[19 + 1312 + 8 + 6] = 0xF0;
  damaged.push_back({"a rate of 100 or more", rate});
  Bytes type = good;
  type[1] = 'x';
  damaged.push_back({"another type", type});
  Bytes caption = good;
  // Captions are 256-byte fields, and the first byte of each is the length byte; 19 + 256 + 1 is
  // the second caption's first character.
  caption[19 + 256 + 1] = 0x7F;  // the second caption's first character
  damaged.push_back({"a control byte in a caption", caption});
  Bytes amount = good;
  const double wideAmount = 1e13;
  // The amount is a double at 1,280 within the record, and 1e13 is too wide for its field.
  std::memcpy(&amount[19 + 1280], &wideAmount, sizeof wideAmount);
  damaged.push_back({"an amount wider than its field", amount});

  for (const auto& [what, bytes] : damaged) {
    SCOPED_TRACE(what);
    WriteBytes(folder / "bad.pwr", bytes);
    const CalculationRecord before = model.Calculation;
    // The rates are compared year by year after each refused load, because a partial read would
    // change them.
    const InflationRateItems rates = model.Rates();
    EXPECT_EQ(ErrorCode<EGeneralBusinessException>([&] { model.LoadFromFile(folder / "bad.pwr"); }), 601);
    EXPECT_EQ(model.Calculation, before);
    for (std::size_t i = 0; i < rates.size(); ++i) {
      EXPECT_EQ(model.Rates()[i].Rate, rates[i].Rate);
    }
  }
}

TEST_F(BusinessCalculators, PurchasingPowerKeepsItsLastCalculationInLastPwr) {
  PurchasingPowerModel model(services, kDataFolder);
  model.InitCalculation();
  EnterYears(model, 500, 1980, 1990);
  model.SetRate(1985, 7.5);
  model.Calculate();
  model.SaveLastCalculation();
  // Last.pwr keeps the rates as well as the record, so the hand-set 7.5 for 1985 comes back too.
  EXPECT_TRUE(std::filesystem::exists(folder / "Last.pwr"));
  PurchasingPowerModel reopened(services, kDataFolder);
  reopened.InitCalculation();
  reopened.InitOptions();
  reopened.ApplyOpeningRule(nullptr);
  EXPECT_EQ(reopened.Calculation, model.Calculation);
  EXPECT_EQ(reopened.Rate(1985), 7.5);
}

}  // namespace
}  // namespace quandrel
