/*
 * Implements a table model that reads each cell from a ScheduleRows source when it is asked,
 * holding only the source and an optional row range. rowCount cuts the range to the rows the
 * source has. SourceRow and VisibleRow shift rows by the range's first row. SetSource,
 * SetYearFilter and Refresh each reset the whole model, so views drop their indexes and read
 * everything again; SetSource also drops the filter.
 */
#include "gui/widgets/schedule_table_model.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace quandrel {
namespace {

// Counts above INT_MAX are capped so that Qt's int row and column counts never wrap.
int ToInt(std::size_t count) {
  return static_cast<int>(
      std::min<std::size_t>(count, static_cast<std::size_t>(std::numeric_limits<int>::max())));
}

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ScheduleTableModel::ScheduleTableModel(QObject* parent) : QAbstractTableModel(parent) {}

ScheduleTableModel::ScheduleTableModel(std::unique_ptr<ScheduleRows> source, QObject* parent)
    : QAbstractTableModel(parent), m_source(std::move(source)) {}

ScheduleTableModel::~ScheduleTableModel() = default;

std::size_t ScheduleTableModel::SourceRows() const {
  return m_source ? m_source->RowCount() : 0;
}

// A flat table: any valid parent has no children.
int ScheduleTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) {
    return 0;
  }
  if (!m_filter) {
    return ToInt(SourceRows());
  }
  // Cut to the rows the source has now.
  const std::size_t rows = SourceRows();
  // A range that starts past the end gives 0 rows. With 36 rows, first 30 and count 12, the result
  // is min(12, 6) = 6.
  const std::size_t first = std::min(m_filter->first, rows);
  return ToInt(std::min(m_filter->count, rows - first));
}

int ScheduleTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !m_source ? 0 : ToInt(m_source->ColumnCount());
}

std::size_t ScheduleTableModel::SourceRow(int row) const {
  // A negative row counts as 0. The result is not checked against the source, so callers pass rows
  // the view shows.
  return (m_filter ? m_filter->first : 0) + static_cast<std::size_t>(std::max(row, 0));
}

int ScheduleTableModel::VisibleRow(std::size_t sourceRow) const {
  // Rows past the end of the source are hidden whether or not a filter is set.
  if (sourceRow >= SourceRows()) {
    return -1;
  }
  if (!m_filter) {
    return ToInt(sourceRow);
  }
  // Inside the range the visible row is the offset from first: with first 24, source row 30 is
  // visible row 6.
  return m_filter->Contains(sourceRow) ? ToInt(sourceRow - m_filter->first) : -1;
}

QVariant ScheduleTableModel::data(const QModelIndex& index, int role) const {
  // Bounds are checked against the filtered counts, so an index left over from before a reset
  // yields nothing.
  if (!m_source || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
    return {};
  }
  const auto column = static_cast<std::size_t>(index.column());
  switch (role) {
    case Qt::DisplayRole:
      return Q(m_source->CellText(SourceRow(index.row()), column));
    case Qt::TextAlignmentRole: {
      // Only text columns align left; every other field type aligns right.
      const bool text = m_source->Column(column).type == FieldType::Text;
      return static_cast<int>((text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    default:
      return {};
  }
}

QVariant ScheduleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // A model without a source reports 0 columns, so m_source is never read while null here.
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
    return {};
  }
  return Q(m_source->Column(static_cast<std::size_t>(section)).heading);
}

Qt::ItemFlags ScheduleTableModel::flags(const QModelIndex& index) const {
  // Every valid cell is enabled and selectable, and none is editable.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ScheduleTableModel::SetSource(std::unique_ptr<ScheduleRows> source) {
  beginResetModel();
  m_source = std::move(source);
  // The filter's range refers to the old source's rows, so it goes with that source.
  m_filter.reset();
  endResetModel();
}

void ScheduleTableModel::SetYearFilter(std::optional<RowRange> rows) {
  beginResetModel();
  m_filter = rows;
  endResetModel();
}

void ScheduleTableModel::Refresh() {
  // After this reset no filter is set until the tabs apply one again.
  SetYearFilter(std::nullopt);
}

}  // namespace quandrel
