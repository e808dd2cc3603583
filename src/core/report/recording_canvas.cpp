/*
 * Records every drawn text, image and rule with the page that was current when it was drawn, and
 * measures text as fixed-pitch from its character count.
 */
#include "core/report/recording_canvas.h"

#include <algorithm>
#include <cmath>

namespace quandrel {
namespace {

// Characters, not bytes: a UTF-8 continuation byte adds no width.
std::size_t Characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

double RecordingCanvas::TextWidth(std::string_view text, const ReportFont& font) const {
  // Example: 10 characters at 10 points are 10 × 0.6 × 10 / 72 ≈ 0.83 inches wide.
  return static_cast<double>(Characters(text)) * 0.6 * font.size / 72.0;
}

void RecordingCanvas::DrawText(double x, double top, std::string_view text, const ReportFont& font) {
  m_texts.push_back({PageNumber(), x, top, TextWidth(text, font), std::string(text), font});
}

std::vector<RecordedText> RecordingCanvas::Line(int page, double top) const {
  std::vector<RecordedText> line;
  for (const RecordedText& t : m_texts) {
    // Tops are compared within a tolerance, so positions reached by adding line heights still
    // match.
    if (t.page == page && std::fabs(t.top - top) < 1e-9) {
      line.push_back(t);
    }
  }
  std::sort(line.begin(), line.end(), [](const RecordedText& a, const RecordedText& b) { return a.x < b.x; });
  return line;
}

const RecordedText* RecordingCanvas::Find(std::string_view text) const {
  const auto found =
      std::find_if(m_texts.begin(), m_texts.end(), [&](const RecordedText& t) { return t.text == text; });
  // The pointer points into the recorded texts, so drawing more text can invalidate it.
  return found == m_texts.end() ? nullptr : &*found;
}

}  // namespace quandrel
