// quandrel-cli: the calculators headless, for scripts and batch work. The
// runner itself is in the core (core/cli/cli_runner.h); this program only
// hands it the arguments and the standard streams.

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"

int main(int argc, char** argv) {
  // Buffered streams of their own: a batch reads its input in blocks and
  // writes its answers when no more input is waiting, not at every read.
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    args.emplace_back(argv[i]);
  }
  const int exitCode = quandrel::RunCommandLine(args, std::cin, std::cout, std::cerr);
  if (!std::cout.flush()) {
    return quandrel::kExitCalculationError;
  }
  return exitCode;
}
