/*
 * Model of the purchasing power calculator: its fields, local defaults, the runner's keyed list
 * "rates" and the ".pwr" data file. It keeps a full table of yearly inflation rates, read from the
 * shipped data folder at construction and on Reset, or all zeros with m_ratesProblem holding the
 * read error. Rates change one at a time, from the list or by clearing the shown years; each of
 * these, a loaded file and a successful ResetRates clears m_ratesProblem, while Compute raises as
 * long as it is set. Compute, the copy text and the report work on the rates of the years First
 * Year to Last Year.
 */
#include "core/business/purchasing_power_model.h"
#include "core/calculator/last_calculation_file.h"
#include "core/io/data_file_parse.h"

#include <cmath>
#include <system_error>
#include <utility>

#include "core/business/business_help.h"
#include "core/business/general_business_exception.h"
#include "core/calculator/typed_value.h"
#include "core/foundation/choice_lists.h"
#include "core/foundation/coded_error.h"
#include "core/foundation/text_format.h"
#include "core/io/data_file_error.h"
#include "core/io/file_store.h"
#include "core/io/shipped_data_folder.h"

namespace quandrel {
namespace {

namespace f = purchasing_power_field;

// Four digits for a year, shared by the two year inputs and the list's Year part.
constexpr std::string_view kYearMask = "####";
// The years the rate table holds; Calc checks their order and the table again.
constexpr IntegerRange kTableYears{kFirstInflationYear, kLastInflationYear};

// The year inputs are named so the local defaults below can be made from them; both accept only
// years the rate table holds.
constexpr FieldSpec kFirstYear =
    CountInput(f::FirstYear, "&First Year (yyyy):", kYearMask, kTableYears).Publisher(1960).Help(2822);
constexpr FieldSpec kLastYear =
    CountInput(f::LastYear, "Last Ye&ar (yyyy):", kYearMask, kTableYears).Publisher(2024).Help(2823);

constexpr FieldSpec kFields[] = {
    MoneyInput(f::Amount, "&Initial Amount:").Publisher(1000).Help(2821),
    kFirstYear,
    kLastYear,
    MoneyResult(f::EqualValue, "&Value Equal to Initial Amount:"),
    MoneyResult(f::ActualValue, "&Actual Value of Initial Amount:"),
};

// The defaults of the two years, under their own captions and stored under the same captions.
constexpr FieldSpec kLocalDefaults[] = {
    LocalDefaultOf(kFirstYear, f::DefaultFirstYear)
        .Relabelled("Default First Year:")
        .StoredAs("Default First Year:"),
    LocalDefaultOf(kLastYear, f::DefaultLastYear)
        .Relabelled("Default Last Year:")
        .StoredAs("Default Last Year:"),
};

// Both parts are read as doubles; ListYear later refuses a year that is not whole.
constexpr ListItemPart kRateParts[] = {
    {.name = "Year", .type = FieldType::Double, .mask = kYearMask},
    {.name = "Rate", .type = FieldType::Double, .mask = "###.#"},
};

// The list's apply hook; the definition creates this model through
// MakeModel<PurchasingPowerModel>, which the cast relies on.
void ApplyRates(CalculatorModel& model, std::span<const ListItem> items) {
  static_cast<PurchasingPowerModel&>(model).SetRatesFromList(items);
}

// The list's read hook: one YEAR@RATE item for each year from First Year to Last Year, or an empty
// list when ShownRates raises for those years.
std::vector<ListItem> ReadRates(const CalculatorModel& model) {
  std::vector<ListItem> items;
  const auto& power = static_cast<const PurchasingPowerModel&>(model);
  try {
    for (const InflationRateItem& item : power.ShownRates()) {
      FieldValue year;
      year.number = item.Year;
      FieldValue rate;
      rate.number = item.Rate;
      items.push_back({year, rate});
    }
  } catch (const EGeneralBusinessException&) {
    items.clear();  // the years show no table
  }
  return items;
}

}  // namespace

// Keyed: each item names its year, so only the listed years change and every other year keeps its
// rate.
const ListInputSpec kPurchasingPowerLists[1] = {
    {.name = "rates",
     .itemFormat = "YEAR@RATE",
     .parts = kRateParts,
     .maxItems = kInflationYears,
     .description = "inflation rates (percent) of years 1960..2059; the other years keep theirs",
     .keyed = true,
     .apply = &ApplyRates,
     .read = &ReadRates}};

// The data file hooks of the definition, passing on to the model's own file methods.
void LoadPurchasingPowerFile(CalculatorModel& model, const std::filesystem::path& path) {
  static_cast<PurchasingPowerModel&>(model).LoadFromFile(path);
}

void SavePurchasingPowerFile(const CalculatorModel& model, const std::filesystem::path& path) {
  static_cast<const PurchasingPowerModel&>(model).SaveToFile(path);
}

namespace {

// Inputs with which Calc succeeds.
constexpr ExampleInput kExample[] = {
    {"Initial Amount", "1000"},
    {"First Year (yyyy)", "1960"},
    {"Last Year (yyyy)", "1962"},
};

// Ties the fields, defaults, help topics, grid tab setting, factory, example inputs, the list and
// the ".pwr" data file into the calculator's definition.
const CalculatorDefinition kDefinition{
    .title = "Purchasing Power Calculator",
    .fields = kFields,
    .localDefaults = kLocalDefaults,
    .helpTopic = business_help::kPurchasingPowerTopic,
    .optionsHelpTopic = business_help::kOptionsTopic,
    .gridTabSetting = Setting::PurchasePowerTabCellToCell,
    .create = &MakeModel<PurchasingPowerModel>,
    .example = kExample,
    .mapping = {.lists = kPurchasingPowerLists,
                .dataFile = {.typeName = kPurchasingPowerTypeName,
                             .load = &LoadPurchasingPowerFile,
                             .save = &SavePurchasingPowerFile,
                             .extension = "pwr",
                             .description = "Purchase Power"}},
};

}  // namespace

const CalculatorDefinition& PurchasingPowerModel::Definition() {
  return kDefinition;
}

namespace {

// The shipped data folder that holds the rate table: the one the program
// named, else the nearest beside or above the running program's folder
// ("data" of a build tree, "share/quandrel" of an installation) that has the
// table; the folder search of ShippedDataFolder looks for another file.
std::filesystem::path RatesDataFolder() {
  // An empty name is returned as it stands, and so is a named folder that already holds the table
  // file.
  const std::filesystem::path named = ShippedDataFolder();
  // Passing error to is_regular_file makes a folder that cannot be checked count as not holding
  // the file instead of throwing.
  std::error_code error;
  if (named.empty() || std::filesystem::is_regular_file(named / kInflationRatesFile, error)) {
    return named;
  }
  constexpr int kLevelsUp = 3;
  std::filesystem::path folder = named;
  // Level 0 is the named folder itself and each later level appends "..", so four folders and
  // eight candidates are tried in turn, the nearest first.
  for (int level = 0; level <= kLevelsUp; ++level) {
    for (const std::filesystem::path& candidate : {folder / "data", folder / "share" / "quandrel"}) {
      if (std::filesystem::is_regular_file(candidate / kInflationRatesFile, error)) {
        // The appended ".." parts are folded away so the returned path is a plain one.
        return candidate.lexically_normal();
      }
    }
    folder /= "..";
  }
  // No candidate holds the table: the named folder, whose load then fails and leaves the zero
  // table with a problem text.
  return named;
}

}  // namespace

// Delegates with the folder found by RatesDataFolder.
PurchasingPowerModel::PurchasingPowerModel(const ModelServices& services)
    : PurchasingPowerModel(services, RatesDataFolder()) {}

PurchasingPowerModel::PurchasingPowerModel(const ModelServices& services, std::filesystem::path dataFolder)
    : CalculatorModel(kDefinition, services),
      m_dataFolder(std::move(dataFolder)),
      m_rates(ZeroInflationRateItems()) {
  LoadShippedRates();
}

// A table that cannot be read never leaves the constructor or Reset by an exception: the rates
// fall back to zeros and the error text waits in m_ratesProblem until Compute reports it.
void PurchasingPowerModel::LoadShippedRates() {
  try {
    m_rates = InflationTable::Load(m_dataFolder).Items();
    m_ratesProblem.clear();
  } catch (const EGeneralBusinessException& e) {
    m_rates = ZeroInflationRateItems();
    m_ratesProblem = e.what();
  }
}

// ---- Rates -------------------------------------------------------------------------

std::optional<double> PurchasingPowerModel::Rate(std::int32_t year) const {
  // Years outside the table give no rate instead of reading past m_rates.
  if (year < kFirstInflationYear || year > kLastInflationYear) {
    return std::nullopt;
  }
  return m_rates[static_cast<std::size_t>(year - kFirstInflationYear)].Rate;
}

namespace {

// The same strict bounds as PurchasingPowerEquation::Calculate, so any rate this lets into the
// table is one Calculate accepts.
void CheckRate(std::int32_t year, double rate) {
  CheckInflationYears(year, year);
  if (!std::isfinite(rate) || !(rate > kLowestInflationRate && rate < kHighestInflationRate)) {
    RaiseGeneralBusinessError(business_error::kInflationRateOutOfRange);
  }
}

}  // namespace

void PurchasingPowerModel::SetRate(std::int32_t year, double rate) {
  // Checked before the write, so a refused year or rate leaves the table unchanged.
  CheckRate(year, rate);
  m_rates[static_cast<std::size_t>(year - kFirstInflationYear)].Rate = rate;
  // Once a rate is set by hand the zero table stops being a reported problem.
  m_ratesProblem.clear();
}

namespace {

// A year of the list: a whole number of the table (603 or 605 otherwise).
std::int32_t ListYear(const ListItem& item) {
  // A YEAR@RATE item has exactly two parts; any other count raises kOutOfRange.
  if (item.size() != 2) {
    RaiseGeneralBusinessError(business_error::kOutOfRange);
  }
  const double year = item[0].number;
  // The negated comparisons make a NaN year fail here with kStartTooEarly rather than slip through
  // both range checks.
  if (!(year >= kFirstInflationYear)) {
    RaiseGeneralBusinessError(business_error::kStartTooEarly);
  }
  if (!(year <= kLastInflationYear)) {
    RaiseGeneralBusinessError(business_error::kEndTooLate);
  }
  // A year half a year past the first table year passes both range checks and is refused here with
  // kOutOfRange.
  if (year != std::floor(year)) {
    RaiseGeneralBusinessError(business_error::kOutOfRange);
  }
  return static_cast<std::int32_t>(year);
}

}  // namespace

// Every item is checked before any is written, so one bad item leaves the whole table as it was;
// when a year appears twice the later item's rate stays.
void PurchasingPowerModel::SetRatesFromList(std::span<const ListItem> items) {
  for (const ListItem& item : items) {
    CheckRate(ListYear(item), item[1].number);
  }
  for (const ListItem& item : items) {
    SetRate(ListYear(item), item[1].number);
  }
}

// Callers here catch EGeneralBusinessException from it for years that show no table.
std::span<const InflationRateItem> PurchasingPowerModel::ShownRates() const {
  return InflationRatesForYears(m_rates, Calculation.Integer(f::FirstYear), Calculation.Integer(f::LastYear));
}

void PurchasingPowerModel::ClearShownRates() {
  // The years are checked before the loop, so years that are reversed or outside the table clear
  // nothing.
  const std::int32_t first = Calculation.Integer(f::FirstYear);
  const std::int32_t last = Calculation.Integer(f::LastYear);
  CheckInflationYears(first, last);
  // Both ends included: years 1960 to 1962 clear three rates.
  for (std::int32_t year = first; year <= last; ++year) {
    m_rates[static_cast<std::size_t>(year - kFirstInflationYear)].Rate = 0;
  }
  m_ratesProblem.clear();
}

// Unlike LoadShippedRates this lets a load error out; since the assignment follows a successful
// Load, a failure keeps the current rates and problem text.
void PurchasingPowerModel::ResetRates() {
  m_rates = InflationTable::Load(m_dataFolder).Items();
  m_ratesProblem.clear();
}

// Empty when the years are in order; equal years pass.
std::string PurchasingPowerModel::ClosingProblem() const {
  if (Calculation.Integer(f::LastYear) < Calculation.Integer(f::FirstYear)) {
    return "First year must be before last year.\r\rPlease correct.";
  }
  return {};
}

void PurchasingPowerModel::Compute() {
  CalculationRecord& r = Calculation;
  // Taken before the problem check, so years that show no table are reported ahead of an
  // unreadable table.
  const std::span<const InflationRateItem> rates = ShownRates();
  if (!m_ratesProblem.empty()) {
    throw EGeneralBusinessException(business_error::kInflationTableUnreadable, m_ratesProblem);
  }
  // The results are set only after Calculate returns; on an error the record keeps its earlier
  // results.
  PurchasingPowerEquation equation;
  equation.Calculate(rates, r.Real(f::Amount));
  r.SetResult(f::EqualValue, equation.EqualValue);
  r.SetResult(f::ActualValue, equation.ActualValue);
}

// ---- Files -------------------------------------------------------------------------

std::vector<std::uint8_t> PurchasingPowerModel::FileBytes() const {
  // Each year is checked on its own, so reversed years are saved while a year outside the table
  // raises.
  const CalculationRecord& r = Calculation;
  // Years in either order are kept (Calc says what is wrong with them);
  // years the table does not hold are not.
  CheckInflationYears(r.Integer(f::FirstYear), r.Integer(f::FirstYear));
  CheckInflationYears(r.Integer(f::LastYear), r.Integer(f::LastYear));
  PurchasingPowerFileImage image;
  image.initialAmount = r.Real(f::Amount);
  image.firstYear = r.Integer(f::FirstYear);
  image.lastYear = r.Integer(f::LastYear);
  image.equalValue = r.Real(f::EqualValue);
  image.actualValue = r.Real(f::ActualValue);
  // The whole table is written, not only the years shown.
  for (std::size_t i = 0; i < kInflationYears; ++i) {
    image.rates[i] = m_rates[i].Rate;
  }
  return WritePurchasingPowerFile(image);
}

void PurchasingPowerModel::TakeFile(std::span<const std::uint8_t> bytes) {
  // Parsing may raise; nothing of the model is touched before the final three assignments.
  const PurchasingPowerFileImage image = ParsePurchasingPowerFile(bytes);
  InflationRateItems rates = ZeroInflationRateItems();
  for (std::size_t i = 0; i < kInflationYears; ++i) {
    rates[i].Rate = image.rates[i];
  }
  // Works on a copy of the record, so a refused file leaves the page as it was.
  CalculationRecord loaded = Calculation;
  loaded.SetInteger(f::FirstYear, image.firstYear);
  loaded.SetInteger(f::LastYear, image.lastYear);
  // An older file holds no amount or results: they are worked out from the page's amount over the
  // file's years, and any coded error there turns into kUnsupportedFile.
  if (image.version == kBusinessFileOldVersion) {
    // The older file keeps no amount and no results: the page's amount
    // over the file's years.
    try {
      PurchasingPowerEquation equation;
      equation.Calculate(InflationRatesForYears(rates, image.firstYear, image.lastYear),
                         loaded.Real(f::Amount));
      loaded.SetResult(f::EqualValue, equation.EqualValue);
      loaded.SetResult(f::ActualValue, equation.ActualValue);
    } catch (const ECodedError&) {
      RaiseGeneralBusinessError(business_error::kUnsupportedFile);
    }
  } else {
    loaded.SetReal(f::Amount, image.initialAmount);
    loaded.SetReal(f::EqualValue, image.equalValue);
    loaded.SetReal(f::ActualValue, image.actualValue);
  }
  // A value the page cannot hold also refuses the file.
  if (FirstValueThatDoesNotFit(loaded)) {
    RaiseGeneralBusinessError(business_error::kUnsupportedFile);
  }
  // The record, the rates and the cleared problem text are all taken at once, only after every
  // check passed.
  Calculation = std::move(loaded);
  m_rates = rates;
  m_ratesProblem.clear();
}

void PurchasingPowerModel::SaveToFile(const std::filesystem::path& path) const {
  // The file is replaced only after the whole write succeeded; fileSync is taken from the model's
  // services.
  SaveFileAtomically(path, FileBytes(), Services().fileSync);
}

void PurchasingPowerModel::LoadFromFile(const std::filesystem::path& path) {
  // The read is limited to kMaxPurchasingPowerFileBytes, and the callback raises kUnsupportedFile
  // whenever ReadCalculatorFile calls it.
  TakeFile(ReadCalculatorFile(path, kMaxPurchasingPowerFileBytes,
                              [] { RaiseGeneralBusinessError(business_error::kUnsupportedFile); }));
}

std::filesystem::path PurchasingPowerModel::LastFilePath() const {
  // The "Last" calculation lives in the user's data folder as Last.pwr.
  return Services().settings.UserDataFolder() / "Last.pwr";
}

bool PurchasingPowerModel::LoadLastCalculation() {
  // LoadFromFile goes through LoadFileIfPresent, whose result is what this returns.
  return LoadFileIfPresent(LastFilePath(), [this](const std::filesystem::path& path) { LoadFromFile(path); });
}

void PurchasingPowerModel::SaveLastCalculation() {
  SaveToFile(LastFilePath());
}

// The rates are read again before the base Reset, so the page's reset values are shown over a
// fresh table.
void PurchasingPowerModel::Reset() {
  LoadShippedRates();
  CalculatorModel::Reset();
}

std::string PurchasingPowerModel::DataFolder() const {
  return Services().settings.DataPath();
}

// A bare file name has an empty parent and leaves the remembered folder as it was.
void PurchasingPowerModel::RememberDataFolder(const std::filesystem::path& chosenFile) {
  const std::filesystem::path folder = chosenFile.parent_path();
  if (!folder.empty()) {
    Services().settings.SetDataPath(folder.generic_string());
  }
}

// ---- Lines -------------------------------------------------------------------------

namespace {

// Shared by the copy text and the report: years that show no table give an empty span, so the rate
// lines are simply left out.
std::span<const InflationRateItem> RatesToList(const PurchasingPowerModel& model) {
  try {
    return model.ShownRates();
  } catch (const EGeneralBusinessException&) {
    return {};  // years that show no table list no rates
  }
}

}  // namespace

std::string PurchasingPowerModel::CopyText() const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  // The caption of a field without its "&".
  const auto label = [&r](std::string_view id) { return StripAccelerator(r.Captions[r.IndexOf(id)]); };
  std::string text = Title() + "\r\n\r\n";
  text += FormatLine("%-33s %16.2m\r\n", {label(f::Amount), r.Real(f::Amount)}, facts);
  text += FormatLine("%-33s %16d\r\n", {label(f::FirstYear), r.Integer(f::FirstYear)}, facts);
  text += FormatLine("%-33s %16d\r\n\r\n", {label(f::LastYear), r.Integer(f::LastYear)}, facts);
  // Heading of the rate table; each rate line below has the year in the first column and the rate
  // with one decimal.
  text += FormatLine("%-33s %16s\r\n", {"Year", "CPI (%)"}, facts);
  for (const InflationRateItem& item : RatesToList(*this)) {
    text += FormatLine("%-33d %16.1f\r\n", {item.Year, item.Rate}, facts);
  }
  // The two results follow the table, each after a blank line.
  for (const std::string_view id : {f::EqualValue, f::ActualValue}) {
    text += FormatLine("\r\n%-33s %16.2m\r\n", {label(id), r.Real(id)}, facts);
  }
  return text;
}

std::vector<std::string> PurchasingPowerModel::ReportLines() const {
  const CalculationRecord& r = Calculation;
  const LocaleFacts& facts = Services().facts;
  const auto label = [&r](std::string_view id) { return StripAccelerator(r.Captions[r.IndexOf(id)]); };
  std::vector<std::string> lines;
  // Tab-separated lines: the inputs and results first, then a blank line and the table of shown
  // rates.
  lines.push_back(FormatLine("\t%-24s\t%16.2m", {label(f::Amount), r.Real(f::Amount)}, facts));
  lines.push_back(FormatLine("\t%-24s\t%16d", {label(f::FirstYear), r.Integer(f::FirstYear)}, facts));
  lines.push_back(FormatLine("\t%-24s\t%16d", {label(f::LastYear), r.Integer(f::LastYear)}, facts));
  lines.push_back(FormatLine("\t%-24s\t%16.2m", {label(f::EqualValue), r.Real(f::EqualValue)}, facts));
  lines.push_back(FormatLine("\t%-24s\t%16.2m", {label(f::ActualValue), r.Real(f::ActualValue)}, facts));
  lines.emplace_back();
  lines.push_back("\tYears:");
  lines.push_back("\tYear\tRate");
  for (const InflationRateItem& item : RatesToList(*this)) {
    lines.push_back(FormatLine("\t%d\t%7.1f", {item.Year, item.Rate}, facts));
  }
  return lines;
}

void PurchasingPowerModel::PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const {
  // A new page is started before a line whenever three or fewer lines are left on the current one.
  constexpr int kPageBreakLines = 3;
  const std::vector<std::string> lines = ReportLines();
  // Given the title and no lines; the loop below prints the report's lines itself with its own
  // page breaks.
  PrintCalculatorReport(canvas, font, paperWidth, Title(), {});
  for (const std::string& line : lines) {
    if (canvas.LinesLeft() <= kPageBreakLines) {
      canvas.NewPage();
    }
    canvas.PrintLn(line);
  }
}

}  // namespace quandrel
