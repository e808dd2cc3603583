#pragma once

// Where the calculators read the data the program ships (the automobile
// depreciation tables, the inflation rates). The program names its data folder once at start-up
// (SetShippedDataFolder); while none is named, the folder is found from the
// running executable's: "../share/quandrel" (an installation under any
// prefix) or "../data" (the build tree), the first that holds auto.bin.

#include <filesystem>

namespace quandrel {

// The automobile tables' file, which every shipped data folder holds: the
// folder searched for is the first that has it.
inline constexpr const char* kAutoBinFileName = "auto.bin";

// Names the shipped data folder; an empty path returns to the search.
void SetShippedDataFolder(const std::filesystem::path& folder);

// The folder named, or the one found; empty when the executable's place is
// unknown and none was named (auto.bin is then missing, which MACRS reports
// only when an automobile schedule is asked for).
std::filesystem::path ShippedDataFolder();

}  // namespace quandrel
