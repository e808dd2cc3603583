/*
 * Lays a flat list of adjustment lines out as a grid of three column groups per row, so line n
 * sits in row n / 3 and group n % 3. LineOf and IndexOf convert between cells and line numbers.
 * data, flags and setData all go through LineOf, so cells past the last line are empty, not
 * enabled and refuse edits. An accepted edit is written straight into the list; an exception the
 * list throws becomes an entryRefused signal and leaves the cell as it was.
 */
#include "gui/loans/amort_adjust_table_model.h"

#include <exception>
#include <utility>

#include "gui/widgets/cash_flow_grid.h"

namespace quandrel {

AmortAdjustTableModel::AmortAdjustTableModel(AmortAdjustList& list, std::string valueMask, QObject* parent)
    : QAbstractTableModel(parent), m_list(list), m_valueMask(QString::fromStdString(valueMask)) {}

int AmortAdjustTableModel::rowCount(const QModelIndex& parent) const {
  // Rounds up: 7 lines give (7 + 2) / 3 = 3 rows, and the last row holds one line. A valid parent
  // has no children, which keeps the table flat.
  return parent.isValid() ? 0 : static_cast<int>((m_list.LineCount() + kGroups - 1) / kGroups);
}

int AmortAdjustTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kGroups * GroupColumns;
}

std::optional<std::size_t> AmortAdjustTableModel::LineOf(const QModelIndex& index) const {
  if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.column() >= columnCount()) {
    return std::nullopt;
  }
  const auto line = static_cast<std::size_t>(index.row()) * kGroups +
                    static_cast<std::size_t>(index.column() / GroupColumns);
  // The unused groups of a short last row end up here and read as empty cells.
  if (line >= m_list.LineCount()) {
    return std::nullopt;
  }
  return line;
}

QModelIndex AmortAdjustTableModel::IndexOf(std::size_t line, Column column) const {
  if (line >= m_list.LineCount()) {
    return {};
  }
  return index(static_cast<int>(line / kGroups), static_cast<int>(line % kGroups) * GroupColumns + column);
}

QVariant AmortAdjustTableModel::data(const QModelIndex& index, int role) const {
  const std::optional<std::size_t> line = LineOf(index);
  if (!line) {
    // Empty cells still report GridCellKind::Empty for the Kind role; any other role gets an
    // invalid QVariant.
    return role == grid_role::Kind ? QVariant(static_cast<int>(GridCellKind::Empty)) : QVariant();
  }
  const AmortAdjustLine& l = m_list.Lines()[*line];
  switch (index.column() % GroupColumns) {
    case PeriodColumn:
      if (role == grid_role::Kind) {
        return static_cast<int>(GridCellKind::Text);
      }
      return role == grid_role::Value ? QVariant(QString::fromStdString(l.label)) : QVariant();
    case DateColumn:
      if (role == grid_role::Kind) {
        return static_cast<int>(GridCellKind::Date);
      }
      // The date is given for both the grid's Value role and Qt::EditRole, so an editor starts
      // from the stored date.
      return role == grid_role::Value || role == Qt::EditRole ? QVariant(l.date) : QVariant();
    default:
      if (role == grid_role::Kind) {
        return static_cast<int>(GridCellKind::Amount);
      }
      // Only amount cells carry a mask, the one passed to the constructor.
      if (role == grid_role::Mask) {
        return m_valueMask;
      }
      return role == grid_role::Value || role == Qt::EditRole ? QVariant(l.value) : QVariant();
  }
}

QVariant AmortAdjustTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
    return {};
  }
  // The same three headings repeat over each group, because the section is taken modulo the group
  // width.
  switch (section % GroupColumns) {
    case PeriodColumn:
      return QStringLiteral("Period");
    case DateColumn:
      return QStringLiteral("Date");
    default:
      return QString::fromLatin1(AmortAdjustHeading(m_list.What()).data(),
                                 static_cast<int>(AmortAdjustHeading(m_list.What()).size()));
  }
}

Qt::ItemFlags AmortAdjustTableModel::flags(const QModelIndex& index) const {
  const std::optional<std::size_t> line = LineOf(index);
  if (!line) {
    return Qt::NoItemFlags;
  }
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const int column = index.column() % GroupColumns;
  // Only value and date cells can become editable, and only where the list allows it for that
  // line; Period cells never are.
  if ((column == ValueColumn && m_list.ValueEditable(*line)) ||
      (column == DateColumn && m_list.DateEditable(*line))) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

bool AmortAdjustTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const std::optional<std::size_t> line = LineOf(index);
  // Checking flags here makes setData obey the same editability rules the view sees, even when it
  // is called directly.
  if ((role != grid_role::Value && role != Qt::EditRole) || !line || !(flags(index) & Qt::ItemIsEditable)) {
    return false;
  }
  try {
    if (index.column() % GroupColumns == DateColumn) {
      // Date cells take the value as an integer, value cells as a double.
      m_list.SetDate(*line, value.toInt());
    } else {
      m_list.SetValue(*line, value.toDouble());
    }
  } catch (const std::exception& e) {
    // No dataChanged is emitted on refusal, so the view keeps showing the list's unchanged value.
    emit entryRefused(QString::fromStdString(e.what()));
    return false;
  }
  emit dataChanged(index, index);
  return true;
}

void AmortAdjustTableModel::RefreshValues() {
  // With no lines rowCount is 0, and index(-1, ...) would give an invalid index. So nothing is
  // emitted, and otherwise a single range covers the whole table.
  if (rowCount() > 0) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }
}

}  // namespace quandrel
