/*
 * Lets a dialog reach the calculator context of the window it belongs to. The context's address is
 * stored as a dynamic property on the publishing window, and a lookup walks up a widget's parents
 * to the first one that holds the property.
 */
#include "gui/calculator/dialog_help.h"

#include <QVariant>
#include <QWidget>

#include "gui/calculator/calculator_window.h"
#include "gui/platform/message_boxes.h"

namespace quandrel {
namespace {

// The dynamic property that holds a published context's address.
constexpr char kContextProperty[] = "quandrelCalculatorContext";

}  // namespace

void PublishCalculatorContext(QWidget& window, CalculatorContext& context) {
  window.setProperty(kContextProperty, QVariant::fromValue(static_cast<void*>(&context)));
}

CalculatorContext* PublishedCalculatorContext(QWidget* widget) {
  for (QWidget* owner = widget; owner != nullptr; owner = owner->parentWidget()) {
    // A widget without the property yields a null pointer here, so the walk goes on upward.
    if (void* context = owner->property(kContextProperty).value<void*>()) {
      return static_cast<CalculatorContext*>(context);
    }
  }
  return nullptr;
}

void RequestHelpTopic(int context, QWidget* from) {
  CalculatorContext* calculators = PublishedCalculatorContext(from);
  // A missing context and an empty showHelp hook both fall back to the information box.
  if (calculators != nullptr && calculators->showHelp) {
    calculators->showHelp(context, from);
  } else {
    ShowInformationBox(from, QStringLiteral("Help is not available yet in this version of Quandrel!."));
  }
}

void InstallDialogFieldHelp(QWidget* dialog) {
  CalculatorContext* calculators = PublishedCalculatorContext(dialog);
  if (calculators != nullptr && calculators->installFieldHelp) {
    calculators->installFieldHelp(dialog);
  }
}

}  // namespace quandrel
