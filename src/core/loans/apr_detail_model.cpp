/*
 * Lays out the APR Detail dialog as a constant table of 26 read-only figures and a table of 13
 * copy lines, each line pairing two of those figures. The model's record is built from the field
 * table. CopyText walks the line table in order and lets BuildLine format each label and value
 * through the masks and locale facts. Adding a figure takes an entry in kFields and, to have it
 * copied, a place in a Pair of kCopyLines whose pattern suits the kind of its value.
 */
#include "core/loans/apr_detail_model.h"

#include <optional>

#include "core/calculator/text_lines.h"

namespace quandrel {
namespace {

namespace f = apr_detail_field;

// The masks shared by every figure of a kind; the fractional period and the two rates carry their
// own masks in kFields.
constexpr std::string_view kMoneyMask = "$###,###,###.##";
constexpr std::string_view kCountMask = "ii,iii";
constexpr std::string_view kDateMask = "mm/dd/yyyy";

// Every figure is a read-only result under the dialog's help topic.
constexpr FieldSpec Figure(std::string_view id, std::string_view caption, FieldType type,
                           std::string_view mask, std::optional<MaskedField> maskKind = std::nullopt,
                           std::string_view copyLabel = {}) {
  // stored is false: these are results shown and copied, not kept; copyLabel stays empty except
  // for the odd days interest, whose copied label differs from its caption.
  return {.id = id,
          .caption = caption,
          .kind = FieldKind::Result,
          .type = type,
          .mask = mask,
          .maskKind = maskKind,
          .stored = false,
          .copyLabel = copyLabel,
          .helpContext = kAprDetailHelpTopic};
}
constexpr FieldSpec Money(std::string_view id, std::string_view caption, std::string_view copyLabel = {}) {
  return Figure(id, caption, FieldType::Double, kMoneyMask, MaskedField::Money, copyLabel);
}
constexpr FieldSpec Date(std::string_view id, std::string_view caption) {
  return Figure(id, caption, FieldType::Date, kDateMask, MaskedField::Date);
}
constexpr FieldSpec Count(std::string_view id, std::string_view caption) {
  return Figure(id, caption, FieldType::Int32, kCountMask);
}
constexpr FieldSpec Real(std::string_view id, std::string_view caption, std::string_view mask) {
  return Figure(id, caption, FieldType::Double, mask);
}

// kCopyLines refers to these figures by id, not by their position here, so the dialog order and
// the copy order are independent.
constexpr FieldSpec kFields[] = {
    Money(f::LoanAmount, "Amount of Loan:"),
    Money(f::OneTimeFees, "Total One Time Fees:"),
    Money(f::Points, "Points:"),
    Money(f::NetAmountFinanced, "Net Amount Financed:"),
    Money(f::OddDaysInterest, "Odd Days Interest:", "Odd Day's Interest:"),
    Money(f::TotalFinanceCharge, "Total Finance Charge:"),
    Money(f::FirstPayment, "First Payment Amount:"),
    Money(f::RegularPayment, "Regular Payment Amt:"),
    Money(f::LastPayment, "Last Payment Amount:"),
    Money(f::BalloonInterest, "Balloon Pmt Interest:"),
    Money(f::BalloonPrincipal, "Balloon Payment Prin:"),
    Money(f::BalloonTotal, "Balloon Payment Total:"),
    Money(f::TotalOfPayments, "Total of Payments:"),
    Date(f::OriginationDate, "Origination Date:"),
    Date(f::FirstPaymentDate, "1st Payment Date:"),
    Count(f::DaysToFirstPayment, "Days to First Payment:"),
    Count(f::OddDays, "Odd Days to First Period:"),
    Count(f::UnitPeriodsToFirst, "Unit Periods to First:"),
    Real(f::FractionalPeriod, "Fractional Period:", "##.####"),
    Date(f::LastPaymentDate, "Last Payment Date:"),
    Count(f::DaysToMaturity, "Days to Maturity:"),
    Count(f::PaymentsPerYear, "Payments Per Year:"),
    Count(f::RegularPeriods, "Number of Regular Periods:"),
    Count(f::BalloonAt, "Balloon at Payment Number:"),
    Real(f::QuotedRate, "Quoted Nominal Rate (%):", "##.####"),
    Real(f::DisclosedRate, "Disclosed Rate (APR) (%):", "####.####"),
};

// Both the label and the value of each side come from the same figure id, the left one and then
// the right one.
constexpr LineSpec Pair(std::string_view pattern, std::string_view left, std::string_view right) {
  return Line(pattern, Label(left), Value(left), Label(right), Value(right));
}

// Left money pairs, right pairs by the kind of their value.
constexpr std::string_view kMoneyMoney = "%-25s %16.2m\t%-28s %16.2m\r\n";
// Each left value is money with two decimals; the right value's conversion changes with its kind:
// a string for dates, an integer for counts, four decimals for the reals.
constexpr std::string_view kMoneyDate = "%-25s %16.2m\t%-28s %16s\r\n";
constexpr std::string_view kMoneyCount = "%-25s %16.2m\t%-28s %16d\r\n";
constexpr std::string_view kMoneyReal = "%-25s %16.2m\t%-28s %16.4n\r\n";

constexpr LineSpec kCopyLines[] = {
    Pair(kMoneyMoney, f::LoanAmount, f::TotalOfPayments),
    Pair(kMoneyDate, f::OneTimeFees, f::OriginationDate),
    Pair(kMoneyDate, f::Points, f::FirstPaymentDate),
    Pair(kMoneyCount, f::NetAmountFinanced, f::DaysToFirstPayment),
    Pair(kMoneyCount, f::OddDaysInterest, f::OddDays),
    Pair(kMoneyCount, f::TotalFinanceCharge, f::UnitPeriodsToFirst),
    Pair(kMoneyReal, f::FirstPayment, f::FractionalPeriod),
    Pair(kMoneyDate, f::RegularPayment, f::LastPaymentDate),
    Pair(kMoneyCount, f::LastPayment, f::DaysToMaturity),
    Pair(kMoneyCount, f::BalloonInterest, f::PaymentsPerYear),
    Pair(kMoneyCount, f::BalloonPrincipal, f::RegularPeriods),
    Pair("%-25s %16.2m\t%-28s %16d\r\n\r\n\r\n", f::BalloonTotal, f::BalloonAt),
    Pair("%-25s %16.4n\t%-28s %16.4n\r\n", f::QuotedRate, f::DisclosedRate),
};

}  // namespace

std::span<const FieldSpec> AprDetailFields() {
  return kFields;
}

AprDetailModel::AprDetailModel() : Figures(kFields) {}

std::string AprDetailModel::CopyText(const FieldMasks& masks, const LocaleFacts& facts) const {
  // The title, then an empty line; each built line carries its own line ending, so nothing is
  // added between lines.
  std::string text = Title + "\r\n\r\n";
  for (const LineSpec& line : kCopyLines) {
    text += BuildLine(line, Figures, masks, facts);
  }
  return text;
}

}  // namespace quandrel
