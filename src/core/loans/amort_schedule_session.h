#pragma once

// AmortScheduleSession: what the Amortization Schedule window keeps between
// one Calc and the next, as rules of the loan rather than of the window:
// - whether a schedule of the page's inputs stands (calculated, recalculated
//   or loaded, and no input, choice or loan setting changed since); what
//   needs one is refused with "Loan is not calculated." (schedule error 247)
//   while none does;
// - the two questions asked while Force Calculation is off, each at most
//   once until Force Calculation is turned off again. Before a Calc the
//   question is asked only when amount, initial periods, rate and payment are
//   all above 0: with no input left at 0 the values would be used as they
//   are. Before a Recalc it is asked whatever the page holds. Yes turns Force
//   Calculation on.
// The window asks the question the session names and records the answer
// through it.

#include <string_view>

#include "core/calculator/calculation_record.h"

namespace quandrel {

enum class AmortQuestion { BeforeCalc, BeforeRecalc };

class AmortScheduleSession {
 public:
  // The question's text, as the Yes/No warning shows it.
  static std::string_view QuestionText(AmortQuestion question);

  // True when the question is to be asked now, for the page and settings as
  // they are.
  bool ShouldAsk(AmortQuestion question, const CalculationRecord& page,
                 const CalculationRecord& settings) const;
  // The user's answer: the question counts as asked; Yes turns Force
  // Calculation on in the settings.
  void Answer(AmortQuestion question, bool yes, CalculationRecord& settings);
  // Force Calculation turned on or off by hand: off asks both questions again.
  void ForceCalculationSet(bool on);

  // A schedule of the page's inputs stands (true after a Calc, Recalc, Load
  // or Undo that left rows) or no longer does (an input changed, Reset, a
  // failed Calc).
  void SetScheduleStands(bool stands) { m_scheduleStands = stands; }
  bool ScheduleStands() const { return m_scheduleStands; }
  // Schedule error 247 "Loan is not calculated." while no schedule stands.
  void RequireSchedule() const;

 private:
  bool m_scheduleStands = false;
  bool m_calcAsked = false;
  bool m_recalcAsked = false;
};

}  // namespace quandrel
