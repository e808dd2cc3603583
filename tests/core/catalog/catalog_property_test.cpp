// Random inputs that a user could type (every number within its field's
// designed mask, dates of the calendar, positions of the lists, flows of the
// grids) through every calculator of the catalog: each Calc either ends with
// a numbered error, the page as it was, or gives results that fit their
// fields: no NaN, no infinity, nothing wider than a field's mask, and the
// copy text and report lines build. A fixed seed and a bounded count keep it
// the same run every time.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "core/calculator/calculator_model.h"
#include "core/calculator/typed_value.h"
#include "core/catalog/model_catalog.h"
#include "core/foundation/coded_error.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/mask_format.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

constexpr int kCasesPerCalculator = 400;

class Inputs {
 public:
  explicit Inputs(std::uint32_t seed) : m_random(seed) {}

  // A number with at most the mask's whole digits and decimals; often a
  // small one, sometimes 0, sometimes as wide as the mask allows.
  double NumberFor(const FieldSpec& field) {
    int whole = 9;
    int decimals = 2;
    bool sign = true;
    if (!field.mask.empty()) {
      try {
        const NumberMask mask = ParseNumberMask(field.mask);
        whole = mask.wholeDigits;
        decimals = mask.decimals;
        sign = mask.signAllowed;
      } catch (const std::invalid_argument&) {
      }
    }
    const int shape = Pick(10);
    if (shape == 0) {
      return 0;
    }
    const int digits = shape < 3 ? whole : Pick(std::max(whole, 1) + 1);
    double value = 0;
    for (int d = 0; d < digits; ++d) {
      value = value * 10 + Pick(10);
    }
    const double scale = std::pow(10.0, decimals);
    value += static_cast<double>(Pick(static_cast<int>(scale))) / scale;
    if (sign && Pick(4) == 0) {
      value = -value;
    }
    return value;
  }

  int Pick(int count) { return count <= 1 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(m_random); }

  void Fill(CalculationRecord& record) {
    for (std::size_t i = 0; i < record.Size(); ++i) {
      const FieldSpec& field = record.Fields()[i];
      if (!field.IsTyped()) {
        continue;
      }
      FieldValue& value = record.Value(i);
      switch (field.type) {
        case FieldType::Double:
        case FieldType::Single:
        case FieldType::ExtendedReal:
          value.number = KeptAs(field.type, NumberFor(field));
          value.extended = static_cast<Extended>(value.number);
          break;
        case FieldType::Int32: {
          const double typed = std::trunc(NumberFor(field));
          const auto low = static_cast<double>(field.range.low);
          const auto high = static_cast<double>(field.range.high);
          value.integer =
              static_cast<std::int32_t>(std::clamp(typed, std::max(low, -2e9), std::min(high, 2e9)));
          break;
        }
        case FieldType::Date:
          value.integer = Pick(8) == 0 ? kFirstDayNumber + Pick(kLastDayNumber - kFirstDayNumber)
                                       : DateFromDMY(1, 1, 2026) + Pick(20000) - 5000;
          break;
        case FieldType::Choice:
          value.integer = Pick(static_cast<int>(ItemsOf(field).size()));
          break;
        case FieldType::Boolean:
          value.integer = Pick(2);
          break;
        case FieldType::Text:
          value.text = "text";
          break;
      }
    }
    record.RefreshWeekdayNames();
  }

  std::vector<ListItem> Items(const ListInputSpec& list) {
    std::vector<ListItem> items(static_cast<std::size_t>(Pick(40)));
    DayNumber date = DateFromDMY(1, 1, 2026) + Pick(400);
    for (ListItem& item : items) {
      for (const ListItemPart& part : list.parts) {
        FieldValue value;
        if (part.type == FieldType::Date) {
          date += 1 + Pick(60);
          value.integer = date;
        } else {
          FieldSpec shape;
          shape.mask = part.mask;
          value.number = NumberFor(shape);
        }
        item.push_back(value);
      }
    }
    return items;
  }

 private:
  std::mt19937 m_random;
};

// Every number of the page is finite and fits its field.
void ExpectFits(const CalculationRecord& record, const std::string& trace) {
  for (std::size_t i = 0; i < record.Size(); ++i) {
    const FieldSpec& field = record.Fields()[i];
    if (!field.IsNumber()) {
      continue;
    }
    const double value = field.type == FieldType::ExtendedReal ? static_cast<double>(record.Value(i).extended)
                                                               : record.Value(i).number;
    ASSERT_TRUE(std::isfinite(value)) << trace << ' ' << field.id;
    if (!field.IsTyped()) {
      EXPECT_TRUE(FitsPicture(field, value)) << trace << ' ' << field.id << " = " << value;
    }
  }
}

TEST(CatalogProperty, CalcGivesANumberedErrorOrResultsThatFit) {
  testing::ShellFixture fixture;
  for (const CalculatorDefinition& definition : ModelCatalog()) {
    Inputs inputs(20261213);
    int succeeded = 0;
    for (int n = 0; n < kCasesPerCalculator; ++n) {
      const std::string trace = std::string(definition.title) + " case " + std::to_string(n);
      const auto model = definition.create(fixture.services);
      inputs.Fill(model->Calculation);
      try {
        for (const ListInputSpec& list : definition.mapping.lists) {
          list.apply(*model, inputs.Items(list));
        }
      } catch (const ECodedError&) {
        continue;  // the grid refused the flows, as it would in the window
      }
      const CalculationRecord before = model->Calculation;
      try {
        model->Calculate();
        ++succeeded;
      } catch (const ECodedError&) {
        // The page as it was, but for what the calculator keeps on failure.
        for (std::size_t i = 0; i < before.Size(); ++i) {
          if (!before.Fields()[i].keptOnFailure) {
            ASSERT_EQ(model->Calculation.Value(i), before.Value(i)) << trace << ' ' << before.Fields()[i].id;
          }
        }
        continue;
      } catch (const std::exception& e) {
        ADD_FAILURE() << trace << ": an error without a number: " << e.what();
        continue;
      }
      ExpectFits(model->Calculation, trace);
      EXPECT_NO_THROW(static_cast<void>(model->CopyText())) << trace;
      EXPECT_NO_THROW(static_cast<void>(model->ReportLines())) << trace;
      if (::testing::Test::HasFailure()) {
        return;  // the first failing case is the one to read
      }
    }
    // The inputs are not all refused: some of them calculate (few, where
    // exactly one value must be left at zero, or the flows change sign).
    EXPECT_GT(succeeded, 0) << definition.title;
  }
}

}  // namespace
}  // namespace quandrel
