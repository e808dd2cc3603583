// The four depreciation calculator models: Calc through the page, the
// schedule and its belonging to the inputs, the clipboard text and the
// printed report, the check boxes that move together, defaults, the opening
// rules and the guards of the page's values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/depreciation/declining_balance_model.h"
#include "core/depreciation/depreciation_exception.h"
#include "core/depreciation/depreciation_schedule_rows.h"
#include "core/depreciation/macrs_model.h"
#include "core/depreciation/straight_line_model.h"
#include "core/depreciation/sum_of_years_model.h"
#include "core/foundation/text_format.h"
#include "core/io/shipped_data_folder.h"
#include "core/report/recording_canvas.h"
#include "core/report/report_layouts.h"
#include "support/error_code.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

namespace mf = macrs_field;
namespace bf = book_value_field;
namespace df = declining_balance_field;
using testing::ErrorCode;

// Folder the build fills with generated data files. The automobile tests build a MacrsEquation
// from it so that they read the same limit tables the shipped auto.bin holds.
const std::filesystem::path kBuildData = QUANDREL_BUILD_DATA_DIR;

// One MACRS page's worth of inputs. The defaults give a 10,000 asset over 5 years at 200%
// declining balance, half-year convention and full business use, so `{}` is the baseline schedule.
// Designated initializers change only what a case needs.
struct MacrsEntry {
  double cost = 10000;
  float period = 5;
  int method = depmethod::DB200;
  int convention = irsconvention::HalfYear;
  DayNumber inService = DateFromDMY(1, 1, 2026);
  std::int32_t businessUse = 100;
  double section179 = 0;
  bool qualified = false;
  bool isAuto = false;
  bool electric = false;
};

// Every field is written on each call, never only the changed ones. Calling Enter again between
// cases therefore undoes whatever the previous case altered, and the error loops below rely on
// that.
void Enter(MacrsModel& model, const MacrsEntry& e) {
  CalculationRecord& r = model.Calculation;
  r.SetReal(mf::BookValue, e.cost);
  r.SetReal(mf::RecoveryPeriod, e.period);
  r.SetChoice(mf::Method, e.method);
  r.SetChoice(mf::Convention, e.convention);
  r.SetDate(mf::DateInService, e.inService);
  r.SetInteger(mf::BusinessUsePct, e.businessUse);
  r.SetReal(mf::Section179, e.section179);
  r.SetFlag(mf::Qualified, e.qualified);
  r.SetFlag(mf::Auto, e.isAuto);
  r.SetFlag(mf::ElectricAuto, e.electric);
}

// Fills the book-value fields shared by the straight-line and sum-of-years pages, under a fixed
// asset name. Business use defaults to 100, so only the 50 % case has to pass it.
void EnterBookValue(CalculatorModel& model, double book, double salvage, double life, DayNumber inService,
                    std::int32_t businessUse = 100) {
  CalculationRecord& r = model.Calculation;
  r.SetText(bf::Asset, "Delivery Van");
  r.SetReal(bf::BookValue, book);
  r.SetReal(bf::SalvageValue, salvage);
  r.SetReal(bf::RecoveryPeriod, life);
  r.SetInteger(bf::BusinessUsePct, businessUse);
  r.SetDate(bf::DateInService, inService);
}

// Declining balance has an acceleration percentage in place of business use. The asset name
// "Lathe" is 5 characters, well inside the 15 the declining-balance page allows further down.
void EnterDecliningBalance(DecliningBalanceModel& model, double book, double salvage, double life,
                           std::int32_t pct, DayNumber inService) {
  CalculationRecord& r = model.Calculation;
  r.SetText(df::Asset, "Lathe");
  r.SetReal(df::BookValue, book);
  r.SetReal(df::SalvageValue, salvage);
  r.SetReal(df::RecoveryPeriod, life);
  r.SetInteger(df::AccelerationPct, pct);
  r.SetDate(df::DateInService, inService);
}

// One expected schedule row. The year is compared as text with YearLabel, and the two amounts are
// compared within a tolerance.
struct Row {
  const char* year;
  double depreciation;
  double basis;
};

// The count is asserted first so that the loop can index both vectors without running past either.
// The trace numbers rows from 1, the way a reader counts schedule lines.
void ExpectRows(const DepreciationRows& rows, const std::vector<Row>& expected, double tolerance = 1e-9) {
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_EQ(rows[i].YearLabel, expected[i].year);
    EXPECT_NEAR(rows[i].Depreciation, expected[i].depreciation, tolerance);
    EXPECT_NEAR(rows[i].AdjustedBasis, expected[i].basis, tolerance);
  }
}

// Each test gets a fresh ShellFixture, so settings and stored values never leak between tests. The
// reference member is declared after fixture, so it binds to an already built object.
class DepreciationModels : public ::testing::Test {
 protected:
  testing::ShellFixture fixture;
  const ModelServices& services = fixture.services;
};

// ---- Calc through the page ----------------------------------------------------------

TEST_F(DepreciationModels, MacrsFiveYearHalfYearThroughThePage) {
  // The title set here is what the copy and report tests later expect as the first line.
  MacrsModel model(services);
  model.SetTitle("MACRS Depreciation Calculator 1");
  // Empty braces give the baseline: 40 % a year, so the first half year is 10,000 × 0.4 × 0.5 =
  // 2,000 and the next is 8,000 × 0.4 = 3,200.
  Enter(model, {});
  model.Calculate();
  // The tie of 2029 between declining balance and straight line goes to
  // straight line; the last half year takes what is left.
  ExpectRows(model.Rows(), {{"2026", 2000, 8000},
                            {"2027", 3200, 4800},
                            {"2028", 1920, 2880},
                            {"2029", 1152, 1728},
                            {"2030", 1152, 576},
                            {"2031", 576, 0}});
  // With the qualified flag off there is no allowance, so the note field stays empty rather than
  // holding a zero amount.
  EXPECT_TRUE(model.HasSchedule());
  EXPECT_EQ(model.SpecialAllowance(), 0);
  EXPECT_EQ(model.Calculation.Text(mf::QualifiedAmount), "");

  // The window's row view and the runner read the same three columns.
  const auto view = MakeDepreciationScheduleRows(model);
  ASSERT_EQ(view->RowCount(), 6u);
  ASSERT_EQ(view->ColumnCount(), 3u);
  EXPECT_EQ(view->Column(0).heading, "Year");
  EXPECT_EQ(view->Column(1).heading, "Depreciation");
  EXPECT_EQ(view->Column(2).heading, "Adjusted Basis");
  EXPECT_EQ(view->CellText(1, 0), "2027");
  EXPECT_EQ(view->CellText(1, 1), "$3,200.00");
  EXPECT_EQ(view->CellText(4, 2), "$576.00");
  // The mapping's row values carry raw data: text for the year and an unformatted number for the
  // depreciation. That is why the last row compares 576 directly, not "$576.00".
  const auto values = model.Definition().mapping.schedule.rows(model);
  ASSERT_EQ(values.size(), 6u);
  EXPECT_EQ(values[5][0].text, "2031");
  EXPECT_EQ(values[5][1].number, 576);
}

TEST_F(DepreciationModels, MacrsQualifiedPropertyIncludesTheAllowanceAndSaysSo) {
  MacrsModel model(services);
  // Only the qualified flag differs from the baseline, so any change in the schedule comes from
  // the allowance.
  Enter(model, {.qualified = true});
  model.Calculate();
  // 30 % of 10,000 in the first year besides the regular share of the rest.
  EXPECT_DOUBLE_EQ(model.SpecialAllowance(), 3000);
  const DepreciationRows& rows = model.Rows();
  ASSERT_EQ(rows.size(), 6u);
  // First year = allowance + half a year of 40 % on what is left: 3,000 + 7,000 × 0.4 × 0.5 =
  // 4,400. The basis then drops to 10,000 − 4,400 = 5,600.
  EXPECT_NEAR(rows[0].Depreciation, 3000 + 7000 * 0.4 * 0.5, 1e-9);
  // The rest of the 7,000 as without the allowance: 40 % a year, straight
  // line over the 3.5, 2.5 and 1.5 years left once that gives as much.
  ExpectRows(rows,
             {{"2026", 4400, 5600},
              {"2027", 2240, 3360},
              {"2028", 1344, 2016},
              {"2029", 806.4, 1209.6},
              {"2030", 806.4, 403.2},
              {"2031", 403.2, 0}},
             1e-9);
  // The allowance and the regular rows together recover the whole cost, so the sum must come back
  // to exactly 10,000.
  double total = 0;
  for (const DepreciationRow& row : rows) {
    total += row.Depreciation;
  }
  EXPECT_NEAR(total, 10000, 1e-9);
  // The note states the allowance as currency. The failure test below shows it is cleared together
  // with the schedule.
  EXPECT_EQ(model.Calculation.Text(mf::QualifiedAmount),
            "A $3,000.00 special depreciation allowance is included in the first year.");
}

TEST_F(DepreciationModels, MacrsLastRowWithLessThanOneDollarLeftShowsNone) {
  MacrsModel model(services);
  // The baseline scaled by a thousandth. After the fifth row 0.576 is left, under one dollar, so
  // the last row deducts 0 and leaves the basis at 0.576 instead of taking it to zero.
  Enter(model, {.cost = 10});
  model.Calculate();
  ExpectRows(model.Rows(),
             {{"2026", 2, 8},
              {"2027", 3.2, 4.8},
              {"2028", 1.92, 2.88},
              {"2029", 1.152, 1.728},
              {"2030", 1.152, 0.576},
              {"2031", 0, 0.576}},
             1e-12);
}

// A 39-year straight-line asset under the mid-month convention spreads over 40 calendar years. The
// partial first and last years make the extra row, and the basis must end at zero.
TEST_F(DepreciationModels, MacrsMidMonthThirtyNineYearsHasFortyRows) {
  MacrsModel model(services);
  Enter(model, {.cost = 390000,
                .period = 39,
                .method = depmethod::StraightLine,
                .convention = irsconvention::MidMonth});
  model.Calculate();
  ASSERT_EQ(model.Rows().size(), 40u);
  EXPECT_EQ(model.Rows().front().YearLabel, "2026");
  EXPECT_EQ(model.Rows().back().YearLabel, "2065");
  EXPECT_NEAR(model.Rows().back().AdjustedBasis, 0, 1e-6);
}

TEST_F(DepreciationModels, StraightLineSumOfYearsAndDecliningBalanceThroughThePage) {
  {
    // January: exactly the five years of the life.
    StraightLineModel model(services);
    // Placed in service in January: (10,000 − 1,000) / 5 = 1,800 a year for five full years,
    // ending at the salvage value.
    EnterBookValue(model, 10000, 1000, 5, DateFromDMY(1, 1, 2026));
    model.Calculate();
    ExpectRows(model.Rows(), {{"2026", 1800, 8200},
                              {"2027", 1800, 6400},
                              {"2028", 1800, 4600},
                              {"2029", 1800, 2800},
                              {"2030", 1800, 1000}});
  }
  {
    // July: six rows, the last down to the salvage value; business use of
    // 50 % halves the deduction shown, not the book value.
    StraightLineModel model(services);
    // From July: the first year is half of 1,800, and at 50 % use the deduction shows 450. The
    // basis still falls by the full 900, from 10,000 to 9,100.
    EnterBookValue(model, 10000, 1000, 5, DateFromDMY(1, 7, 2026), 50);
    model.Calculate();
    ExpectRows(model.Rows(), {{"2026", 450, 9100},
                              {"2027", 900, 7300},
                              {"2028", 900, 5500},
                              {"2029", 900, 3700},
                              {"2030", 900, 1900},
                              {"2031", 450, 1000}});
  }
  {
    // Sum of the years' digits 1..5 = 15: 5/15, 4/15, ... of 9,000.
    SumOfYearsModel model(services);
    // First year 9,000 × 5/15 = 3,000, then 2,400, 1,800, 1,200 and 600, ending at the 1,000
    // salvage.
    EnterBookValue(model, 10000, 1000, 5, DateFromDMY(1, 1, 2026));
    model.Calculate();
    ExpectRows(model.Rows(), {{"2026", 3000, 7000},
                              {"2027", 2400, 4600},
                              {"2028", 1800, 2800},
                              {"2029", 1200, 1600},
                              {"2030", 600, 1000}});
  }
  {
    // 200 % of the straight-line rate from July, straight line once it
    // gives at least as much, and a half year at the end.
    DecliningBalanceModel model(services);
    // The 40 % rate applies to the amount above salvage: 9,000 × 0.4 × 0.5 = 1,800. In 2029, 2,592
    // remains over 2.5 years: 2,592 / 2.5 = 1,036.8 = 2,592 × 0.4, a tie.
    EnterDecliningBalance(model, 10000, 1000, 5, 200, DateFromDMY(1, 7, 2026));
    model.Calculate();
    ExpectRows(model.Rows(),
               {{"2026", 1800, 8200},
                {"2027", 2880, 5320},
                {"2028", 1728, 3592},
                {"2029", 1036.8, 2555.2},
                {"2030", 1036.8, 1518.4},
                {"2031", 518.4, 1000}},
               1e-6);
  }
}

// ---- The schedule belongs to its inputs -----------------------------------------------

TEST_F(DepreciationModels, CopyPrintAndSaveNeedTheScheduleOfTheInputsShown) {
  // Four actions that all need a current schedule. Each is wrapped so that ErrorCode can run it
  // and report the code of any EDepreciation it throws.
  MacrsModel model(services);
  // The copied text is discarded; only whether producing it throws matters here.
  const std::function<void()> copy = [&] { static_cast<void>(model.CopyText()); };
  const std::function<void()> print = [&] {
    RecordingCanvas canvas;
    model.PrintReport(canvas, FontSpec{}, 8.5);
  };
  const std::function<void()> lines = [&] { static_cast<void>(model.ReportLines()); };
  // The target file must never appear, because every save below is refused before anything is
  // written.
  const std::function<void()> save = [&] {
    model.SaveToFile(std::filesystem::temp_directory_path() / "never_written.mac");
  };
  for (const std::function<void()>& action : {copy, print, lines, save}) {
    // Before any Calc there is no schedule, and each of the four actions refuses with 303. The
    // checks after Calc read 0 as no error.
    EXPECT_EQ(ErrorCode<EDepreciation>(action), 303);
  }
  EXPECT_EQ(DepreciationErrors().Message(303), "Depreciation is not calculated.");

  // Baseline inputs and a Calc make the schedule current, so copying and printing then succeed.
  Enter(model, {});
  model.Calculate();
  EXPECT_EQ(ErrorCode<EDepreciation>(copy), 0);
  EXPECT_EQ(ErrorCode<EDepreciation>(print), 0);

  // An input typed after Calc: the schedule shown is of other inputs.
  model.Calculation.SetReal(mf::BookValue, 12000);
  // HasSchedule follows the values on the page: changing one input is enough to make the existing
  // rows stale.
  EXPECT_FALSE(model.HasSchedule());
  for (const std::function<void()>& action : {copy, print, lines, save}) {
    EXPECT_EQ(ErrorCode<EDepreciation>(action), 303);
  }
  // Typed back, the schedule is theirs again.
  model.Calculation.SetReal(mf::BookValue, 10000);
  // Typing the old value back makes the same rows current again. The schedule is therefore matched
  // against the input values, not cleared by the edit.
  EXPECT_TRUE(model.HasSchedule());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / "never_written.mac"));
}

TEST_F(DepreciationModels, AFailedCalcLeavesThePageAsTypedAndNoSchedule) {
  MacrsModel model(services);
  // A successful qualified Calc first, so that there is a note and a schedule for the failure to
  // remove.
  Enter(model, {.qualified = true});
  model.Calculate();
  ASSERT_FALSE(model.Calculation.Text(mf::QualifiedAmount).empty());

  // A section 179 deduction above the basis: 308.
  model.Calculation.SetReal(mf::Section179, 20000);
  // A copy of the record as typed, taken before the failing Calc, to compare field by field
  // afterwards.
  const CalculationRecord typed = model.Calculation;
  // A section 179 deduction of 20,000 on a 10,000 basis is refused with 308. The rows, the
  // schedule and the allowance must all be empty afterwards.
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { model.Calculate(); }), 308);
  EXPECT_TRUE(model.Rows().empty());
  EXPECT_FALSE(model.HasSchedule());
  EXPECT_EQ(model.SpecialAllowance(), 0);
  // Every input as typed; the note of the earlier Calc is gone with its schedule.
  for (std::size_t i = 0; i < typed.Size(); ++i) {
    if (typed.Fields()[i].id != mf::QualifiedAmount) {
      EXPECT_EQ(model.Calculation.Value(i), typed.Value(i)) << typed.Fields()[i].id;
    }
  }
  EXPECT_EQ(model.Calculation.Text(mf::QualifiedAmount), "");
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { static_cast<void>(model.CopyText()); }), 303);
}

TEST_F(DepreciationModels, TheEquationsErrorsReachThePage) {
  // One bad input per case: a name for the trace, the change to make on the page, and the code
  // Calc must throw.
  struct Case {
    const char* name;
    std::function<void(CalculationRecord&)> type;
    int code;
  };
  {
    StraightLineModel model(services);
    const Case cases[] = {
        {"no life", [](CalculationRecord& r) { r.SetReal(bf::RecoveryPeriod, 0); }, 301},
        {"salvage above book", [](CalculationRecord& r) { r.SetReal(bf::SalvageValue, 20000); }, 302},
        {"life of 5.3 years", [](CalculationRecord& r) { r.SetReal(bf::RecoveryPeriod, 5.3); }, 304},
        {"no business use", [](CalculationRecord& r) { r.SetInteger(bf::BusinessUsePct, 0); }, 305},
        {"business use above 100", [](CalculationRecord& r) { r.SetInteger(bf::BusinessUsePct, 101); }, 305},
    };
    // Each case re-enters the valid inputs first, so that only its own change makes Calc fail.
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EnterBookValue(model, 10000, 1000, 5, DateFromDMY(1, 1, 2026));
      c.type(model.Calculation);
      EXPECT_EQ(ErrorCode<EDepreciation>([&] { model.Calculate(); }), c.code);
      EXPECT_TRUE(model.Rows().empty());
    }
    // 5.5 years is a half year: accepted.
    EnterBookValue(model, 10000, 1000, 5.5, DateFromDMY(1, 1, 2026));
    EXPECT_EQ(ErrorCode<EDepreciation>([&] { model.Calculate(); }), 0);
  }
  {
    DecliningBalanceModel model(services);
    // An acceleration of 99 % is refused with 306, while 100 % below gives a schedule.
    EnterDecliningBalance(model, 10000, 1000, 5, 99, DateFromDMY(1, 1, 2026));
    EXPECT_EQ(ErrorCode<EDepreciation>([&] { model.Calculate(); }), 306);
    // 100 % acceleration: straight line over the life left from the second year.
    EnterDecliningBalance(model, 10000, 1000, 5, 100, DateFromDMY(1, 1, 2026));
    model.Calculate();
    // At 100 % the rate is 20 %: 9,000 × 0.2 = 1,800. Next year 7,200 × 0.2 = 1,440 is less than
    // 7,200 / 4 = 1,800, so straight line takes over.
    ExpectRows(model.Rows(),
               {{"2026", 1800, 8200},
                {"2027", 1800, 6400},
                {"2028", 1800, 4600},
                {"2029", 1800, 2800},
                {"2030", 1800, 1000}},
               1e-6);
  }
  {
    MacrsModel model(services);
    const Case cases[] = {
        {"recovery period 0", [](CalculationRecord& r) { r.SetReal(mf::RecoveryPeriod, 0); }, 304},
        {"business use 0", [](CalculationRecord& r) { r.SetInteger(mf::BusinessUsePct, 0); }, 305},
        {"179 with half business use",
         [](CalculationRecord& r) {
           r.SetInteger(mf::BusinessUsePct, 50);
           r.SetReal(mf::Section179, 100);
         },
         313},
        {"allowance before 12 September 2001",
         [](CalculationRecord& r) {
           r.SetFlag(mf::Qualified, true);
           r.SetDate(mf::DateInService, DateFromDMY(11, 9, 2001));
         },
         314},
        {"electric automobile on 5 August 1997",
         [](CalculationRecord& r) {
           r.SetFlag(mf::Auto, true);
           r.SetFlag(mf::ElectricAuto, true);
           r.SetDate(mf::DateInService, DateFromDMY(5, 8, 1997));
         },
         310},
        {"a date the calendar does not have", [](CalculationRecord& r) { r.SetDate(mf::DateInService, -5); },
         316},
    };
    // Enter resets every MACRS input each time, so each case starts from the valid baseline.
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Enter(model, {});
      c.type(model.Calculation);
      EXPECT_EQ(ErrorCode<EDepreciation>([&] { model.Calculate(); }), c.code);
      EXPECT_TRUE(model.Rows().empty());
    }
  }
}

// ---- Guards of the page's values ---------------------------------------------------------

TEST_F(DepreciationModels, ValuesTheFieldsCannotHoldGetANumberedError) {
  {
    // A percentage outside 16 bits (a damaged global default, say) is not
    // cut to another percentage.
    DecliningBalanceModel model(services);
    // 65,636 − 65,536 = 100. Cut to 16 bits it would read as a valid 100 %, so the value must be
    // refused instead. The message names the field by its label.
    EnterDecliningBalance(model, 10000, 1000, 5, 65636, DateFromDMY(1, 1, 2026));
    try {
      model.Calculate();
      ADD_FAILURE() << "no error";
    } catch (const EDepreciation& e) {
      EXPECT_EQ(e.Code(), 320);
      EXPECT_EQ(std::string(e.what()),
                "Value is out of range.\r\rThe field \"Acceleration Percentage? (%):\" can't hold it.");
    }
    EXPECT_TRUE(model.Rows().empty());
  }
  {
    // An amount wider than the money field, and one that is no number.
    MacrsModel model(services);
    // The cost is wider than the money field and is refused with 320, like the other values the
    // page cannot hold.
    Enter(model, {.cost = 5e12});
    EXPECT_EQ(ErrorCode<EDepreciation>([&] { model.Calculate(); }), 320);
    Enter(model, {});
    // SetReal is bypassed: the NaN is written straight into the field's value to reach the guard.
    model.Calculation.Value(model.Calculation.IndexOf(mf::BookValue)).number = std::nan("");
    EXPECT_EQ(ErrorCode<EDepreciation>([&] { model.Calculate(); }), 320);
    Enter(model, {});
    // A Method choice of 3 is refused with the same code.
    model.Calculation.SetChoice(mf::Method, 3);
    EXPECT_EQ(ErrorCode<EDepreciation>([&] { model.Calculate(); }), 320);
  }
  {
    // Each typed value fits, but the first year's deduction of a book value
    // of 999,999,999.99 down to a salvage value as far below zero does not
    // fit the schedule's money columns.
    StraightLineModel model(services);
    // Both amounts fit their fields, but over a one-year life the deduction is 999,999,999.99 +
    // 999,999,999.99 = 1,999,999,999.98. That does not fit the schedule columns, so the whole
    // schedule is refused.
    EnterBookValue(model, 999999999.99, -999999999.99, 1, DateFromDMY(1, 1, 2026));
    try {
      model.Calculate();
      ADD_FAILURE() << "no error";
    } catch (const EDepreciation& e) {
      EXPECT_EQ(e.Code(), 320);
      EXPECT_EQ(std::string(e.what()),
                "Value is out of range.\r\rA schedule amount is wider than the schedule's columns.");
    }
    EXPECT_TRUE(model.Rows().empty());
  }
}

TEST_F(DepreciationModels, AnAssetNameLongerThanItsFieldIsRefused) {
  MacrsModel macrs(services);
  Enter(macrs, {});
  // Forty characters is the MACRS limit: 40 passes, and 41 gives 319 with the limit in the
  // message.
  macrs.Calculation.SetText(mf::Asset, std::string(40, 'x'));
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { macrs.Calculate(); }), 0);
  macrs.Calculation.SetText(mf::Asset, std::string(41, 'x'));
  try {
    macrs.Calculate();
    ADD_FAILURE() << "no error";
  } catch (const EDepreciation& e) {
    EXPECT_EQ(e.Code(), 319);
    EXPECT_EQ(std::string(e.what()), "Asset name is too long.\r\rIt can have at most 40 characters.");
  }
  // Characters, not bytes: forty accented letters fit.
  std::string accented;
  for (int k = 0; k < 40; ++k) {
    accented += "\u00e9";
  }
  macrs.Calculation.SetText(mf::Asset, accented);
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { macrs.Calculate(); }), 0);

  DecliningBalanceModel dec(services);
  EnterDecliningBalance(dec, 10000, 1000, 5, 200, DateFromDMY(1, 1, 2026));
  // The declining-balance asset field is narrower: 15 characters pass, 16 give 319.
  dec.Calculation.SetText(df::Asset, std::string(15, 'x'));
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { dec.Calculate(); }), 0);
  dec.Calculation.SetText(df::Asset, std::string(16, 'x'));
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { dec.Calculate(); }), 319);
}

// ---- Automobiles ---------------------------------------------------------------------------

TEST_F(DepreciationModels, TheAutoAndElectricCheckBoxesMoveTogether) {
  MacrsModel model(services);
  CalculationRecord& r = model.Calculation;
  // Each of the two flags names the other as its linked field.
  EXPECT_EQ(model.LinkedFields(mf::Auto), std::vector<std::string_view>{mf::ElectricAuto});
  EXPECT_EQ(model.LinkedFields(mf::ElectricAuto), std::vector<std::string_view>{mf::Auto});

  // Checking the electric flag checks the automobile flag.
  r.SetFlag(mf::ElectricAuto, true);
  // The flag is set first and FieldChanged is called next, which is what moves the partner.
  // FieldChanged returns an empty string for these changes.
  EXPECT_EQ(model.FieldChanged(mf::ElectricAuto), "");
  EXPECT_TRUE(r.Flag(mf::Auto));
  // Unchecking the automobile clears the electric flag.
  r.SetFlag(mf::Auto, false);
  EXPECT_EQ(model.FieldChanged(mf::Auto), "");
  EXPECT_FALSE(r.Flag(mf::ElectricAuto));
  // Checking the automobile alone leaves the electric flag off.
  r.SetFlag(mf::Auto, true);
  // Checking the automobile flag alone does not turn electric on. The link only forces auto on
  // with electric, and electric off with auto.
  model.FieldChanged(mf::Auto);
  EXPECT_FALSE(r.Flag(mf::ElectricAuto));
}

// The limits of the automobile schedule come from the shipped auto.bin; the
// expected deductions are built from the same tables, never typed here.
TEST_F(DepreciationModels, AutomobileScheduleUsesTheLimitsOfItsYear) {
  const MacrsEquation tables(kBuildData);
  // Without the generated file there is nothing to compare against, so the test stops here with a
  // message naming the expected path.
  ASSERT_TRUE(tables.TablesLoaded()) << "the build generates " << (kBuildData / "auto.bin");
  MacrsModel model(services, tables);
  // The last passenger row gives the year, from column 0, and the limits. Columns 2, 3 and 4 are
  // compared below with the second year, the third year and every later year.
  const int year = static_cast<int>(tables.Tables().PassengerLimits.back()[0]);
  const DepreciationLimitRow& limits = tables.Tables().PassengerLimits.back();
  const double firstYearNoAllowance = tables.Tables().PassengerFirstYearNoBonus.back()[1];

  // A car far above the limits: every year is held to its limit until the
  // basis is used up, past the recovery period.
  const double cost = 200000;
  // At 200,000 the car sits far above every limit, so each year is capped. The schedule then runs
  // past six rows until the basis is gone.
  Enter(model, {.cost = cost, .inService = DateFromDMY(1, 3, year), .isAuto = true});
  model.Calculate();
  const DepreciationRows& rows = model.Rows();
  ASSERT_GT(rows.size(), 6u);
  EXPECT_DOUBLE_EQ(rows[0].Depreciation, firstYearNoAllowance);
  EXPECT_DOUBLE_EQ(rows[1].Depreciation, limits[2]);
  EXPECT_DOUBLE_EQ(rows[2].Depreciation, limits[3]);
  // Rows from the fourth up to, but not including, the last are held to the later-years limit. The
  // last row takes only what remains.
  for (std::size_t i = 3; i + 1 < rows.size(); ++i) {
    EXPECT_DOUBLE_EQ(rows[i].Depreciation, limits[4]) << "row " << i + 1;
  }
  EXPECT_NEAR(rows.back().AdjustedBasis, 0, 1e-6);
  double total = 0;
  for (const DepreciationRow& row : rows) {
    total += row.Depreciation;
  }
  EXPECT_NEAR(total, cost, 1e-6);

  // Electric: the electric rows of the same year.
  Enter(model, {.cost = cost, .inService = DateFromDMY(1, 3, year), .isAuto = true, .electric = true});
  model.Calculate();
  EXPECT_DOUBLE_EQ(model.Rows()[1].Depreciation, tables.Tables().ElectricLimits.back()[2]);
}

TEST_F(DepreciationModels, AnAutomobileWithoutLimitsForItsYearIsNotComputed) {
  const MacrsEquation tables(kBuildData);
  ASSERT_TRUE(tables.TablesLoaded());
  MacrsModel model(services, tables);
  // The extremes start at 9999 and 0 so that the first row read replaces both. The loop finds the
  // span of years the passenger table covers.
  int first = 9999;
  int last = 0;
  for (const DepreciationLimitRow& row : tables.Tables().PassengerLimits) {
    first = std::min(first, static_cast<int>(row[0]));
    last = std::max(last, static_cast<int>(row[0]));
  }
  // One year before and one year after that span; both must give 318, with a message that states
  // the span and the year entered.
  for (const int year : {first - 1, last + 1}) {
    SCOPED_TRACE(year);
    Enter(model, {.inService = DateFromDMY(1, 6, year), .isAuto = true});
    try {
      model.Calculate();
      ADD_FAILURE() << "no error";
    } catch (const EDepreciation& e) {
      EXPECT_EQ(e.Code(), 318);
      EXPECT_EQ(std::string(e.what()),
                "auto.bin has no automobile depreciation limits for the year placed in service.\r\r"
                "It holds the automobile limits of the years " +
                    std::to_string(first) + " to " + std::to_string(last) +
                    "; the asset was placed in service in " + std::to_string(year) + ".");
    }
    EXPECT_TRUE(model.Rows().empty());
  }
  // An electric automobile of the years of the higher electric limits.
  Enter(model, {.inService = DateFromDMY(1, 6, 2005), .isAuto = true, .electric = true});
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { model.Calculate(); }), 318);
  // The same car not as an automobile: the standard schedule needs no limits.
  model.Calculation.SetFlag(mf::Auto, false);
  model.FieldChanged(mf::Auto);
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { model.Calculate(); }), 0);
}

TEST_F(DepreciationModels, AnAutomobileWithoutAutoBinIsRefused) {
  // An equation built with no folder loads no tables, so any automobile is refused with 311.
  MacrsModel model(services, MacrsEquation());
  Enter(model, {.isAuto = true});
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { model.Calculate(); }), 311);
  EXPECT_TRUE(model.Rows().empty());
  // The shipped folder without auto.bin gives the same.
  const auto empty = std::filesystem::temp_directory_path() / "quandrel-no-auto-bin";
  std::filesystem::create_directories(empty);
  // The shipped folder is pointed at an empty directory only while the model is built and restored
  // right after. TablesLoaded is still false afterwards, so the model keeps the equation it made
  // at construction.
  SetShippedDataFolder(empty);
  MacrsModel shipped(services);
  SetShippedDataFolder({});
  EXPECT_FALSE(shipped.Equation().TablesLoaded());
  Enter(shipped, {.isAuto = true});
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { shipped.Calculate(); }), 311);
  std::filesystem::remove_all(empty);
}

// ---- Clipboard text ------------------------------------------------------------------------

TEST_F(DepreciationModels, MacrsCopyTextWithoutTheAllowance) {
  MacrsModel model(services);
  model.SetTitle("MACRS Depreciation Calculator 1");
  Enter(model, {});
  model.Calculate();
  // Labels and values are padded into a fixed width. Without the allowance the text still ends
  // with an empty line and a line of spaces where the note would go.
  EXPECT_EQ(model.CopyText(),
            "MACRS Depreciation Calculator 1\r\n"
            "\r\n"
            "Asset?:                   Business Car #1\r\n"
            "Book Value?:                   $10,000.00\r\n"
            "Placed Into Service?:          01/01/2026\r\n"
            "Recovery Period? (Yrs):              5.00\r\n"
            "179 Deduction?:                      0.00\r\n"
            "Depreciation Method?:             200% DB\r\n"
            "IRS Convention?:                Half Year\r\n"
            "Business Use? (%):                    100\r\n"
            "Qualified or Liberty Zone Asset?:      No\r\n"
            "Listed?:                               No\r\n"
            "Is Asset an Auto?:                     No\r\n"
            "Is Asset Electric Auto?:               No\r\n"
            "\r\n"
            "Depreciation Schedule\r\n"
            "\r\n"
            "Year           Depreciation   Adjusted Basis\r\n"
            "\r\n"
            "2026              $2,000.00        $8,000.00\r\n"
            "2027              $3,200.00        $4,800.00\r\n"
            "2028              $1,920.00        $2,880.00\r\n"
            "2029              $1,152.00        $1,728.00\r\n"
            "2030              $1,152.00          $576.00\r\n"
            "2031                $576.00            $0.00\r\n"
            "\r\n"
            "                                            \r\n");
}

TEST_F(DepreciationModels, MacrsCopyTextEndsWithTheAllowanceNote) {
  MacrsModel model(services);
  model.SetTitle("MACRS Depreciation Calculator 1");
  Enter(model, {.qualified = true});
  model.Calculate();
  const std::string text = model.CopyText();
  // With the allowance, the note replaces that padded line at the very end of the text.
  const std::string ending =
      "\r\n\r\nA $3,000.00 special depreciation allowance is included in the first year.\r\n";
  ASSERT_GE(text.size(), ending.size());
  EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
  // The copy's label reads "Asset" where the stored value below is named "Property".
  EXPECT_NE(text.find("Qualified or Liberty Zone Asset?:     Yes\r\n"), std::string::npos);
}

TEST_F(DepreciationModels, StraightLineCopyTextGoesOnToTheScheduleAfterTheDate) {
  StraightLineModel model(services);
  model.SetTitle("Straight Line Depreciation Calculator 1");
  EnterBookValue(model, 10000, 1000, 5, DateFromDMY(1, 1, 2026));
  model.Calculate();
  // The straight-line text has no empty line between the date and the schedule heading, unlike
  // MACRS and declining balance.
  EXPECT_EQ(model.CopyText(),
            "Straight Line Depreciation Calculator 1\r\n"
            "\r\n"
            "Asset?:                      Delivery Van\r\n"
            "Book Value?:                   $10,000.00\r\n"
            "Salvage Value?:                 $1,000.00\r\n"
            "Recovery Period? (Yrs.):             5.00\r\n"
            "Business Use? (%):                    100\r\n"
            "Placed Into Service?:          01/01/2026\r\n"
            "Depreciation Schedule\r\n"
            "\r\n"
            "Year           Depreciation   Adjusted Basis\r\n"
            "\r\n"
            "2026              $1,800.00        $8,200.00\r\n"
            "2027              $1,800.00        $6,400.00\r\n"
            "2028              $1,800.00        $4,600.00\r\n"
            "2029              $1,800.00        $2,800.00\r\n"
            "2030              $1,800.00        $1,000.00\r\n");
}

TEST_F(DepreciationModels, SumOfYearsCopyTextUsesItsOwnLabels) {
  SumOfYearsModel model(services);
  model.SetTitle("Sum-of-Years Depreciation Calculator 1");
  EnterBookValue(model, 10000, 1000, 5, DateFromDMY(1, 1, 2026));
  model.Calculate();
  const std::string text = model.CopyText();
  // Sum of years shares the book-value fields but uses its own label "(Yrs)" without a dot. Only
  // these lines are checked, not the whole text.
  EXPECT_NE(text.find("\r\nRecovery Period? (Yrs):              5.00\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n2026              $3,000.00        $7,000.00\r\n"), std::string::npos);
  EXPECT_NE(text.find("01/01/2026\r\nDepreciation Schedule\r\n\r\n"), std::string::npos);
}

TEST_F(DepreciationModels, DecliningBalanceCopyTextListsTheAssetFirst) {
  DecliningBalanceModel model(services);
  model.SetTitle("Declining Balance Depreciation Calculator 1");
  EnterDecliningBalance(model, 10000, 1000, 5, 200, DateFromDMY(1, 7, 2026));
  model.Calculate();
  // Declining balance pads its labels and values to a wider line than the other three, with the
  // asset listed first.
  EXPECT_EQ(model.CopyText(),
            "Declining Balance Depreciation Calculator 1\r\n"
            "\r\n"
            "Asset?:                                   Lathe\r\n"
            "Book Value?:                         $10,000.00\r\n"
            "Salvage Value?:                       $1,000.00\r\n"
            "Recovery Period? (Yrs.):                   5.00\r\n"
            "Acceleration Percentage? (%):               200\r\n"
            "Placed Into Service?:                07/01/2026\r\n"
            "\r\n"
            "Depreciation Schedule\r\n"
            "\r\n"
            "Year           Depreciation   Adjusted Basis\r\n"
            "\r\n"
            "2026              $1,800.00        $8,200.00\r\n"
            "2027              $2,880.00        $5,320.00\r\n"
            "2028              $1,728.00        $3,592.00\r\n"
            "2029              $1,036.80        $2,555.20\r\n"
            "2030              $1,036.80        $1,518.40\r\n"
            "2031                $518.40        $1,000.00\r\n");
}

// ---- Printed report ----------------------------------------------------------------------

// The texts of the report's schedule rows: lines whose first text is a year.
struct PrintedSchedule {
  // Number of pages the canvas recorded.
  int pages = 0;
  std::vector<RecordedText> years;  // every year text printed, in order
};

// Sets the margins of the depreciation report setup, then prints on an 8.5-inch-wide page. Only
// year cells are kept: non-bold texts exactly 5 characters long whose first non-space character is
// a digit.
PrintedSchedule Print(const CalculatorModel& model, RecordingCanvas& canvas) {
  canvas.SetMargins(*SetupFor(ReportKind::Depreciation).margins);
  model.PrintReport(canvas, FontSpec{}, 8.5);
  PrintedSchedule printed;
  printed.pages = canvas.Pages();
  for (const RecordedText& text : canvas.Texts()) {
    const auto first = text.text.find_first_not_of(' ');
    // The length test leaves out the 13-character amounts. The bold test leaves out the " Year"
    // heading, which is also 5 characters long.
    if (!text.font.bold && first != std::string::npos && text.text.size() == 5 &&
        std::isdigit(static_cast<unsigned char>(text.text[first]))) {
      printed.years.push_back(text);
    }
  }
  return printed;
}

TEST_F(DepreciationModels, ReportOfFortyRowsPrintsTwoGroupsOfTwentyLinesOnOnePage) {
  MacrsModel model(services);
  model.SetTitle("MACRS Depreciation Calculator 1");
  // The same 39-year mid-month asset as above, giving 40 rows.
  Enter(model, {.cost = 390000,
                .period = 39,
                .method = depmethod::StraightLine,
                .convention = irsconvention::MidMonth});
  model.Calculate();
  RecordingCanvas canvas;
  const PrintedSchedule printed = Print(model, canvas);
  EXPECT_EQ(printed.pages, 1);
  ASSERT_EQ(printed.years.size(), 40u);
  // Two groups: gap (8.5 - 0.2 - 7) / 3; rows left to right, then down.
  const double gap = (8.5 - 0.2 - 2 * 3.5) / 3;
  std::set<double> tops;
  for (std::size_t i = 0; i < printed.years.size(); ++i) {
    const RecordedText& year = printed.years[i];
    EXPECT_EQ(year.text, FormatLine("%5s", {std::to_string(2026 + i)}, LocaleFacts::UnitedStates()));
    // Even rows go in the left group and odd rows in the right; each pair shares one line. Forty
    // rows therefore make 20 distinct tops.
    EXPECT_NEAR(year.x, i % 2 == 0 ? gap : gap + (gap + 3.5), 1e-9) << i;
    tops.insert(year.top);
    if (i % 2 == 1) {
      EXPECT_EQ(year.top, printed.years[i - 1].top);
    }
  }
  EXPECT_EQ(tops.size(), 20u);

  // The title and the heading in bold, centred at 4.25 inches.
  const RecordedText* title = canvas.Find("MACRS Depreciation Calculator 1");
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->font.bold);
  // Centred means the middle of the text, x + width / 2, lies at 8.5 / 2 = 4.25. The top equals
  // the 1-inch top margin.
  EXPECT_NEAR(title->x + title->width / 2, 4.25, 1e-9);
  EXPECT_NEAR(title->top, 1.0, 1e-9);
  const RecordedText* heading = canvas.Find("Depreciation Schedule");
  ASSERT_NE(heading, nullptr);
  EXPECT_TRUE(heading->font.bold);
  EXPECT_NEAR(heading->x + heading->width / 2, 4.25, 1e-9);
  // Title, two empty lines, twelve inputs, two empty lines, the heading.
  EXPECT_NEAR(heading->top - title->top, 17 * kLineHeight, 1e-9);

  // In a group each amount begins 0.15 inch after the text before it.
  const std::vector<RecordedText> first = canvas.Line(1, printed.years[0].top);
  ASSERT_EQ(first.size(), 6u);
  EXPECT_NEAR(first[1].x, first[0].Right() + 0.15, 1e-9);
  EXPECT_NEAR(first[2].x, first[1].Right() + 0.15, 1e-9);
  EXPECT_EQ(first[1].text, FormatLine("%13.2m", {model.Rows()[0].Depreciation}, LocaleFacts::UnitedStates()));
  // The headings of both groups, bold, on the line above the first row.
  const std::vector<RecordedText> headings = canvas.Line(1, printed.years[0].top - kLineHeight);
  ASSERT_EQ(headings.size(), 6u);
  EXPECT_EQ(headings[0].text, " Year");
  EXPECT_EQ(headings[1].text, " Depreciation");
  EXPECT_EQ(headings[2].text, "Adjusted Basis");
  EXPECT_TRUE(headings[0].font.bold);
  EXPECT_NEAR(headings[3].x, gap + (gap + 3.5), 1e-9);
}

TEST_F(DepreciationModels, ReportOfThirtySixRowsPrintsOneGroup) {
  StraightLineModel model(services);
  // A 36-year straight-line life from January gives 36 rows, which the report prints in a single
  // group.
  EnterBookValue(model, 36000, 0, 36, DateFromDMY(1, 1, 2026));
  model.Calculate();
  ASSERT_EQ(model.Rows().size(), 36u);
  RecordingCanvas canvas;
  const PrintedSchedule printed = Print(model, canvas);
  EXPECT_EQ(printed.pages, 1);
  ASSERT_EQ(printed.years.size(), 36u);
  // One group leaves (8.3 − 3.5) / 2 = 2.4 inches each side, so every year starts at x = 2.4.
  const double gap = (8.5 - 0.2 - 3.5) / 2;
  for (const RecordedText& year : printed.years) {
    EXPECT_NEAR(year.x, gap, 1e-9);
  }
}

TEST_F(DepreciationModels, ReportRunsOnToNewPagesWithTheHeadingsRepeated) {
  StraightLineModel model(services);
  // 80 rows need more lines than one page holds, so the report continues on a second page.
  EnterBookValue(model, 80000, 0, 80, DateFromDMY(1, 1, 2026));
  model.Calculate();
  ASSERT_EQ(model.Rows().size(), 80u);
  RecordingCanvas canvas;
  const PrintedSchedule printed = Print(model, canvas);
  EXPECT_EQ(printed.pages, 2);
  ASSERT_EQ(printed.years.size(), 80u);
  // 37 schedule lines of two rows on the first page, the 3 left on the next.
  std::size_t onFirst = 0;
  for (const RecordedText& year : printed.years) {
    onFirst += year.page == 1 ? 1 : 0;
  }
  // The first page holds 37 lines of two rows, 74 rows. The remaining 6 go on page 2 as 3 lines.
  EXPECT_EQ(onFirst, 74u);
  // The second page starts with the headings at its top margin, then the rows.
  const std::vector<RecordedText> headings = canvas.Line(2, 1.0);
  ASSERT_EQ(headings.size(), 6u);
  EXPECT_EQ(headings[0].text, " Year");
  EXPECT_TRUE(headings[0].font.bold);
  // The first row on page 2 sits one line below the repeated headings.
  EXPECT_NEAR(printed.years[74].top, 1.0 + kLineHeight, 1e-9);
  // Nothing below the bottom margin.
  for (const RecordedText& text : canvas.Texts()) {
    // The page is 11 inches high with a 1-inch bottom margin, so no text may extend past 10
    // inches.
    EXPECT_LE(text.top + kLineHeight, 11.0 - 1.0 + 1e-9) << text.text;
  }
}

TEST_F(DepreciationModels, ReportEndsWithTheWholeAllowanceNote) {
  MacrsModel model(services);
  // 30 % of 999,999,999.97 is 299,999,999.991, which the note shows as $299,999,999.99. That makes
  // a note long enough to wrap.
  Enter(model, {.cost = 999999999.97, .qualified = true});
  model.Calculate();
  RecordingCanvas canvas;
  Print(model, canvas);
  // Wrapped at 42 characters; every line of it is printed, in the label column.
  const std::string note = model.Calculation.Text(mf::QualifiedAmount);
  const std::vector<std::string> lines = WrapWords(note, 42);
  ASSERT_EQ(lines.size(), 2u);
  std::string joined;
  // The wrapped lines start in the label column: half the page width, less the width of the label
  // column, plus the tab's inner margin.
  const double column = 8.5 / 2 - LabelColumnWidth(10) + kTabInnerMargin;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 42u);
    // Each line is found padded to 50 characters, the form in which it is printed.
    const RecordedText* printed = canvas.Find(FormatLine("%-50s", {line}, LocaleFacts::UnitedStates()));
    ASSERT_NE(printed, nullptr) << line;
    EXPECT_NEAR(printed->x, column, 1e-9);
    joined += (joined.empty() ? "" : " ") + line;
  }
  // The lines joined back with single spaces must equal the note exactly, so no word was dropped
  // or split.
  EXPECT_EQ(joined, note);
  EXPECT_EQ(note, "A $299,999,999.99 special depreciation allowance is included in the first year.");
}

TEST(DepreciationWrap, WordsWrapWithinTheWidth) {
  EXPECT_EQ(WrapWords("aa bb cc", 5), (std::vector<std::string>{"aa bb", "cc"}));
  // A word longer than the width is kept whole on a line of its own. Empty text gives no lines at
  // all.
  EXPECT_EQ(WrapWords("averyverylongword x", 5), (std::vector<std::string>{"averyverylongword", "x"}));
  EXPECT_EQ(WrapWords("", 5), std::vector<std::string>{});
  // Characters, not bytes.
  EXPECT_EQ(WrapWords("\u20ac\u20ac\u20ac\u20ac x", 6),
            (std::vector<std::string>{"\u20ac\u20ac\u20ac\u20ac x"}));
}

// ---- Defaults, opening rules and stored values -------------------------------------------------

TEST_F(DepreciationModels, PublishersValues) {
  MacrsModel macrs(services);
  const CalculationRecord& m = macrs.Calculation;
  EXPECT_EQ(m.Text(mf::Asset), "Business Car #1");
  EXPECT_EQ(m.Integer(mf::BusinessUsePct), 100);
  // Book value and recovery period start at 0, while business use on the page starts at 100.
  EXPECT_EQ(m.Real(mf::BookValue), 0);
  EXPECT_EQ(m.Date(mf::DateInService), DateFromDMY(1, 1, 2026));
  EXPECT_EQ(m.Real(mf::RecoveryPeriod), 0);
  EXPECT_EQ(m.ChoiceText(mf::Method), "200% DB");
  EXPECT_EQ(m.ChoiceText(mf::Convention), "Half Year");
  for (std::string_view flag : {mf::Qualified, mf::Listed, mf::Auto, mf::ElectricAuto}) {
    EXPECT_FALSE(m.Flag(flag)) << flag;
  }
  const CalculationRecord& local = macrs.Options.localDefaults;
  // The local default for business use starts at 0, unlike the page's 100.
  EXPECT_EQ(local.Integer(macrs_default::BusinessUsePct), 0);
  EXPECT_EQ(local.ChoiceText(macrs_default::Method), "200% DB");
  EXPECT_EQ(local.ChoiceText(macrs_default::Convention), "Half Year");
  EXPECT_EQ(macrs.Options.openWith, OpenWith::LastEntered);
  EXPECT_EQ(macrs.Options.defaultsFrom, DefaultsFrom::Publisher);

  StraightLineModel sl(services);
  EXPECT_EQ(sl.Calculation.Text(bf::Asset), "");
  EXPECT_EQ(sl.Calculation.Integer(bf::BusinessUsePct), 0);
  EXPECT_EQ(sl.Options.localDefaults.Integer(bf::DefaultBusinessUsePct), 0);

  DecliningBalanceModel dec(services);
  // The declining-balance asset starts as a single space, while straight line starts empty.
  EXPECT_EQ(dec.Calculation.Text(df::Asset), " ");
  EXPECT_EQ(dec.Calculation.Integer(df::AccelerationPct), 0);

  // Reset brings them back, and no schedule.
  Enter(macrs, {});
  macrs.Calculation.SetText(mf::Asset, "Forklift");
  macrs.Calculate();
  // Reset restores the publisher's values over the typed asset name and drops the schedule from
  // the earlier Calc.
  macrs.Reset();
  EXPECT_EQ(macrs.Calculation.Text(mf::Asset), "Business Car #1");
  EXPECT_TRUE(macrs.Rows().empty());
}

TEST_F(DepreciationModels, LocalDefaultsIncludeTheFourFlags) {
  MacrsModel model(services);
  CalculationRecord& local = model.Options.localDefaults;
  local.SetInteger(macrs_default::BusinessUsePct, 80);
  local.SetChoice(macrs_default::Method, depmethod::DB150);
  local.SetChoice(macrs_default::Convention, irsconvention::MidQuarter);
  local.SetFlag(macrs_default::Listed, true);
  // An electric automobile by default is an automobile.
  local.SetFlag(macrs_default::ElectricAuto, true);
  model.ApplyLocalDefaults();
  const CalculationRecord& r = model.Calculation;
  EXPECT_EQ(r.Integer(mf::BusinessUsePct), 80);
  EXPECT_EQ(r.Choice(mf::Method), depmethod::DB150);
  EXPECT_EQ(r.Choice(mf::Convention), irsconvention::MidQuarter);
  EXPECT_TRUE(r.Flag(mf::Listed));
  EXPECT_FALSE(r.Flag(mf::Qualified));
  EXPECT_TRUE(r.Flag(mf::ElectricAuto));
  EXPECT_TRUE(r.Flag(mf::Auto));
}

TEST_F(DepreciationModels, GlobalDefaults) {
  // Global settings sit in the fixture, and each model takes only its share: MACRS its use, method
  // and convention, sum of years its use, and declining balance its acceleration.
  fixture.settings.SetDefaultBusinessUse(75);
  fixture.settings.SetDefaultDepreciationMethod(depmethod::StraightLine);
  fixture.settings.SetDefaultIRSConvention(irsconvention::MidMonth);
  fixture.settings.SetDefaultAccelerationPercentage(150);
  MacrsModel macrs(services);
  macrs.ApplyGlobalDefaults();
  EXPECT_EQ(macrs.Calculation.Integer(mf::BusinessUsePct), 75);
  EXPECT_EQ(macrs.Calculation.Choice(mf::Method), depmethod::StraightLine);
  EXPECT_EQ(macrs.Calculation.Choice(mf::Convention), irsconvention::MidMonth);
  SumOfYearsModel soy(services);
  soy.ApplyGlobalDefaults();
  EXPECT_EQ(soy.Calculation.Integer(bf::BusinessUsePct), 75);
  DecliningBalanceModel dec(services);
  dec.ApplyGlobalDefaults();
  EXPECT_EQ(dec.Calculation.Integer(df::AccelerationPct), 150);
}

TEST_F(DepreciationModels, OnlyMacrsAndDecliningBalanceOpenFromAnotherWindowsCalc) {
  {
    MacrsModel first(services);
    Enter(first, {.cost = 4321, .qualified = true});
    first.Calculate();
    MacrsModel second(services);
    // The other window's record is passed in, so the inputs come from its Calc.
    second.ApplyOpeningRule(&first.Calculation);
    EXPECT_EQ(second.Calculation.Real(mf::BookValue), 4321);
    EXPECT_TRUE(second.Calculation.Flag(mf::Qualified));
    // Its own schedule, and note, come with its own Calc.
    EXPECT_EQ(second.Calculation.Text(mf::QualifiedAmount), "");
    EXPECT_FALSE(second.HasSchedule());
  }
  {
    DecliningBalanceModel first(services);
    EnterDecliningBalance(first, 4321, 0, 5, 200, DateFromDMY(1, 1, 2026));
    first.Calculate();
    DecliningBalanceModel second(services);
    second.ApplyOpeningRule(&first.Calculation);
    EXPECT_EQ(second.Calculation.Real(df::BookValue), 4321);
  }
  for (const bool sumOfYears : {false, true}) {
    SCOPED_TRACE(sumOfYears);
    std::unique_ptr<CalculatorModel> first =
        sumOfYears ? std::unique_ptr<CalculatorModel>(new SumOfYearsModel(services))
                   : std::unique_ptr<CalculatorModel>(new StraightLineModel(services));
    EnterBookValue(*first, 4321, 0, 5, DateFromDMY(1, 1, 2026));
    std::unique_ptr<CalculatorModel> second =
        sumOfYears ? std::unique_ptr<CalculatorModel>(new SumOfYearsModel(services))
                   : std::unique_ptr<CalculatorModel>(new StraightLineModel(services));
    // Straight line and sum of years do not take values from another window: the book value stays
    // at its publisher's 0.
    second->ApplyOpeningRule(&first->Calculation);
    EXPECT_EQ(second->Calculation.Real(bf::BookValue), 0);
  }
}

TEST_F(DepreciationModels, StoredValuesAreNamedByTheirLabels) {
  MacrsModel model(services);
  Enter(model, {.qualified = true, .isAuto = true});
  // Both the calculation and the local defaults hold Auto as true, so both stored forms can be
  // read back below.
  model.Options.localDefaults.SetFlag(macrs_default::Auto, true);
  model.SaveLastCalculation();
  model.SaveOptions();
  // Stored values go under one key per calculator, named by the window's title below the settings
  // root.
  const std::string key = std::string(kSettingsRootKey) + "\\MACRS Depreciation Calculator";
  const auto names = fixture.backend.ValueNames(key);
  // Value names are the field labels with their & accelerator marks. Defaults carry a "Default"
  // prefix, and the opening options are stored under their choice texts.
  for (const char* name : {"&Asset?:",
                           "Bus&iness Use? (%):",
                           "&Book Value?:",
                           "Placed I&nto Service?:",
                           "&Recovery Period? (Yrs):",
                           "&179 Deduction?:",
                           "&Depreciation Method?:",
                           "IRS Con&vention?:",
                           "Qualified or Liberty Zone Property?:",
                           "Listed?:",
                           "Is Asset an Auto?:",
                           "Is Asset Electric Auto?:",
                           "DefaultBus&iness Use? (%):",
                           "Default&Depreciation Method?:",
                           "DefaultIRS Con&vention?:",
                           "DefaultQualified or Liberty Zone Property?:",
                           "DefaultListed?:",
                           "DefaultIs Asset an Auto?:",
                           "DefaultIs Asset Electric Auto?:",
                           "DefaultLast entered calculation",
                           "DefaultDefaults",
                           "DefaultLocal",
                           "DefaultGlobal",
                           "DefaultPublisher's"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  // 12 inputs + 7 defaults + 5 option names = 24. Nothing else is stored under this key.
  EXPECT_EQ(names.size(), 24u);
  EXPECT_EQ(fixture.backend.ReadBoolean(key, "Is Asset an Auto?:"), true);
  EXPECT_EQ(fixture.backend.ReadBoolean(key, "DefaultIs Asset an Auto?:"), true);
  EXPECT_EQ(fixture.backend.ReadString(key, "&Asset?:"), "Business Car #1");

  // The other three under their own keys and labels.
  StraightLineModel sl(services);
  EnterBookValue(sl, 100, 0, 5, DateFromDMY(1, 1, 2026));
  sl.SaveLastCalculation();
  const std::string slKey = std::string(kSettingsRootKey) + "\\Straight Line Depreciation Calculator";
  // Each page places its & differently, so "Boo&k Value?:" here and "Book &Value?:" for sum of
  // years name different values.
  EXPECT_EQ(fixture.backend.ReadReal(slKey, "Boo&k Value?:"), 100);
  EXPECT_EQ(fixture.backend.ReadReal(slKey, "&Recovery Period? (Yrs.):"), 5);
  SumOfYearsModel soy(services);
  EnterBookValue(soy, 200, 0, 5, DateFromDMY(1, 1, 2026));
  soy.SaveLastCalculation();
  const std::string soyKey = std::string(kSettingsRootKey) + "\\Sum-of-Years Depreciation Calculator";
  EXPECT_EQ(fixture.backend.ReadReal(soyKey, "Book &Value?:"), 200);
  DecliningBalanceModel dec(services);
  EnterDecliningBalance(dec, 300, 0, 5, 200, DateFromDMY(1, 1, 2026));
  dec.SaveLastCalculation();
  const std::string decKey = std::string(kSettingsRootKey) + "\\Declining Balance Depreciation Calculator";
  // The acceleration is stored and read back as an integer, not a real.
  EXPECT_EQ(fixture.backend.ReadInteger(decKey, "Acceleration Percen&tage? (%):"), 200);
}

}  // namespace
}  // namespace quandrel
