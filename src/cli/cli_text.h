#pragma once

// How the runner's messages and listings quote a typed text, a label or a
// caption: in plain double quotes, as given.

#include <string>
#include <string_view>

namespace quandrel {

inline std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace quandrel
