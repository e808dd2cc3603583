#pragma once

// The item model of every schedule grid: a read-only table over a
// ScheduleRows (core/calculator/schedule_rows.h). It holds no cells: data()
// asks the row source for a cell's text when the view paints it, so a
// schedule of tens of thousands of rows costs only what is on screen.
//
// A year filter shows the rows of one year tab: visible row r is source row
// first + r of the tab's range; no filter shows every row ("All").
//
// The row source is a view of its calculator model's rows. After the model
// computed, recomputed, loaded or cleared its rows, Refresh() tells the view
// (and shows every row again).

#include <QAbstractTableModel>
#include <cstddef>
#include <memory>
#include <optional>

#include "core/calculator/schedule_rows.h"

namespace quandrel {

class ScheduleTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ScheduleTableModel(QObject* parent = nullptr);
  explicit ScheduleTableModel(std::unique_ptr<ScheduleRows> source, QObject* parent = nullptr);
  ~ScheduleTableModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // Qt::DisplayRole: the cell's text; Qt::TextAlignmentRole: texts to the
  // left, numbers and dates to the right.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // The column headings; rows have none.
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Replaces the row source (none: an empty table) and shows every row.
  void SetSource(std::unique_ptr<ScheduleRows> source);
  const ScheduleRows* Source() const { return m_source.get(); }

  // Shows only the rows of a year tab (cut to the rows there are), or every
  // row.
  void SetYearFilter(std::optional<RowRange> rows);
  std::optional<RowRange> YearFilter() const { return m_filter; }

  // The source row of a visible row; the visible row of a source row, -1
  // when the filter hides it.
  std::size_t SourceRow(int row) const;
  int VisibleRow(std::size_t sourceRow) const;

  // The source's rows changed wholesale: every row shown again.
  void Refresh();

 private:
  std::size_t SourceRows() const;

  std::unique_ptr<ScheduleRows> m_source;
  std::optional<RowRange> m_filter;
};

}  // namespace quandrel
