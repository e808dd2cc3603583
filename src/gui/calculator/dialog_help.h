#pragma once

// Help for the dialogs: a dialog asks for a help topic, and for its fields'
// popup texts, through the calculator context of the window it belongs to,
// with the same hooks the calculator windows use (CalculatorContext::showHelp
// and installFieldHelp). The window that holds the program's help (the main
// window) publishes its calculator context on itself; a dialog's owners are
// followed up to the nearest window that published one.

class QWidget;

namespace quandrel {

struct CalculatorContext;

// Makes `context` the one that the dialogs `window` owns reach. The context
// outlives the window's dialogs.
void PublishCalculatorContext(QWidget& window, CalculatorContext& context);

// The context published by `widget` or by its nearest owner that published
// one; null when none did.
CalculatorContext* PublishedCalculatorContext(QWidget* widget);

// Opens a help topic for a dialog through the help hook of the window it
// belongs to (`from` or one of its owners); a dialog of no such window, or of
// one without help, gets an information box saying that help is not
// available.
void RequestHelpTopic(int context, QWidget* from);

// Gives a dialog's fields and buttons their popup texts through the field
// help hook of the window it belongs to; nothing for a dialog of no such
// window.
void InstallDialogFieldHelp(QWidget* dialog);

}  // namespace quandrel
