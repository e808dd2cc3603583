/*
 * Weighs keeping the current loan against a possible refinancing, up to the sale of the property.
 * SetInputs stores the inputs and runs Calculate, which checks them, clears the results and sets
 * the horizon. Calculate then calls LoanCosts for the payments, interest costs, points, principal
 * paid and lost deduction. Next come PaymentDifferenceGain and AmountDifferenceGain, for what the
 * payment and loan-amount differences could earn invested. It nets all of these into NetSavings
 * and calls Compose. The gain steps read the payments, horizon and new amount (with any amortized
 * points) that the earlier steps set, so this order has to stay. Compose writes three paragraphs:
 * principal paid and discounting, the cost comparison with its investment notes, and the bottom
 * line.
 */
#include "core/advisors/refinance_equation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/advisors/advisor_exception.h"
#include "core/advisors/advisor_loans.h"
#include "core/finance/future_value_equation.h"
#include "core/finance/present_value_equation.h"
#include "core/finance/rate_equation.h"
#include "core/foundation/text_format.h"
#include "core/loans/loan_equation.h"
#include "core/loans/simple_normal_amort_schedule.h"

namespace quandrel::advisor {
namespace {

// The limit in whole years on either term, checked in CheckInputs.
constexpr int kMaxYears = 40;
// Savings from this amount on are worth acting on at once.
constexpr double kWorthwhileSavings = 500.0;

// Grows a lump sum x over n periods at periodic rate i, returned as a double for the gain
// arithmetic below.
double FV(double x, std::int32_t n, double i) {
  FutureValueEquation fv;
  return static_cast<double>(fv.LumpSumFV(n, false, x, i));
}

double PV(double x, std::int32_t n, double i) {
  return static_cast<double>(PresentValueEquation::LumpSumPV(n, false, x, i));
}

// The level payment on amount over n periods, passed through the advisor's money type and back to
// a double.
double Payment(std::int32_t n, double i, double amount) {
  return LoanEquation::LevelPayment(n, i, AdvisorMoney(amount)).ToDouble();
}

// The interest of the first `periods` periods, discounted when a discount rate is given.
double InterestOver(SimpleNormalAmortSchedule& schedule, std::int32_t periods, double discountPct) {
  const int row = RowOfPeriods(schedule, periods);
  // With a discount rate, the rate is set on the schedule before its interest present value is
  // read; without one, the plain cumulative interest is used.
  if (discountPct > 0) {
    schedule.DiscountRate = discountPct;
    return static_cast<double>(schedule.InterestPresentValue(row));
  }
  return schedule.CumInterestAt(row);
}

}  // namespace

RefinanceEquation::RefinanceEquation(FieldMasks masks, LocaleFacts facts)
    : m_masks(std::move(masks)), m_facts(std::move(facts)) {}

// The conclusion is copied only after Calculate returns, so an error leaves the previous
// conclusion in place.
void RefinanceEquation::SetInputs(const RefinanceInputs& inputs) {
  m_in = inputs;
  Calculate();
  m_conclusion = m_text.Lines();
}

// Checks run in this order and stop at the first failure. The term limits (114, 115) come first.
// Next is equal payments per year (116), needed because Horizon counts periods of the current
// frequency and also bounds the new loan. Then come the zero counts and rates (117 to 120) and the
// years to sale (121). The year limit uses integer division, so 491 monthly periods pass (491/12 =
// 40) and 492 fail.
void RefinanceEquation::CheckInputs() const {
  const int currentPerYear = RateEquation::PaymentsPerYearOf(m_in.CurrentFrequency);
  const int newPerYear = RateEquation::PaymentsPerYearOf(m_in.NewFrequency);
  if (m_in.PeriodsRemaining / currentPerYear > kMaxYears) {
    RaiseAdvisorError(114);
  }
  if (m_in.NewPayments / newPerYear > kMaxYears) {
    RaiseAdvisorError(115);
  }
  if (currentPerYear != newPerYear) {
    RaiseAdvisorError(116);
  }
  if (m_in.PeriodsRemaining == 0) {
    RaiseAdvisorError(117);
  }
  if (m_in.NewPayments == 0) {
    RaiseAdvisorError(118);
  }
  if (m_in.CurrentRate == 0) {
    RaiseAdvisorError(119);
  }
  if (m_in.NewRate == 0) {
    RaiseAdvisorError(120);
  }
  if (m_in.SoldAfterYears <= 0) {
    RaiseAdvisorError(121);
  }
}

void RefinanceEquation::ClearResults() {
  CurrentPayment = NewPayment = SameBalancePayment = 0;
  CurrentCost = NewCost = SameBalanceCost = 0;
  InterestDifference = PaymentInvestmentGain = AmountInvestmentGain = LostDeductionTax = 0;
  CurrentPrincipalPaid = NewPrincipalPaid = NetSavings = PointsAmount = 0;
  Horizon = 0;
  // The new amount restarts from the input on each run, so amortized points added by LoanCosts are
  // never added twice.
  m_newAmount = m_in.NewAmount;
  m_text.Clear();
  m_conclusion.clear();
}

void RefinanceEquation::Calculate() {
  // Checking before clearing keeps the previous results when the inputs are refused.
  CheckInputs();
  ClearResults();
  m_paymentsPerYear = RateEquation::PaymentsPerYearOf(m_in.CurrentFrequency);
  // The horizon is the longer term, cut at the sale. With 240 periods left, 360 new payments and a
  // sale after 10 years paid monthly, it is min(360, 120) = 120; a sale after 40 years gives 360.
  const std::int32_t longer = std::max(m_in.PeriodsRemaining, m_in.NewPayments);
  const std::int32_t toSale = static_cast<std::int32_t>(m_in.SoldAfterYears) * m_paymentsPerYear;
  Horizon = static_cast<std::int16_t>(std::min(longer, toSale));

  // LoanCosts must run first: it sets the payments, PointsAmount and the new amount with amortized
  // points, which the two gain steps read.
  LoanCosts();
  PaymentDifferenceGain();
  AmountDifferenceGain();

  NetSavings = CurrentCost - NewCost;
  // Amortized points are kept out of NewCost, so they are taken off the savings here instead.
  if (PointsAmount > 0 && m_in.PointsAre == kPointsAmortized) {
    NetSavings -= PointsAmount;
  }
  // Investment gains count for the refinancing, and the tax lost on the smaller interest deduction
  // counts against it.
  NetSavings += PaymentInvestmentGain + AmountInvestmentGain - LostDeductionTax;
  Compose();
}

void RefinanceEquation::LoanCosts() {
  // The after-tax factor: a 28 percent bracket gives 0.72.
  const double t = 1.0 - static_cast<double>(m_in.TaxBracket) / 100;
  const double discount = static_cast<double>(m_in.DiscountRate);
  const double pointsPct = static_cast<double>(m_in.PointsPct);
  SimpleNormalAmortSchedule schedule;

  // The current loan up to the sale.
  const double currentRate =
      LoanPeriodicRate(static_cast<double>(m_in.CurrentRate), m_in.CurrentFrequency, m_in.CurrentFrequency);
  CurrentPayment = Payment(m_in.PeriodsRemaining, currentRate, m_in.CurrentBalance);
  // The current loan counts only up to its own end or the horizon, whichever comes first.
  const std::int32_t m = std::min<std::int32_t>(m_in.PeriodsRemaining, Horizon);
  GenerateLevelSchedule(schedule, m_in.PeriodsRemaining, m_in.CurrentFrequency, m_in.CurrentFrequency,
                        static_cast<double>(m_in.CurrentRate), CurrentPayment, m_in.CurrentBalance);
  CurrentCost = InterestOver(schedule, m, discount);
  // InterestDifference starts as the current loan's pretax interest; the new loan's pretax
  // interest is taken off it below.
  InterestDifference = CurrentCost;
  // Principal paid is the balance less what the schedule still owes at the horizon row, with a
  // negative remainder taken as 0.
  CurrentPrincipalPaid = m_in.CurrentBalance - std::max(0.0, schedule.BalanceAt(RowOfPeriods(schedule, m)));
  if (IsDeductible()) {
    CurrentCost *= t;
  }

  // The possible loan; amortized points are borrowed with it.
  PointsAmount = pointsPct / 100 * m_in.NewAmount;
  if (m_in.PointsAre == kPointsAmortized) {
    m_newAmount = m_in.NewAmount + PointsAmount;
  }
  const double newRate =
      LoanPeriodicRate(static_cast<double>(m_in.NewRate), m_in.NewFrequency, m_in.NewFrequency);
  NewPayment = Payment(m_in.NewPayments, newRate, m_newAmount);
  const std::int32_t u = std::min<std::int32_t>(m_in.NewPayments, Horizon);
  // The same schedule object is regenerated for the new loan; the current loan's figures were
  // already read from it above.
  GenerateLevelSchedule(schedule, m_in.NewPayments, m_in.NewFrequency, m_in.NewFrequency,
                        static_cast<double>(m_in.NewRate), NewPayment, m_newAmount);
  NewCost = InterestOver(schedule, u, discount);
  InterestDifference -= NewCost;
  NewPrincipalPaid = m_newAmount - std::max(0.0, schedule.BalanceAt(RowOfPeriods(schedule, u)));
  if (IsDeductible()) {
    NewCost *= t;
  }

  // The points as they are charged: after taxes when deductible, and for
  // amortized points only the share paid off up to the sale.
  if (IsDeductible()) {
    if (m_in.PointsAre == kPointsWithFirst) {
      PointsAmount *= t;
    } else if (m_in.PointsAre == kPointsAmortized) {
      // Amortized points are charged after tax only for the share of payments made by the sale:
      // 2000 in points, a factor of 0.72 and 120 of 360 payments give 480.
      PointsAmount *= t * (static_cast<double>(u) / m_in.NewPayments);
    }
  }
  NewCost += m_in.MiscClosingCosts;
  // Points that are not amortized are added to NewCost here; amortized points are taken off the
  // savings in Calculate instead.
  if (m_in.PointsAre != kPointsAmortized) {
    NewCost += PointsAmount;
  }
  // The prepayment penalty applies only when the new loan is still running at the horizon.
  if (u < m_in.NewPayments) {
    NewCost += m_in.PrepaymentPenalty;
  }

  // The possible loan on just the current balance, with no tax adjustment.
  if (m_in.CurrentBalance < m_in.NewAmount) {
    // g starts as amortized points on the current balance, which are borrowed with it. For
    // with-first points it becomes the same points paid apart, and for any other choice it is 0.
    // In each case it is added to the cost.
    double g = m_in.PointsAre == kPointsAmortized ? m_in.CurrentBalance * pointsPct / 100 : 0.0;
    SameBalancePayment = Payment(m_in.NewPayments, newRate, m_in.CurrentBalance + g);
    GenerateLevelSchedule(schedule, m_in.NewPayments, m_in.NewFrequency, m_in.NewFrequency,
                          static_cast<double>(m_in.NewRate), SameBalancePayment, m_in.CurrentBalance + g);
    if (m_in.PointsAre == kPointsWithFirst) {
      g = pointsPct / 100 * m_in.CurrentBalance;
    }
    SameBalanceCost = InterestOver(schedule, u, discount) + m_in.MiscClosingCosts + g;
  }

  // The tax on interest no longer deducted: 28 percent of 10000 less interest is 2800. A larger
  // new interest makes this amount negative.
  if (IsDeductible() && m_in.TaxBracket != 0) {
    LostDeductionTax = static_cast<double>(m_in.TaxBracket) / 100 * InterestDifference;
  }
}

void RefinanceEquation::PaymentDifferenceGain() {
  const double d = std::fabs(CurrentPayment - NewPayment);
  // A difference under a cent leaves PaymentInvestmentGain at the 0 set by ClearResults.
  if (d < 0.01) {
    return;
  }
  const double discount = static_cast<double>(m_in.DiscountRate);
  const double taxPct = static_cast<double>(m_in.TaxBracket);
  // s and p are the periods each loan runs within the horizon; which of them is smaller picks the
  // branch below.
  const std::int32_t s = std::min<std::int32_t>(m_in.PeriodsRemaining, Horizon);
  const std::int32_t p = std::min<std::int32_t>(m_in.NewPayments, Horizon);
  // The discount rate serves both as the rate the invested difference earns and as the rate it is
  // discounted at.
  double i = LoanPeriodicRate(discount, m_in.CurrentFrequency, m_in.CurrentFrequency);
  double a = 0;
  double gain = 0;
  if (s == p) {
    // The payment difference invested every period; with deductible interest
    // the growth since the last period is taxed.
    double b = d;
    for (std::int32_t j = 0; j < s; ++j) {
      // Each deposit grows to the end of the run: the first for s − 1 periods, the last not at
      // all.
      a += FV(d, s - j - 1, i);
      if (IsDeductible() && taxPct > 0) {
        a -= (a - b) * taxPct / 100;
      }
      b = a + d;
    }
    if (s < Horizon) {
      a = FV(a, Horizon - s, i);
    }
    // The earnings are the grown total less the s deposits, rounded to cents.
    gain = AdvisorCentsRound(a - s * d).ToDouble();
    if (discount > 0) {
      gain = PV(gain, s, i);
    }
    // The loan with the lower payment earns the gain; when that is the current loan, the gain
    // counts against the refinancing.
    if (NewPayment > CurrentPayment) {
      gain = -gain;
    }
  } else if (s < p) {
    // The current loan ends first: from then on the whole new payment is invested.
    i = LoanPeriodicRate(discount, m_in.NewFrequency, m_in.NewFrequency);
    double deposit = d;
    double soFar = 0;
    for (std::int32_t j = 0; j < p; ++j) {
      // At the current loan's end, the deposit switches to the new payment. When the new payment
      // is lower, the earnings so far (a less the s deposits) are set aside and the sum restarts.
      if (j == s) {
        deposit = NewPayment;
        if (CurrentPayment > NewPayment) {
          soFar = a - s * d;
          a = 0;
        }
      }
      a += FV(deposit, p - j - 1, i);
    }
    // The deposits after the switch are offset by the current payment for each of the p − s
    // periods, and the set-aside earnings are added back.
    gain = a - (p - s) * CurrentPayment + soFar;
    if (discount > 0) {
      // Discounted over the s periods of the current loan, not over p.
      gain = PV(gain, s, i);
    }
  } else {
    // The new loan ends first: only the difference over its p periods is invested, and the
    // earnings are measured against those p deposits.
    for (std::int32_t j = 0; j < p; ++j) {
      a += FV(d, p - j - 1, i);
    }
    gain = a - d * p;
    if (discount > 0) {
      gain = PV(gain, p, i);
    }
    if (NewPayment > CurrentPayment) {
      gain = -gain;
    }
  }
  PaymentInvestmentGain = gain;
}

void RefinanceEquation::AmountDifferenceGain() {
  // The size uses the entered new amount, without amortized points; the sign below uses the amount
  // that includes them.
  const double a = std::fabs(m_in.CurrentBalance - m_in.NewAmount);
  if (a < 0.01) {
    return;
  }
  const double discount = static_cast<double>(m_in.DiscountRate);
  const double i = LoanPeriodicRate(discount, m_in.NewFrequency, m_in.NewFrequency);
  // Only the earnings count, meaning the grown amount less the amount itself, over the whole
  // horizon.
  double gain = FV(a, Horizon, i) - a;
  if (discount > 0) {
    gain = PV(gain, Horizon, i);
  }
  // A smaller new loan means paying the difference down now, so what it could have earned becomes
  // a cost.
  if (m_in.CurrentBalance - m_newAmount > 0) {
    gain = -gain;
  }
  // When the difference is not invested, a gain is dropped but a cost is kept.
  if (m_in.InvestDifference == 0 && gain > 0) {
    gain = 0;
  }
  AmountInvestmentGain = gain;
}

std::string RefinanceEquation::Money(double amount) const {
  // Amounts are rounded to cents before the masks and locale facts write them.
  return AdvisorMoneyText(AdvisorCentsRound(amount), m_masks, m_facts);
}

void RefinanceEquation::Compose() {
  const double c = CurrentCost;
  const double n = NewCost;
  const double p = PointsAmount;
  // The tax sentences appear only with deductible interest and a nonzero bracket.
  const bool taxed = IsDeductible() && m_in.TaxBracket != 0;
  const double discount = static_cast<double>(m_in.DiscountRate);

  std::string text = "     By the time you sell after " + std::to_string(m_in.SoldAfterYears) +
                     " years, you'll have paid down " + Money(CurrentPrincipalPaid) +
                     " under your current loan, or " + Money(NewPrincipalPaid) +
                     " under the possible refinancing. ";
  if (discount > 0) {
    text +=
        "The amounts used in this analysis are discounted to today's dollars. The assumed discount rate is " +
        FormatLine("%.0f", {m_in.DiscountRate}, m_facts) + "%.";
  } else {
    text += "The amounts used in this analysis are NOT discounted since no discount rate was entered. ";
  }
  m_text.Append(0, text);

  // A new loan no larger than the current balance gets a plain saving-or-loss comparison; a larger
  // one also needs the same-balance comparison.
  if (m_in.CurrentBalance >= m_in.NewAmount) {
    ComposeSavings(c, n, p, taxed);
  } else {
    ComposeLargerLoan(c, n, p, taxed);
  }
  // Appends to paragraph 1 after the comparison text, so the investment notes follow it.
  ComposeInvestments();

  m_text.Append(2, BottomLine(NetSavings));
}

std::string RefinanceEquation::BottomLine(double netSavings) const {
  const double s = netSavings;
  // Under a cent either way counts as no difference. A saving of 500 or more is called worth
  // acting on, a smaller saving is called hardly worth it, and anything else is a loss.
  if (std::fabs(s) < 0.01) {
    return "Bottom line? There seems to be no difference between these two loans. It hardly seems worth the "
           "trouble.";
  }
  if (s >= kWorthwhileSavings) {
    return "     Bottom line? Your total net SAVINGS will be " + Money(s) + ". Why are you waiting? ";
  }
  if (s > 0) {
    return "     Bottom line? Your total net SAVINGS will be " + Money(s) +
           ". It hardly seems worth the trouble.";
  }
  return "     Bottom line? Your total LOSS will be " + Money(s) +
         ". We do not recommend you assume the possible refinancing.";
}

// The new loan is not larger than the current balance.
void RefinanceEquation::ComposeSavings(double c, double n, double p, bool taxed) {
  const bool withFirst = m_in.PointsAre == kPointsWithFirst;
  const bool amortized = m_in.PointsAre == kPointsAmortized;
  std::string text = "     Your current financing will cost you " + Money(c) + ". The possible refinancing " +
                     "will cost you " + Money(n) + ".";
  if (c >= n) {
    // Only with-first points are part of n, so only they are listed among its costs.
    if (p > 0 && withFirst && m_in.MiscClosingCosts > 0) {
      text += " The cost for the possible financing includes " + Money(p) + " for points and " +
              Money(m_in.MiscClosingCosts) + " in miscellaneous closing costs.";
    } else if (p > 0 && withFirst) {
      text += " The cost for the possible financing includes " + Money(p) + " for points.";
    } else if (m_in.MiscClosingCosts > 0) {
      text += " The cost for the possible financing includes " + Money(m_in.MiscClosingCosts) +
              " in miscellaneous closing costs.";
    }
    if (taxed) {
      text += " (After tax considerations.)";
    }
    text +=
        " So considering just the differences between the two loans: after tax considerations, and other "
        "related "
        "closing costs you will ";
    if (!taxed) {
      text += "SAVE " + Money(c - n) + ".";
      // Amortized points are outside n, so the net figure takes them off again: c − (n + p).
      if (p > 0 && amortized) {
        text += " However, the points which are being amortized will reduce the savings by another " +
                Money(p) + ". So net savings after amortized points will be " + Money(c - (n + p)) + ".";
      }
    } else {
      text += "SAVE " + Money(c - n) + ". However, the interest savings will increase " + "your taxes by " +
              Money(LostDeductionTax) + " due to the lost deduction. ";
    }
  } else {
    // c − n is negative in this branch and is written as the loss.
    text += "  You will LOSE " + Money(c - n) + ". ";
    if (p > 0 && withFirst) {
      text += " This includes " + Money(p) + " in points, payable at the time you refinance the loan. ";
    } else if (p > 0) {
      // The total takes the points off again: c − (n + p).
      text += " To this, you must add " + Money(p) +
              " in points which are being amortized for a total loss of " + Money(c - (n + p)) + ". ";
    }
    if (IsDeductible() && m_in.TaxBracket > 0) {
      text += "(These values are after the impact of taxes.) ";
    }
  }
  m_text.Append(1, text);
}

// The new loan is larger than the current balance.
void RefinanceEquation::ComposeLargerLoan(double c, double n, double p, bool taxed) {
  const bool amortized = m_in.PointsAre == kPointsAmortized;
  std::string text =
      "     Looking at just the difference between the two loans, your current financing will cost you " +
      Money(c) + ". The possible refinancing " + "will cost you " + Money(n) + ".";
  // Here the larger loan costs more on its own.
  if (c <= n) {
    text += " Therefore, with no other considerations, the possible refinancing will cost " + Money(n - c) +
            " more than the current financing";
    if (p > 0 && amortized) {
      text += " plus the " + Money(p) +
              " in points which were being amortized as part of the possible financing." +
              " So the possible financing PLUS the amortized points will cost " + Money(n - c + p) +
              " more than the current financing";
    }
    text += ".";
    // SameBalanceCost, set in LoanCosts for a larger new loan, shows whether refinancing just the
    // current balance would still cost less.
    if (SameBalanceCost <= c) {
      text += " However, if you refinance: looking at just the " + Money(m_in.CurrentBalance) +
              " that your current mortgage covers, you'd be paying " + Money(SameBalanceCost) +
              ", after allowing for taxes and closing costs. " +
              " Therefore, when comparing the same amount of financing, you will save " +
              Money(c - SameBalanceCost) + " as a result of taking out the proposed loan.";
    } else {
      text += " Furthermore, even looking at just the " + Money(m_in.CurrentBalance) +
              " that your current mortgage covers, you'd be paying " + Money(SameBalanceCost) + "." +
              " This is still a loss of " + Money(SameBalanceCost - c) + ".";
    }
  } else {
    text += " Therefore, with no other considerations, the possible refinancing will cost " + Money(c - n) +
            " less than the current financing. This is even considering that you would be borrowing " +
            Money(m_newAmount - m_in.CurrentBalance) + " more under the proposed financing.";
    // An InvestDifference of 1 is the choice to invest the extra amount borrowed;
    // AmountInvestmentGain then holds its earnings.
    if (m_in.InvestDifference == 1) {
      text += " You have selected to invest the additional amount borrowed. This will give you a gain of " +
              Money(AmountInvestmentGain);
    } else {
      text += " You have choosen not to invest the additional amount borrowed.";
    }
  }
  // The lost deduction closes the paragraph for both outcomes.
  if (taxed) {
    text += ". However, the interest savings will increase ";
    text += "your taxes by " + Money(LostDeductionTax) + " due to the lost deduction. ";
  }
  m_text.Append(1, text);
}

// What the differences in payments and in loan amounts could earn invested.
void RefinanceEquation::ComposeInvestments() {
  const double discount = static_cast<double>(m_in.DiscountRate);
  std::string text;
  // The payment notes are written only with a discount rate, which PaymentDifferenceGain also used
  // as the rate the difference earns.
  if (PaymentInvestmentGain >= 0 && discount > 0 && CurrentPayment > NewPayment) {
    text +=
        " Now, since the payments are LESS under the proposed refinancing than it is under the current "
        "financing, you could invest this difference. ";
    text += "If the difference in the payments is invested, you will have ";
    text +=
        "an estimated gain of " + Money(PaymentInvestmentGain) + " from the additional investment income.";
  } else if (discount > 0 && CurrentPayment < NewPayment) {
    text += " Now, since the payments are GREATER under the  proposed ";
    text += "refinancing than they are under the current financing, you will LOSE an ";
    text +=
        "investment opportunity. That is, rather than pay a higher payment, you could forgo the refinancing "
        "and "
        "invest the difference. As a result of paying the higher amount, you ";
    text += "will give up an estimated " + Money(PaymentInvestmentGain) + " in investment income.";
  }
  // For a smaller loan, AmountDifferenceGain negated the earnings, so fabs shows what was given up
  // as a positive amount.
  if (m_newAmount < m_in.CurrentBalance && discount > 0) {
    text += " By taking out a smaller loan, you are in effect, spending an extra " +
            Money(m_in.CurrentBalance - m_newAmount) +
            " up front to pay down your balance. If you had invested this";
    text += " money, it would have earned you in today's dollars: " + Money(std::fabs(AmountInvestmentGain)) +
            ".";
  } else if (m_newAmount > m_in.CurrentBalance && AmountInvestmentGain != 0) {
    text +=
        " By taking out a larger loan, you are borrowing extra capital that may be invested. Discounted to "
        "today's dollars, you will have a ";
    if (AmountInvestmentGain >= 0) {
      text += "GAIN of " + Money(AmountInvestmentGain) +
              " from the extra amount borrowed. (This may or may not be enough to cover the incremental "
              "borrowing "
              "costs.)";
    } else {
      text += "LOSS of " + Money(AmountInvestmentGain);
    }
  }
  // Paragraph 1 receives this text even when it is empty.
  m_text.Append(1, text);
}

}  // namespace quandrel::advisor
