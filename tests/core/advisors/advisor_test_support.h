#pragma once

// Helpers the advisor equation tests share.

#include <functional>
#include <string>
#include <vector>

#include "core/advisors/conclusion_text.h"
#include "support/error_code.h"

namespace quandrel::advisor::advisor_test {

using quandrel::testing::ErrorCode;

// The conclusion as shown: each paragraph wrapped to 85 characters and
// followed by an empty line.
inline std::vector<std::string> WrappedLines(const std::vector<std::string>& paragraphs) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : paragraphs) {
    for (std::string& line : WrapParagraph(paragraph)) {
      lines.push_back(std::move(line));
    }
    lines.emplace_back();
  }
  return lines;
}

}  // namespace quandrel::advisor::advisor_test
