/*
 * Checks how a 640 by 960 design is scaled and centred in outputs of other shapes. Each case turns
 * an output size into a fit and sends points through it both ways, so scale, borders and
 * conversions are tested together. The same point also goes through the fit's transform and the
 * shared director, which have to agree with it. Further tests cover points in the borders and
 * outputs without an area.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "platform/sdl/ShowAllFit.h"

using engine::Size;
using engine::Vec2;
using platform::ShowAllFit;

namespace {

TEST(ShowAllFitTest, FitsTheDesignWholeWithBordersOnTheSpareSides) {
  struct Case {
    Size output;
    float scale;
    float offsetX;
    float offsetY;
  };
  // The scale is the smaller of the two side ratios and the spare length is halved: 1920 by 1080
  // gives min(3, 1.125) = 1.125, so the design is 720 wide and each border is (1920 - 720) / 2 =
  // 600.
  const Case cases[] = {
      {{640, 960}, 1, 0, 0},     // exact
      {{320, 480}, 0.5f, 0, 0},  // same shape, smaller
      {{1280, 960}, 1, 320, 0},  // wide: borders left and right
      {{640, 1136}, 1, 0, 88},   // tall: borders top and bottom
      {{1920, 1080}, 1.125f, 600, 0}, {{768, 1024}, 1024.0f / 960, (768 - 640 * 1024.0f / 960) / 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.output.width << "x" << c.output.height);
    const ShowAllFit fit = ShowAllFit::compute({640, 960}, c.output);
    EXPECT_FLOAT_EQ(fit.scale, c.scale);
    EXPECT_FLOAT_EQ(fit.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(fit.offsetY, c.offsetY);
    // The design's corners land on the viewport's corners; y turns over.
    const Vec2 bottomLeft = fit.designToOutput({0, 0});
    const Vec2 topRight = fit.designToOutput({640, 960});
    EXPECT_FLOAT_EQ(bottomLeft.x, c.offsetX);
    EXPECT_FLOAT_EQ(bottomLeft.y, c.offsetY + 960 * c.scale);
    EXPECT_FLOAT_EQ(topRight.x, c.offsetX + 640 * c.scale);
    EXPECT_FLOAT_EQ(topRight.y, c.offsetY);
    // Back and forth, and the same as the transform and the director's own conversion.
    const Vec2 point(123, 456);
    const Vec2 out = fit.designToOutput(point);
    const Vec2 back = fit.outputToDesign(out);
    EXPECT_NEAR(back.x, point.x, 1e-3);
    EXPECT_NEAR(back.y, point.y, 1e-3);
    const Vec2 viaTransform = fit.designToOutputTransform().apply(point);
    EXPECT_NEAR(viaTransform.x, out.x, 1e-3);
    EXPECT_NEAR(viaTransform.y, out.y, 1e-3);
    engine::Director* director = engine::Director::getInstance();
    // The director is shared and keeps its frame size, so each case sets its own before
    // converting.
    director->setFrameSize(c.output);
    const Vec2 directors = director->convertFrameToDesign(out);
    EXPECT_NEAR(directors.x, point.x, 1e-3);
    EXPECT_NEAR(directors.y, point.y, 1e-3);
  }
}

TEST(ShowAllFitTest, PointsInTheBordersAreOutsideTheDesign) {
  // The design covers x from 320 to 960 here, so 100 maps to -220 and 1000 lies past the right
  // edge.
  const ShowAllFit fit = ShowAllFit::compute({640, 960}, {1280, 960});
  EXPECT_FALSE(fit.containsOutputPoint({100, 500}));
  EXPECT_TRUE(fit.containsOutputPoint({640, 500}));
  EXPECT_FALSE(fit.containsOutputPoint({1000, 500}));
  const Vec2 left = fit.outputToDesign({100, 500});
  EXPECT_LT(left.x, 0);
}

TEST(ShowAllFitTest, DegenerateSizesDoNotDivideByZero) {
  for (const Size output : {Size(0, 0), Size(-5, 100), Size(100, 0)}) {
    const ShowAllFit fit = ShowAllFit::compute({640, 960}, output);
    // Falling back to 1 keeps the inverse finite, which a scale of 0 could not.
    EXPECT_EQ(fit.scale, 1);
    const Vec2 back = fit.outputToDesign({10, 10});
    EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y));
  }
}

}  // namespace
