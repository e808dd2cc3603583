#pragma once

// The program's help: every help request of the windows passes through
// HandleRequest, which turns the classic help requests into actions of our
// own help window (pages by context number, contents, index, search), and
// field help ("What's This") from the popup text file. The main window
// creates the program's one help system and hands it on through its
// calculator context (CalculatorContext::showHelp and installFieldHelp): its
// calculator windows use the context they are given, dialogs the context the
// main window publishes for the windows it owns (RequestHelpTopic and
// InstallDialogFieldHelp of gui/calculator/dialog_help.h). There is no other
// way to it.
//
// The help folder (data/help of the shipped data) holds the pages (HTML),
// "topics.txt" (the catalog: pages, contents, context numbers, index
// keywords) and "CSHelp.txt" (the popup texts); core/shell/help_catalog.h
// describes both files. A context without a page opens the contents page.

#include <QString>
#include <cstdint>
#include <memory>

#include "core/shell/help_catalog.h"

class QWidget;

namespace quandrel {

class HelpBrowser;

class HelpSystem {
 public:
  // `dataFolder` is the shipped data folder; the help is its "help" folder.
  explicit HelpSystem(const QString& dataFolder);
  HelpSystem(const HelpSystem&) = delete;
  HelpSystem& operator=(const HelpSystem&) = delete;
  ~HelpSystem();

  // A classic help request (helprequest:: in core/shell/help_catalog.h) with
  // its data; always handled, so true.
  bool HandleRequest(int request, std::int64_t data, QWidget* from);

  // The page of a context number (the contents page when it has none).
  void ShowTopic(int context, QWidget* from);
  // The default topic with the contents beside it ("Contents...").
  void ShowContents(QWidget* from);
  // The index with a keyword typed into its filter.
  void ShowIndex(const QString& keyword, QWidget* from);
  void CloseAll();

  // Gives every field and button of `window` its popup text: widgets with a
  // "helpContext" property, and the standard buttons by their object names
  // (btnCalc, btnCopy, btnPrint, btnHelp, btnReset, btnUndo, btnClose).
  // Shift+F1 in the window then turns the pointer into the field-help
  // pointer; a click on a field shows its text.
  void InstallFieldHelp(QWidget* window);

  // The popup text of a context, empty when there is none.
  QString PopupText(int context) const;
  // The page a context opens: its own, or the contents page.
  QString PageForContext(int context) const;
  QString HelpFolder() const { return m_folder; }
  // The help window once it has been shown, else null.
  HelpBrowser* Browser() const { return m_browser.get(); }

 private:
  HelpBrowser& OpenBrowser(QWidget* from);

  QString m_folder;
  HelpCatalog m_catalog;
  HelpPopups m_popups;
  std::unique_ptr<HelpBrowser> m_browser;
};

}  // namespace quandrel
