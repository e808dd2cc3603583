/*
 * Compares two loans up to the year the property is sold. SetInputs stores both loans and the
 * years, then runs Calculate and Compose. Calculate checks the inputs and fills Results with each
 * loan's payment, points, interest paid by the sale and total cost. Compose reads only Results,
 * the loans and the years, so it must follow a Calculate that succeeded. It writes paragraphs 0 to
 * 2 every time, and paragraph 3 only when a loan with amortized points is sold before its last
 * payment.
 */
#include "core/advisors/loan_compare_equation.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/advisors/advisor_exception.h"
#include "core/advisors/advisor_loans.h"
#include "core/finance/rate_equation.h"
#include "core/foundation/choice_lists.h"
#include "core/loans/loan_equation.h"
#include "core/loans/simple_normal_amort_schedule.h"

namespace quandrel::advisor {
namespace {

// Turns a payment-period code into the lowercased name of its PaymentPeriods entry; the code is
// one past the list position, hence frequency − 1.
std::string FrequencyName(int frequency) {
  std::string name(ChoiceText(ChoiceList::PaymentPeriods, frequency - 1));
  for (char& c : name) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

}  // namespace

LoanCompareEquation::LoanCompareEquation(LocaleFacts facts) : m_facts(std::move(facts)) {}

void LoanCompareEquation::SetInputs(const LoanCompareLoan& loan1, const LoanCompareLoan& loan2,
                                    std::int16_t soldAfterYears) {
  m_loans = {loan1, loan2};
  m_soldAfterYears = soldAfterYears;
  Calculate();
  Compose();
}

// Payments per year of the loan's frequency times the years to sale, whatever the loan's own
// count: 12 a year over 5 years gives 60.
std::int32_t LoanCompareEquation::PaymentsToSale(int loan) const {
  const LoanCompareLoan& l = m_loans.at(static_cast<std::size_t>(loan));
  return RateEquation::PaymentsPerYearOf(l.Frequency) * static_cast<std::int32_t>(m_soldAfterYears);
}

// A 36-payment monthly loan sold after 5 years gives min(60, 36) = 36.
std::int32_t LoanCompareEquation::PaymentsPaid(int loan) const {
  return std::min<std::int32_t>(PaymentsToSale(loan), m_loans.at(static_cast<std::size_t>(loan)).Payments);
}

// Equal counts mean the loan is paid off exactly at the sale, so the answer is false.
bool LoanCompareEquation::SoldBeforeEnd(int loan) const {
  return PaymentsToSale(loan) < m_loans.at(static_cast<std::size_t>(loan)).Payments;
}

// Each check runs over both loans before the next one starts, so a zero amount in loan 2 is
// reported before a zero payment count in loan 1. The rate test is written as !(Rate > 0) so that
// a NaN rate is refused too. All checks come before the results, text and conclusion are cleared,
// so refused inputs leave the previous run in place.
void LoanCompareEquation::Calculate() {
  // A negative count, rate or year is refused with the zero's message, whose
  // words ("must be greater than zero") it fits; a negative amount is the
  // loan equation's 711.
  for (const LoanCompareLoan& loan : m_loans) {
    if (loan.Amount == Currency()) {
      RaiseAdvisorError(110);
    }
  }
  for (const LoanCompareLoan& loan : m_loans) {
    if (loan.Payments <= 0) {
      RaiseAdvisorError(111);
    }
  }
  for (const LoanCompareLoan& loan : m_loans) {
    if (!(loan.Rate > 0)) {
      RaiseAdvisorError(112);
    }
  }
  if (m_soldAfterYears <= 0) {
    RaiseAdvisorError(113);
  }
  Results = {};
  m_text.Clear();
  m_conclusion.clear();

  for (int k = 0; k < 2; ++k) {
    const LoanCompareLoan& loan = m_loans[static_cast<std::size_t>(k)];
    LoanCompareResult& result = Results[static_cast<std::size_t>(k)];
    // Amortized points are added to the principal, so they are repaid and charged interest along
    // with it: 100000 at 2 points borrows 102000. With-first points are paid apart, and only
    // 100000 is borrowed.
    const bool amortized = loan.PointsAre == kPointsAmortized;
    result.Points = loan.Amount.ToDouble() * static_cast<double>(loan.PointsPct) / 100;
    const double borrowed = loan.Amount.ToDouble() + (amortized ? result.Points : 0.0);
    // The periodic rate takes the compounding separately from the payment frequency, as the loan's
    // own fields give them.
    const double rate = LoanPeriodicRate(static_cast<double>(loan.Rate), loan.Frequency, loan.Compounding);
    result.Payment = LoanEquation::LevelPayment(loan.Payments, rate, AdvisorMoney(borrowed)).ToDouble();
    if (SoldBeforeEnd(k)) {
      SimpleNormalAmortSchedule schedule;
      GenerateLevelSchedule(schedule, loan.Payments, loan.Frequency, loan.Compounding,
                            static_cast<double>(loan.Rate), result.Payment, borrowed);
      // The cumulative interest at the schedule row that covers the payments made up to the sale.
      result.InterestPaid = schedule.CumInterestAt(RowOfPeriods(schedule, PaymentsToSale(k)));
      // Amortized points are part of what is borrowed; the payments to the
      // sale carry only their share.
      result.TotalCost = amortized ? result.InterestPaid : result.InterestPaid + result.Points;
    } else {
      // Paid to the end, the interest is all the payments less what was borrowed: 360 payments of
      // 600 on 102000 borrowed give 114000. Amortized points then count in full, because they have
      // been repaid.
      result.InterestPaid = loan.Payments * result.Payment - borrowed;
      result.TotalCost = result.InterestPaid + result.Points;
    }
  }
}

std::string LoanCompareEquation::Money(double amount) const {
  return LoanCompareMoneyText(AdvisorMoney(amount), m_facts);
}

void LoanCompareEquation::Compose() {
  const std::string name1 = FrequencyName(m_loans[0].Frequency);
  const std::string name2 = FrequencyName(m_loans[1].Frequency);
  const LoanCompareResult& r1 = Results[0];
  const LoanCompareResult& r2 = Results[1];

  m_text.Append(0, "     First, your " + name1 + " payment for loan 1 will be " + Money(r1.Payment) +
                       " and the " + name2 + " payment for loan 2 will be " + Money(r2.Payment) + ".");

  const auto pointsSentence = [](const LoanCompareLoan& loan) -> std::string {
    return loan.PointsAre == kPointsAmortized
               ? " in points is being paid off as part of the regular payment since the points are being "
                 "amortized "
                 "in addition to the original principal amount. The previous interest amount for this loan "
                 "includes interest on the points. "
               : " in points will have been paid at the time the loan was taken out. ";
  };
  m_text.Append(1, "     After " + std::to_string(PaymentsPaid(0)) + " " + name1 +
                       " payments for loan 1 and " + std::to_string(PaymentsPaid(1)) + " " + name2 +
                       " payments for loan 2 or " + std::to_string(m_soldAfterYears) +
                       " years, you'll have paid " + Money(r1.InterestPaid) +
                       " in interest alone for loan 1 and another " + Money(r1.Points) +
                       pointsSentence(m_loans[0]) + "For loan 2 you'll have paid " + Money(r2.InterestPaid) +
                       " in interest and " + Money(r2.Points) + pointsSentence(m_loans[1]));

  // Equal costs name loan 2.
  std::string text = r1.TotalCost >= r2.TotalCost
                         ? "     Since loan 2 will save you " + Money(r1.TotalCost - r2.TotalCost)
                         : "     Since loan 1 will save you " + Money(r2.TotalCost - r1.TotalCost);
  text +=
      " before tax considerations, that seems to be the loan that you should consider as being the best "
      "value.";
  m_text.Append(2, text);

  // The note is needed only when a loan with amortized points is sold early, because that loan's
  // TotalCost then leaves out the points still owed in its balance.
  const bool unpaidPoints = (SoldBeforeEnd(0) && m_loans[0].PointsAre == kPointsAmortized) ||
                            (SoldBeforeEnd(1) && m_loans[1].PointsAre == kPointsAmortized);
  if (unpaidPoints) {
    m_text.Append(
        3,
        "     Note: Since the property is sold prior to both loans being paid off and since one or more of "
        "the loans includes points that are being amortized, the balance of the points that are not paid "
        "are NOT accounted for in the above analysis. This may or may not be of material significance.");
  }
  // Copies the paragraphs into the conclusion once all of them have been appended.
  m_conclusion = m_text.Lines();
}

}  // namespace quandrel::advisor
