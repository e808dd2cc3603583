#pragma once

// The rows of the "Amount Adjust" and "Rate Adjust" dialog for the entry
// grid (gui/widgets/cash_flow_grid.h): "Payment Number" (the row's label)
// and "Date", read-only, then "Amount" (money) or "Rate" ("##.####"),
// edited in place. An edit goes straight into the dialog's model; a value
// the model refuses keeps the cell's value and is reported by
// entryRefused().

#include <QAbstractTableModel>
#include <string>

#include "core/schedules/cash_flow_adjust_model.h"

namespace quandrel {

class AdjustTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { LabelColumn = 0, DateColumn, ValueColumn, ColumnCount };

  // `valueMask` is the mask of the third column (the locale's money mask in
  // amount mode).
  AdjustTableModel(CashFlowAdjustModel& adjust, std::string valueMask, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // The values changed in the model (a Copy).
  void RefreshValues();

 signals:
  void entryRefused(const QString& message);

 private:
  CashFlowAdjustModel& m_adjust;
  QString m_valueMask;
};

}  // namespace quandrel
