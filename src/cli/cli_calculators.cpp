/*
 * Turns a typed calculator name into a catalog entry, and splits a model's records into the pages
 * the runner shows, each page being a record plus the indices of the fields it shows.
 * FindCalculator tries looser and looser matches in turn. PagesOf builds the pages that
 * FieldLabel, FieldLabels and EveryPageOf then read. A Page holds a pointer to a record reached
 * through the model, so a page is only usable while that model lives.
 */
#include "cli/cli_calculators.h"

#include "cli/label_match.h"

namespace quandrel {

// Matches are tried in this order: the exact title or settings key through FindCatalogEntry, a
// data-file kind compared after NormalizeLabel, the titles through FindLabel, and then a
// normalized part found in exactly one title. When none of these matches, ResolveLabel has the
// last word.
const CatalogEntry& FindCalculator(std::string_view typed) {
  const auto catalog = ModelCatalog();
  if (const CatalogEntry* exact = FindCatalogEntry(typed)) {
    return *exact;
  }
  // The kind of its data files: "npv", "irr", "Amt".
  for (const CatalogEntry& entry : catalog) {
    // Entries that have no data-file kind are skipped, so an empty typed name cannot match them
    // through two empty strings.
    if (!entry.mapping.dataFile.typeName.empty() &&
        NormalizeLabel(entry.mapping.dataFile.typeName) == NormalizeLabel(typed)) {
      return entry;
    }
  }
  std::vector<std::string> titles;
  for (const CatalogEntry& entry : catalog) {
    titles.emplace_back(entry.title);
  }
  // FindLabel gives kNoLabel when no title matches as a label, which leads on to the search for a
  // part of a title.
  std::size_t found = FindLabel(titles, typed, "calculator");
  if (found == kNoLabel) {
    // A part of one title only ("interest").
    const std::string part = NormalizeLabel(typed);
    std::size_t count = 0;
    // The check on an empty part is needed because every title contains the empty string, so an
    // empty name would otherwise count every title.
    for (std::size_t i = 0; i < titles.size() && !part.empty(); ++i) {
      if (NormalizeLabel(titles[i]).find(part) != std::string::npos) {
        found = i;
        ++count;
      }
    }
    // When no title contains the part, or more than one does (say "rate" in two titles), the
    // choice is left to ResolveLabel.
    if (count != 1) {
      found = ResolveLabel(titles, typed, "calculator");
    }
  }
  return catalog[found].get();
}

std::vector<std::size_t> AllFields(const CalculationRecord& record) {
  std::vector<std::size_t> fields(record.Size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    fields[i] = i;
  }
  return fields;
}

// With no declared pages, the model's Calculation record becomes one page showing every field.
// Otherwise each declared page gets its caption, the record its spec reaches in the model, its
// position among the pages, and the fields chosen below.
std::vector<Page> PagesOf(const CatalogEntry& entry, CalculatorModel& model) {
  std::vector<Page> pages;
  if (entry.mapping.pages.empty()) {
    pages.push_back(
        {std::string(kCalculatorPageCaption), &model.Calculation, 0, AllFields(model.Calculation)});
  }
  for (const PageSpec& spec : entry.mapping.pages) {
    Page page{std::string(spec.caption), &spec.record(model), static_cast<int>(pages.size()), {}};
    // A record shared with earlier pages shows the fields of its own page.
    int ordinal = 0;
    bool spans = false;
    for (const Page& earlier : pages) {
      ordinal += earlier.record == page.record ? 1 : 0;
    }
    // spans is set when any field names a page other than 0. A record whose fields all say 0 shows
    // every field on each of its pages.
    for (const FieldSpec& field : page.record->Fields()) {
      spans = spans || field.page != 0;
    }
    for (std::size_t i = 0; i < page.record->Size(); ++i) {
      if (!spans || page.record->Fields()[i].page == ordinal) {
        page.fields.push_back(i);
      }
    }
    pages.push_back(std::move(page));
  }
  return pages;
}

std::vector<std::string> FieldLabels(const Page& page) {
  std::vector<std::string> labels;
  for (const std::size_t i : page.fields) {
    labels.push_back(FieldLabel(*page.record, i));
  }
  return labels;
}

// The label is the first non-empty one of these: the copy label, the caption without its
// accelerator (treated as empty when Captions is shorter than the fields), the settings name, and
// finally the field id.
std::string FieldLabel(const CalculationRecord& record, std::size_t i) {
  const FieldSpec& field = record.Fields()[i];
  if (!field.copyLabel.empty()) {
    return std::string(field.copyLabel);  // the label the copy text prints
  }
  const std::string caption = i < record.Captions.size() ? StripAccelerator(record.Captions[i]) : "";
  if (!caption.empty()) {
    return caption;
  }
  return std::string(field.settingsName.empty() ? field.id : field.settingsName);
}

std::vector<std::string> FieldLabels(const CalculationRecord& record) {
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < record.Size(); ++i) {
    labels.push_back(FieldLabel(record, i));
  }
  return labels;
}

// The first page supplies the caption, record and index, and the fields of each page on that same
// record are appended; pages on other records are left out. An empty list gives a default Page
// with a null record.
Page EveryPageOf(const std::vector<Page>& pages) {
  Page all;
  if (pages.empty()) {
    return all;
  }
  all.caption = pages.front().caption;
  all.record = pages.front().record;
  all.index = pages.front().index;
  for (const Page& page : pages) {
    if (page.record == all.record) {
      all.fields.insert(all.fields.end(), page.fields.begin(), page.fields.end());
    }
  }
  return all;
}

}  // namespace quandrel
