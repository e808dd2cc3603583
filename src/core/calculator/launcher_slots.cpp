/*
 * Keeps, per calculator name, two window slots and the record that calculated last. An entry is
 * created on the first Occupy or SetLastCalculated and is never erased, so a calculator whose
 * windows have all closed keeps an entry with empty slots. Instances 1 and 2 map to slots 0 and 1
 * through SlotIndex, which throws for any other number, so every public method that takes an
 * instance rejects a bad one before touching the map.
 */
#include "core/calculator/launcher_slots.h"

#include <stdexcept>

namespace quandrel {
namespace {

// Instance 2 gives slot 1; 0 or 3 throws rather than indexing outside the array.
std::size_t SlotIndex(int instance) {
  if (instance < 1 || instance > kInstancesPerCalculator) {
    throw std::logic_error("A calculator window's instance is 1 or 2.");
  }
  return static_cast<std::size_t>(instance - 1);
}

}  // namespace

const LauncherSlots::Entry* LauncherSlots::Find(std::string_view calculator) const {
  const auto found = m_entries.find(calculator);
  return found == m_entries.end() ? nullptr : &found->second;
}

std::optional<int> LauncherSlots::FirstFreeInstance(std::string_view calculator) const {
  const Entry* entry = Find(calculator);
  for (int instance = 1; instance <= kInstancesPerCalculator; ++instance) {
    // A calculator with no entry has both slots free, so 1 is returned; with slot 0 taken and slot
    // 1 free, 2 is returned.
    if (entry == nullptr || entry->windows[SlotIndex(instance)] == nullptr) {
      return instance;
    }
  }
  return std::nullopt;
}

void LauncherSlots::Occupy(std::string_view calculator, int instance, Window window) {
  // The instance is checked before the window, so a bad instance reports its own error even when
  // the window is also null.
  const std::size_t slot = SlotIndex(instance);
  if (window == nullptr) {
    throw std::logic_error("No window to put in the launcher's slot.");
  }
  // try_emplace creates the entry under a copy of the name on first use and leaves an existing
  // entry as it is.
  Entry& entry = m_entries.try_emplace(std::string(calculator)).first->second;
  if (entry.windows[slot] != nullptr) {
    throw std::logic_error("The launcher's slot is taken.");
  }
  entry.windows[slot] = window;
}

void LauncherSlots::Release(std::string_view calculator, int instance) {
  const std::size_t slot = SlotIndex(instance);
  const auto found = m_entries.find(calculator);
  if (found != m_entries.end()) {
    found->second.windows[slot] = nullptr;
  }
}

LauncherSlots::Window LauncherSlots::At(std::string_view calculator, int instance) const {
  const std::size_t slot = SlotIndex(instance);
  const Entry* entry = Find(calculator);
  return entry == nullptr ? nullptr : entry->windows[slot];
}

int LauncherSlots::OpenCount(std::string_view calculator) const {
  const Entry* entry = Find(calculator);
  int count = 0;
  if (entry != nullptr) {
    for (Window window : entry->windows) {
      count += window != nullptr ? 1 : 0;
    }
  }
  return count;
}

const CalculationRecord* LauncherSlots::LastCalculated(std::string_view calculator) const {
  const Entry* entry = Find(calculator);
  return entry == nullptr ? nullptr : entry->lastCalculated;
}

void LauncherSlots::SetLastCalculated(std::string_view calculator, const CalculationRecord* record) {
  // Creates the entry when needed; only the pointer is kept, so the record must outlive its place
  // here or be cleared.
  m_entries.try_emplace(std::string(calculator)).first->second.lastCalculated = record;
}

void LauncherSlots::ClearLastCalculated(std::string_view calculator, const CalculationRecord* record) {
  const auto found = m_entries.find(calculator);
  // Comparing pointers stops a closing window from clearing a record the other window set after
  // it.
  if (found != m_entries.end() && found->second.lastCalculated == record) {
    found->second.lastCalculated = nullptr;
  }
}

}  // namespace quandrel
