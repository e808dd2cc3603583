/*
 * Fills one copy or report line from a pattern and a record. ConversionTypes scans the pattern for
 * each conversion's type letter. BuildLine looks up each argument's field and turns its label or
 * value into a FormatArg of the kind that conversion expects. It then hands the list to FormatLine
 * with the locale facts.
 */
#include "core/calculator/text_lines.h"

#include <string>
#include <vector>

#include "core/foundation/text_format.h"

namespace quandrel {
namespace {

// The type letter of each conversion of a pattern, in order ("%%" is none).
std::vector<char> ConversionTypes(std::string_view pattern) {
  std::vector<char> types;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      continue;
    }
    // k steps past the percent sign. "%%" is a literal percent, so both characters are skipped and
    // no type is added.
    std::size_t k = i + 1;
    if (k < pattern.size() && pattern[k] == '%') {
      i = k;
      continue;
    }
    // Flags, widths and precisions made of '-', '.' and digits are skipped, so "%-34s" gives 's'
    // and "%16.2m" gives 'm'.
    while (k < pattern.size() &&
           (pattern[k] == '-' || pattern[k] == '.' || (pattern[k] >= '0' && pattern[k] <= '9'))) {
      ++k;
    }
    // A pattern that ends in the middle of a conversion adds no letter, so types may be shorter
    // than the argument list.
    if (k < pattern.size()) {
      types.push_back(pattern[k]);
    }
    i = k;
  }
  return types;
}

// The conversion letters that take a real; a count written with one of them must be passed as a
// double.
bool IsRealConversion(char type) {
  return type == 'f' || type == 'n' || type == 'm' || type == 'e' || type == 'g';
}

}  // namespace

std::string BuildLine(const LineSpec& line, const CalculationRecord& record, const FieldMasks& masks,
                      const LocaleFacts& facts) {
  // The texts must outlive the FormatArgs that refer to them.
  std::array<std::string, 4> texts;
  std::vector<FormatArg> args;
  args.reserve(line.argCount);
  const std::vector<char> types = ConversionTypes(line.pattern);
  // The k-th argument is paired with the k-th conversion letter, so the args must follow the order
  // of the pattern's conversions.
  for (std::size_t k = 0; k < line.argCount; ++k) {
    const LineArg& arg = line.args[k];
    const std::size_t index = record.IndexOf(arg.field);
    const FieldSpec& spec = record.Fields()[index];
    if (arg.source == LineArg::Source::Label) {
      // A label is the caption without its accelerator, unless the field declares a copy label,
      // which takes its place.
      texts[k] = StripAccelerator(record.Captions[index]);
      if (!spec.copyLabel.empty()) {
        texts[k] = std::string(spec.copyLabel);
      }
      // texts[k] keeps the string alive for the FormatArg made from it.
      args.emplace_back(texts[k]);
      continue;
    }
    const FieldValue& value = record.Value(index);
    switch (spec.type) {
      case FieldType::Double:
      case FieldType::Single:
        args.emplace_back(value.number);
        break;
      case FieldType::ExtendedReal:
        args.emplace_back(static_cast<double>(value.extended));
        break;
      case FieldType::Int32:
        // A count written with separators or decimals ("%16.0n") is a real
        // to the format engine.
        if (k < types.size() && IsRealConversion(types[k])) {
          args.emplace_back(static_cast<double>(value.integer));
        } else {
          args.emplace_back(value.integer);
        }
        break;
      case FieldType::Date:
        // A date goes to the format engine as the text written by the program's date mask, not as
        // a number.
        texts[k] = masks.DateText(value.integer);
        args.emplace_back(texts[k]);
        break;
      case FieldType::Choice:
        texts[k] = record.ChoiceText(arg.field);
        args.emplace_back(texts[k]);
        break;
      case FieldType::Boolean: {
        // The field's words: "No"/"Yes" or "False"/"True".
        const auto words = ItemsOf(spec);
        // A boolean field with exactly two items takes the second item for any nonzero value. With
        // any other item count the text is empty.
        texts[k] = words.size() == 2 ? std::string(words[value.integer != 0 ? 1 : 0]) : std::string();
        args.emplace_back(texts[k]);
        break;
      }
      case FieldType::Text:
        args.emplace_back(value.text);
        break;
    }
  }
  return FormatLine(line.pattern, std::span<const FormatArg>(args), facts);
}

}  // namespace quandrel
