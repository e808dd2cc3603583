#pragma once

// One input of a schedule calculator's file fuzzer (a model with Rows(),
// LoadFromFile, SaveToFile, Recompute and the summary and schedule copies).
//
// The bytes are loaded into a model that holds a calculated schedule. A
// refused file must raise finance error 412 and leave the page and the rows
// exactly as they were. A loaded file survives a round trip: saved, loaded
// by a fresh model and saved again, it gives the same page, the same rows
// and the same bytes. Then a recomputation of the loaded rows and Calc end
// in a numbered error or in results whose copy texts build.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/foundation/coded_error.h"
#include "fuzz_support.h"

namespace quandrel::fuzz {

template <class Model, class Action>
void EndsInNumberedErrorOrBuilds(Action&& action, const Model& model, std::string_view what) {
  try {
    action();
  } catch (const ECodedError&) {
    return;
  } catch (const std::exception& e) {
    Fail(std::string(what) + " raised an error without a number: " + e.what());
  }
  static_cast<void>(model.SummaryCopyText());
  static_cast<void>(model.ScheduleCopyText());
}

// `calculated` makes a model holding a calculated schedule; `extension`
// names the scratch files ("fv").
template <class Model>
int ScheduleFileRoundTrip(std::span<const std::uint8_t> bytes, std::string_view extension,
                          std::unique_ptr<Model> (*calculated)()) {
  const auto scratch = [extension](std::string_view name) {
    return ScratchFile(std::string(name) + "." + std::string(extension));
  };
  const std::filesystem::path input = scratch("input");
  WriteFileBytes(input, bytes);

  const std::unique_ptr<Model> loaded = calculated();
  const CalculationRecord page = loaded->Calculation;
  const typename Model::RowList rows = loaded->Rows();
  if (!LoadsOrRaises412([&] { loaded->LoadFromFile(input); }, "the loader refused with another error")) {
    CheckSameRecord(loaded->Calculation, page, "a refused file changed the page");
    Check(loaded->Rows() == rows, "a refused file changed the rows");
    return 0;
  }
  CheckModelHoldsWhatFits(*loaded, "a loaded schedule file");

  const std::filesystem::path first = scratch("first");
  const std::filesystem::path second = scratch("second");
  loaded->SaveToFile(first);
  const std::unique_ptr<Model> again = calculated();
  if (!LoadsOrRaises412([&] { again->LoadFromFile(first); }, "reloading a saved file")) {
    Fail("the model's own file was refused");
  }
  CheckSameRecord(again->Calculation, loaded->Calculation, "the round trip changed the page");
  Check(again->Rows() == loaded->Rows(), "the round trip changed the rows");
  again->SaveToFile(second);
  Check(ReadFileBytes(second) == ReadFileBytes(first), "the round trip changed the bytes");

  if (!again->Rows().empty()) {
    EndsInNumberedErrorOrBuilds([&] { again->Recompute(again->Rows()); }, *again, "a recomputation");
  }
  EndsInNumberedErrorOrBuilds([&] { again->Calculate(); }, *again, "Calc on a loaded file");
  return 0;
}

}  // namespace quandrel::fuzz
