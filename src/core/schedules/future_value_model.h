#pragma once

// FutureValueModel: the Future Value Schedule calculator. An initial deposit
// and regular deposits (or withdrawals) grow period by period with interest;
// the interest is taxed at each change of calendar year and the balance is
// adjusted for inflation. The schedule period by period, which the user may
// edit (one period, every period, annually or periodically) and have
// recomputed; the summary and the schedule as text; the ".fv" data file.
//
// The rows the window shows are the model's copy of the schedule's rows.
// Calc builds them from the inputs (entering the Schedule page does the
// same, so edits made before are replaced by a fresh schedule); Recompute
// computes rows edited by the user with their own deposits, rates and dates.
// Both either complete or leave the rows and the results as they were.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/calculator/calculator_model.h"
#include "core/calculator/schedule_rows.h"
#include "core/schedules/compact_rows.h"
#include "core/schedules/future_value_schedule.h"

namespace quandrel {

namespace future_value_field {
inline constexpr std::string_view PresentValue = "PresentValue";
inline constexpr std::string_view TotalPeriods = "TotalPeriods";
inline constexpr std::string_view AnnualRate = "AnnualRate";
inline constexpr std::string_view Deposit = "Deposit";
inline constexpr std::string_view StartDate = "StartDate";
inline constexpr std::string_view StartDay = "StartDay";
inline constexpr std::string_view PaymentPeriod = "PaymentPeriod";
inline constexpr std::string_view Compounding = "Compounding";
inline constexpr std::string_view RateBasis = "RateBasis";
inline constexpr std::string_view PaymentMethod = "PaymentMethod";
inline constexpr std::string_view TaxRate = "TaxRate";
inline constexpr std::string_view InflationRate = "InflationRate";
inline constexpr std::string_view FutureValue = "FutureValue";
inline constexpr std::string_view TotalInvested = "TotalInvested";
inline constexpr std::string_view InterestEarned = "InterestEarned";
inline constexpr std::string_view TaxesPaid = "TaxesPaid";
inline constexpr std::string_view InflationLoss = "InflationLoss";
inline constexpr std::string_view NetFutureValue = "NetFutureValue";
inline constexpr std::string_view EndingDate = "EndingDate";
inline constexpr std::string_view TotalYears = "TotalYears";
}  // namespace future_value_field

inline constexpr std::string_view kFutureValueTitle = "Future Value Schedule";

// The captions of the Period Detail lines, in the order they are shown: the
// row's label, date, deposit (editable), interest, rate (editable),
// cumulative deposits, cumulative interest, balance, tax, inflation
// adjustment and real balance.
inline constexpr std::string_view kFutureValueDetailCaptions[] = {"Period:",
                                                                  "Date:",
                                                                  "&Amount?:",
                                                                  "Interest:",
                                                                  "&Rate? (%):",
                                                                  "Running Amount:",
                                                                  "Running Interest:",
                                                                  "Future Value:",
                                                                  "Tax:",
                                                                  "Lost Purchasing Power:",
                                                                  "Real Future Value: "};

class FutureValueModel : public CalculatorModel {
 public:
  using RowList = FutureValueSchedule::RowList;

  static const CalculatorDefinition& Definition();

  explicit FutureValueModel(const ModelServices& services);

  // ---- Rows ------------------------------------------------------------------
  const RowList& Rows() const { return m_rows; }
  std::size_t RowCount() const { return m_rows.size(); }
  // The payments a year of the payment period on the page (12 for Monthly).
  int PaymentsPerYear() const;

  // What entering the Schedule page does: a fresh schedule of the page's
  // inputs (Calc), so row edits made before are replaced. (The present value
  // of a series recomputes its edited rows there instead; the two differ on
  // purpose.)
  void ShowSchedule() { Calculate(); }

  // Computes the given rows with their own deposits, rates and dates under
  // the page's inputs (timing, rate basis, compounding, payment period, tax
  // and inflation) and makes them the model's rows with the results.
  // Schedule errors leave everything as it was.
  void Recompute(RowList edited);
  // "Reset Deposits" / "Fixed Rates": every row, row 0 included, takes the
  // page's regular deposit or rate, then Recompute. Nothing to do without
  // rows.
  void ResetDeposits();
  void FixRates();
  // The rows as the adjust dialogs see them: label, position, date, deposit
  // and rate.
  CompactRows CompactRowList() const;
  // The deposit and rate of row k written back by position (the adjust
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
  // Whether the schedule report prints the account block on its first page
  // (set from the Account Information dialog before printing).
  void SetAccountShown(bool shown) { m_accountShown = shown; }
  bool AccountShown() const { return m_accountShown; }
  // The summary report: the ten lines of the summary as label/value pairs
  // (future_value_report.cpp).
  void PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const override;
  // The schedule report: a first page of the inputs and results, then
  // framed pages of rows with each calendar year's and the running totals.
  void PrintSchedule(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const;

  // ---- Files ------------------------------------------------------------------
  // Writes the ".fv" file (the page's values, the results and every row),
  // replacing an old one only when the whole write succeeded. With rows,
  // the total periods written are theirs (rows - 1), whatever was typed
  // since the last Calc, so that the file's inputs generate its rows.
  void SaveToFile(const std::filesystem::path& path) const;
  // Reads an "FV" 1.0 file all or nothing; anything else raises 412. The
  // rows that follow the header must be whole rows, and as many as the
  // header's total periods + 1, or none.
  void LoadFromFile(const std::filesystem::path& path);

  void Reset() override;

 protected:
  void Compute() override;

 private:
  void InitializeSchedule(FutureValueSchedule& schedule) const;
  void TakeResults(const FutureValueSchedule& schedule, CalculationRecord& record) const;
  // The title, an empty line and the summary's ten lines; before the
  // schedule the last line is closed by two line ends.
  std::string SummaryText(bool beforeSchedule) const;

  RowList m_rows;
  bool m_scheduleShown = false;
  bool m_accountShown = false;
};

// The rows as the window's grid, the runner and the copy show them: "Per/Yr",
// "Date", "Amount", "Interest", "Rate", "Running Interest", "Running
// Amount", "Future Value", "Taxes Paid", "Inflation Loss" and "Net FV"; a
// year tab per calendar year of the schedule (the rows' year numbers), with
// its deposits, interest, taxes and inflation loss as totals.
class FutureValueScheduleRows : public ScheduleRows {
 public:
  explicit FutureValueScheduleRows(const FutureValueModel& model);

  std::size_t RowCount() const override;
  FieldValue Value(std::size_t row, std::size_t column) const override;
  std::vector<YearTab> YearTabs() const override;
  std::vector<TotalsLine> Totals(std::optional<RowRange> year) const override;

 private:
  const FutureValueModel& m_model;
};

}  // namespace quandrel
