#pragma once

// A canvas that keeps every text it is given with its place, for tests and
// for checking layouts without a printer. Text is measured as fixed-pitch:
// each character 0.6 of the font size wide, as in the printer font's family.

#include <string>
#include <vector>

#include "core/report/report_canvas.h"

namespace quandrel {

struct RecordedText {
  int page = 0;
  double x = 0;    // left edge, inches
  double top = 0;  // top of its line, inches
  double width = 0;
  std::string text;
  ReportFont font;
  double Right() const { return x + width; }
};

struct RecordedImage {
  int page = 0;
  double x = 0;  // the box it was drawn into, inches
  double top = 0;
  double width = 0;
  double height = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
};

struct RecordedRule {
  int page = 0;
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
};

class RecordingCanvas : public ReportCanvas {
 public:
  explicit RecordingCanvas(double pageWidth = 8.5, double pageHeight = 11)
      : m_width(pageWidth), m_height(pageHeight) {}

  double PageWidth() const override { return m_width; }
  double PageHeight() const override { return m_height; }

  const std::vector<RecordedText>& Texts() const { return m_texts; }
  const std::vector<RecordedImage>& Images() const { return m_images; }
  const std::vector<RecordedRule>& Rules() const { return m_rules; }
  int Pages() const { return m_pages; }
  // The texts of one line (same page and top), left to right.
  std::vector<RecordedText> Line(int page, double top) const;
  // The first text equal to `text`, or null.
  const RecordedText* Find(std::string_view text) const;

 protected:
  double TextWidth(std::string_view text, const ReportFont& font) const override;
  void DrawText(double x, double top, std::string_view text, const ReportFont& font) override;
  void StartPage(int number) override { m_pages = number; }
  void DrawImage(const ReportImage& image, double x, double top, double width, double height) override {
    m_images.push_back({PageNumber(), x, top, width, height, image.width, image.height});
  }
  void DrawRule(double x1, double y1, double x2, double y2) override {
    m_rules.push_back({PageNumber(), x1, y1, x2, y2});
  }

 private:
  double m_width;
  double m_height;
  int m_pages = 0;
  std::vector<RecordedText> m_texts;
  std::vector<RecordedImage> m_images;
  std::vector<RecordedRule> m_rules;
};

}  // namespace quandrel
