#pragma once

// The rate table of the purchasing power window: the years from the first
// to the last year of the calculator's record, three year/rate pairs a row
// (a last row with fewer pairs when the count is not a multiple of three).
// The years are read-only, the rates (percent, "###.#") editable; an edit
// goes straight into the calculator's table. A rate the model refuses keeps
// the cell's value and is reported by entryRefused(). Years that show no
// table (the last before the first, or outside 1960 to 2059) show no rows.

#include <QAbstractTableModel>
#include <cstdint>

#include "core/business/purchasing_power_model.h"

namespace quandrel {

class InflationRateTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kPairs = 3;
  static constexpr int kColumns = 2 * kPairs;

  explicit InflationRateTableModel(PurchasingPowerModel& power, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // The years or the rates changed (the year fields, Clear, Reset, Load).
  void Refresh();

  // The year shown at a cell; 0 for an empty cell.
  std::int32_t YearOf(const QModelIndex& index) const;
  // The rate cell of a year shown; invalid for a year not shown.
  QModelIndex RateIndexOf(std::int32_t year) const;

 signals:
  void entryRefused(const QString& message);

 private:
  void TakeYears();

  PurchasingPowerModel& m_power;
  std::int32_t m_first = 0;
  std::int32_t m_count = 0;
};

}  // namespace quandrel
