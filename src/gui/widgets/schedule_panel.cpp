#include "gui/widgets/schedule_panel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/widgets/schedule_table_model.h"
#include "gui/widgets/year_tabs.h"

namespace quandrel {
namespace {

// The rows a column's width is measured over, besides the last one.
constexpr int kMeasuredRows = 200;

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

SchedulePanel::SchedulePanel(QWidget* parent) : QWidget(parent), m_format(&HeadingAndValue) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  m_rows = new ScheduleTableModel(this);
  m_grid = new QTableView(this);
  m_grid->setObjectName(QStringLiteral("sgSchedule"));
  m_grid->setModel(m_rows);
  m_grid->verticalHeader()->hide();
  // Fixed row heights: the view never measures rows, however many there are.
  m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
  m_grid->horizontalHeader()->setSectionsMovable(true);
  m_grid->horizontalHeader()->setResizeContentsPrecision(kMeasuredRows);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->setWordWrap(false);
  m_grid->setStatusTip(QStringLiteral("Double click for details...\rwhen 'All' year tab is selected."));
  connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) {
      emit rowDoubleClicked(index.row());
    }
  });
  column->addWidget(m_grid, 1);

  m_years = new YearTabs(this);
  m_years->setObjectName(QStringLiteral("tabYears"));
  m_years->setStatusTip(QStringLiteral("Select fiscal year ending."));
  m_years->SetModel(m_rows);
  connect(m_years, &YearTabs::TabSelected, this, [this] { ShowTotals(); });
  column->addWidget(m_years);

  m_totals = new QLabel(this);
  m_totals->setObjectName(QStringLiteral("lblTotals"));
  column->addWidget(m_totals);
}

void SchedulePanel::ShowRows(std::unique_ptr<ScheduleRows> source, bool keepTab) {
  const int tab = m_years->currentIndex();
  m_rows->SetSource(std::move(source));
  m_years->Rebuild(keepTab);
  if (keepTab && tab > 0 && tab < m_years->count()) {
    m_years->setCurrentIndex(tab);
  }
  FitColumns();
  ShowTotals();
}

void SchedulePanel::FitColumns() {
  // Measured over the rows in sight and around them, and the last row (where
  // the running totals are largest): never over every row of a long schedule.
  m_grid->resizeColumnsToContents();
  const int last = m_rows->rowCount() - 1;
  if (last < 0) {
    return;
  }
  const QFontMetrics metrics = m_grid->fontMetrics();
  constexpr int kPadding = 16;
  for (int column = 0; column < m_rows->columnCount(); ++column) {
    const QString text = m_rows->index(last, column).data().toString();
    m_grid->setColumnWidth(column,
                           std::max(m_grid->columnWidth(column), metrics.horizontalAdvance(text) + kPadding));
  }
}

void SchedulePanel::ShowTotals() {
  const ScheduleRows* source = m_rows->Source();
  if (source == nullptr || source->RowCount() == 0) {
    m_totals->clear();
    return;
  }
  const YearTab* year = m_years->SelectedYear();
  m_totals->setText(
      m_format(*source, source->Totals(year ? std::optional<RowRange>(year->rows) : std::nullopt)));
}

}  // namespace quandrel
