// The Break Even Advisor model: the results and the Results page's captions
// against hand-worked figures, lists that end at their first 0, the copy
// text, and the ".brk" file (its layout, round trips, refused headers).

#include "core/advisors/break_even_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/io/binary_reader.h"
#include "support/model_test_fixture.h"

namespace quandrel {
namespace {

namespace f = break_even_field;
using testing::Bytes;
using testing::ErrorCode;

class BreakEvenModelTest : public testing::ModelTest {
 protected:
  BreakEvenModel model{services};
};

// Price 10, fixed 1,000, no variable costs, components 6: (1000 + 0) / (10 -
// 6) = 250 units, 2,500.00 of sales, 40% fixed, 0% variable, 60% material.
TEST_F(BreakEvenModelTest, TheWorkedCase) {
  model.InitCalculation();
  model.Calculation.SetReal(f::SellingPrice, 10);
  model.SetItem(CostList::Fixed, 0, "Rent", 1000);
  model.SetItem(CostList::Component, 0, "Parts", 6);
  model.Calculate();
  const CalculationRecord& r = model.Calculation;
  EXPECT_DOUBLE_EQ(r.Real(f::Units), 250.0);
  EXPECT_DOUBLE_EQ(r.Real(f::Sales), 2500.0);
  EXPECT_FLOAT_EQ(static_cast<float>(r.Real(f::FixedPct)), 40.0F);
  EXPECT_FLOAT_EQ(static_cast<float>(r.Real(f::VariablePct)), 0.0F);
  EXPECT_FLOAT_EQ(static_cast<float>(r.Real(f::ComponentPct)), 60.0F);
  // The captions name the totals: 250 units of 6.00 is 1,500.00 of material.
  EXPECT_EQ(r.Captions[r.IndexOf(f::FixedPct)], "$1,000.00 in fixed costs as % of sales:");
  EXPECT_EQ(r.Captions[r.IndexOf(f::VariablePct)], "$0.00 in variable costs as % of sales:");
  EXPECT_EQ(r.Captions[r.IndexOf(f::ComponentPct)], "$1,500.00 in material costs as % of sales:");
  EXPECT_EQ(model.TotalText(CostList::Fixed), "$1,000.00");
}

// Fixed costs 1,000, 0 and 500: the list ends at the 0, everywhere.
TEST_F(BreakEvenModelTest, AListEndsAtItsFirstZero) {
  model.InitCalculation();
  model.Calculation.SetReal(f::SellingPrice, 10);
  model.SetAmounts(CostList::Fixed, std::vector<double>{1000, 0, 500});
  model.SetItem(CostList::Component, 0, "Parts", 6);
  EXPECT_DOUBLE_EQ(model.Total(CostList::Fixed), 1000.0);
  model.Calculate();
  EXPECT_DOUBLE_EQ(model.Calculation.Real(f::Units), 250.0);
  const std::string copy = model.CopyText();
  EXPECT_EQ(copy.find("$500.00"), std::string::npos) << copy;
  // "%-45s %16.2m": the description in 45 characters, the amount in 16.
  const std::string line =
      "Fixed Costs?:" + std::string(45 - 13, ' ') + " " + std::string(16 - 9, ' ') + "$1,000.00";
  EXPECT_NE(copy.find("Fixed Costs\r\n" + line + "\r\n\r\n\r\nVariable Costs\r\n"), std::string::npos)
      << copy;
  EXPECT_NE(copy.find("Units to Break Even  (#):                                250.0\r\n"),
            std::string::npos)
      << copy;
}

// Without components or variable costs the fixed costs are all of the
// sales: 100%, which the percentage field holds.
TEST_F(BreakEvenModelTest, FixedCostsAloneAreAllOfTheSales) {
  model.InitCalculation();
  model.Calculation.SetReal(f::SellingPrice, 10);
  model.SetItem(CostList::Fixed, 0, "Rent", 1000);
  model.Calculate();
  EXPECT_DOUBLE_EQ(model.Calculation.Real(f::Units), 100.0);
  EXPECT_FLOAT_EQ(static_cast<float>(model.Calculation.Real(f::FixedPct)), 100.0F);
}

TEST_F(BreakEvenModelTest, RefusedInputsChangeNothing) {
  model.InitCalculation();
  model.Calculation.SetReal(f::SellingPrice, 10);
  model.SetItem(CostList::Fixed, 0, "Rent", 1000);
  model.SetItem(CostList::Component, 0, "Parts", 6);
  model.Calculate();
  // Components above the price: 122, the results stay.
  model.SetAmount(CostList::Component, 0, 12);
  EXPECT_EQ(ErrorCode([&] { model.Calculate(); }), 122);
  EXPECT_DOUBLE_EQ(model.Calculation.Real(f::Units), 250.0);
  // Amounts no money field holds.
  EXPECT_EQ(ErrorCode([&] { model.SetAmount(CostList::Fixed, 1, 1e12); }), 125);
  EXPECT_EQ(ErrorCode([&] { model.SetAmounts(CostList::Fixed, std::vector<double>(51, 1.0)); }), 125);
  EXPECT_DOUBLE_EQ(model.Items(CostList::Fixed)[1].amount, 0.0);
  // A description is cut to what its file field holds.
  model.SetItem(CostList::Variable, 0, std::string(40, 'x'), 5);
  EXPECT_EQ(model.Items(CostList::Variable)[0].description.size(), 31U);
}

TEST_F(BreakEvenModelTest, TheFileKeepsEveryPage) {
  model.InitCalculation();
  model.Calculation.SetReal(f::SellingPrice, 45);
  model.SetItem(CostList::Fixed, 0, "Rent", 1200);
  model.SetItem(CostList::Fixed, 1, "Insurance", 300);
  model.SetItem(CostList::Variable, 0, "Advertising", 450);
  model.SetItem(CostList::Component, 0, "Materials", 12.5);
  model.SetItem(CostList::Component, 1, "Packaging", 2.5);
  model.Calculate();
  const std::filesystem::path path = folder / "plan.brk";
  model.SaveToFile(path);
  const Bytes bytes = ReadBytes(path);
  ASSERT_EQ(bytes.size(), 19U + 9252 + 50 * 3 * 40);
  BinaryReader header(bytes);
  EXPECT_EQ(header.ReadString(16), "brk");
  EXPECT_EQ(header.ReadUInt8(), 1);
  EXPECT_EQ(header.ReadUInt8(), 1);
  header.Skip(1536);
  EXPECT_EQ(header.ReadDouble(), 45.0);
  header.Skip(3080 - 1544);
  EXPECT_EQ(header.ReadString(255), "$1,500.00");
  header.Skip(9224 - 3080 - 256);
  EXPECT_EQ(header.ReadDouble(), model.Calculation.Real(f::Units));
  header.Skip(8 + 12);
  // Item 1 of each list: variable, fixed, component.
  EXPECT_EQ(header.ReadString(31), "Advertising");
  EXPECT_EQ(header.ReadDouble(), 450.0);
  EXPECT_EQ(header.ReadString(31), "Rent");
  EXPECT_EQ(header.ReadDouble(), 1200.0);
  EXPECT_EQ(header.ReadString(31), "Materials");
  EXPECT_EQ(header.ReadDouble(), 12.5);

  BreakEvenModel other(services);
  other.InitCalculation();
  other.LoadFromFile(path);
  for (const CostList list : kCostLists) {
    EXPECT_EQ(other.Items(list), model.Items(list));
  }
  EXPECT_EQ(other.Calculation.Real(f::SellingPrice), 45.0);
  EXPECT_EQ(other.Calculation.Real(f::Units), model.Calculation.Real(f::Units));
  EXPECT_EQ(other.Calculation.Captions, model.Calculation.Captions);
  other.SaveToFile(folder / "again.brk");
  EXPECT_EQ(ReadBytes(folder / "again.brk"), bytes);

  // Another version, another kind, a cut file, a control byte in a
  // description, a cost or a price wider than its field: 124, nothing
  // changed. The items begin at 19 + 9252, 40 bytes each (a description of
  // 31 characters and the amount).
  Bytes older = bytes;
  older[18] = 0;
  Bytes otherKind = bytes;
  otherKind[1] = 'x';
  const Bytes cut(bytes.begin(), bytes.end() - 7);
  Bytes control = bytes;
  control[9271 + 1 + 2] = 0x01;  // inside "Advertising"
  Bytes wideCost = bytes;
  const double tooWide = 1e12;
  std::memcpy(&wideCost[9271 + 40 + 32], &tooWide, sizeof tooWide);  // Rent's amount
  Bytes widePrice = bytes;
  std::memcpy(&widePrice[19 + 1536], &tooWide, sizeof tooWide);
  for (const Bytes& damaged : {older, otherKind, cut, control, wideCost, widePrice}) {
    WriteBytes(folder / "damaged.brk", damaged);
    EXPECT_EQ(ErrorCode([&] { other.LoadFromFile(folder / "damaged.brk"); }), 124);
    EXPECT_EQ(other.Items(CostList::Fixed), model.Items(CostList::Fixed));
  }
  // A description ends at its first zero byte.
  Bytes zero = bytes;
  zero[9271 + 1 + 4] = 0;
  WriteBytes(folder / "zero.brk", zero);
  other.LoadFromFile(folder / "zero.brk");
  EXPECT_EQ(other.Items(CostList::Variable)[0].description, "Adve");
}

}  // namespace
}  // namespace quandrel
