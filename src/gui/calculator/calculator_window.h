#pragma once

// The window every calculator shows: its pages laid out from the model's
// field table (or by the calculator itself), an Options page with the opening
// rule, the local defaults and the option groups, the button row, and the
// whole pattern of opening, calculating, copying, printing, undoing,
// resetting and closing.
//
// The window coordinates its parts: the pages are laid out by
// CalculatorPageBuilder, the Options page by CalculatorOptionsPage, the
// button row, menus and keys by CalculatorButtons, and what opening and
// closing read and write in the settings is CalculatorSession's (core).
//
// A calculator whose pages are its table needs no window class: the launcher
// opens this one over its model. A calculator with more (a grid, a dialog,
// menus) derives and uses the hooks below: it adds buttons, menus and option
// groups, lays out a page itself, takes its own widgets into the model before
// an action, shows what its model computed beside the fields, and reacts when
// a page is entered or left. Every action runs guarded: a numbered error, a
// field that holds no value or any other failure ends it with the error box.

#include <QDialog>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator/calculator_model.h"
#include "core/calculator/calculator_session.h"
#include "core/calculator/launcher_slots.h"
#include "gui/calculator/calculator_buttons.h"
#include "gui/calculator/calculator_page_builder.h"
#include "gui/calculator/field_binder.h"

class QAction;
class QGridLayout;
class QGroupBox;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QVBoxLayout;

namespace quandrel {

class CalculatorOptionsPage;
class ReportPrinter;

// The preferences the launcher hands a window when it opens it.
struct WindowFlags {
  bool showButtonHints = true;
  bool restorePositions = true;
  bool savePositions = true;
  // Only the windows with hints of their own (schedules, amortization, net
  // worth) use these two.
  bool showHints = true;
  bool showToolbarHints = true;
};

// What a calculator window needs from the program.
struct CalculatorContext {
  ModelServices services;
  LauncherSlots& openWindows;
  // Opens a help topic by its context number; unset while there is no help.
  std::function<void(int topic, QWidget* from)> showHelp;
  // Prints the reports; unset while there is no printing.
  ReportPrinter* reports = nullptr;
  // Gives a window's fields and buttons their popup texts (the dialogs'
  // field help); unset while there is no help.
  std::function<void(QWidget* window)> installFieldHelp = {};
};

class CalculatorWindow : public QDialog {
  Q_OBJECT

 public:
  CalculatorWindow(std::unique_ptr<CalculatorModel> model, CalculatorContext& context,
                   QWidget* parent = nullptr);
  ~CalculatorWindow() override;

  // Opens the window as instance 1 or 2: caption, position, the opening
  // rules, then shows it.
  void Open(int instance, const WindowFlags& flags);

  CalculatorModel& Model() { return *m_model; }
  const CalculatorModel& Model() const { return *m_model; }
  int Instance() const { return m_session.Instance(); }
  std::string KeyName() const { return std::string(m_model->Definition().Key()); }

  // The widget of a field (calculation fields by id, then the Options page's
  // by theirs).
  QWidget* FieldWidget(std::string_view id) const;
  QPushButton* Button(std::string_view objectName) const;
  QTabWidget* Pages() const { return m_pages; }
  int OptionsPageIndex() const;
  QStatusBar* StatusBar() const { return m_status; }
  FieldBinder& CalculationFields() { return m_calcFields; }
  FieldBinder& OptionFields() { return m_optionFields; }

  // The actions of the buttons, keys and menus, callable without them: each
  // runs guarded and returns false when it ended with an error box.
  bool CalcNow();
  bool CopyNow();
  bool PrintNow();
  bool UndoNow();
  bool ResetNow();
  void HelpNow();

  // Whole-record transfer between the pages and the model.
  void FormToCalculation();
  void CalculationToForm();
  void FormToOptions();
  void OptionsToForm();

  // Runs a user action: numbered errors, field errors and any other failure
  // end the action with the error box; nothing escapes into the event loop.
  bool RunGuarded(const std::function<void()>& action);

  // The calculator's data file (definitions that declare its save): the
  // page taken and written to `path`, or the file read into the model and
  // shown. False when it ended with the error box; a failed load changes
  // nothing.
  bool SaveToFile(const QString& path);
  bool LoadFromFile(const QString& path);

  // The grid of the model's schedule rows (calculators that declare a row
  // source); null for the others.
  QTableView* ScheduleView() const { return m_pageBuilder.ScheduleView(); }

 signals:
  // The window's caption once it is open, and its end.
  void windowOpened(QWidget* window, const QString& caption);
  void windowClosing(QWidget* window);

 protected:
  // ---- Layout ------------------------------------------------------------------
  // A page of the calculation record (0 is the first); the default lays its
  // fields out in table order, results below a rule, the page note under its
  // field.
  virtual void BuildPage(int index, QWidget* page);
  // Links of the calculator's own widgets; called once after the pages are
  // built.
  virtual void ConnectFields() {}

  // Building blocks for a calculator's layout.
  int LayOutFields(std::span<const FieldSpec> fields, QGridLayout* grid, int row, QWidget* parent);
  // A button in the row, after the one named (at the end when not found).
  QPushButton* AddButton(const char* objectName, const QString& caption, const QString& hint,
                         std::function<void()> action, std::string_view after = "btnPrint");
  // The window's menu bar, made on first use.
  QMenuBar* MenuBar();
  // A menu item; its keys take over from the window's own key of the same
  // action (Ctrl+P of a File menu's Print).
  QAction* AddMenuAction(QMenu* menu, const char* objectName, const QString& text, const QKeySequence& keys,
                         std::function<void()> action);
  // File > an export of the schedule rows (the definition's row source) as
  // a CSV file, the rows quandrel-cli --csv writes.
  QAction* AddExportCsvAction(const QString& text);
  bool ExportScheduleCsv(const QString& path);
  // Puts the buttons of the row in this order (the others keep theirs,
  // after them).
  void ArrangeButtons(std::span<const std::string_view> order);
  // The data file's dialogs (File > Load and Save, the Load and Save
  // buttons); a calculator with more to its saving and loading replaces them.
  virtual void SaveWithDialog();
  virtual void LoadWithDialog();
  // The folder of a file chosen in a dialog becomes the data folder.
  void RememberDataFolder(const QString& chosenFile);
  // A group box of the Options page below the local defaults.
  QGroupBox* AddOptionGroup(const QString& title, const char* objectName);
  // "&Prior" and "Ne&xt" buttons that move between the calculation pages
  // (btnPrior, btnNext), enabled by UpdatePageButtons.
  void AddPageButtons();
  virtual void UpdatePageButtons(int index);

  CalculatorContext& Context() const { return m_context; }

  // ---- Actions (called guarded) ------------------------------------------------
  // The page's values into the model before Calc, Copy, Print and Save.
  virtual void TakePage() { FormToCalculation(); }
  // Calc: the page taken, the model's Calculate, the results shown (also
  // when it failed, for the fields the calculator keeps on failure), and the
  // calculator's shared record pointed at this window's.
  virtual void Calculate();
  // Puts the model's calculation on the page, and what the window shows
  // beside the fields (a grid, captions).
  virtual void ShowCalculation() { CalculationToForm(); }
  virtual void Copy();
  virtual void Print();
  virtual void Undo() { ShowCalculation(); }
  virtual void Reset();
  // A field the user changed: the model's linked-field rule over the field
  // and the fields it rewrites (a note goes to the status line).
  virtual void FieldEdited(std::string_view id);
  // A page became the current one / the Options page was left (its values
  // are taken and written first).
  virtual void PageEntered(int index) { static_cast<void>(index); }
  virtual void OptionsPageLeft() {}
  // After the opening rule filled the model and the page.
  virtual void AfterOpen() {}

  // One field between the page and the record.
  void FieldToRecord(std::string_view id);
  void RecordToField(std::string_view id);
  // True while values are being put on the page (their change signals are
  // not the user's edits).
  bool Transferring() const { return m_calcFields.Showing() || m_optionFields.Showing(); }

  // The asterisk beside the field the model solved for: green while the
  // page shows the solution, red once the user changed the page (for the
  // calculators whose mark goes stale).
  void ShowSolvedMark();
  // The user changed an input or choice since the last Calc.
  void PageDiffersFromSolution();

  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void BuildPages();
  void ShowSchedule();
  // Fields enabled by a check box follow it.
  void ApplyFieldEnabling();
  void OnPageChanged(int index);
  void MovePage(int step);
  // The Options page's values into the model and the settings.
  void KeepOptions();

  std::unique_ptr<CalculatorModel> m_model;
  CalculatorContext& m_context;
  CalculatorSession m_session;
  WindowFlags m_flags;
  bool m_closing = false;
  bool m_built = false;
  int m_lastPage = 0;

  QVBoxLayout* m_layout = nullptr;
  QTabWidget* m_pages = nullptr;
  QStatusBar* m_status = nullptr;
  FieldBinder m_calcFields;
  FieldBinder m_optionFields;
  CalculatorPageBuilder m_pageBuilder;
  CalculatorButtons m_buttons;
  CalculatorOptionsPage* m_optionsPage = nullptr;
  // Whether the page shows the model's solution, and whether the model's
  // record is one.
  bool m_solutionShown = false;
  bool m_recordSolved = false;
};

}  // namespace quandrel
