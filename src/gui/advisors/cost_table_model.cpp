#include "gui/advisors/cost_table_model.h"

#include "core/foundation/coded_error.h"
#include "gui/widgets/cash_flow_grid.h"

namespace quandrel {

CostTableModel::CostTableModel(BreakEvenModel& advisor, CostList list, std::string_view moneyMask,
                               QObject* parent)
    : QAbstractTableModel(parent),
      m_advisor(advisor),
      m_list(list),
      m_moneyMask(QString::fromUtf8(moneyMask.data(), static_cast<qsizetype>(moneyMask.size()))) {}

int CostTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kRows;
}

int CostTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant CostTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= kRows) {
    return {};
  }
  const CostItem& item = m_advisor.Items(m_list)[static_cast<std::size_t>(index.row())];
  const auto column = static_cast<Column>(index.column());
  if (role == grid_role::Kind) {
    return static_cast<int>(column == AmountColumn ? GridCellKind::Amount : GridCellKind::Text);
  }
  if (role == grid_role::Mask) {
    return column == AmountColumn ? QVariant(m_moneyMask) : QVariant();
  }
  if (role == grid_role::MaxLength) {
    return column == DescriptionColumn ? QVariant(static_cast<int>(kCostDescriptionCapacity)) : QVariant();
  }
  if (role != grid_role::Value && role != Qt::EditRole) {
    return {};
  }
  switch (column) {
    case NumberColumn:
      return QStringLiteral("%1)").arg(index.row() + 1);
    case DescriptionColumn:
      return QString::fromStdString(item.description);
    case AmountColumn:
      return item.amount;
    case kColumns:
      break;
  }
  return {};
}

QVariant CostTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    return {};
  }
  switch (section) {
    case NumberColumn:
      return QStringLiteral("#");
    case DescriptionColumn:
      return QStringLiteral("Description");
    case AmountColumn:
      return QStringLiteral("Amount");
    default:
      return {};
  }
}

Qt::ItemFlags CostTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) {
    return Qt::NoItemFlags;
  }
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() != NumberColumn) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

bool CostTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if ((role != grid_role::Value && role != Qt::EditRole) || (flags(index) & Qt::ItemIsEditable) == 0) {
    return false;
  }
  const auto n = static_cast<std::size_t>(index.row());
  const CostItem& item = m_advisor.Items(m_list)[n];
  try {
    if (index.column() == DescriptionColumn) {
      m_advisor.SetItem(m_list, n, value.toString().toStdString(), item.amount);
    } else {
      m_advisor.SetAmount(m_list, n, value.toDouble());
    }
  } catch (const ECodedError& e) {
    emit entryRefused(QString::fromStdString(e.what()));
    return false;
  }
  emit dataChanged(index, index);
  emit totalChanged();
  return true;
}

void CostTableModel::Refresh() {
  beginResetModel();
  endResetModel();
  emit totalChanged();
}

}  // namespace quandrel
