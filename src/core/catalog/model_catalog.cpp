/*
 * Holds the catalog as one static table of lines, built on first use, and answers every question
 * about it by scanning that table. CatalogLines hands out the table as it stands. ModelCatalog
 * derives, once, the written calculators ordered by their listed number. FindCatalogEntry searches
 * that derived list by title or key, while FindCatalogLine and CatalogLineOf search the table
 * itself, by button name or by definition address. Definitions are taken by address from each
 * model's Definition(), so CatalogLineOf matches by identity and not by content.
 */
#include "core/catalog/model_catalog.h"

#include <algorithm>
#include <vector>

#include "core/advisors/break_even_model.h"
#include "core/bonds/fixed_income_model.h"
#include "core/business/eoq_model.h"
#include "core/business/gross_profit_model.h"
#include "core/business/purchasing_power_model.h"
#include "core/business/weighted_average_model.h"
#include "core/depreciation/declining_balance_model.h"
#include "core/depreciation/macrs_model.h"
#include "core/depreciation/straight_line_model.h"
#include "core/depreciation/sum_of_years_model.h"
#include "core/finance/equivalent_rate_model.h"
#include "core/finance/interest_model.h"
#include "core/finance/irr_model.h"
#include "core/finance/npv_model.h"
#include "core/finance/payment_required_model.h"
#include "core/finance/pv_amount_model.h"
#include "core/finance/roi_model.h"
#include "core/loans/accelerated_payment_model.h"
#include "core/loans/affordable_house_model.h"
#include "core/loans/amort_model.h"
#include "core/loans/balloon_payment_model.h"
#include "core/loans/bridge_loan_model.h"
#include "core/loans/loan_model.h"
#include "core/loans/remaining_balance_model.h"
#include "core/schedules/annuity_model.h"

namespace quandrel {
namespace {

using G = CalculatorGroup;
using X = ExtraHintFlags;

// The main window's buttons, group by group in their order, each with the
// calculator it opens and that calculator's place in the runner's list.
std::span<const CatalogLine> Lines() {
  // A function-local static, built on the first call and kept for the program's life. The row
  // order is the button order within each group, and the listed numbers do not follow it: the
  // Finance rows run 1, 4, 5, 6, 7, 2, 3. Across the written lines each number from 1 to 25
  // appears once. Unwritten lines carry nullptr and 0.
  static const CatalogLine lines[] = {
      {G::Finance, &InterestModel::Definition(), 1, "Interest", "Comp/&Simple Int",
       "Compound/Simple Interest...", "Exact day interest &\rcalendar math"},
      {G::Finance, &IrrModel::Definition(), 4, "IRR", "IRR", "Internal Rate of Return (IRR)...",
       "Internal Rate of Return\rwith adjustable cash flows."},
      {G::Finance, &NpvModel::Definition(), 5, "NetPV", "Net &Present Value", "Net Present Value (NPV)...",
       "Net Present Value\rwith adjustable cash flows."},
      {G::Finance, &PaymentRequiredModel::Definition(), 6, "PmtReq", "Payment Required",
       "Payment Required...", "Periodic Payment Required\rto reach some future amount."},
      {G::Finance, &PvAmountModel::Definition(), 7, "PVAmount", "PV of an &Amount",
       "Present Value of an Amount (PV)...", "Present Value\rcalculates today's value of a future amount."},
      {G::Finance, &EquivalentRateModel::Definition(), 2, "EquivalentRate", "&Equivalent Rates",
       "Equivalent Rate...", "Calculates equivalent rates at\rvarious compounding frequencies."},
      {G::Finance, &RoiModel::Definition(), 3, "IntRate", "ROI", "Interest Rate Earned...",
       "Return on Investment\rPercent gain or loss on an investment."},

      {G::Depreciation, &DecliningBalanceModel::Definition(), 8, "DecBal", "Declining Balance",
       "Declining Balance...", "Declining balance depreciation method."},
      {G::Depreciation, &MacrsModel::Definition(), 9, "MACRS", "MACRS", "MACRS...",
       "MACRS depreciation method."},
      {G::Depreciation, &StraightLineModel::Definition(), 10, "SLDep", "Straight Line", "Straight Line...",
       "Straight line depreciation method."},
      {G::Depreciation, &SumOfYearsModel::Definition(), 11, "SumOfYears", "Sum of Years", "Sum-of-Years...",
       "Sum-of-Years depreciation method."},

      {G::Loan, &AcceleratedPaymentModel::Definition(), 14, "AccPmt", "Accelerated Pmt",
       "Accelerated Payment...", "Calculates the effect of regular\rextra payments on a loan."},
      {G::Loan, &AffordableHouseModel::Definition(), 15, "AffHse", "Affordable House", "Affordable House...",
       "Calculate your affordable house."},
      {G::Loan, &BalloonPaymentModel::Definition(), 16, "BallPmt", "Balloon Payment", "Balloon Payment...",
       "Calculate for the unknown value which results\rin specified balloon balance."},
      {G::Loan, &LoanModel::Definition(), 13, "Loan", "&Loan", "Loan Calculator...",
       "Solve for any unknown\ramount of loan, rate, term or payment amount."},
      {G::Loan, &RemainingBalanceModel::Definition(), 17, "RemBal", "&Remaining Balance",
       "Remaining Balance...", "Calculate the balloon or\rbalance of a loan."},
      {G::Loan, &BridgeLoanModel::Definition(), 18, "SecMortgage", "Bridge Loan", "Bridge Loan...",
       "Cost of a\rsecond mortgage or bridge loan."},

      {G::Schedules, &AnnuityModel::Definition(), 24, "Annuity", "Annuit&y", "Annuity...",
       "Calculates how long it\rwill take to deplete an amount.", X::ShowHints},
      {G::Schedules, &AmortModel::Definition(), 12, "Amort", "Amorti&zation", "Amortization Schedule...",
       "Create a flexible amortization schedule.", X::ShowHintsAndToolbarHints},
      {G::Schedules, nullptr, 0, "FVSchd", "Fu&ture Value", "Future Value (FV)...",
       "Calculates what a series of deposits\rwill be worth in the future.", X::ShowHints},
      {G::Schedules, nullptr, 0, "PVSeries", "P&V of a Series", "Present Value of a Series...",
       "Calculates today's value\rfor a series of future payments", X::ShowHints},
      {G::Schedules, nullptr, 0, "RentalAnalysis", "Rental Inc Analysis", "Rental Income Analysis...",
       "Projects cash flow for a rental property.", X::ShowHints},

      {G::General, &FixedIncomeModel::Definition(), 19, "FixedIncome", "Bond Values/Yields",
       "Bonds / Fixed Income...", "Calculates values or yields\rfor fixed income securities."},
      {G::General, nullptr, 0, "Budget", "&Budget", "Budget...",
       "Create a projected or actual budget\rfor up to 12 months"},
      {G::General, &EoqModel::Definition(), 20, "EOQ", "EOQ", "EOQ...",
       "What is the most economical\rquantity to order for an item."},
      {G::General, &GrossProfitModel::Definition(), 21, "GrossProfit", "Gross Profit", "Gross Profit...",
       "Calculate gross and net profit on a series of sales."},
      {G::General, nullptr, 0, "NetWorth", "&Net Worth", "Net Worth...", "Calculate your net worth.",
       X::ShowHints},
      {G::General, &PurchasingPowerModel::Definition(), 22, "PurPwr", "Purchasin&g Power",
       "Purchasing Power....", "Calculates the past or future\rimpact of inflation."},
      {G::General, &WeightedAverageModel::Definition(), 23, "WtAvg", "Weighted Average",
       "Weighted Average...", "Calculates the weighted average\ron a series of transactions."},

      {G::Advisors, &BreakEvenModel::Definition(), 25, "BreakEven", "Brea&k Even Point", "Break Even...",
       "Calculates the break-even point."},
      {G::Advisors, nullptr, 0, "LeaseBuy", "Lease vs Buy", "Lease v. Buy...",
       "Is it better to\rlease or buy an asset?"},
      {G::Advisors, nullptr, 0, "LoanComp", "Loan Comparison", "Loan Cost Comparison...",
       "Compare two loans side-by-side."},
      {G::Advisors, nullptr, 0, "Refinance", "Refinance", "Refinance...", "Does it pay to refinance a loan?"},
  };
  // The array becomes a span over every line; because the storage is static, the span and any
  // pointer into it stay valid after the call.
  return lines;
}

}  // namespace

// Gives out the same table that the lookups below scan, unwritten lines included, in button order.
std::span<const CatalogLine> CatalogLines() {
  return Lines();
}

std::span<const std::reference_wrapper<const CalculatorDefinition>> ModelCatalog() {
  // Built once, on the first call, and shared by FindCatalogEntry. The vector holds references to
  // the models' definitions, not copies of them.
  static const std::vector<std::reference_wrapper<const CalculatorDefinition>> catalog = [] {
    // Pointers to written lines only. A line without a definition has listed 0, so it would sort
    // to the front if it were let through.
    std::vector<const CatalogLine*> written;
    for (const CatalogLine& line : Lines()) {
      if (line.definition != nullptr) {
        written.push_back(&line);
      }
    }
    // Sorts by listed alone, so a calculator leaves its group. Amort (12) sits in Schedules but
    // lands between SumOfYears (11) and Loan (13). The sort is stable, so lines that share a
    // number would keep their table order.
    std::stable_sort(written.begin(), written.end(),
                     [](const CatalogLine* a, const CatalogLine* b) { return a->listed < b->listed; });
    std::vector<std::reference_wrapper<const CalculatorDefinition>> definitions;
    for (const CatalogLine* line : written) {
      // Dereferences the line's pointer, which the filter above has checked is not null.
      definitions.emplace_back(*line->definition);
    }
    return definitions;
  }();
  // The span views the static vector, so it stays valid after the call returns.
  return catalog;
}

const CalculatorDefinition* FindCatalogEntry(std::string_view name) {
  // A linear scan in the runner's order; the first definition whose title or key equals the name
  // wins. The comparison is exact, with no case folding and no trimming.
  for (const CalculatorDefinition& definition : ModelCatalog()) {
    if (definition.title == name || definition.Key() == name) {
      return &definition;
    }
  }
  return nullptr;
}

const CatalogLine* FindCatalogLine(std::string_view button) {
  // Scans every line, unwritten ones included, so the button of a calculator still to be written
  // is found too; the caller gets a line whose definition is null.
  for (const CatalogLine& line : Lines()) {
    if (line.button == button) {
      return &line;
    }
  }
  return nullptr;
}

const CatalogLine* CatalogLineOf(const CalculatorDefinition& definition) {
  for (const CatalogLine& line : Lines()) {
    // Compares addresses. Only a definition taken from the catalog itself is found; an equal copy
    // held elsewhere gives nullptr.
    if (line.definition == &definition) {
      return &line;
    }
  }
  return nullptr;
}

}  // namespace quandrel
