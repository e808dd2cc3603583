#pragma once

// One input of the NPV or IRR file fuzzer: the bytes are loaded into a fresh
// calculator model by the model's own loader. A refused file must raise
// finance error 412 and leave the model exactly as it was. A loaded file must
// survive a round trip: the model saves itself, a second fresh model loads
// that file, and the two agree in their records, grid entries and cash-flow
// lists; the second model's save gives the same bytes again.
//
// The first load runs in memory (the step of LoadFromFile after the file is
// read), so most inputs cost no file system work; the round trip goes
// through SaveToFile and LoadFromFile with files in the process's own folder.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "core/calculator/typed_value.h"
#include "core/finance/cash_flow_calculator_model.h"
#include "core/foundation/date_arithmetic.h"
#include "fuzz_support.h"

namespace quandrel::fuzz {

// The model with its in-memory load reachable.
template <class Model>
class InMemoryLoad : public Model {
 public:
  explicit InMemoryLoad(const ModelServices& services) : Model(services) {}
  using Model::TakeFile;
};

// What a load may change: the record, the grid entries and the list.
struct CashFlowState {
  CalculationRecord record;
  bool entriesBuilt = false;
  std::vector<CashFlowEntry> entries;
  CashFlowList list;

  explicit CashFlowState(const CashFlowCalculatorModel& model)
      : record(model.Calculation),
        entriesBuilt(model.Entries().Exists()),
        entries(model.Entries().All().begin(), model.Entries().All().end()),
        list(model.CashFlows()) {}

  friend bool operator==(const CashFlowState&, const CashFlowState&) = default;
};

template <class Model>
void RunCashFlowFileInput(const std::uint8_t* data, std::size_t size, std::string_view extension) {
  const std::span<const std::uint8_t> bytes(data, size);
  const ModelServices& services = Services();

  // A model with a grid of two entries (the publisher's 48 would cost more
  // than the load), which a refused file must leave alone.
  InMemoryLoad<Model> loaded(services);
  loaded.Calculation.SetInteger(loaded.Ids().totalPeriods, 2);
  loaded.BuildEntries();
  const CashFlowState before(loaded);
  if (!LoadsOrRaises412([&] { loaded.TakeFile(bytes); }, "a refused file raises 412")) {
    Check(CashFlowState(loaded) == before, "a refused file leaves the model as it was");
    return;
  }
  const CashFlowState afterLoad(loaded);
  CheckModelHoldsWhatFits(loaded, "a loaded cash-flow file");
  // Every flow as the grid shows it: an amount of its "###,###,###,###.##",
  // a date of the calendar.
  static constexpr FieldSpec kGridAmount{.mask = "###,###,###,###.##"};
  for (const CashFlow& flow : loaded.CashFlows()) {
    Check(FitsPicture(kGridAmount, flow.amount) && IsValidDate(flow.date), "a loaded flow fits the grid");
  }

  const auto saved = ScratchFile("saved." + std::string(extension));
  try {
    loaded.SaveToFile(saved);
  } catch (const std::exception& e) {
    Fail(std::string("a loaded file can be saved again (") + e.what() + ")");
  }
  const std::vector<std::uint8_t> savedBytes = ReadFileBytes(saved);
  // Save rebuilds the list from the record and the entries; nothing else moves.
  CheckSameRecord(loaded.Calculation, afterLoad.record, "saving leaves the record as loaded");
  Check(CashFlowState(loaded).entries == afterLoad.entries, "saving leaves the grid entries as loaded");

  Model reloaded(services);
  if (!LoadsOrRaises412([&] { reloaded.LoadFromFile(saved); }, "a saved file loads or raises 412")) {
    Fail("the model's own save loads again");
  }
  if (KnownFindingTolerated("cash-flow-entry0-caption") && afterLoad.list.at(0) != loaded.CashFlows().at(0)) {
    // Known: the file's entry 0 differed from its header's initial date and
    // amount; the load named the net cash flow from the file's list, the save
    // wrote entry 0 from the header. Everything but the captions must agree.
    CalculationRecord reloadedRecord = reloaded.Calculation;
    reloadedRecord.Captions = loaded.Calculation.Captions;
    CheckSameRecord(loaded.Calculation, reloadedRecord, "round trip: records agree");
  } else {
    CheckSameRecord(loaded.Calculation, reloaded.Calculation, "round trip: records agree");
  }
  Check(CashFlowState(reloaded).entries == CashFlowState(loaded).entries, "round trip: grid entries agree");
  Check(reloaded.CashFlows() == loaded.CashFlows(), "round trip: cash-flow lists agree");

  try {
    reloaded.SaveToFile(saved);
  } catch (const std::exception& e) {
    Fail(std::string("a reloaded file can be saved again (") + e.what() + ")");
  }
  Check(ReadFileBytes(saved) == savedBytes, "round trip: the second save writes the same bytes");
}

}  // namespace quandrel::fuzz
