/*
 * Draws reports on a Qt paged paint device, turning the report's inch coordinates into device
 * pixels with the logical DPI read once in the constructor. Measuring and drawing text both build
 * a QFont from the report font and measure it against the same device, so a measured width matches
 * what is drawn. Images and rules save and restore the painter around their own render hint or
 * pen, so neither setting carries over to later text.
 */
#include "gui/platform/qt_report_canvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace quandrel {
namespace {

// Converts by pointer and length, so the view need not end in a null character.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtReportCanvas::QtReportCanvas(QPagedPaintDevice& device, QPainter& painter)
    : m_device(device), m_painter(painter) {
  // The full rectangle in inches is the whole sheet, margins included; Letter paper gives 8.5 by
  // 11.
  const QRectF paper = device.pageLayout().fullRect(QPageLayout::Inch);
  m_pageWidth = paper.width();
  m_pageHeight = paper.height();
  m_dpiX = device.logicalDpiX();
  m_dpiY = device.logicalDpiY();
}

QFont QtReportCanvas::ToQFont(const ReportFont& font) {
  QFont qfont(Q(font.name));
  // A size of zero or less falls back to 10 points.
  qfont.setPointSizeF(font.size > 0 ? font.size : 10);
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  qfont.setUnderline(font.underline);
  qfont.setStyleHint(QFont::TypeWriter);
  return qfont;
}

double QtReportCanvas::TextWidth(std::string_view text, const ReportFont& font) const {
  const QFontMetricsF metrics(ToQFont(font), &m_device);
  // The advance in device pixels divided by the horizontal DPI gives inches; 600 pixels at 1200
  // DPI is 0.5 inch.
  return metrics.horizontalAdvance(Q(text)) / m_dpiX;
}

void QtReportCanvas::DrawText(double x, double top, std::string_view text, const ReportFont& font) {
  const QFont qfont = ToQFont(font);
  const QFontMetricsF metrics(qfont, &m_device);
  m_painter.setFont(qfont);
  // The text sits on its line: the baseline one ascent below the line's top,
  // centred in the line's height.
  const double lineHeight = kLineHeight * m_dpiY;
  // Half of the height left over beyond the font's height goes above the text, so the space above
  // and below is equal; adding the ascent then moves from the text's top down to its baseline.
  const double baseline = top * m_dpiY + (lineHeight - metrics.height()) / 2 + metrics.ascent();
  m_painter.drawText(QPointF(x * m_dpiX, baseline), Q(text));
}

void QtReportCanvas::DrawImage(const ReportImage& image, double x, double top, double width, double height) {
  // The pixels are 0xAARRGGBB words, which is QImage's ARGB32 layout.
  const QImage picture(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                       static_cast<qsizetype>(image.width) * 4, QImage::Format_ARGB32);
  const QRectF box(x * m_dpiX, top * m_dpiY, width * m_dpiX, height * m_dpiY);
  m_painter.save();
  m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
  m_painter.drawImage(box, picture);
  m_painter.restore();
}

void QtReportCanvas::DrawRule(double x1, double y1, double x2, double y2) {
  // A hairline of a hundredth of an inch.
  QPen pen(Qt::black);
  pen.setWidthF(0.01 * m_dpiX);
  m_painter.save();
  m_painter.setPen(pen);
  m_painter.drawLine(QPointF(x1 * m_dpiX, y1 * m_dpiY), QPointF(x2 * m_dpiX, y2 * m_dpiY));
  m_painter.restore();
}

void QtReportCanvas::StartPage(int number) {
  // Page 1 is already open once the painter has begun, so only later pages ask the device for a
  // new page.
  if (number > 1) {
    m_device.newPage();
  }
}

}  // namespace quandrel
