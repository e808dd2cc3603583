#pragma once

// The "Last" file of the calculators that keep their last calculation in a
// data file of their own format.

#include <filesystem>
#include <functional>

namespace quandrel {

// Reads the file through `load` when it exists. True when there is none or
// it was read; false when it exists but could not be read (a numbered error
// or a file error), in which case `load` has changed nothing.
bool LoadFileIfPresent(const std::filesystem::path& path,
                       const std::function<void(const std::filesystem::path&)>& load);

}  // namespace quandrel
