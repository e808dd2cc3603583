#pragma once

// The table of the Amortization Schedule's "Adjustments Form" for the entry
// grid (gui/widgets/cash_flow_grid.h): three (Period, Date, value) column
// groups a line, the listed rows in reading order (the first three on the
// first line), the last line holding fewer when the count is not a multiple
// of three. "Period" shows the row's label; the date and the value are
// edited in place where the list allows it (core/loans/amort_adjust.h). An
// edit goes straight into the list; a value it refuses keeps the cell's
// value and is reported by entryRefused().

#include <QAbstractTableModel>
#include <cstddef>
#include <optional>
#include <string>

#include "core/loans/amort_adjust.h"

namespace quandrel {

class AmortAdjustTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kGroups = 3;
  enum Column { PeriodColumn = 0, DateColumn, ValueColumn, GroupColumns };

  // `valueMask` is the mask of the value cells (the locale's money mask for
  // payments).
  AmortAdjustTableModel(AmortAdjustList& list, std::string valueMask, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // The listed line a cell shows, or nothing for an empty cell.
  std::optional<std::size_t> LineOf(const QModelIndex& index) const;
  // The cell of a line's column (PeriodColumn, DateColumn, ValueColumn).
  QModelIndex IndexOf(std::size_t line, Column column) const;

  // The values changed in the list (a Copy).
  void RefreshValues();

 signals:
  void entryRefused(const QString& message);

 private:
  AmortAdjustList& m_list;
  QString m_valueMask;
};

}  // namespace quandrel
