/*
 * Maps each report kind to how it reaches paper and its margins, and draws the page forms the
 * reports share: the one-page two-column calculator report, a centred block of text, the "Prepared
 * For" name and the header and footer of a framed page. PrintCalculatorReport and StartFramedPage
 * both call BeginReport while the canvas's page number is still zero, so the first of them opens
 * the report. After that, the calculator report prints on the current page and StartFramedPage
 * starts a new one. StartFramedPage prints the footer before the header, so the header line is
 * where printing goes on.
 */
#include "core/report/report_layouts.h"

#include "core/foundation/text_format.h"

namespace quandrel {
namespace {

// An empty text is blank too, because find_first_not_of then returns npos. Only spaces count: a
// tab makes the text not blank.
bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

ReportSetup SetupFor(ReportKind kind) {
  using R = ReportRoute;
  switch (kind) {
    case ReportKind::OnePageCalculator:
      return {R::Direct, PageMargins{0, 0, 0, 0}};
    case ReportKind::Depreciation:
      return {R::Direct, PageMargins{1, 1, 0, 0}};
    case ReportKind::Advisor:
      return {R::Direct, PageMargins{0, 0, 0.3, 0.2}};
    case ReportKind::FutureValueCalc:
      return {R::Direct, PageMargins{0.5, 1, 0.3, 0}};
    case ReportKind::PVSeriesCalc:
      return {R::Direct, PageMargins{0.5, 1, 0.15, 0}};
    case ReportKind::AnnuityCalc:
      // No margins here means the printing back end keeps its own defaults, as do BudgetAnalysis
      // below.
      return {R::Direct, std::nullopt};
    case ReportKind::AnnuitySchedule:
    case ReportKind::AmortizationSchedule:
      return {R::OutputOptions, PageMargins{0.5, 0.5, 0.75, 0.75}};
    case ReportKind::FutureValueSchedule:
      return {R::OutputOptions, PageMargins{0.5, 0.5, 0.75, 0}};
    case ReportKind::PVSeriesSchedule:
      return {R::OutputOptions, PageMargins{0.5, 1.25, 1, 0}};
    case ReportKind::RentalSchedule:
      return {R::OutputOptions, PageMargins{0.5, 1, 0.3, 0}};
    case ReportKind::APRDisclosure:
      return {R::OutputOptions, PageMargins{0, 0.75, 0, 0}};
    case ReportKind::NetWorth:
      return {R::OutputOptions, PageMargins{0, 0.5, 0, 0}};
    case ReportKind::BudgetMonths:
      return {R::OutputOptions, PageMargins{0, 1, 0.5, 0.5}};
    case ReportKind::BudgetAnalysis:
      return {R::OutputOptions, std::nullopt};
  }
  // Reached only by a value outside the listed enumerators, for example one made by a cast; the
  // result is ReportSetup's defaults, Direct with no margins.
  return {};
}

double LabelColumnWidth(int fontSize) {
  if (fontSize >= 1 && fontSize <= 8) {
    return 1.5;
  }
  if (fontSize == 9 || fontSize == 10) {
    return 2.0;
  }
  if (fontSize == 11 || fontSize == 12) {
    return 2.5;
  }
  if (fontSize == 13 || fontSize == 14) {
    return 3.0;
  }
  return 3.25;
}

void PrintCalculatorReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth,
                           std::string_view title, const std::vector<std::string>& lines) {
  // The empty subtitle makes the longer overload skip the second heading line.
  PrintCalculatorReport(canvas, font, paperWidth, title, {}, lines);
}

void PrintCalculatorReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth,
                           std::string_view title, std::string_view subtitle,
                           const std::vector<std::string>& lines) {
  // Opens the report only when no page has begun; otherwise it prints on the current page and
  // never starts a new one.
  if (canvas.PageNumber() == 0) {
    canvas.BeginReport();
  }
  canvas.SetFont(font.name, font.size);
  const double width = LabelColumnWidth(font.size);
  // The two columns of equal width start this far left of centre. For example, paper 8.5 wide and
  // size 12 give width 2.5 and left 4.25 - 2.5 = 1.75, so the pair spans 1.75 to 6.75.
  const double left = paperWidth / 2 - width;
  canvas.ClearTabs();
  canvas.SetTab(left, Justify::Left, width, kTabInnerMargin);
  // The right column has the same width as the left one and is right-justified, so values line up
  // on its right edge.
  canvas.SetTab(ReportCanvas::kNextPosition, Justify::Right, width, kTabInnerMargin);

  canvas.GotoY(1.5);
  canvas.SetBold(true);
  canvas.PrintCenter(title, paperWidth / 2);
  canvas.SetBold(false);
  canvas.NewLine();
  if (!subtitle.empty()) {
    canvas.PrintCenter(subtitle, paperWidth / 2);
    canvas.NewLine();
  }
  // Without a subtitle the title is followed by two new lines; with one, the subtitle and a blank
  // line follow.
  canvas.NewLine();
  for (const std::string& line : lines) {
    // Each line's tab characters send its parts to the two tab stops set above.
    canvas.PrintLn(line);
  }
}

void PrintCentredBlock(ReportCanvas& canvas, double paperWidth, const std::vector<std::string>& lines,
                       int pageBreakLines) {
  double widest = 0;
  for (const std::string& line : lines) {
    // Widths are measured in the canvas's current font, so the font must be set before the call.
    widest = std::max(widest, canvas.WidthOf(line));
  }
  // Clamped to zero when the widest line is wider than the paper, so printing starts at the left
  // edge and never at a negative position.
  const double left = std::max(0.0, (paperWidth - widest) / 2);
  for (const std::string& line : lines) {
    // Checked before every line, the first included: with pageBreakLines 3, a page with 3 or fewer
    // lines left gets a new page first.
    if (canvas.LinesLeft() <= pageBreakLines) {
      canvas.NewPage();
    }
    canvas.PrintLeft(line, left);
    canvas.NewLine();
  }
}

std::string PreparedForName(std::string_view first, std::string_view initial, std::string_view last) {
  // The space after the first name is always added, so a blank first name or a missing last name
  // leaves a stray space. For example, "Ann", " ", "" gives "Ann ", while "Ann", "B", "Lee" gives
  // "Ann B. Lee".
  std::string name = std::string(first) + " ";
  if (!IsBlank(initial)) {
    name += std::string(initial) + ". ";
  }
  if (!IsBlank(last)) {
    name += last;
  }
  return name;
}

void StartFramedPage(ReportCanvas& canvas, const PageFrame& frame) {
  if (canvas.PageNumber() == 0) {
    canvas.BeginReport();
  } else {
    canvas.NewPage();
  }
  // The callback runs on the new page before the footer is drawn and before the canvas moves to
  // the header.
  if (frame.beforeFooter) {
    frame.beforeFooter(canvas);
  }
  // The footer is drawn first, then GotoTop returns to the top, so the body starts below the
  // header and not below the footer.
  canvas.GotoFooter();
  canvas.PrintLeft("Prepared For: " + frame.preparedFor, frame.left);
  canvas.PrintRight("Prepared By: " + frame.preparer, frame.right);

  canvas.GotoTop();
  canvas.NewLine();
  canvas.SetBold(true);
  canvas.PrintCenter(frame.title, frame.titleCentre);
  // When false, the title, the date and the page text all share the header's one line.
  if (frame.titleOnOwnLine) {
    canvas.NewLine();
  }
  canvas.PrintLeft("Prepared On: " + frame.preparedOn, frame.left);
  // The page number is read after BeginReport or NewPage, so it is the page just started. It is
  // always formatted with United States locale facts.
  canvas.PrintRight(FormatLine(frame.pageText, {canvas.PageNumber()}, LocaleFacts::UnitedStates()),
                    frame.right);
  canvas.SetBold(false);
}

}  // namespace quandrel
