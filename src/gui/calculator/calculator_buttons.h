#pragma once

// CalculatorButtons: a calculator window's button row, its menu bar and its
// keys. The row holds Calc, Copy, Print, Undo, Reset, Help and Close (Calc
// the default button), each with the hint shown when button hints are on;
// Ctrl+P prints and F1 opens help wherever the focus is, until a menu item
// takes the same keys. A calculator with a data file adds Save and Load and
// the File menu (Load Ctrl+L, Save Ctrl+S, Print Ctrl+P, Exit).

#include <QKeySequence>
#include <QString>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QHBoxLayout;
class QMenu;
class QMenuBar;
class QPushButton;
class QShortcut;
class QVBoxLayout;
class QWidget;

namespace quandrel {

// What the standard buttons and keys do.
struct CalculatorActions {
  std::function<void()> calc;
  std::function<void()> copy;
  std::function<void()> print;
  std::function<void()> undo;
  std::function<void()> reset;
  std::function<void()> help;
  std::function<void()> close;
};

class CalculatorButtons {
 public:
  // The row goes into the window's layout `layout`; the buttons, keys and
  // menu bar are the window's children.
  CalculatorButtons(QWidget* window, QVBoxLayout* layout);

  // The standard row and keys.
  void Build(const CalculatorActions& actions);
  // Save and Load in the row, and the File menu.
  void BuildFileActions(const std::function<void()>& load, const std::function<void()>& save,
                        const std::function<void()>& print, const std::function<void()>& exit);

  // A button in the row, after the one named (at the end when not found).
  QPushButton* Add(const char* objectName, const QString& caption, const QString& hint,
                   std::function<void()> action, std::string_view after);
  QPushButton* Button(std::string_view objectName) const;
  // Puts the buttons of the row in this order (the others keep theirs,
  // after them).
  void Arrange(std::span<const std::string_view> order);
  // The hints as tool tips (status tips always).
  void ApplyHints(bool show);

  // The menu bar, made on first use.
  QMenuBar* MenuBar();
  // A menu item; its keys take over from the window's own key of the same
  // action.
  QAction* AddMenuAction(QMenu* menu, const char* objectName, const QString& text, const QKeySequence& keys,
                         std::function<void()> action);

 private:
  QWidget* m_window;
  QVBoxLayout* m_layout;
  QHBoxLayout* m_row = nullptr;
  QMenuBar* m_menuBar = nullptr;
  std::vector<QShortcut*> m_shortcuts;
  std::map<std::string, QPushButton*, std::less<>> m_buttons;
};

}  // namespace quandrel
