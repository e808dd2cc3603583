/*
 * Tests AmortCopyText, the plain-text copy of an amortization loan. The text holds the entry
 * page's fields in two tab-separated columns, the column heads, one line per schedule row, the
 * settings, the account lines and, optionally, the property lines, each ended by CRLF. Each test
 * enters the same twelve-month loan, may calculate, edit rows and recalculate, and then compares
 * the whole text or searches for single lines. ShellFixture supplies the services and the locale
 * facts. A model built after those facts change writes money and rates in the new format.
 */
#include "core/loans/amort_copy_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/foundation/date_arithmetic.h"
#include "core/loans/amort_model.h"
#include "support/amort_test_loan.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

namespace s = amort_setting;

// The page's captions as the window shows them (not the model's own).
const std::vector<std::string> kPageCaptions = {
    "&Amount of  Loan?:",   "Initial &Periods? (#):", "Initial &Rate? (%):", "Per&iodic Payment?:",
    "Ori&gination Date? :", "&1st Payment Date?:",    "Pa&yment Period?:",   "Co&mpounding Period?:",
    "P&oints? (%):",        "Amorti&zing Method?:"};

// Fixture that holds one model built from the shell's services, plus helpers that enter the loan
// and fill in the account.
class AmortCopyTextTest : public ::testing::Test, protected testing::ShellFixture {
 protected:
  // 12,000 at 12% over 12 monthly payments from 15 January 2026; the
  // payment is solved (1,066.19).
  void EnterTwelveMonthLoan(AmortModel& loan) {
    // The captions carry & markers, which the copied text leaves out: "&Amount of  Loan?:" is
    // written as "Amount of  Loan?:".
    loan.Calculation.Captions = kPageCaptions;
    // The arguments are amount, periods, annual rate, origination date and first payment date.
    testing::EnterAmortLoan(loan, 12000, 12, 12, DateFromDMY(15, 1, 2026), DateFromDMY(15, 2, 2026));
  }
  // Address2, Phone2 and Extension stay empty here, so the full-text test expects no lines for
  // them.
  void SetAccount() {
    AccountRecord& a = model.Account();
    a.FirstName = "Ann";
    a.MiddleInitial = "Q";
    a.LastName = "Smith";
    a.Business = "Smith & Co.";
    a.Address1 = "12 Elm Street";
    a.City = "Springfield";
    a.State = "IL";
    a.Zip = "62701";
    a.Country = "USA";
    a.Phone1 = "217-555-0134";
  }
  // The text between the column heads and the settings.
  static std::string RowPart(const std::string& text) {
    // The row part starts after the heads line and the blank line below it.
    const std::string heads = "Balance\r\n\r\n";
    const std::size_t first = text.find(heads) + heads.size();
    // It ends just before the CRLF of the blank line above the settings, so each row keeps its own
    // CRLF. With no rows the two positions meet and the result is empty.
    return text.substr(first, text.find("\r\nRate Basis:") - first);
  }

  AmortModel model{services};
};

// Every figure of the schedule was replayed in exact decimals: 1% a month,
// interest by the cents rule (a remainder above 0.45 of a cent rounds up, so
// 7,173.48 earns 71.74), the last payment increased to clear the balance.
TEST_F(AmortCopyTextTest, TheWholeTextOfATwelveMonthLoan) {
  // Calculating fills the schedule. The account can be set before or after, since the copy reads
  // it when the text is written.
  EnterTwelveMonthLoan(model);
  SetAccount();
  model.Calculate();
  // Row 1 shows the rule: 12,000 at 1% is 120.00 interest, 1,066.19 - 120.00 = 946.19 principal,
  // and 12,000 - 946.19 = 11,053.81 balance. The last row pays 1,055.59 + 10.56 = 1,066.15. The
  // label is padded to five characters with a space, or carries a marker in that place, and the
  // money columns are right-aligned.
  const std::string expected =
      "Amount of  Loan?:                  $12,000.00\t\tInitial Periods? (#):                      12\r\n"
      "Initial Rate? (%):                    12.0000\t\tPeriodic Payment?:                  $1,066.19\r\n"
      "Origination Date? :                01/15/2026 \t\t1st Payment Date?:                 02/15/2026 \r\n"
      "Payment Period?:                      Monthly\t\tCompounding Period?:                  Monthly\r\n"
      "Points? (%):                             0.00\t\tAmortizing Method?:                    Normal\r\n"
      "\r\n"
      "#/Yr \t      Date\t         E) Payment \t           Principal\t            Interest\t             "
      "Balance\r\n"
      "\r\n"
      "Init/1\u00B0\t01/15/2026\t               $0.00\t               $0.00\t               $0.00\t          "
      "$12,000.00\r\n"
      "1/01 \t02/15/2026\t           $1,066.19\t             $946.19\t             $120.00\t          "
      "$11,053.81\r\n"
      "2/01 \t03/15/2026\t           $1,066.19\t             $955.65\t             $110.54\t          "
      "$10,098.16\r\n"
      "3/01 \t04/15/2026\t           $1,066.19\t             $965.21\t             $100.98\t           "
      "$9,132.95\r\n"
      "4/01 \t05/15/2026\t           $1,066.19\t             $974.86\t              $91.33\t           "
      "$8,158.09\r\n"
      "5/01 \t06/15/2026\t           $1,066.19\t             $984.61\t              $81.58\t           "
      "$7,173.48\r\n"
      "6/01 \t07/15/2026\t           $1,066.19\t             $994.45\t              $71.74\t           "
      "$6,179.03\r\n"
      "7/01 \t08/15/2026\t           $1,066.19\t           $1,004.40\t              $61.79\t           "
      "$5,174.63\r\n"
      "8/01 \t09/15/2026\t           $1,066.19\t           $1,014.44\t              $51.75\t           "
      "$4,160.19\r\n"
      "9/01 \t10/15/2026\t           $1,066.19\t           $1,024.59\t              $41.60\t           "
      "$3,135.60\r\n"
      "10/01\t11/15/2026\t           $1,066.19\t           $1,034.83\t              $31.36\t           "
      "$2,100.77\r\n"
      "11/01\t12/15/2026\t           $1,066.19\t           $1,045.18\t              $21.01\t           "
      "$1,055.59\r\n"
      "12/01\t01/15/2027\t           $1,066.15\t           $1,055.59\t              $10.56\t               "
      "$0.00\r\n"
      "\r\n"
      "Rate Basis:                                Ordinary\t\tLoan Acceleration Method:           No "
      "Acceleration\r\n"
      "Points Paid How:                   With Origination\t\tLast Period Adjusting Method:      Increase "
      "Payment\r\n"
      "Apply US Rule:                                   No\t\tTwice Monthly Days:                      1st & "
      "15th\r\n"
      "Weekend Adjustment Method:            No Adjustment\t\tLast Day of Month Adjustment:                "
      "Adjust\r\n"
      "Odd Days Interest Paid When:       With Origination\t\tOdd Days Interest Calculation:           "
      "Simple 360\r\n"
      "Short Period Interest Paid How:        Reduce First\t\tShort Period Interest Calculation:       "
      "Simple 360\r\n"
      "\r\n"
      "Balloon at Payment Number:                              0\r\n"
      "Balloon Payment Amount:                             $0.00\r\n"
      "Total One Time Fees:                                $0.00\r\n"
      "Force Payment Calculation:                            Yes\r\n"
      "Recalc Pmt After 0 Pmt:                                No\r\n"
      "Optimize Payments:                                     No\r\n"
      "Number of Initial Interest Only Periods:                0\r\n"
      "Amount Due to Points:                               $0.00\r\n"
      "\r\n"
      "First Name:                  Ann\r\n"
      "Last Name:                   Smith\r\n"
      "Business:                    Smith & Co.\r\n"
      "Address:                     12 Elm Street\r\n"
      "City:                        Springfield\r\n"
      "State:                       IL\r\n"
      "ZIP:                         62701\r\n"
      "Country:                     USA\r\n"
      "Phone:                       217-555-0134\r\n";
  EXPECT_EQ(AmortCopyText(model), expected);
}

// An extra payment of 500 in period 3 and an advance of 1,000 in period 5:
// the grid's markers and columns (payment plus extra, principal less
// advance), while the origination row shows its own principal, not less
// the amount it advances.
TEST_F(AmortCopyTextTest, RowsShowTheGridsMarkersAndAmounts) {
  // The loan must be calculated before EditableRows has rows to edit. Recalculate then reruns the
  // schedule with the edits.
  EnterTwelveMonthLoan(model);
  model.Calculate();
  // The index is the period number, since row 0 is origination.
  model.EditableRows()[3].Extra = 500;
  model.EditableRows()[5].Advance = 1000;
  model.Recalculate();
  const std::string rows = RowPart(AmortCopyText(model));
  const char* const expectedLines[] = {
      // Origination: principal 0.00 (its advance is the 12,000 lent).
      "Init/1\u00B0\t01/15/2026\t               $0.00\t               $0.00\t               $0.00\t          "
      "$12,000.00\r\n",
      // 1,066.19 + 500; principal 1,566.19 - 100.98 interest; 10,098.16 - 1,465.21.
      "3/01\u2020\t04/15/2026\t           $1,566.19\t           $1,465.21\t             $100.98\t           "
      "$8,632.95\r\n",
      // Principal 989.66 less the 1,000 advanced; the balance grows by 10.34.
      "5/01\u00B0\t06/15/2026\t           $1,066.19\t            ($10.34)\t              $76.53\t           "
      "$7,663.43\r\n",
  };
  for (const char* line : expectedLines) {
    // Each expected line is searched for whole, with its markers, tabs and CRLF, anywhere in the
    // row part.
    EXPECT_NE(rows.find(line), std::string::npos) << line << "\nin\n" << rows;
  }
}

// An uncalculated loan still writes its page fields from what was entered, but no row lines.
TEST_F(AmortCopyTextTest, WithoutAScheduleThereAreNoRowLines) {
  EnterTwelveMonthLoan(model);
  const std::string text = AmortCopyText(model);
  EXPECT_EQ(RowPart(text), "");
  EXPECT_NE(text.find("Amount of  Loan?:                  $12,000.00\t\t"), std::string::npos);
}

// Each case uses a fresh loan with one setting changed, so only that line can differ from the
// defaults. Yes/No settings print their word, coded settings print the chosen text, and counts
// print the number.
TEST_F(AmortCopyTextTest, SettingsAreWrittenAsTheirChoices) {
  struct Case {
    std::string_view id;
    std::int32_t value;
    std::string line;
  };
  const Case cases[] = {
      {s::ForcePaymentCalc, 0, "Force Payment Calculation:                             No\r\n"},
      {s::ForcePaymentCalc, 1, "Force Payment Calculation:                            Yes\r\n"},
      {s::RecalcPmtAfterZero, 1, "Recalc Pmt After 0 Pmt:                               Yes\r\n"},
      {s::OptimizePayments, 1, "Optimize Payments:                                    Yes\r\n"},
      {s::USRule, 1, "Apply US Rule:                                  Yes\t\t"},
      // Codes that start at 1.
      {s::PointsPaidHow, 3, "Points Paid How:                          Amortized\t\t"},
      {s::ShortPeriodCalc, 3, "Short Period Interest Calculation:       Simple 365\r\n"},
      {s::TwiceMonthlyDays, 2, "Twice Monthly Days:                 15th & Last Day\r\n"},
      {s::BalloonPeriod, 360, "Balloon at Payment Number:                            360\r\n"},
      {s::InterestOnlyPeriods, 12, "Number of Initial Interest Only Periods:               12\r\n"},
  };
  for (const Case& c : cases) {
    AmortModel loan(services);
    EnterTwelveMonthLoan(loan);
    // The raw integer goes into the setting's value slot, found by its id, with no check of its
    // range.
    loan.Settings.Value(loan.Settings.IndexOf(c.id)).integer = c.value;
    EXPECT_NE(AmortCopyText(loan).find(c.line), std::string::npos) << c.line;
  }
  AmortModel loan(services);
  EnterTwelveMonthLoan(loan);
  // Money settings print with thousands separators and round to cents, so 1,234,567.891 becomes
  // $1,234,567.89.
  loan.Settings.SetReal(s::BalloonAmount, 2500.5);
  loan.Settings.SetReal(s::OneTimeFees, 1234567.891);
  const std::string text = AmortCopyText(loan);
  EXPECT_NE(text.find("Balloon Payment Amount:                         $2,500.50\r\n"), std::string::npos);
  EXPECT_NE(text.find("Total One Time Fees:                        $1,234,567.89\r\n"), std::string::npos);
}

// Property lines appear only once some property field has text. Then all nine lines appear, and
// empty fields show only their caption.
TEST_F(AmortCopyTextTest, PropertyLinesOnlyWhenTheLoanHasPropertyText) {
  EnterTwelveMonthLoan(model);
  model.Calculate();
  SetAccount();
  model.Account().Address2 = "Suite 4";
  model.Account().Phone2 = "217-555-0199";
  model.Account().Extension = "12";
  const std::string withoutProperty = AmortCopyText(model);
  EXPECT_EQ(withoutProperty.find("Collateral:"), std::string::npos);
  // Address2 gets an indented line with no caption of its own, and the second phone repeats the
  // "Phone:" caption.
  const std::string accountTail =
      "Address:                     12 Elm Street\r\n"
      "                             Suite 4\r\n"
      "City:                        Springfield\r\n"
      "State:                       IL\r\n"
      "ZIP:                         62701\r\n"
      "Country:                     USA\r\n"
      "Phone:                       217-555-0134\r\n"
      "Phone:                       217-555-0199\r\n"
      "Ext:                         12\r\n";
  // Without property text the account lines end the copy.
  EXPECT_EQ(withoutProperty.substr(withoutProperty.size() - accountTail.size()), accountTail);

  // One field with text, Lot No, is enough to bring in the whole property block.
  model.LoanDetails().LotNo = "17";
  const std::string withProperty = AmortCopyText(model);
  const std::string propertyPart = accountTail +
                                   "\r\n"
                                   "Collateral:                  \r\n"
                                   "Additional Collateral:       \r\n"
                                   "Block No:                    \r\n"
                                   "Lot No:                      17\r\n"
                                   "Property Address:            \r\n"
                                   "Property City:               \r\n"
                                   "Property State:              \r\n"
                                   "Property ZIP:                \r\n"
                                   "Property Country:            \r\n";
  EXPECT_EQ(withProperty.substr(withProperty.size() - propertyPart.size()), propertyPart);
}

TEST_F(AmortCopyTextTest, MoneyFollowsTheModelsLocale) {
  // The facts must change before the model is built, because the model takes its locale from the
  // services when it is constructed.
  facts.decimalSeparator = ",";
  facts.thousandsSeparator = ".";
  facts.currencySymbol = "\u20AC";
  facts.currencyPosition = CurrencyPosition::AfterWithSpace;
  facts.negativeMoney = NegativeMoneyForm::MinusFirst;
  AmortModel loan(services);
  EnterTwelveMonthLoan(loan);
  loan.Calculate();
  // The advance only, with no extra in period 3: row 5's principal of 984.61 less 1,000 is -15.39,
  // which prints with a leading minus and the symbol after a space.
  loan.EditableRows()[5].Advance = 1000;
  loan.Recalculate();
  const std::string text = AmortCopyText(loan);
  EXPECT_NE(text.find("Amount of  Loan?:                 12.000,00 \u20AC\t\t"), std::string::npos);
  EXPECT_NE(text.find("Initial Rate? (%):                    12,0000\t\t"), std::string::npos);
  EXPECT_NE(text.find("\t            -15,39 \u20AC\t"), std::string::npos) << text;
}

}  // namespace
}  // namespace quandrel
