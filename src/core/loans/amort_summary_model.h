#pragma once

// The "Amortization Schedule Summary": what a calculated loan comes to
// through one of its periods (or on a date): the balance, the totals paid,
// what the extra payments earned and saved in interest, the taxes the
// interest saves and the discounted value of the payments still to come.
// The discount rate and the tax bracket are kept in the settings store under
// "Amortization Summary".

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator/calculation_record.h"
#include "core/foundation/locale_facts.h"
#include "core/foundation/masks.h"
#include "core/foundation/settings_store.h"
#include "core/loans/amort_model.h"
#include "core/report/printer_font.h"
#include "core/report/report_canvas.h"

namespace quandrel {

namespace amort_summary_field {
inline constexpr std::string_view Period = "Period";
inline constexpr std::string_view Date = "Date";
inline constexpr std::string_view DiscountRate = "DiscountRate";
inline constexpr std::string_view TaxBracket = "TaxBracket";
inline constexpr std::string_view RemainingBalance = "RemainingBalance";
inline constexpr std::string_view TotalPayments = "TotalPayments";
inline constexpr std::string_view TotalPrincipal = "TotalPrincipal";
inline constexpr std::string_view TotalExtra = "TotalExtra";
inline constexpr std::string_view ExtraFutureValue = "ExtraFutureValue";
inline constexpr std::string_view InterestBefore = "InterestBefore";
inline constexpr std::string_view InterestAfter = "InterestAfter";
inline constexpr std::string_view InterestSaved = "InterestSaved";
inline constexpr std::string_view TaxesSaved = "TaxesSaved";
inline constexpr std::string_view NetInterest = "NetInterest";
inline constexpr std::string_view DiscountedValue = "DiscountedValue";
}  // namespace amort_summary_field

// The dialog's caption, the settings key of its rates and position, and its
// help topic.
inline constexpr std::string_view kAmortSummaryTitle = "Amortization Schedule Summary";
inline constexpr std::string_view kAmortSummaryKeyName = "Amortization Summary";
inline constexpr int kAmortSummaryHelpTopic = 3061;

// The four inputs and the eleven figures, in the dialog's order.
std::span<const FieldSpec> AmortSummaryFields();

// The loan's rows recomputed with the same rates, dates and advances but
// without its extra payments (a "Prepaid Principal" loan without its
// prepayments), as the Recalc of the schedule computes them.
AmortModel::RowList RowsWithoutExtraPayments(const AmortModel& loan);

class AmortSummaryModel {
 public:
  AmortSummaryModel();

  std::string Title{kAmortSummaryTitle};
  // The inputs (period, date, discount rate, tax bracket) and the figures.
  CalculationRecord Figures;

  // Computes every figure through the period, or on the date when the
  // period is 0, and keeps the loan's schedule without extra payments in its
  // SummaryRows(). Nothing changes when it fails: 247 without a schedule,
  // 214 for a period with no row, 226 and 227 for a date before the
  // origination or the first payment date, 252 for a tax bracket outside 0
  // to 100, 253 for a discount rate outside 0 to 99.9999, 254 for a figure
  // wider than its field.
  void Calculate(AmortModel& loan);

  // True after a Calculate through a period with extra payments: only then
  // has the future value of the extra payments a line.
  bool HasExtraPayments() const { return m_hasExtras; }

  // The title, an empty line, the inputs and one line per figure, ended by
  // CR LF but for the last.
  std::string CopyText(const FieldMasks& masks, const LocaleFacts& facts) const;
  // The same lines for the one-page report: a tab before the label and one
  // before the value.
  std::vector<std::string> ReportLines(const FieldMasks& masks, const LocaleFacts& facts) const;
  // The title in bold centred 1.5 inches from the top, then the lines in two
  // columns centred on the paper, each column as wide as its longest text
  // (at least the calculator reports' column width), values right-aligned.
  void PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth, const FieldMasks& masks,
                   const LocaleFacts& facts) const;

  // The discount rate and tax bracket under "Amortization Summary"; a
  // stored value the field cannot take is dropped (and counted) and the
  // field keeps its value.
  void LoadRates(SettingsStore& settings);
  void SaveRates(SettingsStore& settings) const;

 private:
  std::vector<std::string> Lines(bool report, const FieldMasks& masks, const LocaleFacts& facts) const;

  bool m_hasExtras = false;
};

}  // namespace quandrel
