// Recalculation of edited rows and payment optimization.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "core/finance/rate_equation.h"
#include "core/loans/flex_amort_schedule.h"
#include "core/loans/flex_amortization_codes.h"
#include "core/loans/flex_amortization_money.h"
#include "core/loans/loan_equation.h"
#include "core/loans/schedule_exception.h"

namespace quandrel {

using namespace flexcodes;

using flexmoney::Money;

namespace {

constexpr int kMaxTries = 1000;

}  // namespace

// -------------------------------------------------------------- Recalc ----

void FlexAmortSchedule::Recalc(const RowList* rows) {
  RecalcRows(rows);
}

double FlexAmortSchedule::FirstRowCharges() const {
  double charges = 0.0;
  if (m_in.PointsPaidHow == 2 && m_pointsAmount > 0.0) {
    charges = flexmoney::Add(charges, m_pointsAmount);
  }
  if (m_in.OddDaysPaidWhen == 2 && m_oddInterest > 0.0) {
    charges = flexmoney::Add(charges, m_oddInterest);
  }
  return charges;
}

double FlexAmortSchedule::RecomputedPayment(const FlexAmortRow& prev, const FlexAmortRow& row,
                                            std::int32_t n) {
  if (n <= 0 || prev.Balance <= 0.0) {
    return row.Payment;
  }
  const Extended i =
      m_rate.PeriodicRateOnDate(m_in.PaymentPeriod, m_in.Compounding, row.Date, m_ordinaryBasis,
                                static_cast<Extended>(prev.NoteRate) / 100.0L);
  return LoanEquation::PaymentInArrears(n, kNormal, static_cast<double>(i), Money(prev.Balance)).ToDouble();
}

// Level payments: a payment marked free follows the carried payment, and is
// recomputed over the rest of the schedule after a rate change, an advance
// or (when asked) a skipped payment.
void FlexAmortSchedule::RecalcRowPayment(FlexAmortRow& prev, FlexAmortRow& row, bool isLast,
                                         double& carried) {
  const bool afterOrigination = prev.Period == 0;
  // The first payment keeps what it was built or edited with: it carries
  // the points, odd-days interest and short-period reduction of its own.
  if (afterOrigination && !isLast) {
    return;
  }
  if (((m_in.ForcePaymentCalc && row.PaymentIsFree) || m_in.RecalcPmtAfterZero) && !isLast) {
    const bool recompute =
        (row.PaymentIsFree && prev.RateChanged) || (!afterOrigination && prev.Advance > 0.0) ||
        (m_in.RecalcPmtAfterZero && !afterOrigination && prev.Payment < 0.0001 && row.Payment >= 0.0001);
    if (recompute) {
      const std::int32_t n = Rows.back().PaymentNumber - row.PaymentNumber + 1;
      row.Payment = RecomputedPayment(prev, row, n);
      carried = row.Payment;
    } else if (row.PaymentIsFree && carried > 0.0) {
      row.Payment = carried;
    }
  } else if (isLast && row.PaymentIsFree && carried > 0.0) {
    row.Payment = carried;
  }
}

void FlexAmortSchedule::RecalcRows(const RowList* rows) {
  if (rows == nullptr || rows->empty()) {
    RaiseScheduleError(229);
  }
  m_in = m_given;
  m_solved = m_given;
  SetUpRates();
  ApplyAccelerationAndBalloon();
  // The origination row is rebuilt only to classify the first period and
  // find the odd-days interest; the edited rows then replace it.
  m_optimizing = true;
  BuildOriginationRow();
  m_optimizing = false;
  m_principalPerPeriod = 0.0;
  Rows = *rows;

  double carried = Rows.size() < 3 ? m_in.Payment.ToDouble() : Rows[Rows.size() - 2].Payment;
  if (Rows.size() > 1 && Rows.back().PaymentIsFree) {
    Rows.back().Payment = carried;
  }
  const bool actual = IsActualBasis();
  for (std::size_t k = 1; k < Rows.size(); ++k) {
    const bool isLast = k + 1 == Rows.size();
    FlexAmortRow& prev = Rows[k - 1];
    FlexAmortRow& row = Rows[k];
    if (m_in.Acceleration == kPrepaidPrincipal && !isLast && (row.Extra < 0.01 || ExtraAlwaysPrepaid())) {
      row.Extra = Rows[k + 1].Principal;
    }
    row.RateChanged = row.NoteRate != prev.NoteRate;
    if (actual) {
      const std::int32_t days =
          k == 1 ? row.Date - m_in.OriginationDate - Rows[0].Days : row.Date - prev.Date;
      row.Days = static_cast<std::int16_t>(std::clamp(days, 0, 32767));
    } else if (k > 1) {
      row.Days = NominalDays();
    }
    row.RowPaymentPeriod = m_in.PaymentPeriod;
    row.RowCompounding = m_in.Compounding;
    row.NegAm = 0.0;
    row.Interest = k == 1 && m_firstPeriodKind == kShortFirst ? ShortPeriodInterest(prev, row)
                                                              : PeriodInterest(prev, row);
    if (k == 1) {
      // What the first payment carries besides its period's interest.
      row.Interest = flexmoney::Add(row.Interest, FirstRowCharges());
    }
    RecalcRowPayment(prev, row, isLast, carried);
    ApplyPaymentRule(prev, row);
    FinishRow(prev, row);
    if (row.Balance <= 0.0 || row.Period >= m_in.Term) {
      Rows.resize(k + 1);
      break;
    }
    if (isLast && row.Payment != carried) {
      const FlexAmortRow from = row;
      if (AppendPaymentRow(true)) {
        FlexAmortRow& added = Rows.back();
        added.Payment = from.Payment;
        added.PaymentIsFree = from.PaymentIsFree;
        added.NoteRate = from.NoteRate;
        added.AccrualRate = from.AccrualRate;
      }
    }
  }
  RecalcFinish();
  AdjustLastRow();
  RecordResults();
}

// ------------------------------------------------------------ optimizer ----

void FlexAmortSchedule::OptimizePayment() {
  if (Rows.empty()) {
    RaiseScheduleError(229);
  }
  struct OptimizingFlag {
    bool& flag;
    explicit OptimizingFlag(bool& f) : flag(f) { flag = true; }
    ~OptimizingFlag() { flag = false; }
    OptimizingFlag(const OptimizingFlag&) = delete;
    OptimizingFlag& operator=(const OptimizingFlag&) = delete;
  } optimizing(m_optimizing);

  // Steps of 100, 10, 1, 0.10 and 0.01 on the money scale.
  constexpr std::array<std::int64_t, 5> kSteps = {1000000, 100000, 10000, 1000, 100};
  Currency payment = m_in.Payment;
  auto build = [this](Currency p) {
    m_in.Payment = p;
    BuildAll();
  };
  auto reachesTerm = [this] { return Rows.back().Period >= m_in.Term; };

  for (std::size_t s = 0; s < kSteps.size(); ++s) {
    const Currency step = Currency::FromUnits(kSteps[s]);
    // Underpaid: raise the payment until the last balance is no longer
    // positive. Overpaid (or paid off early): lower it until it is.
    const bool up = LastBalance() > 0.0;
    bool settled = false;
    for (int tries = 0; tries < kMaxTries && !settled; ++tries) {
      const Currency before = payment;
      const double beforeBalance = LastBalance();
      const bool beforeReached = reachesTerm();
      payment = up ? payment + step : payment - step;
      if (payment.Units() <= 0) {
        payment = before;
        build(payment);
        settled = true;
        break;
      }
      build(payment);
      const double balance = LastBalance();
      if (up) {
        if (!reachesTerm()) {
          // Paid off before the term: one step too far.
          payment = before;
          build(payment);
          settled = true;
        } else if (balance <= 0.0) {
          if (std::fabs(balance) > std::fabs(beforeBalance)) {
            payment = before;
            build(payment);
          }
          settled = true;
        }
      } else if (balance > 0.0) {
        if (beforeReached && std::fabs(balance) > std::fabs(beforeBalance)) {
          payment = before;
          build(payment);
        }
        settled = true;
      }
    }
    if (!settled && s + 1 == kSteps.size()) {
      RaiseScheduleError(236);
    }
  }
  // A last payment that would have to grow by more than a cent: one cent
  // more on every payment instead, once.
  if (m_in.LastPeriodAdjust != 0) {
    const double x = LastBalance();
    const bool reducesInterest = m_in.LastPeriodAdjust == kReduceInterest && x <= Rows.back().Interest;
    if (x > 0.01 && !reducesInterest) {
      payment = payment + Currency::FromUnits(100);
      build(payment);
    }
  }
  m_finalBalance = LastBalance();
  m_solved.Payment = m_in.Acceleration == 1 ? payment * 2 : payment;
}

}  // namespace quandrel
