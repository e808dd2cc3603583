#pragma once

// AnnuityModel: the Annuity Schedule calculator. How long a sum lasts while
// regular withdrawals, rising with inflation, are taken from it and the rest
// earns interest; the schedule period by period, which the user may edit
// (one period, a range, every period, annually or periodically) and have
// recomputed; the summary and schedule as text and on paper; the ".aty"
// data file.
//
// The rows the window shows are the model's copy of the schedule's rows.
// Calc builds them from the inputs; Recompute computes rows edited by the
// user (their own withdrawals and rates) and extends or shortens them to
// where the money runs out. Both either complete or leave the rows and the
// results as they were.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/calculator/calculator_model.h"
#include "core/calculator/schedule_rows.h"
#include "core/schedules/annuity_schedule.h"

namespace quandrel {

namespace annuity_field {
inline constexpr std::string_view PresentValue = "PresentValue";
inline constexpr std::string_view Withdrawal = "Withdrawal";
inline constexpr std::string_view StartDate = "StartDate";
inline constexpr std::string_view AnnualRate = "AnnualRate";
inline constexpr std::string_view Frequency = "Frequency";
inline constexpr std::string_view Compounding = "Compounding";
inline constexpr std::string_view RateBasis = "RateBasis";
inline constexpr std::string_view PaymentMethod = "PaymentMethod";
inline constexpr std::string_view InflationRate = "InflationRate";
inline constexpr std::string_view TaxRate = "TaxRate";
inline constexpr std::string_view NetCashFlow = "NetCashFlow";
inline constexpr std::string_view InterestEarned = "InterestEarned";
inline constexpr std::string_view AfterTax = "AfterTaxWithdrawal";
inline constexpr std::string_view CashFlows = "CashFlowCount";
inline constexpr std::string_view TotalYears = "TotalYears";
inline constexpr std::string_view EndingDate = "EndingDate";
inline constexpr std::string_view Status = "Status";
}  // namespace annuity_field

inline constexpr std::string_view kAnnuityTitle = "Annuity Schedule";

class AnnuityModel : public CalculatorModel {
 public:
  using RowList = AnnuitySchedule::RowList;

  static const CalculatorDefinition& Definition();

  explicit AnnuityModel(const ModelServices& services);

  // ---- Rows ------------------------------------------------------------------
  const RowList& Rows() const { return m_rows; }
  std::size_t RowCount() const { return m_rows.size(); }
  // The payments a year of the frequency on the page (12 for Monthly).
  int PaymentsPerYear() const;

  // Computes the given rows (the page's inputs give the starting balance,
  // the timing, the rate basis, the compounding, the tax and the increase)
  // and makes them the model's rows with the results. Schedule errors leave
  // everything as it was.
  void Recompute(RowList edited);
  // "Reset Withdrawal" / "Reset Rates": every row takes the page's
  // withdrawal or rate, then Recompute. Nothing to do without rows.
  void ResetWithdrawals();
  void ResetRates();
  // The withdrawal and rate of row k written back by position (the adjust
  // dialogs' results), then Recompute.
  void ApplyAmountsAndRates(std::span<const double> amounts, std::span<const double> rates);

  // ---- Text and paper ---------------------------------------------------------
  // Copy and Print follow the page shown: the summary on the Calculator
  // page, the schedule on the Schedule page.
  void SetScheduleShown(bool shown) { m_scheduleShown = shown; }
  bool ScheduleShown() const { return m_scheduleShown; }
  std::string CopyText() const override;
  std::string SummaryCopyText() const;
  std::string ScheduleCopyText() const;
  // The summary report (one page, the preparer's block at its foot).
  void PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const override;
  // The schedule report: framed pages, the year's totals after each
  // calendar year, the rate changes.
  void PrintSchedule(ReportCanvas& canvas, const FontSpec& font) const;

  // ---- Files ------------------------------------------------------------------
  // Writes the ".aty" file (the page's values, the results and the rows),
  // replacing an old one only when the whole write succeeded.
  void SaveToFile(const std::filesystem::path& path) const;
  // Reads an "Annuity" 1.0 file all or nothing; anything else raises 412.
  // The rate basis and tax rate keep their values.
  void LoadFromFile(const std::filesystem::path& path);

  void Reset() override;

 protected:
  void Compute() override;

 private:
  void SetScheduleInputs(AnnuitySchedule& schedule) const;
  void TakeResults(const AnnuitySchedule& schedule, CalculationRecord& record) const;

  RowList m_rows;
  bool m_scheduleShown = false;
};

// The rows as the window's grid, the runner and the copy show them: "Per/Yr",
// "Date", "Deposit / Withdrawal", "Rate", "Interest Earned", "Running
// Interest", "Net Cash Flow", "Balance" and "Net After Est. Tax"; a year tab
// per calendar year of the schedule, with its withdrawals and interest as
// totals.
class AnnuityScheduleRows : public ScheduleRows {
 public:
  explicit AnnuityScheduleRows(const AnnuityModel& model);

  std::size_t RowCount() const override;
  FieldValue Value(std::size_t row, std::size_t column) const override;
  std::vector<YearTab> YearTabs() const override;
  std::vector<TotalsLine> Totals(std::optional<RowRange> year) const override;

 private:
  const AnnuityModel& m_model;
};

}  // namespace quandrel
