/*
 * Keeps the window tests' classes and child-run modes in two function-local static lists, which
 * the registration macros' static initializers fill before main runs. Because each list is a
 * function's static, it exists whenever an initializer in another file calls Add, whatever order
 * the files are initialized in.
 */
#include "gui_test_registry.h"

#include <algorithm>

namespace quandrel::testing {

namespace {

std::vector<GuiTestRegistry::TestClass>& ClassList() {
  static std::vector<GuiTestRegistry::TestClass> classes;
  return classes;
}

std::vector<GuiTestRegistry::Mode>& ModeList() {
  static std::vector<GuiTestRegistry::Mode> modes;
  return modes;
}

// For example, "tests/gui/amort_window_test.cpp" gives "amort_window_test". Only the text after
// the last dot is cut.
std::string_view FileName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string_view::npos) {
    path.remove_prefix(slash + 1);
  }
  const std::size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? path : path.substr(0, dot);
}

}  // namespace

bool GuiTestRegistry::Add(std::string_view className, std::string_view sourcePath, Create create) {
  std::vector<TestClass>& classes = ClassList();
  const TestClass added{className, FileName(sourcePath), create};
  // upper_bound keeps the list sorted by class name and puts a duplicate name after the earlier
  // ones, so Find returns the first one added.
  classes.insert(
      std::upper_bound(classes.begin(), classes.end(), added,
                       [](const TestClass& a, const TestClass& b) { return a.className < b.className; }),
      added);
  return true;
}

bool GuiTestRegistry::AddMode(Mode mode) {
  ModeList().push_back(mode);
  return true;
}

const std::vector<GuiTestRegistry::TestClass>& GuiTestRegistry::Classes() {
  return ClassList();
}

const std::vector<GuiTestRegistry::Mode>& GuiTestRegistry::Modes() {
  return ModeList();
}

const GuiTestRegistry::TestClass* GuiTestRegistry::Find(std::string_view name) {
  for (const TestClass& test : ClassList()) {
    if (test.className == name || test.fileName == name) {
      return &test;
    }
  }
  return nullptr;
}

}  // namespace quandrel::testing
