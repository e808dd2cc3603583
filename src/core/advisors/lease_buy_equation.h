#pragma once

// advisor::LeaseBuyEquation: whether leasing or financing an asset is cheaper,
// after taxes and discounting. The financing side borrows the price less the
// down payment, deducts interest, MACRS depreciation, property tax and the
// section 179 deduction, and sells the asset at the end; the lease side pays
// and deducts the lease payments and its expenses, adds back the lease
// inclusion amounts and may buy the asset at the option price and sell it.
// Both are taken year by year up to the shorter of the two terms (whole years
// plus a partial year), summed and discounted, and the answer is written in
// four paragraphs.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/advisors/conclusion_text.h"
#include "core/depreciation/macrs_equation.h"
#include "core/foundation/global_types.h"
#include "core/foundation/locale_facts.h"
#include "core/foundation/masks.h"

namespace quandrel::advisor {

// FirstAmortizeLast positions.
namespace whencharged {
inline constexpr int First = 0;
inline constexpr int Amortize = 1;
inline constexpr int Last = 2;
}  // namespace whencharged

struct LeaseBuyInputs {
  std::string AssetName;
  Currency Price;
  double PurchaseSalesTaxPct = 0;
  bool TaxFinanced = false;
  Currency DownPayment;
  double LoanRate = 0;  // percent a year
  std::int32_t PurchasePayments = 0;
  int PurchaseFrequency = 6;  // payment-period code (PaymentPeriods position + 1)
  bool OverrideEndPurchase = false;
  Currency PurchaseEndValue;
  float DeductibleInterestPct = 100;  // kept for the model; the whole interest is deducted

  double DiscountRate = 0;       // percent
  std::int16_t BusinessUse = 0;  // whole percent
  double TaxRate = 0;            // percent, marginal rate on ordinary income
  double SaleTaxRate = 0;        // percent, on the sale of the asset
  double PropertyTaxRate = 0;
  bool PropertyTaxOnPurchase = false;
  bool PropertyTaxOnLease = false;

  Currency LeasePayment;  // per period
  std::int32_t LeasePayments = 0;
  int LeaseFrequency = 6;
  double LeaseSalesTaxPct = 0;
  Currency RefundableDeposit;
  Currency AcquisitionCosts;
  Currency MiscAnnualExpense;
  Currency TerminationFee;
  bool OverrideEndLease = false;
  Currency LeaseEndValue;
  Currency OptionPrice;

  bool Depreciate = false;
  double Life = 0;    // years; 0 takes the longer term
  int DepMethod = 1;  // DepreciationMethods position
  Currency Section179Amount;
  int AcquisitionWhen = whencharged::First;
  int SalesTaxWhen = whencharged::First;
  bool Listed = false;
  bool Qualified = false;
  bool IsAuto = false;
  bool IsElectric = false;
};

class LeaseBuyEquation {
 public:
  // Years 0 (the start) to 31.
  static constexpr std::size_t kYears = 32;
  static constexpr std::int32_t kMaxYears = 31;
  static constexpr std::int32_t kMaxPeriods = 373;
  using YearArray = std::array<double, kYears>;
  using PeriodArray = std::array<double, kMaxPeriods + 1>;

  // `depreciation` brings the automobile tables (its copy is kept); the masks
  // and facts write the amounts of the conclusion. Today is taken now.
  LeaseBuyEquation(const MacrsEquation& depreciation, FieldMasks masks, LocaleFacts facts);

  // The placed-in-service date of every MACRS run.
  DayNumber Today;

  // Stores the inputs, checks the payment counts (104, 103), calculates and
  // writes the conclusion. Errors stop at once; the results then keep what
  // was filled before the error.
  void SetInputs(const LeaseBuyInputs& inputs);
  void Calculate();

  const LeaseBuyInputs& Inputs() const { return m_in; }
  // The life used, after a life of 0 was replaced by the longer term.
  double Life() const { return m_in.Life; }

  // The horizon: the shorter term in periods, its whole years and the
  // periods of the partial year after them.
  std::int32_t HorizonCount = 0;
  std::int32_t HorizonYears = 0;
  std::int32_t HorizonRemainder = 0;
  // The year in which the horizon ends: the partial year when there is one.
  std::int32_t LastYear() const { return HorizonYears + (HorizonRemainder != 0 ? 1 : 0); }
  int PaymentsPerYear() const { return m_paymentsPerYear; }

  // Per year: purchase side.
  YearArray PurchaseBookValue{};
  YearArray PurchaseDepreciation{};
  YearArray PurchasePaymentsByYear{};
  YearArray PurchaseInterest{};
  YearArray PurchasePropertyTax{};
  YearArray PurchaseDeductions{};
  YearArray PurchaseTaxSavings{};
  YearArray PurchaseCashFlow{};
  // Per year: lease side.
  YearArray LeaseBookValue{};
  YearArray LeasePaymentsByYear{};
  YearArray LeaseInclusion{};
  YearArray LeasePropertyTax{};
  YearArray LeaseDeductions{};
  YearArray LeaseTaxSavings{};
  YearArray LeaseCashFlow{};
  // Per payment period of the horizon, from index 0.
  PeriodArray PeriodPayment{};
  PeriodArray PeriodInterest{};

  Currency AmountFinanced;
  Currency PurchasePayment;   // per period, negative
  Currency PurchaseSalesTax;  // negative; 0 when financed
  Currency FinancedSalesTax;  // the sales tax inside the amount financed (positive), else 0
  Currency TotalPurchasePayments;
  Currency TotalInterest;
  Currency LoanPayoff;  // principal left at the end of the horizon
  Currency TotalPropertyTax;
  Currency TotalDeductions;
  Currency TaxOnSale;
  Currency PurchasePV;
  Currency PurchaseEndValue;  // entered, or the book value at the end of the horizon
  Currency LeaseSalesTax;
  Currency LeaseTaxPerPayment;          // the amortized sales tax of each lease payment
  Currency LeaseAcquisitionPerPayment;  // the amortized acquisition costs of each lease payment
  Currency TotalLeasePayments;          // the lease payments of the horizon, as TotalPurchasePayments
  Currency TotalLeasePropertyTax;
  Currency OptionGain;
  Currency TaxOnOptionGain;
  Currency LeasePV;
  Currency LeaseEndValue;  // entered, or the book value at the end of the horizon

  // True when the asset calls for lease inclusion amounts (a leased business
  // automobile, or listed property) but the tables to look them up hold none,
  // so none were applied: the advisor says so.
  bool InclusionNotApplied = false;

  // Sums of all 32 entries.
  static double Sum(const YearArray& values);

  const ConclusionText& Text() const { return m_text; }
  // The four paragraphs and the empty fifth: the list ends with two empty lines.
  const std::vector<std::string>& Conclusion() const { return m_conclusion; }

 private:
  void CheckCounts() const;
  void ClearResults();
  void PurchaseSide();
  void PurchaseCashFlows();
  void LeaseSide();
  void LeaseCashFlows();
  void Compose();
  void ComposeGeneral();
  void ComposeFinance();
  void ComposeLease();
  void ComposeBottomLine();
  // The yearly depreciation of a MACRS run over the horizon: index k + 1 for
  // row k.
  YearArray DepreciationByYear(double cost);
  // The year (1 to 31) into which payment period `period` (from 0) falls.
  std::size_t YearOfPeriod(std::int32_t period) const;
  std::string Money(Currency amount) const;
  std::string Money(double amount) const;
  std::string Percent(double value, int decimals) const;
  std::string AssetName(const char* ifEmpty, const char* after) const;

  MacrsEquation m_macrs;
  FieldMasks m_masks;
  LocaleFacts m_facts;
  LeaseBuyInputs m_in;
  int m_paymentsPerYear = 12;
  ConclusionText m_text{2048, 2048, 2048, 2048, 2048};
  std::vector<std::string> m_conclusion;
};

}  // namespace quandrel::advisor
