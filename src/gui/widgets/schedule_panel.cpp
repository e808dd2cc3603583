/*
 * Builds the schedule panel: a read-only QTableView over a ScheduleTableModel and, in the year
 * layout only, a YearTabs bar and a totals label stacked under it. ShowRows gives the model a new
 * row source, rebuilds the tabs so their year filter is applied again, then fits the columns and
 * rewrites the totals. The tabs' TabSelected signal rewrites the totals on every tab change.
 * m_years and m_totals are created together, so both exist or neither does, and each method that
 * uses them tests one of the two first. Callers always receive source rows, translated through the
 * model's year filter.
 */
#include "gui/widgets/schedule_panel.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/platform/message_boxes.h"
#include "gui/widgets/schedule_table_model.h"
#include "gui/widgets/year_tabs.h"

namespace quandrel {
namespace {

// The rows a column's width is measured over, besides the last one.
constexpr int kMeasuredRows = 200;

// Builds the QString from an explicit length, so the view need not end in a null character.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A line labelled L with totals for columns A and B gives "L   A a   B b". Lines are joined with
// no separator between them. Each total is wrapped in a FieldValue with only its number set, so
// the source's ColumnText formats it for its column.
QString HeadingAndValue(const ScheduleRows& rows, const std::vector<TotalsLine>& lines) {
  QString text;
  for (const TotalsLine& line : lines) {
    text += Q(line.label);
    for (const ColumnTotal& total : line.totals) {
      FieldValue value;
      value.number = total.value;
      text += QStringLiteral("   %1 %2")
                  .arg(Q(rows.Column(total.column).heading),
                       QString::fromStdString(rows.ColumnText(total.column, value)));
    }
  }
  return text;
}

}  // namespace

// m_format starts as HeadingAndValue until SetTotalsFormat replaces it.
SchedulePanel::SchedulePanel(QWidget* parent, Layout layout) : QWidget(parent), m_format(&HeadingAndValue) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  m_rows = new ScheduleTableModel(this);
  m_grid = new QTableView(this);
  m_grid->setObjectName(QStringLiteral("sgSchedule"));
  m_grid->setModel(m_rows);
  m_grid->verticalHeader()->hide();
  // Fixed row heights: the view never measures rows, however many there are.
  m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Row height is the font height plus 6 pixels, so a 14-pixel font gives 20-pixel rows; RowHeight
  // reports this value.
  m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->setWordWrap(false);
  column->addWidget(m_grid, 1);
  // The list layout stops here, with no double-click, tabs or totals, so m_years and m_totals stay
  // null.
  if (layout == Layout::List) {
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    return;
  }
  m_grid->horizontalHeader()->setSectionsMovable(true);
  // Fitting columns to their contents measures up to kMeasuredRows rows instead of every row;
  // FitColumns then widens the columns for the last row on its own.
  m_grid->horizontalHeader()->setResizeContentsPrecision(kMeasuredRows);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grid->setStatusTip(QStringLiteral("Double click for details...\rwhen 'All' year tab is selected."));
  // Emits the visible row; DetailRow maps it to a source row, or refuses it under a year tab.
  connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) {
      emit rowDoubleClicked(index.row());
    }
  });

  m_years = new YearTabs(this);
  m_years->setObjectName(QStringLiteral("tabYears"));
  m_years->setStatusTip(QStringLiteral("Select fiscal year ending."));
  // The tabs set the model's year filter themselves; the panel only answers by recomputing the
  // totals.
  m_years->SetModel(m_rows);
  // This also fires for the TabSelected that SetYears emits after a rebuild.
  connect(m_years, &YearTabs::TabSelected, this, [this] { ShowTotals(); });
  column->addWidget(m_years);

  m_totals = new QLabel(this);
  m_totals->setObjectName(QStringLiteral("lblTotals"));
  column->addWidget(m_totals);
}

int SchedulePanel::RowHeight() const {
  return m_grid->verticalHeader()->defaultSectionSize();
}

void SchedulePanel::SetMinimumGridSize(QSize size) {
  // A width or height of zero or less leaves that minimum as it was.
  if (size.width() > 0) {
    m_grid->setMinimumWidth(size.width());
  }
  if (size.height() > 0) {
    m_grid->setMinimumHeight(size.height());
  }
}

void SchedulePanel::SetColumnFit(ColumnFit fit) {
  m_fit = fit;
  // Under ShareWidth every column stretches across the panel; otherwise the user can drag them,
  // and FitColumns sets their widths.
  m_grid->horizontalHeader()->setSectionResizeMode(fit == ColumnFit::ShareWidth ? QHeaderView::Stretch
                                                                                : QHeaderView::Interactive);
}

void SchedulePanel::SetContextActions(const QList<QAction*>& actions) {
  // The old actions are removed first, so repeated calls replace the menu instead of adding to it.
  for (QAction* action : m_grid->actions()) {
    m_grid->removeAction(action);
  }
  m_grid->addActions(actions);
  // With no actions the grid falls back to Qt's default context-menu handling.
  m_grid->setContextMenuPolicy(actions.isEmpty() ? Qt::DefaultContextMenu : Qt::ActionsContextMenu);
}

void SchedulePanel::ShowRows(std::unique_ptr<ScheduleRows> source, bool keepTab) {
  // List layout: there are no tabs to rebuild and no totals, so only the model and the column
  // widths change.
  if (m_years == nullptr) {
    m_rows->SetSource(std::move(source));
    FitColumns();
    return;
  }
  // The index is read before SetSource resets the model and drops its filter.
  const int tab = m_years->currentIndex();
  m_rows->SetSource(std::move(source));
  // Rebuild applies the filter again for whichever tab ends up selected.
  m_years->Rebuild(keepTab);
  // Only a year tab (index above 0) that is still in range is selected again; otherwise the tab
  // Rebuild chose stays.
  if (keepTab && tab > 0 && tab < m_years->count()) {
    m_years->setCurrentIndex(tab);
  }
  FitColumns();
  ShowTotals();
}

void SchedulePanel::FitColumns() {
  // Stretched columns take no measured widths.
  if (m_fit == ColumnFit::ShareWidth) {
    return;
  }
  m_grid->resizeColumnsToContents();
  // The year layout's grid may hold far more rows than it measures: the
  // rows in sight and around them, and the last row (where the running
  // totals are largest), never every row of a long schedule.
  const int last = m_rows->rowCount() - 1;
  // Only the year layout widens columns for the last row. An empty model has no last row.
  if (m_years == nullptr || last < 0) {
    return;
  }
  const QFontMetrics metrics = m_grid->fontMetrics();
  constexpr int kPadding = 16;
  for (int column = 0; column < m_rows->columnCount(); ++column) {
    // The last row is the model's last visible row, which under a year tab is that year's last
    // row. Widths only grow: a measured width of 80 with last-row text of 90 pixels becomes 106.
    const QString text = m_rows->index(last, column).data().toString();
    m_grid->setColumnWidth(column,
                           std::max(m_grid->columnWidth(column), metrics.horizontalAdvance(text) + kPadding));
  }
}

void SchedulePanel::ShowTotals() {
  if (m_totals == nullptr) {
    return;
  }
  const ScheduleRows* source = m_rows->Source();
  // With no source or no rows the label is cleared instead of formatted.
  if (source == nullptr || source->RowCount() == 0) {
    m_totals->clear();
    return;
  }
  // With "All" selected there is no year, so the source totals every row.
  const YearTab* year = m_years->SelectedYear();
  m_totals->setText(
      m_format(*source, source->Totals(year ? std::optional<RowRange>(year->rows) : std::nullopt)));
}

std::optional<std::size_t> SchedulePanel::DetailRow(int visibleRow) {
  // Only the year layout can refuse; in the list layout every row maps directly.
  if (m_years != nullptr && !m_years->AllSelected()) {
    ShowInformationBox(window(), QStringLiteral("The 'All' year tab must be selected.\r"));
    return std::nullopt;
  }
  // With no filter the source row equals the visible row.
  return m_rows->SourceRow(visibleRow);
}

std::optional<std::size_t> SchedulePanel::CurrentRow() const {
  const QModelIndex current = m_grid->currentIndex();
  if (!current.isValid()) {
    return std::nullopt;
  }
  // Under a year tab the row is offset by the first source row of the tab.
  return m_rows->SourceRow(current.row());
}

void SchedulePanel::SelectRow(std::size_t sourceRow) {
  // A row that the filter hides, or one past the source, maps to -1.
  m_grid->selectRow(m_rows->VisibleRow(sourceRow));
}

}  // namespace quandrel
