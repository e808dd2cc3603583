#pragma once

// The item model of a break-even cost grid: items 1 to 49 of one of the
// advisor's cost lists, columns "#" ("1)", "2)", ...), "Description" and
// "Amount". The description (31 characters) and the amount are edited in
// place, straight into the advisor's list; an amount the model refuses
// keeps the cell's value and is reported by entryRefused().

#include <QAbstractTableModel>

#include "core/advisors/break_even_model.h"

namespace quandrel {

class CostTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column : int { NumberColumn = 0, DescriptionColumn, AmountColumn, kColumns };
  // The grid shows one item fewer than the list holds.
  static constexpr int kRows = static_cast<int>(kCostItems) - 1;

  CostTableModel(BreakEvenModel& advisor, CostList list, std::string_view moneyMask,
                 QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  void Refresh();

 signals:
  void entryRefused(const QString& message);
  // An item changed: the list's total follows.
  void totalChanged();

 private:
  BreakEvenModel& m_advisor;
  CostList m_list;
  QString m_moneyMask;
};

}  // namespace quandrel
