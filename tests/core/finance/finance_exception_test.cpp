/*
 * Checks the fixed message table behind FinanceErrors, and that RaiseFinanceError throws an
 * EFinanceException carrying both the code and its message.
 */
#include "core/foundation/finance_exception.h"

#include <gtest/gtest.h>

namespace quandrel {
namespace {

TEST(FinanceErrors, MessagesAreTheFixedTexts) {
  const auto& errors = FinanceErrors();
  EXPECT_EQ(errors.Message(401), "Rounding Error.");
  EXPECT_EQ(errors.Message(402), "");
  // Messages come back exactly as stored, including their embedded CR and LF sequences.
  EXPECT_EQ(errors.Message(404), "'Term' can't be zero.\n\r\n\r'Total Periods' can't be zero.");
  EXPECT_EQ(errors.Message(409), "Too many unknowns. Enter only one Zero value.");
  EXPECT_EQ(errors.Message(412),
            "Data file was created with an unsupported version.\r\rOr unrecognized file type.");
  EXPECT_EQ(errors.Message(413),
            "The above 'Guess' is not close enough.\r\rEither enter a different 'Guess' or \r"
            "enter zero as a 'Guess' so Quandrel!\rcan provide the guess.");
  EXPECT_EQ(errors.Message(415), "Yield calculation out of range.\r");
  EXPECT_EQ(errors.Message(422), "APY Undefined. Term and PV can't be '0'.");
  // Codes with no entry, whether just below the table or far above it, fall back to the same
  // generic text.
  EXPECT_EQ(errors.Message(400), "Unknown schedule error.");
  EXPECT_EQ(errors.Message(999), "Unknown schedule error.");
}

TEST(FinanceErrors, RaiseCarriesCodeAndMessage) {
  try {
    RaiseFinanceError(407);
    // This is reached only if RaiseFinanceError returns, which the test counts as a failure.
    FAIL() << "no exception";
  } catch (const EFinanceException& e) {
    EXPECT_EQ(e.Code(), 407);
    EXPECT_STREQ(e.what(), "Rate can't be zero.");
  }
  // Every family derives from the standard exception class.
  EXPECT_THROW(RaiseFinanceError(410), std::exception);
}

}  // namespace
}  // namespace quandrel
