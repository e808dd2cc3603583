// A row's label holds at most 8 bytes of text: it ends at its first zero
// byte and is cut only between whole characters, so a label read from a file
// is written back as it was read.

#include <gtest/gtest.h>

#include <string>

#include "core/loans/flex_amort_schedule.h"

namespace quandrel {
namespace {

TEST(RowLabel, EndsAtZeroAndKeepsWholeCharacters) {
  const struct {
    std::string given;
    std::string kept;
  } cases[] = {
      {"12/3", "12/3"},
      {"Init/1\xC2\xB0", "Init/1\xC2\xB0"},                                // 8 bytes: "°" fits
      {std::string("a\0b", 3), "a"},                                       // a zero byte ends it
      {"a\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "a\xC3\xA9\xC3\xA9\xC3\xA9"},  // no half "é"
      {"123456789", "12345678"},
  };
  for (const auto& c : cases) {
    FlexAmortRow row;
    row.SetLabel(c.given);
    EXPECT_EQ(row.LabelText(), c.kept);
    FlexAmortRow again;
    again.SetLabel(row.LabelText());
    EXPECT_EQ(again.Label, row.Label);
  }
}

}  // namespace
}  // namespace quandrel
