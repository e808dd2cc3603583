/*
 * Builds the Fixed Income/Bond calculator's definition from the four pages' field tables,
 * defaults, page specs and row layouts, and runs its calculations. Compute decides from the active
 * page's price, its yield and the kind of the last solve whether to solve for the yield or the
 * price. It then passes the shared record to that page's Compute, checks that every number of the
 * page fits its field, and only then stores the solved mark, the notice and the discount amount.
 * FieldChanged keeps dates in order and holdings in step, and PageLines turns the page's rows into
 * copy text or report lines.
 */
#include "core/bonds/fixed_income_model.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/bonds/bond_page_row.h"
#include "core/bonds/bond_results.h"
#include "core/bonds/coupon_bond_page.h"
#include "core/bonds/discount_bond_page.h"
#include "core/bonds/interest_at_maturity_page.h"
#include "core/bonds/treasury_bill_page.h"
#include "core/calculator/typed_value.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/date_math.h"
#include "core/foundation/finance_exception.h"
#include "core/foundation/text_format.h"
#include "core/report/report_layouts.h"

namespace quandrel {
namespace {

namespace f = bond_field;

constexpr std::string_view kDaysMask = "iiii";
// Days to settlement outside 0..255 are ignored: ApplyLocalDefaults falls back to the publisher's
// number of days.
constexpr IntegerRange kDaysToSettlementRange{0, 255};
// A yield (discount rate) below this fraction is taken as the unknown.
constexpr Extended kLeastYield = 0.001L;

// ---- The field table ----------------------------------------------------------------

// The pages' fields one after the other, in the pages' order.
template <std::size_t... Counts>
constexpr std::array<FieldSpec, (Counts + ...)> JoinFields(const FieldSpec (&... pages)[Counts]) {
  // The array is value-initialized; the fold below copies each page's fields after the previous
  // page's, with `next` moving to the end of each copy.
  std::array<FieldSpec, (Counts + ...)> fields{};
  auto next = fields.begin();
  ((next = std::copy(std::begin(pages), std::end(pages), next)), ...);
  return fields;
}

// kPages, kPageFields and kPageRows are indexed by page number, so each lists the pages in this
// same order.
constexpr auto kFields = JoinFields(CouponBondPage::kFields, DiscountBondPage::kFields,
                                    InterestAtMaturityPage::kFields, TreasuryBillPage::kFields);

// The coupon rate, redemption, frequency and day count options start from the coupon page's own
// fields; the days to settlement option is the only count input of its own.
constexpr FieldSpec kLocalDefaults[] = {
    LocalDefaultOf(CouponBondPage::kCouponRateField, f::DefaultCouponRate)
        .Relabelled("&Coupon Rate? (%):")
        .Publisher(0),
    // Kept with the options; no calculation field takes it.
    LocalDefaultOf(CouponBondPage::kRedemptionField, f::DefaultRedemption)
        .Relabelled("Redemption (Par) Value?:")
        .Publisher(0)
        .With(&FieldSpec::linked, std::string_view{})
        .Help(2422),
    LocalDefaultOf(CouponBondPage::kFrequencyField, f::DefaultFrequency),
    LocalDefaultOf(CouponBondPage::kDayCountField, f::DefaultDayCount),
    CountInput(f::DaysToSettlement, "Days to Settlement?:", kDaysMask, kDaysToSettlementRange)
        .Publisher(kPublisherDaysToSettlement)
        .InGroup("  &Other Option : ")
        .Help(2421),
};

// The day counts of three pages and the coupon rate come from global settings; the T-bill page has
// no day count here, and ApplyGlobalDefaults sets the frequency separately.
constexpr GlobalDefaultSpec kGlobalDefaults[] = {
    {f::DayCount, Setting::FixedIncomeRateBasis},
    {f::DiscDayCount, Setting::FixedIncomeRateBasis},
    {f::MatDayCount, Setting::FixedIncomeRateBasis},
    {f::CouponRate, Setting::DefaultAnnualRate},
};

// ---- Pages ----------------------------------------------------------------------------

CalculationRecord& TheCalculation(CalculatorModel& model) {
  // All four pages read and write the one calculation record.
  return model.Calculation;
}

constexpr PageSpec kPages[] = {
    {CouponBondPage::kCaption, &TheCalculation},
    {DiscountBondPage::kCaption, &TheCalculation},
    {InterestAtMaturityPage::kCaption, &TheCalculation},
    {TreasuryBillPage::kCaption, &TheCalculation},
};

constexpr BondPageFields kPageFields[] = {
    CouponBondPage::kSolveFields,
    DiscountBondPage::kSolveFields,
    InterestAtMaturityPage::kSolveFields,
    TreasuryBillPage::kSolveFields,
};

// Guards every lookup by page number in the tables above; a page outside 0..Count-1 throws
// std::out_of_range instead of indexing past an array.
int CheckedPage(int page) {
  if (page < 0 || page >= bond_page::Count) {
    throw std::out_of_range("Bond calculator page " + std::to_string(page) + " does not exist.");
  }
  return page;
}

// ---- Copy and report lines -------------------------------------------------------------

constexpr std::span<const BondPageRow> kPageRows[] = {CouponBondPage::kRows, DiscountBondPage::kRows,
                                                      InterestAtMaturityPage::kRows, TreasuryBillPage::kRows};

// The copy pattern and the report pattern of a row that is one field's
// label and value.
struct RowPatterns {
  std::string_view copy;
  std::string_view report;
};

// Rows built by hand in PageLines (blank, basis points, price move, holdings, value, with accrual)
// throw logic_error here. Each copy pattern shares one label and value width, while the report's
// label column varies by row. The coupon rate's report pattern differs from the rate's only in its
// precision.
RowPatterns LabelValuePatterns(BondRow row) {
  switch (row) {
    case BondRow::Price:
      return {"%-35s %16.8m", "\t%-24s\t%21.8m"};
    case BondRow::Rate:
      return {"%-35s %16.11n", "\t%-24s\t%21.11n"};
    case BondRow::CouponRate:
      return {"%-35s %16.11n", "\t%-24s\t%21.4n"};
    case BondRow::Amount:
      return {"%-35s %16.8m", "\t%-24s\t%21.2m"};
    case BondRow::Date:
      return {"%-35s %16s", "\t%-10s\t%21s"};
    case BondRow::Choice:
      return {"%-35s %16s", "\t%-34s\t%21s"};
    case BondRow::Count:
      return {"%-35s %16.1n", "\t%-24s\t%21.1n"};
    case BondRow::Years:
      return {"%-35s %16.4n", "\t%-24s\t%21.4n"};
    default:
      throw std::logic_error("Not a label and value row.");
  }
}

// ---- Calc ---------------------------------------------------------------------------------

// The solve rule every page shares: true to solve for the yield (the
// discount rate), false for the price.
bool SolvesForYield(Extended price, Extended yieldPercent, int solvedFor) {
  // On the first Calc (nothing solved yet), exactly one of price and yield must be positive: both
  // non-positive raises 409 and both positive raises 418.
  const bool pricePositive = price > 0;
  const bool yieldPositive = yieldPercent > 0;
  if (solvedFor == FixedIncomeModel::kSolvedNothing) {
    if (!pricePositive && !yieldPositive) {
      RaiseFinanceError(409);
    }
    if (pricePositive && yieldPositive) {
      RaiseFinanceError(418);
    }
  }
  // The yield is solved when it is below 0.1% (the negated form also counts a NaN as unknown), or
  // when the last Calc solved a yield and the price is positive. For example, price 0 with yield
  // 6.5 gives 0.065 >= 0.001 and solves the price; price 98 with yield 6.5 after a yield solve
  // solves the yield again.
  return !(yieldPercent / 100 >= kLeastYield) ||
         (solvedFor == FixedIncomeModel::kSolvedYield && pricePositive);
}

// The note below each page's price and yield (discount rate).
constexpr std::string_view kNoteAfter[] = {f::Yield, f::DiscRate, f::MatYield, f::TBDiscountRate};

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Yield-to-Maturity", "6.5"},    {"Settlement Date", "2008-02-15"}, {"Call Date", "2017-11-15"},
    {"Maturity Date", "2017-11-15"}, {"Coupon Rate", "5.75"},
};

// The one definition shared by every FixedIncomeModel; Definition returns it and the constructor
// hands it to the base class.
const CalculatorDefinition kDefinition{
    .title = "Fixed Income/Bond Calculator",
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .globalDefaults = kGlobalDefaults,
    .helpTopic = 223,
    .optionsHelpTopic = 301,
    .pageNote = "Enter a '0' (zero) for the above unknown value.",
    .pageNoteAfterEach = kNoteAfter,
    .solvedMarkGoesStale = true,
    .pageSetting = Setting::FixedIncomePage,
    .create = &MakeModel<FixedIncomeModel>,
    .example = kExample,
    .mapping = {.pages = kPages},
};

}  // namespace

const CalculatorDefinition& FixedIncomeModel::Definition() {
  return kDefinition;
}

FixedIncomeModel::FixedIncomeModel(const ModelServices& services) : CalculatorModel(kDefinition, services) {
  PutOpeningDates();
}

// ---- Publisher's values and defaults ------------------------------------------------------

void FixedIncomeModel::InitCalculation() {
  // The base class puts the publisher's values first, because PutOpeningDates reads and moves the
  // dates it has set.
  CalculatorModel::InitCalculation();
  PutOpeningDates();
}

void FixedIncomeModel::PutOpeningDates() {
  struct PageDates {
    std::string_view settlement;
    std::string_view call;
    std::string_view maturity;
  };
  constexpr PageDates kDates[] = {
      {f::SettlementDate, f::CallDate, f::MaturityDate},
      {f::DiscSettlementDate, f::DiscCallDate, f::DiscMaturityDate},
      {f::MatSettlementDate, {}, f::MatMaturityDate},
      {f::TBSettlementDate, {}, f::TBMaturityDate},
  };
  constexpr int kForceMonday = 3;
  CalculationRecord& r = Calculation;
  for (const PageDates& page : kDates) {
    // Settlement falls on a business day: a Saturday or Sunday moves to Monday.
    const DayNumber settlement = DateMath::AdjustForWeekend(r.Date(page.settlement), kForceMonday);
    // A settlement that is not a calendar date after the move leaves that page's dates untouched.
    if (!IsValidDate(settlement)) {
      continue;
    }
    r.SetDate(page.settlement, settlement);
    // A call date the move caught up with is a year on, a maturity two.
    const DayNumber inOneYear = AddMonthsClipped(settlement, 0, 1);
    const DayNumber inTwoYears = AddMonthsClipped(settlement, 0, 2);
    // Only the coupon and discount pages have a call date. It moves only when it is now on or
    // before settlement, e.g. a settlement moved from Saturday to Monday that passes the call
    // date.
    if (!page.call.empty() && r.Date(page.call) <= settlement && IsValidDate(inOneYear)) {
      r.SetDate(page.call, inOneYear);
    }
    if (r.Date(page.maturity) <= settlement && IsValidDate(inTwoYears)) {
      r.SetDate(page.maturity, inTwoYears);
    }
  }
}

void FixedIncomeModel::ApplyGlobalDefaults() {
  // The monthly frequency is set after the base class has applied the global settings, so those
  // settings cannot replace it.
  CalculatorModel::ApplyGlobalDefaults();
  // The global settings keep no coupon frequency.
  Calculation.SetChoice(f::Frequency, CouponBondPage::kMonthlyPosition);
}

void FixedIncomeModel::ApplyLocalDefaults() {
  CalculatorModel::ApplyLocalDefaults();
  CalculationRecord& r = Calculation;
  // One local day count serves every page that has one.
  r.SetChoice(f::DiscDayCount, r.Choice(f::DayCount));
  r.SetChoice(f::MatDayCount, r.Choice(f::DayCount));
  const std::int32_t days = Options.localDefaults.Integer(f::DaysToSettlement);
  const DayNumber settlement =
      Today() + (kDaysToSettlementRange.Holds(days) ? days : kPublisherDaysToSettlement);
  // The maturity dates below are put one day after settlement. If that day is not a valid date, no
  // date on any page changes, not even the settlements.
  if (!IsValidDate(settlement + 1)) {
    return;
  }
  for (std::string_view id :
       {f::SettlementDate, f::DiscSettlementDate, f::MatSettlementDate, f::TBSettlementDate}) {
    r.SetDate(id, settlement);
  }
  // Putting call and maturity one day after settlement keeps each page's settlement before its
  // maturity.
  for (std::string_view id : {f::CallDate, f::MaturityDate, f::DiscCallDate, f::DiscMaturityDate,
                              f::MatMaturityDate, f::TBMaturityDate}) {
    r.SetDate(id, settlement + 1);
  }
}

void FixedIncomeModel::Reset() {
  // The base class's solved field is read before the base Reset and marked again after it, so
  // SolvedFor gives the same answer after a Reset.
  const std::string_view solved = CalculatorModel::SolvedField();
  CalculatorModel::Reset();
  MarkSolved(solved);
}

// ---- What Calc solved ----------------------------------------------------------------------

int FixedIncomeModel::SolvedFor() const {
  // The solved field may belong to any page, so a solve on one page sets the kind for all four;
  // the first match in page order wins.
  const std::string_view solved = CalculatorModel::SolvedField();
  for (const BondPageFields& page : kPageFields) {
    if (solved == page.price) {
      return kSolvedPrice;
    }
    if (solved == page.yield) {
      return kSolvedYield;
    }
  }
  return kSolvedNothing;
}

std::string_view FixedIncomeModel::SolvedField() const {
  // Maps the shared kind onto the active page. For example, after a yield solve on the coupon
  // page, a switch to the T-bill page names the T-bill page's yield field.
  const int page = ActivePage();
  if (page < 0 || page >= bond_page::Count) {
    return {};
  }
  switch (SolvedFor()) {
    case kSolvedPrice:
      return kPageFields[page].price;
    case kSolvedYield:
      return kPageFields[page].yield;
    default:
      return {};
  }
}

std::string FixedIncomeModel::CalculationNotice() const {
  return m_notice;
}

void FixedIncomeModel::Compute() {
  // CheckedPage throws before anything changes if the active page number is outside the table.
  const int page = CheckedPage(ActivePage());
  const BondPageFields& fields = kPageFields[page];
  const bool solveYield =
      SolvesForYield(NumberOf(Calculation, fields.price), NumberOf(Calculation, fields.yield), SolvedFor());
  std::string notice;
  // Starting from the stored amount keeps the last discount-page result through a Calc on another
  // page. The notice starts empty, and only the coupon page sets it, so a Calc elsewhere clears
  // it.
  Extended discount = m_discountAmount;
  switch (page) {
    case bond_page::Coupon:
      notice = CouponBondPage::Compute(Calculation, m_fixedIncome, solveYield);
      break;
    case bond_page::Discount:
      DiscountBondPage::Compute(Calculation, m_fixedIncome, solveYield, Services().facts);
      discount = Calculation.Real(f::DiscRedemption) - Calculation.Real(f::DiscPrice);
      break;
    case bond_page::AtMaturity:
      InterestAtMaturityPage::Compute(Calculation, m_fixedIncome, solveYield);
      break;
    default:
      TreasuryBillPage::Compute(Calculation, m_fixedIncome, solveYield);
      break;
  }
  // Every number of the page fits its field before anything is kept.
  for (std::size_t i = 0; i < Calculation.Size(); ++i) {
    const FieldSpec& field = Calculation.Fields()[i];
    // Only number fields of the active page are checked; extended-real fields are checked with
    // their extended value.
    if (field.page == page && field.IsNumber()) {
      const FieldValue& value = Calculation.Value(i);
      RequireFits(field, field.type == FieldType::ExtendedReal ? value.extended : value.number);
    }
  }
  // The solved mark, notice and discount amount are stored only after every field has passed the
  // check above.
  MarkSolved(solveYield ? fields.yield : fields.price);
  m_notice = std::move(notice);
  m_discountAmount = discount;
}

// ---- Linked fields ------------------------------------------------------------------------

std::string FixedIncomeModel::FieldChanged(std::string_view id) {
  // A note from the base class's handling is returned as it is, and none of the handling below
  // runs.
  std::string note = CalculatorModel::FieldChanged(id);
  if (!note.empty()) {
    return note;
  }
  CalculationRecord& r = Calculation;
  const FieldSpec& changed = r.Spec(id);
  if (changed.type == FieldType::Date) {
    // A date that is not a calendar date moves nothing.
    if (changed.kind != FieldKind::Input || !IsValidDate(r.Date(id))) {
      return {};
    }
    switch (changed.page) {
      case bond_page::Coupon:
        return CouponBondPage::KeepDatesInOrder(r, id);
      case bond_page::Discount:
        return DiscountBondPage::KeepDatesInOrder(r, id);
      case bond_page::AtMaturity:
        return InterestAtMaturityPage::KeepDatesInOrder(r, id);
      default:
        return TreasuryBillPage::KeepDatesInOrder(r, id);
    }
  }
  for (const BondPageFields& page : kPageFields) {
    // Only a page's quantity or present value field links the two; any other field leaves the
    // holdings alone.
    if (id != page.quantity && id != page.presentValue) {
      continue;
    }
    const Extended price = r.Real(page.price);
    // A page without a dirty price field uses 0, so its amount with accrued interest is 0.
    const Extended dirtyPrice = page.dirtyPrice.empty() ? 0 : r.Real(page.dirtyPrice);
    BondHoldings h{static_cast<Extended>(r.Real(page.quantity)),
                   static_cast<Extended>(r.Real(page.presentValue)), 0};
    if (id == page.quantity) {
      // For example, price 98.5 and quantity 10 give a present value of 985; with a dirty price of
      // 99.1 the amount with accrual is 991.
      h.presentValue = price * h.quantity;
    } else if (price != 0) {
      h.quantity = h.presentValue / price;
    } else {
      // With a zero price the quantity cannot be derived from a present value, so nothing is
      // written.
      return {};
    }
    h.withAccrual = dirtyPrice * h.quantity;
    PutHoldings(r, page, h);
    return {};
  }
  return {};
}

// ---- Copy and report -----------------------------------------------------------------------

std::vector<std::string> FixedIncomeModel::PageLines(bool report) const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  // Rows built here get a leading tab in the report; the default rows carry their own leading tab
  // in their report pattern.
  const std::string_view tab = report ? "\t" : "";
  const auto build = [&](std::string_view pattern, LineArg a, LineArg b = {}, LineArg c = {}) {
    LineSpec line{pattern, {a, b, c}, 3};
    // The number of arguments passed is the number of leading arguments that name a field: one
    // when the second is empty, two when only the third is.
    line.argCount = b.field.empty() ? 1 : (c.field.empty() ? 2 : 3);
    return BuildLine(line);
  };
  std::vector<std::string> lines;
  for (const BondPageRow& row : kPageRows[CheckedPage(ActivePage())]) {
    switch (row.row) {
      case BondRow::Blank:
        lines.emplace_back();
        break;
      case BondRow::ReportBlank:
        // A report-only blank adds nothing to the copy text.
        if (report) {
          lines.emplace_back();
        }
        break;
      case BondRow::BasisPoints:
        lines.push_back(std::string(tab) +
                        build("%s %d %s", Label(row.id), Value(row.id), Label(row.second)));
        break;
      case BondRow::PriceMove:
        lines.push_back(std::string(tab) +
                        build("%0.8m %s %0.1n%%", Value(row.id), Label(row.second), Value(row.second)));
        break;
      case BondRow::Holdings:
        // The present value's caption, with ":" after it, ends the line.
        lines.push_back(std::string(tab) +
                        build("%-s%0.1n %s:", Label(row.id), Value(row.id), Label(row.second)));
        break;
      case BondRow::Value:
        lines.push_back(std::string(tab) + build("%0.2m", Value(row.id)));
        break;
      case BondRow::WithAccrual:
        // This row is formatted from the record's reals and the locale facts directly, not from
        // field arguments.
        lines.push_back(std::string(tab) +
                        FormatLine("%0.2m %3s %0.2m",
                                   {r.Real(row.id), "or with accrued interest", r.Real(row.second)}, facts));
        break;
      default: {
        const RowPatterns patterns = LabelValuePatterns(row.row);
        lines.push_back(BuildLine(Line(report ? patterns.report : patterns.copy, row.id)));
        break;
      }
    }
  }
  return lines;
}

std::string FixedIncomeModel::CopyText() const {
  // The title and the page caption come first, then an empty line, and every line ends with CR LF.
  std::string text = Title() + "\r\n" + std::string(kPages[CheckedPage(ActivePage())].caption) + "\r\n\r\n";
  for (const std::string& line : PageLines(false)) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::vector<std::string> FixedIncomeModel::ReportLines() const {
  return PageLines(true);
}

void FixedIncomeModel::PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const {
  // The printed report uses the same lines as ReportLines, under the title and the active page's
  // caption.
  PrintCalculatorReport(canvas, font, paperWidth, Title(), kPages[CheckedPage(ActivePage())].caption,
                        ReportLines());
}

}  // namespace quandrel
