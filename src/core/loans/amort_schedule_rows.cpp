/*
 * Presents AmortModel's rows as a ScheduleRows in two layouts: Full gives each row field as
 * stored, and Grid merges and marks them for the window. Value reads the model's row afresh on
 * every call. YearTabs groups rows into fiscal years from the Year Ending setting. Totals sums a
 * year's Payment, Principal and Interest in Currency through AmountSum, and takes the running
 * figures from the cumulative fields of a row. The positions in the FullColumn and GridColumn
 * enums must follow the order of the two column tables.
 */
#include "core/loans/amort_schedule_rows.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/foundation/date_arithmetic.h"

namespace quandrel {
namespace {

constexpr std::string_view kMoneyMask = "$###,###,###.##";
constexpr std::string_view kRateMask = "##.####";

// A money column; one the schedule computes (every one but the typed extra
// payments and advances) accumulates: a large loan's interest and its sums
// outgrow the mask.
constexpr ScheduleColumn Money(std::string_view heading, bool accumulates = true) {
  // Only Extra and Advance pass false for accumulates; every other money column keeps the default
  // of true.
  return {.heading = heading,
          .type = FieldType::Double,
          .mask = kMoneyMask,
          .maskKind = MaskedField::Money,
          .accumulates = accumulates};
}

}  // namespace

// The order here must match FullColumn, because FullCell picks the field by this position.
constexpr ScheduleColumn kAmortFullColumns[10] = {
    {.heading = "Pmt", .type = FieldType::Text},
    {.heading = "Date", .type = FieldType::Date},
    Money("Payment"),
    Money("Extra", false),
    Money("Advance", false),
    Money("Interest"),
    Money("Principal"),
    Money("Balance"),
    {.heading = "Rate", .type = FieldType::Double, .mask = kRateMask},
    Money("Cum Interest"),
};

// The order here must match GridColumn, because Value and TotalsColumns use those positions.
constexpr ScheduleColumn kAmortGridColumns[6] = {
    {.heading = "#/Yr", .type = FieldType::Text},
    {.heading = "Date", .type = FieldType::Date},
    Money("Payment"),
    Money("Principal"),
    Money("Interest"),
    Money("Balance"),
};

namespace {

// The positions of the columns of each layout.
enum FullColumn : std::size_t {
  FLabel,
  FDate,
  FPayment,
  FExtra,
  FAdvance,
  FInterest,
  FPrincipal,
  FBalance,
  FRate,
  FCumInterest
};
enum GridColumn : std::size_t { GLabel, GDate, GPayment, GPrincipal, GInterest, GBalance };

// The cut counts UTF-8 code points, so each multi-byte mark counts as one character.
constexpr std::size_t kMarkedLabelCharacters = 10;
constexpr std::string_view kRateChangeMark = "\u2021";  // double dagger
constexpr std::string_view kExtraMark = "\u2020";       // dagger
constexpr std::string_view kAdvanceMark = "\u00B0";     // degree sign
// Extra is compared by magnitude, so a negative extra is marked too; an advance is marked only
// when positive.
constexpr double kMarkThreshold = 0.001;

FieldValue Number(double value) {
  FieldValue v;
  v.number = value;
  return v;
}
FieldValue Whole(std::int32_t value) {
  FieldValue v;
  v.integer = value;
  return v;
}
FieldValue Text(std::string value) {
  FieldValue v;
  v.text = std::move(value);
  return v;
}

// A sum of row amounts. The rows hold whole cents, so the sum is taken in
// Currency, exactly; an amount no Currency holds (a damaged file may carry
// one) turns it into a plain real sum rather than an error in the grid.
class AmountSum {
 public:
  // The real sum is always kept. After the first range_error the sum stays inexact for good, and
  // Value returns the real sum, which includes every amount added. Example: Add(0.1).Add(0.2)
  // gives 0.30 in Currency, where a double sum gives 0.30000000000000004.
  AmountSum& Add(double amount) {
    m_real += amount;
    if (m_isExact) {
      try {
        m_exact += Currency::FromDouble(amount);
      } catch (const std::range_error&) {
        m_isExact = false;
      }
    }
    return *this;
  }
  double Value() const { return m_isExact ? m_exact.ToDouble() : m_real; }

 private:
  Currency m_exact{};
  bool m_isExact = true;
  double m_real = 0;
};

// The first `count` characters (UTF-8 code points) of a text.
std::string FirstCharacters(std::string text, std::size_t count) {
  // A byte of the form 10xxxxxx continues a code point, so only lead bytes are counted.
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The text is cut before the lead byte of character number count+1. Example with count 10: for
    // "1234567890‡" the mark starts at byte 10, where 10 characters have already been counted, so
    // the mark is dropped.
    if ((byte & 0xC0U) != 0x80U && characters++ == count) {
      text.resize(i);
      break;
    }
  }
  return text;
}

}  // namespace

std::span<const ScheduleColumn> AmortScheduleRows::ColumnsOf(Layout layout) {
  return layout == Layout::Full ? std::span<const ScheduleColumn>(kAmortFullColumns)
                                : std::span<const ScheduleColumn>(kAmortGridColumns);
}

AmortScheduleRows::AmortScheduleRows(const AmortModel& model, Layout layout)
    : ScheduleRows(ColumnsOf(layout), model.Services().masks, model.Services().facts),
      m_model(model),
      m_layout(layout) {}

std::size_t AmortScheduleRows::RowCount() const {
  return m_model.Rows().size();
}

std::string AmortScheduleRows::MarkedLabel(const FlexAmortRow& row) {
  std::string label = row.LabelText();
  // Marks are appended in a fixed order: rate change, then extra, then advance. The cut that
  // follows drops marks first when the label is long.
  if (row.RateChanged) {
    label += kRateChangeMark;
  }
  if (std::fabs(row.Extra) > kMarkThreshold) {
    label += kExtraMark;
  }
  if (row.Advance > kMarkThreshold) {
    label += kAdvanceMark;
  }
  return FirstCharacters(std::move(label), kMarkedLabelCharacters);
}

FieldValue AmortScheduleRows::FullCell(const FlexAmortRow& r, std::size_t column) {
  switch (column) {
    case FLabel:
      return Text(r.LabelText());
    case FDate:
      return Whole(r.Date);
    case FPayment:
      return Number(r.Payment);
    case FExtra:
      return Number(r.Extra);
    case FAdvance:
      return Number(r.Advance);
    case FInterest:
      return Number(r.Interest);
    case FPrincipal:
      return Number(r.Principal);
    case FBalance:
      return Number(r.Balance);
    case FRate:
      return Number(r.NoteRate);
    case FCumInterest:
      return Number(r.CumInterest);
    // A column outside the layout gives an empty FieldValue rather than an error.
    default:
      return {};
  }
}

FieldValue AmortScheduleRows::Value(std::size_t row, std::size_t column) const {
  // Expects row below RowCount().
  const FlexAmortRow& r = m_model.Rows()[row];
  if (m_layout == Layout::Full) {
    return FullCell(r, column);
  }
  switch (column) {
    case GLabel:
      return Text(MarkedLabel(r));
    case GDate:
      return Whole(r.Date);
    case GPayment:
      // Summed in Currency so that payment plus extra shows whole cents.
      return Number(AmountSum().Add(r.Payment).Add(r.Extra).Value());
    case GPrincipal:
      // Row 0 is the origination row: it shows its own principal, and no advance is subtracted
      // from it.
      return Number(row == 0 ? r.Principal : AmountSum().Add(r.Principal).Add(-r.Advance).Value());
    case GInterest:
      return Number(r.Interest);
    case GBalance:
      return Number(r.Balance);
    default:
      return {};
  }
}

int AmortScheduleRows::YearEndingMonth() const {
  // Clamping keeps an out-of-range setting usable: 0 becomes 1, and 13 becomes 12.
  return std::clamp(m_model.Settings.Integer(amort_setting::YearEnding), 1, 12);
}

std::vector<YearTab> AmortScheduleRows::YearTabs() const {
  const auto& rows = m_model.Rows();
  if (rows.empty()) {
    return {};
  }
  // A date after the Year Ending month belongs to the next year's fiscal year.
  const int yearEnding = YearEndingMonth();
  const auto fiscalYearOf = [yearEnding, &rows](std::size_t row) {
    const DayMonthYear dmy = DMYFromDate(rows[row].Date);
    // Example with Year Ending 6: a July 2023 date falls in fiscal 2024, and a June 2023 date
    // falls in fiscal 2023.
    return dmy.month > yearEnding ? dmy.year + 1 : dmy.year;
  };
  return YearTabsOfRows(rows.size(), fiscalYearOf(0), fiscalYearOf(rows.size() - 1), fiscalYearOf);
}

AmortScheduleRows::TotalColumns AmortScheduleRows::TotalsColumns() const {
  if (m_layout == Layout::Full) {
    return {.payment = FPayment, .principal = FPrincipal, .interest = FInterest};
  }
  return {.payment = GPayment, .principal = GPrincipal, .interest = GInterest};
}

std::vector<TotalsLine> AmortScheduleRows::Totals(std::optional<RowRange> year) const {
  const auto& rows = m_model.Rows();
  const TotalColumns at = TotalsColumns();
  const auto line = [&at](std::string_view label, double payment, double principal, double interest) {
    return TotalsLine{.label = label,
                      .totals = {{.column = at.payment, .value = payment},
                                 {.column = at.principal, .value = principal},
                                 {.column = at.interest, .value = interest}}};
  };
  const auto running = [&line](const FlexAmortRow* last) {
    return last == nullptr
               ? line("Running Totals:", 0, 0, 0)
               : line("Running Totals:", last->CumPayments, last->CumPrincipal, last->CumInterest);
  };
  // Without a year, both lines carry the last row's cumulative values, and the first is relabelled
  // as the annual line. With no rows, both lines are zeros.
  if (!year) {
    const FlexAmortRow* last = rows.empty() ? nullptr : &rows.back();
    TotalsLine overall = running(last);
    overall.label = "Annual Totals:";
    return {overall, running(last)};
  }
  // Both ends are clamped to the row count, so a range running past the last row sums only the
  // rows that exist.
  const std::size_t first = std::min(year->first, rows.size());
  const std::size_t end = std::min(year->End(), rows.size());
  AmountSum payment;
  AmountSum principal;
  AmountSum interest;
  for (std::size_t k = first; k < end; ++k) {
    payment.Add(rows[k].Payment);
    principal.Add(rows[k].Principal);
    interest.Add(rows[k].Interest);
  }
  return {line("Annual Totals:", payment.Value(), principal.Value(), interest.Value()),
          running(end > 0 ? &rows[end - 1] : nullptr)};
}

std::unique_ptr<ScheduleRows> MakeAmortScheduleRows(const CalculatorModel& model) {
  // The model must be an AmortModel; the static_cast does not check it.
  return std::make_unique<AmortScheduleRows>(static_cast<const AmortModel&>(model));
}

}  // namespace quandrel
