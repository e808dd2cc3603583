/*
 * Implements the helpers that every loader fuzzer shares. It builds one scratch folder per
 * process, made on first use and removed by an atexit handler, and one ModelServices bundle that
 * is built once and never destroyed. It also reads and writes files as raw bytes and runs record
 * and model checks, all of which end in Fail, which prints a message and aborts. The scratch
 * folder comes into being while ProcessServices is built, because its system facts are given that
 * folder's path.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "core/calculator/calculator_definition.h"
#include "core/calculator/schedule_rows.h"
#include "core/calculator/typed_value.h"
#include "core/foundation/coded_error.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"
#include "core/foundation/locale_facts.h"
#include "core/foundation/masks.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/settings_store.h"
#include "core/foundation/system_facts.h"
#include "core/io/code_page_1252.h"

namespace quandrel::fuzz {
namespace {

// The process id in the folder's name keeps parallel fuzzing processes that share one temp
// directory apart. create_directories does nothing when the folder already exists and throws when
// it cannot make it.
std::filesystem::path MakeScratchFolder() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quandrel-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

// Both statics are set up once, on the first call. The folder is made first, and the lambda then
// registers the removal handler exactly once.
const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = MakeScratchFolder();
  static const bool removeAtExit = [] {
    // The handler is registered after folder is fully constructed, so it runs before folder's
    // destructor and the reference it gets back from ScratchFolder is still valid. The lambda
    // captures nothing, so it converts to the plain function pointer atexit needs.
    std::atexit([] {
      std::error_code ignored;
      // The error_code overload reports a failure through ignored instead of throwing while the
      // process exits.
      std::filesystem::remove_all(ScratchFolder(), ignored);
    });
    return true;
  }();
  (void)removeAtExit;
  return folder;
}

// Members are built in the order they are declared, and each is given references to the members
// above it: settings takes backend and system, masks takes facts, and services takes settings,
// masks and facts. Reordering the members would hand a service an object that is not yet built.
struct ProcessServices {
  FixedTodayScope today{DateFromDMY(1, 1, 2026)};
  MemorySettingsBackend backend;
  // Building this member calls ScratchFolder, which makes the folder and registers its removal
  // before the settings store is built.
  FixedSystemFacts system{"Ann Smith", "", ScratchFolder()};
  SettingsStore settings{backend, system};
  LocaleFacts facts = LocaleFacts::UnitedStates();
  FieldMasks masks{facts};
  ModelServices services{settings, masks, facts};
};

}  // namespace

const ModelServices& Services() {
  // The bundle is never freed, so no static destructor can tear it down while late code still uses
  // it. The language makes the one-time setup of this static thread-safe.
  static ProcessServices* const process = new ProcessServices;  // never destroyed: used up to exit
  return process->services;
}

// Joins the name to the folder. The file itself is not created here.
std::filesystem::path ScratchFile(std::string_view name) {
  return ScratchFolder() / std::string(name);
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  // Binary mode stops newline translation from changing the bytes, and istreambuf_iterator copies
  // every byte, whitespace included. A file that fails to open fails the check instead of coming
  // back as an empty vector.
  std::ifstream in(path, std::ios::binary);
  Check(static_cast<bool>(in), "a file the fuzzer wrote can be opened");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  // trunc drops earlier content, so a short image never keeps the tail of a longer one. The flush
  // result is checked because an ofstream reports write errors only through its state.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  Check(static_cast<bool>(out.flush()), "the fuzzer's scratch file can be written");
}

void Fail(std::string_view what) {
  // %.*s prints exactly what.size() bytes, because a string_view need not end in a zero byte.
  // abort does not flush streams, so the message is flushed first.
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::fflush(stderr);
  std::abort();
}

namespace {

std::string Shown(const CalculationRecord& record, std::size_t k) {
  const FieldValue& v = record.Value(k);
  char number[64];
  // %.17g prints enough significant digits to tell any two different doubles apart, so values that
  // differ only in their last bit still show different text.
  std::snprintf(number, sizeof number, "%.17g", v.number);
  return "caption \"" + record.Captions[k] + "\" number " + number + " integer " + std::to_string(v.integer) +
         " text \"" + v.text + "\"";
}

}  // namespace

std::string RecordDifference(const CalculationRecord& a, const CalculationRecord& b) {
  // Sizes are compared first because the loop below indexes b with a's indices.
  if (a.Size() != b.Size()) {
    return "the records have " + std::to_string(a.Size()) + " and " + std::to_string(b.Size()) + " fields";
  }
  for (std::size_t k = 0; k < a.Size(); ++k) {
    // Only the first field that differs is reported, named by the id in a's field list.
    if (a.Value(k) != b.Value(k) || a.Captions[k] != b.Captions[k]) {
      return std::string(a.Fields()[k].id) + ": " + Shown(a, k) + " / " + Shown(b, k);
    }
  }
  return {};
}

void CheckSameRecord(const CalculationRecord& a, const CalculationRecord& b, std::string_view what) {
  if (!(a == b)) {
    Fail(std::string(what) + ": " + RecordDifference(a, b));
  }
}

bool KnownFindingTolerated(std::string_view name) {
  // The variable is read once per process. Putting commas around the list and around the name
  // makes the search match whole names only. With the list "ab,cd" the name "cd" is found as
  // ",cd," but "b" is not. When the variable is unset the string stays empty and no name is found.
  static const std::string tolerated = [] {
    const char* value = std::getenv("QUANDREL_FUZZ_KNOWN_FINDINGS");
    return value == nullptr ? std::string() : "," + std::string(value) + ",";
  }();
  return tolerated == ",all," || tolerated.find("," + std::string(name) + ",") != std::string::npos;
}

void CheckRecordFits(const CalculationRecord& record, std::string_view what) {
  // FirstValueThatDoesNotFit gives the first field that fails, or nothing when all fit. Text
  // fields then get a second, separate check for zero and control bytes.
  if (const auto field = FirstValueThatDoesNotFit(record)) {
    Fail(std::string(what) + ": a value that does not fit its field, " + std::string(*field));
  }
  for (std::size_t k = 0; k < record.Size(); ++k) {
    if (record.Fields()[k].type == FieldType::Text && HoldsControlByte(record.Value(k).text)) {
      Fail(std::string(what) + ": a zero or control byte in " + std::string(record.Fields()[k].id));
    }
  }
}

void CheckName(std::string_view text, std::string_view what) {
  Check(!HoldsControlByte(text), std::string(what) + ": a zero or control byte in a name");
}

void CheckModelHoldsWhatFits(CalculatorModel& model, std::string_view what) {
  const CalculatorMapping& mapping = model.Definition().mapping;
  CheckRecordFits(model.Calculation, std::string(what) + " (the page)");
  // Each part of the mapping is optional: a null function means the calculator has no settings
  // record or no schedule, and that check is skipped.
  if (mapping.dialogSettings.record != nullptr) {
    CheckRecordFits(mapping.dialogSettings.record(model), std::string(what) + " (the settings)");
  }
  if (mapping.schedule.source != nullptr) {
    // The schedule source builds a new row view, owned here. The lambda reads each cell through
    // it, and the result is the index of the first row that fails, or nothing.
    const std::unique_ptr<ScheduleRows> rows = mapping.schedule.source(model);
    const auto row =
        FirstRowThatDoesNotFit(rows->Columns(), rows->RowCount(),
                               [&rows](std::size_t r, std::size_t c) { return rows->Value(r, c); });
    Check(!row, std::string(what) + ": row " + std::to_string(row.value_or(0)) + " does not fit its columns");
  }
}

void CheckIsRefusal(const std::exception_ptr& error, std::string_view what) {
  std::string found;
  try {
    // Rethrowing the stored exception lets the catch clauses sort it by type. The finance clause
    // comes first, so a finance error is tested for code 412 before any broader clause can take
    // it. Every path except code 412 ends in Fail.
    std::rethrow_exception(error);
  } catch (const EFinanceException& e) {
    if (e.Code() == 412) {
      return;
    }
    found = "finance error " + std::to_string(e.Code()) + ": " + e.what();
  } catch (const ECodedError& e) {
    found = "coded error " + std::to_string(e.Code()) + ": " + e.what();
  } catch (const std::exception& e) {
    found = std::string("exception: ") + e.what();
  } catch (...) {
    found = "an exception of unknown type";
  }
  Fail(std::string(what) + " (" + found + ")");
}

}  // namespace quandrel::fuzz
