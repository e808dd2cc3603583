// The ".aty" loader of the Annuity Schedule (AnnuityModel), with its round
// trip. Seeds: fuzz/corpus/aty.
//
// The bytes are loaded into a model that holds a calculated schedule. A
// refused file must raise finance error 412 and leave the page and the rows
// exactly as they were. A loaded file survives a round trip: saved, loaded
// by a fresh model and saved again, it gives the same page, the same rows
// and the same bytes. Then Calc and a recomputation of the loaded rows end
// in a numbered error or in results whose copy texts build.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/foundation/coded_error.h"
#include "core/schedules/annuity_model.h"
#include "fuzz_support.h"

namespace {

using quandrel::AnnuityModel;
using quandrel::fuzz::Check;
using quandrel::fuzz::CheckSameRecord;
using quandrel::fuzz::Fail;
using quandrel::fuzz::LoadsOrRaises412;

namespace f = quandrel::annuity_field;

std::unique_ptr<AnnuityModel> Calculated() {
  auto model = std::make_unique<AnnuityModel>(quandrel::fuzz::Services());
  model->InitCalculation();
  model->Calculation.SetReal(f::PresentValue, 20000);
  model->Calculation.SetReal(f::Withdrawal, -2500);
  model->Calculation.SetChoice(f::Frequency, 7);  // quarterly
  model->Calculation.SetReal(f::AnnualRate, 5);
  try {
    model->Calculate();
  } catch (const std::exception& e) {
    Fail(std::string("the prepared inputs calculate (") + e.what() + ")");
  }
  return model;
}

template <class Action>
void EndsInNumberedErrorOrBuilds(Action&& action, const AnnuityModel& model, std::string_view what) {
  try {
    action();
  } catch (const quandrel::ECodedError&) {
    return;
  } catch (const std::exception& e) {
    Fail(std::string(what) + " raised an error without a number: " + e.what());
  }
  static_cast<void>(model.SummaryCopyText());
  static_cast<void>(model.ScheduleCopyText());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::filesystem::path input = quandrel::fuzz::ScratchFile("input.aty");
  quandrel::fuzz::WriteFileBytes(input, bytes);

  const std::unique_ptr<AnnuityModel> loaded = Calculated();
  const quandrel::CalculationRecord page = loaded->Calculation;
  const AnnuityModel::RowList rows = loaded->Rows();
  if (!LoadsOrRaises412([&] { loaded->LoadFromFile(input); }, "the loader refused with another error")) {
    CheckSameRecord(loaded->Calculation, page, "a refused file changed the page");
    Check(loaded->Rows() == rows, "a refused file changed the rows");
    return 0;
  }
  quandrel::fuzz::CheckModelHoldsWhatFits(*loaded, "a loaded annuity file");

  const std::filesystem::path first = quandrel::fuzz::ScratchFile("first.aty");
  const std::filesystem::path second = quandrel::fuzz::ScratchFile("second.aty");
  loaded->SaveToFile(first);
  const std::unique_ptr<AnnuityModel> again = Calculated();
  if (!LoadsOrRaises412([&] { again->LoadFromFile(first); }, "reloading a saved file")) {
    Fail("the model's own file was refused");
  }
  CheckSameRecord(again->Calculation, loaded->Calculation, "the round trip changed the page");
  Check(again->Rows() == loaded->Rows(), "the round trip changed the rows");
  again->SaveToFile(second);
  Check(quandrel::fuzz::ReadFileBytes(second) == quandrel::fuzz::ReadFileBytes(first),
        "the round trip changed the bytes");

  if (!again->Rows().empty()) {
    EndsInNumberedErrorOrBuilds([&] { again->Recompute(again->Rows()); }, *again, "a recomputation");
  }
  EndsInNumberedErrorOrBuilds([&] { again->Calculate(); }, *again, "Calc on a loaded file");
  return 0;
}
