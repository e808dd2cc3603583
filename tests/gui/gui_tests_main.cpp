// The window tests' program:
//   gui_tests [class] [Qt Test arguments]
// runs the Qt Test class named (by its class name, AmortWindowTest, or its
// source's name, amort_window_test) with the arguments that follow, or every
// class in turn when none is named. A child run a test started does what its
// mode says instead.

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gui_test_registry.h"

using quandrel::testing::GuiTestRegistry;

namespace {

int Run(const GuiTestRegistry::TestClass& test, std::vector<char*> arguments) {
  const std::unique_ptr<QObject> object = test.create();
  return QTest::qExec(object.get(), static_cast<int>(arguments.size()), arguments.data());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // As a Qt Test program sets it up.
  QApplication::setAttribute(Qt::AA_Use96Dpi, true);
  const QStringList arguments = QCoreApplication::arguments();
  for (const GuiTestRegistry::Mode mode : GuiTestRegistry::Modes()) {
    const int status = mode(arguments);
    if (status >= 0) {
      return status;
    }
  }

  std::vector<char*> rest(argv, argv + argc);
  if (argc > 1 && argv[1][0] != '-') {
    const GuiTestRegistry::TestClass* test = GuiTestRegistry::Find(argv[1]);
    if (test == nullptr) {
      std::fprintf(stderr, "gui_tests: no test class \"%s\"; the classes are:\n", argv[1]);
      for (const GuiTestRegistry::TestClass& known : GuiTestRegistry::Classes()) {
        std::fprintf(stderr, "  %s (%s)\n", std::string(known.className).c_str(),
                     std::string(known.fileName).c_str());
      }
      return 2;
    }
    rest.erase(rest.begin() + 1);
    return Run(*test, rest);
  }
  int failed = 0;
  for (const GuiTestRegistry::TestClass& test : GuiTestRegistry::Classes()) {
    failed += Run(test, rest);
  }
  return std::min(failed, 127);
}
