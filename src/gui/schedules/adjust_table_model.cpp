/*
 * Presents a CashFlowAdjustModel as a flat Qt table for the cash-flow grid: rows come from the
 * adjust model, and each cell answers the grid's own roles for its kind, value and mask. Only the
 * value column is editable. setData hands the number to the adjust model and turns an exception
 * from it into entryRefused, so the cell keeps the model's value. RefreshValues repaints the value
 * column after the adjust model has changed outside the grid.
 */
#include "gui/schedules/adjust_table_model.h"

#include <exception>
#include <utility>

#include "gui/widgets/cash_flow_grid.h"

namespace quandrel {

AdjustTableModel::AdjustTableModel(CashFlowAdjustModel& adjust, std::string valueMask, QObject* parent)
    : QAbstractTableModel(parent), m_adjust(adjust), m_valueMask(QString::fromStdString(valueMask)) {}

int AdjustTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: any valid parent has no child rows.
  return parent.isValid() ? 0 : static_cast<int>(m_adjust.RowCount());
}

int AdjustTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant AdjustTableModel::data(const QModelIndex& index, int role) const {
  // Rows beyond the count give an empty value.
  if (!index.isValid() || index.row() >= rowCount()) {
    return {};
  }
  const auto row = static_cast<std::size_t>(index.row());
  const CompactRow& record = m_adjust.Rows()[row];
  switch (index.column()) {
    case LabelColumn:
      if (role == grid_role::Kind) {
        return static_cast<int>(GridCellKind::Text);
      }
      // The label and date cells answer only the Value role, and every other role is empty.
      return role == grid_role::Value ? QVariant(QString::fromStdString(record.label)) : QVariant();
    case DateColumn:
      if (role == grid_role::Kind) {
        return static_cast<int>(GridCellKind::Date);
      }
      return role == grid_role::Value ? QVariant(record.date) : QVariant();
    case ValueColumn:
      if (role == grid_role::Kind) {
        return static_cast<int>(GridCellKind::Amount);
      }
      if (role == grid_role::Mask) {
        return m_valueMask;
      }
      // The value comes from Value(row) rather than from the row record, and it answers EditRole
      // as well, so an editor opens with the current number.
      return role == grid_role::Value || role == Qt::EditRole ? QVariant(m_adjust.Value(row)) : QVariant();
    default:
      return {};
  }
}

QVariant AdjustTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
    return {};
  }
  switch (section) {
    case LabelColumn:
      return QStringLiteral("Payment Number");
    case DateColumn:
      return QStringLiteral("Date");
    case ValueColumn:
      // The header follows the adjust model's mode each time it is asked.
      return m_adjust.Mode() == AdjustMode::Amount ? QStringLiteral("Amount") : QStringLiteral("Rate");
    default:
      return {};
  }
}

Qt::ItemFlags AdjustTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) {
    return Qt::NoItemFlags;
  }
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == ValueColumn) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

bool AdjustTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if ((role != grid_role::Value && role != Qt::EditRole) || !index.isValid() ||
      index.column() != ValueColumn) {
    return false;
  }
  try {
    // A value that does not convert to a number reaches the model as 0.
    m_adjust.SetValue(static_cast<std::size_t>(index.row()), value.toDouble());
  } catch (const std::exception& e) {
    emit entryRefused(QString::fromStdString(e.what()));
    return false;
  }
  // Only an accepted value repaints the cell.
  emit dataChanged(index, index);
  return true;
}

void AdjustTableModel::RefreshValues() {
  // With no rows, index(-1, ...) would be invalid, so the signal is skipped.
  if (rowCount() > 0) {
    emit dataChanged(index(0, ValueColumn), index(rowCount() - 1, ValueColumn));
  }
}

}  // namespace quandrel
