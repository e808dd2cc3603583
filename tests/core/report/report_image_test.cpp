/*
 * Checks that RecordingCanvas::PrintImage records an image only when it has a positive pixel size,
 * no fewer pixels than that size, and a finite box of positive width and height. Each rejected
 * case leaves the image list empty. The accepted case is recorded with its box and pixel size
 * unchanged.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/report/recording_canvas.h"

namespace quandrel {
namespace {

// Builds a width-by-height image filled with one colour value. The product is taken in size_t, so
// the pixel count is width * height.
ReportImage Picture(int width, int height) {
  return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0xFF336699U)};
}

TEST(ReportImage, OnlyAWholePictureInABoxOfSomeSizeIsDrawn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  ReportImage shortOfPixels = Picture(4, 3);
  // Dropping one pixel leaves 11 for a 4x3 picture, so the pixels no longer cover its declared
  // size.
  shortOfPixels.pixels.pop_back();
  struct Case {
    const char* name;
    ReportImage image;
    double x, top, width, height;
    bool drawn;
  };
  // Every case but the first keeps the same box and spoils one thing: the pixels, the pixel size,
  // a box dimension, or a coordinate that is NaN or infinite.
  const Case cases[] = {
      {"a picture in its box", Picture(4, 3), 0.75, 1, 7, 5.25, true},
      {"no pixels", ReportImage{}, 0.75, 1, 7, 5.25, false},
      {"fewer pixels than its size", shortOfPixels, 0.75, 1, 7, 5.25, false},
      {"a negative size", ReportImage{-2, -3, {}}, 0.75, 1, 7, 5.25, false},
      {"no width", Picture(4, 3), 0.75, 1, 0, 5.25, false},
      {"a negative height", Picture(4, 3), 0.75, 1, 7, -1, false},
      {"a box at no number", Picture(4, 3), nan, 1, 7, 5.25, false},
      {"an endless box", Picture(4, 3), 0.75, 1, inf, 5.25, false},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh canvas so no earlier image is counted. The drawn case expects page 1
    // after BeginReport.
    RecordingCanvas canvas;
    canvas.BeginReport();
    canvas.PrintImage(c.image, c.x, c.top, c.width, c.height);
    // ASSERT rather than EXPECT, so front() below is reached only when exactly one image was
    // recorded.
    ASSERT_EQ(canvas.Images().size(), c.drawn ? 1U : 0U) << c.name;
    if (c.drawn) {
      const RecordedImage& drawn = canvas.Images().front();
      EXPECT_EQ(drawn.page, 1) << c.name;
      EXPECT_EQ(drawn.x, c.x) << c.name;
      EXPECT_EQ(drawn.top, c.top) << c.name;
      EXPECT_EQ(drawn.width, c.width) << c.name;
      EXPECT_EQ(drawn.height, c.height) << c.name;
      // The pixel size comes from the image (4x3), whatever size the 7 by 5.25 box has.
      EXPECT_EQ(drawn.pixelWidth, 4) << c.name;
      EXPECT_EQ(drawn.pixelHeight, 3) << c.name;
    }
  }
}

}  // namespace
}  // namespace quandrel
