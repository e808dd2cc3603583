#pragma once

// The Annuity Schedule window: the Calculator, Schedule and Options pages of
// a schedule window, Period Detail on a double-clicked row, and the Adjust
// menu (also the grid's right-click menu): Reset Withdrawal, Reset Rates,
// and the withdrawals or rates adjusted annually or periodically.

#include "core/schedules/annuity_model.h"
#include "core/schedules/cash_flow_adjust_model.h"
#include "gui/calculator/schedule_calculator_window.h"

namespace quandrel {

class AnnuityWindow : public ScheduleCalculatorWindow {
  Q_OBJECT

 public:
  explicit AnnuityWindow(CalculatorContext& context, QWidget* parent = nullptr);

  AnnuityModel& Annuity() { return static_cast<AnnuityModel&>(Model()); }
  QMenu* AdjustMenu() const { return m_adjust; }

  // The menu items, callable without their menus: false when they ended
  // with an error box (or nothing was changed).
  bool ResetWithdrawalNow();
  bool ResetRatesNow();
  bool AdjustWithdrawals(AdjustSpacing spacing);
  bool AdjustRates(AdjustSpacing spacing);

 protected:
  void BuildPage(int index, QWidget* page) override;
  void RowActivated(std::size_t row) override;
  void SchedulePageChanged(bool shown) override;
  ReportKind ScheduleReportKind() const override { return ReportKind::AnnuitySchedule; }
  void PrintScheduleReport(ReportCanvas& canvas, const FontSpec& font) const override;

 private:
  CompactRows Compact() const;
  // The adjusted amounts and rates written back by position, recomputed.
  bool ApplyCompact(const CompactRows& rows);
  // The results and the grid after a recomputation; the year tab stays.
  void ShowRecomputed();

  QMenu* m_adjust = nullptr;
};

}  // namespace quandrel
