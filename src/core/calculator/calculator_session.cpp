/*
 * Runs a calculator window's settings steps through one model and settings store, apart from the
 * window's widgets. OpenPlace must come first: it sets the instance that PositionKey and the
 * caption depend on. OpenRecord loads the options, then fills the calculation by the opening rule.
 * Close saves the last calculation, page and position as the options and flags require.
 */
#include "core/calculator/calculator_session.h"

namespace quandrel {

CalculatorSession::CalculatorSession(SettingsStore& settings, CalculatorModel& model, int pageCount)
    : m_settings(settings), m_model(model), m_pageCount(pageCount) {}

std::string CalculatorSession::PositionKey() const {
  return SettingsStore::WindowKeyName(m_model.Definition().title, m_instance);
}

WindowPlace CalculatorSession::OpenPlace(int instance, WindowPlace present, bool restorePosition) {
  m_instance = instance;
  // Instance 2 of a calculator titled "Loan" gets the caption "Loan 2".
  m_caption = std::string(m_model.Definition().title) + ' ' + std::to_string(instance);
  m_model.SetTitle(m_caption);

  // The page starts at 0 and changes only for a calculator with a page setting.
  WindowPlace place{present.left, present.top, 0};
  if (restorePosition) {
    m_settings.SetCurrentKey(PositionKey());
    const WindowPosition at = m_settings.RestorePosition({present.left, present.top});
    place.left = at.Left;
    place.top = at.Top;
  }
  if (const auto setting = m_model.Definition().pageSetting) {
    const std::int32_t stored = m_settings.Integer(*setting);
    // A stored page outside 0 to pageCount-1 falls back to the first page. With three pages, 5 or
    // -1 give 0.
    place.page = stored >= 0 && stored < m_pageCount ? stored : 0;
  }
  m_model.SetActivePage(place.page);
  return place;
}

void CalculatorSession::OpenRecord(const CalculationRecord* lastCalculatedElsewhere) {
  m_model.LoadOptions();
  m_model.ApplyOpeningRule(lastCalculatedElsewhere);
}

void CalculatorSession::EnterOptions() {
  m_model.LoadOptions();
}

void CalculatorSession::LeaveOptions() {
  m_model.SaveOptions();
}

void CalculatorSession::Close(WindowPlace at, bool savePosition) {
  // The last calculation is written only when the window is set to open with it.
  if (m_model.Options.openWith == OpenWith::LastEntered) {
    m_model.SaveLastCalculation();  // the record as last taken from the page
  }
  if (const auto setting = m_model.Definition().pageSetting) {
    m_settings.SetInteger(*setting, at.page);
  }
  if (savePosition) {
    m_settings.SetCurrentKey(PositionKey());
    m_settings.SavePosition({at.left, at.top});
  }
}

}  // namespace quandrel
