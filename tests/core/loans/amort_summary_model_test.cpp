#include "core/loans/amort_summary_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/text_format.h"
#include "core/loans/loan_test_support.h"
#include "core/loans/schedule_exception.h"
#include "support/amort_loan_entry.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

namespace f = amort_summary_field;

DayNumber Day(int month, int day, int year) {
  return DateFromDMY(day, month, year);
}

const FlexAmortRow& RowOf(const AmortModel::RowList& rows, int period) {
  for (const FlexAmortRow& row : rows) {
    if (row.Period == period) {
      return row;
    }
  }
  ADD_FAILURE() << "no row of period " << period;
  return rows.front();
}

// The two-year loan of 5,000 at 12% (235.37 a month from 10 February 2026)
// with 500 paid extra in period 3 and 200 in period 10, recalculated; and
// the same loan calculated on its own without them.
class AmortSummaryTest : public ::testing::Test, protected testing::ShellFixture {
 protected:
  AmortModel loan{services};
  AmortModel plain{services};
  AmortSummaryModel summary;

  void SetUp() override {
    testing::CalculateTwoYearLoan(plain);
    testing::CalculateTwoYearLoan(loan);
    loan.EditableRows()[3].Extra = 500;
    loan.EditableRows()[10].Extra = 200;
    loan.Recalculate();
  }

  void Ask(int period, double discount, double bracket, DayNumber date = 0) {
    summary.Figures.SetInteger(f::Period, period);
    summary.Figures.SetDate(f::Date, date == 0 ? Day(1, 1, 2026) : date);
    summary.Figures.SetReal(f::DiscountRate, discount);
    summary.Figures.SetReal(f::TaxBracket, bracket);
  }
  double Figure(std::string_view id) const { return summary.Figures.Real(id); }
};

TEST_F(AmortSummaryTest, TheExtraPaymentsShortenTheLoan) {
  ASSERT_EQ(plain.Rows().size(), 25u);
  ASSERT_LT(loan.Rows().size(), plain.Rows().size());
  EXPECT_EQ(loan.Rows().back().Balance, 0);
}

// Through each period the figures agree with the loan's rows and the
// interest before the extra payments with the schedule calculated without
// them.
TEST_F(AmortSummaryTest, ByPeriodAgainstTheTwoSchedules) {
  const double d = 6;
  const double i = d / 100 / 12;
  const int last = loan.Rows().back().Period;
  for (const int k : {2, 3, 4, 12, last}) {
    SCOPED_TRACE(k);
    Ask(k, d, 28);
    summary.Calculate(loan);
    const FlexAmortRow& row = RowOf(loan.Rows(), k);
    const FlexAmortRow& without = RowOf(plain.Rows(), k);
    EXPECT_DOUBLE_EQ(Figure(f::RemainingBalance), row.Balance);
    EXPECT_DOUBLE_EQ(Figure(f::TotalPayments), row.CumPayments);
    EXPECT_DOUBLE_EQ(Figure(f::TotalPrincipal), row.CumPrincipal);
    EXPECT_DOUBLE_EQ(Figure(f::TotalExtra), k >= 10 ? 700 : (k >= 3 ? 500 : 0));
    EXPECT_NEAR(Figure(f::InterestBefore), without.CumInterest, 0.005);
    EXPECT_NEAR(Figure(f::InterestAfter), row.CumInterest, 0.005);
    EXPECT_NEAR(Figure(f::InterestSaved), without.CumInterest - row.CumInterest, 0.005);
    // The extra payment of period 3 is paid with it: the interest of the
    // periods up to it is the same.
    if (k <= 3) {
      EXPECT_EQ(Figure(f::InterestSaved), 0);
    } else {
      EXPECT_GT(Figure(f::InterestSaved), 4.99);  // a month's 1% of 500 at least
    }
    // The extra payments grown at the discount rate to the end of period k.
    double fv = 0;
    if (k >= 3) {
      fv += 500 * std::pow(1 + i, k - 3);
    }
    if (k >= 10) {
      fv += 200 * std::pow(1 + i, k - 10);
    }
    EXPECT_EQ(summary.HasExtraPayments(), k >= 3);
    EXPECT_NEAR(Figure(f::ExtraFutureValue), fv, 0.005);
    // The regular payments still to come, discounted to the end of period k.
    double pv = 0;
    for (const FlexAmortRow& later : loan.Rows()) {
      if (later.Period > k) {
        pv += later.Payment / std::pow(1 + i, later.Period - k);
      }
    }
    EXPECT_NEAR(Figure(f::DiscountedValue), pv, 0.005);
    EXPECT_NEAR(Figure(f::TaxesSaved), row.CumInterest * 0.28, 0.005);
    EXPECT_NEAR(Figure(f::NetInterest), row.CumInterest * 0.72, 0.01);
  }
  EXPECT_EQ(Figure(f::DiscountedValue), 0);  // nothing left after the last period
}

TEST_F(AmortSummaryTest, TheScheduleWithoutExtraPaymentsIsKeptWithTheLoan) {
  Ask(12, 0, 0);
  summary.Calculate(loan);
  ASSERT_EQ(loan.SummaryRows().size(), plain.Rows().size());
  for (std::size_t k = 0; k < plain.Rows().size(); ++k) {
    EXPECT_NEAR(loan.SummaryRows()[k].Balance, plain.Rows()[k].Balance, 0.005) << k;
    EXPECT_EQ(loan.SummaryRows()[k].Extra, 0);
  }
  // The loan's own rows keep their extra payments.
  EXPECT_EQ(loan.Rows()[3].Extra, 500);
}

// A date between two payments: the balance on the date (with the interest of
// the part period) and the totals of the last period paid.
TEST_F(AmortSummaryTest, ByDate) {
  const FlexAmortRow& fifth = RowOf(loan.Rows(), 5);
  const FlexAmortRow& sixth = RowOf(loan.Rows(), 6);
  struct Case {
    DayNumber date;
    int through;
  };
  for (const Case c : {Case{fifth.Date + 12, 5}, Case{sixth.Date, 6}, Case{fifth.Date, 5}}) {
    SCOPED_TRACE(c.date);
    Ask(0, 5, 15, c.date);
    summary.Calculate(loan);
    const FlexAmortRow& row = RowOf(loan.Rows(), c.through);
    EXPECT_DOUBLE_EQ(Figure(f::RemainingBalance), std::round(loan.BalanceOnDate(c.date) * 100) / 100);
    EXPECT_DOUBLE_EQ(Figure(f::TotalPayments), row.CumPayments);
    EXPECT_NEAR(Figure(f::InterestBefore), RowOf(plain.Rows(), c.through).CumInterest, 0.005);
    EXPECT_NEAR(Figure(f::InterestAfter), row.CumInterest, 0.005);
  }
  // Twelve days into period 6 the balance has earned interest since period 5.
  Ask(0, 5, 15, fifth.Date + 12);
  summary.Calculate(loan);
  EXPECT_GT(Figure(f::RemainingBalance), fifth.Balance + 10);
  EXPECT_LT(Figure(f::RemainingBalance), fifth.Balance + sixth.Interest);
}

TEST_F(AmortSummaryTest, ALoanWithoutExtraPaymentsSavesNothing) {
  Ask(12, 6, 28);
  summary.Calculate(plain);
  EXPECT_FALSE(summary.HasExtraPayments());
  EXPECT_EQ(Figure(f::ExtraFutureValue), 0);
  EXPECT_EQ(Figure(f::InterestSaved), 0);
  EXPECT_EQ(Figure(f::InterestBefore), Figure(f::InterestAfter));
  EXPECT_EQ(summary.CopyText(masks, facts).find("Future Value of Extra Payments"), std::string::npos);
}

// Bad inputs stop with their numbered error and leave the figures of the
// last Calc.
TEST_F(AmortSummaryTest, BadInputsAreRefusedAndLoseNothing) {
  Ask(12, 6, 28);
  summary.Calculate(loan);
  const CalculationRecord good = summary.Figures;
  const DayNumber origination = loan.Calculation.Date(amort_field::OriginationDate);
  struct Case {
    const char* what;
    int period;
    DayNumber date;
    double discount;
    double bracket;
    int code;
  };
  const Case cases[] = {
      {"a period after the last", 99, 0, 6, 28, 214},
      {"a date before the origination", 0, origination - 1, 6, 28, 226},
      {"a date before the first payment", 0, origination + 5, 6, 28, 227},
      {"a tax bracket above 100", 12, 0, 6, 100.5, 252},
      {"a negative tax bracket", 12, 0, 6, -1, 252},
      {"a negative discount rate", 12, 0, -0.5, 28, 253},
      {"a discount rate of 100", 12, 0, 100, 28, 253},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AmortSummaryModel attempt = summary;
    attempt.Figures.SetInteger(f::Period, c.period);
    attempt.Figures.SetDate(f::Date, c.date == 0 ? origination : c.date);
    attempt.Figures.SetReal(f::DiscountRate, c.discount);
    attempt.Figures.SetReal(f::TaxBracket, c.bracket);
    const CalculationRecord asked = attempt.Figures;
    EXPECT_EQ(testing::ErrorCode<EScheduleException>([&] { attempt.Calculate(loan); }), c.code);
    EXPECT_TRUE(attempt.Figures == asked);
  }
  EXPECT_TRUE(summary.Figures == good);

  AmortModel empty{services};
  EXPECT_EQ(testing::ErrorCode<EScheduleException>([&] { summary.Calculate(empty); }), 247);
  EXPECT_TRUE(summary.Figures == good);
}

TEST_F(AmortSummaryTest, AFigureWiderThanItsFieldIsRefused) {
  // 500 million at 20% over 30 years: the payments come to some 3 billion.
  AmortModel big{services};
  testing::CalculateSolvedLoan(big, 500'000'000, 360, 20, Day(1, 10, 2026), Day(2, 10, 2026));
  for (const auto& [period, discount] : {std::pair{360, 99.9999}, std::pair{12, 5.0}}) {
    Ask(period, discount, 0);
    EXPECT_EQ(testing::ErrorCode<EScheduleException>([&] { summary.Calculate(big); }), 254) << period;
  }
  EXPECT_EQ(Figure(f::TotalPayments), 0);
  // Through the first year at the highest discount rate the field holds
  // every figure fits.
  Ask(12, 99.9999, 0);
  summary.Calculate(big);
  EXPECT_GT(Figure(f::TotalPayments), 99'000'000);
  EXPECT_GT(Figure(f::DiscountedValue), 90'000'000);
}

TEST_F(AmortSummaryTest, CopyTextLines) {
  Ask(12, 6, 28);
  summary.Calculate(loan);
  const std::string text = summary.CopyText(masks, facts);
  const auto line = [&](std::string_view pattern, std::string_view label, auto value) {
    return FormatLine(pattern, {label, value}, facts);
  };
  std::string expected = "Amortization Schedule Summary\r\n\r\n";
  expected += line("%-34s %16d\r\n", "Period (''0'' if by Date)?:", 12);
  expected += line("%-34s %16.4n\r\n", "Discount Rate ? (%) :", 6.0);
  expected += line("%-34s %16.2n\r\n", "Tax Bracket ? (%) :", 28.0);
  expected += "\r\n";
  const std::pair<std::string_view, std::string_view> figures[] = {
      {f::RemainingBalance, "Remaining Balance :"},
      {f::TotalPayments, "Total of Payments :"},
      {f::TotalPrincipal, "Total Principal Paid :"},
      {f::TotalExtra, "Total Extra Payments :"},
      {f::ExtraFutureValue, "Future Value of Extra Payments :"},
      {f::InterestBefore, "Interest BEFORE Extra Payments :"},
      {f::InterestAfter, "Interest AFTER Extra Payments :"},
      {f::InterestSaved, "Interest Saved Due to Extra Payments :"},
      {f::TaxesSaved, "Taxes Saved Due to Interest Paid :"},
      {f::NetInterest, "Net Interest Paid AFTER Taxes :"},
  };
  for (const auto& [id, label] : figures) {
    expected += line("%-34s %16.2m\r\n", label, Figure(id));
  }
  expected += line("%-34s %16m", "Discounted Value of Future Payments :", Figure(f::DiscountedValue));
  EXPECT_EQ(text, expected);

  // By date the date takes the period's line; the report has the same lines
  // in its two columns.
  Ask(0, 6, 28, RowOf(loan.Rows(), 5).Date);
  summary.Calculate(loan);
  EXPECT_NE(summary.CopyText(masks, facts).find(line("%-34s %16s\r\n", "Date ?", "06/10/2026")),
            std::string::npos);
  const std::vector<std::string> report = summary.ReportLines(masks, facts);
  EXPECT_EQ(report.front(), "\t" + line("%-34s\t%16s", "Date ?", "06/10/2026"));
  EXPECT_EQ(report.back(),
            "\t" + line("%-34s\t%16m", "Discounted Value of Future Payments :", Figure(f::DiscountedValue)));
}

TEST_F(AmortSummaryTest, TheRatesAreKeptUnderTheirKey) {
  Ask(12, 7.25, 33);
  summary.SaveRates(settings);
  AmortSummaryModel reopened;
  reopened.LoadRates(settings);
  EXPECT_FLOAT_EQ(static_cast<float>(reopened.Figures.Real(f::DiscountRate)), 7.25f);
  EXPECT_DOUBLE_EQ(reopened.Figures.Real(f::TaxBracket), 33);

  // Values no field takes are dropped and counted; the others stand.
  settings.SetCurrentKey(kAmortSummaryKeyName);
  settings.WriteReal("&Tax Bracket ? (%) :", 150);
  settings.WriteString("Discount &Rate ? (%) :", "six");
  const std::size_t droppedBefore = settings.DroppedValueCount();
  AmortSummaryModel damaged;
  damaged.Figures.SetReal(f::TaxBracket, 20);
  damaged.LoadRates(settings);
  EXPECT_DOUBLE_EQ(damaged.Figures.Real(f::TaxBracket), 20);
  EXPECT_EQ(damaged.Figures.Real(f::DiscountRate), 0);
  EXPECT_EQ(settings.DroppedValueCount(), droppedBefore + 2);
}

}  // namespace
}  // namespace quandrel
