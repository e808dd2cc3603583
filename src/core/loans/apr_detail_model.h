#pragma once

// The "APR Detail" figures: the APR with the loan figures behind it, as the
// dialog shows them and copies them. The amortization model fills them right
// after computing the APR; they do not follow later changes of the loan.

#include <string>
#include <string_view>

#include "core/calculator/calculation_record.h"
#include "core/foundation/locale_facts.h"
#include "core/foundation/masks.h"

namespace quandrel {

namespace apr_detail_field {
inline constexpr std::string_view LoanAmount = "LoanAmount";
inline constexpr std::string_view OneTimeFees = "OneTimeFees";
inline constexpr std::string_view Points = "Points";
inline constexpr std::string_view NetAmountFinanced = "NetAmountFinanced";
inline constexpr std::string_view OddDaysInterest = "OddDaysInterest";
inline constexpr std::string_view TotalFinanceCharge = "TotalFinanceCharge";
inline constexpr std::string_view FirstPayment = "FirstPayment";
inline constexpr std::string_view RegularPayment = "RegularPayment";
inline constexpr std::string_view LastPayment = "LastPayment";
inline constexpr std::string_view BalloonInterest = "BalloonInterest";
inline constexpr std::string_view BalloonPrincipal = "BalloonPrincipal";
inline constexpr std::string_view BalloonTotal = "BalloonTotal";
inline constexpr std::string_view TotalOfPayments = "TotalOfPayments";
inline constexpr std::string_view OriginationDate = "OriginationDate";
inline constexpr std::string_view FirstPaymentDate = "FirstPaymentDate";
inline constexpr std::string_view DaysToFirstPayment = "DaysToFirstPayment";
inline constexpr std::string_view OddDays = "OddDays";
inline constexpr std::string_view UnitPeriodsToFirst = "UnitPeriodsToFirst";
inline constexpr std::string_view FractionalPeriod = "FractionalPeriod";
inline constexpr std::string_view LastPaymentDate = "LastPaymentDate";
inline constexpr std::string_view DaysToMaturity = "DaysToMaturity";
inline constexpr std::string_view PaymentsPerYear = "PaymentsPerYear";
inline constexpr std::string_view RegularPeriods = "RegularPeriods";
inline constexpr std::string_view BalloonAt = "BalloonAt";
inline constexpr std::string_view QuotedRate = "QuotedRate";
inline constexpr std::string_view DisclosedRate = "DisclosedRate";
}  // namespace apr_detail_field

// The dialog's caption, and the settings key of its position.
inline constexpr std::string_view kAprDetailTitle = "APR Detail";
inline constexpr std::string_view kAprDetailKeyName = "Annual Percentage Rate";
inline constexpr int kAprDetailHelpTopic = 343;

// The 26 figures in the dialog's order, read-only.
std::span<const FieldSpec> AprDetailFields();

// The model of the dialog: its title and the figures.
class AprDetailModel {
 public:
  AprDetailModel();

  std::string Title{kAprDetailTitle};
  CalculationRecord Figures;

  // The title, an empty line and 13 lines of two label/value pairs, each
  // line ended by CR LF (the twelfth by three).
  std::string CopyText(const FieldMasks& masks, const LocaleFacts& facts) const;
};

}  // namespace quandrel
