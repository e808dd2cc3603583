// Writes the seed files of the loader fuzzers, made by the models themselves
// as a user would make them (entries typed, Calc pressed, Save), into
// <folder>/npv, <folder>/irr, <folder>/amo and the depreciation folders
// <folder>/mac, <folder>/sld, <folder>/sum and <folder>/dec. The older 1.0
// layouts of the cash-flow files and of the MACRS file, which no model
// writes any more, are written from their layouts. The output is the same on
// every run (today is fixed).
//
//   /tmp/build-fuzz/make_seed_corpus fuzz/corpus

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/advisors/break_even_model.h"
#include "core/business/gross_profit_model.h"
#include "core/business/purchasing_power_model.h"
#include "core/business/weighted_average_model.h"
#include "core/depreciation/declining_balance_model.h"
#include "core/depreciation/macrs_model.h"
#include "core/depreciation/straight_line_model.h"
#include "core/depreciation/sum_of_years_model.h"
#include "core/finance/irr_model.h"
#include "core/finance/npv_model.h"
#include "core/foundation/date_arithmetic.h"
#include "core/io/binary_writer.h"
#include "core/loans/amort_model.h"
#include "core/schedules/annuity_model.h"
#include "core/schedules/future_value_model.h"
#include "core/schedules/pv_series_model.h"
#include "fuzz_support.h"

namespace {

using namespace quandrel;
namespace nf = npv_field;
namespace rf = irr_field;
namespace af = amort_field;
namespace as = amort_setting;

// These are positions in the payment-frequency choice, as SetChoice takes them. fv_file_fuzzer
// passes the same 7 for quarterly.
constexpr int kMonthly = 5;
constexpr int kQuarterly = 7;
constexpr int kAnnually = 9;

// The arguments run month, day, year, the reverse of DateFromDMY's order, so Day(2, 29, 2028) is
// 29 February 2028.
DayNumber Day(int month, int day, int year) {
  return DateFromDMY(day, month, year);
}

// Calc as the window runs it; a calculation error still leaves a model that
// saves (the totals are kept), which is a file a user can make too.
void Calculate(CalculatorModel& model) {
  try {
    model.Calculate();
  } catch (const std::exception& e) {
    // The note goes to stderr, which leaves stdout to the list of written files that Wrote prints.
    std::fprintf(stderr, "note: Calc raised \"%s\"\n", e.what());
  }
}

// Callers set entries 1 to periods only after this returns, so the count, date and frequency are
// set before BuildEntries runs.
void Prepare(CashFlowCalculatorModel& model, double initial, std::int32_t periods, DayNumber start,
             int frequency) {
  // The field ids come from the model, so one Prepare serves both NpvModel and IrrModel.
  const CashFlowFieldIds& ids = model.Ids();
  model.Calculation.SetReal(ids.initialAmount, initial);
  model.Calculation.SetInteger(ids.totalPeriods, periods);
  model.Calculation.SetDate(ids.initialDate, start);
  model.Calculation.SetChoice(ids.frequency, frequency);
  model.BuildEntries();
}

void Wrote(const std::filesystem::path& path) {
  // The size is read back from disk, so the list shows what the save actually wrote. %ju needs the
  // uintmax_t cast, and file_size throws if the file is missing.
  std::printf("%s (%ju bytes)\n", path.generic_string().c_str(),
              static_cast<std::uintmax_t>(std::filesystem::file_size(path)));
}

void SaveModel(CashFlowCalculatorModel& model, const std::filesystem::path& path) {
  model.SaveToFile(path);
  Wrote(path);
}

void WriteNpvFiles(const std::filesystem::path& folder, const ModelServices& services) {
  {
    // A year of monthly rents against a purchase, discounted by whole periods.
    NpvModel npv(services);
    npv.SetUseExactDays(false);
    Prepare(npv, -25000, 12, Day(1, 15, 2026), kMonthly);
    npv.Calculation.SetReal(nf::DiscountRate, 8.5);
    // These are the twelve amounts for entries 1 to 12, including a zero, a negative month and a
    // large last flow. rents[k - 1] maps each 1-based entry onto the 0-based array.
    const double rents[] = {2100, 2100, 2100, 0, 2150, 2150, 2150, 2150, -1200, 2200, 2200, 17500};
    for (int k = 1; k <= 12; ++k) {
      npv.Entries().SetAmount(k, rents[k - 1]);
    }
    Calculate(npv);
    SaveModel(npv, folder / "monthly_rents.npv");
  }
  {
    // Exact days on: flows on dates the user typed, annual frequency.
    NpvModel npv(services);
    npv.SetUseExactDays(true);
    Prepare(npv, -100000, 5, Day(3, 1, 2024), kAnnually);
    npv.Calculation.SetReal(nf::DiscountRate, 6.25);
    npv.Entries().SetAmount(1, 18000.5);
    npv.Entries().SetAmount(2, 22000);
    // Only entries 2 and 4 get typed dates; the other entries keep the dates BuildEntries gave
    // them.
    npv.Entries().SetDate(2, Day(7, 17, 2026));
    npv.Entries().SetAmount(3, 25000.25);
    npv.Entries().SetAmount(4, 30000);
    npv.Entries().SetDate(4, Day(2, 29, 2028));
    npv.Entries().SetAmount(5, 41000);
    Calculate(npv);
    SaveModel(npv, folder / "exact_days_typed_dates.npv");
  }
  {
    // No periodic flows, nothing calculated: the publisher's values.
    NpvModel npv(services);
    // With a count of 0 there are no entries to fill, and no Calculate runs before the save.
    Prepare(npv, 0, 0, Day(1, 1, 2026), kMonthly);
    SaveModel(npv, folder / "no_flows.npv");
  }
}

void WriteIrrFiles(const std::filesystem::path& folder, const ModelServices& services) {
  {
    // Quarterly returns of an investment, the IRR found from a guess.
    IrrModel irr(services);
    irr.SetUseExactDays(false);
    Prepare(irr, -50000, 8, Day(4, 1, 2025), kQuarterly);
    irr.Calculation.SetReal(rf::Guess, 10);
    const double returns[] = {1500, 1500, 2500, 2500, 3000, 3000, 3500, 48000};
    for (int k = 1; k <= 8; ++k) {
      irr.Entries().SetAmount(k, returns[k - 1]);
    }
    Calculate(irr);
    SaveModel(irr, folder / "quarterly_returns.irr");
  }
  {
    // Exact days on with typed dates, monthly, a withdrawal in between.
    IrrModel irr(services);
    irr.SetUseExactDays(true);
    Prepare(irr, -1000, 3, Day(1, 1, 2026), kMonthly);
    // This guess of 0.2, against 10 in the quarterly file, gives the IRR seeds two different
    // starting values.
    irr.Calculation.SetReal(rf::Guess, 0.2);
    irr.Entries().SetAmount(1, 400);
    irr.Entries().SetAmount(2, -150);
    irr.Entries().SetDate(2, Day(3, 20, 2026));
    irr.Entries().SetAmount(3, 900);
    Calculate(irr);
    SaveModel(irr, folder / "exact_days_typed_dates.irr");
  }
  {
    IrrModel irr(services);
    // The IRR counterpart of no_flows.npv: zero periods and no Calc.
    Prepare(irr, 0, 0, Day(1, 1, 2026), kMonthly);
    SaveModel(irr, folder / "no_flows.irr");
  }
}

// The 1.0 layout: a 56-byte header whose count field holds n + 1 (2 bytes;
// the IRR frequency at 52 is 2 bytes too), then the n periodic flows only.
void WriteOldLayout(const std::filesystem::path& path, std::string_view type) {
  const bool irr = type == "irr";
  const DayNumber start = Day(1, 1, 2020);
  BinaryWriter w;
  // The type goes in as a length byte, its characters and zeros up to byte 16. For "npv" that is
  // the length at 0, the text at 1 to 3 and 13 zeros, so the 1 and 0 that follow sit at 17 and 18.
  // Only three-letter types are passed here.
  w.WriteUInt8(static_cast<std::uint8_t>(type.size()));
  w.WriteBytes(std::vector<std::uint8_t>(type.begin(), type.end()));
  w.WriteZeros(16 - type.size());
  w.WriteUInt8(1);
  w.WriteUInt8(0);
  // The IRR branch pads 5 bytes after byte 19 and the NPV branch pads 1, so each field lands at
  // its stated offset. For NPV, 19 + 1 = 20 for the frequency and 22 + 2 = 24 for the date. Both
  // headers end at 56.
  if (irr) {
    w.WriteZeros(5);
    w.WriteDouble(-1000);  // 24: initial investment
    w.WriteUInt16(3);      // 32: n + 1
    w.WriteZeros(6);
    w.WriteDouble(12.5);       // 40: last IRR
    w.WriteInt32(start);       // 48: initial date
    w.WriteUInt16(kAnnually);  // 52: frequency
    w.WriteZeros(2);
  } else {
    w.WriteZeros(1);
    w.WriteUInt16(kAnnually);  // 20: frequency
    w.WriteZeros(2);
    w.WriteInt32(start);  // 24: initial date
    w.WriteUInt16(3);     // 28: n + 1
    w.WriteZeros(2);
    w.WriteSingle(7.5f);  // 32: discount rate
    w.WriteZeros(4);
    w.WriteDouble(-1000);  // 40: initial amount
    w.WriteDouble(61.25);  // 48: last NPV
  }
  // Two flows follow, each 16 bytes: the date, 4 zero bytes and the amount. This matches the count
  // of 3 = n + 1 with n = 2. The flows fall on 1 January 2021 and 2022 with 600 and 1200, and the
  // file ends at 56 + 32 = 88 bytes.
  for (int k = 1; k <= 2; ++k) {
    w.WriteInt32(Day(1, 1, 2020 + k));
    w.WriteZeros(4);
    w.WriteDouble(600.0 * k);
  }
  fuzz::WriteFileBytes(path, w.Bytes());
  Wrote(path);
}

void EnterLoan(AmortModel& model, double amount, int periods, double rate, DayNumber origination,
               DayNumber firstPayment, int paymentPosition, int compounding) {
  CalculationRecord& r = model.Calculation;
  r.SetReal(af::Amount, amount);
  r.SetInteger(af::InitialPeriods, periods);
  r.SetReal(af::AnnualRate, rate);
  r.SetReal(af::Payment, 0);
  r.SetDate(af::OriginationDate, origination);
  r.SetDate(af::FirstPaymentDate, firstPayment);
  r.SetChoice(af::PaymentPeriod, paymentPosition);
  r.SetChoice(af::Compounding, compounding);
}

void WriteAmoFiles(const std::filesystem::path& folder, const ModelServices& services) {
  {
    // A car loan: 12 monthly payments, a short first period, a fee, the
    // borrower's account and the collateral filled in.
    AmortModel loan(services);
    // Origination on 10 January 2026 and a first payment on 1 February 2026 give the short first
    // period.
    EnterLoan(loan, 18500, 12, 6.9, Day(1, 10, 2026), Day(2, 1, 2026), kMonthly, 6);
    loan.Settings.SetReal(as::OneTimeFees, 75);
    loan.Settings.SetInteger(as::ShortPeriodCalc, 3);
    AccountRecord& account = loan.Account();
    account.FirstName = "Ann";
    account.LastName = "Smith";
    account.Address1 = "12 Elm Street";
    account.City = "Springfield";
    account.State = "IL";
    account.Zip = "62704";
    account.Phone1 = "217-555-0142";
    loan.LoanDetails().Collateral = "Car";
    loan.LoanDetails().OtherCollateral = "Sedan, VIN on file";
    Calculate(loan);
    loan.SaveToFile(folder / "car_loan_12_rows.amo");
    Wrote(folder / "car_loan_12_rows.amo");
  }
  {
    // A balloon loan with points: quarterly payments of 3,000, the balloon
    // (the unknown) in period 6.
    AmortModel loan(services);
    EnterLoan(loan, 120000, 20, 7.25, Day(3, 1, 2026), Day(6, 1, 2026), kQuarterly, 7);
    // This call comes after EnterLoan, which would otherwise reset the payment to 0.
    loan.Calculation.SetReal(af::Payment, 3000);
    loan.Calculation.SetReal(af::Points, 1.5);
    loan.Settings.SetInteger(as::BalloonPeriod, 6);
    loan.LoanDetails().PropertyAddress = "400 Mill Road";
    loan.LoanDetails().PropertyCity = "Dover";
    loan.LoanDetails().PropertyState = "DE";
    Calculate(loan);
    loan.SaveToFile(folder / "balloon_quarterly.amo");
    Wrote(folder / "balloon_quarterly.amo");
  }
  {
    // No schedule yet: the publisher's loan, 1,483 bytes.
    AmortModel loan(services);
    // The model is saved exactly as constructed, with nothing entered and no Calc.
    loan.SaveToFile(folder / "no_schedule.amo");
    Wrote(folder / "no_schedule.amo");
  }
}

// ---- depreciation ----------------------------------------------------------

void SaveDepreciation(DepreciationCalculatorModel& model, const std::filesystem::path& path) {
  // Calc runs before Save through Calculate's catch, so a depreciation seed is still written when
  // its inputs raise.
  Calculate(model);
  model.SaveToFile(path);
  Wrote(path);
}

void WriteMacrsFiles(const std::filesystem::path& folder, const ModelServices& services) {
  namespace f = macrs_field;
  {
    // A delivery truck: 80 % business use, a section 179 deduction, 150 %
    // declining balance, mid-quarter, qualified and listed.
    MacrsModel macrs(services);
    CalculationRecord& r = macrs.Calculation;
    r.SetText(f::Asset, "Delivery Truck");
    r.SetInteger(f::BusinessUsePct, 80);
    r.SetReal(f::BookValue, 45000.5);
    r.SetDate(f::DateInService, Day(3, 15, 2026));
    r.SetReal(f::RecoveryPeriod, 5);
    r.SetReal(f::Section179, 1000);
    r.SetChoice(f::Method, 0);
    r.SetChoice(f::Convention, 1);
    r.SetFlag(f::Qualified, true);
    r.SetFlag(f::Listed, true);
    SaveDepreciation(macrs, folder / "truck_qualified.mac");
  }
  {
    // An office building: 39 years, straight line, mid-month, 40 rows.
    MacrsModel macrs(services);
    CalculationRecord& r = macrs.Calculation;
    r.SetText(f::Asset, "Office building");
    r.SetReal(f::BookValue, 1250000);
    r.SetDate(f::DateInService, Day(8, 1, 2025));
    r.SetReal(f::RecoveryPeriod, 39);
    r.SetChoice(f::Method, 2);
    r.SetChoice(f::Convention, 2);
    SaveDepreciation(macrs, folder / "building_39_years.mac");
  }
  {
    // The 1.0 layout: no flags after the convention (92 bytes).
    BinaryWriter w;
    // The fields add up to the 92 bytes only if each WriteString(s, n) takes a length byte plus n
    // bytes: 17 + 2 + 41 + 2 + 2 + 8 + 4 + 4 + 8 + 2 + 2. The date is 2 June 2004.
    w.WriteString("MACRS", 16);
    w.WriteUInt8(1);
    w.WriteUInt8(0);
    w.WriteString("Sedan", 40);
    w.WriteInt16(100);
    w.WriteZeros(2);
    w.WriteDouble(28000);
    w.WriteInt32(Day(6, 2, 2004));
    w.WriteSingle(5);
    w.WriteDouble(0);
    w.WriteInt16(1);
    w.WriteInt16(0);
    fuzz::WriteFileBytes(folder / "older_layout_1_0.mac", w.Bytes());
    Wrote(folder / "older_layout_1_0.mac");
  }
}

// One template serves both StraightLineModel and SumOfYearsModel, so both must accept the
// book_value_field ids.
template <class Model>
void WriteBookValueFiles(const std::filesystem::path& folder, const ModelServices& services,
                         std::string_view extension) {
  namespace f = book_value_field;
  {
    // A van from October at 90 % business use, a half-year life.
    Model model(services);
    CalculationRecord& r = model.Calculation;
    r.SetText(f::Asset, "Van");
    r.SetReal(f::BookValue, 24000);
    r.SetReal(f::SalvageValue, 3000.25);
    r.SetReal(f::RecoveryPeriod, 7.5);
    r.SetInteger(f::BusinessUsePct, 90);
    r.SetDate(f::DateInService, Day(10, 1, 2025));
    SaveDepreciation(model, folder / ("van_october." + std::string(extension)));
  }
  {
    // Saved before any Calc: the publisher's values.
    Model model(services);
    // Unlike the van file, this model skips SaveDepreciation, so no Calc runs before the save.
    model.SaveToFile(folder / ("saved_before_calc." + std::string(extension)));
    Wrote(folder / ("saved_before_calc." + std::string(extension)));
  }
}

void WriteDecliningBalanceFiles(const std::filesystem::path& folder, const ModelServices& services) {
  namespace f = declining_balance_field;
  // Each row is one file. The two rows differ in acceleration percentage (200 and 100) and in life
  // (6 and the fractional 10.5), and the press has a salvage value of 0.
  const struct {
    const char* name;
    const char* asset;
    double book;
    double salvage;
    double life;
    std::int32_t pct;
    DayNumber date;
  } files[] = {
      {"lathe_double.dec", "Lathe No. 2", 18000, 1500, 6, 200, Day(5, 20, 2026)},
      {"press_straight.dec", "Press", 9000, 0, 10.5, 100, Day(1, 1, 2026)},
  };
  for (const auto& file : files) {
    // A fresh model for each row keeps values from the previous file from carrying over.
    DecliningBalanceModel dec(services);
    CalculationRecord& r = dec.Calculation;
    r.SetText(f::Asset, file.asset);
    r.SetReal(f::BookValue, file.book);
    r.SetReal(f::SalvageValue, file.salvage);
    r.SetReal(f::RecoveryPeriod, file.life);
    r.SetInteger(f::AccelerationPct, file.pct);
    r.SetDate(f::DateInService, file.date);
    SaveDepreciation(dec, folder / file.name);
  }
}

}  // namespace

// The item grids: a few items with a row of quantity 0 between, a full grid,
// and an empty one.
template <class Model>
void WriteItemListFiles(const std::filesystem::path& folder, const ModelServices& services,
                        std::string_view extension) {
  const std::string ext(extension);
  {
    Model model(services);
    model.InitCalculation();
    model.SetItem(1, 12, 4.25, 7.5);
    model.SetItem(2, 3, 120, 199.99);
    // Item numbers start at 1; setting item 4 and skipping item 3 leaves an unfilled row between
    // filled ones.
    model.SetItem(4, 8, 1, 2);
    model.SetItemDescription(1, "Paper");
    model.SetItemDescription(2, "Toner");
    Calculate(model);
    model.SaveToFile(folder / ("few_items." + ext));
    Wrote(folder / ("few_items." + ext));
  }
  {
    Model model(services);
    model.InitCalculation();
    // Items 1 to 50 get quantity 7n and prices 1.5n and 2.25n, so item 50 holds 350, 75 and 112.5.
    for (std::int32_t n = 1; n <= 50; ++n) {
      model.SetItem(n, n * 7, 1.5 * n, 2.25 * n);
    }
    Calculate(model);
    model.SaveToFile(folder / ("full_grid." + ext));
    Wrote(folder / ("full_grid." + ext));
  }
  {
    Model model(services);
    model.InitCalculation();
    // InitCalculation followed by Save, with no item and no Calc.
    model.SaveToFile(folder / ("empty_grid." + ext));
    Wrote(folder / ("empty_grid." + ext));
  }
}

void WritePurchasingPowerFiles(const std::filesystem::path& folder, const ModelServices& services) {
  namespace pf = purchasing_power_field;
  PurchasingPowerModel model(services, std::filesystem::path());
  model.InitCalculation();
  model.Calculation.SetReal(pf::Amount, 2500);
  model.Calculation.SetInteger(pf::FirstYear, 1990);
  model.Calculation.SetInteger(pf::LastYear, 1995);
  // There is one rate per year across the FirstYear to LastYear range set above, rising by 0.1 a
  // year: 2.5 for 1990 up to 3.0 for 1995.
  for (std::int32_t year = 1990; year <= 1995; ++year) {
    model.SetRate(year, 2.5 + 0.1 * (year - 1990));
  }
  Calculate(model);
  model.SaveToFile(folder / "six_years.pwr");
  Wrote(folder / "six_years.pwr");
  // The older layout: the block's years, then a 24-byte entry a year.
  BinaryWriter w;
  // The header is written with "pwr" and {1, 0}, and the 1288 zero bytes after it put the two year
  // fields right behind them. The years 2000 and 2002 bound a block of three entries.
  WriteDataFileHeader(w, "pwr", {1, 0});
  w.WriteZeros(1288);
  w.WriteInt32(2000);
  w.WriteInt32(2002);
  w.WriteZeros(16);
  // Each entry is 8 zero bytes, the rate as an 80-bit extended value and 6 more zeros, so 8 + 10 +
  // 6 = 24 bytes an entry, one entry each for 2000, 2001 and 2002.
  for (const double rate : {3.4, 1.6, 2.4}) {
    w.WriteZeros(8);
    w.WriteExtended(rate);
    w.WriteZeros(6);
  }
  // TakeBytes is called on an rvalue writer, and w is not used after it.
  const std::vector<std::uint8_t> bytes = std::move(w).TakeBytes();
  fuzz::WriteFileBytes(folder / "older_layout_1_0.pwr", bytes);
  Wrote(folder / "older_layout_1_0.pwr");
}

void WriteFutureValueFiles(const std::filesystem::path& folder, const ModelServices& services) {
  namespace ff = future_value_field;
  {
    FutureValueModel model(services);
    model.InitCalculation();
    // DateFromDMY is called directly here, so the day comes first: 15 June 2026. Elsewhere Day
    // takes the month first.
    model.Calculation.SetDate(ff::StartDate, DateFromDMY(15, 6, 2026));
    model.Calculation.SetReal(ff::PresentValue, 1000);
    model.Calculation.SetReal(ff::Deposit, 100);
    model.Calculation.SetInteger(ff::TotalPeriods, 24);
    model.Calculation.SetReal(ff::AnnualRate, 12);
    model.Calculation.SetReal(ff::TaxRate, 28);
    model.Calculation.SetReal(ff::InflationRate, 3);
    Calculate(model);
    model.SaveToFile(folder / "monthly_taxed.fv");
    Wrote(folder / "monthly_taxed.fv");
    // Edited: withdrawals from the tenth period on and a higher rate, in
    // advance on the Actual/365 basis.
    FutureValueModel::RowList edited = model.Rows();
    // edited is a copy of the rows, changed from index 10 onward. The two choices are set before
    // Recompute, so the recompute runs with the new payment method and rate basis. The first save
    // above already holds the unedited schedule.
    for (std::size_t k = 10; k < edited.size(); ++k) {
      edited[k].Deposit = -250;
      edited[k].Rate = 15.5;
    }
    model.Calculation.SetChoice(ff::PaymentMethod, 1);
    model.Calculation.SetChoice(ff::RateBasis, 4);
    model.Recompute(edited);
    model.SaveToFile(folder / "edited_withdrawals.fv");
    Wrote(folder / "edited_withdrawals.fv");
  }
  {
    FutureValueModel model(services);
    model.InitCalculation();
    model.SaveToFile(folder / "not_calculated.fv");
    Wrote(folder / "not_calculated.fv");
  }
}

void WriteAnnuityFiles(const std::filesystem::path& folder, const ModelServices& services) {
  namespace af = annuity_field;
  {
    AnnuityModel model(services);
    model.InitCalculation();
    // Day first: 15 January 2026. The withdrawal is entered as a negative amount.
    model.Calculation.SetDate(af::StartDate, DateFromDMY(15, 1, 2026));
    model.Calculation.SetReal(af::PresentValue, 10000);
    model.Calculation.SetReal(af::Withdrawal, -900);
    model.Calculation.SetReal(af::AnnualRate, 6);
    model.Calculation.SetReal(af::InflationRate, 3);
    Calculate(model);
    model.SaveToFile(folder / "monthly_with_inflation.aty");
    Wrote(folder / "monthly_with_inflation.aty");
    // Edited: a higher rate from the fourth period on.
    AnnuityModel::RowList edited = model.Rows();
    for (std::size_t k = 4; k < edited.size(); ++k) {
      edited[k].Rate = 7.5;
    }
    model.Recompute(edited);
    model.SaveToFile(folder / "edited_rates.aty");
    Wrote(folder / "edited_rates.aty");
  }
  {
    AnnuityModel model(services);
    model.InitCalculation();
    model.SaveToFile(folder / "not_calculated.aty");
    Wrote(folder / "not_calculated.aty");
  }
}

void WritePvSeriesFiles(const std::filesystem::path& folder, const ModelServices& services) {
  namespace pf = pv_series_field;
  {
    PvSeriesModel model(services);
    model.InitCalculation();
    model.Calculation.SetDate(pf::StartDate, DateFromDMY(15, 3, 2026));
    model.Calculation.SetReal(pf::Amount, 100);
    model.Calculation.SetInteger(pf::TotalPeriods, 12);
    model.Calculation.SetReal(pf::Rate, 12);
    Calculate(model);
    model.SaveToFile(folder / "monthly_year.pvs");
    Wrote(folder / "monthly_year.pvs");
    // Edited: a larger amount from the sixth period on, then on the
    // Actual/365 basis.
    PvSeriesModel::RowList edited = model.Rows();
    for (std::size_t k = 6; k < edited.size(); ++k) {
      edited[k].Payment = 175.5;
    }
    // The rate basis changes before Recompute, so the edited amounts are recomputed on the new
    // basis.
    model.Calculation.SetChoice(pf::RateBasis, 4);
    model.Recompute(edited);
    model.SaveToFile(folder / "edited_amounts.pvs");
    Wrote(folder / "edited_amounts.pvs");
  }
  {
    PvSeriesModel model(services);
    model.InitCalculation();
    model.SaveToFile(folder / "not_calculated.pvs");
    Wrote(folder / "not_calculated.pvs");
  }
}

void WriteBreakEvenFiles(const std::filesystem::path& folder, const ModelServices& services) {
  namespace bf = break_even_field;
  {
    BreakEvenModel model(services);
    model.InitCalculation();
    model.Calculation.SetReal(bf::SellingPrice, 45);
    // SetItem takes the list, a slot starting at 0, a label and an amount. Two fixed costs, one
    // variable cost and two component costs put items in all three lists.
    model.SetItem(CostList::Fixed, 0, "Rent", 1200);
    model.SetItem(CostList::Fixed, 1, "Insurance", 300);
    model.SetItem(CostList::Variable, 0, "Advertising", 450);
    model.SetItem(CostList::Component, 0, "Materials", 12.5);
    model.SetItem(CostList::Component, 1, "Packaging", 2.5);
    Calculate(model);
    model.SaveToFile(folder / "three_lists.brk");
    Wrote(folder / "three_lists.brk");
  }
  {
    BreakEvenModel model(services);
    model.InitCalculation();
    model.SaveToFile(folder / "not_calculated.brk");
    Wrote(folder / "not_calculated.brk");
  }
}

int main(int argc, char** argv) {
  // Any other argument count prints the usage and exits with 2 before anything is written.
  if (argc != 2) {
    std::fprintf(stderr,
                 "usage: make_seed_corpus FOLDER   (writes FOLDER/npv, irr, amo, mac, sld, sum, dec, grs, "
                 "avg, pwr, aty, pvs, fv, brk)\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  // These are the same services the fuzzers use, so the seeds are built with the same fixed today
  // as the fuzz runs.
  const ModelServices& services = fuzz::Services();
  // Every folder is made before any writer runs, because the writers save straight into root /
  // kind and make no folders themselves.
  for (const char* kind :
       {"npv", "irr", "amo", "mac", "sld", "sum", "dec", "grs", "avg", "pwr", "aty", "pvs", "fv", "brk"}) {
    std::filesystem::create_directories(root / kind);
  }
  WriteNpvFiles(root / "npv", services);
  // Each old layout goes into the same folder as its model's own files, so the npv and irr fuzzers
  // get both layouts as seeds.
  WriteOldLayout(root / "npv" / "older_layout_1_0.npv", "npv");
  WriteIrrFiles(root / "irr", services);
  WriteOldLayout(root / "irr" / "older_layout_1_0.irr", "irr");
  WriteAmoFiles(root / "amo", services);
  WriteMacrsFiles(root / "mac", services);
  WriteBookValueFiles<StraightLineModel>(root / "sld", services, "sld");
  WriteBookValueFiles<SumOfYearsModel>(root / "sum", services, "sum");
  WriteDecliningBalanceFiles(root / "dec", services);
  WriteItemListFiles<GrossProfitModel>(root / "grs", services, "grs");
  WriteItemListFiles<WeightedAverageModel>(root / "avg", services, "avg");
  WritePurchasingPowerFiles(root / "pwr", services);
  WriteAnnuityFiles(root / "aty", services);
  WritePvSeriesFiles(root / "pvs", services);
  WriteFutureValueFiles(root / "fv", services);
  WriteBreakEvenFiles(root / "brk", services);
  return 0;
}
