/*
 * Builds a calculator window's button row, menu bar and shortcuts on the window's vertical layout.
 * Build must run first, because it creates the row that Add, Arrange and BuildFileActions insert
 * into. It also creates the Print and Help shortcuts, and AddMenuAction disables either one when a
 * menu item takes the same key. Buttons are kept by object name in m_buttons, which Button,
 * Arrange and ApplyHints read. The menu bar is created the first time it is needed.
 */
#include "gui/calculator/calculator_buttons.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QVariant>

namespace quandrel {
namespace {

struct ButtonSpec {
  const char* objectName;
  const char* caption;
  const char* hint;
};

// In the row's order; the hints are shown when button hints are on.
constexpr ButtonSpec kButtons[] = {
    {"btnCalc", "&Calc", "Calculate [Alt][C]"},
    {"btnCopy", "Cop&y", "Copy to clipboard."},
    {"btnPrint", "&Print", "Print schedule [Ctrl][P]"},
    {"btnUndo", "&Undo", "Undo changes since last calculation."},
    {"btnReset", "R&eset", "Set to application's defaults."},
    {"btnHelp", "&Help", "Help [F1]"},
    {"btnClose", "Close", "Close [Esc]"},
};

}  // namespace

CalculatorButtons::CalculatorButtons(QWidget* window, QVBoxLayout* layout)
    : m_window(window), m_layout(layout) {}

void CalculatorButtons::Build(const CalculatorActions& actions) {
  m_row = new QHBoxLayout;
  m_row->setSpacing(6);
  // This list must follow kButtons' order, because entry i of each array is paired by index.
  const std::function<void()>* inRowOrder[] = {&actions.calc,  &actions.copy, &actions.print, &actions.undo,
                                               &actions.reset, &actions.help, &actions.close};
  for (std::size_t i = 0; i < std::size(kButtons); ++i) {
    const ButtonSpec& spec = kButtons[i];
    // An empty "after" appends each button, so the buttons land in kButtons' order.
    Add(spec.objectName, QString::fromUtf8(spec.caption), QString::fromUtf8(spec.hint), *inRowOrder[i], {});
  }
  // Every button has autoDefault off, so Enter always goes to Calc.
  m_buttons["btnCalc"]->setDefault(true);
  auto* print = new QShortcut(QKeySequence::Print, m_window);
  QObject::connect(print, &QShortcut::activated, m_window, actions.print);
  auto* help = new QShortcut(QKeySequence::HelpContents, m_window);
  QObject::connect(help, &QShortcut::activated, m_window, actions.help);
  // The shortcuts are kept so a menu item with the same key can disable them and the key is not
  // bound twice.
  m_shortcuts = {print, help};
  m_layout->addLayout(m_row);
}

void CalculatorButtons::BuildFileActions(const std::function<void()>& load, const std::function<void()>& save,
                                         const std::function<void()>& print,
                                         const std::function<void()>& exit) {
  // Save goes after Print and Load after Save: Calc, Copy, Print, Save, Load, Undo, Reset, Help,
  // Close.
  Add("btnSave", QStringLiteral("&Save"), QStringLiteral("Save data [Alt][S]"), save, "btnPrint");
  Add("btnLoad", QStringLiteral("&Load"), QStringLiteral("Load data from disk [Alt][L]"), load, "btnSave");
  QMenu* file = MenuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  AddMenuAction(file, "mnuLoad", QStringLiteral("&Load..."), QKeySequence(Qt::CTRL | Qt::Key_L), load);
  AddMenuAction(file, "mnuSave", QStringLiteral("&Save..."), QKeySequence(Qt::CTRL | Qt::Key_S), save);
  // Where Ctrl+P is the platform's Print key, this item disables the shortcut Build made.
  AddMenuAction(file, "mnuPrint", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P), print);
  file->addSeparator();
  // "Esc" appears only in the item's text; no shortcut is set here.
  AddMenuAction(file, "mnuExit", QStringLiteral("E&xit\tEsc"), {}, exit);
}

QPushButton* CalculatorButtons::Add(const char* objectName, const QString& caption, const QString& hint,
                                    std::function<void()> action, std::string_view after) {
  auto* button = new QPushButton(caption, m_window);
  button->setObjectName(QString::fromUtf8(objectName));
  button->setAutoDefault(false);
  button->setProperty("hint", hint);
  button->setStatusTip(hint);
  QObject::connect(button, &QPushButton::clicked, m_window, [action = std::move(action)] { action(); });
  int at = m_row->count();
  // An unknown or empty "after" leaves the button at the end of the row.
  if (QPushButton* before = Button(after)) {
    at = m_row->indexOf(before) + 1;
  }
  m_row->insertWidget(at, button);
  m_buttons.emplace(objectName, button);
  return button;
}

QPushButton* CalculatorButtons::Button(std::string_view objectName) const {
  const auto found = m_buttons.find(objectName);
  return found == m_buttons.end() ? nullptr : found->second;
}

// The named buttons move to the front in the given order. Names not found are skipped, and the
// other buttons follow them in their previous order.
void CalculatorButtons::Arrange(std::span<const std::string_view> order) {
  int at = 0;
  for (const std::string_view name : order) {
    if (QPushButton* button = Button(name)) {
      m_row->removeWidget(button);
      m_row->insertWidget(at++, button);
    }
  }
}

void CalculatorButtons::ApplyHints(bool show) {
  for (auto& [name, button] : m_buttons) {
    const QString hint = button->property("hint").toString();
    // The status tip is always set, and the tooltip only when hints are on.
    button->setToolTip(show ? hint : QString());
    button->setStatusTip(hint);
  }
}

QMenuBar* CalculatorButtons::MenuBar() {
  if (m_menuBar == nullptr) {
    m_menuBar = new QMenuBar(m_window);
    m_menuBar->setObjectName(QStringLiteral("MainMenu"));
    // The menu bar is placed above the layout's contents, outside the button row.
    m_layout->setMenuBar(m_menuBar);
  }
  return m_menuBar;
}

QAction* CalculatorButtons::AddMenuAction(QMenu* menu, const char* objectName, const QString& text,
                                          const QKeySequence& keys, std::function<void()> action) {
  QAction* item = menu->addAction(text, m_window, [action = std::move(action)] { action(); });
  item->setObjectName(QString::fromUtf8(objectName));
  if (!keys.isEmpty()) {
    item->setShortcut(keys);
    for (QShortcut* shortcut : m_shortcuts) {
      // Only a shortcut with exactly the same key sequence is disabled.
      if (shortcut->key() == keys) {
        shortcut->setEnabled(false);
      }
    }
  }
  return item;
}

}  // namespace quandrel
