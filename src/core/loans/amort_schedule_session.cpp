/*
 * Keeps what the Amortization Schedule window needs between calculations: whether a schedule
 * stands, two questions asked once while Force Calculation is off, and copies of the last
 * calculated page and settings for Undo. ShouldAsk decides whether to ask, and Answer records the
 * reply and on Yes turns Force Calculation on. Turning Force Calculation off, through FlagSet or
 * ForceCalculationSet, asks both questions again. Remember stores the copies, FlagSet and
 * YearEndingSet keep later preference changes in them, and Restore writes them back. SaveLoan
 * turns any std::exception from the write into schedule error 257.
 */
#include "core/loans/amort_schedule_session.h"

#include <exception>
#include <string>

#include "core/loans/amort_model.h"
#include "core/loans/amort_period_edit.h"
#include "core/loans/amort_settings_model.h"
#include "core/loans/flex_amort_schedule.h"
#include "core/loans/schedule_exception.h"

namespace quandrel {
namespace {

namespace f = amort_field;
namespace s = amort_setting;

constexpr std::string_view kCalcQuestion =
    "'Force Calculation' is not checked.\r\rThe values entered will be used as they are,\rrather than "
    "calculating the last unknown input again.\r\rDo you want the last unknown input to be recalculated?";
constexpr std::string_view kRecalcQuestion =
    "'Force Calculation' is not checked.\r\rPayments will not be recalculated due to\rinterest rate changes "
    "or skipped payments.\r\rDo you want interest rate changes to cause payments to be recalculated?";

// A loan file that could not be written.
constexpr int kNotSaved = 257;
constexpr std::string_view kNotSavedText = "This loan was not saved.";

// No input left at 0: nothing for the Calc to solve unless it is forced.
bool NoUnknownLeft(const CalculationRecord& page) {
  // Each input must be strictly above 0; amount 100000, 360 periods, rate 6 and payment 0 gives
  // false, so nothing is asked before the Calc because the payment is still left to solve.
  return page.Real(f::Amount) > 0 && page.Integer(f::InitialPeriods) > 0 && page.Real(f::AnnualRate) > 0 &&
         page.Real(f::Payment) > 0;
}

}  // namespace

std::string_view AmortScheduleSession::QuestionText(AmortQuestion question) {
  return question == AmortQuestion::BeforeCalc ? kCalcQuestion : kRecalcQuestion;
}

bool AmortScheduleSession::ShouldAsk(AmortQuestion question, const CalculationRecord& page,
                                     const CalculationRecord& settings) const {
  // With Force Calculation on, neither question is asked, whatever was asked before.
  if (SettingFlag(settings, s::ForcePaymentCalc)) {
    return false;
  }
  if (question == AmortQuestion::BeforeCalc) {
    return !m_calcAsked && NoUnknownLeft(page);
  }
  // Before a Recalc the page is not looked at, only whether the question was asked already.
  return !m_recalcAsked;
}

void AmortScheduleSession::Answer(AmortQuestion question, bool yes, CalculationRecord& settings) {
  (question == AmortQuestion::BeforeCalc ? m_calcAsked : m_recalcAsked) = true;
  if (yes) {
    SetSettingFlag(settings, s::ForcePaymentCalc, true);
  }
}

void AmortScheduleSession::ForceCalculationSet(bool on) {
  if (!on) {
    // Turning Force Calculation on leaves both flags as they are.
    m_calcAsked = m_recalcAsked = false;
  }
}

void AmortScheduleSession::RequireSchedule() const {
  if (!m_scheduleStands) {
    RaiseAmortEditError(amorteditcode::NotCalculated);
  }
}

bool AmortScheduleSession::RecalcAllowed(const AmortModel& loan) const {
  // Also false while no schedule stands, so a Rule of 78 check alone is not enough to allow
  // Recalc.
  return m_scheduleStands && loan.MethodUsed() != FlexAmortSchedule::kRules78;
}

void AmortScheduleSession::Remember(const CalculationRecord& page, const CalculationRecord& settings) {
  m_calculatedPage = page;
  m_calculatedSettings = settings;
}

void AmortScheduleSession::Restore(CalculationRecord& page, CalculationRecord& settings) const {
  // Each copy is restored on its own; before the first Remember both are empty and page and
  // settings are left untouched.
  if (m_calculatedPage) {
    page = *m_calculatedPage;
  }
  if (m_calculatedSettings) {
    settings = *m_calculatedSettings;
  }
}

void AmortScheduleSession::FlagSet(std::string_view id, bool on) {
  // The change goes into Undo's copy too, so a later Restore does not bring back the old value.
  if (m_calculatedSettings) {
    SetSettingFlag(*m_calculatedSettings, id, on);
  }
  // The Force Calculation flag also updates the question state; turning it off asks both questions
  // again.
  if (id == s::ForcePaymentCalc) {
    ForceCalculationSet(on);
  }
}

void AmortScheduleSession::YearEndingSet(int month) {
  if (m_calculatedSettings) {
    m_calculatedSettings->SetInteger(s::YearEnding, month);
  }
}

AmortOpenStep AmortScheduleSession::BeforeOpen(const CalculationRecord& settings) const {
  // Quick Save & Load is checked first, so Open is refused even when no schedule stands.
  if (!SettingFlag(settings, s::QuickSaveLoad)) {
    return AmortOpenStep::Refuse;
  }
  return m_scheduleStands ? AmortOpenStep::OfferSave : AmortOpenStep::Choose;
}

std::string_view AmortScheduleSession::OpenRefusedText() {
  return "This save mode is no longer supported.";
}

std::string_view AmortScheduleSession::SaveFirstQuestion() {
  return "There is an active unsaved loan.\r\rDo you want to save it?\r\r";
}

void AmortScheduleSession::SaveLoan(const AmortModel& loan, const std::filesystem::path& path) {
  try {
    loan.SaveToFile(path);
  } catch (const std::exception& error) {
    // The reason from the failed write follows the fixed text after CR CR; exceptions not derived
    // from std::exception pass through unchanged.
    throw EScheduleException(kNotSaved, std::string(kNotSavedText) + "\r\r" + error.what());
  }
}

}  // namespace quandrel
