#pragma once

// Everything that makes one calculator, written once as constant data: its
// title and settings key, its field tables, lines, help topics, report
// route, data file, an example of its inputs and the factory of its model.
// The catalog's lines point to these definitions; the main window, the
// launcher, the command-line runner and the help router read them there.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator/calculation_record.h"
#include "core/calculator/field_table.h"
#include "core/calculator/linked_days.h"
#include "core/calculator/schedule_rows.h"
#include "core/calculator/text_lines.h"
#include "core/report/report_layouts.h"

namespace quandrel {

class CalculatorModel;
struct ModelServices;

// "When calculator opens use": the last calculation or the defaults.
enum class OpenWith : std::uint8_t { LastEntered, Defaults };
// "Defaults are": local, global or the publisher's.
enum class DefaultsFrom : std::uint8_t { Local, Global, Publisher };

// The settings value names of the five opening-rule flags.
inline constexpr std::string_view kFlagLastEntered = "DefaultLast entered calculation";
inline constexpr std::string_view kFlagDefaults = "DefaultDefaults";
inline constexpr std::string_view kFlagLocal = "DefaultLocal";
inline constexpr std::string_view kFlagGlobal = "DefaultGlobal";
inline constexpr std::string_view kFlagPublisher = "DefaultPublisher's";

// One part of an item of a list-valued input: "Amount" (a real) and "Date"
// (a date) of the cash-flow item "AMOUNT@YYYY-MM-DD".
struct ListItemPart {
  std::string_view name{};
  FieldType type = FieldType::Double;
  // The designed mask of a number part, checked like a field's; may be empty.
  std::string_view mask{};
};

// The values of one item, one per part in the order of the parts.
using ListItem = std::vector<FieldValue>;

// A grid of the page taken as one value: "flows=100@2026-01-01;-50@2026-07-01".
// Items are divided by ';' and the parts of an item by partSeparator.
struct ListInputSpec {
  // The name it is addressed by ("flows").
  std::string_view name{};
  // How one item is written, for the field listing ("AMOUNT@YYYY-MM-DD").
  std::string_view itemFormat{};
  std::span<const ListItemPart> parts{};
  char partSeparator = '@';
  // The most items the grid holds.
  std::size_t maxItems = 0;
  std::string_view description{};
  // The part whose 0 ends the list (a quantity, an amount): the model uses
  // no item from there on, so an item with it 0 may only stand last with
  // every part 0. None when the list has no end mark.
  std::optional<std::size_t> endPart{};
  // The items are found by their first part (a year), each at most once;
  // the model's other items keep theirs. Otherwise the items are entries
  // 1..n in order.
  bool keyed = false;
  // Puts the items into the model (entries 1..n, the count field n). May
  // raise the calculator's numbered errors.
  void (*apply)(CalculatorModel& model, std::span<const ListItem> items) = nullptr;
  // The items as the model holds them and uses them (every entry of a keyed
  // list the calculation reads). Every list has one: the runner checks that
  // the items given were taken exactly and echoes them in its answers.
  std::vector<ListItem> (*read)(const CalculatorModel& model) = nullptr;
};

// A page of a calculator with several pages: its caption and the record that
// holds its fields. Pages may share one record: the fields of a shared
// record say their page (`.OnPage(n)`, n counting the pages of that record
// in order), and the model's active page is the one Calc works on.
struct PageSpec {
  std::string_view caption{};
  CalculationRecord& (*record)(CalculatorModel& model) = nullptr;
};

// The rows a calculator produces, one value per column in column order.
// `source` makes the row source its windows show (schedule_rows.h): cells
// on demand, year tabs and totals. `columns` and `rows` give the same
// columns and every row's values at once, for the command-line runner.
struct ScheduleSpec {
  std::span<const ScheduleColumn> columns{};
  std::vector<std::vector<FieldValue>> (*rows)(const CalculatorModel& model) = nullptr;
  // A view over the model's rows; it must not outlive the model.
  std::unique_ptr<ScheduleRows> (*source)(const CalculatorModel& model) = nullptr;
  // The rows have a "Schedule" page of their own (ScheduleCalculatorWindow)
  // instead of the grid under the fields.
  bool ownPage = false;
};

// Figures the window shows in a dialog right after Calc (an APR detail):
// their own record, reported with the page's fields. `compute`, when given,
// runs after a successful Calc (or load) and may raise a numbered error: the
// calculation stands, the figures are then reported as null and the error
// as a warning.
struct DetailSpec {
  std::string_view caption{};
  CalculationRecord (*figures)(const CalculatorModel& model) = nullptr;
  void (*compute)(CalculatorModel& model) = nullptr;
};

// Settings kept in a dialog of the calculator, addressed by their settings
// value names (the record's settings names).
struct DialogSettingsSpec {
  std::string_view caption{};
  CalculationRecord& (*record)(CalculatorModel& model) = nullptr;
};

// The calculator's data file: its header type name and the loader that
// reads a file into the model. The loader bounds what it reads by the
// largest file of its kind, raises the calculator's family error for a
// damaged or foreign file and leaves the model unchanged then.
struct DataFileSpec {
  std::string_view typeName{};
  void (*load)(CalculatorModel& model, const std::filesystem::path& path) = nullptr;
  // Writes the model's data file, replacing an old one only when the whole
  // file was written. With it the generic window has Save and Load buttons
  // and a File menu; a window of its own may do its files itself.
  void (*save)(const CalculatorModel& model, const std::filesystem::path& path) = nullptr;
  // The file dialogs' extension ("dec") and description ("Declining
  // Balance"): "description (*.extension)".
  std::string_view extension{};
  std::string_view description{};
  // The file holds the inputs only: what reads it to show it (the runner's
  // show) runs Calc after loading.
  bool inputsOnly = false;
};

// What a calculator declares beyond its field table. Everything is optional:
// a calculator of one plain page declares nothing.
struct CalculatorMapping {
  std::span<const ListInputSpec> lists{};
  // Empty: the one Calculator page, the model's calculation record.
  std::span<const PageSpec> pages{};
  ScheduleSpec schedule{};
  DetailSpec detail{};
  DialogSettingsSpec dialogSettings{};
  DataFileSpec dataFile{};
  // The pages are an advisor's: inputs on the first pages, the results and
  // their conclusion (CalculatorModel::Conclusion) on the last. The runner
  // takes the inputs of every page in one call and answers with the last
  // page.
  bool advisor = false;
};

// One input of a calculator's example, as a user of the runner types it: a
// field by its label ("Amount of Loan" = "100000"), a list by its name with
// its items ("items" = "10@5@8;4@2.5@4").
struct ExampleInput {
  std::string_view label{};
  std::string_view text{};
};

// The caption of the one page of a calculator that declares no pages.
inline constexpr std::string_view kCalculatorPageCaption = "Calculator";

// Everything that makes one calculator, as constant data.
struct CalculatorDefinition {
  // The calculator's title (its window caption before the instance number),
  // and the name of its settings key when it is not the title.
  std::string_view title{};
  std::string_view keyName{};
  std::span<const FieldSpec> fields{};
  std::span<const FieldSpec> localDefaults{};
  std::span<const GlobalDefaultSpec> globalDefaults{};
  OpenWith publisherOpenWith = OpenWith::LastEntered;
  DefaultsFrom publisherDefaultsFrom = DefaultsFrom::Publisher;
  std::span<const LineSpec> copyLines{};
  std::span<const LineSpec> reportLines{};
  int helpTopic = 0;
  // The help topic of the Options page; 0 when it has none of its own.
  int optionsHelpTopic = 0;
  // A note shown on the Calculator page below the field `pageNoteAfter`
  // ("Enter either dates or number of days."); none when empty.
  std::string_view pageNote{};
  std::string_view pageNoteAfter{};
  // For a record spanning several pages: the fields the note follows, one on
  // each page that shows it (pageNoteAfter is then left empty).
  std::span<const std::string_view> pageNoteAfterEach{};
  // The report's margins and route.
  ReportKind reportKind = ReportKind::OnePageCalculator;
  // Days and the two dates they span, kept in step by the model's default
  // linked-field rule: the days move a date, a date sets the days.
  std::span<const LinkedDays> linkedDays{};

  // The asterisk beside the field a Calc solved for (FieldKind::Solved
  // fields) turns red as soon as an input or choice changes, until the next
  // Calc; otherwise it stays green.
  bool solvedMarkGoesStale = false;
  // The global setting that remembers the calculation page last shown (the
  // window reopens on it); none when the calculator does not remember it.
  std::optional<Setting> pageSetting{};
  // The global setting of "Tab key moves cell to cell in grid..." of a
  // calculator with an entry grid.
  std::optional<Setting> gridTabSetting{};

  // The model's factory: MakeModel<XModel>.
  std::unique_ptr<CalculatorModel> (*create)(const ModelServices& services) = nullptr;
  // Inputs with which Calc succeeds, the other fields keeping the
  // publisher's values. The runner's, the models' and the windows' tests
  // run every calculator on its example.
  std::span<const ExampleInput> example{};
  // What a headless driver and the generic window need beyond the fields.
  CalculatorMapping mapping{};

  std::string_view Key() const { return keyName.empty() ? title : keyName; }
};

// The model's factory for a calculator class: MakeModel<InterestModel>.
template <class Model>
std::unique_ptr<CalculatorModel> MakeModel(const ModelServices& services) {
  return std::make_unique<Model>(services);
}

// The data file's loader and saver for a calculator class with its own
// LoadFromFile and SaveToFile: `.load = &LoadModelFile<AnnuityModel>`.
template <class Model>
void LoadModelFile(CalculatorModel& model, const std::filesystem::path& path) {
  dynamic_cast<Model&>(model).LoadFromFile(path);
}
template <class Model>
void SaveModelFile(const CalculatorModel& model, const std::filesystem::path& path) {
  dynamic_cast<const Model&>(model).SaveToFile(path);
}

}  // namespace quandrel
