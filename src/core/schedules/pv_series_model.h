#pragma once

// PvSeriesModel: the Present Value of a Series calculator. A series of equal
// periodic amounts discounted one by one to the starting date; the schedule
// period by period, whose amounts the user may edit (one period, every
// period, annually or periodically) and have rediscounted; the summary and
// schedule as text and on paper; the ".pvs" data file.
//
// The rows the window shows are the model's copy of the schedule's rows.
// Calc builds them from the inputs; Recompute discounts rows edited by the
// user (their own amounts and dates) under the page's rate and choices.
// Both either complete or leave the rows and the results as they were.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator/calculator_model.h"
#include "core/calculator/schedule_rows.h"
#include "core/schedules/compact_rows.h"
#include "core/schedules/present_value_schedule.h"

namespace quandrel {

namespace pv_series_field {
inline constexpr std::string_view Amount = "PeriodicAmount";
inline constexpr std::string_view StartDate = "StartDate";
inline constexpr std::string_view TotalPeriods = "TotalPeriods";
inline constexpr std::string_view Rate = "AssumedRate";
inline constexpr std::string_view Frequency = "Frequency";
inline constexpr std::string_view Compounding = "Compounding";
inline constexpr std::string_view RateBasis = "RateBasis";
inline constexpr std::string_view PresentValue = "PresentValue";
inline constexpr std::string_view TotalCashFlows = "TotalCashFlows";
inline constexpr std::string_view TotalYears = "TotalYears";
}  // namespace pv_series_field

inline constexpr std::string_view kPvSeriesTitle = "Present Value of a Series";

// The captions of the Period Detail lines, in the order they are shown: the
// row's label, date, amount (editable), cumulative amounts, cumulative
// present value and the present value of the amount.
inline constexpr std::string_view kPvSeriesDetailCaptions[] = {
    "Period:", "Date:", "&Amount?:", "Running Amount:", "Running PV:", "Present &Value:"};

class PvSeriesModel : public CalculatorModel {
 public:
  using RowList = PresentValueSchedule::RowList;

  static const CalculatorDefinition& Definition();

  explicit PvSeriesModel(const ModelServices& services);

  // ---- Rows ------------------------------------------------------------------
  const RowList& Rows() const { return m_rows; }
  // The payments a year of the cash flow frequency on the page (12 for Monthly).
  int PaymentsPerYear() const;

  // Discounts the given rows (their own amounts and dates) under the page's
  // rate, rate basis, compounding and frequency and makes them the model's
  // rows with the results. Schedule errors leave everything as it was.
  void Recompute(RowList edited);
  // Entering the Schedule page: the model's rows rediscounted (edited
  // amounts and dates kept), or, when that fails (no rows yet, inputs the
  // rows cannot take), a fresh Calc. An error of that Calc leaves
  // everything as it was.
  void ShowSchedule();
  // "Reset Cash Flow": every row's amount, row 0's included, becomes the
  // page's periodic amount; then Recompute. Nothing to do without rows.
  void ResetCashFlows();
  // The rows as the adjust dialogs and Period Detail see them (label,
  // position, date, amount; no rate), and the amounts written back by
  // position, then Recompute.
  CompactRows CompactRowList() const;
  void ApplyAmounts(std::span<const double> amounts);

  // ---- Text and paper ---------------------------------------------------------
  // Copy and Print follow the page shown: the summary on the Calculator
  // page, the schedule on the Schedule page.
  void SetScheduleShown(bool shown) { m_scheduleShown = shown; }
  bool ScheduleShown() const { return m_scheduleShown; }
  // Whether the schedule report prints the account block (the Account
  // Information dialog's answer).
  void SetAccountShown(bool shown) { m_accountShown = shown; }
  std::string CopyText() const override;
  std::string SummaryCopyText() const;
  std::string ScheduleCopyText() const;
  void PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const override;
  void PrintSchedule(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const;

  // ---- Files ------------------------------------------------------------------
  // Writes the ".pvs" file (the page's values, the results and the rows),
  // replacing an old one only when the whole write succeeded. With rows,
  // the total periods written are those of the rows (rows - 1).
  void SaveToFile(const std::filesystem::path& path) const;
  // Reads a "PVS" 1.0 file all or nothing; anything else raises 412. The
  // rows after the header must be none or exactly total periods + 1. The
  // rate basis and the total of the cash flows keep their values.
  void LoadFromFile(const std::filesystem::path& path);

  void Reset() override;

 protected:
  void Compute() override;

 private:
  void Initialize(PresentValueSchedule& schedule) const;
  void TakeResults(const PresentValueSchedule& schedule, CalculationRecord& record) const;

  RowList m_rows;
  bool m_scheduleShown = false;
  bool m_accountShown = false;
};

// The rows as the window's grid, the runner and the copy show them: "Per/Yr",
// "Date", "Adjusted Amount", "Running Amount", "PV of Deposit" and "Running
// PV"; a year tab per calendar year of the schedule.
class PvSeriesScheduleRows : public ScheduleRows {
 public:
  explicit PvSeriesScheduleRows(const PvSeriesModel& model);

  std::size_t RowCount() const override;
  FieldValue Value(std::size_t row, std::size_t column) const override;
  std::vector<YearTab> YearTabs() const override;

 private:
  const PvSeriesModel& m_model;
};

}  // namespace quandrel
