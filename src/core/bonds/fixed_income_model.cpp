#include "core/bonds/fixed_income_model.h"

#include <cmath>
#include <stdexcept>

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

// ---- Masks and lists --------------------------------------------------------------

constexpr std::string_view kPriceMask = "$###,###,###.########";
constexpr std::string_view kYieldMask = "#,###.###########";
constexpr std::string_view kRateMask = "##.####";
constexpr std::string_view kQuantityMask = "###,###,###.#";
constexpr std::string_view kPriceChangeMask = "$###.########";
// The percent sign stands beside the field.
constexpr std::string_view kPercentChangeMask = "###.#";
constexpr std::string_view kYearsMask = "##.####";
// A monthly bond can have thousands of coupons left.
constexpr std::string_view kCouponCountMask = "##,###.####";
constexpr std::string_view kBasisPointsMask = "iiii";
constexpr std::string_view kDaysMask = "iiii";

constexpr ChoiceItems kFrequencyItems{ChoiceList::CouponFrequencies};
constexpr ChoiceItems kDayCountItems{ChoiceList::BondDayCountBases};
// CouponFrequencies positions are the compounding positions from Monthly on.
constexpr int kFirstCouponCompounding = compounding::Monthly;
constexpr int kSemiannualPosition = compounding::Semiannually - kFirstCouponCompounding;
constexpr int kMonthlyPosition = 0;
// Treasury bills count Act/360.
constexpr int kTBillBasis = 1;
constexpr int kPublisherDaysToSettlement = 3;
constexpr IntegerRange kDaysToSettlementRange{0, 255};
// A yield (discount rate) below this fraction is taken as the unknown.
constexpr Extended kLeastYield = 0.001L;
// A yield below this percentage was not found.
constexpr Extended kYieldNotFound = 0.000001L;
constexpr std::string_view kCalendarNote = "The dates would leave the calendar (1600 to 3999).";

// ---- Field shapes -----------------------------------------------------------------

constexpr FieldSpec WithMaskKind(FieldSpec field, MaskedField kind) {
  field.maskKind = kind;
  return field;
}
// A price to eight decimals, typed or solved for.
constexpr FieldSpec PriceInput(std::string_view id, int help) {
  return WithMaskKind(MoneyInput(id, "Current Price?:", kPriceMask), MaskedField::LongMoney)
      .Solvable()
      .Help(help);
}
constexpr FieldSpec PriceResult(std::string_view id, std::string_view caption) {
  return WithMaskKind(MoneyResult(id, caption, kPriceMask), MaskedField::LongMoney);
}
// A yield or discount rate in percent, typed or solved for.
constexpr FieldSpec YieldInput(std::string_view id, std::string_view caption, int help,
                               FieldType type = FieldType::ExtendedReal) {
  return WithMaskKind(RateInput(id, caption, kYieldMask, type), MaskedField::LongDecimal)
      .Solvable()
      .Help(help);
}
constexpr FieldSpec YieldResult(std::string_view id, std::string_view caption) {
  return WithMaskKind(NumberResult(id, caption, kYieldMask, FieldType::ExtendedReal),
                      MaskedField::LongDecimal);
}
constexpr FieldSpec DateResult(std::string_view id, std::string_view caption) {
  return DateInput(id, caption).With(&FieldSpec::kind, FieldKind::Result).NotStored();
}
constexpr FieldSpec SettlementInput(std::string_view id, std::span<const std::string_view> rewrites) {
  return DateInput(id, "Settlement Date?:", kPublisherDaysToSettlement).Help(2402).Rewrites(rewrites);
}
// Call and maturity dates start the day after the settlement.
constexpr FieldSpec LaterDateInput(std::string_view id, std::string_view caption, int help,
                                   std::span<const std::string_view> rewrites) {
  return DateInput(id, caption, kPublisherDaysToSettlement + 1).Help(help).Rewrites(rewrites);
}
constexpr FieldSpec AmountInput(std::string_view id, std::string_view caption, int help) {
  return MoneyInput(id, caption).Publisher(100).Help(help);
}
constexpr FieldSpec QuantityInput(std::string_view id, std::string_view caption,
                                  std::span<const std::string_view> rewrites) {
  return RateInput(id, caption, kQuantityMask, FieldType::Double)
      .Publisher(100)
      .Help(2411)
      .Rewrites(rewrites);
}
constexpr FieldSpec PresentValueInput(std::string_view id, std::string_view caption,
                                      std::span<const std::string_view> rewrites) {
  return MoneyInput(id, caption).Help(2412).Rewrites(rewrites);
}

// ---- The fields each rule rewrites ----------------------------------------------------

constexpr std::string_view kSettlementRewrites[] = {f::CallDate, f::MaturityDate};
constexpr std::string_view kCallRewrites[] = {f::SettlementDate, f::MaturityDate};
constexpr std::string_view kMaturityRewrites[] = {f::SettlementDate, f::CallDate};
constexpr std::string_view kQuantityRewrites[] = {f::PresentValue, f::PlusAccrual};
constexpr std::string_view kPresentValueRewrites[] = {f::Quantity, f::PlusAccrual};

constexpr std::string_view kDiscSettlementRewrites[] = {f::DiscCallDate, f::DiscMaturityDate};
constexpr std::string_view kDiscCallRewrites[] = {f::DiscSettlementDate, f::DiscMaturityDate};
constexpr std::string_view kDiscMaturityRewrites[] = {f::DiscSettlementDate, f::DiscCallDate};
constexpr std::string_view kDiscQuantityRewrites[] = {f::DiscPresentValue};
constexpr std::string_view kDiscPresentValueRewrites[] = {f::DiscQuantity};

constexpr std::string_view kMatIssueRewrites[] = {f::MatSettlementDate, f::MatMaturityDate};
constexpr std::string_view kMatSettlementRewrites[] = {f::MatIssueDate, f::MatMaturityDate};
constexpr std::string_view kMatMaturityRewrites[] = {f::MatIssueDate, f::MatSettlementDate};
constexpr std::string_view kMatQuantityRewrites[] = {f::MatPresentValue, f::MatPlusAccrual};
constexpr std::string_view kMatPresentValueRewrites[] = {f::MatQuantity, f::MatPlusAccrual};

constexpr std::string_view kTBSettlementRewrites[] = {f::TBMaturityDate};
constexpr std::string_view kTBMaturityRewrites[] = {f::TBSettlementDate};
constexpr std::string_view kTBQuantityRewrites[] = {f::TBPresentValue};
constexpr std::string_view kTBPresentValueRewrites[] = {f::TBQuantity};

// ---- The field table ----------------------------------------------------------------

constexpr FieldSpec kCouponRateField =
    WithMaskKind(RateInput(f::CouponRate, "Coupon Rate? (%):", kRateMask), MaskedField::Rate)
        .Publisher(5)
        .Help(2403);
constexpr FieldSpec kRedemptionField = AmountInput(f::Redemption, "Redemption Value (Par)?:", 2407);
constexpr FieldSpec kFrequencyField =
    ChoiceOf(f::Frequency, "Coupon Frequency?:", kFrequencyItems, kSemiannualPosition).Help(2408);
constexpr FieldSpec kDayCountField = ChoiceOf(f::DayCount, "Day Count Method?:", kDayCountItems).Help(2409);

constexpr FieldSpec kFields[] = {
    // Bond w/Coupons
    PriceInput(f::Price, 2400),
    YieldInput(f::Yield, "Yield-to-Maturity (%):", 2401),
    SettlementInput(f::SettlementDate, kSettlementRewrites),
    kCouponRateField,
    LaterDateInput(f::CallDate, "Call Date?:", 2404, kCallRewrites),
    AmountInput(f::CallPrice, "Callable at this Amount?:", 2405),
    LaterDateInput(f::MaturityDate, "Maturity Date?:", 2406, kMaturityRewrites),
    kRedemptionField,
    kFrequencyField,
    kDayCountField,
    YieldResult(f::YieldToCall, "Yield-to-Call (%):"),
    PriceResult(f::DirtyPrice, "Dirty Price:"),
    YieldResult(f::CurrentYield, "Current Yield? (%):"),
    PriceResult(f::AccruedInterest, "Accrued Interest:"),
    DateResult(f::PreviousCoupon, "Previous Coupon Date:"),
    PriceResult(f::InterestThisPeriod, "Interest this period:"),
    DateResult(f::NextCoupon, "Next Coupon Date:"),
    NumberResult(f::Duration, "Duration:", kYearsMask, FieldType::Single),
    NumberResult(f::RemainingCoupons, "Remaining Coupons:", kCouponCountMask, FieldType::Single),
    NumberResult(f::ModifiedDuration, "Modified Duration:", kYearsMask, FieldType::Single),
    // "Approximate price change per" N "basis point change": the price
    // change, "or" the percent change.
    CountInput(f::BasisPoints, "Approximate price change per", kBasisPointsMask, kInt16Range)
        .Publisher(100)
        .StoredAs("Basis change")
        .Help(2410),
    WithMaskKind(MoneyResult(f::PriceChange, "basis point change", kPriceChangeMask), MaskedField::LongMoney),
    NumberResult(f::PercentChange, "or", kPercentChangeMask),
    // "Present value of " N "bonds ", and with the accrued interest.
    QuantityInput(f::Quantity, "Present value of ", kQuantityRewrites).StoredAs("Quantity"),
    PresentValueInput(f::PresentValue, "bonds ", kPresentValueRewrites).StoredAs("PV Summary"),
    MoneyResult(f::PlusAccrual, "plus accrual"),

    // Discounted or Zero Coupon Bond
    PriceInput(f::DiscPrice, 2413).StoredAs("Disc Current Price?:").OnPage(1),
    YieldInput(f::DiscRate, "Discount Rate (%):", 2414).StoredAs("Disc Discount Rate (%):").OnPage(1),
    SettlementInput(f::DiscSettlementDate, kDiscSettlementRewrites)
        .StoredAs("Disc Settlement Date?:")
        .OnPage(1),
    AmountInput(f::DiscRedemption, "Redemption Value (Par)?:", 2407)
        .StoredAs("Disc Redemption Value (Par)?:")
        .OnPage(1),
    LaterDateInput(f::DiscCallDate, "Call Date?:", 2404, kDiscCallRewrites)
        .StoredAs("Disc Call Date?:")
        .OnPage(1),
    AmountInput(f::DiscCallPrice, "Call Price?:", 2405).StoredAs("Disc Call Price?:").OnPage(1),
    LaterDateInput(f::DiscMaturityDate, "Maturity Date?:", 2406, kDiscMaturityRewrites)
        .StoredAs("Disc Maturity Date?:")
        .OnPage(1),
    ChoiceOf(f::DiscDayCount, "Day Count Method?:", kDayCountItems)
        .Help(2409)
        .StoredAs("Disc Day Count Method?:")
        .OnPage(1),
    YieldResult(f::DiscYieldToCall, "Yield-to-Call (%):").OnPage(1),
    YieldResult(f::DiscYieldToMaturity, "Yield-to-Maturity (%):").OnPage(1),
    QuantityInput(f::DiscQuantity, "Present Value of ", kDiscQuantityRewrites)
        .StoredAs("Disc Quantity")
        .OnPage(1),
    PresentValueInput(f::DiscPresentValue, "Bonds ", kDiscPresentValueRewrites)
        .StoredAs("Disc PV Summary")
        .OnPage(1),
    // "The discount expressed as an amount is: " and the amount.
    Sentence(f::DiscAmount).OnPage(1),

    // Interest Paid at Maturity/CD
    PriceInput(f::MatPrice, 2415).StoredAs("Mat Current Price?:").OnPage(2),
    YieldInput(f::MatYield, "Yield-to-Maturity (%):", 2416).StoredAs("Mat Yield-to-Maturity (%):").OnPage(2),
    DateInput(f::MatIssueDate, "Issue Date?:")
        .Help(2417)
        .Rewrites(kMatIssueRewrites)
        .StoredAs("Mat Issue Date?:")
        .OnPage(2),
    WithMaskKind(RateInput(f::MatRate, "Rate? (%):", kRateMask), MaskedField::Rate)
        .Help(2418)
        .StoredAs("Mat Rate? (%):")
        .OnPage(2),
    SettlementInput(f::MatSettlementDate, kMatSettlementRewrites).StoredAs("Mat Settlement Date?:").OnPage(2),
    ChoiceOf(f::MatDayCount, "Day Count Method?:", kDayCountItems)
        .Help(2409)
        .StoredAs("Mat Day Count Method?:")
        .OnPage(2),
    LaterDateInput(f::MatMaturityDate, "Maturity Date?:", 2406, kMatMaturityRewrites)
        .StoredAs("Mat Maturity Date?:")
        .OnPage(2),
    PriceResult(f::MatDirtyPrice, "Dirty Price:").OnPage(2),
    PriceResult(f::MatAccruedInterest, "Accrued Interest:").OnPage(2),
    PriceResult(f::MatInterestAtMaturity, "Interest @ Maturity:").OnPage(2),
    QuantityInput(f::MatQuantity, "Present Value of ", kMatQuantityRewrites)
        .StoredAs("Mat Quantity")
        .OnPage(2),
    PresentValueInput(f::MatPresentValue, "securities", kMatPresentValueRewrites)
        .StoredAs("Mat PV Summary")
        .OnPage(2),
    MoneyResult(f::MatPlusAccrual, "plus accrual").OnPage(2),

    // US T-bill
    PriceInput(f::TBPrice, 2419).StoredAs("TB Current Price?:").OnPage(3),
    YieldInput(f::TBDiscountRate, "Discount Rate? (%):", 2420, FieldType::Double)
        .StoredAs("TB Discount Rate? (%):")
        .OnPage(3),
    SettlementInput(f::TBSettlementDate, kTBSettlementRewrites).StoredAs("TB Settlement Date?:").OnPage(3),
    LaterDateInput(f::TBMaturityDate, "Maturity Date?:", 2406, kTBMaturityRewrites)
        .StoredAs("TB Maturity Date?:")
        .OnPage(3),
    YieldResult(f::TBYield, "Yield-to-Maturity (%):").OnPage(3),
    YieldResult(f::TBEquivalentYield, "Bond Equivalent Yield?:").OnPage(3),
    QuantityInput(f::TBQuantity, "Present Value of ", kTBQuantityRewrites).StoredAs("TB Quantity").OnPage(3),
    PresentValueInput(f::TBPresentValue, "T bills", kTBPresentValueRewrites)
        .StoredAs("TB Present Value of ")
        .OnPage(3),
};

constexpr FieldSpec kLocalDefaults[] = {
    LocalDefaultOf(kCouponRateField, f::DefaultCouponRate).Relabelled("&Coupon Rate? (%):").Publisher(0),
    // Kept with the options; no calculation field takes it.
    LocalDefaultOf(kRedemptionField, f::DefaultRedemption)
        .Relabelled("Redemption (Par) Value?:")
        .Publisher(0)
        .With(&FieldSpec::linked, std::string_view{})
        .Help(2422),
    LocalDefaultOf(kFrequencyField, f::DefaultFrequency),
    LocalDefaultOf(kDayCountField, f::DefaultDayCount),
    CountInput(f::DaysToSettlement, "Days to Settlement?:", kDaysMask, kDaysToSettlementRange)
        .Publisher(kPublisherDaysToSettlement)
        .InGroup("  &Other Option : ")
        .Help(2421),
};

constexpr GlobalDefaultSpec kGlobalDefaults[] = {
    {f::DayCount, Setting::FixedIncomeRateBasis},
    {f::DiscDayCount, Setting::FixedIncomeRateBasis},
    {f::MatDayCount, Setting::FixedIncomeRateBasis},
    {f::CouponRate, Setting::DefaultAnnualRate},
};

// ---- Pages ----------------------------------------------------------------------------

CalculationRecord& TheCalculation(CalculatorModel& model) {
  return model.Calculation;
}

constexpr PageSpec kPages[] = {
    {"Bond w/Coupons", &TheCalculation},
    {"Discounted or Zero Coupon Bond", &TheCalculation},
    {"Interest Paid at Maturity/CD", &TheCalculation},
    {"US T-bill", &TheCalculation},
};

// The two fields of a page that Calc solves between, and its holdings: the
// quantity and its present value, with the accrued interest where the page
// shows it.
struct PageFields {
  std::string_view price;
  std::string_view yield;
  std::string_view quantity;
  std::string_view presentValue;
  std::string_view dirtyPrice{};
  std::string_view withAccrual{};
};

constexpr PageFields kPageFields[] = {
    {f::Price, f::Yield, f::Quantity, f::PresentValue, f::DirtyPrice, f::PlusAccrual},
    {f::DiscPrice, f::DiscRate, f::DiscQuantity, f::DiscPresentValue},
    {f::MatPrice, f::MatYield, f::MatQuantity, f::MatPresentValue, f::MatDirtyPrice, f::MatPlusAccrual},
    {f::TBPrice, f::TBDiscountRate, f::TBQuantity, f::TBPresentValue},
};

int CheckedPage(int page) {
  if (page < 0 || page >= bond_page::Count) {
    throw std::out_of_range("Bond calculator page " + std::to_string(page) + " does not exist.");
  }
  return page;
}

// ---- Copy and report lines -------------------------------------------------------------

enum class Row : std::uint8_t {
  Price,        // a price or amount to eight decimals
  Rate,         // a yield or rate to eleven decimals
  CouponRate,   // a coupon rate: eleven decimals copied, four printed
  Amount,       // a redemption value or call price: eight decimals copied, two printed
  Date,         // a date
  Choice,       // a list's item
  Count,        // one decimal
  Years,        // four decimals
  Blank,        // an empty line
  ReportBlank,  // an empty line of the report only
  BasisPoints,  // "Approximate price change per" N "basis point change"
  PriceMove,    // the price change "or" the percent change
  Holdings,     // "Present value of " N "bonds :"
  Value,        // the present value of the holdings
  WithAccrual,  // the present value "or with accrued interest" and that value
};

struct PageRow {
  Row row;
  std::string_view id{};
  std::string_view second{};
};

constexpr PageRow kCouponRows[] = {
    {Row::Price, f::Price},
    {Row::Rate, f::Yield},
    {Row::ReportBlank},
    {Row::Date, f::SettlementDate},
    {Row::Date, f::CallDate},
    {Row::Date, f::MaturityDate},
    {Row::CouponRate, f::CouponRate},
    {Row::Amount, f::Redemption},
    {Row::Amount, f::CallPrice},
    {Row::Choice, f::Frequency},
    {Row::Choice, f::DayCount},
    {Row::Blank},
    {Row::Rate, f::YieldToCall},
    {Row::Price, f::DirtyPrice},
    {Row::Rate, f::CurrentYield},
    {Row::Price, f::AccruedInterest},
    {Row::Price, f::InterestThisPeriod},
    {Row::Date, f::PreviousCoupon},
    {Row::Date, f::NextCoupon},
    {Row::Count, f::RemainingCoupons},
    {Row::Years, f::Duration},
    {Row::Years, f::ModifiedDuration},
    {Row::Blank},
    {Row::Blank},
    {Row::BasisPoints, f::BasisPoints, f::PriceChange},
    {Row::PriceMove, f::PriceChange, f::PercentChange},
    {Row::Blank},
    {Row::Blank},
    {Row::Holdings, f::Quantity, f::PresentValue},
    {Row::WithAccrual, f::PresentValue, f::PlusAccrual},
};

constexpr PageRow kDiscountRows[] = {
    {Row::Price, f::DiscPrice},
    {Row::Rate, f::DiscRate},
    {Row::ReportBlank},
    {Row::Date, f::DiscSettlementDate},
    {Row::Date, f::DiscCallDate},
    {Row::Date, f::DiscMaturityDate},
    {Row::Amount, f::DiscRedemption},
    {Row::Amount, f::DiscCallPrice},
    {Row::Choice, f::DiscDayCount},
    {Row::Blank},
    {Row::Rate, f::DiscYieldToCall},
    {Row::Rate, f::DiscYieldToMaturity},
    {Row::Blank},
    {Row::Holdings, f::DiscQuantity, f::DiscPresentValue},
    {Row::Value, f::DiscPresentValue},
};

constexpr PageRow kAtMaturityRows[] = {
    {Row::Price, f::MatPrice},
    {Row::Rate, f::MatYield},
    {Row::Blank},
    {Row::Date, f::MatIssueDate},
    {Row::Date, f::MatSettlementDate},
    {Row::Date, f::MatMaturityDate},
    {Row::CouponRate, f::MatRate},
    {Row::Choice, f::MatDayCount},
    {Row::Blank},
    {Row::Price, f::MatDirtyPrice},
    {Row::Price, f::MatAccruedInterest},
    {Row::Price, f::MatInterestAtMaturity},
    {Row::Blank},
    {Row::Holdings, f::MatQuantity, f::MatPresentValue},
    {Row::WithAccrual, f::MatPresentValue, f::MatPlusAccrual},
};

constexpr PageRow kTBillRows[] = {
    {Row::Price, f::TBPrice},
    {Row::Rate, f::TBDiscountRate},
    {Row::Blank},
    {Row::Date, f::TBSettlementDate},
    {Row::Date, f::TBMaturityDate},
    {Row::Rate, f::TBYield},
    {Row::Rate, f::TBEquivalentYield},
    {Row::Blank},
    {Row::Holdings, f::TBQuantity, f::TBPresentValue},
    {Row::Value, f::TBPresentValue},
};

constexpr std::span<const PageRow> kPageRows[] = {kCouponRows, kDiscountRows, kAtMaturityRows, kTBillRows};

// The copy pattern and the report pattern of a row that is one field's
// label and value.
struct RowPatterns {
  std::string_view copy;
  std::string_view report;
};

RowPatterns LabelValuePatterns(Row row) {
  switch (row) {
    case Row::Price:
      return {"%-35s %16.8m", "\t%-24s\t%21.8m"};
    case Row::Rate:
      return {"%-35s %16.11n", "\t%-24s\t%21.11n"};
    case Row::CouponRate:
      return {"%-35s %16.11n", "\t%-24s\t%21.4n"};
    case Row::Amount:
      return {"%-35s %16.8m", "\t%-24s\t%21.2m"};
    case Row::Date:
      return {"%-35s %16s", "\t%-10s\t%21s"};
    case Row::Choice:
      return {"%-35s %16s", "\t%-34s\t%21s"};
    case Row::Count:
      return {"%-35s %16.1n", "\t%-24s\t%21.1n"};
    case Row::Years:
      return {"%-35s %16.4n", "\t%-24s\t%21.4n"};
    default:
      throw std::logic_error("Not a label and value row.");
  }
}

// ---- Computation helpers -----------------------------------------------------------------

// A real field as a number of the equations (an extended field whole).
Extended NumberOf(const CalculationRecord& record, std::string_view id) {
  return record.Spec(id).type == FieldType::ExtendedReal ? record.ExtendedValue(id)
                                                         : static_cast<Extended>(record.Real(id));
}

// Half to the even neighbour: 2.5 is 2, 3.5 is 4.
Extended RoundHalfEven(Extended x) {
  const Extended whole = std::floor(x);
  const Extended fraction = x - whole;
  if (fraction != 0.5L) {
    return fraction < 0.5L ? whole : whole + 1;
  }
  return std::fmod(whole, 2.0L) == 0 ? whole : whole + 1;
}

// A yield search that may find nothing: then the yield stays 0.
template <class Search>
Extended YieldOrZero(Search search) {
  try {
    return search();
  } catch (const EFinanceException& e) {
    if (e.Code() != 415) {
      throw;
    }
    return 0;
  }
}

// The solve rule every page shares: true to solve for the yield (the
// discount rate), false for the price.
bool SolvesForYield(Extended price, Extended yieldPercent, int solvedFor) {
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
  return !(yieldPercent / 100 >= kLeastYield) ||
         (solvedFor == FixedIncomeModel::kSolvedYield && pricePositive);
}

// A price found from a yield must leave something to pay.
Extended PositivePrice(Extended price) {
  if (!(price > 0)) {
    RaiseFinanceError(427);
  }
  return price;
}

// The holdings after Calc: the quantity and its present value, and that
// value with the accrued interest (0 where the page shows none).
struct Holdings {
  Extended quantity = 0;
  Extended presentValue = 0;
  Extended withAccrual = 0;
};

// A quantity gives the present value; without one, a present value gives
// the quantity. Neither leaves both as they are.
Holdings HoldingsAt(const CalculationRecord& record, const PageFields& page, Extended price,
                    Extended dirtyPrice, bool wholeQuantity) {
  Holdings h{static_cast<Extended>(record.Real(page.quantity)),
             static_cast<Extended>(record.Real(page.presentValue)), 0};
  if (h.quantity > 0) {
    if (wholeQuantity) {
      h.quantity = RoundHalfEven(h.quantity);
    }
    h.presentValue = price * h.quantity;
    h.withAccrual = dirtyPrice * h.quantity;
  } else if (h.presentValue > 0) {
    h.quantity = h.presentValue / price;
    h.withAccrual = dirtyPrice * h.quantity;
  }
  return h;
}

// Every number on the page must fit its field; a computed value that does
// not raises 427 ("Result is out of range.").
void RequireFits(const FieldSpec& field, Extended value) {
  // Held to the field's type as SetResult holds it; FitsPicture refuses a
  // value that is not finite.
  if (!FitsPicture(field, KeptAs(field.type, static_cast<double>(value)))) {
    RaiseFinanceError(427);
  }
}

void PutHoldings(CalculationRecord& record, const PageFields& page, const Holdings& h) {
  RequireFits(record.Spec(page.quantity), h.quantity);
  RequireFits(record.Spec(page.presentValue), h.presentValue);
  if (!page.withAccrual.empty()) {
    RequireFits(record.Spec(page.withAccrual), h.withAccrual);
  }
  record.SetResult(page.quantity, h.quantity);
  record.SetResult(page.presentValue, h.presentValue);
  if (!page.withAccrual.empty()) {
    record.SetResult(page.withAccrual, h.withAccrual);
  }
}

// The notes of the coupon page when a yield search found nothing.
std::string CouponBondNotice(Extended yieldToMaturity, Extended yieldToCall, Extended redemption,
                             Extended callPrice, Extended price) {
  constexpr std::string_view kPremium =
      "The calculation results in a negative yield.\r\n"
      "This is due to the fact the bond is selling\r\n"
      "at a premium and the short amount of time\r\n";
  if (yieldToMaturity < kYieldNotFound && redemption < price) {
    return "NOTE: Yield-to-Maturity is not calculated.\r\n" + std::string(kPremium) +
           "remaining until the maturity date.";
  }
  if (yieldToCall < kYieldNotFound && callPrice < price) {
    return "NOTE: Yield-to-Call is not calculated.\r\n" + std::string(kPremium) +
           "remaining until the call date.";
  }
  if (yieldToMaturity < kYieldNotFound || yieldToCall < kYieldNotFound) {
    return "NOTE: Either the yield-to-call or the\r\n"
           "yield-to-maturity has not been calculated, or both.";
  }
  return {};
}

// ---- Date order -------------------------------------------------------------------------

// The dates a rule moved; written only when every one is a calendar date.
struct MovedDate {
  std::string_view id;
  DayNumber date;
};

std::string PutDates(CalculationRecord& record, std::initializer_list<MovedDate> dates) {
  for (const MovedDate& moved : dates) {
    if (moved.date != record.Date(moved.id) && !IsValidDate(moved.date)) {
      return std::string(kCalendarNote);
    }
  }
  for (const MovedDate& moved : dates) {
    record.SetDate(moved.id, moved.date);
  }
  return {};
}

// Settlement before the call date, the call date not after the maturity: a
// date that breaks the order moves the other dates to the day after (or
// before) it.
struct CallableDates {
  std::string_view settlement;
  std::string_view call;
  std::string_view maturity;
};

std::string KeepCallableDatesInOrder(CalculationRecord& record, const CallableDates& ids,
                                     std::string_view changed) {
  DayNumber s = record.Date(ids.settlement);
  DayNumber c = record.Date(ids.call);
  DayNumber m = record.Date(ids.maturity);
  if (changed == ids.settlement) {
    if (c <= s) {
      c = s + 1;
    }
    if (m <= s) {
      m = s + 1;
    }
  } else if (changed == ids.call) {
    if (s >= c) {
      s = c - 1;
    }
    if (m < c) {
      m = c + 1;
    }
  } else {
    if (s >= m) {
      s = m - 1;
    }
    if (c > m) {
      c = m - 1;
    }
    // A maturity before both dates leaves the settlement before the call.
    if (s >= c) {
      s = c - 1;
    }
  }
  return PutDates(record, {{ids.settlement, s}, {ids.call, c}, {ids.maturity, m}});
}

constexpr CallableDates kCouponDates{f::SettlementDate, f::CallDate, f::MaturityDate};
constexpr CallableDates kDiscountDates{f::DiscSettlementDate, f::DiscCallDate, f::DiscMaturityDate};

// Issue on or before the settlement, settlement before maturity.
std::string KeepIssuedDatesInOrder(CalculationRecord& record, std::string_view changed) {
  DayNumber i = record.Date(f::MatIssueDate);
  DayNumber s = record.Date(f::MatSettlementDate);
  DayNumber m = record.Date(f::MatMaturityDate);
  if (changed == f::MatIssueDate) {
    if (i > s) {
      s = i;
    }
    if (m <= s) {
      m = s + 1;
    }
  } else if (changed == f::MatSettlementDate) {
    if (i > s) {
      i = s;
    }
    if (m <= s) {
      m = s + 1;
    }
  } else {
    if (s >= m) {
      s = m - 1;
    }
    if (i > s) {
      i = s;
    }
  }
  return PutDates(record, {{f::MatIssueDate, i}, {f::MatSettlementDate, s}, {f::MatMaturityDate, m}});
}

std::string KeepTBillDatesInOrder(CalculationRecord& record, std::string_view changed) {
  DayNumber s = record.Date(f::TBSettlementDate);
  DayNumber m = record.Date(f::TBMaturityDate);
  if (changed == f::TBSettlementDate) {
    if (m <= s) {
      m = s + 1;
    }
  } else if (s >= m) {
    s = m - 1;
  }
  return PutDates(record, {{f::TBSettlementDate, s}, {f::TBMaturityDate, m}});
}

// The note below each page's price and yield (discount rate).
constexpr std::string_view kNoteAfter[] = {f::Yield, f::DiscRate, f::MatYield, f::TBDiscountRate};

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
    .button = "FixedIncome",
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
    if (!IsValidDate(settlement)) {
      continue;
    }
    r.SetDate(page.settlement, settlement);
    // A call date the move caught up with is a year on, a maturity two.
    const DayNumber inOneYear = AddMonthsClipped(settlement, 0, 1);
    const DayNumber inTwoYears = AddMonthsClipped(settlement, 0, 2);
    if (!page.call.empty() && r.Date(page.call) <= settlement && IsValidDate(inOneYear)) {
      r.SetDate(page.call, inOneYear);
    }
    if (r.Date(page.maturity) <= settlement && IsValidDate(inTwoYears)) {
      r.SetDate(page.maturity, inTwoYears);
    }
  }
}

void FixedIncomeModel::ApplyGlobalDefaults() {
  CalculatorModel::ApplyGlobalDefaults();
  // The global settings keep no coupon frequency.
  Calculation.SetChoice(f::Frequency, kMonthlyPosition);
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
  if (!IsValidDate(settlement + 1)) {
    return;
  }
  for (std::string_view id :
       {f::SettlementDate, f::DiscSettlementDate, f::MatSettlementDate, f::TBSettlementDate}) {
    r.SetDate(id, settlement);
  }
  for (std::string_view id : {f::CallDate, f::MaturityDate, f::DiscCallDate, f::DiscMaturityDate,
                              f::MatMaturityDate, f::TBMaturityDate}) {
    r.SetDate(id, settlement + 1);
  }
}

void FixedIncomeModel::Reset() {
  const std::string_view solved = CalculatorModel::SolvedField();
  CalculatorModel::Reset();
  MarkSolved(solved);
}

// ---- What Calc solved ----------------------------------------------------------------------

int FixedIncomeModel::SolvedFor() const {
  const std::string_view solved = CalculatorModel::SolvedField();
  for (const PageFields& page : kPageFields) {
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

// ---- Calc ----------------------------------------------------------------------------------

void FixedIncomeModel::Compute() {
  const int page = CheckedPage(ActivePage());
  const PageFields& fields = kPageFields[page];
  const bool solveYield =
      SolvesForYield(NumberOf(Calculation, fields.price), NumberOf(Calculation, fields.yield), SolvedFor());
  std::string notice;
  Extended discount = m_discountAmount;
  switch (page) {
    case bond_page::Coupon:
      notice = ComputeCouponBond(solveYield);
      break;
    case bond_page::Discount:
      ComputeDiscountBond(solveYield);
      discount = Calculation.Real(f::DiscRedemption) - Calculation.Real(f::DiscPrice);
      break;
    case bond_page::AtMaturity:
      ComputeAtMaturity(solveYield);
      break;
    default:
      ComputeTBill(solveYield);
      break;
  }
  // Every number of the page fits its field before anything is kept.
  for (std::size_t i = 0; i < Calculation.Size(); ++i) {
    const FieldSpec& field = Calculation.Fields()[i];
    if (field.page == page && field.IsNumber()) {
      const FieldValue& value = Calculation.Value(i);
      RequireFits(field, field.type == FieldType::ExtendedReal ? value.extended : value.number);
    }
  }
  MarkSolved(solveYield ? fields.yield : fields.price);
  m_notice = std::move(notice);
  m_discountAmount = discount;
}

std::string FixedIncomeModel::ComputeCouponBond(bool solveYield) {
  CalculationRecord& r = Calculation;
  const FixedIncomeEquation& fi = m_fixedIncome;
  const DayNumber settlement = r.Date(f::SettlementDate);
  const DayNumber call = r.Date(f::CallDate);
  const DayNumber maturity = r.Date(f::MaturityDate);
  const Extended redemption = r.Real(f::Redemption);
  const Extended callPrice = r.Real(f::CallPrice);
  const Extended coupon = r.Real(f::CouponRate) / 100;
  const int frequency = ChoicePosition(r, f::Frequency) + kFirstCouponCompounding;
  const int basis = ChoicePosition(r, f::DayCount);

  Extended price = NumberOf(r, f::Price);
  Extended yield = NumberOf(r, f::Yield);
  if (solveYield) {
    // A yield the search cannot find stays 0; the notes tell why.
    yield = 100 * YieldOrZero([&] {
              return fi.YieldToMaturity(settlement, maturity, basis, frequency, redemption, price, coupon);
            });
  } else {
    price =
        PositivePrice(fi.CleanPrice(settlement, maturity, basis, frequency, redemption, yield / 100, coupon));
  }
  const Extended yieldToCall =
      100 * YieldOrZero(
                [&] { return fi.YieldToCall(settlement, call, basis, frequency, callPrice, price, coupon); });
  const Extended currentYield = 100 * FixedIncomeEquation::CurrentYield(price, coupon, redemption);

  // The coupon period of the settlement. On a coupon date that day's coupon
  // is paid and nothing has accrued.
  const BondCouponPeriod period = fi.CouponPeriod(settlement, maturity, frequency);
  // The interest of the whole period (the coupon rate must not be zero).
  const Extended periodInterest =
      fi.AccruedInterest(period.Previous, period.Next, basis, frequency, redemption, coupon, period.Next);
  const Extended accrued =
      period.Previous < settlement
          ? fi.AccruedInterest(period.Previous, settlement, basis, frequency, redemption, coupon, maturity)
          : 0;
  // Without a yield the price with its accrued interest is still known.
  const Extended dirtyPrice =
      yield > 0 ? fi.DirtyPrice(settlement, maturity, basis, frequency, redemption, yield / 100, coupon)
                : price + accrued;

  Extended macaulay = 0;
  Extended modified = 0;
  Extended priceChange = 0;
  Extended percentChange = 0;
  if (yield > 0) {
    macaulay = fi.MacaulayDuration(settlement, maturity, basis, frequency, yield / 100, coupon);
    modified = fi.ModifiedDuration(settlement, maturity, basis, frequency, yield / 100, coupon);
    priceChange = FixedIncomeEquation::PriceSensitivity(r.Integer(f::BasisPoints), modified) * price;
    percentChange = priceChange / price * 100;
  }
  const Holdings holdings = HoldingsAt(r, kPageFields[bond_page::Coupon], price, dirtyPrice, true);

  r.SetResult(f::Price, price);
  r.SetResult(f::Yield, yield);
  r.SetResult(f::YieldToCall, yieldToCall);
  r.SetResult(f::DirtyPrice, dirtyPrice);
  r.SetResult(f::CurrentYield, currentYield);
  r.SetResult(f::AccruedInterest, accrued);
  r.SetDate(f::PreviousCoupon, period.Previous);
  r.SetResult(f::InterestThisPeriod, periodInterest);
  r.SetDate(f::NextCoupon, period.Next);
  r.SetResult(f::Duration, macaulay);
  r.SetResult(f::RemainingCoupons, period.Remaining);
  r.SetResult(f::ModifiedDuration, modified);
  r.SetResult(f::PriceChange, priceChange);
  r.SetResult(f::PercentChange, percentChange);
  PutHoldings(r, kPageFields[bond_page::Coupon], holdings);
  return CouponBondNotice(yield, yieldToCall, redemption, callPrice, price);
}

void FixedIncomeModel::ComputeDiscountBond(bool solveYield) {
  CalculationRecord& r = Calculation;
  const FixedIncomeEquation& fi = m_fixedIncome;
  const DayNumber settlement = r.Date(f::DiscSettlementDate);
  const DayNumber call = r.Date(f::DiscCallDate);
  const DayNumber maturity = r.Date(f::DiscMaturityDate);
  const Extended redemption = r.Real(f::DiscRedemption);
  const Extended callPrice = r.Real(f::DiscCallPrice);
  const int basis = ChoicePosition(r, f::DiscDayCount);

  Extended price = NumberOf(r, f::DiscPrice);
  Extended rate = NumberOf(r, f::DiscRate);
  if (solveYield) {
    rate = 100 * fi.DiscountRate(settlement, maturity, basis, redemption, price);
  } else {
    price = fi.DiscountPrice(settlement, maturity, basis, redemption, rate / 100);
  }
  const Extended yieldToCall = 100 * fi.DiscountYield(settlement, call, basis, callPrice, price);
  const Extended yieldToMaturity = 100 * fi.DiscountYield(settlement, maturity, basis, redemption, price);
  const Holdings holdings = HoldingsAt(r, kPageFields[bond_page::Discount], price, 0, false);
  const Extended discount = redemption - price;

  r.SetResult(f::DiscPrice, price);
  r.SetResult(f::DiscRate, rate);
  r.SetResult(f::DiscYieldToCall, yieldToCall);
  r.SetResult(f::DiscYieldToMaturity, yieldToMaturity);
  PutHoldings(r, kPageFields[bond_page::Discount], holdings);
  r.SetText(f::DiscAmount,
            "The discount expressed as an amount is: " + FormatLine("%0.8m", {discount}, Services().facts));
}

void FixedIncomeModel::ComputeAtMaturity(bool solveYield) {
  CalculationRecord& r = Calculation;
  const FixedIncomeEquation& fi = m_fixedIncome;
  const DayNumber issue = r.Date(f::MatIssueDate);
  const DayNumber settlement = r.Date(f::MatSettlementDate);
  const DayNumber maturity = r.Date(f::MatMaturityDate);
  const Extended rate = r.Real(f::MatRate) / 100;
  const int basis = ChoicePosition(r, f::MatDayCount);

  Extended price = NumberOf(r, f::MatPrice);
  Extended yield = NumberOf(r, f::MatYield);
  if (solveYield) {
    yield = 100 * fi.YieldAtMaturity(issue, settlement, basis, price, rate, maturity);
  } else {
    price = PositivePrice(fi.PriceAtMaturity(settlement, maturity, basis, yield / 100, rate, issue));
  }
  // Settled on its issue date, a security has accrued nothing yet.
  const Extended accrued = issue < settlement ? fi.InterestToDate(issue, settlement, basis, 100, rate) : 0;
  const Extended atMaturity = fi.InterestToDate(issue, maturity, basis, 100, rate);
  const Extended dirtyPrice = price + accrued;
  const Holdings holdings = HoldingsAt(r, kPageFields[bond_page::AtMaturity], price, dirtyPrice, false);

  r.SetResult(f::MatPrice, price);
  r.SetResult(f::MatYield, yield);
  r.SetResult(f::MatDirtyPrice, dirtyPrice);
  r.SetResult(f::MatAccruedInterest, accrued);
  r.SetResult(f::MatInterestAtMaturity, atMaturity);
  PutHoldings(r, kPageFields[bond_page::AtMaturity], holdings);
}

void FixedIncomeModel::ComputeTBill(bool solveYield) {
  CalculationRecord& r = Calculation;
  const FixedIncomeEquation& fi = m_fixedIncome;
  const DayNumber settlement = r.Date(f::TBSettlementDate);
  const DayNumber maturity = r.Date(f::TBMaturityDate);

  Extended price = NumberOf(r, f::TBPrice);
  Extended rate = NumberOf(r, f::TBDiscountRate);
  if (solveYield) {
    rate = 100 * fi.DiscountRate(settlement, maturity, kTBillBasis, 100, price);
  } else {
    price = fi.TBillPrice(settlement, maturity, rate / 100);
  }
  const Extended yield = 100 * fi.TBillYield(settlement, maturity, price);
  const Extended equivalent = 100 * fi.TBillEquivalentYield(settlement, maturity, rate / 100);
  const Holdings holdings = HoldingsAt(r, kPageFields[bond_page::TBill], price, 0, false);

  r.SetResult(f::TBPrice, price);
  r.SetResult(f::TBDiscountRate, rate);
  r.SetResult(f::TBYield, yield);
  r.SetResult(f::TBEquivalentYield, equivalent);
  PutHoldings(r, kPageFields[bond_page::TBill], holdings);
}

// ---- Linked fields ------------------------------------------------------------------------

std::string FixedIncomeModel::FieldChanged(std::string_view id) {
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
        return KeepCallableDatesInOrder(r, kCouponDates, id);
      case bond_page::Discount:
        return KeepCallableDatesInOrder(r, kDiscountDates, id);
      case bond_page::AtMaturity:
        return KeepIssuedDatesInOrder(r, id);
      default:
        return KeepTBillDatesInOrder(r, id);
    }
  }
  for (const PageFields& page : kPageFields) {
    if (id != page.quantity && id != page.presentValue) {
      continue;
    }
    const Extended price = r.Real(page.price);
    const Extended dirtyPrice = page.dirtyPrice.empty() ? 0 : r.Real(page.dirtyPrice);
    Holdings h{static_cast<Extended>(r.Real(page.quantity)), static_cast<Extended>(r.Real(page.presentValue)),
               0};
    if (id == page.quantity) {
      h.presentValue = price * h.quantity;
    } else if (price != 0) {
      h.quantity = h.presentValue / price;
    } else {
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
  const std::string_view tab = report ? "\t" : "";
  const auto build = [&](std::string_view pattern, LineArg a, LineArg b = {}, LineArg c = {}) {
    LineSpec line{pattern, {a, b, c}, 3};
    line.argCount = b.field.empty() ? 1 : (c.field.empty() ? 2 : 3);
    return BuildLine(line);
  };
  std::vector<std::string> lines;
  for (const PageRow& row : kPageRows[CheckedPage(ActivePage())]) {
    switch (row.row) {
      case Row::Blank:
        lines.emplace_back();
        break;
      case Row::ReportBlank:
        if (report) {
          lines.emplace_back();
        }
        break;
      case Row::BasisPoints:
        lines.push_back(std::string(tab) +
                        build("%s %d %s", Label(row.id), Value(row.id), Label(row.second)));
        break;
      case Row::PriceMove:
        lines.push_back(std::string(tab) +
                        build("%0.8m %s %0.1n%%", Value(row.id), Label(row.second), Value(row.second)));
        break;
      case Row::Holdings:
        // The present value's caption, with ":" after it, ends the line.
        lines.push_back(std::string(tab) +
                        build("%-s%0.1n %s:", Label(row.id), Value(row.id), Label(row.second)));
        break;
      case Row::Value:
        lines.push_back(std::string(tab) + build("%0.2m", Value(row.id)));
        break;
      case Row::WithAccrual:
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
  PrintCalculatorReport(canvas, font, paperWidth, Title(), kPages[CheckedPage(ActivePage())].caption,
                        ReportLines());
}

}  // namespace quandrel
