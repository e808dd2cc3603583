#include "core/advisors/lease_buy_equation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/advisors/advisor_exception.h"
#include "core/advisors/advisor_loans.h"
#include "core/finance/present_value_equation.h"
#include "core/finance/rate_equation.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/date_arithmetic.h"
#include "core/loans/loan_equation.h"
#include "core/loans/simple_normal_amort_schedule.h"

namespace quandrel::advisor {
namespace {

double Cents(double value) {
  return AdvisorCentsRound(value).ToDouble();
}

std::size_t Year(std::int32_t year) {
  return static_cast<std::size_t>(year);
}

}  // namespace

std::size_t LeaseBuyEquation::YearOfPeriod(std::int32_t period) const {
  return Year(std::min(1 + period / m_paymentsPerYear, kMaxYears));
}

LeaseBuyEquation::LeaseBuyEquation(const MacrsEquation& depreciation, FieldMasks masks, LocaleFacts facts)
    : Today(quandrel::Today()), m_macrs(depreciation), m_masks(std::move(masks)), m_facts(std::move(facts)) {}

double LeaseBuyEquation::Sum(const YearArray& values) {
  double sum = 0;
  for (const double value : values) {
    sum += value;
  }
  return sum;
}

void LeaseBuyEquation::SetInputs(const LeaseBuyInputs& inputs) {
  m_in = inputs;
  CheckCounts();
  Calculate();
  m_conclusion = m_text.Lines();
  // The fifth paragraph is empty but still ends in its own empty line.
  m_conclusion.emplace_back();
}

void LeaseBuyEquation::CheckCounts() const {
  if (m_in.PurchasePayments > kMaxPeriods || m_in.LeasePayments > kMaxPeriods) {
    RaiseAdvisorError(104);
  }
  if (m_in.PurchasePayments / RateEquation::PaymentsPerYearOf(m_in.PurchaseFrequency) > kMaxYears ||
      m_in.LeasePayments / RateEquation::PaymentsPerYearOf(m_in.LeaseFrequency) > kMaxYears) {
    RaiseAdvisorError(103);
  }
  if (m_in.LeasePayments < 0) {
    RaiseAdvisorError(advisor_error::kNegativeLeaseCount);
  }
}

void LeaseBuyEquation::ClearResults() {
  for (YearArray* values : {&PurchaseBookValue, &PurchaseDepreciation, &PurchasePaymentsByYear,
                            &PurchaseInterest, &PurchasePropertyTax, &PurchaseDeductions, &PurchaseTaxSavings,
                            &PurchaseCashFlow, &LeaseBookValue, &LeasePaymentsByYear, &LeaseInclusion,
                            &LeasePropertyTax, &LeaseDeductions, &LeaseTaxSavings, &LeaseCashFlow}) {
    values->fill(0.0);
  }
  PeriodPayment.fill(0.0);
  PeriodInterest.fill(0.0);
  AmountFinanced = PurchasePayment = PurchaseSalesTax = FinancedSalesTax = Currency();
  TotalPurchasePayments = TotalInterest = LoanPayoff = TotalPropertyTax = TotalDeductions = Currency();
  TaxOnSale = PurchasePV = Currency();
  PurchaseEndValue = m_in.PurchaseEndValue;
  LeaseSalesTax = LeaseTaxPerPayment = LeaseAcquisitionPerPayment = TotalLeasePayments =
      TotalLeasePropertyTax = Currency();
  OptionGain = TaxOnOptionGain = LeasePV = Currency();
  LeaseEndValue = m_in.LeaseEndValue;
  InclusionNotApplied = false;
  m_text.Clear();
  m_conclusion.clear();
}

void LeaseBuyEquation::Calculate() {
  if (RateEquation::PaymentsPerYearOf(m_in.PurchaseFrequency) !=
      RateEquation::PaymentsPerYearOf(m_in.LeaseFrequency)) {
    RaiseAdvisorError(102);
  }
  m_paymentsPerYear = RateEquation::PaymentsPerYearOf(m_in.PurchaseFrequency);
  HorizonCount = std::max(0, std::min(m_in.PurchasePayments, m_in.LeasePayments));
  HorizonYears = HorizonCount / m_paymentsPerYear;
  HorizonRemainder = HorizonCount % m_paymentsPerYear;
  // The year arrays end with year 31: a partial year after 31 whole years
  // would be a 32nd.
  if (HorizonYears > kMaxYears || (HorizonYears == kMaxYears && HorizonRemainder != 0)) {
    RaiseAdvisorError(103);
  }
  if (m_in.Life == 0) {
    const std::int32_t longer = std::max(m_in.PurchasePayments, m_in.LeasePayments);
    m_in.Life = longer / 12 + (longer % 12 != 0 ? 1 : 0);
  }
  if (m_in.Price - m_in.DownPayment <= Currency()) {
    RaiseAdvisorError(m_in.Price == Currency() ? 105 : 106);
  }
  if (!(m_in.LoanRate > 0)) {
    RaiseAdvisorError(107);
  }
  if (m_in.PurchasePayments <= 0) {
    RaiseAdvisorError(108);
  }
  if (m_in.Depreciate && m_in.Life == 0) {
    RaiseAdvisorError(109);
  }
  ClearResults();
  PurchaseSide();
  PurchaseCashFlows();
  LeaseSide();
  LeaseCashFlows();
  Compose();
}

LeaseBuyEquation::YearArray LeaseBuyEquation::DepreciationByYear(double cost) {
  DepreciationRows rows;
  m_macrs.SetInputs(Today, m_in.BusinessUse, rows, m_in.Qualified, m_in.Listed, m_in.IsAuto, m_in.IsElectric,
                    irsconvention::HalfYear, m_in.DepMethod, m_in.Section179Amount.ToDouble(),
                    static_cast<float>(m_in.Life), cost);
  m_macrs.Calculate();
  YearArray byYear{};
  for (std::size_t k = 0; k < rows.size() && k + 1 < kYears; ++k) {
    byYear[k + 1] = rows[k].Depreciation;
  }
  return byYear;
}

void LeaseBuyEquation::PurchaseSide() {
  const std::int32_t last = LastYear();
  const double price = m_in.Price.ToDouble();
  if (m_in.PurchaseSalesTaxPct > 0) {
    PurchaseSalesTax = -AdvisorMoney(static_cast<Extended>(price) * m_in.PurchaseSalesTaxPct / 100);
  }
  const Currency basis = m_in.TaxFinanced ? m_in.Price - PurchaseSalesTax : m_in.Price;

  // Book values. An asset not used for business is not depreciated: its
  // adjusted basis stays its price (and the MACRS equation would refuse a
  // business use of 0).
  YearArray bookDepreciation{};
  if (m_in.BusinessUse != 0) {
    bookDepreciation = DepreciationByYear(price);
  }
  if (HorizonRemainder != 0) {
    bookDepreciation[Year(HorizonYears + 1)] /= 2;
  }
  PurchaseBookValue[0] = price;
  for (std::int32_t i = 1; i <= HorizonYears; ++i) {
    PurchaseBookValue[Year(i)] = Cents(PurchaseBookValue[Year(i - 1)] - bookDepreciation[Year(i)]);
  }
  if (HorizonRemainder != 0) {
    PurchaseBookValue[Year(last)] = PurchaseBookValue[Year(HorizonYears)] - bookDepreciation[Year(last)];
  }
  if (!m_in.OverrideEndPurchase) {
    PurchaseEndValue = AdvisorMoney(PurchaseBookValue[Year(last)]);
  }

  // Depreciation deductions. The MACRS equation applies the business use and
  // the section 179 deduction to the cost it is given, so it gets the whole
  // basis: both apply once.
  if (m_in.Depreciate && m_in.BusinessUse != 0) {
    PurchaseDepreciation = DepreciationByYear(basis.ToDouble());
    if (HorizonRemainder != 0) {
      PurchaseDepreciation[Year(last)] /= 2;
    }
    for (std::size_t y = Year(last) + 1; y < kYears; ++y) {
      PurchaseDepreciation[y] = 0;
    }
  }

  AmountFinanced = m_in.Price - m_in.DownPayment;
  if (m_in.TaxFinanced) {
    AmountFinanced -= PurchaseSalesTax;
    FinancedSalesTax = -PurchaseSalesTax;
    PurchaseSalesTax = Currency();
  }

  RateEquation rate;
  const double periodic = static_cast<double>(rate.SimplePeriodicRate(
      m_in.PurchaseFrequency, ratebasis::Ordinary, static_cast<Extended>(m_in.LoanRate) / 100));
  PurchasePayment = -LoanEquation::LevelPayment(m_in.PurchasePayments, periodic, AmountFinanced);

  SimpleNormalAmortSchedule schedule;
  GenerateLevelSchedule(schedule, m_in.PurchasePayments, m_in.PurchaseFrequency, m_in.PurchaseFrequency,
                        m_in.LoanRate, -PurchasePayment.ToDouble(), AmountFinanced.ToDouble());
  for (std::int32_t j = 0; j < HorizonCount; ++j) {
    const auto period = static_cast<std::size_t>(j);
    PeriodPayment[period] = PurchasePayment.ToDouble();
    PeriodInterest[period] = j <= schedule.LastRowIndex() ? schedule.InterestAt(j) : 0.0;
    const std::size_t year = YearOfPeriod(j);
    PurchasePaymentsByYear[year] += PeriodPayment[period];
    PurchaseInterest[year] += PeriodInterest[period];
  }
  TotalPurchasePayments = AdvisorMoney(Sum(PurchasePaymentsByYear));
  TotalInterest = AdvisorMoney(Sum(PurchaseInterest));
  LoanPayoff = AmountFinanced + TotalInterest + TotalPurchasePayments;

  if (m_in.PropertyTaxOnPurchase && m_in.PropertyTaxRate > 0) {
    for (std::int32_t i = 1; i <= HorizonYears; ++i) {
      PurchasePropertyTax[Year(i)] = Cents(-(PurchaseBookValue[Year(i)] * m_in.PropertyTaxRate / 100));
    }
    if (HorizonRemainder != 0) {
      PurchasePropertyTax[Year(last)] = Cents(static_cast<double>(HorizonRemainder) / m_paymentsPerYear *
                                              -PurchaseBookValue[Year(last)] * m_in.PropertyTaxRate / 100);
    }
    TotalPropertyTax = AdvisorMoney(Sum(PurchasePropertyTax));
  }
}

void LeaseBuyEquation::PurchaseCashFlows() {
  const std::int32_t last = LastYear();
  const double k = m_in.BusinessUse / 100.0 * m_in.TaxRate / 100;
  // Without business use no section 179 deduction is taken.
  const Currency section179 = m_in.BusinessUse != 0 ? m_in.Section179Amount : Currency();
  PurchaseDeductions[0] = (section179 - PurchaseSalesTax).ToDouble();
  for (std::int32_t i = 1; i <= last; ++i) {
    const std::size_t y = Year(i);
    PurchaseDeductions[y] = -PurchasePropertyTax[y] + PurchaseDepreciation[y] + PurchaseInterest[y];
  }
  TotalDeductions = AdvisorMoney(Sum(PurchaseDeductions));
  for (std::int32_t i = 0; i <= last; ++i) {
    PurchaseTaxSavings[Year(i)] = k * PurchaseDeductions[Year(i)];
  }
  PurchaseCashFlow[0] = PurchaseTaxSavings[0] + (PurchaseSalesTax - m_in.DownPayment).ToDouble();
  for (std::int32_t i = 1; i <= last; ++i) {
    const std::size_t y = Year(i);
    PurchaseCashFlow[y] = PurchasePaymentsByYear[y] + PurchaseTaxSavings[y] + PurchasePropertyTax[y];
  }
  // The asset is sold and the loan paid off at the end of the horizon.
  PurchaseCashFlow[Year(last)] += (PurchaseEndValue - LoanPayoff).ToDouble();
  const double gain = PurchaseEndValue.ToDouble() - PurchaseBookValue[Year(last)];
  if (gain != 0) {
    TaxOnSale = -AdvisorMoney(static_cast<Extended>(gain) * m_in.SaleTaxRate / 100);
    PurchaseCashFlow[Year(last)] += TaxOnSale.ToDouble();
  }
  PurchasePV = AdvisorMoney(
      PresentValueEquation::LumpSumPV(last, true, Sum(PurchaseCashFlow), m_in.DiscountRate / 100));
}

void LeaseBuyEquation::LeaseSide() {
  const std::int32_t last = LastYear();
  const double fairMarketValue = m_in.Price.ToDouble();
  if (m_in.LeaseSalesTaxPct > 0) {
    LeaseSalesTax = AdvisorMoney(static_cast<Extended>(fairMarketValue) * m_in.LeaseSalesTaxPct / 100);
  }
  if (m_in.SalesTaxWhen == whencharged::Amortize) {
    // Spread over the lease payments; with no payments there is nothing to spread it over.
    if (m_in.LeasePayments > 0) {
      LeaseTaxPerPayment = AdvisorMoney(LeaseSalesTax.ToExtended() / m_in.LeasePayments);
    }
    LeaseSalesTax = Currency();
  }
  // Amortized acquisition costs are spread over the lease payments the same way.
  if (m_in.AcquisitionWhen == whencharged::Amortize && m_in.LeasePayments > 0) {
    LeaseAcquisitionPerPayment = AdvisorMoney(m_in.AcquisitionCosts.ToExtended() / m_in.LeasePayments);
  }

  // The lease's MACRS run has the same date, business use, flags, method,
  // section 179 amount, life and cost as the purchase's book values.
  LeaseBookValue = PurchaseBookValue;
  if (!m_in.OverrideEndLease) {
    LeaseEndValue = AdvisorMoney(LeaseBookValue[Year(last)]);
  }

  // Inclusion amounts: the automobile tables are for full business use and
  // are scaled by it; the listed-property amount already carries it.
  InclusionAmounts inclusion{};
  const bool business = m_in.BusinessUse > 0;
  if (m_in.IsAuto) {
    const bool tables =
        m_in.IsElectric ? m_macrs.HasElectricInclusionTable() : m_macrs.HasAutoInclusionTable();
    InclusionNotApplied = business && !tables;
    if (m_in.IsElectric) {
      m_macrs.ElectricInclusion(fairMarketValue, inclusion);
    } else {
      m_macrs.AutoInclusion(fairMarketValue, inclusion);
    }
    for (double& amount : inclusion) {
      amount *= m_in.BusinessUse / 100.0;
    }
  } else if (m_in.Listed && !m_in.IsElectric) {
    InclusionNotApplied = business && !m_macrs.TablesLoaded();
    inclusion[1] = m_macrs.ListedInclusion(1, m_in.Life, 0, m_in.BusinessUse, fairMarketValue);
  }
  for (std::size_t y = 1; y < kYears; ++y) {
    LeaseInclusion[y] = inclusion[y];
  }

  // The lease payments of the horizon, by lease year, as the loan's: a lease
  // that runs on past the horizon is compared up to it, so the partial year
  // holds only its own periods and the later payments are not counted.
  const double perPayment = -(m_in.LeasePayment + LeaseTaxPerPayment + LeaseAcquisitionPerPayment).ToDouble();
  for (std::int32_t j = 0; j < HorizonCount; ++j) {
    LeasePaymentsByYear[YearOfPeriod(j)] += perPayment;
  }
  TotalLeasePayments = AdvisorMoney(Sum(LeasePaymentsByYear));

  if (m_in.PropertyTaxOnLease && m_in.PropertyTaxRate > 0) {
    for (std::int32_t i = 1; i <= HorizonYears; ++i) {
      LeasePropertyTax[Year(i)] = Cents(-(PurchaseBookValue[Year(i)] * m_in.PropertyTaxRate / 100));
    }
    if (HorizonRemainder != 0) {
      LeasePropertyTax[Year(last)] = Cents(static_cast<double>(HorizonRemainder) / m_paymentsPerYear *
                                           -PurchaseBookValue[Year(last)] * m_in.PropertyTaxRate / 100);
    }
    TotalLeasePropertyTax = AdvisorMoney(Sum(LeasePropertyTax));
  }
}

void LeaseBuyEquation::LeaseCashFlows() {
  const std::int32_t last = LastYear();
  const double k = m_in.BusinessUse / 100.0 * m_in.TaxRate / 100;
  const bool acquisitionFirst = m_in.AcquisitionWhen == whencharged::First;
  const bool taxFirst = m_in.SalesTaxWhen == whencharged::First;
  const double acquisition = acquisitionFirst ? m_in.AcquisitionCosts.ToDouble() : 0.0;
  const double salesTax = taxFirst ? LeaseSalesTax.ToDouble() : 0.0;
  const double misc = m_in.MiscAnnualExpense.ToDouble();
  // Acquisition costs and sales tax charged last are paid, and deducted, at
  // the end of the lease with the termination fee.
  const double endCharges =
      m_in.TerminationFee.ToDouble() +
      (m_in.AcquisitionWhen == whencharged::Last ? m_in.AcquisitionCosts.ToDouble() : 0.0) +
      (m_in.SalesTaxWhen == whencharged::Last ? LeaseSalesTax.ToDouble() : 0.0);

  // The partial year deducts what it pays, as a whole year does, and the
  // end-of-lease charges with it.
  LeaseDeductions[0] = acquisition + salesTax;
  for (std::int32_t i = 1; i <= last; ++i) {
    const std::size_t y = Year(i);
    LeaseDeductions[y] = -LeasePropertyTax[y] + misc - LeaseInclusion[y] - LeasePaymentsByYear[y];
  }
  LeaseDeductions[Year(last)] += endCharges;
  for (std::int32_t i = 0; i <= last; ++i) {
    LeaseTaxSavings[Year(i)] = k * LeaseDeductions[Year(i)];
  }

  // Bought at the option price and sold at the end value when that is worth it.
  if (LeaseEndValue > m_in.OptionPrice) {
    OptionGain = LeaseEndValue - m_in.OptionPrice;
  }
  TaxOnOptionGain = -AdvisorMoney(OptionGain.ToExtended() * static_cast<Extended>(m_in.SaleTaxRate) / 100);

  LeaseCashFlow[0] = -acquisition - salesTax - m_in.RefundableDeposit.ToDouble() + LeaseTaxSavings[0];
  for (std::int32_t i = 1; i <= HorizonYears; ++i) {
    const std::size_t y = Year(i);
    LeaseCashFlow[y] = LeasePropertyTax[y] - misc + LeasePaymentsByYear[y] + LeaseTaxSavings[y];
  }
  const double end = -endCharges + (m_in.RefundableDeposit + TaxOnOptionGain + OptionGain).ToDouble();
  if (HorizonRemainder == 0) {
    LeaseCashFlow[Year(last)] += end;
  } else {
    const std::size_t y = Year(last);
    LeaseCashFlow[y] = end + LeasePropertyTax[y] - misc + LeasePaymentsByYear[y] + LeaseTaxSavings[y];
  }
  LeasePV =
      AdvisorMoney(PresentValueEquation::LumpSumPV(last, true, Sum(LeaseCashFlow), m_in.DiscountRate / 100));
}

}  // namespace quandrel::advisor
