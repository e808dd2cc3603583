#include "core/loans/flex_amort_schedule.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/finance/rate_equation.h"
#include "core/finance/value_rounding.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/coded_error.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/library_math.h"
#include "core/loans/balloon_payment_equation.h"
#include "core/loans/canadian_amort_schedule.h"
#include "core/loans/fixed_principal_amort_schedule.h"
#include "core/loans/flex_amortization_codes.h"
#include "core/loans/flex_amortization_money.h"
#include "core/loans/interest_only_amort_schedule.h"
#include "core/loans/loan_equation.h"
#include "core/loans/loan_exception.h"
#include "core/loans/loan_money.h"
#include "core/loans/no_interest_amort_schedule.h"
#include "core/loans/normal_amort_schedule.h"
#include "core/loans/rule78_amort_schedule.h"
#include "core/loans/schedule_exception.h"
#include "core/schedules/cash_flow_rules.h"

namespace quandrel {

using namespace flexcodes;

using flexmoney::Add;
using flexmoney::Cents;
using flexmoney::Money;
using flexmoney::Snap;
using flexmoney::Sub;

namespace {

constexpr std::int32_t kMaxPeriods = 32767;  // rows are numbered in 16 bits
// Amounts that count as "not entered" when the unknown is picked.
constexpr std::int64_t kAlmostCent = 90;  // 0.009 on the money scale
constexpr std::int64_t kCent = 100;

// The year length of the one-payment interest rule: 365 for the bases
// counted in 365-day years, 360 otherwise.
int OnePaymentYear(int rateBasis) {
  return rateBasis == ratebasis::Ordinary365 || rateBasis == ratebasis::Actual365 ||
                 rateBasis == ratebasis::ActualActual
             ? 365
             : 360;
}

// The basis the loan equation prices a whole period under: the Actual bases
// map onto the Ordinary basis of the same year length.
int OrdinaryBasisOf(int rateBasis) {
  switch (rateBasis) {
    case ratebasis::Actual360:
      return ratebasis::Ordinary360;
    case ratebasis::Actual365:
    case ratebasis::ActualActual:
      return ratebasis::Ordinary365;
    default:
      return rateBasis;
  }
}

// A future value rounded by the cents rule: cut after the cents, and a cut
// remainder of more than 0.45 of a cent goes away from zero (exactly 0.45
// stays). The shared CentsRound applies the rule to the binary value, where
// a decimal tie such as 845.8245 (837.45 at 1%) reads as 845.82450000...01
// or ...4999 by the noise of the rate conversion and the product. Here the
// value is first fixed in millionths, far below a cent and far above that
// noise, and the rule is applied to the integer, so ties fall as they do in
// decimal arithmetic. Values too large for millionths in 64 bits (9 x 10^12
// and more) go through CentsRound as they are.
Extended FutureValueCents(Extended fv) {
  constexpr Extended kMillionths = 1e6L;
  if (!(std::fabs(fv) < 9e12L)) {
    return CentsRound(fv);
  }
  const long long micros = LibraryLlround(fv * kMillionths);
  const long long magnitude = micros < 0 ? -micros : micros;
  long long cents = magnitude / 10000;
  if (magnitude % 10000 > 4500) {
    ++cents;
  }
  const Extended rounded = static_cast<Extended>(cents) / 100.0L;
  return micros < 0 ? -rounded : rounded;
}

// DateMath::FormatPair(period, year, '/', '0', true) written straight
// into a row's label: each number cut to 5 characters, the year padded with
// a zero below 10, the whole cut to the label's 8 characters (digits and '/'
// only, so no cut falls inside a character), zeros after it.
void SetPeriodLabel(FlexAmortRow& row, int period, int year) {
  std::array<char, 16> text{};
  const auto number = [](char* out, int value) {
    std::array<char, 16> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    return std::copy_n(digits.data(), std::min<std::ptrdiff_t>(end - digits.data(), 5), out);
  };
  char* end = number(text.data(), period);
  *end++ = '/';
  if (year < 10) {
    *end++ = '0';
  }
  number(end, year);
  // text holds zeros after the label; the row's last byte stays zero.
  std::copy_n(text.data(), FlexAmortRow::kLabelCapacity, row.Label.data());
  row.Label[FlexAmortRow::kLabelCapacity] = '\0';
}

bool InRange(int value, int low, int high) {
  return value >= low && value <= high;
}

}  // namespace

// ---------------------------------------------------------------- row ----

void FlexAmortRow::SetLabel(std::string_view text) {
  Label.fill('\0');
  // The label ends at its first zero byte, and keeps whole characters: a
  // cut never falls inside a character's bytes.
  text = text.substr(0, std::min(text.find('\0'), text.size()));
  std::size_t n = std::min(text.size(), kLabelCapacity);
  if (n < text.size()) {
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0u) == 0x80u) {
      --n;  // text[n] continues the character that began before it
    }
  }
  std::copy_n(text.data(), n, Label.data());
}

// ------------------------------------------------------- construction ----

FlexAmortSchedule::FlexAmortSchedule() = default;
FlexAmortSchedule::~FlexAmortSchedule() = default;

std::unique_ptr<FlexAmortSchedule> FlexAmortSchedule::Create(int method) {
  switch (method) {
    case kNormal:
      return std::make_unique<NormalAmortSchedule>();
    case kCanadian:
      return std::make_unique<CanadianAmortSchedule>();
    case kFixedPrincipal:
      return std::make_unique<FixedPrincipalAmortSchedule>();
    case kInterestOnly:
      return std::make_unique<InterestOnlyAmortSchedule>();
    case kNoInterest:
      return std::make_unique<NoInterestAmortSchedule>();
    case kRules78:
      return std::make_unique<Rule78AmortSchedule>();
    default:
      RaiseScheduleError(215);
  }
}

DayNumber FlexAmortSchedule::MaxDate() {
  static const DayNumber maxDate = DateFromDMY(1, 1, 2079);
  return maxDate;
}

void FlexAmortSchedule::SetInputs(const FlexAmortInputs& inputs) {
  const FlexAmortInputs& in = inputs;
  if (!InRange(in.PaymentPeriod, 1, kLastPaymentPeriod) || !InRange(in.Compounding, 0, kLastCompounding) ||
      !InRange(in.RateBasis, ratebasis::Ordinary, ratebasis::ActualActual)) {
    RaiseScheduleError(242);
  }
  if (!InRange(in.Acceleration, 0, 2) || !InRange(in.LastPeriodAdjust, 0, 2) ||
      !InRange(in.WeekendAdjust, 0, 3) || !InRange(in.TwiceMonthlyDays, 0, 12) ||
      !InRange(in.LastDayOfMonth, 0, 1) || !InRange(in.OddDaysCalc, 0, 5) ||
      !InRange(in.OddDaysPaidWhen, 0, 3) || !InRange(in.PointsPaidHow, 1, 3) ||
      !InRange(in.ShortPeriodPaidHow, 0, 2) || !InRange(in.ShortPeriodCalc, 0, 3)) {
    RaiseScheduleError(244);
  }
  if (in.Term < 0 || in.Term > kMaxPeriods || in.BalloonPeriod > kMaxPeriods ||
      in.InterestOnlyPeriods > kMaxPeriods) {
    RaiseScheduleError(239);
  }
  if (!std::isfinite(in.AnnualRate) || !std::isfinite(in.PointsPercent) ||
      std::fabs(in.Amount.ToExtended()) > 9e14L || std::fabs(in.Payment.ToExtended()) > 9e14L ||
      std::fabs(in.BalloonAmount.ToExtended()) > 9e14L) {
    RaiseScheduleError(240);
  }
  if (in.Amount.Units() < 0 || in.Payment.Units() < 0 || in.BalloonAmount.Units() < 0 ||
      in.AnnualRate < 0.0 || in.PointsPercent < 0.0 || in.BalloonPeriod < 0 || in.InterestOnlyPeriods < 0) {
    RaiseScheduleError(241);
  }
  if (!IsValidDate(in.OriginationDate) || !IsValidDate(in.FirstPaymentDate)) {
    RaiseScheduleError(243);
  }
  if (in.FirstPaymentDate < in.OriginationDate) {
    RaiseScheduleError(218);
  }
  // Codes run from continuous (0) to annual (10): a smaller compounding code
  // compounds more often than a payment period of the same number pays.
  if (in.USRule && in.Compounding < in.PaymentPeriod) {
    RaiseScheduleError(504);
  }
  m_given = inputs;
  m_given.Method = static_cast<std::uint8_t>(MethodCode());
  m_in = m_given;
  m_solved = m_given;
}

// ------------------------------------------------------------- helpers ----

bool FlexAmortSchedule::IsActualBasis() const {
  return m_in.RateBasis >= ratebasis::Actual360;
}

std::int16_t FlexAmortSchedule::NominalDays() const {
  return static_cast<std::int16_t>(RateEquation::DaysPerPeriodOf(m_in.PaymentPeriod));
}

void FlexAmortSchedule::SetUpDates() {
  m_dates = DateMath{};
  m_dates.SetBaseDate(m_in.FirstPaymentDate);
  // "Ignore": a first payment on a month end does not pin the later ones to
  // month ends; they keep its day of the month.
  if (m_in.LastDayOfMonth == 0) {
    m_dates.BaseIsMonthEnd = false;
  }
  m_dates.PaymentDay = m_dates.BaseIsMonthEnd ? 31 : DMYFromDate(m_in.FirstPaymentDate).day;
  m_dates.TwiceMonthlyRule = m_in.TwiceMonthlyDays;
  m_dates.TwiceMonthlyShift = m_in.WeekendAdjust != 0 ? 1 : 0;
  m_dates.LastMonth = 0;
}

DayNumber FlexAmortSchedule::NextPaymentDate(DayNumber date) {
  return m_dates.NextDate(m_in.PaymentPeriod, date, m_in.WeekendAdjust, m_in.TwiceMonthlyDays);
}

void FlexAmortSchedule::StampRow(FlexAmortRow& row) {
  if (row.Period == 0) {
    row.Year = 1;
    row.SetLabel("Init/1");
    return;
  }
  int years = 0;
  if (row.Date > m_in.FirstPaymentDate) {
    // DateDifference(first payment, date).years, carried from row to row.
    if (!m_rowYears || m_rowYears->Start() != m_in.FirstPaymentDate) {
      m_rowYears.emplace(m_in.FirstPaymentDate);
    }
    years = m_rowYears->WholeYearsFromStart(row.Date, m_rowYears->DayOf(row.Date));
  }
  row.Year = static_cast<std::int16_t>(1 + years);
  SetPeriodLabel(row, row.Period, row.Year);
}

void FlexAmortSchedule::ClassifyFirstPeriod(FlexAmortRow& row0) {
  const Extended n = m_dates.PeriodsBetween(m_in.OriginationDate, m_in.FirstPaymentDate, m_in.PaymentPeriod);
  m_wholePeriods = m_dates.WholePeriods;
  m_oddDays = m_dates.OddDays;
  m_firstFraction = static_cast<double>(n);
  const std::int32_t w = m_wholePeriods;
  const std::int32_t d = m_oddDays;
  m_firstPeriodKind = kRegularFirst;
  row0.Fraction = 0.0;
  row0.Days = 0;
  if (m_in.Term == 1) {
    return;
  }
  if (m_in.PaymentPeriod == kDailyPayments) {
    row0.Fraction = static_cast<double>(n);
    return;
  }
  if ((w == 0 || w == 1) && d == 0) {
    if (w == 1) {
      row0.Fraction = 1.0;
      row0.Days = IsActualBasis() ? std::int16_t{0} : NominalDays();
    }
    return;
  }
  if (w == 0) {
    m_firstPeriodKind = kShortFirst;
    row0.Fraction = static_cast<double>(n);
    return;
  }
  m_firstPeriodKind = kLongFirst;
  row0.Fraction = static_cast<double>(n - 1.0L);
  if (IsActualBasis()) {
    const DayNumber periodStart = m_dates.PreviousScheduleDate(m_in.PaymentPeriod, m_in.FirstPaymentDate,
                                                               m_in.WeekendAdjust, m_in.TwiceMonthlyDays);
    row0.Days = static_cast<std::int16_t>(std::max(periodStart - m_in.OriginationDate, 0));
  } else {
    // The whole periods beyond the regular last one count with the odd
    // days, as the Actual bases count them by the calendar.
    row0.Days = static_cast<std::int16_t>(std::min((w - 1) * NominalDays() + d, 32767));
  }
}

Extended FlexAmortSchedule::RowRate(DayNumber date, double annualPercent) {
  const int p = m_in.PaymentPeriod;
  const int c = m_in.Compounding;
  const int basis = m_in.RateBasis;
  RateCache& cache = m_rateCache;
  int yearDays = 0;
  if (basis == ratebasis::ActualActual) {
    // The calendar year's length, looked up again only in another year.
    if (!(cache.yearKnown && date >= cache.yearFirstDay && date <= cache.yearLastDay)) {
      cache.yearKnown = false;
      cache.yearLength = RateEquation::CalendarYearDays(date);
      const int year = DMYFromDate(date).year;
      cache.yearFirstDay = DateFromDMY(1, 1, year);
      cache.yearLastDay = DateFromDMY(31, 12, year);
      cache.yearKnown = true;
    }
    yearDays = cache.yearLength;
  }
  if (!cache.valid || cache.annualPercent != annualPercent || cache.paymentPeriod != p ||
      cache.compounding != c || cache.basis != basis || cache.yearDays != yearDays) {
    cache.rate = m_rate.PeriodicRateOnDate(p, c, date, basis, static_cast<Extended>(annualPercent) / 100.0L);
    cache.valid = true;
    cache.annualPercent = annualPercent;
    cache.paymentPeriod = p;
    cache.compounding = c;
    cache.basis = basis;
    cache.yearDays = yearDays;
  }
  return cache.rate;
}

double FlexAmortSchedule::PeriodInterest(FlexAmortRow& prev, const FlexAmortRow& row) {
  const double rate = prev.AccrualRate;
  if (rate == 0.0) {
    return 0.0;
  }
  const Extended balance = InterestBearingBalance(prev);
  if (std::fabs(balance) < 0.01L) {
    return 0.0;
  }
  const Extended x = static_cast<Extended>(rate) / 100.0L;
  const int p = m_in.PaymentPeriod;
  const int c = m_in.Compounding;
  const int basis = m_in.RateBasis;
  const bool simple = c == compounding::Simple;
  Extended fv = balance;
  if (c == compounding::Continuous) {
    Extended years = 0;
    if (IsActualBasis()) {
      years = RateEquation::YearFractionOnDate(row.Days, p, basis, row.Date);
    } else if (m_in.Term == 1) {
      years = static_cast<Extended>(row.Days) / OnePaymentYear(basis);
    } else {
      years = RateEquation::YearFraction(1, p, basis) * row.Fraction;
    }
    prev.PeriodicRate = static_cast<double>(RowRate(row.Date, rate));
    fv = m_fv.ContinuousFV(balance, years, x);
  } else if (m_in.Term == 1) {
    const Extended d = x / OnePaymentYear(basis);
    prev.DailyRate = static_cast<double>(d);
    fv = c == compounding::Daily ? balance * RowGrowth(1.0L + d, static_cast<Extended>(row.Days))
                                 : balance * (1.0L + d * row.Days);
    fv = FutureValueCents(fv);
  } else if (!IsActualBasis()) {
    const Extended i = RowRate(row.Date, rate);
    prev.PeriodicRate = static_cast<double>(i);
    const Extended f = row.Fraction;
    fv = FutureValueCents(simple ? balance * (1.0L + i * f) : balance * RowGrowth(1.0L + i, f));
  } else {
    const Extended d = RowRate(row.Date, rate);
    prev.DailyRate = static_cast<double>(d);
    const Extended days = row.Days;
    fv = FutureValueCents(simple ? balance * (1.0L + d * days) : balance * RowGrowth(1.0L + d, days));
  }
  return Snap(fv - balance);
}

Extended FlexAmortSchedule::RowGrowth(Extended base, Extended exponent) {
  GrowthCache& cache = m_growthCache;
  if (!(cache.valid && cache.base == base && std::signbit(cache.base) == std::signbit(base) &&
        cache.exponent == exponent && std::signbit(cache.exponent) == std::signbit(exponent))) {
    cache.value = std::pow(base, exponent);
    cache.base = base;
    cache.exponent = exponent;
    cache.valid = true;
  }
  return cache.value;
}

Extended FlexAmortSchedule::InterestBearingBalance(const FlexAmortRow& prev) const {
  Extended balance = prev.Balance;
  // Under the US Rule interest left unpaid earns no interest.
  if (m_in.USRule && std::fabs(prev.UnpaidInterest) >= 0.0001) {
    balance -= prev.UnpaidInterest;
  }
  return balance;
}

double FlexAmortSchedule::OddDaysInterest(int calc, Extended balance, double annualPercent, double fraction,
                                          Extended days) {
  const Extended b = balance;
  const Extended x = static_cast<Extended>(annualPercent) / 100.0L;
  Extended fv = b;
  switch (calc) {
    case kOddProrated: {
      const Extended i0 = m_rate.PeriodicRate(m_in.PaymentPeriod, m_in.Compounding, ratebasis::Ordinary, x);
      fv = b * std::pow(1.0L + i0, static_cast<Extended>(fraction));
      break;
    }
    case kOddSimple360:
      fv = b * (1.0L + x / 360.0L * days);
      break;
    case kOddSimple365:
      fv = b * (1.0L + x / 365.0L * days);
      break;
    case kOddCompound360:
    case kOddCompound365: {
      const int basis = calc == kOddCompound360 ? ratebasis::Actual360 : ratebasis::Actual365;
      const Extended d = m_rate.PeriodicRate(m_in.PaymentPeriod, m_in.Compounding, basis, x);
      fv = b * std::pow(1.0L + d, days);
      break;
    }
    default:
      break;
  }
  return Snap(FutureValueCents(fv) - b);
}

double FlexAmortSchedule::ShortPeriodInterest(FlexAmortRow& prev, const FlexAmortRow& row) {
  const int calc = m_in.ShortPeriodCalc;
  // "Prorated" is the interest rule itself; the Actual bases count the
  // short period's days by their own year whatever the setting.
  if ((calc != kShortSimple360 && calc != kShortSimple365) || IsActualBasis()) {
    return PeriodInterest(prev, row);
  }
  const double rate = prev.AccrualRate;
  const Extended balance = InterestBearingBalance(prev);
  if (rate == 0.0 || std::fabs(balance) < 0.01L) {
    return 0.0;
  }
  const int year = calc == kShortSimple360 ? 360 : 365;
  prev.DailyRate = static_cast<double>(static_cast<Extended>(rate) / 100.0L / year);
  // The odd-days "Simple 360" and "Simple 365" bear the same codes.
  return OddDaysInterest(calc == kShortSimple360 ? kOddSimple360 : kOddSimple365, balance, rate, row.Fraction,
                         row.Days);
}

double FlexAmortSchedule::InterestForPeriod(FlexAmortRow& prev, DayNumber date, std::int32_t days,
                                            double fraction) {
  FlexAmortRow row;
  row.Date = date;
  row.Days = static_cast<std::int16_t>(std::clamp(days, 0, 32767));
  row.Fraction = fraction;
  return PeriodInterest(prev, row);
}

void FlexAmortSchedule::UpdateNegAm(const FlexAmortRow& prev, FlexAmortRow& row) {
  const double paid = Add(row.Payment, row.Extra);
  const double interest = row.Interest;
  if (paid < interest) {
    row.NegAm = Sub(interest, paid);
    row.UnpaidInterest = Add(prev.UnpaidInterest, row.NegAm);
  } else if (paid > interest && prev.UnpaidInterest > 0.0) {
    // Paying more than the interest pays the unpaid interest down first,
    // never below zero.
    const double paidDown = std::min(Sub(paid, interest), prev.UnpaidInterest);
    row.NegAm = -paidDown;
    row.UnpaidInterest = Sub(prev.UnpaidInterest, paidDown);
  } else if (paid > interest) {
    row.NegAm = 0.0;
    row.UnpaidInterest = 0.0;
  } else {
    // Paying exactly the interest leaves what was unpaid unpaid.
    row.NegAm = 0.0;
    row.UnpaidInterest = prev.UnpaidInterest;
  }
}

void FlexAmortSchedule::ApplyPaymentRule(const FlexAmortRow& prev, FlexAmortRow& row) const {
  if (row.PaymentNumber <= m_in.InterestOnlyPeriods) {
    row.Payment = row.Interest;
  }
  UpdateNegAm(prev, row);
}

void FlexAmortSchedule::FinishRow(const FlexAmortRow& prev, FlexAmortRow& row) {
  const Currency payment = Money(row.Payment);
  const Currency extra = Money(row.Extra);
  const Currency interest = Money(row.Interest);
  const Currency advance = Money(row.Advance);
  const Currency principal = payment + extra - interest;
  row.Balance = (Money(prev.Balance) + interest - payment - extra + advance).ToDouble();
  row.Principal = principal.ToDouble();
  row.CumPayments = (Money(prev.CumPayments) + payment).ToDouble();
  row.CumExtra = (Money(prev.CumExtra) + extra).ToDouble();
  row.CumPrincipal = (Money(prev.CumPrincipal) + principal).ToDouble();
  row.CumInterest = (Money(prev.CumInterest) + interest).ToDouble();
}

bool FlexAmortSchedule::AppendPaymentRow(bool dropPastMax) {
  FlexAmortRow next;
  {
    const FlexAmortRow& prev = Rows.back();
    const DayNumber date = NextPaymentDate(prev.Date);
    // A bad date (past the calendar) counts as past the limit, so a build
    // can never step on without end.
    if (date == BadDate || date > MaxDate() || prev.Period >= kMaxPeriods) {
      if (dropPastMax) {
        return false;
      }
      RaiseScheduleError(221);
    }
    next.Date = date;
    next.Period = static_cast<std::int16_t>(prev.Period + 1);
    next.PaymentNumber = static_cast<std::int16_t>(prev.PaymentNumber + 1);
    next.Days =
        IsActualBasis() ? static_cast<std::int16_t>(std::min(date - prev.Date, 32767)) : NominalDays();
    next.NoteRate = m_in.AnnualRate;
    next.AccrualRate = m_in.AnnualRate;
  }
  next.BuiltDate1 = next.Date;
  next.BuiltDate2 = next.Date;
  next.Fraction = 1.0;
  next.PaymentIsFree = true;
  next.RowPaymentPeriod = m_in.PaymentPeriod;
  next.RowCompounding = m_in.Compounding;
  StampRow(next);
  Rows.push_back(next);
  return true;
}

double FlexAmortSchedule::FixedPrincipal() const {
  const std::int32_t periods = m_in.Term - m_in.InterestOnlyPeriods;
  if (m_in.Term <= 0 || periods <= 0) {
    RaiseScheduleError(234);
  }
  const double financed = Rows.empty() ? m_in.Amount.ToDouble() : Rows.front().Balance;
  return Cents(static_cast<Extended>(financed) / periods);
}

// ---------------------------------------------------------- generation ----

void FlexAmortSchedule::Generate() {
  m_in = m_given;
  m_optimizing = false;
  const bool balloon = m_in.BalloonPeriod > 0 || m_in.BalloonAmount.Units() > 0;
  const bool level = m_in.Method == kNormal || m_in.Method == kCanadian;
  if (m_in.OptimizePayments && !level) {
    RaiseScheduleError(228);
  }
  if (balloon && !level) {
    RaiseScheduleError(235);
  }
  if (m_in.Acceleration == kHalfMonthly && m_in.PaymentPeriod != kMonthlyPayments) {
    RaiseScheduleError(216);
  }
  SetUpRates();
  SolveUnknown();
  m_solved = m_in;
  ApplyAccelerationAndBalloon();

  BuildAll();
  m_finalBalance = LastBalance();
  // A balloon is the balance meant to be left for the last payment; driving
  // it to zero would turn the loan into a fully amortizing one.
  if (m_in.OptimizePayments && Rows.size() > 2 && m_in.Unknown == LoanEquation::kPayment && !balloon) {
    OptimizePayment();
  }
  AdjustLastRow();
  if (m_in.Unknown != LoanEquation::kPayment) {
    for (FlexAmortRow& row : Rows) {
      row.PaymentIsFree = false;
    }
  }
  RecordResults();
}

void FlexAmortSchedule::SetUpRates() {
  // Points on an amount still to be solved are dropped.
  if (m_in.Amount.Units() < kAlmostCent) {
    m_in.PointsPercent = 0.0;
  }
  m_pointsAmount = m_in.PointsPercent > 0.0
                       ? Cents(static_cast<Extended>(m_in.PointsPercent) / 100.0L * m_in.Amount.ToExtended())
                       : 0.0;
  SetUpDates();
  m_ordinaryBasis = OrdinaryBasisOf(m_in.RateBasis);
  m_periodicRate = m_in.AnnualRate > 0.0
                       ? m_rate.PeriodicRate(m_in.PaymentPeriod, m_in.Compounding, m_ordinaryBasis,
                                             static_cast<Extended>(m_in.AnnualRate) / 100.0L)
                       : 0.0L;
}

void FlexAmortSchedule::ApplyAccelerationAndBalloon() {
  if (m_in.BalloonPeriod > 0) {
    m_in.Term = m_in.BalloonPeriod;
    m_in.LastPeriodAdjust = kIncreasePayment;
  }
  if (m_in.Acceleration == kHalfMonthly) {
    m_in.Payment = RoundMoney(Currency::FromExtended(m_in.Payment.ToExtended() / 2.0L));
    m_in.PaymentPeriod = kBiWeeklyPayments;
    m_in.Term *= 2;
  }
  if (m_in.Term > kMaxPeriods) {
    RaiseScheduleError(239);
  }
}

void FlexAmortSchedule::SolveUnknown() {
  if (m_in.BalloonPeriod > 0 || m_in.BalloonAmount.Units() > 0) {
    SolveBalloonLoan();
  } else {
    SolveLevelLoan();
  }
}

void FlexAmortSchedule::SolveBalloonLoan() {
  if (m_in.InterestOnlyPeriods > 0) {
    RaiseScheduleError(231);
  }
  // With Force Calculation and every value entered, the payment is solved
  // again.
  if (m_in.ForcePaymentCalc && m_in.Amount.Units() > kAlmostCent && m_in.Term > 0 &&
      m_in.AnnualRate > 0.009 && m_in.BalloonPeriod > 0 && m_in.BalloonAmount.Units() > kAlmostCent) {
    m_in.Payment = Currency{};
  }
  const bool inAdvance = m_in.OriginationDate == m_in.FirstPaymentDate;
  const Currency points = Money(m_pointsAmount);
  BalloonPaymentEquation equation;
  equation.SetMethod(m_in.Method);
  equation.SetRateBasis(m_ordinaryBasis);
  int unknown =
      equation.SetInputs(m_in.Term, m_in.BalloonPeriod, inAdvance, m_in.Compounding, m_in.PaymentPeriod,
                         m_in.BalloonAmount, m_in.Payment, m_in.AnnualRate, m_in.Amount);
  if (m_in.PointsPaidHow == kPointsAmortized && unknown != BalloonPaymentEquation::kAmount &&
      points.Units() > 0) {
    unknown =
        equation.SetInputs(m_in.Term, m_in.BalloonPeriod, inAdvance, m_in.Compounding, m_in.PaymentPeriod,
                           m_in.BalloonAmount, m_in.Payment, m_in.AnnualRate, m_in.Amount + points);
  }
  equation.Calculate();
  m_in.Unknown = static_cast<std::uint8_t>(unknown);
  // Solved amounts come back on the four-decimal scale; the schedule pays
  // and lends whole cents.
  switch (unknown) {
    case BalloonPaymentEquation::kAmount:
      m_in.Amount = RoundMoney(equation.Amount());
      break;
    case BalloonPaymentEquation::kTerm:
      m_in.Term = equation.Term();
      break;
    case BalloonPaymentEquation::kRate:
      m_in.AnnualRate = equation.AnnualRate();
      break;
    case BalloonPaymentEquation::kPayment:
      m_in.Payment = RoundMoney(equation.Payment());
      break;
    case BalloonPaymentEquation::kBalloonPeriod:
      m_in.BalloonPeriod = equation.BalloonPeriod();
      break;
    case BalloonPaymentEquation::kBalloonAmount:
      m_in.BalloonAmount = RoundMoney(equation.BalloonAmount());
      break;
    default:
      break;
  }
  m_totalInterest = 0.0;
}

void FlexAmortSchedule::SolveLevelLoan() {
  if (m_in.Unknown > LoanEquation::kPayment) {
    m_in.Unknown = 0;
  }
  const bool inAdvance = m_in.OriginationDate == m_in.FirstPaymentDate;
  LoanEquation loan;
  loan.RateGuessPeriods = RateEquation::PaymentsPerYearOf(m_in.PaymentPeriod);
  const bool solve = m_in.ForcePaymentCalc || m_in.Amount.Units() < kCent || m_in.Term == 0 ||
                     m_periodicRate < 0.001L || m_in.Payment.Units() < kCent;
  loan.SetUnknown(m_in.Unknown);
  const int unknown = loan.SetInputs(m_in.Term, inAdvance, m_in.Method, m_in.Payment,
                                     static_cast<double>(m_periodicRate), m_in.Amount);
  m_in.Unknown = static_cast<std::uint8_t>(unknown);
  const std::int32_t interestOnly = m_in.InterestOnlyPeriods;
  if (unknown != LoanEquation::kTerm) {
    loan.SetTerm(std::max(m_in.Term - interestOnly, 0));
  }
  bool solved = false;
  if (solve && unknown != LoanEquation::kNone) {
    // Whether the value being solved for was entered: if it was, a failed
    // solve leaves the schedule to be built from the values as entered; if
    // it is missing there is nothing sound to build, and the error stands.
    bool entered = false;
    switch (unknown) {
      case LoanEquation::kAmount:
        entered = m_in.Amount.Units() >= kCent;
        break;
      case LoanEquation::kTerm:
        entered = m_in.Term > 0;
        break;
      case LoanEquation::kRate:
        entered = m_in.AnnualRate > 0.0 || m_in.Method == kNoInterest;
        break;
      default:
        entered = m_in.Payment.Units() >= kCent;
        break;
    }
    const FlexAmortInputs before = m_in;
    try {
      const Currency points = Money(m_pointsAmount);
      if (m_in.PointsPaidHow == kPointsAmortized && unknown != LoanEquation::kAmount && points.Units() > 0) {
        loan.SetAmount(m_in.Amount + points);
      }
      const std::int32_t days = m_in.FirstPaymentDate - m_in.OriginationDate;
      const int year = OnePaymentYear(m_in.RateBasis);
      Extended i = m_periodicRate;
      if (m_in.Term == 1 && m_in.AnnualRate != 0.0) {
        i = static_cast<Extended>(m_in.AnnualRate) / 100.0L / year * days;
      }
      switch (unknown) {
        case LoanEquation::kAmount:
          if (m_in.Term == 1) {
            const Extended payment = m_in.Payment.ToExtended();
            // In advance, or with no time for interest to run, the amount
            // is the payment itself.
            m_in.Amount = RoundMoney(Currency::FromExtended(
                inAdvance || i == 0.0L ? payment : payment * (1.0L - 1.0L / (1.0L + i)) / i));
          } else {
            m_in.Amount = RoundMoney(loan.Amount());  // lent in whole cents
          }
          break;
        case LoanEquation::kTerm:
          // The loan equation counts the amortizing payments; the
          // interest-only ones come first.
          m_in.Term = loan.Term() + interestOnly;
          break;
        case LoanEquation::kRate: {
          const Extended r = loan.PeriodicRate();
          if (!(r > 0.0L)) {
            RaiseLoanError(706);
          }
          if (m_in.Term == 1) {
            if (days > 0) {
              m_in.AnnualRate = static_cast<double>(100.0L * r * year / days);
            }
          } else {
            m_in.AnnualRate = static_cast<double>(100.0L * AnnualRateOf(r));
          }
          break;
        }
        default:
          if (m_in.Term == 1) {
            const Extended amount = m_in.Amount.ToExtended();
            if (amount < 0.0L) {
              RaiseLoanError(711);
            }
            if (i < 0.0L) {
              RaiseLoanError(703);
            }
            m_in.Payment = RoundMoney(
                Currency::FromExtended(i == 0.0L ? amount : i * amount / (1.0L - 1.0L / (1.0L + i))));
          } else {
            m_in.Payment = loan.Payment();
          }
          break;
      }
      solved = true;
    } catch (const ECodedError&) {
      if (!entered) {
        throw;
      }
      m_in = before;
    }
  }
  if (m_in.Method == kNoInterest) {
    m_totalInterest = 0.0;
  } else if (solved) {
    m_totalInterest = loan.TotalInterest().ToDouble();
  } else {
    m_totalInterest =
        Snap(static_cast<Extended>(m_in.Term) * m_in.Payment.ToExtended() - m_in.Amount.ToExtended());
  }
}

Extended FlexAmortSchedule::AnnualRateOf(Extended r) const {
  // The inverse of the conversion that gave the periodic rate: the share
  // of a year one period spans under the basis, then the compounding.
  const int p = m_in.PaymentPeriod;
  const int periods = RateEquation::PaymentsPerYearOf(p);
  const Extended share =
      m_ordinaryBasis == ratebasis::Ordinary
          ? 1.0L / periods
          : static_cast<Extended>(RateEquation::DaysPerPeriodOf(p)) / YearLength(m_ordinaryBasis);
  const int m = PeriodsPerYear(m_in.Compounding);
  if (m < 0) {
    return std::log1p(r) / share;
  }
  if (m == 0) {
    return r / share;
  }
  return RateEquation::ConvertToCompounding(periods, m, r / share);
}

void FlexAmortSchedule::BuildAll() {
  BuildOriginationRow();
  BuildFirstPaymentRow();
  if (m_in.Term > 1 && LastBalance() > 0.0) {
    BuildRows();
  }
}

void FlexAmortSchedule::BuildOriginationRow() {
  Rows.clear();
  FlexAmortRow& row = Rows.emplace_back();
  ClassifyFirstPeriod(row);
  row.Year = 1;
  row.Date = m_in.OriginationDate;
  row.BuiltDate1 = row.Date;
  row.BuiltDate2 = row.Date;
  row.Period = 0;
  row.PaymentNumber = 0;
  StampRow(row);
  row.Advance = m_in.Amount.ToDouble();
  row.Balance = row.Advance;
  row.NoteRate = m_in.AnnualRate;
  row.AccrualRate = m_in.AnnualRate;
  row.PaymentIsFree = true;
  row.RowPaymentPeriod = m_in.PaymentPeriod;
  row.RowCompounding = m_in.Compounding;
  if (m_in.PointsPaidHow == kPointsWithOrigination) {
    row.Interest = m_pointsAmount;
  } else if (m_in.PointsPaidHow == kPointsAmortized) {
    row.Balance = Add(row.Balance, m_pointsAmount);
    row.Principal = m_pointsAmount;
  }
  m_oddInterest = 0.0;
  if (m_firstPeriodKind == kLongFirst && m_in.OddDaysPaidWhen != kOddNone && m_in.AnnualRate > 0.0) {
    m_oddInterest = OddDaysInterest(m_in.OddDaysCalc, row.Balance, m_in.AnnualRate, row.Fraction, row.Days);
  }
  if (m_in.OddDaysPaidWhen == kOddWithOrigination) {
    row.Interest = Add(row.Interest, m_oddInterest);
  } else if (m_in.OddDaysPaidWhen == kOddAmortized && m_oddInterest != 0.0) {
    row.Principal = Add(row.Principal, m_oddInterest);
    row.Balance = Add(row.Balance, m_oddInterest);
    // The payment is solved again on what is financed, as the loan was
    // solved: over the loan's own payments at its periodic rate. Under
    // "Half Monthly" that is the monthly loan, and the rows pay half of it.
    const bool halfMonthly = m_in.Acceleration == kHalfMonthly;
    const std::int32_t periods = (halfMonthly ? m_in.Term / 2 : m_in.Term) - m_in.InterestOnlyPeriods;
    if (!m_optimizing && periods > 0) {
      const bool inAdvance = m_in.OriginationDate == m_in.FirstPaymentDate;
      const Currency financed = Money(row.Balance);
      const double i = static_cast<double>(m_periodicRate);
      Currency payment = inAdvance ? LoanEquation::PaymentInAdvance(periods, m_in.Method, i, financed)
                                   : LoanEquation::PaymentInArrears(periods, m_in.Method, i, financed);
      m_solved.Payment = payment;  // the loan's payment, as the model shows it
      if (halfMonthly) {
        payment = RoundMoney(Currency::FromExtended(payment.ToExtended() / 2.0L));
      }
      m_in.Payment = payment;
    }
  }
  row.Payment = row.Interest;
  row.CumPayments = row.Payment;
  row.CumPrincipal = row.Principal;
  row.CumInterest = row.Interest;
  row.CumExtra = 0.0;
}

FlexAmortSchedule::FirstPeriodInterest FlexAmortSchedule::StartFirstRow() {
  if (m_in.FirstPaymentDate > MaxDate()) {
    RaiseScheduleError(221);
  }
  Rows.emplace_back();
  FlexAmortRow& prev = Rows[0];
  FlexAmortRow& row = Rows[1];
  row.Date = m_in.FirstPaymentDate;
  row.BuiltDate1 = row.Date;
  row.BuiltDate2 = row.Date;
  row.Period = 1;
  row.PaymentNumber = 1;
  StampRow(row);
  row.Payment = m_in.Payment.ToDouble();
  row.PaymentIsFree = true;
  row.NoteRate = m_in.AnnualRate;
  row.AccrualRate = m_in.AnnualRate;
  row.RowPaymentPeriod = m_in.PaymentPeriod;
  row.RowCompounding = m_in.Compounding;
  const std::int32_t totalDays = m_in.FirstPaymentDate - m_in.OriginationDate;
  FirstPeriodInterest result;
  switch (m_firstPeriodKind) {
    case kLongFirst:
      row.Fraction = 1.0;
      row.Days = IsActualBasis() ? static_cast<std::int16_t>(totalDays - prev.Days) : NominalDays();
      break;
    case kShortFirst:
      if (m_in.ShortPeriodPaidHow != kShortNoReduction) {
        FlexAmortRow full = row;
        full.Fraction = 1.0;
        full.Days = NominalDays();
        if (IsActualBasis()) {
          const DayNumber start = m_dates.PreviousScheduleDate(m_in.PaymentPeriod, m_in.FirstPaymentDate,
                                                               m_in.WeekendAdjust, m_in.TwiceMonthlyDays);
          full.Days = static_cast<std::int16_t>(std::clamp(m_in.FirstPaymentDate - start, 0, 32767));
        }
        result.full = PeriodInterest(prev, full);
        result.hasFull = true;
      }
      row.Fraction = prev.Fraction;
      row.Days = static_cast<std::int16_t>(std::min(totalDays, 32767));
      result.period = ShortPeriodInterest(prev, row);
      return result;
    default:
      row.Fraction = prev.Fraction;
      prev.Fraction = 0.0;
      row.Days = static_cast<std::int16_t>(std::min(totalDays, 32767));
      break;
  }
  result.period = PeriodInterest(prev, row);
  return result;
}

void FlexAmortSchedule::BuildFirstPaymentRow() {
  const FirstPeriodInterest interest = StartFirstRow();
  FlexAmortRow& prev = Rows[0];
  FlexAmortRow& row = Rows[1];
  if (m_in.PointsPaidHow == kPointsWithFirst && m_pointsAmount > 0.0) {
    row.Interest = m_pointsAmount;
    row.Payment = Add(row.Payment, m_pointsAmount);
  }
  row.Interest = Add(row.Interest, interest.period);
  if (m_in.OddDaysPaidWhen == kOddWithFirst && m_oddInterest > 0.0) {
    row.Interest = Add(row.Interest, m_oddInterest);
    row.Payment = Add(row.Payment, m_oddInterest);
  }
  // The interest a short period saves; never negative (a short period
  // whose simple interest comes to more than a regular period's leaves the
  // payments as they are).
  const double saving = interest.hasFull ? std::max(Sub(interest.full, interest.period), 0.0) : 0.0;
  if (m_in.ShortPeriodPaidHow == kShortReduceFirst) {
    // Reduced by the interest that did not accrue, but never below nothing.
    row.Payment = std::max(Sub(row.Payment, saving), 0.0);
  } else if (m_in.ShortPeriodPaidHow == kShortReduceAll && saving > 0.0) {
    SpreadShortPeriodSaving(row, saving);
  }
  if (m_in.InterestOnlyPeriods > 0) {
    row.Payment = row.Interest;
  }
  ApplyPaymentRule(prev, row);
  FinishRow(prev, row);
}

void FlexAmortSchedule::SpreadShortPeriodSaving(FlexAmortRow& row, double saving) {
  // Only level payments carry a saving to spread: the other methods' first
  // payment follows its own (short) interest. Interest-only payments pay
  // just the interest in any case, and the optimizer's tries keep the
  // payment they try.
  const bool level = m_in.Method == kNormal || m_in.Method == kCanadian;
  const std::int32_t n = m_in.Term;
  if (!level || m_in.InterestOnlyPeriods > 0 || m_optimizing || n < 1) {
    return;
  }
  // The saving falls due on the first payment date; every payment is
  // lowered by the level payment that repays it over the schedule's
  // payments, the first paid on that date. The rows then pay what the loan
  // with its short first period needs, and the payment as entered or solved
  // stays the regular one, as under "Reduce First".
  const Extended i = m_in.AnnualRate > 0.0
                         ? m_rate.PeriodicRate(m_in.PaymentPeriod, m_in.Compounding, m_ordinaryBasis,
                                               static_cast<Extended>(m_in.AnnualRate) / 100.0L)
                         : 0.0L;
  const Currency spread =
      LoanEquation::PaymentInArrears(n, m_in.Method, static_cast<double>(i), Money(saving / (1.0L + i)));
  const Currency before = m_in.Payment;
  m_in.Payment = std::max(before - spread, Currency{});
  row.Payment = std::max(Add(row.Payment, (m_in.Payment - before).ToDouble()), 0.0);
}

void FlexAmortSchedule::BuildRows() {
  while (Rows.back().Period < m_in.Term && Rows.back().Balance > 0.0) {
    AppendPaymentRow(false);
    const std::size_t k = Rows.size() - 1;
    FlexAmortRow& prev = Rows[k - 1];
    FlexAmortRow& row = Rows[k];
    PriceBuiltRow(prev, row);
    FinishRow(prev, row);
  }
}

// ------------------------------------------------------------ last row ----

void FlexAmortSchedule::AdjustLastRow() {
  m_finalAdjustment = 0.0;
  m_finalBalance = LastBalance();
  if (Rows.size() < 2) {
    return;
  }
  const std::size_t k = Rows.size() - 1;
  const FlexAmortRow& prev = Rows[k - 1];
  FlexAmortRow& last = Rows[k];
  last.PeriodicRate = prev.PeriodicRate;
  last.DailyRate = prev.DailyRate;
  if (last.Extra != 0.0) {
    const double owed = Add(Add(prev.Balance, last.Interest), last.Advance);
    const double change = owed > last.Payment ? Sub(Sub(owed, last.Payment), last.Extra) : -last.Extra;
    last.Extra = Add(last.Extra, change);
    last.Principal = Add(last.Principal, change);
    last.CumPrincipal = Add(last.CumPrincipal, change);
    last.CumExtra = Add(last.CumExtra, change);
    last.Balance = Sub(last.Balance, change);
  }
  const double x = last.Balance;
  if (m_in.LastPeriodAdjust != 0 && std::fabs(x) >= 0.01) {
    if (x < 0.0 || m_in.LastPeriodAdjust != kReduceInterest || x > last.Interest) {
      last.Payment = Add(last.Payment, x);
      last.Principal = Add(last.Principal, x);
      last.CumPayments = Add(last.CumPayments, x);
      last.CumPrincipal = Add(last.CumPrincipal, x);
      m_finalAdjustment = x;
    } else {
      last.Interest = Sub(last.Interest, x);
      last.CumInterest = Sub(last.CumInterest, x);
      last.Principal = Add(last.Principal, x);
      last.CumPrincipal = Add(last.CumPrincipal, x);
      m_finalAdjustment = -x;
    }
    last.Balance = 0.0;
    UpdateNegAm(prev, last);
  }
}

void FlexAmortSchedule::RecordResults() {
  FlexAmortResults r;
  r.OddInterest = m_oddInterest;
  r.PointsAmount = m_pointsAmount;
  r.FinalAdjustment = m_finalAdjustment;
  r.FinalBalance = m_finalBalance;
  r.WholePeriods = m_wholePeriods;
  r.OddDays = m_oddDays;
  r.FirstPeriodKind = m_firstPeriodKind;
  r.FirstPeriodFraction = m_firstFraction;
  r.DaysToFirstPayment = m_in.FirstPaymentDate - m_in.OriginationDate;
  if (!Rows.empty()) {
    const FlexAmortRow& last = Rows.back();
    r.LastPeriod = last.Period;
    r.LastDate = last.Date;
    r.LastYear = last.Year;
    r.LastPayment = last.Payment;
    r.LastPrincipal = last.Principal;
    r.LastInterest = last.Interest;
    r.CumPayments = last.CumPayments;
    r.CumPrincipal = last.CumPrincipal;
    r.TotalInterest = last.CumInterest;
    r.LoanDays = last.Date - m_in.OriginationDate;
  }
  if (Rows.size() > 1) {
    r.FirstPayment = Rows[1].Payment;
  }
  m_results = r;
  m_totalInterest = r.TotalInterest;
}

// ------------------------------------------------------------- readers ----

double FlexAmortSchedule::LastBalance() const {
  return Rows.empty() ? 0.0 : Rows.back().Balance;
}

std::int32_t FlexAmortSchedule::LastPeriod() const {
  return Rows.empty() ? 0 : Rows.back().Period;
}

namespace {

const FlexAmortRow& RowAt(const std::vector<FlexAmortRow>& rows, int k, bool checkPeriod) {
  if (k < 0 || static_cast<std::size_t>(k) >= rows.size()) {
    RaiseScheduleError(214);
  }
  const FlexAmortRow& row = rows[static_cast<std::size_t>(k)];
  if (checkPeriod && row.Period != k) {
    RaiseScheduleError(225);
  }
  return row;
}

}  // namespace

double FlexAmortSchedule::InterestAt(int k) const {
  return RowAt(Rows, k, false).Interest;
}
double FlexAmortSchedule::PaymentAt(int k) const {
  return RowAt(Rows, k, false).Payment;
}
double FlexAmortSchedule::PrincipalAt(int k) const {
  return RowAt(Rows, k, false).Principal;
}
double FlexAmortSchedule::CumInterestAt(int k) const {
  return RowAt(Rows, k, true).CumInterest;
}
double FlexAmortSchedule::CumPaymentsAt(int k) const {
  return RowAt(Rows, k, true).CumPayments;
}
double FlexAmortSchedule::CumPrincipalAt(int k) const {
  return RowAt(Rows, k, true).CumPrincipal;
}

}  // namespace quandrel
