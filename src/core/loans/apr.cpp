#include "core/loans/apr.h"

#include <array>
#include <cmath>

#include "core/finance/irr_equation.h"
#include "core/finance/rate_equation.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/date_math.h"
#include "core/foundation/finance_exception.h"

namespace quandrel {
namespace {

using apr::kOneDayOfYear;

DateMath DateMathFor(int twiceMonthlyRule) {
  DateMath dates;
  dates.TwiceMonthlyRule = static_cast<std::uint8_t>(twiceMonthlyRule);
  dates.TwiceMonthlyShift = 0;
  return dates;
}

Extended FractionalPart(Extended t) {
  return t - std::trunc(t);
}

// The unit period an average interval of whole days chooses.
int UnitPeriodOfAverageInterval(std::int64_t days) {
  if (days <= 3)
    return compounding::Daily;
  if (days <= 10)
    return compounding::Weekly;
  if (days <= 14)
    return compounding::BiWeekly;
  if (days == 15)
    return compounding::TwiceMonthly;
  if (days <= 28)
    return compounding::Every4Weeks;
  if (days <= 45)
    return compounding::Monthly;
  if (days <= 75)
    return compounding::BiMonthly;
  if (days <= 135)
    return compounding::Quarterly;
  if (days <= 272)
    return compounding::Semiannually;
  return compounding::Annually;
}

// The later date falls on the earlier one's day of the month, or both are
// month ends: whole months apart.
bool OnTheSameDayOfTheMonth(DayNumber a, DayNumber b) {
  return DMYFromDate(a).day == DMYFromDate(b).day || (DateMath::IsEndOfMonth(a) && DateMath::IsEndOfMonth(b));
}

// A single payment: its term is the unit period, up to a year. A year or
// more counts the whole years (measured back from the payment date), then
// the rest as a part of a year: whole months over 12, otherwise its days
// over 365. Under a year the term is one unit period: 12 / its months when
// it is whole months, otherwise 365 / its days.
void MeasureSinglePayment(DateMath& dates, const AprFlow& advance, AprFlow& payment) {
  const DayNumber d0 = advance.Date;
  const DayNumber d1 = payment.Date;
  if (!IsValidDate(d0) || !IsValidDate(d1) || d1 <= d0) {
    RaiseFinanceError(410);  // no term to earn a rate over
  }
  payment.Days = d1 - d0;
  const Extended years = std::trunc(dates.PeriodsBetween(d0, d1, compounding::Annually));
  if (years >= 1) {
    payment.UnitsPerYear = 1;
    payment.WholeUnits = static_cast<double>(years);
    const DayNumber yearsBack = AddDaysMonthsYears(d1, 0, 0, -static_cast<int>(years));
    if (yearsBack <= d0) {
      return;  // whole years
    }
    if (OnTheSameDayOfTheMonth(d0, yearsBack)) {
      const Extended months = std::trunc(dates.PeriodsBetween(d0, yearsBack, compounding::Monthly));
      payment.Fraction = static_cast<double>(months / 12);
    } else {
      payment.Fraction = (yearsBack - d0) / 365.0;
    }
    return;
  }
  payment.WholeUnits = 1;
  const Extended months = std::trunc(dates.PeriodsBetween(d0, d1, compounding::Monthly));
  if (months >= 1 && OnTheSameDayOfTheMonth(d0, d1)) {
    payment.UnitsPerYear = static_cast<double>(12 / months);
  } else {
    payment.UnitsPerYear = 365.0 / payment.Days;
  }
}

void MeasurePayment(DateMath& dates, int unitPeriod, DayNumber d0, AprFlow& flow) {
  const DayNumber dk = flow.Date;
  if (unitPeriod == compounding::Daily) {
    const std::int32_t days = dk > d0 ? dk - d0 : 0;
    flow.UnitsPerYear = 365;
    flow.Days = days;
    flow.WholeUnits = days;
    return;
  }
  Extended t = dates.PeriodsBetween(d0, dk, unitPeriod);
  if (FractionalPart(t) > kOneDayOfYear) {
    switch (unitPeriod) {
      case compounding::Monthly:
        flow.Fraction = dates.OddDays / 30.0;
        break;
      case compounding::TwiceMonthly:
      case compounding::BiMonthly:
      case compounding::Quarterly:
      case compounding::Semiannually: {
        const Extended months = std::trunc(dates.PeriodsBetween(d0, dk, compounding::Monthly));
        t = (30 * months + dates.OddDays) / RateEquation::DaysPerPeriodOf(unitPeriod);
        flow.Fraction = static_cast<double>(FractionalPart(t));
        break;
      }
      case compounding::Weekly:
      case compounding::BiWeekly:
      case compounding::Every4Weeks:
        t = static_cast<Extended>(dk - d0) / RateEquation::DaysPerPeriodOf(unitPeriod);
        flow.Fraction = static_cast<double>(FractionalPart(t));
        break;
      default:  // annually: whole years only
        break;
    }
    if (flow.Fraction <= static_cast<double>(kOneDayOfYear)) {
      flow.Fraction = 0;
    }
  }
  flow.WholeUnits = static_cast<double>(std::trunc(t));
}

}  // namespace

int ChooseAprUnitPeriod(const AprFlowList& flows, int twiceMonthlyRule) {
  const std::size_t n = flows.size();
  if (n < 2) {
    RaiseFinanceError(410);
  }
  DateMath dates = DateMathFor(twiceMonthlyRule);
  // count[f]: pairs of consecutive flows exactly one period of f apart.
  std::array<std::size_t, compounding::Annually + 1> count{};
  for (int f = compounding::Weekly; f <= compounding::Annually; ++f) {
    for (std::size_t k = n - 1; k >= 1; --k) {
      const Extended t = dates.PeriodsBetween(flows[k - 1].Date, flows[k].Date, f);
      if (std::trunc(t) == 1 && FractionalPart(t) < kOneDayOfYear) {
        ++count[static_cast<std::size_t>(f)];
      }
    }
  }
  int chosen = 0;
  for (int f = compounding::Weekly; f <= compounding::Annually && chosen == 0; ++f) {
    if (count[static_cast<std::size_t>(f)] > n / 2) {
      chosen = f;
    }
  }
  if (chosen == 0) {
    std::size_t best = 0;
    for (int f = compounding::Weekly; f <= compounding::Annually; ++f) {
      if (count[static_cast<std::size_t>(f)] > best) {
        best = count[static_cast<std::size_t>(f)];
        chosen = f;
      }
    }
  }
  // Payments twice a month give 14-day intervals too (the 1st to the 15th);
  // they are half-months when more pairs are exactly that.
  if (chosen == compounding::BiWeekly && count[compounding::TwiceMonthly] > count[compounding::BiWeekly]) {
    chosen = compounding::TwiceMonthly;
  }
  if (chosen != 0) {
    return chosen;
  }
  const std::int64_t span = static_cast<std::int64_t>(flows.back().Date) - flows.front().Date;
  return UnitPeriodOfAverageInterval(span / static_cast<std::int64_t>(n - 1));
}

void MeasureAprFlows(AprFlowList& flows, int unitPeriod, int twiceMonthlyRule) {
  if (flows.size() < 2) {
    RaiseFinanceError(410);
  }
  for (std::size_t k = 1; k < flows.size(); ++k) {
    flows[k].UnitsPerYear = 0;
    flows[k].WholeUnits = 0;
    flows[k].Fraction = 0;
    flows[k].Days = 0;
  }
  DateMath dates = DateMathFor(twiceMonthlyRule);
  if (flows.size() == 2) {
    MeasureSinglePayment(dates, flows[0], flows[1]);
    return;
  }
  const DayNumber d0 = flows.front().Date;
  for (std::size_t k = flows.size() - 1; k >= 1; --k) {
    MeasurePayment(dates, unitPeriod, d0, flows[k]);
  }
}

UnitPeriodFlowList ToUnitPeriodFlows(const AprFlowList& flows) {
  UnitPeriodFlowList list;
  list.reserve(flows.size());
  for (const AprFlow& flow : flows) {
    list.push_back({.amount = flow.Amount,
                    .unitsPerYear = flow.UnitsPerYear,
                    .wholeUnits = flow.WholeUnits,
                    .fraction = flow.Fraction,
                    .days = flow.Days});
  }
  return list;
}

AprResult ComputeAprOfFlows(AprFlowList& flows, int twiceMonthlyRule, double guess) {
  AprResult result;
  result.UnitPeriod = ChooseAprUnitPeriod(flows, twiceMonthlyRule);
  MeasureAprFlows(flows, result.UnitPeriod, twiceMonthlyRule);
  result.Rate = IrrEquation::SolveUnitPeriod(ToUnitPeriodFlows(flows), result.UnitPeriod, guess);
  return result;
}

}  // namespace quandrel
