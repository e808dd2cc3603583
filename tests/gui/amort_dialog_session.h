#pragma once

// What the tests of the amortization loan's dialogs share: a program with a
// dialog script and a loan model of its own, and the code of the numbered
// error an action ends with.

#include <functional>

#include "../core/loans/amort_loan_entry.h"
#include "core/foundation/coded_error.h"
#include "core/loans/amort_model.h"
#include "dialog_script.h"
#include "gui_test_program.h"

namespace quandrel::testing {

struct AmortDialogSession {
  GuiProgram p;
  DialogScript script;
  AmortModel model{p.services};
};

// The code of the numbered error the action raised; 0 when it raised none.
inline int ErrorCodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ECodedError& e) {
    return e.Code();
  }
  return 0;
}

}  // namespace quandrel::testing
