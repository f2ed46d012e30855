/*
 * Checks that reading a rectangle of the frame returns the same pixels as reading them one by one,
 * clipped at the frame's edges.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlRenderer.h"

namespace {

using platform::SdlRenderer;

uint32_t argb(const platform::Rgba& pixel) {
  // Packs a pixel as readArea does, alpha in the top byte. Widening first matters: a byte would be
  // promoted to signed int, too small for 255 << 24.
  return (uint32_t{pixel.a} << 24) | (uint32_t{pixel.r} << 16) | (uint32_t{pixel.g} << 8) | pixel.b;
}

TEST(ReadAreaTest, AnAreaIsTheFramesPixelsClippedToTheFrame) {
  std::string error;
  std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(64, 96, error);
  ASSERT_NE(renderer, nullptr) << error;
  // One design unit is now one pixel, which lets the rows below be worked out exactly.
  renderer->setDesignSize({64, 96});
  renderer->beginFrame();
  // Design y runs up: this block covers output rows 86..95, columns 0..9.
  renderer->fillRect({0, 0, 10, 10}, engine::AffineTransform::identity(), {255, 0, 0}, 255);
  // Half transparent, so the area also holds blended pixels: columns 20..29, rows 66..75.
  renderer->fillRect({20, 20, 10, 10}, engine::AffineTransform::identity(), {0, 0, 255}, 128);
  renderer->endFrame();

  const std::vector<uint32_t> area = renderer->readArea(5, 60, 30, 36);
  ASSERT_EQ(area.size(), 30u * 36u);
  for (int y = 0; y < 36; ++y) {
    for (int x = 0; x < 30; ++x) {
      // Rows follow each other from the top, 30 values each.
      ASSERT_EQ(area[static_cast<std::size_t>(y * 30 + x)], argb(*renderer->pixelAt(5 + x, 60 + y)))
          << x << "," << y;
    }
  }
  EXPECT_EQ(renderer->readArea(0, 95, 1, 1), std::vector<uint32_t>{0xFFFF0000u});

  struct Case {
    int x, y, width, height;
    std::size_t pixels;
  };
  // From (-5, -5) a 5 x 5 corner remains; from (60, 90), 4 x 6 = 24 pixels.
  for (const Case& c : {Case{-5, -5, 10, 10, 25}, Case{60, 90, 10, 10, 24}, Case{64, 0, 5, 5, 0},
                        Case{0, 0, 0, 5, 0}, Case{0, 0, 64, 96, 64 * 96}}) {
    EXPECT_EQ(renderer->readArea(c.x, c.y, c.width, c.height).size(), c.pixels) << c.x << "," << c.y;
  }
}

}  // namespace
