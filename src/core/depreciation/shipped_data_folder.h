#pragma once

// Where the depreciation calculators read the data the program ships
// (auto.bin). The program names its data folder once at start-up
// (SetShippedDataFolder); while none is named, the folder is found beside the
// running executable: its own folder (an installation keeps auto.bin beside
// the program), "../data" (the build tree) or "../share/quandrel" (an
// installation's data folder), the first that holds auto.bin.

#include <filesystem>

namespace quandrel {

// Names the shipped data folder; an empty path returns to the search.
void SetShippedDataFolder(const std::filesystem::path& folder);

// The folder named, or the one found; empty when the executable's place is
// unknown and none was named (auto.bin is then missing, which MACRS reports
// only when an automobile schedule is asked for).
std::filesystem::path ShippedDataFolder();

}  // namespace quandrel
