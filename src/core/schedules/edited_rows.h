#pragma once

// Edits the schedule calculators make to a copy of their rows before they
// recompute it: one value put into every row, or the amounts and rates the
// adjust dialogs hand back, written by position.

#include <cstddef>
#include <span>

namespace quandrel {

// Every row's `member` (a deposit, a rate) set to `value`.
template <class RowList, class Member>
RowList WithEveryRow(RowList rows, Member member, double value) {
  for (auto& row : rows) {
    row.*member = value;
  }
  return rows;
}

// Row k's `member` set to values[k], for the rows both have.
template <class RowList, class Member>
RowList WithValuesByPosition(RowList rows, Member member, std::span<const double> values) {
  for (std::size_t k = 0; k < rows.size() && k < values.size(); ++k) {
    rows[k].*member = values[k];
  }
  return rows;
}

}  // namespace quandrel
