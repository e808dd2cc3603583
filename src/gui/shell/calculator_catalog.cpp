/*
 * Keeps the catalog as constexpr tables and gives them out as spans and linear lookups. kGroups
 * holds each group's box title, menu, submenu and object name in layout order. kSubmenuOrder gives
 * the menu order of the "Calculators" submenus. kCatalog lists each calculator, grouped, in button
 * order within its group. GroupInfo throws for a group that has no row, while FindCalculatorEntry
 * returns null for an unknown name.
 */
#include "gui/shell/calculator_catalog.h"

#include <algorithm>
#include <stdexcept>

namespace quandrel {
namespace {

using G = CalculatorGroup;
using X = ExtraHintFlags;

// There is one row for each CalculatorGroup value, and GroupInfo depends on every group being
// here; if a group appeared twice, the first row would win. Schedules and Advisors have an empty
// submenu, so their items sit directly under their own menu bar item.
constexpr CalculatorGroupInfo kGroups[] = {
    {G::Finance, " Finance ", "Calculators", "Finance Calculators", "gbFinance"},
    {G::Depreciation, " Depreciation ", "Calculators", "Depreciation Calculators", "gbDepreciation"},
    {G::Loan, " Loan ", "Calculators", "Loan Calculators", "gbLoan"},
    {G::Schedules, " Schedules - Cash Flows", "Schedules", "", "gbSchedules"},
    {G::General, " General ", "Calculators", "General Purpose Calculators", "gbGeneral"},
    {G::Advisors, " Advisors ", "Advisors", "", "gbAdvisors"},
};

// The groups are in alphabetical order here, unlike the layout order of kGroups. These four are
// exactly the groups whose menu is "Calculators".
constexpr CalculatorGroup kSubmenuOrder[] = {G::Depreciation, G::Finance, G::General, G::Loan};

// Rows stay grouped, and in button order within each group, because callers read the span in that
// order. The object name is the key FindCalculatorEntry matches, so it should be unique. Rows
// without a flag get ExtraHintFlags::None from the member default; only Amort asks for toolbar
// hints as well.
constexpr CalculatorEntry kCatalog[] = {
    {G::Finance, "Interest", "Comp/&Simple Int", "Compound/Simple Interest...",
     "Exact day interest &\rcalendar math"},
    {G::Finance, "IRR", "IRR", "Internal Rate of Return (IRR)...",
     "Internal Rate of Return\rwith adjustable cash flows."},
    {G::Finance, "NetPV", "Net &Present Value", "Net Present Value (NPV)...",
     "Net Present Value\rwith adjustable cash flows."},
    {G::Finance, "PmtReq", "Payment Required", "Payment Required...",
     "Periodic Payment Required\rto reach some future amount."},
    {G::Finance, "PVAmount", "PV of an &Amount", "Present Value of an Amount (PV)...",
     "Present Value\rcalculates today's value of a future amount."},
    {G::Finance, "EquivalentRate", "&Equivalent Rates", "Equivalent Rate...",
     "Calculates equivalent rates at\rvarious compounding frequencies."},
    {G::Finance, "IntRate", "ROI", "Interest Rate Earned...",
     "Return on Investment\rPercent gain or loss on an investment."},

    {G::Depreciation, "DecBal", "Declining Balance", "Declining Balance...",
     "Declining balance depreciation method."},
    {G::Depreciation, "MACRS", "MACRS", "MACRS...", "MACRS depreciation method."},
    {G::Depreciation, "SLDep", "Straight Line", "Straight Line...", "Straight line depreciation method."},
    {G::Depreciation, "SumOfYears", "Sum of Years", "Sum-of-Years...", "Sum-of-Years depreciation method."},

    {G::Loan, "AccPmt", "Accelerated Pmt", "Accelerated Payment...",
     "Calculates the effect of regular\rextra payments on a loan."},
    {G::Loan, "AffHse", "Affordable House", "Affordable House...", "Calculate your affordable house."},
    {G::Loan, "BallPmt", "Balloon Payment", "Balloon Payment...",
     "Calculate for the unknown value which results\rin specified balloon balance."},
    {G::Loan, "Loan", "&Loan", "Loan Calculator...",
     "Solve for any unknown\ramount of loan, rate, term or payment amount."},
    {G::Loan, "RemBal", "&Remaining Balance", "Remaining Balance...",
     "Calculate the balloon or\rbalance of a loan."},
    {G::Loan, "SecMortgage", "Bridge Loan", "Bridge Loan...", "Cost of a\rsecond mortgage or bridge loan."},

    {G::Schedules, "Annuity", "Annuit&y", "Annuity...",
     "Calculates how long it\rwill take to deplete an amount.", X::ShowHints},
    {G::Schedules, "Amort", "Amorti&zation", "Amortization Schedule...",
     "Create a flexible amortization schedule.", X::ShowHintsAndToolbarHints},
    {G::Schedules, "FVSchd", "Fu&ture Value", "Future Value (FV)...",
     "Calculates what a series of deposits\rwill be worth in the future.", X::ShowHints},
    {G::Schedules, "PVSeries", "P&V of a Series", "Present Value of a Series...",
     "Calculates today's value\rfor a series of future payments", X::ShowHints},
    {G::Schedules, "RentalAnalysis", "Rental Inc Analysis", "Rental Income Analysis...",
     "Projects cash flow for a rental property.", X::ShowHints},

    {G::General, "FixedIncome", "Bond Values/Yields", "Bonds / Fixed Income...",
     "Calculates values or yields\rfor fixed income securities."},
    {G::General, "Budget", "&Budget", "Budget...",
     "Create a projected or actual budget\rfor up to 12 months"},
    {G::General, "EOQ", "EOQ", "EOQ...", "What is the most economical\rquantity to order for an item."},
    {G::General, "GrossProfit", "Gross Profit", "Gross Profit...",
     "Calculate gross and net profit on a series of sales."},
    {G::General, "NetWorth", "&Net Worth", "Net Worth...", "Calculate your net worth.", X::ShowHints},
    {G::General, "PurPwr", "Purchasin&g Power", "Purchasing Power....",
     "Calculates the past or future\rimpact of inflation."},
    {G::General, "WtAvg", "Weighted Average", "Weighted Average...",
     "Calculates the weighted average\ron a series of transactions."},

    {G::Advisors, "BreakEven", "Brea&k Even Point", "Break Even...", "Calculates the break-even point."},
    {G::Advisors, "LeaseBuy", "Lease vs Buy", "Lease v. Buy...", "Is it better to\rlease or buy an asset?"},
    {G::Advisors, "LoanComp", "Loan Comparison", "Loan Cost Comparison...",
     "Compare two loans side-by-side."},
    {G::Advisors, "Refinance", "Refinance", "Refinance...", "Does it pay to refinance a loan?"},
};

}  // namespace

// The array becomes a span over static storage, so the returned view stays valid for the whole
// run.
std::span<const CalculatorGroupInfo> CalculatorGroups() {
  return kGroups;
}

std::span<const CalculatorGroup> CalculatorSubmenuOrder() {
  return kSubmenuOrder;
}

// A linear search over the six rows. std::out_of_range is thrown only when a value has no row,
// e.g. a CalculatorGroup cast from an integer outside the enum.
const CalculatorGroupInfo& GroupInfo(CalculatorGroup group) {
  const auto* found = std::find_if(std::begin(kGroups), std::end(kGroups),
                                   [group](const CalculatorGroupInfo& info) { return info.group == group; });
  if (found == std::end(kGroups)) {
    throw std::out_of_range("unknown calculator group");
  }
  return *found;
}

std::span<const CalculatorEntry> CalculatorCatalog() {
  return kCatalog;
}

// Matches the bare object name exactly and is case-sensitive, without the "btn" or "mi" prefix.
// For example, "Loan" finds the Loan Calculator row, but "btnLoan" gives null.
const CalculatorEntry* FindCalculatorEntry(std::string_view objectName) {
  const auto* found =
      std::find_if(std::begin(kCatalog), std::end(kCatalog),
                   [objectName](const CalculatorEntry& entry) { return entry.objectName == objectName; });
  // The pointer points into the static table, so it stays valid and must not be freed.
  return found == std::end(kCatalog) ? nullptr : found;
}

}  // namespace quandrel
