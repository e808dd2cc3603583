#include "core/advisors/lease_buy_equation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "advisor_test_support.h"
#include "core/advisors/advisor_exception.h"
#include "core/foundation/date_arithmetic.h"

// Expected figures are worked from the rules by hand and checked with an
// independent script in exact decimals: MACRS 200 % DB, half year, 5 years
// (20, 32, 19.2, 11.52, 11.52, 5.76 %), level payments rounded to cents,
// interest per period by the cents rule, simple discounting of the summed
// cash flows over the horizon's years.

namespace quandrel::advisor {
namespace {

Currency Money(double amount) {
  return Currency::FromDouble(amount);
}

using advisor_test::ErrorCode;
using advisor_test::WrappedLines;

// A truck bought for 30,000 with 6 % sales tax paid up front, 3,000 down and
// 60 monthly payments at 7 %, or leased for 60 payments of 450; 2 % property
// tax on both sides, full business use, 30 % tax, 8 % discount rate.
LeaseBuyInputs Truck() {
  LeaseBuyInputs in;
  in.AssetName = "truck";
  in.Price = Money(30000);
  in.PurchaseSalesTaxPct = 6;
  in.DownPayment = Money(3000);
  in.LoanRate = 7;
  in.PurchasePayments = 60;
  in.DiscountRate = 8;
  in.BusinessUse = 100;
  in.TaxRate = 30;
  in.SaleTaxRate = 15;
  in.PropertyTaxRate = 2;
  in.PropertyTaxOnPurchase = true;
  in.PropertyTaxOnLease = true;
  in.LeasePayment = Money(450);
  in.LeasePayments = 60;
  in.RefundableDeposit = Money(500);
  in.AcquisitionCosts = Money(400);
  in.MiscAnnualExpense = Money(100);
  in.TerminationFee = Money(300);
  in.OptionPrice = Money(8000);
  in.Depreciate = true;
  in.Life = 5;
  in.DepMethod = 1;  // 200% DB
  return in;
}

class LeaseBuy : public ::testing::Test {
 protected:
  FixedTodayScope m_today{DateFromDMY(15, 3, 2024)};
  LeaseBuyEquation m_equation{MacrsEquation(), FieldMasks(), LocaleFacts::UnitedStates()};

  void ExpectYears(const LeaseBuyEquation::YearArray& actual, const std::vector<double>& expected,
                   const char* what) {
    for (std::size_t y = 0; y < LeaseBuyEquation::kYears; ++y) {
      const double want = y < expected.size() ? expected[y] : 0.0;
      EXPECT_NEAR(actual[y], want, 0.005) << what << " year " << y;
    }
  }
};

TEST_F(LeaseBuy, LeasingCheaperFiguresAndConclusion) {
  m_equation.SetInputs(Truck());
  const LeaseBuyEquation& e = m_equation;
  EXPECT_EQ(e.HorizonYears, 5);
  EXPECT_EQ(e.HorizonRemainder, 0);
  ExpectYears(e.PurchaseBookValue, {30000, 24000, 14400, 8640, 5184, 1728}, "book value");
  // Year 6 (the last 5.76 %) lies beyond the horizon.
  ExpectYears(e.PurchaseDepreciation, {0, 6000, 9600, 5760, 3456, 3456}, "depreciation");
  ExpectYears(e.PurchasePaymentsByYear, {0, -6415.56, -6415.56, -6415.56, -6415.56, -6415.56}, "payments");
  ExpectYears(e.PurchaseInterest, {0, 1741.94, 1404.10, 1041.79, 653.35, 236.80}, "interest");
  ExpectYears(e.PurchasePropertyTax, {0, -480, -288, -172.80, -103.68, -34.56}, "property tax");
  ExpectYears(e.PurchaseDeductions, {1800, 8221.94, 11292.10, 6974.59, 4213.03, 3727.36}, "deductions");
  ExpectYears(e.PurchaseTaxSavings, {540, 2466.582, 3387.63, 2092.377, 1263.909, 1118.208}, "tax savings");
  ExpectYears(e.PurchaseCashFlow, {-4260, -4428.978, -3315.93, -4495.983, -5255.331, -3604.092}, "cash flow");
  EXPECT_EQ(e.AmountFinanced, Money(27000));
  EXPECT_EQ(e.PurchasePayment, Money(-534.63));
  EXPECT_EQ(e.PurchaseSalesTax, Money(-1800));
  EXPECT_EQ(e.TotalPurchasePayments, Money(-32077.80));
  EXPECT_EQ(e.TotalInterest, Money(5077.98));
  EXPECT_EQ(e.LoanPayoff, Money(0.18));
  EXPECT_EQ(e.TotalPropertyTax, Money(-1079.04));
  EXPECT_EQ(e.TaxOnSale, Currency());
  EXPECT_EQ(e.PurchaseEndValue, Money(1728));
  // -25,360.314 / (1 + 0.08 x 5)
  EXPECT_EQ(e.PurchasePV, Money(-18114.51));

  ExpectYears(e.LeasePaymentsByYear, {0, -5400, -5400, -5400, -5400, -5400}, "lease payments");
  ExpectYears(e.LeaseDeductions, {400, 5980, 5788, 5672.80, 5603.68, 5834.56}, "lease deductions");
  ExpectYears(e.LeaseCashFlow, {-780, -4186, -4051.60, -3970.96, -3922.576, -3584.192}, "lease cash flow");
  EXPECT_EQ(e.TotalLeasePayments, Money(-27000));
  EXPECT_EQ(e.TotalLeasePropertyTax, Money(-1079.04));
  EXPECT_EQ(e.LeaseEndValue, Money(1728));
  EXPECT_EQ(e.OptionGain, Currency());
  // -20,495.328 / 1.4
  EXPECT_EQ(e.LeasePV, Money(-14639.52));
  EXPECT_FALSE(e.InclusionNotApplied);

  const std::string p1 =
      "In analyzing whether you should lease or finance the acquisition of the truck, there were a number of "
      "assumptions made. First, the initial value of the asset is $30,000.00. Additionally, it is assumed "
      "that "
      "your discount rate is 8% and that your marginal tax rate is 30%. The asset will be used for business "
      "100% "
      "of the time. Depreciation will be taken on the buy side. The conclusion drawn here is based upon a "
      "Present "
      "Value Analysis. That is, the net difference between buying and leasing is expressed in today's "
      "dollars. ";
  const std::string p2 =
      "Looking first at the finance side of the lease vs buy equation...the amount being financed is "
      "$27,000.00 "
      "and the total of the 60 payments will be ($32,077.80). Also, since the taxes are not being financed, "
      "there "
      "will be an up front charge of ($1,800.00) to cover local sales taxes.  At the end of the financing, "
      "it is "
      "expected that the truck will have a fair market value (adjusted basis) of $1,728.00.  Your "
      "out-of-pocket "
      "expenses including downpayment , sales tax , property tax and the total of the periodic payment is "
      "($37,956.84). Since the asset will be used for business, the government helps to underwrite the "
      "purchase "
      "cost by granting various deductions. The total tax savings from, a sales tax deduction, depreciation, "
      "a "
      "property tax deduction and the interest deduction is $10,868.71. The net cost to finance the use of "
      "this "
      "asset for 60 payments, after expenditures and the allowance for any tax benefits and assuming that "
      "the "
      "asset is sold for the estimated selling price of $1,728.00, will be ($25,360.31) or expressed in "
      "today's "
      "money (PV), that equals ($18,114.51).";
  const std::string p3 =
      "Looking next at the lease side, the total of the 60 lease payments will be ($27,000.00). Other "
      "out-of-pocket expenses including  up front acquisition costs, miscellaneous periodic lease expenses, "
      "property taxes, and end-of-lease expenses will come to ($2,279.04). Again, since the asset will be "
      "used "
      "for business, there are various tax deductions which help to offset the cost of the lease. The total "
      "tax "
      "savings from the initial acquisition costs, periodic miscellaneous lease expenses, an end-of-lease "
      "charge "
      "and regular lease payments is $8,783.71. The net cost to lease this asset for 60 payments, after "
      "expenditures and the allowance for any tax benefits and assuming that the asset is not purchased at "
      "the "
      "end of the lease, will be ($20,495.33) or expressed in today's money (PV), that equals ($14,639.52).";
  const std::string p4 =
      "Bottom line? Assuming that the asset will be disposed of, it is ESTIMATED that the financing will "
      "cost "
      "$3,474.99 more than leasing ($18,114.51 vs. $14,639.52). All things being equal, it seems that "
      "leasing is "
      "the best course to follow. ";
  EXPECT_EQ(e.Text().Paragraph(0), p1);
  EXPECT_EQ(e.Text().Paragraph(1), p2);
  EXPECT_EQ(e.Text().Paragraph(2), p3);
  EXPECT_EQ(e.Text().Paragraph(3), p4);
  EXPECT_EQ(e.Text().Paragraph(4), "");

  // Each paragraph wrapped to 85 characters with an empty line after it, and
  // one more for the empty fifth paragraph.
  // One more empty line for the empty fifth paragraph.
  std::vector<std::string> lines = WrappedLines({p1, p2, p3, p4});
  lines.emplace_back();
  EXPECT_EQ(e.Conclusion(), lines);
  EXPECT_EQ(e.Conclusion().front(),
            "In analyzing whether you should lease or finance the acquisition of the truck, there");
}

TEST_F(LeaseBuy, AssumptionsOfTheFirstParagraph) {
  struct Case {
    double discountRate, taxRate;
    std::int16_t businessUse;
    bool depreciate;
    double section179;
    std::string assumptions;  // after the price
  };
  const Case cases[] = {
      {0, 30, 100, true, 0,
       "Additionally, it is assumed that your marginal tax rate is 30%. The asset will be used for business "
       "100% of "
       "the time. Depreciation will be taken on the buy side. Since a discount rate was NOT indicated, the "
       "conclusion is based upon a Cash Analysis. By not entering a discount rate, you are indicating that "
       "receiving one dollar four years from now is the same as having one dollar today."},
      {7.5, 0, 100, true, 0,
       "Additionally, it is assumed that your discount rate is 7.5%. The asset will be used for business "
       "100% of "
       "the time. Depreciation will be taken on the buy side. The conclusion drawn here is based upon a "
       "Present "
       "Value Analysis. That is, the net difference between buying and leasing is expressed in today's "
       "dollars. "},
      {8.125, 28.5, 75, false, 1000,
       "Additionally, it is assumed that your discount rate is 8.125% and that your marginal tax rate is "
       "28.5%. "
       "The asset will be used for business 75% of the time. No depreciation will be taken. However, a 179 "
       "expense deduction will be taken. The conclusion drawn here is based upon a Present Value Analysis. "
       "That "
       "is, the net difference between buying and leasing is expressed in today's dollars. "},
  };
  const std::string opening =
      "In analyzing whether you should lease or finance the acquisition of the truck, there were a number of "
      "assumptions made. First, the initial value of the asset is $30,000.00. ";
  for (const Case& c : cases) {
    LeaseBuyInputs in = Truck();
    in.DiscountRate = c.discountRate;
    in.TaxRate = c.taxRate;
    in.BusinessUse = c.businessUse;
    in.Depreciate = c.depreciate;
    in.Section179Amount = Money(c.section179);
    m_equation.SetInputs(in);
    EXPECT_EQ(m_equation.Text().Paragraph(0), opening + c.assumptions);
  }
  // Without a discount rate the present values are the sums themselves.
  m_equation.SetInputs([] {
    LeaseBuyInputs in = Truck();
    in.DiscountRate = 0;
    return in;
  }());
  EXPECT_EQ(m_equation.PurchasePV, Money(-25360.314));
  EXPECT_EQ(m_equation.LeasePV, Money(-20495.328));
}

TEST_F(LeaseBuy, FinancingCheaperWhenTheLeaseCostsMore) {
  LeaseBuyInputs in = Truck();
  in.LeasePayment = Money(700);
  m_equation.SetInputs(in);
  EXPECT_EQ(m_equation.PurchasePV, Money(-18114.51));
  // -30,995.328 / 1.4
  EXPECT_EQ(m_equation.LeasePV, Money(-22139.52));
  EXPECT_EQ(
      m_equation.Text().Paragraph(3),
      "Bottom line? Assuming that the asset will be disposed of, it is ESTIMATED that the lease will cost "
      "$4,025.01 more than the financing scenario ($22,139.52 vs. $18,114.51). All things being equal, it "
      "seems as if the financing is the best course to follow. ");
}

// No business use (the default) is a result, not a depreciation error: the
// asset keeps its price as its adjusted basis and nothing is deducted. With a
// lease payment equal to the loan payment and the resale value set to what
// is still owed, both sides cost the same: the tie names the financing.
TEST_F(LeaseBuy, NoBusinessUseAndATieBetweenThePresentValues) {
  LeaseBuyInputs in;
  in.Price = Money(10000);
  in.LoanRate = 6;
  in.PurchasePayments = 36;
  in.LeasePayments = 12;
  in.LeasePayment = Money(304.22);  // the loan's payment
  in.OptionPrice = Money(10000);
  in.OverrideEndPurchase = true;
  in.PurchaseEndValue = Money(6864.06);  // the balance after 12 payments
  in.DiscountRate = 5;
  in.TaxRate = 30;
  in.Depreciate = true;
  in.Life = 5;
  in.Section179Amount = Money(2000);
  in.BusinessUse = 0;
  m_equation.SetInputs(in);
  const LeaseBuyEquation& e = m_equation;
  EXPECT_EQ(e.PurchasePayment, Money(-304.22));
  EXPECT_EQ(e.LoanPayoff, Money(6864.06));
  ExpectYears(e.PurchaseBookValue, {10000, 10000}, "book value");
  ExpectYears(e.PurchaseDepreciation, {}, "depreciation");
  // Only the interest of year 1: 3,650.64 paid less 3,135.94 of principal.
  ExpectYears(e.PurchaseDeductions, {0, 514.70}, "deductions");
  ExpectYears(e.PurchaseTaxSavings, {}, "tax savings");
  ExpectYears(e.PurchaseCashFlow, {0, -3650.64}, "cash flow");
  ExpectYears(e.LeaseCashFlow, {0, -3650.64}, "lease cash flow");
  EXPECT_EQ(e.PurchasePV, Money(-3476.80));
  EXPECT_EQ(e.LeasePV, Money(-3476.80));
  EXPECT_EQ(
      e.Text().Paragraph(0),
      "In analyzing whether you should lease or finance the acquisition of the asset, there were a number of "
      "assumptions made. First, the initial value of the asset is $10,000.00. Additionally, it is assumed "
      "that your discount rate is 5% and that your marginal tax rate is 30%. The asset will not be used for "
      "business. There will be no allowance for depreciation nor will a 179 expense deduction be taken. The "
      "conclusion drawn here is based upon a Present Value Analysis. That is, the net difference between "
      "buying and leasing is expressed in today's dollars. ");
  EXPECT_EQ(
      e.Text().Paragraph(1),
      "Looking first at the finance side of the lease vs buy equation...the amount being financed is "
      "$10,000.00 and the total of the 12 payments will be ($3,650.64).  There is no sales tax being "
      "collected on this purchase.  At the end of the financing, it is expected that the asset will have a "
      "fair market value (adjusted basis) of $10,000.00.  Your out-of-pocket expenses including and the "
      "total of the periodic payment is ($3,650.64). The net cost to finance the use of this asset for 12 "
      "payments, after expenditures and the allowance for any tax benefits and assuming that the asset is "
      "sold for the estimated selling price of $6,864.06, will be ($3,650.64) or expressed in today's money "
      "(PV), that equals ($3,476.80).");
  EXPECT_EQ(
      e.Text().Paragraph(2),
      "Looking next at the lease side, the total of the 12 lease payments will be ($3,650.64). Other "
      "out-of-pocket expenses including  will come to $0.00. The net cost to lease this asset for 12 "
      "payments, after expenditures and the allowance for any tax benefits and assuming that the asset is "
      "not purchased at the end of the lease, will be ($3,650.64) or expressed in today's money (PV), that "
      "equals ($3,476.80).");
  EXPECT_EQ(
      e.Text().Paragraph(3),
      "Bottom line? Assuming that the asset will be disposed of, it is ESTIMATED that the financing will "
      "cost "
      "$0.00 more than leasing ($3,476.80 vs. $3,476.80). All things being equal, it seems that leasing is "
      "the best course to follow. ");
}

// 30 monthly payments: two whole years and a partial year of 6 payments.
// Financed sales tax; 80 % business use.
TEST_F(LeaseBuy, PartialYearHalvesDepreciationAndProratesPropertyTax) {
  LeaseBuyInputs in;
  in.AssetName = "press";
  in.Price = Money(20000);
  in.PurchaseSalesTaxPct = 5;
  in.TaxFinanced = true;
  in.DownPayment = Money(2000);
  in.LoanRate = 8;
  in.PurchasePayments = 30;
  in.LeasePayments = 36;
  in.LeasePayment = Money(400);
  in.DiscountRate = 6;
  in.BusinessUse = 80;
  in.TaxRate = 25;
  in.SaleTaxRate = 20;
  in.PropertyTaxRate = 1.5;
  in.PropertyTaxOnPurchase = true;
  in.OptionPrice = Money(5000);
  in.Depreciate = true;
  in.Life = 5;
  in.DepMethod = 1;
  m_equation.SetInputs(in);
  const LeaseBuyEquation& e = m_equation;
  EXPECT_EQ(e.HorizonCount, 30);
  EXPECT_EQ(e.HorizonYears, 2);
  EXPECT_EQ(e.HorizonRemainder, 6);
  EXPECT_EQ(e.LastYear(), 3);
  // Book values on 80 % of the price (16,000): 3,200, 5,120, then half of 3,072.
  ExpectYears(e.PurchaseBookValue, {20000, 16800, 11680, 10144}, "book value");
  // Deductions on 80 % of the price with the financed tax (21,000 x 0.8 = 16,800);
  // the partial year takes half of the year-3 amount 3,225.60.
  ExpectYears(e.PurchaseDepreciation, {0, 3360, 5376, 1612.80}, "depreciation");
  // A full year is 1.5 % of the book value; the partial year 6/12 of it.
  ExpectYears(e.PurchasePropertyTax, {0, -252, -175.20, -76.08}, "property tax");
  ExpectYears(e.PurchasePaymentsByYear, {0, -8410.56, -8410.56, -4205.28}, "payments");
  ExpectYears(e.PurchaseInterest, {0, 1261.67, 668.29, 96.39}, "interest");
  // The tax is financed: nothing up front but the down payment, and no sales tax deduction.
  ExpectYears(e.PurchaseCashFlow, {-2000, -7687.826, -7341.862, 6219.744}, "cash flow");
  EXPECT_EQ(e.AmountFinanced, Money(19000));
  EXPECT_EQ(e.PurchaseSalesTax, Currency());
  EXPECT_EQ(e.FinancedSalesTax, Money(1000));
  EXPECT_EQ(e.LoanPayoff, Money(-0.05));
  // -10,809.9435 / (1 + 0.06 x 3), on the money scale.
  EXPECT_EQ(e.PurchasePV, Money(-9160.9695));
  // The option: end value 10,144 against 5,000, taxed at 20 %.
  EXPECT_EQ(e.OptionGain, Money(5144));
  EXPECT_EQ(e.TaxOnOptionGain, Money(-1028.80));
  // The lease runs 36 payments but is compared over the loan's 30: the
  // partial year pays and deducts 6 payments of 400 (80 % x 25 % = 480 saved)
  // and takes the option gain 5,144 less its tax.
  ExpectYears(e.LeasePaymentsByYear, {0, -4800, -4800, -2400}, "lease payments");
  ExpectYears(e.LeaseDeductions, {0, 4800, 4800, 2400}, "lease deductions");
  ExpectYears(e.LeaseCashFlow, {0, -3840, -3840, 2195.20}, "lease cash flow");
  EXPECT_EQ(e.TotalLeasePayments, Money(-12000));
  // -5,484.80 / 1.18, on the money scale.
  EXPECT_EQ(e.LeasePV, Money(-4648.1356));

  const std::string& finance = e.Text().Paragraph(1);
  EXPECT_NE(
      finance.find("the amount being financed, including sales tax, is $19,000.00 and the total of the 30 "
                   "payments will be ($21,026.40). Since sales or use taxes are being financed, the total "
                   "include $1,000.00 to cover these local taxes. "),
      std::string::npos)
      << finance;
  EXPECT_NE(finance.find("that the press will have a fair market value (adjusted basis) of $10,144.00."),
            std::string::npos);
  EXPECT_NE(
      e.Text().Paragraph(2).find("bought and then immediately sold for a profit of $5,144.00. (There will be "
                                 "a tax liability of ($1,028.80) as the result of this sale.) "),
      std::string::npos);
}

// A horizon of 30 monthly payments, whichever side is the shorter: the
// lease side is the same whether the lease runs on past the loan (36) or the
// loan past the lease (60). The partial year pays 6 lease payments, as the
// loan side pays 6 loan payments, and deducts them with its property tax, its
// miscellaneous expense and the termination fee.
TEST_F(LeaseBuy, PartialYearPaysAndDeductsItsOwnLeasePayments) {
  struct Case {
    std::int32_t purchase, lease;
  };
  for (const Case c : {Case{30, 36}, Case{60, 30}}) {
    LeaseBuyInputs in = Truck();
    in.PurchasePayments = c.purchase;
    in.LeasePayments = c.lease;
    m_equation.SetInputs(in);
    const LeaseBuyEquation& e = m_equation;
    SCOPED_TRACE(::testing::Message() << c.purchase << " loan payments, " << c.lease << " lease payments");
    EXPECT_EQ(e.HorizonYears, 2);
    EXPECT_EQ(e.HorizonRemainder, 6);
    EXPECT_DOUBLE_EQ(e.PurchasePaymentsByYear[3], 6 * e.PurchasePayment.ToDouble());
    // Book values 30,000, 24,000, 14,400, then less half of 5,760; the
    // partial year's property tax is 6/12 of 2 % of 11,520.
    ExpectYears(e.LeaseBookValue, {30000, 24000, 14400, 11520}, "lease book value");
    ExpectYears(e.LeasePropertyTax, {0, -480, -288, -115.20}, "lease property tax");
    ExpectYears(e.LeasePaymentsByYear, {0, -5400, -5400, -2700}, "lease payments");
    // Year 3: 115.20 + 100 + 2,700 + the 300 fee.
    ExpectYears(e.LeaseDeductions, {400, 5980, 5788, 3215.20}, "lease deductions");
    ExpectYears(e.LeaseTaxSavings, {120, 1794, 1736.40, 964.56}, "lease tax savings");
    // Year 3: -115.20 - 100 - 2,700 + 964.56, and at the end -300 + 500 and
    // the option gain 11,520 - 8,000 = 3,520 less 15 % tax.
    ExpectYears(e.LeaseCashFlow, {-780, -4186, -4051.60, 1241.36}, "lease cash flow");
    EXPECT_EQ(e.TotalLeasePayments, Money(-13500));
    EXPECT_EQ(e.TotalLeasePropertyTax, Money(-883.20));
    EXPECT_EQ(e.OptionGain, Money(3520));
    EXPECT_EQ(e.TaxOnOptionGain, Money(-528));
    // -7,776.24 / (1 + 0.08 x 3)
    EXPECT_EQ(e.LeasePV, Money(-6271.1613));
    // The miscellaneous expense of all three years: 400 + 3 x 100 + 883.20 + 300.
    EXPECT_EQ(
        e.Text().Paragraph(2),
        "Looking next at the lease side, the total of the 30 lease payments will be ($13,500.00). Other "
        "out-of-pocket expenses including  up front acquisition costs, miscellaneous periodic lease "
        "expenses, property taxes, and end-of-lease expenses will come to ($1,883.20). Again, since the "
        "asset will be used for business, there are various tax deductions which help to offset the cost of "
        "the lease. The total tax savings from the initial acquisition costs, periodic miscellaneous lease "
        "expenses, an end-of-lease charge and regular lease payments is $4,614.96. Since the fair market "
        "value is greater than the end-of-lease option price, this analysis will assume that the asset is "
        "bought and then immediately sold for a profit of $3,520.00. (There will be a tax liability of "
        "($528.00) as the result of this sale.) The net cost to lease this asset for 30 payments, after "
        "expenditures and the allowance for any tax benefits, will be ($7,776.24) or expressed in today's "
        "money (PV), that equals ($6,271.16).");
  }
}

// A lease longer than the loan by whole years: the whole years are as before,
// and the payments after the horizon are left out of the total.
TEST_F(LeaseBuy, LeasePaymentsAfterTheHorizonAreNotCounted) {
  LeaseBuyInputs in = Truck();
  in.LeasePayments = 84;
  m_equation.SetInputs(in);
  ExpectYears(m_equation.LeasePaymentsByYear, {0, -5400, -5400, -5400, -5400, -5400}, "lease payments");
  ExpectYears(m_equation.LeaseCashFlow, {-780, -4186, -4051.60, -3970.96, -3922.576, -3584.192},
              "lease cash flow");
  EXPECT_EQ(m_equation.TotalLeasePayments, Money(-27000));
  EXPECT_NE(m_equation.Text().Paragraph(2).find("the total of the 60 lease payments will be ($27,000.00)."),
            std::string::npos);
}

TEST_F(LeaseBuy, PurchaseOptionIsMentionedFromOneDollar) {
  struct Case {
    double endValue;
    Currency gain;
    bool mentioned;
  };
  const Case cases[] = {
      {8000.50, Money(0.50), false}, {8001.00, Money(1), false}, {8001.50, Money(1.50), true}};
  for (const Case& c : cases) {
    LeaseBuyInputs in = Truck();
    in.OverrideEndLease = true;
    in.LeaseEndValue = Money(c.endValue);
    m_equation.SetInputs(in);
    // The gain is in the cash flows whether mentioned or not, less 15 % tax.
    EXPECT_EQ(m_equation.OptionGain, c.gain);
    EXPECT_EQ(m_equation.TaxOnOptionGain, Currency::FromExtended(-c.gain.ToExtended() * 15 / 100));
    EXPECT_NEAR(m_equation.LeaseCashFlow[5], -3584.192 + (c.gain + m_equation.TaxOnOptionGain).ToDouble(),
                1e-6);
    const std::string& lease = m_equation.Text().Paragraph(2);
    EXPECT_EQ(lease.find("end-of-lease option price") != std::string::npos, c.mentioned) << c.endValue;
    EXPECT_EQ(lease.find("not purchased at the end of the lease") == std::string::npos, c.mentioned);
  }
}

// Acquisition costs and sales tax are charged when the lease says: up front,
// spread over the payments, or at the end with the termination fee.
TEST_F(LeaseBuy, AcquisitionCostsAndSalesTaxAmortizedOrChargedLast) {
  LeaseBuyInputs in = Truck();
  in.AcquisitionWhen = whencharged::Amortize;
  m_equation.SetInputs(in);
  // 400 / 60 = 6.6667 with each payment.
  EXPECT_EQ(m_equation.LeaseAcquisitionPerPayment, Currency::FromUnits(66667));
  EXPECT_NEAR(m_equation.LeasePaymentsByYear[1], -12 * 456.6667, 1e-9);
  EXPECT_EQ(m_equation.LeaseDeductions[0], 0);
  EXPECT_EQ(m_equation.LeaseCashFlow[0], -500);
  EXPECT_NE(
      m_equation.Text().Paragraph(2).find(
          "Other out-of-pocket expenses including , miscellaneous periodic lease expenses, property taxes, "
          "and end-of-lease expenses will come to ($1,879.04). "),
      std::string::npos);

  in.AcquisitionWhen = whencharged::Last;
  in.LeaseSalesTaxPct = 5;
  in.SalesTaxWhen = whencharged::Last;
  m_equation.SetInputs(in);
  EXPECT_EQ(m_equation.LeaseSalesTax, Money(1500));
  EXPECT_EQ(m_equation.LeaseDeductions[0], 0);
  EXPECT_EQ(m_equation.LeaseCashFlow[0], -500);
  // Year 5: 5,834.56 as before, and the 400 and 1,500 paid at the end.
  EXPECT_NEAR(m_equation.LeaseDeductions[5], 5834.56 + 1900, 1e-9);
  EXPECT_NEAR(m_equation.LeaseCashFlow[5], -3584.192 - 1900 + 0.3 * 1900, 1e-9);
  EXPECT_NE(
      m_equation.Text().Paragraph(2).find(
          "Other out-of-pocket expenses including  up front acquisition costs, applicable sales tax, "
          "miscellaneous periodic lease expenses, property taxes, and end-of-lease expenses will come to "
          "($3,779.04). "),
      std::string::npos);
}

TEST_F(LeaseBuy, BusinessUseAndSection179ApplyOnceToTheDeductions) {
  LeaseBuyInputs in = Truck();
  in.BusinessUse = 60;
  in.Section179Amount = Money(5000);
  in.PropertyTaxRate = 0;
  m_equation.SetInputs(in);
  // (30,000 x 0.6 - 5,000) = 13,000 depreciated: 20 %, 32 %, 19.2 %, 11.52 %, 11.52 %.
  ExpectYears(m_equation.PurchaseDepreciation, {0, 2600, 4160, 2496, 1497.60, 1497.60}, "depreciation");
  // Year 0: the section 179 deduction and the sales tax.
  EXPECT_DOUBLE_EQ(m_equation.PurchaseDeductions[0], 6800);
  EXPECT_DOUBLE_EQ(m_equation.PurchaseTaxSavings[0], 6800 * 0.6 * 0.3);
  EXPECT_NE(
      m_equation.Text().Paragraph(0).find("The asset will be used for business 60% of the time. Depreciation "
                                          "will be taken on the buy side. Also, a 179 expense deduction will "
                                          "be taken. "),
      std::string::npos);
  EXPECT_NE(m_equation.Text().Paragraph(1).find("The total tax savings from the 179 Deduction, a sales tax "
                                                "deduction, depreciation and the interest deduction is "),
            std::string::npos);
}

// Fixture tables: limits for 2019-2026 and one passenger and one electric
// lease row for values above 25,000.
AutoTables InclusionTables() {
  AutoTables tables;
  for (std::size_t i = 0; i < kLimitRows; ++i) {
    const float year = 2019.0f + static_cast<float>(i);
    tables.PassengerLimits[i] = {year, 10000, 8000, 5000, 3000};
    tables.PassengerFirstYearNoBonus[i] = {year, 6000};
    tables.ElectricLimits[i] = {year, 30000, 20000, 12000, 7000};
    tables.ElectricFirstYearNoBonus[i] = {year, 25000};
  }
  for (std::size_t i = 1; i < kPassengerLeaseRows; ++i) {
    tables.PassengerLease[i][0] = 1e6f;
  }
  tables.PassengerLease[0] = {25000, 10, 20, 30, 40, 50};
  for (std::size_t i = 1; i < kElectricLeaseRows; ++i) {
    tables.ElectricLease[i][0] = 1e6f;
  }
  tables.ElectricLease[0] = {25000, 5, 6, 7, 8, 9};
  return tables;
}

TEST_F(LeaseBuy, InclusionAmountsAndWhetherTheyCouldBeApplied) {
  LeaseBuyInputs in = Truck();
  in.IsAuto = true;
  in.BusinessUse = 80;
  in.Section179Amount = Currency();
  {
    // The automobile tables are for full business use: scaled once by 80 %.
    LeaseBuyEquation equation(MacrsEquation(InclusionTables()), FieldMasks(), LocaleFacts::UnitedStates());
    equation.SetInputs(in);
    ExpectYears(equation.LeaseInclusion, {0, 8, 16, 24, 32, 40}, "passenger");
    EXPECT_FALSE(equation.InclusionNotApplied);
    EXPECT_NEAR(equation.LeaseDeductions[1], -equation.LeasePropertyTax[1] + 100 - 8 + 5400, 1e-9);
    in.IsElectric = true;
    equation.SetInputs(in);
    ExpectYears(equation.LeaseInclusion, {0, 4, 4.8, 5.6, 6.4, 7.2}, "electric");
  }
  {
    // Tables without lease rows: nothing is included, and the result says so.
    AutoTables tables = InclusionTables();
    tables.PassengerLease = {};
    tables.ElectricLease = {};
    LeaseBuyEquation equation(MacrsEquation(tables), FieldMasks(), LocaleFacts::UnitedStates());
    in.IsElectric = false;
    equation.SetInputs(in);
    ExpectYears(equation.LeaseInclusion, {}, "no rows");
    EXPECT_TRUE(equation.InclusionNotApplied);
  }
  {
    // Listed property: the look-up already carries the business use, which is not applied again.
    LeaseBuyInputs listed = Truck();
    listed.Listed = true;
    listed.BusinessUse = 40;
    AutoTables tables = InclusionTables();
    tables.ListedAmountA[0][0] = 2.5f;
    const MacrsEquation macrs(tables);
    LeaseBuyEquation equation(macrs, FieldMasks(), LocaleFacts::UnitedStates());
    equation.SetInputs(listed);
    // 40 % of 30,000 x 2.5 %.
    EXPECT_NEAR(equation.LeaseInclusion[1], 300, 1e-9);
    EXPECT_EQ(equation.LeaseInclusion[2], 0);
    EXPECT_FALSE(equation.InclusionNotApplied);
  }
}

TEST_F(LeaseBuy, PaymentCountsAndTheYearLimit) {
  struct Case {
    std::int32_t purchase, lease;
    int frequency;  // payment-period code
    int code;
  };
  const Case cases[] = {
      {373, 373, 2, 0},                        // weekly: 7 years and 9 weeks
      {374, 100, 2, 104},                      // too many periods on either side
      {100, 374, 2, 104}, {372, 372, 6, 0},    // monthly: 31 years
      {384, 100, 6, 104},                      // 32 years, but above 373 periods first
      {130, 100, 8, 103},                      // quarterly: 32 years
      {100, 130, 8, 103}, {373, 373, 6, 103},  // 31 years and a month: a 32nd year would be needed
      {373, 372, 6, 0},                        // the horizon is 31 years; the lease runs one payment past it
  };
  for (const Case& c : cases) {
    LeaseBuyInputs in = Truck();
    in.PurchasePayments = c.purchase;
    in.LeasePayments = c.lease;
    in.PurchaseFrequency = c.frequency;
    in.LeaseFrequency = c.frequency;
    in.Life = 0;
    EXPECT_EQ(ErrorCode([&] { m_equation.SetInputs(in); }), c.code) << c.purchase << " " << c.lease;
  }
  EXPECT_EQ(m_equation.HorizonYears, 31);
  // A life of 0 becomes the longer term in whole years: 373 months, 32 years.
  EXPECT_EQ(m_equation.Life(), 32);
}

TEST_F(LeaseBuy, InputChecksInOrder) {
  struct Case {
    const char* what;
    std::function<void(LeaseBuyInputs&)> change;
    int code;
  };
  const Case cases[] = {
      {"frequencies differ", [](LeaseBuyInputs& in) { in.LeaseFrequency = 8; }, 102},
      {"no price", [](LeaseBuyInputs& in) { in.Price = Currency(), in.DownPayment = Currency(); }, 105},
      {"down payment of the whole price", [](LeaseBuyInputs& in) { in.DownPayment = in.Price; }, 106},
      {"no loan rate", [](LeaseBuyInputs& in) { in.LoanRate = 0; }, 107},
      {"negative loan rate", [](LeaseBuyInputs& in) { in.LoanRate = -1; }, 107},
      {"no purchase payments", [](LeaseBuyInputs& in) { in.PurchasePayments = 0; }, 108},
      {"negative lease count", [](LeaseBuyInputs& in) { in.LeasePayments = -1; }, 126},
      {"section 179 at half business use",
       [](LeaseBuyInputs& in) { in.BusinessUse = 50, in.Section179Amount = Money(1000); }, 313},
  };
  for (const Case& c : cases) {
    LeaseBuyInputs in = Truck();
    c.change(in);
    EXPECT_EQ(ErrorCode([&] { m_equation.SetInputs(in); }), c.code) << c.what;
  }
}

// A lease count of 0 spreads the sales tax over nothing and divides by nothing.
TEST_F(LeaseBuy, NoLeasePaymentsGiveAFiniteResult) {
  LeaseBuyInputs in = Truck();
  in.LeasePayments = 0;
  in.LeaseSalesTaxPct = 6;
  in.SalesTaxWhen = whencharged::Amortize;
  in.OptionPrice = Money(40000);
  m_equation.SetInputs(in);
  EXPECT_EQ(m_equation.HorizonCount, 0);
  EXPECT_EQ(m_equation.LeaseTaxPerPayment, Currency());
  EXPECT_EQ(m_equation.LeaseSalesTax, Currency());
  EXPECT_EQ(m_equation.TotalLeasePayments, Currency());
  // Sold at once for its price: the purchase side costs the sales tax, less its deduction.
  EXPECT_EQ(m_equation.PurchasePV, Money(-4260 + 30000 - 27000));
  // The deposit comes back; the acquisition costs and end fee are paid and deducted.
  EXPECT_EQ(m_equation.LeasePV, Money(-400 + 120 - 300 + 90));
  for (std::size_t y = 0; y < LeaseBuyEquation::kYears; ++y) {
    EXPECT_TRUE(std::isfinite(m_equation.LeaseCashFlow[y]));
  }
}

}  // namespace
}  // namespace quandrel::advisor
