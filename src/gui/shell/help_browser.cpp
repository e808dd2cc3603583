/*
 * Builds the help window: a tab widget with Contents, Index and Search beside a QTextBrowser that
 * shows HTML pages from the help folder. The Contents tree and the Index list are filled once from
 * the HelpCatalog, and each item stores its page file name under kTopicRole. Every way of choosing
 * a topic ends in ShowPage, which shows either the file or a not-found note. After a page loads,
 * sourceChanged selects its item in Contents and sets the window title. Search reads every
 * catalogued page as plain text on first use and keeps it for later searches.
 */
#include "gui/shell/help_browser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/platform/app_title.h"

namespace quandrel {

namespace {

constexpr int kTopicRole = Qt::UserRole;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

HelpBrowser::HelpBrowser(const QString& folder, const HelpCatalog& catalog, QWidget* parent)
    : QWidget(parent, Qt::Window), m_folder(folder), m_catalog(catalog) {
  setObjectName(QStringLiteral("HelpBrowser"));
  setWindowTitle(QStringLiteral("Quandrel! Help"));
  resize(960, 640);

  auto* back = new QToolButton(this);
  back->setText(QStringLiteral("< &Back"));
  auto* forward = new QToolButton(this);
  forward->setText(QStringLiteral("&Forward >"));
  auto* home = new QToolButton(this);
  home->setText(QStringLiteral("&Home"));
  auto* tools = new QHBoxLayout;
  tools->addWidget(back);
  tools->addWidget(forward);
  tools->addWidget(home);
  tools->addStretch(1);

  m_tabs = new QTabWidget(this);
  m_contents = new QTreeWidget(m_tabs);
  m_contents->setObjectName(QStringLiteral("HelpContents"));
  m_contents->setHeaderHidden(true);
  m_tabs->addTab(m_contents, QStringLiteral("&Contents"));

  auto* indexPage = new QWidget(m_tabs);
  auto* indexLayout = new QVBoxLayout(indexPage);
  m_indexFilter = new QLineEdit(indexPage);
  m_indexFilter->setPlaceholderText(QStringLiteral("Type a keyword"));
  m_indexFilter->setClearButtonEnabled(true);
  m_index = new QListWidget(indexPage);
  m_index->setObjectName(QStringLiteral("HelpIndex"));
  auto* display = new QPushButton(QStringLiteral("&Display"), indexPage);
  indexLayout->addWidget(m_indexFilter);
  indexLayout->addWidget(m_index, 1);
  indexLayout->addWidget(display, 0, Qt::AlignRight);
  m_tabs->addTab(indexPage, QStringLiteral("&Index"));

  auto* searchPage = new QWidget(m_tabs);
  auto* searchLayout = new QVBoxLayout(searchPage);
  m_query = new QLineEdit(searchPage);
  m_query->setPlaceholderText(QStringLiteral("Words to find"));
  m_query->setClearButtonEnabled(true);
  auto* find = new QPushButton(QStringLiteral("&List Topics"), searchPage);
  m_results = new QListWidget(searchPage);
  m_results->setObjectName(QStringLiteral("HelpSearchResults"));
  searchLayout->addWidget(m_query);
  searchLayout->addWidget(find, 0, Qt::AlignRight);
  searchLayout->addWidget(m_results, 1);
  m_tabs->addTab(searchPage, QStringLiteral("&Search"));

  m_view = new QTextBrowser(this);
  m_view->setObjectName(QStringLiteral("HelpPage"));
  // The search path lets relative links inside a page resolve against the help folder.
  m_view->setSearchPaths({m_folder});
  m_view->setOpenExternalLinks(true);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(m_tabs);
  splitter->addWidget(m_view);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({320, 640});

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addWidget(splitter, 1);

  BuildContents();
  BuildIndex();

  connect(back, &QToolButton::clicked, m_view, &QTextBrowser::backward);
  connect(forward, &QToolButton::clicked, m_view, &QTextBrowser::forward);
  connect(m_view, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
  connect(m_view, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
  // Both buttons start disabled; the browser's backwardAvailable and forwardAvailable signals
  // enable them once there is history.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(home, &QToolButton::clicked, this, [this] {
    const HelpTopic* topic = m_catalog.DefaultTopic();
    // Without a catalog default topic, Home falls back to index.html.
    ShowPage(topic == nullptr ? QStringLiteral("index.html") : Q(topic->page));
  });
  connect(m_view, &QTextBrowser::sourceChanged, this, [this] { OnSourceChanged(); });
  // Both activation and a single click open the page, so the keyboard and the mouse each work.
  connect(m_contents, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { ShowPage(item->data(0, kTopicRole).toString()); });
  connect(m_contents, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { ShowPage(item->data(0, kTopicRole).toString()); });
  connect(m_indexFilter, &QLineEdit::textChanged, this, [this](const QString& text) { FilterIndex(text); });
  connect(m_indexFilter, &QLineEdit::returnPressed, this, [this] { OpenIndexItem(); });
  connect(m_index, &QListWidget::itemActivated, this, [this] { OpenIndexItem(); });
  connect(display, &QPushButton::clicked, this, [this] { OpenIndexItem(); });
  connect(m_query, &QLineEdit::returnPressed, this, [this] { Search(m_query->text()); });
  connect(find, &QPushButton::clicked, this, [this] { Search(m_query->text()); });
  connect(m_results, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { ShowPage(item->data(kTopicRole).toString()); });
  connect(m_results, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ShowPage(item->data(kTopicRole).toString()); });
}

void HelpBrowser::BuildContents() {
  std::vector<std::pair<int, QTreeWidgetItem*>> parents;  // level, item
  for (const HelpTopic& topic : m_catalog.Topics()) {
    // The stack holds the chain of open ancestors. Popping every entry at the same or a deeper
    // level makes the new topic a child of the nearest shallower topic before it. For levels 1, 2,
    // 2, 1, both level-2 topics go under the first one, and the last topic is top-level.
    while (!parents.empty() && parents.back().first >= topic.level) {
      parents.pop_back();
    }
    auto* item =
        parents.empty() ? new QTreeWidgetItem(m_contents) : new QTreeWidgetItem(parents.back().second);
    item->setText(0, Q(topic.title));
    item->setData(0, kTopicRole, Q(topic.page));
    parents.emplace_back(topic.level, item);
    // Pushed in catalog order, so position i matches catalog topic i.
    m_topicItems.push_back(item);
  }
  m_contents->expandAll();
}

void HelpBrowser::BuildIndex() {
  for (const HelpIndexEntry& entry : m_catalog.IndexEntries()) {
    auto* item = new QListWidgetItem(Q(entry.keyword), m_index);
    // entry.topic is a position in Topics(), so the keyword opens that topic's page, and its title
    // becomes the tooltip.
    item->setData(kTopicRole, Q(m_catalog.Topics()[entry.topic].page));
    item->setToolTip(Q(m_catalog.Topics()[entry.topic].title));
  }
}

QString HelpBrowser::PagePath(const QString& page) const {
  return QDir(m_folder).filePath(page);
}

void HelpBrowser::ShowPage(const QString& page) {
  const QString path = PagePath(page);
  // An empty name or a missing file shows an escaped note in the view instead of an error box.
  if (page.isEmpty() || !QFileInfo(path).isFile()) {
    m_view->setHtml(QStringLiteral("<h2>%1</h2><p>The help page <b>%2</b> was not found in the folder "
                                   "<b>%3</b>.</p><p>Reinstalling Quandrel! restores its help pages.</p>")
                        .arg(AppTitle().toHtmlEscaped(), page.toHtmlEscaped(),
                             QDir::toNativeSeparators(m_folder).toHtmlEscaped()));
    return;
  }
  m_view->setSource(QUrl::fromLocalFile(path));
}

QString HelpBrowser::CurrentPage() const {
  const QUrl source = m_view->source();
  // Only the file name is returned, so it can be compared with the catalog's page names.
  return source.isEmpty() ? QString() : QFileInfo(source.toLocalFile()).fileName();
}

void HelpBrowser::OnSourceChanged() {
  const QString page = CurrentPage();
  for (QTreeWidgetItem* item : m_topicItems) {
    // Only the first item with a matching page is selected.
    if (item->data(0, kTopicRole).toString() == page) {
      m_contents->setCurrentItem(item);
      break;
    }
  }
  const QString title = m_view->documentTitle();
  setWindowTitle(title.isEmpty() ? QStringLiteral("Quandrel! Help")
                                 : QStringLiteral("Quandrel! Help - %1").arg(title));
}

void HelpBrowser::ShowContentsTab() {
  m_tabs->setCurrentIndex(0);
}

void HelpBrowser::ShowIndexTab(const QString& keyword) {
  m_tabs->setCurrentIndex(1);
  m_indexFilter->setText(keyword);
  m_indexFilter->setFocus();
}

void HelpBrowser::ShowSearchTab() {
  m_tabs->setCurrentIndex(2);
  m_query->setFocus();
}

void HelpBrowser::FilterIndex(const QString& text) {
  // Jumps to the first keyword that begins with the typed text.
  for (int i = 0; i < m_index->count(); ++i) {
    // An empty or blank filter matches the first keyword, so clearing the filter scrolls back to
    // the top.
    if (m_index->item(i)->text().startsWith(text.trimmed(), Qt::CaseInsensitive)) {
      m_index->setCurrentRow(i);
      m_index->scrollToItem(m_index->item(i), QAbstractItemView::PositionAtTop);
      return;
    }
  }
}

void HelpBrowser::OpenIndexItem() {
  // With no current keyword, nothing opens.
  if (QListWidgetItem* item = m_index->currentItem()) {
    ShowPage(item->data(kTopicRole).toString());
  }
}

const std::vector<std::string>& HelpBrowser::PlainTexts() {
  if (!m_textsRead) {
    // The flag is set before reading, so the pages are read only once. A later change to a page
    // file is not seen.
    m_textsRead = true;
    for (const HelpTopic& topic : m_catalog.Topics()) {
      QFile file(PagePath(Q(topic.page)));
      QString text;
      if (file.open(QIODevice::ReadOnly)) {
        QTextDocument document;
        document.setHtml(QString::fromUtf8(file.readAll()));
        text = document.toPlainText();
      }
      // An unreadable page adds an empty text, which keeps the positions aligned with the catalog.
      m_plainTexts.push_back(text.toStdString());
    }
  }
  return m_plainTexts;
}

void HelpBrowser::Search(const QString& query) {
  ShowSearchTab();
  // This brings the box in line when Search is called from outside with a different query.
  if (m_query->text() != query) {
    m_query->setText(query);
  }
  m_results->clear();
  // SearchTexts returns catalog positions, which index Topics() directly.
  const std::vector<std::size_t> found = SearchTexts(PlainTexts(), query.toStdString());
  for (std::size_t position : found) {
    const HelpTopic& topic = m_catalog.Topics()[position];
    auto* item = new QListWidgetItem(Q(topic.title), m_results);
    item->setData(kTopicRole, Q(topic.page));
  }
  if (found.empty() && !query.trimmed().isEmpty()) {
    auto* item = new QListWidgetItem(QStringLiteral("No topics contain every word."), m_results);
    // The note has no flags, so it cannot be selected or activated. A blank query gets no note.
    item->setFlags(Qt::NoItemFlags);
  }
}

}  // namespace quandrel
