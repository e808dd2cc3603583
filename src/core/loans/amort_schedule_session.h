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
// - Undo's record: the page and loan settings of the last Calc, Recalc or
//   Load (a year ending or preference changed since is kept in it);
// - when Recalc can run (a schedule stands that the Rule of 78 did not
//   build), what Open does first, and the save of a loan file.
// The window asks the question the session names and records the answer
// through it.

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/calculator/calculation_record.h"

namespace quandrel {

enum class AmortQuestion { BeforeCalc, BeforeRecalc };

// What Open does before its file dialog.
enum class AmortOpenStep {
  Refuse,     // the database save mode of older versions (Quick Save & Load off)
  OfferSave,  // a schedule stands: ask whether to save it first
  Choose,     // straight to the dialog
};

class AmortModel;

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
  // Recalc recomputes a schedule that stands, unless the Rule of 78 built it.
  bool RecalcAllowed(const AmortModel& loan) const;

  // Undo's record: Remember takes the page and settings as calculated or
  // loaded; Restore puts them back (nothing before the first Remember).
  void Remember(const CalculationRecord& page, const CalculationRecord& settings);
  void Restore(CalculationRecord& page, CalculationRecord& settings) const;
  // A preference changed by hand (a flag of the Preferences menu, the year
  // ending) holds for Undo's record too; Force Calculation turned off asks
  // both questions again.
  void FlagSet(std::string_view id, bool on);
  void YearEndingSet(int month);

  // Open: refused while Quick Save & Load is off, with the text of
  // OpenRefusedText; otherwise the question SaveFirstQuestion while a
  // schedule stands.
  AmortOpenStep BeforeOpen(const CalculationRecord& settings) const;
  static std::string_view OpenRefusedText();
  static std::string_view SaveFirstQuestion();
  // Writes the loan's file whole or not at all; a failure is schedule error
  // 257 "This loan was not saved." followed by CR CR and the reason.
  static void SaveLoan(const AmortModel& loan, const std::filesystem::path& path);

 private:
  bool m_scheduleStands = false;
  std::optional<CalculationRecord> m_calculatedPage;
  std::optional<CalculationRecord> m_calculatedSettings;
  bool m_calcAsked = false;
  bool m_recalcAsked = false;
};

}  // namespace quandrel
