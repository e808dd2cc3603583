/*
 * Paints the main window's background: either the palette's window colour or, with the gradient
 * on, horizontal bands that go from black at the top to full blue at the bottom. SetGradient
 * repaints only when the setting changes.
 */
#include "gui/shell/gradient_background.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

namespace quandrel {

GradientBackground::GradientBackground(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlBackground"));
  // Each paint covers the whole rect it is given, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void GradientBackground::SetGradient(bool on) {
  if (m_gradient != on) {
    m_gradient = on;
    update();
  }
}

int GradientBackground::BandCount(int colourDepth) {
  // A depth of 0 or below counts as a full-colour display.
  return colourDepth > 0 && colourDepth <= 8 ? 128 : 256;
}

QColor GradientBackground::BandColour(int band, int bands) {
  if (bands <= 1) {
    return QColor(0, 0, 255);
  }
  // With 256 bands, band 128 gets blue 128*255/255 = 128; with 128 bands, the last band (127) gets
  // 127*255/127 = 255.
  return QColor(0, 0, band * 255 / (bands - 1));
}

void GradientBackground::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (!m_gradient) {
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    return;
  }
  // The height is cut into equal bands; band i spans [i*h/n, (i+1)*h/n), so
  // the bands cover the area without gaps whatever its height.
  const int bands = BandCount(QPixmap::defaultDepth());
  const int width = this->width();
  // The height is a long long so that band * height cannot overflow an int.
  const long long height = this->height();
  for (int band = 0; band < bands; ++band) {
    const int top = static_cast<int>(band * height / bands);
    const int bottom = static_cast<int>((band + 1) * height / bands);
    // Bands thinner than a pixel are skipped. At a height of 100 with 256 bands, band 0 spans 0 to
    // 0 and is not drawn.
    if (bottom > top) {
      painter.fillRect(0, top, width, bottom - top, BandColour(band, bands));
    }
  }
}

}  // namespace quandrel
