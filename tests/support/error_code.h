#pragma once

// The one way a test asks which numbered error a call raises:
//   EXPECT_EQ(ErrorCode<EFinanceException>([&] { equation.Calculate(); }), 418);
//   EXPECT_EQ(ErrorCode([&] { model.Calculate(); }), 0);  // raises none
// Family is the error family the call may raise (any numbered error when
// left out); an error of another family, or one without a number, escapes and
// fails the test with its message.

#include <functional>

#include "core/foundation/coded_error.h"

namespace quandrel::testing {

// The code of the Family error the action raises; 0 when it raises none.
template <class Family = ECodedError>
int ErrorCode(const std::function<void()>& action) {
  try {
    action();
  } catch (const Family& e) {
    return e.Code();
  }
  return 0;
}

}  // namespace quandrel::testing
