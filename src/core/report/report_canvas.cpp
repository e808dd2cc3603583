/*
 * Holds the layout state that every back end shares and turns line, tab and justification requests
 * into positions in inches. Print splits text at tabs and hands each piece to Place, which
 * measures it through TextWidth, draws it and moves the cursor to its right end.
 */
#include "core/report/report_canvas.h"

#include <cmath>

namespace quandrel {

// Only the name and size change; bold, italic and underline stay as set.
void ReportCanvas::SetFont(std::string_view name, double size) {
  m_font.name = std::string(name);
  m_font.size = size;
}

void ReportCanvas::SetTab(double position, Justify justify, double width, double innerMargin) {
  if (position < 0) {
    // With no stop yet, the first one starts at the left margin.
    position = m_tabs.empty() ? m_margins.left : m_tabs.back().position + m_tabs.back().width;
  }
  m_tabs.push_back({position, justify, width, innerMargin});
}

void ReportCanvas::BeginReport() {
  m_page = 1;
  StartPage(m_page);
  m_lineTop = m_margins.top;
  m_cursorX = m_margins.left;
  m_nextTab = 0;
  m_lineUsed = false;
}

void ReportCanvas::GotoY(double inches) {
  m_lineTop = m_margins.top + inches;
  m_cursorX = m_margins.left;
  m_nextTab = 0;
  m_lineUsed = false;
}

void ReportCanvas::GotoFooter() {
  const double bottom = PageHeight() - m_margins.bottom;
  // The 1e-9 keeps a count like 59.9999999 from flooring to 59. Example: 11-inch paper with
  // half-inch margins holds 60 lines, so the footer's top is 0.5 + 59/6 ≈ 10.33.
  const double lines = std::floor((bottom - m_margins.top) / kLineHeight + 1e-9);
  m_lineTop = m_margins.top + (lines - 1) * kLineHeight;
  m_cursorX = m_margins.left;
  m_nextTab = 0;
  m_lineUsed = false;
}

void ReportCanvas::NewLine() {
  m_lineTop += kLineHeight;
  m_cursorX = m_margins.left;
  m_nextTab = 0;
  m_lineUsed = false;
}

int ReportCanvas::LinesLeft() const {
  const double bottom = PageHeight() - m_margins.bottom;
  // A line already holding text counts as used, so counting starts on the line below it.
  const double start = m_lineTop + (m_lineUsed ? kLineHeight : 0);
  const double lines = std::floor((bottom - start) / kLineHeight + 1e-9);
  return lines > 0 ? static_cast<int>(lines) : 0;
}

void ReportCanvas::PrintImage(const ReportImage& image, double x, double top, double width, double height) {
  const bool boxed = std::isfinite(x) && std::isfinite(top) && std::isfinite(width) &&
                     std::isfinite(height) && width > 0 && height > 0;
  if (image.IsValid() && boxed) {
    DrawImage(image, x, top, width, height);
  }
}

void ReportCanvas::NewPage() {
  ++m_page;
  StartPage(m_page);
  m_lineTop = m_margins.top;
  m_cursorX = m_margins.left;
  m_nextTab = 0;
  m_lineUsed = false;
}

void ReportCanvas::Place(std::string_view text, double anchor, Justify justify) {
  // Empty text draws nothing and leaves the cursor and the line's used flag as they were.
  if (text.empty()) {
    return;
  }
  const double width = TextWidth(text, m_font);
  double x = anchor;
  if (justify == Justify::Center) {
    x = anchor - width / 2;
  } else if (justify == Justify::Right) {
    x = anchor - width;
  }
  DrawText(x, m_lineTop, text, m_font);
  // Whatever the justification, the cursor ends at the text's right edge.
  m_cursorX = x + width;
  m_lineUsed = true;
}

void ReportCanvas::PrintColumn(std::string_view text, std::size_t column) {
  if (column >= m_tabs.size()) {
    // No stop left: the text goes on after what is on the line.
    Place(text, m_cursorX, Justify::Left);
    return;
  }
  const TabStop& tab = m_tabs[column];
  // The inner margin insets left- and right-justified text from its column's edges; centered text
  // ignores it.
  switch (tab.justify) {
    case Justify::Left:
      Place(text, tab.position + tab.innerMargin, Justify::Left);
      break;
    case Justify::Center:
      Place(text, tab.position + tab.width / 2, Justify::Center);
      break;
    case Justify::Right:
      Place(text, tab.position + tab.width - tab.innerMargin, Justify::Right);
      break;
  }
}

void ReportCanvas::Print(std::string_view text) {
  std::size_t start = 0;
  bool inColumn = false;
  std::size_t column = 0;
  // The <= lets a trailing tab yield one more, empty piece, which still claims the next tab stop.
  while (start <= text.size()) {
    const std::size_t tab = text.find('\t', start);
    const std::string_view piece =
        text.substr(start, tab == std::string_view::npos ? text.npos : tab - start);
    if (inColumn) {
      PrintColumn(piece, column);
    } else {
      Place(piece, m_cursorX, Justify::Left);
    }
    if (tab == std::string_view::npos) {
      break;
    }
    inColumn = true;
    // The column counter lives on the canvas, so a later Print on the same line goes on to the
    // next stop. NewLine, GotoY, GotoFooter, NewPage and BeginReport reset it. Example: a, tab, b,
    // tab, c on a fresh line puts a at the cursor, b in column 0 and c in column 1.
    column = m_nextTab++;
    start = tab + 1;
  }
}

void ReportCanvas::PrintLn(std::string_view text) {
  Print(text);
  NewLine();
}

void ReportCanvas::DrawBox(double left, double top, double right, double bottom) {
  DrawRule(left, top, right, top);
  DrawRule(right, top, right, bottom);
  DrawRule(right, bottom, left, bottom);
  DrawRule(left, bottom, left, top);
}

void ReportCanvas::PrintLeft(std::string_view text, double x) {
  Place(text, x, Justify::Left);
}
void ReportCanvas::PrintCenter(std::string_view text, double x) {
  Place(text, x, Justify::Center);
}
void ReportCanvas::PrintRight(std::string_view text, double x) {
  Place(text, x, Justify::Right);
}

}  // namespace quandrel
