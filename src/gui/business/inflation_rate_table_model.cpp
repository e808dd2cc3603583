#include "gui/business/inflation_rate_table_model.h"

#include "core/foundation/coded_error.h"
#include "gui/widgets/cash_flow_grid.h"

namespace quandrel {
namespace {

constexpr const char* kRateMask = "###.#";

}  // namespace

InflationRateTableModel::InflationRateTableModel(PurchasingPowerModel& power, QObject* parent)
    : QAbstractTableModel(parent), m_power(power) {
  TakeYears();
}

void InflationRateTableModel::TakeYears() {
  const std::int32_t first = m_power.Calculation.Integer(purchasing_power_field::FirstYear);
  const std::int32_t last = m_power.Calculation.Integer(purchasing_power_field::LastYear);
  const bool shown = first >= kFirstInflationYear && last <= kLastInflationYear && first <= last;
  m_first = shown ? first : 0;
  m_count = shown ? last - first + 1 : 0;
}

int InflationRateTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : (m_count + kPairs - 1) / kPairs;
}

int InflationRateTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

std::int32_t InflationRateTableModel::YearOf(const QModelIndex& index) const {
  if (!index.isValid()) {
    return 0;
  }
  const int k = index.row() * kPairs + index.column() / 2;
  return k < m_count ? m_first + k : 0;
}

QModelIndex InflationRateTableModel::RateIndexOf(std::int32_t year) const {
  const int k = year - m_first;
  if (m_count == 0 || k < 0 || k >= m_count) {
    return {};
  }
  return index(k / kPairs, 2 * (k % kPairs) + 1);
}

QVariant InflationRateTableModel::data(const QModelIndex& index, int role) const {
  const std::int32_t year = YearOf(index);
  const bool rateCell = index.column() % 2 == 1;
  if (role == grid_role::Kind) {
    if (year == 0) {
      return static_cast<int>(GridCellKind::Empty);
    }
    return static_cast<int>(rateCell ? GridCellKind::Amount : GridCellKind::Number);
  }
  if (year == 0) {
    return {};
  }
  if (role == grid_role::Mask) {
    return rateCell ? QVariant(QString::fromLatin1(kRateMask)) : QVariant();
  }
  if (role != grid_role::Value && role != Qt::EditRole) {
    return {};
  }
  if (!rateCell) {
    return year;
  }
  return m_power.Rate(year).value_or(0.0);
}

QVariant InflationRateTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) {
    return {};
  }
  return section % 2 == 0 ? QStringLiteral("Year") : QStringLiteral("Rate (%)");
}

Qt::ItemFlags InflationRateTableModel::flags(const QModelIndex& index) const {
  if (YearOf(index) == 0) {
    return Qt::NoItemFlags;
  }
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() % 2 == 1) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

bool InflationRateTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if ((role != grid_role::Value && role != Qt::EditRole) || (flags(index) & Qt::ItemIsEditable) == 0) {
    return false;
  }
  try {
    m_power.SetRate(YearOf(index), value.toDouble());
  } catch (const ECodedError& e) {
    emit entryRefused(QString::fromStdString(e.what()));
    return false;
  }
  emit dataChanged(index, index);
  return true;
}

void InflationRateTableModel::Refresh() {
  beginResetModel();
  TakeYears();
  endResetModel();
}

}  // namespace quandrel
