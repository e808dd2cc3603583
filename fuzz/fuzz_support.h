#pragma once

// What the loader fuzzers share: the services a model is made with (a fresh
// user's settings in memory, the United States locale, a fixed today), a
// folder of the process's own for the files a loader reads and a save writes,
// and the checks, which abort with a message so that libFuzzer keeps the
// input that broke them.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator/calculator_model.h"

namespace quandrel::fuzz {

// Made on first use and kept for the process: one settings store, masks and
// locale; today is fixed to Thursday 1 January 2026 so every run of an input
// builds the same models.
const ModelServices& Services();

// A folder only this process uses (its process id in the name), made on
// first use and removed when the process ends normally. Pass the file name.
std::filesystem::path ScratchFile(std::string_view name);

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Prints "fuzz check failed: <what>" and aborts.
[[noreturn]] void Fail(std::string_view what);
inline void Check(bool condition, std::string_view what) {
  if (!condition) {
    Fail(what);
  }
}
// The first field in which two records of one calculator differ, as
// "<id>: caption \"...\" value ... / caption \"...\" value ..."; empty when they agree.
std::string RecordDifference(const CalculationRecord& a, const CalculationRecord& b);
// Fails "<what>: <difference>" when the records differ.
void CheckSameRecord(const CalculationRecord& a, const CalculationRecord& b, std::string_view what);

// A finding of these fuzzers that is reported and waits for its fix in the
// loader: a long run can go on past it when the environment variable
// QUANDREL_FUZZ_KNOWN_FINDINGS names it (names separated by commas, or
// "all"). CI never sets it, so every such finding still fails there. The
// names, and what each lets pass, are listed in docs/reliability.md; each
// goes away with its fix.
bool KnownFindingTolerated(std::string_view name);

// What a load that went through may hold, as a user could have typed it
// or a Calc could have left it: every field of the record within its
// type, range and picture (FirstValueThatDoesNotFit) and every text of it
// without a zero or control byte. Fails "<what>: <field>" otherwise.
void CheckRecordFits(const CalculationRecord& record, std::string_view what);
// A name or label read from a file: no zero byte, no control byte.
void CheckName(std::string_view text, std::string_view what);
// The same for everything a loaded model shows: its page, the record of its
// settings dialog, and every row of its schedule within its columns
// (FitsColumn). A list's items are the fuzzer's to check, against the grid
// that shows them.
void CheckModelHoldsWhatFits(CalculatorModel& model, std::string_view what);

// Fails `what`, naming the exception, unless it is finance error 412.
void CheckIsRefusal(const std::exception_ptr& error, std::string_view what);

// Runs a load that may refuse its input. True when it went through; false
// when it raised finance error 412, which a damaged or foreign file must
// raise. Any other exception fails the check `what` (a loader must not let
// another error out for what a file holds).
template <class Load>
bool LoadsOrRaises412(Load&& load, std::string_view what) {
  try {
    load();
    return true;
  } catch (...) {
    CheckIsRefusal(std::current_exception(), what);
    return false;
  }
}

}  // namespace quandrel::fuzz
