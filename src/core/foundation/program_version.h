#pragma once

// The program's release number, as the packages, `quandrel --version` and
// `quandrel-cli --version` give it. The top-level CMakeLists.txt reads the
// project version from this line, so it is written once, here.

#include <string_view>

namespace quandrel {

inline constexpr std::string_view kProgramVersion = "5.7.0";

}  // namespace quandrel
