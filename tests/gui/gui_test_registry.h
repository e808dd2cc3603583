#pragma once

// The window tests are one program. Each tests/gui/*_test.cpp adds its Qt Test
// class with QUANDREL_GUI_TEST; a test that starts the program again as a
// child process adds what the child does with QUANDREL_GUI_TEST_MODE.

#include <QObject>
#include <QStringList>
#include <memory>
#include <string_view>
#include <vector>

namespace quandrel::testing {

class GuiTestRegistry {
 public:
  using Create = std::unique_ptr<QObject> (*)();
  // A child run: its exit status, or -1 when the arguments are not its own.
  using Mode = int (*)(const QStringList& arguments);

  struct TestClass {
    std::string_view className;
    std::string_view fileName;  // the source's name without its folder and ".cpp"
    Create create;
  };

  static bool Add(std::string_view className, std::string_view sourcePath, Create create);
  static bool AddMode(Mode mode);
  // By class name.
  static const std::vector<TestClass>& Classes();
  static const std::vector<Mode>& Modes();
  // The class of that class name or source name; nullptr when none is.
  static const TestClass* Find(std::string_view name);
};

}  // namespace quandrel::testing

#define QUANDREL_GUI_TEST(TestClass)                                                                   \
  [[maybe_unused]] static const bool quandrelGuiTestAdded = ::quandrel::testing::GuiTestRegistry::Add( \
      #TestClass, __FILE__, []() -> std::unique_ptr<QObject> { return std::make_unique<TestClass>(); })

#define QUANDREL_GUI_TEST_MODE(function)                        \
  [[maybe_unused]] static const bool quandrelGuiTestModeAdded = \
      ::quandrel::testing::GuiTestRegistry::AddMode(function)
