#pragma once

// What the six loan calculators share: the fields of a loan (amount, term,
// rate and the four choices), their local and global defaults, and the
// conversions between the page's values and the loan equations'.

#include <cstdint>
#include <string_view>

#include "core/calculator/calculation_record.h"
#include "core/calculator/field_table.h"
#include "core/foundation/global_types.h"

namespace quandrel {

namespace loan_field {
inline constexpr std::string_view Amount = "Amount";
inline constexpr std::string_view TotalPeriods = "TotalPeriods";
inline constexpr std::string_view Rate = "AnnualRate";
inline constexpr std::string_view PaymentPeriod = "PaymentPeriod";
inline constexpr std::string_view Compounding = "Compounding";
inline constexpr std::string_view PaymentMethod = "PaymentMethod";
inline constexpr std::string_view AmortizingMethod = "AmortizingMethod";
// Local defaults.
inline constexpr std::string_view DefaultRate = "DefaultAnnualRate";
inline constexpr std::string_view DefaultPaymentPeriod = "DefaultPaymentPeriod";
inline constexpr std::string_view DefaultCompounding = "DefaultCompounding";
inline constexpr std::string_view DefaultPaymentMethod = "DefaultPaymentMethod";
inline constexpr std::string_view DefaultAmortizingMethod = "DefaultAmortizingMethod";
}  // namespace loan_field

inline constexpr std::string_view kLoanRateMask = "##.####";
inline constexpr std::string_view kLoanCountMask = "ii,iii";
// Payment-period and compounding positions of "Monthly".
inline constexpr int kMonthlyPaymentPosition = 5;
inline constexpr int kMonthlyCompoundingPosition = compounding::Monthly;
// The payment method's position of payments in advance.
inline constexpr int kInAdvancePosition = 1;

inline constexpr FieldSpec kLoanAmountField = MoneyInput(loan_field::Amount, "&Amount of Loan?:").Help(2301);
inline constexpr FieldSpec kLoanTermField =
    CountInput(loan_field::TotalPeriods, "&Total Periods? (#):", kLoanCountMask, kInt16Range).Help(2302);
inline constexpr FieldSpec kLoanRateField =
    RateInput(loan_field::Rate, "Annual &Rate? (%):", kLoanRateMask).Help(81);
inline constexpr FieldSpec kPaymentPeriodField =
    ChoiceOf(loan_field::PaymentPeriod, "Payme&nt Period?:", ChoiceItems{ChoiceList::PaymentPeriods},
             kMonthlyPaymentPosition)
        .Help(2300);
inline constexpr FieldSpec kCompoundingField =
    ChoiceOf(loan_field::Compounding, "Compounding Perio&d?:", ChoiceItems{ChoiceList::CompoundingPeriods},
             kMonthlyCompoundingPosition)
        .Help(13);
inline constexpr FieldSpec kPaymentMethodField =
    ChoiceOf(loan_field::PaymentMethod, "Payment &Method?:", ChoiceItems{ChoiceList::PaymentTimings})
        .Help(2303);
inline constexpr FieldSpec kAmortizingMethodField =
    ChoiceOf(loan_field::AmortizingMethod, "Amorti&zing Method?:", ChoiceItems{ChoiceList::AmortizingMethods})
        .Help(2304);

inline constexpr FieldSpec kLoanLocalDefaults[] = {
    LocalDefaultOf(kLoanRateField, loan_field::DefaultRate),
    LocalDefaultOf(kPaymentPeriodField, loan_field::DefaultPaymentPeriod),
    LocalDefaultOf(kCompoundingField, loan_field::DefaultCompounding),
    LocalDefaultOf(kPaymentMethodField, loan_field::DefaultPaymentMethod),
    LocalDefaultOf(kAmortizingMethodField, loan_field::DefaultAmortizingMethod),
};

// The loan defaults of the global settings; a calculator without one of the
// fields leaves it out.
inline constexpr GlobalDefaultSpec kLoanGlobalDefaults[] = {
    {loan_field::AmortizingMethod, Setting::DefaultAmortizingMethod},
    {loan_field::PaymentMethod, Setting::DefaultPaymentMethod},
    {loan_field::Compounding, Setting::DefaultCompounding},
    {loan_field::PaymentPeriod, Setting::DefaultPaymentPeriod},
    {loan_field::Rate, Setting::DefaultAnnualRate},
};

// A money field as the equations take it (finance error 427 beyond the
// money range).
Currency MoneyOf(const CalculationRecord& record, std::string_view id);
// The payment-period code of the equations (position + 1).
int PaymentCodeOf(const CalculationRecord& record);
bool InAdvance(const CalculationRecord& record);

// The rate of one payment period from an annual percentage, with the
// payment-period code and the compounding position.
Extended LoanPeriodicRate(double annualPercent, int paymentCode, int compoundingPosition);
// The annual percentage, compounded as the position says, of a periodic
// rate i: 100 p ln(1 + i) for continuous compounding, otherwise
// 100 c ((1 + i)^(p / c) - 1), with p payments and c compoundings a year.
Extended AnnualPercentOf(Extended i, int paymentCode, int compoundingPosition);

}  // namespace quandrel
