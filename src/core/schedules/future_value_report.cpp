// The Future Value Schedule's printed reports: the summary of the Calculator
// page and the schedule of the Schedule page.

#include <string>
#include <utility>
#include <vector>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/text_format.h"
#include "core/report/report_layouts.h"
#include "core/schedules/account_block.h"
#include "core/schedules/cash_flow_rules.h"
#include "core/schedules/future_value_model.h"

namespace quandrel {
namespace {

namespace f = future_value_field;

// When fewer than this many lines remain on the page after a row or after a year's totals, a new
// framed page is started. This leaves room below a row for the ruled pair of totals lines and the
// blank line that follows them.
constexpr int kPageBreakLines = 7;

// Returns the caption of field id with its accelerator marker stripped. IndexOf gives the field's
// position in the record's Captions.
std::string Label(const CalculationRecord& r, std::string_view id) {
  return StripAccelerator(r.Captions[r.IndexOf(id)]);
}

// A year's, or the running, sums of the columns the totals lines show.
struct ScheduleSums {
  // The Interest column summed over the rows added so far.
  double interest = 0;
  // Deposits and withdrawals summed together, so a negative Deposit lowers this sum.
  double deposits = 0;
  double losses = 0;  // taxes and the inflation adjustment

  // Adds one row's figures. Losses combine Tax and InflationAdjustment in the same way as the
  // Losses column printed for each row, so the totals agree with the column above them.
  void Add(const FVRow& row) {
    interest += row.Interest;
    deposits += row.Deposit;
    losses += row.Tax + row.InflationAdjustment;
  }
};

}  // namespace

// Prints the shared calculator report, then two columns of caption/value pairs: the inputs first,
// then a blank line, then the results.
void FutureValueModel::PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  PrintCalculatorReport(canvas, font, paperWidth, Title(), {});
  // Clears tab stops left by the calculator report, because every value below is placed at an
  // explicit position.
  canvas.ClearTabs();
  // Captions are printed starting at a label position and values ending at the matching value
  // position, so each column of values is right-aligned.
  constexpr double kFirstLabel = 0.5;
  constexpr double kFirstValue = 3.75;
  constexpr double kSecondLabel = 4.5;
  constexpr double kSecondValue = 7.75;
  // Prints two field captions with their already formatted values on one line, then advances the
  // line.
  const auto pair = [&](std::string_view left, const std::string& leftValue, std::string_view right,
                        const std::string& rightValue) {
    canvas.PrintLeft(Label(r, left), kFirstLabel);
    canvas.PrintRight(leftValue, kFirstValue);
    canvas.PrintLeft(Label(r, right), kSecondLabel);
    canvas.PrintRight(rightValue, kSecondValue);
    canvas.NewLine();
  };
  // money formats a real field with the two-decimal money pattern under the locale facts; number
  // lets the caller choose the pattern, for example "%3.4n" for the annual rate.
  const auto money = [&](std::string_view id) { return FormatLine("%0.2m", {r.Real(id)}, facts); };
  const auto number = [&](std::string_view id, std::string_view pattern) {
    return FormatLine(pattern, {r.Real(id)}, facts);
  };
  // Uses the locale's short date picture, whereas the schedule below formats its dates through
  // Services().masks.
  const auto date = [&](std::string_view id) { return DateText(facts.shortDatePicture, r.Date(id)); };
  // TotalPeriods is an integer field, so it is formatted with %d instead of going through number.
  pair(f::PresentValue, money(f::PresentValue), f::TotalPeriods,
       FormatLine("%d", {r.Integer(f::TotalPeriods)}, facts));
  pair(f::Deposit, money(f::Deposit), f::AnnualRate, number(f::AnnualRate, "%3.4n"));
  pair(f::StartDate, date(f::StartDate), f::StartDay, r.Text(f::StartDay));
  pair(f::PaymentPeriod, r.ChoiceText(f::PaymentPeriod), f::Compounding, r.ChoiceText(f::Compounding));
  pair(f::RateBasis, r.ChoiceText(f::RateBasis), f::PaymentMethod, r.ChoiceText(f::PaymentMethod));
  pair(f::TaxRate, number(f::TaxRate, "%n"), f::InflationRate, number(f::InflationRate, "%n"));
  canvas.NewLine();
  pair(f::FutureValue, money(f::FutureValue), f::TotalInvested, money(f::TotalInvested));
  pair(f::InterestEarned, money(f::InterestEarned), f::TaxesPaid, money(f::TaxesPaid));
  pair(f::InflationLoss, money(f::InflationLoss), f::NetFutureValue, money(f::NetFutureValue));
  pair(f::EndingDate, date(f::EndingDate), f::TotalYears, number(f::TotalYears, "%n"));
}

// Prints a summary page, with an optional account block, then the rows on framed pages. A year's
// totals and the running totals follow each calendar year.
void FutureValueModel::PrintSchedule(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  const SettingsStore& settings = Services().settings;
  // line formats any pattern under the locale facts; this money, unlike PrintReport's, takes a
  // plain double, not a field id.
  const auto line = [&](std::string_view pattern, std::initializer_list<FormatArg> args) {
    return FormatLine(pattern, args, facts);
  };
  const auto money = [&](double value) { return FormatLine("%0.2m", {value}, facts); };

  // The first page: the inputs and results, the account block low on it.
  canvas.SetFont(font.name, font.size);
  // A canvas still on page 0 begins the report; otherwise this schedule starts on a fresh page
  // after whatever was printed before it.
  if (canvas.PageNumber() == 0) {
    canvas.BeginReport();
  } else {
    canvas.NewPage();
  }
  for (int k = 0; k < 3; ++k) {
    canvas.NewLine();
  }
  canvas.SetBold(true);
  canvas.PrintCenter("FUTURE VALUE SCHEDULE", paperWidth / 2);
  canvas.SetBold(false);
  for (int k = 0; k < 4; ++k) {
    canvas.NewLine();
  }
  // Dates are formatted through the masks service, the same as the row dates further down.
  const std::string start = Services().masks.DateText(r.Date(f::StartDate));
  const std::string ending = Services().masks.DateText(r.Date(f::EndingDate));
  // Each line pads its caption to 27 characters and right-aligns its value in 16, so the values
  // line up once the block is centred. The empty string gives the blank line between inputs and
  // results, and some captions are fixed text rather than field labels.
  const std::vector<std::string> summary = {
      line("%-27s %16.2m", {std::string("Initial Balance:"), r.Real(f::PresentValue)}),
      line("%-27s %16.4f", {Label(r, f::AnnualRate), r.Real(f::AnnualRate)}),
      line("%-27s %16s", {Label(r, f::StartDate), start}),
      line("%-27s %16.2m", {std::string("First Periodic Deposit:"), r.Real(f::Deposit)}),
      line("%-27s %16d", {Label(r, f::TotalPeriods), r.Integer(f::TotalPeriods)}),
      line("%-27s %16s", {Label(r, f::PaymentPeriod), r.ChoiceText(f::PaymentPeriod)}),
      line("%-27s %16s", {Label(r, f::Compounding), r.ChoiceText(f::Compounding)}),
      line("%-27s %16s", {Label(r, f::RateBasis), r.ChoiceText(f::RateBasis)}),
      line("%-27s %16s", {Label(r, f::PaymentMethod), r.ChoiceText(f::PaymentMethod)}),
      line("%-27s %16.1n", {std::string("Estimated Tax Bracket:"), r.Real(f::TaxRate)}),
      line("%-27s %16.1n", {std::string("Estimated Inflation Rate:"), r.Real(f::InflationRate)}),
      std::string(),
      line("%-27s %16.2m", {Label(r, f::TotalInvested), r.Real(f::TotalInvested)}),
      line("%-27s %16.2m", {Label(r, f::InterestEarned), r.Real(f::InterestEarned)}),
      line("%-27s %16.2m", {Label(r, f::FutureValue), r.Real(f::FutureValue)}),
      line("%-27s %16.2m", {Label(r, f::TaxesPaid), r.Real(f::TaxesPaid)}),
      line("%-27s %16.2m", {Label(r, f::InflationLoss), r.Real(f::InflationLoss)}),
      line("%-27s %16.2m", {Label(r, f::NetFutureValue), r.Real(f::NetFutureValue)}),
      line("%-27s %16s", {Label(r, f::EndingDate), ending}),
  };
  PrintCentredBlock(canvas, paperWidth, summary, 0);
  // The account block is printed only when m_accountShown is set. GotoY(8.5) puts it at a fixed
  // height on the page, however long the summary is.
  if (m_accountShown) {
    canvas.GotoY(8.5);
    std::vector<std::string> account;
    // AccountBlockLines supplies the caption/value pairs from the settings. Values are
    // right-aligned in 25 characters, wider than the summary's 16.
    for (const auto& [label, value] : AccountBlockLines(settings, PhoneLineRule::AnythingButDashes)) {
      account.push_back(line("%-27s %25s", {label, value}));
    }
    // The two empty entries leave two blank lines before the preparer line.
    account.emplace_back();
    account.emplace_back();
    account.push_back(line("%-27s %25s", {std::string("Prepared By:"), settings.Preparer()}));
    PrintCentredBlock(canvas, paperWidth, account, 0);
  }

  // The rows, on framed pages.
  PageFrame frame;
  // The frame spans 0.3 to 7.9; the Total column ends at that same right edge.
  frame.left = 0.3;
  frame.right = 7.9;
  frame.title = Title();
  frame.preparedFor =
      PreparedForName(settings.AccountFirstName(), settings.AccountInitial(), settings.AccountLastName());
  frame.preparer = settings.Preparer();
  frame.preparedOn = Services().masks.DateText(Today());
  // Right edges of the columns.
  constexpr double kLabelAt = 0.8;
  constexpr double kDateAt = 1.8;
  constexpr double kInterestAt = 2.8;
  constexpr double kDepositAt = 4.15;
  constexpr double kLossesAt = 5.6;
  constexpr double kGainAt = 6.7;
  constexpr double kTotalAt = 7.9;
  // Draws a new framed page and sets the report font again. It then prints the two bold italic
  // heading lines and draws a rule beneath them.
  const auto startPage = [&] {
    StartFramedPage(canvas, frame);
    canvas.SetFont(font.name, font.size);
    for (int k = 0; k < 3; ++k) {
      canvas.NewLine();
    }
    canvas.SetBold(true);
    canvas.SetItalic(true);
    canvas.PrintRight("Interest", kInterestAt);
    canvas.PrintRight("Deposit/", kDepositAt);
    canvas.PrintRight("Losses Due to", kLossesAt);
    canvas.PrintRight("Gain/", kGainAt);
    canvas.PrintRight("Total", kTotalAt);
    canvas.NewLine();
    canvas.PrintRight("Per/Yr", kLabelAt);
    canvas.PrintRight("Date", kDateAt);
    canvas.PrintRight("Earned", kInterestAt);
    canvas.PrintRight("(Withdrawal)", kDepositAt);
    canvas.PrintRight("Taxes/Inflation", kLossesAt);
    canvas.PrintRight("(Loss)", kGainAt);
    canvas.PrintRight("Accumulation", kTotalAt);
    canvas.SetBold(false);
    canvas.SetItalic(false);
    // The rule sits one line height plus 0.07 below the top of the second heading line, just under
    // it. It is drawn before NewLine moves past that line.
    const double rule = canvas.LineTop() + kLineHeight + 0.07;
    canvas.DrawLine(0.3, rule, 8.0, rule);
    canvas.NewLine();
  };
  // Prints one totals line: an italic caption ending at the Date column, then the interest,
  // deposit and losses sums. The Gain and Total columns stay blank.
  const auto sums = [&](std::string_view caption, const ScheduleSums& s) {
    canvas.SetItalic(true);
    canvas.PrintRight(caption, kDateAt);
    canvas.SetItalic(false);
    canvas.PrintRight(money(s.interest), kInterestAt);
    canvas.PrintRight(money(s.deposits), kDepositAt);
    canvas.PrintRight(money(s.losses), kLossesAt);
    canvas.NewLine();
  };
  // The year's and the running totals, ruled off from the rows above.
  const auto totals = [&](const ScheduleSums& year, const ScheduleSums& running) {
    // A short rule 0.07 below the top of the current line, spanning from 2.0 to 5.65 across the
    // three summed columns.
    const double rule = canvas.LineTop() + 0.07;
    canvas.DrawLine(2.0, rule, 5.65, rule);
    sums("Annual Totals:", year);
    sums("Running Totals:", running);
  };

  startPage();
  // year is reset at each change of calendar year, while running accumulates every row.
  ScheduleSums year;
  ScheduleSums running;
  for (std::size_t k = 0; k < m_rows.size(); ++k) {
    const FVRow& row = m_rows[k];
    // A year's totals are printed before the first row of a new calendar year. For example, a row
    // dated in December followed by one in January gets the December year's totals between them.
    if (k > 0 && CalendarYear(row.Date) != CalendarYear(m_rows[k - 1].Date)) {
      totals(year, running);
      canvas.NewLine();
      year = ScheduleSums();
      // Checked again after the totals, since they take three lines.
      if (canvas.LinesLeft() < kPageBreakLines) {
        startPage();
      }
    }
    // The row label is right-padded to 6 characters before being right-aligned at its edge.
    canvas.PrintRight(line("%6s", {row.Label}), kLabelAt);
    canvas.PrintRight(Services().masks.DateText(row.Date), kDateAt);
    canvas.PrintRight(money(row.Interest), kInterestAt);
    canvas.PrintRight(money(row.Deposit), kDepositAt);
    canvas.PrintRight(money(row.Tax + row.InflationAdjustment), kLossesAt);
    canvas.PrintRight(money(row.CumulativeInterest), kGainAt);
    canvas.PrintRight(money(row.RealBalance), kTotalAt);
    canvas.NewLine();
    // The sums are updated after printing, so the year's totals include this row.
    year.Add(row);
    running.Add(row);
    if (canvas.LinesLeft() < kPageBreakLines) {
      startPage();
    }
  }
  // Prints the totals of the last, possibly partial, year. With no rows, only the page headings
  // appear.
  if (!m_rows.empty()) {
    totals(year, running);
  }
}

}  // namespace quandrel
