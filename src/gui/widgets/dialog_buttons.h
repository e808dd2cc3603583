#pragma once

// The row of buttons a small dialog ends with: OK (the default button; the
// dialog's accept()), "Cancel" (reject()) and "&Help", right-aligned and
// named btnOK, btnCancel and btnHelp, as tests and field help find them.

#include <functional>

class QDialog;
class QHBoxLayout;

namespace quandrel {

// `help` runs when Help is pressed (the dialog's help topic).
QHBoxLayout* OkCancelHelpRow(QDialog* dialog, std::function<void()> help);

}  // namespace quandrel
