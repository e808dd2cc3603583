#include "gui/shell/calculator_catalog.h"

#include <algorithm>
#include <stdexcept>

namespace quandrel {
namespace {

using G = CalculatorGroup;
using X = ExtraHintFlags;

constexpr CalculatorGroupInfo kGroups[] = {
    {G::Finance, " Finance ", "Calculators", "Finance Calculators", "gbFinance"},
    {G::Depreciation, " Depreciation ", "Calculators", "Depreciation Calculators", "gbDepreciation"},
    {G::Loan, " Loan ", "Calculators", "Loan Calculators", "gbLoan"},
    {G::Schedules, " Schedules - Cash Flows", "Schedules", "", "gbSchedules"},
    {G::General, " General ", "Calculators", "General Purpose Calculators", "gbGeneral"},
    {G::Advisors, " Advisors ", "Advisors", "", "gbAdvisors"},
};

constexpr CalculatorGroup kSubmenuOrder[] = {G::Depreciation, G::Finance, G::General, G::Loan};

constexpr CalculatorEntry kCatalog[] = {
    {G::Finance, "Interest", "Comp/&Simple Int", "Compound/Simple Interest...", "TcalcInterest",
     "Exact day interest &\rcalendar math"},
    {G::Finance, "IRR", "IRR", "Internal Rate of Return (IRR)...", "TcalcIRR",
     "Internal Rate of Return\rwith adjustable cash flows."},
    {G::Finance, "NetPV", "Net &Present Value", "Net Present Value (NPV)...", "TcalcNetPV",
     "Net Present Value\rwith adjustable cash flows."},
    {G::Finance, "PmtReq", "Payment Required", "Payment Required...", "TcalcPmtReq",
     "Periodic Payment Required\rto reach some future amount."},
    {G::Finance, "PVAmount", "PV of an &Amount", "Present Value of an Amount (PV)...", "TcalcPVAmount",
     "Present Value\rcalculates today's value of a future amount."},
    {G::Finance, "EquivalentRate", "&Equivalent Rates", "Equivalent Rate...", "TcalcEquivalentRate",
     "Calculates equivalent rates at\rvarious compounding frequencies."},
    {G::Finance, "IntRate", "ROI", "Interest Rate Earned...", "TcalcIntRate",
     "Return on Investment\rPercent gain or loss on an investment."},

    {G::Depreciation, "DecBal", "Declining Balance", "Declining Balance...", "TcalcDecBal",
     "Declining balance depreciation method."},
    {G::Depreciation, "MACRS", "MACRS", "MACRS...", "TcalcMACRS", "MACRS depreciation method."},
    {G::Depreciation, "SLDep", "Straight Line", "Straight Line...", "TcalcSLDep",
     "Straight line depreciation method."},
    {G::Depreciation, "SumOfYears", "Sum of Years", "Sum-of-Years...", "TcalcSumOfYears",
     "Sum-of-Years depreciation method."},

    {G::Loan, "AccPmt", "Accelerated Pmt", "Accelerated Payment...", "TcalcAccPmt",
     "Calculates the effect of regular\rextra payments on a loan."},
    {G::Loan, "AffHse", "Affordable House", "Affordable House...", "TcalcAffHse",
     "Calculate your affordable house."},
    {G::Loan, "BallPmt", "Balloon Payment", "Balloon Payment...", "TcalcBallPmt",
     "Calculate for the unknown value which results\rin specified balloon balance."},
    {G::Loan, "Loan", "&Loan", "Loan Calculator...", "TcalcLoan",
     "Solve for any unknown\ramount of loan, rate, term or payment amount."},
    {G::Loan, "RemBal", "&Remaining Balance", "Remaining Balance...", "TcalcRemBal",
     "Calculate the balloon or\rbalance of a loan."},
    {G::Loan, "SecMortgage", "Bridge Loan", "Bridge Loan...", "TcalcSecMortgage",
     "Cost of a\rsecond mortgage or bridge loan."},

    {G::Schedules, "Annuity", "Annuit&y", "Annuity...", "TcalcAnnuity",
     "Calculates how long it\rwill take to deplete an amount.", X::ShowHints},
    {G::Schedules, "Amort", "Amorti&zation", "Amortization Schedule...", "TcalcAmort",
     "Create a flexible amortization schedule.", X::ShowHintsAndToolbarHints},
    {G::Schedules, "FVSchd", "Fu&ture Value", "Future Value (FV)...", "TcalcFVSchd",
     "Calculates what a series of deposits\rwill be worth in the future.", X::ShowHints},
    {G::Schedules, "PVSeries", "P&V of a Series", "Present Value of a Series...", "TcalcPVSeries",
     "Calculates today's value\rfor a series of future payments", X::ShowHints},
    {G::Schedules, "RentalAnalysis", "Rental Inc Analysis", "Rental Income Analysis...",
     "TcalcRentalAnalysis", "Projects cash flow for a rental property.", X::ShowHints},

    {G::General, "FixedIncome", "Bond Values/Yields", "Bonds / Fixed Income...", "TcalcFixedIncome",
     "Calculates values or yields\rfor fixed income securities."},
    {G::General, "Budget", "&Budget", "Budget...", "TcalcBudget",
     "Create a projected or actual budget\rfor up to 12 months"},
    {G::General, "EOQ", "EOQ", "EOQ...", "TcalcEOQ",
     "What is the most economical\rquantity to order for an item."},
    {G::General, "GrossProfit", "Gross Profit", "Gross Profit...", "TcalcGrossProfit",
     "Calculate gross and net profit on a series of sales."},
    {G::General, "NetWorth", "&Net Worth", "Net Worth...", "TcalcNetWorth", "Calculate your net worth.",
     X::ShowHints},
    {G::General, "PurPwr", "Purchasin&g Power", "Purchasing Power....", "TcalcPurPwr",
     "Calculates the past or future\rimpact of inflation."},
    {G::General, "WtAvg", "Weighted Average", "Weighted Average...", "TcalcWtAvg",
     "Calculates the weighted average\ron a series of transactions."},

    {G::Advisors, "BreakEven", "Brea&k Even Point", "Break Even...", "TadvBreakEven",
     "Calculates the break-even point."},
    {G::Advisors, "LeaseBuy", "Lease vs Buy", "Lease v. Buy...", "TadvLeaseBuy",
     "Is it better to\rlease or buy an asset?"},
    {G::Advisors, "LoanComp", "Loan Comparison", "Loan Cost Comparison...", "TadvLoanComp",
     "Compare two loans side-by-side."},
    {G::Advisors, "Refinance", "Refinance", "Refinance...", "TadvRefinance",
     "Does it pay to refinance a loan?"},
};

}  // namespace

std::span<const CalculatorGroupInfo> CalculatorGroups() {
  return kGroups;
}

std::span<const CalculatorGroup> CalculatorSubmenuOrder() {
  return kSubmenuOrder;
}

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

const CalculatorEntry* FindCalculatorEntry(std::string_view objectName) {
  const auto* found =
      std::find_if(std::begin(kCatalog), std::end(kCatalog),
                   [objectName](const CalculatorEntry& entry) { return entry.objectName == objectName; });
  return found == std::end(kCatalog) ? nullptr : found;
}

}  // namespace quandrel
