/*
 * Prints amortization schedules onto a recording canvas and checks the recorded texts against the
 * model's rows. The fixture enters and calculates a loan, then prints it with the schedule
 * report's own margins. Lines groups the recorded texts into printed lines by page and top, sorted
 * left to right, and IsRowLine picks out the schedule rows from them. The tests compare labels,
 * figures, Extra lines and fiscal-year totals with the model. They also check headers, footers,
 * optional loan details, font shrinking for large amounts, and the report's route and margins.
 */
#include "core/loans/amort_schedule_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/foundation/choice_lists.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/text_format.h"
#include "core/loans/amort_model.h"
#include "core/report/recording_canvas.h"
#include "core/report/report_layouts.h"
#include "support/amort_test_loan.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

namespace f = amort_field;
namespace s = amort_setting;

// Positions are computed in floating point, so every position comparison in these tests allows
// this tolerance.
constexpr double kEps = 1e-9;
// Paper size for the recording canvas; the title test expects the centre at 4.25, half of this
// width.
constexpr double kPaperWidth = 8.5;
constexpr double kPaperHeight = 11;
// Right edges of the columns "#/YR", "Date", "Payment", "Principal", "Interest", "Balance".
constexpr double kLabelAt = 0.65;
constexpr double kDateAt = 2.0;
constexpr double kPaymentAt = 3.5;
constexpr double kPrincipalAt = 4.75;
constexpr double kInterestAt = 6.5;
// Also the right edge of the page number and "Prepared By", and the bound no text may pass in the
// large-loan test.
constexpr double kBalanceAt = 7.75;

// One printed line: its texts left to right.
struct PrintedLine {
  int page = 0;
  double top = 0;
  std::vector<RecordedText> texts;

  // Columns are matched by right edge because the report right-aligns them; the first text within
  // kEps wins, and the result is null when none is there.
  const RecordedText* At(double right) const {
    for (const RecordedText& t : texts) {
      if (std::fabs(t.Right() - right) < kEps) {
        return &t;
      }
    }
    return nullptr;
  }
  // An empty string for a missing text lets equality checks fail instead of dereferencing null.
  std::string TextAt(double right) const {
    const RecordedText* t = At(right);
    return t == nullptr ? std::string() : t->text;
  }
  bool Has(std::string_view text) const {
    return std::any_of(texts.begin(), texts.end(), [&](const RecordedText& t) { return t.text == text; });
  }
};

// The services, settings and facts the model, preparer and money format use come from
// ShellFixture.
class AmortScheduleReportTest : public ::testing::Test, protected testing::ShellFixture {
 protected:
  // These names give the footer "Prepared For: Ann Q. Smith" and "Prepared By: Pat Reyes", which
  // the first test expects on every page.
  void SetUp() override {
    model.Account().FirstName = "Ann";
    model.Account().MiddleInitial = "Q";
    model.Account().LastName = "Smith";
    settings.SetPreparer("Pat Reyes");
  }

  void Enter(double amount, int periods, double rate, DayNumber origination, DayNumber firstPayment) {
    testing::EnterAmortLoan(model, amount, periods, rate, origination, firstPayment);
  }
  // 200,000 at 6% over 30 years of monthly payments from 15 March 2026.
  void EnterThirtyYearLoan(double amount = 200000) {
    // Origination 15 March, first payment a month later, 360 periods at 6%.
    Enter(amount, 360, 6, DateFromDMY(15, 3, 2026), DateFromDMY(15, 4, 2026));
    model.Calculate();
  }

  // The margins come from the report's setup so positions here match those of the real report.
  void Print(const AmortReportOptions& options = {}, int fontSize = 10) {
    canvas.SetMargins(*SetupFor(ReportKind::AmortizationSchedule).margins);
    FontSpec font;
    font.size = fontSize;
    PrintAmortSchedule(model, canvas, font, options);
  }

  // Every printed line, page by page, top to bottom.
  std::vector<PrintedLine> Lines() const {
    // Tops are rounded to a millionth so texts of one line whose tops differ only by float noise
    // share a key; the map then orders lines by page, then top.
    std::map<std::pair<int, double>, PrintedLine> lines;
    for (const RecordedText& t : canvas.Texts()) {
      PrintedLine& line = lines[{t.page, std::round(t.top * 1e6) / 1e6}];
      line.page = t.page;
      line.top = t.top;
      line.texts.push_back(t);
    }
    std::vector<PrintedLine> ordered;
    for (auto& [key, line] : lines) {
      // Sorting by x gives the texts left to right.
      std::sort(line.texts.begin(), line.texts.end(),
                [](const RecordedText& a, const RecordedText& b) { return a.x < b.x; });
      ordered.push_back(std::move(line));
    }
    return ordered;
  }
  // The lines of the schedule's rows: a row label right-aligned in the first
  // column, in plain type.
  static bool IsRowLine(const PrintedLine& line) {
    const RecordedText* label = line.At(kLabelAt);
    // The bold heads at the label column are excluded, and requiring a Balance text excludes lines
    // such as "Extra:" that have no balance.
    return label != nullptr && !label->font.bold && line.At(kBalanceAt) != nullptr;
  }
  // Formats with the "%m" picture and the fixture's facts, giving the same money text the report
  // prints, e.g. "$250.25".
  std::string Money(double amount) const { return FormatLine("%m", {amount}, facts); }

  AmortModel model{services};
  RecordingCanvas canvas{kPaperWidth, kPaperHeight};
};

TEST_F(AmortScheduleReportTest, EveryPageHasItsHeaderFooterAndTheRowsInOrder) {
  EnterThirtyYearLoan();
  Print();
  // 361 rows are the origination plus 360 payments.
  ASSERT_GT(canvas.Pages(), 6);  // 361 rows and 31 years of totals
  // The first recorded text's top is taken as the footer line's top, which every page must share.
  const double footerTop = canvas.Texts().front().top;
  std::vector<std::string> printedLabels;
  for (int page = 1; page <= canvas.Pages(); ++page) {
    std::vector<PrintedLine> lines;
    for (const PrintedLine& line : Lines()) {
      if (line.page == page) {
        lines.push_back(line);
      }
    }
    // A page must have at least a header line, one line of content and a footer.
    ASSERT_GE(lines.size(), 3u) << page;
    const PrintedLine& header = lines.front();
    EXPECT_TRUE(header.Has("Prepared On: 01/01/2026")) << page;
    EXPECT_EQ(header.TextAt(7.75), "Page: " + std::to_string(page));
    const RecordedText* title = canvas.Find("Amortization Schedule");
    ASSERT_NE(title, nullptr);
    // The title is found anywhere on the canvas and must be centred on the 8.5-inch paper.
    EXPECT_NEAR(title->x + title->width / 2, 4.25, kEps);
    const PrintedLine& footer = lines.back();
    EXPECT_DOUBLE_EQ(footer.top, footerTop);
    EXPECT_TRUE(footer.Has("Prepared For: Ann Q. Smith")) << page;
    EXPECT_EQ(footer.TextAt(7.75), "Prepared By: Pat Reyes");
    // Nothing runs into the footer or under the bottom margin.
    EXPECT_LE(footer.top + kLineHeight, kPaperHeight - 0.5 + kEps);
    // The last line before the footer sits at least two line heights above it, leaving a blank
    // line.
    EXPECT_LE(lines[lines.size() - 2].top, footer.top - 2 * kLineHeight + kEps) << page;

    // Only pages with schedule rows carry the column heads; a page with just the loan details has
    // none.
    const bool hasRows = std::any_of(lines.begin(), lines.end(), IsRowLine);
    if (hasRows) {
      // The heads, bold italic, three lines under the header.
      const PrintedLine& heads = lines[1];
      EXPECT_NEAR(heads.top, header.top + 3 * kLineHeight, kEps);
      const std::pair<const char*, double> columns[] = {
          {"#/YR", kLabelAt},          {"Date", kDateAt},         {"Payment", kPaymentAt},
          {"Principal", kPrincipalAt}, {"Interest", kInterestAt}, {"Balance", kBalanceAt}};
      for (const auto& [head, right] : columns) {
        const RecordedText* text = heads.At(right);
        ASSERT_NE(text, nullptr) << head;
        EXPECT_EQ(text->text, head);
        EXPECT_TRUE(text->font.bold && text->font.italic);
      }
    }
    for (const PrintedLine& line : lines) {
      if (IsRowLine(line)) {
        printedLabels.push_back(line.TextAt(kLabelAt));
      }
    }
  }
  // Matching the model's labels in order shows that no row is lost or repeated at a page break and
  // that printed labels carry no markers.
  std::vector<std::string> labels;
  for (const FlexAmortRow& row : model.Rows()) {
    labels.push_back(row.LabelText());
  }
  EXPECT_EQ(printedLabels, labels);
}

TEST_F(AmortScheduleReportTest, ARowLineHoldsItsFiguresAndAnExtraLineFollowsAnExtraPayment) {
  // 12,000 at 12% (1% a month) over 12 payments; the level payment prints as $1,066.19.
  Enter(12000, 12, 12, DateFromDMY(15, 1, 2026), DateFromDMY(15, 2, 2026));
  model.Calculate();
  // Index 0 is the origination, so index 3 is the row labelled "3/01".
  model.EditableRows()[3].Extra = 500;
  model.EditableRows()[7].Extra = 250.25;
  model.Recalculate();
  Print();
  const std::vector<PrintedLine> lines = Lines();
  std::map<std::string, std::size_t> rowLines;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (IsRowLine(lines[k])) {
      // Maps each row label to the index of its printed line.
      rowLines[lines[k].TextAt(kLabelAt)] = k;
    }
  }
  // Period 3: the regular payment, the principal with the extra, no marker on the label.
  const PrintedLine& third = lines[rowLines.at("3/01")];
  EXPECT_EQ(third.TextAt(kDateAt), "04/15/2026");
  // Period 3: interest 100.98, so principal is 1,066.19 − 100.98 = 965.21, plus the 500 extra
  // gives the printed 1,465.21.
  EXPECT_EQ(third.TextAt(kPaymentAt), "$1,066.19");
  EXPECT_EQ(third.TextAt(kPrincipalAt), "$1,465.21");
  EXPECT_EQ(third.TextAt(kInterestAt), "$100.98");
  EXPECT_EQ(third.TextAt(kBalanceAt), "$8,632.95");

  std::size_t extraLines = 0;
  for (const FlexAmortRow& row : model.Rows()) {
    const std::size_t at = rowLines.at(row.LabelText());
    const PrintedLine& next = lines[at + 1];
    // An Extra line is recognised by "Extra:" in the Date column, and must follow a row exactly
    // when that row's extra is nonzero.
    const bool extraFollows = next.TextAt(kDateAt) == "Extra:";
    EXPECT_EQ(extraFollows, row.Extra != 0) << row.LabelText();
    if (extraFollows) {
      ++extraLines;
      EXPECT_NEAR(next.top, lines[at].top + kLineHeight, kEps);
      EXPECT_EQ(next.TextAt(kPaymentAt), Money(row.Extra));
    }
  }
  EXPECT_EQ(extraLines, 2u);
  // The fractional extra must print with its cents.
  EXPECT_TRUE(lines[rowLines.at("7/01") + 1].Has("$250.25"));
}

// Year Ending June: the fiscal years end with the June payment. The sums are
// taken here from the rows in cents.
TEST_F(AmortScheduleReportTest, AnnualAndRunningTotalsAtTheEndOfEachFiscalYear) {
  // 50,000 at 7.5% over 36 monthly payments, from April 2026 to March 2029.
  Enter(50000, 36, 7.5, DateFromDMY(15, 3, 2026), DateFromDMY(15, 4, 2026));
  // Month 6 makes June the last month of each fiscal year.
  model.Settings.SetInteger(s::YearEnding, 6);
  model.Calculate();
  model.EditableRows()[5].Extra = 1000;
  model.EditableRows()[20].Extra = 333.33;
  model.Recalculate();
  Print();

  struct Year {
    std::string lastLabel;
    std::int64_t payment = 0, principal = 0, interest = 0;
    const FlexAmortRow* last = nullptr;
  };
  std::vector<Year> years;
  int fiscalYear = 0;
  for (const FlexAmortRow& row : model.Rows()) {
    const DayMonthYear dmy = DMYFromDate(row.Date);
    // Months after June count towards the next fiscal year: July 2026 falls in fiscal 2027.
    const int yearOfRow = dmy.month > 6 ? dmy.year + 1 : dmy.year;
    if (years.empty() || yearOfRow != fiscalYear) {
      years.emplace_back();
      fiscalYear = yearOfRow;
    }
    Year& y = years.back();
    // Summing in whole cents avoids float drift, so the expected totals format to the same cents
    // the report prints.
    y.payment += std::llround(row.Payment * 100);
    y.principal += std::llround(row.Principal * 100);
    y.interest += std::llround(row.Interest * 100);
    y.lastLabel = row.LabelText();
    y.last = &row;
  }
  // Fiscal 2026 runs from the March origination to June 2026, and the last year ends with the
  // March 2029 payment.
  ASSERT_EQ(years.size(), 4u);  // to June 2026, 2027, 2028 and the last payment in 2029

  const std::vector<PrintedLine> lines = Lines();
  std::vector<std::size_t> annual;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].Has("Annual Totals:")) {
      annual.push_back(k);
    }
  }
  ASSERT_EQ(annual.size(), years.size());
  for (std::size_t i = 0; i < years.size(); ++i) {
    const Year& y = years[i];
    const PrintedLine& totals = lines[annual[i]];
    std::size_t before = annual[i] - 1;
    // The line before the totals can be the Extra line of the year's last row, so this walks back
    // to that row.
    while (!IsRowLine(lines[before])) {
      --before;  // over the Extra line
    }
    EXPECT_EQ(lines[before].TextAt(kLabelAt), y.lastLabel) << i;
    EXPECT_EQ(totals.TextAt(kPaymentAt), Money(static_cast<double>(y.payment) / 100)) << i;
    EXPECT_EQ(totals.TextAt(kPrincipalAt), Money(static_cast<double>(y.principal) / 100)) << i;
    EXPECT_EQ(totals.TextAt(kInterestAt), Money(static_cast<double>(y.interest) / 100)) << i;
    EXPECT_TRUE(totals.At(kPaymentAt)->font.bold);

    // The running totals line directly follows the annual one and must equal the cumulative
    // figures of the year's last row.
    const PrintedLine& running = lines[annual[i] + 1];
    EXPECT_TRUE(running.Has("Running Totals:")) << i;
    EXPECT_EQ(running.TextAt(kPaymentAt), Money(y.last->CumPayments)) << i;
    EXPECT_EQ(running.TextAt(kPrincipalAt), Money(y.last->CumPrincipal)) << i;
    EXPECT_EQ(running.TextAt(kInterestAt), Money(y.last->CumInterest)) << i;
  }
  // The first fiscal year holds origination and the payments of April, May and June 2026.
  EXPECT_EQ(years[0].lastLabel, model.Rows()[3].LabelText());
}

TEST_F(AmortScheduleReportTest, TheLoanFollowsTheRowsAndTheDetailsOnlyWhenAsked) {
  // The account shows only with details, and the property only with details and a nonempty
  // property city.
  struct Case {
    bool withDetails;
    bool property;
    bool accountShown;
    bool propertyShown;
  };
  for (const Case c : {Case{false, false, false, false}, Case{false, true, false, false},
                       Case{true, false, true, false}, Case{true, true, true, true}}) {
    AmortModel loan(services);
    loan.Account().FirstName = "Ann";
    loan.Account().Business = "Smith & Co.";
    loan.LoanDetails().PropertyCity = c.property ? "Springfield" : "";
    testing::EnterAmortLoan(loan, 12000, 12, 12, DateFromDMY(15, 1, 2026), DateFromDMY(15, 2, 2026));
    loan.Calculate();
    const CalculationRecord& r = loan.Calculation;
    RecordingCanvas paper;
    paper.SetMargins(*SetupFor(ReportKind::AmortizationSchedule).margins);
    PrintAmortSchedule(loan, paper, FontSpec{}, {.withDetails = c.withDetails});

    // The Amount caption is taken from the calculation record with its accelerator stripped, as
    // the report prints it.
    const RecordedText* amount = paper.Find(StripAccelerator(r.Captions[r.IndexOf(f::Amount)]));
    ASSERT_NE(amount, nullptr);
    // The loan summary and its fields print in every case, with or without details.
    EXPECT_NE(paper.Find("$12,000.00"), nullptr);
    EXPECT_NE(paper.Find("Short Period Interest Calculation:"), nullptr);
    EXPECT_NE(paper.Find("Amount Due to Points:"), nullptr);
    // The loan is printed after the last row.
    const RecordedText* lastRow = paper.Find(loan.Rows().back().LabelText());
    ASSERT_NE(lastRow, nullptr);
    // The loan must come on a later page than the last row, or below it on the same page.
    EXPECT_TRUE(amount->page > lastRow->page || amount->top > lastRow->top);

    EXPECT_EQ(paper.Find("First Name:") != nullptr, c.accountShown);
    EXPECT_EQ(paper.Find("Smith & Co.") != nullptr, c.accountShown);
    EXPECT_EQ(paper.Find("Property City:") != nullptr, c.propertyShown);
    EXPECT_EQ(paper.Find("Springfield") != nullptr, c.propertyShown);
  }
}

// Without Calculate there are no rows: one page with the heads and loan figures and no totals.
TEST_F(AmortScheduleReportTest, WithoutAScheduleThePageHoldsTheHeadsAndTheLoan) {
  Enter(12000, 12, 12, DateFromDMY(15, 1, 2026), DateFromDMY(15, 2, 2026));
  Print();
  EXPECT_EQ(canvas.Pages(), 1);
  EXPECT_NE(canvas.Find("Balance"), nullptr);
  EXPECT_EQ(canvas.Find("Annual Totals:"), nullptr);
  EXPECT_NE(canvas.Find("Rate Basis:"), nullptr);
}

// Money of nine whole digits (and the totals beyond them) in the printer
// font's size and a larger one: every text inside the paper, and texts on
// a line at least a blank apart. A small loan keeps the printer's size.
TEST_F(AmortScheduleReportTest, NothingCollidesOrLeavesThePaperForALargeLoan) {
  struct Case {
    double amount;
    int periods;
    int fontSize;
    bool keepsSize;
  };
  // Only the 200,000 loan keeps size 10; 900,000,000 must shrink the font at 360 and 12 periods
  // and at size 14.
  for (const Case c : {Case{200000, 360, 10, true}, Case{900000000, 360, 10, false},
                       Case{900000000, 12, 10, false}, Case{900000000, 360, 14, false}}) {
    AmortModel loan(services);
    testing::EnterAmortLoan(loan, c.amount, c.periods, 9.75, DateFromDMY(15, 1, 2026),
                            DateFromDMY(15, 2, 2026));
    loan.Calculate();
    // An extra of a third of the amount adds an Extra line and a principal of nine whole digits.
    loan.EditableRows()[2].Extra = c.amount / 3;  // an Extra line and a principal of nine digits
    loan.Recalculate();
    // Long account and collateral texts test that detail lines stay inside the paper too.
    loan.Account().Business = std::string(40, 'W');
    loan.LoanDetails().OtherCollateral = std::string(50, 'W');
    RecordingCanvas paper;
    paper.SetMargins(*SetupFor(ReportKind::AmortizationSchedule).margins);
    FontSpec font;
    font.size = c.fontSize;
    PrintAmortSchedule(loan, paper, font, {.withDetails = true});

    ASSERT_NE(paper.Find("Extra:"), nullptr);
    // The size actually used is read from the first text; every other text must match it and it
    // may not go below 4.
    const double size = paper.Texts().front().font.size;
    EXPECT_EQ(size == c.fontSize, c.keepsSize) << c.amount << " " << c.fontSize;
    EXPECT_GE(size, 4);
    // The least gap between neighbouring texts, in inches: at size 10 it is 0.6 × 10 / 72 ≈ 0.083.
    const double blank = 0.6 * size / 72;
    // Lines here are keyed by exact top, unlike Lines, which rounds.
    std::map<std::pair<int, double>, std::vector<RecordedText>> lines;
    for (const RecordedText& t : paper.Texts()) {
      EXPECT_GE(t.x, -kEps) << t.text;
      EXPECT_LE(t.Right(), kBalanceAt + kEps) << t.text;
      EXPECT_EQ(t.font.size, size);
      lines[{t.page, t.top}].push_back(t);
    }
    for (auto& [at, texts] : lines) {
      std::sort(texts.begin(), texts.end(),
                [](const RecordedText& a, const RecordedText& b) { return a.x < b.x; });
      for (std::size_t k = 1; k < texts.size(); ++k) {
        // Each text must start at least a blank after the right edge of the text to its left.
        EXPECT_GE(texts[k].x - texts[k - 1].Right(), blank - kEps)
            << "'" << texts[k - 1].text << "' and '" << texts[k].text << "' on page " << at.first;
      }
    }
  }
}

TEST(AmortScheduleReportSetup, PrintedThroughTheOutputOptionsWithHalfAndThreeQuarterInchMargins) {
  const ReportSetup setup = SetupFor(ReportKind::AmortizationSchedule);
  EXPECT_EQ(setup.route, ReportRoute::OutputOptions);
  // The four margins are compared as one value against the report setup.
  EXPECT_EQ(setup.margins, (PageMargins{0.5, 0.5, 0.75, 0.75}));
}

}  // namespace
}  // namespace quandrel
