#pragma once

// The services of one run: settings in memory with nothing read from or
// written to the user's store, fixed system facts, the chosen locale's facts
// and masks (its weekday names in effect) and, when the run fixes it, the
// date that stands for today. Everything is undone when the session ends.

#include <optional>

#include "core/calculator/calculator_model.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/global_types.h"
#include "core/foundation/locale_facts.h"
#include "core/foundation/masks.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/settings_store.h"
#include "core/foundation/system_facts.h"

namespace quandrel {

class Session {
 public:
  Session(const LocaleFacts& facts, std::optional<DayNumber> today);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const ModelServices& Services() const { return m_services; }
  SettingsStore& Settings() { return m_settings; }

 private:
  std::optional<FixedTodayScope> m_today;
  MemorySettingsBackend m_backend;
  FixedSystemFacts m_system{"", "", {}};
  SettingsStore m_settings{m_backend, m_system};
  LocaleFacts m_facts;
  FieldMasks m_masks;
  ModelServices m_services;
};

}  // namespace quandrel
