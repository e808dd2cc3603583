#pragma once

// The flexible amortization engine as it was before its row work was made
// cheaper (a copy in namespace quandrel::reference, on the same row, input
// and result records): the comparison tests hold FlexAmortSchedule to its rows.

// The flexible amortization engine: the dated schedule of the Amortization
// Schedule window. One row for the loan's origination and one per payment,
// under the loan conventions the settings choose (rate basis, odd first
// periods, points, balloon, interest-only start, negative amortization, the
// US Rule, half-monthly acceleration, payment optimization).
//
// Generate solves the loan's one unknown (amount, term, rate or payment) and
// then builds the rows; Recalc recomputes a schedule whose rows were edited.
//
// Class tree, one class per amortizing method:
//   FlexAmortSchedule          inputs, first period, origination row, interest
//                          and payment rules, optimizer, readers
//   NormalAmortSchedule        level payments ("Normal")
//   CanadianAmortSchedule      level payments, semiannual compounding and
//                          monthly payments required
//   InterestOnlyAmortSchedule       interest only, the principal with the last payment
//   FixedPrincipalAmortSchedule       the same principal every period
//   NoInterestAmortSchedule         fixed principal without interest
//   Rule78AmortSchedule       the finance charge split by the Rule of 78
//
// Money inputs are Currency; the row fields are reals holding whole cents
// (the stored row layout keeps them as doubles). Rates are in percent.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/foundation/date_math.h"
#include "core/foundation/global_types.h"
#include "core/loans/amort_schedule_base.h"
#include "core/loans/canadian_amort_schedule.h"
#include "core/loans/fixed_principal_amort_schedule.h"
#include "core/loans/flex_amort_schedule.h"
#include "core/loans/interest_only_amort_schedule.h"
#include "core/loans/no_interest_amort_schedule.h"
#include "core/loans/normal_amort_schedule.h"
#include "core/loans/rule78_amort_schedule.h"

namespace quandrel::reference {

using quandrel::FlexAmortInputs;
using quandrel::FlexAmortResults;
using quandrel::FlexAmortRow;

class FlexAmortSchedule : public AmortScheduleBase<FlexAmortRow> {
 public:
  // Codes of the amortizing methods.
  static constexpr int kNormal = 0;
  static constexpr int kCanadian = 1;
  static constexpr int kFixedPrincipal = 2;
  static constexpr int kInterestOnly = 3;
  static constexpr int kNoInterest = 4;
  static constexpr int kRules78 = 5;
  // First-period kinds.
  static constexpr int kShortFirst = 0;
  static constexpr int kRegularFirst = 1;
  static constexpr int kLongFirst = 2;

  FlexAmortSchedule();
  ~FlexAmortSchedule() override;
  FlexAmortSchedule(const FlexAmortSchedule&) = delete;
  FlexAmortSchedule& operator=(const FlexAmortSchedule&) = delete;

  // The schedule class for an amortizing method (215 for an unknown code).
  static std::unique_ptr<FlexAmortSchedule> Create(int method);
  // The amortizing method this class builds; SetInputs keeps it as the
  // inputs' Method whatever code they carry.
  virtual int MethodCode() const = 0;

  // Stores the inputs after checking them; a failed call keeps the previous
  // ones. 218 first payment before origination; 504 US Rule with compounding
  // more often than payments; our codes 239 (a term
  // or period count beyond 32767), 240 (a rate or amount that is not a
  // number or too large), 241 (negative amounts, rates or counts), 242 (a
  // payment period, compounding or basis outside its list), 243 (a date that
  // is not a valid day), 244 (another setting outside its list).
  virtual void SetInputs(const FlexAmortInputs& inputs);

  // Solves the unknown, builds every row, optimizes the payment when asked
  // and settles the last row.
  void Generate() override;
  // Replaces the rows by a copy of the edited list (nullptr raises 229) and
  // recomputes them.
  virtual void Recalc(const RowList* rows);

  void AdjustLastRow() override;
  // Rows 2 onward, from the last row present: until the row whose Period
  // is the term, or a balance that is not above 0.
  void BuildRows() override;
  virtual void BuildOriginationRow();
  virtual void BuildFirstPaymentRow();

  double LastBalance() const override;
  std::int32_t LastPeriod() const override;

  // Readers by row index (214 outside the rows; the cumulative ones also 225
  // when the row's Period is not k).
  double InterestAt(int k) const override;
  double PaymentAt(int k) const override;
  double PrincipalAt(int k) const override;
  double CumInterestAt(int k) const override;
  double CumPaymentsAt(int k) const override;
  double CumPrincipalAt(int k) const override;

  // The interest that accrues on prev's balance over a period ending on
  // `date`, `days` days and `fraction` of a payment period long, by the
  // schedule's interest rule. prev keeps the rates it used, as in a build.
  double InterestForPeriod(FlexAmortRow& prev, DayNumber date, std::int32_t days, double fraction);

  // The inputs as last solved: Amount, Term, AnnualRate, Payment, the balloon
  // and Unknown hold the solved values. Term and Payment are those of the
  // loan as entered (before a balloon or half-monthly acceleration reshapes
  // the build); with Optimize Payments the Payment is the optimized one.
  const FlexAmortInputs& Inputs() const { return m_solved; }
  int Unknown() const { return m_solved.Unknown; }
  const FlexAmortResults& Results() const { return m_results; }
  // The fixed principal of the Fixed Principal and No Interest methods.
  double PrincipalPerPeriod() const { return m_principalPerPeriod; }
  bool Optimizing() const { return m_optimizing; }

  // The latest date a row may have: 1 January 2079.
  static DayNumber MaxDate();

 protected:
  // How a Recalc prices a row's payment; each method supplies its own.
  // `carried` is the payment carried from row to row.
  virtual void RecalcRowPayment(FlexAmortRow& prev, FlexAmortRow& row, bool isLast, double& carried);
  // Runs after the rows were recomputed, before the last row is settled.
  virtual void RecalcFinish() {}
  // "Prepaid Principal": true when the next row's principal replaces an
  // extra payment already entered (No Interest), not only a missing one.
  virtual bool ExtraAlwaysPrepaid() const { return false; }

  // Row 1 with its date, label, rates, Fraction and Days and the interest
  // of its period; for a short first period also the interest a full
  // period would have had (when the short period is paid reduced).
  struct FirstPeriodInterest {
    double period = 0;
    double full = 0;
    bool hasFull = false;
  };
  FirstPeriodInterest StartFirstRow();

  // ---- shared steps of the builds ----
  void SolveUnknown();
  void SolveBalloonLoan();
  void SolveLevelLoan();
  // The annual rate, as a fraction, whose periodic rate is r.
  Extended AnnualRateOf(Extended r) const;
  void ApplyAccelerationAndBalloon();
  // Payment and interest of a row that BuildRows appended (dated, rates
  // set); BuildRows then settles its balance and totals.
  virtual void PriceBuiltRow(FlexAmortRow& prev, FlexAmortRow& row) = 0;
  // Origination, first payment and (Term > 1) the rest, into the same storage.
  void BuildAll();
  void OptimizePayment();
  void RecordResults();
  // The first period: kind, whole periods, odd days; Fraction and Days of row 0.
  void ClassifyFirstPeriod(FlexAmortRow& row0);
  void SetUpDates();
  // Dates, OrdinaryBasis, the periodic rate and the points of the inputs.
  void SetUpRates();
  bool IsActualBasis() const;
  std::int16_t NominalDays() const;
  DayNumber NextPaymentDate(DayNumber date);
  void StampRow(FlexAmortRow& row) const;
  // A new payment row after the last one: period, date, year, label, days,
  // rates. Its date past MaxDate raises 221 (or, with `dropPastMax`, adds
  // nothing and returns false).
  bool AppendPaymentRow(bool dropPastMax);
  // The periodic rate (the daily rate for the Actual bases) of an annual
  // rate in percent on a date, remembered for the next row with the same
  // rate and year.
  Extended RowRate(DayNumber date, double annualPercent);
  // The interest rule for `row` over prev's balance; prev keeps its rates.
  double PeriodInterest(FlexAmortRow& prev, const FlexAmortRow& row);
  // The balance that bears interest after prev: under the US Rule without
  // the interest left unpaid.
  Extended InterestBearingBalance(const FlexAmortRow& prev) const;
  // The odd-days interest on `balance` by an odd-days calculation code:
  // `fraction` of a period for "Prorated", `days` days for the others.
  double OddDaysInterest(int calc, Extended balance, double annualPercent, double fraction, Extended days);
  // The interest of a short first period (row 1 over row 0) by the short
  // period calculation: the interest rule for "Prorated" and on the Actual
  // bases, simple interest of the row's days over a 360- or 365-day year
  // otherwise.
  double ShortPeriodInterest(FlexAmortRow& prev, const FlexAmortRow& row);
  // "Reduce All": every payment lowered so that together they give back
  // the `saving` of a short first period; row 1 (its payment already set)
  // follows.
  void SpreadShortPeriodSaving(FlexAmortRow& row, double saving);
  // The payment rule after the interest: interest-only payments, NegAm and
  // UnpaidInterest.
  void ApplyPaymentRule(const FlexAmortRow& prev, FlexAmortRow& row) const;
  // NegAm and UnpaidInterest from the row's interest and what it pays.
  static void UpdateNegAm(const FlexAmortRow& prev, FlexAmortRow& row);
  // Balance, Principal and the running totals from prev.
  static void FinishRow(const FlexAmortRow& prev, FlexAmortRow& row);
  // The level payment over n periods from prev's balance at prev's note rate.
  double RecomputedPayment(const FlexAmortRow& prev, const FlexAmortRow& row, std::int32_t n);
  // Shared body of Recalc.
  void RecalcRows(const RowList* rows);
  // Points and odd-days interest paid with the first payment.
  double FirstRowCharges() const;
  double FixedPrincipal() const;

  // ---- working values of a build ----
  FlexAmortInputs m_given;   // inputs as set
  FlexAmortInputs m_in;      // inputs as the build uses them
  FlexAmortInputs m_solved;  // inputs with the solved unknown
  FlexAmortResults m_results;
  DateMath m_dates;
  Extended m_periodicRate = 0;  // per payment period, OrdinaryBasis
  int m_ordinaryBasis = 0;
  double m_pointsAmount = 0;
  double m_oddInterest = 0;
  int m_firstPeriodKind = kRegularFirst;
  std::int32_t m_wholePeriods = 0;
  std::int32_t m_oddDays = 0;
  double m_firstFraction = 0;
  double m_finalBalance = 0;
  double m_totalInterest = 0;
  double m_finalAdjustment = 0;
  double m_principalPerPeriod = 0;
  bool m_optimizing = false;
  struct RateCache {
    bool valid = false;
    double annualPercent = 0;
    int paymentPeriod = 0, compounding = 0, basis = 0, yearDays = 0;
    Extended rate = 0;
  } m_rateCache;
};

class NormalAmortSchedule : public FlexAmortSchedule {
 public:
  int MethodCode() const override { return kNormal; }
  void Recalc(const RowList* rows) override;

 protected:
  void PriceBuiltRow(FlexAmortRow& prev, FlexAmortRow& row) override;
};

class CanadianAmortSchedule : public NormalAmortSchedule {
 public:
  int MethodCode() const override { return kCanadian; }
  // Requires semiannual compounding (202) and monthly payments (203) first.
  void SetInputs(const FlexAmortInputs& inputs) override;
};

class InterestOnlyAmortSchedule : public FlexAmortSchedule {
 public:
  int MethodCode() const override { return kInterestOnly; }
  void BuildFirstPaymentRow() override;
  void BuildRows() override;
  void Recalc(const RowList* rows) override;

 protected:
  void PriceBuiltRow(FlexAmortRow& prev, FlexAmortRow& row) override;
  void RecalcRowPayment(FlexAmortRow& prev, FlexAmortRow& row, bool isLast, double& carried) override;
  void RecalcFinish() override;
  // Clears the last row's extra payment and adds a positive remaining
  // balance to its payment.
  void SettleLastRow();
};

class FixedPrincipalAmortSchedule : public FlexAmortSchedule {
 public:
  int MethodCode() const override { return kFixedPrincipal; }
  void BuildFirstPaymentRow() override;
  void Recalc(const RowList* rows) override;

 protected:
  void PriceBuiltRow(FlexAmortRow& prev, FlexAmortRow& row) override;
  void RecalcRowPayment(FlexAmortRow& prev, FlexAmortRow& row, bool isLast, double& carried) override;
};

class NoInterestAmortSchedule : public FixedPrincipalAmortSchedule {
 public:
  int MethodCode() const override { return kNoInterest; }
  void BuildOriginationRow() override;
  void BuildFirstPaymentRow() override;
  void Recalc(const RowList* rows) override;

 protected:
  void PriceBuiltRow(FlexAmortRow& prev, FlexAmortRow& row) override;
  void RecalcRowPayment(FlexAmortRow& prev, FlexAmortRow& row, bool isLast, double& carried) override;
  bool ExtraAlwaysPrepaid() const override { return true; }
};

class Rule78AmortSchedule : public FlexAmortSchedule {
 public:
  int MethodCode() const override { return kRules78; }
  // Also requires the "Ordinary" basis (223) and compounding equal to the
  // payment period (224).
  void SetInputs(const FlexAmortInputs& inputs) override;
  void BuildFirstPaymentRow() override;
  // A Rule of 78 loan cannot be recalculated: 237 after copying the rows.
  void Recalc(const RowList* rows) override;

 private:
  // Row k's share of the finance charge, in cents.
  double Rule78Interest(std::int32_t k) const;

 protected:
  void PriceBuiltRow(FlexAmortRow& prev, FlexAmortRow& row) override;
};

}  // namespace quandrel::reference
