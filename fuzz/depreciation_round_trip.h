#pragma once

// One input of a depreciation file fuzzer (".mac", ".sld", ".sum", ".dec"):
// the bytes are loaded into a model that holds a calculated schedule, by the
// model's own loader. A refused file must raise depreciation error 309 and
// leave the model exactly as it was: page, rows and schedule. A loaded file
// must clear the schedule and survive a round trip: the model's file image,
// written out and loaded by a fresh model, gives the same page and the same
// bytes again. Then Calc on the loaded inputs ends in a numbered error or in
// a schedule whose copy text and report build and whose Save writes those
// same bytes.
//
// The first load runs in memory (the step of LoadFromFile after the file is
// read); the round trip goes through LoadFromFile and SaveToFile with files
// in the process's own folder.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "core/depreciation/depreciation_calculator_model.h"
#include "core/depreciation/depreciation_exception.h"
#include "core/foundation/coded_error.h"
#include "core/report/recording_canvas.h"
#include "fuzz_support.h"

namespace quandrel::fuzz {

// The model with its in-memory load and its file image reachable.
template <class Model>
class InMemoryDepreciationLoad : public Model {
 public:
  explicit InMemoryDepreciationLoad(const ModelServices& services) : Model(services) {}
  using Model::FileBytes;
  using Model::TakeFile;
};

// What a load may change: the page, the rows and whether they are the page's.
struct DepreciationState {
  CalculationRecord record;
  std::vector<std::string> rows;  // each row as "year depreciation basis", exactly
  bool hasSchedule = false;

  explicit DepreciationState(const DepreciationCalculatorModel& model)
      : record(model.Calculation), hasSchedule(model.HasSchedule()) {
    for (const DepreciationRow& row : model.Rows()) {
      char amounts[64];
      std::snprintf(amounts, sizeof amounts, " %a %a", row.Depreciation, row.AdjustedBasis);
      rows.push_back(row.YearLabel + amounts);
    }
  }
  friend bool operator==(const DepreciationState&, const DepreciationState&) = default;
};

// Runs a load that may refuse its input: true when it went through, false
// when it raised depreciation error 309. Anything else fails the check.
template <class Load>
bool LoadsOrRaises309(Load&& load, std::string_view what) {
  try {
    load();
    return true;
  } catch (const EDepreciation& e) {
    if (e.Code() == depreciation_error::kUnsupportedFile) {
      return false;
    }
    Fail(std::string(what) + " (depreciation error " + std::to_string(e.Code()) + ": " + e.what() + ")");
  } catch (const std::exception& e) {
    Fail(std::string(what) + " (exception: " + e.what() + ")");
  } catch (...) {
    Fail(std::string(what) + " (an exception of unknown type)");
  }
}

// `prepare` puts inputs on the page that calculate; the model then holds a
// schedule a refused file must not touch.
template <class Model>
void RunDepreciationFileInput(const std::uint8_t* data, std::size_t size, std::string_view extension,
                              void (*prepare)(Model& model)) {
  const std::span<const std::uint8_t> bytes(data, size);
  const ModelServices& services = Services();

  InMemoryDepreciationLoad<Model> loaded(services);
  prepare(loaded);
  try {
    loaded.Calculate();
  } catch (const std::exception& e) {
    Fail(std::string("the prepared inputs calculate (") + e.what() + ")");
  }
  const DepreciationState before(loaded);
  Check(before.hasSchedule, "the prepared model holds a schedule");
  if (!LoadsOrRaises309([&] { loaded.TakeFile(bytes); }, "a refused file raises 309")) {
    Check(DepreciationState(loaded) == before, "a refused file leaves the model as it was");
    return;
  }
  Check(loaded.Rows().empty() && !loaded.HasSchedule(), "a loaded file clears the schedule");
  CheckModelHoldsWhatFits(loaded, "a loaded depreciation file");
  const DepreciationState afterLoad(loaded);

  std::vector<std::uint8_t> image;
  try {
    image = loaded.FileBytes();
  } catch (const std::exception& e) {
    Fail(std::string("a loaded file has a file image (") + e.what() + ")");
  }
  const auto saved = ScratchFile("saved." + std::string(extension));
  WriteFileBytes(saved, image);
  InMemoryDepreciationLoad<Model> reloaded(services);
  if (!LoadsOrRaises309([&] { reloaded.LoadFromFile(saved); }, "the model's own file loads or raises 309")) {
    Fail("the model's own file loads again");
  }
  CheckSameRecord(loaded.Calculation, reloaded.Calculation, "round trip: records agree");
  Check(reloaded.FileBytes() == image, "round trip: the second image has the same bytes");

  // Calc on whatever the file held: a numbered error, the page as loaded, or
  // a schedule that copies, prints and saves.
  try {
    loaded.Calculate();
  } catch (const ECodedError&) {
    Check(DepreciationState(loaded) == afterLoad, "a failed Calc leaves the loaded page");
    return;
  } catch (const std::exception& e) {
    Fail(std::string("Calc on a loaded file: an error without a number: ") + e.what());
  }
  try {
    static_cast<void>(loaded.CopyText());
    RecordingCanvas canvas;
    loaded.PrintReport(canvas, FontSpec{}, 8.5);
    loaded.SaveToFile(saved);
  } catch (const std::exception& e) {
    Fail(std::string("a calculated schedule copies, prints and saves (") + e.what() + ")");
  }
  Check(ReadFileBytes(saved) == image, "Save after Calc writes the file image of the loaded inputs");
}

}  // namespace quandrel::fuzz
