/*
 * Runs the caller's loader on a last-calculation file only when that file exists, and reports a
 * numbered error or a data-file error thrown by the load as false.
 */
#include "core/calculator/last_calculation_file.h"

#include "core/foundation/coded_error.h"
#include "core/io/data_file_error.h"

namespace quandrel {

bool LoadFileIfPresent(const std::filesystem::path& path,
                       const std::function<void(const std::filesystem::path&)>& load) {
  std::error_code error;
  // An error while checking for the file counts as no file, which is a success.
  if (!std::filesystem::exists(path, error)) {
    return true;
  }
  try {
    load(path);
  } catch (const ECodedError&) {
    return false;
  } catch (const EDataFileError&) {
    return false;
  }
  return true;
}

}  // namespace quandrel
