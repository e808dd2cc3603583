/*
 * Adapts the item list of an ItemListCalculatorModel to a Qt table in which view row r shows item
 * number r + 1. The grid's own roles tell it each cell's kind, input mask and description length.
 * Edits to the description, quantity or either unit amount go straight to the calculator model,
 * and a coded error it throws becomes entryRefused and rejects the edit. After a good edit, the
 * row from description through the totals is announced as changed. Refresh resets the whole model
 * when the items change wholesale.
 */
#include "gui/calculator/item_table_model.h"

#include <cmath>

#include "core/foundation/coded_error.h"
#include "gui/widgets/cash_flow_grid.h"

namespace quandrel {
namespace {

constexpr const char* kHeadings[ItemTableModel::kColumns] = {
    "", "Description", "Qty.", "Unit Cost", "Unit Price", "Total Cost", "Total Price"};

}  // namespace

ItemTableModel::ItemTableModel(ItemListCalculatorModel& items, QObject* parent)
    : QAbstractTableModel(parent), m_items(items) {}

int ItemTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_items.Items().size());
}

int ItemTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant ItemTableModel::data(const QModelIndex& index, int role) const {
  // Items are numbered from 1, so view row 0 is item 1. A null item gives an empty QVariant.
  const ItemRow* row = index.isValid() ? m_items.Item(index.row() + 1) : nullptr;
  if (row == nullptr) {
    return {};
  }
  const auto column = static_cast<Column>(index.column());
  // Kind tells the grid how to treat the cell: the number column as a number, the description as
  // text and every other column as an amount.
  if (role == grid_role::Kind) {
    switch (column) {
      case NumberColumn:
        return static_cast<int>(GridCellKind::Number);
      case DescriptionColumn:
        return static_cast<int>(GridCellKind::Text);
      default:
        return static_cast<int>(GridCellKind::Amount);
    }
  }
  if (role == grid_role::Mask) {
    if (column == QuantityColumn) {
      return QString::fromLatin1(kItemQuantityMask.data(), static_cast<qsizetype>(kItemQuantityMask.size()));
    }
    if (column != NumberColumn && column != DescriptionColumn) {
      return QString::fromLatin1(kItemAmountMask.data(), static_cast<qsizetype>(kItemAmountMask.size()));
    }
    return {};
  }
  if (role == grid_role::MaxLength) {
    return column == DescriptionColumn ? QVariant(static_cast<int>(kItemDescriptionCapacity)) : QVariant();
  }
  // Only the grid's value role and the edit role carry the cell's content; any other role gets an
  // empty value.
  if (role != grid_role::Value && role != Qt::EditRole) {
    return {};
  }
  switch (column) {
    case NumberColumn:
      return row->number;
    case DescriptionColumn:
      return QString::fromStdString(row->description);
    case QuantityColumn:
      return static_cast<double>(row->quantity);
    case UnitCostColumn:
      return row->unitCost;
    case UnitPriceColumn:
      return row->unitPrice;
    case TotalCostColumn:
      return row->totalCost;
    case TotalPriceColumn:
      return row->totalPrice;
    // kColumns is not a real column; it is listed so the switch names every enumerator.
    case kColumns:
      break;
  }
  return {};
}

QVariant ItemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) {
    return {};
  }
  return QString::fromLatin1(kHeadings[section]);
}

Qt::ItemFlags ItemTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) {
    return Qt::NoItemFlags;
  }
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  switch (static_cast<Column>(index.column())) {
    case DescriptionColumn:
    case QuantityColumn:
    case UnitCostColumn:
    case UnitPriceColumn:
      flags |= Qt::ItemIsEditable;
      break;
    default:
      break;
  }
  return flags;
}

bool ItemTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != grid_role::Value && role != Qt::EditRole) {
    return false;
  }
  const ItemRow* row = index.isValid() ? m_items.Item(index.row() + 1) : nullptr;
  // Checking flags here also refuses writes to the number and total columns that do not come from
  // the view.
  if (row == nullptr || (flags(index) & Qt::ItemIsEditable) == 0) {
    return false;
  }
  const std::int32_t number = row->number;
  try {
    const auto column = static_cast<Column>(index.column());
    if (column == DescriptionColumn) {
      m_items.SetItemDescription(number, value.toString().toStdString());
    } else {
      const double typed = value.toDouble();
      // The row's other two numbers are passed along unchanged, since SetItem takes all three at
      // once.
      std::int32_t quantity = row->quantity;
      double unitCost = row->unitCost;
      double unitPrice = row->unitPrice;
      if (column == QuantityColumn) {
        // A quantity wider than 32 bits is refused by the model's own range.
        const double rounded = std::round(typed);
        // Rounds half away from zero, so 2.6 becomes 3 and -2.5 becomes -3. Any magnitude above
        // kLargestItemQuantity + 1, negative inputs included, is replaced by kLargestItemQuantity
        // + 1 before the cast.
        quantity = std::fabs(rounded) <= static_cast<double>(kLargestItemQuantity) + 1
                       ? static_cast<std::int32_t>(rounded)
                       : kLargestItemQuantity + 1;
      } else if (column == UnitCostColumn) {
        unitCost = typed;
      } else {
        unitPrice = typed;
      }
      m_items.SetItem(number, quantity, unitCost, unitPrice);
    }
  } catch (const ECodedError& e) {
    // e.what() carries the model's message for the user, and false tells the view the edit was not
    // taken.
    emit entryRefused(QString::fromStdString(e.what()));
    return false;
  }
  // Description through Total Price is announced, since a quantity or unit change recomputes both
  // totals. The number column is left out.
  emit dataChanged(this->index(index.row(), DescriptionColumn), this->index(index.row(), TotalPriceColumn));
  return true;
}

void ItemTableModel::Refresh() {
  // An empty reset pair makes attached views reread every row and column from m_items.
  beginResetModel();
  endResetModel();
}

}  // namespace quandrel
