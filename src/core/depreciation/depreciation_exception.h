#pragma once

// The depreciation error family of the MACRS, straight-line, sum-of-years and
// declining-balance equations and of the depreciation data files.

#include <string_view>

#include "core/foundation/coded_error.h"

namespace quandrel {

class EDepreciation : public ECodedError {
 public:
  using ECodedError::ECodedError;
};

// The family's table and catch-all text.
const ErrorFamily<EDepreciation>& DepreciationErrors();

// Raises EDepreciation with the fixed message of the code.
[[noreturn]] void RaiseDepreciationError(int code);
// Raises the code with its fixed message followed by an empty line and the
// detail (which year, which field, how many characters fit).
[[noreturn]] void RaiseDepreciationError(int code, std::string_view detail);

// Codes raised by name.
namespace depreciation_error {
inline constexpr int kNotCalculated = 303;
inline constexpr int kUnsupportedFile = 309;
inline constexpr int kNoAutoTables = 311;
inline constexpr int kInvalidAmount = 312;
inline constexpr int kNoLimitsForYear = 318;
inline constexpr int kAssetTooLong = 319;
inline constexpr int kOutOfRange = 320;
inline constexpr int kAssetNotStorable = 321;
}  // namespace depreciation_error

}  // namespace quandrel
