/*
 * Computes a loan summary at a chosen period, or at a date when the period is 0, from a calculated
 * amortization model. Calculate checks the rates and finds the balance and period. It then totals
 * payments, principal, extra payments and interest through that period, and compares the interest
 * with a schedule rebuilt without extra payments by RowsWithoutExtraPayments. All figures are
 * built in a copy and must fit their fields' pictures before Figures changes. Lines formats the
 * inputs and figures for the clipboard through CopyText or for the report through ReportLines and
 * PrintReport. LoadRates and SaveRates keep the discount rate and tax bracket in the settings
 * store.
 */
#include "core/loans/amort_summary_model.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/calculator/text_lines.h"
#include "core/calculator/typed_value.h"
#include "core/loans/amort_settings_model.h"
#include "core/loans/flex_amortization_money.h"
#include "core/loans/schedule_exception.h"
#include "core/report/report_layouts.h"

namespace quandrel {
namespace {

namespace f = amort_summary_field;
using flexmoney::Cents;
using flexmoney::Sub;

constexpr std::string_view kRateMask = "##.####";
constexpr std::string_view kBracketMask = "###.##";
// The largest discount rate its field holds, as a single keeps it.
constexpr double kLargestRate = static_cast<double>(static_cast<float>(99.9999));

constexpr FieldSpec Money(std::string_view id, std::string_view caption, int help) {
  return MoneyResult(id, caption).Help(help);
}

// The first four fields are inputs: period and date are not stored, while discount rate and tax
// bracket are kept by LoadRates and SaveRates; the rest are results.
constexpr FieldSpec kFields[] = {
    CountInput(f::Period, "&Period (''0'' if by Date)?:", "ii,iii", {0, 32767}).NotStored().Help(3062),
    DateInput(f::Date, "&Date ?").NotStored().Help(3063),
    RateInput(f::DiscountRate, "Discount &Rate ? (%) :", kRateMask).Help(3064),
    RateInput(f::TaxBracket, "&Tax Bracket ? (%) :", kBracketMask).Help(3065),
    Money(f::RemainingBalance, "Remaining Balance :", 3066),
    Money(f::TotalPayments, "Total of Payments :", 3066),
    Money(f::TotalPrincipal, "Total Principal Paid :", 3066),
    Money(f::TotalExtra, "Total Extra Payments :", 3066),
    Money(f::ExtraFutureValue, "Future Value of Extra Payments :", 3067),
    Money(f::InterestBefore, "Interest BEFORE Extra Payments :", 3067),
    Money(f::InterestAfter, "Interest AFTER Extra Payments :", 3067),
    Money(f::InterestSaved, "Interest Saved Due to Extra Payments :", 3067),
    Money(f::TaxesSaved, "Taxes Saved Due to Interest Paid :", 3068),
    Money(f::NetInterest, "Net Interest Paid AFTER Taxes :", 3068),
    Money(f::DiscountedValue, "Discounted Value of Future Payments :", 3069),
};

// The figures of the copy and report lines, in order; the future value of
// the extra payments only when there are some.
constexpr std::string_view kFigureLines[] = {
    f::RemainingBalance, f::TotalPayments,  f::TotalPrincipal,  f::TotalExtra,
    f::ExtraFutureValue, f::InterestBefore, f::InterestAfter,   f::InterestSaved,
    f::TaxesSaved,       f::NetInterest,    f::DiscountedValue,
};

// Every refusal joins message and detail with CR CR into one schedule exception.
[[noreturn]] void Refuse(int code, std::string_view message, std::string_view detail) {
  throw EScheduleException(code, std::string(message) + "\r\r" + std::string(detail));
}

void CheckRates(const CalculationRecord& r) {
  const double bracket = r.Real(f::TaxBracket);
  // Written as a negated range test so that a NaN bracket is refused too.
  if (!(bracket >= 0 && bracket <= 100)) {
    Refuse(252, "Tax bracket is out of range.", "Enter a tax bracket from 0 to 100 percent.");
  }
  const double discount = r.Real(f::DiscountRate);
  // The limit is 99.9999 rounded through float, so a top-of-range rate held at single precision is
  // not refused.
  if (!(discount >= 0 && discount <= kLargestRate)) {
    Refuse(253, "Discount rate is out of range.", "Enter a discount rate from 0 to 99.9999 percent.");
  }
}

// The row of the last period paid on or before the date.
const FlexAmortRow* LastRowOn(const AmortModel::RowList& rows, DayNumber date) {
  // Assumes rows ascend by date; upper_bound finds the first row dated after the date. With rows
  // on 1 Feb, 1 Mar and 1 Apr, 15 Mar gives the 1 Mar row and any date before 1 Feb gives nullptr.
  const auto after = std::upper_bound(rows.begin(), rows.end(), date,
                                      [](DayNumber d, const FlexAmortRow& r) { return d < r.Date; });
  return after == rows.begin() ? nullptr : &*std::prev(after);
}

// The interest paid through period k of a schedule (its last row when it
// ends sooner).
double InterestThroughPeriod(const AmortModel::RowList& rows, int period) {
  const auto found =
      std::find_if(rows.begin(), rows.end(), [period](const FlexAmortRow& r) { return r.Period == period; });
  if (found != rows.end()) {
    return found->CumInterest;
  }
  // A period beyond the schedule gives the last row's cumulative interest, and an empty schedule
  // gives 0.
  return rows.empty() ? 0 : rows.back().CumInterest;
}

bool AnyExtraPayment(const AmortModel::RowList& rows) {
  // Amounts within 0.001 of zero count as no extra payment.
  return std::any_of(rows.begin(), rows.end(),
                     [](const FlexAmortRow& r) { return std::fabs(r.Extra) > 0.001; });
}

}  // namespace

std::span<const FieldSpec> AmortSummaryFields() {
  return kFields;
}

AmortModel::RowList RowsWithoutExtraPayments(const AmortModel& loan) {
  AmortModel plain(loan.Services());
  CalculationRecord settings = loan.Settings;
  // Only the copy's settings change, so the loan itself keeps its acceleration method.
  if (settings.Choice(amort_setting::Acceleration) == 2) {  // "Prepaid Principal"
    settings.SetChoice(amort_setting::Acceleration, 0);
  }
  // The loan as calculated runs the whole term; the user's rows replace its
  // first rows, and the periods the extra payments cut off follow with the
  // rates and payment of the last of them.
  plain.Calculation = loan.Calculation;
  plain.Settings = settings;
  // The first run gives the full-term schedule, without the user's rows.
  plain.Calculate();
  AmortModel::RowList rows = loan.Rows();
  const AmortModel::RowList& whole = plain.Rows();
  const std::size_t n = rows.size();
  // The tail is added only when the full-term run is longer than the user's rows, that is, when
  // the extra payments ended the loan early.
  if (whole.size() > n && n >= 3) {
    // The last payment was only what was left.
    rows[n - 1].Payment = rows[n - 2].Payment;
    const FlexAmortRow last = rows[n - 1];
    for (std::size_t k = n; k < whole.size(); ++k) {
      FlexAmortRow row = whole[k];
      row.NoteRate = last.NoteRate;
      row.AccrualRate = last.AccrualRate;
      row.Payment = last.Payment;
      row.PaymentIsFree = last.PaymentIsFree;
      rows.push_back(row);
    }
  }
  // Every extra payment is zeroed, including those in the user's own rows.
  for (FlexAmortRow& row : rows) {
    row.Extra = 0;
  }
  // Inputs and settings are set again, so Recalculate starts from the loan's inputs whatever the
  // first run left in plain.
  plain.Calculation = loan.Calculation;
  plain.Settings = settings;
  plain.EditableRows() = std::move(rows);
  plain.Recalculate();
  return plain.Rows();
}

AmortSummaryModel::AmortSummaryModel() : Figures(kFields) {}

void AmortSummaryModel::Calculate(AmortModel& loan) {
  // Works on a copy, so a refusal below leaves Figures as they were.
  CalculationRecord r = Figures;
  CheckRates(r);
  if (!loan.HasSchedule()) {
    // Error 247 is "Loan is not calculated.".
    RaiseScheduleError(247);
  }
  // A period of 0 means the summary is taken by date.
  const int asked = r.Integer(f::Period);
  int period = asked;
  double balance = 0;
  if (asked != 0) {
    balance = loan.BalanceAfterPeriod(asked);  // 214 when there is no such row
  } else {
    const DayNumber date = r.Date(f::Date);
    balance = loan.BalanceOnDate(date);  // 226, 227, 214
    period = LastRowOn(loan.Rows(), date)->Period;
  }
  const double discount = r.Real(f::DiscountRate);
  const double extra = loan.ExtraThrough(period);
  const bool hasExtras = std::fabs(extra) > 0.001;
  // Interest after extra payments is rounded to cents before taxes are figured from it.
  const double after = Cents(loan.InterestThrough(period));

  // Without any extra payment, the loan's own rows stand in for the schedule without extras.
  AmortModel::RowList plain = AnyExtraPayment(loan.Rows()) ? RowsWithoutExtraPayments(loan) : loan.Rows();
  double before = 0;
  if (asked != 0) {
    // The plain schedule is looked up by period number, or by the last row on or before the date,
    // with 0 interest when no row is that early.
    before = InterestThroughPeriod(plain, period);
  } else {
    const FlexAmortRow* row = LastRowOn(plain, r.Date(f::Date));
    before = row != nullptr ? row->CumInterest : 0;
  }
  before = Cents(before);
  // For example, 10,000.00 of interest at a 28 percent bracket gives 2,800.00; the product is
  // formed in Extended before rounding.
  const double taxes = Cents(static_cast<Extended>(after) * r.Real(f::TaxBracket) / 100);

  // This order sets the order of the fit checks, and so which field the 254 error names first.
  const std::pair<std::string_view, double> figures[] = {
      {f::RemainingBalance, Cents(balance)},
      {f::TotalPayments, Cents(loan.PaymentsThrough(period))},
      {f::TotalPrincipal, Cents(loan.PrincipalThrough(period))},
      {f::TotalExtra, Cents(extra)},
      {f::ExtraFutureValue, hasExtras ? Cents(loan.ExtraFutureValue(period, discount)) : 0.0},
      {f::InterestBefore, before},
      {f::InterestAfter, after},
      {f::InterestSaved, Sub(before, after)},
      {f::TaxesSaved, taxes},
      {f::NetInterest, Sub(after, taxes)},
      {f::DiscountedValue, Cents(loan.RemainingPaymentsPresentValue(period, discount))},
  };
  for (const auto& [id, value] : figures) {
    const FieldSpec& spec = r.Spec(id);
    // Each figure is checked before it is set; because r is a copy, a failure partway leaves
    // Figures without any of the new figures.
    if (!FitsPicture(spec, value)) {
      Refuse(254, "Result is out of range.",
             "\"" + spec.CopyLabel() + "\" comes to more than its field can show.");
    }
    r.SetResult(id, value);
  }
  // SummaryRows gets the plain schedule only after every figure has fitted.
  loan.SummaryRows() = std::move(plain);
  Figures = std::move(r);
  // Decides whether Lines shows the future value of the extra payments.
  m_hasExtras = hasExtras;
}

std::vector<std::string> AmortSummaryModel::Lines(bool report, const FieldMasks& masks,
                                                  const LocaleFacts& facts) const {
  // Report lines start with a tab and have no line end; copy lines have no tab and end in CR LF.
  const std::string_view tab = report ? "\t" : "";
  const std::string_view end = report ? "" : "\r\n";
  const auto line = [&](std::string_view pattern, std::string_view id) {
    const std::string full = std::string(tab) + std::string(pattern) + std::string(end);
    return BuildLine(Line(full, id), Figures, masks, facts);
  };
  std::vector<std::string> lines;
  // The period line is shown when the summary is by period, and the date line otherwise.
  if (Figures.Integer(f::Period) != 0) {
    lines.push_back(line(report ? "%-34s\t%16d" : "%-34s %16d", f::Period));
  } else {
    lines.push_back(line(report ? "%-34s\t%16s" : "%-34s %16s", f::Date));
  }
  lines.push_back(line(report ? "%-34s\t%16.4n" : "%-34s %16.4n", f::DiscountRate));
  lines.push_back(line(report ? "%-34s\t%16.2n" : "%-34s %16.2n", f::TaxBracket));
  // A separator line: empty in the report, a bare CR LF in the copy.
  lines.push_back(std::string(end));
  for (const std::string_view id : kFigureLines) {
    if (id == f::ExtraFutureValue && !m_hasExtras) {
      continue;
    }
    if (id == f::DiscountedValue) {
      const std::string pattern = std::string(tab) + (report ? "%-34s\t%16m" : "%-34s %16m");
      lines.push_back(BuildLine(Line(pattern, id), Figures, masks, facts));
    } else {
      lines.push_back(line(report ? "%-34s\t%16.2m" : "%-34s %16.2m", id));
    }
  }
  return lines;
}

std::string AmortSummaryModel::CopyText(const FieldMasks& masks, const LocaleFacts& facts) const {
  std::string text = Title + "\r\n\r\n";
  for (const std::string& line : Lines(false, masks, facts)) {
    text += line;
  }
  return text;
}

std::vector<std::string> AmortSummaryModel::ReportLines(const FieldMasks& masks,
                                                        const LocaleFacts& facts) const {
  return Lines(true, masks, facts);
}

void AmortSummaryModel::PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth,
                                    const FieldMasks& masks, const LocaleFacts& facts) const {
  // The one-page report's two columns, each as wide as its longest text so
  // that no label runs into its value, centred on the paper.
  struct Pair {
    std::string label;
    std::string value;
  };
  std::vector<Pair> pairs;
  for (const std::string& line : ReportLines(masks, facts)) {
    // The search starts at 1 to pass the leading tab, so the label lies between the two tabs and
    // the value follows the second. The empty separator line has no tab and becomes an empty pair
    // that only advances a line.
    const std::size_t tab = line.find('\t', 1);
    pairs.push_back(tab == std::string::npos ? Pair{} : Pair{line.substr(1, tab - 1), line.substr(tab + 1)});
  }
  // A report is begun only when no page has been started yet.
  if (canvas.PageNumber() == 0) {
    canvas.BeginReport();
  }
  canvas.SetFont(font.name, font.size);
  // Each column is at least LabelColumnWidth wide, then widened to its longest text.
  double labels = LabelColumnWidth(font.size);
  double values = LabelColumnWidth(font.size);
  for (const Pair& pair : pairs) {
    // Leaves a 0.2 gap after the longest label.
    labels = std::max(labels, canvas.WidthOf(pair.label) + 0.2);
    values = std::max(values, canvas.WidthOf(pair.value));
  }
  // For example, paper 8.5 wide with columns of 3.2 and 1.8 gives a left edge of 1.75.
  const double left = (paperWidth - labels - values) / 2;
  canvas.GotoY(1.5);
  canvas.SetBold(true);
  canvas.PrintCenter(Title, paperWidth / 2);
  canvas.SetBold(false);
  canvas.NewLine();
  canvas.NewLine();
  for (const Pair& pair : pairs) {
    if (!pair.label.empty()) {
      canvas.PrintLeft(pair.label, left);
      // Values are right-aligned at the right edge of the value column.
      canvas.PrintRight(pair.value, left + labels + values);
    }
    canvas.NewLine();
  }
}

void AmortSummaryModel::LoadRates(SettingsStore& settings) {
  settings.SetCurrentKey(kAmortSummaryKeyName);
  std::size_t dropped = 0;
  for (const std::string_view id : {f::DiscountRate, f::TaxBracket}) {
    const FieldSpec& spec = Figures.Spec(id);
    const std::string_view name = spec.SettingsName();
    // A missing value keeps the current figure and is not counted as dropped.
    if (!settings.ValueExists(name)) {
      continue;
    }
    const double high = id == f::TaxBracket ? 100 : kLargestRate;
    // A value stored as another type reads as -1 and is counted as dropped.
    const double value =
        settings.ValueType(name) == SettingsValueType::Real ? settings.ReadReal(name, -1) : -1;
    // The same limits as CheckRates, plus the field's picture.
    if (value >= 0 && value <= high && FitsPicture(spec, value)) {
      Figures.SetReal(id, value);
    } else {
      ++dropped;
    }
  }
  settings.NoteDroppedValues(dropped);
}

void AmortSummaryModel::SaveRates(SettingsStore& settings) const {
  settings.SetCurrentKey(kAmortSummaryKeyName);
  for (const std::string_view id : {f::DiscountRate, f::TaxBracket}) {
    // Both rates are written as reals under their settings names.
    settings.WriteReal(Figures.Spec(id).SettingsName(), Figures.Real(id));
  }
}

}  // namespace quandrel
