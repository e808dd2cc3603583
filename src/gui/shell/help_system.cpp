/*
 * Connects the rest of the program to help: it loads the topic catalog and the popup texts from
 * the "help" folder under the data folder, and it owns one lazily created HelpBrowser.
 * HandleRequest turns a numeric request into a HelpCommand, and then opens the browser at a page
 * or tab or closes it. ShowTopic and ShowContents route through HandleRequest, while ShowIndex
 * opens the browser directly. InstallFieldHelp gives a window's widgets What's This texts taken
 * from the popups by help context, and it adds a Shift+F1 shortcut.
 */
#include "gui/shell/help_system.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QShortcut>
#include <QWhatsThis>
#include <QWidget>
#include <QtGlobal>
#include <string>
#include <vector>

#include "gui/shell/help_browser.h"

namespace quandrel {

namespace {

std::string ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    // An unreadable file gives empty text, which is still handed to the parser.
    return {};
  }
  return file.readAll().toStdString();
}

void Report(const QString& file, const std::vector<std::string>& problems) {
  for (const std::string& problem : problems) {
    // One warning per problem, each prefixed by the file's path.
    qWarning("%s, %s", qPrintable(file), problem.c_str());
  }
}

// The standard buttons' contexts, for windows that give their buttons no
// "helpContext" of their own.
int ButtonContext(const QString& objectName) {
  static const struct {
    const char* name;
    int context;
  } kButtons[] = {{"btnCalc", 118}, {"btnCopy", 27}, {"btnPrint", 26}, {"btnHelp", 24},
                  {"btnReset", 19}, {"btnUndo", 28}, {"btnClose", 381}};
  for (const auto& button : kButtons) {
    if (objectName == QLatin1String(button.name)) {
      return button.context;
    }
  }
  // A result of 0 means the button has no help context, so it gets no text.
  return 0;
}

// The popup as the field-help balloon shows it: the first line as its heading.
QString PopupHtml(const QString& text) {
  // For example, "Rate\nThe yearly rate" becomes "<b>Rate</b><br>The yearly rate"; text without a
  // line break is only escaped.
  const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
  if (lineEnd < 0) {
    return text.toHtmlEscaped();
  }
  QString body = text.mid(lineEnd + 1).toHtmlEscaped();
  body.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return QStringLiteral("<b>%1</b><br>%2").arg(text.left(lineEnd).toHtmlEscaped(), body);
}

}  // namespace

HelpSystem::HelpSystem(const QString& dataFolder)
    : m_folder(QDir(dataFolder).filePath(QStringLiteral("help"))) {
  std::vector<std::string> problems;
  const QString topics = QDir(m_folder).filePath(QStringLiteral("topics.txt"));
  m_catalog = HelpCatalog::Parse(ReadText(topics), problems);
  Report(topics, problems);
  problems.clear();
  const QString popups = QDir(m_folder).filePath(QStringLiteral("CSHelp.txt"));
  m_popups = HelpPopups::Parse(ReadText(popups), problems);
  Report(popups, problems);
}

HelpSystem::~HelpSystem() = default;

HelpBrowser& HelpSystem::OpenBrowser(QWidget*) {
  // The help window is a window of its own, not a child of the window that
  // asked: it stays open when that window closes.
  if (!m_browser) {
    // Created on the first request and reused after that, so closing the window only hides it.
    m_browser = std::make_unique<HelpBrowser>(m_folder, m_catalog);
  }
  m_browser->show();
  if (m_browser->isMinimized()) {
    m_browser->showNormal();
  }
  m_browser->raise();
  m_browser->activateWindow();
  return *m_browser;
}

bool HelpSystem::HandleRequest(int request, std::int64_t data, QWidget* from) {
  const HelpCommand command = TranslateHelpRequest(request, data);
  switch (command.action) {
    case HelpAction::ShowTopic: {
      HelpBrowser& browser = OpenBrowser(from);
      // A context is used only if it is positive, fits an int and has a catalogued topic. Any
      // other context shows the default page with the Contents tab.
      const bool known = command.data > 0 && command.data <= INT32_MAX &&
                         m_catalog.TopicForContext(static_cast<int>(command.data)) != nullptr;
      browser.ShowPage(PageForContext(known ? static_cast<int>(command.data) : 0));
      if (!known) {
        browser.ShowContentsTab();
      }
      break;
    }
    case HelpAction::CloseAll:
      CloseAll();
      break;
    case HelpAction::ShowContents:
      OpenBrowser(from).ShowContentsTab();
      break;
    case HelpAction::ShowDefaultTopic: {
      HelpBrowser& browser = OpenBrowser(from);
      browser.ShowPage(PageForContext(0));
      browser.ShowContentsTab();
      break;
    }
    case HelpAction::ShowIndex:
      OpenBrowser(from).ShowIndexTab(QString());
      break;
  }
  // Every request counts as handled.
  return true;
}

void HelpSystem::ShowTopic(int context, QWidget* from) {
  HandleRequest(helprequest::Context, context, from);
}

void HelpSystem::ShowContents(QWidget* from) {
  HandleRequest(helprequest::Finder, 0, from);
}

void HelpSystem::ShowIndex(const QString& keyword, QWidget* from) {
  OpenBrowser(from).ShowIndexTab(keyword);
}

void HelpSystem::CloseAll() {
  if (m_browser) {
    m_browser->close();
  }
}

QString HelpSystem::PopupText(int context) const {
  const std::string* text = m_popups.Text(context);
  return text == nullptr ? QString() : QString::fromStdString(*text);
}

QString HelpSystem::PageForContext(int context) const {
  const HelpTopic* topic = m_catalog.TopicForContext(context);
  if (topic == nullptr) {
    topic = m_catalog.DefaultTopic();
  }
  return topic == nullptr ? QStringLiteral("index.html") : QString::fromStdString(topic->page);
}

void HelpSystem::InstallFieldHelp(QWidget* window) {
  if (window == nullptr) {
    return;
  }
  const auto give = [this](QWidget* widget, int context) {
    const QString text = PopupText(context);
    if (!text.isEmpty()) {
      widget->setWhatsThis(PopupHtml(text));
    }
  };
  const QList<QWidget*> widgets = window->findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    // An explicit positive "helpContext" property takes precedence; only buttons without one fall
    // back to the standard names.
    int context = widget->property("helpContext").toInt();
    if (context <= 0 && qobject_cast<QAbstractButton*>(widget) != nullptr) {
      context = ButtonContext(widget->objectName());
    }
    if (context > 0) {
      // A context without popup text leaves the widget's What's This unchanged.
      give(widget, context);
    }
  }
  // A label tells what its field tells.
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (label->buddy() != nullptr && label->whatsThis().isEmpty()) {
      label->setWhatsThis(label->buddy()->whatsThis());
    }
  }
  // The property marks the window, so calling this again does not add a second shortcut.
  if (!window->property("quandrelFieldHelp").toBool()) {
    window->setProperty("quandrelFieldHelp", true);
    auto* shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [] { QWhatsThis::enterWhatsThisMode(); });
  }
}

}  // namespace quandrel
