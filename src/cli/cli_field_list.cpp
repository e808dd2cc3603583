/*
 * Builds the listing for the fields command. TypeName and KindName turn a field's type and kind
 * into the words the listing uses. FieldDescription joins them with a choice's items, a weekday's
 * date field or a mask for the text form, while WriteFieldList writes the same facts as JSON
 * objects. FieldListing goes through the pages, then the options record, the list inputs, the
 * schedule columns and the page captions, in the same order for both forms.
 */
#include "cli/cli_field_list.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cli/cli_text.h"
#include "cli/json_writer.h"
#include "cli/label_match.h"
#include "cli/value_parse.h"

namespace quandrel {
namespace {

// Single, double and extended reals all list as number. A choice shown as a check box lists as
// yes/no, like a Boolean. The return after the switch covers a value outside the enumerators.
std::string_view TypeName(const FieldSpec& field) {
  switch (field.type) {
    case FieldType::Double:
    case FieldType::Single:
    case FieldType::ExtendedReal:
      return "number";
    case FieldType::Int32:
      return "integer";
    case FieldType::Boolean:
      return "yes/no";
    case FieldType::Date:
      return "date";
    case FieldType::Text:
      return "text";
    case FieldType::Choice:
      return IsCheckBox(field) ? "yes/no" : "choice";
  }
  return "text";
}

// A Choice kind lists as an input, a Sentence as a result, and a Solved field as either one.
std::string_view KindName(const FieldSpec& field) {
  switch (field.kind) {
    case FieldKind::Input:
    case FieldKind::Choice:
      return "input";
    case FieldKind::Solved:
      return "input or result";
    case FieldKind::Result:
    case FieldKind::Sentence:
      return "result";
    case FieldKind::Memo:
      return "memo";
    case FieldKind::Weekday:
      return "weekday";
  }
  return "input";
}

// The text is padded to width and one space is always added, so a text as long as the width or
// longer stays apart from the next column. For example, "input" with width 7 becomes "input"
// followed by three spaces, eight characters in all.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) {
    text.append(width - text.size(), ' ');
  }
  return text + " ";
}

// The kind is padded to seven, then the type follows. A weekday linked to a date names that date
// field's label; a choice that is not a check box lists each item with its position, such as 0
// "Monthly", 1 "Yearly"; otherwise a mask is shown unless the field is a date.
std::string FieldDescription(const CalculationRecord& record, std::size_t i) {
  const FieldSpec& field = record.Fields()[i];
  std::string text = Padded(std::string(KindName(field)), 7) + std::string(TypeName(field));
  if (field.kind == FieldKind::Weekday && !field.linked.empty()) {
    text += " (the weekday of " + Quoted(FieldLabel(record, record.IndexOf(field.linked))) + ")";
  } else if (field.type == FieldType::Choice && !IsCheckBox(field)) {
    const auto items = ItemsOf(field);
    text += ":";
    for (std::size_t k = 0; k < items.size(); ++k) {
      text += (k == 0 ? " " : ", ") + std::to_string(k) + " " + Quoted(items[k]);
    }
  } else if (!field.mask.empty() && field.type != FieldType::Date) {
    text += " (mask " + Quoted(field.mask) + ")";
  }
  return text;
}

// The fields of a record (those a page shows), labelled as output labels them.
void WriteFieldList(JsonWriter& json, const CalculationRecord& record, std::span<const std::size_t> fields,
                    std::string_view prefix) {
  std::vector<std::string> shown;
  for (const std::size_t i : fields) {
    shown.push_back(FieldLabel(record, i));
  }
  // Labels are made distinct over the shown fields only, so labels[k] belongs to fields[k], and
  // two fields with the same caption on one page get different labels.
  const auto labels = DistinctLabels(shown);
  json.BeginArray();
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const FieldSpec& field = record.Fields()[fields[k]];
    json.BeginObject();
    json.Key("label");
    json.String(std::string(prefix) + labels[k]);
    json.Key("kind");
    json.String(KindName(field));
    json.Key("type");
    json.String(TypeName(field));
    // Unlike the text form, JSON writes the items of every choice, check boxes included, and the
    // mask of any field that is not a choice, dates included.
    if (field.type == FieldType::Choice) {
      json.Key("items");
      json.BeginArray();
      for (const std::string_view item : ItemsOf(field)) {
        json.String(item);
      }
      json.EndArray();
    }
    if (!field.mask.empty() && field.type != FieldType::Choice) {
      json.Key("mask");
      json.String(field.mask);
    }
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace

std::string FieldListing(const CatalogEntry& entry, std::span<const Page> pages,
                         const CalculationRecord& options, OutputForm form) {
  if (form == OutputForm::Json) {
    JsonWriter json;
    json.BeginObject();
    json.Key("calculator");
    json.String(entry.title);
    json.Key("pages");
    json.BeginArray();
    for (const Page& page : pages) {
      json.BeginObject();
      json.Key("caption");
      json.String(page.caption);
      json.Key("fields");
      WriteFieldList(json, *page.record, page.fields, "");
      json.EndObject();
    }
    json.EndArray();
    json.Key("options");
    // The options record has no pages: all its fields are listed, each label carrying the
    // "option:" prefix that assignments use.
    WriteFieldList(json, options, AllFields(options), "option:");
    json.Key("lists");
    json.BeginArray();
    for (const ListInputSpec& list : entry.mapping.lists) {
      json.BeginObject();
      json.Key("name");
      json.String(list.name);
      json.Key("item");
      json.String(list.itemFormat);
      json.Key("maxItems");
      // maxItems is written as it stands, 0 included; the text form below prints no limit for 0.
      json.Integer(static_cast<std::int64_t>(list.maxItems));
      json.Key("description");
      json.String(list.description);
      json.EndObject();
    }
    json.EndArray();
    if (entry.mapping.schedule.rows != nullptr) {
      json.Key("schedule");
      json.BeginArray();
      for (const ScheduleColumn& column : entry.mapping.schedule.columns) {
        json.String(column.heading);
      }
      json.EndArray();
    }
    json.EndObject();
    return json.Text() + "\n";
  }

  std::string out = std::string(entry.title) + "\n";
  for (const Page& page : pages) {
    out += "\n" + page.caption + " page (LABEL=VALUE):\n";
    // Labels are made distinct within each page separately, so the same label may appear on two
    // pages.
    const auto labels = DistinctLabels(FieldLabels(page));
    for (std::size_t k = 0; k < page.fields.size(); ++k) {
      out += "  " + Padded(labels[k], 34) + FieldDescription(*page.record, page.fields[k]) + "\n";
    }
  }
  out += "\nOptions (option:<caption>=VALUE):\n";
  const auto optionLabels = DistinctLabels(FieldLabels(options));
  for (std::size_t i = 0; i < options.Size(); ++i) {
    out += "  " + Padded(optionLabels[i], 34) + FieldDescription(options, i) + "\n";
  }
  if (options.Size() == 0) {
    out += "  none\n";
  }
  out += "\nLists (NAME=ITEM;ITEM;...):\n";
  for (const ListInputSpec& list : entry.mapping.lists) {
    out += "  " + Padded(std::string(list.name) + "=" + std::string(list.itemFormat) + ";...", 34) +
           std::string(list.description);
    // A maxItems of 0 prints no "at most" limit.
    if (list.maxItems != 0) {
      out += " (at most " + std::to_string(list.maxItems) + " items)";
    }
    out += "\n";
  }
  if (entry.mapping.lists.empty()) {
    out += "  none\n";
  }
  if (entry.mapping.schedule.rows != nullptr) {
    out += "\nSchedule columns:";
    for (const ScheduleColumn& column : entry.mapping.schedule.columns) {
      out += " " + Quoted(column.heading);
    }
    out += "\n";
  }
  out += "\nPages:";
  for (const Page& page : pages) {
    out += " " + Quoted(page.caption);
  }
  // The hint about page= is shown only when there is more than one page to choose from.
  out += pages.size() > 1 ? " (choose with page=<caption>)\n" : "\n";
  return out;
}

}  // namespace quandrel
