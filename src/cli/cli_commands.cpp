/*
 * Carries out the list, fields, calc and show commands. fields, calc and show each find the
 * calculator, build a Session from the named locale and today, create a fresh model from the
 * catalog entry and take its pages through PagesOf. calc and show then fill a Shown, either by
 * setting inputs and calculating or by loading a data file. They run the detail through
 * ComputeDetail and hand the Shown to Present for the chosen output form. Bad usage leaves as
 * EUsageError, a calculation error is stored in Shown.failure, and an unreadable file becomes a
 * FileFailure outcome.
 */
#include "cli/cli_commands.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_assignment.h"
#include "cli/cli_calculators.h"
#include "cli/cli_field_list.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "cli/cli_text.h"
#include "cli/json_writer.h"
#include "cli/label_match.h"
#include "cli/usage_error.h"
#include "core/foundation/coded_error.h"
#include "core/foundation/named_locales.h"
#include "core/io/binary_reader.h"
#include "core/io/data_file_error.h"
#include "core/io/data_file_header.h"

namespace quandrel {
namespace {

// Computes the detail figures after a successful Calc or load.
void ComputeDetail(Shown& shown) {
  // Nothing is done after a failure or when the calculator has no detail. An exception from the
  // detail does not fail the run: it becomes a warning, and detailMissing makes output write the
  // detail figures as null in JSON and as empty cells in CSV.
  const DetailSpec& spec = shown.entry->mapping.detail;
  if (shown.failure || spec.compute == nullptr) {
    return;
  }
  try {
    spec.compute(*shown.model);
  } catch (const std::exception& error) {
    shown.warnings.push_back(FailureOf(error));
    shown.detailMissing = true;
  }
}

// Reads the header of a file: at most its first 19 bytes.
DataFileHeader ReadHeaderOf(const std::filesystem::path& path) {
  // gcount shrinks the buffer to the bytes actually read, so a file shorter than
  // kDataFileHeaderSize hands ReadDataFileHeader only the bytes it has.
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    throw EDataFileError(DataFileErrorKind::CannotRead, "cannot open the file");
  }
  std::vector<std::uint8_t> bytes(kDataFileHeaderSize);
  stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(stream.gcount()));
  BinaryReader reader(bytes);
  return ReadDataFileHeader(reader);
}

}  // namespace

CliOutcome ListCommand(const Invocation& run) {
  // words[0] is the command word itself, so list accepts nothing after it; fields and calc
  // likewise find the calculator at words[1].
  if (run.words.size() != 1) {
    throw EUsageError("list takes no arguments");
  }
  CliOutcome outcome;
  // Only OutputForm::Json gives the array; every other form, JsonLine and Csv included, gets one
  // title per line.
  if (run.form == OutputForm::Json) {
    JsonWriter json;
    json.BeginArray();
    for (const CatalogEntry& entry : ModelCatalog()) {
      json.String(entry.title);
    }
    json.EndArray();
    outcome.out = json.Text() + "\n";
    return outcome;
  }
  for (const CatalogEntry& entry : ModelCatalog()) {
    outcome.out += std::string(entry.title) + "\n";
  }
  return outcome;
}

CliOutcome FieldsCommand(const Invocation& run) {
  if (run.words.size() != 2) {
    throw EUsageError("fields takes one calculator: fields \"<calculator>\"");
  }
  const CatalogEntry& entry = FindCalculator(run.words[1]);
  Session session(*NamedLocaleFacts(run.localeName), run.today);
  const auto model = entry.create(session.Services());
  const auto pages = PagesOf(entry, *model);
  CliOutcome outcome;
  // The options listed are the model's Options.localDefaults record, taken from a model created
  // under the run's locale and today.
  outcome.out = FieldListing(entry, pages, model->Options.localDefaults, run.form);
  return outcome;
}

CliOutcome CalcCommand(const Invocation& run) {
  if (run.words.size() < 2) {
    throw EUsageError("calc needs a calculator: calc \"<calculator>\" LABEL=VALUE ...");
  }
  const CatalogEntry& entry = FindCalculator(run.words[1]);
  Session session(*NamedLocaleFacts(run.localeName), run.today);
  const auto model = entry.create(session.Services());
  const std::vector<Page> pages = PagesOf(entry, *model);

  std::vector<Assignment> assignments;
  std::size_t pageIndex = 0;
  std::optional<std::string> pageGiven;
  // Words from index 2 on are LABEL=VALUE. A name that normalizes to "page" picks the page by
  // caption through ResolveLabel and is kept out of the inputs. A second page word is a usage
  // error, even when it names the same page.
  for (std::size_t w = 2; w < run.words.size(); ++w) {
    Assignment assignment = SplitAssignment(run.words[w]);
    if (NormalizeLabel(assignment.name) == "page") {
      if (pageGiven) {
        throw EUsageError(Quoted("page = " + *pageGiven) + " and " + Quoted("page = " + assignment.value) +
                          " both name the page; give it once");
      }
      pageGiven = assignment.value;
      std::vector<std::string> captions;
      for (const Page& page : pages) {
        captions.push_back(page.caption);
      }
      pageIndex = ResolveLabel(captions, assignment.value, "page");
      continue;
    }
    assignments.push_back(std::move(assignment));
  }
  // An advisor takes the inputs of every page at once and answers with its
  // last page, the results.
  const bool advisor = entry.mapping.advisor && pages.size() > 1;
  const Page allPages = advisor ? EveryPageOf(pages) : Page{};
  const Page& page = advisor ? allPages : pages[pageIndex];
  const Page& shownPage = advisor ? pages.back() : page;
  // The active page is the shown page, so for an advisor the last page is active while the inputs
  // of every page are set.
  model->SetActivePage(shownPage.index);
  Shown shown{.entry = &entry, .model = model.get(), .page = &shownPage, .manyPages = pages.size() > 1};
  try {
    // Every input is found and parsed before any is set; a grid the model
    // refuses raises its numbered error like Calc does.
    std::vector<ResolvedInput> inputs;
    inputs.reserve(assignments.size());
    for (const Assignment& assignment : assignments) {
      inputs.push_back(ResolveInput(entry, *model, page, assignment));
    }
    ApplyInputs(*model, session, inputs, shown.notes);
    page.record->RefreshWeekdayNames();
    model->Calculate();
    if (const std::string notice = model->CalculationNotice(); !notice.empty()) {
      shown.notes.push_back(PlainLineEnds(notice));  // CR LF in the window's box
    }
  } catch (const EUsageError&) {
    throw;
  } catch (const std::exception& error) {
    shown.failure = FailureOf(error);
  }
  ComputeDetail(shown);
  return Present(shown, run.form);
}

CliOutcome ShowCommand(const Invocation& run) {
  if (run.words.size() != 2) {
    throw EUsageError("show takes one file: show FILE [--json | --csv]");
  }
  // The error_code overloads keep these checks from throwing; an error while checking reads as "no
  // such file" or "not a file".
  const std::filesystem::path path(run.words[1]);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    throw EUsageError("cannot read " + Quoted(run.words[1]) + ": there is no such file");
  }
  if (!std::filesystem::is_regular_file(path, error)) {
    throw EUsageError("cannot read " + Quoted(run.words[1]) + ": it is not a file");
  }

  const auto fileFailure = [&](const std::string& message) {
    return FileFailure(run.words[1], message, run.form);
  };

  DataFileHeader header;
  try {
    // A header that cannot be read becomes a file failure naming the kind of the data-file error,
    // not an exception.
    header = ReadHeaderOf(path);
  } catch (const EDataFileError& failure) {
    return fileFailure(Quoted(run.words[1]) + " is not a data file of this suite (" +
                       std::string(DataFileErrorKindName(failure.Kind())) + ")");
  }
  const CatalogEntry* entry = nullptr;
  // The comparison here is exact, unlike the normalized one in FindCalculator; the last entry
  // whose kind equals the header's is the one used.
  for (const CatalogEntry& candidate : ModelCatalog()) {
    if (!candidate.mapping.dataFile.typeName.empty() &&
        candidate.mapping.dataFile.typeName == header.typeName) {
      entry = &candidate;
    }
  }
  if (entry == nullptr) {
    return fileFailure(Quoted(run.words[1]) + " is a data file of type " + JsonQuoted(header.typeName) +
                       " (version " + std::to_string(header.version.major) + "." +
                       std::to_string(header.version.minor) + "), which no calculator here reads");
  }

  Session session(*NamedLocaleFacts(run.localeName), run.today);
  const auto model = entry->create(session.Services());
  const std::vector<Page> pages = PagesOf(*entry, *model);
  Shown shown{.entry = entry,
              .model = model.get(),
              .page = &pages.front(),
              .manyPages = pages.size() > 1,
              .file = run.words[1]};
  // A coded error during the load or the calculation is shown the way a failed calc is. An
  // EDataFileError instead returns only the file failure, without fields.
  try {
    entry->mapping.dataFile.load(*model, path);
    if (entry->mapping.dataFile.inputsOnly) {
      model->Calculate();  // the file holds the inputs; the results are the calculation's
    }
  } catch (const ECodedError& failure) {
    shown.failure = FailureOf(failure);
  } catch (const EDataFileError& failure) {
    return fileFailure(Quoted(run.words[1]) + ": " + failure.what());
  }
  ComputeDetail(shown);
  return Present(shown, run.form);
}

}  // namespace quandrel
