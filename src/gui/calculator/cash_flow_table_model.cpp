/*
 * Presents the calculator's cash-flow entries as a six-column table, two entries per row, reading
 * and writing the entries in place. EntryOf and IndexOf convert between cells and 1-based entry
 * numbers. Every other method starts from EntryOf, so an empty cell gets no data and no flags.
 * data answers the grid's own Kind and Value roles besides display. setData checks a value before
 * it goes into the entries, and SetDatesEditable and Refresh tell the view when editability or the
 * entries change.
 */
#include "gui/calculator/cash_flow_table_model.h"

#include <cmath>

#include "core/foundation/date_arithmetic.h"
#include "gui/widgets/cash_flow_grid.h"

namespace quandrel {
namespace {

constexpr const char* kHeadings[CashFlowTableModel::kColumns] = {"#", "Date", "Amount",
                                                                 "#", "Date", "Amount"};

}  // namespace

CashFlowTableModel::CashFlowTableModel(CashFlowEntries& entries, QObject* parent)
    : QAbstractTableModel(parent), m_entries(entries) {}

int CashFlowTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : CashFlowEntries::DataRows(m_entries.Count());
}

int CashFlowTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

std::int32_t CashFlowTableModel::EntryOf(const QModelIndex& index) const {
  if (!index.isValid() || index.column() < 0 || index.column() >= kColumns) {
    return 0;
  }
  // Column / 3 gives the side of the row (0 for columns 0-2, 1 for columns 3-5), and the 0-based
  // view row is passed to EntryAt as a 1-based row.
  return m_entries.EntryAt(index.row() + 1, index.column() / 3);
}

QModelIndex CashFlowTableModel::IndexOf(std::int32_t k, Part part) const {
  if (k < 1 || k > m_entries.Count()) {
    return {};
  }
  // Example: entry 5 is at row (5-1)/2 = 2 on side (5-1)%2 = 0, so its amount is column 0*3+2 = 2.
  // Entry 6 is also on row 2, with its amount in column 1*3+2 = 5.
  return index((k - 1) / 2, ((k - 1) % 2) * 3 + part);
}

QVariant CashFlowTableModel::data(const QModelIndex& index, int role) const {
  const std::int32_t k = EntryOf(index);
  const int part = index.column() % 3;
  // Kind is answered even for an empty cell, so the grid can draw that cell as empty.
  if (role == grid_role::Kind) {
    if (k == 0) {
      return static_cast<int>(GridCellKind::Empty);
    }
    const GridCellKind kinds[] = {GridCellKind::Number, GridCellKind::Date, GridCellKind::Amount};
    return static_cast<int>(kinds[part]);
  }
  if (k == 0) {
    return {};
  }
  const CashFlowEntry& entry = m_entries.Entry(k);
  switch (role) {
    case grid_role::Value:
      // Value gives the raw number, day number or amount that the grid's editor works on.
      return part == NumberPart ? QVariant(entry.number)
             : part == DatePart ? QVariant(entry.date)
                                : QVariant(entry.amount);
    case Qt::DisplayRole:
      // The grid writes dates and amounts under its picture and mask.
      return part == NumberPart ? QVariant(entry.number) : QVariant();
    default:
      return {};
  }
}

QVariant CashFlowTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= kColumns) {
    return {};
  }
  return QString::fromLatin1(kHeadings[section]);
}

Qt::ItemFlags CashFlowTableModel::flags(const QModelIndex& index) const {
  const std::int32_t k = EntryOf(index);
  if (k == 0) {
    return Qt::NoItemFlags;
  }
  switch (index.column() % 3) {
    case DatePart:
      // While exact days are off, dates are enabled but neither selectable nor editable.
      return m_datesEditable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                             : Qt::ItemIsEnabled;
    case AmountPart:
      return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    default:
      return Qt::ItemIsEnabled;
  }
}

bool CashFlowTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const std::int32_t k = EntryOf(index);
  // Both the grid's Value role and the standard EditRole are accepted.
  if (k == 0 || (role != grid_role::Value && role != Qt::EditRole)) {
    return false;
  }
  bool ok = false;
  switch (index.column() % 3) {
    case AmountPart: {
      const double amount = value.toDouble(&ok);
      // A non-number, an infinity or a NaN is refused, and the entry keeps its amount.
      if (!ok || !std::isfinite(amount)) {
        return false;
      }
      m_entries.SetAmount(k, amount);
      break;
    }
    case DatePart: {
      const int date = value.toInt(&ok);
      if (!ok || !m_datesEditable || !IsValidDate(date)) {
        return false;
      }
      m_entries.SetDate(k, date);
      break;
    }
    default:
      return false;
  }
  // DisplayRole is named too, because the shown text follows the value.
  emit dataChanged(index, index, {role, Qt::DisplayRole});
  return true;
}

void CashFlowTableModel::SetDatesEditable(bool editable) {
  if (editable == m_datesEditable) {
    return;
  }
  m_datesEditable = editable;
  // The range covers the date columns of both sides (columns 1 to 4), so the view rereads their
  // flags. With no rows, the index calls are skipped.
  if (rowCount() > 0) {
    emit dataChanged(index(0, DatePart), index(rowCount() - 1, 3 + DatePart));
  }
}

void CashFlowTableModel::Refresh() {
  // An empty reset is enough because the model keeps no copy of the entries: the view rereads the
  // counts and the cells.
  beginResetModel();
  endResetModel();
}

}  // namespace quandrel
