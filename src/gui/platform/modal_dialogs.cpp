#include "gui/platform/modal_dialogs.h"

#include <utility>

namespace quandrel {
namespace {

DialogHandler& Handler() {
  static DialogHandler handler;
  return handler;
}

}  // namespace

DialogHandler SetDialogHandler(DialogHandler handler) {
  DialogHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

int RunModal(QDialog& dialog) {
  if (Handler()) {
    // The handler may call accept() or reject(); its answer is the result.
    const int result = Handler()(dialog);
    dialog.setResult(result);
    return result;
  }
  return dialog.exec();
}

}  // namespace quandrel
