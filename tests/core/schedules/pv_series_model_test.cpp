// The Present Value of a Series calculator model: the schedule of the inputs
// against the discount formula, the Schedule page's recomputation from the
// edited rows, Reset Cash Flow, the year tabs, the copy texts and the ".pvs"
// file (its layout byte by byte, its bounds, all-or-nothing loads).

#include "core/schedules/pv_series_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/io/binary_reader.h"
#include "core/report/printer_font.h"
#include "core/report/recording_canvas.h"
#include "core/schedules/cash_flow_rows.h"
#include "support/model_test_fixture.h"

namespace quandrel {
namespace {

namespace f = pv_series_field;
using testing::Bytes;
using testing::ErrorCode;

// Position of Monthly in the payment-period choice list. The file header and each saved row store
// this position.
constexpr int kMonthlyPosition = 5;  // payment periods: Monthly
// Quarterly's position, used only to forge a row of another frequency.
constexpr int kQuarterlyPosition = 7;

// The fixture's services, settings and folder come from ModelTest. Every test works on this one
// model unless it builds another.
class PvSeriesModelTest : public testing::ModelTest {
 protected:
  // 100 a month for 12 months at 12% compounded monthly, Ordinary basis,
  // from 15 March 2026.
  void HundredAMonth() {
    // Resets the calculation record before the inputs are filled in, so a second call starts over
    // from a clean page.
    model.InitCalculation();
    CalculationRecord& r = model.Calculation;
    r.SetReal(f::Amount, 100);
    r.SetDate(f::StartDate, DateFromDMY(15, 3, 2026));
    r.SetInteger(f::TotalPeriods, 12);
    r.SetReal(f::Rate, 12);
    r.SetChoice(f::Frequency, kMonthlyPosition);
    r.SetChoice(f::Compounding, compounding::Monthly);
    r.SetChoice(f::RateBasis, 0);  // Ordinary
  }

  PvSeriesModel model{services};
};

// Period k is worth 100 / 1.01^k at the start; twelve of them total 1,200.00
// over one year.
TEST_F(PvSeriesModelTest, EachPeriodIsDiscountedByItsOwnPower) {
  HundredAMonth();
  model.Calculate();
  const PvSeriesModel::RowList& rows = model.Rows();
  // Thirteen rows: row 0 at the start date with no payment, then one row per period.
  ASSERT_EQ(rows.size(), 13U);
  EXPECT_EQ(rows[0].Payment, 0.0);
  double total = 0;
  for (int k = 1; k <= 12; ++k) {
    const double pv = 100 / std::pow(1.01, k);
    total += pv;
    EXPECT_NEAR(rows[k].PresentValue, pv, 1e-9) << k;
    EXPECT_NEAR(rows[k].CumulativePresentValue, total, 1e-9) << k;
    EXPECT_DOUBLE_EQ(rows[k].CumulativePayments, 100.0 * k);
  }
  // The last row is one year after 15 March 2026, with the monthly dates keeping the 15th.
  EXPECT_EQ(rows[12].Date, DateFromDMY(15, 3, 2027));
  EXPECT_EQ(rows[3].Label, "3/01");
  EXPECT_EQ(rows[12].Label, "12/02");
  const CalculationRecord& r = model.Calculation;
  // 100 (1 - 1.01^-12) / 0.01 = 1,125.50774...
  EXPECT_NEAR(r.Real(f::PresentValue), 1125.5077, 0.00005);
  // The page's present value must match the running sum of the row values, not only the closed
  // formula.
  EXPECT_NEAR(r.Real(f::PresentValue), total, 0.00005);
  EXPECT_EQ(r.Real(f::TotalCashFlows), 1200.0);
  // Total years is periods over payments per year, 12 / 12 = 1, compared at float precision.
  EXPECT_FLOAT_EQ(static_cast<float>(r.Real(f::TotalYears)), 1.0F);
}

// A failing Calculate raises its code without changing anything. The rows and the stored present
// value stay those of the last good run.
TEST_F(PvSeriesModelTest, ScheduleErrorsKeepTheRowsAndResults) {
  HundredAMonth();
  model.Calculate();
  const PvSeriesModel::RowList rows = model.Rows();
  const double presentValue = model.Calculation.Real(f::PresentValue);
  struct Case {
    const char* what;
    std::string_view id;
    double value;
    int code;
  };
  const Case cases[] = {{"no periods", f::TotalPeriods, 0, 507},
                        {"no amount", f::Amount, 0, 510},
                        {"no rate", f::Rate, 0, 509}};
  // Each case starts again from the same good page, so only one input is bad at a time.
  const CalculationRecord page = model.Calculation;
  for (const Case& c : cases) {
    model.Calculation = page;
    // Total periods is an integer field; amount and rate are real fields.
    if (c.id == f::TotalPeriods) {
      model.Calculation.SetInteger(c.id, static_cast<std::int32_t>(c.value));
    } else {
      model.Calculation.SetReal(c.id, c.value);
    }
    EXPECT_EQ(ErrorCode([&] { model.Calculate(); }), c.code) << c.what;
    EXPECT_EQ(model.Rows(), rows) << c.what;
    EXPECT_EQ(model.Calculation.Real(f::PresentValue), presentValue) << c.what;
  }
}

// Entering the Schedule page rediscounts the rows as edited (under the
// page's current rate); without rows it calculates afresh.
TEST_F(PvSeriesModelTest, TheSchedulePageKeepsEditedAmountsAndFallsBackToCalc) {
  HundredAMonth();
  model.ShowSchedule();  // no rows yet: a Calc
  ASSERT_EQ(model.Rows().size(), 13U);

  PvSeriesModel::RowList edited = model.Rows();
  edited[6].Payment = 700;
  // Recompute stores the edited rows. The next ShowSchedule rediscounts them under whatever rate
  // the page holds at that moment.
  model.Recompute(edited);
  model.Calculation.SetReal(f::Rate, 24);  // 2% a month from now on
  model.ShowSchedule();
  const PvSeriesModel::RowList& rows = model.Rows();
  EXPECT_EQ(rows[6].Payment, 700.0);
  double total = 0;
  for (int k = 1; k <= 12; ++k) {
    // Expected total at 2% a month: row 6 carries 700 and the others 100, so payments total 11 ×
    // 100 + 700 = 1,800.
    total += (k == 6 ? 700 : 100) / std::pow(1.02, k);
  }
  EXPECT_NEAR(model.Calculation.Real(f::PresentValue), total, 0.00005);
  EXPECT_EQ(model.Calculation.Real(f::TotalCashFlows), 1800.0);

  // Inputs that no schedule takes: the Calc's error, nothing changed.
  model.Calculation.SetReal(f::Amount, 0);
  // ShowSchedule still runs the Calc's input checks, so a zero amount fails with 510 and the
  // edited row 6 is kept.
  EXPECT_EQ(ErrorCode([&] { model.ShowSchedule(); }), 510);
  EXPECT_EQ(model.Rows()[6].Payment, 700.0);
}

TEST_F(PvSeriesModelTest, ResetCashFlowPutsThePeriodicAmountOnEveryRow) {
  HundredAMonth();
  model.Calculate();
  // 250 on rows 1..12 and nothing at the start, so 12 × 250 = 3,000.
  std::vector<double> amounts(13, 250);
  amounts[0] = 0;
  model.ApplyAmounts(amounts);
  EXPECT_EQ(model.Calculation.Real(f::TotalCashFlows), 3000.0);

  // ResetCashFlows puts the page's periodic amount on every row, row 0 included, so the total
  // becomes 13 × 100 = 1,300.
  model.ResetCashFlows();
  for (const PVRow& row : model.Rows()) {
    EXPECT_EQ(row.Payment, 100.0) << row.Label;
  }
  // Row 0's amount is paid at the start, worth itself.
  double total = 100;
  for (int k = 1; k <= 12; ++k) {
    total += 100 / std::pow(1.01, k);
  }
  EXPECT_NEAR(model.Calculation.Real(f::PresentValue), total, 0.00005);
  EXPECT_EQ(model.Calculation.Real(f::TotalCashFlows), 1300.0);

  // The compact list keeps number, label, amount and rate for each row; the rate reads 0 for these
  // rows.
  const CompactRows compact = model.CompactRowList();
  ASSERT_EQ(compact.size(), 13U);
  EXPECT_EQ(compact[4].number, 4);
  EXPECT_EQ(compact[4].label, "4/01");
  EXPECT_EQ(compact[4].amount, 100.0);
  EXPECT_EQ(compact[4].rate, 0.0);
}

// 15 March 2026 monthly: March to December 2026 are rows 0..9, the rest in
// 2027.
TEST_F(PvSeriesModelTest, YearTabOneHoldsTheStartingYearsRows) {
  HundredAMonth();
  model.Calculate();
  const PvSeriesScheduleRows rows(model);
  const std::vector<YearTab> tabs = rows.YearTabs();
  ASSERT_EQ(tabs.size(), 2U);
  EXPECT_EQ(tabs[0].label, "26");
  EXPECT_EQ(tabs[0].rows, (RowRange{.first = 0, .count = 10}));
  EXPECT_EQ(tabs[1].label, "27");
  EXPECT_EQ(tabs[1].rows, (RowRange{.first = 10, .count = 3}));
  // CellText columns as checked: 0 is the label, 1 the date as mm/dd/yyyy, 2 the amount and 4 the
  // present value, 100 / 1.01 = 99.01.
  EXPECT_EQ(rows.CellText(1, 0), "1/01");
  EXPECT_EQ(rows.CellText(1, 1), "04/15/2026");
  EXPECT_EQ(rows.CellText(1, 2), "100.00");
  EXPECT_EQ(rows.CellText(1, 4), "99.01");
}

// The summary lists the inputs, then the results, on CRLF lines with values right-aligned to a
// fixed width.
TEST_F(PvSeriesModelTest, CopyTexts) {
  HundredAMonth();
  model.Calculate();
  EXPECT_EQ(model.SummaryCopyText(),
            "Present Value of a Series\r\n\r\n"
            "Periodic Amount?:                       $100.00\r\n"
            "Starting Date?:                        03/15/26\r\n"
            "Total Periods?:                              12\r\n"
            "Assumed Rate (%)?:                      12.0000\r\n"
            "Cash Flow Frequency?:                   Monthly\r\n"
            "Compounding Period?:                    Monthly\r\n"
            "Rate Basis?:                           Ordinary\r\n\r\n"
            "Present Value:                        $1,125.51\r\n"
            "Total of Periodic Cash Flows:         $1,200.00\r\n"
            "Total Years:                               1.00\r\n");

  settings.SetAccountFirstName("Ann");
  settings.SetAccountLastName("Lee");
  settings.SetAccountCity("Springfield");
  // With the schedule shown, CopyText gives the schedule form. It has the results in another
  // order, the Prepared For block with name and city, then tab-separated rows.
  model.SetScheduleShown(true);
  const std::string schedule = model.CopyText();
  EXPECT_NE(schedule.find("Compounding Period?:                    Monthly\r\n"
                          "Assumed Rate (%)?:                      12.0000\r\n\r\n"
                          "Total of Periodic Cash Flows:         $1,200.00\r\n"
                          "Present Value:                        $1,125.51\r\n"
                          "Total Years:                               1.00\r\n\r\n\r\n"
                          "Prepared For:                           Ann Lee\r\n"
                          "                                    Springfield\r\n\r\n"),
            std::string::npos)
      << schedule;
  EXPECT_NE(schedule.find(
                "     \t          \t       Adjusted\t        Running\t      * PV of a\t     ** Running\r\n"
                "Per/Yr\t      Date\t         Amount\t         Amount\t        Deposit\t             PV\r\n"
                "\r\n"
                "0/01 \t03/15/2026\t          $0.00\t          $0.00\t          $0.00\t          $0.00\r\n"
                "1/01 \t04/15/2026\t        $100.00\t        $100.00\t         $99.01\t         $99.01\r\n"),
            std::string::npos)
      << schedule;
  // The two footnotes explaining the starred column headings close the text.
  const std::string ending =
      "\r\n\r\n* PV of N period's deposit after N periods.\r\n\r\n"
      "** PV of accumulated deposits through period N.\r\n\r\n";
  EXPECT_EQ(schedule.substr(schedule.size() - ending.size()), ending);
}

// Five years of months: the first page the inputs and results, then framed
// pages of rows, each with its headings, the two footnotes above its foot
// and no row below them.
TEST_F(PvSeriesModelTest, TheScheduleReportPagesTheRowsUnderTheirNotes) {
  HundredAMonth();
  model.Calculation.SetInteger(f::TotalPeriods, 60);
  model.Calculate();
  settings.SetAccountFirstName("Ann");
  model.SetAccountShown(true);
  RecordingCanvas canvas;
  // Page 1's Prepared For line is drawn at the 8.5 passed here, as checked below.
  model.PrintSchedule(canvas, FontSpec{}, 8.5);
  ASSERT_GE(canvas.Pages(), 3);
  const auto onPage = [&canvas](int page, std::string_view text) {
    std::vector<RecordedText> found;
    for (const RecordedText& t : canvas.Texts()) {
      if (t.page == page && t.text.find(text) != std::string::npos) {
        found.push_back(t);
      }
    }
    return found;
  };
  ASSERT_EQ(onPage(1, "Present Value:").size(), 1U);
  ASSERT_EQ(onPage(1, "Prepared For:").size(), 1U);
  EXPECT_NEAR(onPage(1, "Prepared For:")[0].top, 8.5, 1e-9);
  EXPECT_TRUE(onPage(1, "Per/Yr").empty());
  std::vector<std::string> labels;
  for (int page = 2; page <= canvas.Pages(); ++page) {
    ASSERT_EQ(onPage(page, "Per/Yr").size(), 1U) << page;
    const std::vector<RecordedText> notes = onPage(page, "* PV of N period's deposit after N periods.");
    ASSERT_EQ(notes.size(), 1U) << page;
    const double foot = onPage(page, "Prepared For: Ann")[0].top;
    EXPECT_LT(notes[0].top, foot);
    for (const RecordedText& t : canvas.Texts()) {
      // Row labels are the texts whose right edge is at 0.75. The Per/Yr heading shares that edge
      // and is left out.
      if (t.page == page && std::abs(t.Right() - 0.75) < 1e-6 && t.text != "Per/Yr") {
        EXPECT_LT(t.top, notes[0].top) << t.text;
        // Strips the padding that right-aligns the label.
        labels.push_back(t.text.substr(t.text.find_first_not_of(' ')));
      }
    }
  }
  // 60 periods plus the start row give 61 labels across all the row pages.
  ASSERT_EQ(labels.size(), 61U);
  EXPECT_EQ(labels.front(), "0/01");
  EXPECT_EQ(labels.back(), "60/06");  // five whole years after the start
}

TEST_F(PvSeriesModelTest, TheFileHoldsTheLayoutAndRoundTrips) {
  HundredAMonth();
  model.Calculation.SetChoice(f::RateBasis, 1);
  model.Calculate();
  const std::filesystem::path path = folder / "series.pvs";
  model.SaveToFile(path);
  const Bytes bytes = ReadBytes(path);
  // A 64-byte header, then 56 bytes per row: 64 + 56 × 13 = 792.
  ASSERT_EQ(bytes.size(), 64U + 56U * 13);
  BinaryReader header(bytes);
  // The name is a count byte plus 16 characters, so the version bytes sit at offsets 17 and 18.
  // The fields then fall at amount 24, periods 32, date 36, frequency 40, compounding 42, rate 44,
  // present value 48 and years 56. Row k starts at 64 + 56k.
  EXPECT_EQ(header.ReadString(16), "PVS");
  EXPECT_EQ(header.ReadUInt8(), 1);
  EXPECT_EQ(header.ReadUInt8(), 0);
  header.Skip(5);
  EXPECT_EQ(header.ReadDouble(), 100.0);
  EXPECT_EQ(header.ReadInt16(), 12);
  header.Skip(2);
  EXPECT_EQ(header.ReadInt32(), DateFromDMY(15, 3, 2026));
  EXPECT_EQ(header.ReadInt16(), kMonthlyPosition);
  EXPECT_EQ(header.ReadInt16(), compounding::Monthly);
  EXPECT_EQ(header.ReadSingle(), 12.0F);
  EXPECT_EQ(header.ReadDouble(), model.Calculation.Real(f::PresentValue));
  EXPECT_EQ(header.ReadDouble(), model.Calculation.Real(f::TotalYears));
  // Each row carries the frequency and compounding positions.
  EXPECT_EQ(bytes[64 + 56 * 5 + 48], kMonthlyPosition);
  EXPECT_EQ(bytes[64 + 56 * 5 + 49], compounding::Monthly);

  // A fresh model reads the same page and rows; the rate basis and the
  // total of the cash flows are not in the file and keep theirs.
  PvSeriesModel other(services);
  other.InitCalculation();
  other.Calculation.SetReal(f::TotalCashFlows, 7);
  other.LoadFromFile(path);
  EXPECT_EQ(other.Rows(), model.Rows());
  EXPECT_EQ(other.Calculation.Integer(f::TotalPeriods), 12);
  EXPECT_EQ(other.Calculation.Real(f::PresentValue), model.Calculation.Real(f::PresentValue));
  EXPECT_EQ(other.Calculation.Choice(f::RateBasis), 0);
  EXPECT_EQ(other.Calculation.Real(f::TotalCashFlows), 7.0);
  other.SaveToFile(folder / "again.pvs");
  // Saving the loaded model reproduces the file byte for byte.
  EXPECT_EQ(ReadBytes(folder / "again.pvs"), bytes);

  // Nothing calculated: the page alone, no rows, loads back.
  PvSeriesModel fresh(services);
  fresh.InitCalculation();
  fresh.Calculation.SetInteger(f::TotalPeriods, 30);
  fresh.SaveToFile(folder / "page.pvs");
  // With no rows, the file is the 64-byte header alone.
  EXPECT_EQ(ReadBytes(folder / "page.pvs").size(), 64U);
  other.LoadFromFile(folder / "page.pvs");
  EXPECT_TRUE(other.Rows().empty());
  EXPECT_EQ(other.Calculation.Integer(f::TotalPeriods), 30);

  // Total periods changed after the Calc: the file holds the periods of the
  // rows it carries, so it loads again.
  model.Calculation.SetInteger(f::TotalPeriods, 40);
  model.SaveToFile(folder / "edited.pvs");
  other.LoadFromFile(folder / "edited.pvs");
  // The file took its periods from its 13 rows, so 12 comes back rather than the 40 set on the
  // page.
  EXPECT_EQ(other.Calculation.Integer(f::TotalPeriods), 12);
  EXPECT_EQ(other.Rows(), model.Rows());
}

// A future value file: its 144-byte header ("FV", 1.0) and one 96-byte row.
Bytes FutureValueFile() {
  // Future value layout: a name count of 2, then "FV", then major version 1 at offset 17; the rest
  // is zero.
  Bytes bytes(144 + 96, 0);
  bytes[0] = 2;
  bytes[1] = 'F';
  bytes[2] = 'V';
  bytes[17] = 1;
  return bytes;
}

// Each damaged file must fail with 412 and leave the rows and the page as they were before the
// load.
TEST_F(PvSeriesModelTest, ForeignOrInconsistentFilesChangeNothing) {
  HundredAMonth();
  model.Calculate();
  model.SaveToFile(folder / "series.pvs");
  const Bytes bytes = ReadBytes(folder / "series.pvs");
  const auto patched = [&bytes](std::size_t offset, auto value) {
    Bytes b = bytes;
    std::memcpy(&b[offset], &value, sizeof value);  // little-endian, as the file
    return b;
  };
  // Offset of a byte within row k.
  const auto row = [](std::size_t k, std::size_t offset) { return 64 + 56 * k + offset; };
  // Size mismatches: one row dropped, one extra copy of the last row, and a single trailing byte.
  Bytes oneRowShort(bytes.begin(), bytes.end() - 56);
  Bytes oneRowMore = bytes;
  oneRowMore.insert(oneRowMore.end(), bytes.end() - 56, bytes.end());
  Bytes partialRow = bytes;
  partialRow.push_back(0);
  struct Damage {
    const char* what;
    Bytes bytes;
  };
  // Patched offsets follow the header layout: 18 is the minor version, 32 periods, 40 frequency,
  // 44 rate and 48 present value. Within a row, 16 is the amount, 48 the frequency, 52 the year
  // number and 1 falls inside the label.
  const Damage damages[] = {
      {"a future value file", FutureValueFile()},
      {"version 1.1", patched(18, std::uint8_t{1})},
      {"a cut header", Bytes(bytes.begin(), bytes.begin() + 40)},
      {"a row fewer than the periods make", oneRowShort},
      {"a row more than the periods make", oneRowMore},
      {"bytes after the last whole row", partialRow},
      {"total periods that do not match the rows", patched(32, std::int16_t{11})},
      {"periods beyond the field", patched(32, std::int16_t{-3})},
      {"a frequency outside its list", patched(40, std::int16_t{12})},
      {"a row of another frequency", patched(row(4, 48), std::uint8_t{kQuarterlyPosition})},
      {"a rate of 100%", patched(44, 100.0F)},
      {"a present value that is not a number", patched(48, std::nan(""))},
      {"a row amount beyond the grid", patched(row(2, 16), 1e15)},
      {"a first year number of 0", patched(row(0, 52), std::int32_t{0})},
      {"a control byte in a row label", patched(row(1, 1), std::uint8_t{0x09})},
  };
  // The model is recalculated with an amount of 55, so any load that took effect would show as 100
  // in the amount.
  HundredAMonth();
  model.Calculation.SetReal(f::Amount, 55);
  model.Calculate();
  const PvSeriesModel::RowList rowsBefore = model.Rows();
  const CalculationRecord pageBefore = model.Calculation;
  for (const Damage& d : damages) {
    WriteBytes(folder / "damaged.pvs", d.bytes);
    EXPECT_EQ(ErrorCode([&] { model.LoadFromFile(folder / "damaged.pvs"); }), 412) << d.what;
    EXPECT_EQ(model.Rows(), rowsBefore) << d.what;
    EXPECT_EQ(model.Calculation.Real(f::Amount), 55.0) << d.what;
    EXPECT_EQ(model.Calculation.Integer(f::TotalPeriods), pageBefore.Integer(f::TotalPeriods)) << d.what;
  }
}

}  // namespace
}  // namespace quandrel
