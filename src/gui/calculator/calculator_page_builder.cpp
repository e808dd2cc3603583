/*
 * Lays out a calculator window's pages from its model's field table. AddTabs must run first: it
 * records the Options page, and LayOutFields uses that page to decide whether a parent takes the
 * options' binder and local defaults or the calculation's binder and record. LayOutFields fills a
 * grid with the caption in column 0, the editor in column 1 and the solved mark in column 2. It
 * remembers the most recent grid across calls so that only one rule is drawn above that grid's
 * first result. BuildPage feeds one page's fields through LayOutFields in table order, adds the
 * page note and, on the first page, the schedule panel.
 */
#include "gui/calculator/calculator_page_builder.h"

#include <algorithm>

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

#include "gui/calculator/field_binder.h"
#include "gui/widgets/schedule_panel.h"

namespace quandrel {
namespace {

// Passes the explicit length, so the view need not be null-terminated.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The object name of a page after the first: "ts" and its caption's letters.
QString PageObjectName(std::string_view caption) {
  // A caption such as "Cash Flow" gives "tsCashFlow".
  QString name = QStringLiteral("ts");
  for (const QChar c : Q(caption)) {
    if (c.isLetterOrNumber()) {
      name += c;
    }
  }
  return name;
}

}  // namespace

CalculatorPageBuilder::CalculatorPageBuilder(const CalculatorModel& model, FieldBinder& calcFields,
                                             FieldBinder& optionFields)
    : m_model(model), m_calcFields(calcFields), m_optionFields(optionFields) {}

void CalculatorPageBuilder::AddTabs(QTabWidget* pages) {
  const auto specs = m_model.Definition().mapping.pages;
  // A definition without pages still gets one page, captioned kCalculatorPageCaption.
  const std::size_t count = specs.empty() ? 1 : specs.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view caption = specs.empty() ? kCalculatorPageCaption : specs[i].caption;
    auto* page = new QWidget;
    // The first page is always named "tsCalculator", whatever its caption.
    page->setObjectName(i == 0 ? QStringLiteral("tsCalculator") : PageObjectName(caption));
    pages->addTab(page, Q(caption));
  }
  m_optionsPage = new QWidget;
  m_optionsPage->setObjectName(QStringLiteral("tsOptions"));
  // The Options tab is added last, which callers rely on when they take count() - 1 as its index.
  pages->addTab(m_optionsPage, QStringLiteral("Options"));
}

int CalculatorPageBuilder::LayOutFields(std::span<const FieldSpec> fields, QGridLayout* grid, int row,
                                        QWidget* parent) {
  // isAncestorOf also catches group boxes nested in the options page. m_optionsPage is
  // dereferenced here, so AddTabs must already have run.
  const bool optionsPage = parent == m_optionsPage || m_optionsPage->isAncestorOf(parent);
  FieldBinder& binder = optionsPage ? m_optionFields : m_calcFields;
  const CalculationRecord& record = optionsPage ? m_model.Options.localDefaults : m_model.Calculation;
  // A rule above the first result of a grid, however many calls lay it out.
  if (grid != m_rulesGrid) {
    // The rule state belongs to the most recent grid only; changing grids starts it over.
    m_rulesGrid = grid;
    m_resultsStarted = false;
  }
  for (const FieldSpec& spec : fields) {
    // Skipped without taking a row.
    if (spec.kind == FieldKind::Weekday) {
      continue;  // shown by its date field
    }
    if (spec.kind == FieldKind::Result && !m_resultsStarted) {
      m_resultsStarted = true;
      auto* rule = new QFrame(parent);
      rule->setFrameShape(QFrame::HLine);
      rule->setFrameShadow(QFrame::Sunken);
      // The rule takes a row of its own, so the first result advances `row` twice.
      grid->addWidget(rule, row++, 0, 1, 2);
    }
    QWidget* widget = binder.MakeWidget(spec, parent);
    if (spec.type == FieldType::Boolean) {
      grid->addWidget(widget, row, 0, 1, 2);  // the box carries its caption
    } else if (spec.kind == FieldKind::Sentence) {
      grid->addWidget(widget, row, 0, 1, 2);  // a line of its own across the page, centred
    } else {
      // The caption comes from the record's current captions, found by the field's index, not from
      // the spec.
      const QString caption = QString::fromStdString(record.Captions[record.IndexOf(spec.id)]);
      grid->addWidget(FieldBinder::MakeLabel(spec, caption, widget, parent), row, 0,
                      Qt::AlignLeft | Qt::AlignVCenter);
      grid->addWidget(widget, row, 1);
    }
    // Marks are made only on calculation pages, never on the Options page.
    if (spec.kind == FieldKind::Solved && !optionsPage) {
      auto* mark = new QLabel(QStringLiteral("*"), parent);
      mark->setObjectName(QStringLiteral("ast") + Q(spec.id));
      mark->setToolTip(QStringLiteral("Solved for by the last calculation."));
      QFont bold = mark->font();
      bold.setBold(true);
      mark->setFont(bold);
      QSizePolicy keep = mark->sizePolicy();
      keep.setRetainSizeWhenHidden(true);  // the page keeps its layout when a mark shows
      mark->setSizePolicy(keep);
      // Hidden until ShowSolvedMark picks the solved field. Keeping its size reserves column 2, so
      // showing a mark does not shift the grid.
      mark->setVisible(false);
      grid->addWidget(mark, row, 2);
      // emplace keeps the first mark if an id repeats.
      m_solvedMarks.emplace(std::string(spec.id), mark);
    }
    ++row;
  }
  return row;
}

void CalculatorPageBuilder::BuildPage(int index, QWidget* page) {
  auto* grid = new QGridLayout(page);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(6);
  grid->setColumnStretch(1, 1);
  const CalculatorDefinition& definition = m_model.Definition();
  // The specs laid out are the table's own (the binder keeps pointers).
  const auto fields = m_model.Calculation.Fields();
  int rows = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Only the fields whose page matches `index` are laid out; the others are left to their own
    // pages.
    if (fields[i].page != index) {
      continue;
    }
    rows = LayOutFields(fields.subspan(i, 1), grid, rows, page);
    // The note can follow a single field or any field in a list.
    const bool noteFollows =
        fields[i].id == definition.pageNoteAfter ||
        std::find(definition.pageNoteAfterEach.begin(), definition.pageNoteAfterEach.end(), fields[i].id) !=
            definition.pageNoteAfterEach.end();
    // An empty note is never shown, even when a field matches.
    if (!definition.pageNote.empty() && noteFollows) {
      auto* note = new QLabel(Q(definition.pageNote), page);
      note->setObjectName(QStringLiteral("lPageNote"));
      grid->addWidget(note, rows++, 0, 1, 2);
    }
  }
  // Only the first page gets the schedule, and only when the definition has a row source that does
  // not have a page of its own.
  if (index == 0 && definition.mapping.schedule.source != nullptr && !definition.mapping.schedule.ownPage) {
    // The schedule below the fields: read-only, cells written as they show.
    m_schedule = new SchedulePanel(page, SchedulePanel::Layout::List);
    m_schedule->SetMinimumGridSize({0, 180});
    // Spans three columns, taking in the mark column. The stretch on its row lets it take the
    // spare height, and the early return skips the trailing stretch row.
    grid->addWidget(m_schedule, rows++, 0, 1, 3);
    grid->setRowStretch(rows - 1, 1);
    return;
  }
  // The empty row after the last field takes the spare height, so the fields stay at the top.
  grid->setRowStretch(rows, 1);
}

// Null when BuildPage made no schedule panel.
QTableView* CalculatorPageBuilder::ScheduleView() const {
  return m_schedule != nullptr ? m_schedule->Grid() : nullptr;
}

}  // namespace quandrel
