/*
 * Builds one run's services from the chosen locale and an optional fixed today, and restores the
 * weekday names when the run ends.
 */
#include "cli/cli_session.h"

namespace quandrel {

Session::Session(const LocaleFacts& facts, std::optional<DayNumber> today)
    : m_facts(facts), m_masks(m_facts), m_services{m_settings, m_masks, m_facts} {
  if (today) {
    m_today.emplace(*today);
  }
  ApplyWeekdayNames(m_facts);
}

Session::~Session() {
  ResetWeekdayNames();
}

}  // namespace quandrel
