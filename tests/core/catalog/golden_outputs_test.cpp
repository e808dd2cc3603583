// What every calculator of the catalog produces, held against a recorded
// file: copy text, report lines, the printed report, the settings it writes
// and the files it saves, for the publisher's values, for every input set to
// a typed value, and for the local defaults. The file was recorded before the
// calculator framework was reworked; any change in what a user sees or what
// is stored shows here as a difference.
//
// QUANDREL_WRITE_GOLDEN=<path> writes the file instead of comparing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "core/catalog/model_catalog.h"
#include "core/foundation/date_arithmetic.h"
#include "core/report/recording_canvas.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

const char* const kGoldenFile = QUANDREL_SOURCE_TEST_DIR "/core/catalog/golden_outputs.txt";

std::string Hex(const std::string& bytes) {
  std::ostringstream out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out << std::hex << std::setw(2) << std::setfill('0') << (static_cast<unsigned>(bytes[i]) & 0xFFu);
    if (i % 32 == 31) {
      out << '\n';
    }
  }
  return out.str();
}

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out;
}

// Every key and value under `key`, with its type, in name order.
void DumpSettings(const MemorySettingsBackend& backend, const std::string& key, std::ostream& out) {
  for (const std::string& name : backend.ValueNames(key)) {
    out << "  [" << key << "] " << name << " = ";
    switch (backend.ValueType(key, name)) {
      case SettingsValueType::Integer:
        out << "int " << *backend.ReadInteger(key, name);
        break;
      case SettingsValueType::Boolean:
        out << "bool " << *backend.ReadBoolean(key, name);
        break;
      case SettingsValueType::Real:
        out << "real " << std::setprecision(17) << *backend.ReadReal(key, name);
        break;
      case SettingsValueType::String:
        out << "string \"" << *backend.ReadString(key, name) << '"';
        break;
      case SettingsValueType::None:
        out << "none";
        break;
    }
    out << '\n';
  }
  for (const std::string& sub : backend.SubKeyNames(key)) {
    DumpSettings(backend, key.empty() ? sub : key + "\\" + sub, out);
  }
}

void DumpFiles(const std::filesystem::path& folder, std::ostream& out) {
  std::error_code error;
  if (!std::filesystem::exists(folder, error)) {
    return;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    out << "  file " << path.filename().string() << ":\n" << Hex(bytes.str()) << '\n';
  }
}

void DumpOutputs(const CalculatorModel& model, std::ostream& out) {
  // A calculator whose text is its schedule refuses Copy and Print before a Calc.
  try {
    const std::string copy = model.CopyText();
    out << " copy:\n" << Escaped(copy);
  } catch (const std::exception& e) {
    out << " copy error: " << e.what() << '\n';
  }
  try {
    const std::vector<std::string> lines = model.ReportLines();
    out << " report lines:\n";
    for (const std::string& line : lines) {
      out << "  " << Escaped(line) << '\n';
    }
  } catch (const std::exception& e) {
    out << " report lines error: " << e.what() << '\n';
  }
  RecordingCanvas canvas;
  try {
    model.PrintReport(canvas, FontSpec{}, 8.5);
    out << " printed (" << canvas.Pages() << " pages):\n";
    for (const RecordedText& text : canvas.Texts()) {
      out << "  p" << text.page << " " << std::setprecision(6) << text.x << "," << text.top << " "
          << Escaped(text.text) << '\n';
    }
  } catch (const std::exception& e) {
    out << " print error: " << e.what() << '\n';
  }
}

void Calculate(CalculatorModel& model, std::ostream& out) {
  try {
    model.Calculate();
    out << " calc: ok\n";
  } catch (const std::exception& e) {
    out << " calc error: " << e.what() << '\n';
  }
}

// A typed value for every input field, by its type and place.
void TypeInputs(CalculationRecord& record) {
  for (std::size_t i = 0; i < record.Size(); ++i) {
    const FieldSpec& spec = record.Fields()[i];
    if (!spec.IsTyped()) {
      continue;
    }
    const auto k = static_cast<int>(i);
    try {
      switch (spec.type) {
        case FieldType::Double:
        case FieldType::ExtendedReal:
          record.SetReal(spec.id, 1000.0 + 250.0 * k);
          break;
        case FieldType::Boolean:
          record.SetFlag(spec.id, true);
          break;
        case FieldType::Single:
          record.SetReal(spec.id, 4.5 + 0.25 * k);
          break;
        case FieldType::Int32:
          // From the bottom of the range of a field that holds no small counts (years).
          record.SetInteger(spec.id, 12 + k < spec.range.low ? spec.range.low + 10 * k : 12 + k);
          break;
        case FieldType::Date:
          record.SetDate(spec.id, DateFromDMY(15, 1, 2026) + 61 * k);
          break;
        case FieldType::Choice:
          record.SetChoice(spec.id, ItemsOf(spec).size() > 1 ? 1 : 0);
          break;
        case FieldType::Text:
          record.SetText(spec.id, "Text " + std::to_string(k));
          break;
      }
    } catch (const std::exception&) {
      // a value the field cannot hold keeps the publisher's
    }
  }
}

// Item k of a typed list, by the part: a cash flow's amount (an investment
// first) and date, a grid item's quantity, unit cost and unit price, an
// inflation rate's year and rate.
FieldValue SampleListValue(const ListItemPart& part, int k) {
  if (part.type == FieldType::Date) {
    return FieldValue{.number = 0, .integer = DateFromDMY(1, 2 + k, 2027), .text = {}};
  }
  double number = k == 0 ? -5000.0 : 1200.0 + 10 * k;
  if (part.name == "Quantity") {
    number = 10 + 3 * k;
  } else if (part.name == "Unit Cost") {
    number = 4.25 + k;
  } else if (part.name == "Unit Price") {
    number = 7.5 + 2 * k;
  } else if (part.name == "Year") {
    number = 2001 + k;
  } else if (part.name == "Rate") {
    number = 2.5 + 0.5 * k;
  }
  return FieldValue{.number = number, .integer = 0, .text = {}};
}

std::string RecordAll() {
  std::ostringstream out;
  for (const CatalogEntry& entry : ModelCatalog()) {
    const auto folder = std::filesystem::temp_directory_path() / "quandrel-golden";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    testing::ShellFixture fixture;
    fixture.system = FixedSystemFacts{"Ann Smith", "", folder};
    out << "==== " << entry.title << '\n';
    {
      auto model = entry.create(fixture.services);
      model->SetTitle(std::string(entry.title) + " 1");
      out << "-- publisher's values\n";
      Calculate(*model, out);
      DumpOutputs(*model, out);

      out << "-- typed inputs\n";
      TypeInputs(model->Calculation);
      for (const ListInputSpec& list : entry.mapping.lists) {
        std::vector<ListItem> items;
        for (int k = 0; k < 5; ++k) {
          ListItem item;
          for (const ListItemPart& part : list.parts) {
            item.push_back(SampleListValue(part, k));
          }
          items.push_back(item);
        }
        list.apply(*model, items);
      }
      Calculate(*model, out);
      DumpOutputs(*model, out);
      if (entry.mapping.schedule.rows != nullptr) {
        out << " rows: " << entry.mapping.schedule.rows(*model).size() << '\n';
      }
      model->SaveLastCalculation();

      out << "-- local defaults\n";
      TypeInputs(model->Options.localDefaults);
      model->Options.openWith = OpenWith::Defaults;
      model->Options.defaultsFrom = DefaultsFrom::Local;
      model->SaveOptions();
      out << " settings:\n";
      DumpSettings(fixture.backend, "", out);
      DumpFiles(folder, out);
    }
    {
      out << "-- reopened\n";
      auto model = entry.create(fixture.services);
      model->SetTitle(std::string(entry.title) + " 2");
      model->LoadOptions();
      out << " last calculation loads: " << model->LoadLastCalculation() << '\n';
      DumpOutputs(*model, out);
      model->ApplyOpeningRule(nullptr);
      out << "-- opened with local defaults\n";
      DumpOutputs(*model, out);
    }
    std::filesystem::remove_all(folder);
  }
  return out.str();
}

TEST(GoldenOutputsTest, EveryCalculatorProducesWhatWasRecorded) {
  const std::string produced = RecordAll();
  if (const char* path = std::getenv("QUANDREL_WRITE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << produced;
    GTEST_SKIP() << "written to " << path;
  }
  std::ifstream in(kGoldenFile, std::ios::binary);
  ASSERT_TRUE(in) << kGoldenFile;
  std::ostringstream recorded;
  recorded << in.rdbuf();
  if (produced != recorded.str()) {
    const auto out = std::filesystem::temp_directory_path() / "golden_outputs.produced.txt";
    std::ofstream(out, std::ios::binary) << produced;
    FAIL() << "outputs differ from " << kGoldenFile << "; produced: " << out.string();
  }
}

}  // namespace
}  // namespace quandrel
