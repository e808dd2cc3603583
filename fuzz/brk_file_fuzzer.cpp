// The ".brk" loader of the Break Even Advisor (BreakEvenModel), with its
// round trip. Seeds: fuzz/corpus/brk.
//
// The bytes are loaded into a model that holds a calculation. A refused
// file must raise advisor error 124 ("Version Mismatch") and leave the page
// and the three cost lists as they were. A loaded file survives a round
// trip: saved, loaded by a fresh model and saved again, it gives the same
// page, lists and bytes. Then Calc ends in a numbered error or in results
// whose copy text builds.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>

#include "core/advisors/advisor_exception.h"
#include "core/advisors/break_even_model.h"
#include "core/calculator/typed_value.h"
#include "fuzz_support.h"

namespace {

using quandrel::BreakEvenModel;
using quandrel::CostList;
using quandrel::fuzz::Check;
using quandrel::fuzz::CheckSameRecord;
using quandrel::fuzz::Fail;

namespace f = quandrel::break_even_field;

std::unique_ptr<BreakEvenModel> Calculated() {
  auto model = std::make_unique<BreakEvenModel>(quandrel::fuzz::Services());
  model->InitCalculation();
  model->Calculation.SetReal(f::SellingPrice, 25);
  model->SetItem(CostList::Fixed, 0, "Rent", 900);
  model->SetItem(CostList::Variable, 0, "Advertising", 150);
  model->SetItem(CostList::Component, 0, "Parts", 11);
  try {
    model->Calculate();
  } catch (const std::exception& e) {
    Fail(std::string("the prepared inputs calculate (") + e.what() + ")");
  }
  return model;
}

// True when the load went through, false when it raised 124.
template <class Load>
bool LoadsOrRaises124(Load&& load, std::string_view what) {
  try {
    load();
    return true;
  } catch (const quandrel::advisor::EAdvisorException& e) {
    if (e.Code() == quandrel::advisor::advisor_error::kVersionMismatch) {
      return false;
    }
    Fail(std::string(what) + " (advisor error " + std::to_string(e.Code()) + ": " + e.what() + ")");
  } catch (const std::exception& e) {
    Fail(std::string(what) + " (exception: " + e.what() + ")");
  }
}

bool SameLists(const BreakEvenModel& a, const BreakEvenModel& b) {
  for (const CostList list : quandrel::kCostLists) {
    if (a.Items(list) != b.Items(list)) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::filesystem::path input = quandrel::fuzz::ScratchFile("input.brk");
  quandrel::fuzz::WriteFileBytes(input, bytes);

  const std::unique_ptr<BreakEvenModel> loaded = Calculated();
  const std::unique_ptr<BreakEvenModel> before = Calculated();
  if (!LoadsOrRaises124([&] { loaded->LoadFromFile(input); }, "the loader refused with another error")) {
    CheckSameRecord(loaded->Calculation, before->Calculation, "a refused file changed the page");
    Check(SameLists(*loaded, *before), "a refused file changed the cost lists");
    return 0;
  }
  quandrel::fuzz::CheckModelHoldsWhatFits(*loaded, "a loaded break-even file");
  // Every cost as its grid shows it: an amount of "$###,###,###.##", a
  // description as typed.
  static constexpr quandrel::FieldSpec kAmount{.mask = "$###,###,###.##"};
  for (const quandrel::CostList list : quandrel::kCostLists) {
    for (const quandrel::CostItem& item : loaded->Items(list)) {
      quandrel::fuzz::CheckName(item.description, "a loaded cost description");
      Check(quandrel::FitsPicture(kAmount, item.amount), "a loaded cost fits its grid");
    }
  }

  const std::filesystem::path first = quandrel::fuzz::ScratchFile("first.brk");
  const std::filesystem::path second = quandrel::fuzz::ScratchFile("second.brk");
  loaded->SaveToFile(first);
  const std::unique_ptr<BreakEvenModel> again = Calculated();
  if (!LoadsOrRaises124([&] { again->LoadFromFile(first); }, "reloading a saved file")) {
    Fail("the model's own file was refused");
  }
  CheckSameRecord(again->Calculation, loaded->Calculation, "the round trip changed the page");
  Check(SameLists(*again, *loaded), "the round trip changed the cost lists");
  again->SaveToFile(second);
  Check(quandrel::fuzz::ReadFileBytes(second) == quandrel::fuzz::ReadFileBytes(first),
        "the round trip changed the bytes");
  try {
    again->Calculate();
  } catch (const quandrel::ECodedError&) {
    return 0;
  } catch (const std::exception& e) {
    Fail(std::string("Calc on a loaded file raised an error without a number: ") + e.what());
  }
  static_cast<void>(again->CopyText());
  return 0;
}
