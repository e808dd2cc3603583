/*
 * Tests the pieces of the APR disclosure: grouping schedule rows into runs of equal payments,
 * validating creditor text and requirement amounts, a round trip of creditor settings, and the
 * printed statement recorded on a RecordingCanvas. Each statement test enters a loan with
 * EnterAmortLoan and calls Calculate, then ComputeApr, before printing. Without ComputeApr,
 * printing throws 410 and starts no page. Positions are checked in inches on an 8.5 by 11 page.
 */
#include "core/loans/apr_disclosure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"
#include "core/foundation/text_format.h"
#include "core/loans/amort_model.h"
#include "core/loans/apr_disclosure_report.h"
#include "core/loans/schedule_exception.h"
#include "core/report/recording_canvas.h"
#include "core/report/report_layouts.h"
#include "support/amort_test_loan.h"
#include "support/error_code.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

using testing::ErrorCode;

// Tolerance for positions in inches.
constexpr double kEps = 1e-9;
// Paper height in inches, used for the bottom-margin check and as the starting minimum when
// finding a page's first line.
constexpr double kPaperHeight = 11;

// ---- payment groups ----

FlexAmortRow Row(DayNumber date, double payment) {
  // Only the date and the payment are set; GroupPayments reads nothing else in these cases.
  FlexAmortRow row;
  row.Date = date;
  row.Payment = payment;
  return row;
}

struct GroupCase {
  const char* name;
  std::vector<double> payments;  // row 0 first, one row a month from 1 March 2026
  std::vector<AprPaymentRecord> groups;
};

TEST(AprPaymentGroups, RunsOfEqualPaymentsFromTheOriginationRow) {
  const FieldMasks masks;
  const auto text = [](int month) {
    return "Monthly Beginning " + DateText("mm/dd/yyyy", DateFromDMY(1, month, 2026));
  };
  const std::vector<GroupCase> cases{
      {"origination then level", {0, 100, 100, 100}, {{1, 0, text(3)}, {3, 100, text(4)}}},
      {"a different last payment",
       {0, 100, 100, 99.5},
       {{1, 0, text(3)}, {2, 100, text(4)}, {1, 99.5, text(6)}}},
      {"a step up and back",
       {0, 50, 80, 80, 50},
       {{1, 0, text(3)}, {1, 50, text(4)}, {2, 80, text(5)}, {1, 50, text(7)}}},
      {"zero payments join the origination row", {0, 0, 0, 120, 120}, {{3, 0, text(3)}, {2, 120, text(6)}}},
      {"all zero", {0, 0, 0}, {{3, 0, text(3)}}},
      {"origination only", {0}, {{1, 0, text(3)}}},
  };
  for (const GroupCase& c : cases) {
    std::vector<FlexAmortRow> rows;
    for (std::size_t k = 0; k < c.payments.size(); ++k) {
      // Row k falls on the 1st of month 3 + k of 2026; the longest case reaches July.
      rows.push_back(Row(DateFromDMY(1, 3 + static_cast<int>(k), 2026), c.payments[k]));
    }
    // A stale entry shows that the old contents are dropped, not appended to.
    AprPaymentList list{{9, 9, "stale"}};
    GroupPayments(rows, "Monthly", masks, list);
    EXPECT_EQ(list, c.groups) << c.name;
  }
  AprPaymentList list{{9, 9, "stale"}};
  // With no rows there is no origination run either, so the list is empty.
  GroupPayments(std::span<const FlexAmortRow>(), "Monthly", masks, list);
  EXPECT_TRUE(list.empty());
}

// ---- creditor fields and requirements ----

struct CreditorCase {
  CreditorField field;
  std::uint16_t country;
  const char* typed;
  // A null kept value means the text is refused with code 256.
  const char* kept;  // nullptr: refused with 256
};

// The country code changes the rules. Under 1 a state is two letters, uppercased, a zip is 5
// digits, and a 10-digit phone is written with dashes. Under 44 a postcode with a space is kept
// and a phone is uppercased but limited in length. An empty phone is kept as empty.
TEST(AprCreditorFields, KeptAsTheFieldAndLocaleAllow) {
  const std::vector<CreditorCase> cases{
      {CreditorField::State, 1, "ny", "NY"},
      {CreditorField::State, 1, "nyc", nullptr},
      {CreditorField::Zip, 1, "10001", "10001"},
      {CreditorField::Zip, 1, "SW1A 1AA", nullptr},
      {CreditorField::Zip, 44, "SW1A 1AA", "SW1A 1AA"},
      {CreditorField::Zip, 44, "SW1A 1AA 999", nullptr},
      {CreditorField::Phone1, 1, "5551234567", "555-123-4567"},
      {CreditorField::Phone2, 1, "", ""},
      {CreditorField::Phone1, 1, "555-1234", nullptr},
      {CreditorField::Phone1, 44, "+44 20 7946x", "+44 20 7946X"},
      {CreditorField::Phone1, 44, "+44 20 7946 0000", nullptr},
      {CreditorField::LoanOfficer, 1, "Lee Park", "Lee Park"},
      {CreditorField::City, 1, "A city name of thirty-one chars", nullptr},
      {CreditorField::Ext, 1, "12345", nullptr},
  };
  for (const CreditorCase& c : cases) {
    if (c.kept == nullptr) {
      EXPECT_EQ(ErrorCode<EScheduleException>([&] { CheckedCreditorText(c.field, c.typed, c.country); }), 256)
          << static_cast<int>(c.field) << " " << c.typed;
    } else {
      EXPECT_EQ(CheckedCreditorText(c.field, c.typed, c.country), c.kept) << c.typed;
    }
  }
  // The creditor holds at most 35 characters; 36 is refused, and the message names the field's
  // label.
  EXPECT_EQ(CheckedCreditorText(CreditorField::Creditor, std::string(35, 'c'), 1), std::string(35, 'c'));
  try {
    CheckedCreditorText(CreditorField::Creditor, std::string(36, 'c'), 1);
    ADD_FAILURE() << "a 36-character creditor was kept";
  } catch (const EScheduleException& e) {
    EXPECT_EQ(
        std::string(e.what()),
        "Creditor's information is not valid.\r\rThe field \"Creditor :\" can hold at most 35 characters.");
  }
}

TEST(AprRequirements, AmountsFitTheirMaskAndPremiumNeedsAChoice) {
  // Amounts are rounded to cents: 12.345 becomes 12.35. The range runs from 0 to 999,999.99.
  EXPECT_DOUBLE_EQ(CheckedAprAmount(AprAmountField::FilingFees, 12.345), 12.35);
  EXPECT_DOUBLE_EQ(CheckedAprAmount(AprAmountField::LateCharge, 999999.99), 999999.99);
  EXPECT_DOUBLE_EQ(CheckedAprAmount(AprAmountField::NonFilingInsurance, 0), 0);
  // A negative value, one million, NaN and an empty optional are all refused with 255.
  for (const std::optional<double> bad :
       {std::optional<double>(-0.01), std::optional<double>(1000000.0),
        std::optional<double>(std::numeric_limits<double>::quiet_NaN()), std::optional<double>()}) {
    EXPECT_EQ(ErrorCode<EScheduleException>([&] { CheckedAprAmount(AprAmountField::FilingFees, bad); }), 255);
  }
  try {
    // The message for a value below zero names the field's label and its lower bound.
    CheckedAprAmount(AprAmountField::NonFilingInsurance, -1);
  } catch (const EScheduleException& e) {
    EXPECT_EQ(std::string(e.what()),
              "Value is out of range.\r\rThe field \"Non - Filing insurance $ :\" takes 0 or more.");
  }

  AprInfoRecord info;
  // PremiumWithoutChoice is true only with a premium typed and none of the insurance choices set.
  // An empty premium never counts, whatever the choices.
  EXPECT_TRUE(info.CreditLife);  // the opening choice
  EXPECT_FALSE(PremiumWithoutChoice(info));
  info.Premium = "120.00 a year";
  EXPECT_FALSE(PremiumWithoutChoice(info));
  info.CreditLife = false;
  EXPECT_TRUE(PremiumWithoutChoice(info));
  info.CreditDisability = true;
  EXPECT_FALSE(PremiumWithoutChoice(info));
  info.CreditDisability = false;
  info.Premium.clear();
  EXPECT_FALSE(PremiumWithoutChoice(info));
}

TEST(AprCreditorSettings, StoredUnderTheCreditorValues) {
  // The fixture supplies the settings store the creditor values are written to.
  testing::ShellFixture shell;
  AprInfoRecord info;
  info.Creditor = "First Bank";
  info.LoanOfficer = "Lee Park";
  info.CreditorAddress1 = "1 Main St";
  info.CreditorAddress2 = "Suite 2";
  info.CreditorCity = "Springfield";
  info.CreditorState = "IL";
  info.CreditorZip = "62701";
  info.CreditorCountry = "USA";
  info.CreditorPhone1 = "555-123-4567";
  info.CreditorPhone2 = "555-765-4321";
  info.CreditorExt = "12";
  WriteCreditorSettings(shell.settings, info);
  EXPECT_EQ(shell.settings.Creditor(), "First Bank");
  EXPECT_EQ(shell.settings.CreditorLoanOfficer(), "Lee Park");
  EXPECT_EQ(shell.settings.CreditorZip(), "62701");
  EXPECT_EQ(shell.settings.CreditorPhone2(), "555-765-4321");
  AprInfoRecord read;
  ReadCreditorSettings(shell.settings, read);
  // Reading back fills only the creditor fields, so equality also shows the other fields were left
  // alone.
  EXPECT_EQ(read, info);  // the borrower and requirements untouched (both default)
}

// ---- the statement ----

class AprStatementTest : public ::testing::Test, protected testing::ShellFixture {
 protected:
  // Neither party has a second address line, which leaves single-sided header lines in the
  // statement.
  void SetUp() override {
    info.Borrower.FirstName = "Ann";
    info.Borrower.LastName = "Smith";
    info.Borrower.Address1 = "9 Elm Rd";
    info.Borrower.City = "Austin";
    info.Borrower.State = "TX";
    info.Borrower.Zip = "73301";
    info.Borrower.Phone1 = "555-000-1111";
    info.Borrower.Extension = "7";
    info.Creditor = "First Bank";
    info.LoanOfficer = "Lee Park";
    info.CreditorAddress1 = "1 Main St";
    info.CreditorCity = "Springfield";
    info.CreditorState = "IL";
    info.CreditorZip = "62701";
    info.CreditorCountry = "USA";
    info.CreditorPhone1 = "555-123-4567";
    info.CreditorExt = "12";
  }

  // 200,000 at 6% over 30 years of monthly payments from 15 March 2026.
  void Calculate(double amount = 200000, int periods = 360) {
    // The arguments are amount, number of periods, rate in percent, then the dates as day, month,
    // year.
    testing::EnterAmortLoan(model, amount, periods, 6, DateFromDMY(15, 3, 2026), DateFromDMY(15, 4, 2026));
    model.Calculate();
    // Printing reads the APR, so ComputeApr must come after Calculate and before Print.
    model.ComputeApr();
  }
  void Print() {
    // The canvas takes the APR disclosure report's own margins.
    canvas.SetMargins(*SetupFor(ReportKind::APRDisclosure).margins);
    PrintAprDisclosure(model, info, canvas, FontSpec{});
  }

  // The texts of the line that holds `text` (first found), left to right.
  std::vector<RecordedText> LineOf(std::string_view text) const {
    const RecordedText* t = canvas.Find(text);
    // Line gives every text at that page and top, so one search finds both columns.
    return t == nullptr ? std::vector<RecordedText>() : canvas.Line(t->page, t->top);
  }
  const RecordedText& Must(std::string_view text) const {
    const RecordedText* t = canvas.Find(text);
    if (t == nullptr) {
      throw std::runtime_error("not printed: " + std::string(text));
    }
    return *t;
  }
  // Formats an amount with the money conversion under the fixture's locale facts.
  std::string Money(double v) const { return FormatLine("%m", {v}, facts); }
  // Lines printed strictly between two texts, on their pages.
  std::vector<std::vector<RecordedText>> ScheduleLines() const {
    // Collects one line per page and top, started from each non-bold text whose right edge is at
    // 1.9 inches. That is the right-aligned payment-count column. The map stops a line being added
    // twice.
    std::vector<std::vector<RecordedText>> lines;
    std::map<std::pair<int, double>, bool> seen;
    for (const RecordedText& t : canvas.Texts()) {
      if (std::fabs(t.Right() - 1.9) < kEps && !t.font.bold && !seen[{t.page, t.top}]) {
        seen[{t.page, t.top}] = true;
        lines.push_back(canvas.Line(t.page, t.top));
      }
    }
    return lines;
  }

  AmortModel model{services};
  AprInfoRecord info;
  // Letter paper, 8.5 by 11 inches.
  RecordingCanvas canvas{8.5, kPaperHeight};
};

TEST_F(AprStatementTest, HeaderNamesCreditorAndBorrowerSideBySide) {
  Calculate();
  Print();
  const std::vector<std::pair<std::string, std::string>> lines{
      {"First Bank", "Ann Smith"},
      {"Loan Officer: Lee Park", "9 Elm Rd"},
      {"1 Main St", ""},
      {"", "Austin TX 73301"},
      {"Springfield IL 62701 USA", "555-000-1111"},
      {"Phone:555-123-4567               Ext: 12", std::string(12, ' ') + " Ext: 7"},
  };
  const double top = Must("First Bank").top;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // Line k lies k line heights below the creditor's first line. Creditor texts are at x 0.5 and
    // borrower texts at x 5.0, all in 10 point, and only the first line is bold.
    const double lineTop = top + static_cast<double>(k) * kLineHeight;
    for (const auto& [text, x] : {std::pair{lines[k].first, 0.5}, std::pair{lines[k].second, 5.0}}) {
      if (text.empty()) {
        continue;
      }
      const RecordedText* t = canvas.Find(text);
      ASSERT_NE(t, nullptr) << text;
      EXPECT_NEAR(t->x, x, kEps) << text;
      EXPECT_NEAR(t->top, lineTop, kEps) << text;
      EXPECT_DOUBLE_EQ(t->font.size, 10) << text;
      EXPECT_EQ(t->font.bold, k == 0) << text;
    }
  }
  const RecordedText& date = Must("Date: January 01 2026");
  // The date line comes right after the six header lines.
  EXPECT_NEAR(date.top, top + 6 * kLineHeight, kEps);
  EXPECT_NEAR(date.x, 0.5, kEps);

  // Without a loan officer the creditor's line is empty, the borrower's stays.
  RecordingCanvas other{8.5, kPaperHeight};
  // Clearing the loan officer leaves the creditor side of that line empty. The test checks that
  // the line is kept with only the borrower's address on it.
  info.LoanOfficer.clear();
  other.SetMargins(*SetupFor(ReportKind::APRDisclosure).margins);
  PrintAprDisclosure(model, info, other, FontSpec{});
  const RecordedText* address = other.Find("9 Elm Rd");
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(other.Line(1, address->top).size(), 1u);
}

TEST_F(AprStatementTest, TheFourBoxesShowTheLoansFigures) {
  Calculate();
  Print();
  // Apr is read through its optional; it is set because Calculate already ran ComputeApr.
  const double apr = *model.Apr();
  EXPECT_NEAR(apr, 6, 0.01);
  const std::vector<std::pair<std::string, std::string>> boxes{
      {"RATE", FormatLine("%f", {static_cast<float>(apr)}, facts) + "%"},
      {"CHARGE", Money(model.Results().TotalInterest)},
      {"Financed", Money(200000)},
      {"Payments", Money(model.Results().CumPayments)},
  };
  EXPECT_EQ(boxes[0].second, "6.00%");
  double lastCentre = 0;
  for (const auto& [heading, value] : boxes) {
    const RecordedText& h = Must(heading);
    const RecordedText& v = Must(value);
    EXPECT_TRUE(h.font.bold);
    // The value sits under its heading in the same box, left to right.
    EXPECT_NEAR(h.x + h.width / 2, v.x + v.width / 2, kEps) << heading;
    EXPECT_GT(v.top, h.top) << heading;
    // Each heading starts right of the previous box's centre, so the boxes run left to right in
    // the listed order.
    EXPECT_GT(h.x, lastCentre) << heading;
    lastCentre = h.x + h.width / 2;
  }
  EXPECT_EQ(Must("The cost of your credit").font.name, "Arial");
  // Each box is ruled: four rules meet at its corners.
  const RecordedText& top = Must("ANNUAL");
  // Counts horizontal rules at the top of the "ANNUAL" heading; the four boxes give one top edge
  // each.
  const auto boxSides =
      std::count_if(canvas.Rules().begin(), canvas.Rules().end(), [&](const RecordedRule& r) {
        return std::fabs(r.y1 - r.y2) < kEps && std::fabs(r.y1 - top.top) < kEps;
      });
  EXPECT_EQ(boxSides, 4);
}

TEST_F(AprStatementTest, PaymentScheduleLeavesOutTheOriginationGroup) {
  Calculate();
  const std::vector<FlexAmortRow>& rows = model.Rows();
  // 361 rows: the origination row plus 360 payments.
  ASSERT_EQ(rows.size(), 361u);
  // The schedule must have two runs for this case, so its last payment has to differ.
  ASSERT_NE(rows.back().Payment, rows[1].Payment) << "the loan's last payment must differ for this case";
  Print();
  const auto lines = ScheduleLines();
  // The origination run is not printed, which leaves 359 regular payments and the last one.
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<std::vector<std::string>> expected{
      {"359", Money(rows[1].Payment), "Monthly Beginning 04/15/2026"},
      {"1", Money(rows.back().Payment), "Monthly Beginning " + masks.DateText(rows.back().Date)},
  };
  for (std::size_t k = 0; k < expected.size(); ++k) {
    ASSERT_EQ(lines[k].size(), 3u);
    for (std::size_t c = 0; c < 3; ++c) {
      EXPECT_EQ(lines[k][c].text, expected[k][c]);
    }
    // Amounts are right-aligned at 3.75 inches and the run text starts at 4.25. The count column
    // is in 8 point.
    EXPECT_NEAR(lines[k][1].Right(), 3.75, kEps);
    EXPECT_NEAR(lines[k][2].x, 4.25, kEps);
    EXPECT_DOUBLE_EQ(lines[k][0].font.size, 8);
  }
  const RecordedText& heads = Must("Number of Payments");
  EXPECT_NEAR(heads.Right(), 1.9, kEps);
  EXPECT_LT(Must("Your payment schedule will be :").top, heads.top);
  EXPECT_EQ(canvas.Pages(), 1);
}

TEST_F(AprStatementTest, ManyGroupsRunOntoNewPagesInsideTheMargin) {
  Calculate(50000, 120);
  // Every payment its own group.
  for (std::size_t k = 1; k < model.EditableRows().size(); ++k) {
    // Every payment differs, so each row is its own run: 120 printed lines.
    model.EditableRows()[k].Payment = 500 + static_cast<double>(k);
  }
  Print();
  EXPECT_EQ(ScheduleLines().size(), 120u);
  EXPECT_GT(canvas.Pages(), 2);
  for (const RecordedText& t : canvas.Texts()) {
    // The bottom margin is 0.75 inch, so no line may end below 10.25 inches.
    EXPECT_LE(t.top + kLineHeight, kPaperHeight - 0.75 + kEps) << t.text << " on page " << t.page;
  }
  // Each later page starts half an inch down.
  for (int page = 2; page <= canvas.Pages(); ++page) {
    double first = kPaperHeight;
    for (const RecordedText& t : canvas.Texts()) {
      if (t.page == page) {
        first = std::min(first, t.top);
      }
    }
    // Every page after the first starts its text 0.5 inch from the top.
    EXPECT_NEAR(first, 0.5, kEps) << page;
  }
  // The notes close the statement.
  EXPECT_EQ(canvas.Texts().back().text, "e means an estimate");
}

TEST_F(AprStatementTest, RequirementsPrintTheirChoices) {
  Calculate();
  // A late charge of 5 as a percentage prints "5.00 %"; the fixed kind later prints "$5.00".
  info.LateCharge = 5;
  info.LateChargeKind = LateChargeChoice::PercentOfPayment;
  info.FilingFees = 25;
  info.SecurityOther = true;
  info.OtherAsset = "1998 sailboat";
  info.CreditDisability = true;
  info.CreditLife = false;
  info.Premium = "$12.00 a month";
  info.ItemizationYes = true;
  Print();
  EXPECT_NE(canvas.Find("If a payment is late, you will be charged 5.00 % of the payment."), nullptr);
  EXPECT_NE(canvas.Find("Filing fees $25.00."), nullptr);
  // Non-filing insurance was left unset, so its blank is printed.
  EXPECT_NE(canvas.Find("   Non-filing insurance $ _________ "), nullptr);
  EXPECT_TRUE(Must("Security:").font.bold);
  EXPECT_NE(canvas.Find("1998 sailboat"), nullptr);
  EXPECT_TRUE(Must("Itemization of Amount Financed ").font.underline);
  // Choosing an itemization prints the lines of the itemization, starting with prepaid finance
  // charge.
  EXPECT_NE(canvas.Find("$ _________ Prepaid finance charge"), nullptr);
  // The notes stay on one page, their four lines one under the other.
  const RecordedText& notes = Must(
      "See your contract documents for any additional information about nonpayment, "
      "default any required");
  const RecordedText& estimate = Must("e means an estimate");
  EXPECT_EQ(notes.page, estimate.page);
  // The four note lines are one line height apart, so the last is three below the first.
  EXPECT_NEAR(estimate.top, notes.top + 3 * kLineHeight, kEps);
  // The premium stands in the disability row only.
  const RecordedText& premium = Must("$12.00 a month");
  // With only credit disability chosen, the premium appears once, on its row.
  EXPECT_NEAR(premium.top, Must("Credit Disability").top, kEps);
  EXPECT_EQ(std::count_if(canvas.Texts().begin(), canvas.Texts().end(),
                          [](const RecordedText& t) { return t.text == "$12.00 a month"; }),
            1);
  // The expected text has two spaces before the creditor's name.
  EXPECT_NE(
      canvas.Find("You may obtain property insurance from any one you want that is acceptable to  First "
                  "Bank. "),
      nullptr);

  info.LateChargeKind = LateChargeChoice::FixedAmount;
  info.CreditLifeAndDisability = true;
  info.CreditDisability = false;
  RecordingCanvas fixed{8.5, kPaperHeight};
  fixed.SetMargins(*SetupFor(ReportKind::APRDisclosure).margins);
  PrintAprDisclosure(model, info, fixed, FontSpec{});
  EXPECT_NE(fixed.Find("If a payment is late, you will be charged $5.00 "), nullptr);
  // Life and disability: the premium in the first and third rows.
  EXPECT_EQ(std::count_if(fixed.Texts().begin(), fixed.Texts().end(),
                          [](const RecordedText& t) { return t.text == "$12.00 a month"; }),
            2);
}

TEST_F(AprStatementTest, LeftOpenRequirementsPrintTheirBlanks) {
  Calculate();
  Print();
  // With no security chosen, no security heading is printed, and with no itemization choice no
  // itemization heading is printed.
  EXPECT_EQ(canvas.Find("Security:"), nullptr);
  EXPECT_EQ(canvas.Find("Itemization of Amount Financed "), nullptr);
  EXPECT_NE(canvas.Find("Filing fees $ _________ "), nullptr);
  EXPECT_NE(canvas.Find("If a payment is late, you will be charged__________/__________"), nullptr);
  // Neither itemization choice: "I do not want" is crossed, "I want" is not.
  const auto crossedBefore = [&](std::string_view text) {
    const RecordedText& t = Must(text);
    return std::any_of(canvas.Rules().begin(), canvas.Rules().end(), [&](const RecordedRule& r) {
      return std::fabs(r.x1 - r.x2) > kEps && std::fabs(r.y1 - r.y2) > kEps && r.x2 < t.x &&
             r.x2 > t.x - 0.2 && r.y1 >= t.top && r.y1 <= t.top + kLineHeight;
    });
  };
  EXPECT_TRUE(crossedBefore("I do not want an itemization."));
  EXPECT_FALSE(crossedBefore("I want an itemization."));
}

TEST_F(AprStatementTest, NoAprNoStatement) {
  // The loan is calculated but ComputeApr is not called.
  testing::EnterAmortLoan(model, 1000, 12, 6, DateFromDMY(15, 3, 2026), DateFromDMY(15, 4, 2026));
  model.Calculate();
  int code = 0;
  try {
    Print();
  } catch (const EFinanceException& e) {
    code = e.Code();
  }
  // Printing fails with 410 before any page is started.
  EXPECT_EQ(code, 410);
  EXPECT_EQ(canvas.Pages(), 0);
}

}  // namespace
}  // namespace quandrel
