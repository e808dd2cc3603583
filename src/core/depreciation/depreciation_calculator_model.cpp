#include "core/depreciation/depreciation_calculator_model.h"
#include "core/io/data_file_parse.h"

#include <algorithm>
#include <cmath>

#include "core/calculator/typed_value.h"
#include "core/depreciation/depreciation_exception.h"
#include "core/foundation/text_format.h"
#include "core/io/code_page_1252.h"
#include "core/io/data_file_error.h"
#include "core/io/file_store.h"

namespace quandrel {
namespace {

namespace e = depreciation_error;

// The report's title and schedule heading are centred here (inches).
constexpr double kHeadingCentre = 4.25;
// A column group of the printed schedule, and the space between its texts.
constexpr double kGroupWidth = 3.5;
constexpr double kGroupMargins = 0.2;
constexpr double kTextGap = 0.15;
// Amounts of the schedule are shown like a money field.
constexpr FieldSpec kScheduleAmount = MoneyInput("ScheduleAmount", "Schedule Amount");
// Currency holds about 9.2 x 10^14; the pictures of the page stay far below.
constexpr double kLargestFixedPoint = 9e14;

bool IsValidPosition(const FieldSpec& field, std::int32_t position) {
  return position >= 0 && static_cast<std::size_t>(position) < ItemsOf(field).size();
}

// Starts a new page when the current one has no line left.
void KeepOnPage(ReportCanvas& canvas) {
  if (canvas.LinesLeft() < 1) {
    canvas.NewPage();
  }
}

}  // namespace

std::vector<std::string> WrapWords(std::string_view text, std::size_t width) {
  // Characters, not bytes: a currency symbol may take several bytes of UTF-8.
  const auto characters = [](std::string_view s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
  };
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t blank = text.find(' ', start);
    const std::string_view word =
        text.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
    start = blank == std::string_view::npos ? text.size() : blank + 1;
    if (word.empty()) {
      continue;
    }
    if (!line.empty() && characters(line) + 1 + characters(word) > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) {
      line += ' ';
    }
    line += word;
  }
  if (!line.empty()) {
    lines.push_back(std::move(line));
  }
  return lines;
}

Currency FixedPointAmount(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= kLargestFixedPoint) {
    RaiseDepreciationError(e::kInvalidAmount);
  }
  return Currency::FromDouble(value);
}

DepreciationCalculatorModel::DepreciationCalculatorModel(const CalculatorDefinition& definition,
                                                         const ModelServices& services,
                                                         const DepreciationFileSpec& file)
    : CalculatorModel(definition, services), m_file(file) {}

// ---- the schedule -------------------------------------------------------------

std::vector<FieldValue> DepreciationCalculatorModel::InputValues() const {
  std::vector<FieldValue> values;
  for (std::size_t i = 0; i < Calculation.Size(); ++i) {
    if (Calculation.Fields()[i].IsTyped()) {
      values.push_back(Calculation.Value(i));
    }
  }
  return values;
}

bool DepreciationCalculatorModel::HasSchedule() const {
  return !m_rows.empty() && InputValues() == m_scheduleInputs;
}

void DepreciationCalculatorModel::ClearSchedule() noexcept {
  m_rows.clear();
  m_scheduleInputs.clear();
}

void DepreciationCalculatorModel::RequireSchedule() const {
  if (!HasSchedule()) {
    RaiseDepreciationError(e::kNotCalculated);
  }
}

void DepreciationCalculatorModel::TakeSchedule(DepreciationRows rows) {
  for (const DepreciationRow& row : rows) {
    for (const double amount : {row.Depreciation, row.AdjustedBasis}) {
      if (!std::isfinite(amount) || !FitsPicture(kScheduleAmount, amount)) {
        RaiseDepreciationError(e::kOutOfRange, "A schedule amount is wider than the schedule's columns.");
      }
    }
  }
  m_rows = std::move(rows);
  m_scheduleInputs = InputValues();
}

void DepreciationCalculatorModel::Reset() {
  CalculatorModel::Reset();
  ClearSchedule();
}

// ---- checks of the page ---------------------------------------------------------

void DepreciationCalculatorModel::CheckInputsFit() const {
  for (std::size_t i = 0; i < Calculation.Size(); ++i) {
    const FieldSpec& field = Calculation.Fields()[i];
    if (!field.IsTyped()) {
      continue;
    }
    const FieldValue& value = Calculation.Value(i);
    bool fits = true;
    switch (field.type) {
      case FieldType::Double:
      case FieldType::Single:
        fits = std::isfinite(value.number) && FitsPicture(field, value.number);
        break;
      case FieldType::Int32:
        fits = field.range.Holds(value.integer);
        break;
      case FieldType::Choice:
        fits = IsValidPosition(field, value.integer);
        break;
      default:
        break;  // dates are the equations' to check (316), texts have their own checks
    }
    if (!fits) {
      RaiseDepreciationError(
          e::kOutOfRange, "The field \"" + StripAccelerator(Calculation.Captions[i]) + "\" can't hold it.");
    }
  }
}

void DepreciationCalculatorModel::CheckAssetLength() const {
  // One byte of the file per character.
  if (EncodeCodePage1252(Calculation.Text(m_file.assetField)).size() > m_file.assetCapacity) {
    RaiseDepreciationError(e::kAssetTooLong,
                           "It can have at most " + std::to_string(m_file.assetCapacity) + " characters.");
  }
}

std::string DepreciationCalculatorModel::AssetForFile() const {
  CheckAssetLength();
  const std::string& asset = Calculation.Text(m_file.assetField);
  if (DecodeCodePage1252(EncodeCodePage1252(asset)) != asset) {
    RaiseDepreciationError(e::kAssetNotStorable,
                           "Data files keep the characters of code page 1252 (Western European) only.");
  }
  return asset;
}

// ---- copy and print -------------------------------------------------------------

std::string DepreciationCalculatorModel::CopyText() const {
  RequireSchedule();
  const LocaleFacts& facts = Services().facts;
  std::string text = Title() + "\r\n\r\n";
  for (const LineSpec& line : Definition().copyLines) {
    text += BuildLine(line) + "\r\n";
  }
  if (m_file.emptyLineAfterInputs) {
    text += "\r\n";
  }
  text += StripAccelerator(kScheduleCaption) + "\r\n\r\n";
  text += FormatLine("%-10s %16s %16s", {"Year", "Depreciation", "Adjusted Basis"}, facts) + "\r\n\r\n";
  for (const DepreciationRow& row : m_rows) {
    text += FormatLine("%-10s %16.2m %16.2m", {row.YearLabel, row.Depreciation, row.AdjustedBasis}, facts) +
            "\r\n";
  }
  text += CopyClosing();
  return text;
}

std::vector<std::string> DepreciationCalculatorModel::ReportLines() const {
  RequireSchedule();
  return CalculatorModel::ReportLines();
}

void DepreciationCalculatorModel::PrintReport(ReportCanvas& canvas, const FontSpec& font,
                                              double paperWidth) const {
  const std::vector<std::string> inputs = ReportLines();  // refuses without a schedule
  if (canvas.PageNumber() == 0) {
    canvas.BeginReport();
  }
  canvas.SetFont(font.name, font.size);
  const double width = LabelColumnWidth(font.size);
  canvas.ClearTabs();
  canvas.SetTab(paperWidth / 2 - width, Justify::Left, width, kTabInnerMargin);
  canvas.SetTab(ReportCanvas::kNextPosition, Justify::Right, width, kTabInnerMargin);

  const auto heading = [&canvas](std::string_view text) {
    KeepOnPage(canvas);
    canvas.SetBold(true);
    canvas.PrintCenter(text, kHeadingCentre);
    canvas.SetBold(false);
    canvas.NewLine();
  };
  const auto emptyLines = [&canvas](int count) {
    for (int k = 0; k < count; ++k) {
      canvas.NewLine();
    }
  };

  heading(Title());
  emptyLines(2);
  for (const std::string& line : inputs) {
    KeepOnPage(canvas);
    canvas.PrintLn(line);
  }
  emptyLines(2);
  heading(StripAccelerator(kScheduleCaption));
  emptyLines(2);
  PrintSchedule(canvas, paperWidth);
  PrintClosing(canvas);
}

void DepreciationCalculatorModel::PrintSchedule(ReportCanvas& canvas, double paperWidth) const {
  const LocaleFacts& facts = Services().facts;
  const std::size_t rows = m_rows.size();
  const std::size_t groups = rows < static_cast<std::size_t>(kScheduleLinesPerPage) ? 1 : 2;
  const double count = static_cast<double>(groups);
  const double gap = (paperWidth - kGroupMargins - kGroupWidth * count) / (count + 1);
  std::vector<double> starts(groups);
  for (std::size_t k = 0; k < groups; ++k) {
    starts[k] = gap + (gap + kGroupWidth) * static_cast<double>(k);
  }

  // The year at the group's start, each amount 0.15 inch after the text before it.
  const auto printGroup = [&canvas](double start, const std::string& year, const std::string& first,
                                    const std::string& second) {
    canvas.PrintLeft(year, start);
    canvas.PrintLeft(first, canvas.CursorX() + kTextGap);
    canvas.PrintLeft(second, canvas.CursorX() + kTextGap);
  };
  const auto printHeadings = [&] {
    canvas.SetBold(true);
    for (const double start : starts) {
      printGroup(start, FormatLine("%5s", {"Year"}, facts), FormatLine("%13s", {"Depreciation"}, facts),
                 FormatLine("%13s", {"Adjusted Basis"}, facts));
    }
    canvas.SetBold(false);
    canvas.NewLine();
  };

  // The headings never stand alone at the foot of a page.
  if (canvas.LinesLeft() < 2) {
    canvas.NewPage();
  }
  printHeadings();
  int linesOnPage = 0;
  for (std::size_t first = 0; first < rows; first += groups) {
    if (linesOnPage == kScheduleLinesPerPage || canvas.LinesLeft() < 1) {
      canvas.NewPage();
      printHeadings();
      linesOnPage = 0;
    }
    for (std::size_t k = 0; k < groups && first + k < rows; ++k) {
      const DepreciationRow& row = m_rows[first + k];
      printGroup(starts[k], FormatLine("%5s", {row.YearLabel}, facts),
                 FormatLine("%13.2m", {row.Depreciation}, facts),
                 FormatLine("%13.2m", {row.AdjustedBasis}, facts));
    }
    canvas.NewLine();
    ++linesOnPage;
  }
}

void DepreciationCalculatorModel::PrintClosing(ReportCanvas& /*canvas*/) const {}

// ---- files --------------------------------------------------------------------------

void DepreciationCalculatorModel::SaveToFile(const std::filesystem::path& path) const {
  if (m_file.saveNeedsSchedule) {
    RequireSchedule();
  }
  CheckInputsFit();
  SaveFileAtomically(path, FileBytes(), Services().fileSync);
}

void DepreciationCalculatorModel::LoadFromFile(const std::filesystem::path& path) {
  TakeFile(ReadCalculatorFile(path, m_file.largestFile, [] { RaiseDepreciationError(e::kUnsupportedFile); }));
}

void DepreciationCalculatorModel::CommitLoaded(CalculationRecord&& loaded) {
  if (FirstValueThatDoesNotFit(loaded)) {
    RaiseDepreciationError(e::kUnsupportedFile);
  }
  Calculation = std::move(loaded);
  ClearSchedule();
}

void SaveDepreciationFile(const CalculatorModel& model, const std::filesystem::path& path) {
  static_cast<const DepreciationCalculatorModel&>(model).SaveToFile(path);
}

void LoadDepreciationFile(CalculatorModel& model, const std::filesystem::path& path) {
  static_cast<DepreciationCalculatorModel&>(model).LoadFromFile(path);
}

}  // namespace quandrel
