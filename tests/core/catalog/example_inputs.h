#pragma once

// A calculator's example (CalculatorDefinition::example) put into a fresh
// model here, without the runner: a field found by its label as the runner
// documents it (the caption with case, blanks and punctuation dropped), its
// text read as a plain number, a date (yyyy-mm-dd or mm/dd/yyyy), a choice's
// item text or zero-based position; a list's items split at ';' and at the
// list's part separator. The fields are set in the order given, each followed
// by its linked-field rule, then the lists are put in. Throws
// std::runtime_error for an example it cannot place, so a wrong label fails
// the test that uses it.

#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator/calculator_definition.h"
#include "core/calculator/calculator_model.h"
#include "core/foundation/date_arithmetic.h"

namespace quandrel::testing {

inline std::string SquashedLabel(std::string_view text) {
  std::string squashed;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      squashed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return squashed;
}

inline double ExampleNumber(std::string_view text) {
  const std::string owned(text);
  char* end = nullptr;
  const double number = std::strtod(owned.c_str(), &end);
  if (owned.empty() || end != owned.c_str() + owned.size()) {
    throw std::runtime_error("not a number: " + owned);
  }
  return number;
}

inline DayNumber ExampleDate(std::string_view text) {
  const std::string owned(text);
  int day = 0;
  int month = 0;
  int year = 0;
  if (owned.size() == 10 && owned[4] == '-') {
    year = std::stoi(owned.substr(0, 4));
    month = std::stoi(owned.substr(5, 2));
    day = std::stoi(owned.substr(8, 2));
  } else if (owned.size() == 10 && owned[2] == '/') {
    month = std::stoi(owned.substr(0, 2));
    day = std::stoi(owned.substr(3, 2));
    year = std::stoi(owned.substr(6, 4));
  } else {
    throw std::runtime_error("not a date: " + owned);
  }
  return DateFromDMY(day, month, year);
}

// The value of one typed text for a field or a list item's part.
inline void ReadExampleValue(const FieldSpec& field, std::string_view text, FieldValue& value) {
  switch (field.type) {
    case FieldType::Double:
    case FieldType::Single:
      value.number = KeptAs(field.type, ExampleNumber(text));
      return;
    case FieldType::ExtendedReal:
      // As the record keeps it: the long value and its double beside it.
      value.extended = static_cast<Extended>(ExampleNumber(text));
      value.number = static_cast<double>(value.extended);
      return;
    case FieldType::Int32:
      value.integer = static_cast<std::int32_t>(ExampleNumber(text));
      return;
    case FieldType::Date:
      value.integer = ExampleDate(text);
      return;
    case FieldType::Choice: {
      const auto items = ItemsOf(field);
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (SquashedLabel(items[i]) == SquashedLabel(text)) {
          value.integer = static_cast<std::int32_t>(i);
          return;
        }
      }
      value.integer = static_cast<std::int32_t>(ExampleNumber(text));
      return;
    }
    case FieldType::Boolean:
    case FieldType::Text:
      break;
  }
  throw std::runtime_error("no example reader for " + std::string(field.id));
}

inline std::vector<std::string_view> SplitExample(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) {
      return parts;
    }
    start = end + 1;
  }
}

inline void PutList(const ListInputSpec& list, std::string_view text, CalculatorModel& model) {
  std::vector<ListItem> items;
  for (const std::string_view written : SplitExample(text, ';')) {
    const std::vector<std::string_view> parts = SplitExample(written, list.partSeparator);
    if (parts.size() != list.parts.size()) {
      throw std::runtime_error("an item of " + std::string(list.name) +
                               " with other parts: " + std::string(written));
    }
    ListItem item(parts.size());
    for (std::size_t p = 0; p < parts.size(); ++p) {
      FieldSpec part{};
      part.id = list.parts[p].name;
      part.type = list.parts[p].type;
      ReadExampleValue(part, parts[p], item[p]);
    }
    items.push_back(std::move(item));
  }
  list.apply(model, items);
}

inline void ApplyExample(const CalculatorDefinition& definition, CalculatorModel& model) {
  CalculationRecord& record = model.Calculation;
  std::vector<const ExampleInput*> lists;
  for (const ExampleInput& input : definition.example) {
    const std::string label = SquashedLabel(input.label);
    const ListInputSpec* list = nullptr;
    for (const ListInputSpec& candidate : definition.mapping.lists) {
      if (SquashedLabel(candidate.name) == label) {
        list = &candidate;
      }
    }
    if (list != nullptr) {
      lists.push_back(&input);
      continue;
    }
    std::size_t found = record.Size();
    for (std::size_t i = 0; i < record.Size(); ++i) {
      if (record.Fields()[i].IsTyped() && SquashedLabel(record.Captions[i]) == label) {
        found = i;
        break;
      }
    }
    if (found == record.Size()) {
      throw std::runtime_error("no field or list is labelled " + std::string(input.label));
    }
    ReadExampleValue(record.Fields()[found], input.text, record.Value(found));
    record.RefreshWeekdayNames();
    static_cast<void>(model.FieldChanged(record.Fields()[found].id));
  }
  for (const ExampleInput* input : lists) {
    for (const ListInputSpec& list : definition.mapping.lists) {
      if (SquashedLabel(list.name) == SquashedLabel(input->label)) {
        PutList(list, input->text, model);
      }
    }
  }
}

}  // namespace quandrel::testing
