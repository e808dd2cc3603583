/*
 * Implements the path helpers the backends share. Split and Join convert between '\'-separated
 * paths and their non-empty components, and the folding helpers give the ASCII-lowered form names
 * are compared in.
 */
#include "core/foundation/settings_backend.h"

namespace quandrel::settings_path {

std::vector<std::string> Split(std::string_view key) {
  std::vector<std::string> parts;
  ForEachPart(key, [&parts](std::string_view part) {
    parts.emplace_back(part);
    return true;
  });
  return parts;
}

std::string Join(const std::vector<std::string>& components) {
  std::string path;
  for (const std::string& part : components) {
    if (!path.empty()) {
      path += '\\';
    }
    path += part;
  }
  return path;
}

// Only the bytes A to Z change, so letters beyond ASCII keep their case. The returned view points
// into buffer and stays valid only until buffer changes.
std::string_view FoldInto(std::string_view name, std::string& buffer) {
  buffer.assign(name);
  for (char& c : buffer) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return buffer;
}

std::string Folded(std::string_view name) {
  std::string folded;
  FoldInto(name, folded);
  return folded;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') {
      x = static_cast<char>(x - 'A' + 'a');
    }
    if (y >= 'A' && y <= 'Z') {
      y = static_cast<char>(y - 'A' + 'a');
    }
    if (x != y) {
      return false;
    }
  }
  return true;
}

}  // namespace quandrel::settings_path
