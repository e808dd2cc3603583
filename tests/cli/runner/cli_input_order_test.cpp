// The user's values are the last word, whatever their order: random inputs
// that a user could type (fields of a page and the calculator's lists) are
// given to every calculator of the catalog in the page's order and then in
// shuffled orders, through calc and through batch. Every order gives the
// same answer as the page's order, and each list comes back in the answer
// exactly as it was given. The fields and their types are read from the
// runner's own listing (fields --json); the answers are compared as text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/output_json.h"
#include "core/catalog/model_catalog.h"
#include "core/foundation/mask_format.h"

namespace quandrel {
namespace {

using testing::Json;
using testing::JsonReader;

constexpr int kCasesPerCalculator = 24;
constexpr int kOrdersPerCase = 3;
constexpr int kExitUsage = 2;

struct Input {
  std::string label;
  std::string text;                // a field's value as typed
  std::vector<std::string> items;  // a list's items as typed
  bool list = false;
};

struct GivenCase {
  std::string page;  // empty: the first page
  std::vector<Input> inputs;
};

std::string JsonText(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
  }
  return quoted + "\"";
}

class Typist {
 public:
  explicit Typist(std::uint32_t seed) : m_random(seed) {}

  int Pick(int count) { return count <= 1 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(m_random); }

  // A plain number of at most the mask's whole digits and decimals, never 0
  // when `nonZero`.
  std::string Number(std::string_view maskText, bool integer, bool nonZero) {
    int whole = integer ? 2 : 5;
    int decimals = integer ? 0 : 2;
    bool sign = false;
    if (!maskText.empty()) {
      try {
        const NumberMask mask = ParseNumberMask(maskText);
        whole = std::min(mask.wholeDigits, 7);
        decimals = std::min(mask.decimals, 3);
        sign = mask.signAllowed && !integer;
      } catch (const std::invalid_argument&) {
      }
    }
    std::string text;
    const int digits = 1 + Pick(std::max(whole, 1));
    for (int d = 0; d < digits; ++d) {
      text += static_cast<char>('0' + (d == 0 ? 1 + Pick(9) : Pick(10)));
    }
    if (whole == 0) {
      text = "0";
    }
    if (decimals > 0 && Pick(2) == 0) {
      text += '.';
      for (int d = 0; d < decimals; ++d) {
        text += static_cast<char>('0' + (d + 1 == decimals ? 1 + Pick(9) : Pick(10)));
      }
    }
    if (!nonZero && Pick(12) == 0) {
      text = "0";
    }
    if (sign && Pick(5) == 0 && text != "0") {
      text = "-" + text;
    }
    return text;
  }

  std::string Date() {
    char text[40];  // room for any three ints
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", 1995 + Pick(40), 1 + Pick(12), 1 + Pick(28));
    return text;
  }

  // A value for a field of the listing, or nothing for one not typed.
  std::optional<std::string> Value(const Json& field) {
    const std::string& type = field["type"].text;
    const std::string mask = field.Has("mask") ? field["mask"].text : std::string();
    if (type == "number") {
      return Number(mask, false, false);
    }
    if (type == "integer") {
      return Number(mask, true, false);
    }
    if (type == "date") {
      return Date();
    }
    if (type == "yes/no") {
      return Pick(2) == 0 ? "Yes" : "No";
    }
    if (type == "choice") {
      const auto& items = field["items"].items;
      return items.empty()
                 ? std::nullopt
                 : std::optional(items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))].text);
    }
    if (type == "text") {
      return "Client " + std::to_string(Pick(100));
    }
    return std::nullopt;
  }

  std::vector<std::string> Items(const ListInputSpec& list) {
    const int most = std::min<int>(static_cast<int>(list.maxItems == 0 ? 6 : list.maxItems), 6);
    std::vector<std::string> items;
    std::vector<std::string> keys;
    const int count = 1 + Pick(most);
    int year = 1960 + Pick(100);
    for (int k = 0; k < count; ++k) {
      std::string item;
      for (std::size_t p = 0; p < list.parts.size(); ++p) {
        const ListItemPart& part = list.parts[p];
        std::string text;
        if (part.type == FieldType::Date) {
          text = Date();
        } else if (list.keyed && p == 0) {
          text = std::to_string(year);  // each key once
          year = 1960 + (year - 1960 + 1 + Pick(5)) % 100;
          if (std::find(keys.begin(), keys.end(), text) != keys.end()) {
            continue;
          }
          keys.push_back(text);
        } else {
          const bool endMark = list.endPart && *list.endPart == p;
          text = Number(part.mask, false, endMark);
          if (endMark) {
            text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
            text = text.substr(0, text.find('.'));  // a whole quantity
          }
        }
        item += (p == 0 ? "" : std::string(1, list.partSeparator)) + text;
      }
      if (std::count(item.begin(), item.end(), list.partSeparator) + 1 ==
          static_cast<std::ptrdiff_t>(list.parts.size())) {
        items.push_back(item);
      }
    }
    return items;
  }

  template <typename T>
  void Shuffle(std::vector<T>& items) {
    std::shuffle(items.begin(), items.end(), m_random);
  }

 private:
  std::mt19937 m_random;
};

struct Answer {
  int exitCode = -1;
  std::string out;
  std::string err;
};

Answer RunCalc(const std::string& title, const GivenCase& given, std::size_t pagePlace) {
  std::vector<std::string> words{"calc", title, "--json", "--today", "2026-06-15"};
  for (std::size_t k = 0; k <= given.inputs.size(); ++k) {
    if (k == pagePlace && !given.page.empty()) {
      words.push_back("page=" + given.page);
    }
    if (k == given.inputs.size()) {
      break;
    }
    const Input& input = given.inputs[k];
    std::string text = input.text;
    if (input.list) {
      text.clear();
      for (const std::string& item : input.items) {
        text += (text.empty() ? "" : ";") + item;
      }
    }
    words.push_back(input.label + "=" + text);
  }
  const CliOutcome outcome = RunCommandLine(words);
  return {outcome.exitCode, outcome.out, outcome.err};
}

Answer RunBatchLine(const std::string& title, const GivenCase& given) {
  std::string line = "{\"calculator\": " + JsonText(title) + ", \"inputs\": {";
  for (std::size_t k = 0; k < given.inputs.size(); ++k) {
    const Input& input = given.inputs[k];
    line += (k == 0 ? "" : ", ") + JsonText(input.label) + ": ";
    if (input.list) {
      line += "[";
      for (std::size_t i = 0; i < input.items.size(); ++i) {
        line += (i == 0 ? "" : ", ") + JsonText(input.items[i]);
      }
      line += "]";
    } else {
      line += JsonText(input.text);
    }
  }
  line += "}";
  if (!given.page.empty()) {
    line += ", \"options\": {\"page\": " + JsonText(given.page) + "}";
  }
  line += "}\n";
  std::istringstream in(line);
  std::ostringstream out;
  std::ostringstream err;
  const std::vector<std::string> words{"batch", "--today", "2026-06-15"};
  Answer answer;
  answer.exitCode = RunCommandLine(words, in, out, err);
  answer.out = out.str();
  answer.err = err.str();
  return answer;
}

// A number of the answer as the item text gives it.
bool SameNumber(const Json& shown, const std::string& typed) {
  return shown.kind == Json::Kind::Number && shown.number == std::stod(typed);
}

// Each list given comes back in the answer's fields as it was given: the
// same items in the same order, or for a keyed list among the items shown.
void ExpectListsEchoed(const CatalogEntry& entry, const GivenCase& given, const Json& answer,
                       const std::string& trace) {
  for (const Input& input : given.inputs) {
    if (!input.list) {
      continue;
    }
    const ListInputSpec* list = nullptr;
    for (const ListInputSpec& candidate : entry.mapping.lists) {
      if (candidate.name == input.label) {
        list = &candidate;
      }
    }
    ASSERT_NE(list, nullptr) << trace;
    ASSERT_TRUE(answer["fields"].Has(input.label)) << trace;
    const auto& shown = answer["fields"][input.label].items;
    if (!list->keyed) {
      ASSERT_EQ(shown.size(), input.items.size()) << trace;
    }
    for (std::size_t k = 0; k < input.items.size(); ++k) {
      std::vector<std::string> parts;
      std::string rest = input.items[k];
      for (std::size_t at; (at = rest.find(list->partSeparator)) != std::string::npos;) {
        parts.push_back(rest.substr(0, at));
        rest = rest.substr(at + 1);
      }
      parts.push_back(rest);
      const auto matches = [&](const Json& item) {
        for (std::size_t p = 0; p < list->parts.size(); ++p) {
          const Json& part = item[list->parts[p].name];
          const bool same =
              list->parts[p].type == FieldType::Date ? part.text == parts[p] : SameNumber(part, parts[p]);
          if (!same) {
            return false;
          }
        }
        return true;
      };
      if (list->keyed) {
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), matches)) << trace << " item " << input.items[k];
      } else {
        EXPECT_TRUE(matches(shown[k])) << trace << " item " << k + 1 << " " << input.items[k];
      }
    }
  }
}

TEST(CliInputOrderTest, EveryOrderGivesThePageOrdersAnswerAndEchoesTheListsAsGiven) {
  Typist typist(20261214);
  for (const CatalogEntry& entry : ModelCatalog()) {
    const std::string title(entry.title);
    const CliOutcome listing = RunCommandLine(std::vector<std::string>{"fields", title, "--json"});
    ASSERT_EQ(listing.exitCode, 0) << title;
    const Json fields = JsonReader::Parse(listing.out);
    const auto& pages = fields["pages"].items;
    int accepted = 0;
    for (int c = 0; c < kCasesPerCalculator; ++c) {
      // The inputs of one page (of every page for an advisor, whose pages
      // are given at once), then the lists.
      GivenCase given;
      std::vector<const Json*> shownFields;
      const std::size_t page =
          entry.mapping.advisor ? 0 : static_cast<std::size_t>(typist.Pick(static_cast<int>(pages.size())));
      if (!entry.mapping.advisor && page != 0) {
        given.page = pages[page]["caption"].text;
      }
      for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p == page || entry.mapping.advisor) {
          for (const Json& field : pages[p]["fields"].items) {
            shownFields.push_back(&field);
          }
        }
      }
      for (const Json* field : shownFields) {
        const std::string& kind = (*field)["kind"].text;
        if ((kind != "input" && kind != "input or result") || typist.Pick(3) == 0) {
          continue;
        }
        if (const auto value = typist.Value(*field)) {
          given.inputs.push_back({(*field)["label"].text, *value, {}, false});
        }
      }
      for (const ListInputSpec& list : entry.mapping.lists) {
        if (typist.Pick(4) != 0) {
          given.inputs.push_back({std::string(list.name), {}, typist.Items(list), true});
        }
      }

      // Inputs the runner refuses in the page's order (values that disagree,
      // a value a field cannot take) are left out one at a time until it
      // takes the rest.
      Answer canonical = RunCalc(title, given, 0);
      while (canonical.exitCode == kExitUsage && !given.inputs.empty()) {
        given.inputs.erase(given.inputs.begin() + typist.Pick(static_cast<int>(given.inputs.size())));
        canonical = RunCalc(title, given, 0);
      }
      if (canonical.exitCode == kExitUsage) {
        continue;
      }
      ++accepted;
      const Answer canonicalLine = RunBatchLine(title, given);
      const Json answer = JsonReader::Parse(canonical.out);
      std::string trace = title + " case " + std::to_string(c) + ":";
      for (const Input& input : given.inputs) {
        trace += " [" + input.label + "=" + input.text;
        for (const std::string& item : input.items) {
          trace += item + ";";
        }
        trace += "]";
      }
      if (canonical.exitCode == 0) {
        ExpectListsEchoed(entry, given, answer, trace);
      }

      for (int o = 0; o < kOrdersPerCase; ++o) {
        GivenCase shuffled = given;
        typist.Shuffle(shuffled.inputs);
        std::string order;
        for (const Input& input : shuffled.inputs) {
          order += " [" + input.label + "]";
        }
        const auto place =
            static_cast<std::size_t>(typist.Pick(static_cast<int>(shuffled.inputs.size()) + 1));
        const Answer calc = RunCalc(title, shuffled, place);
        EXPECT_EQ(calc.exitCode, canonical.exitCode) << trace << order << "\n" << calc.err;
        EXPECT_EQ(calc.out, canonical.out) << trace << order;
        const Answer line = RunBatchLine(title, shuffled);
        EXPECT_EQ(line.exitCode, canonicalLine.exitCode) << trace << order << "\n" << line.err;
        EXPECT_EQ(line.out, canonicalLine.out) << trace << order;
      }
    }
    // The property says something of every calculator: most cases run.
    EXPECT_GE(accepted * 2, kCasesPerCalculator) << title << ": only " << accepted << " cases were taken";
  }
}

}  // namespace
}  // namespace quandrel
