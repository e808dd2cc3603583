/*
 * Checks that AprDetailModel's CopyText turns its 26-field calculation record into a fixed
 * two-column text block under United States locale facts. The figures are set on the record, then
 * CopyText formats them through masks built from the same facts. The whole string is compared byte
 * for byte, including the CRLF line ends and the tab between the left and right pair of each line.
 */
#include "core/loans/apr_detail_model.h"

#include <gtest/gtest.h>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/locale_facts.h"
#include "core/foundation/masks.h"

namespace quandrel {
namespace {

namespace f = apr_detail_field;

TEST(AprDetail, CopyTextPairsTheFiguresLineByLine) {
  AprDetailModel detail;
  CalculationRecord& r = detail.Figures;
  // The test sets 22 of the 26 fields. The three balloon amounts and the balloon payment number
  // stay unset and print as $0.00 and 0.
  EXPECT_EQ(r.Size(), 26u);
  r.SetReal(f::LoanAmount, 150000);
  r.SetReal(f::OneTimeFees, 1200);
  r.SetReal(f::Points, 1500);
  r.SetReal(f::NetAmountFinanced, 147300);
  r.SetReal(f::OddDaysInterest, 532.03);
  r.SetReal(f::TotalFinanceCharge, 200244);
  r.SetReal(f::FirstPayment, 972.9);
  r.SetReal(f::RegularPayment, 972.9);
  r.SetReal(f::LastPayment, 969.11);
  r.SetReal(f::TotalOfPayments, 350244);
  // DateFromDMY takes day, month, year, so 10 February 2026 prints as 02/10/2026 with the United
  // States date mask.
  r.SetDate(f::OriginationDate, DateFromDMY(10, 2, 2026));
  r.SetDate(f::FirstPaymentDate, DateFromDMY(1, 4, 2026));
  r.SetInteger(f::DaysToFirstPayment, 50);
  r.SetInteger(f::OddDays, 19);
  r.SetInteger(f::UnitPeriodsToFirst, 1);
  // Printed with four decimals, like the two rates at the end.
  r.SetReal(f::FractionalPeriod, 1.6333);
  r.SetDate(f::LastPaymentDate, DateFromDMY(1, 3, 2056));
  r.SetInteger(f::DaysToMaturity, 10977);
  r.SetInteger(f::PaymentsPerYear, 12);
  r.SetInteger(f::RegularPeriods, 360);
  r.SetReal(f::QuotedRate, 6.75);
  r.SetReal(f::DisclosedRate, 6.9312);
  const LocaleFacts facts = LocaleFacts::UnitedStates();
  // The masks and the locale facts must agree; both come from the same LocaleFacts value.
  const std::string text = detail.CopyText(FieldMasks(facts), facts);
  // Left pairs "%-25s %16.2m", right pairs "%-28s" and 16 wide; a count
  // is written without separators (%d).
  const std::string expected =
      "APR Detail\r\n\r\n"
      "Amount of Loan:                $150,000.00\tTotal of Payments:                $350,244.00\r\n"
      "Total One Time Fees:             $1,200.00\tOrigination Date:                  02/10/2026\r\n"
      "Points:                          $1,500.00\t1st Payment Date:                  04/01/2026\r\n"
      "Net Amount Financed:           $147,300.00\tDays to First Payment:                     50\r\n"
      "Odd Day's Interest:                $532.03\tOdd Days to First Period:                  19\r\n"
      "Total Finance Charge:          $200,244.00\tUnit Periods to First:                      1\r\n"
      "First Payment Amount:              $972.90\tFractional Period:                     1.6333\r\n"
      "Regular Payment Amt:               $972.90\tLast Payment Date:                 03/01/2056\r\n"
      "Last Payment Amount:               $969.11\tDays to Maturity:                       10977\r\n"
      "Balloon Pmt Interest:                $0.00\tPayments Per Year:                         12\r\n"
      "Balloon Payment Prin:                $0.00\tNumber of Regular Periods:                360\r\n"
      "Balloon Payment Total:               $0.00\tBalloon at Payment Number:                  0\r\n\r\n\r\n"
      "Quoted Nominal Rate (%):            6.7500\tDisclosed Rate (APR) (%):              6.9312\r\n";
  // A single comparison of the full text, so any change in a label, a width or a line end fails
  // here.
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace quandrel
