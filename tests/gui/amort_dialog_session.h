#pragma once

// What the tests of the amortization loan's dialogs share: a program with a
// dialog script and a loan model of its own, and the code of the numbered
// error an action ends with.

#include <functional>

#include "core/foundation/coded_error.h"
#include "core/loans/amort_model.h"
#include "dialog_script.h"
#include "gui_test_program.h"
#include "support/amort_loan_entry.h"
#include "support/error_code.h"

namespace quandrel::testing {

struct AmortDialogSession {
  GuiProgram p;
  DialogScript script;
  AmortModel model{p.services};
};

}  // namespace quandrel::testing
