/*
 * Tests the cash-flow calculators (NPV and IRR) end to end over a fixture of in-memory settings, a
 * fixed today and a per-test temporary folder. Each test builds a model through `Prepare`, edits
 * its flow grid through `Entries()`, then calls `Calculate`, a change handler, a save or load, or
 * a print. Together the tests pin the grid's rebuild rules, the results and totals, the copy and
 * print layouts, and the byte layout of the .irr and .npv files. They also check that a damaged or
 * unreadable file raises 412 and leaves the calculator unchanged.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/finance/cash_flow_files.h"
#include "core/finance/irr_model.h"
#include "core/finance/npv_model.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/system_facts.h"
#include "core/io/binary_writer.h"
#include "core/report/recording_canvas.h"
#include "support/error_code.h"

namespace quandrel {
namespace {

using testing::ErrorCode;
namespace nf = npv_field;
namespace rf = irr_field;

// A fresh user in memory with the United States locale, a fixed today
// (Thursday 1 January 2026) and a data folder of its own.
struct CashFlowFixture : ::testing::Test {
  FixedTodayScope today{DateFromDMY(1, 1, 2026)};
  // Naming the folder after the current test keeps tests from sharing or wiping each other's
  // files.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("quandrel-cash-flow-tests-" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  // Members are initialised in declaration order, so `backend` and `system` must stay above
  // `settings`, and `settings`, `masks` and `facts` above `services`, which is built from them.
  MemorySettingsBackend backend;
  FixedSystemFacts system{"Ann Smith", "", folder};
  SettingsStore settings{backend, system};
  LocaleFacts facts = LocaleFacts::UnitedStates();
  FieldMasks masks{facts};
  ModelServices services{settings, masks, facts};

  CashFlowFixture() {
    // Anything left by an earlier run is removed before the folder is created, so each test starts
    // with an empty folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~CashFlowFixture() override { std::filesystem::remove_all(folder); }

  // Reads the whole file as raw bytes, so tests can check offsets in the saved layout and compare
  // files before and after a failed save.
  static std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Truncating means a shorter byte image replaces the file entirely; the tests use this to plant
  // damaged or hand-made files.
  static void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

// NPV of `n` flows at frequency position `frequency` from `start`.
void Prepare(CashFlowCalculatorModel& model, std::string_view amountId, std::string_view periodsId,
             std::string_view dateId, std::string_view frequencyId, double initial, std::int32_t n,
             DayNumber start, int frequency) {
  model.Calculation.SetReal(amountId, initial);
  model.Calculation.SetInteger(periodsId, n);
  model.Calculation.SetDate(dateId, start);
  model.Calculation.SetChoice(frequencyId, frequency);
  // Must come after the four fields are set, because the grid's count and dates are built from
  // them.
  model.BuildEntries();
}

constexpr int kMonthly = 5;
constexpr int kAnnually = 9;

// The limit is that of a signed 16-bit count: 32767 passes and 32768 fails. 65536 + 48 would wrap
// to 48 if it were cut to 16 bits, so refusing it shows the check runs on the full value.
TEST(TotalPeriodsProblem, RefusesWhatA16BitCountCannotHold) {
  struct Case {
    std::int64_t value;
    bool accepted;
  };
  for (const Case c : {Case{0, true}, Case{48, true}, Case{32767, true}, Case{32768, false},
                       Case{99999, false}, Case{-1, false}, Case{65536 + 48, false}}) {
    // A message in the optional means the value is refused; an empty optional means it is
    // accepted.
    EXPECT_EQ(!TotalPeriodsProblem(c.value).has_value(), c.accepted) << c.value;
  }
  EXPECT_EQ(*TotalPeriodsProblem(40000), "'Total Periods' must be between 0 and 32,767.");
}

TEST(CashFlowEntries, NumbersAndDatesFromTheInitialDate) {
  CashFlowEntries entries;
  entries.Build(DateFromDMY(15, 1, 2026), kMonthly, 5, 0, CashFlowEntries::Amounts::Zero);
  ASSERT_EQ(entries.Count(), 5);
  for (std::int32_t k = 1; k <= 5; ++k) {
    EXPECT_EQ(entries.Entry(k).number, k);
    EXPECT_EQ(entries.Entry(k).date, DateFromDMY(15, 1 + k, 2026));
    EXPECT_EQ(entries.Entry(k).amount, 0);
  }
  // five entries: three data rows, the last with one entry
  EXPECT_EQ(CashFlowEntries::DataRows(5), 3);
  // The grid holds two entries to a data row, with 1-based rows and 0-based columns: (1,1) is
  // entry 2, (3,0) is entry 5, and the empty slot (3,1) gives 0.
  EXPECT_EQ(entries.EntryAt(1, 1), 2);
  EXPECT_EQ(entries.EntryAt(3, 0), 5);
  EXPECT_EQ(entries.EntryAt(3, 1), 0);
  // Entry numbers run from 1 to Count(); 0 or Count()+1 raises finance error 414.
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { entries.Entry(6); }), 414);
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { entries.Entry(0); }), 414);
  // month ends stay month ends
  entries.Build(DateFromDMY(31, 1, 2026), kMonthly, 2, 0, CashFlowEntries::Amounts::Zero);
  // Each date is counted from the initial date rather than from the previous entry: 31 Jan gives
  // 28 Feb, then 31 Mar rather than 28 Mar.
  EXPECT_EQ(entries.Entry(1).date, DateFromDMY(28, 2, 2026));
  EXPECT_EQ(entries.Entry(2).date, DateFromDMY(31, 3, 2026));
}

TEST_F(CashFlowFixture, RebuildingKeepsOrClearsAmountsByTheChange) {
  NpvModel npv(services);
  Prepare(npv, nf::InitialAmount, nf::TotalPeriods, nf::InitialDate, nf::PaymentPeriod, -100, 4,
          DateFromDMY(15, 1, 2026), kMonthly);
  for (std::int32_t k = 1; k <= 4; ++k) {
    npv.Entries().SetAmount(k, 10.0 * k);
  }
  // Growing from 4 to 6 entries keeps the typed amounts of 1 to 4, adds zeros, and carries the
  // monthly dates on to 15 Jul.
  npv.Calculation.SetInteger(nf::TotalPeriods, 6);
  npv.PeriodsChanged();
  ASSERT_EQ(npv.Entries().Count(), 6);
  EXPECT_EQ(npv.Entries().Entry(4).amount, 40);
  EXPECT_EQ(npv.Entries().Entry(5).amount, 0);
  EXPECT_EQ(npv.Entries().Entry(6).date, DateFromDMY(15, 7, 2026));

  // a count the field cannot hold changes nothing
  npv.Calculation.SetInteger(nf::TotalPeriods, 40000);
  // A count of 40000 fails the 16-bit range check, so the handler throws before touching the grid
  // and the six entries remain.
  EXPECT_THROW(npv.PeriodsChanged(), std::out_of_range);
  EXPECT_EQ(npv.Entries().Count(), 6);
  // Restores a valid count so the later steps start from a field that agrees with the grid.
  npv.Calculation.SetInteger(nf::TotalPeriods, 6);

  // exact days: a typed date survives a change of the initial date ...
  npv.SetUseExactDays(true);
  npv.Entries().SetDate(2, DateFromDMY(20, 3, 2026));
  npv.Calculation.SetDate(nf::InitialDate, DateFromDMY(1, 2, 2026));
  npv.InitialDateChanged();
  EXPECT_EQ(npv.Entries().Entry(2).date, DateFromDMY(20, 3, 2026));
  // ... but not a change of Total Periods
  npv.Calculation.SetInteger(nf::TotalPeriods, 5);
  // Changing the count rebuilds every date, the typed 20 Mar included: entry 2 of a monthly grid
  // from 1 Feb is 1 Apr, while its amount of 20 is kept.
  npv.PeriodsChanged();
  EXPECT_EQ(npv.Entries().Entry(2).date, DateFromDMY(1, 4, 2026));
  EXPECT_EQ(npv.Entries().Entry(2).amount, 20);
  // without exact days the initial date rebuilds the dates
  npv.SetUseExactDays(false);
  npv.Calculation.SetDate(nf::InitialDate, DateFromDMY(10, 1, 2026));
  npv.InitialDateChanged();
  // With the initial date moved to 10 Jan, entry 1 becomes 10 Feb and the amounts stay.
  EXPECT_EQ(npv.Entries().Entry(1).date, DateFromDMY(10, 2, 2026));
  EXPECT_EQ(npv.Entries().Entry(3).amount, 30);

  // The test expects confirmation here because the frequency change that follows clears the typed
  // amounts.
  EXPECT_TRUE(npv.FrequencyChangeNeedsConfirmation());
  npv.Calculation.SetChoice(nf::PaymentPeriod, kAnnually);
  npv.FrequencyChanged();
  // After the switch to annual, the dates step by years from 10 Jan 2026 and entry 3's amount of
  // 30 is gone.
  EXPECT_EQ(npv.Entries().Entry(1).date, DateFromDMY(10, 1, 2027));
  EXPECT_EQ(npv.Entries().Entry(3).amount, 0);

  npv.Entries().SetAmount(1, 5);
  // Zeros the amounts but leaves the dates of the last rebuild.
  npv.ClearCashFlows();
  EXPECT_EQ(npv.Entries().Entry(1).amount, 0);
  EXPECT_EQ(npv.Entries().Entry(1).date, DateFromDMY(10, 1, 2027));
}

// -1000 now and 1100 a year later at 10% cancel exactly, since 1100 / 1.1 = 1000; the test expects
// this in exact-day and periodic modes.
TEST_F(CashFlowFixture, NpvOfOneYearIsZeroInBothModes) {
  for (const bool exact : {true, false}) {
    NpvModel npv(services);
    Prepare(npv, nf::InitialAmount, nf::TotalPeriods, nf::InitialDate, nf::PaymentPeriod, -1000, 1,
            DateFromDMY(1, 1, 2026), kAnnually);
    npv.SetUseExactDays(exact);
    npv.Calculation.SetReal(nf::DiscountRate, 10);
    npv.Entries().SetAmount(1, 1100);
    npv.Calculate();
    EXPECT_NEAR(npv.Calculation.Real(nf::NetPresentValue), 0, 1e-6) << exact;
    EXPECT_EQ(npv.Calculation.Real(nf::TotalInvested), -1000);
    EXPECT_EQ(npv.Calculation.Real(nf::TotalReturn), 1100);
    EXPECT_EQ(npv.Calculation.Real(nf::NetCashFlow), 100);
    // The initial -1000 is a negative flow, so the calculation does not need to flip it.
    EXPECT_FALSE(npv.NoNegativeFlowFound());
  }
  // periodic monthly: the annual 10% is split as 1.1^(1/12) - 1, so twelve
  // monthly periods discount 1100 by exactly 1.1
  NpvModel npv(services);
  Prepare(npv, nf::InitialAmount, nf::TotalPeriods, nf::InitialDate, nf::PaymentPeriod, -1000, 12,
          DateFromDMY(1, 1, 2026), kMonthly);
  npv.SetUseExactDays(false);
  npv.Calculation.SetReal(nf::DiscountRate, 10);
  npv.Entries().SetAmount(12, 1100);
  npv.Calculate();
  EXPECT_NEAR(npv.Calculation.Real(nf::NetPresentValue), 0, 1e-6);
}

// Both the initial 1000 and the flow of 1100 are positive, so `Calculate` turns the initial amount
// into -1000 and raises the flag; the IRR of -1000 against 1100 a year later is then 10%.
TEST_F(CashFlowFixture, AllPositiveFlowsTurnTheInitialAmountIntoAnInvestment) {
  IrrModel irr(services);
  Prepare(irr, rf::InitialInvestment, rf::TotalPeriods, rf::InitialDate, rf::CashFlowFrequency, 1000, 1,
          DateFromDMY(1, 1, 2026), kAnnually);
  irr.Entries().SetAmount(1, 1100);
  irr.Calculate();
  EXPECT_TRUE(irr.NoNegativeFlowFound());
  EXPECT_EQ(irr.Calculation.Real(rf::InitialInvestment), -1000);
  EXPECT_NEAR(irr.Calculation.Real(rf::IRR), 10.0, 5e-4);
  EXPECT_EQ(
      irr.NoNegativeFlowNote(),
      "Note: no negative cash flows (investments) found.\r\rTherefore, 'Periodic Cash Flow' is being set to "
      "negative.");
  // Each calculator's note names its own initial field: the IRR's says 'Periodic Cash Flow', the
  // NPV's 'Initial Amount'.
  NpvModel npv(services);
  EXPECT_NE(npv.NoNegativeFlowNote().find("'Initial Amount'"), std::string::npos);
}

TEST_F(CashFlowFixture, AFailedIrrKeepsTheTotals) {
  IrrModel irr(services);
  Prepare(irr, rf::InitialInvestment, rf::TotalPeriods, rf::InitialDate, rf::CashFlowFrequency, -1000, 2,
          DateFromDMY(1, 1, 2026), kAnnually);
  // Flows of -1000, -10 and 0 have no positive return, so the search fails with 410. The IRR stays
  // 0, but the total invested of -1010 is still written.
  irr.Entries().SetAmount(1, -10);
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { irr.Calculate(); }), 410);
  EXPECT_EQ(irr.Calculation.Real(rf::IRR), 0);
  EXPECT_EQ(irr.Calculation.Real(rf::TotalInvested), -1010);
  // with exact days a typed date before the initial date is refused
  irr.SetUseExactDays(true);
  irr.Entries().SetAmount(1, 1100);
  // With exact days, a typed date that falls before the initial date is refused with 411 when the
  // calculation runs.
  irr.Entries().SetDate(2, DateFromDMY(1, 12, 2025));
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { irr.Calculate(); }), 411);
  // Only entries 1 to Count() exist, so asking for entry 3 of a two-entry grid gives 414.
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { irr.CashFlowAmount(3); }), 414);
  EXPECT_EQ(irr.CashFlowAmount(1), 1100);
}

TEST_F(CashFlowFixture, CopyTextOfTheIrr) {
  IrrModel irr(services);
  Prepare(irr, rf::InitialInvestment, rf::TotalPeriods, rf::InitialDate, rf::CashFlowFrequency, -1000, 1,
          DateFromDMY(1, 1, 2026), kAnnually);
  irr.Entries().SetAmount(1, 1100);
  irr.Calculate();
  const std::string expected =
      "Internal Rate of Return Calculator\r\n"
      "\r\n"
      "Initial Investment?:          ($1,000.00)\r\n"
      "Total Periods? (#):                     1\r\n"
      "Initial Investment Date?:      01/01/2026\r\n"
      "Periodic Cash Flow?:             Annually\r\n"
      "Estimated IRR (guess)?:              0.00\r\n"
      "\r\n"
      "\r\n"
      "01/01/2027                        1100.00\r\n"
      "\r\n"
      "Internal Rate of Return (IRR) (%):       10.0000\r\n"
      "Total Invested (-outflows):          ($1,000.00)\r\n"
      "Total Return (+inflows):               $1,100.00\r\n"
      "Net Cash Flow Over 1 Year:               $100.00\r\n";
  // The text uses CRLF line ends, right-aligned values, four-digit years and a blank line on each
  // side of the flow list.
  EXPECT_EQ(irr.CopyText(), expected);
  // The span caption says "Year" for exactly 1 and "Years" otherwise, with the span in decimals.
  EXPECT_EQ(irr.SpanCaption(2.5), "Net Cash Flow Over 2.5 Years:");
}

TEST_F(CashFlowFixture, CopyTextOfTheNpvUsesShortDates) {
  NpvModel npv(services);
  Prepare(npv, nf::InitialAmount, nf::TotalPeriods, nf::InitialDate, nf::PaymentPeriod, -1000, 2,
          DateFromDMY(1, 1, 2026), kAnnually);
  npv.Calculation.SetReal(nf::DiscountRate, 10);
  npv.Entries().SetAmount(1, 550);
  npv.Entries().SetAmount(2, 605);
  npv.Calculate();
  // 550/1.1 + 605/1.21 = 1000
  const std::string text = npv.CopyText();
  // Unlike the IRR's copy text, the NPV's prints two-digit years.
  EXPECT_NE(text.find("Initial Date?:                          01/01/26\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Payment Period?:                        Annually\r\n\r\n\r\n01/01/27"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("01/01/28                                 $605.00\r\n\r\nNet Present Value:"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Net Present Value:                         $0.00\r\n"), std::string::npos) << text;
}

TEST_F(CashFlowFixture, PrintedFlowTableInBlocksAndPages) {
  struct Case {
    std::int32_t n;
    std::size_t blocks;
  };
  // Five monthly flows fit in one block on one page; 400 need three blocks side by side and more
  // than one page.
  for (const Case c : {Case{5, 1}, Case{400, 3}}) {
    NpvModel npv(services);
    Prepare(npv, nf::InitialAmount, nf::TotalPeriods, nf::InitialDate, nf::PaymentPeriod, -1000, c.n,
            DateFromDMY(1, 1, 2026), kMonthly);
    for (std::int32_t k = 1; k <= c.n; ++k) {
      npv.Entries().SetAmount(k, k);
    }
    npv.Calculate();
    RecordingCanvas canvas;
    canvas.SetMargins({0.5, 0.5, 0.5, 0.5});
    npv.PrintReport(canvas, FontSpec{}, 8.5);
    std::vector<const RecordedText*> headings;
    std::size_t amounts = 0;
    for (const RecordedText& t : canvas.Texts()) {
      // Counting only the page-1 "Amount" headings gives the number of blocks; each heading is
      // expected in bold.
      if (t.text == "Amount" && t.page == 1) {
        EXPECT_TRUE(t.font.bold);
        headings.push_back(&t);
      }
      amounts += t.text.find("$") == 0 && t.x < 7.9 && t.top > 3 ? 1 : 0;
    }
    ASSERT_EQ(headings.size(), c.blocks) << c.n;
    if (c.blocks == 1) {
      EXPECT_NEAR(headings[0]->Right(), 0.4 + 1.8, 1e-9);
      EXPECT_EQ(canvas.Pages(), 1);
    } else {
      // three blocks spread over 8.5 inches with 0.2 inch margins: 2.7 apart
      EXPECT_NEAR(headings[1]->Right() - headings[0]->Right(), 2.7, 1e-9);
      EXPECT_NEAR(headings[0]->Right(), 0.2 + 1.8, 1e-9);
      EXPECT_GT(canvas.Pages(), 1);
      // the headings are repeated on the next page, six lines down
      const RecordedText* again = nullptr;
      for (const RecordedText& t : canvas.Texts()) {
        // The check on `again` keeps the first "Date" on page 2, which is the repeated heading
        // rather than a later text.
        if (t.page == 2 && t.text == "Date" && again == nullptr) {
          again = &t;
        }
      }
      ASSERT_NE(again, nullptr);
      EXPECT_NEAR(again->top, 0.5 + 6 * kLineHeight, 1e-9);
    }
    // every flow, the initial amount included, is printed once
    EXPECT_NE(canvas.Find("($1,000.00)"), nullptr);
    EXPECT_NE(canvas.Find(c.n == 5 ? "$5.00" : "$400.00"), nullptr);
  }
}

TEST_F(CashFlowFixture, FilesRoundTripAndKeepTheirLayout) {
  IrrModel irr(services);
  Prepare(irr, rf::InitialInvestment, rf::TotalPeriods, rf::InitialDate, rf::CashFlowFrequency, -1000, 3,
          DateFromDMY(1, 1, 2026), kMonthly);
  irr.Calculation.SetReal(rf::Guess, 0.2);
  irr.SetUseExactDays(true);
  irr.Entries().SetAmount(1, 400);
  irr.Entries().SetAmount(3, 700);
  irr.Entries().SetDate(2, DateFromDMY(20, 3, 2026));
  irr.Calculate();
  const auto path = folder / "plan.irr";
  irr.SaveToFile(path);
  const auto bytes = Bytes(path);
  // The header takes 88 bytes, then one 16-byte record per flow: 4 records for 3 periods, because
  // the initial flow has a record of its own.
  ASSERT_EQ(bytes.size(), 88u + 4 * 16);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "irr");
  // Byte 18 is the field that the "unknown version" case later sets to 2, and the test expects 1
  // there.
  EXPECT_EQ(bytes[17], 1);
  EXPECT_EQ(bytes[18], 1);
  // Total Periods starts at offset 32, the frequency position at 52 and the guess, as an 8-byte
  // double, at 56.
  EXPECT_EQ(bytes[32], 3);  // total periods, 4 bytes
  EXPECT_EQ(bytes[52], kMonthly);
  double guess = 0;
  std::memcpy(&guess, bytes.data() + 56, 8);
  EXPECT_EQ(guess, 0.2);
  std::int32_t secondDate = 0;
  // Record 0 is the initial flow, so entry 2's date is at 88 + 2 * 16 = 120.
  std::memcpy(&secondDate, bytes.data() + 88 + 2 * 16, 4);
  EXPECT_EQ(secondDate, DateFromDMY(20, 3, 2026));

  IrrModel loaded(services);
  loaded.LoadFromFile(path);
  // The round trip must restore the whole calculation record and the flow list, exact-day dates
  // included.
  EXPECT_EQ(loaded.Calculation, irr.Calculation);
  EXPECT_EQ(loaded.CashFlows(), irr.CashFlows());
  ASSERT_EQ(loaded.Entries().Count(), 3);
  EXPECT_EQ(loaded.Entries().Entry(2).date, DateFromDMY(20, 3, 2026));
  EXPECT_EQ(loaded.Entries().Entry(3).amount, 700);

  NpvModel npv(services);
  Prepare(npv, nf::InitialAmount, nf::TotalPeriods, nf::InitialDate, nf::PaymentPeriod, -500, 2,
          DateFromDMY(1, 1, 2026), kAnnually);
  npv.Calculation.SetReal(nf::DiscountRate, 7.5);
  npv.Entries().SetAmount(2, 800);
  const auto npvPath = folder / "plan.npv";
  npv.SaveToFile(npvPath);
  const auto npvBytes = Bytes(npvPath);
  // The NPV header is 80 bytes; 2 periods plus the initial flow give 3 records.
  ASSERT_EQ(npvBytes.size(), 80u + 3 * 16);
  EXPECT_EQ(npvBytes[20], kAnnually);
  EXPECT_EQ(npvBytes[28], 2);
  float rate = 0;
  // The rate is stored as a 4-byte float; 7.5 is exact in binary, so the equality holds.
  std::memcpy(&rate, npvBytes.data() + 32, 4);
  EXPECT_EQ(rate, 7.5f);
  NpvModel npvLoaded(services);
  npvLoaded.LoadFromFile(npvPath);
  EXPECT_EQ(npvLoaded.Calculation, npv.Calculation);
  EXPECT_EQ(npvLoaded.Entries().Entry(2).amount, 800);
}

// A 1.0 file written by hand from its layout: a 56-byte header whose count
// holds n + 1, then the n periodic flows.
std::vector<std::uint8_t> OldIrrFile(std::uint16_t countField, std::size_t records) {
  // Offsets as written: 0 to 3 hold the 3 and the letters, 17 holds 1 and 18 holds 0. The
  // investment is at 24, the 16-bit count at 32, the last IRR at 40, the date at 48 and the
  // frequency at 52, so records start at 56. Unlike the current format, no record is written for
  // the initial flow.
  BinaryWriter w;
  w.WriteUInt8(3);
  w.WriteBytes(std::vector<std::uint8_t>{'i', 'r', 'r'});
  w.WriteZeros(13);
  w.WriteUInt8(1);
  w.WriteUInt8(0);
  w.WriteZeros(5);
  w.WriteDouble(-1000);  // 24: initial investment
  w.WriteUInt16(countField);
  w.WriteZeros(6);
  w.WriteDouble(12.5);                    // 40: last IRR
  w.WriteInt32(DateFromDMY(1, 1, 2020));  // 48: initial date
  w.WriteUInt16(kAnnually);               // 52: frequency
  w.WriteZeros(2);
  for (std::size_t k = 1; k <= records; ++k) {
    w.WriteInt32(DateFromDMY(1, 1, 2020 + static_cast<int>(k)));
    w.WriteZeros(4);
    // Record k is dated 1 Jan of 2020 + k and holds 600 * k, so record 2 is 1200 on 1 Jan 2022.
    w.WriteDouble(600.0 * static_cast<double>(k));
  }
  return w.Bytes();
}

TEST_F(CashFlowFixture, AnOldFileLoadsWithItsFlows) {
  const auto path = folder / "old.irr";
  // A count field of 3 holds n + 1 for the 2 records, so the loaded Total Periods is 2.
  Write(path, OldIrrFile(3, 2));
  IrrModel irr(services);
  irr.LoadFromFile(path);
  EXPECT_EQ(irr.Calculation.Integer(rf::TotalPeriods), 2);
  EXPECT_EQ(irr.Calculation.Date(rf::InitialDate), DateFromDMY(1, 1, 2020));
  EXPECT_EQ(irr.Calculation.Choice(rf::CashFlowFrequency), kAnnually);
  EXPECT_EQ(irr.Calculation.Real(rf::IRR), 12.5);
  // The list gains the initial flow at the initial date in front of the two records, making 3
  // flows.
  ASSERT_EQ(irr.CashFlows().size(), 3u);
  EXPECT_EQ(irr.CashFlows()[0], (CashFlow{DateFromDMY(1, 1, 2020), -1000}));
  EXPECT_EQ(irr.Entries().Entry(2), (CashFlowEntry{2, DateFromDMY(1, 1, 2022), 1200}));
}

// A file whose first flow record disagrees with its header is read by the
// header: the list starts with the initial amount at the initial date, as
// every Calc rebuilds it, and the span of the IRR's caption is the page's.
TEST_F(CashFlowFixture, TheFirstFlowIsTheHeadersInitialAmount) {
  IrrFileImage image;
  image.initialInvestment = -1000;
  image.totalPeriods = 1;
  image.irr = 10;
  image.initialDate = DateFromDMY(1, 1, 2026);
  image.frequency = kAnnually;
  // The first record, -50 in 2024, disagrees with the header's -1000 in 2026, and the test expects
  // the header to win.
  image.flows = {{DateFromDMY(1, 1, 2024), -50}, {DateFromDMY(1, 1, 2027), 1100}};
  const auto path = folder / "first.irr";
  Write(path, WriteIrrFile(image));
  IrrModel irr(services);
  irr.LoadFromFile(path);
  EXPECT_EQ(irr.CashFlows()[0], (CashFlow{DateFromDMY(1, 1, 2026), -1000}));
  // The span runs from the header's 2026 date to the 2027 flow, one year, not from the record's
  // 2024.
  EXPECT_EQ(irr.Calculation.Captions[irr.Calculation.IndexOf(rf::NetCashFlow)], "Net Cash Flow Over 1 Year:");
}

TEST_F(CashFlowFixture, ABadFileLeavesTheCalculatorAsItWas) {
  IrrModel other(services);
  Prepare(other, rf::InitialInvestment, rf::TotalPeriods, rf::InitialDate, rf::CashFlowFrequency, -1, 2,
          DateFromDMY(1, 1, 2026), kMonthly);
  const auto irrPath = folder / "a.irr";
  other.SaveToFile(irrPath);
  const auto good = Bytes(irrPath);

  auto unknownVersion = good;
  // 2 is a version the reader does not accept, so the file is refused.
  unknownVersion[18] = 2;
  auto countTooLarge = good;
  // The saved file has 3 records, for the initial flow and 2 periods; a count of 3 needs 4.
  countTooLarge[32] = 3;  // three periods, records for two
  auto trailing = good;
  trailing.push_back(0);
  auto badFrequency = good;
  badFrequency[52] = 10;
  // Values a well-formed file can hold that no user typed and no calculation
  // left: they are refused like damage, never shown 300 digits wide.
  const auto image = [](auto change) {
    IrrFileImage irr;
    irr.initialInvestment = -1000;
    irr.totalPeriods = 2;
    irr.initialDate = DateFromDMY(1, 1, 2026);
    irr.frequency = kAnnually;
    irr.flows = {
        {DateFromDMY(1, 1, 2026), -1000}, {DateFromDMY(1, 1, 2027), 600}, {DateFromDMY(1, 1, 2028), 600}};
    change(irr);
    return WriteIrrFile(irr);
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const std::vector<Case> cases{
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 5)},
      {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 40)},
      {"unknown version", unknownVersion},
      {"count beyond the length", countTooLarge},
      {"bytes left over", trailing},
      {"frequency outside the list", badFrequency},
      {"old count beyond the length", OldIrrFile(4, 2)},
      {"old count of zero", OldIrrFile(0, 0)},
      {"empty", {}},
      {"a guess of -1e306", image([](IrrFileImage& f) { f.guess = -1e306; })},
      {"an investment wider than its field", image([](IrrFileImage& f) { f.initialInvestment = -1e12; })},
      {"an IRR wider than its field", image([](IrrFileImage& f) { f.irr = 5e12; })},
      {"a flow wider than the grid", image([](IrrFileImage& f) { f.flows[2].amount = 9e182; })},
      {"a flow dated before the calendar", image([](IrrFileImage& f) { f.flows[1].date = -40; })},
      {"a flow dated after the calendar",
       image([](IrrFileImage& f) { f.flows[1].date = kLastDayNumber + 1; })},
  };
  for (const Case& c : cases) {
    IrrModel irr(services);
    Prepare(irr, rf::InitialInvestment, rf::TotalPeriods, rf::InitialDate, rf::CashFlowFrequency, -50, 1,
            DateFromDMY(5, 5, 2025), kAnnually);
    irr.Entries().SetAmount(1, 75);
    // Rebuilding gives two flows, the initial one and entry 1, so the size check below can show
    // the list was not replaced.
    irr.RebuildCashFlowList();
    const CalculationRecord before = irr.Calculation;
    const auto path = folder / "bad.irr";
    Write(path, c.bytes);
    // Every case must raise 412 and leave the calculation, the grid and the flow list exactly as
    // they were before the load.
    EXPECT_EQ(ErrorCode<EFinanceException>([&] { irr.LoadFromFile(path); }), 412) << c.name;
    EXPECT_EQ(irr.Calculation, before) << c.name;
    EXPECT_EQ(irr.Entries().Count(), 1) << c.name;
    EXPECT_EQ(irr.Entries().Entry(1).amount, 75) << c.name;
    EXPECT_EQ(irr.CashFlows().size(), 2u) << c.name;
  }
  // the other calculator's file
  NpvModel npv(services);
  const CalculationRecord before = npv.Calculation;
  // An NPV calculator refuses a file written by the IRR calculator with the same 412 and keeps its
  // state.
  EXPECT_EQ(ErrorCode<EFinanceException>([&] { npv.LoadFromFile(irrPath); }), 412);
  EXPECT_EQ(npv.Calculation, before);
}

TEST_F(CashFlowFixture, AFailedSaveLeavesThePreviousFile) {
  NpvModel npv(services);
  Prepare(npv, nf::InitialAmount, nf::TotalPeriods, nf::InitialDate, nf::PaymentPeriod, -1, 2,
          DateFromDMY(1, 1, 2026), kMonthly);
  const auto path = folder / "keep.npv";
  npv.SaveToFile(path);
  const auto before = Bytes(path);
  // a Total Periods the file cannot hold
  npv.Calculation.Value(npv.Calculation.IndexOf(nf::TotalPeriods)).integer = 70000;
  EXPECT_ANY_THROW(npv.SaveToFile(path));
  EXPECT_EQ(Bytes(path), before);
  // a folder that is not there
  npv.Calculation.SetInteger(nf::TotalPeriods, 2);
  EXPECT_ANY_THROW(npv.SaveToFile(folder / "missing" / "x.npv"));
}

TEST_F(CashFlowFixture, TheLastFileAndTheDataFolder) {
  NpvModel first(services);
  // The last file lives in the user data folder under a fixed name with the calculator's
  // extension.
  EXPECT_EQ(first.LastFilePath(), settings.UserDataFolder() / "Last.npv");
  Prepare(first, nf::InitialAmount, nf::TotalPeriods, nf::InitialDate, nf::PaymentPeriod, -300, 3,
          DateFromDMY(1, 3, 2026), kMonthly);
  first.Entries().SetAmount(3, 333);
  first.SaveLastFile();

  NpvModel second(services);
  // With a saved last file, the opening rule restores the previous state: -300, three entries, 333
  // in entry 3.
  second.ApplyFileOpeningRule(nullptr);
  EXPECT_EQ(second.Calculation.Real(nf::InitialAmount), -300);
  EXPECT_EQ(second.Entries().Count(), 3);
  EXPECT_EQ(second.Entries().Entry(3).amount, 333);

  // a damaged "Last" file opens with the local defaults and a fresh grid
  Write(first.LastFilePath(), {1, 2, 3});
  NpvModel third(services);
  third.ApplyFileOpeningRule(nullptr);
  EXPECT_EQ(third.Options.openWith, OpenWith::Defaults);
  EXPECT_EQ(third.Options.defaultsFrom, DefaultsFrom::Local);
  EXPECT_EQ(third.Entries().Count(), 48);
  EXPECT_EQ(third.Calculation.Date(nf::InitialDate), DateFromDMY(1, 1, 2026));

  // The argument is a file path, and its parent folder is stored both in the model and in the
  // settings.
  third.RememberDataFolder(folder / "plans" / "a.npv");
  EXPECT_EQ(third.DataFolder(), (folder / "plans").generic_string());
  EXPECT_EQ(settings.DataPath(), (folder / "plans").generic_string());
}

TEST_F(CashFlowFixture, OptionsAreStoredWithTheLocalDefaults) {
  {
    IrrModel irr(services);
    // These are the fresh defaults: exact days on and copy-from-prior-cell off.
    EXPECT_TRUE(irr.UseExactDays());
    EXPECT_FALSE(irr.CopyPriorCell());
    irr.SetUseExactDays(false);
    irr.SetCopyPriorCell(true);
    irr.SaveOptions();
  }
  // Reads are relative to the current key, so it must be set to the calculator's name before the
  // values can be checked.
  settings.SetCurrentKey("Internal Rate of Return Calculator");
  // Each option is stored as 0 or 1 under "Default" plus its caption; the -1 fallback separates a
  // missing value from a stored 0.
  EXPECT_EQ(settings.ReadInteger("DefaultUse exact day calculation method?", -1), 0);
  EXPECT_EQ(settings.ReadInteger("DefaultIf cell is 0, copy value from prior cell?", -1), 1);
  EXPECT_TRUE(settings.ValueExists("DefaultPeriodic Cash &Flow?:"));
  IrrModel again(services);
  // A new model takes its options from the settings only when `LoadOptions` is called.
  again.LoadOptions();
  EXPECT_FALSE(again.UseExactDays());
  EXPECT_TRUE(again.CopyPriorCell());
  NpvModel npv(services);
  npv.SaveOptions();
  settings.SetCurrentKey("Net Present Value Calculator");
  // The NPV stores its field defaults under its own key, with the captions' accelerator ampersands
  // left in the value names.
  EXPECT_TRUE(settings.ValueExists("DefaultP&eriodic Cash Flow?:"));
  EXPECT_TRUE(settings.ValueExists("DefaultDiscount &Rate? (%):"));
}

}  // namespace
}  // namespace quandrel
