/*
 * Answers questions about field specifications: which choice items a field shows, where a field
 * with a given id sits in a table, and whether a field appears as a check box. ItemsOf clamps the
 * item window to the list, so callers never index past the list's texts.
 */
#include "core/calculator/field_table.h"

#include <algorithm>
#include <stdexcept>

namespace quandrel {

std::span<const std::string_view> ItemsOf(const FieldSpec& field) {
  const auto all = ListTexts(field.items.list);
  // Both bounds are clamped. With 4 texts, first 3 and count 5 give one item, and a first of 10
  // gives an empty span.
  const std::size_t first = std::min(field.items.first, all.size());
  const std::size_t count = std::min(field.items.count, all.size() - first);
  return all.subspan(first, count);
}

std::size_t IndexOfField(std::span<const FieldSpec> fields, std::string_view id) {
  const auto found =
      std::find_if(fields.begin(), fields.end(), [&](const FieldSpec& f) { return f.id == id; });
  if (found == fields.end()) {
    // A missing id throws logic_error rather than returning a sentinel.
    throw std::logic_error("No field \"" + std::string(id) + "\" in this calculator.");
  }
  return static_cast<std::size_t>(found - fields.begin());
}

bool IsCheckBox(const FieldSpec& field) {
  if (field.type == FieldType::Boolean) {
    return true;
  }
  // A Choice counts as a check box only for a NoYes or FalseTrue list with exactly two items
  // starting at position 0.
  return field.type == FieldType::Choice &&
         (field.items.list == ChoiceList::NoYes || field.items.list == ChoiceList::FalseTrue) &&
         ItemsOf(field).size() == 2 && field.items.first == 0;
}

}  // namespace quandrel
