/*
 * Launches calculator windows by title from registered factories, each in the first free instance
 * slot reported by LauncherSlots, and keeps a list of the windows it opened. Register stores a
 * factory and creates the calculator's settings keys, and Launch then looks that factory up.
 * Launch takes a slot, builds the window, forwards its signals and opens it. If opening fails, it
 * gives the slot back and deletes the window. The list holds QPointers, so a deleted window drops
 * out of OpenWindows.
 */
#include "gui/shell/calculator_launcher.h"

#include "gui/platform/message_boxes.h"

namespace quandrel {

CalculatorLauncher::CalculatorLauncher(const ModelServices& services, QWidget* owner)
    : m_context{services, m_slots, {}, nullptr}, m_owner(owner) {}

CalculatorLauncher::~CalculatorLauncher() = default;

void CalculatorLauncher::Register(std::string_view title, Factory factory) {
  m_context.services.settings.CreateCalculatorKeys(title);
  // Registering a title twice replaces its factory.
  m_factories.insert_or_assign(std::string(title), std::move(factory));
}

bool CalculatorLauncher::IsRegistered(std::string_view title) const {
  return m_factories.contains(title);
}

CalculatorWindow* CalculatorLauncher::Launch(std::string_view title, const WindowFlags& flags) {
  const auto factory = m_factories.find(title);
  if (factory == m_factories.end()) {
    return nullptr;
  }
  const std::optional<int> instance = m_slots.FirstFreeInstance(title);
  if (!instance) {
    ShowInformationBox(m_owner, QString::fromUtf8(kMaximumDisplayedMessage.data()));
    return nullptr;
  }
  CalculatorWindow* window = factory->second(m_context, m_owner);
  m_slots.Occupy(title, *instance, window);
  m_open.emplace_back(window);
  // These signals are connected before Open runs, so a windowOpened emitted during Open is already
  // forwarded.
  connect(window, &CalculatorWindow::windowOpened, this, &CalculatorLauncher::windowOpened);
  connect(window, &CalculatorWindow::windowClosing, this, &CalculatorLauncher::windowClosing);
  if (!window->RunGuarded([&] { window->Open(*instance, flags); })) {
    m_slots.Release(title, *instance);
    delete window;
    return nullptr;
  }
  return window;
}

std::vector<CalculatorWindow*> CalculatorLauncher::OpenWindows() const {
  std::vector<CalculatorWindow*> windows;
  for (const QPointer<CalculatorWindow>& window : m_open) {
    if (window != nullptr) {
      windows.push_back(window);
    }
  }
  return windows;
}

void CalculatorLauncher::DestroyOpenWindows() {
  // Deletes from a copy taken by OpenWindows, so deleting a window cannot disturb the loop; the
  // clear then drops the null entries too.
  for (CalculatorWindow* window : OpenWindows()) {
    delete window;
  }
  m_open.clear();
}

}  // namespace quandrel
