#pragma once

// CalculatorSession: what a calculator window does with the settings when it
// opens and closes, apart from its widgets, so that the sequence can be run
// and tested without a screen.
//
// Opening (in this order; the window shows the page between the steps):
// 1. OpenPlace: the caption "<title> <instance>" becomes the model's title;
//    the window's corner is read from the window's key ("<title> 1" or
//    "<title> 2": Left, Top; each missing value keeps where the window is)
//    when positions are restored, and a calculator that remembers its page
//    (the definition's pageSetting) reopens on the page stored there, the
//    first page when the stored number is not one of its calculation pages.
//    The page becomes the model's active page.
// 2. OpenRecord: the options (local defaults and the opening rule's flags)
//    are read from the calculator's key, then the opening rule fills the
//    calculation: the record of another open window that calculated, else
//    the last calculation ("Last entered calculation") or the publisher's
//    values with the local or global defaults over them ("Defaults"). Damaged
//    stored values are dropped one by one and counted for the settings
//    notice (CalculatorModel::LoadLastCalculation, LoadOptions).
//
// Closing (Close): the last calculation is written when the window opens
// with it, the page shown under the page setting, and the window's corner
// under its key when positions are saved.
//
// The Options page: EnterOptions reads the options again when the page is
// shown, LeaveOptions writes them when it is left (and on close while it is
// the page shown).

#include <string>

#include "core/calculator/calculator_model.h"
#include "core/foundation/settings_store.h"

namespace quandrel {

// Where a window stands: its top-left corner in pixels and the page shown
// (0 is the first calculation page).
struct WindowPlace {
  int left = 0;
  int top = 0;
  int page = 0;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

class CalculatorSession {
 public:
  // `pageCount` is the number of calculation pages (the Options page not
  // counted). Both references must outlive the session.
  CalculatorSession(SettingsStore& settings, CalculatorModel& model, int pageCount);

  int Instance() const { return m_instance; }
  // "<title> <instance>", as the window's caption and the model's title.
  const std::string& Caption() const { return m_caption; }

  // Step 1 of opening instance 1 or 2: where the window opens, `present`
  // being where it stands now (its page ignored).
  WindowPlace OpenPlace(int instance, WindowPlace present, bool restorePosition);
  // Step 2: the options and the calculation the window opens with.
  void OpenRecord(const CalculationRecord* lastCalculatedElsewhere);

  void EnterOptions();
  void LeaveOptions();

  // The window closing at `at` (the page its active page).
  void Close(WindowPlace at, bool savePosition);

 private:
  std::string PositionKey() const;

  SettingsStore& m_settings;
  CalculatorModel& m_model;
  int m_pageCount = 1;
  int m_instance = 1;
  std::string m_caption;
};

}  // namespace quandrel
