/*
 * Tests of the schedule base using a minimal row type. They check last-index counting and copying
 * rows into a destination list. They also check the error codes for null destinations and the
 * message table of schedule errors.
 */
#include "core/foundation/abstract_schedule.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/foundation/fin_cf_exception.h"
#include "support/error_code.h"

namespace quandrel {
namespace {

using testing::ErrorCode;

// Defaulted equality lets whole row lists be compared by EXPECT_EQ.
struct TestRow {
  int period = 0;
  double amount = 0;
  bool operator==(const TestRow&) const = default;
};

// Adds nothing, so the tests exercise ScheduleOfRows alone.
class TestSchedule : public ScheduleOfRows<TestRow> {};

TEST(AbstractScheduleTest, LastRowIndexCountsFromZero) {
  TestSchedule schedule;
  // An empty schedule reports -1 and twelve rows give 11, also when read through the base
  // reference.
  EXPECT_EQ(schedule.LastRowIndex(), -1);
  for (int k = 1; k <= 12; ++k) {
    schedule.Rows.push_back({k, k * 10.0});
  }
  const AbstractSchedule& any = schedule;
  EXPECT_EQ(any.LastRowIndex(), 11);
}

TEST(AbstractScheduleTest, CopyRowsToReplacesTheDestinationsRows) {
  TestSchedule schedule;
  schedule.Rows = {{1, 1.5}, {2, 2.5}, {3, 3.5}};
  // The destination starts with four different rows and must end with exactly the three source
  // rows, not a merge.
  TestSchedule::RowList destination = {{99, 9.0}, {98, 8.0}, {97, 7.0}, {96, 6.0}};
  schedule.CopyRowsTo(&destination);
  EXPECT_EQ(destination, schedule.Rows);
  // The copies are the destination's own.
  destination[0].amount = -1;
  EXPECT_EQ(schedule.Rows[0].amount, 1.5);
}

TEST(AbstractScheduleTest, MissingDestinationsRaiseTheirProgrammingErrors) {
  TestSchedule schedule;
  schedule.Rows = {{1, 1.0}};
  // A null destination list raises 520 and a null destination row raises 519.
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { schedule.CopyRowsTo(nullptr); }), 520);
  EXPECT_EQ(ErrorCode<EFinCFException>([&] { schedule.CopyRow(schedule.Rows[0], nullptr); }), 519);
  try {
    schedule.CopyRowsTo(nullptr);
  } catch (const EFinCFException& e) {
    EXPECT_STREQ(e.what(), "Programming error - Destination cash flow not allocated.");
  }
}

TEST(FinCFErrors, MessagesAndTheCatchAll) {
  EXPECT_EQ(FinCFErrors().Message(519), "Programming error - Transaction record not allocated.");
  EXPECT_EQ(FinCFErrors().Message(521),
            "Invalid term. Either reduce\r\r'Initial Periods' or 'Payment Period'\r\r"
            "Cash flow goes beyond 2079\r");
  EXPECT_EQ(FinCFErrors().Message(532),
            "479 is the maximum number of months property can be owned. Adjust sale date.");
  EXPECT_EQ(FinCFErrors().Message(515), "");
  EXPECT_EQ(FinCFErrors().Message(534), "Schedule would run past 31 December 3999.");
  EXPECT_EQ(FinCFErrors().Message(537), " 'Copy From' and/or 'Copy To' are not within the range.");
  // Codes without a message, including 0, get the catch-all text, while 515 has an empty message
  // instead of the catch-all.
  for (int unknown : {505, 506, 508, 540, 0}) {
    EXPECT_EQ(FinCFErrors().Message(unknown), "Unknown schedule error.") << unknown;
  }
  EXPECT_THROW(RaiseFinCFError(529), EFinCFException);
}

}  // namespace
}  // namespace quandrel
