#pragma once

// One input of a general business file fuzzer (".grs", ".avg", ".pwr"): the
// bytes are loaded into a model that holds a calculation, by the model's
// own loader. A refused file must raise general business error 601 and
// leave the model exactly as it was: page and items (or rates). A loaded
// file must survive a round trip: the model's file image, saved and loaded
// by a fresh model, gives the same page, the same items or rates and the
// same bytes again. Then Calc on the loaded model ends in a numbered error
// or in results whose copy text and report build.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "core/business/general_business_exception.h"
#include "core/calculator/typed_value.h"
#include "core/foundation/coded_error.h"
#include "fuzz_support.h"

namespace quandrel::fuzz {

// Runs a load that may refuse its input: true when it went through, false
// when it raised 601. Anything else fails the check.
template <class Load>
bool LoadsOrRaises601(Load&& load, std::string_view what) {
  try {
    load();
    return true;
  } catch (const EGeneralBusinessException& e) {
    if (e.Code() == business_error::kUnsupportedFile) {
      return false;
    }
    Fail(std::string(what) + " (general business error " + std::to_string(e.Code()) + ": " + e.what() + ")");
  } catch (const std::exception& e) {
    Fail(std::string(what) + " (exception: " + e.what() + ")");
  } catch (...) {
    Fail(std::string(what) + " (an exception of unknown type)");
  }
}

// `make` builds a model, `prepare` puts a calculation on it, `state` gives
// what a load may change beside the page (items or rates) in a comparable form.
template <class Model, class Make, class Prepare, class State>
void RunBusinessFileInput(const std::uint8_t* data, std::size_t size, std::string_view extension, Make&& make,
                          Prepare&& prepare, State&& state) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::filesystem::path input = ScratchFile(std::string("input.") + std::string(extension));
  WriteFileBytes(input, bytes);

  Model& loaded = make();
  prepare(loaded);
  try {
    loaded.Calculate();
  } catch (const std::exception& e) {
    Fail(std::string("the prepared inputs calculate (") + e.what() + ")");
  }
  const CalculationRecord page = loaded.Calculation;
  const auto before = state(loaded);
  if (!LoadsOrRaises601([&] { loaded.LoadFromFile(input); }, "the loader refused with another error")) {
    CheckSameRecord(loaded.Calculation, page, "a refused file changed the page");
    Check(state(loaded) == before, "a refused file changed the items or rates");
    return;
  }
  CheckModelHoldsWhatFits(loaded, "a loaded business file");
  if constexpr (requires { loaded.Items(); }) {
    // Every item as the grid shows it: a quantity of "ii,iii,iii", not
    // negative, amounts of "###,###,###.##", a description as typed.
    static constexpr FieldSpec kQuantity{.mask = "ii,iii,iii"};
    static constexpr FieldSpec kAmount{.mask = "###,###,###.##"};
    for (const auto& item : loaded.Items()) {
      CheckName(item.description, "a loaded item description");
      Check(item.quantity >= 0 && FitsPicture(kQuantity, item.quantity) &&
                FitsPicture(kAmount, item.unitCost) && FitsPicture(kAmount, item.unitPrice),
            "a loaded item fits the grid");
    }
  }

  const std::filesystem::path first = ScratchFile(std::string("first.") + std::string(extension));
  const std::filesystem::path second = ScratchFile(std::string("second.") + std::string(extension));
  loaded.SaveToFile(first);
  Model& again = make();
  if (!LoadsOrRaises601([&] { again.LoadFromFile(first); }, "reloading a saved file")) {
    Fail("the model's own file was refused");
  }
  CheckSameRecord(again.Calculation, loaded.Calculation, "the round trip changed the page");
  Check(state(again) == state(loaded), "the round trip changed the items or rates");
  again.SaveToFile(second);
  Check(ReadFileBytes(second) == ReadFileBytes(first), "the round trip changed the bytes");

  try {
    again.Calculate();
  } catch (const ECodedError&) {
    return;
  } catch (const std::exception& e) {
    Fail(std::string("Calc on a loaded file raised an error without a number: ") + e.what());
  }
  static_cast<void>(again.CopyText());
  static_cast<void>(again.ReportLines());
}

}  // namespace quandrel::fuzz
