#include "core/loans/amort_schedule_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/text_format.h"
#include "core/loans/amort_copy_text.h"
#include "core/loans/amort_model.h"
#include "core/loans/amort_schedule_rows.h"
#include "core/report/report_layouts.h"

namespace quandrel {
namespace {

constexpr double kLeft = 0.3;
constexpr double kRight = 7.75;
constexpr double kTitleCentre = 4.25;
constexpr std::string_view kPageText = "Page: %d";

// The columns in the grid's order, each right-aligned at its position.
enum Column : std::size_t {
  LabelColumn,
  DateColumn,
  PaymentColumn,
  PrincipalColumn,
  InterestColumn,
  BalanceColumn
};
constexpr std::size_t kColumns = 6;
using Cells = std::array<std::string, kColumns>;
constexpr std::array<double, kColumns> kColumnAt{0.65, 2.0, 3.5, 4.75, 6.5, 7.75};
constexpr std::array<std::string_view, kColumns> kHeads{"#/YR",      "Date",     "Payment",
                                                        "Principal", "Interest", "Balance"};

constexpr std::string_view kExtraLabel = "Extra:";
// An extra payment the grid marks.
constexpr double kExtraThreshold = 0.001;

constexpr int kHeaderGap = 3;  // new lines between the page header and the column heads
// Lines kept free at the foot of a page: the footer and an empty line above it.
constexpr int kFootLines = 2;

constexpr double kSmallestSize = 4;
constexpr double kSizeStep = 0.5;
constexpr double kTolerance = 1e-9;

struct RowLine {
  Cells cells;
  std::string extra;  // empty without an extra payment
};

struct TotalsTexts {
  std::string_view label;
  Cells cells;  // the payment, principal and interest columns
};

using Group = std::vector<AmortTextItem>;

// A block of the loan's description: labels at the left position, and the
// values of all its groups in one column, right-aligned (the loan's figures
// and choices) or left-aligned (names and addresses).
struct DescriptionBlock {
  std::vector<Group> groups;
  Justify values = Justify::Right;
};

// Everything the report writes, in text, before any of it is placed.
struct ReportTexts {
  std::vector<RowLine> rows;
  std::map<std::size_t, std::vector<TotalsTexts>> totalsAfter;  // by the last row of a fiscal year
  std::vector<DescriptionBlock> description;
};

ReportTexts CollectTexts(const AmortModel& model, const AmortReportOptions& options) {
  const LocaleFacts& facts = model.Services().facts;
  const auto money = [&facts](double amount) { return FormatLine("%m", {amount}, facts); };
  const AmortScheduleRows grid(model, AmortScheduleRows::Layout::Grid);
  ReportTexts texts;
  texts.rows.reserve(model.Rows().size());
  for (std::size_t k = 0; k < model.Rows().size(); ++k) {
    const FlexAmortRow& row = model.Rows()[k];
    RowLine line;
    line.cells = {row.LabelText(),     model.Services().masks.DateText(row.Date),
                  money(row.Payment),  money(grid.Value(k, PrincipalColumn).number),
                  money(row.Interest), money(row.Balance)};
    if (std::fabs(row.Extra) > kExtraThreshold) {
      line.extra = money(row.Extra);
    }
    texts.rows.push_back(std::move(line));
  }
  for (const YearTab& year : grid.YearTabs()) {
    if (year.rows.count == 0) {
      continue;
    }
    std::vector<TotalsTexts>& lines = texts.totalsAfter[year.rows.End() - 1];
    for (const TotalsLine& totals : grid.Totals(year.rows)) {
      TotalsTexts line{.label = totals.label, .cells = {}};
      for (const ColumnTotal& total : totals.totals) {
        line.cells.at(total.column) = money(total.value);
      }
      lines.push_back(std::move(line));
    }
  }
  AmortLoanText loan = DescribeAmortLoan(model);
  texts.description.push_back(
      {.groups = {std::move(loan.inputs), std::move(loan.settings), std::move(loan.paymentOptions)},
       .values = Justify::Right});
  if (options.withDetails) {
    texts.description.push_back(
        {.groups = {std::move(loan.account), std::move(loan.property)}, .values = Justify::Left});
  }
  return texts;
}

// The widest texts of the report, found once in the printer font; whether
// they fit is then asked of them alone at each size tried.
struct WidestTexts {
  Cells columns;            // rows, extras, heads and totals, by column
  std::string totalsLabel;  // "Annual Totals:" or "Running Totals:"
  std::string totalsPayment;
};

class Measure {
 public:
  explicit Measure(const ReportCanvas& canvas) : m_canvas(canvas) {}
  void Keep(std::string& widest, const std::string& text) const {
    if (m_canvas.WidthOf(text) > m_canvas.WidthOf(widest)) {
      widest = text;
    }
  }

 private:
  const ReportCanvas& m_canvas;
};

WidestTexts FindWidest(const ReportCanvas& canvas, const ReportTexts& texts) {
  const Measure measure(canvas);
  WidestTexts widest;
  for (std::size_t c = 0; c < kColumns; ++c) {
    widest.columns[c] = kHeads[c];
  }
  measure.Keep(widest.columns[DateColumn], std::string(kExtraLabel));
  for (const RowLine& row : texts.rows) {
    for (std::size_t c = 0; c < kColumns; ++c) {
      measure.Keep(widest.columns[c], row.cells[c]);
    }
    measure.Keep(widest.columns[PaymentColumn], row.extra);
  }
  for (const auto& [row, lines] : texts.totalsAfter) {
    for (const TotalsTexts& line : lines) {
      measure.Keep(widest.totalsLabel, std::string(line.label));
      measure.Keep(widest.totalsPayment, line.cells[PaymentColumn]);
      for (std::size_t c = PaymentColumn; c <= InterestColumn; ++c) {
        measure.Keep(widest.columns[c], line.cells[c]);
      }
    }
  }
  return widest;
}

// Where a block's values go at the canvas's current font: the right edge
// of right-aligned values (as far out as the widest label and value need,
// within the right edge), or the left edge of left-aligned ones (after the
// widest label).
double ValueColumn(const ReportCanvas& canvas, const DescriptionBlock& block) {
  double widestLabel = 0;
  double widestValue = 0;
  for (const Group& group : block.groups) {
    for (const AmortTextItem& item : group) {
      widestLabel = std::max(widestLabel, canvas.WidthOf(item.label));
      widestValue = std::max(widestValue, canvas.WidthOf(item.value));
    }
  }
  const double labelsEnd = kLeft + widestLabel + 2 * canvas.WidthOf(" ");
  return block.values == Justify::Left ? labelsEnd : std::min(kRight, labelsEnd + widestValue);
}

// Every line of a block keeps its label and value apart and ends within the right edge.
bool BlockFits(const ReportCanvas& canvas, const DescriptionBlock& block) {
  const double valueAt = ValueColumn(canvas, block);
  const double gap = canvas.WidthOf(" ");
  for (const Group& group : block.groups) {
    for (const AmortTextItem& item : group) {
      const double value = canvas.WidthOf(item.value);
      const double valueLeft = block.values == Justify::Left ? valueAt : valueAt - value;
      if (kLeft + canvas.WidthOf(item.label) + gap > valueLeft + kTolerance ||
          valueLeft + value > kRight + kTolerance) {
        return false;
      }
    }
  }
  return true;
}

// Nothing collides at the canvas's current font: each column's widest text
// stays clear of the column before it (the row label of the paper's left
// edge), a totals label of the totals beside it, and the description's
// labels of their values.
bool FitsAtCurrentFont(const ReportCanvas& canvas, const WidestTexts& widest,
                       const std::vector<DescriptionBlock>& description) {
  const double gap = canvas.WidthOf(" ");
  const auto width = [&canvas](std::string_view text) { return canvas.WidthOf(text); };
  if (width(widest.columns[LabelColumn]) > kColumnAt[LabelColumn] + kTolerance) {
    return false;
  }
  for (std::size_t c = 1; c < kColumns; ++c) {
    if (width(widest.columns[c]) + gap > kColumnAt[c] - kColumnAt[c - 1] + kTolerance) {
      return false;
    }
  }
  if (!widest.totalsLabel.empty() && kLeft + width(widest.totalsLabel) + gap + width(widest.totalsPayment) >
                                         kColumnAt[PaymentColumn] + kTolerance) {
    return false;
  }
  return std::all_of(description.begin(), description.end(),
                     [&canvas](const DescriptionBlock& block) { return BlockFits(canvas, block); });
}

// The printer font's size, or the largest smaller one at which everything fits.
double FittedSize(ReportCanvas& canvas, const std::string& fontName, double size, const ReportTexts& texts) {
  // Measured bold, the widest the report sets them.
  canvas.SetFont(fontName, size);
  canvas.SetBold(true);
  const WidestTexts widest = FindWidest(canvas, texts);
  while (size > kSmallestSize && !FitsAtCurrentFont(canvas, widest, texts.description)) {
    size = std::max(kSmallestSize, size - kSizeStep);
    canvas.SetFont(fontName, size);
  }
  canvas.SetBold(false);
  return size;
}

class ReportWriter {
 public:
  ReportWriter(const AmortModel& model, ReportCanvas& canvas, std::string fontName, double size)
      : m_canvas(canvas), m_fontName(std::move(fontName)), m_size(size) {
    const AccountRecord& account = model.Account();
    m_frame.left = kLeft;
    m_frame.right = kRight;
    m_frame.title = model.Title();
    m_frame.titleCentre = kTitleCentre;
    m_frame.pageText = kPageText;
    m_frame.preparedFor = PreparedForName(account.FirstName, account.MiddleInitial, account.LastName);
    m_frame.preparer = model.Services().settings.Preparer();
    m_frame.preparedOn = model.Services().masks.DateText(Today());
  }

  void Rows(const ReportTexts& texts) {
    StartPage(true);
    for (std::size_t k = 0; k < texts.rows.size(); ++k) {
      const RowLine& row = texts.rows[k];
      const auto totals = texts.totalsAfter.find(k);
      const bool yearEnds = totals != texts.totalsAfter.end();
      // A row keeps its extra and its year's totals (and the empty line after them) on its page.
      const int lines =
          1 + (row.extra.empty() ? 0 : 1) + (yearEnds ? static_cast<int>(totals->second.size()) + 1 : 0);
      if (!Holds(lines)) {
        StartPage(true);
      }
      for (std::size_t c = 0; c < kColumns; ++c) {
        m_canvas.PrintRight(row.cells[c], kColumnAt[c]);
      }
      m_canvas.NewLine();
      if (!row.extra.empty()) {
        m_canvas.PrintRight(kExtraLabel, kColumnAt[DateColumn]);
        m_canvas.PrintRight(row.extra, kColumnAt[PaymentColumn]);
        m_canvas.NewLine();
      }
      if (yearEnds) {
        Totals(totals->second);
      }
    }
  }

  // The loan's description, a group at a time, each after an empty line and
  // on one page where a page holds it.
  void Description(const std::vector<DescriptionBlock>& blocks) {
    for (const DescriptionBlock& block : blocks) {
      const double valueAt = ValueColumn(m_canvas, block);
      for (const Group& group : block.groups) {
        if (group.empty()) {
          continue;
        }
        if (Holds(static_cast<int>(group.size()) + 1)) {
          m_canvas.NewLine();
        } else {
          StartPage(false);
        }
        for (const AmortTextItem& item : group) {
          if (!Holds(1)) {
            StartPage(false);
          }
          m_canvas.PrintLeft(item.label, kLeft);
          if (block.values == Justify::Left) {
            m_canvas.PrintLeft(item.value, valueAt);
          } else {
            m_canvas.PrintRight(item.value, valueAt);
          }
          m_canvas.NewLine();
        }
      }
    }
  }

 private:
  bool Holds(int lines) const { return m_canvas.LinesLeft() - kFootLines >= lines; }

  void StartPage(bool withHeads) {
    m_canvas.SetFont(m_fontName, m_size);
    m_canvas.SetBold(false);
    m_canvas.SetItalic(false);
    StartFramedPage(m_canvas, m_frame);
    for (int k = 0; k < kHeaderGap; ++k) {
      m_canvas.NewLine();
    }
    if (!withHeads) {
      return;
    }
    m_canvas.SetBold(true);
    m_canvas.SetItalic(true);
    for (std::size_t c = 0; c < kColumns; ++c) {
      m_canvas.PrintRight(kHeads[c], kColumnAt[c]);
    }
    m_canvas.SetBold(false);
    m_canvas.SetItalic(false);
    m_canvas.NewLine();
  }

  void Totals(const std::vector<TotalsTexts>& lines) {
    m_canvas.SetBold(true);
    for (const TotalsTexts& line : lines) {
      m_canvas.PrintLeft(line.label, kLeft);
      for (std::size_t c = PaymentColumn; c <= InterestColumn; ++c) {
        m_canvas.PrintRight(line.cells[c], kColumnAt[c]);
      }
      m_canvas.NewLine();
    }
    m_canvas.SetBold(false);
    m_canvas.NewLine();
  }

  ReportCanvas& m_canvas;
  std::string m_fontName;
  double m_size;
  PageFrame m_frame;
};

}  // namespace

void PrintAmortSchedule(const AmortModel& model, ReportCanvas& canvas, const FontSpec& font,
                        const AmortReportOptions& options) {
  const ReportTexts texts = CollectTexts(model, options);
  const double printerSize = font.size > 0 ? font.size : FontSpec{}.size;
  const double size = FittedSize(canvas, font.name, printerSize, texts);
  ReportWriter writer(model, canvas, font.name, size);
  writer.Rows(texts);
  writer.Description(texts.description);
}

}  // namespace quandrel
