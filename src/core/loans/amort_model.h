#pragma once

// AmortModel: the model behind the Amortization Schedule window. It holds
// the loan's inputs (the Calculator page) and settings, the schedule rows the
// flexible engine builds, the results and totals, the borrower's account
// record and the loan's property details; it saves and loads a loan as an
// ".amo" file, keeps its last calculation and local defaults in the settings
// store, answers the Summary dialog's queries and computes the APR with its
// detail figures.

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/calculator/calculator_model.h"
#include "core/loans/amort_files.h"
#include "core/loans/amort_settings_model.h"
#include "core/loans/apr.h"
#include "core/loans/apr_detail_model.h"
#include "core/loans/flex_amort_schedule.h"

namespace quandrel {

namespace amort_field {
inline constexpr std::string_view Amount = "Amount";
inline constexpr std::string_view InitialPeriods = "InitialPeriods";
inline constexpr std::string_view AnnualRate = "AnnualRate";
inline constexpr std::string_view Payment = "Payment";
inline constexpr std::string_view OriginationDate = "OriginationDate";
inline constexpr std::string_view FirstPaymentDate = "FirstPaymentDate";
inline constexpr std::string_view PaymentPeriod = "PaymentPeriod";
inline constexpr std::string_view Compounding = "Compounding";
inline constexpr std::string_view Points = "Points";
inline constexpr std::string_view Method = "Method";
}  // namespace amort_field

inline constexpr std::string_view kAmortTitle = "Amortization Schedule";
inline constexpr int kAmortHelpTopic = 240;

class AmortModel : public CalculatorModel {
 public:
  using RowList = std::vector<FlexAmortRow>;

  static const CalculatorDefinition& Definition();

  explicit AmortModel(const ModelServices& services);

  // The loan settings (amort_settings_model.h), in the engine's codes.
  CalculationRecord Settings;

  // The publisher's values: today's origination, the first payment on the
  // 1st of the next month when today is the 1st, otherwise the 1st of the
  // month after next; Year Ending 12 and Force Payment Calculation, Recalc
  // Pmt After 0 Pmt and Optimize Payments on.
  void InitCalculation() override;
  // Rate, payment period, compounding, amortizing method and the seven
  // calculation settings from the local defaults; Points 0.
  void ApplyLocalDefaults() override;
  // The global defaults: rate, points, payment period, compounding and
  // amortizing method, and the loan settings (ApplyGlobalAmortSettings).
  void ApplyGlobalDefaults() override;

  // Recomputes the model's (edited) rows with the same set-up.
  void Recalculate();

  // The clipboard text: the inputs, every row, the settings and the
  // account (amort_copy_text.h).
  std::string CopyText() const override;
  // The schedule report, without the account and property details (the
  // window asks for those first).
  void PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const override;

  // The page's inputs and the settings (the dates are not kept).
  bool LoadLastCalculation() override;
  void SaveLastCalculation() override;

  // ---- rows ----
  const RowList& Rows() const { return m_rows; }
  RowList& EditableRows() { return m_rows; }
  const FlexAmortRow* RowAt(std::size_t index) const;
  bool HasSchedule() const { return !m_rows.empty(); }
  void ClearSchedule() { m_rows.clear(); }
  // The second list of the Summary: the schedule without extra payments.
  RowList& SummaryRows() { return m_summaryRows; }

  // ---- results of the last calculation ----
  const FlexAmortResults& Results() const { return m_results; }
  // The unknown solved last (0 none, 1 amount, 2 term, 3 rate, 4 payment,
  // 9 balloon period, 10 balloon amount); kept for the next calculation.
  int Unknown() const { return m_unknown; }
  int MethodUsed() const { return m_methodUsed; }
  bool InAdvance() const;
  bool IsBalloonLoan() const;

  // ---- Summary queries ----
  // The balance after the row of period k; 214 when there is none.
  double BalanceAfterPeriod(int period) const;
  // The balance on a date: that of the last row dated on or before it, plus
  // the interest of the part period after the row. 226 before the
  // origination date, 227 before the first payment date.
  double BalanceOnDate(DayNumber date) const;
  double PaymentsThrough(int period) const;
  double PrincipalThrough(int period) const;
  double ExtraThrough(int period) const;
  double InterestThrough(int period) const;
  // The future value, at the end of period k, of the extra payments made
  // through it, at an annual rate (percent) compounded per payment period.
  double ExtraFutureValue(int period, double annualRate) const;
  // The present value, at the end of period k, of the regular payments of the
  // periods after it, at an annual rate (percent) per payment period.
  double RemainingPaymentsPresentValue(int period, double annualRate) const;

  // ---- APR ----
  // Builds the flows from the rows, chooses the unit period, measures and
  // solves. Finance error 410 when no rate is found (or there is no
  // schedule); the rows are unchanged, and the previous APR is forgotten.
  void ComputeApr();
  std::optional<double> Apr() const { return m_apr; }
  const AprFlowList& AprFlows() const { return m_aprFlows; }
  int AprUnitPeriod() const { return m_aprUnitPeriod; }
  // The figures of the "APR Detail" dialog after ComputeApr (with an APR of 0
  // when none was found).
  AprDetailModel AprDetail() const;

  // ---- account record and property details ----
  // The program's one account record; the model's own until one is shared.
  void ShareAccount(AccountRecord& account) { m_account = &account; }
  AccountRecord& Account() { return *m_account; }
  const AccountRecord& Account() const { return *m_account; }
  // Collateral and property texts (the other fields of the loan record are
  // packed from the model when saving).
  AmortLoanRecord& LoanDetails() { return m_details; }

  // ---- files ----
  // The loan record as the model packs it.
  AmortLoanRecord PackLoanRecord() const;
  // Writes the ".amo" file (replacing an old one only when the whole file
  // was written).
  void SaveToFile(const std::filesystem::path& path) const;
  // Reads a whole ".amo" file; 412 for a file that is not a valid loan file
  // (nothing changes, the account record included).
  void LoadFromFile(const std::filesystem::path& path);

 protected:
  // Calc builds the schedule: solves the unknown, copies the solved value to
  // the page, the rows and the results. A failure raises the engine's error
  // and leaves the page, the rows and the results as they were.
  void Compute() override;

 private:
  struct Build;
  Build PrepareBuild(CalculationRecord& page) const;
  void TakeResults(const FlexAmortSchedule& engine);

  RowList m_rows;
  RowList m_summaryRows;
  FlexAmortResults m_results;
  int m_unknown = 0;
  int m_methodUsed = 0;
  AprFlowList m_aprFlows;
  std::optional<double> m_apr;
  int m_aprUnitPeriod = 0;
  AccountRecord m_ownAccount;
  AccountRecord* m_account = &m_ownAccount;
  AmortLoanRecord m_details;
};

// What the command-line runner needs beyond the page: the rows, the APR
// Detail figures (computed after Calc; a missing APR leaves them null), the
// settings by their value names and the ".amo" loader.

}  // namespace quandrel
