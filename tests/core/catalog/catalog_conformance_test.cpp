// What every calculator of the catalog must satisfy, checked over the whole
// catalog so that a calculator added later needs no plumbing tests of its
// own: its definition is whole and agrees with itself, its catalog line
// opens it, its example calculates, its stored values
// read back as they were written, Reset returns the publisher's values, every
// copy and report line resolves, and every help topic it asks for ships.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "core/calculator/calculator_model.h"
#include "core/catalog/example_inputs.h"
#include "core/catalog/model_catalog.h"
#include "core/foundation/coded_error.h"
#include "core/foundation/date_arithmetic.h"
#include "core/shell/help_catalog.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

// A value other than the publisher's for every typed field.
void TypeValues(CalculationRecord& record) {
  // Walks the record by index; fields that are not typed keep what they hold, so only the values a
  // user could edit are changed.
  for (std::size_t i = 0; i < record.Size(); ++i) {
    const FieldSpec& spec = record.Fields()[i];
    if (!spec.IsTyped()) {
      continue;
    }
    FieldValue& value = record.Value(i);
    switch (spec.type) {
      case FieldType::Double:
      case FieldType::Single:
      case FieldType::ExtendedReal:
        // Adding the index keeps numeric fields apart, e.g. field 2 gets 9.25. KeptAs rounds it
        // the way the field's type stores it, and extended is copied from that rounded number so
        // both forms agree after reading back.
        value.number = KeptAs(spec.type, 7.25 + static_cast<double>(i));
        value.extended = static_cast<Extended>(value.number);
        break;
      case FieldType::Int32:
        // Takes 3 + i only when the field's range accepts it and otherwise falls back to the
        // range's low bound, so a field with a narrow range still gets a value it holds.
        value.integer = spec.range.Holds(3 + static_cast<std::int64_t>(i)) ? 3 + static_cast<std::int32_t>(i)
                                                                           : spec.range.low;
        break;
      case FieldType::Date:
        // A fixed date moved forward by the field's index, so two date fields never carry the same
        // day.
        value.integer = DateFromDMY(17, 3, 2027) + static_cast<DayNumber>(i);
        break;
      case FieldType::Choice:
        // Picks the last position of the choice's items.
        value.integer = static_cast<std::int32_t>(ItemsOf(spec).size()) - 1;
        break;
      case FieldType::Boolean:
        // Turns a publisher value of 0 into 1 and any other value into 0.
        value.integer = spec.publisher == 0 ? 1 : 0;
        break;
      case FieldType::Text:
        value.text = "typed " + std::to_string(i);
        break;
    }
  }
  // Weekday fields show the day of their linked date, so they are refreshed after the dates above
  // change; without this they would still name the old days.
  record.RefreshWeekdayNames();
}

// The stored fields of two records agree.
void ExpectStoredEqual(const CalculationRecord& written, const CalculationRecord& read) {
  for (std::size_t i = 0; i < written.Size(); ++i) {
    const FieldSpec& spec = written.Fields()[i];
    // Only fields marked stored are compared, since only they are expected to survive a save and
    // load. The extended value is not compared.
    if (!spec.stored) {
      continue;
    }
    // Names the field in any failure below.
    SCOPED_TRACE(std::string(spec.id));
    EXPECT_EQ(read.Value(i).number, written.Value(i).number);
    EXPECT_EQ(read.Value(i).integer, written.Value(i).integer);
    EXPECT_EQ(read.Value(i).text, written.Value(i).text);
  }
}

// Passes whether build returns or throws an ECodedError. Any other std::exception is a failure
// because it carries no number. An exception not derived from std::exception leaves this helper
// and reaches the test.
template <class Build>
void ExpectLinesOrNumberedRefusal(Build&& build) {
  try {
    build();
  } catch (const ECodedError&) {
  } catch (const std::exception& e) {
    ADD_FAILURE() << "an error without a number: " << e.what();
  }
}

// Reads the whole file as bytes. The stream state is not checked, so a missing file yields an
// empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CatalogConformance, DefinitionsAreWholeAndAgree) {
  // One fixture serves every definition in this test.
  testing::ShellFixture fixture;
  std::set<std::string_view> titles;
  std::set<std::string_view> keys;
  for (const CalculatorDefinition& definition : ModelCatalog()) {
    SCOPED_TRACE(std::string(definition.title));
    // A false second from insert means the title was already seen.
    EXPECT_TRUE(titles.insert(definition.title).second) << "title twice";
    EXPECT_TRUE(keys.insert(definition.Key()).second) << "settings key twice";
    // Looking up by title or by key must return the catalog's own object, by address, not an equal
    // copy.
    EXPECT_EQ(FindCatalogEntry(definition.title), &definition);
    EXPECT_EQ(FindCatalogEntry(definition.Key()), &definition);
    ASSERT_NE(definition.create, nullptr);
    const auto model = definition.create(fixture.services);
    EXPECT_EQ(&model->Definition(), &definition);

    // Every id the definition names is a field of the right record and kind.
    const CalculationRecord& page = model->Calculation;
    for (const FieldSpec& local : definition.localDefaults) {
      // Only local defaults that name a linked field are checked, and that field must have the
      // same type.
      if (!local.linked.empty()) {
        EXPECT_EQ(page.Spec(local.linked).type, local.type) << local.id;
      }
    }
    for (const GlobalDefaultSpec& global : definition.globalDefaults) {
      // IndexOf throwing means the target names no field of the page.
      EXPECT_NO_THROW(static_cast<void>(page.IndexOf(global.target))) << global.target;
    }
    for (const LinkedDays& link : definition.linkedDays) {
      EXPECT_EQ(page.Spec(link.days).type, FieldType::Int32);
      EXPECT_EQ(page.Spec(link.start).type, FieldType::Date);
      EXPECT_EQ(page.Spec(link.end).type, FieldType::Date);
    }
    for (const FieldSpec& field : page.Fields()) {
      if (field.kind == FieldKind::Weekday) {
        EXPECT_EQ(page.Spec(field.linked).type, FieldType::Date) << field.id;
      } else if (field.kind == FieldKind::Sentence) {
        EXPECT_EQ(field.type, FieldType::Text) << field.id;  // a line of its own, without a caption
      } else {
        EXPECT_FALSE(field.caption.empty()) << field.id;
      }
      if (field.kind == FieldKind::Solved) {
        EXPECT_TRUE(field.IsNumber() || field.type == FieldType::Int32) << field.id;
      }
      for (std::string_view rewritten : field.rewrites) {
        EXPECT_NO_THROW(static_cast<void>(page.IndexOf(rewritten))) << field.id;
      }
      // Without pages in the mapping every field counts as on a single page, so field.page must be
      // 0; with three pages it must be 0 to 2.
      const std::size_t pages = definition.mapping.pages.empty() ? 1 : definition.mapping.pages.size();
      EXPECT_LT(field.page, pages) << field.id;
    }
    // Every copy and report line names fields of the page and fills.
    for (const auto lines : {definition.copyLines, definition.reportLines}) {
      for (const LineSpec& line : lines) {
        // Only the first argCount entries of args are in use.
        for (std::size_t a = 0; a < line.argCount; ++a) {
          EXPECT_NO_THROW(static_cast<void>(page.IndexOf(line.args[a].field))) << line.pattern;
        }
      }
    }
    // Copy and Print build their lines, or refuse with a numbered error (a
    // calculator whose text is its schedule, before any Calc).
    ExpectLinesOrNumberedRefusal([&] { static_cast<void>(model->CopyText()); });
    ExpectLinesOrNumberedRefusal([&] { static_cast<void>(model->ReportLines()); });
    // A data file that has a type name must also have a loader.
    if (!definition.mapping.dataFile.typeName.empty()) {
      EXPECT_NE(definition.mapping.dataFile.load, nullptr);
    }
    for (const ListInputSpec& list : definition.mapping.lists) {
      EXPECT_NE(list.apply, nullptr) << list.name;
      EXPECT_FALSE(list.parts.empty()) << list.name;
    }
  }
}

// Every line has a button of its own; every calculator written stands on
// one line, and the runner lists them by their numbers, each number once.
TEST(CatalogConformance, EveryCalculatorHasOneLineAndOnePlaceInTheList) {
  std::set<std::string_view> buttons;
  std::set<int> places;
  std::set<const CalculatorDefinition*> written;
  for (const CatalogLine& line : CatalogLines()) {
    SCOPED_TRACE(std::string(line.button));
    EXPECT_FALSE(line.button.empty());
    EXPECT_TRUE(buttons.insert(line.button).second) << "button twice";
    EXPECT_FALSE(line.caption.empty());
    EXPECT_FALSE(line.menuItem.empty());
    EXPECT_FALSE(line.hint.empty());
    EXPECT_NO_THROW(static_cast<void>(GroupInfo(line.group)));
    EXPECT_EQ(FindCatalogLine(line.button), &line);
    // A line with no calculator must not hold a place in the list.
    if (line.definition == nullptr) {
      EXPECT_EQ(line.listed, 0) << "a place in the list without a calculator";
      continue;
    }
    // The sets collect what has been seen, so a second insert of the same value fails the check.
    EXPECT_TRUE(written.insert(line.definition).second) << "calculator on two lines";
    EXPECT_GT(line.listed, 0);
    EXPECT_TRUE(places.insert(line.listed).second) << "place in the list twice";
    EXPECT_EQ(CatalogLineOf(*line.definition), &line);
  }
  // An unknown button yields null rather than throwing.
  EXPECT_EQ(FindCatalogLine("NoSuchButton"), nullptr);
  std::vector<int> listed;
  // Each definition must stand on exactly one line. The listed numbers, gathered in catalog order,
  // are already unique, so being sorted means the catalog order matches the list order.
  for (const CalculatorDefinition& definition : ModelCatalog()) {
    EXPECT_EQ(written.count(&definition), 1u) << definition.title;
    listed.push_back(CatalogLineOf(definition)->listed);
  }
  EXPECT_EQ(listed.size(), written.size());
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
}

// Every calculator's example calculates, and the inputs it gives are still
// there after the Calc.
TEST(CatalogConformance, EveryExampleCalculates) {
  for (const CalculatorDefinition& definition : ModelCatalog()) {
    SCOPED_TRACE(std::string(definition.title));
    EXPECT_FALSE(definition.example.empty());
    // A fresh fixture per calculator keeps settings from leaking between them.
    testing::ShellFixture fixture;
    const auto model = definition.create(fixture.services);
    ASSERT_NO_THROW(testing::ApplyExample(definition, *model));
    // Snapshot of the page after the example and before Calc, to compare against after it.
    const CalculationRecord given = model->Calculation;
    try {
      model->Calculate();
    } catch (const ECodedError& error) {
      ADD_FAILURE() << "error " << error.Code() << ": " << error.what();
      // A coded error fails only this calculator; the loop goes on to the next.
      continue;
    }
    for (const ExampleInput& input : definition.example) {
      for (std::size_t i = 0; i < given.Size(); ++i) {
        // Matches by the squashed caption, as ApplyExample does, and checks every field carrying
        // that label.
        if (testing::SquashedLabel(given.Captions[i]) == testing::SquashedLabel(input.label)) {
          EXPECT_EQ(model->Calculation.Value(i), given.Value(i)) << input.label;
        }
      }
    }
  }
}

TEST(CatalogConformance, StoredValuesReadBackAsWritten) {
  for (const CalculatorDefinition& definition : ModelCatalog()) {
    SCOPED_TRACE(std::string(definition.title));
    testing::ShellFixture fixture;
    // The same folder serves every calculator. It is emptied first so files from earlier runs are
    // not read back.
    const auto folder = std::filesystem::temp_directory_path() / "quandrel-conformance";
    std::filesystem::remove_all(folder);
    // The fixture's services take the folder from these facts when they save files.
    fixture.system = FixedSystemFacts{"Ann Smith", "", folder};

    const auto written = definition.create(fixture.services);
    TypeValues(written->Calculation);
    TypeValues(written->Options.localDefaults);
    // Non-default options are written too, so reading them back proves they were stored rather
    // than defaulted.
    written->Options.openWith = OpenWith::Defaults;
    written->Options.defaultsFrom = DefaultsFrom::Global;
    written->SaveLastCalculation();
    written->SaveOptions();

    // A second model from the same fixture reads through the same services what the first one
    // wrote.
    const auto read = definition.create(fixture.services);
    read->LoadOptions();
    EXPECT_EQ(read->Options.openWith, OpenWith::Defaults);
    EXPECT_EQ(read->Options.defaultsFrom, DefaultsFrom::Global);
    ExpectStoredEqual(written->Options.localDefaults, read->Options.localDefaults);
    // ASSERT ends the whole test, for all remaining calculators, if the last calculation does not
    // load.
    ASSERT_TRUE(read->LoadLastCalculation());
    ExpectStoredEqual(written->Calculation, read->Calculation);
    std::filesystem::remove_all(folder);
  }
}

TEST(CatalogConformance, ResetReturnsThePublishersValues) {
  for (const CalculatorDefinition& definition : ModelCatalog()) {
    SCOPED_TRACE(std::string(definition.title));
    testing::ShellFixture fixture;
    const auto fresh = definition.create(fixture.services);
    // fresh is never changed and serves as the baseline; model is altered and then reset.
    const auto model = definition.create(fixture.services);
    TypeValues(model->Calculation);
    TypeValues(model->Options.localDefaults);
    model->Options.openWith = OpenWith::Defaults;
    model->Options.defaultsFrom = DefaultsFrom::Publisher;
    // The options are saved before Reset, so the stored options are what ask for the publisher's
    // values.
    model->SaveOptions();
    // The stored options stand (they were written); the page takes the
    // publisher's values they ask for.
    model->Reset();
    // Reset leaves the options as they were written.
    EXPECT_EQ(model->Options.defaultsFrom, DefaultsFrom::Publisher);
    // Every field, typed or not, must equal the one in the untouched model.
    for (std::size_t i = 0; i < fresh->Calculation.Size(); ++i) {
      EXPECT_EQ(model->Calculation.Value(i), fresh->Calculation.Value(i))
          << model->Calculation.Fields()[i].id;
    }
  }
}

TEST(CatalogConformance, EveryHelpTopicAskedForShips) {
  // The help files are read from the source data folder given by QUANDREL_SOURCE_DATA_DIR.
  const std::filesystem::path folder = std::filesystem::path(QUANDREL_SOURCE_DATA_DIR) / "help";
  std::vector<std::string> problems;
  const HelpCatalog help = HelpCatalog::Parse(ReadFile(folder / "topics.txt"), problems);
  for (const CalculatorDefinition& definition : ModelCatalog()) {
    SCOPED_TRACE(std::string(definition.title));
    // A topic of 0 means the calculator asks for none.
    for (int topic : {definition.helpTopic, definition.optionsHelpTopic}) {
      if (topic != 0) {
        const HelpTopic* found = help.TopicForContext(topic);
        // ASSERT stops at the first missing topic, since found is used on the next line.
        ASSERT_NE(found, nullptr) << topic;
        // Each topic's page must be a file in the same folder as topics.txt.
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / found->page)) << found->page;
      }
    }
  }
}

// Every field that names a help context has its popup text.
TEST(CatalogConformance, EveryFieldHelpContextHasItsPopup) {
  const std::filesystem::path folder = std::filesystem::path(QUANDREL_SOURCE_DATA_DIR) / "help";
  std::vector<std::string> problems;
  const HelpPopups popups = HelpPopups::Parse(ReadFile(folder / "CSHelp.txt"), problems);
  // Any parse problem in the popup file fails the test; the message shows only the first one.
  EXPECT_TRUE(problems.empty()) << problems.front();
  for (const CalculatorDefinition& definition : ModelCatalog()) {
    SCOPED_TRACE(std::string(definition.title));
    // Both the page fields and the local defaults are scanned; a helpContext of 0 means none.
    for (const auto fields : {definition.fields, definition.localDefaults}) {
      for (const FieldSpec& field : fields) {
        if (field.helpContext != 0) {
          EXPECT_NE(popups.Text(field.helpContext), nullptr) << field.id << " " << field.helpContext;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quandrel
