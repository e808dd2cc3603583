/*
 * Implements the part the NPV and IRR calculator models share. It keeps the grid entries in step
 * with the record's Total Periods, frequency and initial date, and turns the record and entries
 * into the cash-flow list that Calc, the files and the printed table use. Rebuild reads the count,
 * date and frequency from the record, so a changed field must be stored there before
 * PeriodsChanged, FrequencyChanged or InitialDateChanged runs. SaveToFile and PrepareCalculation
 * call RebuildCashFlowList first, so the list they use matches the current grid. Loading goes
 * through the subclass's TakeFile, and the "Last" file takes the place of the stored record when
 * the window opens and closes.
 */
#include "core/finance/cash_flow_calculator_model.h"
#include "core/calculator/last_calculation_file.h"
#include "core/io/data_file_parse.h"

#include "core/calculator/typed_value.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "core/finance/cash_flow_files.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"
#include "core/foundation/text_format.h"
#include "core/io/data_file_error.h"
#include "core/io/file_store.h"

namespace quandrel {

namespace {

// The amount cells of the grid.
constexpr std::string_view kGridAmountMask = "###,###,###,###.##";

// The two parts of each "flows" item, in the order ApplyFlows and ReadFlows index them: part 0 is
// the amount and part 1 is the date as a day number.
constexpr ListItemPart kFlowParts[] = {
    // As the grid's cells hold them: a file's 21 billion flow can be typed too.
    {.name = "Amount", .type = FieldType::Double, .mask = kGridAmountMask},
    {.name = "Date", .type = FieldType::Date},
};

// Downcasts without a check, so this is only valid on a CashFlowCalculatorModel; the number of
// items becomes Total Periods.
void ApplyFlows(CalculatorModel& model, std::span<const ListItem> items) {
  static_cast<CashFlowCalculatorModel&>(model).SetFlows(items);
}

// Reads the grid entries rather than the cash-flow list, so the items mirror what ApplyFlows hands
// to SetFlows.
std::vector<ListItem> ReadFlows(const CalculatorModel& model) {
  std::vector<ListItem> items;
  for (const CashFlowEntry& entry : static_cast<const CashFlowCalculatorModel&>(model).Entries().All()) {
    FieldValue amount;
    amount.number = entry.amount;
    FieldValue date;
    date.integer = entry.date;
    items.push_back({amount, date});
  }
  return items;
}

}  // namespace

// maxItems is the same bound Total Periods has, so a list cannot ask SetFlows for more periods
// than the field allows.
const ListInputSpec kCashFlowLists[1] = {
    {.name = "flows",
     .itemFormat = "AMOUNT@YYYY-MM-DD",
     .parts = kFlowParts,
     .maxItems = kMaxTotalPeriods,
     .description = "cash flows of entries 1..n; n becomes the total periods",
     .apply = &ApplyFlows,
     .read = &ReadFlows}};

// The data-file loader that CashFlowMapping registers; like ApplyFlows, it downcasts without a
// check.
void LoadCashFlowFile(CalculatorModel& model, const std::filesystem::path& path) {
  static_cast<CashFlowCalculatorModel&>(model).LoadFromFile(path);
}

// The record is checked before any flow, and both checks raise the same 412. A flow passes only
// with an amount the grid's mask could hold and a valid calendar date.
void CashFlowCalculatorModel::CheckLoaded(const CalculationRecord& loaded, const CashFlowList& flows) {
  if (FirstValueThatDoesNotFit(loaded)) {
    RaiseFinanceError(412);
  }
  static constexpr FieldSpec kAmountShape = MoneyInput("Amount", "Amount", kGridAmountMask);
  for (const CashFlow& flow : flows) {
    if (!FitsPicture(kAmountShape, flow.amount) || !IsValidDate(flow.date)) {
      RaiseFinanceError(412);
    }
  }
}

// An id other than the three linked fields triggers no rebuild; every path returns an empty
// string.
std::string CashFlowCalculatorModel::FieldChanged(std::string_view id) {
  if (id == m_ids.totalPeriods) {
    PeriodsChanged();
  } else if (id == m_ids.frequency) {
    FrequencyChanged();
  } else if (id == m_ids.initialDate) {
    InitialDateChanged();
  }
  return {};
}

void CashFlowCalculatorModel::SetFlows(std::span<const ListItem> items) {
  Calculation.SetInteger(m_ids.totalPeriods, static_cast<std::int32_t>(items.size()));
  PeriodsChanged();
  for (std::size_t k = 0; k < items.size(); ++k) {
    const auto entry = static_cast<std::int32_t>(k + 1);
    m_entries.SetAmount(entry, items[k][0].number);
    m_entries.SetDate(entry, items[k][1].integer);
  }
}
namespace {

// The flow table of the printed report.
constexpr double kBlockWidth = 1.8;
// Paper units. With several blocks the outer margin is kBlocksMargin; a single block starts at
// kSingleBlockMargin.
constexpr double kBlocksMargin = 0.2;
constexpr double kSingleBlockMargin = 0.4;
constexpr double kDateColumnWidth = 0.8;  // the amount column takes the rest of the block
constexpr int kMaxBlocks = 3;
// Lines kept free below the table when working out how many rows one block holds.
constexpr int kLinesBelowTable = 5;
constexpr int kPageBreakLines = 3;
constexpr int kLinesSkippedOnNewPage = 6;
// Amounts up to the grid's mask ("###,###,###,###.##") fit a Currency.
constexpr double kLargestAmount = 1e15;

// Removes leading spaces only; text made only of spaces gives an empty string.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

CashFlowCalculatorModel::CashFlowCalculatorModel(const CalculatorDefinition& definition,
                                                 const ModelServices& services, const CashFlowFieldIds& ids,
                                                 const CashFlowFileSpec& file)
    : CalculatorModel(definition, services), m_ids(ids), m_file(file) {}

// ---- Grid entries -------------------------------------------------------------

int CashFlowCalculatorModel::TwiceMonthlyRule() const {
  // Read from the settings on each rebuild, so a changed setting takes effect at the next rebuild.
  return Services().settings.DefaultTwiceMonthlyDays();
}

void CashFlowCalculatorModel::Rebuild(CashFlowEntries::Amounts amounts) {
  // An invalid count throws std::out_of_range before Build runs, so the entries stay as they were.
  const std::int32_t n = Calculation.Integer(m_ids.totalPeriods);
  if (const auto problem = TotalPeriodsProblem(n)) {
    throw std::out_of_range(*problem);
  }
  m_entries.Build(Calculation.Date(m_ids.initialDate), Calculation.Choice(m_ids.frequency), n,
                  TwiceMonthlyRule(), amounts);
}

void CashFlowCalculatorModel::BuildEntries() {
  Rebuild(CashFlowEntries::Amounts::Zero);
}

void CashFlowCalculatorModel::PeriodsChanged() {
  // Amounts are kept only when a grid already exists; the first build starts from zeros.
  Rebuild(m_entries.Exists() ? CashFlowEntries::Amounts::Keep : CashFlowEntries::Amounts::Zero);
}

void CashFlowCalculatorModel::FrequencyChanged() {
  // Amounts are cleared even when a grid exists; the window asks first through
  // FrequencyChangeNeedsConfirmation.
  Rebuild(CashFlowEntries::Amounts::Zero);
}

void CashFlowCalculatorModel::InitialDateChanged() {
  // When a grid exists and exact days are on, nothing is rebuilt, so dates typed into the grid
  // survive a new initial date.
  if (!m_entries.Exists()) {
    Rebuild(CashFlowEntries::Amounts::Zero);
  } else if (!UseExactDays()) {
    Rebuild(CashFlowEntries::Amounts::Keep);
  }
}

// ---- The cash-flow list -------------------------------------------------------

void CashFlowCalculatorModel::AddCashFlow(DayNumber date, double amount, bool clearFirst) {
  // With clearFirst, the added flow becomes entry 0.
  if (clearFirst) {
    m_list.clear();
  }
  m_list.push_back({date, amount});
}

double CashFlowCalculatorModel::CashFlowAmount(std::int32_t k) const {
  // k < 0 is tested first, so a negative index never reaches the size_t cast, where it would wrap
  // to a huge value.
  if (k < 0 || static_cast<std::size_t>(k) >= m_list.size()) {
    RaiseFinanceError(414);
  }
  return m_list[static_cast<std::size_t>(k)].amount;
}

DayNumber CashFlowCalculatorModel::CashFlowDate(std::int32_t k) const {
  if (k < 0 || static_cast<std::size_t>(k) >= m_list.size()) {
    RaiseFinanceError(414);
  }
  return m_list[static_cast<std::size_t>(k)].date;
}

void CashFlowCalculatorModel::RebuildCashFlowList() {
  // Entries that do not match the fields (the window did not report a
  // change) follow the fields first, keeping what they can.
  if (!m_entries.Exists() || m_entries.Count() != Calculation.Integer(m_ids.totalPeriods)) {
    Rebuild(m_entries.Exists() ? CashFlowEntries::Amounts::Keep : CashFlowEntries::Amounts::Zero);
  }
  // Entry 0 of the list comes from the record's initial date and amount, followed by the grid
  // entries.
  m_list = m_entries.ToList(Calculation.Date(m_ids.initialDate), Calculation.Real(m_ids.initialAmount));
}

void CashFlowCalculatorModel::PrepareCalculation() {
  // Cleared first, so a Calc that throws below does not report the note of an earlier Calc.
  m_noNegativeFlow = false;
  RebuildCashFlowList();
  for (const CashFlow& flow : m_list) {
    // Written as a negated < so that NaN also raises 427, because fabs(NaN) < 1e15 is false.
    if (!(std::fabs(flow.amount) < kLargestAmount)) {
      RaiseFinanceError(427);  // beyond what the totals can hold as Currency
    }
  }
  // Entry 0 counts too, so an initial amount that is already negative leaves everything unchanged.
  const bool anyNegative =
      std::any_of(m_list.begin(), m_list.end(), [](const CashFlow& flow) { return flow.amount < 0; });
  if (!anyNegative) {
    m_noNegativeFlow = true;
    // Example: an initial amount of 1,000 with no negative flow becomes -1,000, both in the record
    // and in entry 0 of the list.
    const double negated = -Calculation.Real(m_ids.initialAmount);
    Calculation.SetReal(m_ids.initialAmount, negated);
    m_list.front().amount = Calculation.Real(m_ids.initialAmount);
  }
}

std::string CashFlowCalculatorModel::NoNegativeFlowNote() const {
  return "Note: no negative cash flows (investments) found.\r\rTherefore, '" + std::string(m_ids.noteName) +
         "' is being set to negative.";
}

// ---- Options --------------------------------------------------------------------

bool CashFlowCalculatorModel::UseExactDays() const {
  return Options.localDefaults.Flag(cash_flow_option::UseExactDays);
}
void CashFlowCalculatorModel::SetUseExactDays(bool on) {
  Options.localDefaults.SetFlag(cash_flow_option::UseExactDays, on);
}
bool CashFlowCalculatorModel::CopyPriorCell() const {
  return Options.localDefaults.Flag(cash_flow_option::CopyPriorCell);
}
void CashFlowCalculatorModel::SetCopyPriorCell(bool on) {
  Options.localDefaults.SetFlag(cash_flow_option::CopyPriorCell, on);
}

std::string CashFlowCalculatorModel::ShortDatePicture() const {
  // The search runs on a lowercased copy, so "YYYY" and "yyyy" both match, and positions line up
  // because lowering maps one character to one. Two of the four letters are erased from the
  // original: "MM/dd/YYYY" gives "MM/dd/YY". Only the first match changes, and a picture without
  // four y's is returned unchanged.
  std::string picture = Services().masks.DatePicture;
  std::string lower = picture;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (const auto at = lower.find("yyyy"); at != std::string::npos) {
    picture.erase(at, 2);
  }
  return picture;
}

std::string CashFlowCalculatorModel::ShortDateText(DayNumber date) const {
  return DateText(ShortDatePicture(), date);
}

// ---- Files ------------------------------------------------------------------------

void CashFlowCalculatorModel::SaveToFile(const std::filesystem::path& path) {
  // Rebuilt first so the file holds the current grid and fields, not the list of the last Calc.
  RebuildCashFlowList();
  SaveFileAtomically(path, FileBytes(), Services().fileSync);
}

void CashFlowCalculatorModel::LoadFromFile(const std::filesystem::path& path) {
  // The byte limit and the 412 callback go to ReadCalculatorFile; TakeFile then takes the bytes
  // and must change nothing if it throws.
  TakeFile(ReadCalculatorFile(path, kMaxCashFlowFileBytes, [] { RaiseFinanceError(412); }));
}

std::filesystem::path CashFlowCalculatorModel::LastFilePath() const {
  // Lives in the user data folder, not in the "Data" setting that DataFolder returns.
  return Services().settings.UserDataFolder() / std::string(m_file.lastFileName);
}

bool CashFlowCalculatorModel::LoadLastFile() {
  return LoadFileIfPresent(LastFilePath(), [this](const std::filesystem::path& path) { LoadFromFile(path); });
}

void CashFlowCalculatorModel::SaveLastFile() {
  SaveToFile(LastFilePath());
}

void CashFlowCalculatorModel::ApplyFileOpeningRule(const CalculationRecord* lastCalculatedElsewhere) {
  // Another window's record wins over the options; no flows come with it, so the grid is rebuilt
  // with zero amounts.
  if (lastCalculatedElsewhere != nullptr) {
    CopyCalculationFrom(*lastCalculatedElsewhere);
    BuildEntries();
    return;
  }
  bool loaded = false;
  if (Options.openWith == OpenWith::LastEntered) {
    // The error_code overload does not throw, and an error counts as absent. Checking before the
    // load means loaded is set only when a file was actually there, so only a real load skips
    // BuildEntries.
    std::error_code error;
    const bool present = std::filesystem::exists(LastFilePath(), error);
    if (!LoadLastFile()) {
      // A failed load changes the options in place to local defaults, which the next step then
      // applies.
      Options.openWith = OpenWith::Defaults;
      Options.defaultsFrom = DefaultsFrom::Local;
    } else {
      loaded = present;
    }
  }
  if (Options.openWith == OpenWith::Defaults) {
    if (Options.defaultsFrom == DefaultsFrom::Local) {
      ApplyLocalDefaults();
    } else if (Options.defaultsFrom == DefaultsFrom::Global) {
      ApplyGlobalDefaults();
    }
  }
  // A loaded file has already replaced the entries; every other path needs a fresh grid.
  if (!loaded) {
    BuildEntries();
  }
}

void CashFlowCalculatorModel::TakeLoadedList(CashFlowList&& list) {
  // The entries are built in a local first, so a throw from Assign leaves both members untouched;
  // the two moves then complete the swap.
  CashFlowEntries entries;
  entries.Assign(list);
  m_entries = std::move(entries);
  m_list = std::move(list);
}

std::string CashFlowCalculatorModel::DataFolder() const {
  return Services().settings.DataPath();
}

void CashFlowCalculatorModel::RememberDataFolder(const std::filesystem::path& chosenFile) {
  const std::filesystem::path folder = chosenFile.parent_path();
  // A bare file name has an empty parent, and the setting is then left alone; generic_string
  // stores forward-slash separators.
  if (!folder.empty()) {
    Services().settings.SetDataPath(folder.generic_string());
  }
}

// ---- The printed flow table ---------------------------------------------------------

void CashFlowCalculatorModel::PrintFlowTable(ReportCanvas& canvas, double paperWidth) const {
  const LocaleFacts& facts = Services().facts;
  const std::size_t flows = m_list.size();
  // An empty list prints nothing, not even the headings.
  if (flows == 0) {
    return;
  }
  // With four or fewer lines left, the table starts on a new page after kLinesSkippedOnNewPage
  // blank lines.
  if (canvas.LinesLeft() <= kPageBreakLines + 1) {
    canvas.NewPage();
    for (int i = 0; i < kLinesSkippedOnNewPage; ++i) {
      canvas.NewLine();
    }
  }
  // Rows per block are the lines left minus 5, at least 1. Example: 50 lines left give 45 rows, so
  // 100 flows need ceil(100/45) = 3 blocks, 46 flows need 2 and 30 flows need 1. The count is
  // clamped to three blocks, and the rest continues on later pages.
  const std::size_t rows = static_cast<std::size_t>(std::max(1, canvas.LinesLeft() - kLinesBelowTable));
  std::size_t blocks = flows < rows ? 1 : (flows + rows - 1) / rows;
  blocks = std::clamp<std::size_t>(blocks, 1, kMaxBlocks);
  const double margin = blocks == 1 ? kSingleBlockMargin : kBlocksMargin;
  // Several blocks split the paper width less both margins. Example: width 8.5 with 3 blocks gives
  // spacing (8.5 - 0.4) / 3 = 2.7 and lefts 0.2, 2.9 and 5.6. A single block uses only lefts[0] =
  // 0.4.
  const double spacing =
      blocks == 1 ? kBlockWidth : (paperWidth - 2 * kBlocksMargin) / static_cast<double>(blocks);
  std::vector<double> lefts(blocks);
  for (std::size_t b = 0; b < blocks; ++b) {
    lefts[b] = margin + spacing * static_cast<double>(b);
  }

  // Printed bold once per block, at the start and again after every page break.
  const auto printHeadings = [&] {
    canvas.SetBold(true);
    for (const double x : lefts) {
      // The date's right edge is at left + 0.8, and the amount's right edge is at the block's
      // right edge, left + 1.8.
      canvas.PrintRight(Trimmed(FormatLine("%11s", {"Date"}, facts)), x + kDateColumnWidth);
      canvas.PrintRight(Trimmed(FormatLine("%16s", {"Amount"}, facts)), x + kBlockWidth);
    }
    canvas.SetBold(false);
    canvas.NewLine();
  };

  printHeadings();
  // Each line holds up to blocks flows, and line i holds flows i*blocks onward, so the order reads
  // left to right, then down; the last line may be short.
  for (std::size_t first = 0; first < flows; first += blocks) {
    // Mid-table, the break comes at three lines left instead of four.
    if (canvas.LinesLeft() <= kPageBreakLines) {
      canvas.NewPage();
      for (int i = 0; i < kLinesSkippedOnNewPage; ++i) {
        canvas.NewLine();
      }
      printHeadings();
    }
    for (std::size_t b = 0; b < blocks && first + b < flows; ++b) {
      const CashFlow& flow = m_list[first + b];
      canvas.PrintRight(Trimmed(FormatLine("%11s", {ShortDateText(flow.date)}, facts)),
                        lefts[b] + kDateColumnWidth);
      canvas.PrintRight(Trimmed(FormatLine("%16.2m", {flow.amount}, facts)), lefts[b] + kBlockWidth);
    }
    canvas.NewLine();
  }
}

}  // namespace quandrel
