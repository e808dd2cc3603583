#pragma once

// One description per binary record. A record's layout is a small type
// that names the record it lays out, its size in bytes, and one function
// that walks its fields in file order:
//
//   struct CashFlowLayout {
//     using Record = CashFlow;
//     static constexpr std::size_t kSize = 16;
//     template <class Fields, class Flow>
//     static void Describe(Fields& v, Flow& flow) {
//       v.Int32(flow.date, CalendarDate{});
//       v.Reserved(4);
//       v.Double(flow.amount);
//     }
//   };
//
//   WriteRecord<CashFlowLayout>(writer, flow);          // record_writer.h
//   const CashFlow flow = ReadRecord<CashFlowLayout>(reader);  // record_reader.h
//
// The writer walks the description with a RecordWriter over a const record,
// the reader with a RecordReader over a record it fills; both offer the same
// calls, so the field order, the binary types and the checks a loader makes
// stand in one place. A check (InRange, CalendarDate, any predicate of the
// stored value) is what the reader holds the value to: a value it refuses is
// a damaged file (DamagedValue); the writer writes what it is given.

#include <concepts>
#include <cstddef>
#include <cstdint>

#include "core/foundation/global_types.h"

namespace quandrel {

template <class Layout>
concept RecordLayout = requires {
  typename Layout::Record;
  { Layout::kSize } -> std::convertible_to<std::size_t>;
};

// The check of a field that holds any value of its type.
struct AnyValue {
  template <class T>
  constexpr bool operator()(const T& /*value*/) const {
    return true;
  }
};

// An integer field's values, low to high: a list position, a count that is
// never negative.
struct InRange {
  std::int64_t low;
  std::int64_t high;

  constexpr bool operator()(std::int64_t value) const { return value >= low && value <= high; }
};

// A day number of the calendar (1 January 1600 to 31 December 3999).
struct CalendarDate {
  bool operator()(DayNumber day) const;
};

}  // namespace quandrel
