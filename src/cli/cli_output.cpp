/*
 * Turns a Shown calculation, or a failure, into a CliOutcome made of out text in the chosen form
 * and err lines. Present writes notes, warnings and the failure to err, then builds the output
 * with JsonDocument, CsvDocument or the model's copy text. JsonDocument and CsvDocument share
 * RecordsShown and KeysOf, so page fields and detail figures get the same keys in both.
 * FileFailure, FailureOutcome and UsageFailure give outcomes for runs without a calculation, and
 * FailureOf turns an exception into the Failure that they and Shown carry.
 */
#include "cli/cli_output.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string_view>

#include "cli/cli_field_values.h"
#include "cli/error_family.h"
#include "cli/json_writer.h"
#include "cli/label_match.h"
#include "core/calculator/schedule_csv.h"
#include "core/foundation/coded_error.h"

namespace quandrel {

// Messages keep their line breaks as CR (or LF CR); output has plain LF.
std::string PlainLineEnds(std::string_view text) {
  // A pair of different line-end characters counts as one line end, but two equal ones count as
  // two. For example, "a\r\r\nb" becomes "a\n\nb".
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      plain += '\n';
      const char next = i + 1 < text.size() ? text[i + 1] : '\0';
      if ((next == '\r' || next == '\n') && next != c) {
        ++i;  // CR LF or LF CR: one line end
      }
    } else {
      plain += c;
    }
  }
  return plain;
}

namespace {

// ---------------------------------------------------------------------------
// Failures

std::string FailureLine(const Failure& failure) {
  // Only a coded failure gets "error N (family): " before its message. A usage or file failure
  // shows just its message, even when a family is set.
  std::string line = "quandrel-cli: ";
  if (failure.code) {
    line += "error " + std::to_string(*failure.code);
    if (!failure.family.empty()) {
      line += " (" + failure.family + ")";
    }
    line += ": ";
  }
  return line + failure.message + "\n";
}

// code and family are always written as keys, as null when absent, so every failure object has the
// same shape.
void WriteFailureObject(JsonWriter& json, const Failure& failure) {
  json.BeginObject();
  json.Key("code");
  if (failure.code) {
    json.Integer(*failure.code);
  } else {
    json.Null();
  }
  json.Key("message");
  json.String(failure.message);
  json.Key("family");
  if (failure.family.empty()) {
    json.Null();
  } else {
    json.String(failure.family);
  }
  json.EndObject();
}

void WriteFailure(JsonWriter& json, const std::optional<Failure>& failure) {
  json.Key("error");
  if (!failure) {
    json.Null();
    return;
  }
  WriteFailureObject(json, *failure);
}

// ---------------------------------------------------------------------------
// Calculations

// The fields output shows of one record: a page's, or all of a detail's.
struct RecordShown {
  const CalculationRecord* record = nullptr;
  std::vector<std::size_t> fields;
};

// The labels of the fields shown, told apart across the records.
std::vector<std::string> KeysOf(const std::vector<RecordShown>& records) {
  std::vector<std::string> labels;
  for (const RecordShown& shown : records) {
    for (const std::size_t i : shown.fields) {
      labels.push_back(FieldLabel(*shown.record, i));
    }
  }
  return DistinctLabels(labels);
}

// Records from `nullFrom` on are written with null values (figures that
// could not be computed).
void WriteRecordFields(JsonWriter& json, const std::vector<RecordShown>& records,
                       std::size_t nullFrom = std::numeric_limits<std::size_t>::max()) {
  const std::vector<std::string> keys = KeysOf(records);
  std::size_t k = 0;
  for (std::size_t r = 0; r < records.size(); ++r) {
    const CalculationRecord* record = records[r].record;
    for (const std::size_t i : records[r].fields) {
      json.Key(keys[k++]);
      if (r >= nullFrom) {
        json.Null();
      } else {
        WriteValue(json, record->Fields()[i], record->Value(i));
      }
    }
  }
}

bool HasSolvedFields(const CalculationRecord& record) {
  for (const FieldSpec& field : record.Fields()) {
    if (field.kind == FieldKind::Solved) {
      return true;
    }
  }
  return false;
}

FieldSpec ColumnField(const ScheduleColumn& column) {
  FieldSpec field;
  field.type = column.type;
  return field;
}

struct Rows {
  std::span<const ScheduleColumn> columns;
  std::vector<std::vector<FieldValue>> rows;
};

// A null rows function means the calculator has no schedule; otherwise the rows are computed from
// the model on each call.
std::optional<Rows> ScheduleOf(const CatalogEntry& entry, const CalculatorModel& model) {
  if (entry.mapping.schedule.rows == nullptr) {
    return std::nullopt;
  }
  return Rows{entry.mapping.schedule.columns, entry.mapping.schedule.rows(model)};
}

void WriteSchedule(JsonWriter& json, const Rows& rows) {
  json.Key("schedule");
  json.BeginArray();
  for (const auto& row : rows.rows) {
    json.BeginObject();
    // A row shorter or longer than the column list writes only the cells that both have.
    for (std::size_t c = 0; c < rows.columns.size() && c < row.size(); ++c) {
      json.Key(rows.columns[c].heading);
      WriteValue(json, ColumnField(rows.columns[c]), row[c]);
    }
    json.EndObject();
  }
  json.EndArray();
}

// The page's record comes first. When the calculator has detail figures and the run did not fail,
// the record spec.figures returns comes next; it is stored in the caller's optional because
// RecordShown keeps only a pointer to it.
std::vector<RecordShown> RecordsShown(const Shown& shown, std::optional<CalculationRecord>& detail) {
  std::vector<RecordShown> records{{shown.page->record, shown.page->fields}};
  const DetailSpec& spec = shown.entry->mapping.detail;
  if (spec.figures != nullptr && !shown.failure) {
    detail = spec.figures(*shown.model);
    records.push_back({&*detail, AllFields(*detail)});
  }
  return records;
}

std::string JsonDocument(const Shown& shown, JsonLayout layout) {
  JsonWriter json(layout);
  json.BeginObject();
  if (!shown.file.empty()) {
    json.Key("file");
    json.String(shown.file);
  }
  json.Key("calculator");
  json.String(shown.entry->title);
  if (shown.manyPages) {
    json.Key("page");
    json.String(shown.page->caption);
  }
  json.Key("fields");
  json.BeginObject();
  std::optional<CalculationRecord> detail;
  WriteRecordFields(json, RecordsShown(shown, detail),
                    shown.detailMissing ? 1 : std::numeric_limits<std::size_t>::max());
  // Each list input that has a reader is written as an array of objects keyed by part name; lists
  // without a reader are left out. Lists are written even after a failure.
  for (const ListInputSpec& list : shown.entry->mapping.lists) {
    if (list.read == nullptr) {
      continue;
    }
    json.Key(list.name);
    json.BeginArray();
    for (const ListItem& item : list.read(*shown.model)) {
      json.BeginObject();
      for (std::size_t p = 0; p < list.parts.size() && p < item.size(); ++p) {
        json.Key(list.parts[p].name);
        WriteValue(json, PartField(list.parts[p]), item[p]);
      }
      json.EndObject();
    }
    json.EndArray();
  }
  json.EndObject();
  // The key appears whenever the page's record has a solved field. It is null after a failure,
  // when the model names no solved field, or when that field is not among the page's fields. The
  // label is found by position among this page's distinct labels.
  if (HasSolvedFields(*shown.page->record)) {
    // The field the calculation solved for, by its label.
    json.Key("solved");
    const std::string_view solved = shown.failure ? std::string_view() : shown.model->SolvedField();
    const auto& fields = shown.page->fields;
    const auto at = solved.empty()
                        ? fields.end()
                        : std::find(fields.begin(), fields.end(), shown.page->record->IndexOf(solved));
    if (at == fields.end()) {
      json.Null();
    } else {
      json.String(DistinctLabels(FieldLabels(*shown.page))[static_cast<std::size_t>(at - fields.begin())]);
    }
  }
  // A schedule and a conclusion are written only when the run did not fail.
  if (!shown.failure) {
    if (const auto rows = ScheduleOf(*shown.entry, *shown.model)) {
      WriteSchedule(json, *rows);
    }
  }
  if (!shown.failure) {
    if (const std::vector<std::string> conclusion = shown.model->Conclusion(); !conclusion.empty()) {
      json.Key("conclusion");
      json.BeginArray();
      for (const std::string& line : conclusion) {
        json.String(line);
      }
      json.EndArray();
    }
  }
  if (!shown.notes.empty()) {
    json.Key("notes");
    json.BeginArray();
    for (const std::string& note : shown.notes) {
      json.String(note);
    }
    json.EndArray();
  }
  if (!shown.warnings.empty()) {
    json.Key("warnings");
    json.BeginArray();
    for (const Failure& warning : shown.warnings) {
      WriteFailureObject(json, warning);
    }
    json.EndArray();
  }
  // "error" is always the last key, null when the run succeeded.
  WriteFailure(json, shown.failure);
  json.EndObject();
  return json.Text() + "\n";
}

std::string RowsCsv(const Rows& rows) {
  return ScheduleRowsCsv(rows.columns, rows.rows);
}

std::string CsvDocument(const Shown& shown) {
  std::string csv;
  // When there is a schedule, the CSV holds its rows alone and no fields are written. Otherwise
  // the page fields come first, then the detail figures, with empty values when the detail is
  // missing.
  if (const auto rows = ScheduleOf(*shown.entry, *shown.model)) {
    return RowsCsv(*rows);
  }
  // No rows: the fields, one per line.
  csv = "Label,Value\n";
  std::optional<CalculationRecord> detail;
  const auto records = RecordsShown(shown, detail);
  const auto keys = KeysOf(records);
  std::size_t k = 0;
  for (std::size_t r = 0; r < records.size(); ++r) {
    const CalculationRecord* record = records[r].record;
    const bool missing = shown.detailMissing && r >= 1;
    for (const std::size_t i : records[r].fields) {
      csv += CsvCell(keys[k++]) + "," +
             (missing ? std::string() : CsvCell(PlainValue(record->Fields()[i], record->Value(i)))) + "\n";
    }
  }
  return csv;
}

}  // namespace

Failure FailureOf(const std::exception& error) {
  Failure failure;
  failure.message = PlainLineEnds(error.what());
  // Only an ECodedError gives a code and a family. Any other exception keeps only its message,
  // with its line ends made plain.
  if (const auto* coded = dynamic_cast<const ECodedError*>(&error)) {
    failure.code = coded->Code();
    failure.family = ErrorFamilyName(error);
  }
  return failure;
}

// err gets the notes, then the warnings, then the failure, in that order and in every form. After
// a failure, CSV and text write nothing to out, while both JSON forms still write the document
// with its error.
CliOutcome Present(const Shown& shown, OutputForm form) {
  CliOutcome outcome;
  for (const std::string& note : shown.notes) {
    outcome.err += "quandrel-cli: note: " + note + "\n";
  }
  for (const Failure& warning : shown.warnings) {
    std::string line = FailureLine(warning);
    // "warning: " goes right after the prefix, giving lines such as "quandrel-cli: warning: error
    // N (family): message".
    line.insert(std::string_view("quandrel-cli: ").size(), "warning: ");
    outcome.err += line;
  }
  if (shown.failure) {
    outcome.exitCode = kExitCalculationError;
    outcome.err += FailureLine(*shown.failure);
  }
  switch (form) {
    case OutputForm::Json:
      outcome.out = JsonDocument(shown, JsonLayout::Indented);
      break;
    case OutputForm::JsonLine:
      outcome.out = JsonDocument(shown, JsonLayout::OneLine);
      break;
    case OutputForm::Csv:
      if (!shown.failure) {
        outcome.out = CsvDocument(shown);
      }
      break;
    case OutputForm::Text:
      if (!shown.failure) {
        outcome.out = PlainLineEnds(shown.model->CopyText());
        if (!outcome.out.ends_with('\n')) {
          outcome.out += '\n';  // a copy text may end without a line end
        }
        if (const std::vector<std::string> conclusion = shown.model->Conclusion(); !conclusion.empty()) {
          outcome.out += '\n';
          for (const std::string& line : conclusion) {
            outcome.out += line + '\n';
          }
        }
      }
      break;
  }
  return outcome;
}

CliOutcome FileFailure(const std::string& file, const std::string& message, OutputForm form) {
  CliOutcome outcome;
  outcome.exitCode = kExitCalculationError;
  // The family is seen only in JSON; FailureLine shows none for a failure without a code.
  const Failure failure{std::nullopt, message, "EDataFileError"};
  outcome.err = FailureLine(failure);
  // Only the indented JSON form gets a document; JsonLine, CSV and text get the err line alone.
  if (form == OutputForm::Json) {
    JsonWriter json;
    json.BeginObject();
    json.Key("file");
    json.String(file);
    json.Key("calculator");
    json.Null();
    json.Key("fields");
    json.Null();
    WriteFailure(json, failure);
    json.EndObject();
    outcome.out = json.Text() + "\n";
  }
  return outcome;
}

CliOutcome FailureOutcome(const Failure& failure, int exitCode, OutputForm form) {
  CliOutcome outcome;
  outcome.exitCode = exitCode;
  outcome.err = FailureLine(failure);
  // Both JSON forms get an object holding only "error", laid out on one line for JsonLine.
  if (form == OutputForm::Json || form == OutputForm::JsonLine) {
    JsonWriter writer(form == OutputForm::JsonLine ? JsonLayout::OneLine : JsonLayout::Indented);
    writer.BeginObject();
    WriteFailure(writer, failure);
    writer.EndObject();
    outcome.out = writer.Text() + "\n";
  }
  return outcome;
}

// Usage failures carry no code and no family; the json flag chooses indented JSON over text only.
CliOutcome UsageFailure(const std::string& message, bool json) {
  return FailureOutcome(Failure{std::nullopt, message, {}}, kExitUsage,
                        json ? OutputForm::Json : OutputForm::Text);
}

}  // namespace quandrel
