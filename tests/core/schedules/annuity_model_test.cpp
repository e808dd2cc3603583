// The Annuity Schedule calculator model: the schedule of the inputs against
// the annuity formulas, edited rows recomputed, the year tabs, the copy
// texts and the ".aty" file (its layout byte by byte, all-or-nothing loads).

#include "core/schedules/annuity_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/io/binary_reader.h"
#include "core/schedules/cash_flow_rows.h"
#include "support/model_test_fixture.h"

namespace quandrel {
namespace {

namespace f = annuity_field;
using testing::Bytes;
using testing::ErrorCode;

constexpr int kMonthlyPosition = 5;  // payment periods: Monthly
constexpr int kDailyPosition = 0;

class AnnuityModelTest : public testing::ModelTest {
 protected:
  // 100,000 at 6% compounded monthly, 1,000 withdrawn at the end of each
  // month, from 15 January 2026.
  void MonthlyThousand() {
    model.InitCalculation();
    CalculationRecord& r = model.Calculation;
    r.SetReal(f::PresentValue, 100000);
    r.SetReal(f::Withdrawal, -1000);
    r.SetDate(f::StartDate, DateFromDMY(15, 1, 2026));
    r.SetReal(f::AnnualRate, 6);
    r.SetChoice(f::Frequency, kMonthlyPosition);
    r.SetChoice(f::Compounding, compounding::Monthly);
  }

  AnnuityModel model{services};
};

// The cents rule of the interest: two decimals, a remainder above 0.45 of a
// cent going up.
double Cents(double x) {
  const double cents = std::floor(x * 100 + 1e-9);
  return (cents + (x * 100 - cents > 0.45 + 1e-9 ? 1 : 0)) / 100;
}

// The money lasts n = -ln(1 - PV i / W) / ln(1 + i) = 138.98 months at
// i = 0.5%: 138 full withdrawals, and a 139th of what is left. Each month
// earns B i, in cents; the balance after 138 months is within cents of the
// closed form PV (1 + i)^138 - W ((1 + i)^138 - 1) / i = 970.93.
TEST_F(AnnuityModelTest, TheMoneyLastsAsTheAnnuityFormulaSays) {
  MonthlyThousand();
  model.Calculate();
  const auto& rows = model.Rows();
  ASSERT_EQ(rows.size(), 140U);
  EXPECT_DOUBLE_EQ(rows[1].Interest, 500.0);  // the first month, in arrears
  EXPECT_DOUBLE_EQ(rows[1].Withdrawal, -1000.0);
  double balance = 100000;
  double interest = 0;
  for (int k = 1; k <= 138; ++k) {
    const double earned = Cents(balance * 0.005);
    interest += earned;
    balance = std::round((balance + earned - 1000) * 100) / 100;
  }
  EXPECT_NEAR(rows[138].Balance, balance, 0.005);
  const double lastEarned = Cents(balance * 0.005);
  EXPECT_NEAR(-rows[139].Withdrawal, balance + lastEarned, 0.005);
  EXPECT_DOUBLE_EQ(rows[139].Balance, 0.0);
  const double growth = std::pow(1.005, 138);
  EXPECT_NEAR(rows[138].Balance, 100000 * growth - 1000 * (growth - 1) / 0.005, 0.25);

  const CalculationRecord& r = model.Calculation;
  EXPECT_EQ(r.Integer(f::CashFlows), 139);
  EXPECT_NEAR(r.Real(f::NetCashFlow), -(138000 + balance + lastEarned), 0.005);
  EXPECT_NEAR(r.Real(f::InterestEarned), interest + lastEarned, 0.005);
  EXPECT_EQ(r.Date(f::EndingDate), DateFromDMY(15, 8, 2037));
  EXPECT_NEAR(r.Real(f::TotalYears), 139.0 / 12, 0.001);
  EXPECT_EQ(r.Text(f::Status), "");
}

TEST_F(AnnuityModelTest, StatusLinesAndInflation) {
  // A deposit makes the balance grow.
  MonthlyThousand();
  model.Calculation.SetReal(f::Withdrawal, 50);
  model.Calculate();
  EXPECT_EQ(model.Calculation.Text(f::Status), "Balance is still growing.");

  // 3% a year over monthly withdrawals: each one is 1.0025 times the one
  // before, the first included.
  MonthlyThousand();
  model.Calculation.SetReal(f::InflationRate, 3);
  model.Calculate();
  EXPECT_DOUBLE_EQ(model.Rows()[1].Withdrawal, -1002.5);
  EXPECT_NEAR(model.Rows()[2].Withdrawal, -1002.5 * 1.0025, 0.0001);

  // 99 years of daily withdrawals that never exhaust the money: 36,135
  // periods, which the count field holds.
  model.InitCalculation();
  model.Calculation.SetReal(f::PresentValue, 1000000);
  model.Calculation.SetReal(f::Withdrawal, -10);
  model.Calculation.SetReal(f::AnnualRate, 5);
  model.Calculation.SetChoice(f::Frequency, kDailyPosition);
  model.Calculation.SetChoice(f::Compounding, compounding::Daily);
  model.Calculate();
  EXPECT_EQ(model.Calculation.Integer(f::CashFlows), 99 * 365);
  EXPECT_EQ(model.Rows().size(), 99U * 365 + 1);
  EXPECT_EQ(model.Calculation.Text(f::Status), "Balance is still growing.");
}

TEST_F(AnnuityModelTest, EditedRowsAreRecomputedAndResetPutsThePageValuesBack) {
  MonthlyThousand();
  model.Calculate();
  AnnuityModel::RowList edited = model.Rows();
  for (std::size_t k = 1; k <= 12; ++k) {
    edited[k].Withdrawal = -5000;  // a first year of large withdrawals
  }
  model.Recompute(edited);
  EXPECT_DOUBLE_EQ(model.Rows()[12].Withdrawal, -5000.0);
  // The rows after the edited ones keep the last withdrawal of the list
  // they were given; the schedule now ends much sooner.
  EXPECT_LT(model.Rows().size(), 140U);
  EXPECT_EQ(model.Calculation.Integer(f::CashFlows), static_cast<int>(model.Rows().size()) - 1);
  EXPECT_DOUBLE_EQ(model.Rows().back().Balance, 0.0);

  model.ResetWithdrawals();
  for (std::size_t k = 1; k + 1 < model.Rows().size(); ++k) {
    EXPECT_DOUBLE_EQ(model.Rows()[k].Withdrawal, -1000.0) << k;
  }

  // A higher rate from period 25 on gives more interest; Reset Rates puts
  // 6% back everywhere.
  const double interestBefore = model.Calculation.Real(f::InterestEarned);
  edited = model.Rows();
  for (std::size_t k = 25; k < edited.size(); ++k) {
    edited[k].Rate = 8;
  }
  model.Recompute(edited);
  EXPECT_GT(model.Calculation.Real(f::InterestEarned), interestBefore);
  model.ResetRates();
  for (const AnnuityRow& row : model.Rows()) {
    EXPECT_DOUBLE_EQ(row.Rate, 6.0);
  }
  EXPECT_NEAR(model.Calculation.Real(f::InterestEarned), interestBefore, 0.005);
}

TEST_F(AnnuityModelTest, YearTabsFollowTheCalendarYears) {
  MonthlyThousand();
  model.Calculate();
  const AnnuityScheduleRows rows(model);
  const std::vector<YearTab> tabs = rows.YearTabs();
  ASSERT_EQ(tabs.size(), 12U);  // 2026 .. 2037
  EXPECT_EQ(tabs.front().label, "26");
  // The start row and the eleven withdrawals of 2026 (15 February to 15
  // December).
  EXPECT_EQ(tabs.front().rows, (RowRange{.first = 0, .count = 12}));
  EXPECT_EQ(tabs[1].rows, (RowRange{.first = 12, .count = 12}));
  EXPECT_EQ(tabs.back().label, "37");
  EXPECT_EQ(rows.CellText(1, 0), "1/1");
  EXPECT_EQ(rows.CellText(1, 1), "02/15/2026");
  EXPECT_EQ(rows.CellText(1, 2), "-1,000.00");
  EXPECT_EQ(rows.CellText(1, 3), "6.0000");
  const std::vector<TotalsLine> year = rows.Totals(tabs[1].rows);
  ASSERT_EQ(year.size(), 1U);
  EXPECT_DOUBLE_EQ(year[0].totals[0].value, -12000.0);
}

TEST_F(AnnuityModelTest, CopyTexts) {
  MonthlyThousand();
  model.Calculate();
  const std::string summary = model.SummaryCopyText();
  EXPECT_EQ(summary.substr(0, 20), "Annuity Schedule\r\n\r\n");
  EXPECT_NE(
      summary.find(
          "Present Value?:                $100,000.00\t\tDeposit / Withdrawal (-)?:     ($1,000.00)\r\n"),
      std::string::npos)
      << summary;
  EXPECT_NE(summary.find("Number of Cash Flows:                  139\r\n"), std::string::npos) << summary;

  model.SetScheduleShown(true);
  const std::string schedule = model.CopyText();
  EXPECT_NE(schedule.find("Per/Yr\tDate\t(Withdrawal)\tRate\tInterest Earned\tInterest\tWithdrawal\tBalance\t"
                          "After Taxes\r\n"),
            std::string::npos);
  // One line a row after the headings.
  const std::size_t headings = schedule.find("Per/Yr\t");
  std::size_t lines = 0;
  for (std::size_t at = schedule.find("\r\n", headings); at != std::string::npos;
       at = schedule.find("\r\n", at + 2)) {
    ++lines;
  }
  EXPECT_EQ(lines, 1 + model.Rows().size());
}

// A balance that keeps growing for the 99 years the schedule runs ends in
// the trillions, wider than the grid's mask: what the schedule computed
// loads again.
TEST_F(AnnuityModelTest, AGrowingBalanceLoadsAgain) {
  MonthlyThousand();
  model.Calculation.SetReal(f::PresentValue, 900000000);
  model.Calculation.SetReal(f::Withdrawal, -1);
  model.Calculation.SetReal(f::AnnualRate, 9);
  model.Calculation.SetChoice(f::Frequency, 9);  // annually
  model.Calculate();
  ASSERT_GT(model.Rows().back().Balance, 1e12);
  model.SaveToFile(folder / "growing.aty");
  AnnuityModel other(services);
  other.LoadFromFile(folder / "growing.aty");
  EXPECT_TRUE(other.Rows() == model.Rows());
}

TEST_F(AnnuityModelTest, TheFileHoldsTheLayoutAndLoadsAllOrNothing) {
  MonthlyThousand();
  model.Calculation.SetReal(f::InflationRate, 2.5);
  model.Calculate();
  const std::filesystem::path path = folder / "plan.aty";
  model.SaveToFile(path);
  const Bytes bytes = ReadBytes(path);
  ASSERT_EQ(bytes.size(), 128 + 80 * model.Rows().size());
  BinaryReader header(bytes);
  EXPECT_EQ(header.ReadString(16), "Annuity");
  EXPECT_EQ(header.ReadUInt8(), 1);
  EXPECT_EQ(header.ReadUInt8(), 0);
  header.Skip(5);
  EXPECT_EQ(header.ReadDouble(), 100000.0);
  EXPECT_EQ(header.ReadDouble(), -1000.0);
  EXPECT_EQ(header.ReadInt32(), DateFromDMY(15, 1, 2026));
  EXPECT_EQ(header.ReadInt16(), 0);                 // arrears
  EXPECT_EQ(header.ReadInt16(), kMonthlyPosition);  // frequency
  EXPECT_EQ(header.ReadInt16(), compounding::Monthly);
  header.Skip(2);
  EXPECT_EQ(header.ReadSingle(), 2.5F);
  EXPECT_EQ(header.ReadSingle(), 6.0F);
  header.Skip(20);
  EXPECT_EQ(header.ReadDouble(), model.Calculation.Real(f::NetCashFlow));
  header.Skip(8);
  EXPECT_EQ(header.ReadDouble(), static_cast<double>(model.Calculation.Integer(f::CashFlows)));
  header.Skip(4 + 4 + 12);
  EXPECT_EQ(header.ReadInt32(), static_cast<std::int32_t>(model.Rows().size()));
  EXPECT_EQ(ReadAnnuityRow(header), model.Rows()[0]);

  // A fresh model reads the same page and rows; the rate basis and the tax
  // rate are not in the file and keep theirs.
  AnnuityModel other(services);
  other.InitCalculation();
  other.Calculation.SetReal(f::TaxRate, 28);
  other.LoadFromFile(path);
  EXPECT_EQ(other.Rows(), model.Rows());
  EXPECT_EQ(other.Calculation.Real(f::PresentValue), 100000.0);
  EXPECT_EQ(other.Calculation.Integer(f::CashFlows), model.Calculation.Integer(f::CashFlows));
  EXPECT_EQ(other.Calculation.Real(f::TaxRate), 28.0);
  other.SaveToFile(folder / "again.aty");
  EXPECT_EQ(ReadBytes(folder / "again.aty"), bytes);

  // Damaged files change nothing and raise 412.
  struct Damage {
    const char* what;
    Bytes bytes;
  };
  Bytes bigCount = bytes;
  bigCount[124] = 0xFF;
  bigCount[125] = 0xFF;
  Bytes newerVersion = bytes;
  newerVersion[18] = 1;
  Bytes badFrequency = bytes;
  badFrequency[46] = 40;
  Bytes truncated(bytes.begin(), bytes.end() - 30);
  Bytes trailing = bytes;
  trailing.push_back(0);
  // Rows no schedule computes: each value patched at its offset in a row
  // (rows of 80 bytes from byte 128).
  const std::size_t lastRow = model.Rows().size() - 1;
  const auto patched = [&bytes](std::size_t row, std::size_t offset, auto value) {
    Bytes b = bytes;
    std::memcpy(&b[128 + 80 * row + offset], &value, sizeof value);  // little-endian, as the file
    return b;
  };
  const Damage damages[] = {{"a row count beyond the bytes", bigCount},
                            {"version 1.1", newerVersion},
                            {"a frequency outside its list", badFrequency},
                            {"a cut row", truncated},
                            {"bytes after the rows", trailing},
                            {"no header", Bytes{1, 2, 3}},
                            {"a row's rate of -2.86e140", patched(3, 32, -2.86e140)},
                            {"a row's rate of 100%", patched(3, 32, 100.0)},
                            {"a row's withdrawal of -9.95e37", patched(2, 16, -9.95e37)},
                            {"a balance of 10^15", patched(4, 56, 1e15)},
                            {"a net after tax of 1e300", patched(lastRow, 64, 1e300)},
                            {"a first year number of 0", patched(0, 76, std::int32_t{0})},
                            {"a year number that jumps", patched(lastRow, 76, std::int32_t{1} << 30)},
                            {"a compounding code of 12", patched(1, 73, std::uint8_t{12})},
                            {"a control byte in a row label", patched(1, 1, std::uint8_t{0x09})}};
  MonthlyThousand();
  model.Calculation.SetReal(f::PresentValue, 5000);
  model.Calculate();
  const AnnuityModel::RowList rowsBefore = model.Rows();
  const CalculationRecord pageBefore = model.Calculation;
  for (const Damage& d : damages) {
    WriteBytes(folder / "damaged.aty", d.bytes);
    EXPECT_EQ(ErrorCode([&] { model.LoadFromFile(folder / "damaged.aty"); }), 412) << d.what;
    EXPECT_EQ(model.Rows(), rowsBefore) << d.what;
    EXPECT_EQ(model.Calculation.Real(f::PresentValue), pageBefore.Real(f::PresentValue)) << d.what;
  }
}

}  // namespace
}  // namespace quandrel
