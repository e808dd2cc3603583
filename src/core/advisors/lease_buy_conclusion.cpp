// The written conclusion of advisor::LeaseBuyEquation: the assumptions, the
// financing side, the lease side and the bottom line.

#include <cmath>
#include <string>

#include "core/advisors/lease_buy_equation.h"
#include "core/foundation/text_format.h"

namespace quandrel::advisor {
namespace {

// The difference between the end value and the option price from which the
// conclusion speaks of buying the asset at the end of the lease.
constexpr Currency kOptionWorthMentioning = Currency::FromWhole(1);

}  // namespace

std::string LeaseBuyEquation::Money(Currency amount) const {
  // Sentence amounts are rounded to cents and shown with the locale's CurrencyMask, without
  // leading blanks.
  return AdvisorMoneyText(amount, m_masks, m_facts);
}

std::string LeaseBuyEquation::Money(double amount) const {
  // Year-array sums arrive as doubles. They are first rounded through their decimal text, then
  // formatted.
  return AdvisorMoneyText(AdvisorCentsRound(amount), m_masks, m_facts);
}

// A percentage with at most `decimals` decimals and no trailing zeros ("8",
// "7.5", "12.125").
std::string LeaseBuyEquation::Percent(double value, int decimals) const {
  std::string text = FormatLine("%." + std::to_string(decimals) + "f", {value}, m_facts);
  // The locale's separator is searched, not '.', because FormatLine writes the locale form. With 0
  // decimals no separator appears and the text is returned unchanged.
  const std::size_t point = text.find(m_facts.decimalSeparator);
  if (point != std::string::npos) {
    std::size_t end = text.find_last_not_of('0');
    // When every decimal is zero the separator goes too: "8.000" becomes "8", while "7.500" keeps
    // its '5' and becomes "7.5". Comparing against the separator's size also covers a separator of
    // several bytes.
    if (end + 1 == point + m_facts.decimalSeparator.size()) {
      end = point - 1;
    }
    text.erase(end + 1);
  }
  return text;
}

std::string LeaseBuyEquation::AssetName(const char* ifEmpty, const char* after) const {
  // The suffix is appended only to a real name: "truck" with ", " gives "truck, ".
  return m_in.AssetName.empty() ? std::string(ifEmpty) : m_in.AssetName + after;
}

// Each step reads results that the side and cash-flow steps left in the members, and each appends
// to its own paragraph, 0 through 3.
void LeaseBuyEquation::Compose() {
  ComposeGeneral();
  ComposeFinance();
  ComposeLease();
  ComposeBottomLine();
}

void LeaseBuyEquation::ComposeGeneral() {
  std::string text = "In analyzing whether you should lease or finance the acquisition of the " +
                     AssetName("asset, ", ", ") + "there were a number of assumptions made. " +
                     "First, the initial value of the asset is " + Money(m_in.Price) + ". ";
  if (m_in.DiscountRate > 0) {
    // The discount sentence is left open so that a tax rate can be joined to it with "and". It is
    // closed here only when TaxRate is below 0.1.
    text += "Additionally, it is assumed that your discount rate is " + Percent(m_in.DiscountRate, 3);
    if (m_in.TaxRate < 0.1) {
      text += "%. ";
    }
  }
  if (m_in.TaxRate > 0 && m_in.DiscountRate > 0) {
    text += "% and that your marginal tax rate is " + Percent(m_in.TaxRate, 3) + "%. ";
  } else if (m_in.TaxRate > 0) {
    text += "Additionally, it is assumed that your marginal tax rate is " + Percent(m_in.TaxRate, 3) + "%. ";
  }
  if (m_in.BusinessUse > 0) {
    // Business use is shown as a whole percent.
    text += "The asset will be used for business " + Percent(m_in.BusinessUse, 0) + "% of the time. ";
    if (m_in.Depreciate) {
      text += "Depreciation will be taken on the buy side. ";
      if (m_in.Section179Amount > Currency()) {
        text += "Also, a 179 expense deduction will be taken. ";
      }
    } else {
      text += "No depreciation will be taken. ";
      if (m_in.Section179Amount > Currency()) {
        text += "However, a 179 expense deduction will be taken. ";
      }
    }
  } else {
    text += "The asset will not be used for business. ";
    text += "There will be no allowance for depreciation nor will a 179 expense deduction be taken. ";
  }
  // Below 0.1, the paragraph describes a cash analysis instead of a present-value one.
  if (m_in.DiscountRate < 0.1) {
    text +=
        "Since a discount rate was NOT indicated, the conclusion is based upon a Cash Analysis. By not "
        "entering a "
        "discount rate, you are indicating that receiving one dollar four years from now is the same as "
        "having "
        "one dollar today.";
  } else {
    text +=
        "The conclusion drawn here is based upon a Present Value Analysis. That is, the net difference "
        "between "
        "buying and leasing is expressed in today's dollars. ";
  }
  m_text.Append(0, text);
}

void LeaseBuyEquation::ComposeFinance() {
  // The purchase sales tax is stored as a negative cost. When it is financed, it has already been
  // moved to FinancedSalesTax and zeroed, so this is true only for tax paid up front.
  const bool taxUpFront = !m_in.TaxFinanced && PurchaseSalesTax < Currency();
  std::string text = "Looking first at the finance side of the lease vs buy equation...";
  text += m_in.TaxFinanced ? "the amount being financed, including sales tax, is "
                           : "the amount being financed is ";
  text += Money(AmountFinanced) + " and the total of the " + std::to_string(HorizonCount) +
          " payments will be " + Money(TotalPurchasePayments) + ". ";
  if (taxUpFront) {
    text += "Also, since the taxes are not being financed, there will be an up front charge of " +
            Money(PurchaseSalesTax) + " to cover local sales taxes. ";
  } else if (m_in.TaxFinanced && FinancedSalesTax != Currency()) {
    text += "Since sales or use taxes are being financed, the total include " + Money(FinancedSalesTax) +
            " to cover these local taxes. ";
  } else {
    text += " There is no sales tax being collected on this purchase. ";
  }
  text += " At the end of the financing, it is expected that the " + AssetName("asset ", " ") +
          "will have a fair market value (adjusted basis) of " +
          Money(PurchaseBookValue[static_cast<std::size_t>(LastYear())]) + ". ";

  text += " Your out-of-pocket expenses including ";
  // Costs are carried as negative amounts: the down payment is subtracted, and sales tax, property
  // tax and sale tax are added with their own signs.
  Currency outOfPocket = TotalPurchasePayments;
  if (m_in.DownPayment > Currency()) {
    text += "downpayment ";
    outOfPocket -= m_in.DownPayment;
  }
  if (taxUpFront) {
    text += ", sales tax ";
    outOfPocket += PurchaseSalesTax;
  }
  if (m_in.PropertyTaxRate > 0) {
    text += ", property tax ";
    outOfPocket += TotalPropertyTax;
  }
  if (TaxOnSale > Currency()) {
    text += ", tax on the sale of the asset ";
    outOfPocket += TaxOnSale;
  }
  text += "and the total of the periodic payment is " + Money(outOfPocket) + ". ";

  if (m_in.BusinessUse > 0) {
    text +=
        "Since the asset will be used for business, the government helps to underwrite the purchase cost by "
        "granting various deductions. ";
    text += "The total tax savings from";
    if (m_in.Section179Amount > Currency()) {
      text += " the 179 Deduction";
    }
    if (PurchaseSalesTax < Currency()) {
      text += ", a sales tax deduction";
    }
    // Depreciation is named from the year-2 entry, and the property tax deduction from a negative
    // year-1 entry.
    if (PurchaseDepreciation[2] > 0) {
      text += ", depreciation";
    }
    if (PurchasePropertyTax[1] < 0) {
      text += ", a property tax deduction";
    }
    // The sum covers every year of the tax savings array, year 0 included.
    text += " and the interest deduction is " + Money(Sum(PurchaseTaxSavings)) + ". ";
  }
  text +=
      "The net cost to finance the use of this asset for " + std::to_string(HorizonCount) +
      " payments, after expenditures and the allowance for any tax benefits and assuming that the asset is "
      "sold for the estimated selling price of " +
      Money(PurchaseEndValue) + ", will be " + Money(Sum(PurchaseCashFlow)) +
      " or expressed in today's money (PV), that equals " + Money(PurchasePV) + ".";
  m_text.Append(1, text);
}

void LeaseBuyEquation::ComposeLease() {
  // The lease figures run to the horizon: a lease longer than the loan is
  // counted for the loan's payments, and the text names as many.
  std::string text = "Looking next at the lease side, ";
  text += "the total of the " + std::to_string(HorizonCount) + " lease payments will be " +
          Money(TotalLeasePayments) + ". ";

  text += "Other out-of-pocket expenses including ";
  // Amortized acquisition costs are inside the lease payments.
  const bool acquisition =
      m_in.AcquisitionCosts > Currency() && m_in.AcquisitionWhen != whencharged::Amortize;
  // Starts at zero and collects costs as negatives. TotalLeasePropertyTax is already negative, so
  // it is added.
  Currency other;
  if (acquisition) {
    text += " up front acquisition costs";
    other -= m_in.AcquisitionCosts;
  }
  if (LeaseSalesTax > Currency()) {
    text += ", applicable sales tax";
    other -= LeaseSalesTax;
  }
  if (m_in.MiscAnnualExpense > Currency()) {
    text += ", miscellaneous periodic lease expenses";
    // Paid in every year of the horizon, the partial year included.
    other -= m_in.MiscAnnualExpense * LastYear();
  }
  if (LeasePropertyTax[1] < 0) {
    text += ", property taxes";
    other += TotalLeasePropertyTax;
  }
  if (m_in.TerminationFee > Currency()) {
    text += ", and end-of-lease expenses";
    other -= m_in.TerminationFee;
  }
  text += " will come to " + Money(other) + ". ";

  if (m_in.BusinessUse > 0) {
    text +=
        "Again, since the asset will be used for business, there are various tax deductions which help to "
        "offset the cost of the lease. ";
    text += "The total tax savings from ";
    if (acquisition) {
      text += "the initial acquisition costs";
    }
    if (m_in.MiscAnnualExpense > Currency()) {
      text += ", periodic miscellaneous lease expenses";
    }
    if (m_in.TerminationFee > Currency()) {
      text += ", an end-of-lease charge";
    }
    text += " and regular lease payments is " + Money(Sum(LeaseTaxSavings)) + ". ";
  }
  const Currency optionDifference = LeaseEndValue - m_in.OptionPrice;
  // Small gains are not mentioned. With an end value of 1000.50 against an option price of 1000,
  // the difference of 0.50 is below the one-unit threshold.
  const bool optionTaken = optionDifference > kOptionWorthMentioning;
  if (optionTaken) {
    text +=
        "Since the fair market value is greater than the end-of-lease option price, this analysis will "
        "assume "
        "that the asset is bought and then immediately sold for a profit of " +
        Money(optionDifference) + ". (There will be a tax liability of " + Money(TaxOnOptionGain) +
        " as the result of this sale.) ";
  }
  text += "The net cost to lease this asset for " + std::to_string(HorizonCount) +
          " payments, after expenditures and the allowance for any tax benefits";
  // Without the option, the sentence states that the asset is not bought.
  if (!optionTaken) {
    text += " and assuming that the asset is not purchased at the end of the lease";
  }
  text += ", will be " + Money(Sum(LeaseCashFlow)) + " or expressed in today's money (PV), that equals " +
          Money(LeasePV) + ".";
  m_text.Append(2, text);
}

void LeaseBuyEquation::ComposeBottomLine() {
  // Both PVs are compared as magnitudes, and the larger cost is named as the dearer course.
  const Currency lease = LeasePV < Currency() ? -LeasePV : LeasePV;
  const Currency purchase = PurchasePV < Currency() ? -PurchasePV : PurchasePV;
  std::string text = "Bottom line? ";
  text += "Assuming that the asset will be disposed of, it is ESTIMATED that ";
  // On a tie the else branch runs: it says financing costs 0 more and recommends leasing.
  if (lease > purchase) {
    text += "the lease will cost " + Money(lease - purchase) + " more than the financing scenario (" +
            Money(lease) + " vs. " + Money(purchase) +
            "). All things being equal, it seems as if the financing is the best course to follow. ";
  } else {
    text += "the financing will cost " + Money(purchase - lease) + " more than leasing (" + Money(purchase) +
            " vs. " + Money(lease) +
            "). All things being equal, it seems that leasing is the best course to follow. ";
  }
  m_text.Append(3, text);
}

}  // namespace quandrel::advisor
