// Inputs that fit their fields but give results no field of the page can
// show: each Calc ends with "Result is out of range." (427) and the page as
// it was, never a 20-digit number in a field of nine.

#include <gtest/gtest.h>

#include <functional>

#include "core/finance/interest_model.h"
#include "core/finance/pv_amount_model.h"
#include "core/finance/roi_model.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"
#include "support/error_code.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

using testing::ErrorCode;

TEST(ResultsFitTheirFields, ResultsWiderThanTheirFieldsAreOutOfRange) {
  testing::ShellFixture fixture;
  const DayNumber start = DateFromDMY(1, 1, 2026);
  struct Case {
    const char* name;
    std::function<std::unique_ptr<CalculatorModel>()> make;
  };
  const Case cases[] = {
      // 1,974 years of daily compounding at 2%: the interest has 18 whole
      // digits, the field nine; the daily rate two.
      {"interest over 1,974 years",
       [&] {
         auto model = std::make_unique<InterestModel>(fixture.services);
         CalculationRecord& r = model->Calculation;
         r.SetReal(interest_field::Amount, 1000);
         r.SetInteger(interest_field::Days, 721000);
         r.SetReal(interest_field::Rate, 2);
         r.SetDate(interest_field::StartDate, start);
         r.SetDate(interest_field::EndDate, start + 721000);
         return model;
       }},
      // A cent that became a billion in a day: an annualized return of 3.65e15%.
      {"an annualized return of 3.65e15 %",
       [&] {
         auto model = std::make_unique<RoiModel>(fixture.services);
         CalculationRecord& r = model->Calculation;
         r.SetReal(roi_field::Invested, 0.01);
         r.SetReal(roi_field::Returned, 100000000);
         r.SetDate(roi_field::StartDate, start);
         r.SetDate(roi_field::EndDate, start + 1);
         return model;
       }},
      // A future value dated 32,767 days before the present one, at 99%: a
      // present value of about 3.9e35 from a future value that fits.
      {"a present value of 3.9e35",
       [&] {
         auto model = std::make_unique<PvAmountModel>(fixture.services);
         CalculationRecord& r = model->Calculation;
         r.SetReal(pv_amount_field::FutureValue, 999999999.99);
         r.SetInteger(pv_amount_field::Days, -32767);
         r.SetDate(pv_amount_field::PresentDate, start);
         r.SetDate(pv_amount_field::FutureDate, start - 32767);
         r.SetReal(pv_amount_field::Rate, 99);
         return model;
       }},
  };
  for (const Case& c : cases) {
    const auto model = c.make();
    const CalculationRecord before = model->Calculation;
    EXPECT_EQ(ErrorCode<EFinanceException>([&] { model->Calculate(); }), 427) << c.name;
    EXPECT_EQ(model->Calculation, before) << c.name;
  }
}

}  // namespace
}  // namespace quandrel
