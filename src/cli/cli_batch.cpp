/*
 * Answers a batch of JSON requests, one per line, by running the calc command for each request.
 * BatchCommand reads lines through BatchLineReader, skips blank ones, refuses over-long ones and
 * passes the rest to BatchAnswer. BatchAnswer parses the request and rebuilds its inputs as
 * LABEL=VALUE words, with list items rejoined in the list's own syntax. It runs CalcCommand and
 * splices calc's JSON object after the line number and id. Each line's standard-error text carries
 * its line number, and the exit code says whether any line failed.
 */
#include "cli/cli_batch.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <vector>

#include "cli/batch_line_reader.h"
#include "cli/batch_request.h"
#include "cli/cli_calculators.h"
#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_text.h"
#include "cli/label_match.h"
#include "cli/usage_error.h"

namespace quandrel {
namespace {

// One part of a list item, refused when it holds a separator of the list's
// own syntax, which would split it.
std::string PartText(const ListInputSpec& list, const JsonValue& value, const std::string& where) {
  // When calc reads the word back, a ";" or the part separator inside a part would split it into
  // extra items or parts. Such a part is refused here instead.
  std::string text = TypedText(value, where);
  if (text.find(';') != std::string::npos || text.find(list.partSeparator) != std::string::npos) {
    throw EUsageError(Quoted(where) + ": " + Quoted(text) + " holds \";\" or \"" +
                      std::string(1, list.partSeparator) + "\", which separate items and their parts");
  }
  return text;
}

// An item of a list given as an array: its text in the list's syntax
// (AMOUNT@YYYY-MM-DD), from the text itself, a number, an array of its
// parts or an object of its parts by name.
std::string ItemText(const ListInputSpec& list, const JsonValue& item, std::size_t n) {
  // The list name and the 1-based item number, naming the item in every message.
  const std::string where = std::string(list.name) + " item " + std::to_string(n);
  // Builds the error without throwing it, so each refusal adds its own reason before the expected
  // format.
  const auto shape = [&](const std::string& why) {
    return EUsageError(Quoted(where) + ": " + why + "; an item is written " + std::string(list.itemFormat));
  };
  std::vector<std::string> parts;
  switch (item.kind) {
    case JsonValue::Kind::String:
      // A string is taken as already written in the list's syntax. Only ";" is refused, since it
      // would start another item.
      if (item.text.find(';') != std::string::npos) {
        throw shape("it holds \";\" (give each item as its own string)");
      }
      return item.text;
    case JsonValue::Kind::Array:
      // One element for each part, in the list's part order.
      if (item.items.size() != list.parts.size()) {
        throw shape("it has " + std::to_string(item.items.size()) + " parts, not " +
                    std::to_string(list.parts.size()));
      }
      for (const JsonValue& part : item.items) {
        parts.push_back(PartText(list, part, where));
      }
      break;
    case JsonValue::Kind::Object:
      for (const ListItemPart& part : list.parts) {
        const JsonValue* found = nullptr;
        // Member names match parts after NormalizeLabel. If several members match one part, the
        // last one is used.
        for (const auto& member : item.members) {
          if (NormalizeLabel(member.name) == NormalizeLabel(part.name)) {
            found = &member.value;
          }
        }
        if (found == nullptr) {
          throw shape("it has no " + Quoted(part.name));
        }
        parts.push_back(PartText(list, *found, where));
      }
      // This runs only after every part was found, so a missing part is reported first. A surplus
      // then means some member matched no part, or matched one twice.
      if (item.members.size() != list.parts.size()) {
        throw shape("it has members besides its parts");
      }
      break;
    default:
      // Any other kind is passed through PartText as the item's whole text.
      return PartText(list, item, where);  // a number, or true or false
  }
  std::string text;
  // With separator '@', parts ["100", "D"] give "100@D".
  for (std::size_t p = 0; p < parts.size(); ++p) {
    text += (p == 0 ? "" : std::string(1, list.partSeparator)) + parts[p];
  }
  return text;
}

// The LABEL=VALUE word calc takes for one input.
std::string InputWord(const CatalogEntry& entry, const BatchInput& input) {
  // A scalar input passes through as NAME=TEXT. Only an array input needs its list looked up.
  if (!input.list) {
    return input.name + "=" + input.text;
  }
  const ListInputSpec* list = nullptr;
  // Matched as ResolveInput matches lists: by NormalizeLabel, with the last match winning.
  for (const ListInputSpec& candidate : entry.mapping.lists) {
    if (NormalizeLabel(candidate.name) == NormalizeLabel(input.name)) {
      list = &candidate;
    }
  }
  if (list == nullptr) {
    std::string lists;
    for (const ListInputSpec& candidate : entry.mapping.lists) {
      lists += (lists.empty() ? "" : ", ") + Quoted(candidate.name);
    }
    throw EUsageError(Quoted(input.name) + ": an array is taken by a list input only, and " +
                      (lists.empty() ? "this calculator has none" : "this calculator's lists are " + lists));
  }
  std::string text;
  // Items are joined with ";", which ResolveInput splits back into one item each.
  for (std::size_t i = 0; i < input.list->items.size(); ++i) {
    text += (i == 0 ? "" : ";") + ItemText(*list, input.list->items[i], i + 1);
  }
  return input.name + "=" + text;
}

// The calc invocation a request stands for.
Invocation LineInvocation(const BatchRequest& request, const Invocation& batch) {
  Invocation run;
  // The request's today and locale override the batch's own options. The locale is checked here
  // because it may come from the request.
  run.form = OutputForm::JsonLine;
  run.today = request.today ? ParseTodayOption(*request.today, "the option \"today\"") : batch.today;
  run.localeName = request.locale ? *request.locale : batch.localeName;
  CheckLocaleOption(run.localeName, "the option \"locale\"");
  const CatalogEntry& entry = FindCalculator(request.calculator);
  // The three extra words are "calc", the calculator name and the optional page word.
  run.words.reserve(request.inputs.size() + 3);
  run.words.emplace_back("calc");
  run.words.push_back(request.calculator);
  if (request.page) {
    run.words.push_back("page=" + *request.page);
  }
  for (const BatchInput& input : request.inputs) {
    run.words.push_back(InputWord(entry, input));
  }
  return run;
}

// What calc prints on standard error, each line naming the input line.
void AddErrorLines(std::string& err, const std::string& text, std::size_t number) {
  static constexpr std::string_view kPrefix = "quandrel-cli: ";
  const std::string where = "line " + std::to_string(number) + ": ";
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string_view line(text.data() + start, end - start);
    if (line.starts_with(kPrefix)) {
      err.append(kPrefix);
      err += where;
      err.append(line.substr(kPrefix.size()));
    } else {
      err.append(line);
    }
    start = end;
  }
}

bool IsBlank(std::string_view text) {
  // Only spaces and tabs, so an empty line counts as blank too.
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::string BatchAnswer(std::string_view text, std::size_t number, const Invocation& batch, bool& failed,
                        std::string& err) {
  // Parse problems arrive in request.error, not as exceptions, so they become usage failures like
  // any other.
  const BatchRequest request = ReadBatchRequest(text);
  CliOutcome outcome;
  try {
    if (!request.error.empty()) {
      throw EUsageError(request.error);
    }
    outcome = CalcCommand(LineInvocation(request, batch));
  } catch (const EUsageError& error) {
    // Usage errors and other exceptions both become a one-line JSON failure with its exit code, so
    // one bad line does not stop the batch.
    outcome = FailureOutcome(Failure{std::nullopt, error.what(), {}}, kExitUsage, OutputForm::JsonLine);
  } catch (const std::exception& error) {
    outcome = FailureOutcome(FailureOf(error), kExitCalculationError, OutputForm::JsonLine);
  }
  failed = outcome.exitCode != kExitSuccess;
  AddErrorLines(err, outcome.err, number);

  // The answer's own members first, then calc's object without its "{".
  std::string answer = "{\"line\": " + std::to_string(number);
  if (!request.idJson.empty()) {
    answer += ", \"id\": " + request.idJson;
  }
  std::string_view body = outcome.out;
  // Calc's {"result": 1} becomes {"line": 4, "result": 1}. An empty "{}" gives {"line": 4}, with
  // no stray comma.
  if (body.starts_with('{')) {
    body.remove_prefix(1);
    if (!body.starts_with('}')) {
      answer += ", ";
    }
  }
  answer.append(body);
  if (!answer.ends_with('\n')) {
    answer += '\n';
  }
  return answer;
}

int BatchCommand(const Invocation& run, std::istream& in, std::ostream& out, std::ostream& err) {
  // words[0] is the command itself, so at most one file name may follow.
  if (run.words.size() > 2) {
    throw EUsageError("batch takes one file: batch [FILE | -]");
  }
  if (run.form == OutputForm::Csv) {
    throw EUsageError("batch answers every line in JSON; --csv is not for batch");
  }
  // With no file name, or "-", standard input is read.
  const std::string name = run.words.size() == 2 ? run.words[1] : "-";
  std::ifstream file;
  std::istream* source = &in;
  if (name != "-") {
    const std::filesystem::path path(name);
    std::error_code error;
    // The error_code overloads keep a failed check from throwing. When exists cannot decide, it
    // reports false, and that reads as "no such file".
    if (!std::filesystem::exists(path, error)) {
      throw EUsageError("cannot read " + Quoted(name) + ": there is no such file");
    }
    if (std::filesystem::is_directory(path, error)) {
      throw EUsageError("cannot read " + Quoted(name) + ": it is a folder");
    }
    // Binary mode passes the bytes to the reader without newline translation.
    file.open(path, std::ios::binary);
    if (!file) {
      throw EUsageError("cannot read " + Quoted(name) + ": it cannot be opened");
    }
    source = &file;
  }

  BatchLineReader reader(*source);
  BatchLine line;
  bool anyFailed = false;
  std::size_t lastLine = 0;
  std::string errors;
  while (reader.Next(line)) {
    lastLine = line.number;
    std::string_view text = line.text;
    if (line.number == 1 && text.starts_with("\xEF\xBB\xBF")) {
      text.remove_prefix(3);  // the byte order mark some spreadsheets write
    }
    std::string answer;
    // Starts true, so a too-long line counts as failed. BatchAnswer overwrites it for the other
    // lines.
    bool failed = true;
    // Each line's standard-error text is kept apart and written only after that line's answer.
    errors.clear();
    if (line.tooLong) {
      const std::string message =
          "the line is longer than " + std::to_string(kBatchLineLimit) + " bytes (1 MiB) and was not read";
      const CliOutcome refused =
          FailureOutcome(Failure{std::nullopt, message, {}}, kExitUsage, OutputForm::JsonLine);
      AddErrorLines(errors, refused.err, line.number);
      // Drops the refused object's leading "{" so the line number comes first, as BatchAnswer
      // does.
      answer = "{\"line\": " + std::to_string(line.number) + ", " + refused.out.substr(1);
    } else if (IsBlank(text)) {
      // A blank line gets no answer and does not count toward failure.
      continue;
    } else {
      answer = BatchAnswer(text, line.number, run, failed, errors);
    }
    anyFailed = anyFailed || failed;
    out.write(answer.data(), static_cast<std::streamsize>(answer.size()));
    // Answers go out as soon as no more input is waiting, so that a program
    // feeding lines one at a time reads each answer before its next line.
    if (source->rdbuf()->in_avail() <= 0) {
      out.flush();
    }
    // A failed write stops the batch at once, since no further answer could reach the reader.
    if (!out) {
      err << "quandrel-cli: cannot write the answers; the batch stopped after line " << line.number << "\n";
      return kExitCalculationError;
    }
    err << errors;
  }
  out.flush();
  // Answers so far are flushed first. A read failure is a usage error naming the last line read.
  if (reader.Failed()) {
    err << "quandrel-cli: cannot read " << Quoted(name) << " after line " << lastLine << "\n";
    return kExitUsage;
  }
  if (!out) {
    err << "quandrel-cli: cannot write the answers\n";
    return kExitCalculationError;
  }
  // Success only if every answered line succeeded.
  return anyFailed ? kExitCalculationError : kExitSuccess;
}

}  // namespace quandrel
