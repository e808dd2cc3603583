#pragma once

// Running the program's own modal dialogs (period detail, copy, adjust,
// account information). A test installs a handler that plays the user's
// part instead of the event loop: it fills the dialog's fields, presses its
// buttons or calls accept()/reject(), and returns the result.

#include <QDialog>
#include <functional>

namespace quandrel {

using DialogHandler = std::function<int(QDialog& dialog)>;

// Replaces how dialogs run (null restores exec()); returns the previous
// handler.
DialogHandler SetDialogHandler(DialogHandler handler);

// Shows the dialog modally and returns QDialog::Accepted or Rejected.
int RunModal(QDialog& dialog);

}  // namespace quandrel
