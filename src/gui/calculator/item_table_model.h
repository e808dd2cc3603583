#pragma once

// The item model of the gross profit and weighted average grids: one row
// per item of the calculator model (50), columns number, "Description",
// "Qty.", "Unit Cost", "Unit Price", "Total Cost" and "Total Price". The
// description, quantity and the two unit amounts are editable; an edit goes
// straight into the calculator model, which recomputes the row's totals at
// once. A value the model refuses leaves the row as it was and is reported
// by entryRefused().

#include <QAbstractTableModel>

#include "core/business/item_list_calculator_model.h"

namespace quandrel {

class ItemTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column : int {
    NumberColumn = 0,
    DescriptionColumn,
    QuantityColumn,
    UnitCostColumn,
    UnitPriceColumn,
    TotalCostColumn,
    TotalPriceColumn,
    kColumns
  };

  explicit ItemTableModel(ItemListCalculatorModel& items, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // The items changed wholesale (loaded, cleared, reset).
  void Refresh();

 signals:
  void entryRefused(const QString& message);

 private:
  ItemListCalculatorModel& m_items;
};

}  // namespace quandrel
